#pragma once
// The sensors window: every temperature sensor the machine has with its
// reading and what it is used for, and the two choosers of the sensor behind
// "CPU温度" and "硬盘温度". The behaviour is in sensing/sensor_window.cpp.

#include <string>
#include <utility>

#include "runtime/control_array.h"
#include "runtime/form.h"
#include "runtime/timer.h"

namespace qv {

class Form22 : public Form {
 public:
  static constexpr int kNumber = 22;
  // Rows of the list; what does not fit is counted below it.
  static constexpr int kRows = 24;
  explicit Form22(Program& program)
      : Form(program, "Form22",
             {.caption = "传感器", .width = 9600, .height = 9000, .icon = "app"}) {}

  // Row k (0 .. kRows-1) of a column that starts at `left`.
  static std::pair<Twips, Design> cell(int k, int left, int width) {
    return {{left, 720 + 255 * k, width, 255}, {.visible = false}};
  }
  static Design pickOnly(std::string name) {
    return {.style = ComboStyle::PickOnly, .accessible = std::move(name)};
  }

  // clang-format off
  Label Label1{*this, "Label1", {240, 120, 9120, 255}, {.text = "本机的温度传感器（窗口打开时随读数刷新）："}};
  Label Label2{*this, "Label2", {240, 420, 5520, 255}, {.text = "传感器"}};
  Label Label3{*this, "Label3", {5880, 420, 1080, 255}, {.text = "读数"}};
  Label Label4{*this, "Label4", {7080, 420, 2280, 255}, {.text = "用于"}};
  // Label11 .. Label34: the sensors' names, Label41 .. Label64 their readings,
  // Label71 .. Label94 what each is used for.
  ControlArray<Label> Name{*this, "Label", 11, kRows, [](int k) { return cell(k, 240, 5520); }};
  ControlArray<Label> Reading{*this, "Label", 41, kRows, [](int k) { return cell(k, 5880, 1080); }};
  ControlArray<Label> Use{*this, "Label", 71, kRows, [](int k) { return cell(k, 7080, 2280); }};
  Label Label5{*this, "Label5", {240, 6900, 9120, 255}, {.visible = false}};
  Label Label6{*this, "Label6", {240, 7290, 1560, 255}, {.text = "CPU温度来源："}};
  ComboBox Combo1{*this, "Combo1", {1800, 7230, 7560, 315}, pickOnly("CPU温度来源")};
  Label Label7{*this, "Label7", {240, 7710, 1560, 255}, {.text = "硬盘温度来源："}};
  ComboBox Combo2{*this, "Combo2", {1800, 7650, 7560, 315}, pickOnly("硬盘温度来源")};
  // How the choice stands now.
  Label Label8{*this, "Label8", {240, 8100, 6600, 255}};
  CommandButton Command1{*this, "Command1", {6960, 8460, 1095, 375}, {.text = "应用"}};
  CommandButton Command2{*this, "Command2", {8160, 8460, 1095, 375}, {.text = "关闭"}};
  // The chosen sensors' identities, empty for "自动".
  TextBox Text1{*this, "Text1"};
  TextBox Text2{*this, "Text2"};
  // The list's refresh, at the readings' period, while the window is open.
  Timer Timer1{*this, "Timer1", 8000, false};
  // clang-format on
};

}  // namespace qv
