/*
 * Binds the close-up's list to the parent list and keeps the two in step. SetInfo finds the
 * parent, subscribes to its going away, resets the room's objects where asked, and builds entries
 * from those that pass FilterItem. After Start, a click goes to the parent first and its answer is
 * then mirrored in the entries here. The parent pointer is not owned: OnMinigameGone or Detach
 * clears it, so the methods test it for null before use. Stop must reach the parent before Detach
 * forgets it.
 */
#include "hom/minigame/ho/hom_minigame_ho_slave.h"

#include <algorithm>

#include "base/log.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_loader.h"

namespace hom {

namespace {

// How long the close-up shows that it holds nothing the list wants.
constexpr float kEmptyMessageSeconds = 4.0f;

}  // namespace

HOMMinigameHOSlave::HOMMinigameHOSlave(HOMRoom* owner) : HOMMinigameHO(owner) {}

HOMMinigameHOSlave::~HOMMinigameHOSlave() {
  // Queued by the events when they are firing.
  MinigameRegistry& registry = MinigameRegistry::Instance();
  // Stop already unsubscribes through Detach; doing it here as well covers a slave destroyed
  // without a Stop, whose address the events would otherwise keep as owner.
  registry.Deactivated.Unsubscribe(this);
  registry.Closed.Unsubscribe(this);
}

HOMMinigameBase* HOMMinigameHOSlave::Create(HOMRoom* room) { return new HOMMinigameHOSlave(room); }

// Static callback for both events; owner is the slave that subscribed. It only forgets the parent
// and raises closing, so nothing is torn down while the event is still firing.
void HOMMinigameHOSlave::OnMinigameGone(HOMMinigameBase* sender, HOMMinigameBase* info, void* owner, intptr_t value) {
  (void)info;
  (void)value;
  auto* slave = static_cast<HOMMinigameHOSlave*>(owner);
  // Other minigames raise the same events, so the sender must be the parent. When Closed follows
  // Deactivated for one parent, the pointer is already null and the second call does nothing.
  if (!slave->parent || sender != slave->parent) return;
  slave->parent = nullptr;
  slave->closing = true;
}

// Unlike OnMinigameGone this leaves closing alone, as it is the slave itself that is ending.
void HOMMinigameHOSlave::Detach() {
  MinigameRegistry& registry = MinigameRegistry::Instance();
  registry.Deactivated.Unsubscribe(this);
  registry.Closed.Unsubscribe(this);
  parent = nullptr;
}

// The order matters: options and parent first, since FilterItem depends on both, then the reset,
// then the choice of objects. Without a parent FilterItem accepts nothing, so setup fails unless
// DontCloseEmpty is on.
void HOMMinigameHOSlave::SetInfo(const MinigameInfo* record) {
  HOMMinigameBase::SetInfo(record);
  if (record && !record->itemAnim.empty()) SetItemAnim(record->itemAnim);
  allowGroups = GetParamFloat("AllowGroups", -1.0f) > 0.0f;
  showAllItems = GetParamFloat("ShowAllItems", -1.0f) > 0.0f;
  dontCloseEmpty = GetParamFloat("DontCloseEmpty", -1.0f) > 0.0f;
  ignoreVisibleCheck = GetParamFloat("IgnoreVisibleCheck", -1.0f) > 0.0f;

  MinigameRegistry& registry = MinigameRegistry::Instance();
  // The cast gives null both when no game is found and when the one found is not a HOMMinigameHO.
  parent = dynamic_cast<HOMMinigameHO*>(registry.FindByFamily(kFamilyHO, -1, this));
  if (!parent) {
    // The data verifier opens each minigame on its own, so a list that only
    // ever opens over its parent game has none there.
    if (!RoomTestSwitches::roomTest) LOG(MSG_BADDATA) << "ho_slave minigame could not find a valid parent!!!";
  } else {
    // Only a warning: the parent is kept and used all the same. HOMMinigameHOReverse is one kind
    // that answers false here.
    if (!parent->AcceptsSlaveList())
      LOG(MSG_WARNING) << "Parent game '" << (parent->GetRecord() ? parent->GetName() : std::string("?unknown?"))
                       << "' does not support slave HO !!";
    // The reset switch of either list is enough to make this one fresh.
    if (alwaysReset || parent->alwaysReset) fresh = true;
    const MinigameInfo* parentRecord = parent->GetRecord();
    // The parent's black list steps in only where the slave's record has an empty one; the two are
    // not merged.
    if (InheritsBlackList() && record && record->blackList.empty() && parentRecord &&
        !parentRecord->blackList.empty() && room)
      room->ApplyItemList(parentRecord->blackList);
    registry.Deactivated.Subscribe(this, &HOMMinigameHOSlave::OnMinigameGone, 0);
    // A parent closed without being deactivated first is gone all the same.
    registry.Closed.Subscribe(this, &HOMMinigameHOSlave::OnMinigameGone, 0);
  }
  // Comes before the FilterItem pass below, so the entries are chosen from the objects as the
  // reset leaves them.
  if (room && (alwaysReset || (parent && parent->ResetsSlaveItems(this)))) {
    for (HOMItem* item : room->GetItems().items)
      if (item) item->Reset();
    room->UpdateItems();
  }
  CheckCombinationHints();
  if (!record) return;
  std::vector<HOMItem*> objects;
  if (room)
    for (HOMItem* item : room->GetItems().items)
      if (item && FilterItem(item)) objects.push_back(item);
  // An empty list is accepted only with DontCloseEmpty. Otherwise the message goes to the parent's
  // room rather than this one, setupFailed is raised, and BuildItemList is not reached.
  if (objects.empty() && !dontCloseEmpty) {
    if (parent) {
      if (!record->completedMessage.empty() && parent->GetRoom())
        parent->GetRoom()->ShowMessage(record->completedMessage, kEmptyMessageSeconds, -1);
      LOG(MSG_COMMENT) << "Warning: ho_slave minigame " << GetName()
                       << " does not contain any items required by parent " << parent->GetName() << " !!!";
    }
    setupFailed = true;
    return;
  }
  BuildItemList(objects);
}

// Decides both which objects become entries in SetInfo and which ones Start removes from the room.
bool HOMMinigameHOSlave::FilterItem(HOMItem* item) {
  if (!item) return false;
  // Any one of the four switches lifts the visibility test; with all of them off, a hidden object
  // needs a keyword record whose level is still 0 or below.
  if (!showAllItems && !dontCloseEmpty && !findHidden && !ignoreVisibleCheck && !item->IsVisible()) {
    const ItemInfo* record = item->Info;
    HOMGameRMS* store = HOMGameRMS::Instance();
    // An object a keyword may still show goes on; any other hidden one is
    // not to be found here.
    if (!record || record->keywordVisible.empty() || !store ||
        store->GetKeywordLevels(record->keywordVisible, false) > 0)
      return false;
  }
  if (!parent) return false;
  // Asks with unfoundOnly false, so an object the parent has already ticked off still matches;
  // BuildItemList then marks its entry as found.
  if (parent->IsItemListed(item, false)) return true;
  return item->Info && !item->Info->groups.empty() && parent->FindItemGroup(item, false, nullptr);
}

// After the base has made the entries, copies the parent's progress into them. It also writes to
// the parent: group names that can be resolved in this room become records there.
void HOMMinigameHOSlave::BuildItemList(const std::vector<HOMItem*>& objects) {
  HOMMinigameHO::BuildItemList(objects);
  if (!parent) return;
  if (parent->counters[2] > 0) {
    for (const auto& group : parent->groups) {
      for (auto name = group->names.begin(); name != group->names.end();) {
        // A name with no object here, or an object without a record, stays in the parent's names.
        // With names a, b, c and only b in this room, b's record joins foundRecords and a, c
        // remain.
        HOMItem* here = room ? room->FindItem(*name) : nullptr;
        if (!here || !here->Info) {
          ++name;
          continue;
        }
        if (std::find(group->foundRecords.begin(), group->foundRecords.end(), here->Info) == group->foundRecords.end())
          group->foundRecords.push_back(here->Info);
        // Erasing returns the next position, so the iterator is advanced by hand only on the path
        // that keeps the name.
        name = group->names.erase(name);
      }
    }
  }
  for (const auto& entry : items) {
    int32_t flags = 0;
    // Bit 2 of the parent's flags is the one taken over as found.
    if (entry->item && parent->GetItemState(entry->item, flags) && (flags & 2)) entry->found = true;
  }
  // Groups are paired by their shared group pointer. A member counts only if its record is in the
  // parent's foundRecords: with members A and C here and records A and B found there, the count
  // goes up by one.
  for (const auto& entry : groups) {
    for (const auto& theirs : parent->groups) {
      if (theirs->group != entry->group) continue;
      for (HOMItem* member : theirs->items) {
        if (!member || !member->Info) continue;
        if (std::find(theirs->foundRecords.begin(), theirs->foundRecords.end(), member->Info) ==
            theirs->foundRecords.end())
          continue;
        entry->foundRecords.push_back(member->Info);
        ++entry->found;
      }
    }
  }
}

void HOMMinigameHOSlave::Start() {
  HOMMinigameHO::Start();
  if (!showAllItems && room) {
    for (HOMItem* item : room->GetItems().items) {
      // Objects with an onUse stay in the room even when the list has no interest in them; the
      // rest that fail FilterItem are marked deleted and their visibility refreshed.
      if (!item || !item->Info || !item->Info->onUse.empty() || FilterItem(item)) continue;
      item->SetDeleted(true);
      item->UpdateVisibility(false);
    }
  }
  if (parent) {
    // The parent hears of the start only after the room has been thinned out.
    parent->OnSlaveStarted(this);
    parent->UpdateUI();
  }
}

// The parent judges the click and updates its own list; the code below only repeats the result in
// the entries here. Answers other than handled or refused pass through unchanged.
int32_t HOMMinigameHOSlave::OnItemClick(HOMGameItem* click) {
  if (!parent) return HOMMinigameHO::OnItemClick(click);
  const int32_t answer = parent->OnItemClick(click);
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (answer == kHandled) {
    if (item) {
      for (const auto& entry : items) {
        // Found entries are skipped, so two entries for one object are ticked by separate clicks.
        // A match returns at once and the groups are not touched.
        if (entry->found || entry->item != item) continue;
        entry->found = true;
        OnSlaveCorrect(item);
        return kHandled;
      }
    }
    if (allowGroups && item) {
      for (const auto& entry : groups) {
        // Full groups are passed over. An object in open groups A and B raises only A's count, or
        // both when multigroup is on.
        if (IsGroupComplete(*entry) || !entry->group || !item->IsInGroup(entry->group->name, true)) continue;
        ++entry->found;
        if (item->Info) entry->foundRecords.push_back(item->Info);
        if (!multigroup) break;
      }
    }
    return kHandled;
  }
  if (answer == kRefused) {
    OnSlaveWrong(item);
    return kRefused;
  }
  return answer;
}

// Uses the ui field and not GetUI, so a display borrowed from the parent is not notified from
// here.
void HOMMinigameHOSlave::OnSlaveCorrect(HOMItem* item) {
  if (itemAnim) itemAnim->OnItemCorrect(item, 0);
  if (ui) ui->OnItemCorrect(item);
}

void HOMMinigameHOSlave::OnSlaveWrong(HOMItem* item) {
  if (itemAnim) itemAnim->OnItemWrong(item, 0);
  if (ui) ui->OnItemWrong(item);
}

void HOMMinigameHOSlave::UpdateUI() {
  if (parent) parent->UpdateUI();
}

void HOMMinigameHOSlave::ShowUIFor(HOMMinigameBase* child) {
  if (ui) {
    HOMMinigameBase::ShowUIFor(child);
    return;
  }
  if (!parent) return;
  HOMMinigameUIBase* theirs = parent->GetUI();
  // The parent's display is made current only if it is not so already; its contents are refreshed
  // in either case.
  if (theirs && !MinigameUIRegistry::Instance().IsCurrent(theirs))
    MinigameUIRegistry::Instance().SetCurrent(theirs, true);
  parent->UpdateUI();
}

HOMMinigameUIBase* HOMMinigameHOSlave::GetUI() { return ui ? ui : (parent ? parent->GetUI() : nullptr); }

bool HOMMinigameHOSlave::IsItemFree(HOMItem* item) { return parent ? parent->IsItemFree(item) : true; }

bool HOMMinigameHOSlave::UIHasEntry(const std::string& name) { return parent && parent->UIHasEntry(name); }

bool HOMMinigameHOSlave::ReportsWrongItem() { return parent && parent->ReportsWrongItem(); }

void HOMMinigameHOSlave::RevealItems(bool everything, HOMRoom* where) {
  (void)where;
  // Passes this slave's room in place of the argument, so the parent reveals the objects of the
  // close-up.
  if (parent) parent->RevealItems(everything, room);
}

int32_t HOMMinigameHOSlave::OnItemDrop(HOMGameItem* item, const InventoryEntry* held) {
  return parent ? parent->OnItemDrop(item, held) : 0;
}

int32_t HOMMinigameHOSlave::OnItemHover(HOMGameItem* item, const InventoryEntry* held) {
  return parent ? parent->OnItemHover(item, held) : 0;
}

std::string HOMMinigameHOSlave::GetFoundTransition() {
  // A transition set on the slave wins; the parent's is used only when it is empty.
  if (!foundTransition.empty() || !parent) return foundTransition;
  return parent->GetFoundTransition();
}

void HOMMinigameHOSlave::CollectHintCandidates(HintList& list) {
  HOMMinigameHO::CollectHintCandidates(list);
  if (parent) parent->AddSlaveHints(list, room);
}

void HOMMinigameHOSlave::Solve() {
  HOMMinigameHO::Solve();
  if (parent) parent->Solve();
}

bool HOMMinigameHOSlave::SaveState(const MinigameInfo* record) {
  // Calls HOMMinigameBase directly, stepping over the list's own SaveState, because the list is
  // rebuilt from the parent at each opening.
  const bool saved = HOMMinigameBase::SaveState(record);
  if (!parent) return saved;
  // The parent's save stands first in the condition so that it runs even when saved is false.
  return parent->SaveState(parent->GetRecord()) && saved;
}

void HOMMinigameHOSlave::Tick(float dt) {
  HOMMinigameHO::Tick(dt);
  if (!parent) return;
  // A borrowed display is ticked from here; with a ui of its own the slave leaves the parent's
  // alone.
  if (!ui)
    if (HOMMinigameUIBase* theirs = parent->GetUI()) theirs->Tick(dt);
  if (CanLeave(false) && parent->IsSolved()) closing = true;
}

// With DontCloseEmpty the slave's own entries never finish it; it then ends through the parent, by
// the check in Tick or by OnMinigameGone.
bool HOMMinigameHOSlave::CheckFinished() { return dontCloseEmpty ? false : HOMMinigameHO::CheckFinished(); }

void HOMMinigameHOSlave::Stop() {
  const std::vector<HOMMinigameBase*>& open = MinigameRegistry::Instance().GetStack();
  // The pointer is first looked up among the open games, so a parent no longer in the stack is not
  // called. This has to precede Detach, which sets it to null.
  if (parent && std::find(open.begin(), open.end(), parent) != open.end()) {
    parent->UpdateUI();
    parent->OnSlaveStopped(this);
  }
  HOMMinigameHO::Stop();
  Detach();
}

}  // namespace hom
