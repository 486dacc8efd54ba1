/*
 * Counts interaction locks and turns cursor records into system cursors. Locks are counters, so
 * independent holders can nest, and only a counter's change between zero and one reaches the UI
 * input switch. Cursors come from a fixed list and a Lua table, and their kind numbers decide how
 * a record is later resolved: fixed kind first, then the hook, then the named system cursor, then
 * the engine's manager.
 */
#include "hom/core/hom_interaction_manager.h"

#include "base/log.h"
#include "core/scripthelper.h"
#include "core/state_holder.h"
#include "core/string_util.h"
#include "hom/core/hom_framework_ui_hooks.h"
#include "hom/core/hom_progress_hooks.h"
#include "platform/window/cursor.h"
#include "res/chunk.h"
#include "ui/ui_manager.h"

namespace {

struct StandardCursor {
  const char* name;
  const char* file;
  int32_t kind;
};

// The numbers are the cases of ApplyKind and stay below kFirstTableKind, so a table cursor,
// numbered from 8, never takes a fixed kind.
constexpr StandardCursor kStandardCursors[] = {
    {"normal", "cursor_01", 0}, {"magnify", "cursor_02", 1}, {"up", "cursor_05", 3},   {"down", "cursor_03", 4},
    {"left", "cursor_06", 5},   {"right", "cursor_07", 6},   {"text", "cursor_12", 2}, {"hand", "cursor_04", 7},
};

}  // namespace

HOMInteractionManager& HOMInteractionManager::Instance() {
  static HOMInteractionManager manager;
  return manager;
}

HOMInteractionManager::HOMInteractionManager() = default;
HOMInteractionManager::~HOMInteractionManager() = default;

void HOMInteractionManager::RefreshUIInput() {
  // The switch is worked out from the class 0 counter, not toggled, so a call caused by another
  // class sets it to the value it should have anyway.
  if (ui::UIManagerAlive) ui::UIManager::Instance().SetInputEnabled(locks_[0] == 0);
}

void HOMInteractionManager::PushCursorLock(int32_t lockClass) {
  if (lockClass < 0 || lockClass >= kLockClasses) return;
  // Only the first holder changes anything: after two pushes and one pop the counter is 1, the
  // class is still held and no refresh runs.
  if (locks_[static_cast<size_t>(lockClass)]++ == 0) RefreshUIInput();
}

void HOMInteractionManager::PopCursorLock(int32_t lockClass) {
  if (lockClass < 0 || lockClass >= kLockClasses) return;
  int32_t& count = locks_[static_cast<size_t>(lockClass)];
  if (count == 0) return;
  if (--count == 0) RefreshUIInput();
}

int32_t HOMInteractionManager::GetLockCount(int32_t lockClass) const {
  return lockClass >= 0 && lockClass < kLockClasses ? locks_[static_cast<size_t>(lockClass)] : 0;
}

void HOMInteractionManager::ResetLocks() {
  // Read before the counters are cleared, since afterwards nothing tells whether the UI input has
  // to be switched on again.
  const bool uiWasLocked = locks_[0] > 0;
  locks_.fill(0);
  hook_ = nullptr;
  hookUser_ = nullptr;
  if (uiWasLocked) RefreshUIInput();
}

bool HOMInteractionManager::IsInteractionBlocked(const hom::HOMItem* item, bool forced) {
  if (!item) return false;
  // Forcing a request gets past class 3 only; class 6, the tutorial and an open popup still block
  // it.
  if (IsLocked(6) || (IsLocked(3) && !forced)) return true;
  return !hom::HOMProgressHooks::Get().TutorialAllowsItem(item) ||
         hom::HOMFrameworkUIHooks::Get().InteractionPopupRefuses(item);
}

void HOMInteractionManager::RegisterStandardCursors() {
  // The system name can stay empty, because ApplyKind resolves these kinds by number before any
  // name is looked at.
  for (const StandardCursor& c : kStandardCursors) AddCursor(c.name, c.file, c.kind, std::string(), c.kind);
}

void HOMInteractionManager::LoadCursorTable(const std::string& path) {
  script::StateHolder script;
  if (!script.LoadScript(path)) {
    LOG(MSG_ERROR) << "Unable to load script " << path << "!";
    return;
  }
  const script::LuaObject table = script.GetObject("Cursors");
  if (!table.IsTable()) return;
  // Lua arrays count from 1, so the last index is the length itself.
  for (int i = 1; i <= table.GetLength(); ++i) {
    const script::LuaObject entry = table.GetByIndex(i);
    const std::string name = script::ReadString(entry, "Name", "");
    const std::string file = script::ReadString(entry, "Cursor", "");
    const std::string system = script::ReadString(entry, "System", "");
    if (name.empty() || file.empty()) continue;
    bool exists = false;
    // The comparison ignores case, so a table entry "Hand" is dropped once the standard "hand" is
    // registered.
    for (size_t k = 0; k < GetEntryCount() && !exists; ++k) exists = util::EqualsNoCase(GetEntry(k)->name, name);
    if (exists) {
      LOG(MSG_WARNING) << "Warning!! Cursor " << name << " already exists!! Ignoring..";
      continue;
    }
    // The number is taken only for an accepted entry: if the second of three entries is skipped,
    // the others get 8 and 9. The counter lives in the manager, so a second table goes on
    // counting.
    AddCursor(name, file, nextTableKind_++, system, -1);
  }
}

// False means the kind is not a fixed one and nothing was shown, which lets GetSystemCursor go on
// to the hook and the system name.
bool HOMInteractionManager::ApplyKind(int32_t kind) {
  platform::SystemCursor system;
  switch (kind) {
    case 0: system = platform::SystemCursor::kArrow; break;
    case 1:
    case 2: system = platform::SystemCursor::kHelp; break;
    case 3: system = platform::SystemCursor::kUpArrow; break;
    case 4: system = platform::SystemCursor::kSizeNS; break;
    case 5:
    case 6: system = platform::SystemCursor::kSizeWE; break;
    case 7: system = platform::SystemCursor::kHand; break;
    default: return false;
  }
  ShowSystemCursor(system);
  return true;
}

void HOMInteractionManager::ShowSystemCursor(platform::SystemCursor kind) {
  platform::SetCursor(platform::GetSystemCursor(kind));
}

void HOMInteractionManager::GetSystemCursor(const WindowCursorMap* mapping) {
  if (!mapping) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  if (ApplyKind(mapping->key)) return;
  // The hook comes before the record's own system name, so it can override what the table asks
  // for.
  if (hook_ && hook_(mapping, hookUser_)) return;
  if (!mapping->systemName.empty()) {
    for (size_t k = 0; k < GetEntryCount(); ++k) {
      const WindowCursorMap* target = GetEntry(k);
      if (!util::EqualsNoCase(target->name, mapping->systemName)) continue;
      // Only the fixed kinds end the chain; following a table cursor could
      // come back to this one for ever.
      if (target->key < kFirstTableKind) ApplyKind(target->key);
      else LOG(MSG_BADDATA) << "Bad system cursor mapping: may cause soft lock due to infinite recursion!!";
      return;
    }
  }
  // Reached when the record has no system name or its name matches no registered cursor.
  WindowCursorManager::GetSystemCursor(mapping);
}
