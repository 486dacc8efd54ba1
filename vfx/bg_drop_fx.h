#pragma once
// The visual effects' element kinds of background scenes, and the call that
// plugs the visual effects into the scenes and the toolkit at start-up.
//
// "VFXDrop" (BGDropFX) is the drops element: minimal stand-in that keeps its
// place and common keys, draws nothing and writes itself back; the drops
// themselves and their editor brush (which reads "infos/vfx_drops.lua") come
// with the visual effects.

#include "anim/bg_element.h"

namespace background {

class BGDropFX : public BGElement {
 public:
  static constexpr const char* kTypeName = "VFXDrop";
  // The key 7.
  static constexpr int32_t kHotKey = 55;

  explicit BGDropFX(BGScene* owner);
  void Render(const math::Vec2& view, float scale) override;

  static BGElement* Create(BGScene* scene);
};

}  // namespace background

namespace vfx {

// Registers the drops and the weather kinds (bg_weather_fx.h) with the
// custom element registry and makes soft
// bodies for the scenes' soft-body elements; plugs the named fades into the
// widgets' fade registry and the box filter into the image caches' blur.
// Once at start-up, before any scene is read.
void RegisterBackgroundKinds();

}  // namespace vfx
