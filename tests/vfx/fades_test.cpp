// The named fades through the recording device: the registry, the quad
// rules, and every fade drawing nothing at progress 0, covering its
// rectangle exactly and opaquely with the picture in place at 1, and
// showing more at three quarters than at a quarter.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "ui/widgets/ui_effects.h"
#include "vfx/vfx_fades.h"
#include "vfx_fixture.h"

namespace {

namespace pg = platform::gfx;
using math::Vec2;
using vfx_test::Triangle;

// The order matters: the registry test compares each entry with the name at the same index.
const char* const kNames[] = {
    "Alpha",          "Zoom",           "SlideRight",      "SlideLeft",        "SlideDown",       "SlideUp",
    "PanRight",       "PanLeft",        "PanDown",         "PanUp",            "CurtainRight",    "CurtainLeft",
    "CurtainDown",    "CurtainUp",      "SliceDownRight",  "SliceDownLeft",    "SliceDownRandom", "SliceUpRight",
    "SliceUpLeft",    "SliceUpRandom",  "SliceCrossRight", "SliceCrossLeft",   "SliceRightDown",  "SliceRightUp",
    "SliceRightRandom", "SliceLeftDown", "SliceLeftUp",    "SliceLeftRandom",  "SliceCrossDown",  "SliceCrossUp",
    "BoxRight",       "BoxLeft",        "BoxDown",         "BoxUp",            "BoxOutRight",     "BoxOutLeft",
    "BoxOutDown",     "BoxOutUp"};

// The target: a quarter of the screen's area in its middle, 400 x 300
// pixels from (200, 150); the picture's texture corners (0.2, 0.1)-(0.6, 0.9).
const Vec2 kPos(0.25f, 0.25f), kSize(0.5f, 0.5f), kUv0(0.2f, 0.1f), kUv1(0.6f, 0.9f);

// Gives each fade test a way to build a fade by name and to read back, as plain triangles, what it
// draws into the target rectangle.
class FadeTest : public vfx_test::VfxTest {
 protected:
  // The factory returns a raw pointer and the caller takes ownership. An unknown name gives an
  // empty pointer, so tests check it before use.
  std::unique_ptr<vfx::Fade> Make(const char* name, int32_t columns = 8, int32_t rows = 6) {
    return std::unique_ptr<vfx::Fade>(vfx::FadeFactory::Instance().Create(name, columns, rows));
  }
  // The triangles a fade draws at the progress.
  std::vector<Triangle> DrawAt(vfx::Fade& fade, float progress) {
    // Without clearing, the triangles of an earlier progress would be counted again, and the tests
    // that draw one fade twice would compare sums.
    Device().ClearRecord();
    fade.Draw(progress, kPos, kSize, kUv0, kUv1);
    std::vector<Triangle> all;
    for (const pg::RecordedDraw& d : Draws()) {
      EXPECT_EQ(d.type, pg::PrimitiveType::kTriangleList);
      // Triangles keep the order in which they were drawn, so the two of one quad stay next to
      // each other; the coverage test relies on that.
      for (const Triangle& t : vfx_test::TrianglesOf(d)) all.push_back(t);
    }
    return all;
  }
};

// Takes the sign of the point against each of the three edges. All of one sign means inside,
// whichever way the triangle winds, and a point exactly on an edge counts as inside. For (0,0),
// (1,0), (0,1) and the point (0.25, 0.25) the values are 0.25, 0.5 and 0.25.
bool Inside(const Triangle& t, float x, float y) {
  auto edge = [&](int a, int b) {
    return (t.v[b].x - t.v[a].x) * (y - t.v[a].y) - (t.v[b].y - t.v[a].y) * (x - t.v[a].x);
  };
  const float e0 = edge(0, 1), e1 = edge(1, 2), e2 = edge(2, 0);
  return (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
}

// Opacity-weighted area of what is drawn.
double Shown(const std::vector<Triangle>& triangles) {
  double sum = 0;
  for (const Triangle& t : triangles) {
    // The mean of the three corner alphas as a fraction, since 765 is 3 x 255. A 400 x 300
    // rectangle with alpha 127 at every corner counts as about 59765 of its 120000 square pixels.
    const double alpha = (vfx_test::AlphaOf(t.v[0].color) + vfx_test::AlphaOf(t.v[1].color) +
                          vfx_test::AlphaOf(t.v[2].color)) / 765.0;
    // The sign of the area only tells the winding, so it is dropped; otherwise triangles wound in
    // opposite ways would cancel out.
    sum += std::fabs(vfx_test::SignedArea(t)) * alpha;
  }
  return sum;
}

TEST_F(FadeTest, TheRegistryHoldsTheThirtyEightFadesInOrderWithoutRegardToCase) {
  vfx::FadeFactory& factory = vfx::FadeFactory::Instance();
  ASSERT_EQ(factory.Count(), 38);
  for (int i = 0; i < 38; ++i) EXPECT_STREQ(factory.GetNameAt(i), kNames[i]) << i;
  std::unique_ptr<vfx::Fade> lower = Make("slideright");
  ASSERT_TRUE(lower);
  // Checks that the name leads to the right class with the right settings, not just to some fade.
  auto* slide = dynamic_cast<vfx::SlideFade*>(lower.get());
  ASSERT_NE(slide, nullptr);
  EXPECT_EQ(slide->dirX, 0);
  EXPECT_EQ(slide->dirY, 4);
  EXPECT_TRUE(slide->alphaRamp);
  EXPECT_FALSE(Make("Wobble"));
  // The refused call passes a null creator; had it replaced the entry, the later tests could no
  // longer make "Alpha".
  EXPECT_FALSE(factory.Register("Alpha", nullptr)) << "a second registration is ignored";
  std::set<std::string> kinds;
  for (int i = 0; i < 200; ++i) {
    std::unique_ptr<vfx::Fade> f(factory.CreateRandom(8, 6));
    ASSERT_TRUE(f);
    const vfx::Fade& made = *f;
    // typeid on a reference to a polymorphic object gives the class the object was made as, not
    // Fade. Many names share a class, so the set grows far more slowly than the list of names.
    kinds.insert(typeid(made).name());
  }
  EXPECT_EQ(kinds.size(), 7u) << "every kind turns up at random";
}

TEST_F(FadeTest, StripAndBoxCountsComeFromTheGridRaisedToTwo) {
  struct Case {
    const char* name;
    int32_t columns, rows;
    size_t pieces;
  };
  // Curtains and slices that move sideways or across count columns or rows, and boxes count both:
  // 8 x 6 = 48. A count below 2 becomes 2, so 1 column gives 2 strips, 0 rows give 2, and a 1 x 1
  // grid gives 2 x 2 = 4 boxes.
  const Case cases[] = {{"CurtainRight", 8, 6, 8}, {"CurtainDown", 8, 6, 6}, {"SliceCrossUp", 8, 6, 6},
                        {"BoxRight", 8, 6, 48},    {"CurtainRight", 1, 6, 2}, {"SliceRightDown", 8, 0, 2},
                        {"BoxOutUp", 1, 1, 4}};
  for (const Case& c : cases) {
    std::unique_ptr<vfx::Fade> fade = Make(c.name, c.columns, c.rows);
    // Strips and boxes share the base class that holds the quads, so one cast serves for all the
    // cases; a fade of another kind would give null here.
    auto* pieces = dynamic_cast<vfx::BaseQuadsFade*>(fade.get());
    ASSERT_NE(pieces, nullptr) << c.name;
    EXPECT_EQ(pieces->quads.size(), c.pieces) << c.name << " " << c.columns << "x" << c.rows;
  }
}

TEST_F(FadeTest, EveryFadeShowsNothingAtTheStartAndExactlyThePictureAtTheEnd) {
  for (const char* name : kNames) {
    std::unique_ptr<vfx::Fade> fade = Make(name);
    ASSERT_TRUE(fade) << name;
    // Nothing may be submitted at all; even a fully transparent quad would count as a draw.
    EXPECT_TRUE(DrawAt(*fade, 0.0f).empty()) << name << " draws at progress 0";
    const std::vector<Triangle> end = DrawAt(*fade, 1.0f);
    ASSERT_FALSE(end.empty()) << name;
    for (const Triangle& t : end)
      for (const pg::RecordedVertex& v : t.v) {
        ASSERT_EQ(vfx_test::AlphaOf(v.color), 255u) << name << " is not opaque at the end";
        // The picture in place: each corner shows the texel under it.
        const float fx = (v.x + 0.5f - 200.0f) / 400.0f, fy = (v.y + 0.5f - 150.0f) / 300.0f;
        // A vertex at x = 399.5 is half way across: (399.5 + 0.5 - 200) / 400 = 0.5, so its u must
        // be 0.2 + 0.4 x 0.5 = 0.4.
        ASSERT_NEAR(v.u, kUv0.x + (kUv1.x - kUv0.x) * fx, 1e-4f) << name;
        ASSERT_NEAR(v.v, kUv0.y + (kUv1.y - kUv0.y) * fy, 1e-4f) << name;
      }
    // Every pixel centre of the rectangle covered exactly once, none outside.
    int wrong = 0;
    // Samples every fifth pixel, starting and ending a little outside the rectangle so that
    // overhang shows too. The vertices are shifted by half a pixel, so the edges of the rectangle
    // fall between whole numbers and no sample lies on them.
    for (int py = 140; py < 460; py += 5)
      for (int px = 192; px < 610; px += 5) {
        int covers = 0;
        // Steps two triangles at a time. A sample on the diagonal lies in both halves of a quad,
        // and counting triangles would report it as covered twice.
        for (size_t i = 0; i < end.size(); i += 2) {
          // Each quad's two triangles share an edge: count the quad once.
          covers += (Inside(end[i], static_cast<float>(px), static_cast<float>(py)) ||
                     Inside(end[i + 1], static_cast<float>(px), static_cast<float>(py)))
                        ? 1
                        : 0;
        }
        const bool inRect = px >= 200 && px < 600 && py >= 150 && py < 450;
        // A gap gives 0 and an overlap gives 2 inside the rectangle, and both count as wrong;
        // outside it any cover is wrong. Counting first gives one message for each fade instead of
        // one for each pixel.
        wrong += covers != (inRect ? 1 : 0) ? 1 : 0;
      }
    EXPECT_EQ(wrong, 0) << name << " does not tile its rectangle";
  }
}

TEST_F(FadeTest, EveryFadeShowsMoreAtThreeQuartersThanAtAQuarter) {
  for (const char* name : kNames) {
    std::unique_ptr<vfx::Fade> fade = Make(name);
    // Both amounts come from the same fade object, so a fade with shuffled strips is compared with
    // itself in one order. Opacity is weighed in because a fade may show more by growing more
    // opaque without covering more.
    const double quarter = Shown(DrawAt(*fade, 0.25f)), threeQuarters = Shown(DrawAt(*fade, 0.75f));
    EXPECT_GT(quarter, 0.0) << name;
    EXPECT_LT(quarter, threeQuarters) << name;
  }
}

TEST_F(FadeTest, WipesUncoverFromTheirEdgeAndPansCarryThePictureIn) {
  // At a quarter the quad covers half the rectangle: x = 2p - 1 = -0.5.
  struct Case {
    const char* name;
    float left, right;  // pixel columns covered
    float u0;           // the texture's u at the quad's left edge
  };
  // The picture's u runs from 0.2 to 0.6, so its middle is 0.4. A slide uncovers a picture that
  // stays still: from pixel 400 it shows u from 0.4. A pan moves the picture along with the quad,
  // so the part that enters first is the side that leads.
  const Case cases[] = {
      {"SlideRight", 200, 400, 0.2f},  // the left half, picture in place
      {"SlideLeft", 400, 600, 0.4f},   // the right half, in place
      {"PanRight", 200, 400, 0.4f},    // the left half shows the picture's right half
      {"PanLeft", 400, 600, 0.2f},
  };
  for (const Case& c : cases) {
    std::unique_ptr<vfx::Fade> fade = Make(c.name);
    const std::vector<Triangle> t = DrawAt(*fade, 0.25f);
    // These fades draw a single quad, so two triangles are the whole picture.
    ASSERT_EQ(t.size(), 2u) << c.name;
    float minX = 1e9f, maxX = -1e9f, uAtLeft = 0;
    for (const Triangle& tri : t)
      for (const pg::RecordedVertex& v : tri.v) {
        maxX = std::max(maxX, v.x);
        // The first vertex at the smallest x is enough, since both corners on the left edge have
        // the same u.
        if (v.x < minX) {
          minX = v.x;
          uAtLeft = v.u;
        }
      }
    EXPECT_FLOAT_EQ(minX + 0.5f, c.left) << c.name;
    EXPECT_FLOAT_EQ(maxX + 0.5f, c.right) << c.name;
    EXPECT_NEAR(uAtLeft, c.u0, 1e-5f) << c.name;
  }
}

TEST_F(FadeTest, BoxesComeRowByRowFromTheirSide) {
  struct Case {
    const char* name;
    bool fromBottom;
  };
  for (const Case& c : {Case{"BoxUp", true}, Case{"BoxOutUp", true}, Case{"BoxDown", false}, Case{"BoxOutDown", false}}) {
    std::unique_ptr<vfx::Fade> fade = Make(c.name);
    // At a quarter, rows 0..2 of the sequence have started (2p - k/5 > 0).
    const std::vector<Triangle> t = DrawAt(*fade, 0.25f);
    ASSERT_FALSE(t.empty()) << c.name;
    for (const Triangle& tri : t)
      for (const pg::RecordedVertex& v : tri.v) {
        // Turns a vertex into a row number from the top, with fractions: y = 299.5 gives 3.0, the
        // line between the third and the fourth row.
        const float row = (v.y + 0.5f - 150.0f) / 50.0f;  // six rows of 50 pixels
        // From the bottom the started rows are 5, 4 and 3, whose top edge is at 3.0; from the top
        // they are 0, 1 and 2, which end at 3.0. Both limits leave 0.6 of a row for boxes that are
        // not yet in place.
        if (c.fromBottom) EXPECT_GE(row, 2.4f) << c.name;
        else EXPECT_LE(row, 3.6f) << c.name;
      }
  }
}

TEST_F(FadeTest, ShuffledStripsAreEachDrawnOnce) {
  for (const char* name : {"SliceDownRandom", "SliceUpRandom", "SliceRightRandom", "SliceLeftRandom"}) {
    bool shuffled = false;
    // A shuffle can by chance leave the strips sorted, so four fades are made and one that is out
    // of order is enough.
    for (int round = 0; round < 4; ++round) {
      std::unique_ptr<vfx::Fade> fade = Make(name, 12, 9);
      auto* slices = dynamic_cast<vfx::BaseSliceFade*>(fade.get());
      ASSERT_NE(slices, nullptr);
      // When horizontal is 0 the strips stand side by side and are told apart by x; otherwise they
      // are stacked and told apart by y.
      const bool vertical = slices->horizontal == 0;
      const float d = 1.0f / static_cast<float>(slices->quads.size());
      std::vector<int> seen(slices->quads.size(), 0);
      std::vector<int> order;
      for (const vfx::FadeQuad& q : slices->quads) {
        // Turns a position back into a strip number. Rounding takes up float error: with 12
        // strips, 0.25 / (1/12) is 3 even if the division lands just below it.
        const int strip = static_cast<int>(std::lround((vertical ? q.x : q.y) / d));
        ASSERT_GE(strip, 0);
        ASSERT_LT(strip, static_cast<int>(seen.size()));
        ++seen[static_cast<size_t>(strip)];
        order.push_back(strip);
      }
      // There are as many quads as strips, so a strip used twice would leave another at 0 and the
      // number of ones would fall short.
      EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), static_cast<long>(seen.size())) << name;
      shuffled = shuffled || !std::is_sorted(order.begin(), order.end());
      EXPECT_EQ(DrawAt(*fade, 1.0f).size(), 2 * seen.size()) << name;
    }
    EXPECT_TRUE(shuffled) << name << " never left its order";
  }
}

TEST_F(FadeTest, AQuadIsSkippedOutsideItsRectangleWithoutSizeOrWithoutOpacity) {
  struct Case {
    const char* what;
    vfx::FadeQuad quad;
    bool drawn;
  };
  auto quad = [](float x, float y, float w, float h) {
    vfx::FadeQuad q;
    q.x = x;
    q.y = y;
    q.w = w;
    q.h = h;
    return q;
  };
  vfx::FadeQuad corners = quad(0, 0, 1, 1);
  // With uniformAlpha off each corner has its own opacity, and one corner above 0 is enough for
  // the quad to be drawn.
  corners.uniformAlpha = false;
  corners.alpha[0] = corners.alpha[1] = corners.alpha[2] = 0.0f;
  corners.alpha[3] = 0.5f;
  vfx::FadeQuad clear = corners;
  clear.alpha[3] = 0.0f;
  vfx::FadeQuad uniformClear = quad(0, 0, 1, 1);
  // uniformAlpha is left as it was, so the 1 in the second entry must have no effect.
  uniformClear.alpha[0] = 0.0f;
  uniformClear.alpha[1] = 1.0f;
  // The limits are exclusive: a quad whose right edge is exactly at 0 is still submitted, while
  // one that ends at -1 is not. Sizes of 0 or less are skipped whatever the position.
  const Case cases[] = {
      {"whole", quad(0, 0, 1, 1), true},          {"no width", quad(0, 0, 0, 1), false},
      {"negative height", quad(0, 0, 1, -1), false}, {"right of it", quad(1.01f, 0, 1, 1), false},
      {"below it", quad(0, 1.01f, 1, 1), false},  {"left of it", quad(-2, 0, 1, 1), false},
      {"above it", quad(0, -1.5f, 1, 1), false},  {"touching the left edge", quad(-1, 0, 1, 1), true},
      {"one corner visible", corners, true},      {"no corner visible", clear, false},
      {"uniform: only the first alpha counts", uniformClear, false},
  };
  for (const Case& c : cases) {
    Device().ClearRecord();
    vfx::DrawFadeQuad(c.quad, kPos, kSize, kUv0, kUv1);
    EXPECT_EQ(Draws().size(), c.drawn ? 1u : 0u) << c.what;
  }
  // A corner opacity goes to its own corner: bottom-left is the fourth.
  Device().ClearRecord();
  vfx::DrawFadeQuad(corners, kPos, kSize, kUv0, kUv1);
  // The rectangle's middle is at (400, 300) pixels, so x < 300 and y > 300 pick out only its
  // bottom-left corner. An opacity of 0.5 is 127.5 of 255, cut down to 127.
  for (const Triangle& t : vfx_test::TrianglesOf(Draws().back()))
    for (const pg::RecordedVertex& v : t.v)
      EXPECT_EQ(vfx_test::AlphaOf(v.color), v.x < 300 && v.y > 300 ? 127u : 0u) << v.x << "," << v.y;
}

TEST_F(FadeTest, AnOverhangingQuadShowsTheImageUnderItOrLosesWhatIsCutOff) {
  // Half off the left edge, three quarters wide.
  vfx::FadeQuad q;
  // The quad runs from -0.5 to 0.25 of the screen, so only the last 0.25, or 200 of 800 pixels, is
  // visible.
  q.x = -0.5f;
  q.w = 0.75f;
  for (bool window : {true, false}) {
    q.uvFromRect = window;
    Device().ClearRecord();
    vfx::DrawFadeQuad(q, {0, 0}, {1, 1}, {0, 0}, {1, 1});
    // The start values lie outside the range of the texture coordinates, so the first vertex
    // replaces them.
    float minU = 2, maxU = -1, maxX = 0;
    for (const Triangle& t : vfx_test::TrianglesOf(Draws().back()))
      for (const pg::RecordedVertex& v : t.v) {
        minU = std::min(minU, v.u);
        maxU = std::max(maxU, v.u);
        maxX = std::max(maxX, v.x + 0.5f);
      }
    EXPECT_FLOAT_EQ(maxX, 200.0f) << "a quarter of the screen shows";
    // A window shows the picture under it (0..0.25); a quad carrying its
    // region (0..1) loses the 0.5 cut off on the left: 0.5..1.
    EXPECT_FLOAT_EQ(minU, window ? 0.0f : 0.5f);
    EXPECT_FLOAT_EQ(maxU, window ? 0.25f : 1.0f);
  }
}

TEST_F(FadeTest, QuadHelpersScaleAboutThePivotAndClampOpacity) {
  vfx::FadeQuad q;
  // Each edge keeps its distance from the pivot times the scale: x = 0.5 + (0 - 0.5) x 0.5 = 0.25
  // and y = 0.5 + (0 - 0.5) x 2 = -0.5. The scaled quad may reach outside 0..1.
  vfx::ScaleFadeQuad(q, {0.5f, 2.0f}, {0.5f, 0.5f});
  EXPECT_FLOAT_EQ(q.x, 0.25f);
  EXPECT_FLOAT_EQ(q.w, 0.5f);
  EXPECT_FLOAT_EQ(q.y, -0.5f);
  EXPECT_FLOAT_EQ(q.h, 2.0f);
  vfx::SetFadeQuadAlpha(q, 1.7f);
  EXPECT_FLOAT_EQ(q.alpha[0], 1.0f);
  vfx::SetFadeQuadCornerAlpha(q, 2, -1.0f);
  EXPECT_FLOAT_EQ(q.alpha[2], 0.0f);
  vfx::SetFadeQuadCornerAlpha(q, 4, 0.5f);  // no such corner
  // Sweeping right and down at 0.75: 1 behind, 0.5 on the leading corners.
  vfx::SetFadeQuadSweepAlpha(q, 0.75f, 0, 0);
  EXPECT_FALSE(q.uniformAlpha);
  EXPECT_FLOAT_EQ(q.alpha[0], 1.0f);
  EXPECT_FLOAT_EQ(q.alpha[1], 0.5f);
  EXPECT_FLOAT_EQ(q.alpha[2], 0.5f);
  EXPECT_FLOAT_EQ(q.alpha[3], 0.5f);
  // Direction 1 sweeps in from the right, and 4 leaves the vertical out, as in SlideRight's dirY.
  // At 0.25 the right corners get 0.5 and the left ones -0.5, raised to 0.
  vfx::SetFadeQuadSweepAlpha(q, 0.25f, 1, 4);
  EXPECT_FLOAT_EQ(q.alpha[0], 0.0f);
  EXPECT_FLOAT_EQ(q.alpha[1], 0.5f);
  EXPECT_FLOAT_EQ(q.alpha[3], 0.0f);
}

TEST_F(FadeTest, TheToolkitsFadeRegistryGetsTheNamedFades) {
  vfx::RegisterFadesWithToolkit();
  EXPECT_EQ(ui::GetFadeCount(), 38);
  // The toolkit hands back a creator and not a fade; it is called below with columns and rows, and
  // the caller owns the result.
  ui::FadeCreator creator = ui::FindFade("boxup");
  ASSERT_NE(creator, nullptr);
  std::unique_ptr<ui::UIFade> fade(creator(8, 6));
  auto* boxes = dynamic_cast<vfx::BoxSlideFade*>(fade.get());
  ASSERT_NE(boxes, nullptr);
  EXPECT_TRUE(boxes->byRow);
  // The vertical order is 1, which for BoxUp means that the rows start at the bottom.
  EXPECT_EQ(boxes->yOrder, 1);
  EXPECT_EQ(boxes->quads.size(), 48u);
  // The toolkit's registry outlives the test, so the names are taken out again by registering
  // null. Reaching 0 also shows that it held no name outside the list.
  for (const char* name : kNames) ui::RegisterFade(name, nullptr);
  EXPECT_EQ(ui::GetFadeCount(), 0);
}

}  // namespace
