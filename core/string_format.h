#pragma once
// Numbers and times as narrow text: thousands separators, clock forms and
// printf-style formatting, each result at most 4095 bytes.

#include <cstdint>
#include <string>

namespace util {

// How FormatNumber writes a negative value, process-wide.
enum NegativeNumberStyle : int {
  kNegativeLeadingMinus = 0,  // -1,234
  kNegativeTrailingMinus = 1,  // 1,234-
  kNegativeParentheses = 2,  // (1,234)
};
void SetNegativeNumberStyle(int style);
int GetNegativeNumberStyle();

// Decimal digits with "," after every three counted from the right.
std::string FormatNumber(int32_t value);
std::string FormatNumber(int64_t value);

// With separators FormatNumber, otherwise "%i".
std::string IntToString(int32_t value, bool separators = false);

// Whole seconds as ⟨m:ss⟩ with the minutes right-aligned in two places:
// 75.9 gives ⟨ 1:15⟩.
std::string FormatClock(float seconds);
// "%d:%.2d" of minutes and seconds.
std::string FormatMinSec(int seconds);
// "%d:%.2d:%.2d" of hours, minutes and seconds.
std::string FormatHourMinSec(int seconds);

// printf-style formatting; a longer result is cut to 4095 bytes.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace util
