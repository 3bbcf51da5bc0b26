#pragma once
// Suspend through logind, returning only after the machine has resumed; and
// hearing of every resume.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace qv::lnx::logind {

struct SleepOutcome {
  bool accepted = false;  // logind took the request
  std::string note;       // the end of a line for standard error; empty when all went well
};

// Asks logind to suspend and waits for its PrepareForSleep(true) and then
// PrepareForSleep(false). The wait is bounded: without PrepareForSleep(true)
// within `sleepBound` of the request no sleep is assumed to come; once asleep,
// at most `awakeBound` of awake time (a monotonic clock, which stands still
// while the machine sleeps) passes before giving up on the resume.
//
// The calling thread runs no events meanwhile: none of its timers fires and
// no input is handled until this returns.
SleepOutcome suspendAndWait(std::chrono::milliseconds sleepBound,
                            std::chrono::milliseconds awakeBound);

// Calls `resumed` on the thread that made it each time logind announces a
// resume (PrepareForSleep(false)), whether this program asked for the sleep
// or not, for as long as it lives. It keeps a connection to the system bus
// that carries nothing but that signal, so it costs no wake-up at rest.
// Without a system bus or logind it hears nothing.
class ResumeListener;
class ResumeWatch {
 public:
  explicit ResumeWatch(std::function<void()> resumed);
  ~ResumeWatch();
  ResumeWatch(const ResumeWatch&) = delete;
  ResumeWatch& operator=(const ResumeWatch&) = delete;

  // Whether it follows logind's signal.
  bool listening() const;

 private:
  std::unique_ptr<ResumeListener> listener_;
};

}  // namespace qv::lnx::logind
