#pragma once

#include "common/modeltestsupport.h"
#include "common/testsupport.h"
#include "model/kioskproject.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QString>
#include <QUuid>

#include <utility>

// Small projects for the deployment tests.
namespace DeployTest {

// Contents a deployment accepts for a media file of this name: the start of an MP4 for the
// video extensions, a 1 × 1 PNG otherwise, followed by `tag` to tell copies apart.
inline QByteArray mediaBytes(const QString &name, const QByteArray &tag)
{
    const QString lower = name.toLower();
    if (lower.endsWith(u".mp4") || lower.endsWith(u".mov") || lower.endsWith(u".avi"))
        return QByteArray("\0\0\0\x18"
                          "ftypisom\0\0\x02\0isomiso2",
                          24) +
               tag;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.save(&buffer, "PNG");
    return png + tag;
}

inline PlacedComponent component(ComponentType type, StringMap properties = {})
{
    return PlacedComponent{
        .componentType = type, .size = {100, 50}, .properties = std::move(properties)};
}

inline KioskScreen screen(const QString &name, QList<PlacedComponent> components = {})
{
    return KioskScreen{
        .name = name, .resolution = ScreenResolution::xga(), .components = std::move(components)};
}

// A project that passes validation: a name, a password and the given screens (one empty screen
// when none are given).
inline KioskProject project(QList<KioskScreen> screens = {})
{
    KioskProject p = KioskProject::init();
    p.metadata.name = QStringLiteral("Lobby");
    p.metadata.version = QStringLiteral("1.0");
    p.settings.deployPassword = QStringLiteral("s3cret-pw");
    p.screens = screens.isEmpty() ? QList<KioskScreen>{screen(QStringLiteral("Start"))}
                                  : std::move(screens);
    return p;
}

// Image components showing the given stored references, on one screen "Start".
inline KioskProject projectShowing(const QStringList &references)
{
    QList<PlacedComponent> components;
    for (const QString &reference : references)
        components.append(component(ComponentType::image, {{"imagePath", reference}}));
    return project({screen(QStringLiteral("Start"), components)});
}

inline QByteArray golden(const QString &name)
{
    return readFile(QStringLiteral(STALLORA_DEPLOY_GOLDEN_DIR "/") + name);
}

} // namespace DeployTest
