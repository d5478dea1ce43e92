// The inspector's data paths: the icon search and the style preset store, each against the plain
// Qt operation it is built on. Run a Release build; figures are medians.
#include "inspectorbenches.h"

#include <QGuiApplication>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    runIconSearchBench();
    runPresetStoreBench();
    return 0;
}
