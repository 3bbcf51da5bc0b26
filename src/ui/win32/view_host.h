#pragma once
// Connects the program to Win32: one view per window, one system timer that
// rings at the program's next wake-up, popup menus, and the message loop.

#include <windows.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/program.h"
#include "runtime/wake_up.h"

namespace qv::ui::win32 {

class FormView;

class ViewHost : public FormHost, private WakeUp::Alarm {
 public:
  explicit ViewHost(Program& program);
  ~ViewHost() override;
  ViewHost(const ViewHost&) = delete;
  ViewHost& operator=(const ViewHost&) = delete;

  void created(Form& form) override;
  void closing(Form& form) override;
  void settled() override;
  void ended() override;

  FormView* view(const Form& form) const;
  // Runs the messages until the program ends; its exit status.
  int run();

  // The menu pops up once the handler that asked for it has returned: the
  // menu's own message loop must not run inside a handler, where no timer
  // may fire.
  void popupLater(FormView& view, Menu& menu);

  static LRESULT CALLBACK formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK hostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void set(std::int64_t ms) override;
  void stop() override;
  void popup();

  Program& program_;
  HWND window_ = nullptr;
  std::unordered_map<const Form*, std::unique_ptr<FormView>> views_;
  // Views of closed windows, until the message being handled is done.
  std::vector<std::unique_ptr<FormView>> closed_;
  FormView* popupView_ = nullptr;
  Menu* popupMenu_ = nullptr;
  bool tracking_ = false;  // a popup menu is open
  WakeUp wake_{program_, *this};
};

}  // namespace qv::ui::win32
