// The readings' history: what an append costs, what the rings weigh after a
// simulated day (and that a second day adds nothing), and what the history
// window's refresh at each new sample costs the core.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "display/history.h"
#include "display/history_window.h"
#include "forms/form21.h"
#include "support/sim.h"

namespace {

constexpr std::int64_t kDay = 24 * 3'600'000;

// Resident memory, kB (Linux).
double residentKb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * 4;
}

void HistoryAppend(benchmark::State& state) {
  qv::HistoryRing ring(8000);
  std::int64_t t = 0;
  for (int i = 0; i < 20'000; ++i) ring.append(t += 8000, i % 100);  // full
  double v = 0;
  for (auto _ : state) {
    ring.append(t += 8000, v);
    v = v > 99 ? 0 : v + 0.5;
  }
  state.counters["ring_bytes"] = static_cast<double>(ring.bytes());
}
BENCHMARK(HistoryAppend);

// The whole program for a day, then another: the rings fill in the first and
// the resident size stays in the second.
void HistoryDays(benchmark::State& state) {
  for (auto _ : state) {
    qv::test::Sim sim;
    sim.start();
    sim.advance(60'000);
    // A day, an hour at a time; the fakes' records of every call go each
    // hour, as they would not pile up in the program.
    auto day = [&] {
      for (int hour = 0; hour < 24; ++hour) {
        sim.advance(kDay / 24);
        sim.fake.tray.calls.clear();
        sim.fake.tray.balloons.clear();
        sim.fake.store.writes.clear();
      }
    };
    const double start = residentKb();
    day();
    const double day1 = residentKb();
    day();
    const double day2 = residentKb();
    std::size_t bytes = 0;
    for (const auto& ring : sim.program.state<qv::ReadingHistory>().rings)
      if (ring) bytes += ring->bytes();
    state.counters["ring_bytes"] = static_cast<double>(bytes);
    state.counters["rss_first_day_kb"] = day1 - start;
    state.counters["rss_second_day_kb"] = day2 - day1;
  }
}
BENCHMARK(HistoryDays)->Iterations(1)->Unit(benchmark::kMillisecond);

// The window open on the last 24 hours: a minute of samples (24 of them, each
// refreshing the four plots). The time per simulated minute over 60 s is the
// share of one core the core's part takes.
void HistoryWindowOpenMinute(benchmark::State& state) {
  qv::test::Sim sim;
  sim.start();
  sim.advance(kDay);
  sim.run([&] { qv::openHistoryWindow(sim.program); });
  sim.run([&] { sim.program.form<qv::Form21>().Option3.setValue(true); });
  for (auto _ : state) {
    sim.advance(60'000);
    sim.fake.tray.calls.clear();
    sim.fake.tray.balloons.clear();
  }
}
BENCHMARK(HistoryWindowOpenMinute)->Unit(benchmark::kMillisecond);

}  // namespace
