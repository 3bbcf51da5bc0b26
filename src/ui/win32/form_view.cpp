/*
 * Creates and updates the Win32 windows of one form, building nothing until the form is first
 * shown. showWindow() calls build(), which creates the top-level window, its icons, a tooltip
 * window and one child per control, and then layout() sizes them all at the window's dpi. widgets_
 * and controls_ map controls to child windows and back, and fitted_ keeps each fitted label's last
 * point size. sync(), syncWindow() and syncItems() push model changes into these windows. detach()
 * empties the maps and hides the window, and the destructor destroys it.
 */
#include "ui/win32/form_view.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/win32/wide_text.h"
#include "runtime/plot.h"
#include "runtime/program.h"
#include "runtime/view_rules.h"
#include "ui/win32/dpi.h"
#include "ui/win32/look.h"
#include "ui/win32/pictures.h"
#include "ui/win32/plot_painter.h"
#include "ui/win32/view_host.h"

namespace qv::ui::win32 {
namespace {

// Without a thick frame or a maximize box the user cannot resize the window, whose size layout()
// sets from the form.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;

// A tool window's narrow title bar has a close box only, and leaves its
// caption the room of a small window.
DWORD formStyle(const Form& f) {
  return f.toolWindow() ? kFormStyle & ~WS_MINIMIZEBOX : kFormStyle;
}
DWORD formExStyle(const Form& f) {
  return f.toolWindow() ? kFormExStyle | WS_EX_TOOLWINDOW : kFormExStyle;
}

// Rows of a combo box's drop-down list.
constexpr int kListRows = 20;

// Kept wide so it compares directly with win::shown() text.
std::wstring textOf(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

FormView::FormView(Program& program, Form& form, ViewHost& host)
    : form_(form), host_(host), binding_(program, form, *this) {
  if (form_.visible()) showWindow();
}

FormView::~FormView() {
  // Detach first so the maps are empty, and clear the user data so formProc sends the messages
  // raised by DestroyWindow on to DefWindowProcW.
  detach();
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

HWND FormView::widget(const Control& control) const {
  auto it = widgets_.find(&control);
  return it == widgets_.end() ? nullptr : it->second;
}

Control* FormView::control(HWND hwnd) const {
  auto it = controls_.find(hwnd);
  return it == controls_.end() ? nullptr : it->second;
}

void FormView::detach() {
  // A second call, such as the destructor's after an earlier detach, does nothing.
  if (binding_.detached()) return;
  binding_.detach();
  widgets_.clear();
  controls_.clear();
  fitted_.clear();
  if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
}

RECT FormView::place(const Control& control) const {
  const Twips at = placeInWindow(control);
  // Right and bottom come from left plus width in twips before converting, so controls that share
  // an edge in the model also share it in pixels.
  return {px(at.left, dpi_), px(at.top, dpi_), px(at.left + at.width, dpi_),
          px(at.top + at.height, dpi_)};
}

void FormView::build() {
  // Runs once per process, on the first build; a failed registration shows up as CreateWindowExW
  // returning null.
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &ViewHost::formProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"QuorvaneForm";
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  // A form at left 0 and top 0 counts as unplaced and gets the system's default position. A set
  // position is converted at the system dpi, because the window's own dpi is known only once the
  // window exists. The 100 by 100 size is replaced by layout().
  const bool placed = form_.left() || form_.top();
  const int at = systemDpi();
  hwnd_ = CreateWindowExW(formExStyle(form_), L"QuorvaneForm", win::shown(form_.caption()).c_str(),
                          formStyle(form_), placed ? px(form_.left(), at) : CW_USEDEFAULT,
                          placed ? px(form_.top(), at) : CW_USEDEFAULT, 100, 100, nullptr, nullptr,
                          GetModuleHandleW(nullptr), this);
  if (!hwnd_) return;
  // The monitor's dpi, lowered by fitDpi when the form would not fit the monitor's work area.
  dpi_ = fitDpi(windowDpi(hwnd_));
  // An empty icon name falls back to "app".
  const std::string icon = form_.icon().empty() ? "app" : form_.icon();
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL,
               reinterpret_cast<LPARAM>(pictureIcon(icon, GetSystemMetrics(SM_CXSMICON))));
  SendMessageW(hwnd_, WM_SETICON, ICON_BIG,
               reinterpret_cast<LPARAM>(pictureIcon(icon, GetSystemMetrics(SM_CXICON))));
  // The tooltip window is owned by the form and topmost. TTS_NOPREFIX shows "&" as typed, and the
  // 600-pixel maximum width makes long tips wrap.
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0, hwnd_, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 600);

  for (Control* c : form_.controls()) {
    if (c->kind() == ControlKind::Menu || c->kind() == ControlKind::Shape || outsideWindow(*c))
      continue;
    // A child listed before its parent would also be skipped, because its parent is not yet in
    // widgets_.
    if (c->parent() && !widgets_.count(c->parent())) continue;  // its frame is not shown
    if (HWND made = create(*c)) {
      // A new child goes below its siblings; here, as in the model, a
      // control declared later lies above those before it (a frame's
      // contents above the frame).
      SetWindowPos(made, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      widgets_[c] = made;
      controls_[made] = c;
      TTTOOLINFOW tool{};
      // The size comctl32 of every version takes.
      tool.cbSize = TTTOOLINFOW_V2_SIZE;
      // TTF_IDISHWND makes uId the child's window, and TTF_SUBCLASS lets the tooltip watch that
      // child's mouse messages itself; the empty text is replaced when the Tooltip property is
      // synced.
      tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
      tool.hwnd = hwnd_;
      tool.uId = reinterpret_cast<UINT_PTR>(made);
      tool.lpszText = const_cast<wchar_t*>(L"");
      SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
      syncAll(*c);
    }
  }
  layout();
  // CreateWindowExW set no z-order, so the topmost flag is applied once the window exists.
  syncWindow(Property::Topmost);
}

// The window's size and every control's place and font, at the window's dpi.
void FormView::layout() {
  // The client size in pixels at dpi_, grown by adjustForDpi to the outer window rectangle that
  // SetWindowPos expects.
  RECT r{0, 0, px(form_.width(), dpi_), px(form_.height(), dpi_)};
  adjustForDpi(r, formStyle(form_), formExStyle(form_), dpi_);
  SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // A larger window may now reach past the edge of the work area.
  keepInside();
  for (auto& [c, w] : widgets_) {
    Control& each = *const_cast<Control*>(c);
    sync(each, Property::Geometry);
    sync(each, Property::Font);
  }
  InvalidateRect(hwnd_, nullptr, TRUE);
}

int FormView::fitDpi(int monitorDpi) const {
  return fittingDpi(form_.width(), form_.height(), kFormStyle, kFormExStyle, monitorDpi,
                    workArea(hwnd_));
}

void FormView::keepInside() {
  RECT r;
  if (!GetWindowRect(hwnd_, &r)) return;
  const RECT inside = keptInside(r, workArea(hwnd_));
  if (inside.left != r.left || inside.top != r.top)
    SetWindowPos(hwnd_, nullptr, inside.left, inside.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormView::syncAll(Control& c) {
  sync(c, Property::Geometry);
  sync(c, Property::Font);
  // Items are synced before Text, so a drop-down list's selection index points at an item that
  // already exists.
  syncItems(c);
  for (Property p : {Property::Text, Property::Value, Property::Tooltip, Property::Enabled,
                     Property::Visible, Property::Series})
    sync(c, p);
}

void FormView::popup(Control& menu) {
  host_.popupLater(*this, static_cast<Menu&>(menu));
}

void FormView::flush() {
  binding_.flush();
}

// Shapes are drawn by the window itself: only what is drawn, and only where.
// A level bar's outline gets a new accessible name on every readout tick, and
// repainting the whole window for it made the window flicker.
void FormView::syncShape(const Control& c, Property p) {
  if (p == Property::ForeColour || p == Property::Visible) {
    RECT r = place(c);
    // One pixel more on each side, so the outline drawn on the rectangle's edge is covered.
    InflateRect(&r, 1, 1);
    InvalidateRect(hwnd_, &r, TRUE);
  } else if (p == Property::Geometry) {
    // The old place is not kept, so the whole window is repainted.
    InvalidateRect(hwnd_, nullptr, TRUE);  // where it was, too
  }
}

void FormView::syncItems(Control& c) {
  HWND w = widget(c);
  if (!w || c.kind() != ControlKind::ComboBox) return;
  const auto echo = binding_.echo();
  // Redraw is off while the list is emptied and refilled, so the list is not repainted item by
  // item.
  SendMessageW(w, WM_SETREDRAW, FALSE, 0);
  SendMessageW(w, CB_RESETCONTENT, 0, 0);
  for (const auto& item : static_cast<ComboBox&>(c).items())
    SendMessageW(w, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win::shown(item).c_str()));
  SendMessageW(w, WM_SETREDRAW, TRUE, 0);
}

void FormView::syncVisibility() {
  // Every widget is rechecked, not only the one that changed; SW_SHOWNA shows a widget without
  // activating it.
  for (auto& [c, w] : widgets_) ShowWindow(w, shownInWindow(*c) ? SW_SHOWNA : SW_HIDE);
}

// A fitted label: its text at the size fittingSize() finds.
void FormView::fitFont(Control& c) {
  HWND w = widget(c);
  if (!w) return;
  const std::wstring text = win::shown(c.text());
  RECT r;
  GetClientRect(w, &r);
  // The client width less 2 pixels, and never below 1, is the room the text must fit into.
  const int room = std::max<int>(1, r.right - 2);
  HDC dc = GetDC(w);
  // fittingSize gets the font's own size and a test that selects the font at a trial point size,
  // measures the text and restores the old font.
  const double size = fittingSize(c.font().size, [&](double points) {
    HGDIOBJ old = SelectObject(dc, font(c.font(), dpi_, points));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    return extent.cx <= room;
  });
  ReleaseDC(w, dc);
  auto it = fitted_.find(&c);
  // When the size is the same as last time, no WM_SETFONT is sent and there is no redraw.
  if (it != fitted_.end() && it->second == size) return;
  fitted_[&c] = size;
  SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font(c.font(), dpi_, size)), TRUE);
}

void FormView::sync(Control& c, Property p) {
  if (c.kind() == ControlKind::Shape) {
    if (hwnd_) syncShape(c, p);
    return;
  }
  HWND w = widget(c);
  if (!w) return;
  const auto echo = binding_.echo();
  switch (p) {
    case Property::Text: {
      const std::wstring t = win::shown(c.text());
      if (c.kind() == ControlKind::ComboBox) {
        auto& combo = static_cast<ComboBox&>(c);
        if (combo.style() == ComboStyle::Editable) {
          // Written only when it differs, so text the user is typing is not set back over itself.
          if (textOf(w) != t) SetWindowTextW(w, t.c_str());
        } else if (SendMessageW(w, CB_GETCURSEL, 0, 0) != combo.listIndex()) {
          SendMessageW(w, CB_SETCURSEL, static_cast<WPARAM>(combo.listIndex()), 0);
        }
      } else if (c.kind() != ControlKind::Image && c.kind() != ControlKind::PictureBox &&
                 c.kind() != ControlKind::Plot) {
        if (textOf(w) != t) {
          SetWindowTextW(w, t.c_str());
          if (c.kind() == ControlKind::Label && c.fit()) fitFont(c);
        }
      }
      break;
    }
    case Property::Series:
      if (c.kind() == ControlKind::Plot) {
        // What assistive technologies read: its name and values.
        SetWindowTextW(w, win::shown(static_cast<Plot&>(c).description()).c_str());
        InvalidateRect(w, nullptr, FALSE);
      }
      break;
    case Property::Value:
      if (c.kind() == ControlKind::Plot) {
        InvalidateRect(w, nullptr, FALSE);
      } else if (c.kind() == ControlKind::CheckBox) {
        static const WPARAM states[] = {BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE};
        // A BS_3STATE box does not change on a click, so it shows what this sets: 0 is unchecked,
        // 1 checked, 2 indeterminate.
        SendMessageW(w, BM_SETCHECK, states[static_cast<CheckBox&>(c).value()], 0);
      } else if (c.kind() == ControlKind::OptionButton) {
        SendMessageW(w, BM_SETCHECK,
                     static_cast<OptionButton&>(c).value() ? BST_CHECKED : BST_UNCHECKED, 0);
      }
      break;
    case Property::Visible:
      syncVisibility();
      break;
    case Property::Enabled:
      EnableWindow(w, c.enabled());
      break;
    case Property::ForeColour:
    case Property::BackColour:
    case Property::Picture:
      // The control paints all of itself: no erase first, which would show
      // for a moment.
      InvalidateRect(w, nullptr, FALSE);
      break;
    case Property::Font:
      if (c.kind() == ControlKind::Label && c.fit()) {
        // The old fitted size is forgotten so that fitFont always sends the font, even at an
        // unchanged point size.
        fitted_.erase(&c);
        fitFont(c);
      } else {
        SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font(c.font(), dpi_)), TRUE);
      }
      break;
    case Property::Geometry: {
      RECT r = place(c);
      int height = r.bottom - r.top;
      // A combo box's height includes its drop-down list.
      if (c.kind() == ControlKind::ComboBox) height += kListRows * px(240, dpi_);
      SetWindowPos(w, nullptr, r.left, r.top, r.right - r.left, height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    case Property::Tooltip: {
      const std::wstring tip = win::shown(c.tooltip());
      TTTOOLINFOW tool{};
      tool.cbSize = TTTOOLINFOW_V2_SIZE;
      tool.hwnd = hwnd_;
      tool.uId = reinterpret_cast<UINT_PTR>(w);
      tool.lpszText = const_cast<wchar_t*>(tip.c_str());
      // The tool is found by the form window and the child window it was added with in build();
      // tip only has to outlive this send.
      SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
      // A picture shows no text: its window text, what assistive
      // technologies read out, is the caption beside it, not its hint.
      if (c.kind() == ControlKind::Image) SetWindowTextW(w, win::shown(c.accessibleName()).c_str());
      break;
    }
    default:
      break;
  }
}

void FormView::showWindow() {
  if (!hwnd_) build();
  if (!hwnd_) return;
  flush();
  // A form whose state is minimized opens minimized.
  ShowWindow(hwnd_, form_.state() == WindowState::Minimized ? SW_SHOWMINIMIZED : SW_SHOW);
  SetForegroundWindow(hwnd_);
}

void FormView::hideWindow() {
  if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
}

void FormView::syncWindow(Property p) {
  if (!hwnd_) return;
  switch (p) {
    case Property::Caption:
      SetWindowTextW(hwnd_, win::shown(form_.caption()).c_str());
      break;
    case Property::Topmost:
      SetWindowPos(hwnd_, form_.topmost() ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      break;
    case Property::WindowState:
      // Any state other than minimized restores the window, and only if it is iconic now.
      if (form_.state() == WindowState::Minimized)
        ShowWindow(hwnd_, SW_MINIMIZE);
      else if (IsIconic(hwnd_))
        ShowWindow(hwnd_, SW_RESTORE);
      break;
    case Property::Geometry: {
      const int at = systemDpi();
      // Converted at the system dpi, as in build(), then brought back inside the work area.
      SetWindowPos(hwnd_, nullptr, px(form_.left(), at), px(form_.top(), at), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      keepInside();
      break;
    }
    case Property::SaveFile:
      // The dialog runs its own message loop: after the handler that asked.
      PostMessageW(hwnd_, kSaveFile, 0, 0);
      break;
    case Property::CopyPicture: {
      std::vector<std::pair<const Plot*, RECT>> plots;
      // Only plots that have a widget and are shown go to copyPlots, each with its place in the
      // window's client coordinates.
      for (Control* c : form_.controls())
        if (c->kind() == ControlKind::Plot && widget(*c) && shownInWindow(*c))
          plots.emplace_back(static_cast<const Plot*>(c), place(*c));
      binding_.copied(copyPlots(hwnd_, plots, dpi_));
      break;
    }
    default:
      break;
  }
}

}  // namespace qv::ui::win32
