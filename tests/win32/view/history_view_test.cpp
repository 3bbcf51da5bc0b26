// The history window with real windows: each plot is an owner-drawn child
// whose text is its description, the mouse over it reaches the model, a new
// sample repaints the plots and not the window, and the plots copy to the
// clipboard as a bitmap.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "forms/form1.h"
#include "forms/form21.h"
#include "platform/win32/wide_text.h"
#include "pump.h"
#include "runtime/plot.h"
#include "support/sim.h"
#include "ui/win32/form_view.h"
#include "ui/win32/view_host.h"

namespace qv {
namespace {

LRESULT CALLBACK countErases(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR data) {
  if (message == WM_ERASEBKGND) ++*reinterpret_cast<int*>(data);
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

TEST(HistoryView, PlotsAreDrawnDescribedHoveredAndCopied) {
  test::Sim sim;
  ui::win32::ViewHost view(sim.program);
  sim.program.setHost(&view);
  sim.fake.thermal.set(2732 + 450);
  sim.fake.disks.set(38);
  sim.start();
  sim.advance(30 * 60'000);
  sim.click(sim.program.form<Form1>().F67);
  Form21& f = sim.program.form<Form21>();
  ui::win32::FormView* history = view.view(f);
  ASSERT_TRUE(history && history->window());
  test::pumpMessages();

  HWND plot = history->widget(f.Plot1);
  ASSERT_TRUE(plot);
  wchar_t text[256] = {};
  GetWindowTextW(plot, text, 256);
  EXPECT_EQ(win::narrow(text), f.Plot1.description());
  EXPECT_EQ(f.Plot1.description(), "CPU温度：当前 45℃，最低 45℃，最高 45℃");

  // The mouse at the right end of the axis: the newest sample.
  RECT client;
  GetClientRect(plot, &client);
  HDC dc = GetDC(plot);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  ReleaseDC(plot, dc);
  const int x = client.right - MulDiv(kPlotMargins.right, dpi, 96) - 1;
  SendMessageW(plot, WM_MOUSEMOVE, 0, MAKELPARAM(x, client.bottom / 2));
  ASSERT_TRUE(f.Plot1.hovered().has_value());
  EXPECT_EQ(f.Plot1.hovered()->value, 45);

  // A new sample repaints the plots without erasing the window.
  int erases = 0;
  SetWindowSubclass(history->window(), &countErases, 1, reinterpret_cast<DWORD_PTR>(&erases));
  sim.advance(8'000);
  test::pumpMessages();
  EXPECT_EQ(erases, 0);
  RemoveWindowSubclass(history->window(), &countErases, 1);

  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  sim.click(f.Command2);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_EQ(f.Label2.text(), "图片已复制到剪贴板");
}

}  // namespace
}  // namespace qv
