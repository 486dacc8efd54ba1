// The UI sprite: entries and files with their use counts, failed loads, the
// animation clock, the drawing variants (quarter turns, tiles, clips) as
// vertices on the recording device, and alpha-mask hit tests.

#include <algorithm>
#include <set>
#include <vector>

#include "ui_core_fixture.h"

namespace ui_sprite_test {

using ui::SpriteSet;
using ui::UISprite;
using ui_test::UICoreTest;

// Gives each test two sprite set entries, "a" with one frame and "walk" with four, and three image
// files. img/b.png has no entry of its own, so naming it exercises the path that loads a file
// directly into the sprite.
class UISpriteTest : public UICoreTest {
 protected:
  void SetUp() override {
    UICoreTest::SetUp();
    WritePng("img/a.png", 8, 8, 0xFFFFFFFFu);
    WritePng("img/b.png", 16, 16, 0xFFFFFFFFu);
    WritePng("img/strip.png", 32, 8, 0xFFFFFFFFu);
    SpriteSet::Instance().AddSprite("a", "img/a.png", 1, 10, false, false, 0, 0, false, 0, false, false, 0, 0);
    // The strip is 32 pixels wide, so its four frames are 8 pixels each; at 10 frames a second one
    // run lasts 0.4 seconds.
    SpriteSet::Instance().AddSprite("walk", "img/strip.png", 4, 10, false, false, 0, 0, false, 0, false, false, 0,
                                    0);
  }
  ui::SpriteInstance* Entry(const char* name) { return SpriteSet::Instance().Find(name); }
  // One pixel as a fraction of the screen. These must agree with the 800 x 600 renderer that
  // UICoreTest opens.
  const float px_ = 1.0f / 800.0f, py_ = 1.0f / 600.0f;
};

TEST_F(UISpriteTest, AnEntryIsCountedOnceAndGivenBack) {
  // The entry belongs to the sprite set, not to the sprites, so its count can still be read after
  // the inner block has destroyed both of them.
  ui::SpriteInstance* a = Entry("a");
  {
    UISprite one, two;
    one.LoadImage("a");
    EXPECT_EQ(one.instance, a);
    EXPECT_EQ(one.GetShownImage(), a->image);
    EXPECT_EQ(one.image, nullptr) << "the entry's image is asked for, never kept";
    EXPECT_FALSE(one.ownsImage);
    // The lookup ignores case, yet the sprite keeps the spelling it was given, which the name
    // check after Release relies on.
    one.LoadImage("A");
    EXPECT_EQ(a->useCount, 1) << "loading the same entry again keeps one use";
    two.LoadImage("a");
    EXPECT_EQ(a->useCount, 2);
    two.LoadImage("img/b.png");
    EXPECT_EQ(a->useCount, 1) << "a file in its place gives the entry back";
    EXPECT_TRUE(two.ownsImage);
    EXPECT_EQ(two.instance, nullptr);
    two.CopyFrom(one);
    EXPECT_EQ(a->useCount, 2) << "a copy takes a use of its own";
    one.Release();
    EXPECT_EQ(a->useCount, 1);
    EXPECT_EQ(one.name, "A") << "releasing keeps the name";
  }
  EXPECT_EQ(a->useCount, 0) << "destruction gives every use back";
}

TEST_F(UISpriteTest, AFileThatCannotLoadIsLoggedOnceAndLeavesTheSize) {
  UISprite s;
  ASSERT_TRUE(s.Load("img/b.png", {0, 0}, {1, 1}, false));
  EXPECT_FLOAT_EQ(s.size.x, 16.0f * px_) << "a loaded sprite takes its image's size";
  // The capture starts after the good load, so it sees only what the missing file logs.
  testing_util::LogCapture log;
  EXPECT_TRUE(s.Load("img/missing.png", {0, 0}, {1, 1}, false)) << "only an empty name fails";
  EXPECT_EQ(log.Count("Unable to load image img/missing.png into the UI sprite"), 1u);
  EXPECT_FALSE(s.HasImage());
  EXPECT_FLOAT_EQ(s.size.x, 16.0f * px_);
  EXPECT_EQ(s.name, "img/b.png") << "the name of the last good load stays";
  EXPECT_FALSE(s.Load("", {0, 0}, {1, 1}, false));
  // Neither an entry nor a file: emptied without a word.
  log.Clear();
  ASSERT_TRUE(s.Load("img/b.png", {0, 0}, {1, 1}, false));
  s.LoadImage("nothing");
  EXPECT_FALSE(s.HasImage());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UISpriteTest, TheClockReportsTheEndOnceAndEachWrap) {
  UISprite s;
  ASSERT_TRUE(s.Load("walk", {0, 0}, {1, 1}, false));
  EXPECT_FLOAT_EQ(s.GetDuration(), 0.4f);
  EXPECT_FLOAT_EQ(s.size.x, 8.0f * px_) << "the natural size of an entry is one frame";
  s.loop = false;
  std::vector<bool> results;
  // The ticks reach 0.1, 0.2 and 0.3, then the fourth reaches the 0.4 second end and returns
  // false. With looping off the later ticks return true again and add nothing to loopCount.
  for (int i = 0; i < 6; ++i) results.push_back(s.Tick(0.1f));
  EXPECT_EQ(results, (std::vector<bool>{true, true, true, false, true, true}));
  EXPECT_EQ(s.loopCount, 1u);
  // Frame 3 of 4 starts at 3 / 4 of the strip's width.
  EXPECT_FLOAT_EQ(s.uv1.x, 0.75f) << "the last frame stays";

  s.SetTime(0.0f);
  s.loop = true;
  s.loopCount = 0;
  results.clear();
  // Nine ticks make 0.9 seconds: wraps at 0.4 and 0.8, with 0.1 left over, which is frame 1.
  for (int i = 0; i < 9; ++i) results.push_back(s.Tick(0.1f));
  EXPECT_EQ(std::count(results.begin(), results.end(), false), 2) << "one false per wrap";
  EXPECT_EQ(s.GetFrameIndex(), 1);
  UISprite none;
  // A sprite with no image reports false on every tick, and its duration falls back to one second.
  EXPECT_FALSE(none.Tick(0.1f));
  EXPECT_EQ(none.GetDuration(), 1.0f);
}

TEST_F(UISpriteTest, QuarterTurnsAreExactNearTheirAngleAndRotatedBeyond) {
  UISprite s;
  ASSERT_TRUE(s.Load("img/b.png", {0, 0}, {1, 1}, false));
  s.SetRect({0.25f, 0.25f}, {0.1f, 0.05f}, 90.2f, 0xFFFFFFFFu);
  Device().ClearRecord();
  ASSERT_TRUE(s.DrawOriented(true));
  ASSERT_EQ(Draws().size(), 1u);
  std::set<float> xs;
  // Exact float comparison is enough here: an axis-aligned quad repeats the same two x values,
  // while a tilted one gives its corners different ones.
  for (const auto& v : VerticesOf(Draws()[0])) xs.insert(v.x);
  EXPECT_EQ(xs.size(), 2u) << "a quarter-turn quad stays axis aligned";
  // Its width is the height in pixels: 0.05 x 600 = 30.
  EXPECT_NEAR(*xs.rbegin() - *xs.begin(), 30.0f, 0.01f);

  s.angle = 90.3f;
  // Draws pile up until cleared, so without this Draws()[0] would still be the 90.2 degree quad.
  Device().ClearRecord();
  ASSERT_TRUE(s.DrawOriented(true));
  xs.clear();
  for (const auto& v : VerticesOf(Draws()[0])) xs.insert(v.x);
  EXPECT_GT(xs.size(), 2u) << "beyond a quarter degree the quad is rotated";
}

TEST_F(UISpriteTest, TilesFillTheRectangleAndTheLastOnesAreCut) {
  UISprite s;
  ASSERT_TRUE(s.Load("img/b.png", {0, 0}, {1, 1}, false));
  // This replaces the image's natural size and sets the tile: 0.25 / 0.1 needs three columns and
  // 0.15 / 0.1 needs two rows, at six vertices a tile.
  s.size = {0.1f, 0.1f};
  Device().ClearRecord();
  ASSERT_TRUE(s.DrawTiled({0.0f, 0.0f}, {0.25f, 0.15f}));
  ASSERT_EQ(Draws().size(), 1u) << "all tiles in one call";
  const auto vs = VerticesOf(Draws()[0]);
  ASSERT_EQ(vs.size(), 3u * 2u * 6u);
  float maxU = 0.0f, maxV = 0.0f, cutU = 1.0f;
  for (const auto& v : vs) {
    maxU = std::max(maxU, v.u);
    maxV = std::max(maxV, v.v);
    // Beyond 160 pixels lies the third column. Skipping u = 0 drops its left edge, so the minimum
    // is the u of its cut right edge.
    if (v.x > 0.2f * 800.0f && v.u > 0.0f) cutU = std::min(cutU, v.u);
  }
  EXPECT_FLOAT_EQ(maxU, 1.0f);
  EXPECT_FLOAT_EQ(cutU, 0.5f) << "the third column is half a tile";
  EXPECT_FALSE(s.DrawTiled({0.0f, 0.0f}, {0.0f, 0.15f})) << "nothing to fill";
}

TEST_F(UISpriteTest, AClipCutsTheTextureWithTheQuad) {
  UISprite s;
  ASSERT_TRUE(s.Load("img/b.png", {0, 0}, {1, 1}, false));
  s.SetRect({0.1f, 0.1f}, {0.4f, 0.2f}, 0.0f, 0xFFFFFFFFu);
  Device().ClearRecord();
  // The clip is given as two corners, not a corner and a size. The sprite spans x 0.1 to 0.5, so
  // keeping 0.2 to 0.4 leaves u from 0.1 / 0.4 = 0.25 to 0.3 / 0.4 = 0.75.
  ASSERT_TRUE(s.DrawClipped({0.2f, 0.0f}, {0.4f, 1.0f}));
  float lo = 1.0f, hi = 0.0f, left = 1e9f, right = 0.0f;
  for (const auto& v : VerticesOf(Draws()[0])) {
    lo = std::min(lo, v.u);
    hi = std::max(hi, v.u);
    left = std::min(left, v.x);
    right = std::max(right, v.x);
  }
  EXPECT_FLOAT_EQ(lo, 0.25f);
  EXPECT_FLOAT_EQ(hi, 0.75f);
  // Recorded vertices sit half a pixel to the left of the screen position, here 159.5 rather than
  // 160.
  EXPECT_NEAR(left, 0.2f * 800.0f - 0.5f, 0.01f);
  EXPECT_NEAR(right, 0.4f * 800.0f - 0.5f, 0.01f);
  Device().ClearRecord();
  EXPECT_FALSE(s.DrawClipped({0.6f, 0.0f}, {0.9f, 1.0f})) << "a sprite wholly outside is culled";
  EXPECT_TRUE(Draws().empty());
}

TEST_F(UISpriteTest, MaskHitsFollowTheOpaqueTexels) {
  // Left half clear, right half opaque.
  std::vector<uint32_t> pixels(64, 0x00000000u);
  for (int y = 0; y < 8; ++y)
    for (int x = 4; x < 8; ++x) pixels[static_cast<size_t>(y) * 8 + x] = 0xFF102030u;
  WritePng("img/half.png", 8, 8, pixels);
  UISprite s;
  ASSERT_TRUE(s.Load("img/half.png", {0, 0}, {1, 1}, false));
  s.pos = {0.0f, 0.0f};
  EXPECT_FALSE(s.HitTest({5.5f * px_, 1.5f * py_}, false, 0.0f)) << "no mask, no hit";
  // Loading alone builds no mask, so the same opaque point misses before this call and hits after
  // it.
  ASSERT_TRUE(s.BuildMask());
  EXPECT_FALSE(s.HitTest({0.5f * px_, 1.5f * py_}, false, 0.0f));
  EXPECT_TRUE(s.HitTest({5.5f * px_, 1.5f * py_}, false, 0.0f));
  EXPECT_FALSE(s.HitTest({9.0f * px_, 1.5f * py_}, false, 0.0f)) << "outside the sprite";
  // The point is 3.5 pixels from the first opaque column at x = 4, so the radius is not counted in
  // pixels.
  EXPECT_TRUE(s.HitTest({0.5f * px_, 1.5f * py_}, false, 0.25f)) << "an opaque texel within the radius";
  EXPECT_TRUE(s.HitTestBounds({8.5f * px_, 1.0f * py_}, false, 0.25f)) << "the bounds grow with the pad";
}

TEST_F(UISpriteTest, APathNamesTheEntryOfItsFileStem) {
  UISprite s;
  // The folder does not exist; only the stem "walk" matters once an entry has that name.
  ASSERT_TRUE(s.LoadNamed("anywhere/walk.png", false, false));
  EXPECT_EQ(s.instance, Entry("walk"));
  UISprite file;
  ASSERT_TRUE(file.LoadNamed("img/b.png", false, true));
  EXPECT_TRUE(file.ownsImage);
  // Unlike Load, which returns true for a missing file, LoadNamed reports the failure.
  EXPECT_FALSE(file.LoadNamed("img/none.png", false, false));
}

}  // namespace ui_sprite_test
