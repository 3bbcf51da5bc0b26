#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/process.h"

namespace qv::win {

// How a started program's window first appears: the window styles the
// program asks for, which are the system's show states.
namespace windowstyle {
inline constexpr int hidden = 0;
inline constexpr int normal = 1;     // normal, with the input focus
inline constexpr int minimized = 2;  // minimized, with the input focus
}  // namespace windowstyle

// A command as Windows is asked for it: a command line, started exactly as
// written, and the window style of the program it starts.
struct CommandLine {
  std::string_view text;
  int windowStyle;
  friend bool operator==(const CommandLine&, const CommandLine&) = default;
};

CommandLine commandLine(Command command);

// Starts the program's commands as their command lines, each as a process
// of its own, without waiting; a power command only starts the system's
// shutdown program, so its outcome is never known here.
class Win32Process : public Process {
 public:
  Started run(Command command) override;
  // With forward slashes, as every path the program handles is written.
  std::string executablePath() override;
};

// Starts `line` as a process of its own (CreateProcessW, no command
// interpreter) in the window style asked for, without waiting.
Started startProgram(const std::string& line, int windowStyle);

// The program file a command line starts. Left to itself, CreateProcessW
// looks for a bare name ("calc", "shutdown") in this program's folder and the
// current one before the system's, where anyone may have put a program of
// that name: the lines name the system's own tools, so a bare name is taken
// from `systemFolder` only, with ".exe" added when it has no extension. A
// program named by its path keeps it. Nullopt when the line names none.
std::optional<std::wstring> programOf(std::wstring_view line, std::wstring_view systemFolder);

}  // namespace qv::win
