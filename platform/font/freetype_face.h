#pragma once
// The FreeType side of the font seam. Internal to platform/font: nothing
// outside this folder includes FreeType's headers.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

#include "platform/font/face.h"

namespace platform::font {

// One FT_Library, done when the last face or library object lets go of it.
class FtLibraryHandle {
 public:
  explicit FtLibraryHandle(FT_Library library) : library_(library) {}
  ~FtLibraryHandle() { FT_Done_FreeType(library_); }
  FtLibraryHandle(const FtLibraryHandle&) = delete;
  FtLibraryHandle& operator=(const FtLibraryHandle&) = delete;
  FT_Library Get() const { return library_; }

 private:
  FT_Library library_;
};

class FtFace : public Face {
 public:
  // Takes the face; bytes (may be null) back a face opened from memory.
  FtFace(std::shared_ptr<FtLibraryHandle> library, FT_Face face, std::shared_ptr<const std::string> bytes);
  ~FtFace() override;
  FtFace(const FtFace&) = delete;
  FtFace& operator=(const FtFace&) = delete;

  int32_t NumFaces() const override;
  std::string FamilyName() const override;
  int32_t UnitsPerEm() const override;
  int32_t BBoxYMin() const override;
  int32_t BBoxYMax() const override;
  int32_t Descender() const override;
  int32_t CharmapCount() const override;
  Charmap CharmapAt(int32_t index) const override;
  int32_t CurrentCharmap() const override;
  int32_t SelectCharmap(Encoding encoding) override;
  int32_t SetCharmap(int32_t index) override;
  int32_t SetPixelSizes(uint32_t width, uint32_t height) override;
  uint32_t CharIndex(uint32_t code) override;
  int32_t LoadGlyph(uint32_t index) override;
  int32_t LoadChar(uint32_t code) override;
  int32_t SlotAdvance() const override;
  bool RenderGlyph(GlyphBitmap& out) override;
  bool RenderStroked(int32_t radius26_6, GlyphBitmap& out) override;

 private:
  std::shared_ptr<FtLibraryHandle> library_;
  std::shared_ptr<const std::string> bytes_;
  FT_Face face_;
};

}  // namespace platform::font
