#pragma once

#include "model/placedcomponent.h"

#include <QColor>

#include <functional>
#include <optional>

class InspectorComponentBinding;

using ComponentUpdate = std::function<void(const PlacedComponent &)>;

// The property setters the image, text and button sections share. Each reads the component
// through the binding, changes one key of a copy and hands the copy to the section's own update
// routine; none writes the binding itself.
namespace SectionSetters {

// `value` truncated toward zero as decimal integer text ("-45"); a value that is not finite
// writes "0" and one beyond 64 bits the nearest 64-bit integer.
void setIntegerProperty(const InspectorComponentBinding &binding, double value, const QString &key,
                        const ComponentUpdate &update);
// "#RRGGBB", alpha dropped; `fallback` when the colour cannot be converted.
void setColorProperty(const InspectorComponentBinding &binding, const QColor &colour,
                      const QString &key, const ComponentUpdate &update,
                      const QString &fallback = QStringLiteral("#000000"));
// "opacity" with two decimals ("0.35").
void setOpacityProperty(const InspectorComponentBinding &binding, double value,
                        const ComponentUpdate &update);

// What a section does when it first comes into view: for each key in order that the component
// lacks, one write straight through the binding of the component as it then stands with that
// key set to its default. A present key keeps its text, even an empty one.
void writeMissingDefaults(InspectorComponentBinding &binding,
                          const QList<std::pair<QString, QString>> &defaults);
// Whether a section of `kind` fills in the defaults of the component shown: once for each
// component of its kind it comes on screen with. `filledFor` names the last one, and is set to
// the component shown when the answer is yes.
bool needsDefaults(const InspectorComponentBinding &binding, ComponentType kind,
                   std::optional<QUuid> &filledFor);

} // namespace SectionSetters

// Number display helpers that never meet undefined behaviour.
namespace WholeNumber {

// `value` truncated toward zero, saturated to 64 bits; `fallback` when it is not finite.
qint64 truncate(double value, qint64 fallback = 0);
// "%lld" of truncate().
QString text(double value, qint64 fallback = 0);

} // namespace WholeNumber
