#pragma once

#include "model/backgroundstyle.h"
#include "model/navigationrules.h"
#include "model/placedcomponent.h"
#include "model/screenresolution.h"

#include <QList>
#include <QMetaType>
#include <QUuid>

// One screen of a project. Its place in the project is its index in `KioskProject::screens`;
// `order` is only a stored number that deployment writes out.
struct KioskScreen
{
    QUuid id = QUuid::createUuid();
    QString name;
    ScreenResolution resolution;
    QList<PlacedComponent> components;
    NavigationRules navigation;
    BackgroundStyle background;
    qint64 order = 0;

    // The position of the component with identifier `id` in `components`, or -1. Identifiers
    // are unique within a screen: a document read from a file never repeats one, as reading
    // renews repeats. Where a screen made otherwise repeats one, which is found is not fixed.
    qsizetype indexOfComponent(const QUuid &id) const;

    friend bool operator==(const KioskScreen &a, const KioskScreen &b);
};

size_t qHash(const KioskScreen &screen, size_t seed = 0);
// Equal in everything but the components.
bool sameApartFromComponents(const KioskScreen &a, const KioskScreen &b);

Q_DECLARE_METATYPE(KioskScreen)
