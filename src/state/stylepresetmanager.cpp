/*
 * Loads, saves and backs up the user's style presets as one JSON value in the user defaults. The
 * constructor loads at once. addPreset and deletePreset change the list in memory, emit
 * presetsChanged and then write the whole list through savePresets, which calls encode.
 * loadPresets reads the stored bytes through decode, which rejects the whole value when any
 * element fails decodePreset. Such a value sets a flag, so the next save first copies it to a
 * backup key. The defaults object is reached only through a callable, so every step asks for it
 * afresh.
 */
#include "state/stylepresetmanager.h"

#include "model/uuidtext.h"
#include "platform/applogger.h"
#include "platform/userdefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

// These are the member names of each stored preset object. encode writes them and decodePreset
// reads them, so renaming one makes every stored list fail to decode.
const QString idKey = QStringLiteral("id");
const QString nameKey = QStringLiteral("name");
const QString kindKey = QStringLiteral("componentType");
const QString propertiesKey = QStringLiteral("properties");
const QString dateKey = QStringLiteral("createdDate");

// Turns one array element into a preset, or gives nothing when any check fails. A single bad field
// rejects the whole preset.
std::optional<ComponentStylePreset> decodePreset(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(idKey);
    const QJsonValue name = object.value(nameKey);
    const QJsonValue kind = object.value(kindKey);
    const QJsonValue properties = object.value(propertiesKey);
    const QJsonValue date = object.value(dateKey);
    // Each member must exist with exactly this JSON type. A missing member reads as Undefined and
    // fails here too, and a date stored as text is refused.
    if (!id.isString() || !name.isString() || !kind.isString() || !properties.isObject() ||
        !date.isDouble())
        return std::nullopt;

    const QString idText = id.toString();
    // The text is checked before parsing because QUuid::fromString gives a null id, rather than an
    // error, for text it cannot read.
    if (!isCanonicalUuidText(idText))
        return std::nullopt;
    const QString kindText = kind.toString();
    // A kind text that names no ComponentType gives nothing, which makes decode reject the whole
    // list.
    const auto componentType = enumFromRawValue<ComponentType>(kindText);
    if (!componentType)
        return std::nullopt;
    const double seconds = date.toDouble();
    // Non-finite seconds are refused, the same rule encode applies when writing.
    if (!std::isfinite(seconds))
        return std::nullopt;

    // Properties start empty and are filled from the stored object below.
    ComponentStylePreset preset{.id = QUuid::fromString(idText),
                                .name = name.toString(),
                                .componentType = *componentType,
                                .properties = {},
                                .createdDate = Instant{seconds}};
    const QJsonObject stored = properties.toObject();
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        // Every property value must be a string. One number or null rejects the preset, and with
        // it the whole list.
        if (!it.value().isString())
            return std::nullopt;
        preset.properties.insert(it.key(), it.value().toString());
    }
    return preset;
}

} // namespace

// The first call constructs the instance, and so loads the stored presets; later calls return the
// same one.
StylePresetManager &StylePresetManager::shared()
{
    // Never destroyed: it would otherwise outlive the application object at exit.
    static auto *const instance = new StylePresetManager(
        []() -> UserDefaults & { return UserDefaults::standard(); }, nullptr);
    return *instance;
}

// Delegates to the private constructor with a callable that always returns this one object, so a
// later replacement of the standard defaults is not seen.
StylePresetManager::StylePresetManager(UserDefaults &defaults, QObject *parent)
    : StylePresetManager([&defaults]() -> UserDefaults & { return defaults; }, parent)
{}

// The standard defaults are looked up on every use: tests point them at another file, which
// replaces the object.
StylePresetManager::StylePresetManager(std::function<UserDefaults &()> defaults, QObject *parent)
    : QObject(parent), m_defaults(std::move(defaults))
{
    // This emits presetsChanged before any caller can connect to it, so a new owner must read
    // presets() after construction rather than wait for the signal.
    loadPresets();
}

StylePresetManager::~StylePresetManager() = default;

QList<ComponentStylePreset> StylePresetManager::presets(ComponentType kind) const
{
    // A linear filter over the whole list that keeps the stored order; a kind with no presets
    // gives an empty list.
    QList<ComponentStylePreset> result;
    for (const ComponentStylePreset &preset : m_presets)
        if (preset.componentType == kind)
            result.append(preset);
    return result;
}

void StylePresetManager::addPreset(const ComponentStylePreset &preset)
{
    // The in-memory list and the signal change before the save, so the preset stays listed whether
    // or not the write succeeds.
    m_presets.append(preset);
    emit presetsChanged();
    savePresets();
}

void StylePresetManager::deletePreset(const ComponentStylePreset &preset)
{
    const QUuid id = preset.id;
    // removeIf returns how many entries matched, and the signal fires only when that is above
    // zero. The list is saved either way, which also carries out a backup still waiting.
    if (m_presets.removeIf([&id](const ComponentStylePreset &p) { return p.id == id; }) > 0)
        emit presetsChanged();
    savePresets();
}

void StylePresetManager::loadPresets()
{
    UserDefaults &defaults = m_defaults();
    // When nothing is stored, the list and the unreadable flag stay as they are.
    if (!defaults.contains(presetsKey))
        return;
    // Example: a stored array with one preset whose properties hold a number makes decode give
    // nothing, so the current list stays and the flag is set.
    auto decoded = decode(defaults.data(presetsKey));
    if (!decoded) {
        m_storedValueUnreadable = true;
        return;
    }
    // A successful load clears the flag, so a backup pending from an earlier failed load is no
    // longer made.
    m_storedValueUnreadable = false;
    m_presets = std::move(*decoded);
    emit presetsChanged();
}

bool StylePresetManager::savePresets()
{
    // Encoding comes first, so a list with a non-finite date writes nothing at all, not even the
    // pending backup.
    const auto data = encode(m_presets);
    if (!data) {
        AppLogger::shared().error(
            QStringLiteral("Style presets were not saved: a preset has no valid date"));
        return false;
    }
    // The unreadable value goes to its backup key in the same write of the settings file that
    // replaces it, so the file never holds the new list without it; a write that fails leaves
    // both to the next one.
    if (m_storedValueUnreadable)
        backUpUnreadableValue();
    UserDefaults &defaults = m_defaults();
    defaults.setValue(presetsKey, *data);
    defaults.sync();
    // Status is checked only after sync, so the error logged covers the file write just attempted.
    if (defaults.status() != UserDefaults::Status::noError) {
        AppLogger::shared().error(QStringLiteral("Style presets could not be saved to ") +
                                  defaults.filePath());
        return false;
    }
    return true;
}

void StylePresetManager::backUpUnreadableValue()
{
    UserDefaults &defaults = m_defaults();
    // The stored value is read before savePresets overwrites presetsKey. An invalid QVariant means
    // it is gone, and then only the flag is cleared.
    const QVariant unreadable = defaults.value(presetsKey);
    if (unreadable.isValid()) {
        // A backup key that holds other bytes is kept too: each failure gets a key of its own.
        QString key = backupKey;
        // Example: when backupKey holds different bytes and backupKey.2 is free, the value goes to
        // backupKey.2. A key already holding the same bytes is reused, so repeated failures on one
        // value make a single backup.
        for (int n = 2; defaults.contains(key) && defaults.value(key) != unreadable; ++n)
            key = backupKey + QLatin1Char('.') + QString::number(n);
        defaults.setValue(key, unreadable);
        AppLogger::shared().error(QStringLiteral("Stored style presets could not be read; they "
                                                 "are kept under ") +
                                  key);
    }
    // The flag is cleared even when nothing was copied, so each failed load leads to at most one
    // backup attempt.
    m_storedValueUnreadable = false;
}

std::optional<QByteArray> StylePresetManager::encode(const QList<ComponentStylePreset> &presets)
{
    QJsonArray array;
    for (const ComponentStylePreset &preset : presets) {
        const double seconds = preset.createdDate.secondsSinceReferenceDate;
        // JSON has no form for these; Qt would quietly write null, which no reader accepts.
        if (!std::isfinite(seconds))
            return std::nullopt;
        QJsonObject properties;
        for (auto it = preset.properties.cbegin(); it != preset.properties.cend(); ++it)
            properties.insert(it.key(), it.value());
        // Identifiers go out upper-case without braces, and the kind goes out as its raw text.
        array.append(QJsonObject{
            {idKey, preset.id.toString(QUuid::WithoutBraces).toUpper()},
            {nameKey, preset.name},
            {kindKey, rawValue(preset.componentType)},
            {propertiesKey, properties},
            {dateKey, seconds},
        });
    }
    QByteArray json = QJsonDocument(array).toJson(QJsonDocument::Compact);
    // Compact JSON has a solidus only inside strings, and Qt never escapes it itself.
    json.replace('/', QByteArrayLiteral("\\/"));
    return json;
}

std::optional<QList<ComponentStylePreset>> StylePresetManager::decode(const QByteArray &data)
{
    QJsonParseError error;
    // A parse error and a top-level value other than an array both give nothing.
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    const QJsonArray array = document.array();
    QList<ComponentStylePreset> presets;
    presets.reserve(array.size());
    for (const QJsonValue &value : array) {
        // One bad element rejects the whole list, so a partial list is never loaded and the stored
        // value stays intact for the backup.
        auto preset = decodePreset(value);
        if (!preset)
            return std::nullopt;
        presets.append(std::move(*preset));
    }
    return presets;
}
