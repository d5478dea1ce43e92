/*
 * Tests FileStamp, which takes a file's size and modification time so that changedSince can later
 * tell whether the file was written in between. Each case writes ten bytes, pins the modification
 * time, takes a stamp, acts on the file, then asks changedSince. The cases show that a change in
 * size alone or in time alone counts, and that a removed file counts as unchanged.
 */
#include "common/testsupport.h"

#include "model/filestamp.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The file is opened first because QFileDevice::setFileTime works only on an open file. An ASSERT
// failing here returns from this helper only, not from the calling test.
void setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

TEST(FileStamp, TellsAFileWrittenSinceItWasTaken)
{
    const QDateTime taken = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    const struct
    {
        const char *description;
        std::function<void(const QString &)> meanwhile;
        bool changed;
    } cases[] = {
        {"left alone", [](const QString &) {}, false},
        {"read again", [](const QString &path) { readFile(path); }, false},
        {"written with other bytes of the same size, at another time",
         [&](const QString &path) {
             writeFile(path, "1234567890");
             setModified(path, taken.addMSecs(1));
         },
         true},
        {"grown, at the same time",
         [&](const QString &path) {
             // "0123456789 and more" is 19 bytes against the stamp's 10, while the time is set
             // back to the one taken, so only the size differs.
             writeFile(path, "0123456789 and more");
             setModified(path, taken);
         },
         true},
        {"removed: nothing of another writer's is there to lose",
         [](const QString &path) { QFile::remove(path); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.description);
        QTemporaryDir dir;
        const QString path = dir.filePath("project.kiosk");
        ASSERT_TRUE(writeFile(path, "0123456789"));
        setModified(path, taken);
        const std::optional<FileStamp> stamp = FileStamp::of(path);
        ASSERT_TRUE(stamp);
        EXPECT_EQ(stamp->size, 10);
        c.meanwhile(path);
        EXPECT_EQ(FileStamp::changedSince(path, stamp), c.changed);
    }

    // A folder and a missing file have no stamp.
    QTemporaryDir dir;
    EXPECT_FALSE(FileStamp::of(dir.path()));
    EXPECT_FALSE(FileStamp::of(dir.filePath("missing")));
}
