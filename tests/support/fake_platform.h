#pragma once
// A scripted platform for tests: sensor readings are set by the test, every
// call the program makes is recorded, and time is virtual.

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/platform.h"
#include "support/virtual_clock.h"

namespace qv {

// Commands by name in a test's failure.
inline void PrintTo(Command command, std::ostream* out) {
  *out << nameOf(command);
}

}  // namespace qv

namespace qv::test {

// The sensor list and the user's choice. The scripted sensors that a choice
// may name stand beside the readings of the thermal and disks services: a
// chosen one that is there is what they read instead.
struct FakeSensors : Sensors {
  std::optional<std::vector<SensorReading>> found = std::vector<SensorReading>{};
  std::map<std::string, std::int32_t> cpus;  // by id, tenths of a kelvin
  std::map<std::string, int> disks;          // by id, degrees Celsius
  SensorChoice choice;
  std::vector<SensorChoice> choices;
  int lists = 0;
  std::optional<std::vector<SensorReading>> list() override {
    ++lists;
    return found;
  }
  void choose(const SensorChoice& c) override {
    choice = c;
    choices.push_back(c);
  }
  ChoiceStanding cpuStanding() override { return cpuStandingNow(); }
  ChoiceStanding diskStanding() override { return diskStandingNow(); }
  ChoiceStanding cpuStandingNow() const { return standing(choice.cpu, cpus.count(choice.cpu)); }
  ChoiceStanding diskStandingNow() const { return standing(choice.disk, disks.count(choice.disk)); }
  static ChoiceStanding standing(const std::string& id, std::size_t present) {
    if (id.empty()) return ChoiceStanding::automatic;
    return present ? ChoiceStanding::chosen : ChoiceStanding::missing;
  }
};

struct FakeThermal : Thermal {
  std::optional<std::vector<ThermalZone>> reading = std::vector<ThermalZone>{};
  int calls = 0;
  const FakeSensors* sensors = nullptr;
  std::optional<std::vector<ThermalZone>> zones() override {
    ++calls;
    if (sensors && sensors->cpuStandingNow() == ChoiceStanding::chosen)
      return std::vector<ThermalZone>{
          {sensors->choice.cpu, sensors->cpus.at(sensors->choice.cpu), 0}};
    return reading;
  }
  // One zone at the given temperature in tenths of a kelvin.
  void set(std::int32_t deciKelvin) { reading = std::vector<ThermalZone>{{"zone", deciKelvin, 0}}; }
};

struct FakeDisks : Disks {
  std::optional<std::vector<DiskTemperature>> reading = std::vector<DiskTemperature>{};
  int calls = 0;
  const FakeSensors* sensors = nullptr;
  std::optional<std::vector<DiskTemperature>> temperatures() override {
    ++calls;
    if (sensors && sensors->diskStandingNow() == ChoiceStanding::chosen) {
      const int c = sensors->disks.at(sensors->choice.disk);
      return std::vector<DiskTemperature>{{sensors->choice.disk, static_cast<std::int16_t>(c)}};
    }
    return reading;
  }
  // One disk at the given temperature.
  void set(int celsius) {
    reading = std::vector<DiskTemperature>{{"disk", static_cast<std::int16_t>(celsius)}};
  }
};

struct FakeCpu : CpuTimes {
  std::optional<int> processors = 4;
  std::optional<std::int64_t> time = 0;
  std::optional<std::int64_t> idle = 0;
  std::optional<int> processorCount() override { return processors; }
  std::optional<std::int64_t> systemTime() override { return time; }
  std::optional<std::int64_t> idleTime() override { return idle; }
};

struct FakeMemory : Memory {
  std::optional<MemoryStatus> reading = MemoryStatus{};
  std::optional<MemoryStatus> status() override { return reading; }
};

struct FakeTray : Tray {
  enum class Request { add, setPicture, setTip, showBalloon, remove };
  struct Call {
    Request request;
    int id;
    bool accepted;
    // What an add carried; the picture or the tooltip a change carried.
    TrayIcon icon;
  };
  bool available = true;  // a tray host is running
  std::vector<Call> calls;
  std::map<int, TrayIcon> icons;  // what the tray shows now, by id
  std::vector<Balloon> balloons;

  bool add(int id, const TrayIcon& icon) override;
  bool setPicture(int id, const std::optional<TrayPicture>& picture) override;
  bool setTip(int id, const std::string& tip) override;
  bool showBalloon(int id, const Balloon& balloon) override;
  bool remove(int id) override;

  bool present(int id) const { return icons.count(id) != 0; }
  // The tray host restarts and forgets every icon.
  void restartHost() { icons.clear(); }
  // The user acts on an icon.
  void mouse(int id, int button) {
    if (onMouse) onMouse(id, button);
  }
  // The user picks an entry of the menu the tray shows itself.
  void choose(int id, const std::string& item) {
    if (onMenu) onMenu(id, item);
  }

 private:
  bool record(Request request, int id, bool accepted, TrayIcon icon = {});
};

struct FakeTone : Tone {
  std::vector<std::pair<int, int>> tones;  // frequency, length
  void beep(int frequencyHz, int lengthMs) override { tones.emplace_back(frequencyHz, lengthMs); }
};

struct FakeProcess : Process {
  std::vector<Command> runs;
  bool fails = false;    // nothing can be started
  bool refuses = false;  // the system says no, as logind does to a power action
  std::string path = "/opt/quorvane/bin/quorvane";
  Started run(Command command) override {
    runs.push_back(command);
    return refuses ? Started::refused : fails ? Started::no : Started::yes;
  }
  std::string executablePath() override { return path; }
};

struct FakePower : Power {
  std::vector<std::string> calls;
  std::function<void()> whileAsleep;  // runs inside suspend(), as time passing in sleep
  bool refuses = false;
  bool powerOff() override { return record("powerOff"); }
  bool restart() override { return record("restart"); }
  bool restartNow() override { return record("restartNow"); }
  bool suspend() override {
    bool ok = record("suspend");
    if (whileAsleep) whileAsleep();
    return ok;
  }

 private:
  bool record(const char* call) {
    calls.emplace_back(call);
    return !refuses;
  }
};

struct FakeAutostart : Autostart {
  std::vector<std::string> calls;  // "add <name> <path>", "remove <name>"
  bool fails = false;
  bool add(const std::string& name, const std::string& path) override {
    calls.push_back("add " + name + " " + path);
    return !fails;
  }
  bool remove(const std::string& name) override {
    calls.push_back("remove " + name);
    return !fails;
  }
};

struct FakeDisplay : DisplayPower {
  int offs = 0;
  bool fails = false;  // the desktop cannot switch the display off
  bool displayOff() override {
    ++offs;
    return !fails;
  }
};

struct FakeMedia : Media {
  int ejects = 0;
  bool fails = false;  // no optical drive
  bool ejectDrive() override {
    ++ejects;
    return !fails;
  }
};

// The settings store in memory.
struct MemoryStore : SettingsBackend {
  using Key = std::tuple<std::string, std::string, std::string>;
  std::map<Key, std::string> values;
  std::vector<std::string> writes;  // "app/section/key=value", in order
  std::vector<std::string> reads;   // "app/section/key", in order
  bool readsFail = false;
  bool writesFail = false;
  // How many writes each commit carried, for the commits that carried any:
  // one handler's writes are one batch.
  std::vector<std::size_t> batches;

  std::optional<std::string> read(std::string_view app, std::string_view section,
                                  std::string_view key) override;
  bool write(std::string_view app, std::string_view section, std::string_view key,
             std::string_view value) override;
  void hold() override { held = writes.size(); }
  bool commit() override {
    if (writes.size() > held) batches.push_back(writes.size() - held);
    held = writes.size();
    return true;
  }
  void put(const std::string& app, const std::string& section, const std::string& key,
           const std::string& value) {
    values[{app, section, key}] = value;
  }
  std::optional<std::string> get(const std::string& app, const std::string& section,
                                 const std::string& key) const;

 private:
  std::size_t held = 0;
};

struct FakePlatform {
  FakePlatform() {
    thermal.sensors = &sensors;
    disks.sensors = &sensors;
  }
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;
  FakeSensors sensors;
  VirtualClock clock;
  FakeThermal thermal;
  FakeDisks disks;
  FakeCpu cpu;
  FakeMemory memory;
  FakeTray tray;
  FakeTone tone;
  FakeProcess process;
  FakePower power;
  FakeAutostart autostart;
  FakeDisplay display;
  FakeMedia media;
  MemoryStore store;
  Platform platform{clock,   thermal, disks,     cpu,     memory, tray,  tone,
                    process, power,   autostart, display, media,  store, sensors};
};

}  // namespace qv::test
