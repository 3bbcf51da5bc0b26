#pragma once
// What every view of a window model decides the same way, whatever draws it:
// where a control lies, which controls get a widget, what a menu shows and
// how small a fitted label's font may get.

#include <functional>
#include <vector>

#include "runtime/control.h"

namespace qv {

// The control's place in its window's client area: its own place plus the
// places of the frames that contain it, in twips.
Twips placeInWindow(const Control& control);

// A value holder, or a control that lies wholly outside its window: no
// widget shows it (windows park controls out of sight that way).
bool outsideWindow(const Control& control);

// Visible, and so is every frame that contains it.
bool shownInWindow(const Control& control);

// The items a popup menu shows, in their order: its visible items.
std::vector<Control*> menuItems(const Control& menu);

// The point size a fitted label shows its text at: the design size, else
// the largest quarter point below it at which `fits` says the text fits its
// width, never below half the design size (a readout keeps its decimals
// instead of being cut).
double fittingSize(double designSize, const std::function<bool(double size)>& fits);

}  // namespace qv
