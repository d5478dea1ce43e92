/*
 * Tests the bookmark store. `create` turns a path into a byte blob, and `resolve` turns the blob
 * back into a canonical path plus a staleness flag, filling in a description when it fails. Every
 * fixture test runs in a fresh temporary folder that holds media/a.png, so the links, removals and
 * renames it makes touch nothing else. The blob test builds the serialised layout by hand with
 * QDataStream to check that only an exact, well-formed record resolves. A separate test checks
 * that start and stop access calls are counted.
 */
#include "platform/bookmarkstore.h"

#include "common/testsupport.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class BookmarkStoreTest : public ::testing::Test
{
protected:
    // ASSERT rather than EXPECT, so a failed setup ends the test before any case runs against a
    // folder or file that is not there.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeFile(at("media/a.png"), "a"));
    }

    QString at(const QString &name) const { return dir.filePath(name); }
    // QFileInfo::canonicalFilePath resolves links, "." and "..", and returns an empty string for a
    // path that does not exist.
    QString canonical(const QString &name) const { return QFileInfo(at(name)).canonicalFilePath(); }

    QTemporaryDir dir;
};

TEST_F(BookmarkStoreTest, ResolvesToTheCanonicalPathOfTheFile)
{
    // The link lives beside the folder, so resolving it has to follow the link to reach
    // media/a.png.
    ASSERT_TRUE(QFile::link(at("media/a.png"), at("link.png")));
    // The file, the same file spelt with "." and "..", a link to it, and the folder itself. The
    // first three must resolve to the file's canonical path, and the folder to its own.
    for (const QString &path :
         {at("media/a.png"), at("media/../media/./a.png"), at("link.png"), at("media")}) {
        SCOPED_TRACE(path.toStdString());
        const auto data = BookmarkStore::create(path);
        ASSERT_TRUE(data);
        QString description;
        const auto resolved = BookmarkStore::resolve(*data, &description);
        // The description is only streamed when resolving fails, to show why.
        ASSERT_TRUE(resolved) << description.toStdString();
        EXPECT_EQ(resolved->path,
                  path.endsWith("media") ? canonical("media") : canonical("media/a.png"));
        EXPECT_FALSE(resolved->isStale);
    }
}

TEST_F(BookmarkStoreTest, CannotBookmarkWhatCannotBeExamined)
{
    // A missing file, a path that goes on below a regular file, and an empty path: each must be
    // refused with an explanation.
    for (const QString &path : {at("missing.png"), at("media/a.png/below"), QString()}) {
        QString description;
        EXPECT_FALSE(BookmarkStore::create(path, &description)) << path.toStdString();
        EXPECT_FALSE(description.isEmpty());
    }
}

// Writes the fields in the order that resolve reads them: magic, version, path, then two 64-bit
// numbers (1 and 2 here). `trailingByte` appends one byte of leftover data.
QByteArray blob(quint32 magic, quint32 version, const QString &path, bool trailingByte = false)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // Pinning the stream version fixes how the string and integers are laid out in bytes.
    out.setVersion(QDataStream::Qt_6_0);
    out << magic << version << path << quint64(1) << quint64(2);
    if (trailingByte)
        out << quint8(0);
    return data;
}

TEST_F(BookmarkStoreTest, RefusesDataItDidNotWrite)
{
    // `good` is a real blob. Its copy with one byte fewer and its copy with one byte more show
    // that resolve wants the exact length.
    const QByteArray good = *BookmarkStore::create(at("media/a.png"));
    // `magic + 1` and version 2 show that a leading value or a version one step off is refused.
    const quint32 magic = 0x53544c42;
    const QByteArray cases[] = {
        QByteArray(),
        "not a bookmark at all",
        good.left(good.size() - 1),
        good + '\0',
        blob(magic + 1, 1, at("media/a.png")),
        blob(magic, 2, at("media/a.png")),
        blob(magic, 1, "media/a.png"), // relative
        blob(magic, 1, QString()),
    };
    for (const QByteArray &data : cases) {
        SCOPED_TRACE(data.toHex().toStdString());
        QString description;
        // Empty input, arbitrary text, a wrong length, a wrong magic or version, a relative path
        // and an empty path must each fail with a non-empty description.
        EXPECT_FALSE(BookmarkStore::resolve(data, &description));
        EXPECT_FALSE(description.isEmpty());
    }
    // The hand-made layout is the real one: with the right identity it resolves.
    EXPECT_TRUE(BookmarkStore::resolve(blob(magic, 1, at("media/a.png"))));
}

TEST_F(BookmarkStoreTest, VanishedFileDoesNotResolve)
{
    const QByteArray data = *BookmarkStore::create(at("media/a.png"));
    ASSERT_TRUE(QFile::remove(at("media/a.png")));
    QString description;
    EXPECT_FALSE(BookmarkStore::resolve(data, &description));
    // The expected name is built from the folder's canonical path, because the removed file itself
    // no longer has one.
    EXPECT_TRUE(description.contains(canonical("media") + "/a.png")) << description.toStdString();
}

TEST_F(BookmarkStoreTest, ReplacedFileResolvesAsStale)
{
    const QByteArray data = *BookmarkStore::create(at("media/a.png"));
    // Written beside and renamed over, so the new file cannot reuse the old inode.
    ASSERT_TRUE(writeFile(at("media/new.png"), "b"));
    ASSERT_EQ(::rename(QFile::encodeName(at("media/new.png")).constData(),
                       QFile::encodeName(at("media/a.png")).constData()),
              0);
    const auto resolved = BookmarkStore::resolve(data);
    ASSERT_TRUE(resolved);
    // The same path now names a different file, so resolve still returns the path but must flag it
    // stale.
    EXPECT_EQ(resolved->path, canonical("media/a.png"));
    EXPECT_TRUE(resolved->isStale);
}

TEST(BookmarkStoreAccess, CountsAccessesUntilStopped)
{
    // The count is shared by the whole process, so the test measures against its starting value:
    // two starts add 2, and stopping both restores it.
    const int before = BookmarkStore::activeAccessCount();
    EXPECT_TRUE(BookmarkStore::startAccessing("/a"));
    EXPECT_TRUE(BookmarkStore::startAccessing("/b"));
    EXPECT_EQ(BookmarkStore::activeAccessCount(), before + 2);
    BookmarkStore::stopAccessing("/a");
    BookmarkStore::stopAccessing("/b");
    EXPECT_EQ(BookmarkStore::activeAccessCount(), before);
}

} // namespace
