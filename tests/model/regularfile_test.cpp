#include "model/regularfile.h"

#include "common/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using Failure = RegularFile::Failure;

namespace {

// A folder with one of each kind of thing a document might name.
class RegularFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeFile(at("file.txt"), "contents"));
        ASSERT_TRUE(writeFile(at("empty.txt"), {}));
        ASSERT_TRUE(writeFile(at("locked.txt"), "secret"));
        ASSERT_EQ(::chmod(QFile::encodeName(at("locked.txt")).constData(), 0), 0);
        ASSERT_TRUE(QDir().mkpath(at("folder")));
        ASSERT_EQ(::mkfifo(QFile::encodeName(at("fifo")).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(at("file.txt"), at("link-to-file")));
        ASSERT_TRUE(QFile::link(at("folder"), at("link-to-folder")));
        ASSERT_TRUE(QFile::link(at("gone"), at("dangling")));
    }

    QString at(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
};

TEST_F(RegularFileTest, ReadsOnlyRegularFilesAndSaysWhyNot)
{
    struct Case
    {
        QString path;
        std::optional<QByteArray> contents; // none: refused with `failure`
        Failure failure;
        bool isRegular;
    };
    const bool root = ::geteuid() == 0; // root reads a file whatever its mode
    const Case cases[] = {
        {at("file.txt"), "contents", {}, true},
        {at("empty.txt"), QByteArray(), {}, true},
        {at("link-to-file"), "contents", {}, true},
        {at("missing"), std::nullopt, Failure::NotFound, false},
        {at("file.txt/below"), std::nullopt, Failure::NotFound, false},
        {at("dangling"), std::nullopt, Failure::NotFound, false},
        {QString(), std::nullopt, Failure::NotFound, false},
        // Cut short at the NUL the path would name file.txt.
        {at("file.txt") + QChar(u'\0') + "x", std::nullopt, Failure::NotFound, false},
        {at("folder"), std::nullopt, Failure::NotRegular, false},
        {at("link-to-folder"), std::nullopt, Failure::NotRegular, false},
        // Opening a FIFO for reading would wait for a writer; this must come back at once.
        {at("fifo"), std::nullopt, Failure::NotRegular, false},
        // Endless contents.
        {"/dev/zero", std::nullopt, Failure::NotRegular, false},
        {at("locked.txt"), root ? std::optional<QByteArray>("secret") : std::nullopt,
         Failure::NoPermission, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(RegularFile::isRegularFile(c.path), c.isRegular);

        QString description;
        Failure failure = Failure::Other;
        const auto contents = RegularFile::read(c.path, &description, &failure);
        EXPECT_EQ(contents, c.contents);
        if (!c.contents) {
            EXPECT_EQ(failure, c.failure);
            EXPECT_FALSE(description.isEmpty());
        }
    }
}

TEST_F(RegularFileTest, OpenGivesAReadOnlyDevice)
{
    const auto file = RegularFile::open(at("file.txt"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->openMode(), QIODevice::ReadOnly);
    EXPECT_EQ(file->size(), 8);
    EXPECT_EQ(file->readAll(), "contents");
    EXPECT_FALSE(RegularFile::open(at("fifo")));
}

} // namespace
