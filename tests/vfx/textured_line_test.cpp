// The textured line: the table of pieces each mode lays along a line, the
// limits below which nothing is laid, the single piece of a short line, and
// the stretched strip, through the recording device.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gfx/screen_vertex.h"
#include "vfx/vfx_textured_line.h"
#include "vfx_fixture.h"

namespace {

namespace pg = platform::gfx;
using math::Vec2;
using vfx_test::ExpectVec;

class TexturedLineTest : public vfx_test::VfxTest {
 protected:
  void SetUp() override {
    VfxTest::SetUp();
    // 16 x 32 pixels on the 800 x 600 screen: a piece is 32 pixels long.
    vfx_test::WriteFile("rope.png", vfx_test::PngOf(16, 32, std::vector<uint32_t>(16 * 32, 0xFFC08040u)));
    vfx_test::WriteFile("dot.png", vfx_test::PngOf(4, 1, std::vector<uint32_t>(4, 0xFFFFFFFFu)));
  }

  // A horizontal line of the length in pixels from (100, 300); capped with
  // no width, so no cap and no whole-pixel rounding.
  vfx::VFXTexturedLine& Line(int32_t mode, float pixels) {
    EXPECT_TRUE(line_.Setup("rope.png", mode, 0.01f));
    line_.capped = true;
    line_.width = 0.0f;
    line_.SetEnds({100.0f / 800.0f, 0.5f}, {(100.0f + pixels) / 800.0f, 0.5f});
    return line_;
  }

  // The pieces' spans along the line, in pixels.
  std::vector<float> Spans(float pixels, int32_t mode) {
    std::vector<vfx::LinePiece> pieces;
    Line(mode, pixels).BuildPieces(pieces, {0, 0}, 1.0f);
    std::vector<float> out;
    for (const vfx::LinePiece& p : pieces) out.push_back(p.length * 600.0f);
    return out;
  }

  vfx::VFXTexturedLine line_;
};

void ExpectSpans(const std::vector<float>& got, const std::vector<float>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.01f) << what << " piece " << i;
}

TEST_F(TexturedLineTest, EachModeLaysItsTableOfPieces) {
  ExpectSpans(Spans(100.0f, 0), {33.333f, 33.333f, 33.333f}, "mode 0: equal pieces");
  ExpectSpans(Spans(100.0f, 1), {36.0f, 32.0f, 32.0f}, "mode 1: the odd piece first");
  ExpectSpans(Spans(100.0f, 2), {32.0f, 32.0f, 36.0f}, "mode 2: the odd piece last");
  // Pieces run end to end along the line, centred on their stretch, turned
  // to its direction.
  std::vector<vfx::LinePiece> pieces;
  Line(1, 100.0f).BuildPieces(pieces, {0, 0}, 1.0f);
  const float centres[] = {118.0f, 152.0f, 184.0f};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(pieces[i].centreX * 800.0f, centres[i], 0.01f);
    EXPECT_NEAR(pieces[i].centreY, 0.5f, 1e-6f);
    EXPECT_NEAR(pieces[i].angle, 270.0f, 1e-3f) << "atan2 (1, 0) + 180";
  }
  // The view and the scale move and stretch the line.
  Line(0, 100.0f).BuildPieces(pieces, {0.0625f, 0.0f}, 2.0f);
  ASSERT_FALSE(pieces.empty());
  EXPECT_NEAR(pieces[0].centreX * 800.0f, 100.0f + 200.0f / static_cast<float>(pieces.size()) / 2.0f, 0.01f);
}

TEST_F(TexturedLineTest, AShortLineIsOnePieceOverItsWholeLengthInEveryMode) {
  for (int32_t mode : {0, 1, 2}) {
    ExpectSpans(Spans(20.0f, mode), {20.0f}, "shorter than one piece");
    // Between one and two pieces long: one piece, and in mode 2 it reaches
    // the line's end too.
    ExpectSpans(Spans(50.0f, mode), {50.0f}, "one and a half pieces");
  }
}

TEST_F(TexturedLineTest, NothingIsLaidForATinyImageOrALineUnderHalfItsWidth) {
  ASSERT_TRUE(line_.Setup("dot.png", 0, 0.01f));
  line_.SetEnds({0.1f, 0.5f}, {0.9f, 0.5f});
  std::vector<vfx::LinePiece> pieces;
  line_.BuildPieces(pieces, {0, 0}, 1.0f);
  EXPECT_TRUE(pieces.empty()) << "an image 1 pixel long";
  ASSERT_TRUE(line_.Setup("rope.png", 0, 0.01f));
  line_.capped = true;
  line_.BuildPieces(pieces, {0, 0}, 1.0f);
  EXPECT_FALSE(pieces.empty());
  line_.width = 0.04f;  // a cap of 32 pixels leaves pieces of 0
  line_.BuildPieces(pieces, {0, 0}, 1.0f);
  EXPECT_TRUE(pieces.empty()) << "under 2 pixels plus the cap";
  // A line of 3 pixels under a drawn width of 8: nothing, except mode 3.
  line_.capped = false;
  line_.width = 0.01f;
  line_.SetEnds({0.5f, 0.5f}, {0.5f + 3.0f / 800.0f, 0.5f});
  line_.BuildPieces(pieces, {0, 0}, 1.0f);
  EXPECT_TRUE(pieces.empty());
  Device().ClearRecord();
  line_.Render({0, 0}, 1.0f);
  EXPECT_TRUE(Draws().empty());
  ASSERT_TRUE(line_.Setup("rope.png", 3, 0.01f));
  Device().ClearRecord();
  line_.Render({0, 0}, 1.0f);
  EXPECT_EQ(Draws().size(), 1u) << "the strip draws it anyway";
}

TEST_F(TexturedLineTest, UncappedPiecesCoverWholePixelsAndCappedOnesOverlapByAWidth) {
  ASSERT_TRUE(line_.Setup("rope.png", 0, 0.005f));  // a cap would be 4 pixels
  line_.SetEnds({100.0f / 800.0f, 300.25f / 600.0f}, {200.0f / 800.0f, 300.25f / 600.0f});
  std::vector<vfx::LinePiece> pieces;
  line_.BuildPieces(pieces, {0, 0}, 1.0f);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_NEAR(pieces[0].length * 600.0f, 34.0f, 1e-3f) << "ceil(0.25 + 33.33)";
  EXPECT_NEAR(pieces[0].width, 0.01f, 1e-7f) << "twice the half width";
  line_.capped = true;  // pieces of 32 - 4 = 28 pixels, each 4 longer
  line_.BuildPieces(pieces, {0, 0}, 1.0f);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_NEAR(pieces[0].length * 600.0f, 100.0f / 3.0f + 4.0f, 1e-3f);
}

TEST_F(TexturedLineTest, SetupKeepsModeAndWidthWhenTheImageIsMissingAndDefaultsTheWidth) {
  vfx::VFXTexturedLine line;
  EXPECT_EQ(line.GetMode(), 0);
  ExpectVec(line.GetFrom(), 0.25f, 0.25f);
  ExpectVec(line.GetTo(), 0.75f, 0.75f);
  EXPECT_FLOAT_EQ(line.width, 0.01f);
  ASSERT_TRUE(line.Setup("rope.png", 2, 0.0f));
  EXPECT_EQ(line.GetMode(), 2);
  EXPECT_FLOAT_EQ(line.width, 8.0f / 800.0f) << "half the image's width";
  EXPECT_FALSE(line.Setup("missing.png", 3, 0.5f));
  EXPECT_EQ(line.GetMode(), 2);
  EXPECT_FLOAT_EQ(line.width, 8.0f / 800.0f);
}

TEST_F(TexturedLineTest, RenderDrawsEachPieceTurnedAndTheStripStretchedWithSnapOff) {
  Line(0, 100.0f);
  line_.colour = 0xC0FFFFFFu;
  SetPixelSnap(true);
  Device().ClearRecord();
  line_.Render({0, 0}, 1.0f);
  EXPECT_TRUE(IsPixelSnap()) << "restored";
  ASSERT_EQ(Draws().size(), 3u);
  EXPECT_EQ(Draws()[0].Vertex(0).color, 0xC0FFFFFFu);
  // The strip runs from end to end, the texture stretched along it.
  ASSERT_TRUE(line_.Setup("rope.png", 3, 0.01f));
  line_.SetEnds({0.25f, 0.5f}, {0.75f, 0.5f});
  Device().ClearRecord();
  line_.Render({0.125f, 0.0f}, 2.0f);
  ASSERT_EQ(Draws().size(), 1u);
  const pg::RecordedDraw& d = Draws()[0];
  EXPECT_EQ(d.vertexCount, 6u);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (uint32_t i = 0; i < 6; ++i) {
    minX = std::min(minX, d.Vertex(i).x);
    maxX = std::max(maxX, d.Vertex(i).x);
    minY = std::min(minY, d.Vertex(i).y);
    maxY = std::max(maxY, d.Vertex(i).y);
  }
  EXPECT_NEAR(maxX - minX, 800.0f, 1.0f) << "(0.75 - 0.25) x 2 of the screen";
  EXPECT_NEAR(minX, 200.0f, 1.0f);
  EXPECT_NEAR(maxY - minY, 2.0f * 0.02f * 800.0f, 1.0f) << "twice the half width, times the scale";
}

}  // namespace
