// The swap animations: the arc two pieces take, its timing and easing, how
// swaps land, are flushed and forgotten, the pop of a locked piece, the
// pieces moved as themselves, the layout path and the video parameters.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/minigame/anim/hom_item_anim_swap.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/room/hom_layout.h"
#include "hom/minigame/minigame_fakes.h"
#include "hom/room_fixture.h"

namespace item_anim_swap_test {

using hom::HOMMinigameItemAnim;

class SwapGame : public minigame_testing::FakeMinigame {
 public:
  using FakeMinigame::FakeMinigame;
  // Keeps a bare pointer. A test that passes a local layout has to set it back to null before that
  // layout goes out of scope.
  void SetLayout(hom::HOMLayout* l) { layout = l; }
};

// Places two pieces (0.4, 0.2) apart, the way most of the numbers in these tests are worked out
// from.
class SwapAnimTest : public room_test::RoomTest {
 protected:
  template <class T>
  std::unique_ptr<T> Made(const std::string& spec) {
    HOMMinigameItemAnim* anim = HOMMinigameItemAnim::Create(spec, &game);
    EXPECT_NE(anim, nullptr) << spec;
    if (anim) anim->Init();
    // The cast accepts derived kinds as well, so a "pathswap" can be asked for as a
    // HOMMinigamePicswapAnim.
    T* typed = dynamic_cast<T*>(anim);
    EXPECT_TRUE(!anim || typed) << spec;
    return std::unique_ptr<T>(typed);
  }
  void SetUp() override {
    RoomTest::SetUp();
    a = AddItem(room, "a", 1, {0.1f, 0.1f});
    b = AddItem(room, "b", 1, {0.5f, 0.3f});
  }
  // Collects the names in the order of the announcements. The callback is static, so the collector
  // itself travels as the owner pointer.
  struct Arrivals {
    std::vector<std::string> names;
    static void On(HOMMinigameItemAnim*, hom::HOMItem* item, void* owner, intptr_t) {
      static_cast<Arrivals*>(owner)->names.push_back(item->Name);
    }
  };
  SwapGame game;
  room_test::TestRoom room;
  hom::HOMItem* a = nullptr;
  hom::HOMItem* b = nullptr;
};

// Samples the arc at three points by setting the timer by hand, then lets the same swap run to its
// end.
TEST_F(SwapAnimTest, TwoPiecesCircleTheirMidpointOnOppositeSidesAndLandInTime) {
  struct Case {
    const char* spec;
    float seconds;
  } cases[] = {{"picswap", 0.5f}, {"picswap[time[0.3]]", 0.3f}, {"pathswap", 0.5f}};
  const math::Vec2 from{0.1f, 0.1f};
  const math::Vec2 to{0.5f, 0.3f};
  for (const Case& c : cases) {
    // The previous case left the pieces exchanged, so each one starts by putting them back.
    a->SetPosition(from, true);
    b->SetPosition(to, true);
    auto anim = Made<hom::HOMMinigamePicswapAnim>(c.spec);
    EXPECT_FALSE(anim->SwapItems(a, a, 0, 0, to, from, 0, 0)) << "the same piece twice";
    EXPECT_FALSE(anim->SwapItems(a, nullptr, 0, 0, to, from, 0, 0));
    ASSERT_TRUE(anim->SwapItems(a, b, 0, 0, to, from, 0, 0));
    EXPECT_TRUE(a->TempInvisible && b->TempInvisible) << "the animation draws them while they fly";
    auto& record = *anim->swaps[0];
    EXPECT_FLOAT_EQ(record.timer.start, c.seconds) << c.spec;
    // The bow: half the distance, toward (dy, -dx) of A's way.
    const math::Vec2 d = to - from;
    // For the way (0.4, 0.2) the bow is (0.1, -0.2). Halfway, A is then near (0.4, 0.0) and B near
    // (0.2, 0.4), on either side of the midpoint (0.3, 0.2).
    const math::Vec2 side = math::Vec2{d.y, -d.x} * (0.5f);
    EXPECT_NEAR(record.bow.x, side.x, 1e-5f);
    EXPECT_NEAR(record.bow.y, side.y, 1e-5f);
    for (float t : {0.25f, 0.5f, 0.75f}) {
      // Progress is one minus the remaining share, so writing the timer picks any point of the arc
      // without ticks.
      record.timer.remaining = record.timer.start * (1.0f - t);
      math::Vec2 pa;
      math::Vec2 pb;
      anim->GetPositions(record, pa, pb);
      // The rounded factor 0.01745 is needed here. With exact pi the sine at three quarters would
      // differ by about 0.0003, which times the bow of 0.2 exceeds the tolerance of 1e-5.
      const float s = std::sin(t * 180.0f * 0.01745f);
      EXPECT_NEAR(pa.x, from.x + d.x * t + side.x * s, 1e-5f) << c.spec << " at " << t;
      EXPECT_NEAR(pa.y, from.y + d.y * t + side.y * s, 1e-5f) << c.spec << " at " << t;
      EXPECT_NEAR(pb.x, to.x - d.x * t - side.x * s, 1e-5f) << c.spec << " at " << t;
      EXPECT_NEAR(pb.y, to.y - d.y * t - side.y * s, 1e-5f) << c.spec << " at " << t;
    }
    // The loop left the timer at a quarter of its time. Restarting it lets the ticks below measure
    // the full duration.
    record.timer.Restart();
    anim->Tick(c.seconds * 0.9f);
    EXPECT_TRUE(anim->IsItemBusy(a, 0) && anim->IsItemBusy(b, 0));
    EXPECT_FALSE(anim->IsItemBusy(nullptr, 0));
    anim->Tick(c.seconds * 0.2f);
    EXPECT_FALSE(anim->IsBusy()) << c.spec;
    // Compared exactly: the landing sets the target itself and not the last point of the arc.
    EXPECT_EQ(a->Position, to);
    EXPECT_EQ(b->Position, from);
    EXPECT_FALSE(a->TempInvisible || b->TempInvisible);
  }
  // An easing shapes the progress.
  auto eased = Made<hom::HOMMinigamePicswapAnim>("picswap[Easing['quad']]");
  EXPECT_NE(eased->easing, 0);
  eased->SwapItems(a, b, 0, 0, from, to, 0, 0);
  // A quarter second left of the default 0.5 s is half the progress, and the quadratic easing
  // makes 0.5 * 0.5 = 0.25 of it.
  eased->swaps[0]->timer.remaining = 0.25f;
  EXPECT_NEAR(eased->GetProgress(*eased->swaps[0]), 0.25f, 1e-5f) << "quad in at a half";
}

// Contrasts the two early ends: Flush completes what is in flight, while ForgetItem drops the one
// piece and settles just its partner.
TEST_F(SwapAnimTest, FlushLandsEverySwapAnnouncingAFirstAndForgetEndsOnlyTheFirstRecord) {
  hom::HOMItem* c = AddItem(room, "c", 1, {0.8f, 0.8f});
  auto anim = Made<hom::HOMMinigamePicswapAnim>("picswap");
  Arrivals arrivals;
  auto* event = static_cast<HOMMinigameItemAnim::ItemEvent*>(anim->GetEvent(nullptr));
  ASSERT_NE(event, nullptr);
  // Null asks for the arrival event; an unknown name gets nothing.
  EXPECT_EQ(anim->GetEvent("x"), nullptr);
  event->Subscribe(&arrivals, &Arrivals::On);
  anim->SwapItems(a, b, 0, 0, {0.5f, 0.3f}, {0.1f, 0.1f}, 0, 0);
  anim->Tick(0.2f);
  // At 0.2 of 0.5 s the pieces are still in the air. Both must land on their targets as though the
  // time had run out, and be announced.
  anim->Flush();
  EXPECT_FALSE(anim->IsBusy());
  EXPECT_EQ(arrivals.names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(a->Position, (math::Vec2{0.5f, 0.3f}));
  EXPECT_EQ(b->Position, (math::Vec2{0.1f, 0.1f}));

  // Two swaps sharing a piece: forgetting it ends the first only, and its
  // partner is shown at its end.
  anim->SwapItems(a, b, 0, 0, {0.1f, 0.1f}, {0.5f, 0.3f}, 0, 0);
  // Here a is the second piece, while in the swap before it was the first. Both records are alive
  // when a is forgotten.
  anim->SwapItems(c, a, 0, 0, {0.3f, 0.6f}, {0.8f, 0.8f}, 0, 0);
  anim->ForgetItem(a, 0);
  ASSERT_EQ(anim->swaps.size(), 1u);
  // The record of c and a survives although it still names the forgotten piece.
  EXPECT_EQ(anim->swaps[0]->itemA, c);
  EXPECT_EQ(b->Position, (math::Vec2{0.5f, 0.3f}));
  EXPECT_FALSE(b->TempInvisible);
  // Its target in the ended swap was (0.1, 0.1), but it keeps the place where the flush put it.
  EXPECT_EQ(a->Position, (math::Vec2{0.5f, 0.3f})) << "the forgotten piece is not moved";
  anim->Stop();
  EXPECT_FALSE(anim->IsBusy());
  // The collector is destroyed before the animation, so the event must let go of it first.
  event->Unsubscribe(&arrivals);
}

TEST_F(SwapAnimTest, ItemSwapMovesThePiecesThemselvesAndALockedLandingPops) {
  auto moved = Made<hom::HOMMinigameItemswapAnim>("itemswap");
  ASSERT_TRUE(moved->SwapItems(a, b, 0, 0, {0.5f, 0.3f}, {0.1f, 0.1f}, 0, 0));
  EXPECT_FALSE(a->TempInvisible || b->TempInvisible) << "the room keeps drawing them";
  moved->Tick(0.25f);
  math::Vec2 pa;
  math::Vec2 pb;
  moved->GetPositions(*moved->swaps[0], pa, pb);
  // The pieces' real positions follow the computed arc on each tick, unlike "picswap", which hides
  // them and draws them itself.
  EXPECT_EQ(a->Position, pa);
  EXPECT_EQ(b->Position, pb);
  EXPECT_NEAR(a->Position.x, 0.3f + moved->swaps[0]->bow.x, 1e-5f) << "half-way, on the bow";
  moved->Tick(0.3f);
  EXPECT_FALSE(moved->IsBusy());
  EXPECT_EQ(a->Position, (math::Vec2{0.5f, 0.3f}));

  // A piece landing with its flag set pops; without it, or without a
  // picture name, nothing; the pops never hold the minigame.
  auto lock = Made<hom::HOMMinigamePicswapLockAnim>("picswaplock");
  // The two numbers are the flags of a and b. Just a has one set, so a single pop is expected
  // although both land.
  lock->SwapItems(a, b, 1, 0, {0.1f, 0.1f}, {0.5f, 0.3f}, 0, 0);
  lock->Tick(0.6f);
  EXPECT_EQ(a->GetDisplayImage(false), "a");
  ASSERT_EQ(lock->pops.size(), 1u);
  EXPECT_FALSE(lock->IsBusy());
  // The pop is centred on the piece: its target corner plus half its size.
  EXPECT_NEAR(lock->pops[0]->centre.x, 0.1f + a->Size.x * 0.5f, 1e-5f);
  float grow = 0.0f;
  float alpha = 0.0f;
  // The size grows as 1 + t / 2 and the alpha falls as 0.75 * (1 - t). At 0.25 that gives 1.125
  // and 0.5625, at 0.75 it gives 1.375 and 0.1875.
  hom::HOMMinigamePicswapLockAnim::PopAt(0.25f, grow, alpha);
  EXPECT_NEAR(grow, 1.125f, 1e-5f);
  EXPECT_NEAR(alpha, 0.5625f, 1e-5f);
  hom::HOMMinigamePicswapLockAnim::PopAt(0.75f, grow, alpha);
  EXPECT_NEAR(grow, 1.375f, 1e-5f);
  EXPECT_NEAR(alpha, 0.1875f, 1e-5f);
  // The pop is still there 0.3 s after the landing tick and gone after 0.5 s.
  lock->Tick(0.3f);
  EXPECT_EQ(lock->pops.size(), 1u);
  lock->Tick(0.2f);
  EXPECT_TRUE(lock->pops.empty());
}

TEST_F(SwapAnimTest, APathJoiningThePiecesCarriesThemAtItsSpeed) {
  hom::HOMLayout layout(&room, false);
  game.SetLayout(&layout);
  // A straight path of length 0.25 from inside A to inside B.
  a->SetPosition({0.1f, 0.1f}, true);
  b->SetPosition({0.35f, 0.1f}, true);
  // The waypoints lie 0.05 inside the corners of the pieces, which is how the path is recognised
  // as joining the two.
  hom::WaypointInfo* start = layout.CreateWaypoint({0.15f, 0.15f}, 0, 0.0f, 0, 0);
  hom::WaypointInfo* end = layout.CreateWaypoint({0.40f, 0.15f}, 0, 0.0f, 0, 0);
  hom::HOMLayout::Path* path = layout.CreatePath(start);
  layout.AddWaypointToPath(path, end);
  // Set before the rebuild, because the curve is built there and its length has to be the straight
  // 0.25.
  path->Linear = true;
  layout.RebuildPath(path);
  ASSERT_NE(path->curve, nullptr);
  ASSERT_NEAR(path->curve->GetLength(), 0.25f, 1e-3f);
  auto anim = Made<hom::HOMMinigamePathswapAnim>("pathswap[speed[0.5]|time[3]]");
  ASSERT_TRUE(anim->SwapItems(a, b, 0, 0, {0.35f, 0.1f}, {0.1f, 0.1f}, 0, 0));
  // Swaps are stored as the base record, so the path is reached through a cast to the kind's own
  // record.
  auto& record = static_cast<hom::HOMMinigamePathswapAnim::PathSwapRecord&>(*anim->swaps[0]);
  EXPECT_EQ(record.path, path);
  // 0.25 units at 0.5 a second make half a second; time[3] is passed over once a path is found.
  EXPECT_NEAR(record.timer.start, 0.5f, 1e-3f) << "length over speed, whatever the time says";
  record.timer.remaining = record.timer.start * 0.5f;
  math::Vec2 pa;
  math::Vec2 pb;
  anim->GetPositions(record, pa, pb);
  EXPECT_NEAR(pa.x, 0.225f, 2e-3f) << "half-way along the path";
  // For a way of (0.25, 0) the bow would be (0, -0.125), so on the arc y would be about -0.025
  // here instead of 0.1.
  EXPECT_NEAR(pa.y, 0.1f, 2e-3f) << "on the path, not on an arc";
  EXPECT_NEAR(pb.x, 0.225f, 2e-3f);
  // The layout is a local and the game outlives it, so the pointer is taken back. It also leaves
  // the next swap without a path.
  game.SetLayout(nullptr);
  // Without a path between them the arc is taken.
  auto arc = Made<hom::HOMMinigamePathswapAnim>("pathswap[speed[0.5]]");
  arc->SwapItems(a, b, 0, 0, {0.35f, 0.1f}, {0.1f, 0.1f}, 0, 0);
  EXPECT_EQ(static_cast<hom::HOMMinigamePathswapAnim::PathSwapRecord&>(*arc->swaps[0]).path, nullptr);
  EXPECT_FLOAT_EQ(arc->swaps[0]->timer.start, 0.5f);
}

// The rows show how the parameters fill the fields: Video or VideoIn sets both incoming names,
// VideoIn1 and VideoIn2 set one each, and VideoOut makes the outgoing video separate.
TEST_F(SwapAnimTest, VideoSwapParametersChooseTogetherOrSeparateVideos) {
  struct Case {
    const char* spec;
    const char* in1;
    const char* in2;
    const char* out1;
    bool separate;
    // WaitForVideo takes effect together with Video; beside VideoIn alone, as in the last row, the
    // flag stays false.
    bool wait;
  } cases[] = {
      {"vidpathswap[Video['swirl']]", "swirl", "swirl", "", false, false},
      {"vidpathswap[Video['swirl']|WaitForVideo]", "swirl", "swirl", "", false, true},
      {"vidpathswap[VideoIn['a']|VideoOut['b']]", "a", "a", "b", true, false},
      {"vidpathswap[VideoIn1['a']|VideoIn2['c']]", "a", "c", "", false, false},
      {"vidpathswap[VideoIn['a']|WaitForVideo]", "a", "a", "", false, false},
  };
  for (const Case& c : cases) {
    auto anim = Made<hom::HOMMinigameVideoPathswapAnim>(c.spec);
    EXPECT_EQ(anim->videoIn1, c.in1) << c.spec;
    EXPECT_EQ(anim->videoIn2, c.in2) << c.spec;
    EXPECT_EQ(anim->videoOut1, c.out1) << c.spec;
    EXPECT_EQ(anim->separateOut, c.separate) << c.spec;
    EXPECT_EQ(anim->waitForVideo, c.wait) << c.spec;
    // No row gives a position, so each one gets the middle of the screen as the default.
    EXPECT_EQ(anim->videoPos, (math::Vec2{0.5f, 0.5f}));
  }
  // Videos that cannot be had are skipped: the move alone decides, and a
  // flush lands it.
  auto anim = Made<hom::HOMMinigameVideoPathswapAnim>("vidpathswap[Video['missing']|WaitForVideo]");
  ASSERT_TRUE(anim->SwapItems(a, b, 0, 0, {0.5f, 0.3f}, {0.1f, 0.1f}, 0, 0));
  // At 0.3 s the move itself is still under way, so the animation is busy even without a video.
  anim->Tick(0.3f);
  EXPECT_TRUE(anim->IsBusy());
  anim->Flush();
  EXPECT_FALSE(anim->IsBusy());
  EXPECT_EQ(a->Position, (math::Vec2{0.5f, 0.3f}));
}

}  // namespace item_anim_swap_test
