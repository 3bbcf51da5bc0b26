#pragma once
// What each window keeps in the settings store: one table per window (see
// settings_table.h for the rules). A window that keeps settings gets a table
// here; its creation calls putDefaults() and restoreSettings(), each apply
// button saveSettings() with itself.

#include <string_view>

#include "forms/form1.h"
#include "forms/form13.h"
#include "forms/form17.h"
#include "forms/form22.h"
#include "forms/form5.h"
#include "settings/settings_table.h"

namespace qv {

// The reminder texts' prompt.
inline constexpr std::string_view kReminderPrompt = "请输入提醒内容!";

// The main window: read by its start-up. "确定" of timed action 1 (Command2),
// of the date reminder (Command19) and of timed action 2 (Command24) each write
// their own.
template <>
struct Settings<Form1> {
  using F = Form1;
  static constexpr Setting<F> fields[] = {
      text(&F::Combo9, "00", &F::Command19),
      text(&F::Combo8, "0", &F::Command19),
      text(&F::Combo4, "2007", &F::Command19),
      text(&F::Combo5, "1", &F::Command19),
      text(&F::Combo6, "1", &F::Command19),
      text(&F::Combo7, kReminderPrompt, &F::Command19),
      text(&F::Combo1, "", &F::Command2),
      text(&F::Combo2, "", &F::Command2),
      text(&F::Combo10, "", &F::Command24),
      text(&F::Combo11, "", &F::Command24),
      text(&F::Combo3, kReminderPrompt, &F::Command2),
      option(&F::Option1, &F::Command2),
      option(&F::Option2, &F::Command2),
      option(&F::Option4, &F::Command2),
      option(&F::Option5, &F::Command2).selected(),
  };
};

// The settings window: the option boxes and the weekdays, the second tone, the
// tray display choice, then the limits and delays, the day of the month and
// the alarm sound. Each frame's "应用" writes its own; the hidden buttons
// write one field each.
template <>
struct Settings<Form5> {
  using F = Form5;
  static constexpr Setting<F> fields[] = {
      flag(&F::Check1, "a", &F::Command5),
      flag(&F::Check2, "b", &F::Command5),
      flag(&F::Check3, "c", &F::Command5),
      flag(&F::Check4, "e", &F::Command5),
      flag(&F::Check5, "h", &F::Command5),
      flag(&F::Check6, "t", &F::Command20).orBy(&F::Command21),
      flag(&F::Check7, "z", &F::Command22),
      flag(&F::Check8, "x", &F::Command22),
      flag(&F::Check9, "v", &F::Command22),
      flag(&F::Check10, "n", &F::Command22),
      flag(&F::Check11, "m", &F::Command22),
      flag(&F::Check12, "i", &F::Command22),
      flag(&F::Check13, "o", &F::Command22),
      flag(&F::Check14, "p", &F::Command5),
      flag(&F::Check15, "j", &F::Command5),
      text(&F::Text15, "1600", &F::Command18).under("text15"),
      text(&F::Text16, "60", &F::Command19).under("text16"),
      option(&F::Option1, &F::Command8).under("Option1"),
      option(&F::Option2, &F::Command8).under("Option2"),
      option(&F::Option3, &F::Command8).under("Option3"),
      option(&F::Option4, &F::Command8).under("Option4"),
      option(&F::Option5, &F::Command8).under("Option5"),
      option(&F::Option6, &F::Command8).under("Option6"),
      text(&F::Combo17, "停用", &F::Command5),
      text(&F::Combo18, "20", &F::Command5),
      text(&F::Combo1, "72", &F::Command1),
      text(&F::Combo2, "86", &F::Command1),
      text(&F::Combo3, "80", &F::Command1),
      text(&F::Combo5, "56", &F::Command1),
      text(&F::Combo4, "0", &F::Command1),
      text(&F::Combo6, "12", &F::Command1),
      text(&F::Combo7, "36", &F::Command1),
      text(&F::Combo9, "36", &F::Command1),
      text(&F::Combo10, "60", &F::Command1),
      text(&F::Combo13, "80", &F::Command1),
      text(&F::Combo14, "58", &F::Command1),
      text(&F::Combo11, "900", &F::Command14),
      text(&F::Combo12, "80", &F::Command14),
      text(&F::Combo8, "36", &F::Command1),
  };
  // The limits and delays' "应用" writes in number order, Combo8 last.
  static constexpr Field<F> writeOrder[] = {
      &F::Combo1, &F::Combo2, &F::Combo3,  &F::Combo4,  &F::Combo5,  &F::Combo6,
      &F::Combo7, &F::Combo9, &F::Combo10, &F::Combo13, &F::Combo14, &F::Combo8,
  };
};

// Not a control's: beside the date reminder's running flag, the minute its
// target was armed at, "<target>@<minute>" (schedule/date_reminder.cpp).
inline StoreKey armedStamp() {
  StoreKey at = flagOf(&Form5::Check6);
  at.key = "armed";
  return at;
}

// Timed action 2's settings window; "确定" writes them all.
template <>
struct Settings<Form13> {
  using F = Form13;
  static constexpr Setting<F> fields[] = {
      option(&F::Option1, &F::Command1),      option(&F::Option2, &F::Command1),
      option(&F::Option3, &F::Command1),      text(&F::Combo2, "20", &F::Command1),
      text(&F::Combo3, "停用", &F::Command1), text(&F::Combo1, kReminderPrompt, &F::Command1),
      flag(&F::Check1, "y", &F::Command1),    flag(&F::Check2, "s", &F::Command1),
  };
  static constexpr Field<F> writeOrder[] = {
      &F::Option1, &F::Option2, &F::Option3, &F::Check1,
      &F::Check2,  &F::Combo1,  &F::Combo3,  &F::Combo2,
  };
};

// The reminder slots: Combo1 ... Combo72, then the balloon option; "应用"
// writes the option first.
template <>
struct Settings<Form17> {
  using F = Form17;
  static constexpr Setting<F> fields[] = {
      text(&F::Combo, "", &F::Command1),
      flag(&F::Check1, "f", &F::Command1),
  };
  static constexpr Field<F> writeOrder[] = {&F::Check1, &F::Combo};
};

// The sensors window: the identities of the sensors chosen for "CPU温度" and
// "硬盘温度", empty for "自动"; written by "应用".
template <>
struct Settings<Form22> {
  using F = Form22;
  static constexpr Setting<F> fields[] = {
      text(&F::Text1, "", &F::Command1),
      text(&F::Text2, "", &F::Command1),
  };
};

// Where the sensors window keeps the choice, for the readers that do without
// the window: the start-up, and `quorvane --sensors`.
struct SensorChoiceKeys {
  StoreKey cpu;
  StoreKey disk;
};
inline SensorChoiceKeys sensorChoiceKeys() {
  return {controlKey("Form22", "Text1"), controlKey("Form22", "Text2")};
}

static_assert(settings_detail::wellFormed<Form1>());
static_assert(settings_detail::wellFormed<Form5>());
static_assert(settings_detail::wellFormed<Form13>());
static_assert(settings_detail::wellFormed<Form17>());
static_assert(settings_detail::wellFormed<Form22>());

}  // namespace qv
