#pragma once
// The program's one wake-up in a real event loop. The view keeps a single
// system timer (the alarm) for the earliest due program timer; this decides
// when it rings and whether it must be set again. In virtual time the tests
// pump the queue themselves and nothing needs it.

#include <cstdint>
#include <optional>

namespace qv {

class Program;

class WakeUp {
 public:
  // The view's system timer.
  class Alarm {
   public:
    virtual ~Alarm() = default;
    // Rings once after `ms` (0 to a day), unless set again or stopped first.
    virtual void set(std::int64_t ms) = 0;
    virtual void stop() = 0;
  };

  WakeUp(Program& program, Alarm& alarm) : program_(program), alarm_(alarm) {}

  // After every handled event: sets the alarm for the program's next wake-up
  // unless it is set for it already and that time is still ahead. While a
  // handler waits (a standby, say) nothing is set; its end comes back here.
  void rearm();
  // The alarm rang: fires the due timers, then sets it for the next wake-up.
  void rang();
  // The machine resumed. The alarm may count awake time only (Qt's timers on
  // Linux) while the program's clock counted the sleep too: set it again, so
  // that the timers that fell due meanwhile fire at once, once each.
  void resumed();
  // The program ended: no wake-up any more.
  void stop();

 private:
  Program& program_;
  Alarm& alarm_;
  std::optional<std::int64_t> setFor_;  // the program time the alarm rings at, while set
};

}  // namespace qv
