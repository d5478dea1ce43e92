#include "inspectorbenches.h"

#include "benchproject.h"
#include "inspector/sections/iconcatalog.h"

#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace {

constexpr int samples = 31;
constexpr int repeats = 2000;

// The median over `samples` of the time one call of `run` takes, in nanoseconds, each sample
// averaging `repeats` calls.
template<typename Run>
double medianCall(Run &&run)
{
    std::vector<double> times;
    times.reserve(samples);
    for (int sample = 0; sample < samples; ++sample) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < repeats; ++i)
            run();
        times.push_back(double(timer.nsecsElapsed()) / repeats);
    }
    return BenchProject::median(std::move(times));
}

} // namespace

void runIconSearchBench()
{
    // The availability answers are worked out once per process; the first catalogue pays for it.
    const IconCatalog warm;
    const QStringList names = IconCatalog::listedNames();
    if (warm.allIcons() != names)
        std::printf("iconsearch: the catalogue keeps %lld of %lld names\n",
                    static_cast<long long>(warm.allIcons().size()),
                    static_cast<long long>(names.size()));
    qsizetype sink = 0;
    for (const char *search : {"", "fill", "KEY", "zzz"}) {
        const QString text = QString::fromLatin1(search);
        // What the section does for each build of the picker: the catalogue, then the search.
        const double section = medianCall([&] { sink += IconCatalog().matching(text).size(); });
        const double plain =
            medianCall([&] { sink += names.filter(text, Qt::CaseInsensitive).size(); });
        std::printf("iconsearch %-8s %5.2fx (target <= 3)  [median %.0f ns vs %.0f ns]\n",
                    qPrintable(QLatin1Char('"') + text + QLatin1Char('"')), section / plain,
                    section, plain);
    }
    if (sink < 0)
        std::puts("");
}
