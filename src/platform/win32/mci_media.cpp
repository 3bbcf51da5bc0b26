#include "platform/win32/mci_media.h"

#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

namespace qv::win {
namespace {

// The command that opens the drive's door; its reply is not wanted.
constexpr const wchar_t* kOpenDoor = L"set CDAudio door open";

}  // namespace

MciMedia::~MciMedia() {
  finish();
}

bool MciMedia::ejectDrive() {
  if (busy_) return true;
  finish();
  busy_ = true;
  worker_ = std::thread([this] {
    outcome_ = mciSendStringW(kOpenDoor, nullptr, 0, nullptr) == 0;
    busy_ = false;
  });
  return true;
}

bool MciMedia::finish() {
  if (worker_.joinable()) worker_.join();
  return outcome_;
}

}  // namespace qv::win
