#include "core/timeanddate.h"

#include <ctime>
#include <limits>

#include "base/log.h"

namespace TimeAndDate {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Division that rounds toward minus infinity, so the second before 1970 is
// day -1 and not day 0.
int64_t FloorDiv(int64_t value, int64_t by) {
  const int64_t q = value / by;
  return (value % by != 0 && value < 0) ? q - 1 : q;
}

}  // namespace

int32_t LocalDayFromTimeStamp(int64_t stamp) {
  // The zone's own offset for that moment (summer time included), and 64-bit
  // seconds, so days stay right past 2038.
  const time_t when = static_cast<time_t>(stamp);
  struct tm local {};
  tzset();
  if (static_cast<int64_t>(when) != stamp || !localtime_r(&when, &local)) {
    LOG(MSG_WARNING) << "Invalid timestamp in TimeAndDate::LocalDayFromTimeStamp";
    return 0;
  }
  const int64_t day = FloorDiv(stamp + static_cast<int64_t>(local.tm_gmtoff), kSecondsPerDay);
  if (day < std::numeric_limits<int32_t>::min() || day > std::numeric_limits<int32_t>::max()) {
    LOG(MSG_WARNING) << "Invalid timestamp in TimeAndDate::LocalDayFromTimeStamp";
    return 0;
  }
  return static_cast<int32_t>(day);
}

int32_t GetWeekStart(int32_t day) {
  // Day 0, 1 January 1970, was a Thursday (weekday 4, Sunday being 0).
  const int64_t weekday = ((static_cast<int64_t>(day) + 4) % 7 + 7) % 7;
  const int64_t monday = weekday == 0 ? day - 6 : day - (weekday - 1);
  return static_cast<int32_t>(monday);
}

}  // namespace TimeAndDate
