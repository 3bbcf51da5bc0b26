// The "传感器" window and the user's choice of sensor, in virtual time: the
// list with its marks, "应用" storing the choice and handing it to the
// platform, the readout, the warning and the tooltip following it within one
// period, the choice back after a restart, and nothing listed while the
// window is closed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/countdowns.h"
#include "forms/form1.h"
#include "forms/form22.h"
#include "sensing/sensor_window.h"
#include "support/sim.h"

namespace qv {
namespace {

using Kind = SensorReading::Kind;

std::int32_t deciKelvin(int celsius) {
  return celsius * 10 + 2732;
}

const std::string kTctl = "k10temp|Tctl|/devices/pci0000:00/0000:00:18.3";
const std::string kCcd = "k10temp|Tccd1|/devices/pci0000:00/0000:00:18.3";
const std::string kBoard = "acpitz||/devices/virtual/thermal/thermal_zone0";
const std::string kNvme = "nvme|/devices/pci0000:00/0000:00:1d.0/nvme/nvme0";

// A machine whose automatic choice reads k10temp's Tctl at 50 ℃ while the
// user's CPU die sensor is at 90 ℃.
void machine(test::FakePlatform& fake) {
  fake.sensors.found = std::vector<SensorReading>{
      {Kind::cpuPackage, kTctl, "k10temp/Tctl", "", 50.0, true, false},
      {Kind::cpuCore, kCcd, "k10temp/Tccd1", "", 90.0, false, false},
      {Kind::other, kBoard, "acpitz", "", 27.8, false, false},
      {Kind::disk, kNvme, "nvme0n1 (nvme)", "", 36.0, false, true},
  };
  fake.sensors.cpus = {{kTctl, deciKelvin(50)}, {kCcd, deciKelvin(90)}};
  fake.sensors.disks = {{kNvme, 36}};
  fake.thermal.reading = std::vector<ThermalZone>{{"k10temp/Tctl", deciKelvin(50), 0}};
  fake.disks.set(36);
}

std::vector<std::string> texts(const ControlArray<Label>& column) {
  std::vector<std::string> out;
  for (Label& l : column)
    if (l.visible()) out.push_back(l.text());
  return out;
}

TEST(SensorWindow, TheTrayItemListsEverySensorAndTheChoiceFollowsWithinOnePeriod) {
  test::Sim sim;
  machine(sim.fake);
  sim.start();
  Form1& main = sim.program.form<Form1>();
  sim.advance(8000);
  EXPECT_EQ(main.Label16.text(), "50");

  sim.click(main.F22);
  Form22& f = sim.program.form<Form22>();
  ASSERT_TRUE(f.visible());
  EXPECT_EQ(texts(f.Name), (std::vector<std::string>{"CPU  k10temp/Tctl", "CPU核心  k10temp/Tccd1",
                                                     "其他  acpitz", "硬盘  nvme0n1 (nvme)"}));
  EXPECT_EQ(texts(f.Reading), (std::vector<std::string>{"50.0℃", "90.0℃", "27.8℃", "36℃"}));
  EXPECT_EQ(texts(f.Use),
            (std::vector<std::string>{"CPU温度（自动）", "", "", "硬盘温度（自动）"}));
  EXPECT_EQ(f.Combo1.items(),
            (std::vector<std::string>{"自动", "k10temp/Tctl", "k10temp/Tccd1", "acpitz"}));
  EXPECT_EQ(f.Combo2.items(), (std::vector<std::string>{"自动", "nvme0n1 (nvme)"}));
  EXPECT_EQ(f.Combo1.text(), "自动");

  // The die sensor for the CPU; applied, it is stored and read from the next
  // reading on: the readout, then the warning (limit 72) at its next run.
  sim.run([&] { f.Combo1.pick(2); });
  sim.click(f.Command1);
  EXPECT_EQ(sim.fake.store.get("MyApp", "Startup", "Form22.Text1"), kCcd);
  EXPECT_EQ(sim.fake.store.get("MyApp", "Startup", "Form22.Text2"), "");
  EXPECT_EQ(sim.fake.sensors.choice, (SensorChoice{kCcd, ""}));
  EXPECT_EQ(texts(f.Use),
            (std::vector<std::string>{"", "CPU温度（所选）", "", "硬盘温度（自动）"}));
  sim.advance(8000);
  EXPECT_EQ(main.Label16.text(), "90");
  EXPECT_EQ(main.Label32.text(), "CPU温度：90℃");
  sim.advance(36'000);
  ASSERT_FALSE(sim.fake.tray.balloons.empty());
  EXPECT_EQ(sim.fake.tray.balloons.back().title, "警告(CPU温度)");
  EXPECT_EQ(sim.fake.tray.balloons.back().text, "CPU温度：90℃");

  // The window refreshes at the readings' period while open, never when closed.
  int lists = sim.fake.sensors.lists;
  sim.advance(8000);
  EXPECT_EQ(sim.fake.sensors.lists, lists + 1);
  sim.click(f.Command2);
  EXPECT_EQ(sim.program.existing<Form22>(), nullptr);
  lists = sim.fake.sensors.lists;
  sim.advance(10 * 60'000);
  EXPECT_EQ(sim.fake.sensors.lists, lists);
}

// The over-temperature check (option ticked, shutdown limit 80) reads the
// same readout: the chosen sensor at 90 ℃ opens the countdown at its next run.
TEST(SensorWindow, TheOverTemperatureCheckFollowsTheChoice) {
  test::Sim sim;
  machine(sim.fake);
  sim.fake.store.put("b", "b", "status", "1");
  sim.start();
  sim.advance(36'000);
  EXPECT_EQ(sim.program.existing<Form2>(), nullptr);
  sim.click(sim.program.form<Form1>().F22);
  Form22& f = sim.program.form<Form22>();
  sim.run([&] { f.Combo1.pick(2); });
  sim.click(f.Command1);
  sim.advance(36'000);
  ASSERT_NE(sim.program.existing<Form2>(), nullptr);
  EXPECT_TRUE(sim.program.existing<Form2>()->visible());
}

TEST(SensorWindow, TheChoiceSurvivesARestartAndAMissingSensorFallsBackAndSaysSo) {
  test::Sim sim;
  machine(sim.fake);
  sim.fake.store.put("MyApp", "Startup", "Form22.Text1", kCcd);
  sim.start();
  // Handed over at the start, before any reading.
  ASSERT_FALSE(sim.fake.sensors.choices.empty());
  EXPECT_EQ(sim.fake.sensors.choices.front(), (SensorChoice{kCcd, ""}));
  sim.advance(8000);
  Form1& main = sim.program.form<Form1>();
  EXPECT_EQ(main.Label16.text(), "90");

  // The window shows the stored choice picked.
  sim.click(main.F22);
  Form22& f = sim.program.form<Form22>();
  EXPECT_EQ(f.Combo1.text(), "k10temp/Tccd1");
  EXPECT_EQ(f.Label8.text(), "CPU温度：所选传感器；硬盘温度：自动");

  // The sensor goes: the automatic choice, and the tooltip's line says so.
  sim.fake.sensors.cpus.erase(kCcd);
  sim.fake.sensors.found->erase(sim.fake.sensors.found->begin() + 1);
  sim.advance(16'000);
  EXPECT_EQ(main.Label16.text(), "50");
  const std::string tip = sim.fake.tray.icons[1].tip;
  EXPECT_NE(tip.find("k10temp/Tctl"), std::string::npos) << tip;
  EXPECT_NE(tip.find("（所选传感器不在，已改用自动）"), std::string::npos) << tip;
  EXPECT_EQ(f.Label8.text(), "CPU温度：所选传感器不在，已改用自动；硬盘温度：自动");
  // Opened again, the missing one keeps its item, so "应用" keeps the choice.
  sim.click(f.Command2);
  sim.click(main.F22);
  Form22& again = sim.program.form<Form22>();
  EXPECT_EQ(again.Combo1.text(), "所选传感器（现在不在）");
  sim.click(again.Command1);
  EXPECT_EQ(sim.fake.store.get("MyApp", "Startup", "Form22.Text1"), kCcd);

  // It comes back: used again.
  sim.fake.sensors.cpus[kCcd] = deciKelvin(88);
  sim.advance(8000);
  EXPECT_EQ(main.Label16.text(), "88");
  EXPECT_EQ(sim.fake.tray.icons[1].tip.find("已改用自动"), std::string::npos);
}

}  // namespace
}  // namespace qv
