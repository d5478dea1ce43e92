#pragma once

#include <QString>

// Where the file dialogs for media and for the deployment destination open. A Qt file dialog
// left to itself opens in the process's working folder, which for ./run.sh is the source
// checkout; these dialogs are always given a folder instead.
class DialogFolders
{
public:
    enum class Dialog
    {
        image,
        video,
        deployDestination
    };

    // The folder of the document's file while that folder exists. For an untitled document (an
    // empty path), or one whose folder has gone: the folder last chosen in `dialog` while it
    // exists, else the user's Pictures, Videos or Documents folder, else the home folder.
    static QString startFolder(Dialog dialog, const QString &documentPath);
    // Remembers `folder` as the last one chosen in `dialog`.
    static void remember(Dialog dialog, const QString &folder);
};
