/*
 * Draws the four readings' history into the history window's plots and exports it as CSV. refresh
 * builds one PlotSeries per kShown row from the reading's ring over the selected span. Each line
 * takes the colour of the main window's readout and shows the settings window's warning limit and,
 * when armed, its shutdown limit. While the window is loaded, ReadingHistory::onSample calls
 * refresh on every new sample, and the close request clears it. Export gathers the same span with
 * historyCsv and reports the row count once the save outcome arrives.
 */
#include "display/history_window.h"

#include "base/civil.h"
#include "base/zero_padded.h"
#include "display/history.h"
#include "forms/form1.h"
#include "forms/form21.h"
#include "forms/form5.h"
#include "runtime/convert.h"
#include "runtime/program.h"
#include "sensing/sensor_window.h"

namespace qv {
namespace {

constexpr std::int64_t kMinute = 60'000;

// What each plot shows: its reading, unit, the main window's readout (whose
// colour the line takes) and the settings window's limits.
struct Shown {
  // Member pointers let one table address controls in three forms; the shutdown pair is null for
  // the two load readings, and seriesOf tests shutdown before using it.
  Plot Form21::*plot;
  Reading reading;
  const char* unit;
  Label Form1::*readout;
  ComboBox Form5::*warning;
  ComboBox Form5::*shutdown;  // with the option that arms it; none for the loads
  CheckBox Form5::*shutdownOn;
};

constexpr Shown kShown[] = {
    {&Form21::Plot1, Reading::CpuTemperature, "℃", &Form1::Label16, &Form5::Combo1, &Form5::Combo13,
     &Form5::Check2},
    {&Form21::Plot2, Reading::DiskTemperature, "℃", &Form1::Label31, &Form5::Combo5,
     &Form5::Combo14, &Form5::Check3},
    {&Form21::Plot3, Reading::CpuLoad, "%", &Form1::Label20, &Form5::Combo2, nullptr, nullptr},
    {&Form21::Plot4, Reading::Memory, "%", &Form1::Label115, &Form5::Combo3, nullptr, nullptr},
};

inline constexpr Colour kShutdownLine = Colour::rgb(220, 0, 0);

std::int64_t range(const Form21& f) {
  // Option1 selects ten minutes, Option3 a day, and anything else, including Option2, an hour.
  if (f.Option1.value()) return 10 * kMinute;
  if (f.Option3.value()) return HistoryRing::kDay;
  return 60 * kMinute;
}

// Local civil ms minus the clock's ms, now.
std::int64_t localOffset(Program& p) {
  Clock& clock = p.platform().clock;
  return msFromCivil(clock.localTime()) - clock.monotonicMs();
}

PlotSeries seriesOf(Program& p, const Shown& s, std::int64_t to, std::int64_t span,
                    std::int64_t offset) {
  // Every plot gets low 0 and high 100, and the window [to − span, to].
  PlotSeries series{.from = to - span, .to = to, .low = 0, .high = 100, .unit = s.unit};
  series.localOffset = offset;
  Form1& main = p.form<Form1>();
  series.colour = (main.*s.readout).foreColour();
  if (const HistoryRing* ring = p.state<ReadingHistory>().ring(s.reading))
    ring->forEach(series.from, [&](std::int64_t time, double v, bool gapBefore) {
      // forEach runs on to the ring's newest sample, so later ones are skipped here. A gap, or the
      // first sample, starts a new run, so the line breaks across gaps.
      if (time > to) return;
      if (gapBefore || series.runs.empty()) series.runs.emplace_back();
      series.runs.back().push_back({time, v});
    });
  // The limits as the warnings and the over-temperature checks read them.
  Form5& settings = p.form<Form5>();
  // Each limit is read inside attempt, so a limit text that cannot be read leaves out only that
  // line.
  attempt([&] {
    const double limit = lead((settings.*s.warning).text());
    series.limits.push_back({limit, colours::warning, "报警 " + plotValue(limit) + s.unit});
  });
  // The shutdown line is shown only while its checkbox's value is 1.
  if (s.shutdown && holds([&] { return (settings.*s.shutdownOn).value() == 1; }))
    attempt([&] {
      const double limit = lead((settings.*s.shutdown).text());
      series.limits.push_back({limit, kShutdownLine, "关机 " + plotValue(limit) + s.unit});
    });
  // Two lines are often close (72 and 80 ℃): the lower one's label goes under it.
  if (series.limits.size() == 2) {
    PlotLine& a = series.limits[0];
    PlotLine& b = series.limits[1];
    (a.value <= b.value ? a : b).below = true;
  }
  return series;
}

void refresh(Form21& f) {
  Program& p = f.program();
  const std::int64_t now = p.platform().clock.monotonicMs();
  const std::int64_t offset = localOffset(p);
  for (const Shown& s : kShown)
    attempt([&] { (f.*s.plot).setSeries(seriesOf(p, s, now, range(f), offset)); });
}

std::string fileName(Program& p) {
  const DateTime t = p.platform().clock.localTime();
  auto two = [](int n) { return zeroPadded(n, 2); };
  // The year is written as is; month, day, hour and minute are padded to two digits. Worked: month
  // 3, day 7 and 9:05 give the parts 0307 and 0905.
  return "quorvane-" + std::to_string(t.year) + two(t.month) + two(t.day) + "-" + two(t.hour) +
         two(t.minute) + ".csv";
}

void exportCsv(Form21& f) {
  Program& p = f.program();
  const std::int64_t now = p.platform().clock.monotonicMs();
  std::size_t rows = 0;
  std::string csv =
      historyCsv(p.state<ReadingHistory>(), now - range(f), now, localOffset(p), &rows);
  // The status line is cleared before the save dialog, and the row count is parked in Label3 for
  // onSaved to quote once the outcome is known.
  f.Label2.setText("");
  f.saveFile({.title = "导出历史曲线",
              .fileName = fileName(p),
              .filter = "CSV 文件",
              .extension = "csv",
              .text = std::move(csv)});
  f.Label3.setText(std::to_string(rows));
}

}  // namespace

void openHistoryWindow(Program& program) {
  Form21& f = program.form<Form21>();
  f.setState(WindowState::Normal);
  f.show();
}

void installHistoryWindow(Program& program) {
  program.onCreate<Form1>(
      [](Form1& f) { f.F67.onClick = [&f] { openHistoryWindow(f.program()); }; });

  program.onCreate<Form21>([](Form21& f) {
    Program& p = f.program();
    f.onLoad = [&f, &p] {
      refresh(f);
      // Every new sample redraws the plots while the window is open.
      p.state<ReadingHistory>().onSample = [&p](Reading) {
        // Refreshes only while existing yields the window.
        if (Form21* w = p.existing<Form21>()) refresh(*w);
      };
    };
    f.onCloseRequest = [&p] {
      // Clearing onSample stops the refresh on every sample, so the readout timers do no plotting
      // work while the window is closed.
      p.state<ReadingHistory>().onSample = nullptr;
      return false;
    };
    for (OptionButton* o : {&f.Option1, &f.Option2, &f.Option3}) o->onClick = [&f] { refresh(f); };
    f.Command1.onClick = [&f] { exportCsv(f); };
    f.onSaved = [&f](SaveOutcome outcome) {
      switch (outcome) {
        case SaveOutcome::Saved:
          // Label3 holds the row count that exportCsv wrote.
          f.Label2.setText("已导出 " + f.Label3.text() + " 行");
          break;
        case SaveOutcome::Failed:
          f.Label2.setText("导出失败：文件未能写入");
          break;
        case SaveOutcome::Cancelled:
          break;
      }
    };
    f.LabelSensors.onClick = [&p] { openSensorWindow(p); };
    f.Command2.onClick = [&f] {
      f.Label2.setText("");
      f.copyPicture();
    };
    f.onCopied = [&f](bool ok) {
      f.Label2.setText(ok ? "图片已复制到剪贴板" : "复制失败：剪贴板不可用");
    };
  });
}

}  // namespace qv
