#pragma once

#include "model/placedcomponent.h"

#include <QList>

// Whether `a` is drawn below `b`: ascending zIndex, nothing else.
bool zIndexBefore(const PlacedComponent &a, const PlacedComponent &b);

// The one drawing order of a screen's components, on the canvas and in the preview alike:
// ascending zIndex, stable, so equal values keep their order in the list. Nothing else breaks
// ties.
void sortComponentsByZIndex(QList<PlacedComponent> &components);
