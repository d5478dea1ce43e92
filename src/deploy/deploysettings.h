#pragma once

#include <QString>

// What the ReadMe tells whoever sets up a kiosk beyond the project itself. None of it ships with a
// value: each text comes from the user defaults under the key beside it, and an unset one stays
// empty.
struct DeploySettings
{
    // Where the player application can be downloaded.
    QString playerDownloadUrl;
    QString supportEmail;
    QString website;
    // The player's backup exit password; the ReadMe leaves its line out while this is empty.
    QString backupExitPassword;

    static constexpr QStringView playerDownloadUrlKey = u"playerDownloadURL";
    static constexpr QStringView supportEmailKey = u"supportEmail";
    static constexpr QStringView websiteKey = u"vendorWebsite";
    static constexpr QStringView backupExitPasswordKey = u"playerBackupExitPassword";

    // Reads the standard user defaults; main thread only.
    static DeploySettings fromUserDefaults();
};
