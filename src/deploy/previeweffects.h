#pragma once

#include <QString>
#include <QUuid>

// The preview's effects outside its own view.

// Posts the playback command on the default notification centre, for the video component
// `componentId` (sent as upper-case UUID text, which is what each video view compares).
void postPlaybackAction(const QUuid &componentId, const QString &command);

// Opens the kiosk web page of the vendor settings in the user's browser: only a strictly valid
// http or https address with a host, never a file, script or data address. Returns whether an
// address was handed on.
bool openKioskWebPage();
