#pragma once
// The history window: the last ten minutes, hour or day of the four readings
// as plots on one time axis, with their limits as lines; the shown range can
// be saved as a table or copied as a picture.

#include <string>

#include "forms/form1.h"
#include "runtime/form.h"
#include "runtime/plot.h"

namespace qv {

namespace historylook {
// A reading's plot: its name in the corner, white under a border.
inline Design plot(std::string name) {
  return {
      .text = std::move(name), .fore = colours::readout, .back = colours::white, .border = true};
}
inline Design range(std::string text, int value = 0) {
  return {.text = std::move(text), .value = value};
}
}  // namespace historylook

class Form21 : public Form {
 public:
  static constexpr int kNumber = 21;
  explicit Form21(Program& program)
      : Form(program, "Form21",
             {.caption = "历史曲线", .width = 13500, .height = 9300, .icon = "app"}) {}

  // clang-format off
  Label Label1{*this, "Label1", {240, 165, 720, 255}, {.text = "范围："}};
  OptionButton Option1{*this, "Option1", {960, 120, 1200, 300}, historylook::range("10分钟")};
  OptionButton Option2{*this, "Option2", {2280, 120, 1200, 300}, historylook::range("1小时", 1)};
  OptionButton Option3{*this, "Option3", {3600, 120, 1200, 300}, historylook::range("24小时")};
  // Opens the sensors window; its click belongs to that window's feature.
  Label LabelSensors{*this, "LabelSensors", {11760, 165, 1500, 255}, mainlook::link("传感器…")};
  // One plot per reading, on one time axis.
  Plot Plot1{*this, "Plot1", {240, 540, 13020, 1890}, historylook::plot("CPU温度")};
  Plot Plot2{*this, "Plot2", {240, 2550, 13020, 1890}, historylook::plot("硬盘温度")};
  Plot Plot3{*this, "Plot3", {240, 4560, 13020, 1890}, historylook::plot("CPU使用率")};
  Plot Plot4{*this, "Plot4", {240, 6570, 13020, 1890}, historylook::plot("内存使用率")};
  CommandButton Command1{*this, "Command1", {240, 8640, 1200, 435}, {.text = "导出"}};
  CommandButton Command2{*this, "Command2", {1560, 8640, 1440, 435}, {.text = "复制图片"}};
  // What became of the last export or copy.
  Label Label2{*this, "Label2", {3240, 8730, 9960, 255}};
  Label Label3{*this, "Label3"};  // rows of the export under way
  // clang-format on
};

}  // namespace qv
