#include "platform/linux/logind_power.h"

#include <string>

#include "platform/linux/logind_bus.h"
#include "platform/linux/logind_sleep.h"
#include "platform/log.h"

namespace qv::lnx {

LogindPower::LogindPower(std::chrono::milliseconds sleepBound, std::chrono::milliseconds awakeBound)
    : sleepBound_(sleepBound), awakeBound_(awakeBound) {}

bool LogindPower::powerOff() {
  return act("power off", "CanPowerOff", "PowerOff");
}

bool LogindPower::restart() {
  return act("restart", "CanReboot", "Reboot");
}

// Restarting without asking applications to close needs privileges an
// unprivileged session does not have (logind's reboot ignoring inhibitors, or
// the kernel's reboot call, which this program never makes): the nearest is
// the ordinary restart.
bool LogindPower::restartNow() {
  return act("restart now", "CanReboot", "Reboot");
}

bool LogindPower::suspend() {
  const logind::SleepOutcome outcome = logind::suspendAndWait(sleepBound_, awakeBound_);
  if (!outcome.note.empty()) logLine("suspend " + outcome.note);
  return outcome.accepted;
}

bool LogindPower::act(const char* what, const char* can, const char* method) {
  logind::Bus bus;
  if (!bus.connected()) {
    logLine(std::string(what) + " " + bus.failure());
    return false;
  }
  const auto failure =
      logind::request(bus.connection(), QString::fromLatin1(can), QString::fromLatin1(method));
  if (failure) logLine(std::string(what) + " " + *failure);
  return !failure;
}

}  // namespace qv::lnx
