// The launch benchmark's baseline: a program that shows one plain widget, with the editor's
// first-expose marker.
#include "app/firstexposereporter.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    app.installEventFilter(new FirstExposeReporter(&app));
    QWidget window;
    window.resize(800, 768);
    window.show();
    return app.exec();
}
