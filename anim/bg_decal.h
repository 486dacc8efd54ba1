#pragma once
// The image elements of a background scene: a still decal and five that
// move it. The image loads lazily on the first tick after the decal is made
// or its image is changed, so reading a scene loads no image.
//
//   "decal"      stands still
//   "rotdecal"   spins at (Dir.x + Dir.y) x 300 degrees a second
//   "bobdecal"   sways along Dir by a tenth of it, a period of 2 pi seconds
//   "glowdecal"  additive, its alpha pulsing between 0.5 and 1
//   "uvdecal"    its texture scrolls by Dir x 2 texture widths a second
//   "pandecal"   moves by Dir and re-enters across the screen once out of view

#include <string>

#include "anim/bg_element.h"
#include "ui/ui_sprite.h"

namespace background {

class BGDecal : public BGElement {
 public:
  explicit BGDecal(BGScene* owner);

  void Render(const math::Vec2& view, float scale) override;
  void Tick(float dt) override;
  // SpriteImg, Additive and Alpha, then the common keys; the file's size
  // is kept.
  void Read(const script::LuaObject& table) override;
  void Write(WriteLua& writer) override;
  void ReloadImages() override;
  void OnReset() override;
  void TakeInitialState() override;
  bool UsesResource(const std::string& text) const override;
  std::string GetResourceName() const override { return imageName; }
  void CopyFrom(const BGElement& other) override;

  // The image to show; it loads on the next tick.
  void SetImage(const std::string& name);
  // The tick every decal runs: the sprite's animation, the lazy image load
  // and the extent.
  void TickImage(float dt);

  bool additive = false;
  ui::UISprite sprite;
  std::string imageName;
  float phase;
  float alpha = 1.0f;
  float initialAlpha = 1.0f;
  bool initialAdditive = false;
  bool imageLoaded = false;
  bool sizeGiven = false;

 protected:
  // Places the sprite centred at centre and draws it turned.
  void DrawAt(const math::Vec2& centre, float scale, float drawAlpha, bool drawAdditive);
};

class BGUVDecal : public BGDecal {
 public:
  explicit BGUVDecal(BGScene* owner);
  void Render(const math::Vec2& view, float scale) override;
  void Tick(float dt) override;

  float offsetU = 0.0f;
  float offsetV = 0.0f;
  float lastStep = 0.0f;
};

class BGBobDecal : public BGDecal {
 public:
  explicit BGBobDecal(BGScene* owner);
  void Render(const math::Vec2& view, float scale) override;
  void Tick(float dt) override;
};

class BGRotDecal : public BGDecal {
 public:
  explicit BGRotDecal(BGScene* owner);
  void Tick(float dt) override;
};

class BGGlowDecal : public BGDecal {
 public:
  explicit BGGlowDecal(BGScene* owner);
  void Render(const math::Vec2& view, float scale) override;
  void Tick(float dt) override;
};

class BGPanDecal : public BGDecal {
 public:
  explicit BGPanDecal(BGScene* owner);
  void Tick(float dt) override;
};

}  // namespace background
