#pragma once
// The last day of each reading, kept in memory only: every readout timer
// appends its new value to a ring sized once, for a day at the timer's
// period, that never grows. A sample takes four bytes: the time since the
// previous one in tenths of a second and the value in tenths.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class Program;
class Label;
class Timer;

class HistoryRing {
 public:
  static constexpr std::int64_t kDay = 24 * 3600 * 1000;
  // Samples further apart than this many periods have a gap between them
  // (the machine slept, or the reading stopped).
  static constexpr int kGapPeriods = 3;

  explicit HistoryRing(std::int64_t periodMs, std::int64_t spanMs = kDay);

  // A sample at `timeMs` of the program's clock. Values beyond ±3000 are
  // kept as ±3000; a clock that goes back counts as no time passing.
  void append(std::int64_t timeMs, double value);

  std::int64_t period() const { return period_; }
  // Entries the ring holds at most, and holds now (a long pause takes one
  // entry per 109 minutes of it).
  std::size_t capacity() const { return entries_.size(); }
  std::size_t size() const { return count_; }
  std::size_t bytes() const { return entries_.capacity() * sizeof(Entry); }
  bool empty() const { return samples_ == 0; }
  // The newest sample's time; 0 when empty.
  std::int64_t newest() const { return newestTick_ * kTick; }

  // Calls `each(time, value, gapBefore)` for every sample at or after
  // `fromMs`, oldest first; gapBefore says no line joins it to the sample
  // before (there is none, or it is more than kGapPeriods periods back).
  template <class F>
  void forEach(std::int64_t fromMs, F&& each) const {
    std::int64_t tick = oldestTick_;
    std::optional<std::int64_t> previous;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < count_; ++i) {
      const Entry& e = entries_[(head_ + i) % n];
      if (i > 0) tick += e.ticks;
      if (e.tenths == kPause) continue;
      const std::int64_t time = tick * kTick;
      if (time >= fromMs)
        each(time, e.tenths / 10.0, !previous || time - *previous > kGapPeriods * period_);
      previous = time;
    }
  }

 private:
  static constexpr std::int64_t kTick = 100;  // ms
  static constexpr std::int16_t kPause = INT16_MIN;
  struct Entry {
    std::uint16_t ticks;  // since the previous entry
    std::int16_t tenths;  // kPause: no sample, only time passing
  };
  void push(std::uint16_t ticks, std::int16_t tenths);

  std::int64_t period_;
  std::vector<Entry> entries_;
  std::size_t head_ = 0;  // the oldest entry
  std::size_t count_ = 0;
  std::size_t samples_ = 0;
  std::int64_t oldestTick_ = 0;
  std::int64_t newestTick_ = 0;
};

enum class Reading { CpuTemperature, DiskTemperature, CpuLoad, Memory };
inline constexpr int kReadings = 4;

// The rings of the four readings, made by each reading's first sample.
struct ReadingHistory {
  std::array<std::optional<HistoryRing>, kReadings> rings;
  // Told of every new sample (the history window, while it is open).
  std::function<void(Reading)> onSample;

  const HistoryRing* ring(Reading r) const {
    const auto& slot = rings[static_cast<int>(r)];
    return slot ? &*slot : nullptr;
  }
};

// The samples of [fromMs, toMs] as a table for a spreadsheet: UTF-8 with a
// byte-order mark (spreadsheets read Chinese right only with it), a header
// row, then one row per moment a sample was taken, its local time in ISO 8601
// ("2026-12-09T09:00:08") and a column per reading, empty where that reading
// took none. `localOffset` as in PlotSeries. `rows` receives the number of
// rows below the header.
std::string historyCsv(const ReadingHistory& history, std::int64_t fromMs, std::int64_t toMs,
                       std::int64_t localOffset, std::size_t* rows = nullptr);

// The readout timer's new value: the readout's text, as the main window
// shows it, at the clock's time; a text that is no number adds nothing.
void recordReading(Program& program, Reading reading, const Timer& timer, const Label& readout);

}  // namespace qv
