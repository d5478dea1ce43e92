/*
 * Times a save and reload of 1000 style presets through StylePresetManager against writing the
 * same JSON under the same key with UserDefaults and parsing it back with QJsonDocument.
 * makePresets builds the presets and the store's own encoding of them becomes the baseline's
 * input, so both paths carry the same data. Each of the 31 rounds deletes the file and times both
 * paths, each up to the point where a fresh reader has loaded the presets. require ends the
 * process on a failed check, so a printed ratio only follows complete loads.
 */
#include "inspectorbenches.h"

#include "benchproject.h"
#include "platform/userdefaults.h"
#include "state/stylepresetmanager.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int presetCount = 1000;
constexpr int rounds = 31;

// About seventeen properties each, of the forms components store: media references with
// slashes, colours, numbers, flags, texts and actions.
QList<ComponentStylePreset> makePresets()
{
    // Preset i takes kind i % kinds.size(), so the presets cycle through every component type in
    // turn.
    const QList<ComponentType> kinds = allCases<ComponentType>();
    QList<ComponentStylePreset> presets;
    for (int i = 0; i < presetCount; ++i) {
        const QString n = QString::number(i);
        StringMap properties{
            {"imagePath", "/home/kiosk/Pictures/campaign/photo-" + n + ".png"},
            {"bookmark", "AAAAmGJvb2s/AAAAAEEvL2hvbWUva2lvc2sv+" + n + "/Zm9vLnBuZw=="},
            {"url", "https://example.org/menu/" + n + "/index.html"},
            {"text", "Welcome to the lobby / floor " + n},
            {"fontSize", QString::number(12 + i % 40)},
            {"fontWeight", i % 2 ? "bold" : "regular"},
            {"textColor", "#1A2B3C"},
            {"backgroundColor", "#FFCC00"},
            {"borderColor", "#000000"},
            {"borderWidth", QString::number(i % 5)},
            {"cornerRadius", "8"},
            {"opacity", "0.85"},
            {"alignment", "center"},
            {"actionCategory", "navigation"},
            {"actionType", "navigate"},
            {"targetScreenId", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
            {"isBold", i % 3 ? "true" : "false"},
        };
        // Ids are random on each call; names and dates differ by index, the dates 0.37 apart, e.g.
        // preset 2 at 780000000.74.
        presets.append(ComponentStylePreset{.id = QUuid::createUuid(),
                                            .name = "Preset " + n,
                                            .componentType = kinds.at(i % kinds.size()),
                                            .properties = std::move(properties),
                                            .createdDate = Instant{780000000.0 + i * 0.37}});
    }
    return presets;
}

// Exits with status 1 after printing `what` to stderr, so a bench that stored or loaded nothing
// never prints a ratio.
void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "presetstore: %s\n", what);
        std::exit(1);
    }
}

} // namespace

void runPresetStoreBench()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("defaults.ini");
    const QString key = StylePresetManager::presetsKey;

    UserDefaults writer(file);
    StylePresetManager store(writer);
    for (const ComponentStylePreset &preset : makePresets())
        store.addPreset(preset);
    // The bytes are encoded once, outside the timed rounds; only the store's own save inside the
    // loop is timed.
    const QByteArray bytes = *StylePresetManager::encode(store.presets());
    // The baseline writes the same bytes: the solidus escapes are put back by the parser.
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    require(document.isArray() && document.array().size() == presetCount, "bad baseline");

    std::vector<double> ours, baseline;
    for (int round = 0; round < rounds; ++round) {
        // Every round writes a file that is not there yet.
        QFile::remove(file);
        auto start = std::chrono::steady_clock::now();
        // The span covers the save and a new manager's load from a new reader; it stops before the
        // count check, so the check is not timed.
        require(store.savePresets(), "save failed");
        {
            UserDefaults reader(file);
            StylePresetManager fresh(reader);
            ours.push_back(BenchProject::microsSince(start));
            require(fresh.presets().size() == presetCount, "nothing loaded");
        }

        QFile::remove(file);
        start = std::chrono::steady_clock::now();
        // Serialising to compact JSON happens inside the timed span, matching the store's encode
        // inside savePresets.
        writer.setValue(key, document.toJson(QJsonDocument::Compact));
        // Flushes the value to the file so the fresh reader below sees it.
        writer.sync();
        {
            UserDefaults reader(file);
            const QJsonDocument read = QJsonDocument::fromJson(reader.data(key));
            baseline.push_back(BenchProject::microsSince(start));
            require(read.array().size() == presetCount, "baseline read nothing");
        }
    }

    // Medians are in microseconds; dividing by 1000 gives the milliseconds printed.
    const double oursMs = BenchProject::median(ours) / 1000.0;
    const double baselineMs = BenchProject::median(baseline) / 1000.0;
    std::printf("presetstore: save and load of %d presets %.2f ms, QJsonDocument and the same "
                "key %.2f ms: %.2fx (target <= 3)\n",
                presetCount, oursMs, baselineMs, oursMs / baselineMs);
}
