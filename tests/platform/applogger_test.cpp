#include "platform/applogger.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

struct Logged
{
    QtMsgType type;
    QString category;
    QString message;
};
QList<Logged> logged;

void captureMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    logged.append({type, QString::fromUtf8(context.category), message});
}

} // namespace

TEST(AppLogger, WritesOnePlainMessageToTheRightCategory)
{
    const AppLogger &logger = AppLogger::shared();
    const QString prefix = logger.subsystem() + u'.';
    EXPECT_EQ(QString::fromUtf8(logger.generalLog().categoryName()), prefix + "general");
    EXPECT_EQ(QString::fromUtf8(logger.errorLog().categoryName()), prefix + "error");
    EXPECT_EQ(QString::fromUtf8(logger.debugLog().categoryName()), prefix + "debug");
    EXPECT_EQ(QString::fromUtf8(logger.exportLog().categoryName()), prefix + "export");
    EXPECT_EQ(QString::fromUtf8(logger.buildLog().categoryName()), prefix + "build");
    for (const QLoggingCategory *category :
         {&logger.generalLog(), &logger.errorLog(), &logger.debugLog(), &logger.exportLog(),
          &logger.buildLog()})
        EXPECT_FALSE(category->isDebugEnabled()) << category->categoryName();

    logged.clear();
    LogCapture capture;
    const QtMessageHandler previous = qInstallMessageHandler(captureMessages);
    logger.error("Path too long: 5000 characters");
    logger.info("Image selected: \"quoted\" name.png");
    logger.warning("No file manager: \"xdg-open\" is missing");
    qInstallMessageHandler(previous);

    // Qt's handler is the terminal: failures and warnings reach it, user actions do not.
    ASSERT_EQ(logged.size(), 2);
    EXPECT_EQ(logged[0].type, QtCriticalMsg);
    EXPECT_EQ(logged[0].category, prefix + "error");
    EXPECT_EQ(logged[0].message, "Path too long: 5000 characters");
    EXPECT_EQ(logged[1].type, QtWarningMsg);
    EXPECT_EQ(logged[1].category, prefix + "error");
    EXPECT_EQ(logged[1].message, "No file manager: \"xdg-open\" is missing"); // not re-quoted

    ASSERT_EQ(capture.records().size(), 3);
    EXPECT_EQ(capture.errorMessages(), QStringList{"Path too long: 5000 characters"});
    EXPECT_EQ(capture.records()[1].category, "general");
    EXPECT_EQ(capture.records()[1].level, AppLogger::Level::Info);
    EXPECT_EQ(capture.records()[1].message, "Image selected: \"quoted\" name.png");
    EXPECT_EQ(capture.records()[2].category, "error");
    EXPECT_EQ(capture.records()[2].level, AppLogger::Level::Warning);
}

TEST(AppLogger, TheTerminalFilterDropsOnlyQtsNoteOnAMissingRuntimeFolder)
{
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessages);
    AppLogger::installTerminalFilter();
    qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-kiosk'");
    qWarning("QStandardPaths: runtime directory '/tmp/runtime-kiosk' is not owned by UID 0");
    qInfo("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-kiosk'");
    qWarning("Unable to detect a launcher for 'file:///tmp'");
    qInstallMessageHandler(previous);

    QStringList passed;
    for (const Logged &message : logged)
        passed << message.message;
    EXPECT_EQ(passed,
              QStringList({"QStandardPaths: runtime directory '/tmp/runtime-kiosk' is not owned "
                           "by UID 0",
                           "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to "
                           "'/tmp/runtime-kiosk'",
                           "Unable to detect a launcher for 'file:///tmp'"}));
}

TEST(AppLogger, LeavesNoNameOrPasswordOfAnAddressInTheLog)
{
    const struct
    {
        QString written;
        QString logged;
    } cases[] = {
        {"Dropped: https://ann:s3cret@example.com/a.png?x=1#f",
         "Dropped: https://example.com/a.png?x=1#f"},
        {"ftp://only-user@host:21/file and http://a:b@c@host/p stay apart",
         "ftp://host:21/file and http://host/p stay apart"},
        {"Tiles: https://key:%40pw@tiles.example/{z}/{x}/{y}.png",
         "Tiles: https://tiles.example/{z}/{x}/{y}.png"},
        // Nothing that is not an address's user information changes.
        {"Mail ann@example.com about https://example.com/@me",
         "Mail ann@example.com about https://example.com/@me"},
    };
    for (const auto &c : cases) {
        LogCapture capture;
        AppLogger::shared().error(c.written);
        AppLogger::shared().warning(c.written);
        AppLogger::shared().info(c.written);
        ASSERT_EQ(capture.records().size(), 3);
        for (const AppLogger::Record &record : capture.records())
            EXPECT_EQ(record.message, c.logged);
    }

    EXPECT_EQ(AppLogger::loggableAddress(QUrl("https://ann:s3cret@example.com:8080/a?q#f")),
              "https://example.com:8080/a?q#f");
}
