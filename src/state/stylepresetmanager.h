#pragma once

#include "state/componentstylepreset.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class UserDefaults;

// The user's style presets, kept in the user defaults rather than in any document, so every
// project offers them. The whole list is stored as one data value (compact JSON) and rewritten
// on every change.
//
// A stored value that does not load leaves the list empty; the first save copies it to a backup
// key in the same write that replaces it, so presets written by a newer or damaged copy are never
// lost.
class StylePresetManager : public QObject
{
    Q_OBJECT

public:
    static inline const QString presetsKey = QStringLiteral("ComponentStylePresets");
    static inline const QString backupKey = QStringLiteral("ComponentStylePresets.unreadable");

    // The process's store over the application's user defaults, loaded when first used.
    static StylePresetManager &shared();

    // A store over `defaults`, which must outlive it; loads at once.
    explicit StylePresetManager(UserDefaults &defaults, QObject *parent = nullptr);
    ~StylePresetManager() override;

    // Every preset, in the order of adding (stored order after a load).
    const QList<ComponentStylePreset> &presets() const { return m_presets; }
    // The presets of one kind, oldest first. Kinds never share presets, not even Title and Label.
    QList<ComponentStylePreset> presets(ComponentType kind) const;

    // Appends the preset (names and identifiers may repeat) and saves.
    void addPreset(const ComponentStylePreset &preset);
    // Removes every preset with the given one's id and saves, also when none was there.
    void deletePreset(const ComponentStylePreset &preset);

    // Replaces the list with the stored one when that loads; otherwise keeps the list.
    void loadPresets();
    // Writes the whole list; false (logged) when it could not be encoded or written. A list that
    // could not be written stays in the user defaults, for their next sync or their end.
    bool savePresets();

    // The stored form: a compact JSON array, every "/" written as "\/". Nothing for a preset
    // whose date is not a finite number.
    static std::optional<QByteArray> encode(const QList<ComponentStylePreset> &presets);
    // All or nothing: every member present with its exact type, canonical identifiers, known
    // kinds and text property values; anything else gives nothing.
    static std::optional<QList<ComponentStylePreset>> decode(const QByteArray &data);

signals:
    void presetsChanged();

private:
    StylePresetManager(std::function<UserDefaults &()> defaults, QObject *parent);
    // Copies the stored value that did not load to a backup key, not yet written.
    void backUpUnreadableValue();

    std::function<UserDefaults &()> m_defaults;
    QList<ComponentStylePreset> m_presets;
    // The stored value did not load and has not been backed up yet.
    bool m_storedValueUnreadable = false;
};
