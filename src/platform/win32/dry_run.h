#pragma once
// Where a dry run (platform/dry_run.h) says what it would have done on
// Windows. A Windows program without a console has no standard error to say
// it on, so each line also goes to dry-run.log in the program's folder of the
// user's application data (%APPDATA%\Quorvane), where a person or a test
// finds it.

#include <string>

namespace qv::win {

// Appends "quorvane: dry run: <what>" to the log (and writes it to the
// program's own log, platform/log.h).
void logDryRun(const std::string& what);
// %APPDATA%\Quorvane\dry-run.log, UTF-8; empty when the folder is unknown.
std::wstring dryRunLogPath();

}  // namespace qv::win
