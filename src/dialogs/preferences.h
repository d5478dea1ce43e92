#pragma once

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

class UserDefaults;

// The application-wide preferences of the preferences window: their keys in the user defaults,
// the value shown while a key holds nothing (never written), and what the pickers offer. Stored
// values are read through the converting readers of UserDefaults, since a value read back from
// the INI file after a restart is text whatever type was written.
namespace Preferences {

inline const QString defaultProjectNameKey = QStringLiteral("defaultProjectName");
inline const QString defaultResolutionKey = QStringLiteral("defaultResolution");
inline const QString autoSaveIntervalKey = QStringLiteral("autoSaveInterval");
inline const QString showWelcomeScreenKey = QStringLiteral("showWelcomeScreen");
inline const QString themeKey = QStringLiteral("theme");
inline const QString componentLibraryLocationKey = QStringLiteral("componentLibraryLocation");

inline const QString defaultProjectName = QStringLiteral("Untitled Kiosk Project");
inline const QString defaultResolution = QStringLiteral("hd1080");
constexpr double defaultAutoSaveInterval = 300;
constexpr bool defaultShowWelcomeScreen = true;
inline const QString defaultTheme = QStringLiteral("system");
inline const QString defaultComponentLibraryLocation = QStringLiteral("sidebar");

// A picker's choice: the English text shown (a translation key) and the text stored.
struct Option
{
    const char *title;
    QString value;
};
const QList<Option> &resolutionOptions();
const QList<Option> &themeOptions();
const QList<Option> &componentLibraryLocationOptions();
// The index of `value` among `options`, or -1.
int indexOf(const QList<Option> &options, const QString &value);

// What the window shows: the stored value, or the default while the key holds nothing or
// something that does not read as the key's type.
QString projectName(const UserDefaults &defaults);
QString resolution(const UserDefaults &defaults);
double autoSaveInterval(const UserDefaults &defaults);
bool showWelcomeScreen(const UserDefaults &defaults);
QString theme(const UserDefaults &defaults);
QString componentLibraryLocation(const UserDefaults &defaults);

// An interval typed in `locale`: any finite number, 0 and negatives included; unreadable text,
// "inf" and "nan" give nothing.
std::optional<double> readInterval(const QString &text, const QLocale &locale = QLocale());
// The interval as the field shows it in `locale`, without rounding.
QString intervalText(double seconds, const QLocale &locale = QLocale());

} // namespace Preferences
