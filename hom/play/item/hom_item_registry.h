#pragma once
// hom::HOMItemRegistry: the one place where items announce themselves. It
// keeps every live item and the selected items, and fires fifteen item
// events that anyone may subscribe to (the interaction queue forgets
// destroyed items, the state machine waits for animations to end, minigames
// and the game layer react to clicks and combinations).
//
// hom::HOMIntercept: the one global hook through which the game layer takes
// over item clicks, hovers, tooltips and inventory uses before the framework
// handles them. hom::HOMMapPreview: the framework end of the preview the game
// shows while the player points at map areas.

#include <cstdint>
#include <string>
#include <vector>

#include "core/notify_event.h"
#include "core/vec.h"
#include "hom/core/hom_types.h"

namespace ui {
class UIWidget;
}

namespace hom {

struct MapAreaInfo;

class HOMItemRegistry {
 public:
  enum Event : int32_t {
    kCreated = 0,
    kDestroyed,
    kInitialised,
    kSelected,
    kDeselected,
    kClicked,
    kAltClicked,
    kDragStart,
    kDragEnd,
    kRemoved,
    kVisibilityChanged,
    kCombined,
    kCombineFailed,
    kAnimationFinished,
    kStateLoaded,
    kEventCount
  };

  static HOMItemRegistry& Instance();

  // The item's construction and destruction.
  void OnItemCreated(HOMItem* item);
  void OnItemDestroyed(HOMItem* item);
  void Fire(Event event, HOMItem* item) { events_[event].Fire(item); }
  num::NotifyEvent<HOMItem>& GetEvent(Event event) { return events_[event]; }

  void SetSelected(HOMItem* item, bool on);
  bool IsSelected(const HOMItem* item) const;
  // Without a room and without notify the list is simply emptied; otherwise
  // the room's items (all with none) leave it, newest first.
  void ClearSelection(const HOMRoom* room, bool notify);

  const std::vector<HOMItem*>& GetLiveItems() const { return liveItems_; }
  const std::vector<HOMItem*>& GetSelectedItems() const { return selectedItems_; }

  static bool ContainsPointer(const std::vector<HOMItem*>& list, const HOMItem* pointer);
  // The first item whose name (or, with byDataName, its record's name)
  // equals the text, ignoring case.
  static HOMItem* FindItemByName(const std::vector<HOMItem*>& list, const std::string& name, bool byDataName);

 private:
  HOMItemRegistry() = default;
  num::NotifyEvent<HOMItem> events_[kEventCount];
  bool destroying_ = false;
  std::vector<HOMItem*> liveItems_;
  std::vector<HOMItem*> selectedItems_;
};

class HOMIntercept {
 public:
  HOMIntercept();
  virtual ~HOMIntercept();
  HOMIntercept(const HOMIntercept&) = delete;
  HOMIntercept& operator=(const HOMIntercept&) = delete;

  // Each answers whether the intercept handled the case; the caller then
  // stops.
  virtual bool InterceptInventoryItem(const ItemInfo* itemData, HOMInventory* inventory);
  virtual bool InterceptInfoClick(const ItemInfo* itemData, int32_t flag);
  virtual bool InterceptItemClick(HOMItem* item, int32_t flag);
  virtual bool InterceptTooltip(HOMItem* item, HOMGameState* gameState);
  virtual bool InterceptHover(HOMItem* item);
  // The held inventory item is used in the room, before it is tried on
  // what lies under the pointer.
  virtual bool OnUseInventoryItem(const ItemInfo* itemData, HOMInventory* inventory) {
    (void)itemData;
    (void)inventory;
    return false;
  }

  // The installed intercept, or null.
  static HOMIntercept* Instance() { return instance_; }

 private:
  static HOMIntercept* instance_;
};

class HOMMapPreview {
 public:
  explicit HOMMapPreview(void* owner) : owner_(owner) {}
  virtual ~HOMMapPreview() = default;

  void SetTarget(int32_t target, bool force);
  // The map screen's form: the area pointed at (null for none) is shown the
  // same way, and the area shown before stays known.
  void SetArea(MapAreaInfo* area, bool force);

  // What the map object drives; nothing in the framework's preview.
  virtual void Tick(float dt) { (void)dt; }
  virtual void RenderUnder(const math::Vec2& position, float zoom) {
    (void)position;
    (void)zoom;
  }
  virtual void RenderOver(const math::Vec2& position, float zoom) {
    (void)position;
    (void)zoom;
  }
  virtual void Attach(ui::UIWidget* panel) { (void)panel; }
  virtual void Detach() {}
  virtual void Refresh() = 0;
  virtual void OnAreaEntered(MapAreaInfo* area) { (void)area; }
  virtual bool IsBusy() { return false; }

  int32_t GetTarget() const { return target_; }
  int32_t GetPreviousTarget() const { return previousTarget_; }
  MapAreaInfo* GetArea() const { return area_; }
  MapAreaInfo* GetPreviousArea() const { return previousArea_; }
  void* GetOwner() const { return owner_; }

 protected:
  void* owner_;
  int32_t target_ = 0;
  int32_t previousTarget_ = 0;
  MapAreaInfo* area_ = nullptr;
  MapAreaInfo* previousArea_ = nullptr;
};

}  // namespace hom
