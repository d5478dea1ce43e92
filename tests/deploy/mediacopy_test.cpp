/*
 * Tests for MediaCopy::copy. A file of a few megabytes, copied from the same file system and from
 * a memory-backed one, must arrive byte for byte with its permission bits. Sources that are a
 * named pipe, a device or missing, and a destination that already exists, must be refused with an
 * error text and no change to the folder.
 */
#include "deploy/mediacopy.h"

#include "common/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Deterministic content of the given size, in which each byte depends on its position.
QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 131) ^ (i >> 11));
    return bytes;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The device id of the file system holding the path, or 0 if stat fails. It only labels the trace.
dev_t deviceOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_dev : 0;
}

TEST(MediaCopy, CopiesWholeWithPermissionsAlsoFromAnotherFileSystem)
{
    QTemporaryDir target;
    QTemporaryDir sameDisk;
    // Memory-backed, so on another file system than the temporary folder as a rule.
    QTemporaryDir otherDisk(QStringLiteral("/dev/shm/mediacopy-XXXXXX"));
    // The size is 17 bytes past a whole number of mebibytes, so a trailing partial block also has
    // to be copied.
    const QByteArray contents = pattern(3 * 1024 * 1024 + 17);
    for (const QTemporaryDir *source : {&sameDisk, &otherDisk}) {
        if (!source->isValid())
            continue;
        SCOPED_TRACE(deviceOf(source->path()) == deviceOf(target.path()) ? "same file system"
                                                                         : "other file system");
        const QString from = source->filePath("clip.mp4");
        ASSERT_TRUE(writeFile(from, contents));
        // The permissions are set explicitly, so the source's bits are known when the copy's are
        // compared to them.
        ASSERT_TRUE(QFile::setPermissions(from, QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ReadGroup | QFile::ReadOther));
        // Each source gets a different target name, so the second copy does not meet the
        // existing-destination refusal.
        const QString to = target.filePath(source == &sameDisk ? "a.mp4" : "b.mp4");

        QString error;
        ASSERT_TRUE(MediaCopy::copy(from, to, &error)) << error.toStdString();
        EXPECT_EQ(readFile(to), contents);
        EXPECT_EQ(QFile::permissions(to), QFile::permissions(from));
    }
}

TEST(MediaCopy, RefusesWhatItMustNotReadOrReplace)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    // A named pipe is not a regular file, and the copy must refuse it as a source.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString source = dir.filePath("source.png");
    ASSERT_TRUE(writeFile(source, "new"));
    const QString existing = dir.filePath("existing.png");
    ASSERT_TRUE(writeFile(existing, "old"));
    // A listing taken before the copies, to show afterwards that no partial or temporary entry was
    // left behind.
    const QStringList before = entries(dir.path());

    const struct
    {
        QString from, to;
    } cases[] = {
        {fifo, dir.filePath("fromFifo")},
        {"/dev/zero", dir.filePath("fromDevice")},
        {dir.filePath("missing"), dir.filePath("fromNothing")},
        {source, existing},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_FALSE(MediaCopy::copy(c.from, c.to, &error)) << c.from.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(entries(dir.path()), before);
    // The refused copy onto an existing file must leave its old contents untouched.
    EXPECT_EQ(readFile(existing), "old");
}

} // namespace
