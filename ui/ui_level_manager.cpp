/*
 * Keeps a list of entries and compares each one's level with the current level, passing the result
 * on through callbacks. At level 2, entries of levels 1 and 2 are enabled and one of level 3 is
 * disabled.
 */
#include "ui/ui_level_manager.h"

#include <algorithm>

namespace ui {

UILevelManager& UILevelManager::Instance() {
  static UILevelManager manager;
  return manager;
}

int32_t UILevelManager::Register(int32_t level, Switch onSwitch, Notify onEnabled) {
  Entry entry;
  entry.handle = nextHandle_++;
  entry.level = level;
  entry.onSwitch = std::move(onSwitch);
  entry.onEnabled = std::move(onEnabled);
  entry.enabled = EnabledAt(level, level_);
  if (entry.onSwitch) entry.onSwitch(entry.enabled);
  entries_.push_back(std::move(entry));
  return entries_.back().handle;
}

void UILevelManager::Unregister(int32_t handle) {
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(), [handle](const Entry& e) { return e.handle == handle; }),
      entries_.end());
}

void UILevelManager::SetLevel(int32_t level, bool notify) {
  level_ = level < 0 ? kAllLevels : level;
  // A callback may register or unregister entries: work on a copy.
  std::vector<Notify> enabledNow;
  for (Entry& entry : entries_) {
    const bool enabled = EnabledAt(entry.level, level_);
    // Compared before the stored state is overwritten. The switch callback runs on every SetLevel,
    // changed or not, while the notification needs a real change from disabled to enabled.
    const bool newlyEnabled = enabled && !entry.enabled;
    entry.enabled = enabled;
    if (entry.onSwitch) entry.onSwitch(enabled);
    if (notify && newlyEnabled && entry.onEnabled) enabledNow.push_back(entry.onEnabled);
  }
  for (const Notify& notifyEntry : enabledNow) notifyEntry();
}

// The handle counter runs on, so a handle from before the reset can't match a later entry.
void UILevelManager::Reset() {
  entries_.clear();
  level_ = kAllLevels;
}

}  // namespace ui
