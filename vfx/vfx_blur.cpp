/*
 * Captures a scene into a small render target, averages its pixels on the CPU and draws the result
 * as one quad. Init or InitFrom must supply the target first; then the owner draws between
 * BeginCapture and EndCapture, which runs the filter, and Render can follow. The picture fills
 * only part of a power-of-two texture, so the capture size limits the filter and the extents limit
 * the drawing. Refresh copies the target's content state into contentLost_, which stops Render
 * from drawing a lost picture.
 */
#include "vfx/vfx_blur.h"

#include <algorithm>

#include "core/screen_metrics.h"
#include "gfx/dx9_image_cache.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "gfx/screen_vertex.h"
#include "vfx/sfx_set.h"

namespace vfx {

// ------------------------------------------------------------------ box filter

void BoxFilterPass(uint32_t* pixels, uint32_t width, uint32_t height, const BoxFilterBlock& block) {
  if (!pixels || width == 0 || height == 0 || block.windowWidth <= 0 || block.windowHeight <= 0) return;
  // Compared unsigned, so -1 reaches the last column or row.
  auto clampTo = [](int32_t v, uint32_t limit) {
    // Seen as unsigned, -1 is larger than any limit and becomes limit - 1. That holds for the
    // first column and row too: -1 there leaves just the last one.
    return static_cast<uint32_t>(v) > limit - 1 ? static_cast<int32_t>(limit - 1) : v;
  };
  const int32_t firstColumn = clampTo(block.firstColumn, width), lastColumn = clampTo(block.lastColumn, width);
  const int32_t firstRow = clampTo(block.firstRow, height), lastRow = clampTo(block.lastRow, height);
  if (firstColumn > lastColumn || firstRow > lastRow) return;
  const int32_t ww = block.windowWidth, wh = block.windowHeight;
  // The window covers before + 1 + after samples: a width of 5 gives 2 and 2, an even 4 gives 2
  // and 1, leaning towards lower coordinates.
  const int32_t before = ww / 2, after = ww / 2 + ww % 2 - 1;
  const int32_t above = wh / 2, below = wh / 2 + wh % 2 - 1;

  // The block widened by the window, copied first: sums read the pixels as
  // they were, never ones already written.
  const int32_t x0 = std::max(firstColumn - before, 0);
  const int32_t x1 = std::min(lastColumn + after, static_cast<int32_t>(width) - 1);
  const int32_t y0 = std::max(firstRow - above, 0);
  const int32_t y1 = std::min(lastRow + below, static_cast<int32_t>(height) - 1);
  const int32_t copyWidth = x1 - x0 + 1;
  std::vector<uint32_t> copy(static_cast<size_t>(copyWidth) * static_cast<size_t>(y1 - y0 + 1));
  for (int32_t y = y0; y <= y1; ++y)
    std::copy_n(pixels + static_cast<size_t>(y) * width + x0, copyWidth,
                copy.begin() + static_cast<ptrdiff_t>(y - y0) * copyWidth);

  int64_t divisor = block.divisor;
  // Without a given divisor the kernel must hold ww x wh entries, which are summed: nine ones give
  // 9. A sum of 0 or less becomes 1, so the division below stays finite.
  if (divisor <= 0) {
    divisor = 0;
    if (block.kernel)
      for (int32_t i = 0; i < ww * wh; ++i) divisor += block.kernel[i];
    if (divisor <= 0) divisor = 1;
  }
  const float scale = 1.0f / static_cast<float>(divisor);

  for (int32_t r = firstRow; r <= lastRow; ++r)
    for (int32_t c = firstColumn; c <= lastColumn; ++c) {
      int64_t sum[4] = {0, 0, 0, 0};
      // Samples outside the image are left out while the divisor stays: a white corner under a 3 x
      // 3 window sums 4 samples, 1020 / 9, and ends as 113.
      for (int32_t y = std::max(r - above, y0); y <= std::min(r + below, y1); ++y) {
        const uint32_t* row = copy.data() + static_cast<size_t>(y - y0) * copyWidth;
        for (int32_t x = std::max(c - before, x0); x <= std::min(c + after, x1); ++x) {
          const uint32_t p = row[x - x0];
          for (int32_t k = 0; k < 4; ++k) sum[k] += (p >> (8 * k)) & 0xFFu;
        }
      }
      uint32_t out = 0;
      // Each channel is truncated and cut to its low 8 bits, so 300 would end as 44. A divisor no
      // smaller than the number of samples keeps the result within 255.
      for (int32_t k = 0; k < 4; ++k)
        out |= (static_cast<uint32_t>(static_cast<int64_t>(static_cast<float>(sum[k]) * scale)) & 0xFFu) << (8 * k);
      pixels[static_cast<size_t>(r) * width + static_cast<size_t>(c)] = out;
    }
}

void PlugBoxFilterIntoImageCaches() {
  // The braces fill BoxFilterBlock by position, so their order has to follow its fields.
  DX9ImageCache::SetBlurFilter([](uint32_t* pixels, uint32_t width, uint32_t height,
                                  const DX9ImageCache::BlurParameters& p) {
    BoxFilterPass(pixels, width, height,
                  {p.weights, p.windowWidth, p.windowHeight, p.divisor, p.firstColumn, p.lastColumn, p.firstRow,
                   p.lastRow});
  });
}

// ------------------------------------------------------------------ the blur

VFXBlur::~VFXBlur() {
  if (target_) {
    // The backup is dropped before the cache goes back to the pool.
    target_->FreeBackup();
    ReleaseImageCache(target_);
  }
}

ImageCache* VFXBlur::AllocateTarget(int32_t bits) {
  ImageCache* cache = AllocateImageCache(static_cast<uint32_t>(targetWidth_), static_cast<uint32_t>(targetHeight_),
                                         bits, __FILE__, "vfx::VFXBlur::Init", __LINE__);
  if (!cache) return nullptr;
  // A pooled cache may be too small and is then created again at the target size; if that fails it
  // is given back, so it does not leak.
  if (cache->width < static_cast<uint32_t>(targetWidth_) || cache->height < static_cast<uint32_t>(targetHeight_)) {
    if (!cache->Create(static_cast<uint32_t>(targetWidth_), static_cast<uint32_t>(targetHeight_), bits)) {
      ReleaseImageCache(cache);
      return nullptr;
    }
  }
  return cache;
}

void VFXBlur::Init(int32_t captureAreaWidth, int32_t captureAreaHeight, int32_t bits, float scale, int32_t k) {
  if (target_) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  auto pow2 = [](int64_t n) { return static_cast<int32_t>(PowerOfTwoAtLeast(static_cast<uint64_t>(std::max<int64_t>(n, 0)))); };
  // The used part of the texture: a screen and capture area 800 wide give 800 / 1024 = 0.78125.
  // The reduced picture agrees: at scale 0.25 it has 200 pixels in a 256 target, again 0.78125.
  extentX_ = static_cast<float>(m.width) / static_cast<float>(pow2(captureAreaWidth));
  extentY_ = static_cast<float>(m.height) / static_cast<float>(pow2(captureAreaHeight));
  captureWidth_ = static_cast<int32_t>(static_cast<float>(captureAreaWidth) * scale);
  captureHeight_ = static_cast<int32_t>(static_cast<float>(captureAreaHeight) * scale);
  targetWidth_ = pow2(captureWidth_);
  targetHeight_ = pow2(captureHeight_);
  captureScale_ = scale;
  kernelSize_ = k;
  target_ = AllocateTarget(bits);
  kernel_.clear();
  // Ones summing to k x k make the filter a plain mean.
  if (k >= 2) kernel_.assign(static_cast<size_t>(k) * static_cast<size_t>(k), 1);
}

void VFXBlur::InitFrom(const VFXBlur& other) {
  if (target_ || !other.target_) return;
  extentX_ = other.extentX_;
  extentY_ = other.extentY_;
  position = other.position;
  size = other.size;
  targetWidth_ = other.targetWidth_;
  targetHeight_ = other.targetHeight_;
  captureWidth_ = other.captureWidth_;
  captureHeight_ = other.captureHeight_;
  colour = other.colour;
  captureScale_ = other.captureScale_;
  zoom = other.zoom;
  kernelSize_ = other.kernelSize_;
  target_ = AllocateTarget(other.target_->bits);
  if (target_) {
    target_->CopyBackupFrom(other.target_);
    Refresh();
  }
  kernel_ = other.kernel_;
}

void VFXBlur::Refresh() { contentLost_ = !target_ || !target_->hasContent; }

bool VFXBlur::BeginCapture(uint32_t clearColour) {
  // BeginRender is tried last, so a refusal by the earlier tests begins nothing. After true the
  // owner must call EndCapture, as Render and further captures are refused until then.
  if (capturing_ || !target_ || !target_->BeginRender()) return false;
  target_->Clear(clearColour);
  capturing_ = true;
  return true;
}

void VFXBlur::EndCapture() {
  if (!capturing_ || !target_) return;
  target_->EndRender();
  if (!kernel_.empty() && kernelSize_ > 1) {
    // The bounds are inclusive: a capture 200 wide filters columns 0 to 199 and skips the padding
    // up to the power of two. The divisor 0 passed below makes the pass sum the kernel.
    const BoxFilterRegion region{0, captureWidth_ - 1, 0, captureHeight_ - 1};
    ApplyBoxFilter(&region, kernelSize_, kernelSize_, kernel_.data(), target_, 0);
  }
  capturing_ = false;
  Refresh();
}

void VFXBlur::Render(const math::Vec2& view, float scale) {
  Graphics* g = Graphics::Instance();
  if (!g || capturing_ || !target_) return;
  Refresh();
  if (contentLost_) return;
  // Pixel snapping and filtering are shared with other drawing, so both are saved and put back
  // after the quad.
  const bool snap = IsPixelSnap();
  SetPixelSnap(false);
  const bool filtering = g->linearFiltering;
  math::Vec2 corner1(0.0f, 0.0f), corner2(extentX_, extentY_);
  // A zoom of 2 gives h = 0.25, so the quad shows 0.25 to 0.75 of the used part on each axis.
  if (zoom > 1.0f) {
    const float h = 0.5f / zoom;
    corner1 = math::Vec2((0.5f - h) * extentX_, (0.5f - h) * extentY_);
    corner2 = math::Vec2((0.5f + h) * extentX_, (0.5f + h) * extentY_);
  }
  g->ResetRenderStates();
  target_->Bind(0);
  math::Vec2 uv1, uv2;
  target_->MapUV(uv1, corner1);
  target_->MapUV(uv2, corner2);
  ScreenVertex* v = GetScratchVertices();
  BuildScreenQuad((position - view) * scale, size * scale, uv1, uv2, colour, v);
  g->SetFiltering(true);
  g->DrawArray(v, 6, Graphics::kTriangleList);
  g->SetFiltering(filtering);
  SetPixelSnap(snap);
}

bool VFXBlur::SaveContents() {
  Graphics* g = Graphics::Instance();
  if (capturing_ || !target_ || !g || !g->CanRender()) return false;
  const bool saved = target_->Backup();
  Refresh();
  return saved;
}

bool VFXBlur::RestoreContents() {
  Graphics* g = Graphics::Instance();
  if (capturing_ || !target_ || !g || !g->CanRender()) return false;
  const bool restored = target_->RestoreBackup();
  Refresh();
  return restored;
}

void VFXBlur::ApplyBoxFilter(const BoxFilterRegion* region, int32_t windowWidth, int32_t windowHeight,
                             const int32_t* kernel, ImageCache* cache, int32_t divisor) {
  if (!cache || !kernel || windowWidth == 0 || windowHeight == 0) return;
  // Without a region, the fields left at their defaults, 0 to -1, cover the whole image.
  BoxFilterBlock block{kernel, windowWidth, windowHeight, divisor};
  if (region) {
    block.firstColumn = region->firstColumn;
    block.lastColumn = region->lastColumn;
    block.firstRow = region->firstRow;
    block.lastRow = region->lastRow;
  }
  // The block lives on this stack frame and is handed over by address, so the callback has to
  // finish before ProcessPixels returns.
  cache->ProcessPixels(
      [](uint32_t* pixels, uint32_t width, uint32_t height, void* user) {
        BoxFilterPass(pixels, width, height, *static_cast<const BoxFilterBlock*>(user));
      },
      &block);
}

}  // namespace vfx
