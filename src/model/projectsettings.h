#pragma once

#include "model/backgroundstyle.h"
#include "model/screenresolution.h"

#include <QList>

// The project's settings. A default-built value holds the settings of every new project.
struct ProjectSettings
{
    // What screens added in the editor receive.
    ScreenResolution defaultResolution = ScreenResolution::xga();
    QList<ScreenResolution> customResolutions;
    // The project's background; screens added in the editor do not take it.
    BackgroundStyle defaultBackground;
    bool autoSave = true;
    bool snapToGrid = true;
    bool showGrid = true;
    qint64 gridSize = 20;
    bool showGuides = true;
    // The kiosk's exit password, written into the deployed bundle.
    QString deployPassword;

    friend bool operator==(const ProjectSettings &a, const ProjectSettings &b);
};
