#pragma once
// Every temperature sensor the machine has, for the window that lists them,
// and the user's own choice of the sensor behind "CPU温度" and "硬盘温度",
// which the thermal and disks services honour.

#include <optional>
#include <string>
#include <vector>

namespace qv {

struct SensorReading {
  // In the order the window lists them.
  enum class Kind { cpuPackage, cpuCore, other, disk };
  Kind kind = Kind::other;
  // What a choice names: stable from run to run (never a number the system
  // hands out in probe order).
  std::string id;
  std::string name;               // as the user sees it: "coretemp/Package id 0", "sda"
  std::string where;              // where it was found, for the curious: a path, an instance
  std::optional<double> celsius;  // nullopt: no reading now (asleep, silent)
  // The automatic choice takes it for "CPU温度" / "硬盘温度".
  bool automaticCpu = false;
  bool automaticDisk = false;
};

// What the user chose; an empty id is the automatic choice.
struct SensorChoice {
  std::string cpu;
  std::string disk;
  friend bool operator==(const SensorChoice&, const SensorChoice&) = default;
};

// How a choice stands: the automatic one, the chosen sensor, or the automatic
// one because the chosen sensor is not there.
enum class ChoiceStanding { automatic, chosen, missing };

class Sensors {
 public:
  virtual ~Sensors() = default;
  // Every temperature sensor, scanned now with its reading. Costly: only for
  // a window that shows them. nullopt when there is no sensor source at all.
  virtual std::optional<std::vector<SensorReading>> list() = 0;
  // From the next reading on, the thermal and disks services read the chosen
  // sensors; an id that names no sensor found leaves the automatic choice.
  virtual void choose(const SensorChoice& choice) = 0;
  // How the CPU's and the disk's choice stood at their last reading
  // (automatic when the service is absent).
  virtual ChoiceStanding cpuStanding() = 0;
  virtual ChoiceStanding diskStanding() = 0;
};

}  // namespace qv
