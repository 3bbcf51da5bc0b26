#include "sensing/sensor_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "forms/form1.h"
#include "forms/form22.h"
#include "runtime/failure.h"
#include "runtime/program.h"
#include "settings/window_settings.h"

namespace qv {
namespace {

using Kind = SensorReading::Kind;

// What the open window's choosers stand for: the identity behind each item,
// "" for "自动".
struct ChooserIds {
  std::vector<std::string> cpu;
  std::vector<std::string> disk;
};

std::string degrees(double celsius, bool tenths) {
  char out[32];
  if (tenths)
    std::snprintf(out, sizeof out, "%.1f℃", celsius);
  else
    std::snprintf(out, sizeof out, "%.0f℃", std::round(celsius));
  return out;
}

std::string kindText(Kind kind) {
  switch (kind) {
    case Kind::cpuPackage:
      return "CPU";
    case Kind::cpuCore:
      return "CPU核心";
    case Kind::other:
      return "其他";
    case Kind::disk:
      break;
  }
  return "硬盘";
}

// The platform's list, the CPU's sensors first, then the others, then the
// disks, each kind in the platform's order.
std::optional<std::vector<SensorReading>> listed(Program& program) {
  auto list = program.platform().sensors.list();
  if (list)
    std::stable_sort(
        list->begin(), list->end(),
        [](const SensorReading& a, const SensorReading& b) { return a.kind < b.kind; });
  return list;
}

SensorChoice choiceOf(const Form22& f) {
  return {f.Text1.text(), f.Text2.text()};
}

// Whether the services find the chosen sensor in this list: a CPU sensor
// with a reading, a disk whatever it says now.
bool found(const std::vector<SensorReading>& list, const std::string& id, bool disk) {
  return !id.empty() && std::any_of(list.begin(), list.end(), [&](const SensorReading& r) {
    return r.id == id && (disk ? r.kind == Kind::disk : r.kind != Kind::disk && r.celsius);
  });
}

std::string standingText(const std::string& id, bool present) {
  if (id.empty()) return "自动";
  return present ? "所选传感器" : "所选传感器不在，已改用自动";
}

void showList(Form22& f, const std::optional<std::vector<SensorReading>>& list) {
  const std::vector<SensorReading> none;
  const std::vector<SensorReading>& all = list ? *list : none;
  const SensorChoice choice = choiceOf(f);
  const bool cpuChosen = found(all, choice.cpu, false);
  const bool diskChosen = found(all, choice.disk, true);
  for (int k = 0; k < Form22::kRows; ++k) {
    const bool shown = static_cast<std::size_t>(k) < all.size();
    attempt([&] { f.Name[k].setVisible(shown); });
    attempt([&] { f.Reading[k].setVisible(shown); });
    attempt([&] { f.Use[k].setVisible(shown); });
    if (!shown) continue;
    const SensorReading& r = all[static_cast<std::size_t>(k)];
    const bool disk = r.kind == Kind::disk;
    const bool forCpu = cpuChosen ? r.id == choice.cpu : r.automaticCpu;
    const bool forDisk = diskChosen ? r.id == choice.disk : r.automaticDisk;
    std::string use;
    if (forCpu) use = cpuChosen ? "CPU温度（所选）" : "CPU温度（自动）";
    if (forDisk) use = diskChosen ? "硬盘温度（所选）" : "硬盘温度（自动）";
    attempt([&] { f.Name[k].setText(kindText(r.kind) + "  " + r.name); });
    attempt([&] { f.Reading[k].setText(r.celsius ? degrees(*r.celsius, !disk) : "无读数"); });
    attempt([&] { f.Use[k].setText(use); });
  }
  std::string more;
  if (!list)
    more = "找不到温度传感器的来源";
  else if (all.empty())
    more = "没有找到温度传感器";
  else if (all.size() > static_cast<std::size_t>(Form22::kRows))
    more = "另有 " + std::to_string(all.size() - Form22::kRows) + " 个传感器未列出，可在下面选用";
  attempt([&] { f.Label5.setText(more); });
  attempt([&] { f.Label5.setVisible(!more.empty()); });
  attempt([&] {
    f.Label8.setText("CPU温度：" + standingText(choice.cpu, cpuChosen) + "；硬盘温度：" +
                     standingText(choice.disk, diskChosen));
  });
}

// One chooser: "自动", then one item per sensor (names made unique, so that
// each item is told from the others by its text), the chosen one picked; a
// chosen sensor that is missing keeps an item of its own, so that "应用"
// does not drop the choice unasked.
void fillChooser(ComboBox& combo, std::vector<std::string>& ids,
                 const std::vector<SensorReading>& all, bool disks, const std::string& chosen) {
  combo.clearItems();
  ids.clear();
  combo.addItem("自动");
  ids.emplace_back();
  int picked = 0;
  for (const SensorReading& r : all) {
    if ((r.kind == Kind::disk) != disks) continue;
    std::string item = r.name;
    for (int n = 2;
         std::find(combo.items().begin(), combo.items().end(), item) != combo.items().end(); ++n)
      item = r.name + " #" + std::to_string(n);
    if (r.id == chosen) picked = static_cast<int>(ids.size());
    combo.addItem(item);
    ids.push_back(r.id);
  }
  if (!chosen.empty() && picked == 0) {
    picked = static_cast<int>(ids.size());
    combo.addItem("所选传感器（现在不在）");
    ids.push_back(chosen);
  }
  combo.setText(combo.items()[static_cast<std::size_t>(picked)]);
}

std::string idAt(const ComboBox& combo, const std::vector<std::string>& ids) {
  const int i = combo.listIndex();
  if (i < 0 || static_cast<std::size_t>(i) >= ids.size()) fail("no such sensor");
  return ids[static_cast<std::size_t>(i)];
}

void apply(Form22& f) {
  Program& p = f.program();
  ChooserIds& ids = p.state<ChooserIds>();
  attempt([&] { f.Text1.setText(idAt(f.Combo1, ids.cpu)); });
  attempt([&] { f.Text2.setText(idAt(f.Combo2, ids.disk)); });
  saveSettings(f, f.Command1);
  // The services read the new choice from their next reading on.
  p.platform().sensors.choose(choiceOf(f));
  showList(f, listed(p));
}

void attach(Form22& f) {
  Program& p = f.program();
  f.onLoad = [&f] {
    putDefaults(f);
    restoreSettings(f);
  };
  f.Timer1.onTick = [&f, &p] { showList(f, listed(p)); };
  f.Command1.onClick = [&f] { apply(f); };
  f.Command2.onClick = [&f, &p] { p.close(f); };
}

}  // namespace

SensorChoice storedSensorChoice(Program& program) {
  return {ReadSetting(program, sensorChoiceKeys().cpu),
          ReadSetting(program, sensorChoiceKeys().disk)};
}

void openSensorWindow(Program& program) {
  Form22& f = program.form<Form22>();
  const auto list = listed(program);
  const std::vector<SensorReading> all = list.value_or(std::vector<SensorReading>{});
  ChooserIds& ids = program.state<ChooserIds>();
  const SensorChoice choice = choiceOf(f);
  attempt([&] { fillChooser(f.Combo1, ids.cpu, all, false, choice.cpu); });
  attempt([&] { fillChooser(f.Combo2, ids.disk, all, true, choice.disk); });
  showList(f, list);
  f.Timer1.start();
  f.show();
}

void installSensorWindow(Program& program) {
  program.onCreate<Form22>(attach);
  program.onCreate<Form1>([&program](Form1& f) {
    f.F22.onClick = [&program] { openSensorWindow(program); };
    // Before the first reading: the services read the user's sensors from
    // the start.
    attempt([&] { program.platform().sensors.choose(storedSensorChoice(program)); });
  });
}

}  // namespace qv
