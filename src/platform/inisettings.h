#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSettings>

// The user defaults' file format: the INI text of QSettings::IniFormat, read and written by our
// own code. Qt's INI writer renames a save into place even when the last of its buffered text
// never reached the disk, so on a nearly full disk it leaves a short or empty file and reports
// success; this format's writer fails instead, and QSettings keeps the old file.
namespace IniSettings {

// The format, registered with QSettings on first use: files end in ".ini", keys are compared
// with their case, as QSettings::IniFormat does here.
QSettings::Format format();

// The text of `map`, which QSettings::IniFormat reads back as it reads its own text of the same
// values. Keys with a "/" go to the section of the part before it; the others to [General].
QByteArray encode(const QSettings::SettingsMap &map);
// The settings in INI text, read as QSettings::IniFormat reads them, except that a value keeps
// every U+FEFF it holds, where Qt drops one at its start or after an escape. Lines that are neither
// a section nor a setting are skipped, as Qt skips them, and the rest is still read.
QSettings::SettingsMap decode(QByteArrayView text);

} // namespace IniSettings
