#pragma once
// Minimal stand-in of the particle-system cache (ready systems kept per
// particle file). No particle system is made yet, so there is nothing to
// flush; the particle subsystem replaces the bodies.

namespace part2d {

class Part2DCache {
 public:
  static Part2DCache& Instance();

  // Deletes every cached particle system.
  void Flush();
  int GetCount() const { return 0; }

 private:
  Part2DCache() = default;
};

}  // namespace part2d
