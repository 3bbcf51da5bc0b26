/*
 * Builds the sensor report by scanning the hwmon channels and thermal zones below root, then the
 * disks, and choosing among them as the services do. The CPU choice comes from the first matching
 * rule, unless the user's choice names a sensor with a plausible reading. The disk choice is every
 * disk with a reading, or only the chosen disk while it answers. Disks are appended after the
 * thermal sensors in one vector, so a single index names any sensor, and indices from firstDisk on
 * are disks. Output is a summary, an aligned table of every sensor, then the numbered CPU rules.
 */
#include "platform/linux/sensor_report.h"

#include <algorithm>
#include <array>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/linux/sensor_scan.h"

namespace qv::lnx {
namespace {

using Kind = TemperatureSensor::Kind;
using Row = std::array<std::string, 6>;  // use, kind, driver, label, reading, device

// Rounded as the program rounds: CPU readings to tenths (halves away from
// zero), disks to whole degrees.
std::string degrees(std::int64_t milliC, bool tenths) {
  // Whole degrees: adding 500 before dividing rounds halves up, so 45499 gives "45 °C" and 45500
  // gives "46 °C".
  if (!tenths) return std::to_string((milliC + 500) / 1000) + " °C";
  // Rounding is applied to the magnitude, so halves go away from zero: 45650 becomes 457, and
  // -1250 becomes -13.
  const std::int64_t deci = milliC >= 0 ? (milliC + 50) / 100 : -((-milliC + 50) / 100);
  const std::int64_t whole = deci / 10;
  const std::int64_t tenth = deci % 10 < 0 ? -(deci % 10) : deci % 10;
  // For -0.5 °C, deci is -5, whole is 0 and tenth is 5; std::to_string(0) carries no sign, so the
  // minus is added here.
  return (deci < 0 && whole == 0 ? "-" : "") + std::to_string(whole) + "." + std::to_string(tenth) +
         " °C";
}

// Columns are lined up by characters, not bytes: "°" is two.
std::size_t width(const std::string& text) {
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "45.6 °C" has width 7.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string table(const std::vector<Row>& rows) {
  // The widest cell of each column, header row included.
  std::array<std::size_t, 6> widths{};
  for (const Row& row : rows)
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], width(row[i]));
  std::string out;
  for (const Row& row : rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      line += row[i];
      // Every column but the last is padded to its width plus two spaces.
      if (i + 1 < row.size()) line += std::string(widths[i] - width(row[i]) + 2, ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += "  " + line + "\n";
  }
  return out;
}

std::string kindName(Kind kind) {
  switch (kind) {
    case Kind::Hwmon:
      return "hwmon";
    case Kind::Zone:
      return "zone";
    case Kind::Disk:
      break;
  }
  return "disk";
}

// The sensor of `chosen` with the highest reading, the last of equals: the
// one the services hand over last.
std::optional<std::size_t> hottest(const std::vector<TemperatureSensor>& sensors,
                                   const std::vector<std::size_t>& chosen) {
  std::optional<std::size_t> best;
  for (std::size_t i : chosen)
    if (!best || *sensors[i].milliC >= *sensors[*best].milliC) best = i;
  return best;
}

std::string rules() {
  std::string out;
  int n = 0;
  for (const CpuRule& rule : cpuRules()) {
    out += "  " + std::to_string(++n) + ". " + kindName(rule.kind) + " " + std::string(rule.driver);
    // A label of "-" matches only unlabelled channels, and an empty label matches any channel.
    if (rule.label == "-")
      out += ", no label";
    else if (!rule.label.empty())
      out += ", label " + std::string(rule.label);
    out += ": " + std::string(rule.meaning) + "\n";
  }
  return out;
}

}  // namespace

std::string sensorReport(const std::filesystem::path& root, UdisksFallback udisks,
                         const SensorChoice& choice) {
  const auto thermal = scanThermalSensors(root);
  const auto disks = SysfsDisks(root, udisks).sensors();
  std::vector<TemperatureSensor> sensors = thermal.value_or(std::vector<TemperatureSensor>{});
  // Runs before the disks are appended, so the indices it returns stay valid.
  CpuChoice cpu = chooseCpuSensors(sensors);
  // The user's choice, as the services honour it: a sensor with a reading
  // whose identity is the one chosen.
  std::optional<std::size_t> cpuChosen;
  // If several sensors carry the chosen identity, the last one wins.
  for (std::size_t i = 0; i < sensors.size() && !choice.cpu.empty(); ++i)
    if (sensors[i].milliC && plausibleCpu(*sensors[i].milliC) && sensors[i].id() == choice.cpu)
      cpuChosen = i;
  if (cpuChosen) cpu.sensors = {*cpuChosen};
  const std::size_t firstDisk = sensors.size();
  std::vector<std::size_t> readDisks;
  std::optional<std::size_t> diskChosen;
  for (const TemperatureSensor& d : disks.value_or(std::vector<TemperatureSensor>{})) {
    // Records the chosen disk even when it has no reading or is asleep.
    if (!choice.disk.empty() && diskIdentity(d) == choice.disk) diskChosen = sensors.size();
    if (d.milliC && !d.asleep) readDisks.push_back(sensors.size());
    sensors.push_back(d);
  }
  // With the chosen disk at index 5 and readDisks {4, 5}, readDisks becomes {5}. If the chosen
  // disk is asleep, readDisks ends empty and no disk temperature is shown.
  if (diskChosen) {
    const bool answers =
        std::find(readDisks.begin(), readDisks.end(), *diskChosen) != readDisks.end();
    readDisks.clear();
    if (answers) readDisks.push_back(*diskChosen);
  }
  const auto cpuShown = hottest(sensors, cpu.sensors);
  const auto diskShown = hottest(sensors, readDisks);

  std::ostringstream out;
  out << "Temperature sensors below " << root.string() << "\n\n";
  if (cpuShown) {
    const TemperatureSensor& s = sensors[*cpuShown];
    out << "CPU temperature: " << degrees(*s.milliC, true) << " from " << s.name();
    if (cpu.sensors.size() > 1) out << ", the hottest of " << cpu.sensors.size();
    if (cpuChosen)
      out << "\n  chosen by the user in the 传感器 window\n";
    else
      out << "\n  rule " << cpu.rank + 1 << ": " << cpu.rule->meaning << "\n";
  } else {
    out << "CPU temperature: no sensor found; the program shows 0 and \"无\"\n";
  }
  if (!choice.cpu.empty() && !cpuChosen)
    out << "  the sensor chosen in the 传感器 window is missing (" << choice.cpu
        << "); the automatic choice is used\n";
  if (diskShown) {
    const TemperatureSensor& s = sensors[*diskShown];
    out << "Disk temperature: " << degrees(*s.milliC, false) << " from " << s.name() << " ("
        << s.driver << ")";
    if (readDisks.size() > 1) out << ", the hottest of " << readDisks.size() << " disks";
    if (diskChosen) out << ", chosen by the user in the 传感器 window";
    out << "\n";
  } else {
    out << "Disk temperature: no disk reports one\n";
  }
  if (!choice.disk.empty() && !diskChosen)
    out << "  the disk chosen in the 传感器 window is missing (" << choice.disk
        << "); the automatic choice is used\n";
  out << "\n";

  if (!thermal) out << "Neither sys/class/hwmon nor sys/class/thermal can be read.\n";
  if (!disks) out << "sys/block cannot be read.\n";
  std::vector<Row> rows{{"use", "kind", "driver", "label", "reading", "device"}};
  for (std::size_t i = 0; i < sensors.size(); ++i) {
    const TemperatureSensor& s = sensors[i];
    std::string use;
    if (std::find(cpu.sensors.begin(), cpu.sensors.end(), i) != cpu.sensors.end())
      use = i == cpuShown ? "CPU" : "cpu";
    else if (std::find(readDisks.begin(), readDisks.end(), i) != readDisks.end())
      use = i == diskShown ? "DISK" : "disk";
    // The star marks the user's choice even when that sensor is not shown.
    if (i == cpuChosen || i == diskChosen) use += "*";
    std::string reading = "-";
    if (s.asleep)
      reading = "asleep";
    else if (s.milliC)
      reading = degrees(*s.milliC, i < firstDisk);
    else if (s.kind == Kind::Disk && s.driver.empty())
      reading = "no sensor";
    const std::string driver = s.driver.empty() ? "-" : s.driver;
    // A sensor without a device identity shows its class or block entry name.
    rows.push_back({use.empty() ? "-" : use, kindName(s.kind), driver,
                    s.label.empty() ? "-" : s.label, reading,
                    s.device.empty() ? s.entry : s.device});
  }
  if (sensors.empty())
    out << "No temperature sensor found.\n";
  else
    out << table(rows);
  out << "\nCPU, DISK: shown now; cpu, disk: read too, the hottest is shown; *: chosen by\n"
      << "the user.\n"
      << "\nThe CPU sensors are those of the first rule below that a sensor with a\n"
      << "reading matches; the hottest of them is shown. Case does not matter, '-' and\n"
      << "'_' are alike, '*' stands for anything.\n"
      << rules() << "\nIf the CPU or disk temperature shown is not the one you expect, paste\n"
      << "this output into a bug report.\n";
  return out.str();
}

}  // namespace qv::lnx
