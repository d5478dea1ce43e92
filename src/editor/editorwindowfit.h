#pragma once

#include "model/kioskscreen.h"

#include <optional>

class QWidget;

// How the editor's window is sized around the page of the selected screen, and how the canvas
// zoom steps.
namespace EditorWindowFit {

// The zoom after one step of `step` from `zoom`, on the grid of tenths and within the bounds.
double zoomAfterStep(double zoom, double step);
// Bounds `window` by the page of `screen` (a fixed frame without one) and by its display.
void updateSizeLimits(QWidget *window, const std::optional<KioskScreen> &screen);
// Sizes `window` to show the whole page and places it inside its display.
void fitToPage(QWidget *window, const std::optional<KioskScreen> &screen);

} // namespace EditorWindowFit
