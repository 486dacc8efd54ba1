/*
 * Keeps a glyph atlas in a managed texture and updates only the parts that change. Glyphs are
 * written straight into the locked texels, so BlitGlyph works only between LockAtlas and
 * UnlockAtlas. The lock leaves the dirty region alone, and each blit adds the rectangle it wrote.
 * The flag clear_ links creation to the first lock, which may then discard the old contents.
 */
#include "gfx/dx9_freetype_font_atlas.h"

#include <algorithm>
#include <cstring>

#include "base/log.h"
#include "gfx/dx9_device_context.h"
#include "gfx/graphics.h"

namespace pg = platform::gfx;

DX9FreetypeFontAtlas::DX9FreetypeFontAtlas() = default;

DX9FreetypeFontAtlas::~DX9FreetypeFontAtlas() { ReleaseAtlasTexture(); }

bool DX9FreetypeFontAtlas::CreateAtlasTexture(int32_t width, int32_t height) {
  ReleaseAtlasTexture();
  pg::Device* device = gfx::CurrentDevice();
  // Starts as a failure, so a missing device or a size that is not positive takes the same error
  // path as a failed creation.
  pg::Result r = pg::kErrInvalidCall;
  if (device && width > 0 && height > 0)
    r = device->CreateTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1, 0,
                              pg::Format::kA4R4G4B4, pg::Pool::kManaged, &texture_);
  if (pg::Failed(r) || !texture_) {
    texture_.reset();
    LOG(MSG_ERROR) << "Unable to create Font texture : " << DxErrorText(r);
    return false;
  }
  width_ = width;
  height_ = height;
  pg::LockedRect locked;
  // Every texel is written: what the new texture held needs no reading.
  if (pg::Succeeded(texture_->LockRect(0, &locked, nullptr, pg::kLockDiscard)) && locked.bits) {
    std::memset(locked.bits, 0, static_cast<size_t>(height) * static_cast<size_t>(locked.pitch));
    texture_->UnlockRect(0);
    clear_ = true;
  }
  return true;
}

bool DX9FreetypeFontAtlas::ReleaseAtlasTexture() {
  // A texture still locked is unlocked before it is let go, and the pointer into it is dropped,
  // since it is no longer valid.
  if (texture_ && lockedBits_) texture_->UnlockRect(0);
  lockedBits_ = nullptr;
  texture_.reset();
  clear_ = false;
  return true;
}

bool DX9FreetypeFontAtlas::LockAtlas() {
  if (!texture_) return false;
  pg::LockedRect locked;
  // The whole level is locked, but only the cells blitted are marked dirty:
  // marking the whole atlas sent every texel of it to the GPU again for each
  // batch of new glyphs.
  const uint32_t discard = clear_ ? pg::kLockDiscard : 0;
  if (pg::Failed(texture_->LockRect(0, &locked, nullptr, pg::kLockNoDirtyUpdate | discard)) || !locked.bits) {
    LOG(MSG_WARNING) << "Unable to lock rect!";
    return false;
  }
  // A discarding lock does not keep the old contents, so the zeros must be written again before
  // glyphs go in.
  if (clear_) std::memset(locked.bits, 0, static_cast<size_t>(height_) * static_cast<size_t>(locked.pitch));
  clear_ = false;
  lockedBits_ = static_cast<uint16_t*>(locked.bits);
  lockedPitch_ = locked.pitch;
  return true;
}

bool DX9FreetypeFontAtlas::UnlockAtlas() {
  if (texture_ && lockedBits_) texture_->UnlockRect(0);
  lockedBits_ = nullptr;
  return true;
}

bool DX9FreetypeFontAtlas::BlitGlyph(const Cell& cell, const uint16_t* pixels, int32_t width, int32_t height,
                                     int32_t xOffset, int32_t yOffset, int32_t baseline) {
  if (!texture_) return false;
  if (!lockedBits_) return false;
  auto row = [this](int32_t y) {
    // The pitch counts bytes and may exceed the width of the texels, so the row is found in bytes
    // and only then cast back to 16-bit texels.
    return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(lockedBits_) + static_cast<size_t>(y) * lockedPitch_);
  };
  // The texels written: the cleared cell and the glyph's pixels.
  int32_t left = width_, top = height_, right = 0, bottom = 0;
  const auto wrote = [&](int32_t x0, int32_t y, int32_t x1) {
    left = std::min(left, x0);
    right = std::max(right, x1);
    top = std::min(top, y);
    bottom = std::max(bottom, y + 1);
  };
  // The whole cell is cleared, so a smaller glyph leaves nothing of the
  // one before.
  const int32_t cellLeft = std::max(cell.x, 0);
  const int32_t cellRight = std::min(cell.x + cell.cellWidth, width_);
  for (int32_t r = 0; r < cell.cellHeight && cellLeft < cellRight; ++r) {
    const int32_t y = cell.y + r;
    if (y < 0 || y >= height_) continue;
    std::fill(row(y) + cellLeft, row(y) + cellRight, uint16_t{0});
    wrote(cellLeft, y, cellRight);
  }
  if (pixels) {
    for (int32_t i = 0; i < height; ++i) {
      // Places the glyph's top row yOffset rows above the baseline: with cell.y 32, baseline 20
      // and yOffset 14, row 0 lands on 38.
      int32_t y = baseline + cell.y + i - yOffset;
      if (y < 0) y = 0;
      if (y >= height_) continue;
      int32_t x0 = xOffset + cell.x;
      if (x0 < 0) x0 = 0;
      uint16_t* out = row(y);
      const uint16_t* in = pixels + static_cast<size_t>(i) * width;
      // The right end is cut at the atlas edge, not at the cell's, so a glyph wider than its cell
      // writes into the next one.
      const int32_t x1 = std::min(x0 + width, width_);
      for (int32_t x = x0; x < x1; ++x) out[x] = ConvertPixel(in[x - x0]);
      if (x0 < x1) wrote(x0, y, x1);
    }
  }
  if (left < right && top < bottom) {
    const pg::Rect dirty{left, top, right, bottom};
    // Without this the new texels would not reach the device, because LockAtlas locks with
    // kLockNoDirtyUpdate.
    texture_->AddDirtyRect(&dirty);
  }
  return true;
}

void DX9FreetypeFontAtlas::BindAtlas() {
  pg::Device* device = gfx::CurrentDevice();
  if (!texture_ || !device) return;
  device->SetTexture(0, texture_);
  // Stage 1 is emptied and switched off, so a second texture left by earlier drawing does not
  // blend into the text.
  device->SetTexture(1, nullptr);
  device->SetTextureStageState(1, pg::TextureStageState::kColorOp, pg::kTopDisable);
  device->SetTextureStageState(1, pg::TextureStageState::kAlphaOp, pg::kTopDisable);
}
