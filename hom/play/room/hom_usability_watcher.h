#pragma once
// ItemUsabilityWatcher: for every loaded room of the bound in-game state, the
// items that have prerequisites and their last answer. Game events only raise
// dirty flags by condition kind; once a frame, the items whose kinds were
// touched are tested again and the changes are told to the room (and to the
// minigame running there), so a frame without a relevant event costs nothing.

#include <cstdint>
#include <vector>

#include "hom/core/hom_types.h"

namespace hom {

struct PrerequisiteInfo;

class ItemUsabilityWatcher {
 public:
  // Condition kinds: the prerequisite keys that set them and the events that
  // raise them.
  enum Condition : int32_t {
    kInventory = 1,   // "Inventory": the inventory's change events
    kMouseItem = 2,   // "MouseItem": nothing raises it
    kKeyword = 4,     // "Keyword": any keyword change
    kVisibility = 8,  // "ItemVisible", "ItemHidden"
    kState = 16,      // "ItemState"
    kVolume = 32,     // "ItemVolume": a drag ending
  };

  struct ITEM_WATCH {
    HOMItem* item = nullptr;
    const PrerequisiteInfo* prerequisite = nullptr;
    int32_t flags = 0;
    bool usable = false;
  };
  struct WATCH_ENTRY {
    HOMRoom* owner = nullptr;
    HOMMinigameBase* minigame = nullptr;
    int32_t flags = 0;
    std::vector<ITEM_WATCH> items;
  };

  static ItemUsabilityWatcher& Instance();
  ~ItemUsabilityWatcher();
  ItemUsabilityWatcher(const ItemUsabilityWatcher&) = delete;
  ItemUsabilityWatcher& operator=(const ItemUsabilityWatcher&) = delete;

  // Binds to the state (releasing another binding first); subscribes only
  // when the state watches item usability.
  void SetGameState(HOMGameState* state);
  // Unbinds and forgets every entry, only when the state is the bound one.
  void Release(HOMGameState* state);
  // Tests again the items whose condition kinds were touched since the last
  // update; true when an answer changed.
  bool Update();

  void Subscribe();
  void Unsubscribe();

  void AddRoom(HOMRoom* room);
  void RemoveRoom(HOMRoom* room);
  void RemoveItem(HOMItem* item);
  void AttachMinigame(HOMMinigameBase* minigame);
  void DetachMinigame(HOMMinigameBase* minigame);
  void RaiseDirty(int32_t flags) { dirty_ |= flags; }

  // The event hooks, in their publishers' callback shapes with the watcher
  // as owner. Each of the first five raises only its condition kind's bit
  // and looks at nothing else; the tick does all testing.
  static void OnInventoryChanged(void* owner);
  static void OnKeywordChanged(void* owner, const char* keyword, int32_t value);
  static void OnItemVisibilityChanged(HOMItem* item, void* owner, intptr_t value);
  static void OnItemStateLoaded(HOMItem* item, void* owner, intptr_t value);
  static void OnItemDragEnded(HOMItem* item, void* owner, intptr_t value);
  // A minigame ended or was destroyed: the first entry naming it forgets it.
  static void OnMinigameGone(HOMMinigameBase* minigame, void* owner, intptr_t value);

  // The condition kinds a prerequisite record asks about.
  static int32_t ConditionsOf(const PrerequisiteInfo& prerequisite);

  const std::vector<WATCH_ENTRY>& GetEntries() const { return entries_; }
  HOMGameState* GetBoundState() const { return state_; }
  int32_t GetDirtyFlags() const { return dirty_; }
  bool IsSubscribed() const { return subscribed_; }

 private:
  ItemUsabilityWatcher() = default;

  std::vector<WATCH_ENTRY> entries_;
  HOMGameState* state_ = nullptr;
  int32_t dirty_ = 0;
  bool subscribed_ = false;
};

}  // namespace hom
