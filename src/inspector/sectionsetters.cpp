/*
 * Turns doubles into whole-number text and implements the shared setters. Each setter copies the
 * binding's current component, inserts one key as text and passes the copy to the caller's update
 * routine. The defaults pair is meant to be called in order: needsDefaults records the component
 * in the caller's `filledFor` and answers yes only once per component, then writeMissingDefaults
 * does the writing, re-reading the binding before each key.
 */
#include "inspector/sectionsetters.h"

#include "inspector/inspectorcomponentbinding.h"
#include "model/colour.h"
#include "model/componentproperties.h"

#include <cmath>
#include <limits>

namespace WholeNumber {

qint64 truncate(double value, qint64 fallback)
{
    // NaN and the infinities return `fallback` here, because trunc would keep them non-finite and
    // casting them is undefined.
    if (!std::isfinite(value))
        return fallback;
    const double whole = std::trunc(value);
    // 2^63 is the first double beyond the range; a bare cast of it is undefined.
    constexpr double limit = 9223372036854775808.0;
    // For example 1e19 truncates to 1e19, which is at least 2^63, so it gives the largest qint64.
    if (whole >= limit)
        return std::numeric_limits<qint64>::max();
    // -2^63 itself fits in qint64, so only values strictly below it saturate; exactly -2^63 falls
    // through to the cast.
    if (whole < -limit)
        return std::numeric_limits<qint64>::min();
    // Within range the cast is exact: -45.7 truncates to -45.0 and gives -45.
    return qint64(whole);
}

QString text(double value, qint64 fallback)
{
    return QString::number(truncate(value, fallback));
}

} // namespace WholeNumber

namespace SectionSetters {

void setIntegerProperty(const InspectorComponentBinding &binding, double value, const QString &key,
                        const ComponentUpdate &update)
{
    PlacedComponent component = binding.value();
    component.properties.insert(key, WholeNumber::text(value));
    update(component);
}

void setColorProperty(const InspectorComponentBinding &binding, const QColor &colour,
                      const QString &key, const ComponentUpdate &update, const QString &fallback)
{
    PlacedComponent component = binding.value();
    // An invalid QColor skips conversion; a valid one whose toHex() yields nothing also falls back
    // to `fallback`.
    const std::optional<QString> hex =
        colour.isValid() ? Colour::fromQColor(colour).toHex() : std::nullopt;
    component.properties.insert(key, hex.value_or(fallback));
    update(component);
}

void setOpacityProperty(const InspectorComponentBinding &binding, double value,
                        const ComponentUpdate &update)
{
    PlacedComponent component = binding.value();
    // Fixed notation with two decimals rounds, so 0.347 is written as "0.35".
    component.properties.insert(PropertyKeys::opacity, QString::number(value, 'f', 2));
    update(component);
}

bool needsDefaults(const InspectorComponentBinding &binding, ComponentType kind,
                   std::optional<QUuid> &filledFor)
{
    const PlacedComponent component = binding.value();
    // An empty `filledFor` never equals an id, so the first component of the kind always answers
    // yes; another kind leaves `filledFor` untouched.
    if (component.componentType != kind || filledFor == component.id)
        return false;
    filledFor = component.id;
    return true;
}

void writeMissingDefaults(InspectorComponentBinding &binding,
                          const QList<std::pair<QString, QString>> &defaults)
{
    for (const auto &[key, value] : defaults) {
        PlacedComponent component = binding.value();
        // Only the key's presence counts, so a key stored as empty text is left alone.
        if (component.properties.contains(key))
            continue;
        component.properties.insert(key, value);
        // One set per missing key: three missing keys mean three separate writes.
        binding.set(component);
    }
}

} // namespace SectionSetters
