#pragma once

#include "model/kioskproject.h"

#include <chrono>
#include <functional>
#include <vector>

namespace BenchProject {

// A project of `screens` screens with `componentsPerScreen` components of mixed kinds, each with
// eight typical properties; zIndex values repeat now and then. The same seed gives the same
// project.
KioskProject build(int screens, int componentsPerScreen, unsigned seed = 42);

// A copy that shares nothing with the original: every list, map and text newly allocated.
KioskProject deepCopy(const KioskProject &project);

double microsSince(std::chrono::steady_clock::time_point start);
double median(std::vector<double> values);
double percentile(std::vector<double> values, double fraction);

} // namespace BenchProject
