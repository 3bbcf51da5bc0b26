#include "platform/listed_sensors.h"

#include <algorithm>
#include <utility>

namespace qv {
namespace {

// The one of `all` named `chosen`, the last of equals; `standing` says how the
// choice stood.
template <class T>
std::optional<std::vector<T>> pick(std::optional<std::vector<T>> all, const std::string& chosen,
                                   ChoiceStanding& standing) {
  if (chosen.empty()) {
    standing = ChoiceStanding::automatic;
    return all;
  }
  // A service that cannot be read says nothing of the chosen sensor.
  if (!all) return all;
  const auto it =
      std::find_if(all->rbegin(), all->rend(), [&](const T& one) { return one.name == chosen; });
  if (it == all->rend()) {
    standing = ChoiceStanding::missing;
    return all;
  }
  standing = ChoiceStanding::chosen;
  return std::vector<T>{*it};
}

}  // namespace

std::optional<std::vector<ThermalZone>> ListedSensors::ChosenThermal::zones() {
  return pick(all.zones(), owner.choice_.cpu, standing);
}

std::optional<std::vector<DiskTemperature>> ListedSensors::ChosenDisks::temperatures() {
  return pick(all.temperatures(), owner.choice_.disk, standing);
}

std::optional<std::vector<SensorReading>> ListedSensors::list() {
  const auto zones = thermal_.all.zones();
  const auto disks = disks_.all.temperatures();
  if (!zones && !disks) return std::nullopt;
  std::vector<SensorReading> out;
  if (zones) {
    for (const ThermalZone& z : *zones) {
      SensorReading r;
      r.id = r.name = r.where = z.name;
      r.celsius = (z.current - 2732) / 10.0;
      out.push_back(std::move(r));
    }
    // The program shows the last zone.
    if (!zones->empty()) out.back().automaticCpu = true;
  }
  if (disks) {
    for (const DiskTemperature& d : *disks) {
      SensorReading r;
      r.kind = SensorReading::Kind::disk;
      r.id = r.name = r.where = d.name;
      r.celsius = d.celsius;
      out.push_back(std::move(r));
    }
    if (!disks->empty()) out.back().automaticDisk = true;
  }
  return out;
}

}  // namespace qv
