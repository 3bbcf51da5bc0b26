#include "platform/linux/linux_process.h"

#include <string>
#include <utility>

#include "platform/linux/self.h"
#include "platform/log.h"

namespace qv::lnx {

LinuxProcess::LinuxProcess(Power& power, Tools tools)
    : power_(power), tools_(std::move(tools)) {}

Started LinuxProcess::run(Command command) {
  // logind answers at once: when it did not take the request, the machine
  // stays up, and the program must know it. The force switch of the
  // shutdown commands has no counterpart for an unprivileged session;
  // logind tells the applications.
  switch (command) {
    case Command::ShutdownNow:
    case Command::Shutdown:
      return power_.powerOff() ? Started::yes : Started::refused;
    case Command::Restart:
    case Command::RestartForced:
      return power_.restart() ? Started::yes : Started::refused;
    case Command::PowerOptions:
    case Command::InternetOptions:
    case Command::DateAndTime:
    case Command::TaskManager:
    case Command::SystemProperties:
    case Command::AddRemovePrograms:
    case Command::Calculator:
      break;
  }
  if (tools_) return tools_(command) ? Started::yes : Started::no;
  logLine("not run: no tools for " + std::string(nameOf(command)));
  return Started::no;
}

std::string LinuxProcess::executablePath() {
  return lnx::executablePath();
}

}  // namespace qv::lnx
