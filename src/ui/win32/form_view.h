#pragma once
// Realises any window model with Win32 windows: one top-level window per
// form and one child window per control at its twip geometry, at the dpi of
// the monitor the window is on, kept in step with the model both ways.
// Windows are built the first time they are shown, so windows that stay
// hidden cost nothing. Shapes are drawn by the form itself, under its
// controls.

#include <windows.h>

#include <unordered_map>

#include "runtime/form.h"
#include "runtime/form_binding.h"

namespace qv {
class Program;
}

namespace qv::ui::win32 {

class ViewHost;

class FormView : private FormBinding::Widgets {
 public:
  // Posted to the form's window to open the save dialog outside the handler.
  static constexpr UINT kSaveFile = WM_APP + 21;
  FormView(Program& program, Form& form, ViewHost& host);
  ~FormView();
  FormView(const FormView&) = delete;
  FormView& operator=(const FormView&) = delete;

  Form& form() const { return form_; }
  // The top-level window; null until the window is first shown.
  HWND window() const { return hwnd_; }
  HWND widget(const Control& control) const;

  // The model is going away: stop observing it and hide the window, which
  // goes with the view, once the message being handled is done.
  void detach();
  bool detached() const { return binding_.detached(); }
  // Applies updates that are cheaper in one go (list items).
  void flush();
  // Where the user's gestures go.
  FormBinding& binding() { return binding_; }

 private:
  friend struct FormMessages;
  void build();
  void layout();
  // The dpi to lay the window out at on a monitor of `monitorDpi`: less
  // where it would not fit the monitor's work area.
  int fitDpi(int monitorDpi) const;
  // Moves the window into its monitor's work area.
  void keepInside();
  HWND create(Control& control);
  bool built() const override { return hwnd_ != nullptr; }
  void sync(Control& control, Property property) override;
  void syncWindow(Property property) override;
  void showWindow() override;
  void hideWindow() override;
  void popup(Control& menu) override;
  void syncItems(Control& control) override;
  void syncAll(Control& control);
  void syncShape(const Control& control, Property property);
  void syncVisibility();
  void fitFont(Control& control);
  RECT place(const Control& control) const;
  Control* control(HWND hwnd) const;

  Form& form_;
  ViewHost& host_;
  HWND hwnd_ = nullptr;
  HWND tooltip_ = nullptr;
  int dpi_ = 96;
  std::unordered_map<const Control*, HWND> widgets_;
  std::unordered_map<HWND, Control*> controls_;
  std::unordered_map<const Control*, double> fitted_;  // a label's fitted point size
  FormBinding binding_;
};

}  // namespace qv::ui::win32
