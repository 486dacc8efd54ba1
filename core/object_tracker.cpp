/*
 * Searches the list from its oldest item, so removal takes out the first match and keeps the order
 * of the rest.
 */
#include "core/object_tracker.h"

#include <algorithm>

namespace num {

bool ObjectTrackerBase::RemoveRaw(const void* item) {
  const auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return false;
  items_.erase(it);
  return true;
}

bool ObjectTrackerBase::ContainsRaw(const void* item) const {
  return std::find(items_.begin(), items_.end(), item) != items_.end();
}

}  // namespace num
