/*
 * Reads each application preference out of the user defaults, falling back to its default when the
 * key is missing or holds an unusable value, and holds the fixed choices the pickers offer. The
 * string preferences share one helper that accepts only stored text. readInterval and intervalText
 * turn seconds into the interval field's text and back in a given locale.
 */
#include "dialogs/preferences.h"

#include "platform/userdefaults.h"

#include <cmath>

namespace Preferences {

const QList<Option> &resolutionOptions()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid; the list order is the order the picker shows.
    static const QList<Option> options{
        {"HD 720p", QStringLiteral("hd720")},           {"Full HD 1080p", QStringLiteral("hd1080")},
        {"QHD 1440p", QStringLiteral("qhd")},           {"4K UHD", QStringLiteral("uhd4k")},
        {"Portrait 1080p", QStringLiteral("portrait")},
    };
    return options;
}

const QList<Option> &themeOptions()
{
    static const QList<Option> options{
        {"System", QStringLiteral("system")},
        {"Light", QStringLiteral("light")},
        {"Dark", QStringLiteral("dark")},
    };
    return options;
}

const QList<Option> &componentLibraryLocationOptions()
{
    static const QList<Option> options{
        {"Sidebar", QStringLiteral("sidebar")},
        {"Floating Panel", QStringLiteral("floating")},
        {"Bottom Panel", QStringLiteral("bottom")},
    };
    return options;
}

int indexOf(const QList<Option> &options, const QString &value)
{
    for (int i = 0; i < options.size(); ++i)
        if (options.at(i).value == value)
            return i;
    // Not found; a combo box given -1 shows no choice at all.
    return -1;
}

namespace {

// Text keys hold text; a list or any other structured value written there counts as absent.
QString text(const UserDefaults &defaults, const QString &key, const QString &fallback)
{
    if (!defaults.contains(key))
        return fallback;
    const QVariant stored = defaults.value(key);
    // A value of any other type, even one that would convert to text, gives the fallback.
    if (stored.typeId() != QMetaType::QString)
        return fallback;
    return stored.toString();
}

} // namespace

QString projectName(const UserDefaults &defaults)
{
    return text(defaults, defaultProjectNameKey, defaultProjectName);
}

QString resolution(const UserDefaults &defaults)
{
    return text(defaults, defaultResolutionKey, defaultResolution);
}

double autoSaveInterval(const UserDefaults &defaults)
{
    if (!defaults.contains(autoSaveIntervalKey))
        return defaultAutoSaveInterval;
    // NaN is not finite, so a stored value that does not give a number ends on the default below,
    // as does a stored infinity.
    const double stored = defaults.number(autoSaveIntervalKey, std::nan(""));
    return std::isfinite(stored) ? stored : defaultAutoSaveInterval;
}

bool showWelcomeScreen(const UserDefaults &defaults)
{
    return defaults.boolean(showWelcomeScreenKey, defaultShowWelcomeScreen);
}

QString theme(const UserDefaults &defaults)
{
    return text(defaults, themeKey, defaultTheme);
}

QString componentLibraryLocation(const UserDefaults &defaults)
{
    return text(defaults, componentLibraryLocationKey, defaultComponentLibraryLocation);
}

std::optional<double> readInterval(const QString &text, const QLocale &locale)
{
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    // In a German locale "2,5" gives 2.5; text that parses to infinity or NaN is turned away by
    // the finiteness check.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString intervalText(double seconds, const QLocale &locale)
{
    // The shortest digits that read back as the same double: 300 shows as "300" and 2.5 as "2.5",
    // or as "2,5" in a German locale.
    return locale.toString(seconds, 'g', QLocale::FloatingPointShortest);
}

} // namespace Preferences
