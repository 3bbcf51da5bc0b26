#include "runtime/wake_up.h"

#include <algorithm>

#include "runtime/program.h"

namespace qv {
namespace {
// Within every system timer's range; a wake-up further off is set again when
// the alarm rings.
constexpr std::int64_t kLongestWaitMs = 24LL * 3600 * 1000;
}  // namespace

void WakeUp::rearm() {
  if (program_.ended() || program_.busy()) return;
  // On a resting desktop each wake-up, with the repaint it brings, is most of
  // what the program costs; timers due close together share one.
  const auto due = program_.timers().nextWake();
  if (!due) {
    stop();
    return;
  }
  const std::int64_t now = program_.timers().now();
  // Most events leave the next wake-up as it was. An alarm set for a time
  // already past has not rung when it should: the machine slept meanwhile
  // (a handler's standby) and it counted only the time awake.
  if (setFor_ == *due && *due > now) return;
  alarm_.set(std::clamp<std::int64_t>(*due - now, 0, kLongestWaitMs));
  setFor_ = *due;
}

void WakeUp::rang() {
  setFor_.reset();
  program_.pump();
  rearm();
}

void WakeUp::resumed() {
  setFor_.reset();
  rearm();
}

void WakeUp::stop() {
  alarm_.stop();
  setFor_.reset();
}

}  // namespace qv
