#pragma once
// The user's choice of sensor for a system whose services read every zone
// and every disk at once and name each by a name that stays the same from
// run to run (Windows' management instance names): the chosen one is picked
// from what they read, by its name.

#include "platform/disks.h"
#include "platform/sensors.h"
#include "platform/thermal.h"

namespace qv {

class ListedSensors : public Sensors {
 public:
  ListedSensors(Thermal& thermal, Disks& disks) : thermal_(*this, thermal), disks_(*this, disks) {}
  ListedSensors(const ListedSensors&) = delete;
  ListedSensors& operator=(const ListedSensors&) = delete;

  // The services as the program reads them: the chosen zone or disk alone
  // while it is there, else everything, as without a choice.
  Thermal& thermal() { return thermal_; }
  Disks& disks() { return disks_; }

  std::optional<std::vector<SensorReading>> list() override;
  void choose(const SensorChoice& choice) override { choice_ = choice; }
  ChoiceStanding cpuStanding() override { return thermal_.standing; }
  ChoiceStanding diskStanding() override { return disks_.standing; }

 private:
  struct ChosenThermal : Thermal {
    ChosenThermal(ListedSensors& o, Thermal& a) : owner(o), all(a) {}
    std::optional<std::vector<ThermalZone>> zones() override;
    ListedSensors& owner;
    Thermal& all;
    ChoiceStanding standing = ChoiceStanding::automatic;
  };
  struct ChosenDisks : Disks {
    ChosenDisks(ListedSensors& o, Disks& a) : owner(o), all(a) {}
    std::optional<std::vector<DiskTemperature>> temperatures() override;
    ListedSensors& owner;
    Disks& all;
    ChoiceStanding standing = ChoiceStanding::automatic;
  };

  SensorChoice choice_;
  ChosenThermal thermal_;
  ChosenDisks disks_;
};

}  // namespace qv
