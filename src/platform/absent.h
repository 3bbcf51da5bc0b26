/*
 * Gives empty implementations of each platform interface for a system without that service. Every
 * query that returns an optional answers nullopt, every action that returns a bool answers false,
 * and calls with no result do nothing, so a caller gets the answer the interface gives for an
 * absent service. The sensor service also reports both sensor choices as automatic, and the
 * process service starts nothing and knows no executable path.
 */
#pragma once
// Services for a system that lacks them: each answers as its interface says
// it does when the service is absent.

#include "platform/platform.h"

namespace qv::absent {

struct NoThermal : Thermal {
  std::optional<std::vector<ThermalZone>> zones() override { return std::nullopt; }
};
struct NoDisks : Disks {
  std::optional<std::vector<DiskTemperature>> temperatures() override { return std::nullopt; }
};
struct NoSensors : Sensors {
  std::optional<std::vector<SensorReading>> list() override { return std::nullopt; }
  // The choice is dropped, which is why both standings below stay automatic whatever the user
  // picked.
  void choose(const SensorChoice&) override {}
  ChoiceStanding cpuStanding() override { return ChoiceStanding::automatic; }
  ChoiceStanding diskStanding() override { return ChoiceStanding::automatic; }
};
struct NoCpuTimes : CpuTimes {
  std::optional<int> processorCount() override { return std::nullopt; }
  std::optional<std::int64_t> systemTime() override { return std::nullopt; }
  std::optional<std::int64_t> idleTime() override { return std::nullopt; }
};
struct NoMemory : Memory {
  std::optional<MemoryStatus> status() override { return std::nullopt; }
};
struct NoTray : Tray {
  bool add(int, const TrayIcon&) override { return false; }
  bool setPicture(int, const std::optional<TrayPicture>&) override { return false; }
  bool setTip(int, const std::string&) override { return false; }
  bool showBalloon(int, const Balloon&) override { return false; }
  bool remove(int) override { return false; }
};
struct NoTone : Tone {
  void beep(int, int) override {}
};
struct NoProcess : Process {
  // Started::no tells the caller that the command was never started.
  Started run(Command) override { return Started::no; }
  std::string executablePath() override { return {}; }
};
struct NoPower : Power {
  bool powerOff() override { return false; }
  bool restart() override { return false; }
  bool restartNow() override { return false; }
  bool suspend() override { return false; }
};
struct NoAutostart : Autostart {
  bool add(const std::string&, const std::string&) override { return false; }
  bool remove(const std::string&) override { return false; }
};
struct NoDisplayPower : DisplayPower {
  bool displayOff() override { return false; }
};
struct NoMedia : Media {
  bool ejectDrive() override { return false; }
};
// With every read nullopt and every write false, each setting reads as unset and nothing the user
// changes is kept.
struct NoSettings : SettingsBackend {
  std::optional<std::string> read(std::string_view, std::string_view, std::string_view) override {
    return std::nullopt;
  }
  bool write(std::string_view, std::string_view, std::string_view, std::string_view) override {
    return false;
  }
};

}  // namespace qv::absent
