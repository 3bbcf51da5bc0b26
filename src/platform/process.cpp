/*
 * Gives each Command the name it is written with in process.h, for the lines the services write.
 */
#include "platform/process.h"

namespace qv {

std::string_view nameOf(Command command) {
  switch (command) {
    case Command::ShutdownNow:
      return "ShutdownNow";
    case Command::Shutdown:
      return "Shutdown";
    case Command::Restart:
      return "Restart";
    case Command::RestartForced:
      return "RestartForced";
    case Command::PowerOptions:
      return "PowerOptions";
    case Command::InternetOptions:
      return "InternetOptions";
    case Command::DateAndTime:
      return "DateAndTime";
    case Command::TaskManager:
      return "TaskManager";
    case Command::SystemProperties:
      return "SystemProperties";
    case Command::AddRemovePrograms:
      return "AddRemovePrograms";
    case Command::Calculator:
      return "Calculator";
  }
  // Reached only by a value that is no enumerator, such as one cast from an integer; the switch
  // keeps no default so that each enumerator must be named.
  return "?";
}

}  // namespace qv
