#pragma once

// How far the canvas and the preview zoom their page, in steps of `step`. Pictures are kept at
// the detail the largest zoom shows.
namespace ViewZoom {

constexpr double smallest = 0.1;
constexpr double largest = 3.0;
constexpr double step = 0.1;

} // namespace ViewZoom
