#pragma once
// QUORVANE_DRY_RUN=1: nothing is done to the machine. Each system's maker of
// the services applies it once, to all of them, so that no service has to
// remember it: the services that act on the machine (power, started
// programs, the display, the optical drive) are replaced by stand-ins that
// say what they would do and report it done. The sensors, the tray, the
// tone, the settings store and the autostart entry stay real: they read the
// machine, or keep the user's own records.

#include <functional>
#include <memory>
#include <string>

#include "platform/host.h"

namespace qv {

// True when QUORVANE_DRY_RUN is set to anything but "" or "0".
bool dryRunRequested();

// Told each thing a stand-in would have done ("would power off").
using DryRunLog = std::function<void(const std::string& what)>;

// `real`'s services with the acting ones replaced by stand-ins.
std::unique_ptr<HostServices> dryRun(std::unique_ptr<HostServices> real, DryRunLog log);

// The stand-ins, named so that a test can tell that a service is one.
class DryRunPower : public Power {
 public:
  explicit DryRunPower(DryRunLog log) : log_(std::move(log)) {}
  bool powerOff() override;
  bool restart() override;
  bool restartNow() override;
  bool suspend() override;

 private:
  DryRunLog log_;
};

class DryRunProcess : public Process {
 public:
  DryRunProcess(Process& real, DryRunLog log) : real_(real), log_(std::move(log)) {}
  Started run(Command command) override;
  // Reads the machine only: the real answer.
  std::string executablePath() override { return real_.executablePath(); }

 private:
  Process& real_;
  DryRunLog log_;
};

class DryRunDisplayPower : public DisplayPower {
 public:
  explicit DryRunDisplayPower(DryRunLog log) : log_(std::move(log)) {}
  bool displayOff() override;

 private:
  DryRunLog log_;
};

class DryRunMedia : public Media {
 public:
  explicit DryRunMedia(DryRunLog log) : log_(std::move(log)) {}
  bool ejectDrive() override;

 private:
  DryRunLog log_;
};

}  // namespace qv
