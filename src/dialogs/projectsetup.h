#pragma once

#include "model/backgroundstyle.h"
#include "model/kioskproject.h"
#include "model/screenresolution.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <array>
#include <optional>

// What the user chooses in the new-project sheet before the project is made. A default-built
// value holds what the sheet opens with; nothing of it is read from the document.
struct ProjectSetupChoices
{
    QString projectName;
    QString projectDescription;
    ScreenResolution selectedResolution = ScreenResolution::xga();
    ScreenMode selectedMode = ScreenMode::horizontal;
    qint64 numberOfScreens = 1;
    bool autoSave = true;
    bool showGrid = true;
    bool snapToGrid = true;
    qint64 gridSize = 20;
    BackgroundStyle defaultBackground;
    // Kept exactly as typed.
    QString deployPassword;
};

// The rules of the new-project sheet, apart from its controls.
namespace ProjectSetup {

inline constexpr qint64 minimumScreens = 1;
inline constexpr qint64 maximumScreens = 50;
inline constexpr std::array gridSizes{qint64(10), qint64(20), qint64(25), qint64(50)};

// The count of screens after the user commits `text` in the locale's integer format: text that
// is not an integer keeps `current`; anything outside 1 to 50 is brought to the nearer end.
qint64 screenCount(const QString &text, qint64 current, const QLocale &locale);

// A name and a password that are more than blanks.
bool canCreate(const ProjectSetupChoices &choices);

// A new orientation starts from its smallest preset; choosing the same one changes nothing.
void selectMode(ProjectSetupChoices &choices, ScreenMode mode);

// One segment of the resolution picker.
struct ResolutionSegment
{
    QString title;
    ScreenResolution value;
};

// The landscape presets, whatever the orientation, and, while a custom size is chosen, a
// "Custom" segment for it.
QList<ResolutionSegment> resolutionSegments(const ScreenResolution &selected);
// The segment showing `selected`, or none (a portrait preset matches no segment).
std::optional<qsizetype> selectedSegment(const QList<ResolutionSegment> &segments,
                                         const ScreenResolution &selected);

// "<name> (<width>×<height>)".
QString resolutionSummary(const ScreenResolution &resolution);

// `project` made over from the choices: its description, dates, versions and settings, and a
// fresh set of `numberOfScreens` empty screens in place of its screens. The version, author,
// guides, components and resources stay as they were.
KioskProject createdProject(KioskProject project, const ProjectSetupChoices &choices);

// The line logged once the project is made; the password never appears in it.
QString creationMessage(const QString &projectName, qint64 numberOfScreens);

} // namespace ProjectSetup
