/*
 * Keeps the program's notification-area icons, keyed by id, in step with the shell through
 * Shell_NotifyIconW. Each Entry holds the picture last asked for and the icon drawn from it; with
 * no picture the application's icon is shown instead. Every call builds its record from record(),
 * so the hidden window and the id name the icon. Mouse clicks on the icons come back to proc as
 * kCallback and go to onMouse. When the shell restarts, proc frees the drawn icons and forgets
 * every id.
 */
#include "ui/win32/win32_tray.h"

#include <shellapi.h>

#include <algorithm>
#include <cwchar>

#include "platform/win32/wide_text.h"
#include "ui/win32/pictures.h"
#include "ui/win32/tray_picture.h"

namespace qv::ui::win32 {
namespace {

// The shell posts this for mouse activity on an icon, with the icon's id in wParam and the mouse
// message in lParam.
constexpr UINT kCallback = WM_APP + 1;
constexpr wchar_t kClass[] = L"QuorvaneTray";

// Copies as much of the text as fits the field, never half a surrogate pair.
template <std::size_t N>
void copyField(wchar_t (&field)[N], const std::string& text) {
  std::wstring w = win::shown(text);
  // Only a cut can split a pair: with a 128-character field, at most 127 characters are copied,
  // and if the 127th is a high surrogate, 126.
  std::size_t n = std::min(w.size(), N - 1);
  if (n > 0 && n < w.size() && IS_HIGH_SURROGATE(w[n - 1])) --n;
  std::wmemcpy(field, w.data(), n);
  field[n] = L'\0';
}

int iconSize() {
  return std::max(16, GetSystemMetrics(SM_CXSMICON));
}

}  // namespace

Win32Tray::Win32Tray() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW wc{};
  wc.lpfnWndProc = &Win32Tray::proc;
  wc.hInstance = instance;
  wc.lpszClassName = kClass;
  RegisterClassW(&wc);
  // A top-level window, never shown: the shell's TaskbarCreated reaches
  // top-level windows only.
  window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClass, L"Quorvane", WS_POPUP, 0, 0, 0, 0, nullptr,
                            nullptr, instance, this);
  // Zero means registration failed, which proc checks before comparing.
  taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
}

Win32Tray::~Win32Tray() {
  // The exit picture leaves the icons to the shell, which drops them with
  // their window.
  for (auto& [id, entry] : icons_)
    if (entry.icon) DestroyIcon(entry.icon);
  if (window_) DestroyWindow(window_);
}

LRESULT CALLBACK Win32Tray::proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32Tray*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self && message == kCallback) {
    // Only a left or right button release reaches onMouse, as 1 or 2; any other notification is
    // swallowed.
    const int button = lParam == WM_LBUTTONUP ? 1 : lParam == WM_RBUTTONUP ? 2 : 0;
    if (button != 0 && self->onMouse) self->onMouse(static_cast<int>(wParam), button);
    return 0;
  }
  if (self && self->taskbarCreated_ && message == self->taskbarCreated_) {
    for (auto& [id, entry] : self->icons_)
      if (entry.icon) DestroyIcon(entry.icon);
    // Clearing the map lets the next add of each id succeed again.
    self->icons_.clear();
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void Win32Tray::setIcon(Entry& entry, const std::optional<TrayPicture>& picture) {
  // The readout picture comes every few seconds, mostly unchanged.
  if (entry.icon && picture == entry.picture) return;
  if (entry.icon) DestroyIcon(entry.icon);
  entry.icon = nullptr;
  if (picture) entry.icon = paintTrayPicture(*picture, iconSize());
  entry.picture = picture;
}

HICON Win32Tray::shown(const Entry& entry) const {
  return entry.icon ? entry.icon : pictureIcon("app", iconSize());
}

NOTIFYICONDATAW Win32Tray::record(int id) const {
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof nid;
  nid.hWnd = window_;
  nid.uID = static_cast<UINT>(id);
  return nid;
}

bool Win32Tray::add(int id, const TrayIcon& icon) {
  if (icons_.count(id) != 0) return false;
  Entry entry;
  setIcon(entry, icon.picture);
  NOTIFYICONDATAW nid = record(id);
  nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  nid.uCallbackMessage = kCallback;
  nid.hIcon = shown(entry);
  copyField(nid.szTip, icon.tip);
  // On a refused add, the icon drawn for it is freed and the id stays absent.
  if (!Shell_NotifyIconW(NIM_ADD, &nid)) {
    if (entry.icon) DestroyIcon(entry.icon);
    return false;
  }
  icons_.emplace(id, entry);
  return true;
}

bool Win32Tray::setPicture(int id, const std::optional<TrayPicture>& picture) {
  auto it = icons_.find(id);
  if (it == icons_.end()) return false;
  // The shell keeps a copy of the icon it was given: the old one may go.
  setIcon(it->second, picture);
  NOTIFYICONDATAW nid = record(id);
  nid.uFlags = NIF_ICON;
  nid.hIcon = shown(it->second);
  return Shell_NotifyIconW(NIM_MODIFY, &nid) != FALSE;
}

bool Win32Tray::setTip(int id, const std::string& tip) {
  if (icons_.count(id) == 0) return false;
  NOTIFYICONDATAW nid = record(id);
  nid.uFlags = NIF_TIP;
  copyField(nid.szTip, tip);
  return Shell_NotifyIconW(NIM_MODIFY, &nid) != FALSE;
}

bool Win32Tray::showBalloon(int id, const Balloon& balloon) {
  if (icons_.count(id) == 0) return false;
  NOTIFYICONDATAW nid = record(id);
  nid.uFlags = NIF_INFO;
  copyField(nid.szInfo, balloon.text);
  copyField(nid.szInfoTitle, balloon.title);
  // dwInfoFlags starts at zero from record(), which is NIIF_NONE, for any kind not listed.
  switch (balloon.kind) {
    case Balloon::Kind::plain:
      nid.dwInfoFlags = NIIF_NONE;
      break;
    case Balloon::Kind::information:
      nid.dwInfoFlags = NIIF_INFO;
      break;
    case Balloon::Kind::warning:
      nid.dwInfoFlags = NIIF_WARNING;
      break;
  }
  return Shell_NotifyIconW(NIM_MODIFY, &nid) != FALSE;
}

bool Win32Tray::remove(int id) {
  auto it = icons_.find(id);
  if (it == icons_.end()) return false;
  Entry entry = it->second;
  // The id is dropped before the shell is asked, so it counts as absent even when NIM_DELETE
  // fails.
  icons_.erase(it);
  NOTIFYICONDATAW nid = record(id);
  const bool ok = Shell_NotifyIconW(NIM_DELETE, &nid) != FALSE;
  if (entry.icon) DestroyIcon(entry.icon);
  return ok;
}

}  // namespace qv::ui::win32
