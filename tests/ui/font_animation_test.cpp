// Font animations: the kinds by name, their parameters, and what each does
// to the glyph quads over time (start delays glyph by glyph, rounds, the
// pause between rounds, finishing, reversed and inverted orders).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "gfx/screen_vertex.h"
#include "ui/fonts/font_animation.h"

namespace {

using Record = FontAnimGlyphBase::GlyphAnim;

// The six vertices of a glyph quad from (x, y) of size w x h.
std::vector<ScreenVertex> Quad(float x, float y, float w = 10.0f, float h = 20.0f) {
  // Screen y grows downwards, so y + h is the bottom edge. The tests read corners by this order:
  // index 0 is bottom-left, 1 top-left and 2 bottom-right, and changing it would make their
  // numbers mean other corners.
  const ScreenVertex bl{x, y + h, 0, 1, 0xFFFFFFFFu, 0, 1}, tl{x, y, 0, 1, 0xFFFFFFFFu, 0, 0},
      br{x + w, y + h, 0, 1, 0xFFFFFFFFu, 1, 1}, tr{x + w, y, 0, 1, 0xFFFFFFFFu, 1, 0};
  return {bl, tl, br, tr, br, tl};
}

// The text is set before the parameters are read, and the caller owns the result. A kind the
// factory does not know gives null, which is passed on without touching it.
std::unique_ptr<FontAnimation> Make(const char* kind, const std::string& params, std::u16string_view text = u"abc") {
  std::unique_ptr<FontAnimation> a(FontAnimation::Create(kind, params));
  if (a) {
    a->SetText(text);
    a->ReadParams();
  }
  return a;
}

// Draws glyph k at (10 k, 100) through the animation; the quad as changed.
std::vector<ScreenVertex> Draw(FontAnimation& a, int32_t k) {
  // Each call starts from a fresh quad, so the result shows the offset at this moment and nothing
  // adds up between draws. The first draw of a glyph also gives it its record, which is why tests
  // draw before they tick.
  std::vector<ScreenVertex> q = Quad(10.0f * static_cast<float>(k), 100.0f);
  a.ApplyGlyph(nullptr, nullptr, nullptr, 0, k, q.data(), 6);
  return q;
}

// Vertex 1 is the top-left corner, at y = 100 when untouched. A glyph moved up to y = 92 gives a
// lift of 8, and one below its place would give a negative lift.
float Lift(FontAnimation& a, int32_t k) { return 100.0f - Draw(a, k)[1].y; }

TEST(FontAnimation, KindsAreMadeByNameWithoutRegardToCase) {
  // Five names but four classes: both flips are made as FontAnimFlip.
  EXPECT_EQ(FontAnimation::Factory().Count(), 5);
  EXPECT_NE(dynamic_cast<FontAnimBounce*>(Make("BOUNCE", "").get()), nullptr);
  EXPECT_NE(dynamic_cast<FontAnimDrop*>(Make("drop", "").get()), nullptr);
  EXPECT_NE(dynamic_cast<FontAnimScale*>(Make("Scale", "").get()), nullptr);
  EXPECT_NE(dynamic_cast<FontAnimFlip*>(Make("flip_h", "").get()), nullptr);
  EXPECT_NE(dynamic_cast<FontAnimFlip*>(Make("flip_v", "").get()), nullptr);
  EXPECT_EQ(Make("wobble", ""), nullptr);
}

TEST(FontAnimation, ParametersAndTheirDefaults) {
  auto bounce = Make("bounce", "");
  auto* b = static_cast<FontAnimBounce*>(bounce.get());
  EXPECT_FLOAT_EQ(b->GetTime(), 0.33f);
  EXPECT_FLOAT_EQ(b->GetDelay(), 0.4f);
  EXPECT_TRUE(b->Repeats());
  EXPECT_FLOAT_EQ(b->GetHeight(), 8.0f);
  // A negative remaining time marks a counter that is not running. The repeat delay below already
  // holds its length of 1 s but stays idle until a round ends.
  EXPECT_LT(b->GetStartDelay().remaining, 0.0f) << "no start delay unless asked";
  EXPECT_FLOAT_EQ(b->GetRepeatDelay().start, 1.0f);
  EXPECT_LT(b->GetRepeatDelay().remaining, 0.0f);
  for (const char* time : {"time[1]", "time[1.0]"})
    EXPECT_FLOAT_EQ(static_cast<FontAnimGlyphBase*>(Make("bounce", time).get())->GetTime(), 1.0f) << time;
  auto other = Make("bounce", "height[4],startdelay[0.5],repeatdelay[2],norepeat,reverse,invert,delay[0.1]");
  auto* o = static_cast<FontAnimBounce*>(other.get());
  EXPECT_FLOAT_EQ(o->GetHeight(), 4.0f);
  EXPECT_FLOAT_EQ(o->GetStartDelay().start, 0.5f);
  EXPECT_FLOAT_EQ(o->GetStartDelay().remaining, 0.5f);
  EXPECT_FLOAT_EQ(o->GetRepeatDelay().start, 2.0f);
  EXPECT_FLOAT_EQ(o->GetDelay(), 0.1f);
  EXPECT_FALSE(o->Repeats());
  EXPECT_TRUE(o->IsReverse());
  EXPECT_TRUE(o->IsInvert());
  // A zero start delay counts as none: the counter is left idle, not set to run out on the first
  // tick.
  EXPECT_LT(static_cast<FontAnimGlyphBase*>(Make("bounce", "startdelay[0]").get())->GetStartDelay().remaining, 0.0f);
  EXPECT_FALSE(Make("drop", "")->Repeats());
  EXPECT_TRUE(Make("drop", "repeat")->Repeats());
  EXPECT_FLOAT_EQ(static_cast<FontAnimScale*>(Make("scale", "").get())->GetScale(), 1.2f);
  EXPECT_FLOAT_EQ(static_cast<FontAnimScale*>(Make("scale", "scale[2]").get())->GetScale(), 2.0f);
}

TEST(FontAnimation, BounceLiftsGlyphByGlyphAndRepeatsAfterASecond) {
  auto a = Make("bounce", "", u"abc");
  // Drawing all three glyphs first makes their records, so the ticks below have something to
  // advance.
  for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(Lift(*a, k), 0.0f);
  a->Tick(0.001f);  // glyph 0's zero start delay runs out
  // The tick that ends a delay does not move the glyph. Glyph 1 waits 0.4 * 0.33 = 0.132 s, which
  // is over after this tick, yet it still lies at 0 because the time left over is not carried into
  // its movement.
  a->Tick(0.165f);  // half of its 0.33 s
  EXPECT_NEAR(Lift(*a, 0), 8.0f, 0.01f) << "8 pixels up at mid-time";
  EXPECT_FLOAT_EQ(Lift(*a, 1), 0.0f) << "glyph 1 waits 0.132 s, then starts";
  a->Tick(0.165f);
  EXPECT_NEAR(Lift(*a, 0), 0.0f, 0.01f) << "landed";
  EXPECT_NEAR(Lift(*a, 1), 8.0f * std::sin(0.165f / 0.33f * 3.14159f), 0.01f);
  // The round ends when every glyph has landed; a second later the next begins.
  float t = 0.331f;
  bool paused = false;
  // The loop first waits for the pause to begin, then for it to run out. The limit of 3 s ends the
  // test if neither happens.
  while (t < 3.0f) {
    a->Tick(0.01f);
    t += 0.01f;
    const auto* base = static_cast<FontAnimGlyphBase*>(a.get());
    if (!base->GetRepeatDelay().IsExpired()) paused = true;
    if (paused && base->GetRepeatDelay().IsExpired()) break;
  }
  EXPECT_TRUE(paused);
  // The last glyph's start and round, then the pause (give or take the
  // ticks in which a counter runs out).
  EXPECT_GE(t, 0.264f + 0.33f + 1.0f);
  // Glyph 2 starts after 2 * 0.132 = 0.264 s, so the pause should end near 1.594 s. Each counter
  // can overrun by part of a tick, hence the upper limit of 1.744 s.
  EXPECT_LE(t, 0.264f + 0.33f + 1.0f + 0.15f);
  EXPECT_FALSE(a->IsFinished());
  // As in the first round, one tick uses up the zero start delay and only the next one moves the
  // glyph.
  a->Tick(0.01f);
  a->Tick(0.05f);
  EXPECT_GT(Lift(*a, 0), 0.5f) << "the first glyph rises again";
}

TEST(FontAnimation, WithoutRepeatTheAnimationFinishesOnceAndSaysSo) {
  // The callback is a lambda without captures, so it can reach the counter only because that is
  // static. It is set back to 0 in case the test runs more than once in a process.
  static int ends = 0;
  ends = 0;
  auto a = Make("bounce", "norepeat", u"ab");
  a->SetEndCallback([](FontAnimation*, uintptr_t user) { ends += static_cast<int>(user); }, 1);
  Draw(*a, 0);
  Draw(*a, 1);
  // Two seconds in all, while both glyphs have landed after about 0.132 + 0.33 = 0.462 s. The many
  // ticks after that show that the callback is not called again.
  for (int i = 0; i < 100; ++i) a->Tick(0.02f);
  EXPECT_TRUE(a->IsFinished());
  EXPECT_EQ(ends, 1);
}

TEST(FontAnimation, DropRevealsTheTextGlyphByGlyph) {
  // A drop runs once by default; repeat is needed here to reach the pause between rounds.
  auto a = Make("drop", "repeat", u"ab");
  EXPECT_EQ(Draw(*a, 0)[0].colour, 0u) << "hidden until its turn";
  EXPECT_EQ(Draw(*a, 1)[0].colour, 0u);
  a->Tick(0.001f);
  EXPECT_EQ(Draw(*a, 1)[0].colour, 0u) << "glyph 1 waits 0.132 s";
  a->Tick(0.165f);
  const auto q = Draw(*a, 0);
  EXPECT_EQ(q[0].colour, 0xFFFFFFFFu);
  EXPECT_NEAR(q[1].y, 100.0f * 0.5f, 0.1f) << "falling from the top of the screen";
  EXPECT_FLOAT_EQ(Draw(*a, 1)[1].y, 0.0f) << "its turn came: it starts at the top";
  // During the pause between rounds every glyph shows in place.
  for (int i = 0; i < 60 && static_cast<FontAnimGlyphBase*>(a.get())->GetRepeatDelay().IsExpired(); ++i)
    a->Tick(0.02f);
  ASSERT_FALSE(static_cast<FontAnimGlyphBase*>(a.get())->GetRepeatDelay().IsExpired());
  EXPECT_EQ(Draw(*a, 1)[0].colour, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(Draw(*a, 1)[1].y, 100.0f);
}

TEST(FontAnimation, ReverseRunsBackwardsExceptForBounce) {
  auto drop = Make("drop", "reverse", u"a");
  EXPECT_EQ(Draw(*drop, 0)[0].colour, 0xFFFFFFFFu) << "a reversed glyph is not hidden";
  drop->Tick(0.001f);
  drop->Tick(0.165f);
  EXPECT_NEAR(Draw(*drop, 0)[1].y, 50.0f, 0.1f);
  // 0.165 + 0.2 s is more than the 0.33 s of the run, so the glyph is held at the end of its path
  // and does not go past it.
  drop->Tick(0.2f);
  EXPECT_NEAR(Draw(*drop, 0)[1].y, 0.0f, 0.1f) << "risen to the top";
  auto bounce = Make("bounce", "reverse", u"a");
  Draw(*bounce, 0);
  bounce->Tick(0.001f);
  bounce->Tick(0.1f);
  EXPECT_NEAR(Lift(*bounce, 0), 8.0f * std::sin(0.1f / 0.33f * 3.14159f), 0.01f);
}

TEST(FontAnimation, InvertStartsFromTheEndOfTheText) {
  auto a = Make("bounce", "invert", u"0123456789");
  Draw(*a, 0);
  const auto* base = static_cast<FontAnimGlyphBase*>(a.get());
  // Glyph 0 of ten waits for the nine after it: 0.132 * 9 = 1.188 s. Glyph 1 waits 1.056 s, and
  // the last glyph would go first.
  EXPECT_NEAR(base->FindRecord(0)->startDelay.start, 0.4f * 0.33f * 9.0f, 1e-5f);
  Draw(*a, 1);
  EXPECT_NEAR(base->FindRecord(1)->startDelay.start, 0.4f * 0.33f * 8.0f, 1e-5f);
}

TEST(FontAnimation, ScaleGrowsAboutTheFirstDrawnQuadAndFlipsUnfold) {
  auto scale = Make("scale", "", u"a");
  Draw(*scale, 0);  // at (0, 100): centre (5, 110)
  scale->Tick(0.001f);
  scale->Tick(0.33f);
  std::vector<ScreenVertex> moved = Quad(50.0f, 100.0f);
  scale->ApplyGlyph(nullptr, nullptr, nullptr, 0, 0, moved.data(), 6);
  // The centre is kept from the first draw, so a quad drawn elsewhere also moves: its left edge
  // goes from 50 to 5 + 45 * 1.2 = 59. Scaling about its own centre would have given 49.
  EXPECT_NEAR(moved[1].x, 5.0f + (50.0f - 5.0f) * 1.2f, 0.01f) << "about the first quad's centre";
  EXPECT_NEAR(moved[1].y, 110.0f + (100.0f - 110.0f) * 1.2f, 0.01f);

  auto h = Make("flip_h", "", u"a");
  Draw(*h, 0);
  h->Tick(0.001f);
  h->Tick(0.165f);
  const auto qh = Draw(*h, 0);
  EXPECT_NEAR(qh[1].x, 2.5f, 0.01f) << "half unfolded about the middle";
  EXPECT_NEAR(qh[2].x, 7.5f, 0.01f);
  auto v = Make("flip_v", "", u"a");
  Draw(*v, 0);
  v->Tick(0.001f);
  v->Tick(0.165f);
  const auto qv = Draw(*v, 0);
  // The bottom edge at 120 stays put and half of the 20 pixels shows, so the top is at 110. The
  // horizontal flip above keeps the middle instead, closing in from both sides.
  EXPECT_NEAR(qv[1].y, 110.0f, 0.01f) << "half unfolded from the bottom edge";
  EXPECT_NEAR(qv[0].y, 120.0f, 0.01f);
}

TEST(FontAnimation, ANewTextStartsTheGlyphsOver) {
  auto a = Make("bounce", "", u"abc");
  Draw(*a, 0);
  Draw(*a, 1);
  auto* base = static_cast<FontAnimGlyphBase*>(a.get());
  a->SetText(u"ABC");
  // Texts are compared without regard to case, so the two records drawn so far survive and the
  // glyphs keep their progress.
  EXPECT_EQ(base->GetRecordCount(), 2) << "the same text in other case";
  a->SetText(u"abd");
  EXPECT_EQ(base->GetRecordCount(), 0);
}

}  // namespace
