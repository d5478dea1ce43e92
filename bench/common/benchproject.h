#pragma once

#include "model/kioskproject.h"

#include <QPointF>
#include <QSize>
#include <QSizeF>

#include <chrono>
#include <functional>
#include <vector>

namespace BenchProject {

// A project of `screens` screens with `componentsPerScreen` components of mixed kinds, each with
// eight typical properties; zIndex values repeat now and then. The same seed gives the same
// project.
KioskProject build(int screens, int componentsPerScreen, unsigned seed = 42);

// `count` components of the drawn kinds (an image showing `imagePath`, title, label, button,
// shape, icon, in turn) scattered over a screen of `width` × `height`, with rising zIndex. The
// same seed gives the same components.
QList<PlacedComponent> scatteredComponents(const QString &imagePath, int count, int width,
                                           int height, unsigned seed);
// The kind of the scattered component at `i`; the kinds come round every scatteredKindCount.
constexpr int scatteredKindCount = 6;
ComponentType scatteredKind(int i);

// A copy that shares nothing with the original: every list, map and text newly allocated.
KioskProject deepCopy(const KioskProject &project);

// Writes a picture of `size` to `path`: blue, with a dark green ellipse of `radii` around
// `centre`, as the benchmarks' image components show.
void writePicture(const QString &path, QSize size, QPointF centre, QSizeF radii);

double microsSince(std::chrono::steady_clock::time_point start);
double median(std::vector<double> values);
double percentile(std::vector<double> values, double fraction);

} // namespace BenchProject
