#pragma once
// The renderer's outline font: the glyph atlas of an outline font kept in
// the device's A4R4G4B4 texture (gfx's DX9FreetypeFontAtlas). The renderer
// makes these when asked for a new font (Graphics::NewFont, through the
// factory the font services install).

#include <string>

#include "gfx/dx9_freetype_font_atlas.h"
#include "ui/fonts/freetype_font.h"

class DX9FreetypeFont : public FreetypeFont {
 public:
  explicit DX9FreetypeFont(std::string name) : FreetypeFont(std::move(name)) {}
  ~DX9FreetypeFont() override;

  bool CreateAtlasTexture() override;
  void ReleaseAtlasTexture() override;
  bool LockAtlas() override;
  void UnlockAtlas() override;
  bool UploadGlyph(const FontGlyph& cell, const uint16_t* canvas, int32_t width, int32_t height, int32_t originX,
                   int32_t originTop) override;
  void BindTexture(bool alternative) override;

  const DX9FreetypeFontAtlas& GetAtlas() const { return atlas_; }

  // The renderer's font factory.
  static Font* Create(const std::string& name);

 private:
  DX9FreetypeFontAtlas atlas_;
};
