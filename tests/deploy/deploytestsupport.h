#pragma once

#include "common/modeltestsupport.h"
#include "common/testsupport.h"
#include "model/kioskproject.h"

#include <QFile>
#include <QString>
#include <QUuid>

#include <utility>

// Small projects for the deployment tests.
namespace DeployTest {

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
