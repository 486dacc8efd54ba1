#pragma once
// Grid arithmetic the well and table-top boards share: a quotient turned
// into a cell number, truncated toward zero as the boards count cells, and
// kept inside the 32-bit range when a size of 0 or a far position makes it
// endless (a quotient that is not a number counts as cell 0).

#include <cmath>
#include <cstdint>

namespace boards {

inline int32_t TruncToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace boards
