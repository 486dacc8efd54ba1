// The game's minigame item animations on a fake clock: the multiswap's
// group time (5 seconds per screen of distance), its arcs sampled on the
// way and ending exactly on their targets with the done event, a lone move
// that waits for its partner, Stop, and the refusal before the minigame
// starts; the runestart's staggered flights (0, 0.1 and 0.2 s) and a
// restart that lands the rune at its old end first.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/fx/pz2_item_anims.h"
#include "gfx/dd_man.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item_sprite.h"

namespace item_anims_test {

using pz2::PZ2MultiSwapAnim;
using pz2::PZ2RuneStartAnim;

// One frame at 60 frames a second. Loop limits below are counted in it, so 120 ticks stand for 2
// seconds.
constexpr float kDt = 1.0f / 60.0f;

// Every piece is a square of 0.1, and the debug test relies on that when it adds 0.05, half a
// side. The caller owns the piece while the animations get a raw pointer, so the tests declare
// their pieces before the animation and they are destroyed after it.
std::unique_ptr<hom::HOMItemSprite> AnimPiece(float x, float y) {
  auto item = std::make_unique<hom::HOMItemSprite>(nullptr);
  item->Size = {0.1f, 0.1f};
  item->SetPosition({x, y}, true);
  return item;
}

float Distance(const math::Vec2& a, const math::Vec2& b) {
  const math::Vec2 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y);
}

// Event handler: user is the vector given to Subscribe, and each landed item is appended to it, so
// its size counts the done events.
void Landed(hom::HOMItem* item, void* user, intptr_t) { static_cast<std::vector<hom::HOMItem*>*>(user)->push_back(item); }

TEST(MultiSwapAnim, TwoPiecesSwingAlongArcsForFiveSecondsAScreenAndLandExactly) {
  auto a = AnimPiece(0.2f, 0.5f);
  auto b = AnimPiece(0.4f, 0.5f);
  PZ2MultiSwapAnim anim(nullptr);
  anim.SetStarted(true);
  std::vector<hom::HOMItem*> landed;
  // The cast is not checked at run time, so the address is compared with the member before
  // anything is subscribed through it.
  auto* done = static_cast<num::NotifyEvent<hom::HOMItem>*>(anim.GetEvent(PZ2MultiSwapAnim::kMoveDoneEvent));
  ASSERT_EQ(done, &anim.moveDone);
  EXPECT_EQ(anim.GetEvent("0"), nullptr);
  done->Subscribe(&landed, &Landed);
  // Copies, because the ticks change Position. They serve as each other's targets here and as the
  // expected places after the landing.
  const math::Vec2 fromA = a->Position, fromB = b->Position;
  ASSERT_TRUE(anim.SwapItems(a.get(), b.get(), 0, 0, fromB, fromA, 0, 0));
  ASSERT_EQ(anim.groups.size(), 1u) << "the partner's move joins the group";
  EXPECT_NEAR(anim.groups[0]->timer.start, 1.0f, 1e-5f) << "0.2 of the screen in one second";
  EXPECT_TRUE(anim.IsBusy());
  EXPECT_TRUE(anim.IsItemBusy(a.get(), 0));
  const PZ2MultiSwapAnim::Move& move = *anim.groups[0]->moves[0];
  EXPECT_GT(move.angle, 0.0f);
  // On the way the pieces leave the straight line between the two places
  // to opposite sides, and each moves on towards its target.
  float lastX = fromA.x;
  // The loop inside tests the group count before it reads groups[0], which would be out of range
  // once the group has ended. With a timer of 1 second, a share of 0.25 is reached after about 15
  // ticks.
  for (float share : {0.25f, 0.75f}) {
    while (anim.groups.size() == 1 && anim.groups[0]->timer.GetProgress() < share) anim.Tick(kDt);
    // Both pieces start and end at y 0.5, so a straight flight would never leave that height.
    EXPECT_GT(std::fabs(a->Position.y - 0.5f), 0.005f) << share;
    // The product of the two offsets is negative only when one piece is above the line and the
    // other below it.
    EXPECT_LT((a->Position.y - 0.5f) * (b->Position.y - 0.5f), 0.0f) << "opposite sides " << share;
    EXPECT_GT(a->Position.x, lastX) << share;
    // Carried into the next round, so the sample at three quarters must lie further right than the
    // one at a quarter.
    lastX = a->Position.x;
    EXPECT_LT(Distance(a->Position, fromB), Distance(fromA, fromB) + 0.1f);
    EXPECT_TRUE(landed.empty());
  }
  // The limit of 2 seconds is twice the flight time, so a group that never ends fails the next
  // check instead of hanging the test.
  for (int i = 0; i < 120 && anim.IsBusy(); ++i) anim.Tick(kDt);
  EXPECT_FALSE(anim.IsBusy());
  EXPECT_FLOAT_EQ(a->Position.x, fromB.x) << "exactly on its target";
  EXPECT_FLOAT_EQ(a->Position.y, fromB.y);
  EXPECT_FLOAT_EQ(b->Position.x, fromA.x);
  EXPECT_FLOAT_EQ(b->Position.y, fromA.y);
  EXPECT_EQ(landed.size(), 2u);
  // The vector is declared after the animation and is destroyed first, so the event must not keep
  // a pointer to it.
  done->Unsubscribe(&landed);
}

TEST(MultiSwapAnim, ALoneMoveWaitsAtItsStartThenIsPlacedAndNothingMovesBeforeTheStart) {
  auto a = AnimPiece(0.1f, 0.1f);
  auto b = AnimPiece(0.5f, 0.1f);
  PZ2MultiSwapAnim anim(nullptr);
  EXPECT_FALSE(anim.AddMove(a.get(), b.get(), a->Position, b->Position)) << "refused before the start";
  EXPECT_FALSE(anim.SwapItems(a.get(), b.get(), 0, 0, b->Position, a->Position, 0, 0));
  EXPECT_FALSE(anim.IsBusy());
  anim.SetStarted(true);
  EXPECT_FALSE(anim.AddMove(a.get(), nullptr, a->Position, b->Position)) << "no partner";
  const math::Vec2 from = a->Position;
  const math::Vec2 to = b->Position;
  // Only the first piece's move is added. The partner's never follows, so the group stays
  // incomplete until its timer runs out.
  ASSERT_TRUE(anim.AddMove(a.get(), b.get(), from, to));
  // The distance is 0.4 of the screen, and 0.4 x 5 gives 2 seconds.
  EXPECT_NEAR(anim.groups[0]->timer.start, 2.0f, 1e-5f);
  // One second, half of the group's time: a piece that flew alone would be well on its way by now.
  for (int i = 0; i < 60; ++i) anim.Tick(kDt);
  EXPECT_FLOAT_EQ(a->Position.x, from.x) << "waiting for its partner";
  // Together with the 60 ticks before, this allows 160 ticks or about 2.7 seconds, enough for the
  // 2 the group needs.
  for (int i = 0; i < 100 && anim.IsBusy(); ++i) anim.Tick(kDt);
  EXPECT_FALSE(anim.IsBusy());
  EXPECT_FLOAT_EQ(a->Position.x, to.x) << "placed once the time is up";

  ASSERT_TRUE(anim.SwapItems(a.get(), b.get(), 0, 0, from, to, 0, 0));
  anim.Tick(kDt * 10);
  // Not the middle of the flight, only the place reached after a single tick of a sixth of a
  // second.
  const math::Vec2 halfway = a->Position;
  anim.Stop();
  EXPECT_FALSE(anim.IsBusy());
  // A move that survived Stop would shift the piece in this tick.
  anim.Tick(kDt);
  EXPECT_FLOAT_EQ(a->Position.x, halfway.x) << "stopped where it was";
}

// The in-game state's item debug view, as the test sets it.
class ItemDebugView : public hom::HOMStateServices {
 public:
  // Installed for the lifetime of the object and taken out by the destructor, so the view does not
  // reach into other tests.
  ItemDebugView() { Install(this); }
  ~ItemDebugView() override { Uninstall(this); }
  bool IsItemDebugOn(HOMGameState*) override { return on; }
  bool on = false;
};

TEST(MultiSwapAnim, WithItemDebuggingEachMoveShowsItsArcsCentreAsARedSquare) {
  auto a = AnimPiece(0.2f, 0.5f);
  auto b = AnimPiece(0.4f, 0.5f);
  PZ2MultiSwapAnim anim(nullptr);
  anim.SetStarted(true);
  ASSERT_TRUE(anim.SwapItems(a.get(), b.get(), 0, 0, b->Position, a->Position, 0, 0));
  ItemDebugView debug;
  dd::DdMan& draw = dd::DdMan::Instance();
  // The draw manager is a shared instance, so it is emptied before each Render whose boxes are
  // counted, and once more at the end of the test.
  draw.Clear();
  anim.Render({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(draw.Queued(dd::DdMan::kBox), 0) << "item debugging off";
  debug.on = true;
  // Twice on the way: the squares stay on the arcs' centres, which do not
  // move, and follow the view's offset and scale.
  for (float share : {0.25f, 0.75f}) {
    while (anim.IsBusy() && anim.groups[0]->timer.GetProgress() < share) anim.Tick(kDt);
    draw.Clear();
    anim.Render({0.1f, 0.0f}, 1.25f);
    ASSERT_EQ(draw.Queued(dd::DdMan::kBox), 2) << share;
    for (int32_t i = 0; i < 2; ++i) {
      const dd::Box2D& box = draw.BoxAt(i);
      // Box i is compared with move i, so Render has to queue the squares in the order of the
      // moves.
      const PZ2MultiSwapAnim::Move& move = *anim.groups[0]->moves[static_cast<size_t>(i)];
      EXPECT_EQ(box.colour, 0xFFFF0000u);
      EXPECT_NEAR(box.corner2.x - box.corner1.x, 0.025f, 1e-5f) << "0.02 wide, scaled";
      EXPECT_NEAR(box.corner2.y - box.corner1.y, 0.025f, 1e-5f);
      const math::Vec2 mid = (box.corner1 + box.corner2) * 0.5f;
      // The centre is kept for a piece's Position, so half a side is added to reach its middle.
      // The view offset comes off before the scaling: a centre.x of 0.3 gives (0.3 + 0.05 - 0.1) x
      // 1.25 = 0.3125.
      EXPECT_NEAR(mid.x, (move.centre.x + 0.05f - 0.1f) * 1.25f, 1e-5f) << share;
      EXPECT_NEAR(mid.y, (move.centre.y + 0.05f) * 1.25f, 1e-5f) << share;
    }
  }
  for (int i = 0; i < 120 && anim.IsBusy(); ++i) anim.Tick(kDt);
  draw.Clear();
  anim.Render({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(draw.Queued(dd::DdMan::kBox), 0) << "no move, no square";
  draw.Clear();
}

TEST(RuneStartAnim, RunesStartedTogetherFlyAfter0And0Point1And0Point2Seconds) {
  auto source = AnimPiece(0.45f, 0.45f);
  std::vector<std::unique_ptr<hom::HOMItemSprite>> runes;
  for (float x : {0.1f, 0.3f, 0.7f}) runes.push_back(AnimPiece(x, 0.8f));
  PZ2RuneStartAnim anim(nullptr);
  EXPECT_FALSE(anim.ItemOn(runes[0].get(), 0, nullptr)) << "no source";
  // All three are added before the first tick, so each finds the earlier ones still running and
  // gets a longer delay.
  for (auto& rune : runes) ASSERT_TRUE(anim.AddItem(rune.get(), 0, source.get()));
  // The rune is centred on the source. Both are 0.1 wide here, so this is the source's own
  // Position, 0.45.
  const math::Vec2 start = source->GetCenter(true) - runes[0]->Size * 0.5f;
  for (auto& rune : runes) EXPECT_FLOAT_EQ(rune->Position.x, start.x) << "put on the source at once";
  // Each rune leaves the source once its delay is over.
  const float expected[] = {0.0f, 0.1f, 0.2f};
  // A negative time marks a rune that has not left yet, so only its first movement is recorded.
  float leftAt[3] = {-1.0f, -1.0f, -1.0f};
  for (float t = 0.0f; t < 1.0f && anim.IsBusy(); t += kDt) {
    anim.Tick(kDt);
    for (size_t i = 0; i < 3; ++i)
      if (leftAt[i] < 0.0f && std::fabs(runes[i]->Position.x - start.x) > 1e-5f) leftAt[i] = t;
  }
  // The tolerance is about 0.042 seconds, less than half the 0.1 between two starts, so a rune
  // cannot pass with its neighbour's delay.
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(leftAt[i], expected[i], 2.5f * kDt) << i;
  EXPECT_FALSE(anim.IsBusy());
  EXPECT_FLOAT_EQ(runes[0]->Position.x, 0.1f) << "home exactly";
  EXPECT_FLOAT_EQ(runes[2]->Position.x, 0.7f);
  EXPECT_FLOAT_EQ(runes[2]->Position.y, 0.8f);
}

TEST(RuneStartAnim, ARestartLandsTheRuneAtItsOldEndFirstAndHidingLandsIt) {
  auto first = AnimPiece(0.2f, 0.2f);
  auto second = AnimPiece(0.6f, 0.6f);
  auto rune = AnimPiece(0.4f, 0.9f);
  PZ2RuneStartAnim anim(nullptr);
  ASSERT_TRUE(anim.ItemOn(rune.get(), 0, first.get()));
  for (int i = 0; i < 10; ++i) anim.Tick(kDt);
  ASSERT_TRUE(anim.IsItemBusy(rune.get(), 0));
  // The new flight starts from the new source and ends at the old end.
  ASSERT_TRUE(anim.ItemOn(rune.get(), 0, second.get()));
  // The restart replaces the running entry. A second entry for the same rune would have two
  // flights setting one position.
  ASSERT_EQ(anim.entries.size(), 1u);
  // The rune was in mid-flight when restarted. Had the new flight taken that place as its end, the
  // rune would never get home.
  EXPECT_FLOAT_EQ(anim.entries[0].end.x, 0.4f);
  EXPECT_FLOAT_EQ(anim.entries[0].end.y, 0.9f);
  EXPECT_FLOAT_EQ(anim.entries[0].delay.start, 0.0f) << "nothing else runs";
  // The result is false even though the call ends the flight and lands the rune.
  EXPECT_FALSE(anim.HideItem(rune.get(), 0));
  EXPECT_FALSE(anim.IsBusy());
  EXPECT_FLOAT_EQ(rune->Position.x, 0.4f) << "hidden at its end";
  ASSERT_TRUE(anim.ItemOn(rune.get(), 0, first.get()));
  anim.Stop();
  EXPECT_FALSE(anim.IsBusy());
}

}  // namespace item_anims_test
