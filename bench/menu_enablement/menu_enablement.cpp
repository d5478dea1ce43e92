// Counts how many times per second the menu commands' enabled states are brought up to date
// while the selection of the active document window alternates between two components, first
// with one document window of 100 components open, then with ten. The commands follow only the
// active window, so the other nine should cost nothing. Prints both rates and their ratio; never
// a test.
#include "app/documentcontroller.h"
#include "app/documentwindow.h"
#include "app/stalloracommands.h"
#include "benchproject.h"
#include "editor/editorservices.h"
#include "platform/userdefaults.h"
#include "state/activedocumentbridge.h"
#include "state/documentstatemanager.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int componentsPerDocument = 100;
constexpr auto roundLength = std::chrono::milliseconds(1000);
constexpr int rounds = 5;

// Lets windows appear and activation changes arrive before anything is counted.
void settle()
{
    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::milliseconds(300)) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Updates completed per second while the active window's selection alternates for one round.
double updatesPerSecond(const StalloraCommands &commands)
{
    const auto manager = ActiveDocumentBridge::shared().activeManager();
    const auto screen = manager->selectedScreen();
    const PlacedComponent first = screen->components.at(10);
    const PlacedComponent second = screen->components.at(60);
    quint64 updates = 0;
    const auto start = Clock::now();
    while (Clock::now() - start < roundLength) {
        const quint64 before = commands.completedUpdates();
        // Always the other one: selecting the selected component again changes nothing.
        const bool firstSelected = manager->selectedComponent() == first;
        manager->setSelectedComponent(firstSelected ? second : first);
        while (commands.completedUpdates() == before) {
            QApplication::processEvents();
            if (ActiveDocumentBridge::shared().activeManager() != manager) {
                std::fprintf(stderr, "another window became active while counting\n");
                std::exit(1);
            }
        }
        ++updates;
    }
    return double(updates) / (BenchProject::microsSince(start) / 1e6);
}

double medianRate(const StalloraCommands &commands)
{
    std::vector<double> rates;
    for (int i = 0; i < rounds; ++i)
        rates.push_back(updatesPerSecond(commands));
    return BenchProject::median(rates);
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    UserDefaults::setStandardFilePath(dir.filePath("defaults.ini"));

    StalloraDocument document = StalloraDocument::newDocument();
    document.project = BenchProject::build(1, componentsPerDocument);
    document.isLoadedFromDisk = true;
    const QString path = dir.filePath("bench.kiosk");
    document.writeFile(path);

    EditorServices services;
    DocumentController controller(services);
    const StalloraCommands &commands = controller.commands();

    // Each window opens its own copy of the file; the last one opened is the active one.
    int opened = 0;
    const auto openWindows = [&](int count) {
        DocumentWindow *last = nullptr;
        for (int i = 0; i < count; ++i) {
            const QString copy = dir.filePath(QStringLiteral("bench-%1.kiosk").arg(opened++));
            QFile::copy(path, copy);
            last = controller.openDocument(copy);
        }
        settle();
        // The user works in the newest window.
        QApplication::setActiveWindow(last);
        settle();
    };

    openWindows(1);
    const double one = medianRate(commands);
    openWindows(9);
    const double ten = medianRate(commands);

    std::printf("menu enablement updates, 1 document window of %d components: %.0f per second\n",
                componentsPerDocument, one);
    std::printf("menu enablement updates, 10 document windows of %d components: %.0f per second\n",
                componentsPerDocument, ten);
    std::printf("the 1-document rate / 10-document rate = %.2fx (target <= 2)\n", one / ten);

    controller.quit();
    settle();
    return 0;
}
