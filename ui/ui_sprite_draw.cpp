// The drawing variants of the UI sprite: every draw writes its vertices into
// the renderer's shared scratch array and submits them at once.

#include <cmath>
#include <utility>

#include "core/math_util.h"
#include "core/screen_metrics.h"
#include "gfx/graphics.h"
#include "gfx/image.h"
#include "gfx/screen_vertex.h"
#include "ui/sprite_set.h"
#include "ui/ui_sprite.h"

namespace ui {

// Binds whatever is shown at this moment and loads nothing, which is why the draw methods call
// ImageToDraw first.
void UISprite::BindTexture() const {
  if (Graphics* g = Graphics::Instance()) g->SetTexture(0, GetShownImage());
}

// Additive blending takes precedence, and pointSampling has no effect while it is on. Filtering
// returns to the value read at the start, whereas blending is left switched off whatever it was
// before.
bool UISprite::Render(Graphics* graphics, ScreenVertex* vertices, int32_t count) {
  if (!graphics) return false;
  bool filtering = graphics->linearFiltering;
  if (additive) graphics->SetAdditiveBlending(true);
  else if (pointSampling) graphics->SetFiltering(false);
  BindTexture();
  graphics->DrawArray(vertices, count, Graphics::kTriangleList);
  if (additive) graphics->SetAdditiveBlending(false);
  else if (pointSampling) graphics->SetFiltering(filtering);
  return true;
}

void UISprite::BuildOrientedQuad(ScreenVertex* out) {
  math::Vec2 a, b;
  GetUVRect(a, b);
  BuildOrientedScreenQuad(static_cast<int>(orientation), pos, size, a, b, colour, out);
}

bool UISprite::Draw() {
  Graphics* g = Graphics::Instance();
  // The image is fetched before the quad is built, because the choice of the texel inset looks at
  // the depth of the shown image.
  if (!g || !ImageToDraw()) return false;
  ScreenVertex* v = GetScratchVertices();
  BuildOrientedQuad(v);
  return Render(g, v, 6);
}

bool UISprite::DrawRotated() {
  Graphics* g = Graphics::Instance();
  if (!g || !ImageToDraw()) return false;
  math::Vec2 a, b;
  GetUVRect(a, b);
  ScreenVertex* v = GetScratchVertices();
  BuildRotatedScreenQuad(pos, size, angle, a, b, colour, v);
  return Render(g, v, 6);
}

bool UISprite::DrawRotatedAboutCentre() {
  const math::Vec2 saved = pos;
  // DrawRotated takes pos as the centre: a corner at 0.1 with size 0.2 becomes 0.2 for the call.
  // The corner is put back afterwards, or the sprite would wander with each draw.
  pos = pos + size / 2.0f;
  const bool drawn = DrawRotated();
  pos = saved;
  return drawn;
}

bool UISprite::DrawOriented(bool fromCorner) {
  float a = angle;
  math::NormalizeAngle(a);
  uint32_t mode;
  // An angle of 90.1 takes the exact quarter turn, while 91 falls through to the rotated draw. The
  // mode found here is used in place of the sprite's own orientation.
  if (a > 359.75f || a < 0.25f) mode = kOrientNone;
  else if (a > 89.75f && a < 90.25f) mode = kOrientCounterClockwise;
  else if (a > 179.75f && a < 180.25f) mode = kOrientHalf;
  else if (a > 269.75f && a < 270.25f) mode = kOrientClockwise;
  else return fromCorner ? DrawRotatedAboutCentre() : DrawRotated();
  Graphics* g = Graphics::Instance();
  if (!g || !ImageToDraw()) return false;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  math::Vec2 offset(0.0f, 0.0f);
  // A quarter turn swaps the sides, and width and height are fractions of different lengths. The
  // offset keeps the turned quad on the old centre: for size 0.2 by 0.1 and heightOverWidth 0.75
  // the turned width is 0.075, so x moves by (0.2 - 0.075) / 2 = 0.0625.
  if (mode == kOrientClockwise || mode == kOrientCounterClockwise)
    offset = {(size.x - size.y * m.heightOverWidth) / 2.0f, (size.y - size.x * m.widthOverHeight) / 2.0f};
  if (!fromCorner) offset -= size / 2.0f;
  math::Vec2 c1, c2;
  GetUVRect(c1, c2);
  ScreenVertex* v = GetScratchVertices();
  BuildOrientedScreenQuad(static_cast<int>(mode), pos + offset, size, c1, c2, colour, v);
  return Render(g, v, 6);
}

bool UISprite::DrawAt(const math::Vec2& pivot, bool rotateImage, bool faceAway, float angleOffset) {
  const math::Vec2 centre = pos + size / 2.0f;
  math::Vec2 d = centre - pivot;
  // The factor turns degrees into radians, and 360 - angle turns the other way round than angle.
  RotateScreenVector(d, (360.0f - angle) * 0.01745f);
  const math::Vec2 savedPos = pos;
  const float savedAngle = angle;
  bool drawn;
  if (!rotateImage) {
    // Draw wants the top-left corner, so half the size comes off again; the rotated branch hands
    // over the centre as it is.
    pos = pivot + d - size / 2.0f;
    drawn = Draw();
  } else {
    pos = pivot + d;
    if (faceAway) {
      // With the centre on the pivot there is no direction to face, so the sprite's own angle
      // serves as the base.
      const bool still = d.x == 0.0f && d.y == 0.0f;
      angle = still ? angle + angleOffset : math::DirectionAngle(pivot, pivot + d) + angleOffset;
    }
    drawn = DrawRotated();
  }
  pos = savedPos;
  angle = savedAngle;
  return drawn;
}

void UISprite::BuildQuad(const math::Vec2& clipMin, const math::Vec2& clipMax, ScreenVertex* out) {
  // A sprite with a quarter-turn mode is built whole: the clip rectangle does not cut it.
  if (orientation != kOrientNone) {
    BuildOrientedQuad(out);
    return;
  }
  math::Vec2 p0 = pos, p1 = pos + size;
  float left = 0.0f, right = 1.0f, top = 0.0f, bottom = 1.0f;
  bool cutLeading = false;
  // The cut is kept as a fraction of the sprite. With pos 0.1, size 0.4 and a clip from 0.2 to
  // 0.4, left is 0.25 and right is 0.75. The size test avoids a division by zero.
  if (clipMin.x > pos.x && size.x != 0.0f) {
    p0.x = clipMin.x;
    left = (clipMin.x - pos.x) / size.x;
    cutLeading = true;
  }
  if (clipMax.x < pos.x + size.x && size.x != 0.0f) {
    p1.x = clipMax.x;
    right = 1.0f - (pos.x + size.x - clipMax.x) / size.x;
  }
  if (clipMin.y > pos.y && size.y != 0.0f) {
    p0.y = clipMin.y;
    top = (clipMin.y - pos.y) / size.y;
    cutLeading = true;
  }
  if (clipMax.y < pos.y + size.y && size.y != 0.0f) {
    p1.y = clipMax.y;
    bottom = 1.0f - (pos.y + size.y - clipMax.y) / size.y;
  }
  math::Vec2 t1(uv1.x + (uv2.x - uv1.x) * left, uv1.y + (uv2.y - uv1.y) * top);
  math::Vec2 t2(uv1.x + (uv2.x - uv1.x) * right, uv1.y + (uv2.y - uv1.y) * bottom);
  // Clamped instead of shifted as in GetUVRect: a corner cut inside the texture stays where it is,
  // and just those within half a texel of the texture's border move.
  if (UsesTexelInset()) {
    auto clampInto = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
    t1.x = clampInto(t1.x, texelInset.x, 1.0f - texelInset.x);
    t2.x = clampInto(t2.x, texelInset.x, 1.0f - texelInset.x);
    t1.y = clampInto(t1.y, texelInset.y, 1.0f - texelInset.y);
    t2.y = clampInto(t2.y, texelInset.y, 1.0f - texelInset.y);
  }
  if (mirrorU) std::swap(t1.x, t2.x);
  // A quad cut at its leading edge would move its texels when snapped.
  const bool snapped = IsPixelSnap();
  if (snapped && cutLeading) SetPixelSnap(false);
  BuildOrientedScreenQuad(0, p0, p1 - p0, t1, t2, colour, out);
  // The snap setting outlives this quad, so it is turned back on for the draws that follow.
  if (snapped && cutLeading) SetPixelSnap(true);
}

bool UISprite::DrawClipped(const math::Vec2& clipMin, const math::Vec2& clipMax) {
  Graphics* g = Graphics::Instance();
  if (!g || !ImageToDraw()) return false;
  // The longer side stands for both, so a sprite whose sides trade places in a quarter turn is not
  // culled by its shorter one.
  const float extent = size.x > size.y ? size.x : size.y;
  if ((pos.x < clipMin.x && pos.x + extent < clipMin.x) || pos.x > clipMax.x) return false;
  if ((pos.y < clipMin.y && pos.y + extent < clipMin.y) || pos.y > clipMax.y) return false;
  ScreenVertex* v = GetScratchVertices();
  BuildQuad(clipMin, clipMax, v);
  return Render(g, v, 6);
}

bool UISprite::DrawTiled(const math::Vec2& rectMin, const math::Vec2& rectMax) {
  Graphics* g = Graphics::Instance();
  if (!g || !ImageToDraw()) return false;
  const math::Vec2 room = rectMax - rectMin;
  // A size near zero would leave the loops below without progress, since they step by it.
  if (size.x < 0.00001f || size.y < 0.00001f || room.x < 0.00001f || room.y < 0.00001f) return false;
  if (math::NearlyEqual2D(room, size)) {
    const math::Vec2 saved = pos;
    pos = rectMin;
    const bool drawn = Draw();
    pos = saved;
    return drawn;
  }
  // Larger on both axes means a single tile cut to the rectangle. When just one axis is larger,
  // the loops cut that axis themselves.
  if (size.x > room.x && size.y > room.y) {
    const math::Vec2 saved = pos;
    pos = rectMin;
    const bool drawn = DrawClipped(rectMin, rectMax);
    pos = saved;
    return drawn;
  }
  math::Vec2 c1, c2;
  GetUVRect(c1, c2);
  ScreenVertex* v = GetScratchVertices();
  int32_t count = 0;
  // Six less than the array holds, so a tile begun below the limit still fits. A fill that needs
  // more tiles than that ends early.
  constexpr int32_t kLimit = Graphics::kScratchVertexCount - 6;
  for (float oy = 0.0f; oy < room.y && count < kLimit; oy += size.y) {
    // With room 0.5 and size 0.2 the rows are 0.2, 0.2 and 0.1 high. The last one takes h / size.y
    // = 0.5 of the texture's height, so it is cut and not squeezed.
    const float h = room.y - oy < size.y ? room.y - oy : size.y;
    const float v2 = c1.y + (c2.y - c1.y) * (h / size.y);
    for (float ox = 0.0f; ox < room.x && count < kLimit; ox += size.x) {
      const float w = room.x - ox < size.x ? room.x - ox : size.x;
      const float u2 = c1.x + (c2.x - c1.x) * (w / size.x);
      count += BuildOrientedScreenQuad(0, rectMin + math::Vec2(ox, oy), {w, h}, c1, {u2, v2}, colour, v + count);
    }
  }
  if (count == 0) return false;
  return Render(g, v, count);
}

}  // namespace ui
