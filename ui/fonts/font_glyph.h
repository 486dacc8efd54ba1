#pragma once
// The glyphs a font can draw: one record per UTF-16 code unit, kept in a
// table of 256 pages of 256 entries (page by the high byte, entry by the low
// byte) that also remembers the order in which glyphs were added. Every
// character of every text drawn or measured is looked up here, so a lookup
// is two array indexings; pages exist only for the blocks a font uses.

#include <cstdint>
#include <memory>

struct FontGlyph {
  uint16_t code = 0;
  // The atlas cell still has to be rasterised (outline fonts).
  bool pending = true;
  // A zero-size glyph of a control character: found, never typed.
  bool control = false;
  // Time stamp and counter of the last lookup (atlas cell eviction); -1 for
  // a free atlas cell.
  float lastUse = 0.0f;
  int32_t useCount = 0;
  int32_t sourceX = 0;
  int32_t sourceY = 0;
  // The drawn quad in pixels; the pen advances by width + offset.
  int32_t width = 0;
  int32_t height = 0;
  int32_t offset = 0;
  int32_t preOffset = 0;  // shift of the quad from the pen
  int32_t cellX = 0;
  int32_t cellY = 0;
  int32_t cellWidth = 0;
  int32_t cellHeight = 0;
  float u = 0.0f;
  float v = 0.0f;
  float du = 0.0f;
  float dv = 0.0f;
};

class FontGlyphTable {
 public:
  FontGlyphTable() = default;
  ~FontGlyphTable() { Destroy(); }
  FontGlyphTable(const FontGlyphTable&) = delete;
  FontGlyphTable& operator=(const FontGlyphTable&) = delete;

  // No pages, empty order.
  void Init();
  // Takes ownership. A code that already has a glyph keeps it: the new one
  // is deleted. Null is ignored.
  void Add(FontGlyph* glyph);
  FontGlyph* Find(uint16_t code) const {
    const Page* page = pages_[code >> 8].get();
    return page ? page->entries[code & 0xFF].glyph : nullptr;
  }
  // Iteration in the order of adding: First, then Next until null.
  FontGlyph* First() const { return first_ ? first_->glyph : nullptr; }
  FontGlyph* Next(const FontGlyph* glyph) const;
  // Unlinks the code's glyph without deleting it (the caller reuses it).
  void Remove(uint16_t code);
  // Deletes every glyph; the pages stay.
  void Clear();
  // Clear, then frees the pages.
  void Destroy();
  int32_t Count() const { return count_; }

 private:
  struct Entry {
    FontGlyph* glyph = nullptr;
    Entry* prev = nullptr;
    Entry* next = nullptr;
  };
  struct Page {
    Entry entries[256];
  };
  Entry* EntryOf(uint16_t code) const {
    Page* page = pages_[code >> 8].get();
    return page ? &page->entries[code & 0xFF] : nullptr;
  }

  std::unique_ptr<Page> pages_[256];
  Entry* first_ = nullptr;
  Entry* last_ = nullptr;
  int32_t count_ = 0;
};
