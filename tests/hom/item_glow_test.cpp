// The glow registry's names, the colour effects' fades and colours, the
// item's hand-over between its hover and selected effects, the script's
// override effect, and the hotspot shapes' geometry.

#include <cmath>
#include <memory>

#include "hom/play/item/hom_hotspot.h"
#include "hom/play/item/hom_item_glow.h"
#include "item_fixture.h"

namespace {

using hom::HOMItemGlow;
using hom::HOMItemGlowFactory;
using item_test::CountingItem;
using item_test::ItemTest;

// Colours are packed as ARGB with alpha in the top byte: 0xB266E511 splits into alpha 0xB2, which
// is 178, and the colour 0x66E511.
uint32_t Alpha(uint32_t argb) { return argb >> 24; }
uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFFu; }

class ItemGlowTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    policy_.DatalessItemsActive = true;
  }
  // Makes a glow effect from a name with an optional bracketed parameter; the caller owns it. The
  // item may be null for tests that only read names, fades and colours, while effects that draw
  // the body are given a real item.
  std::unique_ptr<HOMItemGlow> Glow(const std::string& spec, hom::HOMItem* item = nullptr) {
    return std::unique_ptr<HOMItemGlow>(HOMItemGlowFactory::Instance().Create(spec, item));
  }
};

TEST_F(ItemGlowTest, TheRegistryKnowsItsThirtyFiveNamesInOrder) {
  const char* names[] = {"default",     "glow",        "highlight",   "highlight_s", "highlight_f", "colorize_r",
                         "colorize_g",  "colorize_b",  "colorize_r2", "colorize_g2", "colorize_y",  "spectral",
                         "spectral_r",  "spectral_g",  "spectral_b",  "float",       "sprite",      "postcat",
                         "animate",     "throb",       "partfx",      "partfx_in",   "spec_glow",   "spec_glow_r",
                         "spec_glow_g", "spec_glow_b", "spec_glow_c", "spec_glow_m", "spec_glow_y", "outline",
                         "button",      "bobbing",     "video",       "jiggle_click", "none"};
  HOMItemGlowFactory& factory = HOMItemGlowFactory::Instance();
  // The loop over GetAt below indexes this table up to 34, so the size must match before it runs.
  ASSERT_EQ(std::size(names), 35u);
  for (const char* name : names) {
    std::unique_ptr<HOMItemGlow> glow = Glow(name);
    ASSERT_NE(glow, nullptr) << name;
    EXPECT_EQ(glow->name, name);
    EXPECT_FALSE(glow->IsActive()) << name << " is made inactive";
    EXPECT_EQ(glow->GetTint(), 0xFFFFFFFFu);
  }
  for (int i = 0; i < 35; ++i) {
    // Tests may add names of their own; the built-in ones come first.
    ASSERT_NE(factory.GetAt(i), nullptr);
    EXPECT_EQ(factory.GetAt(i)->name, names[i]);
  }
  std::unique_ptr<HOMItemGlow> upper = Glow("Highlight");
  EXPECT_EQ(upper->name, "highlight") << "found without regard to case";
  // An unknown name falls back to "default" and loses its parameter, so the "2" meant for another
  // effect cannot act as a scale. A known name keeps it, as "glow[0.5]" shows below.
  std::unique_ptr<HOMItemGlow> unknown = Glow("sparkles[2]");
  EXPECT_EQ(unknown->name, "default");
  EXPECT_EQ(unknown->param, "") << "the parameter is dropped";
  EXPECT_EQ(Glow("")->name, "default");
  EXPECT_EQ(Glow("glow[0.5]")->param, "0.5");
}

TEST_F(ItemGlowTest, HighlightsFadeInAndOutAtTheirNamesSpeeds) {
  struct Case {
    const char* name;
    float fadeIn;
  } cases[] = {{"highlight_f", 0.05f}, {"highlight", 0.25f}, {"highlight_s", 0.5f}, {"colorize_g", 0.1f}};
  for (const Case& c : cases) {
    std::unique_ptr<HOMItemGlow> glow = Glow(c.name);
    glow->SwitchOn();
    // The steps are fractions of each effect's own fade time, so one set of expectations fits
    // every row. For "highlight", 0.0625 s of 0.25 s gives an intensity of 0.25, and 0.25 x 255 is
    // 63.75; the tolerance of 1 covers the cut to a whole number.
    glow->Update(c.fadeIn * 0.25f);
    EXPECT_NEAR(Alpha(glow->GetHighlightColor()), 63u, 1u) << c.name << " a quarter in";
    glow->Update(c.fadeIn * 0.5f);
    EXPECT_NEAR(Alpha(glow->GetHighlightColor()), 191u, 1u) << c.name << " three quarters in";
    // This step overshoots on purpose: 0.75 plus 1 must stop at 1, or the alpha would run past 255
    // and the fade out would start too high.
    glow->Update(c.fadeIn);
    EXPECT_EQ(Alpha(glow->GetHighlightColor()), 255u) << c.name;
    // Switching off only turns the fade around. The effect must stay active until it has run out,
    // otherwise the highlight would vanish in one frame.
    glow->SwitchOff();
    EXPECT_TRUE(glow->IsActive()) << c.name << " fades out";
    glow->Update(c.fadeIn * 0.5f);
    EXPECT_NEAR(Alpha(glow->GetHighlightColor()), 127u, 1u) << c.name << " half out";
    // Half a fade is left and 0.6 of one is taken, so float rounding cannot leave a trace of
    // intensity that keeps the effect active.
    glow->Update(c.fadeIn * 0.6f);
    EXPECT_FALSE(glow->IsActive()) << c.name << " ends when faded out";
  }
}

TEST_F(ItemGlowTest, TheColourTable) {
  struct Case {
    const char* name;
    uint32_t rgb;
    uint32_t alpha;  // at full intensity
  } cases[] = {
      {"highlight", 0xFFFFFF, 255},  {"colorize_r", 0xFF0000, 255},  {"colorize_g", 0x00FF00, 255},
      {"colorize_b", 0x0000FF, 255}, {"colorize_r2", 0xF93859, 102}, {"colorize_g2", 0x66E511, 178},
      {"colorize_y", 0xFFFF00, 255}, {"spectral", 0xFFFFFF, 255},    {"spectral_b", 0x0000FF, 255},
  };
  for (const Case& c : cases) {
    std::unique_ptr<HOMItemGlow> glow = Glow(c.name);
    glow->SwitchOn();
    // One second is longer than the slowest highlight fade of 0.5 s, so the alpha read next is the
    // effect's ceiling and not a point on the way up.
    glow->Update(1.0f);
    EXPECT_EQ(Rgb(glow->GetHighlightColor()), c.rgb) << c.name;
    EXPECT_EQ(Alpha(glow->GetHighlightColor()), c.alpha) << c.name;
    EXPECT_TRUE(glow->DrawsAdditive());
  }
  const struct {
    const char* name;
    uint32_t rgb;
  } spectralGlows[] = {{"spec_glow", 0xFFFFFF},   {"spec_glow_r", 0xFF0000}, {"spec_glow_g", 0x00FF00},
                       {"spec_glow_b", 0x0000FF}, {"spec_glow_c", 0x00FFFF}, {"spec_glow_m", 0xFF00FF},
                       {"spec_glow_y", 0xFFFF00}};
  // Only the colour is compared, because the alpha of these effects follows an intensity that
  // swings up and down. The colour can be read without switching the effect on.
  for (const auto& c : spectralGlows) EXPECT_EQ(Rgb(Glow(c.name)->GetHighlightColor()), c.rgb) << c.name;
}

TEST_F(ItemGlowTest, TheDefaultGlowFallsByItselfAndItsParameterScalesIt) {
  CountingItem& lamp = Make("lamp");
  std::unique_ptr<HOMItemGlow> half = Glow("glow[0.5]", &lamp);
  auto* fx = static_cast<hom::HOMItemGlowFX*>(half.get());
  fx->SwitchOn();
  // Sets the intensity by hand, so that the alpha depends only on the parameter and the pulse.
  // With 0.5 and a pulse between 0.75 and 1 it lies between 0.5 x 0.75 x 255 = 95.6 and 127.5.
  // Without a parameter the lower end is 0.75 x 255 = 191.25, hence the 191 below.
  fx->intensity = 1.0f;
  const uint32_t a = Alpha(fx->GetHighlightColor());
  EXPECT_GE(a, 95u) << "0.5 x the pulse, at least 0.75";
  EXPECT_LE(a, 128u);
  std::unique_ptr<HOMItemGlow> full = Glow("glow", &lamp);
  auto* plain = static_cast<hom::HOMItemGlowFX*>(full.get());
  plain->SwitchOn();
  plain->intensity = 1.0f;
  EXPECT_GE(Alpha(plain->GetHighlightColor()), 191u);
  std::unique_ptr<HOMItemGlow> word = Glow("glow[bright]", &lamp);
  static_cast<hom::HOMItemGlowFX*>(word.get())->intensity = 1.0f;
  EXPECT_EQ(Alpha(word->GetHighlightColor()), 0u) << "a parameter that is no number reads as 0";

  // The fall: 10 per second, over in 0.1 s.
  plain->Update(0.05f);
  EXPECT_NEAR(plain->intensity, 0.5f, 1e-5f);
  EXPECT_TRUE(plain->IsActive());
  plain->Update(0.06f);
  EXPECT_FALSE(plain->IsActive());
  EXPECT_EQ(plain->intensity, 0.0f);
  lamp.ForcedGlow = true;
  plain->SwitchOn();
  plain->intensity = 0.3f;
  // This step would take 1.0 from 0.3, so the intensity reaches 0 again. The forced flag on the
  // item is the only difference from the fall above, and it alone keeps the effect active.
  plain->Update(0.1f);
  EXPECT_TRUE(plain->IsActive()) << "a forced item keeps its glow active at 0";
  plain->SwitchOff();
  EXPECT_TRUE(plain->IsActive()) << "SwitchOff leaves the fall to Update";
}

TEST_F(ItemGlowTest, SpectralEffectsFadeTheBodyAndSpecGlowOscillates) {
  CountingItem& lamp = Make("lamp");
  std::unique_ptr<HOMItemGlow> spectral = Glow("spectral_r", &lamp);
  spectral->SwitchOn();
  spectral->Update(0.05f);
  // A true result tells the caller that the effect has dealt with the body, even when it drew
  // nothing. The effect draws through the item, so the item's own counter shows whether the body
  // appeared.
  EXPECT_TRUE(spectral->DrawItem(lamp.Position, {}, 1.0f));
  EXPECT_EQ(lamp.draws, 1) << "half faded, the body is drawn";
  spectral->Update(1.0f);
  EXPECT_TRUE(spectral->DrawItem(lamp.Position, {}, 1.0f));
  EXPECT_EQ(lamp.draws, 1) << "at full intensity the body is not drawn at all";
  // The effect changes the item's alpha while it draws the fading body. Left changed, it would
  // darken later frames and could push the item under the alpha limit of hit testing.
  EXPECT_FLOAT_EQ(lamp.Alpha, 1.0f) << "the alpha is put back";

  std::unique_ptr<HOMItemGlow> m = Glow("spec_glow_m", &lamp);
  auto* osc = static_cast<hom::HOMItemSpectralGlow*>(m.get());
  m->SwitchOn();
  EXPECT_TRUE(m->IsActive()) << "on at once";
  // 0.9 down to 0.1 takes 0.533 s at 1.5 per second, then back up.
  for (int i = 0; i < 20; ++i) m->Update(0.02f);
  EXPECT_NEAR(osc->intensity, 0.3f, 1e-4f);
  EXPECT_EQ(osc->direction, -1);
  // Seven of these 17 steps reach the bottom at 0.1, and the remaining ten climb to about 0.4. The
  // 20 steps after them bring it to the upper end of the swing, so the bound of 0.5 is left loose.
  for (int i = 0; i < 17; ++i) m->Update(0.02f);
  EXPECT_EQ(osc->direction, 1) << "turned at the bottom";
  for (int i = 0; i < 20; ++i) m->Update(0.02f);
  EXPECT_GT(osc->intensity, 0.5f);
  m->SwitchOff();
  EXPECT_FALSE(m->IsActive()) << "off at once";
}

TEST_F(ItemGlowTest, TheItemHandsOverBetweenItsHoverAndSelectedEffects) {
  // The two effects of "same" differ only in case, so they count as one effect and the item gets
  // no second object to hand over to.
  Write("infos/items.lua", R"(Items = {
    { Name = "lamp", IsVisible = true, IsActive = true, IsGlowing = true, GlowFX = "highlight",
      SelectedFX = "colorize_r" },
    { Name = "same", IsVisible = true, IsActive = true, GlowFX = "Highlight", SelectedFX = "highlight" },
  })");
  CountingItem& lamp = Make("lamp");
  ASSERT_NE(lamp.Glow, nullptr);
  ASSERT_NE(lamp.SelectedGlow, nullptr);
  EXPECT_EQ(lamp.Glow->name, "highlight");
  EXPECT_EQ(lamp.SelectedGlow->name, "colorize_r");
  // Making another item here leaves the lamp reference valid: the fixture's list holds pointers,
  // so growing it moves the pointers and not the items.
  EXPECT_EQ(Make("same").SelectedGlow, nullptr) << "equal apart from case: no selected effect";

  room_.hovered = &lamp;
  // Tick reads the hover state from the fake room, chooses the wanted effect and updates it in the
  // same call. The hovered pointer and the selection must therefore be set before it.
  lamp.Tick(0.1f);
  EXPECT_EQ(lamp.CurrentGlow, lamp.Glow);
  EXPECT_TRUE(lamp.Glow->IsActive());
  lamp.SetSelected(true);
  lamp.Tick(0.1f);
  EXPECT_EQ(lamp.CurrentGlow, lamp.SelectedGlow) << "selected while hovered: the selected effect takes over";
  // A hand-over does not wait for the old effect's fade. If it did, two effects would be active on
  // one item while CurrentGlow names only one.
  EXPECT_FALSE(lamp.Glow->IsActive()) << "stopped at once";
  EXPECT_TRUE(lamp.SelectedGlow->IsActive());
  lamp.SetSelected(false);
  lamp.Tick(0.1f);
  EXPECT_EQ(lamp.CurrentGlow, lamp.Glow) << "deselected: back to the hover effect";
  EXPECT_FALSE(lamp.SelectedGlow->IsActive());
  room_.hovered = nullptr;
  // The previous tick brought the highlight to 0.1 / 0.25 = 0.4. This one takes 0.2 away, so it is
  // still fading, and the 0.3 s tick after it is more than enough to finish.
  lamp.Tick(0.05f);
  EXPECT_EQ(lamp.CurrentGlow, lamp.Glow);
  EXPECT_TRUE(lamp.Glow->IsActive()) << "fading out";
  lamp.Tick(0.3f);
  EXPECT_FALSE(lamp.Glow->IsActive());

  // Selected and not hovered: the selected effect is wanted only through
  // selection without a selected effect, so nothing glows.
  lamp.SetSelected(true);
  lamp.Tick(0.1f);
  EXPECT_FALSE(lamp.CurrentGlow->IsActive());
  lamp.SetSelected(false);

  // The script's effect: the same name twice keeps it, another replaces it,
  // none gives the item's own back.
  lamp.SetGlow(true, false, true, "spec_glow_y");
  HOMItemGlow* script = lamp.OverrideGlow;
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(lamp.CurrentGlow, script);
  // The same name in other letters must keep the same object, so that a script repeating its
  // request does not restart the effect's swing.
  lamp.SetGlow(true, false, true, "SPEC_GLOW_Y");
  EXPECT_EQ(lamp.OverrideGlow, script) << "kept";
  lamp.Tick(0.1f);
  EXPECT_TRUE(script->IsActive());
  // Another name replaces the effect, so the pointer kept in script is not used after this call.
  lamp.SetGlow(true, false, true, "colorize_b");
  EXPECT_EQ(lamp.OverrideGlow->name, "colorize_b");
  // An empty name removes the override, and CurrentGlow must go back to the item's own effect
  // rather than keep pointing at the removed one.
  lamp.SetGlow(false, false, true, "");
  EXPECT_EQ(lamp.OverrideGlow, nullptr);
  EXPECT_EQ(lamp.CurrentGlow, lamp.Glow);
}

// ---------------------------------------------------------------- hotspots

class HotspotTest : public ItemGlowTest {};

TEST_F(HotspotTest, TheShapesGeometry) {
  Write("infos/items.lua", R"(Items = {
    { Name = "circle", IsVisible = true, IsActive = true, Hotspot = "circle" },
    { Name = "circle_l", IsVisible = true, IsActive = true, Hotspot = "circle_l" },
    { Name = "circle_s", IsVisible = true, IsActive = true, Hotspot = "Circle_S" },
    { Name = "circle_h", IsVisible = true, IsActive = true, Hotspot = "circle_h" },
    { Name = "circle_v", IsVisible = true, IsActive = true, Hotspot = "circle_v" },
    { Name = "circle_o", IsVisible = true, IsActive = true, Hotspot = "circle_o" },
    { Name = "rectangle", IsVisible = true, IsActive = true, Hotspot = "rectangle", ClickTolerance = 0.2 },
    { Name = "room", IsVisible = true, IsActive = true, Hotspot = "room" },
    { Name = "flat", IsVisible = true, IsActive = true, Hotspot = "circle_o" },
    { Name = "odd", IsVisible = true, IsActive = true, Hotspot = "star[5]" },
  })");
  using item_test::kPx;
  using item_test::kPy;
  // Every item is 100 x 50 pixels at (200, 100): its centre is (250, 125).
  struct Case {
    const char* item;
    float dx, dy;  // pixels from the centre
    bool hit;
  } cases[] = {
      {"circle", 55, 0, true},      {"circle", 56, 0, false},      {"circle", 0, 55, true},
      {"circle", 40, 38, true},     {"circle", 40, 40, false},     {"circle_l", 49, 0, true},
      {"circle_l", 0, 49, true},    {"circle_l", 51, 0, false},    {"circle_s", 24, 0, true},
      {"circle_s", 26, 0, false},   {"circle_h", 0, 49, true},     {"circle_h", 0, 51, false},
      {"circle_v", 24, 0, true},    {"circle_v", 26, 0, false},    {"circle_o", 0, 24, true},
      {"circle_o", 0, 26, false},   {"circle_o", 49, 0, true},     {"circle_o", 51, 0, false},
      {"rectangle", 59.9f, 0, true}, {"rectangle", 60.2f, 0, false}, {"rectangle", 0, 29.9f, true},
      {"rectangle", 0, 30.2f, false}, {"rectangle", -59.9f, -29.9f, true}, {"room", 500, 400, true},
      {"room", -250, -125, true},   {"room", 551, 0, false},
  };
  for (const Case& c : cases) {
    CountingItem& item = Make(c.item, 200, 100, 100, 50);
    ASSERT_NE(item.Hotspot, nullptr) << c.item;
    // The offsets are pixels, while HitTest takes fractions of the screen, and each axis has its
    // own scale. The circles are round in pixels: "circle" hits at 55 both across and down,
    // although those are different fractions.
    const math::Vec2 p(250 * kPx + c.dx * kPx, 125 * kPy + c.dy * kPy);
    EXPECT_EQ(item.HitTest(p), c.hit) << c.item << " at (" << c.dx << ", " << c.dy << ")";
  }
  room_.boundsMax = {1.0f, 1.0f};

  // With a height of 0 the centre lies on the item's top edge, at y 100. An ellipse with no
  // vertical half axis could hold no area, so the shape becomes a circle of radius 50, half the
  // width.
  CountingItem& flat = Make("flat", 200, 100, 100, 0);
  EXPECT_TRUE(flat.HitTest({(250 + 49) * kPx, 100 * kPy})) << "without height circle_o is circle_h";
  EXPECT_FALSE(flat.HitTest({(250 + 51) * kPx, 100 * kPy}));

  CountingItem& odd = Make("odd", 200, 100, 100, 50);
  EXPECT_EQ(odd.Hotspot, nullptr) << "an unknown shape makes none, silently";
  EXPECT_TRUE(odd.HitTest({205 * kPx, 105 * kPy})) << "the rectangle test stays";

  // A scaled item's circle moves with its centre but keeps its size.
  CountingItem& scaled = Make("circle", 200, 100, 100, 50);
  // Scale grows the item from its top-left corner: 200 x 100 pixels at (200, 100) has its centre
  // at (300, 150). The radius stays 55.9, so 55 still hits and 56 still misses.
  scaled.Scale = 2.0f;
  EXPECT_TRUE(scaled.HitTest({(300 + 55) * kPx, 150 * kPy}));
  EXPECT_FALSE(scaled.HitTest({(300 + 56) * kPx, 150 * kPy}));
}

}  // namespace
