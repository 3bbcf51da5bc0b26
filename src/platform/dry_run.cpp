/*
 * Builds the dry-run host. DryRunHost owns the real HostServices and exposes a Platform that
 * passes through the real clock, thermal, disks, CPU, memory, tray, tone, autostart, settings and
 * sensors, but puts logging services in place of power, process, display power and media. Each of
 * those calls the DryRunLog with a "would …" line and reports success without acting on the
 * machine.
 */
#include "platform/dry_run.h"

#include <cstdlib>
#include <functional>
#include <string_view>
#include <utility>

namespace qv {
namespace {

class DryRunHost : public HostServices {
 public:
  DryRunHost(std::unique_ptr<HostServices> real, const DryRunLog& log)
      : real_(std::move(real)),
        power_(log),
        process_(real_->platform().process, log),
        display_(log),
        media_(log) {}
  Platform& platform() override { return platform_; }
  // A resume is heard as the real services hear it.
  void onResume(std::function<void()> resumed) override { real_->onResume(std::move(resumed)); }

 private:
  // Declaration order matters: real_ is built first, r_ then reads its platform, and platform_
  // comes last so that every reference it stores points at a member already constructed.
  std::unique_ptr<HostServices> real_;
  Platform& r_ = real_->platform();
  DryRunPower power_;
  DryRunProcess process_;
  DryRunDisplayPower display_;
  DryRunMedia media_;
  Platform platform_{r_.clock, r_.thermal, r_.disks,    r_.cpu,    r_.memory,
                     r_.tray,  r_.tone,    process_,    power_,    r_.autostart,
                     display_, media_,     r_.settings, r_.sensors};
};

}  // namespace

bool dryRunRequested() {
  const char* v = std::getenv("QUORVANE_DRY_RUN");
  // Unset, empty and "0" leave dry run off; any other value, "1" or even "no", turns it on.
  return v && *v && std::string_view(v) != "0";
}

std::unique_ptr<HostServices> dryRun(std::unique_ptr<HostServices> real, DryRunLog log) {
  return std::make_unique<DryRunHost>(std::move(real), log);
}

bool DryRunPower::powerOff() {
  log_("would power off");
  return true;
}

bool DryRunPower::restart() {
  log_("would restart");
  return true;
}

bool DryRunPower::restartNow() {
  log_("would restart at once");
  return true;
}

// Returns at once, as after a resume.
bool DryRunPower::suspend() {
  log_("would suspend");
  return true;
}

// Reports Started::yes, so callers carry on as though the command had run.
Started DryRunProcess::run(Command command) {
  log_("would run " + std::string(nameOf(command)));
  return Started::yes;
}

bool DryRunDisplayPower::displayOff() {
  log_("would switch the display off");
  return true;
}

bool DryRunMedia::ejectDrive() {
  log_("would eject the optical drive");
  return true;
}

}  // namespace qv
