#pragma once
// The services' own lines: what they could not do, and in a dry run what
// they would have done. Each is "quorvane: " and the text, on standard error,
// unless a test has asked for them.

#include <functional>
#include <string_view>

namespace qv {

void logLine(std::string_view text);

// Receives each whole line, without its line break.
using LogSink = std::function<void(std::string_view line)>;
// Sends the lines to `sink` from now on (an empty one: standard error again)
// and returns the sink it replaces. Lines may come from any thread.
LogSink setLogSink(LogSink sink);

}  // namespace qv
