// Measures the document codec against Qt's JSON alone, the cost of an edit on a copied project
// against a deep copy, and the checked write of a saved document against Qt's QSaveFile alone.
// Prints ratios; run by hand, never as a test.
#include "benchproject.h"
#include "model/projectjson.h"
#include "platform/wholefile.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr int screenCount = 100;
constexpr int componentsPerScreen = 100;

// Median wall time of `work` in microseconds, each run after `prepare`. What a run returns is
// destroyed after the clock stops, and the allocator is made to merge the freed blocks at once
// (a large request does that), so that no run pays for another's clean-up.
template<typename Work>
double medianMicros(int runs, const std::function<void()> &prepare, Work work)
{
    std::vector<double> times;
    for (int i = 0; i < runs + 1; ++i) {
        prepare();
        std::free(std::malloc(64 * 1024));
        const auto start = std::chrono::steady_clock::now();
        auto result = work();
        const auto stop = std::chrono::steady_clock::now();
        if (i > 0) // the first run only warms up
            times.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        {
            [[maybe_unused]] auto discard = std::move(result);
        }
        std::free(std::malloc(64 * 1024));
    }
    return BenchProject::median(times);
}

// Median wall times in microseconds of saving `bytes` over one file through the checked write
// and through QSaveFile, both flushed to the disk. The two take turns, each going first every
// other round, so that both meet the same states of a disk that other work shares.
std::pair<double, double> saveMicros(int runs, const QByteArray &bytes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("project.kiosk"));
    const auto time = [](auto save) {
        const auto start = std::chrono::steady_clock::now();
        if (!save())
            std::abort();
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count();
    };
    const auto checked = [&] {
        return WholeFile::write(path, bytes, WholeFile::Existing::updated) == 0;
    };
    const auto qtAlone = [&] {
        QSaveFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
               file.commit();
    };
    std::vector<double> checkedTimes, qtTimes;
    for (int i = 0; i < runs + 1; ++i) {
        double c = 0, q = 0;
        if (i % 2 == 0) {
            c = time(checked);
            q = time(qtAlone);
        } else {
            q = time(qtAlone);
            c = time(checked);
        }
        if (i > 0) { // the first round only warms up
            checkedTimes.push_back(c);
            qtTimes.push_back(q);
        }
    }
    return {BenchProject::median(checkedTimes), BenchProject::median(qtTimes)};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = 15;

    const KioskProject project = BenchProject::build(screenCount, componentsPerScreen);
    const QByteArray bytes = ProjectJson::encode(project);
    const QJsonObject object = ProjectJson::toJson(project).toObject();
    // Decoding and encoding are compared with Qt's JSON alone from the same state of the heap:
    // one that has just held a decoded project, as an editor's heap does.
    std::printf("Project: %d screens x %d components, %.1f MB of JSON\n", screenCount,
                componentsPerScreen, double(bytes.size()) / (1024 * 1024));

    const auto holdAProject = [&] { KioskProject held = ProjectJson::decode<KioskProject>(bytes); };
    const double parseOnly =
        medianMicros(runs, holdAProject, [&] { return QJsonDocument::fromJson(bytes); });
    const double decode =
        medianMicros(runs, holdAProject, [&] { return ProjectJson::decode<KioskProject>(bytes); });
    const double toJsonOnly = medianMicros(
        runs, holdAProject, [&] { return QJsonDocument(object).toJson(QJsonDocument::Compact); });
    const double encode =
        medianMicros(runs, holdAProject, [&] { return ProjectJson::encode(project); });
    // An edit touches too little memory to be measured after freeing a whole project: it would
    // time the allocator sorting that project's blocks.
    const auto nothing = [] {};
    const double deep = medianMicros(5, nothing, [&] { return BenchProject::deepCopy(project); });
    const double copyAndEdit = medianMicros(runs, nothing, [&] {
        KioskProject copy = project;
        copy.screens[57].components[42].properties[QStringLiteral("text")] =
            QStringLiteral("Edited");
        return copy;
    });

    std::printf(
        "decode / QJsonDocument::fromJson      %6.2fx  (target <= 2.5)  [%.0f us vs %.0f us]\n",
        decode / parseOnly, decode, parseOnly);
    std::printf(
        "encode / QJsonDocument::toJson        %6.2fx  (target <= 2.5)  [%.0f us vs %.0f us]\n",
        encode / toJsonOnly, encode, toJsonOnly);
    std::printf(
        "copy+edit one property / deep copy    %6.4fx  (target <= 0.01) [%.1f us vs %.0f us]\n",
        copyAndEdit / deep, copyAndEdit, deep);
    const auto [checkedSave, qtSave] = saveMicros(2 * runs, bytes);
    std::printf(
        "save: checked write / QSaveFile alone %6.2fx  (target <= 1.3)  [%.0f us vs %.0f us]\n",
        checkedSave / qtSave, checkedSave, qtSave);
    return 0;
}
