#include "app/stalloraapp.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quintrel"));
    QApplication::setApplicationName(QStringLiteral("Stallora"));
    QApplication::setApplicationVersion(QStringLiteral("2.6.0"));

    StalloraApp stallora;
    stallora.openNewDocument();
    return app.exec();
}
