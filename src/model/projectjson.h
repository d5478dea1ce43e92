#pragma once

#include "model/localizederror.h"

#include <QByteArray>
#include <QJsonValue>

// A project document that breaks the stored form, or a value that cannot be stored. The
// description says what was wrong and where ("screens[0].components[2].zIndex").
class JsonCodingError : public LocalizedError
{
public:
    explicit JsonCodingError(QString description) : m_description(std::move(description)) {}
    QString errorDescription() const override { return m_description; }

private:
    QString m_description;
};

// The strict JSON form of the model types. Reading requires every member but the four optional
// ones (a background's imagePath and gradient, a transition's condition, a resource's
// originalPath), refuses null elsewhere, matches enumeration texts exactly, takes identifiers
// only in their 36-character form and integers only as whole numbers that fit in 64 bits,
// ignores unknown members and stops at the first fault. Writing refuses non-finite numbers.
// Both throw JsonCodingError.
//
// Available for KioskProject, ProjectMetadata, ProjectSettings, KioskScreen, PlacedComponent,
// ScreenResolution, BackgroundStyle, GradientStyle, ComponentDefinition, Resource,
// NavigationRules, ScreenTransition and LayoutConstraints.
namespace ProjectJson {

template<typename T>
QJsonValue toJson(const T &value);

template<typename T>
T fromJson(const QJsonValue &json);

// Compact UTF-8 JSON text of one value.
template<typename T>
QByteArray encode(const T &value);

// Parses `bytes` as one JSON value and reads it.
template<typename T>
T decode(const QByteArray &bytes);

} // namespace ProjectJson
