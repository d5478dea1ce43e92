#pragma once

#include <QUrl>

struct DeploySettings;

// The vendor's pages that the About window and the Help menu open, and the update check's version
// file. Each address is https, from its own setting or on the vendor's host from the settings; an
// unset or unusable setting gives an empty address, which opens nothing and whose command is shown
// disabled.
namespace VendorLinks {

// The vendor's home page, as set (https only).
QUrl website(const DeploySettings &settings);
// The player's and the example project's downloads, as set (https only).
QUrl playerDownload(const DeploySettings &settings);
QUrl exampleDownload(const DeploySettings &settings);
// "/contact" on the help host.
QUrl liveChatPage(const DeploySettings &settings);
// "/ai_assistant" on the help host.
QUrl aiAssistantPage(const DeploySettings &settings);
// "/tools/faq" on the help host.
QUrl faqPage(const DeploySettings &settings);
// "/tools/ticket_create?category=Feature%20Request" on the help host.
QUrl featureRequestPage(const DeploySettings &settings);
// "/tools/ticket_create?category=Bug%20Report" on the help host.
QUrl bugReportPage(const DeploySettings &settings);
// The version file's address as set, else "/check_stallora.txt" on the help host. The update
// check itself decides whether it may be fetched.
QUrl versionFile(const DeploySettings &settings);

// Hands `url` to the browser; an empty or unusable address does nothing.
void open(const QUrl &url);

} // namespace VendorLinks
