#pragma once
// hom::HOMDragItem: the inventory item the player has taken onto the cursor.
// It draws the item's large icon at the pointer (an image, a bone animation
// or a keyframed video, by the item's IconType), decides which room item
// lies under the pointer for clicks and for combining, and animates an item
// put back into its inventory slot. There is one, made on first use through
// the policy object; the game's own overrides only IsLocked, DrawReturn and
// OnReturnStarted.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/counter.h"
#include "core/notify_event.h"
#include "core/vec.h"
#include "hom/core/hom_types.h"
#include "ui/ui_sprite.h"

namespace bones {
class BipedInstance;
}
namespace cutscene {
class Video;
}

namespace hom {

class HOMDragItem;
struct InventoryEntry;

// The area test of a dragged item: every point of the item's outline votes
// for the room item under it; the item drawn lowest and the items the
// dragged one combines with weigh more.
class HOMAreaHitTester {
 public:
  virtual ~HOMAreaHitTester() = default;
  virtual void Begin(HOMItem* draggedItem, int32_t pointCount) = 0;
  virtual void Add(HOMItem* item) = 0;
  virtual HOMItem* Pick() = 0;
  virtual bool IsDone() { return false; }
};

class HOMAreaHitTesterDefault : public HOMAreaHitTester {
 public:
  struct Candidate {
    HOMItem* item = nullptr;
    float votes = 0.0f;
  };

  explicit HOMAreaHitTesterDefault(HOMDragItem* owner) : owner_(owner) {}
  void Begin(HOMItem* draggedItem, int32_t pointCount) override;
  void Add(HOMItem* item) override;
  HOMItem* Pick() override;

  const std::vector<Candidate>& GetCandidates() const { return candidates_; }
  HOMItem* GetPreferred() const { return preferred_; }
  int32_t GetPreferredIndex() const { return preferredIndex_; }

 private:
  HOMDragItem* owner_;
  std::vector<Candidate> candidates_;
  HOMItem* preferred_ = nullptr;
  int32_t preferredIndex_ = -1;
  HOMItem* dragged_ = nullptr;
};

class HOMDragItem {
 public:
  // The held item's events, in their order.
  enum Event : int32_t {
    kPickedUp = 0,
    kReturnedFlagged = 1,
    kReturned = 2,
    kReleasedFlagged = 3,
    kReleased = 4,
  };
  // One item flying back to its slot.
  struct RETURN_ITEM {
    virtual ~RETURN_ITEM() = default;
    virtual void Render(const math::Vec2& offset, float uiScale, const math::Vec2& position, float rotation,
                        float scale, uint32_t colour) = 0;
    const ItemInfo* item = nullptr;
    math::Vec2 start;
    math::Vec2 end;
    math::Vec2 size;
    float spinFactor = 0.0f;
    float startScale = 1.0f;
    float endScale = 1.0f;
    float startAlpha = 1.0f;
    float endAlpha = 1.0f;
    math::Counter counter;
    float spin = 0.0f;
  };

  HOMDragItem();
  HOMDragItem(const HOMDragItem&) = delete;
  HOMDragItem& operator=(const HOMDragItem&) = delete;

  // ---- the virtual operations, in their order
  virtual ~HOMDragItem();
  virtual void Init();
  virtual void ClearReturns();
  virtual void Tick(float dt);
  virtual void Render(const math::Vec2& offset, float uiScale);
  // Takes the item onto the cursor; whatever was held goes back first.
  virtual void PickUp(const ItemInfo* item);
  // Puts the held item down: back into the inventory (flying to its slot)
  // or only off the cursor. A locked item stays while the inventory holds
  // it complete.
  virtual void Release(bool returnToInventory, bool flag);
  virtual HOMItem* DoHitTest(const math::Vec2& point, HOMRoom* room, bool forClick);
  // An item listing Connections hands its clicks to the connected item
  // under the point, else the nearest one.
  virtual HOMItem* ResolveLinkedHit(const math::Vec2& point, HOMItem* item);
  // The item a click at the point may take from the inventory, and its
  // entry; null when none.
  virtual const ItemInfo* GetSlotItemAt(const math::Vec2& point, InventoryEntry** outEntry);
  virtual bool IsLocked() { return false; }
  // Mode 1: the position; 2 and 3 centred with the grab offset; else centred.
  virtual void GetDrawPos(math::Vec2& out, const math::Vec2& position, const math::Vec2& size, int32_t mode);
  virtual HOMAreaHitTester* CreateHitTester();
  virtual void TickReturns(float dt);
  virtual void TickReturn(RETURN_ITEM* record, float dt);
  virtual void DrawReturns(const math::Vec2& offset, float uiScale);
  virtual void DrawReturn(RETURN_ITEM* record, const math::Vec2& offset, float uiScale);
  virtual void ReturnToInventory(bool flag);
  virtual void OnReturnDone(RETURN_ITEM* record);
  virtual float ReturnTime() { return 0.5f; }
  virtual float ReturnSpin() { return 360.0f; }
  virtual void OnReturnStarted(RETURN_ITEM* record, bool flag) {
    (void)record;
    (void)flag;
  }
  virtual void OnPickedUp() {}

  // The one held item, made (and initialised) on first use through the
  // policy object.
  static HOMDragItem* Instance();
  // The one held item when it was made, else null; makes none.
  static HOMDragItem* IfMade();
  // Deletes it (program end, a new start): every return ends first.
  static void Destroy();

  // The room's item under the point, with the grab offset when asked.
  HOMItem* HitTest(const math::Vec2& point, HOMRoom* room, bool forClick, bool useGrabOffset);
  // The item the points of a dragged item's outline agree on.
  HOMItem* HitTestArea(const std::vector<math::Vec2>& points, HOMRoom* room, HOMItem* draggedItem, bool forClick);
  // (−d, −d) in anchor mode 2, (d, −d) in mode 3, else none.
  math::Vec2 GetGrabOffset() const;
  // The item's icon offsets in screen units.
  static math::Vec2 GetItemOffset(const ItemInfo* item);

  // Where a return draws now: along its way from start to end by the
  // counter's progress.
  math::Vec2 GetReturnPosition(const RETURN_ITEM* record) const;

  const ItemInfo* GetHeld() const { return held_; }
  // An item is held or flies back.
  bool IsBusy() const { return held_ || !returns_.empty(); }
  bool IsReturning(const ItemInfo* item) const;
  const std::vector<std::unique_ptr<RETURN_ITEM>>& GetReturns() const { return returns_; }
  const math::Vec2& GetVisualSize() const { return visualSize_; }
  // Which visual the held item uses: 0 none, 1 sprite, 2 biped, 3 video.
  int32_t GetVisualKind() const;
  bool IsGrabOffsetInUse() const { return grabOffsetInUse_; }
  HOMAreaHitTester* GetHitTester() const { return hitTester_.get(); }

  int32_t anchorMode = 0;
  float grabDistance = 0.0f;
  bool locked = false;
  num::NotifyEvent<const ItemInfo> events[5];

 protected:
  void ClearVisuals();
  HOMItem* WalkRoom(const math::Vec2& point, HOMRoom* room);

  const ItemInfo* held_ = nullptr;
  ui::UISprite sprite_;
  std::unique_ptr<bones::BipedInstance> biped_;
  cutscene::Video* video_ = nullptr;
  math::Vec2 visualSize_{0.0f, 0.0f};
  bool grabOffsetInUse_ = false;
  bool toleranceAllowed_ = true;
  std::vector<std::unique_ptr<RETURN_ITEM>> returns_;
  std::unique_ptr<HOMAreaHitTester> hitTester_;
};

}  // namespace hom
