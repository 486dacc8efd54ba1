/*
 * Threads a doubly linked list through the entries of the page table, so a glyph can be found by
 * its code or reached in the order of adding.
 */
#include "ui/fonts/font_glyph.h"

void FontGlyphTable::Init() {
  Destroy();
}

void FontGlyphTable::Add(FontGlyph* glyph) {
  if (!glyph) return;
  std::unique_ptr<Page>& page = pages_[glyph->code >> 8];
  if (!page) page = std::make_unique<Page>();
  Entry& e = page->entries[glyph->code & 0xFF];
  if (e.glyph) {
    delete glyph;
    return;
  }
  e.glyph = glyph;
  e.prev = last_;
  e.next = nullptr;
  if (last_) last_->next = &e;
  else first_ = &e;
  last_ = &e;
  ++count_;
}

// A removed glyph no longer matches its entry and ends the walk, so fetch the next one before
// removing.
FontGlyph* FontGlyphTable::Next(const FontGlyph* glyph) const {
  if (!glyph) return nullptr;
  const Entry* e = EntryOf(glyph->code);
  if (!e || e->glyph != glyph || !e->next) return nullptr;
  return e->next->glyph;
}

void FontGlyphTable::Remove(uint16_t code) {
  Entry* e = EntryOf(code);
  if (!e || !e->glyph) return;
  if (e->prev) e->prev->next = e->next;
  else first_ = e->next;
  if (e->next) e->next->prev = e->prev;
  else last_ = e->prev;
  *e = Entry();
  --count_;
}

void FontGlyphTable::Clear() {
  Entry* e = first_;
  while (e) {
    // Resetting the entry wipes its link, so the link is read first.
    Entry* next = e->next;
    delete e->glyph;
    *e = Entry();
    e = next;
  }
  first_ = last_ = nullptr;
  count_ = 0;
}

void FontGlyphTable::Destroy() {
  Clear();
  for (auto& page : pages_) page.reset();
}
