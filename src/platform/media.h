#pragma once

namespace qv {

class Media {
 public:
  virtual ~Media() = default;
  // Opens the optical drive and returns at once: a drive may take seconds to
  // open, and the caller's window must not wait for it. False when there is
  // no drive to open, or nothing to ask.
  virtual bool ejectDrive() = 0;
};

}  // namespace qv
