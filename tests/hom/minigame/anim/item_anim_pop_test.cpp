// The pop and turn item animations: pieces growing in spinning and bouncing,
// shrinking out spinning, and turns queued on a piece running the faster
// the more of them wait.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hom/minigame/anim/hom_item_anim_pop.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/minigame_fakes.h"
#include "hom/room_fixture.h"

namespace item_anim_pop_test {

class PopTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    piece = AddItem(room, "piece", 1, {0.4f, 0.4f}, {0.1f, 0.1f});
  }
  // Gives null when the spec does not produce the kind asked for, so callers check the result
  // before using it. With start false the animation stays as it is before the minigame starts,
  // where pieces are treated differently.
  template <class Kind>
  std::unique_ptr<Kind> Made(const std::string& spec, bool start = true) {
    std::unique_ptr<Kind> anim(dynamic_cast<Kind*>(hom::HOMMinigameItemAnim::Create(spec, &game)));
    if (!anim) return anim;
    anim->Init();
    anim->SetClampToArea(false);  // as the minigame sets it by default
    if (start) anim->SetStarted(true);
    return anim;
  }
  room_test::TestRoom room;
  minigame_testing::FakeMinigame game{&room};
  room_test::TestItem* piece = nullptr;
};

TEST_F(PopTest, APieceGrowsInThenSwellsOnceAndSettles) {
  auto pop = Made<hom::HOMMinigamePopAnim>("popanim");
  ASSERT_NE(pop, nullptr);
  ASSERT_TRUE(pop->ShowItem(piece, 0));
  // The steps fit a growth of 0.5 seconds: 0.125 / 0.5 = 0.25, then 0.375 / 0.5 = 0.75. The third
  // passes the end by 0.005, which is not carried into the pop. The pop then rises to 1.25 in 0.1
  // seconds and falls back in another 0.1, so 0.05 after the peak it is at 1.125.
  struct Sample {
    float dt;
    float scale;
  } samples[] = {{0.125f, 0.25f}, {0.25f, 0.75f}, {0.13f, 1.0f}, {0.1f, 1.25f}, {0.05f, 1.125f}, {0.06f, 1.0f}};
  for (const Sample& s : samples) {
    pop->Tick(s.dt);
    EXPECT_NEAR(piece->Scale, s.scale, 1e-3f) << s.dt;
    EXPECT_NEAR(piece->Rotation, 0.0f, 1e-4f) << "no turns asked for";
  }
  EXPECT_FALSE(pop->IsBusy());

  // Flushing a piece still growing takes it into its pop, not to its end.
  ASSERT_TRUE(pop->AddItem(piece, 0, nullptr));
  // A tenth of a second is well inside the growth, so the first Flush meets a piece that has not
  // reached its pop yet.
  pop->Tick(0.1f);
  pop->Flush();
  ASSERT_EQ(pop->pops.size(), 1u);
  EXPECT_EQ(pop->pops[0]->inPopPhase, 1);
  EXPECT_EQ(piece->Scale, 1.0f);
  // The second Flush ends the pop phase too, so emptying the animation from a growing piece takes
  // two calls.
  pop->Flush();
  EXPECT_FALSE(pop->IsBusy());
}

TEST_F(PopTest, SpinningPiecesTurnWholeTurnsEachWayAndATakenPieceHides) {
  auto pop = Made<hom::HOMMinigamePopAnim>("popanim[time[1], spin[2], pop[0]]");
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->spin, 2);
  // A start angle other than 0 shows that the spin is added to the piece's own rotation and ends
  // on it again.
  piece->Rotation = 30.0f;
  ASSERT_TRUE(pop->ShowItem(piece, 0));
  pop->Tick(0.125f);  // an eighth of the way through two turns: a quarter turn on
  EXPECT_NEAR(piece->Rotation, 120.0f, 1e-3f);
  // 0.375 of two turns is 270 degrees, and 30 + 270 = 300.
  pop->Tick(0.25f);
  EXPECT_NEAR(piece->Rotation, 300.0f, 1e-3f);
  // The total is now 1.075 seconds, past the given time of 1. With pop[0] the piece is finished
  // right there.
  pop->Tick(0.7f);
  EXPECT_FALSE(pop->IsBusy()) << "no pop phase";
  EXPECT_NEAR(piece->Rotation, 30.0f, 1e-4f);

  ASSERT_TRUE(pop->HideItem(piece, 0));
  // Hiding runs the scale down from 1, so an eighth of the time leaves 0.875. The angle of 30 - 90
  // = -60 is kept as 300, within one full turn.
  pop->Tick(0.125f);
  EXPECT_NEAR(piece->Scale, 0.875f, 1e-4f);
  EXPECT_NEAR(piece->Rotation, 30.0f - 90.0f + 360.0f, 1e-3f) << "turning the other way";
  EXPECT_TRUE(pop->IsItemBusy(piece, 0));
  pop->Tick(1.0f);
  EXPECT_FALSE(piece->IsVisible());
  // The piece is hidden with its own angle restored, so a later appearance does not begin from a
  // leftover spin.
  EXPECT_NEAR(piece->Rotation, 30.0f, 1e-4f);
}

TEST_F(PopTest, NostartHoldsBackOnlyTheFirstAppearance) {
  auto pop = Made<hom::HOMMinigamePopAnim>("popanim[nostart]", false);
  ASSERT_NE(pop, nullptr);
  // False means that the animation does not take this first appearance on.
  EXPECT_FALSE(pop->AddItem(piece, 0, nullptr));
  pop->Tick(1.0f);
  // Unlike AddItem, this is taken on before the start, but its pop waits: a full second of ticks
  // leaves it in the list.
  EXPECT_TRUE(pop->FinishItem(piece, 0, nullptr));
  pop->Tick(1.0f);
  EXPECT_EQ(pop->pops.size(), 1u) << "nothing runs before the minigame starts";
  pop->SetStarted(true);
  // The piece still has the waiting pop from before. Showing it again does not add a second one
  // beside it.
  EXPECT_TRUE(pop->ShowItem(piece, 0)) << "a later appearance grows in";
  EXPECT_EQ(pop->pops.size(), 1u) << "one pop per piece";
  pop->Stop();
  EXPECT_FALSE(pop->IsBusy());
}

TEST_F(PopTest, QueuedTurnsRunTheFasterTheMoreWait) {
  struct Case {
    const char* spec;
    // At 360 degrees a second 0.01 seconds give 3.6 degrees. With three turns waiting "rotate"
    // goes three times as fast, 10.8 degrees, and "rotate_q" goes by the square, 32.4 degrees.
    float firstStepDegrees;  // in 0.01 s with three turns queued
  } cases[] = {{"rotate", 360.0f * 0.01f * 3.0f}, {"rotate_q", 360.0f * 0.01f * 9.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec);
    // Both rounds use the same piece, so the angle and place left by the first are reset.
    piece->Rotation = 0.0f;
    piece->Position = {0.4f, 0.4f};
    auto turn = Made<hom::HOMMinigameRotateAnim>(c.spec);
    ASSERT_NE(turn, nullptr);
    const math::Vec2 centre = piece->GetCenter(true);
    // Each target lies 170 degrees beyond the one before: 0 to 170, to 340, to 510, which is 150
    // again. The turns only queue up here, and the piece stays at 0 until the tick.
    for (float to : {170.0f, 340.0f, 150.0f})
      ASSERT_TRUE(turn->RotateItem(piece, piece->Rotation, to, centre, 0, nullptr));
    ASSERT_EQ(turn->queues.size(), 1u);
    EXPECT_EQ(turn->queues[0]->steps.size(), 3u);
    turn->Tick(0.01f);
    EXPECT_NEAR(piece->Rotation, c.firstStepDegrees, 1e-2f);
    EXPECT_TRUE(turn->IsItemBusy(piece, 1));
    EXPECT_FALSE(turn->IsItemBusy(piece, 0)) << "kinds 0 and 2 never wait";
    EXPECT_FALSE(turn->IsItemBusy(piece, 2));
    int turned = 0;
    // The callback captures nothing, so the counter reaches it through the owner pointer.
    turn->rotateEvent.Subscribe(&turned, [](hom::HOMMinigameItemAnim*, hom::HOMItem*, void* owner, intptr_t) {
      ++*static_cast<int*>(owner);
    });
    // The limit of 600 frames, ten seconds, only guards against a queue that never empties.
    for (int i = 0; i < 600 && turn->IsBusy(); ++i) turn->Tick(1.0f / 60.0f);
    EXPECT_FALSE(turn->IsBusy());
    EXPECT_NEAR(piece->Rotation, 150.0f, 1e-3f);
    EXPECT_EQ(turned, 1) << "the event fires when the queue empties";
    EXPECT_NEAR(piece->GetCenter(true).x, centre.x, 1e-4f) << "turned about its own centre";
    EXPECT_EQ(turn->GetEvent("1"), &turn->rotateEvent);
    EXPECT_EQ(turn->GetEvent("0"), nullptr);
  }
}

TEST_F(PopTest, TurnsBeforeTheStartAreAtOnceAndFlushTurnsThroughTheQueue) {
  auto turn = Made<hom::HOMMinigameRotateAnim>("rotate[TurnSpeed[90]]", false);
  ASSERT_NE(turn, nullptr);
  EXPECT_EQ(turn->turnSpeed, 90.0f);
  // Before the start there is nothing to animate: the angle is set within the call and no queue is
  // made.
  ASSERT_TRUE(turn->RotateItem(piece, 0.0f, 90.0f, piece->GetCenter(true), 0, nullptr));
  EXPECT_EQ(piece->Rotation, 90.0f);
  EXPECT_FALSE(turn->IsBusy());
  EXPECT_FALSE(turn->RotateItem(nullptr, 0.0f, 90.0f, {}, 0, nullptr));
  turn->SetStarted(true);
  // About a pivot off the piece: the piece travels round it.
  const math::Vec2 pivot = piece->GetCenter(true) + math::Vec2(0.1f, 0.0f);
  // The piece's centre is at 0.45, 0.45 and the pivot 0.1 to its right, so about half a turn
  // brings the centre to 0.65. The turn is 179 degrees, not 180, which leaves y off by about
  // 0.0017 and explains the wider tolerance there.
  ASSERT_TRUE(turn->RotateItem(piece, 90.0f, 269.0f, pivot, 0, nullptr));
  for (int i = 0; i < 600 && turn->IsBusy(); ++i) turn->Tick(1.0f / 60.0f);
  EXPECT_NEAR(piece->GetCenter(true).x, 0.65f, 2e-3f) << "half a turn round the pivot";
  EXPECT_NEAR(piece->GetCenter(true).y, 0.45f, 5e-3f);
  // Flushing jumps through the queued turns in order.
  ASSERT_TRUE(turn->RotateItem(piece, 269.0f, 300.0f, pivot, 0, nullptr));
  // This turn crosses 360: from 300 on to 10 is 70 degrees forward.
  ASSERT_TRUE(turn->RotateItem(piece, 300.0f, 10.0f, pivot, 0, nullptr));
  int turned = 0;
  turn->rotateEvent.Subscribe(&turned, [](hom::HOMMinigameItemAnim*, hom::HOMItem*, void* owner, intptr_t) {
    ++*static_cast<int*>(owner);
  });
  turn->Flush();
  EXPECT_FALSE(turn->IsBusy());
  EXPECT_NEAR(piece->Rotation, 10.0f, 1e-3f);
  // Two turns were flushed but the event came once, as it belongs to the emptied queue and not to
  // a single turn.
  EXPECT_EQ(turned, 1);
}

}  // namespace item_anim_pop_test
