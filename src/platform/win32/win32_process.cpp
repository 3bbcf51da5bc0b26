/*
 * Turns each Command into a fixed command line and window style and starts it with CreateProcessW.
 * run takes the line from commandLine and hands it to startProgram, which converts it to wide
 * text, maps the style to a show state and resolves the program file with programOf against the
 * system folder before starting the line unchanged. Nothing waits for the started program, so its
 * handles are closed at once.
 */
#include "platform/win32/win32_process.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/win32/wide_text.h"

namespace qv::win {
namespace {

// The program's window styles are the system's show states 0, 1 and 2.
std::optional<WORD> showState(int windowStyle) {
  // Any other style gives nullopt, which startProgram turns into Started::no.
  switch (windowStyle) {
    case windowstyle::hidden:
      return SW_HIDE;
    case windowstyle::normal:
      return SW_SHOWNORMAL;
    case windowstyle::minimized:
      return SW_SHOWMINIMIZED;
    default:
      return std::nullopt;
  }
}

std::wstring systemFolder() {
  std::vector<wchar_t> buffer(MAX_PATH);
  UINT n = GetSystemDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
  // When the buffer is too small the call returns the size needed, counting the terminating null,
  // so the second call gets exactly that many elements.
  if (n >= buffer.size()) {
    buffer.resize(n);
    n = GetSystemDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
  }
  // A failure (zero) or a result still too long gives an empty folder, which programOf takes as no
  // folder to find bare names in.
  return n > 0 && n < buffer.size() ? std::wstring(buffer.data(), n) : std::wstring();
}

}  // namespace

// The restart of timed action 1 names the program by its path and carries no
// force switch; the other power commands name the bare program and force
// applications closed.
CommandLine commandLine(Command command) {
  using namespace windowstyle;
  switch (command) {
    case Command::ShutdownNow:
      return {"shutdown -s -t 0 -f", minimized};
    case Command::Shutdown:
      return {"shutdown -s -f -t 0", hidden};
    case Command::Restart:
      return {"c:\\windows\\system32\\shutdown.exe /r /t 0", minimized};
    case Command::RestartForced:
      return {"shutdown -r -f -t 0", hidden};
    case Command::PowerOptions:
      return {"Rundll32.exe Shell32.dll,Control_RunDLL powercfg.cpl", minimized};
    case Command::InternetOptions:
      return {"Rundll32.exe Shell32.dll,Control_RunDLL inetcpl.cpl", minimized};
    case Command::DateAndTime:
      return {"Rundll32.exe Shell32.dll,Control_RunDLL Timedate.cpl", minimized};
    case Command::TaskManager:
      return {"taskmgr.exe", normal};
    case Command::SystemProperties:
      return {"Rundll32.exe Shell32.dll,Control_RunDLL sysdm.cpl", minimized};
    case Command::AddRemovePrograms:
      return {"Rundll32.exe Shell32.dll,Control_RunDLL appwiz.cpl", minimized};
    case Command::Calculator:
      return {"calc", minimized};
  }
  // Reached only by a value that is no enumerator; the empty text makes startProgram return
  // Started::no.
  return {};
}

std::optional<std::wstring> programOf(std::wstring_view line, std::wstring_view systemFolder) {
  std::wstring_view program;
  // A quoted program runs to the next quote, so "C:\Tools\x.exe" a gives C:\Tools\x.exe; an
  // unclosed quote names no program.
  if (!line.empty() && line.front() == L'"') {
    const std::size_t end = line.find(L'"', 1);
    if (end == std::wstring_view::npos) return std::nullopt;
    program = line.substr(1, end - 1);
  } else {
    // Otherwise the program is the text up to the first space or tab, or the whole line when there
    // is none.
    program = line.substr(0, line.find_first_of(L" \t"));
  }
  if (program.empty()) return std::nullopt;
  // A separator or drive colon marks a path, kept as written: c:\windows\system32\shutdown.exe /r
  // /t 0 gives that path.
  if (program.find_first_of(L"\\/:") != std::wstring_view::npos) return std::wstring(program);
  if (systemFolder.empty()) return std::nullopt;
  std::wstring path = std::wstring(systemFolder) + L"\\" + std::wstring(program);
  // With the folder C:\Windows\System32, calc gives C:\Windows\System32\calc.exe, while
  // Rundll32.exe already has an extension and keeps it.
  if (program.find(L'.') == std::wstring_view::npos) path += L".exe";
  return path;
}

Started Win32Process::run(Command command) {
  const CommandLine line = commandLine(command);
  return startProgram(std::string(line.text), line.windowStyle);
}

Started startProgram(const std::string& commandLine, int windowStyle) {
  auto line = wide(commandLine);
  auto show = showState(windowStyle);
  // An unconvertible or empty line, or a style with no show state, starts nothing.
  if (!line || line->empty() || !show) return Started::no;
  const auto program = programOf(*line, systemFolder());
  if (!program) return Started::no;
  // CreateProcessW may write into the command line it is given.
  std::vector<wchar_t> buffer(line->begin(), line->end());
  buffer.push_back(L'\0');
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = *show;
  PROCESS_INFORMATION started{};
  // The program is named, so nothing is searched; the line goes as it is.
  if (!CreateProcessW(program->c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started))
    return Started::no;
  // Closing the handles does not stop the process; nothing here needs them once it has started.
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return Started::yes;
}

std::string Win32Process::executablePath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    // The call returns the buffer's size when the path was cut short, so only a count below the
    // size is a whole path; otherwise the buffer doubles from MAX_PATH until it reaches 32768
    // elements.
    DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) {
      std::string path = narrow(std::wstring_view(buffer.data(), n));
      std::replace(path.begin(), path.end(), '\\', '/');
      return path;
    }
    if (buffer.size() >= 32768) return {};
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace qv::win
