/*
 * Finds the per-user dry-run log and appends each dry-run line to it, after sending the same text
 * to logLine, so the line reaches standard error or a test's sink as well as the file.
 */
#include "platform/win32/dry_run.h"

#include <shlobj.h>
#include <windows.h>

#include "platform/log.h"

namespace qv::win {

std::wstring dryRunLogPath() {
  PWSTR folder = nullptr;
  std::wstring path;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &folder)))
    path = std::wstring(folder) + L"\\Quorvane";
  // Freed whatever the call returned; on failure the path stays empty.
  CoTaskMemFree(folder);
  if (path.empty()) return {};
  // The result is ignored: the folder usually exists, and if it cannot be made, opening the file
  // below fails.
  CreateDirectoryW(path.c_str(), nullptr);
  return path + L"\\dry-run.log";
}

void logDryRun(const std::string& what) {
  logLine("dry run: " + what);
  const std::string line = "quorvane: dry run: " + what + "\n";
  const std::wstring path = dryRunLogPath();
  if (path.empty()) return;
  // Append access puts each line at the end, and OPEN_ALWAYS creates the file on first use.
  HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace qv::win
