#pragma once
// The device side of an outline font's glyph atlas: one A4R4G4B4 texture of
// cells that the font fills with rasterised glyphs. The font (in the UI
// toolkit) owns one of these and calls it in the order: lock, blit each new
// glyph, unlock; it binds the atlas before drawing text.

#include <cstdint>

#include "platform/gfx/device.h"

class DX9FreetypeFontAtlas {
 public:
  // One cell of the atlas and the glyph drawn in it, in atlas pixels.
  struct Cell {
    int32_t x = 0;
    int32_t y = 0;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    int32_t glyphWidth = 0;
    int32_t glyphHeight = 0;
  };

  DX9FreetypeFontAtlas();
  ~DX9FreetypeFontAtlas();
  DX9FreetypeFontAtlas(const DX9FreetypeFontAtlas&) = delete;
  DX9FreetypeFontAtlas& operator=(const DX9FreetypeFontAtlas&) = delete;

  // (Re)creates the atlas, cleared to transparent.
  bool CreateAtlasTexture(int32_t width, int32_t height);
  bool ReleaseAtlasTexture();
  bool LockAtlas();
  bool UnlockAtlas();
  // Writes one glyph into its cell (cleared first). Pixels are 16-bit:
  // coverage in the high byte, brightness in the low byte, rows packed.
  // baseline: rows from the top of a cell to the baseline.
  bool BlitGlyph(const Cell& cell, const uint16_t* pixels, int32_t width, int32_t height, int32_t xOffset,
                 int32_t yOffset, int32_t baseline);
  void BindAtlas();

  // The atlas texel of a glyph pixel.
  static uint16_t ConvertPixel(uint16_t v) {
    return static_cast<uint16_t>((((v >> 4) & 0xF) * 0x0101) | (v & 0xF0F0));
  }

  bool HasTexture() const { return texture_ != nullptr; }
  bool IsLocked() const { return lockedBits_ != nullptr; }
  const platform::gfx::TexturePtr& GetTexture() const { return texture_; }

 private:
  platform::gfx::TexturePtr texture_;
  uint16_t* lockedBits_ = nullptr;
  int32_t lockedPitch_ = 0;
  // Nothing but transparent texels so far: the first lock starts from a
  // cleared copy rather than reading the texture back, which costs a
  // software renderer milliseconds an atlas at start-up.
  bool clear_ = false;
  int32_t width_ = 0;
  int32_t height_ = 0;
};
