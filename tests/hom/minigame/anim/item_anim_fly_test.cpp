// The fly animations: the off-screen places per direction (the opposite one
// on the way out), the stagger of the delays, the turns, the flush that
// lands every flight, the "fly_layout" fall-backs and the gathering about
// the centre.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "core/random.h"
#include "hom/data/design_table.h"
#include "hom/minigame/anim/hom_item_anim_fly.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/minigame_fakes.h"
#include "hom/room_fixture.h"

namespace item_anim_fly_test {

using hom::HOMMinigameItemAnim;

class FlyAnimTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // A fixed seed makes the random choices, such as the side or the turning direction, come out
    // the same in each run.
    num::Random::Global().Seed(99);
    // Five rows have a name and the sixth has none. "in_only" leaves nearly everything to the
    // defaults, and the last three named rows differ in their Layout.
    Write("infos/flyanim.lua", R"(FlyAnim = {
      { Name = "pages_in", Duration = 0.5, Delay = 0.1, PlayOnStart = true, PlayOnEnd = true, RotationCount = 2 },
      { Name = "in_only", PlayOnStart = true },
      { Name = "tray_in", PlayOnStart = true, Layout = "tray" },
      { Name = "bare_in", PlayOnStart = true, Layout = "bare" },
      { Name = "lost_in", PlayOnStart = true, Layout = "nowhere" },
      { Duration = 3 },
    })");
    // The tray has one waypoint to start from. The other layout loads but offers no places, and
    // "nowhere" is never written, so the two ways a layout can fail are both covered.
    Write("layouts/tray.lua", "Waypoints = { { UID = 1, Pos = { 0.2, 0.9 } } }");
    Write("layouts/bare.lua", "Settings = { OrigWidth = 1366, OrigHeight = 768 }");
  }
  // The spec picks the kind and, in brackets, the record to use. T is the class the test expects,
  // and a different one is reported together with its spec.
  template <class T>
  std::unique_ptr<T> Made(const std::string& spec) {
    HOMMinigameItemAnim* anim = HOMMinigameItemAnim::Create(spec, &game);
    EXPECT_NE(anim, nullptr) << spec;
    if (anim) anim->Init();
    T* typed = dynamic_cast<T*>(anim);
    EXPECT_TRUE(!anim || typed) << spec;
    return std::unique_ptr<T>(typed);
  }
  minigame_testing::FakeMinigame game;
  room_test::TestRoom room;
};

TEST_F(FlyAnimTest, TheTableKeepsNamedRecordsWithTheirDefaults) {
  hom::FlyAnimData* table = hom::FlyAnimData::Instance();
  EXPECT_EQ(table->Count(), 5) << "a record without a name is dropped";
  // Found although the table spells it in small letters, so the lookup ignores case.
  const hom::FlyAnimInfo* in = table->Find("IN_ONLY");
  ASSERT_NE(in, nullptr);
  EXPECT_FLOAT_EQ(in->duration, 0.5f);
  EXPECT_FLOAT_EQ(in->delay, 0.1f);
  EXPECT_EQ(in->rotationCount, 1);
  EXPECT_FALSE(in->playOnEnd);
  EXPECT_FLOAT_EQ(in->arcScale, 0.1f);
}

TEST_F(FlyAnimTest, EachSideBringsItemsInAndTheOppositeSideTakesThemOut) {
  // The items are 0.2 wide and 0.1 high. On the top and left the start lies one item size outside,
  // at y = -0.1 or x = -0.2. On the bottom and right it is 1.0, since a position is the upper left
  // corner.
  struct Case {
    const char* spec;
    math::Vec2 in;
    math::Vec2 out;
  } cases[] = {{"fly_top", {0.3f, -0.1f}, {0.3f, 1.0f}},
               {"fly_bottom", {0.3f, 1.0f}, {0.3f, -0.1f}},
               {"fly_left", {-0.2f, 0.4f}, {1.0f, 0.4f}},
               {"fly_right", {1.0f, 0.4f}, {-0.2f, 0.4f}}};
  for (const Case& c : cases) {
    hom::HOMItem* item = AddItem(room, std::string("page_") + c.spec, 1, {0.3f, 0.4f}, {0.2f, 0.1f});
    auto anim = Made<hom::HOMMinigameFlyAnim>(c.spec);
    ASSERT_TRUE(anim->ShowItem(item, 0));
    EXPECT_EQ(item->Position, c.in) << c.spec;
    EXPECT_TRUE(item->TempInvisible) << "not seen before its flight";
    EXPECT_EQ(anim->flights[0]->to, (math::Vec2{0.3f, 0.4f}));
    // The delay takes a tick of its own, even when it is zero, and the flight's time begins with
    // the next one. Without this tick the following checks would come one step too early.
    anim->Tick(0.01f);  // its delay (none for the first) runs out
    anim->Tick(0.25f);
    EXPECT_FALSE(item->TempInvisible);
    // 0.25 + 0.3 = 0.55 s, past the default duration of 0.5 s, so the flight has landed.
    anim->Tick(0.3f);
    EXPECT_FALSE(anim->IsBusy());
    EXPECT_EQ(item->Position, (math::Vec2{0.3f, 0.4f}));
    ASSERT_TRUE(anim->HideItem(item, 0));
    EXPECT_EQ(anim->flights[0]->to, c.out) << c.spec << " leaves on the other side";
    anim->Tick(0.01f);
    anim->Tick(0.6f);
    EXPECT_TRUE(item->TempInvisible) << "hidden once it has flown out";
    // The position goes back to the old place once the piece is hidden. If it stayed at the exit,
    // a later show would take the exit for the piece's place.
    EXPECT_EQ(item->Position, (math::Vec2{0.3f, 0.4f})) << c.spec << " waits at its place for the next visit";
    EXPECT_FALSE(anim->AddItem(item, 1, nullptr)) << "a flagged add is left to the minigame";
    EXPECT_FALSE(anim->ShowItem(nullptr, 0));
  }
  // A record that flies in only declines the way out.
  hom::HOMItem* item = AddItem(room, "map", 1);
  // The record sets PlayOnStart and leaves PlayOnEnd at its default of false, so HideItem answers
  // false and the minigame hides the piece itself.
  auto in = Made<hom::HOMMinigameFlyAnim>("fly_bottom[in_only]");
  EXPECT_FALSE(in->HideItem(item, 0));
  EXPECT_TRUE(in->ShowItem(item, 0));
}

TEST_F(FlyAnimTest, FlightsAreStaggeredTurnTwiceAndEndAtTheirOldAngle) {
  std::vector<hom::HOMItem*> items;
  for (int i = 0; i < 5; ++i) {
    items.push_back(AddItem(room, "p" + std::to_string(i), 1, {0.1f * static_cast<float>(i), 0.5f}));
    items.back()->Rotation = 30.0f;
  }
  auto anim = Made<hom::HOMMinigameFlyAnim>("fly_left[pages_in]");
  // Each further item waits 0.1 s longer than the one before, so the five delays are 0, 0.1, 0.2,
  // 0.3 and 0.4 s.
  for (hom::HOMItem* item : items) ASSERT_TRUE(anim->ShowItem(item, 0));
  EXPECT_NEAR(anim->flights[4]->delayTimer.start, 0.4f, 1e-5f) << "the fifth starts 0.4 s after the first";
  // The first half-way: it has turned 2 x 180 degrees from its angle.
  anim->Tick(0.01f);  // the first one's delay (none) runs out
  // Half of the record's 0.5 s. Two full turns make 720 degrees over the flight, so 360 at this
  // point, with spin giving the direction: 30 + 360 or 30 - 360.
  anim->Tick(0.25f);
  const auto& first = *anim->flights[0];
  EXPECT_NEAR(items[0]->Rotation, 30.0f + static_cast<float>(first.spin) * 360.0f, 1e-3f);
  EXPECT_NEAR(items[0]->Position.x, first.from.x + (first.to.x - first.from.x) * 0.5f, 1e-5f);
  // The sway is added across the direction of flight. At the middle it reaches the full arcScale
  // of 0.1, which lifts the item from 0.5 to 0.4.
  EXPECT_NEAR(items[0]->Position.y, 0.5f - 0.1f, 1e-5f) << "the left sway at its widest";
  EXPECT_EQ(items[4]->Position, anim->flights[4]->from) << "still waiting";
  EXPECT_TRUE(items[4]->TempInvisible);
  // A save: every piece lands, the waiting ones too.
  anim->Flush();
  EXPECT_FALSE(anim->IsBusy());
  for (hom::HOMItem* item : items) {
    EXPECT_FLOAT_EQ(item->Rotation, 30.0f) << item->Name;
    EXPECT_FALSE(item->TempInvisible) << item->Name;
  }
  EXPECT_EQ(items[4]->Position, (math::Vec2{0.4f, 0.5f}));

  // The surround draws a side per item, every start off the screen.
  auto around = Made<hom::HOMMinigameFlyAnim>("fly_surround");
  // The sides are drawn at random, so the check below asks only that the start is wholly off the
  // screen on at least one axis. The small tolerance absorbs rounding.
  for (hom::HOMItem* item : items) around->ShowItem(item, 0);
  for (const auto& flight : around->flights) {
    const math::Vec2& f = flight->from;
    const bool outside = f.x <= -flight->item->Size.x + 1e-6f || f.x >= 1.0f || f.y <= -flight->item->Size.y + 1e-6f ||
                         f.y >= 1.0f;
    EXPECT_TRUE(outside) << f.x << ", " << f.y;
  }
  // Stopping lands the flights as Flush does, so no item is left outside the screen.
  around->Stop();
  EXPECT_FALSE(around->IsBusy());
  EXPECT_EQ(items[2]->Position, (math::Vec2{0.2f, 0.5f}));
}

// A later round's piece the minigame had hidden comes in shown, not only
// drawn during its flight.
TEST_F(FlyAnimTest, AHiddenPieceShownByAFlightIsVisibleOnceItLands) {
  hom::HOMItem* key = AddItem(room, "key", 1, {0.3f, 0.4f});
  key->SetVisible(false);
  key->UpdateVisibility(false);
  ASSERT_FALSE(key->IsVisible());
  auto anim = Made<hom::HOMMinigameFlyAnim>("fly_top[in_only]");
  // The piece is hidden in its own right here, apart from the flight's temporary hiding. Ending
  // the flight therefore has to find the piece's own visibility switched on as well.
  ASSERT_TRUE(anim->ShowItem(key, 0));
  EXPECT_FALSE(key->IsVisible()) << "off the screen, waiting to come in";
  anim->Flush();
  EXPECT_TRUE(key->IsVisible());
  EXPECT_EQ(key->Position, (math::Vec2{0.3f, 0.4f}));
}

// A restored round shows its pieces again while their first flights are
// still on the way: each lands at its own place, not where it waited.
TEST_F(FlyAnimTest, APieceShownAgainMidFlightStillLandsAtItsPlace) {
  hom::HOMItem* knob = AddItem(room, "knob", 1, {0.3f, 0.4f}, {0.1f, 0.1f});
  hom::HOMItem* key = AddItem(room, "key", 1, {0.6f, 0.2f}, {0.1f, 0.1f});
  knob->Rotation = 15.0f;
  auto anim = Made<hom::HOMMinigameFlyAnim>("fly_surround");
  ASSERT_TRUE(anim->ShowItem(knob, 0));
  ASSERT_TRUE(anim->ShowItem(key, 0));
  anim->Tick(0.01f);
  anim->Tick(0.1f);  // the knob part-way, the key still waiting off the screen
  // At this moment the positions are points on the way, and the knob is part-way through a turn.
  // The new flights must take place and angle from the flights they replace, or the pieces would
  // settle where they happened to be.
  ASSERT_TRUE(anim->ShowItem(knob, 0));
  ASSERT_TRUE(anim->ShowItem(key, 0));
  EXPECT_EQ(anim->flights.size(), 2u) << "one flight a piece";
  // The limit of 100 ticks, 5 seconds in all, keeps a flight that never ends from hanging the
  // test. The check after the loop then reports it.
  for (int i = 0; i < 100 && anim->IsBusy(); ++i) anim->Tick(0.05f);
  EXPECT_FALSE(anim->IsBusy());
  EXPECT_EQ(knob->Position, (math::Vec2{0.3f, 0.4f}));
  EXPECT_FLOAT_EQ(knob->Rotation, 15.0f);
  EXPECT_EQ(key->Position, (math::Vec2{0.6f, 0.2f}));
}

TEST_F(FlyAnimTest, FlyLayoutStartsAtTheLayoutsPlacesAndFallsBackToTheBottom) {
  hom::HOMItem* item = AddItem(room, "domino", 1, {0.4f, 0.4f}, {0.1f, 0.1f});
  auto tray = Made<hom::HOMMinigameFlyAnim>("fly_layout[tray_in]");
  EXPECT_EQ(tray->direction, hom::HOMMinigameFlyAnim::kLayout);
  ASSERT_TRUE(tray->ShowItem(item, 0));
  const math::Vec2 from = tray->flights[0]->from;
  // The item is 0.1 wide, so adding 0.05 gives its centre. The start may be scattered about the
  // waypoint's x of 0.2, hence the wide tolerance of 0.06.
  EXPECT_NEAR(from.x + 0.05f, 0.2f, 0.06f) << "about the tray's waypoint";
  tray->Flush();
  tray.reset();

  struct Case {
    const char* spec;
    const char* line;
  } cases[] = {{"fly_layout", "No custom data set for fly_layout itemanim"},
               {"fly_layout[lost_in]", "Failed to load layout nowhere for fly_layout itemanim"},
               {"fly_layout[bare_in]", "Layout bare doesn't contain any waypoints or volumes"}};
  for (const Case& c : cases) {
    // A new capture for each case, so a message from an earlier spec can't satisfy a later check.
    testing_util::LogCapture log;
    auto anim = Made<hom::HOMMinigameFlyAnim>(c.spec);
    EXPECT_TRUE(log.Contains(c.line, MSG_BADDATA)) << c.spec;
    EXPECT_EQ(anim->direction, hom::HOMMinigameFlyAnim::kBottom) << c.spec;
    ASSERT_TRUE(anim->ShowItem(item, 0));
    // The bottom start keeps the item's own x of 0.4 and sets y to 1.0, just below the screen.
    EXPECT_EQ(anim->flights[0]->from, (math::Vec2{0.4f, 1.0f}));
    anim->Stop();
  }
}

TEST_F(FlyAnimTest, FlyCentralGathersItemsFromAScreenUnitAwayAndFlushesToTheirPlaces) {
  hom::HOMItem* item = AddItem(room, "hull", 1, {0.4f, 0.3f}, {0.2f, 0.2f});
  auto anim = Made<hom::HOMMinigameFlyCentralAnim>("fly_central");
  EXPECT_FALSE(anim->HideItem(item, 0)) << "without a record it never flies out";
  ASSERT_TRUE(anim->AddItem(item, 0, nullptr));
  EXPECT_TRUE(item->TempInvisible);
  // The first tick only sets up the flights and uses none of their time. The centre is that of the
  // single item: 0.4 + 0.1 = 0.5 and 0.3 + 0.1 = 0.4.
  anim->Tick(0.016f);  // preparation
  EXPECT_EQ(anim->centre, (math::Vec2{0.5f, 0.4f}));
  // The corner lies 0.1 left of and above the centre, a diagonal whose unit vector has parts of
  // about 0.707. The start is thus near (-0.307, -0.407), exactly 1 away from the item's place.
  const float r = 1.0f / std::sqrt(2.0f);
  EXPECT_NEAR(item->Position.x, 0.4f - r, 1e-5f) << "from along the line from its centre to its corner";
  EXPECT_NEAR(item->Position.y, 0.3f - r, 1e-5f);
  EXPECT_FALSE(item->TempInvisible);
  // 0.25 s is half of the flight, so half of the distance is left. With the next 0.125 s, three
  // quarters have passed and a quarter is left: the movement is even.
  anim->Tick(0.25f);
  EXPECT_NEAR(item->Position.x, 0.4f - r * 0.5f, 1e-5f);
  anim->Tick(0.125f);
  EXPECT_NEAR(item->Position.x, 0.4f - r * 0.25f, 1e-5f);
  anim->Flush();
  EXPECT_FALSE(anim->IsBusy());
  EXPECT_EQ(item->Position, (math::Vec2{0.4f, 0.3f}));

  // Flushed before its first tick, the piece is shown where it belongs.
  anim->AddItem(item, 0, nullptr);
  anim->Flush();
  EXPECT_EQ(item->Position, (math::Vec2{0.4f, 0.3f}));
  EXPECT_FALSE(item->TempInvisible);
}

}  // namespace item_anim_fly_test
