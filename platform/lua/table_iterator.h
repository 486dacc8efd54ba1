#pragma once
// Visits every (key, value) pair of a table in the interpreter's own order,
// array part and hash part alike:
//   for (TableIterator it(table); it; it.Next()) { it.GetKey(); it.GetValue(); }
// Clearing fields during the visit is allowed; adding new keys may end it
// early (Failed() then tells).

#include "platform/lua/object.h"

namespace platform::lua {

class TableIterator {
 public:
  // Starts on the first pair; an empty table or a value that is not a table
  // gives an iterator that is done at once.
  explicit TableIterator(const Object& table);

  bool IsValid() const { return valid_; }
  explicit operator bool() const { return valid_; }
  void Next();

  const Object& GetKey() const { return key_; }
  const Object& GetValue() const { return value_; }
  // The table changed under the visit so that it could not go on.
  bool Failed() const { return failed_; }

 private:
  void Step();

  Object table_;
  Object key_;
  Object value_;
  bool valid_ = false;
  bool failed_ = false;
};

}  // namespace platform::lua
