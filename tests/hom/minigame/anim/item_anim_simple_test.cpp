// The small item-animation kinds: the inline texts of the grow and fade
// kinds, the turns of "rotscale", the fading moves of "teleport", the ghosts
// of "fadeswap", the pace of "simple_move" and the one-shot sprites of
// "toggle_sprite".

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/log_capture.h"
#include "hom/minigame/anim/hom_item_anim_simple.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/minigame_fakes.h"
#include "hom/room_fixture.h"
#include "ui/sprite_set.h"
#include "ui/ui_sprite.h"

namespace item_anim_simple_test {

using hom::HOMMinigameItemAnim;

// Each test gets a fresh game and room, but the sprite set and the image-loading flag are
// process-wide. SetUp therefore runs after the base's and TearDown undoes it before the base's, in
// reverse order.
class SimpleAnimTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // Sprites are looked up by name in a shared singleton. A leftover entry from an earlier test
    // would give a picture to pieces such as "nothing" or "mute", whose cases depend on having
    // none.
    ui::SpriteSet::Instance().Clear();
    // A static flag keeps its value after the test ends, which is why TearDown sets it back to
    // false.
    ui::UISprite::SkipImageLoading = true;
  }
  void TearDown() override {
    ui::SpriteSet::Instance().Clear();
    ui::UISprite::SkipImageLoading = false;
    RoomTest::TearDown();
  }
  // Builds an animation from its data text, initialises it and hands it over as the concrete kind,
  // so that a test can read fields such as records. The caller owns the result, and it is null
  // when creation or the cast fails.
  template <class T = HOMMinigameItemAnim>
  std::unique_ptr<T> Made(const std::string& spec) {
    HOMMinigameItemAnim* anim = HOMMinigameItemAnim::Create(spec, &game);
    EXPECT_NE(anim, nullptr) << spec;
    if (anim) anim->Init();
    T* typed = dynamic_cast<T*>(anim);
    // A null anim has already been reported above, so this fails just for an animation of the
    // wrong class.
    EXPECT_TRUE(!anim || typed) << spec;
    return std::unique_ptr<T>(typed);
  }
  // A sprite-set entry of that many frames at ten frames a second.
  void Sprite(const std::string& name, int32_t frames) {
    // The 10 is the frame rate the tests count with: four frames last 0.4 s. A failed ASSERT
    // leaves this helper alone and not the calling test.
    ASSERT_NE(ui::SpriteSet::Instance().AddSprite(name, "ui/" + name + ".png", frames, 10, false, false, 0, 0, false,
                                                  0, false, false, frames, 1),
              nullptr)
        << name;
  }
  // Advances in small steps, as frames would, instead of one large Tick.
  static void Run(HOMMinigameItemAnim& anim, float seconds) {
    // The slack of 1e-4 absorbs the rounding error of the summed steps, which could otherwise add
    // one more Tick. For 1.1 seconds the loop makes 22 steps.
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) anim.Tick(0.05f);
  }
  // The animations receive this game's address in Create. They are locals of the tests, so they
  // are gone before the fixture's members are destroyed.
  minigame_testing::FakeMinigame game;
  room_test::TestRoom room;
};

// Walks one table over both families of kinds, comparing the texts they build and what their four
// hooks return.
TEST_F(SimpleAnimTest, GrowAndFadeKindsRunTheirInlineTextsAndAnswerAsTheyAreMeantTo) {
  hom::HOMItem* item = AddItem(room, "cup", 1);
  struct Case {
    const char* spec;
    // A missing parameter is treated differently by the two families: "scale" gives the bare
    // GROW_ITEM, while "fade" fills in 1.0 and gives SHOW_ITEM[1.0|1].
    const char* show;
    const char* hide;
    // The value expected from all four hooks. "fade_combo" builds the same texts as "fade" but
    // answers false.
    bool answer;
  } cases[] = {
      {"scale", "GROW_ITEM", "SHRINK_ITEM", true},
      {"scale[0.4]", "GROW_ITEM[0.4]", "SHRINK_ITEM[0.4]", true},
      {"fade", "SHOW_ITEM[1.0|1]", "HIDE_ITEM[1.0|1]", true},
      {"fade[0.3]", "SHOW_ITEM[0.3|1]", "HIDE_ITEM[0.3|1]", true},
      {"fade_combo", "SHOW_ITEM[1.0|1]", "HIDE_ITEM[1.0|1]", false},
  };
  for (const Case& c : cases) {
    auto anim = Made(c.spec);
    ASSERT_TRUE(anim);
    // The class decides which pair of texts is compared; whatever is not a grow kind has to be a
    // fade kind.
    if (auto* grow = dynamic_cast<hom::HOMMinigameItemAnimGrow*>(anim.get())) {
      EXPECT_EQ(grow->GrowText(), c.show) << c.spec;
      EXPECT_EQ(grow->ShrinkText(), c.hide) << c.spec;
    } else {
      auto* fade = dynamic_cast<hom::HOMMinigameItemAnimFade*>(anim.get());
      ASSERT_NE(fade, nullptr) << c.spec;
      EXPECT_EQ(fade->ShowText(), c.show) << c.spec;
      EXPECT_EQ(fade->HideText(), c.hide) << c.spec;
    }
    EXPECT_EQ(anim->AddItem(item, 0, nullptr), c.answer) << c.spec;
    EXPECT_EQ(anim->ShowItem(item, 0), c.answer) << c.spec;
    EXPECT_EQ(anim->HideItem(item, 0), c.answer) << c.spec;
    EXPECT_EQ(anim->FinishItem(item, 1, nullptr), c.answer) << c.spec;
    // A null piece is refused even by the kinds that otherwise answer true.
    EXPECT_FALSE(anim->ShowItem(nullptr, 0)) << c.spec;
    // Four starts in a row leave the animation idle, so these kinds do not hold up the minigame.
    EXPECT_FALSE(anim->IsBusy());
  }
  // A won game under "fade_correct" hides its solved pieces only, and keeps
  // the minigame from touching the rest.
  auto correct = Made("fade_correct");
  // The loop has already run its hooks on this same item, so the queue is compared with its
  // present length and not with zero.
  const size_t queued = item->ActionQueue.size();
  // The second argument is the solved flag. With 0 the answer is still true, although nothing is
  // added to the queue.
  EXPECT_TRUE(correct->FinishItem(item, 0, nullptr));
  EXPECT_EQ(item->ActionQueue.size(), queued) << "an unsolved piece stays";
  EXPECT_TRUE(correct->ShowItem(item, 0));
  // The solved flag does not help a missing piece: null is refused here too.
  EXPECT_FALSE(correct->FinishItem(nullptr, 1, nullptr));
}

// The scale follows the progress over one second, while the rotation is the progress times 360
// degrees times the number of turns.
TEST_F(SimpleAnimTest, RotScaleTurnsAsOftenAsItsParameterSaysWhileItScales) {
  struct Case {
    const char* spec;
    // Turns below one are raised to one, so both 0 and -2 are expected to give a single turn.
    int32_t turns;
  } cases[] = {{"rotscale", 1}, {"rotscale[3]", 3}, {"rotscale[0]", 1}, {"rotscale[-2]", 1}};
  for (const Case& c : cases) {
    hom::HOMItem* item = AddItem(room, std::string("shell_") + c.spec, 1);
    auto anim = Made<hom::HOMMinigameItemAnimRotScale>(c.spec);
    ASSERT_TRUE(anim->AddItem(item, 0, nullptr));
    // The scale drops to zero inside AddItem, before any Tick, so the piece does not appear at
    // full size for a frame.
    EXPECT_FLOAT_EQ(item->Scale, 0.0f);
    ASSERT_EQ(anim->records.size(), 1u);
    EXPECT_EQ(anim->records[0].turns, c.turns) << c.spec;
    // A quarter and then three quarters of the way.
    anim->Tick(0.25f);
    EXPECT_NEAR(item->Scale, 0.25f, 1e-4f) << c.spec;
    // Rotation is kept within one circle. With three turns a quarter of the way is 3 * 90 = 270
    // degrees.
    EXPECT_NEAR(item->Rotation, std::fmod(c.turns * 90.0f, 360.0f), 1e-2f) << c.spec;
    anim->Tick(0.5f);
    EXPECT_NEAR(item->Scale, 0.75f, 1e-4f) << c.spec;
    // With three turns this is 3 * 270 = 810 degrees, which wraps to 90.
    EXPECT_NEAR(item->Rotation, std::fmod(c.turns * 270.0f, 360.0f), 1e-2f) << c.spec;
    EXPECT_FALSE(anim->IsBusy()) << "the minigame never waits for it";
    // The ticks now add up to 1.05 s, past the end. The piece must finish at exactly full scale
    // and no rotation, and its record must go.
    anim->Tick(0.3f);
    EXPECT_FLOAT_EQ(item->Scale, 1.0f);
    EXPECT_FLOAT_EQ(item->Rotation, 0.0f);
    EXPECT_TRUE(anim->records.empty());
  }
  // A second start of the same piece restarts its one record, now shrinking.
  hom::HOMItem* item = AddItem(room, "again", 1);
  auto anim = Made<hom::HOMMinigameItemAnimRotScale>("rotscale");
  anim->ShowItem(item, 0);
  anim->Tick(0.6f);
  // Hiding 0.6 s into the growth does not continue from scale 0.6. The record starts over from
  // full size, so half a second later the scale is 0.5.
  anim->HideItem(item, 0);
  ASSERT_EQ(anim->records.size(), 1u);
  EXPECT_FLOAT_EQ(item->Scale, 1.0f);
  anim->Tick(0.5f);
  EXPECT_NEAR(item->Scale, 0.5f, 1e-4f);
  // Forgetting drops the record without finishing the shrink, so the scale stays at 0.5 and does
  // not jump to 0.
  anim->ForgetItem(item, 0);
  EXPECT_TRUE(anim->records.empty());
  EXPECT_NEAR(item->Scale, 0.5f, 1e-4f) << "a forgotten piece is left as it is";
}

// The piece itself is placed at the target at once and hidden. The record supplies the position
// and alpha of the picture that fades out at the old place and in at the new one.
TEST_F(SimpleAnimTest, TeleportFadesFromItsFirstStartEvenWhenRetargeted) {
  Sprite("box", 1);
  hom::HOMItem* box = AddItem(room, "box", 1, {0.1f, 0.1f});
  // No sprite is registered under this name, which is what makes the animation decline the move
  // below.
  hom::HOMItem* none = AddItem(room, "nothing", 1, {0.6f, 0.1f});
  auto anim = Made<hom::HOMMinigameItemAnimTeleport>("teleport");
  EXPECT_FALSE(anim->MoveItem(none, 0.5f, 0.5f, nullptr, nullptr)) << "no picture: the minigame moves it";
  EXPECT_EQ(none->Position, (math::Vec2{0.6f, 0.1f}));
  ASSERT_TRUE(anim->MoveItem(box, 0.5f, 0.5f, nullptr, nullptr));
  EXPECT_EQ(box->Position, (math::Vec2{0.5f, 0.5f})) << "at its new place at once";
  // The real piece stays hidden until the fade ends; otherwise it would show at the target while
  // its picture is still fading out at the start.
  EXPECT_TRUE(box->TempInvisible);
  anim->Tick(0.1f);
  // Retargeting after 0.1 s reuses the record and changes its target. The start remains (0.1,
  // 0.1), not the abandoned target (0.5, 0.5) where the piece now stands.
  ASSERT_TRUE(anim->MoveItem(box, 0.7f, 0.2f, nullptr, nullptr));
  ASSERT_EQ(anim->records.size(), 1u);
  EXPECT_EQ(box->Position, (math::Vec2{0.7f, 0.2f}));
  math::Vec2 pos;
  float alpha = 0.0f;
  // The first half of the progress fades out at the start and the second half fades in at the
  // target, so 0.25 and 0.75 both give half alpha at different places.
  hom::HOMMinigameItemAnimTeleport::Sample(*anim->records[0], 0.25f, pos, alpha);
  EXPECT_EQ(pos, (math::Vec2{0.1f, 0.1f})) << "fading out where the first move began";
  EXPECT_NEAR(alpha, 0.5f, 1e-5f);
  hom::HOMMinigameItemAnimTeleport::Sample(*anim->records[0], 0.75f, pos, alpha);
  EXPECT_EQ(pos, (math::Vec2{0.7f, 0.2f}));
  EXPECT_NEAR(alpha, 0.5f, 1e-5f);
  EXPECT_TRUE(anim->IsItemBusy(box, 0));
  // The retargeted move is over within this tick, and its end has to make the piece visible again.
  anim->Tick(0.41f);
  EXPECT_FALSE(anim->IsBusy());
  EXPECT_FALSE(box->TempInvisible);
  // A swap teleports both; with neither piece it declines.
  hom::HOMItem* lid = AddItem(room, "lid", 1, {0.3f, 0.3f});
  // No sprite called "lid" was added, so the piece borrows the registered picture to be able to
  // teleport.
  lid->Image = "box";
  EXPECT_TRUE(anim->SwapItems(box, lid, 0, 0, {0.3f, 0.3f}, {0.7f, 0.2f}, 0, 0));
  EXPECT_EQ(anim->records.size(), 2u);
  EXPECT_FALSE(anim->SwapItems(nullptr, nullptr, 0, 0, {}, {}, 0, 0));
  // Stopping part-way must also lift the hiding from both pieces, or they would stay unseen with
  // no record left to show them.
  anim->Stop();
  EXPECT_FALSE(box->TempInvisible);
  EXPECT_FALSE(lid->TempInvisible);
  EXPECT_FALSE(anim->IsBusy());
}

// The name of the kind sets the duration, halving from one second to 0.5 and 0.25. The ghosts are
// records of their own and do not move the real pieces.
TEST_F(SimpleAnimTest, FadeSwapLeavesGhostsWhereTheItemsWereForItsDuration) {
  Sprite("a", 1);
  Sprite("b", 1);
  hom::HOMItem* a = AddItem(room, "a", 1, {0.1f, 0.1f});
  hom::HOMItem* b = AddItem(room, "b", 1, {0.5f, 0.5f});
  struct Case {
    const char* spec;
    float seconds;
  } cases[] = {{"fadeswap", 1.0f}, {"fadeswap_f", 0.5f}, {"fadeswap_f2", 0.25f}};
  for (const Case& c : cases) {
    auto anim = Made<hom::HOMMinigameItemAnimFadeSwap>(c.spec);
    EXPECT_FLOAT_EQ(anim->duration, c.seconds);
    // A swap without a partner leaves no record behind: the count below is one after both calls.
    EXPECT_FALSE(anim->SwapItems(a, nullptr, 0, 0, {0.5f, 0.5f}, {}, 0, 0));
    // The minigame places both pieces itself: the answer is the base's.
    EXPECT_FALSE(anim->SwapItems(a, b, 0, 0, {0.5f, 0.5f}, {0.1f, 0.1f}, 0, 0));
    ASSERT_EQ(anim->records.size(), 1u);
    // The ghost takes the position A has at the call, not the target (0.5, 0.5) passed for it.
    EXPECT_EQ(anim->records[0]->ghostPosA, (math::Vec2{0.1f, 0.1f})) << "where A was";
    EXPECT_EQ(anim->records[0]->ghostPosB, (math::Vec2{0.5f, 0.5f}));
    EXPECT_TRUE(anim->IsItemBusy(a, 0));
    EXPECT_TRUE(anim->IsItemBusy(b, 0));
    // Nine tenths and then two tenths of the duration bracket the end, which fixes the length for
    // each kind without depending on an exact last tick.
    anim->Tick(c.seconds * 0.9f);
    EXPECT_TRUE(anim->IsBusy()) << c.spec;
    anim->Tick(c.seconds * 0.2f);
    EXPECT_FALSE(anim->IsBusy()) << c.spec;
  }
  auto anim = Made<hom::HOMMinigameItemAnimFadeSwap>("fadeswap");
  anim->SwapItems(a, b, 0, 0, {0.5f, 0.5f}, {0.1f, 0.1f}, 0, 0);
  // The piece a comes first in one swap and second in the other, so ForgetItem has to match both
  // places in a record to clear them all.
  anim->SwapItems(b, a, 0, 0, {0.5f, 0.5f}, {0.1f, 0.1f}, 0, 0);
  anim->ForgetItem(a, 0);
  EXPECT_FALSE(anim->IsBusy()) << "every ghost of the forgotten piece goes";
}

TEST_F(SimpleAnimTest, SimpleMoveKeepsItsPaceAndFallsBackToTheDefaultOnARestart) {
  struct Case {
    const char* spec;
    float distance;
    // With time[2] both 0.1 and 0.6 take 2 s. With speed[0.35] a distance of 0.5 takes about 1.43
    // s. A speed of -1 is ignored, so 0.35 / 0.7 = 0.5 s.
    float seconds;
  } cases[] = {{"simple_move", 0.7f, 1.0f},
               {"simple_move[time[2]]", 0.1f, 2.0f},
               {"simple_move[time[2]]", 0.6f, 2.0f},
               {"simple_move[speed[0.35]]", 0.5f, 0.5f / 0.35f},
               {"simple_move[speed[-1]]", 0.35f, 0.5f}};
  for (const Case& c : cases) {
    auto anim = Made<hom::HOMMinigameItemAnimSimpleMove>(c.spec);
    // Made leaves the animation unstarted, and in that state a move places the piece immediately
    // and keeps no record.
    anim->SetStarted(true);
    hom::HOMItem* item = AddItem(room, "piece", 1, {0.1f, 0.1f});
    ASSERT_TRUE(anim->MoveItem(item, 0.1f + c.distance, 0.1f, nullptr, nullptr));
    ASSERT_EQ(anim->records.size(), 1u);
    EXPECT_NEAR(anim->records[0]->timer.start, c.seconds, 1e-4f) << c.spec << " over " << c.distance;
    // Position is checked at a quarter and at three quarters of the time to show an even pace
    // without easing. The last tick brings the total to 1.05 of the duration.
    anim->Tick(c.seconds * 0.25f);
    EXPECT_NEAR(item->Position.x, 0.1f + c.distance * 0.25f, 1e-4f) << c.spec;
    anim->Tick(c.seconds * 0.5f);
    EXPECT_NEAR(item->Position.x, 0.1f + c.distance * 0.75f, 1e-4f) << c.spec;
    EXPECT_TRUE(anim->IsItemBusy(item, 0));
    anim->Tick(c.seconds * 0.3f);
    EXPECT_FALSE(anim->IsBusy());
    EXPECT_NEAR(item->Position.x, 0.1f + c.distance, 1e-5f);
  }

  // A move that changes course keeps to 0.7 a second whatever the data says;
  // the landing is announced.
  auto anim = Made<hom::HOMMinigameItemAnimSimpleMove>("simple_move[time[2]]");
  hom::HOMItem* item = AddItem(room, "piece", 1, {0.1f, 0.1f});
  EXPECT_TRUE(anim->MoveItem(item, 0.3f, 0.3f, nullptr, nullptr));
  EXPECT_EQ(item->Position, (math::Vec2{0.3f, 0.3f})) << "before the start: at once";
  EXPECT_FALSE(anim->IsBusy());
  anim->SetStarted(true);
  anim->MoveItem(item, 0.3f, 0.9f, nullptr, nullptr);
  // The distance of 0.6 is covered in the 2 s from the data, so after one second y is halfway, 0.3
  // + 0.3.
  anim->Tick(1.0f);
  EXPECT_NEAR(item->Position.y, 0.6f, 1e-4f);
  anim->MoveItem(item, 1.0f, 0.6f, nullptr, nullptr);
  ASSERT_EQ(anim->records.size(), 1u);
  // From (0.3, 0.6) to x = 1.0 is 0.7 units, which takes one second at the default pace instead of
  // the 2 s in the data.
  EXPECT_NEAR(anim->records[0]->timer.start, 1.0f, 1e-4f);
  struct Arrivals {
    int count = 0;
    static void On(HOMMinigameItemAnim*, hom::HOMItem*, void* owner, intptr_t) { ++static_cast<Arrivals*>(owner)->count; }
  } arrivals;
  auto* event = static_cast<HOMMinigameItemAnim::ItemEvent*>(anim->GetEvent(nullptr));
  ASSERT_NE(event, nullptr);
  event->Subscribe(&arrivals, &Arrivals::On);
  Run(*anim, 1.1f);
  // The steps run past the landing, so a count of one also shows that later ticks do not announce
  // it again.
  EXPECT_EQ(arrivals.count, 1);
  EXPECT_NEAR(item->Position.x, 1.0f, 1e-5f);
  // A hidden piece stops where it is and the minigame hides it.
  anim->MoveItem(item, 0.0f, 0.6f, nullptr, nullptr);
  anim->Tick(0.5f);
  // Hiding drops the move but answers false. After 0.5 s of a 2 s move over one unit, x has gone
  // from 1.0 to 0.75 and stays there.
  EXPECT_FALSE(anim->HideItem(item, 0));
  EXPECT_FALSE(anim->IsBusy());
  EXPECT_NEAR(item->Position.x, 0.75f, 1e-4f) << "a new move takes the data's time";
  EXPECT_FALSE(anim->MoveItem(nullptr, 0.0f, 0.0f, nullptr, nullptr));
  // The counter is declared after the animation and so destroyed before it. Unsubscribing first
  // keeps the event from holding a pointer to a dead object.
  event->Unsubscribe(&arrivals);
}

// The transition's name is formed from the new picture: "bell_on" is reached through the sprite
// "bell_to_on". The item's own picture is already the new one while that sprite plays.
TEST_F(SimpleAnimTest, ToggleSpritePlaysItsTransitionOnceAndRestartsOnANewToggle) {
  Sprite("bell_to_on", 4);
  Sprite("bell_to_off", 4);
  Sprite("drum_to_on", 1);
  hom::HOMItem* bell = AddItem(room, "bell", 1, {0.2f, 0.2f}, {0.1f, 0.1f});
  hom::HOMItem* drum = AddItem(room, "drum", 1);
  // This piece has no transition sprite registered, for the case at the end.
  hom::HOMItem* mute = AddItem(room, "mute", 1);
  auto anim = Made<hom::HOMMinigameItemAnimToggleSprite>("toggle_sprite");
  ASSERT_TRUE(anim->ToggleItem(bell, "bell_on", false, 0, nullptr));
  EXPECT_EQ(bell->Image, "bell_on") << "the picture changes at once";
  ASSERT_EQ(anim->records.size(), 1u);
  EXPECT_EQ(anim->records[0]->sprite.name, "bell_to_on");
  // The record takes the item's position and size, so that the transition covers the place of the
  // piece.
  EXPECT_EQ(anim->records[0]->pos, (math::Vec2{0.2f, 0.2f}));
  EXPECT_EQ(anim->records[0]->size, (math::Vec2{0.1f, 0.1f}));
  anim->Tick(0.2f);
  EXPECT_TRUE(anim->IsItemBusy(bell, 0));
  // Toggled again half-way: the other transition, from its first frame.
  ASSERT_TRUE(anim->ToggleItem(bell, "bell_off", true, 0, nullptr));
  ASSERT_EQ(anim->records.size(), 1u);
  EXPECT_EQ(anim->records[0]->sprite.name, "bell_to_off");
  // The restart shows in the sum: 0.2 + 0.15 = 0.35 s is still inside the 0.4 s run, and 0.45 s is
  // past it. Had the clock gone on from the first toggle, it would have ended already.
  anim->Tick(0.2f);
  anim->Tick(0.15f);
  EXPECT_TRUE(anim->IsBusy()) << "four frames at ten a second run 0.4 s";
  anim->Tick(0.1f);
  EXPECT_FALSE(anim->IsBusy());

  // A transition of one frame is named in the log and gone after a tick,
  // so it never holds the round; a missing one changes the picture only.
  {
    // The block limits the capture to this one toggle.
    testing_util::LogCapture log;
    ASSERT_TRUE(anim->ToggleItem(drum, "drum_on", false, 0, nullptr));
    EXPECT_TRUE(log.Contains("Sprite 'drum_to_on' is not an animated sprite!!"));
  }
  // Even a single frame makes a record that counts as busy until the next Tick removes it.
  EXPECT_TRUE(anim->IsBusy());
  anim->Tick(0.016f);
  EXPECT_FALSE(anim->IsBusy());
  // With no sprite to play, the toggle is still accepted and the picture changes, but no record is
  // made.
  EXPECT_TRUE(anim->ToggleItem(mute, "mute_on", false, 0, nullptr));
  EXPECT_EQ(mute->Image, "mute_on");
  EXPECT_FALSE(anim->IsBusy());
  EXPECT_FALSE(anim->ToggleItem(nullptr, "x", false, 0, nullptr));
}

}  // namespace item_anim_simple_test
