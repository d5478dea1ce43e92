/*
 * Implements project equality, the starting document, screen lookup and the renewal of repeated
 * identifiers. Text fields are compared through ModelText::equals, and every other field with its
 * own ==. renewRepeatedIdentifiers visits screens in order. It keeps one set of screen identifiers
 * for the whole project and a fresh set of component identifiers for each screen. So two
 * components on different screens may share an identifier, but two on the same screen may not.
 */
#include "model/kioskproject.h"

#include "model/modeltext.h"
#include "platform/l10n.h"

#include <QSet>

#include <algorithm>

bool operator==(const ProjectMetadata &a, const ProjectMetadata &b)
{
    return ModelText::equals(a.name, b.name) && ModelText::equals(a.version, b.version) &&
           a.created == b.created && a.modified == b.modified &&
           ModelText::equals(a.description, b.description) &&
           ModelText::equals(a.author, b.author) && ModelText::equals(a.appVersion, b.appVersion) &&
           ModelText::equals(a.documentVersion, b.documentVersion);
}

bool operator==(const ProjectSettings &a, const ProjectSettings &b)
{
    return a.defaultResolution == b.defaultResolution &&
           a.customResolutions == b.customResolutions &&
           a.defaultBackground == b.defaultBackground && a.autoSave == b.autoSave &&
           a.snapToGrid == b.snapToGrid && a.showGrid == b.showGrid && a.gridSize == b.gridSize &&
           a.showGuides == b.showGuides && ModelText::equals(a.deployPassword, b.deployPassword);
}

bool operator==(const KioskProject &a, const KioskProject &b)
{
    return a.metadata == b.metadata && a.screens == b.screens && a.components == b.components &&
           a.settings == b.settings && a.resources == b.resources;
}

KioskProject KioskProject::init()
{
    KioskProject project;
    // ProjectMetadata's initial values already read the clock, created first.
    project.screens.append(KioskScreen{
        .id = QUuid::createUuid(),
        .name = L10n::tr("Menu"),
        .resolution = ScreenResolution::xga(),
        .components = {},
        .navigation = {},
        .background = {},
        .order = 0,
    });
    return project;
}

qsizetype KioskProject::indexOfScreen(const QUuid &id) const
{
    // A linear scan from the front, so where identifiers repeat, the first screen carrying the
    // identifier is the one found.
    const auto at = std::find_if(screens.cbegin(), screens.cend(),
                                 [&](const KioskScreen &screen) { return screen.id == id; });
    return at == screens.cend() ? -1 : at - screens.cbegin();
}

namespace {

// Adds `id` to `taken`; false when it was there already.
bool takeIdentifier(QSet<QUuid> &taken, const QUuid &id)
{
    // Comparing sizes tells whether the insert added anything, which saves a separate contains
    // lookup.
    const qsizetype before = taken.size();
    taken.insert(id);
    return taken.size() != before;
}

QUuid untakenIdentifier(QSet<QUuid> &taken)
{
    QUuid id;
    // Draws until an identifier is not yet in the set, and takes it in the same step. A later
    // renewal against the same set therefore cannot draw it again.
    do
        id = QUuid::createUuid();
    while (!takeIdentifier(taken, id));
    return id;
}

} // namespace

qsizetype KioskProject::renewRepeatedIdentifiers()
{
    qsizetype renewed = 0;
    QSet<QUuid> screenIds;
    screenIds.reserve(screens.size());
    // With screens A, B, A, the third screen gets a new identifier and the first keeps A, so
    // whatever targets A still reaches the first screen.
    for (qsizetype s = 0; s < screens.size(); ++s) {
        if (!takeIdentifier(screenIds, screens.at(s).id)) {
            screens[s].id = untakenIdentifier(screenIds);
            ++renewed;
        }
        // Looked at through at(), which never detaches: only a screen with a repeat is copied.
        QSet<QUuid> componentIds;
        // A new set for each screen, so an identifier that recurs only on different screens is
        // left alone.
        componentIds.reserve(screens.at(s).components.size());
        for (qsizetype c = 0; c < screens.at(s).components.size(); ++c) {
            if (takeIdentifier(componentIds, screens.at(s).components.at(c).id))
                continue;
            // Indexing through operator[] detaches both the screen list and this screen's
            // component list, and happens only where a repeat was found.
            screens[s].components[c].id = untakenIdentifier(componentIds);
            ++renewed;
        }
    }
    return renewed;
}
