#pragma once
// The eyes item: a set of eyes in a room whose pupils look around, at the
// pointer or wherever the record's behaviour sends them (a portrait that
// watches the player). The item names a record of the eye table, which
// gives the three pictures, the pupils' move time and ranges, the behaviour
// and one offset per eye; the eyes sit at the item's centre.

#include <string>

#include "hom/play/item/hom_item.h"
#include "vfx/vfx_eyes.h"

namespace hom {

struct EyesFXInfo;

class HOMItemEyes : public HOMItem {
 public:
  explicit HOMItemEyes(HOMRoom* owner) : HOMItem(owner) {}
  ~HOMItemEyes() override;

  // Sets the eyes up from the record the layer's parameter names, else its
  // image, else the item's name.
  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layerId, const std::string& param) override;
  // The eyes anew from the record of that name; without one (logged) they
  // stay as they were.
  void SetImage(const std::string& name) override;
  // A paused item keeps its pupils still.
  void Tick(float dt) override;
  void PreDraw(const math::Vec2& offset, float zoom) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  // With a hotspot, the hotspot; else the picture of one eye.
  bool HitTest(const math::Vec2& point) override;
  bool CountsForRoomBounds() const override { return false; }
  bool UsesBaseHitTest() const override { return false; }
  void* GetKindId() override { return &eyes; }
  std::string GetTypeName() const override { return "eyes"; }

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemEyes(owner); }

  vfx::VFXEyes eyes;
  const EyesFXInfo* info = nullptr;
};

}  // namespace hom
