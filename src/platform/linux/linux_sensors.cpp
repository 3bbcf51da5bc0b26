/*
 * Gathers temperature readings for display. CPU-side sensors come from a thermal scan of the root
 * tree and disk sensors from SysfsDisks. Each becomes a SensorReading with an id, a name, a
 * location and, when plausible, a Celsius value. The automatic CPU choice marks its sensors, and
 * among the disks the hottest one with a reading is marked automatic. choose passes the user's
 * choice on to SysfsThermal and SysfsDisks, which keep it, and the standing methods report whether
 * a chosen sensor is set and whether it has gone missing.
 */
#include "platform/linux/linux_sensors.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

namespace qv::lnx {
namespace {

// Only text is lowered, so prefix must be given in lower case; "core " matches "Core 3".
bool startsWithNoCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// coretemp's "Core 3", k10temp's and zenpower's "Tccd1": a part of the CPU,
// not the whole.
bool perCore(const TemperatureSensor& s) {
  return s.kind == TemperatureSensor::Kind::Hwmon && s.labelled &&
         (startsWithNoCase(s.label, "core ") || startsWithNoCase(s.label, "tccd"));
}

// Nothing chosen is automatic whatever missing says.
ChoiceStanding standing(bool chosen, bool missing) {
  if (!chosen) return ChoiceStanding::automatic;
  return missing ? ChoiceStanding::missing : ChoiceStanding::chosen;
}

}  // namespace

LinuxSensors::LinuxSensors(std::filesystem::path root, SysfsThermal& thermal, SysfsDisks& disks)
    : root_(std::move(root)), thermal_(thermal), disks_(disks) {}

std::optional<std::vector<SensorReading>> LinuxSensors::list() {
  const auto thermal = scanThermalSensors(root_);
  const auto disks = disks_.sensors();
  // nullopt only when both sources fail; if one fails, the other's readings are still listed.
  if (!thermal && !disks) return std::nullopt;
  std::vector<SensorReading> out;
  if (thermal) {
    const CpuChoice choice = chooseCpuSensors(*thermal);
    for (std::size_t i = 0; i < thermal->size(); ++i) {
      const TemperatureSensor& s = (*thermal)[i];
      SensorReading r;
      // Marked when index i is among the sensors of the automatic CPU choice.
      r.automaticCpu =
          std::find(choice.sensors.begin(), choice.sensors.end(), i) != choice.sensors.end();
      if (perCore(s))
        r.kind = SensorReading::Kind::cpuCore;
      else if (r.automaticCpu && !choice.rule->standIn)
        r.kind = SensorReading::Kind::cpuPackage;
      r.id = s.id();
      r.name = s.name();
      // The device name when known, otherwise the entry it was read from.
      r.where = s.device.empty() ? s.entry : s.device;
      // 45500 millidegrees gives 45.5; an implausible value leaves celsius empty.
      if (s.milliC && plausibleCpu(*s.milliC)) r.celsius = static_cast<double>(*s.milliC) / 1000;
      out.push_back(std::move(r));
    }
  }
  if (disks) {
    std::optional<std::size_t> hottest;
    for (const TemperatureSensor& d : *disks) {
      SensorReading r;
      r.kind = SensorReading::Kind::disk;
      r.id = diskIdentity(d);
      r.name = d.driver.empty() ? d.label : d.label + " (" + d.driver + ")";
      r.where = d.device.empty() ? d.entry : d.device;
      if (d.milliC && !d.asleep && plausibleDisk(*d.milliC)) {
        // Rounded to whole degrees by integer division: 42500 gives 43000 / 1000 = 43, and 42499
        // gives 42.
        r.celsius = static_cast<double>((*d.milliC + 500) / 1000);
        // out.size() is the index this reading takes once pushed. With >= the later disk wins a
        // tie, and disks that are asleep or have no plausible reading are never compared.
        if (!hottest || *r.celsius >= *out[*hottest].celsius) hottest = out.size();
      }
      out.push_back(std::move(r));
    }
    // The disks service shows the hottest disk.
    if (hottest) out[*hottest].automaticDisk = true;
  }
  return out;
}

void LinuxSensors::choose(const SensorChoice& choice) {
  thermal_.choose(choice.cpu);
  disks_.choose(choice.disk);
}

ChoiceStanding LinuxSensors::cpuStanding() {
  return standing(thermal_.chosen(), thermal_.chosenMissing());
}

ChoiceStanding LinuxSensors::diskStanding() {
  return standing(disks_.chosen(), disks_.chosenMissing());
}

}  // namespace qv::lnx
