// Floating text with a font that records what it draws: the slot pool, the
// queue, the fade and rise over a text's life, and the overlap test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/strman.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"
#include "vfx/simple_text_sfx.h"
#include "vfx_fixture.h"

namespace {

using math::Vec2;
using Slot = vfx::SimpleTextSFX::Slot;
using vfx_test::ExpectVec;

// Every character 0.01 wide, every text 0.05 high.
class RecordingFont : public Font {
 public:
  // Keeps its own copy of the text, because a string_view is only valid as long as the characters
  // it points to.
  struct Drawn {
    std::u16string text;
    Vec2 position;
    uint32_t colour;
  };
  RecordingFont() : Font("Floaty") {}
  void DrawTextW(std::u16string_view text, const Vec2& position, const Vec2& /*box*/, uint32_t /*flags*/,
                 uint32_t colour, bool) override {
    drawn.push_back({std::u16string(text), position, colour});
  }
  // The size depends only on the number of characters, which makes the expected positions easy to
  // work out: "gold" measures 0.04 x 0.05. The offset is always 0, so any shift in a drawn
  // position comes from the effect.
  void MeasureTextW(std::u16string_view text, const Vec2& /*box*/, Vec2* position, Vec2* size, uint32_t flags,
                    int32_t*) override {
    // Kept so that a test can check which alignment the effect asks for when it measures.
    measureFlags = flags;
    *position = {0, 0};
    *size = {0.01f * static_cast<float>(text.size()), 0.05f};
  }
  void BindTexture(bool) override {}
  std::vector<Drawn> drawn;
  uint32_t measureFlags = 0;
};

// Registers the recording font under the name the effects look up, and keeps a pointer to it to
// read what was drawn.
class FloatingTextTest : public vfx_test::VfxTest {
 protected:
  void SetUp() override {
    VfxTest::SetUp();
    // The fixture holds a plain pointer and never deletes the font; font_ must not be used once
    // RemoveFont has run.
    font_ = new RecordingFont();
    FontManager::Instance().Insert("Floaty", font_);
  }
  void TearDown() override {
    FontManager::Instance().RemoveFont("Floaty");
    VfxTest::TearDown();
  }
  // What one Render draws.
  std::vector<RecordingFont::Drawn> Frame(vfx::SimpleTextSFX& text, Vec2 origin = {0, 0}, float scale = 1.0f) {
    font_->drawn.clear();
    text.Render(origin, scale);
    return font_->drawn;
  }
  RecordingFont* font_ = nullptr;
};

TEST_F(FloatingTextTest, AFullPoolDropsNewTextsAndHandsSlotsOutRoundRobin) {
  vfx::SimpleTextSFX text("Floaty", 1.0f, 2, false, false);
  text.Add({0.2f, 0.2f}, u"first", 0xFFFFFFFFu);
  text.Update(0.5f);
  // The second text starts half a second after the first, so that later one can expire while the
  // other lives on.
  text.Add({0.4f, 0.4f}, u"second", 0xFFFFFFFFu);
  text.Add({0.6f, 0.6f}, u"third", 0xFFFFFFFFu);
  EXPECT_EQ(text.GetActiveCount(), 2);
  EXPECT_EQ(Frame(text).size(), 2u) << "the third was dropped";
  EXPECT_EQ(font_->measureFlags, Font::kNoAlign);
  text.Update(0.6f);  // the first has lived 1.1 s
  EXPECT_EQ(text.GetActiveCount(), 1);
  const std::vector<Slot>& slots = text.Slots();
  // Finds the slot by its text and does not assume where the pool begins. This works because an
  // expired slot keeps its text until it is used again, and because slots is a reference that
  // shows later changes.
  const size_t firstSlot = slots[0].text == u"first" ? 0 : 1;
  EXPECT_FALSE(slots[firstSlot].active);
  text.Add({0.6f, 0.6f}, u"fourth", 0xFFFFFFFFu);
  EXPECT_EQ(slots[firstSlot].text, u"fourth") << "the next text takes the freed slot";
  EXPECT_TRUE(slots[firstSlot].active);
  text.Add({0.6f, 0.6f}, u"", 0xFFFFFFFFu);
  EXPECT_EQ(text.GetActiveCount(), 2);
}

TEST_F(FloatingTextTest, ANewTextTakesTheFirstFreeSlotAfterTheLastOneHandedOut) {
  // With three slots the first text goes to slot 1, not slot 0, since the search begins one past a
  // last slot that starts at 0.
  vfx::SimpleTextSFX text("Floaty", 1.0f, 3, false, false);
  text.Add({0, 0}, u"x", 0xFFFFFFFFu);  // slot 1
  text.Add({0, 0}, u"y", 0xFFFFFFFFu);  // slot 2
  // Gives z a later start than x and y: after the next 0.5 they have lived 1.1 seconds and z only
  // 0.5.
  text.Update(0.6f);
  text.Add({0, 0}, u"z", 0xFFFFFFFFu);  // slot 0
  text.Update(0.5f);                     // x and y have gone
  text.Add({0, 0}, u"w", 0xFFFFFFFFu);  // slot 1
  text.Update(0.6f);                     // z has gone: slots 0 and 2 are free
  // Both 0 and 2 are free, and the last slot handed out was 1. A search from the front of the pool
  // would pick 0; one that goes on after the last pick finds 2.
  text.Add({0, 0}, u"v", 0xFFFFFFFFu);
  EXPECT_EQ(text.Slots()[2].text, u"v") << "after slot 1, not back at slot 0";
  EXPECT_FALSE(text.Slots()[0].active);
}

TEST_F(FloatingTextTest, ATextFadesOutOverItsLifeAndRisesHalfItsClimbMidway) {
  // The fade must be the same whether or not the text climbs, so both are checked in one loop.
  for (bool rises : {false, true}) {
    vfx::SimpleTextSFX text("Floaty", 2.0f, 4, rises, false);
    text.Add({0.5f, 0.5f}, u"gold", 0xFF102030u);  // 0.04 x 0.05
    std::vector<RecordingFont::Drawn> d = Frame(text);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].colour, 0xFF102030u) << "opaque at the start";
    // The given point is the middle of the text, while the font is handed its top-left corner: 0.5
    // - 0.04 / 2 = 0.48 and 0.5 - 0.05 / 2 = 0.475.
    ExpectVec(d[0].position, 0.48f, 0.475f);
    text.Update(0.5f);
    d = Frame(text);
    // A quarter of the 2 seconds has passed: 255 x 0.75 = 191.25, cut down to 191. The climb so
    // far is 0.025, half of what it reaches midway.
    EXPECT_EQ(d[0].colour >> 24, 191u) << "three quarters left";
    EXPECT_NEAR(d[0].position.y, rises ? 0.475f - 0.025f : 0.475f, 1e-6f);
    text.Update(0.5f);
    d = Frame(text);
    // Only the alpha byte changes: 127.5 is cut down to 127, or 0x7F, and the colour below it
    // stays as it was given.
    EXPECT_EQ(d[0].colour, 0x7F102030u) << "half alpha after half its life";
    EXPECT_NEAR(d[0].position.y, rises ? 0.475f - 0.05f : 0.475f, 1e-6f) << "climbed 0.05 midway";
    // Brings the age to 2.01 seconds, just past the life of 2, so the text must give up its slot
    // and not be drawn at zero alpha.
    text.Update(1.01f);
    EXPECT_TRUE(Frame(text).empty());
    EXPECT_EQ(text.GetActiveCount(), 0);
  }
}

TEST_F(FloatingTextTest, TextsAreDrawnAtTheViewAndScale) {
  vfx::SimpleTextSFX text("Floaty", 1.0f, 2, false, false);
  // At scale 2 the text measures 0.04 x 0.1, so half of it is 0.02 x 0.05. The expected position
  // comes to (0.76, 0.5).
  text.Add({0.5f, 0.5f}, u"ab", 0xFFFFFFFFu);  // 0.02 x 0.05
  const std::vector<RecordingFont::Drawn> d = Frame(text, {0.1f, 0.2f}, 2.0f);
  ASSERT_EQ(d.size(), 1u);
  // Anchor at scale 2: (0.5 - 0.02, 0.5 - 0.05); then (anchor - view) x 2.
  ExpectVec(d[0].position, (0.48f - 0.1f) * 2.0f, (0.45f - 0.2f) * 2.0f);
}

TEST_F(FloatingTextTest, AQueuedTextWaitsUnagedUntilItOverlapsNoVisibleText) {
  vfx::SimpleTextSFX text("Floaty", 1.0f, 4, false, true);
  text.Add({0.5f, 0.5f}, u"one", 0xFFFFFFFFu);
  EXPECT_EQ(Frame(text).size(), 1u) << "nothing to wait for";
  text.Add({0.5f, 0.5f}, u"two", 0xFFFFFFFFu);
  // Added after a text that is still waiting, but it overlaps nothing visible, so it is shown at
  // once; the queue does not hold back everything behind its first entry.
  text.Add({0.9f, 0.9f}, u"far", 0xFFFFFFFFu);
  std::vector<RecordingFont::Drawn> d = Frame(text);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].text, u"one");
  EXPECT_EQ(d[1].text, u"far");
  // The first text is 0.9 seconds old and still visible, however faint, so it still blocks the
  // second.
  text.Update(0.9f);
  EXPECT_EQ(Frame(text).size(), 2u) << "the second still waits";
  text.Update(0.2f);  // the first has gone; "far" has too
  d = Frame(text);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].text, u"two");
  // Its time in the queue was longer than its whole life of 1 second. Had it aged while waiting,
  // it would have expired unseen.
  EXPECT_EQ(d[0].colour, 0xFFFFFFFFu) << "it kept its whole life";
  text.Update(0.5f);
  EXPECT_EQ(Frame(text)[0].colour >> 24, 127u);
}

TEST_F(FloatingTextTest, BoxesOverlapHoweverTheyMeet) {
  vfx::SimpleTextSFX text("Floaty", 1.0f, 4, false, false);
  // A slot's position is the middle of its text, so the corner given here is moved by half the
  // size.
  auto box = [](float x, float y, float w, float h) {
    Slot s;
    s.active = true;
    s.position = {x + w / 2, y + h / 2};
    s.size = {w, h};
    return s;
  };
  struct Case {
    const char* what;
    Slot a, b;
    bool overlaps;
  };
  // Boxes that only touch count as overlapping; quarters are exact in binary, so that shared edge
  // really is equal on both sides. In the last case neither box has a corner inside the other, so
  // a test of corners alone would miss it.
  const Case cases[] = {
      {"apart", box(0, 0, 0.1f, 0.1f), box(0.2f, 0, 0.1f, 0.1f), false},
      {"sharing an edge", box(0, 0, 0.25f, 0.25f), box(0.25f, 0, 0.25f, 0.25f), true},
      {"one inside the other", box(0, 0, 0.4f, 0.4f), box(0.1f, 0.1f, 0.1f, 0.1f), true},
      {"over the top-right corner only", box(0, 0.1f, 0.2f, 0.2f), box(0.15f, 0, 0.2f, 0.15f), true},
      {"over the bottom-left corner only", box(0.1f, 0, 0.2f, 0.2f), box(0, 0.15f, 0.15f, 0.2f), true},
      {"a tall box across a wide one", box(0.2f, 0, 0.05f, 0.5f), box(0, 0.2f, 0.5f, 0.05f), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text.Overlaps(c.a, c.b, 1.0f), c.overlaps) << c.what;
    // The answer must not depend on which box comes first: with one inside the other, only one of
    // them has corners in its neighbour.
    EXPECT_EQ(text.Overlaps(c.b, c.a, 1.0f), c.overlaps) << c.what << ", the other way";
  }
}

TEST_F(FloatingTextTest, AKeyMissingFromTheTableShowsTheKeyItself) {
  vfx::SimpleTextSFX text("Floaty", 1.0f, 4, false, false);
  text.AddByKey("", {0.5f, 0.5f}, 0xFFFFFFFFu);
  EXPECT_EQ(text.GetActiveCount(), 0);
  // A missing string does not drop the text: the key is drawn in its place, where it can be
  // noticed on screen.
  text.AddByKey("NO_SUCH_KEY", {0.5f, 0.5f}, 0xFFFFFFFFu);
  ASSERT_EQ(text.GetActiveCount(), 1);
  EXPECT_EQ(Frame(text)[0].text, u"NO_SUCH_KEY");
}

TEST_F(FloatingTextTest, WithoutItsFontTheEffectDoesNothing) {
  vfx::SimpleTextSFX text("NoSuchFont", 1.0f, 4, false, false);
  EXPECT_EQ(text.GetFont(), nullptr);
  // Without a font there is nothing to measure or draw with, so the text is refused when it is
  // added and takes no slot.
  text.Add({0.5f, 0.5f}, u"lost", 0xFFFFFFFFu);
  EXPECT_EQ(text.GetActiveCount(), 0);
  // The font exists here, so only the empty pool can stop the text; the search for a free slot
  // must cope with having none to look at.
  vfx::SimpleTextSFX none("Floaty", 1.0f, 0, false, false);
  none.Add({0.5f, 0.5f}, u"lost", 0xFFFFFFFFu);
  EXPECT_EQ(none.GetActiveCount(), 0) << "no slots";
}

}  // namespace
