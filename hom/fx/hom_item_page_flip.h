#pragma once
// The page flip of one room item: the item and what is drawn over it are
// captured as a page, the item takes its new image, the page is captured
// again, and the page-turn effect turns from the old page to the new one
// over the item's rectangle. "pageflip[item,image]" is the room effect that
// runs it.

#include <memory>
#include <string>

#include "core/vec.h"
#include "hom/play/room/hom_room_fx.h"
#include "vfx/vfx_book.h"

namespace hom {

class HOMItem;

// Draws the flipping item and the room's items after it in the list (those
// drawn over it) as the page; the page's rectangle is the item's.
class HOMPageFlipObj : public vfx::VFXBookObj {
 public:
  explicit HOMPageFlipObj(HOMItem* flipping) : item(flipping) {}
  void Render(const math::Vec2& origin) const override;
  math::Vec2 GetPos() const override;
  math::Vec2 GetSize() const override;

  HOMItem* item;
};

class ItemPageFlip {
 public:
  ItemPageFlip() = default;
  ~ItemPageFlip();
  ItemPageFlip(const ItemPageFlip&) = delete;
  ItemPageFlip& operator=(const ItemPageFlip&) = delete;

  // False, with nothing changed, when the item cannot show the picture:
  // the turn would end on a blank page.
  bool Start(HOMItem* item, const std::string& image, float duration, bool reverse);
  // Whether the item could show the picture.
  static bool PictureExists(const HOMItem* item, const std::string& image);
  void Tick(float dt);
  bool IsDone() const;
  void Render(const math::Vec2& offset, float scale);
  vfx::VFXBook* GetBook() const { return book_.get(); }

 private:
  std::unique_ptr<vfx::VFXBook> book_;
};

class HOMRoomPageFlip : public HOMRoomFX {
 public:
  explicit HOMRoomPageFlip(HOMRoom* room);
  ~HOMRoomPageFlip() override;
  void OnStart() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;
  // The page is the room's own: as dark as the room round it.
  bool DrawsUnderLight() const override { return true; }
  const void* GetEffectObject() const override { return flip_.get(); }

  ItemPageFlip* GetFlip() const { return flip_.get(); }

 private:
  std::unique_ptr<ItemPageFlip> flip_;
};

}  // namespace hom
