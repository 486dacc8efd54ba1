/*
 * Keeps, for each profile, the list of triggers that are primed, and fires those whose conditions
 * hold. RequestPass asks for a check; RunPass uses up one request, walks the current profile's
 * list, and runs the action of each trigger that qualifies on its item or on the room. A trigger
 * that fires leaves the list. While the walk is on, Prime and Unprime only note their changes,
 * which are applied at its end. The lists are saved as trigger names, either for all profiles or
 * for one, and looked up in the trigger table when read.
 */
#include "hom/play/action/hom_action_trigger.h"

#include <algorithm>

#include "app/game_application.h"
#include "base/file_io.h"
#include "base/log.h"
#include "core/string_util.h"
#include "gameflow/achievements.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/action_data.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "res/chunk.h"
#include "res/vfs.h"

namespace hom {

namespace {

ActionTriggerInfo* FindTrigger(const std::string& name) {
  ActionTriggerData* table = ActionTriggerData::Instance();
  return table ? table->Find(name) : nullptr;
}

void RemoveFirst(std::vector<ActionTriggerInfo*>& list, ActionTriggerInfo* trigger) {
  auto at = std::find(list.begin(), list.end(), trigger);
  if (at != list.end()) list.erase(at);
}

// True while an achievement toast is queued or a popup is active. The cast gives null for a
// missing or different achievements object, and then only the popups count.
bool PopupsUp() {
  GameApp* app = GameApp::Instance();
  auto* achievements = app ? dynamic_cast<Achievements*>(app->GetAchievements()) : nullptr;
  if (achievements && !achievements->GetToastQueue().empty()) return true;
  return HOMPopupManager::Instance().GetActiveCount() > 0;
}

}  // namespace

ActionTriggerManager& ActionTriggerManager::Instance() {
  static ActionTriggerManager manager;
  return manager;
}

// Null without a store or with a profile index out of range; callers then do nothing.
std::vector<ActionTriggerInfo*>* ActionTriggerManager::CurrentList() {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) return nullptr;
  const int index = store->GetCurrentIndex();
  return index >= 0 && index < kProfiles ? &lists_[index] : nullptr;
}

// Unforced requests do not pile up: they raise 0 to 1 and leave 1 or more as it is. A forced one
// always adds a pass, so 1 becomes 2.
void ActionTriggerManager::RequestPass(bool force) {
  if (passCount_ <= 0 || force) ++passCount_;
}

// Has no effect for an unknown name, a trigger already in the list or one that may not be primed
// at present.
void ActionTriggerManager::Prime(const std::string& name) {
  ActionTriggerInfo* trigger = FindTrigger(name);
  std::vector<ActionTriggerInfo*>* list = CurrentList();
  if (!trigger || !list) return;
  if (std::find(list->begin(), list->end(), trigger) != list->end()) return;
  if (!trigger->CanBePrimed()) return;
  // Adding during the walk could move the list's storage and would let the new trigger be checked
  // in the same pass, so it waits in deferredAdds_.
  if (evaluating_ == list) {
    if (std::find(deferredAdds_.begin(), deferredAdds_.end(), trigger) == deferredAdds_.end())
      deferredAdds_.push_back(trigger);
  } else {
    list->push_back(trigger);
  }
}

void ActionTriggerManager::Unprime(const std::string& name) {
  ActionTriggerInfo* trigger = FindTrigger(name);
  std::vector<ActionTriggerInfo*>* list = CurrentList();
  if (!trigger || !list) return;
  // Erasing now would shift the walk past a trigger. The same one may be noted twice; RemoveFirst
  // ignores a trigger it no longer finds.
  if (evaluating_ == list) deferredRemoves_.push_back(trigger);
  else RemoveFirst(*list, trigger);
}

// With postLoadOnly, just the triggers marked for it are looked at. For each trigger there are
// three outcomes: it stays primed until some later request, it stays and asks for another pass
// itself (retry), or it leaves the list (drop).
void ActionTriggerManager::RunPass(HOMRoom* room, bool postLoadOnly, bool roomReady) {
  if (passCount_ <= 0 || !HOMGameRMS::Instance() || !room) return;
  const int32_t before = passCount_;
  // Taken off before the walk so that retry can put it back: 1 becomes 0, and a trigger still
  // waiting raises it to 1 again for the next call.
  --passCount_;
  std::vector<ActionTriggerInfo*>* list = CurrentList();
  if (!list) return;
  evaluating_ = list;
  // The list does not change during the walk: additions and removals wait.
  for (size_t i = 0; i < list->size(); ++i) {
    ActionTriggerInfo* t = (*list)[i];
    auto retry = [this] { RequestPass(false); };
    auto drop = [this, t] { deferredRemoves_.push_back(t); };
    if (postLoadOnly && !t->postLoadAction) continue;
    if (t->waitForPopups && PopupsUp()) {
      retry();
      continue;
    }
    if (t->waitForRoom && !roomReady) {
      retry();
      continue;
    }
    if (!t->room.empty()) {
      // A trigger bound to another room stays primed without a retry. itemHidden is looked at only
      // for triggers that name a room; an item that is not found counts as hidden.
      if (!util::EqualsNoCase(t->room, room->GetName())) continue;
      if (!t->itemHidden.empty()) {
        HOMItem* hidden = room->FindItem(t->itemHidden);
        if (hidden && hidden->IsVisible()) continue;
      }
    }
    HOMItem* item = nullptr;
    if (!t->item.empty()) {
      item = room->FindItem(t->item);
      // A deleted item ends the trigger for good, while a missing or invisible one, tested next,
      // only leaves it waiting.
      if (item && item->Deleted) {
        LOG(MSG_COMMENT) << "Action trigger " << t->name << " to be removed, because item " << t->item
                         << " is deleted";
        drop();
        continue;
      }
      if (!item || !item->IsVisible()) continue;
    }
    // Tested before keywordsActive: when both conditions hold, the trigger is removed without
    // running its action.
    if (!t->keywordsRemove.empty() && ActionTriggerInfo::ConditionHolds(t->keywordsRemove)) {
      LOG(MSG_COMMENT) << "Action trigger " << t->name
                       << " to be removed, because KeywordsRemove entry has been fulfilled";
      drop();
      continue;
    }
    if (!t->keywordsActive.empty() && !ActionTriggerInfo::ConditionHolds(t->keywordsActive)) continue;
    // An item's actions wait for the room to finish loading. The room's own list may run during
    // loading and is told so by its last argument.
    if (item && room->IsLoading()) {
      retry();
      continue;
    }
    LOG(MSG_COMMENT) << "Action trigger " << t->name << " is to be activated, because all conditions have been met";
    // Noted before the action runs, so the trigger is used up whatever the action does.
    drop();
    if (item) item->RunActions(t->action);
    else room->RunActions(t->action, std::string(), room->IsLoading());
  }
  // Must be cleared before the next Prime or Unprime, which would otherwise go on deferring.
  // Removals are applied first, then additions that are not in the list yet.
  evaluating_ = nullptr;
  for (ActionTriggerInfo* t : deferredRemoves_) RemoveFirst(*list, t);
  deferredRemoves_.clear();
  for (ActionTriggerInfo* t : deferredAdds_)
    if (std::find(list->begin(), list->end(), t) == list->end()) list->push_back(t);
  deferredAdds_.clear();
  // A post-load pass has skipped the unmarked triggers. Restoring the count, for example from 0
  // back to 1, leaves a pass for them.
  if (postLoadOnly && !list->empty()) passCount_ = std::max(passCount_, before);
}

void ActionTriggerManager::DumpPrimed() {
  LOG(MSG_COMMENT) << std::string(80, '-');
  std::string title = " PRIMED ACTION TRIGGERS";
  // Pads the title with spaces to the width of the line above it.
  title.resize(80, ' ');
  LOG(MSG_COMMENT) << title;
  LOG(MSG_COMMENT) << " ";
  std::vector<ActionTriggerInfo*>* list = CurrentList();
  const int32_t count = list ? static_cast<int32_t>(list->size()) : 0;
  if (list)
    for (ActionTriggerInfo* t : *list) LOG(MSG_COMMENT) << "    * " << t->name;
  LOG(MSG_COMMENT) << " ";
  LOG(MSG_COMMENT) << " Total Triggers Primed: " << count;
  LOG(MSG_COMMENT) << " ";
}

// ---------------------------------------------------------------- profiles

void ActionTriggerManager::ClearProfile(int profile) {
  if (profile >= 0 && profile < kProfiles) lists_[profile].clear();
}

void ActionTriggerManager::OnProfileDeleted(int profile) {
  if (profile < 0 || profile >= kProfiles) return;
  // Closes the gap: deleting profile 2 moves list 3 into 2, then 4 into 3, and so on. The order
  // must be ascending, and the last slot is cleared because a moved-from vector has no guaranteed
  // content.
  for (int i = profile + 1; i < kProfiles; ++i) lists_[i - 1] = std::move(lists_[i]);
  lists_[kProfiles - 1].clear();
}

void ActionTriggerManager::ClearAll() {
  for (auto& list : lists_) list.clear();
}

// --------------------------------------------------------------- save data

bool ActionTriggerManager::WriteName(util::AbstractFile& file, const std::string& name) {
  if (name.size() >= ActionTriggerData::kMaxTriggerNameLength) {
    LOG(MSG_FATAL) << "Unable to save action trigger " << name << ", name too long!!";
    return false;
  }
  // The length leaves out the closing zero: "door" is stored as 4 and five bytes. An empty name is
  // a single 0 byte with nothing after it.
  const uint8_t length = static_cast<uint8_t>(name.size());
  if (!res::WriteU8(file, length)) return false;
  return length == 0 || file.Write(name.c_str(), length + 1u);
}

// Adds to the given list, so callers clear it first. False means broken or short data; triggers
// read up to then remain.
bool ActionTriggerManager::ReadList(vfs::FileBuffer& buffer, std::vector<ActionTriggerInfo*>& list) {
  uint32_t count = 0;
  if (!res::ReadU32(buffer, count)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t length = 0;
    if (!res::ReadU8(buffer, length)) return false;
    if (length > 249) {
      LOG(MSG_FATAL) << "Error reading action trigger length " << static_cast<int32_t>(length) << ", too long!!";
      return false;
    }
    if (length == 0) continue;
    const uint32_t stored = length + 1u;
    if (res::BytesLeft(buffer) < stored) return false;
    std::string bytes(stored, '\0');
    if (!buffer.Read(bytes.data(), stored)) return false;
    ActionTriggerInfo* trigger = FindTrigger(bytes.c_str());
    // A name the table no longer holds is passed over, and a repeated one is added once. Its bytes
    // are already read, so the next name starts in the right place.
    if (trigger && std::find(list.begin(), list.end(), trigger) == list.end()) list.push_back(trigger);
  }
  return true;
}

bool ActionTriggerManager::WriteAll(util::AbstractFile& file) {
  if (!res::WriteU32(file, kMagic) || !res::WriteU32(file, kProfiles)) return false;
  for (const auto& list : lists_) {
    if (!res::WriteU32(file, static_cast<uint32_t>(list.size()))) return false;
    for (const ActionTriggerInfo* t : list)
      if (!WriteName(file, t->name)) return false;
  }
  return res::WriteU32(file, kEndMagic);
}

// Lists stay untouched when the opening magic is wrong. After that they are cleared, and a later
// failure leaves what was read so far.
bool ActionTriggerManager::ReadAll(vfs::FileBuffer& buffer) {
  uint32_t magic = 0, lists = 0;
  if (!res::ReadU32(buffer, magic) || magic != kMagic) return false;
  ClearAll();
  if (!res::ReadU32(buffer, lists) || lists != kProfiles) return false;
  for (auto& list : lists_)
    if (!ReadList(buffer, list)) return false;
  uint32_t end = 0;
  return res::ReadU32(buffer, end) && end == kEndMagic;
}

// Has no list count after the magic, unlike WriteAll, so only ReadProfile can read it. An index
// out of range writes nothing and succeeds; ReadProfile likewise reads nothing.
bool ActionTriggerManager::WriteProfile(util::AbstractFile& file, int profile) {
  if (profile < 0 || profile >= kProfiles) return true;
  const auto& list = lists_[profile];
  if (!res::WriteU32(file, kMagic) || !res::WriteU32(file, static_cast<uint32_t>(list.size()))) return false;
  for (const ActionTriggerInfo* t : list)
    if (!WriteName(file, t->name)) return false;
  return res::WriteU32(file, kEndMagic);
}

bool ActionTriggerManager::ReadProfile(vfs::FileBuffer& buffer, int profile) {
  if (profile < 0 || profile >= kProfiles) return true;
  uint32_t magic = 0;
  if (!res::ReadU32(buffer, magic) || magic != kMagic) return false;
  lists_[profile].clear();
  if (!ReadList(buffer, lists_[profile])) return false;
  uint32_t end = 0;
  return res::ReadU32(buffer, end) && end == kEndMagic;
}

}  // namespace hom
