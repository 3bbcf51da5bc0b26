#pragma once
// Numbers in dates, times and file names: at least `width` digits, zeros in front.

#include <cstddef>
#include <string>

namespace qv {

inline std::string zeroPadded(int n, int width) {
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) < width)
    s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  return s;
}

}  // namespace qv
