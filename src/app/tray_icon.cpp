/*
 * Keeps the application icon's single record in the program's state and mirrors each operation
 * onto the platform tray: adding, removing, tooltips and balloons all use the record's id, and
 * each operation writes only the fields it is given. trayIcon builds the icon's menu from the main
 * window's visible F66 entries. installTrayMouse posts the tray's mouse and menu callbacks through
 * the program's dispatch, so they run as main-window events.
 */
#include "app/tray_icon.h"

#include <utility>

#include "forms/form1.h"
#include "platform/tray.h"
#include "runtime/program.h"

namespace qv {
namespace {

// Maps the caller's number to a balloon kind: 1 is information, 2 is warning and any other value
// is plain; refused power actions pass 2.
Balloon::Kind balloonKind(int kind) {
  return kind == 1   ? Balloon::Kind::information
         : kind == 2 ? Balloon::Kind::warning
                     : Balloon::Kind::plain;
}

}  // namespace

// Results of the tray's calls are not examined.

void AddTrayIcon(Program& program, const Form& owner, const std::string& tip) {
  TrayRecord& r = program.state<TrayRecord>();
  r.owner = &owner;
  // The id is set back to 1 on every add and balloon, so these operations never address the
  // readout icon's id 0.
  r.id = 1;
  r.tip = tip;
  program.platform().tray.add(r.id, trayIcon(program, r.tip, "quorvane", "Quorvane"));
}

void RemoveTrayIcon(Program& program) {
  program.platform().tray.remove(program.state<TrayRecord>().id);
}

void ShowTrayBalloon(Program& program, const Form& owner, const std::string& text,
                     const std::string& title, int kind) {
  TrayRecord& r = program.state<TrayRecord>();
  r.owner = &owner;
  r.id = 1;
  r.infoKind = kind;
  r.infoTitle = title;
  r.infoText = text;
  program.platform().tray.showBalloon(r.id, {r.infoTitle, r.infoText, balloonKind(r.infoKind)});
}

void SetTrayTip(Program& program, const std::string& tip) {
  TrayRecord& r = program.state<TrayRecord>();
  r.tip = tip;
  program.platform().tray.setTip(r.id, r.tip);
}

TrayIcon trayIcon(Program& program, std::string tip, std::string name, std::string title) {
  TrayIcon icon{.tip = std::move(tip), .name = std::move(name), .title = std::move(title)};
  const Form1& f = program.form<Form1>();
  for (const Control* c : f.controls())
    if (c->kind() == ControlKind::Menu && c->parent() == &f.F66 && c->visible())
      icon.menu.push_back({c->name(), c->text(), c->enabled()});
  return icon;
}

void removeReadoutIcon(Program& program) {
  program.platform().tray.remove(kReadoutIcon);
}

void trayMouse(Program& program, int button) {
  program.dispatch([&program, button] {
    Form1& f = program.form<Form1>();
    if (f.onMouseMove) f.onMouseMove(button);
  });
}

void installTrayMouse(Program& program) {
  program.platform().tray.onMouse = [&program](int, int button) { trayMouse(program, button); };
  // The same entry of the same menu as when the program pops the menu up.
  program.platform().tray.onMenu = [&program](int, const std::string& item) {
    program.dispatch([&program, item] {
      Form1& f = program.form<Form1>();
      // The entry is looked up by name and clicked only if, when dispatch runs, it is still a
      // visible item of F66. This is the test trayIcon applies, plus a check that the entry is
      // enabled.
      Control* c = f.find(item);
      if (c && c->kind() == ControlKind::Menu && c->parent() == &f.F66 && c->visible() &&
          c->enabled())
        c->click();
    });
  };
}

}  // namespace qv
