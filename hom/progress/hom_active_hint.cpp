/*
 * Leads the player to a destination room and, once there, asks that room to hint one of the wanted
 * items. Start looks up the items and the room and traces a way from the player's room; path_ then
 * holds the rooms in order, with the item that leads into the next one. Room events and Start only
 * raise needsUpdate_, and Tick turns that into one Update, which finds the current step, plans
 * again when the player has left the way, or gives the hint and sets done_. After that Tick does
 * nothing more.
 */
#include "hom/progress/hom_active_hint.h"

#include <cstdlib>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/data/item_data.h"
#include "hom/data/prerequisite_data.h"
#include "hom/data/room_data.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_room_crawler.h"
#include "ui/fonts/font_manager.h"

namespace hom {

HOMActiveHint::HOMActiveHint(HOMGameState* owner) : owner_(owner) {}

HOMActiveHint::~HOMActiveHint() {
  if (subscribed_) {
    HOMRoomCache::Instance().loaded.Unsubscribe(this);
    HOMRoomCache::Instance().activated.Unsubscribe(this);
  }
}

HOMRoomCrawler* HOMActiveHint::MakeGraph() { return new HOMRoomCrawler; }

// Several room events in one frame cost a single Update, and the rooms are examined at Tick rather
// than in the middle of the event.
void HOMActiveHint::OnRoomEvent(HOMRoom*, void* self, intptr_t) {
  static_cast<HOMActiveHint*>(self)->needsUpdate_ = true;
}

void HOMActiveHint::Reset(bool dropGraph) {
  destination_ = nullptr;
  needsUpdate_ = false;
  step_ = -1;
  onPath_ = false;
  targets_.clear();
  path_.clear();
  if (dropGraph) graph_.reset();
}

// Unknown item names are logged and passed over, so the start can succeed with the remaining ones.
bool HOMActiveHint::Start(const std::string& roomName, const std::string& items) {
  Reset(true);
  HOMRoom* current = HOMStateServices::Get().CurrentRoomOf(owner_);
  if (!current || !current->GetRoomInfo()) return false;
  std::vector<std::string> names;
  util::Tokenize(names, items, ",;|");
  ItemData* itemTable = ItemData::Instance();
  for (const std::string& name : names) {
    ItemInfo* record = itemTable ? itemTable->Find(name) : nullptr;
    if (record) targets_.push_back(record);
    else LOG(MSG_BADDATA) << "Item data does not exist: " << name;
  }
  RoomData* rooms = RoomData::Instance();
  destination_ = rooms ? rooms->Find(roomName) : nullptr;
  if (!destination_) LOG(MSG_BADDATA) << "Room data does not exist: " << roomName;
  if (!destination_ || targets_.empty() || !FindPath(const_cast<RoomInfo*>(current->GetRoomInfo()), destination_))
    return false;
  // The subscription outlives a Reset, so a second Start must not add another.
  if (!subscribed_) {
    HOMRoomCache::Instance().loaded.Subscribe(this, &OnRoomEvent);
    HOMRoomCache::Instance().activated.Subscribe(this, &OnRoomEvent);
    subscribed_ = true;
  }
  needsUpdate_ = true;
  return true;
}

void HOMActiveHint::Tick(float dt) {
  if (done_ || !needsUpdate_ || !(dt > 0.0f || UpdatesWhenPaused())) return;
  needsUpdate_ = false;
  Update();
}

bool HOMActiveHint::FindPath(RoomInfo* from, RoomInfo* to) {
  if (!from || !to) return false;
  if (!graph_) graph_.reset(MakeGraph());
  if (!graph_) return false;
  step_ = -1;
  onPath_ = false;
  path_.clear();
  // Standing in the destination already: a way of one step.
  if (from == to) {
    path_.push_back({from, nullptr});
    return true;
  }
  struct Context {
    HOMActiveHint* hint;
  } context{this};
  return graph_->TraceRoomPath(
      from->name, to->name, path_,
      [](const ItemInfo* item, const RoomInfo* room, void* user) {
        auto* hint = static_cast<Context*>(user)->hint;
        return hint->AcceptsLink(item, room, hint);
      },
      &context);
}

void HOMActiveHint::Update() {
  step_ = -1;
  onPath_ = false;
  if (path_.empty()) return;
  HOMRoom* r0 = HOMStateServices::Get().CurrentRoomOf(owner_);
  HOMRoom* rt = HOMRoomCache::Instance().GetTopRoom(owner_);
  if (!r0 || !rt) return;
  onPath_ = true;
  int32_t r0Step = -1;
  // The top room decides the step; the current room is kept as a fallback. With a way A, B, C, the
  // player in A and a top room that is not on it, step_ becomes 0 while onPath_ is false.
  for (size_t i = 0; i < path_.size(); ++i) {
    if (path_[i].first == rt->GetRoomInfo()) {
      step_ = static_cast<int32_t>(i);
      break;
    }
    if (path_[i].first == r0->GetRoomInfo()) r0Step = static_cast<int32_t>(i);
  }
  if (step_ < 0) {
    onPath_ = false;
    if (r0Step < 0) {
      // Off the way: plan again from where the player is.
      if (FindPath(const_cast<RoomInfo*>(r0->GetRoomInfo()), destination_)) needsUpdate_ = true;
      return;
    }
    step_ = r0Step;
  }
  // The hint needs the top room itself to be the last step; when only the current room matched,
  // onPath_ is false and nothing is hinted yet.
  if (step_ != static_cast<int32_t>(path_.size()) - 1 || !onPath_) return;
  std::vector<HOMItem*> candidates;
  PrerequisiteData* prerequisites = PrerequisiteData::Instance();
  for (const ItemInfo* target : targets_) {
    HOMItem* item = rt->FindItem(target->name);
    if (!item || !item->IsVisible() || !item->Active) continue;
    if (item->State && item->State->IsDisableHint()) continue;
    if (prerequisites && !prerequisites->CheckItem(item)) continue;
    candidates.push_back(item);
  }
  if (!candidates.empty()) rt->HintItem(candidates[static_cast<size_t>(std::rand()) % candidates.size()], 0);
  done_ = true;
}

void HOMActiveHint::DebugDraw() {
  if (path_.empty() || step_ < 0 || step_ >= static_cast<int32_t>(path_.size())) return;
  if (step_ + 1 < static_cast<int32_t>(path_.size())) {
    const Step& next = path_[static_cast<size_t>(step_) + 1];
    FontManager::Printf({0.4f, 0.4f}, "GO TO ROOM: %s", next.first ? next.first->name.c_str() : "");
    FontManager::Printf({0.4f, 0.45f}, "VIA ITEM: %s", next.second ? next.second->name.c_str() : "");
  } else if (!targets_.empty()) {
    FontManager::Printf({0.4f, 0.4f}, "AT DESTINATION, standby for hint...");
  }
}

}  // namespace hom
