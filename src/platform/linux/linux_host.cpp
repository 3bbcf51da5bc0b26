// The Linux services behind the program's platform interfaces.

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/dry_run.h"
#include "platform/host.h"
#include "platform/linux/alsa_tone.h"
#include "platform/linux/desktop_tools.h"
#include "platform/linux/ini_settings.h"
#include "platform/linux/linux_clock.h"
#include "platform/linux/linux_display_power.h"
#include "platform/linux/linux_media.h"
#include "platform/linux/linux_process.h"
#include "platform/linux/linux_sensors.h"
#include "platform/linux/logind_power.h"
#include "platform/linux/logind_sleep.h"
#include "platform/linux/proc_cpu.h"
#include "platform/linux/proc_memory.h"
#include "platform/linux/sysfs_disks.h"
#include "platform/linux/sysfs_thermal.h"
#include "platform/linux/xdg_autostart.h"
#include "platform/log.h"

namespace qv {
namespace {

// An empty variable counts as unset, so QUORVANE_SYS_ROOT= falls back to the default just as a
// missing variable does.
std::string environment(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

// Members are initialised in declaration order, and that order is what makes the initialisers
// work: sysRoot_ comes before thermal_, disks_ and sensors_, procRoot_ before cpu_ and memory_,
// and every service before platform_, which holds references to them. Moving a member below one
// that reads it would hand that member an object that has not been constructed yet.
class LinuxHost : public HostServices {
 public:
  explicit LinuxHost(Tray& tray) : tray_(tray) {}
  Platform& platform() override { return platform_; }
  void onResume(std::function<void()> resumed) override {
    // A new call replaces and destroys the previous watch, so only the latest callback is kept.
    resumes_ = std::make_unique<lnx::logind::ResumeWatch>(std::move(resumed));
  }

 private:
  Tray& tray_;
  lnx::LinuxClock clock_;
  // Tests point the sensors at fixture trees standing in for /sys and /proc.
  std::string sysRoot_ = environment("QUORVANE_SYS_ROOT", "/");
  lnx::SysfsThermal thermal_{sysRoot_};
  // udisks is consulted only when reading the real root; against a fixture tree it is switched
  // off.
  lnx::SysfsDisks disks_{sysRoot_,
                         sysRoot_ == "/" ? lnx::UdisksFallback::On : lnx::UdisksFallback::Off};
  lnx::LinuxSensors sensors_{sysRoot_, thermal_, disks_};
  std::string procRoot_ = environment("QUORVANE_PROC_ROOT", "/");
  lnx::ProcCpuTimes cpu_{procRoot_};
  lnx::ProcMemory memory_{procRoot_};
  lnx::AlsaTone tone_;
  lnx::LogindPower power_;
  // Power commands go to logind, the shortcut panel's tools to the desktop's.
  lnx::DesktopTools tools_;
  // The lambda reaches tools_ through this, and tools_ is declared above process_, so it already
  // exists when process_ is built.
  lnx::LinuxProcess process_{power_, [this](Command tool) { return tools_.launch(tool); }};
  lnx::XdgAutostart autostart_;
  lnx::LinuxDisplayPower display_;
  lnx::LinuxMedia media_;
  lnx::IniSettings settings_{lnx::IniSettings::defaultPath()};
  Platform platform_{clock_,   thermal_, disks_,     cpu_,     memory_, tray_,     tone_,
                     process_, power_,   autostart_, display_, media_,  settings_, sensors_};
  // Empty until onResume is called; being declared last, it is destroyed before the services.
  std::unique_ptr<lnx::logind::ResumeWatch> resumes_;
};

}  // namespace

std::unique_ptr<HostServices> makeHostServices(Tray& tray) {
  auto host = std::make_unique<LinuxHost>(tray);
  // In a dry run the real host is wrapped, and the callback writes each reported action to the
  // log.
  if (!dryRunRequested()) return host;
  return dryRun(std::move(host), [](const std::string& what) { logLine("dry run: " + what); });
}

}  // namespace qv
