#pragma once
// The water over a room: the items behind the water (deeper than its depth)
// are drawn into the wave surface, which ripples where the player clicks
// and where idle drops fall; the items in front are drawn over it. Where
// the renderer cannot run waves, a faint tinted surface picture stands in.
// The looks come from the water table ("infos/water.lua").

#include <cstdint>
#include <memory>
#include <string>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room_fx.h"
#include "hom/play/room/hom_room_layer_cache.h"
#include "puzzle/scene_item_list.h"
#include "ui/ui_sprite.h"

namespace vfx {
class VFXWater;
}

namespace hom {

struct WaterInfo;

class HOMWaterSurface : public HOMWater {
 public:
  // The table's record of the name, else its "old_style" one.
  HOMWaterSurface(HOMRoom* room, const std::string& name);
  ~HOMWaterSurface() override;

  // Waves run and have their render targets.
  bool IsValid() const;
  // Without the surface when what is drawn into it first covers it.
  bool BeginCapture(bool withSurface = true);
  void EndCapture();
  void Render(const math::Vec2& offset, float scale);
  void Tick(float dt);
  // A wave at the point, unless the point is outside the water's area or
  // the topmost room item there lies in front of the water (its depth is
  // returned then); 0 when a wave was made or none could be.
  int32_t MakeWave(bool pressed, const math::Vec2& point, bool checkItems);

  // What the water item asks.
  void Disturb(bool buttonDown, const math::Vec2& position, float strength) override;
  void Draw(const math::Vec2& offset, float scale) override { Render(offset, scale); }

  const WaterInfo* GetRecord() const { return record_; }
  bool IsSupported() const { return supported_; }
  vfx::VFXWater* GetEffect() const { return effect_.get(); }
  const math::Counter& GetIdleCounter() const { return idle_; }
  const ui::UISprite& GetFallback() const { return fallback_; }
  // Waves made so far (clicks and idle drops).
  int32_t GetWaveCount() const { return waves_; }

 private:
  void RestartIdle();

  HOMRoom* room_;
  std::unique_ptr<vfx::VFXWater> effect_;
  const WaterInfo* record_ = nullptr;
  std::string name_;
  math::Counter idle_{0.0f, 0.0f};
  ui::UISprite fallback_;
  bool capturing_ = false;
  bool supported_ = false;
  int32_t waves_ = 0;
};

// "water[name]": runs a water surface over the room; the water item of the
// room starts it and draws the surface at its own layer.
class HOMRoomWater : public HOMRoomFX {
 public:
  explicit HOMRoomWater(HOMRoom* room);
  ~HOMRoomWater() override;
  void OnStart() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;
  bool DrawsRoomUnder() const override;
  bool DisturbWater(const math::Vec2& position, bool leaving) override;
  void ReleasePictures() override { behindCache_.Release(); }
  HOMWater* GetWater() override { return surface_.get(); }
  const void* GetEffectObject() const override { return surface_.get(); }

  HOMWaterSurface* GetSurface() const { return surface_.get(); }

 private:
  std::unique_ptr<HOMWaterSurface> surface_;
  bool captured_ = false;
  // What lies behind the water is drawn into its picture every frame: its
  // still layers are kept as pictures of their own, as the room keeps its.
  SceneItemList<HOMItem> behind_;
  HOMRoomLayerCache behindCache_;
};

}  // namespace hom
