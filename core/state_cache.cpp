/*
 * Shares one loaded Lua state per script file among its callers and counts the holders. Acquire
 * looks the file up by key and loads it on a miss, storing failures as entries too; Release of a
 * cached state only lowers its count. Cached states are closed by Reload and Clear, which leave
 * held ones alone unless Clear is forced. While enabled_ is false the entries are bypassed, so
 * Acquire loads a fresh state and Release closes it.
 */
#include "core/state_cache.h"

#include <atomic>
#include <vector>

#include "base/log.h"
#include "core/data_files.h"
#include "core/file_list.h"
#include "core/service_hooks.h"

namespace script {

namespace {

std::atomic<bool> g_pumpWhilePreloading{true};

// Holds the precompiled-script switch at a value for one acquisition.
class PrecompiledScope {
 public:
  explicit PrecompiledScope(bool on) : previous_(GetPrecompiledScripts()) { SetPrecompiledScripts(on); }
  ~PrecompiledScope() { SetPrecompiledScripts(previous_); }
  PrecompiledScope(const PrecompiledScope&) = delete;
  PrecompiledScope& operator=(const PrecompiledScope&) = delete;

 private:
  bool previous_;
};

}  // namespace

void SetPumpWhilePreloading(bool on) { g_pumpWhilePreloading.store(on); }
bool GetPumpWhilePreloading() { return g_pumpWhilePreloading.load(); }

StateCache::LuaStateCache::~LuaStateCache() {
  CloseLuaState(state);
  state = nullptr;
}

StateCache& StateCache::Instance() {
  static StateCache instance;
  return instance;
}

void StateCache::ShutdownStep() { Instance().ClearAndDisable(); }

void StateCache::Enable() {
  enabled_ = true;
  hookPending_ = true;
}

LuaState* StateCache::Acquire(const std::string& fileName, bool noReference) {
  std::string key = fileName;
  // "ai.luac" gets the key "ai.lua", so both names meet in one entry; the load below still uses
  // the name as given.
  if (enabled_ && key.size() >= 3 && key.back() == 'c') key.pop_back();

  // Forces the switch on while the cache is enabled and otherwise leaves it as it was; the
  // destructor restores it on every return path.
  PrecompiledScope precompiled(enabled_ || GetPrecompiledScripts());

  // The flag stays set while there is no application yet, so a later acquisition tries again.
  if (hookPending_) {
    if (hooks::Application* app = hooks::GetApplication()) {
      app->AddShutdownCallback(&StateCache::ShutdownStep, false);
      hookPending_ = false;
    }
  }

  if (enabled_) {
    if (LuaStateCache* entry = entries_.Find(key)) {
      // A remembered failure answers null here without touching the file again.
      if (!entry->loaded) {
        LOG(MSG_ERROR) << "Unable to load script " << fileName << "!";
        return nullptr;
      }
      if (!noReference) {
        ++entry->references;
        ++entry->uses;
      }
      return entry->state;
    }
  }

  LuaState* state = CreateLuaState(false);
  if (state && LoadScriptFile(state, fileName)) {
    if (enabled_) {
      auto* entry = new LuaStateCache();
      entry->state = state;
      entry->fileName = key;
      entry->references = entry->uses = noReference ? 0 : 1;
      entry->loaded = true;
      if (!entries_.Insert(key, entry)) {
        // Two names of equal hash: the cache cannot hold this one, so it is
        // handed over as if the cache were off.
        entry->state = nullptr;
        // The destructor closes whatever state the entry still points to, so the pointer must be
        // null before this delete.
        delete entry;
      }
    }
    return state;
  }

  LOG(MSG_ERROR) << "Unable to load script " << fileName << "!";
  CloseLuaState(state);
  // This entry keeps loaded false and state null, which is how the next Acquire recognises the
  // failure.
  if (enabled_) {
    auto* entry = new LuaStateCache();
    entry->fileName = key;
    if (!entries_.Insert(key, entry)) delete entry;
  }
  return nullptr;
}

void StateCache::Release(LuaState* state) {
  if (!state) return;
  if (!enabled_) {
    CloseLuaState(state);
    return;
  }
  // Callers hand back only the state, so the entry is found by comparing pointers rather than by
  // key.
  for (LuaStateCache* entry : entries_) {
    if (entry->loaded && entry->state == state) {
      --entry->references;
      return;
    }
  }
  LOG(MSG_WARNING) << "Could not find the state to release!!!";
  // A state loaded before Enable, or one whose entry Insert refused, has no entry and is closed
  // here.
  CloseLuaState(state);
}

bool StateCache::Reload(const std::string& fileName) {
  if (!enabled_) return true;
  LuaStateCache* entry = entries_.Find(fileName);
  if (!entry) {
    LOG(MSG_WARNING) << "File " << fileName << " does not exist in cache, no need to reload!!!";
    return false;
  }
  if (entry->references > 0) {
    LOG(MSG_WARNING) << "Unable to reload " << fileName << " !!! File still in use!!!";
    return false;
  }
  // Saved first because Remove deletes the entry. Acquire then makes a new one with 0 uses: a
  // count of 5 goes back to 5 after a successful reload, while a failed one leaves a failure entry
  // at 0.
  const int32_t uses = entry->uses;
  entries_.Remove(fileName);  // deletes the entry, which closes its state
  if (!Acquire(fileName, true)) {
    LOG(MSG_WARNING) << "Failed to properly reload file " << fileName << " !!!";
    return false;
  }
  entry = entries_.Find(fileName);
  if (!entry) {
    LOG(MSG_WARNING) << "Reloaded successfully, but could not find " << fileName << " in cache???";
    return false;
  }
  entry->uses = uses;
  return true;
}

bool StateCache::Clear(bool force) {
  if (!enabled_) return true;
  std::vector<std::string> collected;
  bool kept = false;
  for (LuaStateCache* entry : entries_) {
    if (entry->loaded && entry->references >= 1) {
      if (!force) {
        LOG(MSG_WARNING) << "Cannot clear state " << entry->fileName << ", still open!!!";
        kept = true;
        continue;
      }
      LOG(MSG_ERROR) << "Warning!!! Forced clear state " << entry->fileName << ", still open!!!";
    }
    if (entry->loaded) {
      CloseLuaState(entry->state);
      entry->state = nullptr;
      entry->references = 0;
    }
    // Removal waits until the loop is over, so the set is not changed while it is walked.
    // Remembered failures are collected too, which lets their files be tried again.
    collected.push_back(entry->fileName);
  }
  if (!kept) {
    entries_.DeleteAll();
    return true;
  }
  // With three entries and one held, an unforced call removes two here and returns false.
  for (const std::string& name : collected) entries_.Remove(name);
  return false;
}

void StateCache::PreloadFolder(const std::string& folder, const std::string& extension) {
  if (folder.empty() || !enabled_) return;
  std::vector<std::string> names;
  util::GetDataFiles().FindFiles(names, folder, extension);
  // The disk is scanned only when the data files have no match.
  if (names.empty()) {
    util::FileList list;
    list.Scan(folder + "/*." + extension);
    for (int32_t i = 0; i < list.GetCount(); ++i)
      if (!list.IsFolder(i)) names.push_back(list.GetPath(i));
  }
  for (const std::string& name : names) {
    // Taking no reference leaves the entry at 0 holders, so Reload and an unforced Clear can still
    // drop it.
    Acquire(name, true);
    if (GetPumpWhilePreloading()) hooks::RunLoadingCallback();
  }
}

void StateCache::ClearAndDisable() {
  // Must run before the flag falls, since Clear does nothing once the cache is disabled.
  Clear(true);
  enabled_ = false;
}

}  // namespace script
