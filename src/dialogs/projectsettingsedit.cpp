/*
 * Captures the sheet's editable fields from a project and writes them back onto a project, and
 * holds the rules the sheet applies to names, passwords, orientation changes, custom resolutions
 * and grid sizes. apply overwrites only the captured fields and, when one was chosen, the screen
 * backgrounds; everything else in the given project passes through unchanged.
 */
#include "dialogs/projectsettingsedit.h"

#include "platform/l10n.h"

ProjectSettingsEdit ProjectSettingsEdit::of(const KioskProject &project)
{
    // No background is captured, so applying an untouched edit leaves every screen's background as
    // it was.
    return {.name = project.metadata.name,
            .version = project.metadata.version,
            .description = project.metadata.description,
            .modified = project.metadata.modified,
            .settings = project.settings,
            .screenBackground = std::nullopt};
}

namespace ProjectSettingsRules {

KioskProject apply(KioskProject project, const ProjectSettingsEdit &edit)
{
    project.metadata.name = edit.name;
    project.metadata.version = edit.version;
    project.metadata.description = edit.description;
    project.metadata.modified = edit.modified;
    project.settings = edit.settings;
    // Every screen gets the same background; with none chosen the screens are not touched.
    if (edit.screenBackground)
        for (KioskScreen &screen : project.screens)
            screen.background = *edit.screenBackground;
    return project;
}

QString correctedName(const QString &typed)
{
    const QString trimmed = typed.trimmed();
    // "  Lobby " gives "Lobby"; a field of blanks gives the localised fallback.
    return trimmed.isEmpty() ? L10n::tr("Untitled Project") : trimmed;
}

bool canUpdate(const QString &password)
{
    return !password.trimmed().isEmpty();
}

ScreenResolution resolutionForOrientation(const ScreenResolution &current, ScreenMode mode)
{
    // Clicking the lit segment again must not swap a custom size for a preset: every screen
    // takes the default resolution on "Update".
    if (current.mode == mode)
        return current;
    const QList<ScreenResolution> presets = ScreenResolution::presets(mode);
    if (presets.isEmpty())
        return current;
    // Keeps the size when the orientation flips: a preset of the new orientation with the same
    // width and height is taken if there is one, else the first preset in the list.
    for (const ScreenResolution &preset : presets)
        if (preset.width == current.width && preset.height == current.height)
            return preset;
    return presets.first();
}

void acceptCustomResolution(ProjectSettings &settings, const ScreenResolution &resolution)
{
    // Entries are matched on width, height and orientation together; the default is set whether or
    // not the size was listed.
    const bool listed =
        std::any_of(settings.customResolutions.cbegin(), settings.customResolutions.cend(),
                    [&](const ScreenResolution &r) {
                        return r.width == resolution.width && r.height == resolution.height &&
                               r.mode == resolution.mode;
                    });
    if (!listed)
        settings.customResolutions.append(resolution);
    settings.defaultResolution = resolution;
}

std::optional<qint64> readGridSize(const QString &text, const QLocale &locale)
{
    bool ok = false;
    const qlonglong value = locale.toLongLong(text.trimmed(), &ok);
    // "0" and "-3" give nothing, as does "12.5", which does not read as a whole number.
    if (!ok || value < 1)
        return std::nullopt;
    return value;
}

} // namespace ProjectSettingsRules
