#include "schedule/date_reminder.h"

#include <cstdint>
#include <optional>
#include <string>

#include "base/civil.h"
#include "forms/form1.h"
#include "forms/form5.h"
#include "runtime/convert.h"
#include "runtime/program.h"
#include "schedule/schedule_texts.h"
#include "settings/window_settings.h"

namespace qv {
namespace {

// A target minute passes unseen when the machine sleeps through it or the
// program is not running: the check compares the clock with the target only
// at its ticks. To remind the user anyway, the check remembers the minute of
// its previous tick, and the store keeps the minute the target was set at
// (armedStamp(), beside the running flag: "<target>@<minute>"), written only
// when the target changes. A target that lies after that minute and is no later than now
// was missed.
struct Watch {
  std::optional<std::int64_t> previous;  // minute of the last check, this run
};

// Minutes since 1970 of a local date and time; none for one that does not
// exist (the 30th of February).
std::optional<std::int64_t> minuteOf(std::int64_t y, std::int64_t mo, std::int64_t d,
                                     std::int64_t h, std::int64_t mi) {
  if (mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59) return std::nullopt;
  if (y < 1 || y > 9999) return std::nullopt;
  const std::int64_t days =
      daysFromCivil(static_cast<int>(y), static_cast<int>(mo), static_cast<int>(d));
  // A day past the month's end rolls into the next month.
  if (civilFromMs(days * 86'400'000).day != d) return std::nullopt;
  return days * 1440 + h * 60 + mi;
}

std::int64_t minuteOf(const DateTime& t) {
  return daysFromCivil(t.year, t.month, t.day) * 1440 + t.hour * 60 + t.minute;
}

std::string stampOf(const DateTime& t) {
  return std::to_string(t.year) + ":" + std::to_string(t.month) + ":" + std::to_string(t.day) +
         ":" + hourMinute(t);
}

std::string target(Form1& f) {
  return f.targetYear().text() + ":" + f.targetMonth().text() + ":" + f.targetDay().text() + ":" +
         f.targetHour().text() + ":" + f.targetMinute().text();
}

std::optional<std::int64_t> minuteOfTarget(Form1& f) {
  try {
    return minuteOf(whole(value(f.targetYear().text())), whole(value(f.targetMonth().text())),
                    whole(value(f.targetDay().text())), whole(value(f.targetHour().text())),
                    whole(value(f.targetMinute().text())));
  } catch (const Failed&) {
    return std::nullopt;
  }
}

// The minute the current target was set at, from the store.
std::optional<std::int64_t> armedAt(Program& p, const std::string& wanted) {
  const std::string armed = ReadSetting(p, armedStamp());
  const std::size_t at = armed.rfind('@');
  if (at == std::string::npos || armed.substr(0, at) != wanted) return std::nullopt;
  try {
    return whole(value(armed.substr(at + 1)));
  } catch (const Failed&) {
    return std::nullopt;
  }
}

void set(Form1& f) {
  Program& p = f.program();
  attempt([&] { p.form<Form5>().Command20.press(); });
  attempt([&] { f.reminderRunning().show(); });
  attempt([&] { f.reminderStopped().hide(); });
  attempt([&] { f.targetYear().setText(f.Combo4.text()); });
  attempt([&] { f.targetMonth().setText(f.Combo5.text()); });
  attempt([&] { f.targetDay().setText(f.Combo6.text()); });
  attempt([&] { f.targetHour().setText(f.Combo8.text()); });
  attempt([&] { f.targetMinute().setText(f.Combo9.text()); });
  attempt([&] { f.Label44.setText(" "); });
  attempt([&] { f.Label45.setText("日程提醒运行 "); });
  attempt([&] {
    f.Label46.setText("日程提醒动作时间：" + f.targetYear().text() + "年" + f.targetMonth().text() +
                      "月" + f.targetDay().text() + "日" + f.targetHour().text() + "点" +
                      f.targetMinute().text() + "分");
  });
  attempt([&] { f.Timer26.start(); });
  saveSettings(f, f.Command19);
  // A new target is armed now; the same one (set again every few seconds
  // while it runs, or after a restart) keeps the minute it was armed at.
  attempt([&] {
    const std::string wanted = target(f);
    if (armedAt(p, wanted)) return;
    const std::int64_t now = minuteOf(p.platform().clock.localTime());
    WriteSetting(p, armedStamp(), wanted + "@" + std::to_string(now));
    p.state<Watch>().previous = now;
  });
}

void stop(Form1& f) {
  Program& p = f.program();
  attempt([&] { p.form<Form5>().Command21.press(); });
  attempt([&] { f.reminderStopped().show(); });
  attempt([&] { f.reminderRunning().hide(); });
  attempt([&] { f.Timer27.stop(); });
  attempt([&] { f.Timer26.stop(); });
  attempt([&] { f.Label44.setText("日程提醒停止 "); });
  attempt([&] { f.Label45.setText(" "); });
  attempt([&] { f.Label46.setText("日程提醒：( 已停止 )"); });
  // Set again later, even to the same minute, it is armed afresh.
  p.state<Watch>().previous.reset();
  attempt([&] { WriteSetting(p, armedStamp(), ""); });
}

// Matches the clock, as text, against the target on every tick of the
// minute; the reminder timer, once started, keeps its schedule.
void check(Form1& f) {
  Program& p = f.program();
  const DateTime now = p.platform().clock.localTime();
  attempt([&] { f.reminderStamp().setText(stampOf(now)); });
  if (holds([&] { return f.reminderStamp().text() == target(f) && f.reminderRunning().visible(); }))
    attempt([&] { f.Timer27.start(); });

  // A target minute that passed since the previous check (or, after a
  // start, since it was armed) without a tick in it reminds once.
  Watch& watch = p.state<Watch>();
  const std::int64_t current = minuteOf(now);
  std::optional<std::int64_t> since = watch.previous;
  if (!since) since = armedAt(p, target(f));
  watch.previous = current;
  const std::optional<std::int64_t> wanted = minuteOfTarget(f);
  if (since && wanted && *since < *wanted && *wanted < current && f.reminderRunning().visible())
    attempt([&] { f.Timer27.start(); });
}

}  // namespace

void installDateReminder(Program& program) {
  program.onCreate<Form1>([](Form1& f) {
    f.Command19.onClick = [&f] { set(f); };
    f.Label142.onClick = [&f] { f.Command19.press(); };
    f.Command20.onClick = [&f] { stop(f); };
    f.Label143.onClick = [&f] { f.Command20.press(); };
    f.Timer26.onTick = [&f] { check(f); };
    limitReminderText(f.Combo7);
  });
}

}  // namespace qv
