#pragma once

#include "model/placedcomponent.h"

#include <QList>

#include <optional>
#include <vector>

// Whether `a` is drawn below `b`: ascending zIndex, nothing else.
bool zIndexBefore(const PlacedComponent &a, const PlacedComponent &b);

// The one drawing order of a screen's components, on the canvas and in the preview alike:
// ascending zIndex, stable, so equal values keep their order in the list. Nothing else breaks
// ties.
void sortComponentsByZIndex(QList<PlacedComponent> &components);

// Stacking values for items listed in drawing order, each with the value it has now (none for
// an item not yet shown). Every item whose value must change is drawn again, so as many as
// possible keep theirs: the longest run of values still rising along the order stays, and each
// other item gets a value between its neighbours. Only when two neighbours leave no room
// between them are all numbered afresh from 0.
std::vector<double> stackingValues(const std::vector<std::optional<double>> &current);
// Values rising along `count` places in a row between two neighbours' values (none for a side
// without one): evenly between both, or counting on by one from the side there is. Nothing when
// the neighbours leave no room for them.
std::optional<std::vector<double>> stackingValuesBetween(std::optional<double> low,
                                                         std::optional<double> high, size_t count);
// Values for items placed in a row between two neighbours that keep theirs (none for a side
// without one), each item asking for a value of its own (or none): those asked for that rise
// along the row between the neighbours are given, and the others fitted between them. Nothing
// when the neighbours leave no room for them.
std::optional<std::vector<double>>
stackingValuesBetweenKept(std::optional<double> low, std::optional<double> high,
                          std::vector<std::optional<double>> asked);
