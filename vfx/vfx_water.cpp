#include "vfx/vfx_water.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "gfx/dd_man.h"
#include "gfx/dx9_device_context.h"
#include "gfx/graphics.h"
#include "gfx/image.h"
#include "gfx/image_cache.h"
#include "platform/gfx/device.h"
#include "platform/gfx/types.h"
#include "vfx/sfx_set.h"

namespace vfx {

VFXWater::VFXWater(const math::Vec2& position_, const math::Vec2& size_) : position(position_), size(size_) {}

VFXWater::~VFXWater() {
  LOG(MSG_COMMENT) << "   Erasing grid";
  current_.clear();
  LOG(MSG_COMMENT) << "   Erasing last grid";
  previous_.clear();
  LOG(MSG_COMMENT) << "   Erasing Ground-definition";
  ground_.clear();
  LOG(MSG_COMMENT) << "   Erasing Index Array";
  indices_.clear();
  LOG(MSG_COMMENT) << "   Erasing Vertex Array";
  vertices_.clear();
  LOG(MSG_COMMENT) << "   Erasing Texture Cache";
  if (cache_) ReleaseImageCache(cache_);
  cache_ = nullptr;
}

bool VFXWater::IsSupported() {
  const Graphics* g = Graphics::Instance();
  return g && g->SupportsWater();
}

void VFXWater::VisibleRange(const math::Vec2& view, int32_t& firstColumn, int32_t& lastColumn, int32_t& firstRow,
                            int32_t& lastRow) const {
  auto limit = [](int32_t v, int32_t top) {
    if (v <= 0) v = 1;
    return v > top ? top : v;
  };
  // The screen shows the water's cells from view - position on: a cell's
  // place in the water is its screen place plus the view, less the water's
  // position (as drawn in Render). Far views give cell numbers no integer
  // holds; they are limited before the conversion.
  auto cell = [](float at, float extent) {
    const float c = at / extent;
    return std::isnan(c) ? 0 : static_cast<int32_t>(std::clamp(c, -1.0e6f, 1.0e6f));
  };
  firstColumn = limit(cell(view.x - position.x - 0.05f, cellWidth_), columns_ - 2);
  lastColumn = limit(cell(view.x - position.x + 1.1f, cellWidth_), columns_ - 2);
  firstRow = limit(cell(view.y - position.y - 0.05f, cellHeight_), rows_ - 2);
  lastRow = limit(cell(view.y - position.y + 1.1f, cellHeight_), rows_ - 2);
}

bool VFXWater::Create(int32_t columns, int32_t rows, const std::string& backgroundImage) {
  // Every cell is one vertex of one 16-bit indexed draw, and the border
  // cells stay still: a grid outside these bounds cannot be drawn.
  if (columns < 3 || rows < 3 || static_cast<int64_t>(columns) * rows > 65535) {
    LOG(MSG_ERROR) << "Water grid of " << columns << " x " << rows << " cells refused: each side needs 3 to "
                   << "65535 cells, 65535 in all";
    return false;
  }
  columns_ = columns;
  rows_ = rows;
  cellWidth_ = size.x / static_cast<float>(columns);
  cellHeight_ = size.y / static_cast<float>(rows);
  const size_t cells = static_cast<size_t>(columns) * static_cast<size_t>(rows);
  current_.assign(cells, 0);
  previous_.assign(cells, 0);
  ground_.assign(cells, 0);
  LOG(MSG_COMMENT) << "    Grid reset";
  LOG(MSG_COMMENT) << "    Ground Cleared";

  background_.Load(backgroundImage, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  if (!background_.HasImage()) {
    if (backgroundImage.empty()) LOG(MSG_WARNING) << "Empty water background!";
    else LOG(MSG_WARNING) << "Could not create water background: " << backgroundImage;
  }
  LOG(MSG_COMMENT) << "    Background texture " << backgroundImage;

  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  cacheWidth_ = static_cast<int32_t>(PowerOfTwoAtLeast(m.width));
  cacheHeight_ = static_cast<int32_t>(PowerOfTwoAtLeast(m.height));
  if (cache_) ReleaseImageCache(cache_);
  cache_ = AllocateImageCache(static_cast<uint32_t>(cacheWidth_), static_cast<uint32_t>(cacheHeight_), 16, __FILE__,
                              "vfx::VFXWater::Create", __LINE__);
  if (!cache_) {
    LOG(MSG_ERROR) << "Failed to create a Render Target that's " << cacheWidth_ << " x " << cacheHeight_;
    return false;
  }
  if (cache_->BeginRender()) {
    cache_->Clear(0x00FF00FFu);
    cache_->EndRender();
  }
  LOG(MSG_COMMENT) << "    cache Cleared";

  int32_t c0, c1, r0, r1;
  VisibleRange({0.0f, 0.0f}, c0, c1, r0, r1);
  blockWidth_ = c1 - c0 + 1;
  blockHeight_ = r1 - r0 + 1;
  LOG(MSG_COMMENT) << "    Extents calculated : " << blockWidth_ << "x" << blockHeight_;

  vertices_.assign(static_cast<size_t>(blockWidth_) * static_cast<size_t>(blockHeight_), ScreenVertex{});
  indices_.clear();
  indices_.reserve(static_cast<size_t>(blockWidth_ - 1) * static_cast<size_t>(blockHeight_ - 1) * 6);
  const int32_t w = blockWidth_;
  auto v = [w](int32_t i, int32_t j) { return static_cast<uint16_t>(i + j * w); };
  for (int32_t i = 0; i + 1 < blockWidth_; ++i)
    for (int32_t j = 0; j + 1 < blockHeight_; ++j) {
      for (uint16_t k : {v(i, j), v(i + 1, j), v(i + 1, j + 1), v(i, j), v(i + 1, j + 1), v(i, j + 1)})
        indices_.push_back(k);
    }
  indexCount_ = static_cast<int32_t>(indices_.size());
  LOG(MSG_COMMENT) << "    Index buffer setup";
  return true;
}

bool VFXWater::BeginBackground(const math::Vec2& view, bool withSurface) {
  Graphics* g = Graphics::Instance();
  if (!g || !cache_ || !cache_->BeginRender()) return false;
  cache_->Clear(0);
  if (Image* image = withSurface ? background_.GetShownImage() : nullptr;
      image && image->GetWidth() > 0 && image->GetHeight() > 0) {
    const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
    const float gx = static_cast<float>(m.width) / static_cast<float>(image->GetWidth());
    const float gy = static_cast<float>(m.height) / static_cast<float>(image->GetHeight());
    const float t = view.x * gx, u = view.y * gy;
    background_.BindTexture();
    ScreenVertex* v = GetScratchVertices();
    BuildScreenQuad({0.0f, 0.0f}, {1.0f, 1.0f}, {t, u}, {-(gx + t), -(gy + u)}, 0xFFFFFFFFu, v);
    g->SetRenderStateKind(Graphics::kAlphaBlend, 0);
    g->DrawArray(v, 6, Graphics::kTriangleList);
    g->SetRenderStateKind(Graphics::kAlphaBlend, 1);
  }
  return true;
}

void VFXWater::EndBackground() {
  if (cache_) cache_->EndRender();
}

void VFXWater::Disturb(const math::Vec2& point, float strength) {
  if (current_.empty()) return;
  const auto column = static_cast<int32_t>(std::floor((point.x - position.x) / cellWidth_ + 0.5f));
  const auto row = static_cast<int32_t>(std::floor((point.y - position.y) / cellHeight_ + 0.5f));
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
  SetHeight(static_cast<int32_t>(strength), column, row);
}

void VFXWater::SetHeight(int32_t value, int32_t column, int32_t row) {
  if (current_.empty() || column <= 0 || row <= 0 || column >= columns_ - 1 || row >= rows_ - 1) return;
  const size_t k = static_cast<size_t>(column) + static_cast<size_t>(columns_) * static_cast<size_t>(row);
  if (ground_[k]) return;
  current_[k] = std::clamp(value, 0, kMaxHeight);
}

int32_t VFXWater::GetHeight(int32_t column, int32_t row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return 0;
  return current_[static_cast<size_t>(column) + static_cast<size_t>(columns_) * static_cast<size_t>(row)];
}

int32_t VFXWater::GetPreviousHeight(int32_t column, int32_t row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return 0;
  return previous_[static_cast<size_t>(column) + static_cast<size_t>(columns_) * static_cast<size_t>(row)];
}

void VFXWater::Update(float dt, const math::Vec2& view) {
  if (current_.empty() || ground_.empty()) return;
  background_.Tick(dt);
  PreStep(view, 1.0f);
  accumulator_ += dt;
  if (!(accumulator_ > kStepTime)) return;
  int32_t c0, c1, r0, r1;
  VisibleRange(view, c0, c1, r0, r1);
  const int32_t C = columns_;
  for (int32_t r = r0; r < r1; ++r)
    for (int32_t c = c0; c < c1; ++c) {
      const size_t k = static_cast<size_t>(c + C * r);
      if (ground_[k]) continue;
      int32_t h = ((current_[k - C] + current_[k + C] + current_[k - 1] + current_[k + 1]) >> 1) - previous_[k];
      h -= h >> 6;
      previous_[k] = h;
    }
  accumulator_ = 0.0f;
  current_.swap(previous_);
}

void VFXWater::Render(const math::Vec2& view, float /*scale*/) {
  Graphics* g = Graphics::Instance();
  if (!g || current_.empty() || ground_.empty() || vertices_.empty() || indices_.empty() || !cache_ ||
      !cache_->hasContent)
    return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float W = static_cast<float>(m.width), H = static_cast<float>(m.height);
  const float cw = static_cast<float>(cacheWidth_), ch = static_cast<float>(cacheHeight_);
  int32_t c0, c1, r0, r1;
  VisibleRange(view, c0, c1, r0, r1);
  // The block starts early enough to fit before the last column and row,
  // so every frame writes the whole block the index list was made for.
  c0 = std::max(std::min(c0, columns_ - 1 - blockWidth_), 1);
  r0 = std::max(std::min(r0, rows_ - 1 - blockHeight_), 1);
  const int32_t columnEnd = std::max(std::min(c0 + blockWidth_, columns_ - 1), 0);
  const int32_t rowEnd = std::max(std::min(r0 + blockHeight_, rows_ - 1), 0);
  const int32_t C = columns_;
  size_t n = 0;
  bool still = true;
  for (int32_t r = r0; r < rowEnd; ++r)
    for (int32_t c = c0; c < columnEnd; ++c) {
      const int32_t cc = std::clamp(c, 1, columns_ - 2), rr = std::clamp(r, 1, rows_ - 2);
      const size_t k = static_cast<size_t>(cc + C * rr);
      const int32_t dx = current_[k - 1] - current_[k + 1];
      const int32_t dy = current_[k - C] - current_[k + C];
      const float x = static_cast<float>(c - 1) * cellWidth_ + position.x - view.x;
      const float y = position.y + static_cast<float>(r - 1) * cellHeight_ - view.y;
      // The picture is kept inside the cache by the sampler, pixel by
      // pixel: clamping a corner instead would stretch the whole cell it
      // bounds, and still water at the screen's edge would show the
      // painting moved.
      const float u = 0.1f * static_cast<float>(dx) / static_cast<float>(columns_) + x * W / cw;
      const float v = 0.1f * static_cast<float>(dy) / static_cast<float>(rows_) + y * H / ch;
      still = still && dx == 0 && dy == 0;
      uint32_t colour = 0xFFFFFFFFu;
      if (shading) {
        auto channel = [dx](float tint) {
          return static_cast<uint32_t>(std::clamp(static_cast<int32_t>(static_cast<float>(dx) + tint), 0, 255));
        };
        colour = ground_[k] ? 0u
                            : 0xFF000000u | (channel(tintRed) << 16) | (channel(tintGreen) << 8) | channel(tintBlue);
      }
      math::Vec2 uv;
      cache_->MapUV(uv, {u, v});
      if (n >= vertices_.size()) break;
      // Half a pixel up and left, as every sprite is placed: the pixel's
      // centre then meets the texel's, and still water shows the picture
      // as drawn rather than each pixel blended with its neighbours.
      vertices_[n++] = {x * W - 0.5f + static_cast<float>(m.offsetX), y * H - 0.5f + static_cast<float>(m.offsetY),
                        0.0f, 1.0f, colour, uv.x, uv.y};
    }
  if (n == 0) return;
  cache_->Bind(0);
  // The cache's pixels have no alpha of their own: with every vertex
  // opaque, blending gives each pixel as drawn, and leaving it out spares
  // reading back the whole water's area.
  const bool opaque = !shading || std::none_of(ground_.begin(), ground_.end(), [](uint8_t b) { return b != 0; });
  if (opaque) g->SetRenderStateKind(Graphics::kAlphaBlend, 0);
  // Where no cell the frame shows is displaced, every pixel falls on a
  // texel's centre and the nearest texel is the blend; sampling one texel
  // instead of four spares a screen's worth of filtering.
  // The sampling is put back as found: the renderer's own memory of its
  // filters and the other stages' choices stay true.
  namespace pg = platform::gfx;
  pg::Device* device = gfx::CurrentDevice();
  constexpr pg::SamplerState kChanged[] = {pg::SamplerState::kMagFilter, pg::SamplerState::kMinFilter,
                                           pg::SamplerState::kAddressU, pg::SamplerState::kAddressV};
  uint32_t saved[std::size(kChanged)] = {};
  if (device) {
    for (size_t i = 0; i < std::size(kChanged); ++i) saved[i] = device->GetSamplerState(0, kChanged[i]);
    if (still) {
      device->SetSamplerState(0, pg::SamplerState::kMagFilter, pg::kFilterPoint);
      device->SetSamplerState(0, pg::SamplerState::kMinFilter, pg::kFilterPoint);
    }
    device->SetSamplerState(0, pg::SamplerState::kAddressU, pg::kAddressClamp);
    device->SetSamplerState(0, pg::SamplerState::kAddressV, pg::kAddressClamp);
  }
  // Still and of one colour, the mesh is one flat picture: its outline,
  // two triangles, covers the same pixels with the same texels and spares
  // the rasteriser thousands of small triangles.
  if (still && opaque && n == vertices_.size()) {
    const ScreenVertex& a = vertices_.front();
    const ScreenVertex& b = vertices_[n - 1];
    ScreenVertex* q = GetScratchVertices();
    const ScreenVertex topRight{b.x, a.y, 0.0f, 1.0f, a.colour, b.u, a.v};
    const ScreenVertex bottomLeft{a.x, b.y, 0.0f, 1.0f, a.colour, a.u, b.v};
    q[0] = bottomLeft;
    q[1] = a;
    q[2] = b;
    q[3] = topRight;
    q[4] = b;
    q[5] = a;
    g->DrawArray(q, 6, Graphics::kTriangleList);
  } else {
    g->DrawIndexedArray(vertices_.data(), static_cast<int32_t>(vertices_.size()), indices_.data(), indexCount_,
                        Graphics::kTriangleList);
  }
  if (device)
    for (size_t i = 0; i < std::size(kChanged); ++i) device->SetSamplerState(0, kChanged[i], saved[i]);
  if (opaque) g->SetRenderStateKind(Graphics::kAlphaBlend, 1);
}

void VFXWater::DrawDebug(const math::Vec2& view) {
  if (ground_.empty()) return;
  dd::DdMan& dd = dd::DdMan::Instance();
  for (int32_t i = 0; i + 1 < blockWidth_; ++i)
    for (int32_t j = 0; j + 1 < blockHeight_; ++j) {
      const math::Vec2 a(static_cast<float>(i) * cellWidth_ + position.x - view.x,
                         static_cast<float>(j) * cellHeight_ + position.y - view.y);
      const bool solid = ground_[static_cast<size_t>(i + columns_ * j)] != 0;
      dd.AddBox2D(a, a + math::Vec2(cellWidth_, cellHeight_), solid ? 0xFF0000FFu : 0xFFFFFFFFu);
    }
}

}  // namespace vfx
