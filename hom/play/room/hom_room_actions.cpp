// The work a room runs on behalf of its data: action lists now or deferred
// to the next active frame (and kept in the profile when the player leaves
// first), the running actions and when they make the room busy, the room's
// popups, and the item queries that actions and minigames use.

#include <algorithm>

#include "base/log.h"
#include "core/random.h"
#include "core/string_util.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/action/hom_action_macro.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_calls.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {

// An action list enters through RunActions and either waits in delayed_ or is expanded and turned
// into actions; those with a target item go to that item's queue, and the rest live in actions_.
// The busy and work checks read actions_, and the widest one also counts delayed_.
// SaveDelayedActions and LoadDelayedActions carry delayed_ through the record store as one string
// per room, so both must agree on the set name below and on the text format. KeepWaitingAction
// feeds the same list, so it has to run before the save for its entry to be stored. The item
// queries walk items_ and append to the caller's list without clearing it.
constexpr const char* kDelayedSet = "delayed_actions";

// The item's record holds one of the terms (mode 0) or all of them (mode 1).
bool HasMetaData(const HOMItem* item, const std::string& metaData, int32_t matchMode) {
  if (!item->Info) return false;
  std::vector<std::string> terms;
  util::Tokenize(terms, metaData, ",;|");
  // A text without terms matches nothing, even in mode 1, where "all of none" would otherwise
  // match every item that has a record.
  if (terms.empty()) return false;
  for (const std::string& term : terms) {
    const bool has = item->Info->IsInGroup(term);
    if (matchMode == 1 && !has) return false;
    if (matchMode != 1 && has) return true;
  }
  // For "key;lamp" and an item only in group key, mode 0 returns true at the first term and mode 1
  // returns false at the second. Reaching the end therefore means no term matched in mode 0, or
  // all of them did in mode 1.
  return matchMode == 1;
}

// The match is a plain function pointer, so the callers' lambdas cannot capture; what they compare
// with travels through user, which only has to outlive this call.
int32_t Collect(HOMRoom::ItemList& items, std::vector<HOMItem*>* out, bool visibleOnly,
                bool (*match)(const HOMItem*, const void*), const void* user) {
  int32_t count = 0;
  for (HOMItem* item : items.items) {
    if (!item || !match(item, user)) continue;
    if (visibleOnly && !item->IsVisible()) continue;
    ++count;
    if (out) out->push_back(item);
  }
  return count;
}

}  // namespace

void HOMRoom::RunActions(const std::string& actions, const std::string& itemName, bool deferred, bool keepDeferred) {
  if (actions.empty()) return;
  // The text is stored as given: macros are expanded and the item is looked up only when the list
  // finally runs.
  if (deferred) {
    delayed_.push_back({actions, itemName, keepDeferred});
    return;
  }
  // A name that finds no item gives null, and the list then runs for the room instead of being
  // dropped.
  HOMItem* item = itemName.empty() ? nullptr : items_.FindByName(itemName);
  const std::vector<std::string> entries =
      item ? ActionMacroData::ExpandList(actions, item) : ActionMacroData::ExpandRoomList(actions, this);
  for (const std::string& entry : entries) {
    std::vector<HOMAction*> made;
    HOMActionFactory::Instance().CreateActions(made, entry, this, item);
    for (HOMAction* action : made) {
      if (action->item) {
        action->item->QueueAction(action, true, false);
      } else if (StartHandedAction(action)) {
        actions_.push_back(action);
      }
    }
  }
  if (!deactivated_) return;
  // A room out of play completes its work at once.
  std::vector<HOMAction*> running;
  // The list is emptied first, so that work completed below can start further actions in actions_
  // without disturbing this loop. Actions already done go back to the list; the others are handed
  // to CompleteAtOnce and are not kept here.
  running.swap(actions_);
  for (HOMAction* action : running) {
    if (action->IsDone()) {
      actions_.push_back(action);
      continue;
    }
    CompleteAtOnce(action);
  }
}

void HOMRoom::TickActions(float dt) { TickActionList(actions_, dt); }

void HOMRoom::DeleteActions() {
  std::vector<HOMAction*> running;
  // Swapped out first, so that actions_ no longer holds a pointer to an action being deleted.
  running.swap(actions_);
  for (HOMAction* action : running) delete action;
}

void HOMRoom::StopActions(const std::string& name) {
  // Only flags the actions: they stay in actions_, so the pointers held there remain valid after
  // this call.
  for (HOMAction* action : actions_)
    if (util::EqualsNoCase(action->typeName, name)) action->SetDone();
}

bool HOMRoom::FinishAllActions() {
  bool all = true;
  for (size_t i = actions_.size(); i-- > 0;) {
    HOMAction* action = actions_[i];
    if (!action->CanCompleteEarly()) {
      all = false;
      continue;
    }
    // The action leaves the list before it completes, so whatever its completion triggers no
    // longer finds it there. Walking down by index also means that actions appended meanwhile are
    // neither visited nor reflected in the result.
    actions_.erase(actions_.begin() + static_cast<std::ptrdiff_t>(i));
    action->ForceComplete(1);
    delete action;
  }
  return all;
}

bool HOMRoom::IsBusy(bool blockingOnly) const {
  // Item transitions make a room busy too once they exist.
  for (const HOMAction* action : actions_) {
    // A persistent action can still block: the first mode asks only IsBlocking, the second only
    // IsPersistent.
    if (blockingOnly ? action->IsBlocking() : !action->IsPersistent()) return true;
  }
  // A sequence holds the player only while its step is not passive; the
  // work of the room as such is its actions.
  return blockingOnly && HOMRoomCalls::Get().HasBusySequence(this);
}

bool HOMRoom::HasRunningWork(bool nonPersistentOnly) const {
  if (nonPersistentOnly) {
    for (const HOMAction* action : actions_)
      if (!action->IsPersistent()) return true;
    return false;
  }
  // The wide check counts persistent actions and lists still waiting in delayed_, which IsBusy
  // leaves out.
  return !actions_.empty() || !delayed_.empty() || HOMRoomCalls::Get().HasRunningSequence(this);
}

void HOMRoom::SaveDelayedActions() {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store || !roomInfo_) return;
  std::string text;
  for (const DelayedAction& entry : delayed_) {
    // Compares the whole list text, ignoring case, so an entry that merely contains the OnEnter
    // actions is still saved.
    if (util::EqualsNoCase(entry.actions, roomInfo_->onEnter)) continue;
    if (!text.empty()) text += "@";
    text += entry.actions;
    if (!entry.item.empty()) text += "{" + entry.item + "}";
  }
  if (!text.empty()) store->GetStringData().SetString(kDelayedSet, roomInfo_->name, text);
}

bool HOMRoom::KeepWaitingAction(const HOMAction* action) {
  if (!action || !action->info || !HOMGameRMS::Instance() || !roomInfo_) return false;
  std::string text;
  if (!HOMActionFactory::FormatInlineAction(*action->info, text)) return false;
  // The entry names no item, so it will run for the room. The action itself is left untouched and
  // still belongs to the caller.
  delayed_.push_back({text, std::string(), false});
  return true;
}

void HOMRoom::LoadDelayedActions() {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store || !roomInfo_) return;
  std::string text;
  if (!store->GetStringData().GetString(kDelayedSet, roomInfo_->name, text, nullptr, nullptr, 1)) return;
  size_t from = 0;
  while (from <= text.size()) {
    // With no further "@" the piece runs to the end, and from becomes size + 1, which ends the
    // loop. "a@b{door}" (size 9) gives "a" from 0 to 1, then "b{door}" from 2 to 9, and from = 10
    // stops.
    const size_t at = std::min(text.find('@', from), text.size());
    const std::string part = text.substr(from, at - from);
    from = at + 1;
    const size_t open = part.find('{');
    std::string name = part.substr(0, open);
    std::string item;
    if (open != std::string::npos) {
      const size_t close = part.find('}', open + 1);
      // For "b{door}", open is 1 and close is 6, so 4 characters from position 2 give "door".
      // Without a closing brace the rest of the piece is the item name.
      item = part.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    }
    // Pieces without actions are skipped. The keepDeferred flag is not part of the text, so
    // restored entries have it off.
    if (!name.empty()) delayed_.push_back({name, item, false});
  }
}

void HOMRoom::ShowPopup(const std::string& title, const std::string& body, const std::string& image) {
  const std::string name = image.empty() ? "basic_popup" : "image_popup";
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  gameflow::UIPopup* popup = popups.GetPopup(name, false, true);
  if (!popup || !popup->panel) {
    LOG(MSG_BADDATA) << "Unable to find popup UI " << name;
    return;
  }
  // The texts are filled in before the popup is shown; a widget the layout lacks is simply passed
  // over.
  if (ui::UIWidget* widget = popup->FindWidget("Title")) widget->SetText(title);
  if (ui::UIWidget* widget = popup->FindWidget("Body")) widget->SetText(body);
  if (!image.empty())
    if (ui::UIWidget* widget = popup->FindWidget("Image")) widget->SetStateImage(0, image);
  popups.ShowPopup(name);
}

// ---------------------------------------------------------------- item queries

int32_t HOMRoom::CollectItemsByMetaData(const std::string& metaData, std::vector<HOMItem*>* out, bool visibleOnly,
                                        int32_t matchMode, bool hiddenItems) {
  // Hidden items join only through their hide overrides, which come with
  // the item kinds that have them.
  (void)hiddenItems;
  // Bundles both search values, since Collect passes a single pointer to the match.
  struct Query {
    const std::string* metaData;
    int32_t mode;
  } query{&metaData, matchMode};
  return Collect(
      items_, out, visibleOnly,
      [](const HOMItem* item, const void* user) {
        const auto* q = static_cast<const Query*>(user);
        return HasMetaData(item, *q->metaData, q->mode);
      },
      &query);
}

int32_t HOMRoom::PickRandomItems(const std::string& metaData, std::vector<HOMItem*>& out, int32_t count,
                                 bool visibleOnly, int32_t matchMode) {
  std::vector<HOMItem*> found;
  const int32_t total = CollectItemsByMetaData(metaData, &found, visibleOnly, matchMode, false);
  if (count <= 0) return 0;
  // When everything is wanted, the matches are appended in list order and no random number is
  // drawn. This also covers an empty result, so the modulo below never divides by zero.
  if (count >= total) {
    out.insert(out.end(), found.begin(), found.end());
    return total;
  }
  for (int32_t i = 0; i < count; ++i) {
    const auto pick = static_cast<size_t>(num::Random::Global().Next() % found.size());
    out.push_back(found[pick]);
    // Removing the pick prevents drawing the same entry twice: 2 out of 5 draws modulo 5, then
    // modulo 4.
    found.erase(found.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  return count;
}

int32_t HOMRoom::CollectInventoryItems(const std::string& name, std::vector<HOMItem*>* out, bool visibleOnly) {
  int32_t count = 0;
  for (HOMItem* item : items_.items) {
    if (!item || item->Deleted || !item->Info) continue;
    // Stricter than the other queries: the item must also be active and free of a blocking action.
    if (visibleOnly && (!item->IsVisible() || !item->Active || item->HasBlockingAction())) continue;
    bool match = false;
    // A record with addInventory is matched by that name alone: one named "coin_a" that adds
    // "coin" answers to "coin", not to "coin_a". An empty name accepts every inventory item.
    if (!item->Info->addInventory.empty()) match = name.empty() || util::EqualsNoCase(name, item->Info->addInventory);
    else if (item->Info->isInventory) match = name.empty() || util::EqualsNoCase(name, item->Info->name);
    if (!match) continue;
    ++count;
    if (out) out->push_back(item);
  }
  return count;
}

int32_t HOMRoom::CollectItemsByType(const std::string& typeName, std::vector<HOMItem*>* out, bool visibleOnly) {
  return Collect(
      items_, out, visibleOnly,
      [](const HOMItem* item, const void* user) {
        return util::EqualsNoCase(item->GetTypeName(), *static_cast<const std::string*>(user));
      },
      &typeName);
}

int32_t HOMRoom::CollectItemsByInfo(const ItemInfo* info, std::vector<HOMItem*>* out, bool visibleOnly) {
  return Collect(
      items_, out, visibleOnly,
      [](const HOMItem* item, const void* user) { return item->Info == static_cast<const ItemInfo*>(user); },
      info);
}

}  // namespace hom
