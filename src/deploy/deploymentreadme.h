#pragma once

#include "deploy/deploysettings.h"
#include "model/kioskproject.h"

#include <QString>

// README.txt beside a deployed bundle: where to get the player, where to put the bundle, how to
// start and leave the player. It never shows the project's deploy password.
namespace DeploymentReadme {

// The text; `bundleName` is the bundle folder's name with its ".bundle" extension. Project
// values go in as they are; a setting goes in on one line, each line break in it a space. Every
// line ends with a line feed. A line that carries a setting is left out while that setting is
// empty.
QString text(const KioskProject &project, const QString &bundleName,
             const DeploySettings &settings);

// Writes the text as UTF-8 to README.txt in the folder that holds `bundlePath`, replacing an
// existing file whole or leaving it untouched. On failure returns false with the error.
bool write(const KioskProject &project, const QString &bundlePath, const DeploySettings &settings,
           QString *error);

} // namespace DeploymentReadme
