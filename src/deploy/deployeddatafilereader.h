#pragma once

#include "model/kioskproject.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What a deployed data file tells about its project: its name, version and deploy password over
// the default new project. Screens, components, resources and other settings are not read.
struct DeployedDataFile
{
    KioskProject project;
    // The XML reader's complaint and where it stopped; the values read before it are kept.
    std::optional<QString> error;
};

// Reads the name, version and deploy password elements, wherever they stand; the last of several
// wins and each value is trimmed. External entities are never fetched, and the reader's own
// expansion limit stops entity bombs.
DeployedDataFile readDeployedDataFile(const QByteArray &bytes);
// The same from a file; a path that is missing or not a regular file (a folder, a FIFO) is an
// error without blocking.
DeployedDataFile readDeployedDataFile(const QString &path);
