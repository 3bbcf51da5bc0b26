#pragma once
// A plot of one reading over time. The model says everything that is drawn
// (the runs of samples, the gaps between them, the value and time ranges,
// the limit lines and their colours, the axis labels) and which sample the
// mouse points at; each view only paints it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/control.h"

namespace qv {

struct PlotPoint {
  std::int64_t time = 0;  // ms of the program's clock
  double value = 0;
  friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};

// A horizontal line across the plot: a limit.
struct PlotLine {
  double value = 0;
  Colour colour;
  std::string label;
  bool below = false;  // the label under the line, clear of a line just above
  friend bool operator==(const PlotLine&, const PlotLine&) = default;
};

struct PlotTick {
  double at = 0;  // 0 .. 1 along its axis (time: left to right; value: bottom to top)
  std::string label;
  friend bool operator==(const PlotTick&, const PlotTick&) = default;
};

struct PlotSeries {
  std::int64_t from = 0;  // the time axis, ms of the program's clock
  std::int64_t to = 0;
  double low = 0;  // the value axis
  double high = 100;
  std::string unit;  // "℃", "%"
  Colour colour;     // of the line
  // Samples drawn joined, oldest first; nothing is drawn between two runs.
  std::vector<std::vector<PlotPoint>> runs;
  std::vector<PlotLine> limits;
  // Local time as ms since 1970 (read as a civil time) is the clock's ms
  // plus this: the labels' and the hover's clock times.
  std::int64_t localOffset = 0;
};

class Plot : public Control {
 public:
  static constexpr ControlKind kKind = ControlKind::Plot;
  // The design text is the reading's name, drawn in the plot's corner.
  Plot(Form& form, std::string name, Twips at = {}, Design design = {});

  const PlotSeries& series() const { return series_; }
  // New samples or ranges: the view paints the plot again. The hovered
  // sample is the one now under the mouse.
  void setSeries(PlotSeries series);

  // What a screen reader says besides the name: the current, lowest and
  // highest value of the shown range.
  const std::string& description() const { return description_; }

  // The mouse is at `fraction` of the time axis (0 left, 1 right), or left
  // the plot: the sample nearest in time becomes the hovered one, unless
  // there is none within a fiftieth of the axis (the mouse is over a gap).
  void hover(std::optional<double> fraction);
  const std::optional<PlotPoint>& hovered() const { return hovered_; }
  // "14:05:32  45℃"; empty without a hovered sample.
  std::string hoverText() const;

  // Labels of the time axis (clock times at even steps) and of the value
  // axis (low, middle, high).
  std::vector<PlotTick> timeTicks() const;
  std::vector<PlotTick> valueTicks() const;

  // Where a value and a time lie on their axes, 0 .. 1 (outside when out of
  // range).
  double x(std::int64_t time) const;
  double y(double value) const;

 private:
  std::optional<PlotPoint> nearest(std::int64_t time) const;

  PlotSeries series_;
  std::string description_;
  std::optional<double> hoverAt_;
  std::optional<PlotPoint> hovered_;
};

// Room around the plotted area, in pixels at 96 dpi, for the name, the
// hovered sample and the axis labels; the hover's fraction is of what is
// left in between.
struct PlotMargins {
  int left = 40;
  int top = 20;
  int right = 12;
  int bottom = 18;
};
inline constexpr PlotMargins kPlotMargins{};

// A value as the plots and their descriptions write it: at most one decimal.
std::string plotValue(double value);

}  // namespace qv
