#pragma once

#include "model/kioskproject.h"

#include <QLocale>
#include <QString>

#include <optional>

// What the project settings sheet changes in a project. The sheet edits a copy of the project
// taken when it opened, but writes back only these fields, onto whatever the project is by then:
// edits made elsewhere meanwhile (screens renamed, reordered or added in the palette) survive.
struct ProjectSettingsEdit
{
    QString name;
    QString version;
    QString description;
    Instant modified;
    // All of them, the deploy password as typed.
    ProjectSettings settings;
    // Set only when a background was chosen in the sheet; it then replaces every screen's.
    std::optional<BackgroundStyle> screenBackground;

    // The fields of `project` as they stand, no background chosen.
    static ProjectSettingsEdit of(const KioskProject &project);
};

namespace ProjectSettingsRules {

// `project` with the edit applied.
KioskProject apply(KioskProject project, const ProjectSettingsEdit &edit);

// The name as the sheet keeps an edited one once its field is left: trimmed at both ends;
// nothing left gives the localised "Untitled Project".
QString correctedName(const QString &typed);

// The deploy password must hold more than blanks; it is stored untrimmed.
bool canUpdate(const QString &password);

// The default resolution after choosing orientation `mode`: unchanged when it has that orientation
// already, else the preset of that orientation with the same width and height, else its smallest
// preset (unchanged when there is none).
ScreenResolution resolutionForOrientation(const ScreenResolution &current, ScreenMode mode);

// Makes an accepted custom size the default resolution, adding it to the custom resolutions
// unless one of the same width, height and orientation is listed already.
void acceptCustomResolution(ProjectSettings &settings, const ScreenResolution &resolution);

// A grid size typed in `locale`: a whole number of at least 1 (the canvas draws no grid and
// snaps to nothing below that), else nothing.
std::optional<qint64> readGridSize(const QString &text, const QLocale &locale = QLocale());

} // namespace ProjectSettingsRules
