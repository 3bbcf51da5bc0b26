#pragma once
#include <atomic>
#include <thread>

#include "platform/media.h"

namespace qv::win {

// Opens the optical drive's door with a media-control command string
// (mciSendString).
//
// The command runs on a thread of its own (opening a drive's door takes
// seconds), one at a time: a request while one is under way is that one.
class MciMedia : public Media {
 public:
  MciMedia() = default;
  ~MciMedia() override;
  MciMedia(const MciMedia&) = delete;
  MciMedia& operator=(const MciMedia&) = delete;

  // True: the command is sent (or one is under way).
  bool ejectDrive() override;
  // Waits for a command under way; true when the last one succeeded (or
  // there was none to wait for).
  bool finish();

 private:
  std::thread worker_;
  std::atomic<bool> busy_ = false;
  bool outcome_ = true;  // of the last command; read after the worker is joined
};

}  // namespace qv::win
