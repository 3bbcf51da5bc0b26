#pragma once
// The program's own log lines (platform/log.h), kept for a test instead of
// going to standard error, for the life of the object.

#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace qv::test {

class CapturedLog {
 public:
  CapturedLog()
      : previous_(setLogSink([this](std::string_view line) {
          std::lock_guard lock(mutex_);
          text_.append(line).append("\n");
        })) {}
  ~CapturedLog() { setLogSink(std::move(previous_)); }
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;

  // The lines since the last take, each with its line break.
  std::string take() {
    std::lock_guard lock(mutex_);
    return std::exchange(text_, {});
  }
  // The same, line by line.
  std::vector<std::string> takeLines() {
    std::vector<std::string> out;
    std::istringstream in(take());
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

 private:
  std::mutex mutex_;
  std::string text_;
  LogSink previous_;
};

}  // namespace qv::test
