#pragma once
// ui::UILevelManager: interface levels. Parts of the interface register with
// a level; setting the current level disables every entry above it and
// enables the others, so a tutorial can hand the player the interface a
// piece at a time. Level -1 enables everything. Entries are told through
// their own callbacks, so the manager holds no widget that could go away
// under it.

#include <cstdint>
#include <functional>
#include <vector>

namespace ui {

class UILevelManager {
 public:
  // Enables or disables the entry's part of the interface.
  using Switch = std::function<void(bool enabled)>;
  // Told when the entry becomes enabled by a level change with notification.
  using Notify = std::function<void()>;

  static constexpr int32_t kAllLevels = -1;

  static UILevelManager& Instance();

  // The entry's handle, for Unregister. It takes the current level at once.
  int32_t Register(int32_t level, Switch onSwitch, Notify onEnabled = {});
  void Unregister(int32_t handle);
  // Entries above the level are disabled, the others enabled; with notify,
  // entries that were disabled and are now enabled fire their callbacks.
  void SetLevel(int32_t level, bool notify);
  int32_t GetLevel() const { return level_; }
  size_t Count() const { return entries_.size(); }
  // Forgets every entry and goes back to level -1 (tests, reload).
  void Reset();

 private:
  struct Entry {
    int32_t handle = 0;
    int32_t level = 0;
    Switch onSwitch;
    Notify onEnabled;
    bool enabled = true;
  };
  static bool EnabledAt(int32_t entryLevel, int32_t level) { return level < 0 || entryLevel <= level; }

  std::vector<Entry> entries_;
  int32_t level_ = kAllLevels;
  int32_t nextHandle_ = 1;
};

}  // namespace ui
