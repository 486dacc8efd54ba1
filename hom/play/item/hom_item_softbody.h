#pragma once
// The soft-body item: a simulated soft body (cloth, paper, a flag or a
// banner on a spring grid) in a room. The item names a record of the
// soft-body table, loads the record's definition, simulates it every frame,
// draws it at the item's place and lets the player hit it and set it
// swinging.
//
// The rope item: a soft body stretched between two room items. It hangs
// from the first, points at the second and is turned and stretched to span
// them each time its ends have come to rest.

#include <string>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/play/item/hom_item.h"
#include "vfx/sfx_softbody.h"

namespace hom {

struct SoftbodyInfo;

class HOMItemSoftbody : public HOMItem {
 public:
  explicit HOMItemSoftbody(HOMRoom* owner) : HOMItem(owner), softbody(true) {}
  ~HOMItemSoftbody() override;

  // Loads the record the layer's parameter names, else its image, else the
  // item's name.
  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layerId, const std::string& param) override;
  // The record of that name and its definition; a missing record or a
  // definition that does not load (both logged) leaves the body empty.
  void SetImage(const std::string& name) override;
  // A paused item is drawn but does not simulate.
  void Tick(float dt) override;
  void PreDraw(const math::Vec2& offset, float zoom) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  // With a hotspot, the hotspot; else the body's shape while the item shows.
  bool HitTest(const math::Vec2& point) override;
  // Sets the body swinging, then the item's own click.
  void Click(const math::Vec2& point) override;
  void DrawDebug(const math::Vec2& offset, float zoom, bool full) override;
  bool CountsForRoomBounds() const override { return false; }
  void* GetKindId() override { return &softbody; }
  std::string GetTypeName() const override { return "softbody"; }

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemSoftbody(owner); }

  vfx::SFXSoftbody softbody;
  const SoftbodyInfo* info = nullptr;

 protected:
  void TickBody(float dt);
};

class HOMItemRope : public HOMItemSoftbody {
 public:
  // How long the ends must rest before the rope is fitted to them again.
  static constexpr float kSettleTime = 0.3f;
  // Smaller turns than this leave the body as it is.
  static constexpr float kTurnThreshold = 1.0f;

  explicit HOMItemRope(HOMRoom* owner) : HOMItemSoftbody(owner) {}
  ~HOMItemRope() override;

  void Tick(float dt) override;
  // Moving the rope asks for a new fit.
  void SetPosition(const math::Vec2& pos, bool absolute) override;

  // Turns, stretches and places the rope between its ends; nothing without
  // an end item. Finds the ends first when it has not done so.
  void Fit();

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemRope(owner); }

  HOMItem* startItem = nullptr;
  HOMItem* endItem = nullptr;
  bool setUp = false;
  math::Vec2 lastStart;
  math::Vec2 lastEnd;
  math::Vec2 anchor;
  bool dirty = true;
  math::Counter settle{kSettleTime, -1.0f};

 private:
  void SetUp();
};

}  // namespace hom
