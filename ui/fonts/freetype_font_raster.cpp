// Rasterising the pending cells of an outline font: each glyph (and, with a
// border, its one-pixel outline) rendered by the face that has it and
// composed into a canvas of 16-bit texels, coverage in the high byte and
// brightness in the low byte: a white glyph, with a black outline.

#include <algorithm>

#include "platform/font/face.h"
#include "ui/fonts/freetype_font.h"
#include "ui/fonts/freetype_font_shared.h"

namespace pf = platform::font;

void FreetypeFont::UpdateGlyphs(int32_t /*unused*/) {
  if (pendingCount_ == 0 || !mainFace_) return;
  if (!LockAtlas()) return;
  const int32_t maxBaseline = GetMaxBaseline();
  for (FontGlyph* g = glyphTable_.First(); g; g = glyphTable_.Next(g))
    if (g->pending) RasterizeGlyph(*g, maxBaseline);
  UnlockAtlas();
  // A glyph no face could load stays pending and is tried again with the
  // next new glyph.
  pendingCount_ = 0;
}

bool FreetypeFont::RasterizeGlyph(FontGlyph& glyph, int32_t maxBaseline) {
  pf::Face* face = nullptr;
  if (LoadGlyphAnyCharmap(*mainFace_, glyph.code)) {
    face = mainFace_.get();
  } else {
    for (ExtraFace& extra : extraFaces_)
      if (LoadGlyphAnyCharmap(*extra.face, glyph.code)) {
        face = extra.face.get();
        break;
      }
  }
  if (!face) {
    if (mainFace_->LoadChar(glyph.code) != pf::kOk) return false;
    face = mainFace_.get();
  }

  pf::GlyphBitmap outline;
  if (border_) face->RenderStroked(kStrokeRadius, outline);
  pf::GlyphBitmap fill;
  if (!face->RenderGlyph(fill)) return false;

  int32_t bL = border_ ? outline.left : 0;
  const int32_t bT = border_ ? outline.top : 0;
  const int32_t bW = border_ ? outline.width : 0;
  const int32_t bR = border_ ? outline.rows : 0;
  int32_t bA = border_ ? outline.advance : 0;
  int32_t gL = fill.left;
  const int32_t gT = fill.top;
  const int32_t gW = fill.width;
  const int32_t gR = fill.rows;
  int32_t gA = face->SlotAdvance();
  if (bL < 0) {
    bA -= bL;
    gA -= bL;
    gL -= bL;
    bL = 0;
  }
  const int32_t dx = bW > gW ? gL - bL : 0;
  const int32_t dy = bR > gR ? bT - gT : 0;
  const int32_t width = std::max(gW, bW);
  const int32_t height = std::max(gR, bR);
  const int32_t originX = border_ ? bL : gL;
  const int32_t originTop = border_ ? bT : gT;

  std::vector<uint16_t>& canvas = freetype_font_detail::GetShared().canvas;
  canvas.assign(static_cast<size_t>(width) * static_cast<size_t>(std::max(0, height)), 0);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint16_t o = (x < bW && y < bR) ? outline.At(x, y) : 0;
      const int32_t fx = x - dx;
      const int32_t fy = y - dy;
      uint16_t texel;
      if (fx >= 0 && fx < gW && fy >= 0 && fy < gR) {
        const uint16_t g = fill.At(fx, fy);
        texel = border_ ? static_cast<uint16_t>((std::max(g, o) << 8) | g) : static_cast<uint16_t>((g << 8) | 0xFF);
      } else {
        texel = border_ ? static_cast<uint16_t>(o << 8) : static_cast<uint16_t>(0x00FF);
      }
      canvas[static_cast<size_t>(y) * width + x] = texel;
    }
  }

  // Every glyph, a space with no ink too, takes its advance: a doubled space
  // would open a visible gap between words.
  glyph.width = border_ ? std::max(gA, bA) : gA;
  glyph.height = height - originTop + maxBaseline;
  glyph.du = static_cast<float>(glyph.width) / static_cast<float>(textureWidth_);
  glyph.dv = static_cast<float>(glyph.height) / static_cast<float>(textureHeight_);
  glyph.pending = false;
  UploadGlyph(glyph, canvas.data(), width, height, originX, originTop);
  return true;
}
