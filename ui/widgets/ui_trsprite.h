#pragma once
// TrSprite: a textured quadrilateral with four free corners, a colour per
// corner and a texture rectangle, drawn as two triangles. The graph, the
// poly-line and the calendar use it for images stretched along segments,
// cells or curves, where the widgets' axis-aligned image slots do not fit.
// A plain value owned by the widget that uses it; it cannot be copied (it
// owns its image, or counts a use of a sprite-set entry).
//
// Corners are fractions of the virtual screen: 0 top left, 1 top right,
// 2 bottom right, 3 bottom left.

#include <cstdint>
#include <string>

#include "core/vec.h"

class Image;

namespace ui {
class SpriteInstance;
}

class TrSprite {
 public:
  TrSprite();
  ~TrSprite();
  TrSprite(const TrSprite&) = delete;
  TrSprite& operator=(const TrSprite&) = delete;

  // A sprite-set entry of that name, else an image file; "###" in the name
  // stands for the UI's current language. An empty name empties the
  // sprite; a file that cannot be loaded is logged and leaves it without
  // image, keeping the old name.
  bool Load(const std::string& name);
  void Release();
  // Load, no additive blending or alpha test, visible, white corners and
  // the texture rectangle.
  void Setup(const std::string& name, const math::Vec2& uv1, const math::Vec2& uv2);

  void SetRect(const math::Vec2& position, const math::Vec2& size);
  void SetRectFromCorners(const math::Vec2& minimum, const math::Vec2& maximum);
  void SetCentred(const math::Vec2& centre, const math::Vec2& halfSize);
  void SetCorners(const math::Vec2& c0, const math::Vec2& c1, const math::Vec2& c2, const math::Vec2& c3);
  void ShiftY(float dy);
  void SetColor(uint32_t argb);
  uint32_t GetColor() const { return colours[0]; }
  void SetUV(const math::Vec2& a, const math::Vec2& b) {
    uv1 = a;
    uv2 = b;
  }
  // An image, or a sprite-set entry (whose image may be loaded later).
  bool HasImage() const { return image != nullptr || instance != nullptr; }
  // The image drawn: an entry's, asked for at each draw (a language change
  // replaces it under the sprite), else the own one.
  Image* GetShownImage() const;

  // False when hidden or without an image.
  bool Draw();
  // As Draw, with a reciprocal w per side (the side's height over h), so a
  // trapezoid with vertical sides is textured in perspective.
  bool DrawPerspective(float h);

  bool visible = true;
  math::Vec2 corners[4];
  math::Vec2 uv1{0.0f, 0.0f};
  math::Vec2 uv2{1.0f, 1.0f};
  uint32_t colours[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  // The sprite's own image; null while it shows a sprite-set entry.
  Image* image = nullptr;
  math::Vec2 imageSize;
  bool additive = false;
  bool alphaTest = false;
  ui::SpriteInstance* instance = nullptr;
  bool localized = false;
  std::string name;

 private:
  bool DrawWith(const float rhw[4]);
};
