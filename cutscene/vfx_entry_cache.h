#pragma once
// Minimal stand-in of the cache of cutscene effects by effect type. No
// cutscene effect exists yet, so flushing releases nothing, both counts stay
// 0, the reload flag waits for pools to read again and the view values are
// only kept; the cutscene subsystem replaces the bodies.

namespace cutscene {

class VFXEntryCache {
 public:
  static VFXEntryCache& Instance();

  // Releases every cached cutscene effect.
  void Flush();
  // The used and free counts of the memory overlay.
  void GetCounts(int& used, int& free) const {
    used = 0;
    free = 0;
  }
  // The pools read their effects again on their next use (the developer
  // reload of scripts).
  void FlagForReload() { reloadFlagged_ = true; }
  bool IsFlaggedForReload() const { return reloadFlagged_; }
  // The cache's two view values, set by the framework at start-up.
  void SetViewValues(float first, float second) {
    viewValues_[0] = first;
    viewValues_[1] = second;
  }
  float GetViewValue(int which) const { return which == 0 ? viewValues_[0] : viewValues_[1]; }

 private:
  VFXEntryCache() = default;

  bool reloadFlagged_ = false;
  float viewValues_[2] = {0.0f, 0.0f};
};

}  // namespace cutscene
