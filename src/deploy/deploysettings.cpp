/*
 * Builds a DeploySettings from the standard user defaults, reading each field under the key
 * declared beside it in the struct. A key without a value gives empty text.
 */
#include "deploy/deploysettings.h"

#include "platform/userdefaults.h"

DeploySettings DeploySettings::fromUserDefaults()
{
    const UserDefaults &defaults = UserDefaults::standard();
    // Designated initializers must follow the fields' declaration order, so a new field goes into
    // this list at the same place it has in the struct.
    return {
        .playerDownloadUrl = defaults.string(playerDownloadUrlKey.toString()),
        .supportEmail = defaults.string(supportEmailKey.toString()),
        .website = defaults.string(websiteKey.toString()),
        .backupExitPassword = defaults.string(backupExitPasswordKey.toString()),
        .helpHost = defaults.string(helpHostKey.toString()),
        .exampleDownloadUrl = defaults.string(exampleDownloadUrlKey.toString()),
        .versionFileUrl = defaults.string(versionFileUrlKey.toString()),
        .crashEndpoint = defaults.string(crashEndpointKey.toString()),
        .footer = defaults.string(footerKey.toString()),
        .kioskWebPageUrl = defaults.string(kioskWebPageUrlKey.toString()),
    };
}
