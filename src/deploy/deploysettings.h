#pragma once

#include <QString>

// The vendor's addresses and texts: what the ReadMe tells whoever sets up a kiosk beyond the
// project itself, the help links, the update check and the crash reports. None of it ships with a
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

    // The vendor's web host (a host name, no scheme): help pages, the version file's default
    // place and the About window's links live there.
    QString helpHost;
    // The example project's download address.
    QString exampleDownloadUrl;
    // The update check's version file; when unset there is nothing to check.
    QString versionFileUrl;
    // Where crash reports are posted (https, or http to a loopback address).
    QString crashEndpoint;
    // The About window's footer line.
    QString footer;
    // The fixed web page that a kiosk's "open_url" system action opens.
    QString kioskWebPageUrl;

    static constexpr QStringView playerDownloadUrlKey = u"playerDownloadURL";
    static constexpr QStringView supportEmailKey = u"supportEmail";
    static constexpr QStringView websiteKey = u"vendorWebsite";
    static constexpr QStringView backupExitPasswordKey = u"playerBackupExitPassword";
    static constexpr QStringView helpHostKey = u"vendorHelpHost";
    static constexpr QStringView exampleDownloadUrlKey = u"vendorExampleDownloadURL";
    static constexpr QStringView versionFileUrlKey = u"vendorVersionFileURL";
    static constexpr QStringView crashEndpointKey = u"vendorCrashReportURL";
    static constexpr QStringView footerKey = u"vendorFooter";
    static constexpr QStringView kioskWebPageUrlKey = u"kioskWebPageURL";

    // Reads the standard user defaults; main thread only.
    static DeploySettings fromUserDefaults();
};
