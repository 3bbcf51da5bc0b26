#pragma once
#include <string>
#include <string_view>

namespace qv {

// What the program asks the system to start: its power commands and the
// tools of the shortcut panel. Each system's process service says how it
// carries out each one; a switch over them names every case, so that a
// command added here fails to build until every system has it.
enum class Command {
  // Power.
  ShutdownNow,    // the timed actions without a prompt
  Shutdown,       // countdowns and the power-off dialog
  Restart,        // timed action 1 and Form10
  RestartForced,  // the power-off dialog
  // Tools of the shortcut panel.
  PowerOptions,
  InternetOptions,
  DateAndTime,
  TaskManager,  // in a normal window; the other tools start minimized
  SystemProperties,
  AddRemovePrograms,
  Calculator,
};

// The command's name as written above, for the lines the services write.
std::string_view nameOf(Command command);

// What became of a command.
enum class Started {
  yes,      // started; for a power command, the system took the request
  no,       // nothing could be started
  refused,  // a power command the system answered with no: the machine stays up
};

class Process {
 public:
  virtual ~Process() = default;
  // Starts one of the program's commands without waiting for it. Where a
  // power command only starts a program (Windows), its outcome is unknown
  // and never `refused`.
  virtual Started run(Command command) = 0;
  // The real path of the running executable; empty when unknown.
  virtual std::string executablePath() = 0;
};

}  // namespace qv
