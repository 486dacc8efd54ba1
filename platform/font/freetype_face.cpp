/*
 * Forwards the face interface to FreeType, translating encodings both ways. Metrics are read from
 * the fields of the FT_Face, while charmap choice, sizing and glyph loading go through FreeType
 * calls whose error numbers are returned as they are. The face has one current glyph slot, so the
 * advance is that of the latest load.
 */
#include "platform/font/freetype_face.h"

namespace platform::font {

namespace {

Encoding FromFt(FT_Encoding e) {
  switch (e) {
    case FT_ENCODING_NONE: return Encoding::kNone;
    case FT_ENCODING_UNICODE: return Encoding::kUnicode;
    case FT_ENCODING_SJIS: return Encoding::kShiftJis;
    case FT_ENCODING_PRC: return Encoding::kGb2312;
    case FT_ENCODING_BIG5: return Encoding::kBig5;
    case FT_ENCODING_JOHAB: return Encoding::kJohab;
    case FT_ENCODING_WANSUNG: return Encoding::kWansung;
    // Encodings with no counterpart, such as FT_ENCODING_MS_SYMBOL, collapse into one value, so
    // ToFt cannot turn them back.
    default: return Encoding::kOther;
  }
}

FT_Encoding ToFt(Encoding e) {
  switch (e) {
    case Encoding::kUnicode: return FT_ENCODING_UNICODE;
    case Encoding::kShiftJis: return FT_ENCODING_SJIS;
    case Encoding::kGb2312: return FT_ENCODING_PRC;
    case Encoding::kBig5: return FT_ENCODING_BIG5;
    case Encoding::kJohab: return FT_ENCODING_JOHAB;
    case Encoding::kWansung: return FT_ENCODING_WANSUNG;
    default: return FT_ENCODING_NONE;
  }
}

}  // namespace

FtFace::FtFace(std::shared_ptr<FtLibraryHandle> library, FT_Face face, std::shared_ptr<const std::string> bytes)
    : library_(std::move(library)), bytes_(std::move(bytes)), face_(face) {}

// This body runs before the members are destroyed, so the face is released while its library and
// the font bytes it may read from are still alive.
FtFace::~FtFace() { FT_Done_Face(face_); }

int32_t FtFace::NumFaces() const { return static_cast<int32_t>(face_->num_faces); }
// FreeType may leave the name null, and a std::string must not be built from a null pointer.
std::string FtFace::FamilyName() const { return face_->family_name ? face_->family_name : ""; }
int32_t FtFace::UnitsPerEm() const { return face_->units_per_EM; }
int32_t FtFace::BBoxYMin() const { return static_cast<int32_t>(face_->bbox.yMin); }
int32_t FtFace::BBoxYMax() const { return static_cast<int32_t>(face_->bbox.yMax); }
int32_t FtFace::Descender() const { return face_->descender; }
int32_t FtFace::CharmapCount() const { return face_->num_charmaps; }

Charmap FtFace::CharmapAt(int32_t index) const {
  if (index < 0 || index >= face_->num_charmaps) return {};
  const FT_CharMap cm = face_->charmaps[index];
  return {FromFt(cm->encoding), cm->platform_id, cm->encoding_id};
}

int32_t FtFace::CurrentCharmap() const { return face_->charmap ? FT_Get_Charmap_Index(face_->charmap) : -1; }

int32_t FtFace::SelectCharmap(Encoding encoding) {
  const FT_Encoding e = ToFt(encoding);
  // kNone and kOther both arrive here as FT_ENCODING_NONE; charmaps of those kinds can be chosen
  // only by index, through SetCharmap.
  if (e == FT_ENCODING_NONE) return FT_Err_Invalid_Argument;
  return FT_Select_Charmap(face_, e);
}

int32_t FtFace::SetCharmap(int32_t index) {
  if (index < 0 || index >= face_->num_charmaps) return FT_Err_Invalid_CharMap_Handle;
  return FT_Set_Charmap(face_, face_->charmaps[index]);
}

int32_t FtFace::SetPixelSizes(uint32_t width, uint32_t height) { return FT_Set_Pixel_Sizes(face_, width, height); }

uint32_t FtFace::CharIndex(uint32_t code) { return FT_Get_Char_Index(face_, code); }

int32_t FtFace::LoadGlyph(uint32_t index) { return FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT); }

int32_t FtFace::LoadChar(uint32_t code) { return FT_Load_Char(face_, code, FT_LOAD_DEFAULT); }

// The slot's advance is 26.6 fixed point, and the shift drops the fraction: 672 (10.5 pixels)
// gives 10.
int32_t FtFace::SlotAdvance() const { return static_cast<int32_t>(face_->glyph->advance.x >> 6); }

}  // namespace platform::font
