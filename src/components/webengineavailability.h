#pragma once

#include <QByteArray>
#include <QStringList>

// Whether this process may start the web engine. The engine's sandbox refuses to run as root and
// takes the whole process down with it, unsaved documents included; so then pages and maps stay
// cards. Whoever runs as root on purpose can turn the sandbox off for the engine themselves
// (QTWEBENGINE_DISABLE_SANDBOX=1, or --no-sandbox in QTWEBENGINE_CHROMIUM_FLAGS or on the
// command line); the application never does.
namespace WebEngineAvailability {

bool canStart(bool isRoot, const QByteArray &chromiumFlags, const QByteArray &disableSandbox,
              const QStringList &arguments);

// canStart() for this process, worked out once; the first refusal is logged.
bool canStartHere();

} // namespace WebEngineAvailability
