/*
 * Picks the folder a media or deployment file dialog opens in by trying candidates in turn: the
 * document's folder, the folder last remembered for that dialog kind in the user defaults, the
 * kind's standard user folder, then the home folder. Each dialog kind has its own remembered
 * folder, so a choice made in the image dialog leaves the video dialog's start unchanged.
 */
#include "platform/dialogfolders.h"

#include "platform/userdefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString lastFolderKey(DialogFolders::Dialog dialog)
{
    switch (dialog) {
    case DialogFolders::Dialog::image:
        return QStringLiteral("lastImageFolder");
    case DialogFolders::Dialog::video:
        return QStringLiteral("lastVideoFolder");
    case DialogFolders::Dialog::deployDestination:
        // deployDestination leaves the switch and shares the return below, which also gives every
        // path through the function a return value.
        break;
    }
    return QStringLiteral("lastDeployFolder");
}

QStandardPaths::StandardLocation userFolder(DialogFolders::Dialog dialog)
{
    switch (dialog) {
    case DialogFolders::Dialog::image:
        return QStandardPaths::PicturesLocation;
    case DialogFolders::Dialog::video:
        return QStandardPaths::MoviesLocation;
    case DialogFolders::Dialog::deployDestination:
        break;
    }
    return QStandardPaths::DocumentsLocation;
}

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

QString DialogFolders::startFolder(Dialog dialog, const QString &documentPath)
{
    if (!documentPath.isEmpty()) {
        // The folder holding the file, for example /home/u/show.stl gives /home/u.
        const QString documentFolder = QFileInfo(documentPath).absolutePath();
        if (isFolder(documentFolder))
            return documentFolder;
    }
    const QString last = UserDefaults::standard().string(lastFolderKey(dialog));
    if (isFolder(last))
        return last;
    // Qt names the XDG user folder even where it was never made.
    const QString user = QStandardPaths::writableLocation(userFolder(dialog));
    if (isFolder(user))
        return user;
    return QDir::homePath();
}

void DialogFolders::remember(Dialog dialog, const QString &folder)
{
    // Stored as given without a check; startFolder tests that it still exists each time it reads
    // it back.
    UserDefaults::standard().setValue(lastFolderKey(dialog), folder);
}
