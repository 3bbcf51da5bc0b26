#pragma once
#include <filesystem>

#include "platform/linux/sysfs_disks.h"
#include "platform/linux/sysfs_thermal.h"
#include "platform/sensors.h"

namespace qv::lnx {

// Every hwmon channel, thermal zone and disk below root, and the user's
// choice handed to the thermal and disks services that read them. A choice
// is an identity (TemperatureSensor::id(), diskIdentity()) that the services
// only compare with what their scans found: never a path.
class LinuxSensors : public Sensors {
 public:
  LinuxSensors(std::filesystem::path root, SysfsThermal& thermal, SysfsDisks& disks);
  std::optional<std::vector<SensorReading>> list() override;
  void choose(const SensorChoice& choice) override;
  ChoiceStanding cpuStanding() override;
  ChoiceStanding diskStanding() override;

 private:
  std::filesystem::path root_;
  SysfsThermal& thermal_;
  SysfsDisks& disks_;
};

}  // namespace qv::lnx
