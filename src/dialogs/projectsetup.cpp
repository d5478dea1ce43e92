/*
 * The new-project sheet's rules, kept apart from its widgets. They read the screen count, decide
 * whether a project may be created, switch orientation, list and match resolution segments, and
 * build the finished project and its log line.
 */
#include "dialogs/projectsetup.h"

#include "platform/l10n.h"

#include <algorithm>

namespace ProjectSetup {

qint64 screenCount(const QString &text, qint64 current, const QLocale &locale)
{
    bool ok = false;
    // Read in the given locale: "75" gives 50, "0" and "-3" give 1, and text that is not an
    // integer, such as "abc", leaves `current`.
    const qlonglong value = locale.toLongLong(text, &ok);
    if (!ok)
        return current;
    return std::clamp<qint64>(value, minimumScreens, maximumScreens);
}

bool canCreate(const ProjectSetupChoices &choices)
{
    // Both are judged trimmed, while the password itself is stored untouched.
    return !choices.projectName.trimmed().isEmpty() && !choices.deployPassword.trimmed().isEmpty();
}

void selectMode(ProjectSetupChoices &choices, ScreenMode mode)
{
    // Returning early keeps a custom or already chosen resolution when the same orientation is
    // picked again.
    if (choices.selectedMode == mode)
        return;
    choices.selectedMode = mode;
    choices.selectedResolution = ScreenResolution::presets(mode).constFirst();
}

QList<ResolutionSegment> resolutionSegments(const ScreenResolution &selected)
{
    const QList<ScreenResolution> presets = ScreenResolution::presets(ScreenMode::horizontal);
    // Shorter titles than the presets' names, so the segments fit side by side.
    const char *const titles[] = {"XGA", "HD 720p", "Full HD"};
    QList<ResolutionSegment> segments;
    for (qsizetype i = 0; i < presets.size() && i < qsizetype(std::size(titles)); ++i)
        segments.append({L10n::tr(titles[i]), presets[i]});
    // The custom segment comes after the presets, so with three presets its index is 3.
    if (selected.isCustom)
        segments.append({L10n::tr("Custom"), selected});
    return segments;
}

std::optional<qsizetype> selectedSegment(const QList<ResolutionSegment> &segments,
                                         const ScreenResolution &selected)
{
    for (qsizetype i = 0; i < segments.size(); ++i)
        if (segments[i].value == selected)
            return i;
    return std::nullopt;
}

QString resolutionSummary(const ScreenResolution &resolution)
{
    return resolution.name + QStringLiteral(" (") + QString::number(resolution.width) +
           QChar(0x00D7) + QString::number(resolution.height) + u')';
}

KioskProject createdProject(KioskProject project, const ProjectSetupChoices &choices)
{
    ProjectMetadata &metadata = project.metadata;
    metadata.name = choices.projectName;
    metadata.description = choices.projectDescription;
    metadata.created = Instant::now();
    metadata.modified = Instant::now();
    metadata.appVersion = QStringLiteral("2.6.0");
    metadata.documentVersion = QStringLiteral("2.6.0");

    ProjectSettings &settings = project.settings;
    settings.defaultResolution = choices.selectedResolution;
    settings.defaultBackground = choices.defaultBackground;
    settings.autoSave = choices.autoSave;
    settings.showGrid = choices.showGrid;
    settings.snapToGrid = choices.snapToGrid;
    settings.gridSize = choices.gridSize;
    settings.deployPassword = choices.deployPassword;
    // A custom size is also recorded among the project's custom resolutions.
    if (choices.selectedResolution.isCustom)
        settings.customResolutions.append(choices.selectedResolution);

    // The sheet never offers fewer than one screen; a single screen is the menu.
    const qint64 count = std::max(choices.numberOfScreens, minimumScreens);
    project.screens.clear();
    for (qint64 i = 1; i <= count; ++i) {
        project.screens.append(KioskScreen{
            .id = QUuid::createUuid(),
            .name = count == 1 ? L10n::tr("Menu") : L10n::tr("Screen %1", i),
            .resolution = choices.selectedResolution,
            .components = {},
            .navigation = {},
            .background = choices.defaultBackground,
            .order = i - 1,
        });
    }
    return project;
}

QString creationMessage(const QString &projectName, qint64 numberOfScreens)
{
    // Not translated, and it reads "screens" even for one.
    return QStringLiteral("Created new project: ") + projectName + QStringLiteral(" with ") +
           QString::number(numberOfScreens) + QStringLiteral(" screens");
}

} // namespace ProjectSetup
