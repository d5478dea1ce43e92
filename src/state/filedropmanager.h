#pragma once

#include "model/componenttype.h"

#include <QUrl>

#include <map>

// Files dropped on a canvas wait here, one per component kind, until the editor builds the
// component that takes them; building an Image or Video component removes its kind's entry.
class FileDropManager
{
public:
    static FileDropManager &shared();

    std::map<ComponentType, QUrl> pendingFileURLs;

private:
    FileDropManager() = default;
};
