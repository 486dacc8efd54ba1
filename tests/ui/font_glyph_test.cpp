// The glyph table: paged lookup by UTF-16 code, the order of adding kept
// through removals, the first glyph of a code kept.

#include <gtest/gtest.h>

#include <vector>

#include "ui/fonts/font_glyph.h"

namespace {

FontGlyph* Glyph(uint16_t code, int32_t width = 0) {
  auto* g = new FontGlyph();
  g->code = code;
  g->width = width;
  return g;
}

std::vector<uint16_t> Order(const FontGlyphTable& t) {
  std::vector<uint16_t> codes;
  for (const FontGlyph* g = t.First(); g; g = t.Next(g)) codes.push_back(g->code);
  return codes;
}

TEST(FontGlyphTable, PagesKeepCodesApartAndTheOrderOfAdding) {
  FontGlyphTable t;
  for (uint16_t code : {0x00FF, 0x0100, 0xFFFF, 0x0000, 0x4E2D}) t.Add(Glyph(code));
  EXPECT_EQ(Order(t), (std::vector<uint16_t>{0x00FF, 0x0100, 0xFFFF, 0x0000, 0x4E2D}));
  for (uint16_t code : {0x00FF, 0x0100, 0xFFFF, 0x0000, 0x4E2D}) {
    ASSERT_NE(t.Find(code), nullptr) << code;
    EXPECT_EQ(t.Find(code)->code, code);
  }
  EXPECT_EQ(t.Find(0x01FF), nullptr) << "a code of a page that exists but was never filled";
  EXPECT_EQ(t.Find(0x7000), nullptr) << "a page that was never made";
  EXPECT_EQ(t.Count(), 5);
}

TEST(FontGlyphTable, ASecondGlyphOfACodeIsDroppedAndTheFirstKept) {
  FontGlyphTable t;
  t.Add(Glyph('A', 10));
  t.Add(Glyph('A', 99));  // deleted by the table (the sanitizer build checks it is not leaked)
  t.Add(nullptr);
  EXPECT_EQ(t.Find('A')->width, 10);
  EXPECT_EQ(t.Count(), 1);
}

TEST(FontGlyphTable, RemovingUnlinksWithoutDeletingAndKeepsTheOthersInOrder) {
  struct Case {
    uint16_t removed;
    std::vector<uint16_t> left;
  } cases[] = {{'b', {'a', 'c', 'd'}}, {'a', {'b', 'c', 'd'}}, {'d', {'a', 'b', 'c'}}, {'x', {'a', 'b', 'c', 'd'}}};
  for (const Case& c : cases) {
    FontGlyphTable t;
    for (uint16_t code : {'a', 'b', 'c', 'd'}) t.Add(Glyph(code));
    FontGlyph* kept = t.Find(c.removed);
    t.Remove(c.removed);
    EXPECT_EQ(Order(t), c.left) << char(c.removed);
    EXPECT_EQ(t.Find(c.removed), nullptr);
    if (kept) {
      // The caller reuses the glyph under another code: it goes to the end.
      kept->code = 'z';
      t.Add(kept);
      EXPECT_EQ(Order(t).back(), 'z');
    }
  }
}

TEST(FontGlyphTable, ClearDeletesEveryGlyphAndTheTableFillsAgain) {
  FontGlyphTable t;
  for (uint16_t code : {uint16_t('a'), uint16_t(0x3042), uint16_t('b')}) t.Add(Glyph(code));
  t.Clear();
  EXPECT_EQ(t.First(), nullptr);
  EXPECT_EQ(t.Find('a'), nullptr);
  EXPECT_EQ(t.Count(), 0);
  t.Add(Glyph(0x3042));
  t.Add(Glyph('a'));
  EXPECT_EQ(Order(t), (std::vector<uint16_t>{0x3042, 'a'}));
  t.Destroy();
  EXPECT_EQ(t.Find('a'), nullptr);
}

}  // namespace
