#pragma once
// hom::HOMInteractionQueue: clicks on items that cannot take them yet. An
// item that wants its interaction deferred has the click kept here, one
// entry per click; the queue replays them in arrival order, one at a time,
// once the item says it is ready. A replayed click runs the room's normal
// click at the stored point, and the room's hit test takes the queued item
// straight from here (TakeCurrentItem), so the replay reaches that item even
// when something else now lies under the point.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/vec.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMOverlay;

class HOMInteractionQueue {
 public:
  struct Entry {
    HOMItem* item = nullptr;
    HOMMinigameHolder* holder = nullptr;
    math::Vec2 point;
    int32_t pointerIndex = 0;
    bool secondary = false;
    bool ready = false;
  };

  // A holder's replayed click; none installed: a holder's entry is dropped.
  using HolderClick = void (*)(HOMMinigameHolder* holder, const Entry& entry);

  static HOMInteractionQueue& Instance();
  ~HOMInteractionQueue();
  HOMInteractionQueue(const HOMInteractionQueue&) = delete;
  HOMInteractionQueue& operator=(const HOMInteractionQueue&) = delete;

  // The room's click on an active item; true when the click was queued.
  bool OnItemClicked(HOMItem* item, const math::Vec2& point, int32_t pointerIndex, bool ready);
  bool Enqueue(HOMItem* item, HOMMinigameHolder* holder, const math::Vec2& point, int32_t pointerIndex,
               bool secondary, bool ready);
  bool IsQueued(const HOMItem* item) const;
  // The running entry's item, or null; with take the entry is done.
  HOMItem* TakeCurrentItem(bool take);
  void Tick();
  void Clear();
  void RemoveItem(const HOMItem* item);
  // A closing minigame overlay's holder loses its entries.
  void RemoveHolderEntry(HOMMinigameHolder* holder);

  size_t GetQueuedCount() const { return entries_.size(); }
  const Entry* GetRunning() const { return running_.get(); }
  static void SetHolderClick(HolderClick click) { holderClick_ = click; }

 private:
  HOMInteractionQueue();
  bool CanEnqueue(HOMItem* item, bool ready);
  // Not interactive, hidden or inactive items can no longer take the
  // replay: their entries go like those of deleted items.
  static bool IsGone(const HOMItem* item);
  static void OnItemDestroyed(HOMItem* item, void* owner, intptr_t value);
  static void OnShutdown();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::unique_ptr<Entry> running_;
  HOMItem* justFinished_ = nullptr;
  bool taken_ = false;
  static inline HolderClick holderClick_ = nullptr;
};

}  // namespace hom
