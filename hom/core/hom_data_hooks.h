#pragma once
// What the framework's core asks of the design tables (hom/data), which rank
// above it: the fields of an item record it names icons and cursors by, the
// size of the cursor-effects table, and the global-hint table's current
// hint. See hom_hooks.h.

#include <cstdint>
#include <string>

#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMDataHooks : public HOMHooks<HOMDataHooks> {
 public:
  // The record's name.
  virtual std::string ItemRecordName(const ItemInfo* record) {
    (void)record;
    return std::string();
  }
  // The record's count shows in its icons.
  virtual bool ItemRecordStackable(const ItemInfo* record) {
    (void)record;
    return false;
  }
  // The record's own cursor for a held-item cursor state (0 to 3).
  virtual std::string ItemRecordCursor(const ItemInfo* record, int32_t state) {
    (void)record;
    (void)state;
    return std::string();
  }
  // Records of the cursor-effects table.
  virtual int32_t CursorFXRecordCount() { return 0; }
  // The global-hint table's current hint goes back to the first hint.
  virtual void ResetGlobalHint() {}
};

}  // namespace hom
