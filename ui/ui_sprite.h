#pragma once
// Minimal stand-in of the UI sprite, the drawable image slot that effects,
// animations and widgets embed: an image file it loads itself (or a
// sprite-set entry, which the stand-in registry does not hold yet), the
// texture rectangle and placement to draw it with, its animation clock and a
// one-bit hit mask. Only what the particle and animation code needs is here;
// the UI toolkit replaces the bodies and adds the other drawing variants.

#include <cstdint>
#include <string>

#include "core/vec.h"

class AlphaMask;
class Image;

namespace ui {

class SpriteInstance;

class UISprite {
 public:
  // While set, loading fetches no image data (the developer data checker
  // turns it on for its run; bone animations and decals honour it too).
  static inline bool SkipImageLoading = false;

  UISprite();
  ~UISprite();
  UISprite(const UISprite&) = delete;
  UISprite& operator=(const UISprite&) = delete;

  // Drops the image (deleting an own one) and the mask; the name stays.
  void Release();
  // Attaches a sprite-set entry of that name, or loads the file; an empty
  // name empties the sprite.
  void LoadImage(const std::string& name);
  // LoadImage, then the natural size, the texture corners and the blend
  // flag. False only for an empty name.
  bool Load(const std::string& name, const math::Vec2& corner1, const math::Vec2& corner2, bool additiveBlend);
  // Loads the image of the current name again (after the renderer lost its
  // textures).
  void ReloadImage();
  // The name of the resource behind the image shown; the sprite's name when
  // none is shown.
  std::string GetImageName() const;
  // Something to draw: an image or a sprite-set frame.
  bool HasImage() const { return image != nullptr || instance != nullptr; }

  void SetRect(const math::Vec2& position, const math::Vec2& newSize, float newAngle, uint32_t newColour);
  // The natural size in screen fractions times scale: one frame of an entry,
  // else the texture rectangle of the own image. Left alone without image.
  void GetImageSize(math::Vec2& out, float scale) const;
  // Binds the image shown to texture stage 0.
  void BindTexture() const;
  // The plain quad at pos of size with the texture rectangle; false without
  // image.
  bool Draw();
  // Advances an entry's animation; false on the tick that wraps or ends,
  // and always without an entry.
  bool Tick(float dt);

  // Hit mask of the image's opaque texels.
  bool BuildMask();
  void FreeMask();
  // Builds the mask again when the device lost it.
  void RebuildMask();
  // The point (screen fractions) on an opaque texel of the placed sprite,
  // or within radius (a fraction of the mask) of one. Rotated: pos is the
  // centre and the sprite is turned by angle.
  bool HitTest(const math::Vec2& point, bool rotated, float radius) const;
  // A set bit within radius of mask texel (x, y).
  bool MaskHitNear(int32_t x, int32_t y, float radius) const;

  Image* image = nullptr;
  std::string name;
  math::Vec2 uv1{0.0f, 0.0f};
  math::Vec2 uv2{1.0f, 1.0f};
  math::Vec2 pos;
  math::Vec2 size;
  uint32_t colour = 0xFFFFFFFFu;
  float angle = 0.0f;
  bool ownsImage = false;
  bool additive = false;
  bool mirrorU = false;
  SpriteInstance* instance = nullptr;
  float time = 0.0f;
  bool loop = true;
  uint32_t loopCount = 0;
  AlphaMask* mask = nullptr;
};

}  // namespace ui
