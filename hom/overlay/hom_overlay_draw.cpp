/*
 * Allocates and draws the pictures that cover the screen. Render targets have power-of-two sides,
 * so the screen fills just a part of them: ScreenWindowOf gives that part, and callers pass it to
 * DrawPicture as the texture window. Both draw functions build their quad in the shared scratch
 * vertices and submit it at once.
 */
#include "hom/overlay/hom_overlay_draw.h"

#include <algorithm>

#include "core/math_util.h"
#include "core/screen_metrics.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "gfx/screen_vertex.h"

namespace hom {

namespace {

uint32_t AlphaByte(float alpha) {
  // Clamping keeps the value within one byte, and adding 0.5 rounds it: 0.5 becomes 128, so the
  // result is 0x80000000.
  return static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f) << 24;
}

}  // namespace

ImageCache* AllocateScreenPicture(const char* sourceFile, const char* tag, int line) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  // A screen of 1280 by 720 gets a picture of 2048 by 1024, and its window is then 0.625 by about
  // 0.703.
  const uint32_t w = std::max<uint32_t>(2, math::NextPowerOfTwo(m.width));
  const uint32_t h = std::max<uint32_t>(2, math::NextPowerOfTwo(m.height));
  ImageCache* picture = AllocateImageCache(w, h, 32, sourceFile, tag, line);
  if (!picture) return nullptr;
  // A larger cache from the pool is made the size wanted.
  if ((picture->width != w || picture->height != h) && !picture->Create(w, h, 32)) {
    ReleaseImageCache(picture);
    return nullptr;
  }
  return picture;
}

math::Vec2 ScreenWindowOf(const ImageCache* picture) {
  if (!picture || picture->width == 0 || picture->height == 0) return {1.0f, 1.0f};
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  return {static_cast<float>(m.width) / static_cast<float>(picture->width),
          static_cast<float>(m.height) / static_cast<float>(picture->height)};
}

void DrawPicture(ImageCache* picture, const math::Vec2& corner, const math::Vec2& size, const math::Vec2& uv0,
                 const math::Vec2& uv1, uint32_t colour) {
  Graphics* g = Graphics::Instance();
  if (!g || !picture) return;
  math::Vec2 a, b;
  picture->MapUV(a, uv0);
  picture->MapUV(b, uv1);
  ScreenVertex* v = Graphics::GetScratchVertices();
  BuildScreenQuad(corner, size, a, b, colour, v);
  picture->Bind(0);
  g->DrawArray(v, 6, Graphics::kTriangleList);
  // Unbound again so that later drawing does not sample the picture, which may be rendered into
  // next.
  g->SetTexture(0, nullptr);
}

void DrawScreenColour(uint32_t colour) {
  Graphics* g = Graphics::Instance();
  if (!g) return;
  ScreenVertex* v = Graphics::GetScratchVertices();
  // No texture may be left bound, or it would tint the plain colour.
  g->SetTexture(0, nullptr);
  BuildScreenQuad({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, colour, v);
  g->DrawArray(v, 6, Graphics::kTriangleList);
}

uint32_t WhiteWithAlpha(float alpha) { return AlphaByte(alpha) | 0x00FFFFFFu; }
uint32_t BlackWithAlpha(float alpha) { return AlphaByte(alpha); }

}  // namespace hom
