// What a form's window does with the system's messages: user actions go to
// the model through the view's FormBinding; colours, pictures and shapes are
// painted from the model.

#include <windowsx.h>

#include "platform/win32/wide_text.h"
#include "runtime/plot.h"
#include "runtime/view_rules.h"
#include "ui/win32/form_view.h"
#include "ui/win32/look.h"
#include "ui/win32/pictures.h"
#include "ui/win32/plot_painter.h"
#include "ui/win32/view_host.h"

namespace qv::ui::win32 {

// Friend of FormView, so these static helpers read the view's binding, maps, window and dpi
// directly; handle() is the one entry point, reached from formProc.
struct FormMessages {
  static std::string text(HWND w) {
    // The buffer has room for the length plus the terminator, then is cut to the count actually
    // copied, so no trailing nulls reach narrow().
    std::wstring t(static_cast<std::size_t>(GetWindowTextLengthW(w)) + 1, L'\0');
    t.resize(static_cast<std::size_t>(GetWindowTextW(w, t.data(), static_cast<int>(t.size()))));
    return win::narrow(t);
  }

  // What shows through a control that paints no background of its own: the
  // nearest container that paints one, else the window.
  static Colour backdrop(const FormView& v, const Control& c) {
    // Starts at the control itself, so an opaque control or a picture box answers with its own
    // colour; a transparent label in a plain frame inside a picture box gets the picture box's
    // colour.
    for (const Control* p = &c; p; p = p->parent())
      if (p->opaque() || p->kind() == ControlKind::PictureBox) return p->backColour();
    return v.form_.backColour();
  }

  static void command(FormView& v, Control& c, int code) {
    FormBinding& binding = v.binding_;
    switch (c.kind()) {
      case ControlKind::Label:
      case ControlKind::Image:
      case ControlKind::CommandButton:
      case ControlKind::CheckBox:
      case ControlKind::OptionButton:
        // STN_CLICKED and BN_CLICKED share the value 0, so the notifying statics (labels, images)
        // pass the same test as buttons.
        if (code == BN_CLICKED) binding.clicked(c);
        break;
      case ControlKind::TextBox:
        if (code == EN_CHANGE) binding.edited(c, text(v.widget(c)));
        break;
      case ControlKind::ComboBox: {
        auto& combo = static_cast<ComboBox&>(c);
        HWND w = v.widget(c);
        // CB_GETCURSEL gives CB_ERR, which is -1, when no item is selected, and that value is
        // passed on as it is.
        if (code == CBN_SELCHANGE)
          binding.picked(combo, static_cast<int>(SendMessageW(w, CB_GETCURSEL, 0, 0)));
        else if (code == CBN_EDITCHANGE)
          binding.edited(combo, text(w));
        break;
      }
      default:
        break;
    }
  }

  static LRESULT colours(FormView& v, HDC dc, HWND w, UINT message) {
    Control* c = v.control(w);
    if (!c) return 0;
    SetTextColor(dc, colorRef(c->foreColour()));
    // Edit fields keep the system window colour whatever the model says; other controls take the
    // backdrop, and text over a control that is not opaque is drawn with no background box.
    if (c->kind() == ControlKind::TextBox || c->kind() == ControlKind::ComboBox) {
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    (void)message;
    const Colour back = backdrop(v, *c);
    SetBkColor(dc, colorRef(back));
    if (!c->opaque()) SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(brush(back));
  }

  static void draw(FormView& v, const DRAWITEMSTRUCT& item) {
    Control* c = v.control(item.hwndItem);
    if (!c) return;
    if (c->kind() == ControlKind::Plot) {
      // Drawn aside and shown at once: no flicker at each new sample.
      const RECT& r = item.rcItem;
      // A memory DC and bitmap the size of the item; the plot is drawn at the origin, copied in
      // one BitBlt, and the old bitmap is selected back before both are deleted.
      HDC dc = CreateCompatibleDC(item.hDC);
      HBITMAP bitmap = CreateCompatibleBitmap(item.hDC, r.right - r.left, r.bottom - r.top);
      HGDIOBJ old = SelectObject(dc, bitmap);
      drawPlot(dc, {0, 0, r.right - r.left, r.bottom - r.top}, static_cast<Plot&>(*c), v.dpi_);
      BitBlt(item.hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, dc, 0, 0, SRCCOPY);
      SelectObject(dc, old);
      DeleteObject(bitmap);
      DeleteDC(dc);
      return;
    }
    // Images and picture boxes get the backdrop first, then an image's picture over it when it has
    // one.
    FillRect(item.hDC, &item.rcItem, brush(backdrop(v, *c)));
    if (c->kind() == ControlKind::Image && !c->picture().empty())
      drawPicture(item.hDC, item.rcItem, c->picture());
  }

  // Shapes: rectangle outlines in their fore colour, under the controls.
  static void paint(FormView& v) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(v.hwnd_, &ps);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    for (Control* c : v.form_.controls()) {
      if (c->kind() != ControlKind::Shape || outsideWindow(*c) || !shownInWindow(*c)) continue;
      HPEN pen = CreatePen(PS_SOLID, 1, colorRef(c->foreColour()));
      HGDIOBJ old = SelectObject(dc, pen);
      RECT r = v.place(*c);
      Rectangle(dc, r.left, r.top, r.right, r.bottom);
      SelectObject(dc, old);
      DeleteObject(pen);
    }
    EndPaint(v.hwnd_, &ps);
  }

  static LRESULT handle(FormView& v, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_CLOSE:
        v.binding_.closeRequested();
        return 0;
      case WM_MOUSEMOVE: {
        // Left is 1, right 2, middle 4, so left and right held gives 3; a move with no button held
        // is not reported.
        int buttons = 0;
        if (wParam & MK_LBUTTON) buttons |= 1;
        if (wParam & MK_RBUTTON) buttons |= 2;
        if (wParam & MK_MBUTTON) buttons |= 4;
        if (buttons) v.binding_.mouseMoved(buttons);
        return 0;
      }
      case WM_COMMAND:
        // The notifying child's window comes in lParam and the notification code in the high word
        // of wParam; a menu or accelerator command has no child window and finds no control.
        if (Control* c = v.control(reinterpret_cast<HWND>(lParam))) command(v, *c, HIWORD(wParam));
        return 0;
      case WM_CTLCOLORSTATIC:
      case WM_CTLCOLOREDIT:
      case WM_CTLCOLORBTN:
        if (LRESULT b =
                colours(v, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), message))
          return b;
        break;
      case WM_DRAWITEM:
        draw(v, *reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(hwnd, &r);
        // Fills the whole client area with the form's back colour; returning 1 tells the system
        // the background is erased.
        FillRect(reinterpret_cast<HDC>(wParam), &r, brush(v.form_.backColour()));
        return 1;
      }
      case WM_PAINT:
        paint(v);
        return 0;
      case FormView::kSaveFile:
        // Posted by syncWindow, so the dialog's own message loop runs outside the handler that
        // asked for it; the dialog's result goes to the binding.
        v.binding_.saved(saveWithDialog(hwnd, v.form_.saveRequest()));
        return 0;
      case WM_DPICHANGED: {
        const RECT* r = reinterpret_cast<const RECT*>(lParam);
        // Only the suggested position is taken; the size comes from layout() at the dpi fitDpi
        // allows, which may be lower than the new monitor's.
        SetWindowPos(hwnd, nullptr, r->left, r->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        v.dpi_ = v.fitDpi(HIWORD(wParam));
        v.layout();
        return 0;
      }
      default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
};

LRESULT CALLBACK ViewHost::formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    // The view pointer that build() passes to CreateWindowExW arrives here and is kept in the
    // window's user data for every later message.
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* view = reinterpret_cast<FormView*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Messages that come before WM_NCCREATE, after the destructor clears the user data, or after
  // detach get only default handling.
  if (!view || view->detached()) return DefWindowProcW(hwnd, message, wParam, lParam);
  return FormMessages::handle(*view, hwnd, message, wParam, lParam);
}

}  // namespace qv::ui::win32
