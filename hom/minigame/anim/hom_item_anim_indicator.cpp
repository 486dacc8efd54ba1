/*
 * Shows or hides indicator items depending on which pieces are selected or stand on certain
 * waypoints. Init builds one state per indicator from the minigame's data and hides its item. The
 * piece notifications only update selectedItems and set dirty; Tick then has Evaluate work out
 * shouldShow for the states and runs a show or hide action on items whose visibility differs.
 * While such actions are queued, IsBusy and IsItemBusy can hold up the minigame, as the data asks.
 */
#include "hom/minigame/anim/hom_item_anim_indicator.h"

#include <algorithm>
#include <cstdio>

#include "base/log.h"
#include "hom/data/item_anim_tables.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

bool HasQueuedActions(const HOMItem* item) { return item && !item->ActionQueue.empty(); }

}  // namespace

HOMItem* HOMMinigameIndicatorAnim::FindInRoom(const std::string& name) const {
  HOMRoom* room = minigame ? minigame->GetRoom() : nullptr;
  return room ? room->FindItem(name) : nullptr;
}

void HOMMinigameIndicatorAnim::Init() {
  const std::string name = minigame ? minigame->GetName() : std::string();
  IndicatorAnimData* table = IndicatorAnimData::Instance();
  info = table && !name.empty() ? table->Find(name) : nullptr;
  // A null minigame gives an empty name and so ends here too, which is why minigame is used
  // unchecked below. Clearing info turns Evaluate, Tick and the busy tests into no-ops.
  if (!info || info->indicators.empty()) {
    LOG(MSG_BADDATA) << "Indicator anim data for minigame '" << (name.empty() ? std::string("unknown") : name)
                     << "' does not exist!!";
    info = nullptr;
    finished = 1;
    return;
  }
  HOMRoom* room = minigame->GetRoom();
  if (!room) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    finished = 1;
    return;
  }
  HOMLayout* layout = minigame->GetLayout();
  for (const IndicatorAnimEntry& entry : info->indicators) {
    HOMItem* item = room->FindItem(entry.item);
    if (!item) {
      LOG(MSG_BADDATA) << "Could not find item '" << entry.item << "' for indicator anim '" << info->name << "' !!";
      continue;
    }
    auto state = std::make_unique<IndicatorState>();
    state->item = item;
    // This points into the table's own list, so the table's entries must stay in place as long as
    // the states do.
    state->entry = &entry;
    for (const std::string& watched : entry.itemSet) {
      // A watched piece may not be in the room yet; its name is kept and Evaluate looks for it
      // again. A waypoint that is not found is left out for good.
      if (HOMItem* found = room->FindItem(watched)) state->watchedItems.push_back(found);
      else state->pendingNames.push_back(watched);
    }
    if (layout)
      for (const std::string& tag : entry.waypointSet) {
        if (const WaypointInfo* waypoint = layout->FindWaypointByTag(tag, false)) state->waypoints.push_back(waypoint);
        else LOG(MSG_BADDATA) << "Could not find waypoint " << tag << " for indicator anim '" << info->name << "' !!";
      }
    // Indicators start hidden, and Tick shows them once an evaluation asks for it.
    item->SetVisible(false);
    indicators.push_back(std::move(state));
  }
  // Setting forced as well puts the first evaluation off until a tick with time in it.
  dirty = forced = true;
}

void HOMMinigameIndicatorAnim::Select(HOMItem* item, bool on) {
  dirty = true;
  if (!item) return;
  auto it = std::find(selectedItems.begin(), selectedItems.end(), item);
  // A piece is listed once at most, so a single removal is enough to deselect it.
  if (on && it == selectedItems.end()) selectedItems.push_back(item);
  if (!on && it != selectedItems.end()) selectedItems.erase(it);
}

bool HOMMinigameIndicatorAnim::AddItem(HOMItem* item, int32_t flag, void*) {
  Select(item, flag != 0);
  return false;
}
bool HOMMinigameIndicatorAnim::FinishItem(HOMItem* item, int32_t flag, void*) {
  Select(item, flag != 0);
  return false;
}
bool HOMMinigameIndicatorAnim::OnItemCorrect(HOMItem* item, int32_t) {
  Select(item, true);
  return false;
}
bool HOMMinigameIndicatorAnim::OnItemWrong(HOMItem* item, int32_t) {
  Select(item, false);
  return false;
}
bool HOMMinigameIndicatorAnim::HideItem(HOMItem* item, int32_t) {
  Select(item, false);
  return false;
}
void HOMMinigameIndicatorAnim::ItemPlaced(HOMItem* item, int32_t) { Select(item, false); }
bool HOMMinigameIndicatorAnim::SwapItems(HOMItem* itemA, HOMItem* itemB, int32_t flagA, int32_t flagB,
                                         const math::Vec2&, const math::Vec2&, int32_t, int32_t) {
  // Each piece of the pair is selected or deselected by its own flag.
  Select(itemA, flagA != 0);
  Select(itemB, flagB != 0);
  return false;
}
bool HOMMinigameIndicatorAnim::ShowItem(HOMItem*, int32_t) {
  dirty = true;
  return false;
}
bool HOMMinigameIndicatorAnim::MoveItem(HOMItem*, float, float, HOMItem*, const WaypointInfo*) {
  // The selection does not change, but the waypoint test depends on where pieces stand, so it has
  // to be made again.
  dirty = true;
  return false;
}
void HOMMinigameIndicatorAnim::SetItems(const std::vector<HOMItem*>&) {
  // The list passed in is not used; the selection just starts empty again.
  selectedItems.clear();
  dirty = true;
}

void HOMMinigameIndicatorAnim::ForgetItem(HOMItem* item, int32_t) {
  Select(item, false);
  if (!item) return;
  // States whose own item goes are removed whole, then the piece is taken out of the other states'
  // watch lists, so no list here keeps a pointer to it.
  for (size_t i = indicators.size(); i-- > 0;)
    if (indicators[i]->item == item) indicators.erase(indicators.begin() + static_cast<std::ptrdiff_t>(i));
  for (auto& state : indicators) {
    auto& watched = state->watchedItems;
    watched.erase(std::remove(watched.begin(), watched.end(), item), watched.end());
  }
}

bool HOMMinigameIndicatorAnim::IsBusy() {
  // While Evaluate asks the minigame about busy pieces, a question that comes back here gets
  // false, so the indicators' own actions do not cause another evaluation.
  if (evaluating || !info || !info->blockAll) return false;
  for (const auto& state : indicators)
    if (HasQueuedActions(state->item)) return true;
  return false;
}

bool HOMMinigameIndicatorAnim::IsItemBusy(HOMItem* item, int32_t) {
  if (evaluating || !info) return false;
  if (info->blockAll) return IsBusy();
  if (!info->blockItems) return false;
  for (const auto& state : indicators)
    if (HasQueuedActions(state->item) &&
        std::find(state->watchedItems.begin(), state->watchedItems.end(), item) != state->watchedItems.end())
      return true;
  return false;
}

void HOMMinigameIndicatorAnim::Evaluate() {
  if (!minigame || !info) return;
  std::vector<HOMItem*> items;
  minigame->CollectItems(items, 0, HOMMinigameBase::kCollectAllBits | HOMMinigameBase::kCollectStateFlags, 0);
  for (auto& state : indicators) {
    state->shouldShow = 0;
    // A name still missing stays pending and is looked for again next time.
    std::vector<std::string> missing;
    for (const std::string& name : state->pendingNames) {
      if (HOMItem* found = FindInRoom(name)) {
        state->watchedItems.push_back(found);
      } else {
        LOG(MSG_BADDATA) << "Could not find item '" << name << "' for indicator anim '" << info->name << "' !!";
        missing.push_back(name);
      }
    }
    state->pendingNames.swap(missing);
    for (HOMItem* watched : state->watchedItems)
      if (std::find(selectedItems.begin(), selectedItems.end(), watched) != selectedItems.end()) state->shouldShow = 1;
    // Waypoints are looked at only when no watched piece is selected, and one piece on one
    // waypoint is enough.
    for (size_t w = 0; !state->shouldShow && w < state->waypoints.size(); ++w) {
      const WaypointInfo* waypoint = state->waypoints[w];
      for (HOMItem* item : items) {
        bool on;
        if (info->proximityOnly) {
          on = item->HitTest(waypoint->Pos);
        } else {
          const math::Vec2 d = item->GetWorldPosition(true) - AlignToWaypoint(waypoint->Alignment, waypoint->Pos, item->Size);
          // The squared distance is compared, so the limit is about 0.032 units: an error of
          // (0.02, 0.02) gives 0.0008 and passes, (0.03, 0.02) gives 0.0013 and fails.
          on = d.x * d.x + d.y * d.y <= 0.001f;
        }
        if (on) {
          state->shouldShow = 1;
          break;
        }
      }
    }
  }
  evaluating = true;
  bool busy = false;
  for (HOMItem* item : items)
    if (minigame->IsItemBusy(item, 3)) busy = true;
  evaluating = false;
  // Busy pieces may still change place, so the evaluation is repeated on the next tick with time
  // in it until none is busy.
  if (busy) dirty = forced = true;
}

void HOMMinigameIndicatorAnim::Tick(float dt) {
  if (dirty && (dt > 0.0f || !forced)) {
    // Cleared before the call, because Evaluate may set both again.
    dirty = forced = false;
    Evaluate();
  }
  if (!info) return;
  for (auto& state : indicators) {
    HOMItem* item = state->item;
    // An item with queued actions is left alone until they are done, so a show and a hide do not
    // overlap; one already in the wanted state gets no action.
    if (!item || HasQueuedActions(item) || item->IsVisible() == (state->shouldShow != 0)) continue;
    char list[48];
    // The duration is padded to five characters: 0.5 gives "show_item[ 0.50]".
    if (state->shouldShow) std::snprintf(list, sizeof list, "show_item[%5.2f]", static_cast<double>(info->showDuration));
    else std::snprintf(list, sizeof list, "hide_item[%5.2f]", static_cast<double>(info->hideDuration));
    item->RunActions(list);
  }
}

namespace item_anim_indicator {
HOMMinigameItemAnim* Create(HOMMinigameBase* m) { return new HOMMinigameIndicatorAnim(m); }
}  // namespace item_anim_indicator

}  // namespace hom
