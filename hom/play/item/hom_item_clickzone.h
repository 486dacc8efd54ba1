#pragma once
// The click zone: an invisible, clickable rectangle that keeps itself at an
// edge, a corner or the centre of the part of the room the player sees, and
// may stretch to its full width ("FillW") or height ("FillH"), so that click
// targets such as the way out at a room's side stay on screen whatever the
// window's shape. Its layer's parameter (else its image, else its name)
// names the anchor: "topleft", "topright", "top", "left", "center",
// "right", "bottomleft", "bottomright" or "bottom"; any other name keeps
// the layer's position.
//
// The click mask is a click zone whose clickable shape is the opaque part
// of a mask picture; the room frame makes them for the clickable parts of
// the frame around the room.

#include <cstdint>
#include <string>

#include "hom/play/item/hom_item.h"
#include "ui/ui_sprite.h"

class GameApp;

namespace hom {

class HOMItemClickZone : public HOMItem {
 public:
  enum Anchor : int32_t {
    kNone = 0,
    kTopLeft,
    kTopRight,
    kTop,
    kLeft,
    kCenter,
    kRight,
    kBottomLeft,
    kBottomRight,
    kBottom,
  };

  explicit HOMItemClickZone(HOMRoom* room);
  ~HOMItemClickZone() override;

  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  void ResolveLinks() override { layoutPending = true; }
  void Tick(float dt) override;
  void SetImage(const std::string& name) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool CountsForRoomBounds() const override { return false; }
  std::string GetTypeName() const override { return "clickzone"; }

  // The code of an anchor name (compared without regard to case); 0 for
  // any other name.
  static int32_t AnchorCode(const std::string& name);
  // Puts the zone at its anchor in the visible part of the room.
  void Layout();

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemClickZone(owner); }

  int32_t anchor = kNone;
  bool fillWidth = false;
  bool fillHeight = false;
  bool layoutPending = false;

 private:
  static void OnScreenChanged(GameApp* app, void* owner, intptr_t value);
};

class HOMItemClickMask : public HOMItemClickZone {
 public:
  explicit HOMItemClickMask(HOMRoom* room) : HOMItemClickZone(room) {}
  ~HOMItemClickMask() override;

  // Loads the mask picture and sets the item up at the picture's size;
  // false, and nothing set up, when no picture loaded.
  bool Setup(const std::string& name, const std::string& maskName, const math::Vec2& position, int32_t layer,
             const std::string& image);
  bool HitTest(const math::Vec2& point) override;
  void* GetKindId() override { return &mask; }
  std::string GetTypeName() const override { return "clickmask"; }

  ui::UISprite mask;
};

}  // namespace hom
