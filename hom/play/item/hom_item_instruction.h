#pragma once
// Scene layers that are instructions rather than objects: a rectangle that
// gives other items their pivot ("axis"), a point or an area of points that
// another item drags and drops with ("hitpos", "hitarea"), the depth at
// which a group of layout waypoints is drawn ("waypointlayer"), a mask
// image that becomes another item's hotspot ("hotspot"), and the place of
// the room frame ("frame"). Each applies its instruction once to the other
// items of the room, when the room has made them all (ResolveLinks), and
// then deletes itself, with or without an error; only the frame marker
// stays, for the room frame to find. None of them saves or restores state.

#include <cstdint>
#include <string>

#include "hom/play/item/hom_item.h"

namespace hom {

// What the instruction kinds share: nothing drawn, never hit, applied on
// ResolveLinks and, should the room not have called it, on the first tick.
class HOMItemInstruction : public HOMItem {
 public:
  explicit HOMItemInstruction(HOMRoom* owner) : HOMItem(owner) {
    SavesState = false;
    RestoresState = false;
  }
  void Tick(float dt) override {
    (void)dt;
    if (!Deleted) ResolveLinks();
  }
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override {
    (void)drawPos;
    (void)offset;
    (void)zoom;
  }
  bool HitTest(const math::Vec2& point) override {
    (void)point;
    return false;
  }
  bool CountsForRoomBounds() const override { return false; }

 protected:
  // The room item of that name, or null.
  HOMItem* FindTarget(const std::string& name) const;
  // The parameter, else the image name, else the item's name.
  static std::string FirstText(const std::string& param, const std::string& image, const std::string& name) {
    return !param.empty() ? param : (!image.empty() ? image : name);
  }
};

class HOMItemAxis : public HOMItemInstruction {
 public:
  using HOMItemInstruction::HOMItemInstruction;
  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  // Every item named in targets (joined by "+") turns about the centre of
  // the axis rectangle.
  void ResolveLinks() override;
  std::string GetTypeName() const override { return "axis"; }

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemAxis(owner); }

  std::string targets;
};

class HOMItemHitPos : public HOMItemInstruction {
 public:
  // Area points are at least this many screen pixels apart.
  static constexpr float kMinStepPixels = 10.0f;

  HOMItemHitPos(HOMRoom* owner, bool isArea) : HOMItemInstruction(owner), area(isArea) {}
  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  // A point at the rectangle's corner, or for an area a grid of points over
  // it, attached to the target.
  void ResolveLinks() override;
  std::string GetTypeName() const override { return "hitpos"; }

  static HOMItem* CreatePoint(HOMRoom* owner) { return new HOMItemHitPos(owner, false); }
  static HOMItem* CreateArea(HOMRoom* owner) { return new HOMItemHitPos(owner, true); }

  std::string target;
  bool area = false;
};

class HOMItemWaypointLayer : public HOMItemInstruction {
 public:
  using HOMItemInstruction::HOMItemInstruction;
  // Tells the room at once (without the item's own Init) and goes: the
  // room drops the item right after Init.
  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  std::string GetTypeName() const override { return "waypointlayer"; }

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemWaypointLayer(owner); }
};

class HOMItemHotspotMask : public HOMItemInstruction {
 public:
  using HOMItemInstruction::HOMItemInstruction;
  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  // The target's hit shape becomes the mask of the sprite.
  void ResolveLinks() override;
  std::string GetTypeName() const override { return "hotspot"; }

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemHotspotMask(owner); }

  std::string maskSprite;
  std::string target;
};

// Where the room frame goes: the room's frame set-up finds the item by its
// type name and the frame places itself by it.
class HOMRoomFrameMarker : public HOMItem {
 public:
  explicit HOMRoomFrameMarker(HOMRoom* owner) : HOMItem(owner) {}
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override {
    (void)drawPos;
    (void)offset;
    (void)zoom;
  }
  bool HitTest(const math::Vec2& point) override {
    (void)point;
    return false;
  }
  std::string GetTypeName() const override { return "framemarker"; }

  static HOMItem* Create(HOMRoom* owner) { return new HOMRoomFrameMarker(owner); }
};

}  // namespace hom
