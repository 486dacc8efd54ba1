#pragma once
// The settled states of soft bodies, one per soft-body file: the free nodes
// and the forces' running state after a body pre-simulated, so that later
// bodies of the same file start settled at once. The cache is filled from a
// cache file made for the current screen size (a data Lua script defining
// the table "SoftbodyCache") while the game loads, and, for files it lacks,
// by the first body that pre-simulates. It lives for the whole run.
//
// No lock: the loading screen may read the cache file on its worker thread
// while the main thread only draws the loading screen; every other use is
// on the thread of its caller.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/param_set.h"
#include "core/vec.h"

namespace vfx {

class SFXSoftbody;

class SFXSoftbodyCache {
 public:
  // The name a loading step gives for the game's own cache file.
  static constexpr const char* kDefaultName = "_default";
  static constexpr const char* kDefaultFile = "precache/sbd_cache.lua";

  // One free node as saved.
  struct NodeState {
    int32_t column = -1;
    int32_t row = -1;
    // The node's creation point when saved.
    math::Vec2 lastPos;
    math::Vec2 position;
    math::Vec2 speed;
  };

  // Fixed and unfixed bodies lay their nodes out differently: each has its
  // own lists.
  struct SbdCacheInfo {
    std::string name;
    std::vector<NodeState> fixedData;
    std::vector<NodeState> unfixedData;
    std::vector<std::unique_ptr<num::ParamSet>> fixedForces;
    std::vector<std::unique_ptr<num::ParamSet>> unfixedForces;
  };

  static SFXSoftbodyCache& Instance();

  SFXSoftbodyCache(const SFXSoftbodyCache&) = delete;
  SFXSoftbodyCache& operator=(const SFXSoftbodyCache&) = delete;

  // Replaces the whole content by the cache file at the path ("_default",
  // in any letter case, stands for the game's own file). A file that does
  // not run, or was made for another screen size, leaves the cache empty
  // and says so in the log.
  static void LoadFile(const std::string& path);
  // Starts the body from the cached state of the name; false when there is
  // none for a body of its kind.
  static bool Apply(const std::string& name, SFXSoftbody* body);
  // Keeps the body's state under the name unless one is kept already.
  static void Store(const std::string& name, SFXSoftbody* body);
  // Forgets everything.
  static void Clear();

  const SbdCacheInfo* Find(const std::string& name) const { return infos_.Find(name); }
  int Count() const { return infos_.Count(); }

 private:
  SFXSoftbodyCache() = default;
  ~SFXSoftbodyCache() = default;

  num::NamedSet<SbdCacheInfo*> infos_{true, true, false};
};

}  // namespace vfx
