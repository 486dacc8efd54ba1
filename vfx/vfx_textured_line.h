#pragma once
// A line between two points drawn with an image: one strip stretching the
// image from end to end, or a row of pieces laid along the line, each the
// image's height long and turned to the line's direction (a rope, a chain,
// a dotted path). The link and node-path minigames draw the lines between
// their nodes with it.

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/ui_sprite.h"

namespace vfx {

// One piece: centre, width and length in screen fractions (the width of the
// screen's width, the length of its height), angle in degrees.
struct LinePiece {
  float centreX = 0.0f;
  float centreY = 0.0f;
  float width = 0.0f;
  float length = 0.0f;
  float angle = 0.0f;
};

class VFXTexturedLine {
 public:
  // Pieces of equal length; the odd piece first; the odd piece last; one
  // stretched strip.
  static constexpr int32_t kStretchedPieces = 0;
  static constexpr int32_t kRemainderFirst = 1;
  static constexpr int32_t kRemainderLast = 2;
  static constexpr int32_t kStrip = 3;

  VFXTexturedLine() = default;
  virtual ~VFXTexturedLine();
  VFXTexturedLine(const VFXTexturedLine&) = delete;
  VFXTexturedLine& operator=(const VFXTexturedLine&) = delete;

  // False (mode and width kept) when the image cannot be loaded; a width of
  // 0 or less takes half the image's width.
  virtual bool Setup(const std::string& imageName, int32_t mode, float width);
  virtual void SetEnds(const math::Vec2& from, const math::Vec2& to);
  virtual void Tick(float dt);
  virtual void Render(const math::Vec2& view, float scale);
  // The pieces for the view (none when the image is under 2 pixels plus the
  // cap long, or the line shorter than half the drawn width).
  virtual void BuildPieces(std::vector<LinePiece>& pieces, const math::Vec2& view, float scale);
  virtual void RenderStretched(const math::Vec2& view, float scale);

  int32_t GetMode() const { return mode_; }
  const math::Vec2& GetFrom() const { return from_; }
  const math::Vec2& GetTo() const { return to_; }
  ui::UISprite& Sprite() { return sprite_; }

  // Half the drawn width, a fraction of the screen's width.
  float width = 0.01f;
  uint32_t colour = 0xFFFFFFFFu;
  // Pieces overlap by one width.
  bool capped = false;

 private:
  int32_t mode_ = kStretchedPieces;
  ui::UISprite sprite_;
  math::Vec2 from_{0.25f, 0.25f};
  math::Vec2 to_{0.75f, 0.75f};
  // Kept between frames so drawing allocates nothing.
  std::vector<LinePiece> pieces_;
};

}  // namespace vfx
