// Rendering the loaded glyph of a FreeType face: a copy of the slot's glyph,
// stroked when asked, turned into a bitmap and copied out as 8-bit coverage.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <cstdlib>

#include "platform/font/freetype_face.h"

namespace platform::font {

namespace {

// Copies an FT_Bitmap of any pixel mode into 8-bit coverage rows.
void CopyCoverage(const FT_Bitmap& bitmap, GlyphBitmap& out) {
  out.width = static_cast<int32_t>(bitmap.width);
  out.rows = static_cast<int32_t>(bitmap.rows);
  out.coverage.assign(static_cast<size_t>(out.width) * out.rows, 0);
  const int pitch = bitmap.pitch;
  for (int32_t y = 0; y < out.rows; ++y) {
    // A negative pitch means the rows are stored bottom first.
    const unsigned char* row =
        pitch >= 0 ? bitmap.buffer + static_cast<ptrdiff_t>(y) * pitch
                   : bitmap.buffer + static_cast<ptrdiff_t>(out.rows - 1 - y) * -pitch;
    uint8_t* dst = out.coverage.data() + static_cast<size_t>(y) * out.width;
    for (int32_t x = 0; x < out.width; ++x) {
      switch (bitmap.pixel_mode) {
        case FT_PIXEL_MODE_MONO: dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0; break;
        case FT_PIXEL_MODE_GRAY2: dst[x] = static_cast<uint8_t>(((row[x >> 2] >> (6 - 2 * (x & 3))) & 3) * 85); break;
        case FT_PIXEL_MODE_GRAY4: dst[x] = static_cast<uint8_t>(((row[x >> 1] >> (4 - 4 * (x & 1))) & 15) * 17); break;
        case FT_PIXEL_MODE_BGRA: dst[x] = row[x * 4 + 3]; break;
        default: dst[x] = row[x]; break;
      }
    }
  }
}

// Renders the glyph (consumed) into out.
bool ToBitmap(FT_Glyph glyph, GlyphBitmap& out) {
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
    FT_Done_Glyph(glyph);
    return false;
  }
  auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
  out.left = bitmapGlyph->left;
  out.top = bitmapGlyph->top;
  // An FT_Glyph's advance is 16.16 fixed point.
  out.advance = static_cast<int32_t>(glyph->advance.x >> 16);
  CopyCoverage(bitmapGlyph->bitmap, out);
  FT_Done_Glyph(glyph);
  return true;
}

}  // namespace

bool FtFace::RenderGlyph(GlyphBitmap& out) {
  FT_Glyph glyph = nullptr;
  if (FT_Get_Glyph(face_->glyph, &glyph) != 0 || !glyph) return false;
  return ToBitmap(glyph, out);
}

bool FtFace::RenderStroked(int32_t radius26_6, GlyphBitmap& out) {
  FT_Glyph glyph = nullptr;
  if (FT_Get_Glyph(face_->glyph, &glyph) != 0 || !glyph) return false;
  FT_Stroker stroker = nullptr;
  if (FT_Stroker_New(library_->Get(), &stroker) != 0) {
    FT_Done_Glyph(glyph);
    return false;
  }
  FT_Stroker_Set(stroker, radius26_6, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
  const FT_Error stroked = FT_Glyph_Stroke(&glyph, stroker, 1);
  FT_Stroker_Done(stroker);
  if (stroked != 0) {
    FT_Done_Glyph(glyph);
    return false;
  }
  return ToBitmap(glyph, out);
}

}  // namespace platform::font
