#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quintrel"));
    QApplication::setApplicationName(QStringLiteral("Stallora"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Stallora"));
    window.setCentralWidget(new QLabel(QStringLiteral("Stallora")));
    window.resize(800, 768);
    window.show();
    return app.exec();
}
