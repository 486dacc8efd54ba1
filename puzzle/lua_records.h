#pragma once
// The one walk over a list of records in a board file: each entry of the
// Lua array that is a table, in order, with its position in the array from
// 0. Entries of any other kind are passed over, as is a list that is not a
// table.

#include <cstdint>

#include "core/scripthelper.h"

namespace boards {

template <class Fn>
void ForEachRecord(const script::LuaObject& list, Fn&& fn) {
  if (!list.IsTable()) return;
  const int32_t count = list.GetLength();
  for (int32_t i = 1; i <= count; ++i) {
    const script::LuaObject entry = list[i];
    if (entry.IsTable()) fn(entry, i - 1);
  }
}

}  // namespace boards
