#include "common/testsupport.h"

#include "platform/applogger.h"
#include "platform/inisettings.h"
#include "platform/userdefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(UserDefaults, StoresFlatKeysInItsFileAndReadsThemBackTyped)
{
    TemporaryDefaults temporary;
    UserDefaults &defaults = UserDefaults::standard();
    EXPECT_EQ(defaults.filePath(), temporary.filePath());

    defaults.setValue("autoSaveInterval", 30);
    defaults.setValue("hasSeenWelcome", true);
    defaults.setValue("defaultProjectName", "Lobby = main; #1");
    defaults.setValue("bookmark_a b.png_1234", QByteArray("\0\1binary", 8));
    defaults.setValue("typedByHand", " 12");
    defaults.sync();

    // A second store on the same file sees what the first wrote, typed as it was.
    UserDefaults reopened(temporary.filePath());
    EXPECT_EQ(reopened.number("autoSaveInterval", -1), 30);
    EXPECT_TRUE(reopened.boolean("hasSeenWelcome"));
    EXPECT_EQ(reopened.string("defaultProjectName"), "Lobby = main; #1");
    EXPECT_EQ(reopened.data("bookmark_a b.png_1234"), QByteArray("\0\1binary", 8));
    // Text that is not wholly a number falls back to the default; so do missing keys.
    EXPECT_EQ(reopened.number("typedByHand", 7), 7);
    EXPECT_EQ(reopened.number("missing", 5), 5);
    EXPECT_TRUE(reopened.boolean("missing", true));
    EXPECT_TRUE(reopened.data("defaultProjectName").isEmpty());

    defaults.remove("hasSeenWelcome");
    EXPECT_FALSE(defaults.contains("hasSeenWelcome"));
}

// A write that does not fit keeps the old file byte for byte, whether Qt writes by itself on the
// next turn of the event loop or is asked to, says so, logs it once, and is tried again.
TEST(UserDefaults, AWriteThatDoesNotFitKeepsTheOldFileAndIsReportedOnce)
{
    for (const qint64 room : fullDiskRooms) {
        SCOPED_TRACE(room);
        QTemporaryDir dir;
        const QString path = dir.filePath("defaults.ini");
        {
            UserDefaults defaults(path);
            defaults.setValue("defaultProjectName", "Lobby");
            defaults.setValue("recentDocuments", QStringList{"/a.kiosk", "/b.kiosk"});
            defaults.sync();
        }
        const QByteArray before = readFile(path);
        const QByteArray bookmark(moreThan(room), 'b');

        const QString problems = inChildWithRoom(room, [&] {
            QStringList found;
            UserDefaults defaults(path);
            LogCapture log;
            const QStringList failure{"The settings file could not be written: " + path};
            defaults.setValue("bookmark_big", bookmark);
            QCoreApplication::processEvents(); // Qt's own deferred write
            if (defaults.status() != UserDefaults::Status::accessError)
                found << "the deferred write was not reported";
            if (log.errorMessages() != failure)
                found << "logged: " + log.errorMessages().join(" | ");
            defaults.sync();
            if (defaults.status() != UserDefaults::Status::accessError)
                found << "the sync was not reported";
            if (log.errorMessages() != failure + failure)
                found << "logged: " + log.errorMessages().join(" | ");
            if (readFile(path) != before)
                found << "the old file changed";
            if (QDir(dir.path()).entryList(QDir::Files | QDir::Hidden) !=
                QStringList{"defaults.ini"})
                found << "left behind: " +
                             QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(' ');

            liftFileSizeLimit();
            defaults.sync();
            if (defaults.status() != UserDefaults::Status::noError)
                found << "the write that fits was not reported as done";
            if (IniSettings::decode(readFile(path)).value("bookmark_big") != bookmark)
                found << "the write that fits did not write";
            return found.join("; ");
        });
        EXPECT_EQ(problems.toStdString(), "");
        EXPECT_EQ(IniSettings::decode(readFile(path)).value("defaultProjectName"), "Lobby");
    }
}

// A change that a failed write could not store stays to be written: when the store ends, as at
// quit, once there is room again, whether the deferred write or a sync asked for had failed.
TEST(UserDefaults, AChangeThatAFailedWriteLeftIsWrittenAtTheEnd)
{
    for (const bool deferred : {true, false}) {
        SCOPED_TRACE(deferred ? "deferred write" : "sync");
        QTemporaryDir dir;
        const QString path = dir.filePath("defaults.ini");
        const QString problems = inChildWithRoom(0, [&] {
            LogCapture log;
            {
                UserDefaults defaults(path);
                defaults.setValue("defaultProjectName", "Lobby");
                if (deferred)
                    QCoreApplication::processEvents();
                else
                    defaults.sync();
                if (defaults.status() != UserDefaults::Status::accessError)
                    return QStringLiteral("the write did not fail");
                liftFileSizeLimit();
                QCoreApplication::processEvents();
            }
            return IniSettings::decode(readFile(path)).value("defaultProjectName") == "Lobby"
                       ? QString()
                       : QStringLiteral("the change was lost");
        });
        EXPECT_EQ(problems.toStdString(), "");
    }
}
