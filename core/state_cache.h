#pragma once
// script::StateCache shares loaded Lua states between the users of one
// script file: reference counts, remembered failures (a file that failed is
// not read again until it is reloaded), reloading and preloading of a whole
// folder. While it is not enabled it keeps nothing: every acquisition loads
// a fresh state and every release closes it.

#include <cstdint>
#include <string>

#include "core/named_set.h"
#include "core/scripthelper.h"

namespace script {

class StateCache {
 public:
  // One cached file.
  struct LuaStateCache {
    LuaStateCache() = default;
    ~LuaStateCache();
    LuaStateCache(const LuaStateCache&) = delete;
    LuaStateCache& operator=(const LuaStateCache&) = delete;

    LuaState* state = nullptr;  // null for a remembered failure
    std::string fileName;       // the key
    int32_t references = 0;
    int32_t uses = 0;           // counted acquisitions, kept across reloads
    bool loaded = false;
  };

  static StateCache& Instance();

  StateCache() = default;
  ~StateCache() = default;
  StateCache(const StateCache&) = delete;
  StateCache& operator=(const StateCache&) = delete;

  // enabled := true; the next acquisition registers the cache's shut-down
  // step with the application.
  void Enable();
  bool IsEnabled() const { return enabled_; }

  // The state of the file: a cached one or a newly loaded one; null when it
  // cannot be loaded. A precompiled name (ending in "c") and its source name
  // share one entry. Unless noReference, the entry counts one more holder.
  LuaState* Acquire(const std::string& fileName, bool noReference = false);
  // Drops one reference; the state stays open in the cache, even unheld.
  // Not enabled: closes the state.
  void Release(LuaState* state);
  // Loads the file again into a new state (also the way to retry a
  // remembered failure); refused while it is held.
  bool Reload(const std::string& fileName);
  // Closes every state nobody holds (and with force the held ones too);
  // true when the cache is now empty.
  bool Clear(bool force);
  // Loads every script of a folder with the extension into the cache.
  void PreloadFolder(const std::string& folder, const std::string& extension);
  // Clear (force), then enabled := false; the application's shut-down step.
  void ClearAndDisable();

  // The entry of a key, or null.
  const LuaStateCache* Find(const std::string& key) const { return entries_.Find(key); }
  int Count() const { return entries_.Count(); }

 private:
  static void ShutdownStep();

  // Owning, ignoring case, duplicates not reported; keyed by file name.
  num::NamedSet<LuaStateCache*> entries_{true, true, false};
  bool enabled_ = false;
  bool hookPending_ = false;
};

// The pump-while-preloading switch: on at start; the game's loading screen
// turns it off when it is made. While on, preloading a folder advances the
// loading screen after each script.
void SetPumpWhilePreloading(bool on);
bool GetPumpWhilePreloading();

}  // namespace script
