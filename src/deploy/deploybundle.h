#pragma once

#include "model/kioskproject.h"

#include <QByteArray>
#include <QString>

// The bundle folder of a deployment and its property list.
namespace DeployBundle {

// The project name made fit for a folder name: trimmed, every run of white space (Unicode's, not
// only ASCII's) one space, "/" and ":" and control characters "-", and so is every leading ".";
// "KioskProject" when nothing is left.
QString cleanedName(const QString &projectName);

// Contents/Info.plist: a version 1.0 XML property list of the bundle's name, identifier, package
// type and (twice) the project version.
QByteArray infoPlist(const QString &bundleName, const QString &version);

struct Folders
{
    QString bundle;
    QString resources;
};

// Claims the first free "<name>.bundle", "<name>-2.bundle", ... in `destinationFolder` by
// creating it (so no other writer can hold the same folder), then creates Contents/Resources and
// writes Contents/Info.plist. `folders->bundle` is set as soon as the folder is claimed, also
// when a later step fails, so that the caller can take it away again. On failure returns false
// with the system's description of the error.
bool create(const QString &destinationFolder, const KioskProject &project, Folders *folders,
            QString *error);

} // namespace DeployBundle
