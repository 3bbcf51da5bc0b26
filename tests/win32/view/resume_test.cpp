// The Win32 view after the machine resumed: the timers that fell due while
// it slept fire at once, not when the system timer set before the sleep
// rings.

#include <windows.h>

#include <gtest/gtest.h>

#include <string_view>

#include "runtime/program.h"
#include "support/fake_platform.h"
#include "ui/win32/view_host.h"

namespace qv {
namespace {

struct Sleeper : Form {
  static constexpr int kNumber = 17;
  explicit Sleeper(Program& p) : Form(p, "Sleeper", {.width = 3000, .height = 2000}) {}
  Timer Timer1{*this, "Timer1", 0, false};
};

// The view's own hidden window, which hears the system's broadcasts.
HWND hostWindow() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM out) {
        wchar_t name[32] = {};
        GetClassNameW(hwnd, name, 32);
        if (std::wstring_view(name) != L"QuorvaneHost") return TRUE;
        *reinterpret_cast<HWND*>(out) = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

TEST(Resume, TheTimersThatFellDueInTheSleepFireAtOnce) {
  test::FakePlatform fake;
  Program program(fake.platform);
  ui::win32::ViewHost view(program);
  program.setHost(&view);
  int ticks = 0;
  Sleeper& f = program.form<Sleeper>();
  f.Timer1.onTick = [&] { ++ticks; };
  program.dispatch([&] {
    f.Timer1.setInterval(60000);
    f.Timer1.start();
  });
  // An hour asleep: the program's clock counted it; the system timer is
  // still a minute off.
  fake.clock.set(fake.clock.monotonicMs() + 3600 * 1000);
  HWND host = hostWindow();
  ASSERT_TRUE(host);
  SendMessageW(host, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
  for (int i = 0; i < 250 && ticks == 0; ++i) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(20);
  }
  EXPECT_EQ(ticks, 1);
  program.setHost(nullptr);
}

}  // namespace
}  // namespace qv
