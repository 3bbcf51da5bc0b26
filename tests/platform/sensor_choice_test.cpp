// The user's choice of sensor on Linux: every sensor listed with what the
// automatic choice takes, a chosen one read instead while it is there, the
// automatic choice while it is not, and a stored choice that is never a path.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "platform/linux/linux_sensors.h"
#include "platform/linux/sensor_report.h"
#include "platform/linux/sysfs_disks.h"
#include "platform/linux/sysfs_thermal.h"
#include "sysfs_tree.h"

namespace qv::lnx {
namespace {

using sysfs_test::machine;
using sysfs_test::SysfsTree;
using namespace std::chrono_literals;
using Kind = SensorReading::Kind;

const std::string kCore1 = "coretemp|Core 1|platform/coretemp.0";
const std::string kCore1Input = "sys/devices/platform/coretemp.0/hwmon/hwmon3/temp3_input";

std::vector<std::string> names(const std::optional<std::vector<ThermalZone>>& zones) {
  std::vector<std::string> out;
  for (const ThermalZone& z : zones.value_or(std::vector<ThermalZone>{})) out.push_back(z.name);
  return out;
}
std::vector<std::string> names(const std::optional<std::vector<DiskTemperature>>& disks) {
  std::vector<std::string> out;
  for (const DiskTemperature& d : disks.value_or(std::vector<DiskTemperature>{}))
    out.push_back(d.name + " " + std::to_string(d.celsius));
  return out;
}

TEST(LinuxSensors, ListsEverySensorWithItsKindAndWhatTheAutomaticChoiceTakes) {
  SysfsTree tree("intel-laptop");
  SysfsThermal thermal(tree.root());
  SysfsDisks disks(tree.root(), UdisksFallback::Off);
  LinuxSensors sensors(tree.root(), thermal, disks);
  const auto list = sensors.list();
  ASSERT_TRUE(list);
  using Row = std::tuple<Kind, std::string, bool, bool>;  // kind, name, for the CPU, for the disk
  std::vector<Row> rows;
  for (const SensorReading& r : *list) {
    rows.emplace_back(r.kind, r.name, r.automaticCpu, r.automaticDisk);
    // Never the hwmonN or thermal_zoneN number in what a choice names.
    EXPECT_EQ(r.id.find("hwmon"), std::string::npos) << r.id;
    EXPECT_EQ(r.id.find("thermal_zone"), std::string::npos) << r.id;
  }
  const std::vector<Row> some{
      {Kind::cpuPackage, "coretemp/Package id 0", true, false},
      {Kind::cpuCore, "coretemp/Core 0", false, false},
      {Kind::cpuCore, "coretemp/Core 1", false, false},
      {Kind::other, "x86_pkg_temp", false, false},
      {Kind::disk, "nvme0n1 (nvme)", false, true},
  };
  for (const Row& row : some)
    EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << std::get<1>(row);
  EXPECT_EQ(std::count_if(list->begin(), list->end(), [](auto& r) { return r.automaticCpu; }), 1);
}

TEST(LinuxSensors, AChosenCpuSensorIsReadWhileItIsThereAndTheAutomaticOneWhileNot) {
  SysfsTree tree("intel-laptop");
  // An hour between scans: a sensor that went quiet is tried again in its old
  // file at every reading.
  SysfsThermal thermal(tree.root(), 1h);
  SysfsDisks disks(tree.root(), UdisksFallback::Off);
  LinuxSensors sensors(tree.root(), thermal, disks);
  EXPECT_EQ(names(thermal.zones()), std::vector<std::string>{"coretemp/Package id 0"});
  EXPECT_EQ(sensors.cpuStanding(), ChoiceStanding::automatic);

  sensors.choose({kCore1, ""});
  EXPECT_EQ(names(thermal.zones()), std::vector<std::string>{"coretemp/Core 1"});
  EXPECT_EQ(sensors.cpuStanding(), ChoiceStanding::chosen);

  // It stops answering: the automatic choice at once, and it says so.
  tree.remove(kCore1Input);
  EXPECT_EQ(names(thermal.zones()), std::vector<std::string>{"coretemp/Package id 0"});
  EXPECT_EQ(sensors.cpuStanding(), ChoiceStanding::missing);
  // It answers again: used again.
  tree.file(kCore1Input, "61000");
  const auto back = thermal.zones();
  EXPECT_EQ(names(back), std::vector<std::string>{"coretemp/Core 1"});
  EXPECT_EQ(back->back().current, 610 + 2732);
  EXPECT_EQ(sensors.cpuStanding(), ChoiceStanding::chosen);

  sensors.choose({});
  EXPECT_EQ(names(thermal.zones()), std::vector<std::string>{"coretemp/Package id 0"});
  EXPECT_EQ(sensors.cpuStanding(), ChoiceStanding::automatic);
}

TEST(LinuxSensors, AChosenCpuSensorThatReturnsElsewhereIsFoundByTheNextScan) {
  SysfsTree tree("intel-laptop");
  SysfsThermal thermal(tree.root(), 0ms);  // every reading scans
  SysfsDisks disks(tree.root(), UdisksFallback::Off);
  LinuxSensors sensors(tree.root(), thermal, disks);
  sensors.choose({kCore1, ""});
  EXPECT_EQ(names(thermal.zones()), std::vector<std::string>{"coretemp/Core 1"});
  // The driver is unloaded, and comes back as another hwmon entry.
  const std::string old = "sys/devices/platform/coretemp.0/hwmon/hwmon3";
  std::filesystem::rename(tree.root() / old, tree.root() / "moved");
  tree.remove("sys/class/hwmon/hwmon3");
  EXPECT_EQ(names(thermal.zones()), std::vector<std::string>{"x86_pkg_temp"});
  EXPECT_EQ(sensors.cpuStanding(), ChoiceStanding::missing);
  std::filesystem::rename(tree.root() / "moved",
                          tree.root() / "sys/devices/platform/coretemp.0/hwmon/hwmon9");
  std::filesystem::create_directory_symlink("../../devices/platform/coretemp.0/hwmon/hwmon9",
                                            tree.root() / "sys/class/hwmon/hwmon9");
  EXPECT_EQ(names(thermal.zones()), std::vector<std::string>{"coretemp/Core 1"});
  EXPECT_EQ(sensors.cpuStanding(), ChoiceStanding::chosen);
}

TEST(LinuxSensors, AChosenDiskIsTheOnlyOneReadWhileItIsThere) {
  SysfsTree tree("nas-five-sata-drivetemp");
  SysfsThermal thermal(tree.root());
  SysfsDisks disks(tree.root(), UdisksFallback::Off, 0ms);
  LinuxSensors sensors(tree.root(), thermal, disks);
  std::string sdb;
  const auto list = sensors.list();
  ASSERT_TRUE(list);
  for (const SensorReading& r : *list)
    if (r.name.starts_with("sdb")) sdb = r.id;
  ASSERT_FALSE(sdb.empty());
  const std::vector<std::string> all{"sdb 25", "sdc 26", "sdd 27", "sde 27", "sda 28"};
  EXPECT_EQ(names(disks.temperatures()), all);

  sensors.choose({"", sdb});
  // Nothing is said to be missing before the scan that looks for it.
  EXPECT_EQ(sensors.diskStanding(), ChoiceStanding::chosen);
  EXPECT_EQ(names(disks.temperatures()), std::vector<std::string>{"sdb 25"});
  EXPECT_EQ(sensors.diskStanding(), ChoiceStanding::chosen);

  tree.remove("sys/block/sdb");  // unplugged
  EXPECT_EQ(names(disks.temperatures()),
            (std::vector<std::string>{"sdc 26", "sdd 27", "sde 27", "sda 28"}));
  EXPECT_EQ(sensors.diskStanding(), ChoiceStanding::missing);
  std::filesystem::copy_symlink(machine("nas-five-sata-drivetemp") / "sys/block/sdb",
                                tree.root() / "sys/block/sdb");
  EXPECT_EQ(names(disks.temperatures()), std::vector<std::string>{"sdb 25"});
  EXPECT_EQ(sensors.diskStanding(), ChoiceStanding::chosen);
}

// A choice comes from the settings file, which anyone may have edited: it is
// compared with the identities a scan found, never opened. A file outside the
// sensor list that reads like a sensor must never be what the program shows,
// whatever the stored text.
TEST(LinuxSensors, NoStoredChoiceMakesTheServicesReadOutsideTheSensorList) {
  SysfsTree tree("intel-laptop");
  tree.file("trap/temp1_input", "99000");
  tree.file("trap/name", "coretemp");
  const std::string trap = (tree.root() / "trap/temp1_input").string();
  std::vector<std::string> hostile{
      trap,
      (tree.root() / "trap").string(),
      "coretemp|Package id 0|" + (tree.root() / "trap").string(),
      "coretemp|temp1|/../../trap",
      "../../../trap/temp1_input",
      "coretemp|Package id 0|/devices/platform/coretemp.0/../../../trap",
      "|||",
      kCore1 + std::string(1, '\0') + "trap",
      "/proc/self/mem",
  };
  std::mt19937 random(29);
  const std::string alphabet = "/.|_- 0123456789abcdefghijklmnopqrstuvwxyzCP\x80\xff";
  for (int n = 0; n < 300; ++n) {
    std::string s(1 + random() % 60, ' ');
    for (char& c : s) c = alphabet[random() % alphabet.size()];
    hostile.push_back(s);
  }
  SysfsThermal thermal(tree.root(), 0ms);
  SysfsDisks disks(tree.root(), UdisksFallback::Off, 0ms);
  LinuxSensors sensors(tree.root(), thermal, disks);
  for (const std::string& id : hostile) {
    SCOPED_TRACE(id);
    sensors.choose({id, id});
    const auto zones = thermal.zones();
    ASSERT_TRUE(zones && !zones->empty());
    EXPECT_EQ(zones->back().name, "coretemp/Package id 0");
    EXPECT_NE(zones->back().current, 990 + 2732);
    EXPECT_EQ(names(disks.temperatures()), std::vector<std::string>{"nvme0n1 36"});
    EXPECT_EQ(sensors.cpuStanding(), ChoiceStanding::missing);
    EXPECT_EQ(sensors.diskStanding(), ChoiceStanding::missing);
  }
}

TEST(SensorReport, MarksTheUsersChoiceAndSaysWhenItIsMissing) {
  const auto root = machine("intel-laptop");
  const std::string chosen = sensorReport(root, UdisksFallback::Off, {kCore1, ""});
  EXPECT_NE(chosen.find("from coretemp/Core 1\n  chosen by the user"), std::string::npos) << chosen;
  EXPECT_NE(chosen.find("CPU*"), std::string::npos) << chosen;
  const std::string missing = sensorReport(root, UdisksFallback::Off, {"gone|x|y", "gone"});
  EXPECT_NE(missing.find("from coretemp/Package id 0"), std::string::npos) << missing;
  EXPECT_NE(missing.find("the sensor chosen in the 传感器 window is missing (gone|x|y)"),
            std::string::npos)
      << missing;
  EXPECT_NE(missing.find("the disk chosen in the 传感器 window is missing"), std::string::npos);
}

}  // namespace
}  // namespace qv::lnx
