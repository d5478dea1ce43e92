#include "deploy/deploysettings.h"

#include "platform/userdefaults.h"

DeploySettings DeploySettings::fromUserDefaults()
{
    const UserDefaults &defaults = UserDefaults::standard();
    return {
        .playerDownloadUrl = defaults.string(playerDownloadUrlKey.toString()),
        .supportEmail = defaults.string(supportEmailKey.toString()),
        .website = defaults.string(websiteKey.toString()),
        .backupExitPassword = defaults.string(backupExitPasswordKey.toString()),
    };
}
