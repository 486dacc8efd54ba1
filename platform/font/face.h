#pragma once
// One font face of an outline font file, shaped like the FreeType calls the
// font code was written against: the face's metrics and charmaps, pixel
// sizes, character lookup, loading a glyph into the face's glyph slot and
// rendering the loaded glyph to an 8-bit coverage bitmap, plain or with its
// outline stroked. Two implementations answer it: FreeType
// (freetype_face.cpp, the only code that includes FreeType's headers) and a
// face of fixed, known metrics for tests (fixed_face.h).
//
// Calls that can fail answer an error number, 0 for success, as FreeType's
// do. Units: metrics of the face in font units, glyph positions in whole
// pixels, stroke radii in 26.6 fixed point (64 is one pixel).

#include <cstdint>
#include <string>
#include <vector>

namespace platform::font {

enum class Encoding : uint8_t {
  kNone,
  kUnicode,
  kShiftJis,
  kGb2312,
  kBig5,
  kJohab,
  kWansung,
  kOther,
};

struct Charmap {
  Encoding encoding = Encoding::kNone;
  uint16_t platformId = 0;
  uint16_t encodingId = 0;
};

// A rendered glyph: coverage rows top first, width bytes each.
struct GlyphBitmap {
  int32_t left = 0;     // pixels from the pen to the bitmap's left edge
  int32_t top = 0;      // pixels from the baseline up to the bitmap's top row
  int32_t width = 0;
  int32_t rows = 0;
  int32_t advance = 0;  // whole pixels
  std::vector<uint8_t> coverage;

  uint8_t At(int32_t x, int32_t y) const { return coverage[static_cast<size_t>(y) * width + x]; }
};

constexpr int32_t kOk = 0;

class Face {
 public:
  virtual ~Face() = default;

  // Faces in the file this one came from (a collection holds several).
  virtual int32_t NumFaces() const = 0;
  virtual std::string FamilyName() const = 0;
  virtual int32_t UnitsPerEm() const = 0;
  virtual int32_t BBoxYMin() const = 0;
  virtual int32_t BBoxYMax() const = 0;
  // Negative: below the baseline.
  virtual int32_t Descender() const = 0;

  virtual int32_t CharmapCount() const = 0;
  virtual Charmap CharmapAt(int32_t index) const = 0;
  // Index of the current charmap, -1 when none is.
  virtual int32_t CurrentCharmap() const = 0;
  // The first charmap of the encoding becomes current.
  virtual int32_t SelectCharmap(Encoding encoding) = 0;
  virtual int32_t SetCharmap(int32_t index) = 0;

  // A width of 0 takes the height, and the other way round.
  virtual int32_t SetPixelSizes(uint32_t width, uint32_t height) = 0;

  // The glyph index of a character in the current charmap; 0 when missing.
  virtual uint32_t CharIndex(uint32_t code) = 0;
  // Into the glyph slot; index 0 loads the face's missing-glyph shape.
  virtual int32_t LoadGlyph(uint32_t index) = 0;
  virtual int32_t LoadChar(uint32_t code) = 0;
  // The loaded glyph's horizontal advance in whole pixels.
  virtual int32_t SlotAdvance() const = 0;
  // The loaded glyph, rendered. False (out unchanged) when it cannot be.
  virtual bool RenderGlyph(GlyphBitmap& out) = 0;
  // The loaded glyph's outline stroked with round caps and joins, rendered.
  virtual bool RenderStroked(int32_t radius26_6, GlyphBitmap& out) = 0;
};

}  // namespace platform::font
