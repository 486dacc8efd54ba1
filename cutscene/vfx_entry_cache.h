#pragma once
// Minimal stand-in of the cache of cutscene effects by effect type. No
// cutscene effect exists yet, so flushing releases nothing and both counts
// stay 0; the cutscene subsystem replaces the bodies.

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

 private:
  VFXEntryCache() = default;
};

}  // namespace cutscene
