/*
 * Builds test documents, components and a loaded DocumentStateManager for the state tests.
 * makeComponent and makeScreen fill every field with fixed values, so only what a test passes
 * differs; documentWithScreens starts from a new document and replaces its screens with empty ones
 * named by letter. ManagerFixture attaches an undo manager before loading, and its helpers always
 * read and select from a fresh copy of the current project.
 */
#pragma once

#include "common/modeltestsupport.h"
#include "common/notificationrecorder.h"

#include "model/notificationnames.h"
#include "platform/notificationcenter.h"
#include "state/documentstatemanager.h"

#include <QStringList>

#include <memory>

inline QUuid uuid(const char *text)
{
    return QUuid::fromString(QLatin1String(text));
}

// Each call without an id gets a new random identifier, so components made alike still differ; z
// defaults to 0.
inline PlacedComponent makeComponent(ComponentType type, Point position, Size size,
                                     qint64 zIndex = 0, QUuid id = QUuid::createUuid())
{
    return PlacedComponent{.id = id,
                           .componentType = type,
                           .position = position,
                           .size = size,
                           .properties = {{"text", "Hello"}},
                           .zIndex = zIndex};
}

inline KioskScreen makeScreen(const QString &name, QList<PlacedComponent> components = {})
{
    return KioskScreen{.name = name,
                       .resolution = ScreenResolution::xga(),
                       .components = std::move(components),
                       .order = 0};
}

// A document of screens named A, B, C, ... each holding the components given for it.
inline StalloraDocument documentWithScreens(int count)
{
    StalloraDocument document = StalloraDocument::newDocument();
    document.project.screens.clear();
    for (int i = 0; i < count; ++i)
        document.project.screens.append(makeScreen(QString(QChar(u'A' + i))));
    return document;
}

inline QStringList screenNames(const DocumentStateManager &manager)
{
    QStringList names;
    for (const KioskScreen &screen : manager.currentDocument()->project.screens)
        names << screen.name;
    return names;
}

// A manager with an undo manager, loaded with `document`, its load finished.
struct ManagerFixture
{
    std::shared_ptr<DocumentStateManager> manager = std::make_shared<DocumentStateManager>();
    std::shared_ptr<UndoManager> undo = std::make_shared<UndoManager>();

    explicit ManagerFixture(const StalloraDocument &document)
    {
        // The undo manager is attached before the load, so it is in place when loading ends and
        // edits begin.
        manager->undoManager()->setUndoManager(undo);
        manager->loadDocument(document);
        manager->setIsLoadingDocument(false);
    }

    // A copy: the manager's document changes under every edit.
    KioskProject project() const { return manager->currentDocument()->project; }
    void selectScreen(int index) { manager->setSelectedScreen(project().screens.at(index)); }
    void selectComponent(int screen, int component)
    {
        selectScreen(screen);
        // Takes the component from a fresh copy of the project, so the selection equals its
        // current stored value.
        manager->setSelectedComponent(project().screens.at(screen).components.at(component));
    }
    // Ends the current edit's undo group, as the event loop would.
    void step() { undo->closeEventGroup(); }
};
