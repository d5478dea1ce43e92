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
    Folders() = default;
    Folders(const Folders &) = delete;
    Folders &operator=(const Folders &) = delete;
    ~Folders();

    // The hidden folder the bundle is built in, until it is published; then empty.
    QString working;
    // Before publishing the name the bundle is expected to get; afterwards the one it got.
    QString bundle;
    // The cleaned name and the number of `bundle` (1 for none), where publishing starts.
    QString name;
    qint64 number = 1;
    QString resources;
    bool published = false;
    // Held open with a lock while the bundle is built, so that another deployment can tell a
    // folder in use from one left behind by a deployment that was killed. -1 where the file
    // system has no locks.
    int lock = -1;
};

// Builds the bundle in a hidden folder ".<name>.part" of `destinationFolder` ("<name>-2.part",
// ... while another deployment is building that one); a folder of that name that no running
// deployment holds is left over from one that was killed and is taken away first. Creates
// Contents/Resources and writes Contents/Info.plist there. `folders->working` is set as soon as
// the folder is claimed, also when a later step fails, so that the caller can take it away
// again. On failure returns false with the system's description of the error.
bool create(const QString &destinationFolder, const KioskProject &project, Folders *folders,
            QString *error);

// Moves the complete bundle to the first free "<name>.bundle", "<name>-2.bundle", ... without
// ever replacing an entry, so that a bundle under a final name is always whole.
bool publish(Folders *folders, QString *error);

} // namespace DeployBundle
