/*
 * Twists a picture about the screen centre by moving the points of a grid while their texture
 * coordinates stay fixed. Update runs the countdown and places the points, and Render draws the
 * cells between them as they were last placed.
 */
#include "vfx/vfx_swirl_grid.h"

#include <algorithm>
#include <cmath>

#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "gfx/screen_vertex.h"

namespace vfx {

namespace {
// Points this far from the centre (a screen corner) do not turn.
constexpr float kReach = 0.7072f;
constexpr float kDegreesToRadians = 0.017453292f;
}  // namespace

VFXSwirlGrid::VFXSwirlGrid(int32_t columns, int32_t rows)
    : columns_(std::max(columns, 1)), rows_(std::max(rows, 1)) {
  points_.resize(static_cast<size_t>(columns_ + 1) * static_cast<size_t>(rows_ + 1));
  // Places the points without advancing time, so that Render has a valid grid before the first
  // real Update.
  Update(0.0f);
}

float VFXSwirlGrid::GetProgress() const {
  const float p = countdown.GetProgress();
  return reversed ? 1.0f - p : p;
}

float VFXSwirlGrid::AngleAt(float distance, float progress) const {
  // Held at 0 because squaring a negative falloff would turn points beyond the reach again.
  // Halfway out, at 0.3536, the falloff is 0.5, so a full swirl of 180 degrees turns the point by
  // 45.
  const float falloff = std::max(0.0f, 1.0f - distance / kReach);
  return swirlAmount * progress * falloff * falloff;
}

void VFXSwirlGrid::Update(float dt) {
  countdown.Tick(dt);
  const float progress = GetProgress();
  for (int32_t j = 0; j <= rows_; ++j)
    for (int32_t i = 0; i <= columns_; ++i) {
      // Each point is turned from its resting place, not from its last one, so no error builds up
      // over the frames.
      const float dx = static_cast<float>(i) / static_cast<float>(columns_) - 0.5f;
      const float dy = static_cast<float>(j) / static_cast<float>(rows_) - 0.5f;
      const float a = AngleAt(std::sqrt(dx * dx + dy * dy), progress) * kDegreesToRadians;
      const float c = std::cos(a), s = std::sin(a);
      points_[static_cast<size_t>(j) * static_cast<size_t>(columns_ + 1) + static_cast<size_t>(i)] =
          math::Vec2(0.5f + dx * c - dy * s, 0.5f + dx * s + dy * c);
    }
}

void VFXSwirlGrid::SetColour(float red, float green, float blue) { colour_ = math::PackColor(red, green, blue, 1.0f); }

void VFXSwirlGrid::Render(ImageCache* texture, const math::Vec2& offset, const math::Vec2& uvScale) {
  Graphics* g = Graphics::Instance();
  if (!g) return;
  if (texture) texture->Bind(0);
  else g->SetTexture(0, nullptr);
  ScreenVertex* v = Graphics::GetScratchVertices();
  int32_t n = 0;
  const uint32_t colours[4] = {colour_, colour_, colour_, colour_};
  for (int32_t j = 0; j < rows_; ++j)
    for (int32_t i = 0; i < columns_; ++i) {
      // Top-left, bottom-left, top-right, bottom-right.
      const int32_t ci[4] = {i, i, i + 1, i + 1};
      const int32_t cj[4] = {j, j + 1, j, j + 1};
      math::Vec2 corners[4], uvs[4];
      for (int k = 0; k < 4; ++k) {
        corners[k] = PointAt(ci[k], cj[k]) + offset;
        // Taken from the resting column and row, not from the turned corner; otherwise the picture
        // would not swirl.
        uvs[k] = math::Vec2(static_cast<float>(ci[k]) / static_cast<float>(columns_) * uvScale.x,
                            static_cast<float>(cj[k]) / static_cast<float>(rows_) * uvScale.y);
      }
      // A quad needs six vertices, so a batch without room for them is drawn first and the buffer
      // is filled again from its start.
      if (n + 6 > Graphics::kScratchVertexCount) {
        g->DrawArray(v, n, Graphics::kTriangleList);
        n = 0;
      }
      n += BuildScreenQuadFromCorners(v + n, uvs, corners, colours);
    }
  if (n > 0) g->DrawArray(v, n, Graphics::kTriangleList);
  g->SetTexture(0, nullptr);
}

}  // namespace vfx
