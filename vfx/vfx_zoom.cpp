/*
 * Magnifies or warps a captured picture in two passes. Setup sizes two texture caches, one for the
 * captured picture and one for the composed result. Update draws the first into the second,
 * through the optional grid and under the optional mask, and Render puts the second on screen. The
 * capture cache is only read by Update, so its picture has to be in place before that call, and
 * Render shows whatever the last Update composed.
 */
#include "vfx/vfx_zoom.h"

#include <algorithm>
#include <cmath>

#include "core/screen_metrics.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "vfx/sfx_set.h"
#include "vfx/vfx_vert_grid.h"

namespace vfx {

VFXZoom::~VFXZoom() {
  ReleaseTargets();
  if (ownsGrid_) delete grid_;
  grid_ = nullptr;
  mask_.Release();
}

// Nulling both pointers lets Setup and the destructor each call this whether or not caches exist.
void VFXZoom::ReleaseTargets() {
  if (result_) ReleaseImageCache(result_);
  if (capture_) ReleaseImageCache(capture_);
  result_ = capture_ = nullptr;
}

void VFXZoom::Setup(const math::Vec2& placement, const math::Vec2& captureSize,
                    const math::Vec2& destinationPosition, const math::Vec2& destinationSize,
                    const std::string& maskImage) {
  placement_ = placement;
  captureSize_ = captureSize;
  destinationPosition_ = destinationPosition;
  destinationSize_ = destinationSize;
  mask_.Load(maskImage, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  if (mask_.HasImage()) mask_.BuildMask();
  ReleaseTargets();
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float W = static_cast<float>(m.width), H = static_cast<float>(m.height);
  captureWidth_ = static_cast<int32_t>(captureSize.x * W);
  captureHeight_ = static_cast<int32_t>(captureSize.y * H);
  destinationWidth_ = static_cast<int32_t>(W * destinationSize.x);
  destinationHeight_ = static_cast<int32_t>(destinationSize.y * H);
  // A negative size counts as 0; cast directly to unsigned it would become enormous.
  auto pow2 = [](int32_t n) { return PowerOfTwoAtLeast(static_cast<uint64_t>(std::max(n, 0))); };
  capture_ = AllocateImageCache(pow2(captureWidth_), pow2(captureHeight_), 32, __FILE__, "vfx::VFXZoom::Setup",
                                __LINE__);
  result_ = AllocateImageCache(pow2(destinationWidth_), pow2(destinationHeight_), 32, __FILE__,
                               "vfx::VFXZoom::Setup", __LINE__);
  if (!capture_ || !result_) return;
  // Fraction of each power-of-two cache that holds picture: 400 pixels in a 512-wide cache give
  // 0.78125, so drawing stops before the unused remainder.
  captureExtent_ = {static_cast<float>(captureWidth_) / static_cast<float>(pow2(captureWidth_)),
                    static_cast<float>(captureHeight_) / static_cast<float>(pow2(captureHeight_))};
  resultExtent_ = {static_cast<float>(destinationWidth_) / static_cast<float>(pow2(destinationWidth_)),
                   static_cast<float>(destinationHeight_) / static_cast<float>(pow2(destinationHeight_))};
}

// A previously owned grid is deleted first. Passing null leaves no grid, and Update then draws a
// plain quad.
void VFXZoom::SetGrid(VFXVertGrid* grid, bool owns, bool resize, int32_t columns, int32_t rows) {
  if (ownsGrid_) delete grid_;
  grid_ = grid;
  ownsGrid_ = false;
  if (!grid) return;
  ownsGrid_ = owns;
  if (resize) grid->SetResolution(columns, rows);
}

void VFXZoom::CentreMask(const math::Vec2& point) { mask_.pos = point - mask_.size * 0.5f; }

void VFXZoom::Update(float dt) {
  Graphics* g = Graphics::Instance();
  if (!g || !capture_ || !result_) return;
  // Runs before the target is opened, so a timed grid keeps advancing even on a frame where
  // BeginRender fails.
  if (grid_) grid_->Update(dt);
  if (!result_->BeginRender()) return;
  // Only the part its drawing shows, and a pixel either side.
  result_->ClearTopLeft(0, static_cast<uint32_t>(destinationWidth_ + 2),
                        static_cast<uint32_t>(destinationHeight_ + 2));
  const bool masked = mask_.HasImage();
  if (masked) {
    // The write masks 8 and 7 share no bits, so the picture drawn afterwards cannot overwrite what
    // the mask left in the target.
    g->SetRenderStateKind(Graphics::kColourWrite, 8);
    mask_.Draw();
    g->SetRenderStateKind(Graphics::kColourWrite, 7);
  }
  if (grid_) {
    // The grid's rectangle and texture are overwritten on every update; values an owner sets there
    // do not last.
    grid_->x = placement_.x;
    grid_->y = placement_.y;
    grid_->width = destinationSize_.x;
    grid_->height = destinationSize_.y;
    grid_->SetTextureFromCache(capture_, {0.0f, 0.0f}, captureExtent_);
    grid_->Render({0.0f, 0.0f}, 1.0f);
  } else {
    math::Vec2 uv1, uv2;
    capture_->MapUV(uv1, {0.0f, 0.0f});
    capture_->MapUV(uv2, captureExtent_);
    ScreenVertex* v = GetScratchVertices();
    BuildScreenQuad(placement_, destinationSize_, uv1, uv2, 0xFFFFFFFFu, v);
    capture_->Bind(0);
    g->DrawArray(v, 6, Graphics::kTriangleList);
  }
  result_->EndRender();
  // Without this, later drawing would stay limited to mask 7.
  if (masked) g->SetRenderStateKind(Graphics::kColourWrite, 255);
}

void VFXZoom::Render(const math::Vec2& /*view*/, float /*scale*/) {
  Graphics* g = Graphics::Instance();
  if (!g || !result_) return;
  math::Vec2 uv1, uv2;
  result_->MapUV(uv1, {0.0f, 0.0f});
  result_->MapUV(uv2, resultExtent_);
  ScreenVertex* v = GetScratchVertices();
  BuildScreenQuad(destinationPosition_, destinationSize_, uv1, uv2, 0xFFFFFFFFu, v);
  result_->Bind(0);
  g->DrawArray(v, 6, Graphics::kTriangleList);
}

// Matches the grid's VertexHook and moves only texture coordinates; params must point to a
// LensWarpParams.
void VFXZoom::LensWarpHook(ScreenVertex* vertices, int32_t count, int32_t /*unused*/, void* params) {
  if (!vertices || !params || count <= 0) return;
  const float g = static_cast<const LensWarpParams*>(params)->strength;
  math::Vec2 lo(vertices[0].u, vertices[0].v), hi = lo;
  for (int32_t i = 1; i < count; ++i) {
    lo = {std::min(lo.x, vertices[i].u), std::min(lo.y, vertices[i].v)};
    hi = {std::max(hi.x, vertices[i].u), std::max(hi.y, vertices[i].v)};
  }
  const math::Vec2 c = (lo + hi) * 0.5f;
  const float R = (hi - lo).Length() * 0.5f;
  if (R <= 0.0f) return;
  for (int32_t i = 0; i < count; ++i) {
    const math::Vec2 o(vertices[i].u - c.x, vertices[i].v - c.y);
    const float d = o.Length() / R;
    if (d <= 0.0f) continue;
    // Distance 1, the corners, maps to itself for any strength; with strength 0.2, distance 0.5
    // becomes 0.025 + 0.5 - 0.2 = 0.325, sampling nearer the centre and so enlarging.
    const float warped = g * d * d * d + d - g;
    const math::Vec2 t = c + o.Normalized() * (warped * R);
    // A negative strength pushes samples outwards, past the edges between corners; clamping keeps
    // them within the original texture rectangle.
    vertices[i].u = std::clamp(t.x, lo.x, hi.x);
    vertices[i].v = std::clamp(t.y, lo.y, hi.y);
  }
}

}  // namespace vfx
