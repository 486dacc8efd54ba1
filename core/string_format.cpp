/*
 * Writes integers, clock times and printf-style text into std::string. Numbers run through
 * FormatMagnitude, which lays out digits, separators and sign by hand, while the time forms go
 * through FormatString and so share its length cap. The sign style is the one piece of shared
 * state, an atomic that relaxed access suffices for because no other data depends on it.
 */
#include "core/string_format.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "core/string_util.h"

namespace util {

namespace {

std::atomic<int> negativeStyle{kNegativeLeadingMinus};

// Seconds truncated toward zero, kept inside the 32-bit range.
int WholeSeconds(float seconds) {
  if (std::isnan(seconds)) return 0;
  // As a float this constant rounds to 2147483648, so the test catches every value that the cast
  // below could not represent, where the cast would be undefined.
  if (seconds >= 2147483647.0f) return INT32_MAX;
  if (seconds <= -2147483648.0f) return INT32_MIN;
  return static_cast<int>(seconds);
}

std::string FormatMagnitude(uint64_t magnitude, bool negative) {
  // 20 digits and 6 separators hold every 64-bit magnitude.
  char digits[32];
  int n = 0;
  int inGroup = 0;
  // Digits come out lowest first: 1234567 is stored as "765,432,1" and read backwards below. The
  // separator is written only once another digit follows, so 123 gets none, and the loop running
  // at least once turns 0 into "0".
  do {
    if (inGroup == 3) {
      digits[n++] = ',';
      inGroup = 0;
    }
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    ++inGroup;
  } while (magnitude != 0);

  std::string out;
  out.reserve(static_cast<size_t>(n) + 2);
  // Loaded once, so the opening and closing marks agree even when another thread changes the style
  // meanwhile. An unknown style falls to the leading minus.
  const int style = negativeStyle.load(std::memory_order_relaxed);
  if (negative) {
    if (style == kNegativeParentheses) out += '(';
    else if (style != kNegativeTrailingMinus) out += '-';
  }
  while (n > 0) out += digits[--n];
  if (negative) {
    if (style == kNegativeParentheses) out += ')';
    else if (style == kNegativeTrailingMinus) out += '-';
  }
  return out;
}

}  // namespace

void SetNegativeNumberStyle(int style) { negativeStyle.store(style, std::memory_order_relaxed); }
int GetNegativeNumberStyle() { return negativeStyle.load(std::memory_order_relaxed); }

std::string FormatNumber(int64_t value) {
  // The magnitude is taken in unsigned arithmetic, so the most negative value works too.
  const bool negative = value < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return FormatMagnitude(magnitude, negative);
}

std::string FormatNumber(int32_t value) { return FormatNumber(static_cast<int64_t>(value)); }

std::string IntToString(int32_t value, bool separators) {
  if (separators) return FormatNumber(value);
  return FormatString("%i", value);
}

std::string FormatClock(float seconds) {
  const int s = WholeSeconds(seconds);
  const int m = s / 60, r = s % 60;
  if (r < 10) return FormatString("%2i:0%i", m, r);
  return FormatString("%2i:%2i", m, r);
}

std::string FormatMinSec(int seconds) { return FormatString("%d:%.2d", seconds / 60, seconds % 60); }

std::string FormatHourMinSec(int seconds) {
  return FormatString("%d:%.2d:%.2d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

std::string FormatString(const char* format, ...) {
  if (format == nullptr) return {};
  char buffer[kMaxFormattedLength + 1];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n < 0) return {};
  // vsnprintf returns the length the whole text would have had, so 5000 must be lowered to the
  // 4095 bytes really in the buffer.
  return std::string(buffer, std::min<size_t>(static_cast<size_t>(n), kMaxFormattedLength));
}

}  // namespace util
