#include "platform/log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace qv {
namespace {

// Held while a line is written, so that a sink is never called after it has
// been replaced.
std::mutex& guard() {
  static std::mutex m;
  return m;
}

LogSink& current() {
  static LogSink sink;
  return sink;
}

}  // namespace

void logLine(std::string_view text) {
  std::string line = "quorvane: ";
  line += text;
  std::lock_guard lock(guard());
  if (current()) {
    current()(line);
    return;
  }
  line += '\n';
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

LogSink setLogSink(LogSink sink) {
  std::lock_guard lock(guard());
  return std::exchange(current(), std::move(sink));
}

}  // namespace qv
