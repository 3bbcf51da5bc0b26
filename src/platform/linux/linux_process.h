#pragma once
#include <functional>
#include <string>

#include "platform/power.h"
#include "platform/process.h"

namespace qv::lnx {

// Carries out the program's commands. The shutdown and restart commands go
// to the power service, whose "no" comes back as Started::refused; the tools
// go to `tools` when there is one, and are otherwise not started. Nothing is
// ever started through a shell.
class LinuxProcess : public Process {
 public:
  using Tools = std::function<bool(Command tool)>;

  explicit LinuxProcess(Power& power, Tools tools = {});
  Started run(Command command) override;
  std::string executablePath() override;

 private:
  Power& power_;
  Tools tools_;
};

}  // namespace qv::lnx
