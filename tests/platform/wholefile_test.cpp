#include "platform/wholefile.h"

#include "common/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The entries in `folder`, sorted.
QStringList entries(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// A write's temporary left by a process killed while writing goes with the next write of the
// same file; a temporary that a running write holds, those of other files and anything else
// beside them stay.
TEST(WholeFile, TheNextWriteRemovesWhatAKilledWriteOfTheSameFileLeft)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("name.kiosk");
    ASSERT_TRUE(writeFile(file, "old"));
    const QString outside = dir.filePath("outside.txt");
    ASSERT_TRUE(writeFile(outside, "outside"));
    const QStringList leftovers{".name.kiosk.saving-a1b2c3d4", ".name.kiosk.saving-zzzzzzzz"};
    const QStringList staying{
        ".name.kiosk.saving-abc", ".name.kiosk.saving-ABCDEFGH",  ".name.kiosk.saving-a1b2c3d4x",
        ".name.kiosk.a1b2c3d4",   ".other.kiosk.saving-a1b2c3d4", "name.kiosk.saving-a1b2c3d4",
        ".name.saving-a1b2c3d4",  ".name.kiosk.saving-running0",
    };
    for (const QString &name : leftovers + staying)
        ASSERT_TRUE(writeFile(dir.filePath(name), "half"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(".name.kiosk.saving-folder00"));
    ASSERT_TRUE(QFile::link(outside, dir.filePath(".name.kiosk.saving-link0000")));
    // Another process's write in progress holds its temporary locked.
    const int running = ::open(QFile::encodeName(dir.filePath(".name.kiosk.saving-running0")),
                               O_RDONLY | O_CLOEXEC);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX | LOCK_NB), 0);

    ASSERT_EQ(WholeFile::write(file, "new", WholeFile::Existing::updated), 0);
    ::close(running);

    QStringList expected = staying;
    expected << ".name.kiosk.saving-folder00"
             << ".name.kiosk.saving-link0000"
             << "name.kiosk"
             << "outside.txt";
    expected.sort();
    EXPECT_EQ(entries(dir.path()).join(' ').toStdString(), expected.join(' ').toStdString());
    EXPECT_EQ(readFile(file), "new");
    EXPECT_EQ(readFile(outside), "outside");
}

TEST(WholeFile, AWriteKilledHalfwayLeavesATemporaryThatTheNextWriteRemoves)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("name.kiosk");
    const QString other = dir.filePath("other.kiosk");
    const QByteArray contents(4 * 1024 * 1024, 'x');
    ASSERT_EQ(WholeFile::write(file, contents, WholeFile::Existing::updated), 0);
    ASSERT_EQ(WholeFile::write(other, "other", WholeFile::Existing::updated), 0);
    // Whatever stands beside the two files.
    const auto temporaries = [&] {
        QStringList names = entries(dir.path());
        names.removeOne("name.kiosk");
        names.removeOne("other.kiosk");
        return names;
    };

    // A kill lands between the temporary's creation and its rename nearly every time; the
    // writes go on until one does.
    for (int attempt = 0; attempt < 20 && temporaries().isEmpty(); ++attempt) {
        killWhen([&] { return !temporaries().isEmpty(); },
                 [&] {
                     for (;;)
                         WholeFile::write(file, contents, WholeFile::Existing::updated);
                 });
    }
    const QStringList left = temporaries();
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left.constFirst().startsWith(".name.kiosk.saving-"))
        << left.constFirst().toStdString();
    EXPECT_EQ(readFile(file), contents);

    // A write of another file leaves it; the next write of its own file removes it.
    ASSERT_EQ(WholeFile::write(other, "other again", WholeFile::Existing::updated), 0);
    EXPECT_EQ(temporaries(), left);
    ASSERT_EQ(WholeFile::write(file, "new", WholeFile::Existing::updated), 0);
    EXPECT_EQ(entries(dir.path()).join(' ').toStdString(), "name.kiosk other.kiosk");
}

} // namespace
