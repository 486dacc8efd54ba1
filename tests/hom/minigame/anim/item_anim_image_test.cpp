// The image-change item animations: a piece takes its new picture at once
// and hides while the animation draws the way from the old picture to the
// new one, each kind in its own manner, and plays the named effect on the
// piece when the change ends.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/minigame/anim/hom_item_anim_image.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/minigame_fakes.h"
#include "hom/room_fixture.h"

namespace item_anim_image_test {

using hom::HOMMinigameItemAnimChangeImage;

// One draw call, copied by value at the moment it happens. The copy is needed because a kind may
// draw the same sprite object several times in a frame, as the swap does for a picture and its
// shadow. Entries are kept in draw order, so a later one lies over an earlier one. The clip
// corners mean something only when clipped is set.
struct Drawn {
  bool old = false;
  math::Vec2 pos;
  math::Vec2 size;
  uint32_t colour = 0;
  bool clipped = false;
  math::Vec2 clipMin, clipMax;
};

// A kind whose sprites are written down instead of reaching the screen.
template <class Kind>
class Recorded : public Kind {
 public:
  using Kind::Kind;
  void DrawSprite(ui::UISprite& sprite) override { Note(sprite, false, {}, {}); }
  void DrawSpriteClipped(ui::UISprite& sprite, const math::Vec2& a, const math::Vec2& b) override {
    Note(sprite, true, a, b);
  }
  // The old picture is recognised by the address of its sprite in the first record, so the old
  // flag is reliable only while a single change is running. Anything else, including a sprite
  // drawn with no records, counts as new. The this-> is required because records belongs to a base
  // that depends on the template parameter.
  void Note(ui::UISprite& sprite, bool clipped, const math::Vec2& a, const math::Vec2& b) {
    Drawn d;
    d.old = !this->records.empty() && &sprite == &this->records.front()->oldSprite;
    d.pos = sprite.pos;
    d.size = sprite.size;
    d.colour = sprite.colour;
    d.clipped = clipped;
    d.clipMin = a;
    d.clipMax = b;
    drawn.push_back(d);
  }
  // Clearing first makes the result exactly one frame. The default offset and scale leave the
  // coordinates as the piece has them, so they can be compared with its position and size
  // directly.
  std::vector<Drawn> Sample(const math::Vec2& offset = {}, float scale = 1.0f) {
    drawn.clear();
    this->Render(offset, scale);
    return drawn;
  }
  std::vector<Drawn> drawn;
};

class SweepRecorded : public Recorded<hom::HOMMinigameItemAnimSweepImage> {
 public:
  using Recorded::Recorded;
  // Keeps the direction and progress and drops the geometry, so a wipe is noted without being
  // drawn.
  void DrawWipe(int32_t direction, float progress, const math::Vec2&, const math::Vec2&, const math::Vec2&,
                const math::Vec2&) override {
    wipes.push_back({direction, progress});
  }
  std::vector<std::pair<int32_t, float>> wipes;
};

class EffectRoom : public room_test::TestRoom {
 public:
  // Writes down the request and creates nothing, so the animation under test has to cope with a
  // null effect. The text names both items, which lets a test check the second argument too.
  hom::HOMItem* CreateItemEffect(const std::string& name, hom::HOMItem* item, hom::HOMItem* second,
                                 int32_t) override {
    effects.push_back(name + " on " + (item ? item->Name : "none") + " from " + (second ? second->Name : "none"));
    return nullptr;
  }
  std::vector<std::string> effects;
};

class ImageChangeTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // The tile covers (0.2, 0.3) to (0.4, 0.4) with its centre at (0.3, 0.35); the expected
    // numbers in the tests below come from this.
    tile = AddItem(room, "tile", 1, {0.2f, 0.3f}, {0.2f, 0.1f});
    tile->Image = "front.png";
  }
  template <class Kind, class... Args>
  std::unique_ptr<Kind> Made(Args... args) {
    // The arguments go to the constructor after the game, which is how a test picks vertical,
    // negative or left. Init runs at once, so a test that needs params must build its animation by
    // hand and set them first.
    auto anim = std::make_unique<Kind>(&game, args...);
    anim->Init();
    anim->SetStarted(true);
    return anim;
  }
  // Declared before game, which is constructed with its address.
  EffectRoom room;
  minigame_testing::FakeMinigame game{&room};
  room_test::TestItem* tile = nullptr;
};

TEST_F(ImageChangeTest, AChangeHidesThePieceUntilItEndsAndASecondChangeKeepsTheTransition) {
  auto anim = Made<Recorded<hom::HOMMinigameItemAnimFadeImage>>();
  // Names are compared without regard to case, so this is no change: the call succeeds but no
  // record is made and the tile is not hidden.
  EXPECT_TRUE(anim->ChangeImage(tile, "FRONT.png", 0, nullptr)) << "the same picture: taken, nothing to do";
  EXPECT_FALSE(anim->IsBusy());
  EXPECT_TRUE(tile->IsVisible());

  ASSERT_TRUE(anim->ChangeImage(tile, "back.png", 0, nullptr));
  EXPECT_EQ(tile->Image, "back.png") << "the piece holds its new picture at once";
  EXPECT_FALSE(tile->IsVisible()) << "the animation draws it meanwhile";
  EXPECT_TRUE(anim->IsBusy());
  EXPECT_TRUE(anim->IsItemBusy(tile, 0));
  anim->Tick(0.1f);
  // The second change alters the target of the existing record and leaves its clock alone: 0.3 s
  // less the 0.1 s already ticked leaves 0.2 s.
  ASSERT_TRUE(anim->ChangeImage(tile, "side.png", 0, nullptr));
  EXPECT_EQ(tile->Image, "side.png");
  ASSERT_EQ(anim->records.size(), 1u) << "one change per piece";
  EXPECT_NEAR(anim->records[0]->timer.remaining, 0.2f, 1e-5f) << "the running transition goes on";
  // The total is now 0.25 s, still inside the change; the next tick brings it to 0.31 s and ends
  // it.
  anim->Tick(0.15f);
  EXPECT_FALSE(tile->IsVisible());
  anim->Tick(0.06f);
  EXPECT_FALSE(anim->IsBusy());
  EXPECT_TRUE(tile->IsVisible()) << "shown again when its 0.3 s are over";

  // Before the minigame has started a change is instant.
  auto early = std::make_unique<hom::HOMMinigameItemAnimFadeImage>(&game);
  ASSERT_TRUE(early->ChangeImage(tile, "front.png", 0, nullptr));
  EXPECT_EQ(tile->Image, "front.png");
  EXPECT_FALSE(early->IsBusy());
  EXPECT_TRUE(tile->IsVisible());
  EXPECT_FALSE(early->ChangeImage(nullptr, "x.png", 0, nullptr));
}

TEST_F(ImageChangeTest, FlushForgetAndStopEndTheChanges) {
  auto anim = Made<hom::HOMMinigameItemAnimFadeImage>();
  hom::HOMItem* other = AddItem(room, "other", 1);
  other->Image = "a.png";
  ASSERT_TRUE(anim->ChangeImage(tile, "back.png", 0, nullptr));
  ASSERT_TRUE(anim->ChangeImage(other, "b.png", 0, nullptr));
  // Forgetting drops the record without restoring visibility, so whoever forgets a piece in
  // mid-change decides whether it is seen again.
  anim->ForgetItem(other, 0);
  EXPECT_FALSE(anim->IsItemBusy(other, 0));
  EXPECT_FALSE(other->IsVisible()) << "forgotten without being shown";
  // Stop and Flush differ: Stop shows the pieces but leaves the records to run down, while Flush
  // finishes them, after which nothing is busy.
  anim->Stop();
  EXPECT_TRUE(tile->IsVisible()) << "stopping shows the pieces";
  EXPECT_TRUE(anim->IsBusy()) << "the records run out normally";
  anim->Flush();
  EXPECT_FALSE(anim->IsBusy());
}

TEST_F(ImageChangeTest, TheFlipsShrinkTheOldPictureToItsMiddleAndOpenTheNewOne) {
  auto flipH = Made<Recorded<hom::HOMMinigameItemAnimFlipImage>>(false);
  ASSERT_TRUE(flipH->ChangeImage(tile, "back.png", 0, nullptr));
  // In the first half the old picture's width is 1 - 2 * progress of the full one: a quarter gives
  // 0.5 * 0.2 = 0.1. The left edge moves in by half of what was lost, so the centre stays at 0.3.
  flipH->Tick(0.075f);  // a quarter
  auto d = flipH->Sample();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_TRUE(d[0].old);
  EXPECT_NEAR(d[0].size.x, 0.1f, 1e-5f) << "half its width";
  EXPECT_NEAR(d[0].size.y, 0.1f, 1e-5f);
  EXPECT_NEAR(d[0].pos.x + d[0].size.x * 0.5f, 0.3f, 1e-5f) << "centred on the piece";
  // This makes 0.225 s, in the second half, where the new picture opens by 2 * progress - 1, again
  // 0.5. Its left edge is 0.3 - 0.05 = 0.25.
  flipH->Tick(0.15f);  // three quarters
  d = flipH->Sample();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_FALSE(d[0].old);
  EXPECT_NEAR(d[0].size.x, 0.1f, 1e-5f);
  EXPECT_NEAR(d[0].pos.x, 0.25f, 1e-5f);

  auto flipV = Made<Recorded<hom::HOMMinigameItemAnimFlipImage>>(true);
  hom::HOMItem* other = AddItem(room, "other", 1, {0.5f, 0.5f}, {0.2f, 0.2f});
  other->Image = "a.png";
  ASSERT_TRUE(flipV->ChangeImage(other, "b.png", 0, nullptr));
  // The vertical flip changes only the height: 0.2 halves to 0.1 and the top edge moves from 0.5
  // to 0.55.
  flipV->Tick(0.075f);
  d = flipV->Sample();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_NEAR(d[0].size.x, 0.2f, 1e-5f);
  EXPECT_NEAR(d[0].size.y, 0.1f, 1e-5f);
  EXPECT_NEAR(d[0].pos.y, 0.55f, 1e-5f);
}

TEST_F(ImageChangeTest, ScaleImageGrowsTheNewPictureOverTheOldOneAndOvershoots) {
  auto anim = Made<Recorded<hom::HOMMinigameItemAnimScaleImage>>();
  ASSERT_TRUE(anim->ChangeImage(tile, "back.png", 0, nullptr));
  // The new picture grows by progress / 0.75, so 0.25 gives a third and 0.5 two thirds. At 0.75 it
  // jumps to 1.1 and then settles linearly to 1: at 0.9 it is 1.1 - 0.1 * 0.15 / 0.25 = 1.04. The
  // value 0.7501 stands just past the jump, where rounding cannot put it on the wrong side.
  struct Case {
    float to;
    float factor;
  } cases[] = {{0.25f, 1.0f / 3.0f}, {0.5f, 2.0f / 3.0f}, {0.7501f, 1.1f}, {0.9f, 1.04f}};
  float at = 0.0f;
  for (const Case& c : cases) {
    // The cases hold absolute progress, so only the difference from the previous one is ticked,
    // scaled by the 0.3 s duration.
    anim->Tick((c.to - at) * 0.3f);
    at = c.to;
    auto d = anim->Sample();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_TRUE(d[0].old);
    EXPECT_NEAR(d[0].size.x, 0.2f, 1e-5f) << "the old picture at full size";
    EXPECT_FALSE(d[1].old);
    EXPECT_NEAR(d[1].size.x, 0.2f * c.factor, 1e-3f) << c.to;
    EXPECT_NEAR(d[1].size.y, 0.1f * c.factor, 1e-3f) << c.to;
    EXPECT_NEAR(d[1].pos.x + d[1].size.x * 0.5f, 0.3f, 1e-5f) << "centred";
  }
  // Toggled on, the old picture shrinks away over the new one.
  auto toggled = Made<Recorded<hom::HOMMinigameItemAnimScaleImage>>();
  hom::HOMItem* other = AddItem(room, "other", 1, {0.5f, 0.5f}, {0.2f, 0.2f});
  other->Image = "a.png";
  // Toggling on reverses the order of drawing as well as the motion: the new picture lies
  // underneath at once and the old one shrinks on top. The direction is held in grow only during
  // this call, so later plain changes are not affected.
  ASSERT_TRUE(toggled->ToggleItem(other, "b.png", true, 0, nullptr));
  EXPECT_EQ(toggled->grow, 0) << "restored after the call";
  toggled->Tick(0.15f);
  auto d = toggled->Sample();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_FALSE(d[0].old);
  EXPECT_TRUE(d[1].old);
  // The shrinking is the growth run backwards: at half-way, (0.5 - 0.25) / 0.75 = a third is gone
  // and two thirds of the width remain.
  EXPECT_NEAR(d[1].size.x, 0.2f * (1.0f - 0.25f / 0.75f), 1e-4f);
}

TEST_F(ImageChangeTest, RollsAndSweepsRunInTheirDirections) {
  struct Case {
    bool vertical;
    bool negative;
    // The new picture is shifted by the opposite amount. Rolling up, the old one is at y = 0.3 -
    // 0.05 = 0.25 and the new one at 0.35, so together they always fill the clip.
    math::Vec2 oldShift;  // in piece sizes, half-way
  } cases[] = {{true, true, {0.0f, -0.5f}},
               {true, false, {0.0f, 0.5f}},
               {false, true, {-0.5f, 0.0f}},
               {false, false, {0.5f, 0.0f}}};
  for (const Case& c : cases) {
    auto anim = Made<Recorded<hom::HOMMinigameItemAnimRollImage>>(c.vertical, c.negative);
    // The previous round left the tile with back.png, and changing to the picture it already has
    // makes no record, so it is put back before each round.
    tile->Image = "front.png";
    ASSERT_TRUE(anim->ChangeImage(tile, "back.png", 0, nullptr));
    anim->Tick(0.15f);
    auto d = anim->Sample();
    ASSERT_EQ(d.size(), 2u);
    for (const Drawn& one : d) {
      EXPECT_TRUE(one.clipped) << "clipped to the piece";
      // The clip stays on the piece's own rectangle while the pictures move through it; without it
      // they would show outside the piece.
      EXPECT_NEAR(one.clipMin.x, 0.2f, 1e-5f);
      EXPECT_NEAR(one.clipMax.y, 0.4f, 1e-5f);
    }
    EXPECT_NEAR(d[0].pos.x, 0.2f + c.oldShift.x * 0.2f, 1e-5f);
    EXPECT_NEAR(d[0].pos.y, 0.3f + c.oldShift.y * 0.1f, 1e-5f);
    EXPECT_NEAR(d[1].pos.x, 0.2f - c.oldShift.x * 0.2f, 1e-5f) << "the new one enters from the other side";
    EXPECT_NEAR(d[1].pos.y, 0.3f - c.oldShift.y * 0.1f, 1e-5f);
    // Ends the change so that none is left running on the shared tile when this round's animation
    // is destroyed.
    anim->Flush();
  }
  for (bool left : {true, false}) {
    auto sweep = Made<SweepRecorded>(left);
    tile->Image = "front.png";
    ASSERT_TRUE(sweep->ChangeImage(tile, "back.png", 0, nullptr));
    sweep->Tick(0.075f);
    sweep->Sample();
    // Without a loaded old picture there is nothing to wipe away.
    EXPECT_TRUE(sweep->wipes.empty());
    // The test gives file names only, and the old sprite ends up with no image. That is the
    // condition under which the sweep skips DrawWipe, so the direction is checked through the flag
    // instead.
    ui::UISprite& old = sweep->records[0]->oldSprite;
    EXPECT_FALSE(old.HasImage());
    EXPECT_EQ(sweep->sweep, left ? 1 : 0);
    sweep->Flush();
  }
}

TEST_F(ImageChangeTest, SwapImagePartsThePicturesWithShadowsAndCrossesThemHalfWay) {
  auto anim = Made<Recorded<hom::HOMMinigameItemAnimSwapImage>>();
  ASSERT_TRUE(anim->ChangeImage(tile, "back.png", 0, nullptr));
  anim->Tick(0.075f);
  auto d = anim->Sample();
  // The order is shadow then picture for the lower one, followed by shadow then picture for the
  // upper one. Entries 1 and 3 are therefore the pictures themselves.
  ASSERT_EQ(d.size(), 4u) << "each picture with its shadow";
  EXPECT_FALSE(d[0].old) << "before half-way the new picture is under";
  // Half-transparent black: the shadow is the picture's own sprite drawn in this colour, which is
  // why entry 2 also counts as old.
  EXPECT_EQ(d[0].colour, 0x80000000u);
  EXPECT_EQ(d[1].colour, 0xFFFFFFFFu);
  EXPECT_TRUE(d[2].old);
  // The pictures part along a half sine, apart the most at half-way and back in place at the end.
  // At a quarter it is 0.707, so the old picture is at x = 0.2 - 0.25 * 0.707 * 0.2 = 0.165 and
  // the new one at 0.235.
  const float c = std::sin(0.25f * 3.14159f);
  EXPECT_NEAR(d[3].pos.x, 0.2f - 0.25f * c * 0.2f, 1e-5f);
  EXPECT_NEAR(d[3].pos.y, 0.3f - 0.1f * c * 0.1f, 1e-5f);
  EXPECT_NEAR(d[1].pos.x, 0.2f + 0.25f * c * 0.2f, 1e-5f);
  // The shadow's distance grows with the same sine, so it is 8 * 0.707 = 5.7 pixels here and the
  // full 8 only at half-way. Dividing by 1366 turns pixels into screen units.
  EXPECT_NEAR(d[2].pos.x - d[3].pos.x, 8.0f * c / 1366.0f, 1e-6f) << "shadow 8 pixels off";
  anim->Tick(0.15f);
  d = anim->Sample();
  ASSERT_EQ(d.size(), 4u);
  EXPECT_TRUE(d[0].old) << "past half-way the old picture is under";
}

TEST_F(ImageChangeTest, FadeImageCrossFadesAndAnUnknownNamedFadeDrawsNothing) {
  auto anim = Made<Recorded<hom::HOMMinigameItemAnimFadeImage>>();
  ASSERT_TRUE(anim->ChangeImage(tile, "back.png", 0, nullptr));
  anim->Tick(0.075f);
  auto d = anim->Sample();
  ASSERT_EQ(d.size(), 2u);
  // Alpha is the top byte. A quarter of the way the old picture has 255 * 0.75 = 191 and the new
  // one 255 * 0.25 = 63.75, rounded to 64; at three quarters the two values trade places.
  EXPECT_EQ(d[0].colour >> 24, 191u);
  EXPECT_EQ(d[1].colour >> 24, 64u);
  anim->Tick(0.15f);
  d = anim->Sample();
  EXPECT_EQ(d[0].colour >> 24, 64u);
  EXPECT_EQ(d[1].colour >> 24, 191u);

  auto named = std::make_unique<Recorded<hom::HOMMinigameItemAnimFadeFXImage>>(&game);
  // Set before Init, which splits the text: what stands before the bracket becomes fadeName, and
  // what is inside replaces params as the name of the end effect.
  named->params = "no_such_fade[glint]";
  named->Init();
  named->SetStarted(true);
  EXPECT_EQ(named->fadeName, "no_such_fade");
  EXPECT_EQ(named->params, "glint");
  tile->Image = "front.png";
  ASSERT_TRUE(named->ChangeImage(tile, "back.png", 0, nullptr));
  // An unknown name leaves the record without a fade, but the record and its timer exist all the
  // same. The piece is hidden and comes back on time; only the drawing in between is missing.
  EXPECT_EQ(named->records[0]->fade, nullptr);
  named->Tick(0.15f);
  EXPECT_TRUE(named->Sample().empty());
  EXPECT_FALSE(tile->IsVisible());
  named->Tick(0.2f);
  EXPECT_TRUE(tile->IsVisible()) << "shown again when the change ends";

  auto randomFade = Made<hom::HOMMinigameItemAnimFadeFXImage>();
  ASSERT_TRUE(randomFade->ChangeImage(tile, "front.png", 0, nullptr));
  EXPECT_NE(randomFade->records[0]->fade, nullptr) << "no name: a random fade";
}

TEST_F(ImageChangeTest, TheNamedEffectStartsOnThePieceWhenTheChangeEnds) {
  auto anim = std::make_unique<hom::HOMMinigameItemAnimFadeImage>(&game);
  anim->params = "tile_glint";
  anim->Init();
  anim->SetStarted(true);
  // The third argument asks for the named effect at the end. The change lasts 0.3 s, so nothing
  // has played after 0.29 s and the effect has started after 0.31 s.
  ASSERT_TRUE(anim->ChangeImage(tile, "back.png", 1, nullptr));
  anim->Tick(0.29f);
  EXPECT_TRUE(room.effects.empty());
  anim->Tick(0.02f);
  ASSERT_EQ(room.effects.size(), 1u);
  // A change of picture involves a single piece, so it is passed both as the item and as the
  // second one.
  EXPECT_EQ(room.effects[0], "tile_glint on tile from tile");
  // A change that does not ask for it plays none.
  ASSERT_TRUE(anim->ChangeImage(tile, "front.png", 0, nullptr));
  anim->Tick(0.31f);
  EXPECT_EQ(room.effects.size(), 1u);
}

TEST_F(ImageChangeTest, TheRegistryMakesTheTwelveKinds) {
  struct Case {
    const char* name;
    // The checks capture nothing, so they convert to plain function pointers and can sit in the
    // table. Variants that share a class are told apart by its flags, since the cast alone would
    // accept a wrong direction.
    bool (*is)(hom::HOMMinigameItemAnim*);
  } cases[] = {
      {"swapimage", [](hom::HOMMinigameItemAnim* a) { return !!dynamic_cast<hom::HOMMinigameItemAnimSwapImage*>(a); }},
      {"FadeImage", [](hom::HOMMinigameItemAnim* a) { return !!dynamic_cast<hom::HOMMinigameItemAnimFadeImage*>(a); }},
      {"flipimage_v",
       [](hom::HOMMinigameItemAnim* a) {
         auto* f = dynamic_cast<hom::HOMMinigameItemAnimFlipImage*>(a);
         return f && f->vertical;
       }},
      {"flipimage_h",
       [](hom::HOMMinigameItemAnim* a) {
         auto* f = dynamic_cast<hom::HOMMinigameItemAnimFlipImage*>(a);
         return f && !f->vertical;
       }},
      {"scaleimage", [](hom::HOMMinigameItemAnim* a) { return !!dynamic_cast<hom::HOMMinigameItemAnimScaleImage*>(a); }},
      {"rollimage_vu",
       [](hom::HOMMinigameItemAnim* a) {
         auto* r = dynamic_cast<hom::HOMMinigameItemAnimRollImage*>(a);
         return r && r->vertical && r->negative;
       }},
      {"rollimage_vd",
       [](hom::HOMMinigameItemAnim* a) {
         auto* r = dynamic_cast<hom::HOMMinigameItemAnimRollImage*>(a);
         return r && r->vertical && !r->negative;
       }},
      {"rollimage_hl",
       [](hom::HOMMinigameItemAnim* a) {
         auto* r = dynamic_cast<hom::HOMMinigameItemAnimRollImage*>(a);
         return r && !r->vertical && r->negative;
       }},
      {"rollimage_hr",
       [](hom::HOMMinigameItemAnim* a) {
         auto* r = dynamic_cast<hom::HOMMinigameItemAnimRollImage*>(a);
         return r && !r->vertical && !r->negative;
       }},
      {"sweepimage_l",
       [](hom::HOMMinigameItemAnim* a) {
         auto* s = dynamic_cast<hom::HOMMinigameItemAnimSweepImage*>(a);
         return s && s->sweep;
       }},
      {"sweepimage_r",
       [](hom::HOMMinigameItemAnim* a) {
         auto* s = dynamic_cast<hom::HOMMinigameItemAnimSweepImage*>(a);
         return s && !s->sweep;
       }},
      {"fadefx[random[chart_glint]]",
       [](hom::HOMMinigameItemAnim* a) {
         auto* f = dynamic_cast<hom::HOMMinigameItemAnimFadeFXImage*>(a);
         if (!f) return false;
         // The other variants have their flags as soon as they are created, but the fade's name is
         // split from its parameters only in Init, so it must run before the comparison. The inner
         // brackets survive Create and are taken apart here into "random" and "chart_glint".
         f->Init();
         return f->fadeName == "random" && f->params == "chart_glint";
       }},
  };
  for (const Case& c : cases) {
    // Create hands over ownership, so the pointer is wrapped at once and freed even when an
    // assertion leaves the test early.
    std::unique_ptr<hom::HOMMinigameItemAnim> anim(hom::HOMMinigameItemAnim::Create(c.name, &game));
    ASSERT_NE(anim, nullptr) << c.name;
    EXPECT_TRUE(c.is(anim.get())) << c.name;
  }
}

}  // namespace item_anim_image_test
