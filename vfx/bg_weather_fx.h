#pragma once
// The weather of background scenes, as element kinds a scene file names:
//
//   "VFXUniEnv"  the scene's wind: activates the environment instance of
//                the scene with the named set ("Set") while the scene is
//                shown and runs it once a frame; particle systems with a
//                "unienv" force, the snow and the smoke all blow with it.
//   "VFXSnow"    falling snow over the whole view: "Layers" (each "Image",
//                "Count", "SizeRange" {smallest, largest}), "Speed" (screen
//                heights a second), "Wind" {x, y} (the snow's own gusts,
//                where no environment blows).
//   "VFXSmoke"   a smoke plume rising from the element's place: "Image"
//                (base name of the numbered pictures), "Interval" between
//                puffs, "Changes" and "Variants" per puff, "Area" {w, h} to
//                spawn in, "Alpha", "Rise" (upward drift), "Scale", "Spin",
//                "ChangeTime" {min, max} of a cross-fade, "WindFactor",
//                "StartTime" (seconds the plume runs ahead when first shown).
//
// Their boxes only mark them for the editor; the snow and the wind keep a
// box over the screen so that they are always in view.

#include <cstdint>
#include <string>
#include <vector>

#include "anim/bg_element.h"
#include "vfx/vfx_smoke.h"
#include "vfx/vfx_snow.h"

namespace background {

class BGUniEnvFX : public BGElement {
 public:
  static constexpr const char* kTypeName = "VFXUniEnv";

  explicit BGUniEnvFX(BGScene* owner);
  ~BGUniEnvFX() override;

  void Render(const math::Vec2& /*view*/, float /*scale*/) override {}
  void Tick(float dt) override;
  void Read(const script::LuaObject& table) override;
  void Write(WriteLua& writer) override;
  std::string GetResourceName() const override { return setName; }

  // The registry's name of this scene's environment instance.
  std::string InstanceName() const;

  static BGElement* Create(BGScene* scene);

  std::string setName;

 private:
  std::string activeName_;
};

class BGSnowFX : public BGElement {
 public:
  static constexpr const char* kTypeName = "VFXSnow";

  struct Layer {
    std::string image;
    int32_t count = 0;
    math::Vec2 sizeRange{1.0f, 1.0f};
  };

  explicit BGSnowFX(BGScene* owner);

  void Render(const math::Vec2& view, float scale) override;
  void Tick(float dt) override;
  void Read(const script::LuaObject& table) override;
  void Write(WriteLua& writer) override;
  void OnReset() override;

  // The snow built anew from the layers, speed and wind.
  void Rebuild();

  static BGElement* Create(BGScene* scene);

  std::vector<Layer> layers;
  float speed = 0.2f;
  math::Vec2 wind;
  vfx::VFXSnow snow;
};

class BGSmokeFX : public BGElement {
 public:
  static constexpr const char* kTypeName = "VFXSmoke";

  // Puffs that rise, scaled, spin and follow the wind as the element says.
  class Plume : public vfx::SmokeGenerator {
   public:
    vfx::Smoke* NewSmoke() override;

    float rise = 0.05f;
    float scale = 1.0f;
    float spin = 30.0f;
    math::Vec2 changeTime{2.0f, 4.0f};
    float windFactor = 1.0f;
  };

  explicit BGSmokeFX(BGScene* owner);

  void Render(const math::Vec2& view, float scale) override;
  void Tick(float dt) override;
  void Read(const script::LuaObject& table) override;
  void Write(WriteLua& writer) override;
  void OnReset() override;

  static BGElement* Create(BGScene* scene);

  Plume plume;
  float interval = 0.4f;
  float startTime = 0.0f;
  bool started = false;
};

}  // namespace background

namespace vfx {

// Registers the weather kinds with the scenes' custom element registry.
void RegisterWeatherKinds();

}  // namespace vfx
