// The user's choice on a system that names its zones and disks (Windows'
// management instance names): the chosen one alone while it is read, else
// everything as without a choice, and the list the sensors window shows.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/listed_sensors.h"

namespace qv {
namespace {

struct Zones : Thermal {
  std::optional<std::vector<ThermalZone>> reading;
  std::optional<std::vector<ThermalZone>> zones() override { return reading; }
};

struct Drives : Disks {
  std::optional<std::vector<DiskTemperature>> reading;
  std::optional<std::vector<DiskTemperature>> temperatures() override { return reading; }
};

std::vector<std::string> names(const std::optional<std::vector<ThermalZone>>& zones) {
  std::vector<std::string> out;
  for (const ThermalZone& z : zones.value()) out.push_back(z.name);
  return out;
}

constexpr const char* kCpu0 = R"(ACPI\ThermalZone\CPUZ_0)";
constexpr const char* kTz0 = R"(ACPI\ThermalZone\TZ00_0)";

TEST(ListedSensors, TheChosenZoneAloneWhileItIsReadElseEveryZoneAsWithoutAChoice) {
  Zones zones;
  Drives drives;
  ListedSensors sensors(zones, drives);
  zones.reading = std::vector<ThermalZone>{{kCpu0, 3232, 0}, {kTz0, 3032, 0}};
  drives.reading = std::vector<DiskTemperature>{{"disk A", 35}, {"disk B", 41}};

  struct Case {
    std::string cpu;
    std::vector<std::string> read;
    ChoiceStanding standing;
  };
  const Case cases[] = {
      {"", {kCpu0, kTz0}, ChoiceStanding::automatic},
      {kCpu0, {kCpu0}, ChoiceStanding::chosen},
      {R"(ACPI\ThermalZone\GONE_0)", {kCpu0, kTz0}, ChoiceStanding::missing},
      // A stored value is only ever compared with the names read.
      {R"(..\..\Windows\System32)", {kCpu0, kTz0}, ChoiceStanding::missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cpu);
    sensors.choose({.cpu = c.cpu, .disk = "disk A"});
    EXPECT_EQ(names(sensors.thermal().zones()), c.read);
    EXPECT_EQ(sensors.cpuStanding(), c.standing);
    const auto disks = sensors.disks().temperatures();
    ASSERT_TRUE(disks && disks->size() == 1);
    EXPECT_EQ(disks->front().celsius, 35);
    EXPECT_EQ(sensors.diskStanding(), ChoiceStanding::chosen);
  }

  // A service that cannot be read says nothing of the choice.
  sensors.choose({.cpu = kTz0});
  EXPECT_TRUE(sensors.thermal().zones());
  zones.reading.reset();
  EXPECT_FALSE(sensors.thermal().zones());
  EXPECT_EQ(sensors.cpuStanding(), ChoiceStanding::chosen);
}

TEST(ListedSensors, TheListNamesEachZoneAndDiskAndMarksTheLastOfEachAsTheAutomaticChoice) {
  Zones zones;
  Drives drives;
  ListedSensors sensors(zones, drives);
  EXPECT_FALSE(sensors.list()) << "no source at all";

  zones.reading = std::vector<ThermalZone>{{kCpu0, 3232, 0}, {kTz0, 3037, 0}};
  drives.reading = std::vector<DiskTemperature>{{"disk A", 41}};
  const auto list = sensors.list();
  ASSERT_TRUE(list && list->size() == 3);
  EXPECT_EQ((*list)[0].id, kCpu0);
  EXPECT_DOUBLE_EQ((*list)[0].celsius.value(), 50.0);
  EXPECT_FALSE((*list)[0].automaticCpu);
  EXPECT_TRUE((*list)[1].automaticCpu);
  EXPECT_DOUBLE_EQ((*list)[1].celsius.value(), 30.5);
  EXPECT_EQ((*list)[2].kind, SensorReading::Kind::disk);
  EXPECT_TRUE((*list)[2].automaticDisk);
}

}  // namespace
}  // namespace qv
