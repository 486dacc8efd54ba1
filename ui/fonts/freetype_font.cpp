/*
 * Holds an outline font's faces and hands out atlas cells to characters as they are looked up.
 * Load opens the faces, sizes the atlas from their cell size and cuts it into free cells; GetGlyph
 * then finds a character's cell or has AllocGlyphCell take a free one or recycle an old one. A
 * cell handed out is only marked pending, and its pixels are not made here. The library, its user
 * count and the lookup clock are shared between outline fonts through GetShared.
 */
#include "ui/fonts/freetype_font.h"

#include <algorithm>

#include "base/log.h"
#include "core/string_util.h"
#include "core/timer.h"
#include "platform/font/face.h"
#include "ui/fonts/freetype_font_shared.h"

using freetype_font_detail::GetShared;
using freetype_font_detail::Shared;

namespace freetype_font_detail {

Shared& GetShared() {
  static Shared shared;
  return shared;
}

}  // namespace freetype_font_detail

FreetypeFont::FreetypeFont(std::string name) : Font(std::move(name)) {
  // Windows face names the data may use, served by the system's free faces.
  AddFaceAlias("times new roman", "DejaVuSerif");
  AddFaceAlias("arial", "DejaVuSans");
  AddFaceAlias("verdana", "DejaVuSans");
  AddFaceAlias("courier new", "DejaVuSansMono");
}

// ReleaseFaces cannot be used here, as it calls ReleaseAtlasTexture, which is pure virtual once
// the subclass part is gone. Faces close before the count drops, because the last user takes the
// library with it.
FreetypeFont::~FreetypeFont() {
  // The subclass's texture went with it; only the faces and cells are left.
  CloseFaces();
  glyphTable_.Destroy();
  if (holdsLibrary_) {
    Shared& s = GetShared();
    holdsLibrary_ = false;
    if (--s.users <= 0) {
      s.users = 0;
      s.library.reset();
    }
  }
}

// A cell of 32 fits 15 x 7 = 105 times in 512 x 256, below 160, so the height doubles; 512 x 512
// holds 15 x 15 = 225 and is taken. A cell size of zero or less keeps 512 x 256 and avoids the
// division.
void FreetypeFont::AtlasSizeFor(int32_t cell, int32_t& width, int32_t& height) {
  width = 512;
  height = 256;
  if (cell <= 0) return;
  while (width < kMaxAtlasSide || height < kMaxAtlasSide) {
    if (((width - 2) / cell) * ((height - 2) / cell) >= kMinCells) break;
    if (width == height) width *= 2;
    else height *= 2;
  }
}

bool FreetypeFont::Load(const std::string& face, int32_t width, int32_t height, int32_t weight, int32_t charset,
                        bool /*shadow*/) {
  glyphTable_.Clear();
  ReleaseFaces();
  // Restore rebuilds from what the last load was given.
  face_ = face;
  width_ = width;
  height_ = height;
  weight_ = weight;
  charset_ = charset;
  pendingCount_ = 0;
  // On failure the font has no cells, so GetGlyph returns null for every character.
  if (!InitLibrary(ResolveFaceAlias(face))) return false;
  SelectCharmap(charset, *mainFace_);
  for (ExtraFace& extra : extraFaces_) SelectCharmap(charset, *extra.face);

  const int32_t cell = GetCellSize();
  AtlasSizeFor(cell, textureWidth_, textureHeight_);
  // One column is given up because cells start at texel 1: with 32 in 512, a sixteenth column
  // would end at 513, past the edge. Rows work the same way.
  const int32_t columns = cell > 0 ? textureWidth_ / cell - 1 : 0;
  const int32_t rows = cell > 0 ? textureHeight_ / cell - 1 : 0;
  const float tw = static_cast<float>(textureWidth_);
  const float th = static_cast<float>(textureHeight_);
  freeCells_.reserve(static_cast<size_t>(std::max(0, columns * rows)));
  for (int32_t c = 0; c < columns; ++c) {
    for (int32_t r = 0; r < rows; ++r) {
      auto* g = new FontGlyph();
      g->cellX = 1 + c * cell;
      g->cellY = 1 + r * cell;
      g->cellWidth = g->cellHeight = cell;
      g->u = static_cast<float>(g->cellX) / tw;
      g->v = static_cast<float>(g->cellY) / th;
      g->du = static_cast<float>(cell) / tw;
      g->dv = static_cast<float>(cell) / th;
      g->lastUse = -1.0f;
      g->pending = true;
      freeCells_.push_back(g);
    }
  }
  CreateAtlasTexture();
  return true;
}

// Load empties the glyph table, so characters get new cells when they are next looked up.
void FreetypeFont::Restore() {
  Setup(face_, width_, height_, shadow_, style_, weight_);
  Load(face_, width_, height_, weight_, 0, false);
}

void FreetypeFont::DeleteFreeCells() {
  for (FontGlyph* g : freeCells_) delete g;
  freeCells_.clear();
}

void FreetypeFont::ReleaseFaces() {
  ReleaseAtlasTexture();
  CloseFaces();
}

void FreetypeFont::CloseFaces() {
  DeleteFreeCells();
  mainFace_.reset();
  faceBytes_.reset();
  extraFaces_.clear();
}

void FreetypeFont::DrawTextW(std::u16string_view text, const math::Vec2& position, const math::Vec2& box,
                             uint32_t flags, uint32_t colour, bool /*unused*/) {
  DrawWithScratch(GetShared().drawScratch, text, position, box, flags, colour);
}

FontGlyph* FreetypeFont::GetGlyph(char16_t code) {
  Shared& s = GetShared();
  const float now = util::Timer::Instance().GetTotalTime();
  // Time and counter together order lookups across all outline fonts: three at time 5.0 are
  // stamped (5.0, 0), (5.0, 1) and (5.0, 2). AllocGlyphCell compares these stamps.
  if (now > s.lookupTime) {
    s.lookupTime = now;
    s.lookupCounter = 0;
  } else {
    ++s.lookupCounter;
  }
  FontGlyph* g = glyphTable_.Find(code);
  if (!g) g = AllocGlyphCell(code);
  if (!g) return nullptr;
  // Stamped on every lookup, found or new, so a cell in use moves to the back of the queue for
  // recycling.
  g->lastUse = s.lookupTime;
  g->useCount = s.lookupCounter;
  return g;
}

FontGlyph* FreetypeFont::AllocGlyphCell(char16_t code) {
  // A font without a face has no cells to hand out.
  if (!mainFace_) return nullptr;
  Shared& s = GetShared();
  const float now = util::Timer::Instance().GetTotalTime();
  if (now > s.evictTime) {
    s.evictTime = now;
    s.evictWarningArmed = true;
  }
  FontGlyph* g = nullptr;
  if (!freeCells_.empty()) {
    g = freeCells_.back();
    freeCells_.pop_back();
    g->code = code;
    g->offset = 0;
    g->preOffset = 0;
    g->pending = true;
    glyphTable_.Add(g);
  } else {
    // The least recently used: the oldest lookup, then the lowest count,
    // then the earliest in the table.
    for (FontGlyph* c = glyphTable_.First(); c; c = glyphTable_.Next(c)) {
      // With stamps (3.0, 7), (5.0, 1) and (3.0, 2), the last one is recycled.
      if (!g || c->lastUse < g->lastUse || (c->lastUse == g->lastUse && c->useCount < g->useCount)) g = c;
    }
    if (!g) return nullptr;
    // If even the oldest cell was used at the current time, all of them were, so the atlas is too
    // small for what is being shown. The flag limits this to one message per clock value.
    if (s.evictWarningArmed && g->lastUse == s.evictTime) {
      LOG(MSG_ERROR) << "FreeTypeFont glyph texture overloaded!";
      s.evictWarningArmed = false;
    }
    // Remove must come before the code changes, since the table finds the glyph by its old code.
    // The cell keeps its place in the atlas.
    glyphTable_.Remove(g->code);
    g->code = code;
    g->pending = true;
    glyphTable_.Add(g);
  }
  ++pendingCount_;
  return g;
}
