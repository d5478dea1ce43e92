#pragma once

#include <QUrl>

struct DeploySettings;

// The vendor's pages that the About window and the Help menu open. Each address is https on the
// vendor's host from the settings; an unset or unusable setting gives an empty address, which
// opens nothing.
namespace VendorLinks {

// The vendor's home page, as set (https only).
QUrl website(const DeploySettings &settings);
// "/tools/faq" on the help host.
QUrl faqPage(const DeploySettings &settings);
// "/tools/ticket_create?category=Feature%20Request" on the help host.
QUrl featureRequestPage(const DeploySettings &settings);
// "/tools/ticket_create?category=Bug%20Report" on the help host.
QUrl bugReportPage(const DeploySettings &settings);

// Hands `url` to the browser; an empty or unusable address does nothing.
void open(const QUrl &url);

} // namespace VendorLinks
