/*
 * Stores each reading's samples in a fixed-size ring of four-byte entries, each holding a tick
 * delta from the previous entry and a value in tenths, and turns the rings into a CSV table.
 * recordReading parses a readout's text and creates the reading's ring on first use, sized from
 * its timer's interval. It then appends the value at the monotonic clock's time and notifies
 * onSample. A gap longer than a uint16 tick delta is bridged by pause entries, which carry time
 * but no value.
 */
#include "display/history.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "base/civil.h"
#include "base/zero_padded.h"
#include "runtime/control.h"
#include "runtime/convert.h"
#include "runtime/program.h"
#include "runtime/timer.h"

namespace qv {
namespace {

// A long pause takes an entry per this many ticks: room for a day's worth.
constexpr std::int64_t kMaxTicks = UINT16_MAX;
// Worked: a day is 86,400,000 ms; divided by 65,535 ticks of 100 ms that gives 13 pause entries,
// plus 2 makes 15.
constexpr std::size_t kPauseRoom = HistoryRing::kDay / (kMaxTicks * 100) + 2;

}  // namespace

// The period is raised to at least 1 s. Worked: an 8000 ms timer over a day gets 10,800 sample
// slots plus 15 for pauses.
HistoryRing::HistoryRing(std::int64_t periodMs, std::int64_t spanMs)
    : period_(std::max<std::int64_t>(periodMs, 1000)) {
  const auto samples = static_cast<std::size_t>((spanMs + period_ - 1) / period_);
  entries_.resize(samples + kPauseRoom);
  entries_.shrink_to_fit();
}

void HistoryRing::push(std::uint16_t ticks, std::int16_t tenths) {
  const std::size_t n = entries_.size();
  if (count_ == n) {
    // The oldest goes; the next one's time becomes the oldest time.
    if (entries_[head_].tenths != kPause) --samples_;
    head_ = (head_ + 1) % n;
    --count_;
    oldestTick_ += entries_[head_].ticks;
  }
  entries_[(head_ + count_) % n] = {ticks, tenths};
  ++count_;
}

void HistoryRing::append(std::int64_t timeMs, double value) {
  // Rounds to the nearest 100 ms tick: 8050 ms gives tick 81, and 8049 ms gives 80.
  const std::int64_t tick = (timeMs + kTick / 2) / kTick;
  // The clamp keeps the tenths within ±30,000, which fits an int16 and can never equal kPause at
  // INT16_MIN.
  const auto tenths =
      static_cast<std::int16_t>(std::lround(std::clamp(value, -3000.0, 3000.0) * 10));
  if (count_ == 0) {
    oldestTick_ = newestTick_ = tick;
    push(0, tenths);
    ++samples_;
    return;
  }
  // Worked: a gap of 200,000 ticks pushes three pauses of 65,535 ticks each, then the sample with
  // the remaining 3,395.
  std::int64_t delta = std::max<std::int64_t>(0, tick - newestTick_);
  newestTick_ += delta;
  while (delta > kMaxTicks) {
    push(static_cast<std::uint16_t>(kMaxTicks), kPause);
    delta -= kMaxTicks;
  }
  push(static_cast<std::uint16_t>(delta), tenths);
  ++samples_;
}

namespace {

std::string isoTime(std::int64_t localMs) {
  const DateTime t = civilFromMs(localMs);
  return zeroPadded(t.year, 4) + "-" + zeroPadded(t.month, 2) + "-" + zeroPadded(t.day, 2) + "T" +
         zeroPadded(t.hour, 2) + ":" + zeroPadded(t.minute, 2) + ":" + zeroPadded(t.second, 2);
}

}  // namespace

std::string historyCsv(const ReadingHistory& history, std::int64_t fromMs, std::int64_t toMs,
                       std::int64_t localOffset, std::size_t* rows) {
  // The columns in the order of the window's plots.
  constexpr Reading kColumns[] = {Reading::CpuTemperature, Reading::DiskTemperature,
                                  Reading::CpuLoad, Reading::Memory};
  // The samples of all four readings are gathered as (time, column, value) and sorted, so equal
  // times become adjacent and merge into one row.
  std::vector<std::tuple<std::int64_t, int, double>> samples;
  for (int column = 0; column < kReadings; ++column)
    if (const HistoryRing* ring = history.ring(kColumns[column]))
      ring->forEach(fromMs, [&](std::int64_t time, double v, bool) {
        if (time <= toMs) samples.emplace_back(time, column, v);
      });
  std::sort(samples.begin(), samples.end());

  std::string csv = "\xEF\xBB\xBF时间,CPU温度(℃),硬盘温度(℃),CPU使用率(%),内存使用率(%)\r\n";
  std::size_t count = 0;
  // Each pass consumes every sample that shares one time; a reading with no sample at that time
  // leaves its cell empty.
  for (std::size_t i = 0; i < samples.size();) {
    const std::int64_t time = std::get<0>(samples[i]);
    std::array<std::string, kReadings> cells;
    for (; i < samples.size() && std::get<0>(samples[i]) == time; ++i)
      cells[static_cast<std::size_t>(std::get<1>(samples[i]))] = text(std::get<2>(samples[i]));
    csv += isoTime(time + localOffset);
    for (const std::string& cell : cells) csv += "," + cell;
    csv += "\r\n";
    ++count;
  }
  if (rows) *rows = count;
  return csv;
}

void recordReading(Program& program, Reading reading, const Timer& timer, const Label& readout) {
  // Returns before touching the history, so a reading whose text never parses gets no ring at all.
  if (!isNumber(readout.text())) return;
  const double v = value(readout.text());
  auto& history = program.state<ReadingHistory>();
  auto& ring = history.rings[static_cast<int>(reading)];
  // The ring's period comes from the timer's interval at the first sample; a later change of the
  // interval does not resize it.
  if (!ring) ring.emplace(timer.interval());
  ring->append(program.platform().clock.monotonicMs(), v);
  if (history.onSample) history.onSample(reading);
}

}  // namespace qv
