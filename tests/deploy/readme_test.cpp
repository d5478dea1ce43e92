/*
 * Tests for DeploymentReadme. text() builds the ReadMe from a project, a bundle name and
 * DeploySettings; it is checked against golden files, against the full text with one setting
 * cleared at a time, and for line breaks inside settings. write() puts README.txt in the folder of
 * the given bundle path. It must replace whatever entry already has that name, without writing
 * through a link, or fail with the system's error text for a folder or pipe.
 */
#include "deploy/deploymentreadme.h"

#include "deploytestsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace DeployTest;

// A non-ASCII project name, to check that the text and the written file keep it in UTF-8.
KioskProject cafe()
{
    KioskProject p = project();
    p.metadata.name = QString::fromUtf8("Caf\u00E9 Nord");
    p.metadata.version = "2.1";
    return p;
}

// Every optional setting is filled in, so the text contains each of their lines.
const DeploySettings allSet{
    .playerDownloadUrl = "https://downloads.example.com/player",
    .supportEmail = "help@example.com",
    .website = "https://www.example.com",
    .backupExitPassword = "Qwertzuiopasd",
};

TEST(DeploymentReadme, MatchesTheHandWrittenFiles)
{
    const QString bundle = QString::fromUtf8("Caf\u00E9 Nord-2.bundle");
    EXPECT_EQ(DeploymentReadme::text(cafe(), bundle, allSet).toUtf8().toStdString(),
              golden("readme-backup-set.txt").toStdString());
    // Default settings leave all four values empty, which should match the golden file in which
    // none is set.
    EXPECT_EQ(DeploymentReadme::text(cafe(), bundle, {}).toUtf8().toStdString(),
              golden("readme-none-set.txt").toStdString());
}

TEST(DeploymentReadme, LeavesOutExactlyTheLineOfEachUnsetValue)
{
    const QString full = DeploymentReadme::text(cafe(), "x.bundle", allSet);
    struct Case
    {
        // A pointer to a member lets one loop clear each setting in turn.
        QString DeploySettings::*field;
        QString line;
    };
    const Case cases[] = {
        {&DeploySettings::playerDownloadUrl,
         "   - Or download directly: https://downloads.example.com/player\n"},
        {&DeploySettings::supportEmail, "Support : help@example.com\n"},
        {&DeploySettings::website, "Website: https://www.example.com\n"},
        {&DeploySettings::backupExitPassword,
         "   - Backup/secret password (if needed): Qwertzuiopasd\n"},
    };
    for (const Case &c : cases) {
        DeploySettings settings = allSet;
        settings.*c.field = QString();
        // The line must be present in the full text first; otherwise removing it would change
        // nothing and the check would pass trivially.
        ASSERT_TRUE(full.contains(c.line)) << c.line.toStdString();
        // Clearing one setting must drop exactly its line and leave the rest of the text the same.
        EXPECT_EQ(DeploymentReadme::text(cafe(), "x.bundle", settings).toStdString(),
                  QString(full).remove(c.line).toStdString())
            << c.line.toStdString();
    }
}

// A setting with line breaks still fills exactly its own line: each break becomes a space.
TEST(DeploymentReadme, PutsEachSettingOnItsOwnLine)
{
    // The same value goes into all four settings, so every line that shows a setting is checked at
    // once.
    const auto withEvery = [](const QString &value) {
        return DeploySettings{.playerDownloadUrl = value,
                              .supportEmail = value,
                              .website = value,
                              .backupExitPassword = value};
    };
    const struct
    {
        const char *name;
        QString value;
        QString written;
    } cases[] = {
        {"line feed", "help\nme", "help me"},
        {"carriage return", "help\rme", "help me"},
        {"carriage return and line feed", "help\r\nme", "help me"},
        {"two line feeds", "help\n\nme", "help  me"},
        {"trailing line feed", "help me\n", "help me "},
        {"vertical tab and form feed", "help\v\fme", "help  me"},
        {"next line", QString::fromUtf8("help\u0085me"), "help me"},
        {"line and paragraph separators", QString::fromUtf8("help\u2028\u2029me"), "help  me"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The expected text is built from the value with spaces already in place, so the test
        // needs no copy of the template.
        EXPECT_EQ(DeploymentReadme::text(cafe(), "x.bundle", withEvery(c.value)).toStdString(),
                  DeploymentReadme::text(cafe(), "x.bundle", withEvery(c.written)).toStdString());
    }
}

TEST(DeploymentReadme, NeverShowsTheDeployPassword)
{
    EXPECT_FALSE(DeploymentReadme::text(cafe(), "x.bundle", allSet).contains("s3cret-pw"));
}

TEST(DeploymentReadme, ReplacesAnEarlierReadMeWhole)
{
    QTemporaryDir destination;
    const QString readme = destination.filePath("README.txt");
    // The old file is much longer than the new text, so a write that did not truncate would leave
    // trailing x bytes.
    ASSERT_TRUE(writeFile(readme, QByteArray(10000, 'x')));

    QString error;
    // The path given is the bundle's, which does not exist here; the ReadMe goes into its parent
    // folder.
    ASSERT_TRUE(DeploymentReadme::write(
        cafe(), destination.filePath(QString::fromUtf8("Caf\u00E9 Nord-2.bundle")), allSet, &error))
        << error.toStdString();
    EXPECT_EQ(readFile(readme), golden("readme-backup-set.txt"));
    // Only README.txt may remain, so no temporary file may be left behind.
    EXPECT_EQ(QDir(destination.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"README.txt"});
}

TEST(DeploymentReadme, ReplacesTheEntryItselfAndNeverWritesThroughIt)
{
    const struct
    {
        const char *description;
        std::function<bool(const QString &readme, const QString &outside)> make;
        // An errno value, whose system text must match the reported error.
        int error; // 0: the ReadMe is written
    } cases[] = {
        {"link to a file outside",
         [](const QString &readme, const QString &outside) { return QFile::link(outside, readme); },
         0},
        {"dangling link",
         [](const QString &readme, const QString &outside) {
             return QFile::link(outside + ".missing", readme);
         },
         0},
        {"folder", [](const QString &readme, const QString &) { return QDir().mkdir(readme); },
         EISDIR},
        {"named pipe",
         [](const QString &readme, const QString &) {
             return ::mkfifo(QFile::encodeName(readme).constData(), 0644) == 0;
         },
         EEXIST},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.description);
        QTemporaryDir root;
        ASSERT_TRUE(QDir().mkdir(root.filePath("out")));
        const QString readme = root.filePath("out/README.txt");
        const QString outside = root.filePath("private.txt");
        ASSERT_TRUE(writeFile(outside, "private"));
        // Puts the entry under test at the ReadMe's path before writing.
        ASSERT_TRUE(c.make(readme, outside));

        QString error;
        const bool written =
            DeploymentReadme::write(cafe(), root.filePath("out/x.bundle"), allSet, &error);

        // The file outside is unchanged and the dangling link's target was not created, so write()
        // did not follow either link.
        EXPECT_EQ(readFile(outside), "private");
        EXPECT_FALSE(QFileInfo::exists(outside + ".missing"));
        // Neither a temporary file nor the bundle folder may appear next to the ReadMe.
        EXPECT_EQ(
            QDir(root.filePath("out"))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"README.txt"});
        if (c.error) {
            EXPECT_FALSE(written);
            // The reported error is the system's text for that errno.
            EXPECT_EQ(error, qt_error_string(c.error));
        } else {
            EXPECT_TRUE(written) << error.toStdString();
            const QFileInfo entry(readme);
            // The link was replaced by a regular file of its own.
            EXPECT_TRUE(entry.isFile() && !entry.isSymLink());
            // The new entry starts with the ReadMe's heading text.
            EXPECT_TRUE(readFile(readme).startsWith("Stallora Player"));
        }
    }
}

} // namespace
