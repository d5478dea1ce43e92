#include "app/appdelegate.h"
#include "app/editorreactivation.h"
#include "app/firstexposereporter.h"
#include "app/stalloraapp.h"
#include "platform/applogger.h"
#include "platform/l10n.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

int main(int argc, char **argv)
{
    // Qt speaks first while the application object is made.
    AppLogger::installTerminalFilter();
    // Views that render with OpenGL may be created in any window; they share one context group.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quintrel"));
    QApplication::setApplicationName(QStringLiteral("Stallora"));
    QApplication::setApplicationVersion(QStringLiteral("2.6.5"));
    // Palettes alone do not keep the application running; StalloraApp decides when to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    // A closing preview gives the keyboard back to an editor window through this.
    EditorReactivation::install();

    QCommandLineParser parser;
    parser.setApplicationDescription(L10n::tr("Designs kiosk applications."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"), L10n::tr("Project files to open."),
                                 QStringLiteral("[files...]"));
    parser.process(app);

    // Tests that drive the real executable must never wait on a crash alert.
    if (qEnvironmentVariableIsSet("STALLORA_NO_CRASH_REPORTER"))
        AppDelegate::setCrashReporterInstaller([] {});
    if (qEnvironmentVariableIsSet("STALLORA_REPORT_FIRST_EXPOSE"))
        app.installEventFilter(new FirstExposeReporter(&app));

    StalloraApp stallora;
    QObject::connect(&stallora, &StalloraApp::quitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    stallora.launch(parser.positionalArguments());
    QTimer::singleShot(0, &stallora.delegate(), &AppDelegate::setUpApplication);
    return app.exec();
}
