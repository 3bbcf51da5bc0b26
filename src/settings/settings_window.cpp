#include "settings/settings_window.h"

#include <string>

#include "forms/form1.h"
#include "forms/form5.h"
#include "runtime/program.h"
#include "settings/window_settings.h"

namespace qv {
namespace {

void create(Form5& f) {
  // 1. The schedule tick.
  f.Timer1.setInterval(6600);

  // 2. Defaults.
  putDefaults(f);
  f.Combo17.addItem("停用");

  // 3.-6. From the store: the check boxes, the second tone, the tray display
  // choice, then the fields, shown as stored whether or not they are list
  // items. Check1 starts ticked, so any stored value but 1 changes it and runs
  // its click; selecting a stored display mode runs its click too.
  restoreSettings(f);

  // 7. Lists (filling one leaves its text alone).
  f.Combo1.addRange(1, 100);
  f.Combo2.addRange(1, 101);
  f.Combo3.addRange(1, 101);
  f.Combo4.addRange(0, 37);
  f.Combo6.addRange(2, 30);
  f.Combo5.addRange(1, 56);
  f.Combo7.addRange(6, 38);
  f.Combo9.addRange(6, 60);
  f.Combo10.addRange(18, 2600);
  f.Combo12.addItem("0");
  f.Combo12.addRange(80, 120);
  f.Combo13.addRange(1, 101);
  f.Combo14.addRange(1, 70);
  f.Combo15.addItem(std::string(defaultOf(&Form5::Text15)));
  f.Combo16.addItem(std::string(defaultOf(&Form5::Text16)));
  f.Combo17.addRange(1, 31);
  f.Combo8.addRange(6, 60);
  f.Combo4.addRange(-1, -37);
  for (const char* s : {"0", "300", "400", "500", "600", "700", "800", "888"}) f.Combo11.addItem(s);
  for (int s : {3,  6,  10, 16, 20, 26,  30,  36,  40,  46,  50,  56,  60,  66, 70,
                76, 80, 86, 90, 96, 100, 200, 300, 400, 500, 600, 700, 800, 888})
    f.Combo18.addItem(std::to_string(s));

  // 8. The mute.
  muteAlarm(f);
}

}  // namespace

void muteAlarm(Form5& f) {
  if (f.Check4.value() != 1) return;
  for (Control* c : std::initializer_list<Control*>{&f.Combo11, &f.Combo12, &f.Text15, &f.Text16})
    c->setText("0");
}

void installSettingsWindow(Program& program) {
  program.onCreate<Form5>([](Form5& f) {
    Program& p = f.program();
    f.onLoad = [&f] { create(f); };

    // The fields change only by picking from their lists.
    for (ComboBox* c : {&f.Combo1, &f.Combo2, &f.Combo3, &f.Combo4, &f.Combo5, &f.Combo6, &f.Combo7,
                        &f.Combo8, &f.Combo9, &f.Combo10, &f.Combo11, &f.Combo12, &f.Combo13,
                        &f.Combo14, &f.Combo17, &f.Combo18})
      c->acceptKey = [](char32_t) { return false; };

    // Apply limits and delays.
    f.Command1.onClick = [&f, &p] {
      saveSettings(f, f.Command1);
      p.close(f);
    };
    // Defaults for the limits and delays, saved at once.
    f.Command3.onClick = [&f, &p] {
      putDefaults(f, f.Command1);
      f.Command1.press();
      p.close(f);
    };
    // Apply the options; autostart follows the option at once.
    f.Command5.onClick = [&f, &p] {
      if (f.Check5.value() == 1) p.form<Form1>().Command21.press();
      if (f.Check5.value() == 0) p.form<Form1>().Command22.press();
      saveSettings(f, f.Command5);
      p.close(f);
    };
    // Apply the alarm sound.
    f.Command14.onClick = [&f, &p] {
      saveSettings(f, f.Command14);
      p.close(f);
    };
    // Apply the weekly schedule.
    f.Command22.onClick = [&f, &p] {
      saveSettings(f, f.Command22);
      p.close(f);
    };
    // The cancel buttons only close; the next read re-creates the window
    // from the store.
    for (CommandButton* b : {&f.Command2, &f.Command4, &f.Command6, &f.Command7, &f.Command9})
      b->onClick = [&f, &p] { p.close(f); };

    // The second tone's fields, saved from their pick lists.
    f.Command18.onClick = [&f] {
      if (f.Combo15.text().empty()) attempt([&] { f.Combo15.setText(defaultOf(&Form5::Text15)); });
      f.Text15.setText(f.Combo15.text());
      saveSettings(f, f.Command18);
    };
    f.Command19.onClick = [&f] {
      if (f.Combo16.text().empty()) attempt([&] { f.Combo16.setText(defaultOf(&Form5::Text16)); });
      f.Text16.setText(f.Combo16.text());
      saveSettings(f, f.Command19);
    };
    // The date reminder's running flag.
    f.Command20.onClick = [&f] {
      f.Check6.setValue(1);
      saveSettings(f, f.Command20);
    };
    f.Command21.onClick = [&f] {
      f.Check6.setValue(0);
      saveSettings(f, f.Command21);
    };
  });
}

}  // namespace qv
