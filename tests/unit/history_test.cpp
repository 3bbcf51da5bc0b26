// The readings' history: rings of a fixed size fed by the readout timers,
// the plots the history window makes of them, and the table it exports.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "base/civil.h"
#include "display/history.h"
#include "forms/form1.h"
#include "forms/form21.h"
#include "forms/form22.h"
#include "forms/form5.h"
#include "runtime/convert.h"
#include "runtime/plot.h"
#include "support/sim.h"

namespace qv {
namespace {

constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t kDay = 24 * kHour;

const HistoryRing& ring(test::Sim& sim, Reading r) {
  const HistoryRing* found = sim.program.state<ReadingHistory>().ring(r);
  if (!found) throw std::logic_error("no ring");
  return *found;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// Three days of the whole program with four hours of sleep on the third:
// each ring is as large after the first day as it ever gets, the sleep is a
// gap in the plots and not a line, and the exported table has a row per
// sample moment of the shown range.
TEST(History, ThreeDaysWithASleepKeepTheRingsFixedAndLeaveAGap) {
  test::Sim sim;
  sim.fake.thermal.set(2732 + 500);  // 50 ℃
  sim.fake.disks.set(40);
  sim.fake.memory.reading = MemoryStatus{8'589'934'592, 4'294'967'296, 0, 0, 12'884'901'888, 0};
  sim.start();
  sim.advance(kDay);

  struct Size {
    std::size_t capacity, size, bytes;
  };
  auto sizes = [&] {
    std::vector<Size> all;
    for (Reading r :
         {Reading::CpuTemperature, Reading::DiskTemperature, Reading::CpuLoad, Reading::Memory}) {
      const HistoryRing& h = ring(sim, r);
      all.push_back({h.capacity(), h.size(), h.bytes()});
    }
    return all;
  };
  const std::vector<Size> firstDay = sizes();
  // A day at 8 s and at 21 s, four bytes a sample, with room for the pauses.
  EXPECT_EQ(ring(sim, Reading::CpuTemperature).period(), 8000);
  EXPECT_EQ(ring(sim, Reading::DiskTemperature).period(), 21000);
  EXPECT_GE(firstDay[0].capacity, 10'800u);
  EXPECT_LT(firstDay[0].capacity, 10'800u + 20);
  EXPECT_GE(firstDay[1].capacity, 4'115u);
  EXPECT_LT(firstDay[1].capacity, 4'115u + 20);
  std::size_t bytes = 0;
  for (const Size& s : firstDay) {
    EXPECT_EQ(s.bytes, 4 * s.capacity);
    bytes += s.bytes;
  }
  EXPECT_LT(bytes, 200'000u);

  sim.advance(kDay + 4 * kHour);
  const std::int64_t asleep = sim.now();
  sim.fake.clock.set(asleep + 4 * kHour);  // the machine sleeps; the clock goes on
  sim.advance(16 * kHour);
  EXPECT_EQ(sim.now(), 3 * kDay);

  std::vector<Size> lastDay = sizes();
  for (std::size_t i = 0; i < lastDay.size(); ++i) {
    EXPECT_EQ(lastDay[i].capacity, firstDay[i].capacity);
    EXPECT_EQ(lastDay[i].bytes, firstDay[i].bytes);
    EXPECT_EQ(lastDay[i].size, lastDay[i].capacity) << "full after two days";
  }

  // The last day in the window: two runs in each plot, parted by the sleep.
  sim.run([&] { sim.program.form<Form1>().F67.click(); });
  Form21& f = sim.program.form<Form21>();
  ASSERT_TRUE(f.visible());
  sim.run([&] { f.Option3.setValue(true); });
  for (Plot* plot : {&f.Plot1, &f.Plot2, &f.Plot3, &f.Plot4}) {
    const PlotSeries& s = plot->series();
    ASSERT_EQ(s.runs.size(), 2u) << plot->name();
    EXPECT_LE(s.runs[0].back().time, asleep);
    EXPECT_GE(s.runs[1].front().time, asleep + 4 * kHour);
    EXPECT_GE(s.runs[0].front().time, s.from);
  }
  EXPECT_EQ(f.Plot1.series().runs[1].back().value, 50);
  EXPECT_EQ(f.Plot2.series().runs[1].back().value, 40);
  EXPECT_EQ(f.Plot1.description(), "CPU温度：当前 50℃，最低 50℃，最高 50℃");

  // The last hour as a table.
  sim.run([&] { f.Option2.setValue(true); });
  sim.click(f.Command1);
  const SaveRequest& saved = f.saveRequest();
  EXPECT_EQ(saved.extension, "csv");
  EXPECT_EQ(saved.fileName, "quorvane-20261212-0900.csv");
  const std::vector<std::string> table = lines(saved.text);
  ASSERT_GT(table.size(), 2u);
  EXPECT_EQ(table[0], "\xEF\xBB\xBF时间,CPU温度(℃),硬盘温度(℃),CPU使用率(%),内存使用率(%)");
  const std::regex row(R"((\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d),([^,]*),([^,]*),([^,]*),([^,]*))");
  int cpu = 0, disk = 0;
  std::string previous;
  for (std::size_t i = 1; i < table.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(table[i], m, row)) << table[i];
    EXPECT_GT(m[1].str(), previous) << "one row per moment, in order";
    previous = m[1].str();
    cpu += m[2].matched && m[2].length() > 0;
    disk += m[3].matched && m[3].length() > 0;
    if (m[2].length() > 0) {
      EXPECT_EQ(m[2].str(), "50");
    }
  }
  EXPECT_EQ(table[1].substr(0, 14), "2026-12-12T08:");
  EXPECT_EQ(table.back().substr(0, 19), "2026-12-12T09:00:00");
  EXPECT_TRUE(cpu == 450 || cpu == 451) << cpu;
  EXPECT_TRUE(disk == 171 || disk == 172) << disk;

  // The outcome the view reports is what the window says.
  sim.run([&] { f.onSaved(SaveOutcome::Saved); });
  EXPECT_EQ(f.Label2.text(), "已导出 " + std::to_string(table.size() - 1) + " 行");
  sim.run([&] { f.onSaved(SaveOutcome::Failed); });
  EXPECT_EQ(f.Label2.text(), "导出失败：文件未能写入");

  // "复制图片" asks the view, which says whether the clipboard took it.
  int copies = 0;
  const int watch =
      f.observe([&](Control* c, Property p) { copies += !c && p == Property::CopyPicture; });
  sim.click(f.Command2);
  f.unobserve(watch);
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(f.Label2.text(), "");
  sim.run([&] { f.onCopied(false); });
  EXPECT_EQ(f.Label2.text(), "复制失败：剪贴板不可用");
}

TEST(History, PausesLongerThanAnEntryCanSayKeepTheTimesExact) {
  using Seen = std::vector<std::tuple<std::int64_t, double, bool>>;
  auto all = [](const HistoryRing& h, std::int64_t from = 0) {
    Seen seen;
    h.forEach(from, [&](std::int64_t t, double v, bool gap) { seen.emplace_back(t, v, gap); });
    return seen;
  };
  HistoryRing day(8000);
  day.append(1'000, 1);
  day.append(9'000, 2.04);
  day.append(9'000 + 3 * kDay, 3);  // a long weekend asleep: pauses, then the sample
  EXPECT_EQ(all(day), (Seen{{1'000, 1, true}, {9'000, 2, false}, {9'000 + 3 * kDay, 3, true}}));
  EXPECT_EQ(day.size(), 2u + 39u + 1u) << "an entry per 6553.5 s of the pause";

  // In a small ring the pauses push the first samples out; the times of
  // those that stay are still exact.
  HistoryRing small(8000, 80'000);
  small.append(0, 1);
  small.append(3 * kDay, 2);
  for (int i = 1; i <= 20; ++i) small.append(3 * kDay + i * 8'000, i);
  const Seen seen = all(small);
  ASSERT_EQ(seen.size(), 21u);
  EXPECT_EQ(seen.front(), (std::tuple<std::int64_t, double, bool>{3 * kDay, 2, true}));
  for (int i = 1; i <= 20; ++i)
    EXPECT_EQ(seen[static_cast<std::size_t>(i)],
              (std::tuple<std::int64_t, double, bool>{3 * kDay + i * 8'000, i, false}));
  EXPECT_EQ(small.size(), small.capacity());
  EXPECT_EQ(all(small, 3 * kDay + 15 * 8'000).size(), 6u);
}

// The tray menu's item opens the window, with the limits the warnings use as
// lines; it follows each new sample while open and nothing once closed.
TEST(History, TheTrayItemOpensTheWindowWhichFollowsTheSamplesUntilClosed) {
  test::Sim sim;
  sim.fake.thermal.set(2732 + 450);
  sim.start();
  sim.advance(60'000);
  Form1& main = sim.program.form<Form1>();
  sim.fake.tray.choose(1, "F67");
  Form21* f = sim.program.existing<Form21>();
  ASSERT_TRUE(f && f->visible());
  EXPECT_EQ(f->caption(), "历史曲线");

  Form5& settings = sim.program.form<Form5>();
  const PlotSeries& cpu = f->Plot1.series();
  ASSERT_EQ(cpu.limits.size(), 1u);
  EXPECT_EQ(cpu.limits[0].value, lead(settings.Combo1.text()));
  EXPECT_EQ(cpu.limits[0].colour, colours::warning);
  EXPECT_EQ(cpu.colour, main.Label16.foreColour());
  EXPECT_EQ(cpu.to - cpu.from, kHour);
  const std::size_t samples = cpu.runs.at(0).size();
  EXPECT_EQ(samples, 7u);  // 8 s .. 56 s

  // The shutdown limit shows where its option is ticked, from the next sample.
  sim.run([&] { settings.Check2.setValue(1); });
  sim.advance(8'000);
  ASSERT_EQ(f->Plot1.series().limits.size(), 2u);
  EXPECT_EQ(f->Plot1.series().limits[1].value, lead(settings.Combo13.text()));
  EXPECT_EQ(f->Plot1.series().runs.at(0).size(), samples + 1);
  EXPECT_TRUE(f->Plot2.series().limits.size() == 1) << "the disk's option is not ticked";

  // The menu item again brings the same window up; its link opens the sensors window.
  sim.click(main.F67);
  EXPECT_EQ(sim.program.existing<Form21>(), f);
  sim.click(f->LabelSensors);
  ASSERT_TRUE(sim.program.existing<Form22>() && sim.program.existing<Form22>()->visible());

  sim.run([&] { sim.program.requestClose(*f); });
  EXPECT_EQ(sim.program.existing<Form21>(), nullptr);
  EXPECT_FALSE(sim.program.state<ReadingHistory>().onSample);
  sim.advance(80'000);
  EXPECT_EQ(sim.program.existing<Form21>(), nullptr) << "no sample opens it again";
}

struct Sheet : Form {
  static constexpr int kNumber = 18;
  explicit Sheet(Program& p) : Form(p, "Sheet", {.width = 9000, .height = 3000}) {}
  Plot Plot1{*this, "Plot1", {0, 0, 9000, 3000}, {.text = "CPU温度"}};
};

// What a plot says of its series: the summary a screen reader reads, the
// hovered sample, the axes' labels.
TEST(PlotControl, DescribesItsSeriesAndTheHoveredSample) {
  test::FakePlatform fake;
  Program program(fake.platform);
  Plot& plot = program.form<Sheet>().Plot1;
  EXPECT_EQ(plot.description(), "CPU温度：无数据");

  int changes = 0;
  plot.form().observe(
      [&](Control* c, Property p) { changes += c == &plot && p == Property::Value; });
  // 09:03:20 to 09:13:20 local time; a gap between 09:05 and 09:11.
  const std::int64_t offset = msFromCivil({2026, 12, 9, 9, 0, 0, 3});
  PlotSeries s{.from = 200'000, .to = 800'000, .low = 0, .high = 100, .unit = "℃"};
  s.localOffset = offset;
  s.runs = {{{100'000, 99}, {208'000, 40.04}, {216'000, 60}, {300'000, 45.5}},
            {{660'000, 47}, {668'000, 47}}};
  plot.setSeries(s);
  EXPECT_EQ(plot.description(), "CPU温度：当前 47℃，最低 40℃，最高 60℃")
      << "samples before the range do not count";

  const struct {
    std::optional<double> at;
    std::string text;
  } cases[] = {
      {0.0, "09:03:28  40℃"},  // nearest to the left edge, within the range
      {16'000 / 600'000.0, "09:03:36  60℃"},
      {0.5, ""},  // over the gap
      {468'500 / 600'000.0, "09:11:08  47℃"},
      {1.0, ""},  // 132 s from the last sample, and a fiftieth of the axis is 12 s
      {std::nullopt, ""},
      {-0.1, ""},
  };
  for (const auto& c : cases) {
    plot.hover(c.at);
    EXPECT_EQ(plot.hoverText(), c.text) << (c.at ? *c.at : -1);
  }
  // A new series: the hovered sample is the one now under the mouse.
  plot.hover(0.0);
  changes = 0;
  s.from += 16'000;
  s.to += 16'000;
  plot.setSeries(s);
  EXPECT_EQ(plot.hoverText(), "09:03:36  60℃");
  EXPECT_EQ(changes, 1);

  std::vector<std::string> times;
  for (const PlotTick& t : plot.timeTicks()) times.push_back(t.label);
  EXPECT_EQ(times, (std::vector<std::string>{"09:04", "09:06", "09:08", "09:10", "09:12"}));
  EXPECT_NEAR(plot.timeTicks()[0].at, 24'000 / 600'000.0, 1e-9);
  EXPECT_EQ(plot.valueTicks(), (std::vector<PlotTick>{{0, "0"}, {0.5, "50"}, {1, "100"}}));
}

}  // namespace
}  // namespace qv
