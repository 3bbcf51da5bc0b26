/*
 * Computes what a view draws for a Plot. setSeries stores the samples, rebuilds the screen-reader
 * description from the samples inside [from, to], notifies the view and reapplies the last hover
 * fraction to the new data. hover turns a fraction of the time axis into a time, takes the nearest
 * sample in range, and notifies only when that sample changes. x and y place times and values on
 * 0..1, and the tick functions label the axes, with clock times shifted by localOffset.
 */
#include "runtime/plot.h"

#include <algorithm>
#include <cmath>

#include "base/civil.h"
#include "base/zero_padded.h"
#include "runtime/convert.h"

namespace qv {
namespace {

std::string clockTime(std::int64_t localMs, bool seconds) {
  const DateTime t = civilFromMs(localMs);
  std::string s = zeroPadded(t.hour, 2) + ":" + zeroPadded(t.minute, 2);
  if (seconds) s += ":" + zeroPadded(t.second, 2);
  return s;
}

}  // namespace

std::string plotValue(double value) {
  // Rounds to tenths: 45.26 becomes 452.6, then 453, then 45.3.
  return text(std::round(value * 10) / 10);
}

Plot::Plot(Form& form, std::string name, Twips at, Design design)
    : Control(form, std::move(name), kKind, at, std::move(design)) {
  description_ = text() + "：无数据";
}

void Plot::setSeries(PlotSeries series) {
  series_ = std::move(series);
  const PlotPoint* current = nullptr;
  double low = 0, high = 0;
  for (const auto& run : series_.runs)
    for (const PlotPoint& p : run) {
      if (p.time < series_.from || p.time > series_.to) continue;
      // The first in-range point seeds both extremes; current ends as the last one visited, the
      // newest, since runs are oldest first.
      if (!current || p.value < low) low = p.value;
      if (!current || p.value > high) high = p.value;
      current = &p;
    }
  const std::string& u = series_.unit;
  description_ = current ? text() + "：当前 " + plotValue(current->value) + u + "，最低 " +
                               plotValue(low) + u + "，最高 " + plotValue(high) + u
                         : text() + "：无数据";
  notify(Property::Series);
  hover(hoverAt_);
}

std::optional<PlotPoint> Plot::nearest(std::int64_t time) const {
  std::optional<PlotPoint> best;
  for (const auto& run : series_.runs) {
    auto it = std::lower_bound(run.begin(), run.end(), time,
                               [](const PlotPoint& p, std::int64_t t) { return p.time < t; });
    // Candidates are the first point at or after the time and the one just before it. Without a
    // previous point, end() stands in and is skipped.
    for (auto c : {it, it == run.begin() ? run.end() : std::prev(it)}) {
      if (c == run.end() || c->time < series_.from || c->time > series_.to) continue;
      if (!best || std::llabs(c->time - time) < std::llabs(best->time - time)) best = *c;
    }
  }
  // Too far away means over a gap: a ten-minute axis (600000 ms) allows 12000 ms.
  if (best && std::llabs(best->time - time) > (series_.to - series_.from) / 50) best.reset();
  return best;
}

void Plot::hover(std::optional<double> fraction) {
  hoverAt_ = fraction;
  std::optional<PlotPoint> found;
  if (fraction && *fraction >= 0 && *fraction <= 1)
    found = nearest(series_.from +
                    std::llround(*fraction * static_cast<double>(series_.to - series_.from)));
  // If the same sample is still hovered, no redraw is requested.
  if (found == hovered_) return;
  hovered_ = found;
  notify(Property::Value);
}

std::string Plot::hoverText() const {
  if (!hovered_) return {};
  return clockTime(hovered_->time + series_.localOffset, true) + "  " + plotValue(hovered_->value) +
         series_.unit;
}

double Plot::x(std::int64_t time) const {
  const auto span = series_.to - series_.from;
  return span > 0 ? static_cast<double>(time - series_.from) / static_cast<double>(span) : 0;
}

double Plot::y(double value) const {
  const double span = series_.high - series_.low;
  return span > 0 ? (value - series_.low) / span : 0;
}

std::vector<PlotTick> Plot::timeTicks() const {
  std::vector<PlotTick> ticks;
  const std::int64_t span = series_.to - series_.from;
  if (span <= 0) return ticks;
  // The shortest step of these that gives at most six labels.
  constexpr std::int64_t kMinute = 60'000;
  std::int64_t step = 0;
  for (std::int64_t minutes : {1, 2, 5, 10, 15, 30, 60, 120, 180, 240, 360, 720, 1440}) {
    step = minutes * kMinute;
    // A three-hour span stops at 30 minutes (180/30 = 6), because 15 minutes would give 12 labels.
    // If nothing fits, a day is used.
    if (span / step <= 6) break;
  }
  // Whole steps of local time: "14:00", not the time the range starts at.
  const std::int64_t localFrom = series_.from + series_.localOffset;
  // Rounds up to a whole step: 14:07 with 30-minute steps starts at 14:30.
  std::int64_t t = (localFrom / step + (localFrom % step != 0)) * step;
  for (; t <= series_.to + series_.localOffset; t += step)
    ticks.push_back({x(t - series_.localOffset), clockTime(t, false)});
  return ticks;
}

std::vector<PlotTick> Plot::valueTicks() const {
  const double mid = (series_.low + series_.high) / 2;
  // Exactly three labels: bottom, middle, top.
  return {{0, plotValue(series_.low)}, {y(mid), plotValue(mid)}, {1, plotValue(series_.high)}};
}

}  // namespace qv
