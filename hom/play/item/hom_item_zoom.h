#pragma once
// hom::HOMItemZoom: a magnifying lens in a room. A region of the room is
// shown enlarged inside the item's rectangle, through the lens's mask and
// optionally wobbling, with a frame picture over it. Items listed as hidden
// for the lens are seen only through it; items listed to hide disappear
// from the lens view. The look is a record of the design table
// infos/zoom.lua; the enlarging is the magnifier effect, which needs render
// targets: without them the lens falls back to showing a hidden item while
// the pointer is over it.
//
// The lens is bound to its room: its lists are built each time the room
// becomes the current one and follow items made or deleted later.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/vec.h"
#include "hom/play/item/hom_item.h"
#include "ui/ui_sprite.h"
#include "vfx/vfx_zoom.h"

namespace hom {

struct ZoomInfo;

class HOMItemZoom : public HOMItem {
 public:
  explicit HOMItemZoom(HOMRoom* room);
  ~HOMItemZoom() override;

  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  void Tick(float dt) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool HitTest(const math::Vec2& point) override { return noRender ? false : HOMItem::HitTest(point); }
  std::string GetTypeName() const override { return "zoom"; }
  void* GetKindId() override { return zoom.get(); }
  bool CountsForRoomBounds() const override { return false; }
  bool NeedsRenderPass() const override { return true; }

  // Centres the lens's mask on the point.
  virtual void MoveLens(const math::Vec2& point);

  // The items' visibility for the lens capture (true) or the normal view.
  void ShowLensView(bool inLens);
  // The region of the room the lens enlarges, its size in screen fractions.
  math::Vec2 GetCapturedSize() const;
  // Where the room is rendered from into the capture: the captured region
  // is centred on the lens.
  math::Vec2 GetCaptureOffset() const { return GetWorldPosition(true) + (Size - GetCapturedSize()) * 0.5f; }

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemZoom(owner); }

  std::unique_ptr<vfx::VFXZoom> zoom;
  bool rendering = false;
  bool renderTargets = false;
  ui::UISprite frameSprite;
  const ZoomInfo* record = nullptr;
  bool firstTick = true;
  bool resolved = false;
  std::vector<HOMItem*> hiddenItems;
  std::vector<HOMItem*> hideItems;
  std::vector<HOMItem*> otherZooms;
  std::vector<std::string> pendingHidden;
  bool noRender = false;

  // The item's own answer to its room's activation stays beside the
  // handler of the room event below.
  using HOMItem::OnRoomActivated;

 private:
  void OnRoomActivated(HOMRoom* room);
  void OnItemInitialised(HOMItem* item);
  void OnItemDestroyed(HOMItem* item);
  // Shown or hidden: ExternallyDrawn with UseNoRender, else TempInvisible.
  void SetItemShown(HOMItem* item, bool shown);
  bool MouseHits(HOMItem* item);
  HOMItem* FindRoomItem(const std::string& name) const;
  static void RoomActivated(HOMRoom* room, void* owner, intptr_t value);
  static void ItemInitialised(HOMItem* item, void* owner, intptr_t value);
  static void ItemDestroyed(HOMItem* item, void* owner, intptr_t value);

  // The other lenses' TempInvisible while this one captures.
  std::vector<std::pair<HOMItem*, bool>> lensesHeld_;
};

}  // namespace hom
