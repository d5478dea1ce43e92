#pragma once

#include "model/modelenum.h"

#include <QMetaType>
#include <QString>
#include <QUuid>

#include <optional>

// Unlike every other enumeration of the model, its raw values are lower case.
enum class KioskResourceType
{
    image,
    video,
    audio,
    document
};

template<>
struct EnumTraits<KioskResourceType>
{
    static constexpr const char *typeName = "KioskResourceType";
    static constexpr std::array cases{
        EnumCase<KioskResourceType>{KioskResourceType::image, u"image"},
        EnumCase<KioskResourceType>{KioskResourceType::video, u"video"},
        EnumCase<KioskResourceType>{KioskResourceType::audio, u"audio"},
        EnumCase<KioskResourceType>{KioskResourceType::document, u"document"},
    };
};

// An entry of the project's resource list: stored and carried with the project, never acted on.
struct Resource
{
    QUuid id = QUuid::createUuid();
    QString name;
    KioskResourceType type = KioskResourceType::image;
    QString path;
    qint64 size = 0;
    std::optional<QString> originalPath;

    friend bool operator==(const Resource &a, const Resource &b);
};

size_t qHash(const Resource &resource, size_t seed = 0);

Q_DECLARE_METATYPE(Resource)
