#pragma once
// Local day numbers (days since 1 January 1970 in local time) and the Monday
// of a day's week, for things that count days the player has played.

#include <cstdint>

namespace TimeAndDate {

// The local day of a time stamp (seconds since 1970, UTC). The day changes at
// local midnight, summer time included. A stamp the C library cannot break
// down logs a warning and gives 0.
int32_t LocalDayFromTimeStamp(int64_t stamp);

// The day number of the Monday of the week that holds the day.
int32_t GetWeekStart(int32_t day);

}  // namespace TimeAndDate
