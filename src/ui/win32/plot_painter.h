#pragma once
// Plots with GDI: the picture of a plot model, the child window that shows
// one and reports where the mouse points, and the window's two requests that
// go beyond its controls: saving a text where the user chooses, and copying
// the plots to the clipboard.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/form.h"

namespace qv {
class Plot;
}

namespace qv::ui::win32 {

// The plot in `area` of `dc`, at `dpi`.
void drawPlot(HDC dc, const RECT& area, const Plot& plot, int dpi);

// Makes an owner-drawn child window report the mouse over it as a fraction of
// the plot's time axis (none when it leaves); `dpi` is the window's, read at
// each move.
void trackPlotHover(HWND plot, const int& dpi, std::function<void(std::optional<double>)> hovered);

// The desktop's save dialog; writes the text where the user chose.
SaveOutcome saveWithDialog(HWND owner, const SaveRequest& request);

// The plots, each in its rectangle of the owner's client area, as one
// bitmap on the clipboard. False when the clipboard could not be had.
bool copyPlots(HWND owner, const std::vector<std::pair<const Plot*, RECT>>& plots, int dpi);

}  // namespace qv::ui::win32
