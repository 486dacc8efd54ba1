/*
 * Draws an image along a line, either as one stretched quad or as a row of rotated sprites. Setup
 * chooses the image, mode and half width, SetEnds the end points, and Render takes the view offset
 * and scale. In the piece modes Render has BuildPieces refill the shared list, then sends each
 * entry through the one sprite.
 */
#include "vfx/vfx_textured_line.h"

#include <cmath>

#include "core/math_util.h"
#include "core/screen_metrics.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"

namespace vfx {

VFXTexturedLine::~VFXTexturedLine() = default;

bool VFXTexturedLine::Setup(const std::string& imageName, int32_t mode, float newWidth) {
  sprite_.Load(imageName, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  if (!sprite_.HasImage()) return false;
  mode_ = mode;
  if (newWidth > 0.0f) {
    width = newWidth;
  } else {
    math::Vec2 size;
    sprite_.GetImageSize(size, 1.0f);
    width = size.x * 0.5f;
  }
  return true;
}

void VFXTexturedLine::SetEnds(const math::Vec2& from, const math::Vec2& to) {
  from_ = from;
  to_ = to;
}

void VFXTexturedLine::Tick(float dt) { sprite_.Tick(dt); }

void VFXTexturedLine::Render(const math::Vec2& view, float scale) {
  // Pixel snap is shared state, so the old value is put back at the end; a return added in between
  // would leave it off.
  const bool snap = IsPixelSnap();
  SetPixelSnap(false);
  if (mode_ == kStrip) {
    RenderStretched(view, scale);
  } else {
    BuildPieces(pieces_, view, scale);
    for (const LinePiece& p : pieces_) {
      sprite_.SetRect({p.centreX, p.centreY}, {p.width, p.length}, p.angle, colour);
      sprite_.DrawRotated();
    }
  }
  SetPixelSnap(snap);
}

void VFXTexturedLine::BuildPieces(std::vector<LinePiece>& pieces, const math::Vec2& view, float scale) {
  pieces.clear();
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float W = static_cast<float>(m.width), H = static_cast<float>(m.height);
  const math::Vec2 a = (from_ - view) * scale, b = (to_ - view) * scale;
  // The geometry is done in pixels, because lengths and angles taken in screen fractions would be
  // skewed unless the screen were square.
  const math::Vec2 ap(a.x * W, a.y * H), bp(b.x * W, b.y * H);
  const math::Vec2 d = bp - ap;
  const float L = d.Length();
  math::Vec2 imageSize;
  sprite_.GetImageSize(imageSize, scale);
  const float h = imageSize.y * H;
  float cap = capped ? width * W : 0.0f;
  const float p = h - cap;
  if (p < 2.0f || width * 0.5f * W > L) return;
  const float angle = math::DirectionAngle({0.0f, 0.0f}, d.Normalized());

  int32_t n = static_cast<int32_t>(L / p);
  float first = p, middle = p, last = p;
  switch (mode_) {
    case kRemainderFirst:
      // The odd piece is the longer one, between one and two steps: with L = 100 and p = 30, n is
      // 3 and first is 100 - 60 = 40, while the equal mode gives three of 33.3.
      first = L - p * static_cast<float>(n - 1);
      break;
    case kRemainderLast:
      last = L - p * static_cast<float>(n - 1);
      break;
    default:
      if (n > 0) first = middle = last = L / static_cast<float>(n);
      break;
  }
  // A single piece spans the whole line, whichever end takes the odd length
  // (the odd piece last would otherwise leave the line's end uncovered).
  if (n == 1) first = middle = last = L;
  if (n < 1) {
    n = 1;
    first = middle = last = L;
    cap = 0.0f;
  }

  float e = 0.0f;
  for (int32_t i = 0; i < n; ++i) {
    const float f = i == 0 ? first : e + (i == n - 1 ? last : middle);
    const math::Vec2 start = ap + d * (e / L), end = ap + d * (f / L);
    const math::Vec2 centre = (start + end) * 0.5f;
    float span = f - e;
    // Rounded up to whole pixels counted from the centre's pixel row: centre.y 10.25 with span
    // 33.5 gives 34.
    if (!capped) span = std::ceil(centre.y + span - std::floor(centre.y));
    pieces.push_back({centre.x / W, centre.y / H, 2.0f * width, (span + cap) / H, angle});
    e = f;
  }
}

void VFXTexturedLine::RenderStretched(const math::Vec2& view, float scale) {
  Graphics* g = Graphics::Instance();
  if (!g) return;
  ScreenVertex* v = GetScratchVertices();
  BuildLineQuad((from_ - view) * scale, (to_ - view) * scale, width * scale, colour, v);
  sprite_.BindTexture();
  g->DrawArray(v, 6, Graphics::kTriangleList);
}

}  // namespace vfx
