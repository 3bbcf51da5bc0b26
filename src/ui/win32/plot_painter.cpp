/*
 * Draws a plot model onto a GDI device context, and adds three window helpers built on that
 * drawing: hover tracking, a save dialog that writes text, and copying plots to the clipboard.
 * drawPlot works out an inner rectangle inside the margins and draws the grid and tick labels
 * around it. It then clips to that rectangle for limit lines, the curve, limit labels and the
 * hover marker, and writes the title and hover text above it. The hover subclass maps the mouse to
 * the same rectangle through inner(), so what is drawn and what is hit agree. copyPlots renders
 * each plot with drawPlot into one memory bitmap.
 */
#include "ui/win32/plot_painter.h"

#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>

#include "platform/win32/wide_text.h"
#include "runtime/plot.h"
#include "ui/win32/look.h"

namespace qv::ui::win32 {
namespace {

// Converts a length given for 96 DPI, the Windows baseline, to the target DPI; MulDiv rounds, so 6
// pixels at 144 DPI become 9.
int scaled(int pixels, int dpi) {
  return MulDiv(pixels, dpi, 96);
}

RECT inner(const RECT& area, int dpi) {
  const PlotMargins& m = kPlotMargins;
  return {area.left + scaled(m.left, dpi), area.top + scaled(m.top, dpi),
          area.right - scaled(m.right, dpi), area.bottom - scaled(m.bottom, dpi)};
}

// Treats plot.x and plot.y as fractions of the rectangle's width and height, rounded to the
// nearest pixel, with y counted up from the bottom because screen y grows downward; with left 50
// and width 400, an x of 0.25 gives 150.
POINT at(const RECT& r, const Plot& plot, std::int64_t time, double value) {
  const double w = r.right - r.left, h = r.bottom - r.top;
  return {r.left + static_cast<LONG>(plot.x(time) * w + 0.5),
          r.bottom - static_cast<LONG>(plot.y(value) * h + 0.5)};
}

void line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

// DT_VCENTER only takes effect with DT_SINGLELINE, and DT_NOPREFIX shows an ampersand as itself
// instead of underlining the next character.
void text(HDC dc, const std::string& s, RECT r, UINT format, COLORREF colour) {
  const std::wstring w = win::shown(s);
  SetTextColor(dc, colour);
  DrawTextW(dc, w.c_str(), static_cast<int>(w.size()), &r, format | DT_SINGLELINE | DT_NOPREFIX);
}

int textWidth(HDC dc, const std::string& s) {
  const std::wstring w = win::shown(s);
  SIZE size{};
  GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
  return size.cx;
}

// A pen made for one drawing and deleted after it.
struct Pen {
  // The previous pen is kept and put back by the destructor before deleting, because GDI does not
  // delete a pen that is still selected; braces around each Pen end it before the next is made.
  Pen(HDC dc, int style, int width, COLORREF colour)
      : dc_(dc), pen_(CreatePen(style, width, colour)), old_(SelectObject(dc, pen_)) {}
  ~Pen() {
    SelectObject(dc_, old_);
    DeleteObject(pen_);
  }
  Pen(const Pen&) = delete;
  Pen& operator=(const Pen&) = delete;
  HDC dc_;
  HPEN pen_;
  HGDIOBJ old_;
};

// Owned by the subclass and deleted at WM_NCDESTROY; dpi is a reference, so the caller's int must
// outlive the window.
struct Hover {
  const int& dpi;
  std::function<void(std::optional<double>)> hovered;
  bool tracking = false;
};

LRESULT CALLBACK hoverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR data) {
  auto* hover = reinterpret_cast<Hover*>(data);
  switch (message) {
    case WM_MOUSEMOVE: {
      // The leave request lasts until WM_MOUSELEAVE arrives, which clears tracking so that the
      // next move asks again.
      if (!hover->tracking) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
        hover->tracking = TrackMouseEvent(&track);
      }
      RECT client;
      GetClientRect(hwnd, &client);
      const RECT r = inner(client, hover->dpi);
      // Cast through short because the coordinate is signed and can be negative.
      const int x = static_cast<short>(LOWORD(lParam));
      // A point in the margins, or a plot with no width, reports no position; otherwise the
      // fraction: r.left 50, r.right 450 and x 150 give 0.25.
      if (r.right <= r.left || x < r.left || x > r.right)
        hover->hovered(std::nullopt);
      else
        hover->hovered(static_cast<double>(x - r.left) / (r.right - r.left));
      break;
    }
    case WM_MOUSELEAVE:
      hover->tracking = false;
      hover->hovered(std::nullopt);
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, &hoverProc, 2);
      delete hover;
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

void drawPlot(HDC dc, const RECT& area, const Plot& plot, int dpi) {
  const PlotSeries& s = plot.series();
  // RestoreDC at the end undoes the font, brush and text settings chosen below, so only pens need
  // their own cleanup.
  const int saved = SaveDC(dc);
  FillRect(dc, &area, brush(plot.backColour()));
  SetBkMode(dc, TRANSPARENT);
  // With the null brush, Rectangle and Ellipse draw outlines only; the hover ring swaps in a white
  // brush and then swaps it back.
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  {
    Pen frame(dc, PS_SOLID, 1, RGB(160, 160, 160));
    Rectangle(dc, area.left, area.top, area.right, area.bottom);
  }
  SelectObject(dc, font(plot.font(), dpi));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int lineHeight = metrics.tmHeight;
  const RECT r = inner(area, dpi);
  const int width = r.right - r.left, height = r.bottom - r.top;

  for (const PlotTick& t : plot.valueTicks()) {
    const int y = r.bottom - static_cast<int>(t.at * height);
    {
      Pen grid(dc, PS_SOLID, 1, RGB(225, 225, 225));
      line(dc, r.left, y, r.right, y);
    }
    text(dc, t.label,
         {area.left + 2, y - lineHeight / 2, r.left - scaled(6, dpi), y + lineHeight / 2 + 1},
         DT_RIGHT | DT_VCENTER, RGB(90, 90, 90));
  }
  for (const PlotTick& t : plot.timeTicks()) {
    const int x = r.left + static_cast<int>(t.at * width);
    {
      Pen grid(dc, PS_SOLID, 1, RGB(225, 225, 225));
      line(dc, x, r.top, x, r.bottom);
    }
    const int w = textWidth(dc, t.label);
    // Centres the label on its tick but keeps it 2 pixels inside the area: with area.left 0, a
    // tick at 10 and a 40-pixel label, -10 becomes 2.
    const int left = std::clamp(x - w / 2, static_cast<int>(area.left) + 2,
                                static_cast<int>(area.right) - w - 2);
    text(dc, t.label, {left, r.bottom + 2, left + w, r.bottom + 2 + lineHeight}, DT_CENTER,
         RGB(90, 90, 90));
  }
  {
    Pen frame(dc, PS_SOLID, 1, RGB(160, 160, 160));
    // Rectangle leaves out its right and bottom edges, so adding one puts the frame on r.right and
    // r.bottom, where ticks at 1.0 land.
    Rectangle(dc, r.left, r.top, r.right + 1, r.bottom + 1);
  }

  // A region also leaves out its right and bottom edges, hence the +1; the row above r.top is kept
  // too.
  HRGN clip = CreateRectRgn(r.left, r.top - 1, r.right + 1, r.bottom + 1);
  SelectClipRgn(dc, clip);
  // Limit lines, dashed; their values at the right, over the curve.
  std::vector<std::pair<RECT, const PlotLine*>> labels;
  for (const PlotLine& l : s.limits) {
    if (l.value < s.low || l.value > s.high) continue;
    const int y = r.bottom - static_cast<int>(plot.y(l.value) * height + 0.5);
    {
      Pen dashed(dc, PS_DASH, 1, colorRef(l.colour));
      line(dc, r.left, y, r.right, y);
    }
    const int w = textWidth(dc, l.label);
    // The label sits just above its line, or just below when below is set, in a box 4 pixels wider
    // than the text that ends 2 pixels inside the right edge.
    const int top = l.below ? y + 1 : y - lineHeight;
    labels.push_back({{r.right - w - 6, top, r.right - 2, top + lineHeight}, &l});
  }
  const COLORREF colour = colorRef(s.colour);
  {
    // At least 1 pixel wide: 1 at 96 DPI, 3 at 192.
    Pen pen(dc, PS_SOLID, std::max(1, scaled(3, dpi) / 2), colour);
    std::vector<POINT> points;
    for (const auto& run : s.runs) {
      points.clear();
      for (const PlotPoint& p : run) points.push_back(at(r, plot, p.time, p.value));
      // A single-point run would draw nothing as a polyline, so it is drawn as a tiny ellipse.
      if (points.size() == 1) {
        const POINT p = points[0];
        Ellipse(dc, p.x - 1, p.y - 1, p.x + 2, p.y + 2);
      } else {
        Polyline(dc, points.data(), static_cast<int>(points.size()));
      }
    }
  }
  for (const auto& [box, l] : labels) {
    // The box is filled with the background so the curve does not run through the label.
    FillRect(dc, &box, brush(plot.backColour()));
    text(dc, l->label, box, DT_CENTER | DT_VCENTER, colorRef(l->colour));
  }
  if (const auto& h = plot.hovered()) {
    const POINT p = at(r, plot, h->time, h->value);
    {
      Pen dotted(dc, PS_DOT, 1, RGB(120, 120, 120));
      line(dc, p.x, r.top, p.x, r.bottom);
    }
    Pen ring(dc, PS_SOLID, 2, colour);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    const int radius = scaled(4, dpi);
    Ellipse(dc, p.x - radius, p.y - radius, p.x + radius, p.y + radius);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
  }
  // The title lies above r.top, outside the clip, so clipping ends first; SelectClipRgn keeps a
  // copy, so the region can be deleted.
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);

  Font bold = plot.font();
  bold.bold = true;
  SelectObject(dc, font(bold, dpi));
  const int middle = r.left + width / 2;
  text(dc, plot.text(), {r.left, area.top + 2, middle, r.top}, DT_LEFT | DT_VCENTER, colour);
  SelectObject(dc, font(plot.font(), dpi));
  text(dc, plot.hoverText(), {middle, area.top + 2, r.right, r.top}, DT_RIGHT | DT_VCENTER,
       RGB(40, 40, 40));
  RestoreDC(dc, saved);
}

void trackPlotHover(HWND plot, const int& dpi, std::function<void(std::optional<double>)> hovered) {
  auto* hover = new Hover{dpi, std::move(hovered)};
  SetWindowSubclass(plot, &hoverProc, 2, reinterpret_cast<DWORD_PTR>(hover));
}

SaveOutcome saveWithDialog(HWND owner, const SaveRequest& request) {
  // The suggested name is copied in at most MAX_PATH - 1 characters, so a terminating null always
  // remains.
  std::wstring file(MAX_PATH, L'\0');
  const std::wstring suggested = win::shown(request.fileName);
  std::copy_n(suggested.begin(), std::min<std::size_t>(suggested.size(), MAX_PATH - 1),
              file.begin());
  const std::wstring ext = win::shown(request.extension);
  // "CSV 文件 (*.csv)\0*.csv\0\0"
  std::wstring filter = win::shown(request.filter) + L" (*." + ext + L")";
  // The description and the pattern each end with a null, and the string's own terminator adds the
  // final one the dialog needs.
  filter.push_back(L'\0');
  filter += L"*." + ext;
  filter.push_back(L'\0');
  const std::wstring title = win::shown(request.title);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = ext.c_str();
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
  if (!GetSaveFileNameW(&dialog))
    return CommDlgExtendedError() == 0 ? SaveOutcome::Cancelled : SaveOutcome::Failed;
  // Written beside and moved over, so a failed write leaves no half file.
  const std::wstring path = file.c_str();
  const std::wstring temporary = path + L".part";
  HANDLE out = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return SaveOutcome::Failed;
  DWORD written = 0;
  // A short write counts as failure, and the flush puts the data on disk before the move gives it
  // the real name.
  const bool ok = WriteFile(out, request.text.data(), static_cast<DWORD>(request.text.size()),
                            &written, nullptr) &&
                  written == request.text.size() && FlushFileBuffers(out);
  CloseHandle(out);
  if (!ok || !MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileW(temporary.c_str());
    return SaveOutcome::Failed;
  }
  return SaveOutcome::Saved;
}

bool copyPlots(HWND owner, const std::vector<std::pair<const Plot*, RECT>>& plots, int dpi) {
  if (plots.empty()) return false;
  RECT all = plots.front().second;
  for (const auto& [plot, r] : plots) UnionRect(&all, &all, &r);
  // The bitmap spans the union: plots at (10,10)-(210,110) and (10,120)-(210,220) give 200 by 210,
  // with the second drawn at (0,110).
  const int w = all.right - all.left, h = all.bottom - all.top;
  HDC screen = GetDC(owner);
  HDC dc = CreateCompatibleDC(screen);
  // Made compatible with the screen DC, because a new memory DC's own bitmap is monochrome.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  ReleaseDC(owner, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT whole{0, 0, w, h};
  FillRect(dc, &whole, GetSysColorBrush(COLOR_BTNFACE));
  for (const auto& [plot, r] : plots) {
    RECT at = r;
    OffsetRect(&at, -all.left, -all.top);
    drawPlot(dc, at, *plot, dpi);
  }
  // Deselected before the DC goes, so the bitmap is free to hand to the clipboard.
  SelectObject(dc, old);
  DeleteDC(dc);
  if (!OpenClipboard(owner)) {
    DeleteObject(bitmap);
    return false;
  }
  EmptyClipboard();
  // The clipboard owns the bitmap once it has it.
  const bool ok = SetClipboardData(CF_BITMAP, bitmap) != nullptr;
  CloseClipboard();
  if (!ok) DeleteObject(bitmap);
  return ok;
}

}  // namespace qv::ui::win32
