// The outline font: faces found in the game's fonts and the system folder,
// aliases, collections, the fallback face and charmaps (on faces of fixed
// metrics), the atlas's size and cells, rasterised texels with and without
// the outline, cell eviction, device loss; then the real DejaVu faces
// through FreeType, on a CPU atlas and on the renderer's texture.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "common/log_capture.h"
#include "core/screen_metrics.h"
#include "platform/font/library.h"
#include "ui/fonts/dx9_freetype_font.h"
#include "ui/ui_manager.h"
#include "ui_fixture.h"

namespace {

using ui_test::CpuAtlasFont;
using ui_test::FixedFaces;
using ui_test::FontTest;
namespace pf = platform::font;
namespace pg = platform::gfx;

class FreetypeFontTest : public FontTest {
 protected:
  // A font loaded from the fixed face "fixed" at 20 pixels.
  std::unique_ptr<CpuAtlasFont> Loaded(const std::string& face = "fixed", int32_t height = 20, bool border = false) {
    // The result of Load is not checked, so a name that no face answers still gives back a font;
    // the test of a missing face relies on that. The charset passed to Load is fixed at 0, which
    // is why the charmap test builds its fonts by hand.
    auto font = std::make_unique<CpuAtlasFont>();
    font->SetBorder(border);
    font->Setup(face, 0, height, false, false, 500);
    font->Load(face, 0, height, 500, 0, false);
    return font;
  }
  // gtest builds a new fixture for each test, so this member starts afresh and a face added by one
  // test has to be added again by the next.
  FixedFaces faces_;
};

TEST(FreetypeAtlas, SizeGrowsUntilItHoldsEnoughCells) {
  // Columns and rows are each one fewer than would fit whole, as the free cell counts in the tests
  // below bear out. So a cell of 26 gives 18 x 8 = 144 cells in 512 x 256, while 35 would give 13
  // x 6 = 78 there and gets 512 x 512 with 13 x 13 = 169. A cell of 200 ends at 2048 x 2048 with 9
  // x 9 = 81.
  struct Case {
    int32_t cell, width, height;
  } cases[] = {{22, 512, 256}, {26, 512, 256}, {35, 512, 512}, {40, 1024, 512}, {100, 2048, 1024}, {200, 2048, 2048}};
  for (const Case& c : cases) {
    int32_t w = 0, h = 0;
    FreetypeFont::AtlasSizeFor(c.cell, w, h);
    EXPECT_EQ(w, c.width) << c.cell;
    EXPECT_EQ(h, c.height) << c.cell;
  }
}

TEST_F(FreetypeFontTest, CellsComeFromTheFaceMetricsColumnByColumn) {
  faces_.files->Add("/sys/fixed.ttf", {});
  // The capture has to exist before the font is loaded, since both messages checked below are
  // logged while loading.
  testing_util::LogCapture log;
  auto font = Loaded();
  ASSERT_TRUE(font->HasFace());
  EXPECT_TRUE(log.Contains("FreeType: Init Success", MSG_INIT));
  EXPECT_TRUE(log.Contains("Loading font /sys/fixed.ttf", MSG_INIT));
  // Height 20 on 100 units: top 16, bottom -4, descent 4.
  EXPECT_EQ(font->GetCellSize(), 22);
  // The cell of 22 is 16 above the origin, 4 below it and 2 more, the same sum that the collection
  // test writes out as 24 + 4 + 2.
  EXPECT_EQ(font->GetBaseline(), 13);
  EXPECT_EQ(font->GetTextureWidth(), 512);
  EXPECT_EQ(font->GetTextureHeight(), 256);
  // 512 / 22 holds 23 whole columns and 256 / 22 holds 11 rows; the grid uses one fewer of each,
  // 22 x 10 = 220.
  EXPECT_EQ(font->GetFreeCellCount(), 22 * 10);
  // The font counts each creation of its atlas here; the device loss test expects the second one
  // after Restore.
  EXPECT_EQ(font->creates, 1);
  // The last cell of the list is handed out first: the last column's bottom row.
  FontGlyph* g = font->GetGlyph(u'a');
  ASSERT_NE(g, nullptr);
  // The grid starts one pixel in from the texture's edge, so column 21 begins at 1 + 21 * 22 = 463
  // and row 9 at 1 + 9 * 22 = 199.
  EXPECT_EQ(g->cellX, 1 + 21 * 22);
  EXPECT_EQ(g->cellY, 1 + 9 * 22);
  EXPECT_FLOAT_EQ(g->u, static_cast<float>(g->cellX) / 512.0f);
  // A lookup reserves the cell and fills in its texture position, but draws nothing yet. A test
  // that reads texels has to lay the text out first, as the later ones do with MeasureTextW.
  EXPECT_TRUE(g->pending) << "rasterised by the next layout";
  EXPECT_EQ(font->GetPendingCount(), 1);
}

TEST_F(FreetypeFontTest, BigCellsMakeBigAtlases) {
  // At height 20 a face unit is 0.2 pixels, so the cell is 30 + 8 + 2 = 40. In 1024 x 512 that
  // leaves (25 - 1) x (12 - 1) = 264 cells.
  pf::FixedFaceSpec forty;
  forty.bboxYMax = 150;  // top 30
  forty.bboxYMin = -40;  // bottom -8
  faces_.files->Add("/sys/forty.ttf", forty);
  pf::FixedFaceSpec twoHundred;
  twoHundred.bboxYMax = 180;
  twoHundred.bboxYMin = -18;
  faces_.files->Add("/sys/huge.ttf", twoHundred);
  auto a = Loaded("forty");
  EXPECT_EQ(a->GetCellSize(), 40);
  EXPECT_EQ(a->GetTextureWidth(), 1024);
  EXPECT_EQ(a->GetTextureHeight(), 512);
  EXPECT_EQ(a->GetFreeCellCount(), 264);
  // At height 100 the units are pixels: 180 + 18 + 2 = 200. The atlas then has (10 - 1) x (10 - 1)
  // = 81 cells.
  auto b = Loaded("huge", 100);
  EXPECT_EQ(b->GetCellSize(), 200);
  EXPECT_EQ(b->GetTextureWidth(), 2048);
  EXPECT_EQ(b->GetFreeCellCount(), 81);
}

TEST_F(FreetypeFontTest, GlyphTexelsWithAndWithoutTheOutline) {
  pf::FixedFaceSpec spec;
  // The last number of a glyph's entry is its advance, 6 here; the fallback tests use 14 and 20 in
  // the same place to tell which face drew a character.
  spec.glyphs[u' '] = {0, 0, 1, 1, 6};
  faces_.files->Add("/sys/fixed.ttf", spec);
  auto plain = Loaded();
  // Laying out the text is what rasterises its new characters. The null pointers stand for results
  // the test does not need.
  plain->MeasureTextW(u"a ", {1.0f, 1.0f}, nullptr, nullptr, 0, nullptr);
  const FontGlyph* a = plain->GetGlyph(u'a');
  ASSERT_FALSE(a->pending);
  // One upload for the letter and one for the space: each newly rasterised cell is sent on its
  // own.
  EXPECT_EQ(plain->uploads, 2);
  // The 8 x 10 glyph, top 10, on a baseline 13 rows down the cell.
  EXPECT_EQ(a->width, 10) << "the advance";
  EXPECT_EQ(a->height, 10 - 10 + 13);
  EXPECT_FLOAT_EQ(a->du, 10.0f / 512.0f);
  // Ink starts at row 13 - 10 = 3 and ends at row 3 + 10 - 1 = 12, in columns 1 to 8. These two
  // texels are its opposite corners, and columns 0 and 9 beside it stay empty.
  EXPECT_EQ(plain->Texel(a->cellX + 1, a->cellY + 3), 0xFFFF) << "white, covered";
  EXPECT_EQ(plain->Texel(a->cellX + 8, a->cellY + 12), 0xFFFF);
  EXPECT_EQ(plain->Texel(a->cellX, a->cellY + 3), 0) << "left of the glyph";
  EXPECT_EQ(plain->Texel(a->cellX + 9, a->cellY + 3), 0);
  // A space with no ink takes its advance, as every glyph does.
  EXPECT_EQ(plain->GetGlyph(u' ')->width, 6);

  // The same face is loaded with the outline on, into a second font with its own atlas, so the
  // texels of the two can be compared position by position.
  auto bordered = Loaded("fixed", 20, true);
  bordered->MeasureTextW(u"a", {1.0f, 1.0f}, nullptr, nullptr, 0, nullptr);
  const FontGlyph* b = bordered->GetGlyph(u'a');
  // The outline is a pixel round the glyph: alpha from it, colour black.
  EXPECT_EQ(bordered->Texel(b->cellX, b->cellY + 2), 0xFF00);
  // The ring widens the ink by one pixel on every side, to columns 0 to 9 and rows 2 to 13. This
  // is its bottom-right corner, and the texel checked before it is on the left edge of its top
  // row.
  EXPECT_EQ(bordered->Texel(b->cellX + 9, b->cellY + 13), 0xFF00);
  EXPECT_EQ(bordered->Texel(b->cellX + 1, b->cellY + 3), 0xFFFF);
  // The advance stays at 10, so turning the outline on does not move the following characters.
  EXPECT_EQ(b->width, 10);
  // The outlined bitmap is 10 + 2 = 12 high with its top at 10 + 1 = 11, which makes the height 14
  // where the plain glyph has 13.
  EXPECT_EQ(b->height, 12 - 11 + 13);
}

TEST_F(FreetypeFontTest, FacesAreSoughtInTheGamesFontsThenTheSystemFolder) {
  // The game's font folder is a relative path, so the test runs in a working folder of its own and
  // creates fonts there.
  gfx_test::WorkingFolder folder;
  std::filesystem::create_directories("fonts");
  std::ofstream("fonts/gamefont.ttf") << "face bytes";
  // The path is both a real file on disk and a fixed face. The list of tried paths further down
  // holds no fonts entry for a name without a file there, so a fixed face alone would not show
  // that this folder is searched.
  faces_.files->Add("fonts/gamefont.ttf", {});
  // The same name also exists in the system folder, so the result shows which of the two places
  // wins.
  faces_.files->Add("/sys/gamefont.ttf", {});
  faces_.files->Add("/sys/DejaVuSerif.ttf", {});
  testing_util::LogCapture log;
  // The game's own files are lower case; the name is not.
  auto own = Loaded("GameFont");
  EXPECT_EQ(own->GetFaceFile(), "fonts/gamefont.ttf");
  EXPECT_FALSE(log.Contains("Case sensitivity"));
  // An alias names the file of a Windows face.
  auto aliased = Loaded("Times New Roman");
  EXPECT_EQ(aliased->GetFaceFile(), "/sys/DejaVuSerif.ttf");

  // A face nowhere: logged, and the font has no glyphs and measures empty.
  faces_.files->tried.clear();
  auto missing = Loaded("nowhere");
  EXPECT_TRUE(log.Contains("Failed to initialize font nowhere", MSG_ERROR));
  // The comparison is exact: three extensions in this order, each opened as face 0 of its file. A
  // further extension or another search folder that opens files changes this list.
  EXPECT_EQ(faces_.files->tried,
            (std::vector<std::string>{"/sys/nowhere.ttf#0", "/sys/nowhere.otf#0", "/sys/nowhere.ttc#0"}));
  EXPECT_FALSE(missing->HasFace());
  EXPECT_EQ(missing->GetGlyph(u'a'), nullptr);
  math::Vec2 at, size;
  missing->MeasureTextW(u"abc", {1.0f, 1.0f}, &at, &size, 0, nullptr);
  // The text has three characters, yet a font without a face gives the width inverseWidth instead
  // of zero.
  EXPECT_FLOAT_EQ(size.x, util::ScreenMetrics::Instance().inverseWidth);
}

TEST_F(FreetypeFontTest, CollectionFacesAndTheFallbackServeMissingCharacters) {
  pf::FixedFaceSpec main;
  main.numFaces = 3;
  // With a missing-glyph shape the first face would answer for a character it lacks, as the
  // single-charmap case below shows, and the fallback would not be reached.
  main.hasMissingGlyph = false;
  main.missing = {u'\u00E9'};
  faces_.files->Add("/sys/coll.ttc", main);
  pf::FixedFaceSpec fallback;
  // 120 units at 0.2 pixels each are 24, so this face needs a cell of 30 where the main one needs
  // 22. The faces share one atlas, hence one cell size has to hold the glyphs of them all.
  fallback.bboxYMax = 120;  // a taller face: a bigger cell
  fallback.glyph = {1, 10, 12, 10, 14};
  faces_.files->Add("/sys/DejaVuSans.ttf", fallback);
  testing_util::LogCapture log;
  auto font = Loaded("coll");
  EXPECT_TRUE(log.Contains("Loading additional face 1 from primary font '/sys/coll.ttc'"));
  EXPECT_TRUE(log.Contains("Loading additional face 2 from primary font '/sys/coll.ttc'"));
  EXPECT_TRUE(log.Contains("Loading alt font /sys/DejaVuSans.ttf"));
  // Faces 1 and 2 of the collection and the one fallback face; the main face is not counted.
  EXPECT_EQ(font->GetExtraFaceCount(), 3);
  EXPECT_EQ(font->GetCellSize(), 24 + 4 + 2) << "the largest cell of the faces";
  font->MeasureTextW(u"a\u00E9", {1.0f, 1.0f}, nullptr, nullptr, 0, nullptr);
  EXPECT_EQ(font->GetGlyph(u'a')->width, 10);
  // Faces 1 and 2 of the file are the same fixed face: they miss it as well.
  EXPECT_EQ(font->GetGlyph(u'\u00E9')->width, 14) << "from the fallback face";
}

// With the interface in Chinese the fallback face is Debian's Chinese face,
// tried before the DejaVu face; in any other language it is not tried.
TEST_F(FreetypeFontTest, AChineseInterfaceFallsBackOnAChineseFace) {
  const char16_t zhong = u'\u4E2D';
  pf::FixedFaceSpec latin;
  latin.hasMissingGlyph = false;
  latin.missing = {zhong};
  faces_.files->Add("/sys/latin.ttf", latin);
  // The DejaVu face gets the same spec as the main one and lacks the character as well. That
  // leaves the Chinese face as its sole source, so the glyph stays undrawn in English.
  faces_.files->Add("/sys/DejaVuSans.ttf", latin);
  pf::FixedFaceSpec chinese;
  chinese.glyph = {1, 18, 16, 18, 20};
  const std::string cjk = FreetypeFont::kChineseFallbackFaces[0];
  // The path is pinned because the face is registered under it; a changed first entry is reported
  // here and not as a puzzling width below.
  ASSERT_EQ(cjk, "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  faces_.files->Add(cjk, chinese);
  ui::UIManager& ui = ui::UIManager::Instance();
  // The manager is one instance for the whole process, so a language left set here would reach the
  // tests that run afterwards.
  const std::string before = ui.GetLanguage();
  for (const char* language : {"Chinese", "chinese", "English"}) {
    SCOPED_TRACE(language);
    // The language has to be set before the font is loaded, because the fallback face is chosen
    // during Load. The two spellings of Chinese check that case does not matter.
    ui.SetLanguage(language);
    testing_util::LogCapture log;
    auto font = Loaded("latin");
    font->MeasureTextW(std::u16string(1, zhong), {1.0f, 1.0f}, nullptr, nullptr, 0, nullptr);
    const FontGlyph* g = font->GetGlyph(zhong);
    ASSERT_NE(g, nullptr);
    if (std::string(language) != "English") {
      EXPECT_TRUE(log.Contains("Loading alt font " + cjk, MSG_INIT));
      EXPECT_FALSE(log.Contains("Loading alt font /sys/DejaVuSans.ttf")) << "one fallback face";
      EXPECT_EQ(g->width, 20) << "drawn from the Chinese face";
    } else {
      EXPECT_TRUE(log.Contains("Loading alt font /sys/DejaVuSans.ttf", MSG_INIT));
      EXPECT_FALSE(log.Contains(cjk));
      // The character still gets an entry and a cell, so the pointer is not null; it is the
      // drawing that finds no face.
      EXPECT_TRUE(g->pending) << "no face has it";
    }
  }
  ui.SetLanguage(before);
}

TEST_F(FreetypeFontTest, ACharacterOfAnotherCharmapIsFoundAndTheCharmapRestored) {
  pf::FixedFaceSpec spec;
  // Charmap 0 knows 'a' and charmap 1 knows 'b', so 'b' can be found just by switching from the
  // current charmap to the other one.
  spec.charmaps = {{pf::Encoding::kUnicode, 3, 1}, {pf::Encoding::kOther, 3, 0}};
  spec.charmapCodes = {{0, {'a'}}, {1, {'b'}}};
  faces_.files->Add("/sys/two.ttf", spec);
  pf::FixedFaceSpec single;
  single.missing = {'z'};
  faces_.files->Add("/sys/one.ttf", single);
  auto font = Loaded("two");
  pf::Face& face = *font->GetMainFace();
  EXPECT_TRUE(font->LoadGlyphAnyCharmap(face, u'b'));
  // The switch is undone whether the search succeeds or fails. Otherwise the next lookup on this
  // face would go through charmap 1, which has no 'a'.
  EXPECT_EQ(face.CurrentCharmap(), 0);
  EXPECT_FALSE(font->LoadGlyphAnyCharmap(face, u'z'));
  EXPECT_EQ(face.CurrentCharmap(), 0);
  // One charmap: a missing character loads the missing-glyph shape.
  auto one = Loaded("one");
  // Failure is reported when several charmaps were searched in vain, as for 'z' above; with one
  // charmap the same character counts as loaded.
  EXPECT_TRUE(one->LoadGlyphAnyCharmap(*one->GetMainFace(), u'z'));
}

TEST_F(FreetypeFontTest, EastAsianCharsetsSelectTheirCharmap) {
  // Row by row: the Shift-JIS charmap is picked by its encoding, then by the id pair 3, 2 although
  // it is marked Unicode. With no Big5 charmap, charset 136 settles for the first Unicode one,
  // index 1 and not 2. With no Unicode one either, charmap 0 stays and a warning is logged.
  // Charset 0 leaves charmap 0 alone even when a Big5 one is present.
  struct Case {
    std::vector<pf::Charmap> charmaps;
    int32_t charset;
    int32_t current;
    bool warned;
  } cases[] = {
      {{{pf::Encoding::kUnicode, 3, 1}, {pf::Encoding::kShiftJis, 3, 2}}, 128, 1, false},
      {{{pf::Encoding::kUnicode, 3, 1}, {pf::Encoding::kUnicode, 3, 2}}, 128, 1, false},
      {{{pf::Encoding::kOther, 1, 0}, {pf::Encoding::kUnicode, 3, 1}, {pf::Encoding::kUnicode, 0, 3}}, 136, 1, false},
      {{{pf::Encoding::kOther, 1, 0}}, 134, 0, true},
      {{{pf::Encoding::kUnicode, 3, 1}, {pf::Encoding::kBig5, 3, 4}}, 0, 0, false},
  };
  for (const Case& c : cases) {
    pf::FixedFaceSpec spec;
    spec.charmaps = c.charmaps;
    // Each round registers its charmaps under the same path and loads a new font from it, so no
    // selection carries over from the row before.
    faces_.files->Add("/sys/cjk.ttf", spec);
    testing_util::LogCapture log;
    auto font = std::make_unique<CpuAtlasFont>();
    font->Setup("cjk", 0, 20, false, false, 500);
    font->Load("cjk", 0, 20, 500, c.charset, false);
    EXPECT_EQ(font->GetMainFace()->CurrentCharmap(), c.current) << c.charset;
    EXPECT_EQ(log.Contains("setting charmap for face 'Fixed' !!", MSG_WARNING), c.warned) << c.charset;
  }
}

TEST_F(FreetypeFontTest, AFullAtlasRecyclesTheLeastRecentlyUsedCellAndSaysSoOnceAFrame) {
  pf::FixedFaceSpec spec;
  spec.bboxYMax = 180;
  spec.bboxYMin = -18;
  faces_.files->Add("/sys/huge.ttf", spec);
  auto font = Loaded("huge", 100);
  ASSERT_EQ(font->GetFreeCellCount(), 81);
  // Starting a frame here puts all 81 lookups that fill the atlas, 0x100 to 0x150, into one frame,
  // so no cell counts as unused when the next character arrives.
  NextFrame();
  for (char16_t c = 0x100; c < 0x100 + 81; ++c) ASSERT_NE(font->GetGlyph(c), nullptr);
  EXPECT_EQ(font->GetFreeCellCount(), 0);
  testing_util::LogCapture log;
  // Two more in the same frame: cells drawn this frame are taken, the
  // first-looked-up first; one message.
  font->GetGlyph(0x200);
  // 0x200 took the cell of 0x100 and this one takes that of 0x101, so two overflows in one frame
  // must still log a single message.
  font->GetGlyph(0x201);
  EXPECT_EQ(log.Count("FreeTypeFont glyph texture overloaded!"), 1u);
  // The table is searched directly, since GetGlyph would make the evicted character anew and push
  // out another one.
  EXPECT_EQ(font->GetGlyphTable().Find(0x100), nullptr);
  EXPECT_EQ(font->GetGlyphTable().Find(0x101), nullptr);
  EXPECT_NE(font->GetGlyphTable().Find(0x102), nullptr);
  // Next frame some are used again; a new character takes the oldest of the
  // rest, quietly (it was not used this frame).
  NextFrame();
  log.Clear();
  // These lookups move 0x102 to 0x10F to the recent end, which leaves 0x110 as the oldest, last
  // used in the previous frame.
  for (char16_t c = 0x102; c < 0x110; ++c) font->GetGlyph(c);
  font->GetGlyph(0x300);
  EXPECT_EQ(log.Count("overloaded"), 0u);
  EXPECT_EQ(font->GetGlyphTable().Find(0x110), nullptr) << "the least recently used";
  EXPECT_NE(font->GetGlyphTable().Find(0x102), nullptr);
  // The recycled cell is rasterised again for its new character.
  EXPECT_TRUE(font->GetGlyphTable().Find(0x300)->pending);
}

TEST_F(FreetypeFontTest, DeviceLossDropsTheAtlasAndRestoreRebuildsIt) {
  faces_.files->Add("/sys/fixed.ttf", {});
  auto font = Loaded();
  font->MeasureTextW(u"ab", {1.0f, 1.0f}, nullptr, nullptr, 0, nullptr);
  font->ReleaseDeviceObjects();
  EXPECT_TRUE(font->pixels.empty());
  // Text may be measured between loss and restore: the character gets its entry, but with no atlas
  // it stays pending.
  font->MeasureTextW(u"c", {1.0f, 1.0f}, nullptr, nullptr, 0, nullptr);
  EXPECT_TRUE(font->GetGlyph(u'c')->pending) << "nothing to rasterise into";
  font->Restore();
  EXPECT_EQ(font->creates, 2);
  // Again 22 x 10: the cells of 'a', 'b' and 'c' are not carried over, because the new texture has
  // none of their texels.
  EXPECT_EQ(font->GetFreeCellCount(), 220) << "every cell free again";
  font->MeasureTextW(u"c", {1.0f, 1.0f}, nullptr, nullptr, 0, nullptr);
  EXPECT_FALSE(font->GetGlyph(u'c')->pending);
}

TEST_F(FreetypeFontTest, FontsShareOneLibrary) {
  faces_.files->Add("/sys/fixed.ttf", {});
  testing_util::LogCapture log;
  {
    // The count belongs to the class and not to a font, so it has to fall back to zero when both
    // fonts go at the end of this block. A font still alive from elsewhere would upset both
    // counts.
    auto a = Loaded();
    auto b = Loaded();
    EXPECT_EQ(FreetypeFont::GetLibraryUsers(), 2);
    EXPECT_EQ(log.Count("FreeType: Init Success"), 1u);
  }
  EXPECT_EQ(FreetypeFont::GetLibraryUsers(), 0);
}

// --- The real faces ---

class DejaVuTest : public FontTest {};

// This fixture sets up no fixed faces, so paths are opened by FreeType itself and the test needs
// the DejaVu package on the machine.
TEST_F(DejaVuTest, GlyphsAreRasterisedFromTheSystemsFace) {
  auto font = std::make_unique<CpuAtlasFont>();
  font->Setup("DejaVuSans", 0, 20, false, false, 500);
  ASSERT_TRUE(font->Load("DejaVuSans", 0, 20, 500, 0, false));
  EXPECT_EQ(font->GetFaceFile(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  int32_t w = 0, h = 0;
  // The cell size follows from the real face's metrics, so the expected width is worked out from
  // it instead of being written down.
  FreetypeFont::AtlasSizeFor(font->GetCellSize(), w, h);
  EXPECT_EQ(font->GetTextureWidth(), w);
  math::Vec2 at, size;
  int32_t lines = 0;
  font->MeasureTextW(u"Hello, Welt \u00E9\u00DF", {1.0f, 1.0f}, &at, &size, 0, &lines);
  EXPECT_EQ(lines, 1);
  // Measured sizes are fractions of the screen, so the width is turned back into pixels. The
  // bounds are loose because the advances belong to the installed face.
  const float pixels = size.x * static_cast<float>(util::ScreenMetrics::Instance().width);
  EXPECT_GT(pixels, 100.0f);
  EXPECT_LT(pixels, 200.0f);
  const FontGlyph* g = font->GetGlyph(u'H');
  EXPECT_GT(g->width, 8);
  EXPECT_LT(g->width, 20);
  // Ink in the cell, white where covered.
  int covered = 0;
  for (int y = 0; y < g->cellHeight; ++y)
    for (int x = 0; x < g->cellWidth; ++x) {
      // The high byte of a texel is its coverage and the low byte its colour. Without an outline
      // even a half-covered edge texel must be fully white, or glyphs would get dark fringes.
      const uint16_t t = font->Texel(g->cellX + x, g->cellY + y);
      if (t >> 8) {
        ++covered;
        EXPECT_EQ(t & 0xFF, 0xFF);
      }
    }
  EXPECT_GT(covered, 30);
}

// The Chinese face that the game installs (fonts-wqy-microhei) draws the
// Chinese characters the DejaVu face lacks.
TEST_F(DejaVuTest, ChineseTextIsDrawnFromTheSystemsChineseFace) {
  ui::UIManager& ui = ui::UIManager::Instance();
  const std::string before = ui.GetLanguage();
  ui.SetLanguage("Chinese");
  testing_util::LogCapture log;
  auto font = std::make_unique<CpuAtlasFont>();
  font->Setup("DejaVuSans", 0, 20, false, false, 500);
  const bool loaded = font->Load("DejaVuSans", 0, 20, 500, 0, false);
  // The language is put back before the first assertion, so a failed load cannot leave it in
  // Chinese. The face picked during Load stays with the font, so the measuring below still finds
  // it.
  ui.SetLanguage(before);
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(log.Contains("Loading alt font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc", MSG_INIT))
      << "the package fonts-wqy-microhei is installed (scripts/deps.sh)";
  font->MeasureTextW(u"\u4E2D\u6587", {1.0f, 1.0f}, nullptr, nullptr, 0, nullptr);
  for (char16_t c : {u'\u4E2D', u'\u6587'}) {
    const FontGlyph* g = font->GetGlyph(c);
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->pending);
    EXPECT_GT(g->width, 14);
    int covered = 0;
    for (int y = 0; y < g->cellHeight; ++y)
      for (int x = 0; x < g->cellWidth; ++x) covered += (font->Texel(g->cellX + x, g->cellY + y) >> 8) ? 1 : 0;
    EXPECT_GT(covered, 40) << "ink in the cell";
  }
}

TEST_F(DejaVuTest, TheOutlineIsBlackAroundWhiteGlyphs) {
  auto font = std::make_unique<CpuAtlasFont>();
  font->SetBorder(true);
  font->Setup("DejaVuSans", 0, 24, false, false, 500);
  ASSERT_TRUE(font->Load("DejaVuSans", 0, 24, 500, 0, false));
  font->MeasureTextW(u"O", {1.0f, 1.0f}, nullptr, nullptr, 0, nullptr);
  const FontGlyph* g = font->GetGlyph(u'O');
  int outline = 0, fill = 0;
  for (int y = 0; y < g->cellHeight; ++y)
    for (int x = 0; x < g->cellWidth; ++x) {
      const uint16_t t = font->Texel(g->cellX + x, g->cellY + y);
      // An outline texel is well covered but dark, a fill texel is bright. Blended texels between
      // the two limits count as neither, so smoothing at the edges does not blur the result.
      if ((t >> 8) > 128 && (t & 0xFF) < 32) ++outline;
      if ((t & 0xFF) > 200) ++fill;
    }
  EXPECT_GT(outline, 12);
  EXPECT_GT(fill, 20);
}

TEST_F(DejaVuTest, TheRenderersFontUploadsIntoItsTextureAndDrawsWithIt) {
  Open(800, 600);
  // The factory has to be in place before the manager creates the font, or the cast below would
  // not find the renderer's class.
  Graphics::SetFontFactory(&DX9FreetypeFont::Create);
  Font* font = FontManager::Instance().GetOrCreateFont("Body", "DejaVuSans", 0, 18, 500, false, 0);
  ASSERT_NE(font, nullptr);
  auto* dx9 = dynamic_cast<DX9FreetypeFont*>(font);
  ASSERT_NE(dx9, nullptr);
  ASSERT_TRUE(dx9->GetAtlas().HasTexture());
  const auto& resources = Device().Resources();
  // The atlas is recognised by its 4-bit-per-channel format among everything the recording device
  // has created.
  const auto it = std::find_if(resources.begin(), resources.end(), [](const pg::RecordedResource& r) {
    return r.type == pg::ResourceType::kTexture && r.format == pg::Format::kA4R4G4B4;
  });
  ASSERT_NE(it, resources.end());
  EXPECT_EQ(static_cast<int32_t>(it->width), font->GetTextureWidth());
  // Clearing the record leaves just what DrawText causes, so the draw and the unlock calls counted
  // below cannot come from creating the font.
  Device().ClearRecord();
  font->DrawText("Hi!", {0.1f, 0.1f}, {0.5f, 0.5f}, 0, 0xFFFFFFFFu);
  ASSERT_EQ(Draws().size(), 1u);
  // Three characters, each a quad of two triangles: 3 x 6 = 18 vertices in one draw.
  EXPECT_EQ(Draws()[0].vertexCount, 18u);
  EXPECT_EQ(Draws()[0].state.texture[0], Device().IdOf(dx9->GetAtlas().GetTexture().get()));
  EXPECT_GT(Device().CountCalls(pg::CallKind::kUnlock), 0u) << "the new glyphs were uploaded";
}

}  // namespace
