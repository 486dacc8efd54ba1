// Sprite sets: entries read from sprite files, their grids, clips and frame
// rectangles, animation clocks, localised images, lazy loading, the
// registry's life cycle, and the binary table with damaged variants.

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/image.h"
#include "gfx/surface.h"
#include "res/resman.h"
#include "ui_core_fixture.h"

namespace sprite_set_test {

using ui::SpriteInstance;
using ui::SpriteSet;
using ui_test::UICoreTest;

// The registry is one singleton, so a setting or entry made through Set() is seen by every later
// call in the same test.
class SpriteSetTest : public UICoreTest {
 protected:
  SpriteSet& Set() { return SpriteSet::Instance(); }
};

// The sign of SpriteC picks the axis the frames run along, and GridU with GridV replaces that
// single strip by a grid. A frame's rectangle then follows from its cell.
TEST_F(SpriteSetTest, GridsFollowTheFrameCountAndItsSign) {
  WritePng("img/strip.png", 64, 8, 0xFFFFFFFFu);
  WritePng("img/column.png", 8, 64, 0xFFFFFFFFu);
  WritePng("img/grid.png", 64, 64, 0xFFFFFFFFu);
  // Six list elements give four entries. The one without SpriteC and the plain string are passed
  // over, and the load as a whole still succeeds.
  WriteFile("sprites.lua", R"lua(Sprites = {
    { Name = "Strip", ImageFile = "img/strip.png", SpriteC = 8 },
    { Name = "Column", ImageFile = "img/column.png", SpriteC = -8 },
    { Name = "Grid", ImageFile = "img/grid.png", SpriteC = 10, GridU = 3, GridV = 3 },
    { Name = "Back", ImageFile = "img/strip.png", SpriteC = 8, ReverseAnim = true },
    { Name = "NoFrames", ImageFile = "img/strip.png" },
    "not a table",
  })lua");
  testing_util::LogCapture log;
  ASSERT_TRUE(Set().Load("sprites.lua", true));
  EXPECT_EQ(Set().Count(), 4) << "SpriteC 0 makes no entry";

  const SpriteInstance* strip = Set().Find("strip");
  ASSERT_NE(strip, nullptr) << "names are found without regard to case";
  EXPECT_EQ(strip->gridU, 8);
  EXPECT_EQ(strip->gridV, 1);
  math::Vec2 a, b;
  // Frame 3 of 8 spans u from 3/8 to 4/8 and, with a single row, the full height.
  strip->GetFrameUV(3, a, b);
  EXPECT_FLOAT_EQ(a.x, 3.0f / 8.0f);
  EXPECT_FLOAT_EQ(b.x, 4.0f / 8.0f);
  EXPECT_FLOAT_EQ(b.y, 1.0f);

  const SpriteInstance* column = Set().Find("Column");
  EXPECT_EQ(column->gridU, 1);
  EXPECT_EQ(column->gridV, 8) << "a negative SpriteC runs down the columns";
  column->GetFrameUV(2, a, b);
  EXPECT_FLOAT_EQ(a.y, 2.0f / 8.0f);

  // Ten frames are asked of 3 x 3 = 9 cells. The entry is kept with its count cut to 9, and the
  // mismatch is logged as bad data.
  const SpriteInstance* grid = Set().Find("Grid");
  EXPECT_EQ(grid->frameCount, 9) << "more frames than cells play the cells";
  EXPECT_TRUE(log.Contains("Error: img/grid.png SpriteC or GridU/GridV are incorrect!", MSG_BADDATA));
  // With three columns, frame 4 lies in column 4 % 3 = 1 and row 4 / 3 = 1. The middle cell is the
  // same one whether rows or columns are counted first.
  grid->GetFrameUV(4, a, b);  // the middle cell
  EXPECT_FLOAT_EQ(a.x, 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(a.y, 1.0f / 3.0f);

  // Reversal mirrors the index: frame 0 becomes 8 - 1 - 0 = 7, whose left edge is 7/8.
  const SpriteInstance* back = Set().Find("Back");
  back->GetFrameUV(0, a, b);
  EXPECT_FLOAT_EQ(a.x, 7.0f / 8.0f) << "frame 0 of a reversed strip shows its last cell";
}

// The entry holds only the frame count and the rate; the time and the loop counter belong to the
// caller, so sprites sharing an entry can run their own clocks.
TEST_F(SpriteSetTest, AnimationClocksLastFrameCountOverFrameRate) {
  SpriteInstance e;
  e.frameCount = 20;
  e.frameRate = 10;
  EXPECT_FLOAT_EQ(e.GetLength(), 2.0f);
  e.frameRate = 0;
  EXPECT_FLOAT_EQ(e.GetLength(), 20.0f) << "without a rate the frame count is the length";

  e.frameRate = 10;
  float t = 0.0f;
  uint32_t loops = 0;
  EXPECT_TRUE(e.AdvanceTime(t, loops, 1.5f, true));
  // 1.5 + 0.75 = 2.25 passes the length of 2.0. The clock restarts at 0 and not at 0.25, and the
  // false return marks the step on which it wrapped.
  EXPECT_FALSE(e.AdvanceTime(t, loops, 0.75f, true)) << "a looping clock reports its wrap";
  EXPECT_EQ(t, 0.0f) << "the excess is dropped";
  EXPECT_EQ(loops, 1u);
  t = 1.5f;
  // Without looping, 1.5 + 1.0 = 2.5 is held at the length, 2.0, and still counts as a loop. The
  // next call returns true again and leaves both values alone, so a caller can act on the end
  // exactly once.
  EXPECT_FALSE(e.AdvanceTime(t, loops, 1.0f, false)) << "a multi-frame entry reaching its end says so once";
  EXPECT_FLOAT_EQ(t, 2.0f);
  EXPECT_EQ(loops, 2u);
  EXPECT_TRUE(e.AdvanceTime(t, loops, 1.0f, false));
  EXPECT_EQ(loops, 2u) << "nothing changes once at the end";
}

// A frame number past int's range (a huge rate from a file, a clock that ran
// for ages) still picks its place in the cycle, and a clock that is no number
// shows the first frame.
TEST_F(SpriteSetTest, AFrameNumberPastIntsRangeKeepsItsPlaceInTheCycle) {
  // No image is loaded here, so the grid and the far texture corner are set by hand. With seven
  // cells in one row, the left edge of the rectangle tells which frame was chosen.
  SpriteInstance e;
  e.frameCount = 7;
  e.gridU = 7;
  e.gridV = 1;
  e.uv2 = {1.0f, 1.0f};
  struct Case {
    int32_t rate;
    float time;
    // The expected frame is rate times time, cut to a whole number and taken modulo 7: 10 x 0.35 =
    // 3.5 gives 3. For -3e9 the remainder is -4, and 7 - 4 = 3.
    int frame;
  } cases[] = {
      {10, 0.35f, 3},                // in range: as before
      {2000000000, 2.0f, 3},         // 4e9 = 7 * 571428571 + 3
      {2000000000, 1.5f, 4},         // 3e9 = 7 * 428571428 + 4
      {1, 3000000001.0f, 4},         // the float is 3e9
      {1, -3000000064.0f, 3},        // -3e9, counted back from the end
      {1, std::nanf(""), 0},
      {2000000000, 1e30f, 0},        // the product is no finite float
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " x " << c.time);
    e.frameRate = c.rate;
    math::Vec2 a, b;
    e.GetFrameRectAt(c.time, a, b);
    // Neighbouring frames lie 1/7 apart, so the tolerance absorbs float rounding without letting a
    // wrong frame pass.
    EXPECT_NEAR(a.x, static_cast<float>(c.frame) / 7.0f, 1e-6f);
  }
}

// A clip that leaves no pixels, or a negative one, falls back to 0 and is logged, but the entry is
// still made. A clip that is merely large is kept.
TEST_F(SpriteSetTest, ClipValuesAreCheckedAgainstTheImage) {
  WritePng("img/square.png", 256, 256, 0xFFFFFFFFu);
  WritePng("img/wide.png", 256, 128, 0xFFFFFFFFu);
  struct Case {
    const char* image;
    int clipX, clipY;
    const char* message;  // "" when none is logged
    int level;
    int keptClipX;
  };
  // 130 is more than half of 256 in the first two rows, yet only the 256 x 128 image draws the
  // warning. A clip equal to the full size is already too much: 256 of 256 becomes 0.
  const Case cases[] = {
      {"img/square.png", 130, 10, "", 0, 130},
      {"img/wide.png", 130, 0, "ClipX more than half image width, could have cropped further!", MSG_WARNING, 130},
      {"img/square.png", 256, 0, "ClipX equal to or more than width!", MSG_ERROR, 0},
      {"img/square.png", -3, 0, "ClipX is negative!", MSG_BADDATA, 0},
      {"img/wide.png", 0, 128, "ClipY equal to or more than height!", MSG_ERROR, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    testing_util::LogCapture log;
    // Each case needs a name of its own, since a repeated name is reported as a duplicate. The
    // first one, clip0, is looked up again after the loop.
    const std::string name = "clip" + std::to_string(n++);
    SpriteInstance* e = Set().AddSprite(name, c.image, 1, 10, false, false, c.clipX, c.clipY, false, 0, false, false,
                                        0, 0);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_EQ(e->clipX, c.keptClipX) << name;
    if (*c.message) {
      EXPECT_TRUE(log.Contains(c.message, c.level)) << name;
    } else {
      EXPECT_FALSE(log.Contains("Clip")) << name;
    }
  }
  // The texture corner leaves the clipped pixels out.
  const SpriteInstance* e = Set().Find("clip0");
  // 256 - 130 = 126 pixels stay visible across, so the corner is at 126/256; down it is 246/256.
  // The inset is half a texel of the whole image, not of the clipped part.
  EXPECT_FLOAT_EQ(e->uv2.x, (256.0f - 130.0f) / 256.0f);
  EXPECT_FLOAT_EQ(e->uv2.y, (256.0f - 10.0f) / 256.0f);
  EXPECT_FLOAT_EQ(e->texelInset.x, 0.5f / 256.0f);
}

// For a localised entry the folder in the given path gives way to the language's name in lower
// case: ui/ok.png becomes german/ok.png. No ui/ok.png is written, so only the replaced path can
// succeed.
TEST_F(SpriteSetTest, ALocalisedEntryLoadsTheImageOfTheCurrentLanguage) {
  WritePng("german/ok.png", 16, 16, 0xFF00FF00u);
  UI().SetLanguage("German");
  SpriteInstance* e = Set().AddSprite("ok", "ui/ok.png", 1, 10, false, false, 0, 0, false, 0, true, false, 0, 0);
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->image, nullptr);
  EXPECT_EQ(e->image->GetName(), "german/ok.png");

  // A new language: the image goes, and the next use loads the other one.
  WritePng("french/ok.png", 32, 32, 0xFF00FF00u);
  UI().SetLanguage("French");
  // Only the image is dropped; the entry stays where it is, so the pointer e remains usable. The
  // language has to be set before LoadImage, which builds the path from the current one.
  Set().ReleaseLocalized();
  EXPECT_EQ(e->image, nullptr);
  e->LoadImage();
  ASSERT_NE(e->image, nullptr);
  EXPECT_EQ(e->image->GetName(), "french/ok.png");
}

TEST_F(SpriteSetTest, FilesEntriesAndNames) {
  WritePng("img/a.png", 8, 8, 0xFFFFFFFFu);
  // With the x added below, the name has 71 characters. Keeping the last 63 leaves 62 n's and the
  // x, which is the tail looked up later.
  const std::string longName(70, 'n');
  WriteFile("one.lua", "Sprites = { { Name = 'A', ImageFile = 'img/a.png', SpriteC = 1 },"
                       " { Name = 'a', ImageFile = 'img/other.png', SpriteC = 1 },"
                       " { Name = 'Gone', ImageFile = 'img/missing.png', SpriteC = 1 },"
                       " { Name = '" + longName + "x', ImageFile = 'img/a.png', SpriteC = 1 } }");
  testing_util::LogCapture log;
  // Bad entries do not fail the file: the duplicate and the one with a missing image are logged,
  // and the rest are registered.
  ASSERT_TRUE(Set().Load("one.lua", true));
  EXPECT_TRUE(log.Contains("Duplicate sprite found a(img/other.png). Already exists as (img/a.png)", MSG_ERROR));
  EXPECT_TRUE(log.Contains("Missing Sprite Gone : img/missing.png", MSG_ERROR));
  EXPECT_EQ(Set().Find("Gone"), nullptr);
  const std::string tail = std::string(62, 'n') + "x";
  ASSERT_NE(Set().Find(tail), nullptr) << "a long name keeps its last 63 characters";
  EXPECT_EQ(Set().Find(tail)->name.size(), 63u);

  log.Clear();
  // Loading the same file twice is harmless but returns false, so false alone does not mean that
  // the sprites are absent.
  EXPECT_FALSE(Set().Load("one.lua", true));
  EXPECT_TRUE(log.Contains("Sprite set already loaded, ignoring: one.lua", MSG_COMMENT));
  EXPECT_EQ(Set().GetFileCount(), 1u);

  EXPECT_FALSE(Set().Load("nowhere.lua", true));
  EXPECT_TRUE(log.Contains("Unable to load Sprite set nowhere.lua!", MSG_ERROR));
  // The braces are never closed, so the script cannot be parsed. The caller sees the same result
  // and message as for a file that does not exist.
  WriteFile("broken.lua", "Sprites = { {");
  EXPECT_FALSE(Set().Load("broken.lua", true));
  EXPECT_TRUE(log.Contains("Unable to load Sprite set broken.lua!", MSG_ERROR));
}

TEST_F(SpriteSetTest, LazyEntriesLoadTheirImageWhenFirstAskedFor) {
  WritePng("img/a.png", 8, 8, 0xFFFFFFFFu);
  // The switch has to be on before the entries are added, because AddSprite is where an image
  // would otherwise be loaded.
  Set().lazyLoading = true;
  SpriteInstance* lazy = Set().AddSprite("lazy", "img/a.png", 1, 10, false, false, 0, 0, false, 0, false, false, 0, 0);
  SpriteInstance* forced = Set().AddSprite("forced", "img/a.png", 1, 10, false, false, 0, 0, true, 0, false, false, 0, 0);
  SpriteInstance* missing =
      Set().AddSprite("missing", "img/none.png", 1, 10, false, false, 0, 0, false, 0, false, false, 0, 0);
  ASSERT_NE(lazy, nullptr);
  // The image is checked through the pointer AddSprite returned, since Find would load it.
  EXPECT_EQ(lazy->image, nullptr);
  EXPECT_NE(forced->image, nullptr) << "Force loads at once";
  ASSERT_NE(missing, nullptr) << "a lazy entry is kept until its image is asked for";
  EXPECT_EQ(Set().Find("lazy")->image != nullptr, true);
  // Called for its side effect: the lookup tries to load the image, and the failure is remembered
  // in the entry's flags.
  Set().Find("missing");
  EXPECT_TRUE(missing->Has(SpriteInstance::kLoadFailed));
}

// A forced entry keeps its pixel data in memory: after the renderer gave
// every texture up (a lost device, a release of unused pictures) it shows
// its picture again even with its file gone; an entry without Force needs
// its file.
TEST_F(SpriteSetTest, AForcedEntryKeepsItsPixelsThroughAReleaseOfEveryTexture) {
  WritePng("img/pinned.png", 8, 8, 0xFF00FF00u);
  WritePng("img/plain.png", 8, 8, 0xFF0000FFu);
  WriteFile("sprites.lua", R"lua(Sprites = {
    { Name = "Pinned", ImageFile = "img/pinned.png", SpriteC = 1, Force = true },
    { Name = "Plain", ImageFile = "img/plain.png", SpriteC = 1 },
  })lua");
  ASSERT_TRUE(Set().Load("sprites.lua", true));
  ui::UISprite pinned, plain;
  pinned.Load("Pinned", {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  plain.Load("Plain", {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  ASSERT_NE(pinned.GetShownImage(), nullptr);
  ASSERT_NE(plain.GetShownImage(), nullptr);
  // This pointer is used again after ReleaseAll, so the release may drop the texture but must
  // leave the surface object and its file bytes in place.
  Surface* kept = pinned.GetShownImage()->GetSurface();
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->KeepsPixels());
  EXPECT_GT(kept->GetFile().GetSize(), 0u) << "the file's bytes stay in memory";
  EXPECT_FALSE(plain.GetShownImage()->GetSurface()->KeepsPixels());

  // With both files gone, neither picture can come back from disk, which leaves the kept bytes as
  // the only source.
  std::filesystem::remove("img/pinned.png");
  std::filesystem::remove("img/plain.png");
  res::ResMan::Instance().ReleaseAll();
  EXPECT_GT(kept->GetFile().GetSize(), 0u);
  // The record is cleared first, so the last draw belongs to this sprite. The result is 0 both
  // when nothing was drawn and when the draw had no texture bound.
  auto drawnTexture = [&](ui::UISprite& s) {
    Device().ClearRecord();
    EXPECT_TRUE(s.Draw());
    return Draws().empty() ? 0u : Draws().back().state.texture[0];
  };
  testing_util::LogCapture log;
  EXPECT_NE(drawnTexture(pinned), 0u) << "made again from the kept bytes";
  EXPECT_EQ(drawnTexture(plain), 0u) << "its file is gone";
  EXPECT_FALSE(log.Contains("img/pinned.png"));
}

TEST_F(SpriteSetTest, ClearingKeepsAnEntryThatASpriteShowsUntilItLetsGo) {
  WritePng("img/a.png", 8, 8, 0xFFFFFFFFu);
  Set().AddSprite("a", "img/a.png", 1, 10, false, false, 0, 0, false, 0, false, false, 0, 0);
  // Held by pointer so that the test decides when the sprite lets go of the entry.
  auto sprite = std::make_unique<ui::UISprite>();
  sprite->LoadImage("a");
  ASSERT_NE(sprite->instance, nullptr);
  EXPECT_EQ(sprite->instance->useCount, 1);
  // The use count of 1 keeps Clear from freeing the entry. It leaves the registry, so lookups and
  // the count no longer see it, and is marked retired until the sprite is destroyed.
  Set().Clear();
  EXPECT_EQ(Set().Find("a"), nullptr);
  EXPECT_EQ(Set().Count(), 0);
  // The sprite still draws what it showed, and letting go frees the entry.
  EXPECT_TRUE(sprite->instance->retired);
  EXPECT_TRUE(sprite->Draw());
  sprite.reset();
}

// ------------------------------------------------------------ the binary table

// A record of the binary table, field by field.
struct Record {
  std::string name, image;
  float uv[6] = {0, 0, 1, 1, 0, 0};
  int32_t frameCount = 1, frameRate = 10, gridU = 1, gridV = 1, clipX = 0, clipY = 0;
  uint32_t flags = 0;
  // A use count other than 0 lets the test see that the reader starts its own count and ignores
  // the stored one.
  int32_t fileIndex = 0, useCount = 7;
  bool unterminated = false;
};

// Writes the lowest byte first whatever the machine's own order: 0x01020304 goes out as 04 03 02
// 01.
void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Builds a 12-byte header and 192 bytes for each record, so one record makes 204 bytes. A negative
// count means the true number of records; any other value is written as given, to make headers
// that lie. The 64-bit type keeps 0xFFFFFFFF distinct from -1.
std::string Table(const std::vector<Record>& records, uint32_t magic = 0x24505448u, uint32_t version = 1,
                  int64_t count = -1) {
  std::string out;
  Put32(out, magic);
  Put32(out, version);
  Put32(out, static_cast<uint32_t>(count < 0 ? static_cast<int64_t>(records.size()) : count));
  for (const Record& r : records) {
    std::string rec(192, '\0');
    auto name = [&](size_t at, const std::string& s) {
      // At most 64 bytes are copied into the zeroed record, so a shorter name ends in a zero while
      // one of 64 or more has no terminator.
      std::memcpy(&rec[at], s.data(), std::min<size_t>(s.size(), 64));
    };
    name(0, r.name);
    name(64, r.image);
    if (r.unterminated) std::memset(&rec[0], 'u', 64);
    // The numeric part is 4 bytes of pointer, 24 of floats, 24 of integers and 12 for the last
    // three fields. These 64 bytes exactly fill the record after its two 64-byte names, so a
    // further field would need a larger record.
    std::string tail;
    Put32(tail, 0xDEADBEEFu);  // the writer's pointer
    for (float f : r.uv) {
      uint32_t bits;
      std::memcpy(&bits, &f, 4);
      Put32(tail, bits);
    }
    for (int32_t v : {r.frameCount, r.frameRate, r.gridU, r.gridV, r.clipX, r.clipY})
      Put32(tail, static_cast<uint32_t>(v));
    Put32(tail, r.flags);
    Put32(tail, static_cast<uint32_t>(r.fileIndex));
    Put32(tail, static_cast<uint32_t>(r.useCount));
    std::memcpy(&rec[128], tail.data(), tail.size());
    out += rec;
  }
  return out;
}

TEST_F(SpriteSetTest, TheBinaryTableIsReadFieldByField) {
  WritePng("img/a.png", 8, 8, 0xFFFFFFFFu);
  Record walk;
  walk.name = "Walk";
  walk.image = "img/a.png";
  walk.frameCount = 4;
  walk.gridU = 2;
  walk.gridV = 2;
  walk.uv[2] = 0.5f;
  // One flag describes a past run and must be cleared on reading; the other describes the sprite
  // and must survive.
  walk.flags = SpriteInstance::kLoadFailed | SpriteInstance::kReverseAnim;
  Record forced;
  forced.name = "Forced";
  forced.image = "img/a.png";
  forced.flags = SpriteInstance::kForce;
  Record odd;
  odd.unterminated = true;
  odd.image = "img/a.png";
  WriteFile("table.bin", Table({walk, forced, odd}));
  ASSERT_TRUE(Set().LoadBinary("table.bin"));
  EXPECT_EQ(Set().Count(), 3);
  const SpriteInstance* w = Set().Find("walk");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->imageFile, "img/a.png");
  EXPECT_EQ(w->frameCount, 4);
  EXPECT_EQ(w->gridU, 2);
  EXPECT_FLOAT_EQ(w->uv2.x, 0.5f);
  EXPECT_FALSE(w->Has(SpriteInstance::kLoadFailed)) << "the load-failed flag is cleared";
  EXPECT_TRUE(w->Has(SpriteInstance::kReverseAnim));
  EXPECT_EQ(w->image, nullptr) << "the pointer field is never taken";
  EXPECT_EQ(w->useCount, 0);
  EXPECT_NE(Set().Find("Forced")->image, nullptr) << "Force loads at once";
  // All 64 name bytes are 'u', so the reader has to stop at the field's end instead of searching
  // for a zero.
  EXPECT_NE(Set().Find(std::string(63, 'u')), nullptr) << "an unterminated name keeps its last 63 bytes";
}

TEST_F(SpriteSetTest, ADamagedBinaryTableIsRefusedWithALogLine) {
  WritePng("img/a.png", 8, 8, 0xFFFFFFFFu);
  Record r;
  r.name = "Ok";
  r.image = "img/a.png";
  // Two records make 12 + 2 x 192 = 396 bytes. Cutting one byte leaves the first record whole, yet
  // the table must still be refused entirely.
  const std::string good = Table({r, r});
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Eight bytes hold the magic and version but no count. A count of 2 needs 396 bytes where 204
  // exist, and the huge count times 192 does not fit in 32 bits, so a size check in that width
  // would wrap.
  std::vector<Case> cases = {
      {"empty", ""},
      {"short header", good.substr(0, 8)},
      {"bad magic", Table({r}, 0x12345678u)},
      {"bad version", Table({r}, 0x24505448u, 2)},
      {"a count past the end", Table({r}, 0x24505448u, 1, 2)},
      {"a huge count", Table({r}, 0x24505448u, 1, 0xFFFFFFFFu)},
      {"a cut record", good.substr(0, good.size() - 1)},
  };
  for (const Case& c : cases) {
    // An entry is added before every attempt, so the empty registry afterwards shows that a
    // refused table also removes what was there.
    ASSERT_NE(Set().AddSprite("before", "img/a.png", 1, 10, false, false, 0, 0, false, 0, false, false, 0, 0),
              nullptr);
    WriteFile("bad.bin", c.bytes);
    testing_util::LogCapture log;
    EXPECT_FALSE(Set().LoadBinary("bad.bin")) << c.what;
    EXPECT_EQ(Set().Count(), 0) << c.what << ": the registry is left empty";
    // For the empty file only the refusal and the empty registry are checked, not a log line.
    if (!c.bytes.empty()) {
      EXPECT_TRUE(log.Contains("Sprite table bad.bin", MSG_BADDATA)) << c.what;
    }
  }
  EXPECT_FALSE(Set().LoadBinary("no such file.bin"));
}

}  // namespace sprite_set_test
