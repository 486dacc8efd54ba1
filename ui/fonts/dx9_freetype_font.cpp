/*
 * Connects the outline font's atlas operations to the DX9FreetypeFontAtlas it owns, mostly by
 * plain forwarding; the atlas size and the baseline come from the font side.
 */
#include "ui/fonts/dx9_freetype_font.h"

DX9FreetypeFont::~DX9FreetypeFont() = default;

bool DX9FreetypeFont::CreateAtlasTexture() { return atlas_.CreateAtlasTexture(textureWidth_, textureHeight_); }

void DX9FreetypeFont::ReleaseAtlasTexture() { atlas_.ReleaseAtlasTexture(); }

bool DX9FreetypeFont::LockAtlas() { return atlas_.LockAtlas(); }

void DX9FreetypeFont::UnlockAtlas() { atlas_.UnlockAtlas(); }

bool DX9FreetypeFont::UploadGlyph(const FontGlyph& cell, const uint16_t* canvas, int32_t width, int32_t height,
                                  int32_t originX, int32_t originTop) {
  // Carries both the reserved cell and the glyph's own size, which may differ.
  const DX9FreetypeFontAtlas::Cell place{cell.cellX, cell.cellY, cell.cellWidth, cell.cellHeight, cell.width,
                                         cell.height};
  return atlas_.BlitGlyph(place, canvas, width, height, originX, originTop, GetBaseline());
}

// There is one atlas, so the alternative flag changes nothing.
void DX9FreetypeFont::BindTexture(bool /*alternative*/) { atlas_.BindAtlas(); }

Font* DX9FreetypeFont::Create(const std::string& name) { return new DX9FreetypeFont(name); }
