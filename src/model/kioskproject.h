#pragma once

#include "model/componentdefinition.h"
#include "model/kioskscreen.h"
#include "model/projectmetadata.h"
#include "model/projectsettings.h"
#include "model/resource.h"

#include <QList>

// The root of a document. All of it is plain values over implicitly shared containers: copying
// a project is cheap, and a change detaches only what it touches.
struct KioskProject
{
    ProjectMetadata metadata;
    // In project order; the first screen is the main screen.
    QList<KioskScreen> screens;
    QList<ComponentDefinition> components;
    ProjectSettings settings;
    QList<Resource> resources;

    // The project every new document starts from: one empty "Menu" screen at XGA, default
    // settings, a new screen identifier and the current time.
    static KioskProject init();

    // The position of the screen with identifier `id` in `screens`, or -1.
    qsizetype indexOfScreen(const QUuid &id) const;

    // Gives a new identifier to every screen whose identifier repeats an earlier screen's, and to
    // every component whose identifier repeats an earlier one on its screen. The first of each
    // keeps its own, so whatever names that identifier (a transition, a button's or an image's
    // target) still names the first. Returns how many identifiers were renewed; nothing else
    // changes, and a project without repeats is not touched (its lists stay shared).
    qsizetype renewRepeatedIdentifiers();

    friend bool operator==(const KioskProject &a, const KioskProject &b);
};
