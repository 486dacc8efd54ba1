#pragma once
// Minimal stand-in of the soft-body cache, the models the soft bodies of the
// scenes share, read from a cache file. No model is cached yet: a reset
// only counts; the soft-body subsystem replaces the bodies.

#include <cstdint>

namespace vfx {

class SFXSoftbodyCache {
 public:
  static SFXSoftbodyCache& Instance();

  // Drops every cached model (the developer reload of scripts).
  void Reset() { ++resets_; }
  int32_t GetResetCount() const { return resets_; }

 private:
  SFXSoftbodyCache() = default;

  int32_t resets_ = 0;
};

}  // namespace vfx
