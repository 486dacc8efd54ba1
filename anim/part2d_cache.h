#pragma once
// The particle cache: for every particle file asked for, one system loaded
// from the file (the template, never handed out) and a pool of ready copies.
// A user acquires a copy by file name, owns it while its effect runs and
// releases it; the cache resets it and pools it for the next user. Names are
// compared without regard to case; a file that failed to load is not tried
// again.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/part2d_system.h"
#include "core/named_set.h"

namespace part2d {

class Part2DCache {
 public:
  struct PART_CACHE : public Part2DSystem {
    uint32_t minimum = 0;
    std::vector<std::unique_ptr<Part2DSystem>> pool;  // out from the front, back at the back
    bool valid = false;
  };

  static Part2DCache& Instance();
  // False once the process-wide cache was destroyed at exit: an owner that
  // outlives it deletes its system instead of releasing it.
  static bool IsAlive();

  virtual ~Part2DCache();
  Part2DCache(const Part2DCache&) = delete;
  Part2DCache& operator=(const Part2DCache&) = delete;

  // A ready copy of the file's system, or null (an invalid file, or
  // preloadOnly: then the pool is only filled). A positive minimum becomes
  // the entry's pool minimum.
  Part2DSystem* Acquire(const std::string& fileName, uint32_t minimum = 0, bool preloadOnly = false);
  // Takes a system back: reset, white and pooled when its file has a valid
  // entry, else deleted. Null does nothing.
  void Release(Part2DSystem* system);
  PART_CACHE* CreateEntry(const std::string& fileName, uint32_t minimum);
  void FillPool(uint32_t count, PART_CACHE* entry);

  // Deletes every pooled system and every entry (before a reload of the
  // game); systems still out with their users stay theirs.
  void Flush();
  // Number of file entries, valid or not.
  int GetCount() const { return entries_.Count(); }
  // The entry of a file name, or null.
  const PART_CACHE* FindEntry(const std::string& fileName) const { return entries_.Find(fileName); }

 private:
  Part2DCache();
  num::NamedSet<PART_CACHE*> entries_{true, true, false};
};

// Makes an attached system give birth at a fixed interval, apart from the
// groups' own generation. Owners (the cutscene particle effect, the particle
// editor) fill the fields.
class Part2DEmitter {
 public:
  enum Mode : int32_t { kFollow = 0, kBurst = 1, kContinuous = 2 };

  virtual ~Part2DEmitter() = default;
  // Burst fills every group to capacity once per interval and drops the
  // rest of the time; the other modes give one particle per group per
  // interval and catch up on missed intervals. A negative interval switches
  // the emitter off; an interval of 0 emits once per update that has time.
  // Intervals that come due while every group is full are dropped at once,
  // so a tiny interval costs no more than filling the groups.
  virtual void Update(float dt);

  float genTime = 0.0f;
  float interval = 0.0f;
  math::Vec2 minOffset;
  math::Vec2 maxOffset;
  int32_t mode = kContinuous;
  Part2DSystem* system = nullptr;

 private:
  // One emission in every group; true when some group took a particle.
  bool EmitOnce();
};

}  // namespace part2d
