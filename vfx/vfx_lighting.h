#pragma once
// The darkness layer: a render target the size of the screen cleared every
// frame to a dark colour, with each light's glow image blended over it, then
// multiplied into the screen, so the screen is dark except where lights
// shine. A room's lighting effect keeps one light on the pointer; the
// default light scene wraps the same layer.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/ui_sprite.h"

class ImageCache;

namespace vfx {

class LightingScene;

// One glow over the darkness. Owners change position, visible, the scale
// and the flicker fields directly.
class SceneLight {
 public:
  explicit SceneLight(LightingScene* owner);

  // Whether the glow's quad at scale 1 x (scale x, scale y) meets the
  // screen for the view; the flicker is not counted.
  bool IsOnScreen(const math::Vec2& view, float scale) const;
  // The glow centred on the light, its size swinging with the flicker.
  void Draw(const math::Vec2& view, float scale);

  LightingScene* scene = nullptr;
  math::Vec2 position;
  math::Vec2 size;
  bool visible = true;
  uint32_t colour = 0xFFFFFFFFu;
  // Multiplies the colour's alpha.
  float intensity = 1.0f;
  std::string imageName;
  ui::UISprite sprite;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  bool flicker = false;
  float flickerSpeed = 1.0f;
  float flickerAmount = 1.0f;
  float flickerPhase = 0.0f;
};

class LightingScene {
 public:
  static constexpr uint32_t kDefaultDarkColour = 0xFF090909u;
  // The vertex colour of the multiplying quad: with the blend factors
  // destination colour and source colour the screen becomes
  // 2 x screen x layer x 128 / 255, about screen x layer.
  static constexpr uint32_t kPresentColour = 0x80808080u;

  LightingScene() = default;
  ~LightingScene();
  LightingScene(const LightingScene&) = delete;
  LightingScene& operator=(const LightingScene&) = delete;

  // The target from the renderer's pool, cleared to opaque black; none
  // without a pool (the screen then stays undarkened).
  void Init(int32_t width, int32_t height, int32_t bits);
  // A new light of the glow image; the scene keeps it.
  SceneLight* AddLight(const std::string& imageName, const math::Vec2& position, uint32_t colour);
  // Lights of other scenes are ignored.
  void RemoveLight(SceneLight* light);
  void SetIntensity(float intensity);
  // The layer for the view: nothing without a target or a light (the last
  // layer stays).
  void DrawLights(const math::Vec2& view, float scale);
  // Multiplies the screen by the layer.
  void Present();

  ImageCache* GetTarget() const { return target_; }
  int32_t GetTargetWidth() const { return targetWidth_; }
  int32_t GetTargetHeight() const { return targetHeight_; }
  int32_t GetBits() const { return bits_; }
  const std::vector<std::unique_ptr<SceneLight>>& Lights() const { return lights_; }

  uint32_t darkColour = kDefaultDarkColour;

 private:
  ImageCache* target_ = nullptr;
  int32_t targetWidth_ = 1024;
  int32_t targetHeight_ = 1024;
  int32_t bits_ = 8;
  std::vector<std::unique_ptr<SceneLight>> lights_;
};

}  // namespace vfx
