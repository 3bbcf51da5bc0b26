#pragma once
// The services of the system the program runs on, made once by main(). Each
// operating system has its own maker (platform/linux/, platform/win32/), so
// that main() names no system's classes.

#include <functional>
#include <memory>

#include "platform/platform.h"

namespace qv {

class HostServices {
 public:
  virtual ~HostServices() = default;
  virtual Platform& platform() = 0;
  // Calls `resumed` on this thread each time the machine wakes from sleep,
  // whether the program asked for the sleep or not. The default hears
  // nothing, for systems whose view hears of the resume itself (Windows'
  // broadcast to every top-level window).
  virtual void onResume(std::function<void()> resumed) { (void)resumed; }
};

// The notification area comes from the view, which owns the desktop's tray.
std::unique_ptr<HostServices> makeHostServices(Tray& tray);

}  // namespace qv
