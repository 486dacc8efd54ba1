/*
 * Keeps clicks for items that are not ready and replays them one at a time. Tick moves the first
 * ready entry out of the waiting list into running_ and sends it through the room's click or the
 * holder callback. During that replay TakeCurrentItem ends the entry and remembers its item in
 * justFinished_, which stops the same click from being queued again. Entries hold plain item
 * pointers, so the registry's destroyed event has to remove them before the item is gone.
 */
#include "hom/play/item/hom_interaction_queue.h"

#include <algorithm>

#include "app/game_application.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room.h"

namespace hom {

HOMInteractionQueue& HOMInteractionQueue::Instance() {
  static HOMInteractionQueue queue;
  return queue;
}

HOMInteractionQueue::HOMInteractionQueue() {
  if (GameApp* app = GameApp::Instance()) app->AddShutdownCallback(&HOMInteractionQueue::OnShutdown, true);
  HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kDestroyed).Subscribe(this, &OnItemDestroyed);
}

HOMInteractionQueue::~HOMInteractionQueue() { Clear(); }

void HOMInteractionQueue::OnShutdown() {
  HOMInteractionQueue& queue = Instance();
  // Entries go first, then the subscription, so the registry keeps no pointer to the queue after
  // shutdown.
  queue.Clear();
  HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kDestroyed).Unsubscribe(&queue);
}

void HOMInteractionQueue::OnItemDestroyed(HOMItem* item, void* owner, intptr_t) {
  static_cast<HOMInteractionQueue*>(owner)->RemoveItem(item);
}

bool HOMInteractionQueue::IsGone(const HOMItem* item) {
  return item->Deleted || !item->IsVisible() || !item->Active;
}

bool HOMInteractionQueue::OnItemClicked(HOMItem* item, const math::Vec2& point, int32_t pointerIndex, bool ready) {
  return Enqueue(item, nullptr, point, pointerIndex, false, ready);
}

bool HOMInteractionQueue::CanEnqueue(HOMItem* item, bool ready) {
  if (!item) return false;
  // This refusal works once: the mark is cleared, so the player's next click on the item can be
  // queued again.
  if (item == justFinished_) {
    // The click being handled is the replay of this item's own entry.
    justFinished_ = nullptr;
    return false;
  }
  if (IsQueued(item)) return false;
  if (item->IsInteractive() && item->CanQueueInteraction()) return true;
  return ready;
}

bool HOMInteractionQueue::Enqueue(HOMItem* item, HOMMinigameHolder* holder, const math::Vec2& point,
                                  int32_t pointerIndex, bool secondary, bool ready) {
  if (!CanEnqueue(item, ready)) return false;
  auto entry = std::make_unique<Entry>();
  entry->item = item;
  entry->holder = holder;
  entry->point = point;
  entry->pointerIndex = pointerIndex;
  entry->secondary = secondary;
  entry->ready = ready;
  entries_.push_back(std::move(entry));
  return true;
}

bool HOMInteractionQueue::IsQueued(const HOMItem* item) const {
  // The running entry has left the waiting list, so it is checked separately.
  if (running_ && running_->item == item) return true;
  return std::any_of(entries_.begin(), entries_.end(), [item](const auto& e) { return e->item == item; });
}

HOMItem* HOMInteractionQueue::TakeCurrentItem(bool take) {
  if (!running_) return nullptr;
  HOMItem* item = running_->item;
  if (take) {
    // The item was copied out above because this frees the entry.
    running_.reset();
    justFinished_ = item;
    taken_ = true;
  }
  return item;
}

void HOMInteractionQueue::Tick() {
  if (!running_) {
    for (size_t i = 0; i < entries_.size();) {
      HOMItem* item = entries_[i]->item;
      if (!item || IsGone(item)) {
        // The index stays put, as the next entry slides into this place.
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      // An interactive item is asked afresh each tick; another one uses the answer stored with its
      // click. If the first entry is not ready and the second is, the second runs and the first
      // keeps its place.
      const bool ready = item->IsInteractive() ? item->IsInteractionReady() : entries_[i]->ready;
      if (ready) {
        running_ = std::move(entries_[i]);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
      ++i;
    }
  }
  if (!running_) return;
  // An entry whose replay did not take it stays running and is tried again next tick, so its item
  // may have been hidden or switched off since.
  if (IsGone(running_->item)) {
    running_.reset();
    return;
  }
  taken_ = false;
  // A copy, because the replay can free the running entry through TakeCurrentItem while its fields
  // are still in use.
  const Entry replay = *running_;
  if (!replay.holder) {
    if (replay.item->Room) replay.item->Room->Click(replay.pointerIndex, replay.point, false);
  } else if (holderClick_) {
    holderClick_(replay.holder, replay);
  } else {
    running_.reset();
    return;
  }
  // The replay's hit test took the entry: its item's own click has run.
  if (taken_) justFinished_ = nullptr;
}

void HOMInteractionQueue::Clear() {
  entries_.clear();
  running_.reset();
  justFinished_ = nullptr;
}

void HOMInteractionQueue::RemoveItem(const HOMItem* item) {
  // CanEnqueue refuses an item already queued, so one waiting entry at most can match.
  auto it = std::find_if(entries_.begin(), entries_.end(), [item](const auto& e) { return e->item == item; });
  if (it != entries_.end()) entries_.erase(it);
  if (running_ && running_->item == item) running_.reset();
  if (justFinished_ == item) justFinished_ = nullptr;
}

void HOMInteractionQueue::RemoveHolderEntry(HOMMinigameHolder* holder) {
  if (!holder) return;
  for (size_t i = entries_.size(); i-- > 0;) {
    if (entries_[i]->holder == holder) {
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  if (running_ && running_->holder == holder) running_.reset();
}

}  // namespace hom
