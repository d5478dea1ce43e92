// Measures the document codec against Qt's JSON alone, and the cost of an edit on a copied
// project against a deep copy. Prints ratios; run by hand, never as a test.
#include "benchproject.h"
#include "model/projectjson.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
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
    return 0;
}
