// The spline and match item animations: pieces wandering on curves through
// the layout's waypoints and flying to their matches, straight or curved,
// with the minigame's move effects.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "core/random.h"
#include "core/scripthelper.h"
#include "hom/data/effect_data.h"
#include "hom/data/item_anim_tables.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/minigame/anim/hom_item_anim_spline.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/room/hom_layout.h"
#include "hom/minigame/minigame_fakes.h"
#include "hom/room_fixture.h"

namespace item_anim_spline_test {

using room_test::Journal;
using testing_util::LogCapture;

// Stands in for a real effect and writes its start and end to the shared journal, so that tests
// can count move effects and see which piece they belong to.
class MoveProbe : public hom::HOMEffect {
 public:
  // An effect with an owner is written as "effect shells_onmatch on shell_b", without one the part
  // after the name is left out.
  void Start() override { Journal().push_back("effect " + record->name + (ownerItem ? " on " + ownerItem->Name : "")); }
  void Expire() override { Journal().push_back("expire " + record->name); }
};
// The registry stores a plain function that makes the effect. The info is not needed here, because
// the probe reads its name from its record.
hom::HOMEffect* MakeMoveProbe(const hom::EffectInfo*) { return new MoveProbe; }

// Seven waypoints, of which the links join 1, 2 and 3 in a row. Waypoint 7 has no link at all,
// which makes it the dead end for the kind that follows links.
constexpr const char* kLayout = R"(
Settings = { OrigWidth = 1366, OrigHeight = 768 }
Waypoints = {
  { UID = 1, Pos = { 0.1, 0.1 } }, { UID = 2, Pos = { 0.5, 0.1 } }, { UID = 3, Pos = { 0.9, 0.1 } },
  { UID = 4, Pos = { 0.1, 0.5 } }, { UID = 5, Pos = { 0.5, 0.5 } }, { UID = 6, Pos = { 0.9, 0.5 } },
  { UID = 7, Pos = { 0.3, 0.9 } },
}
Links = { { LinkFrom = 1, LinkTo = 2 }, { LinkFrom = 2, LinkTo = 3 } }
)";

// Writes the effect, spline and layout data each test needs, then places two pieces 0.4 apart on
// one line.
class SplineAnimTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // The probe's type has to be in the registry before an effect of that type can be created from
    // the table below.
    hom::HOMEffectFactory::GetRegistry().Register("x8_move_probe", &MakeMoveProbe);
    // The names are the minigame's name, "shells", followed by the moment of the move. They have
    // to agree with info.name.
    Write("infos/effects.lua", R"(Effects = {
      { Name = "shells_onbegin", Type = "x8_move_probe", File = "" },
      { Name = "shells_onmatch", Type = "x8_move_probe", File = "" },
      { Name = "shells_onfollow", Type = "x8_move_probe", File = "" },
    })");
    Write("infos/splineanim.lua", R"(SplineAnim = {
      { Name = "curve", Speed = 0.5, FoundSpeed = 0.5, UseLinks = false, Rotate = true },
      { Name = "linked", UseLinks = true },
      { Name = "plain", FoundRotationCount = 0 },
      { Speed = 9 },
    })");
    Write("layouts/shells.lua", kLayout);
    // The state cache is a singleton shared by all tests, so the file just written is read anew
    // before the layout loads it.
    script::StateCache::Instance().Reload("layouts/shells.lua");
    game.layout = new hom::HOMLayout(nullptr, false);
    ASSERT_TRUE(game.layout->Load("layouts/shells.lua"));
    info.name = "shells";
    game.info = &info;
    a = AddItem(room, "shell_a", 1, {0.1f, 0.5f}, {0.1f, 0.1f});
    b = AddItem(room, "shell_b", 1, {0.5f, 0.5f}, {0.1f, 0.1f});
    // Wandering picks waypoints at random; a fixed seed makes each run take the same route.
    num::CRandom::Seed(7);
  }
  void TearDown() override {
    // The factory is a singleton too, so effects left by one test are cleared before the next.
    hom::HOMEffectFactory::Instance().Clear();
    RoomTest::TearDown();
  }
  template <class Kind>
  std::unique_ptr<Kind> Made(const std::string& spec) {
    std::unique_ptr<Kind> anim(dynamic_cast<Kind*>(hom::HOMMinigameItemAnim::Create(spec, &game)));
    anim->Init();
    // Set before any move is made, because the tests expect moves that take time and a match
    // effect at their end.
    anim->SetStarted(true);
    anim->SetMatchEffect(true);
    return anim;
  }
  room_test::TestRoom room;
  hom::MinigameInfo info;
  // The room is declared above because members are built in order and the game is given its
  // address.
  minigame_testing::FakeMinigame game{&room};
  room_test::TestItem* a = nullptr;
  room_test::TestItem* b = nullptr;
};

// With a partner and no waypoint, the two pieces meet halfway and the zero coordinates passed in
// play no part. From x = 0.1 and 0.5 they head for 0.3, each with its own record.
TEST_F(SplineAnimTest, MatchedPiecesTravelStraightToTheirMeetingPointTurningOnce) {
  auto match = Made<hom::HOMMinigameItemAnimMatch>("match_move");
  ASSERT_NE(match, nullptr);
  EXPECT_FALSE(match->KeepsItemPositions());
  ASSERT_TRUE(match->MoveItem(a, 0.0f, 0.0f, b, nullptr));
  ASSERT_EQ(match->records.size(), 2u);
  EXPECT_NEAR(match->records[0]->timer.start, 0.4f, 1e-5f) << "0.2 at half a unit a second";
  EXPECT_NEAR(match->records[1]->timer.start, 0.4f, 1e-5f);
  // One effect for each piece, at the beginning and for the way.
  EXPECT_EQ(Lines("effect shells_onbegin").size(), 2u);
  EXPECT_EQ(Lines("effect shells_onfollow").size(), 2u);
  EXPECT_TRUE(match->IsBusy());
  match->Tick(0.1f);
  // After 0.1 of 0.4 s each piece has made a quarter of its 0.2: 0.1 + 0.05 and 0.5 - 0.05.
  EXPECT_NEAR(a->Position.x, 0.15f, 1e-5f);
  EXPECT_NEAR(b->Position.x, 0.45f, 1e-5f);
  EXPECT_NEAR(a->Rotation, 90.0f, 1e-3f) << "a quarter of its turn";
  match->Tick(0.2f);
  EXPECT_NEAR(a->Position.x, 0.25f, 1e-5f);
  EXPECT_NEAR(b->Rotation, 270.0f, 1e-3f);
  EXPECT_TRUE(Lines("effect shells_onmatch").empty());
  match->Tick(0.11f);
  EXPECT_FALSE(match->IsBusy());
  EXPECT_TRUE(match->records.empty());
  EXPECT_EQ(Lines("effect shells_onmatch"), std::vector<std::string>{"effect shells_onmatch on shell_b"})
      << "on the partner when its move ends";
  EXPECT_EQ(Lines("expire shells_onfollow").size(), 2u);
  // The meeting point was 0.3, but the tick that ends the move no longer places the piece. It
  // keeps the position of three quarters of the way.
  EXPECT_NEAR(a->Position.x, 0.25f, 1e-5f) << "left where the last step put it";
}

TEST_F(SplineAnimTest, AMatchMoveOntoAWaypointStaysAndTakesItsTurn) {
  auto match = Made<hom::HOMMinigameItemAnimMatch>("match_move");
  const hom::WaypointInfo* home = game.layout->FindWaypoint(7);
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(match->MoveItem(a, 0.0f, 0.0f, nullptr, home));
  // The limit of 120 frames, two seconds, makes a move that does not end fail the test instead of
  // hanging it.
  for (int i = 0; i < 120 && match->IsBusy(); ++i) match->Tick(1.0f / 60.0f);
  EXPECT_FALSE(match->IsBusy());
  ASSERT_EQ(match->records.size(), 1u) << "kept after its end";
  // The record kept after landing is used up by the first FinishItem, so a second call finds
  // nothing and answers false.
  EXPECT_TRUE(match->FinishItem(a, 0, nullptr));
  EXPECT_FALSE(match->FinishItem(a, 0, nullptr));
  EXPECT_FALSE(match->MoveItem(nullptr, 0.0f, 0.0f, nullptr, nullptr));
}

// The curve is topped up in front of the piece and trimmed behind it, so its node count stays at
// four however long the piece wanders.
TEST_F(SplineAnimTest, AWanderingPieceKeepsAboutFourWaypointsAhead) {
  auto spline = Made<hom::HOMMinigameSplineAnim>("spline_move[curve]");
  ASSERT_NE(spline->info, nullptr);
  ASSERT_TRUE(spline->AddItem(a, 0, nullptr));
  EXPECT_FALSE(spline->AddItem(a, 0, nullptr)) << "one record per piece";
  // AddItem makes just the record; the curve is checked after the first tick.
  spline->Tick(1.0f / 60.0f);
  ASSERT_EQ(spline->records.size(), 1u);
  auto& record = *spline->records[0];
  EXPECT_EQ(record.curve.GetNodeCount(), 4);
  EXPECT_EQ(record.visited.size(), 4u);
  EXPECT_FALSE(spline->IsBusy()) << "wandering keeps no one waiting";
  const math::Vec2 start = a->Position;
  for (int i = 0; i < 600; ++i) {
    spline->Tick(1.0f / 60.0f);
    ASSERT_EQ(record.curve.GetNodeCount(), 4) << "frame " << i;
    // The waypoints passed are dropped as the next step begins.
    ASSERT_LE(record.curve.GetSegmentIndex(record.Travelled(), math::Spline2D::kByDistance), 2);
  }
  EXPECT_NE(a->Position, start) << "it wandered off";
}

// A curve kind with UseLinks may go on to linked waypoints alone, and one without links ends the
// wander with a message.
TEST_F(SplineAnimTest, WithLinksADeadEndIsToldAndStopsThePiece) {
  LogCapture log;
  auto spline = Made<hom::HOMMinigameSplineAnim>("spline_move[linked]");
  // The corner (0.25, 0.85) plus half the size gives the centre (0.3, 0.9), which is the position
  // of waypoint 7.
  hom::HOMItem* stuck = AddItem(room, "stuck", 1, {0.25f, 0.85f}, {0.1f, 0.1f});  // on waypoint 7
  ASSERT_TRUE(spline->AddItem(stuck, 0, nullptr));
  // AddItem accepts the piece; the missing path shows when the first tick looks for a next
  // waypoint.
  spline->Tick(1.0f / 60.0f);
  EXPECT_TRUE(log.Contains("No path from 7. Add more links.", MSG_BADDATA));
  EXPECT_TRUE(spline->records.empty()) << "its wander ends";
}

TEST_F(SplineAnimTest, AMoveOntoAWaypointEndsAndStopsKeepingTheMinigameBusy) {
  auto spline = Made<hom::HOMMinigameSplineAnim>("spline_move[curve]");
  // Both pieces need a wandering record first: a move of a piece without one is refused, as the
  // last line shows.
  ASSERT_TRUE(spline->AddItem(a, 0, nullptr));
  ASSERT_TRUE(spline->AddItem(b, 0, nullptr));
  const hom::WaypointInfo* home = game.layout->FindWaypoint(7);
  // Clears the entries made so far, so that the counts below belong to the move.
  Journal().clear();
  ASSERT_TRUE(spline->MoveItem(a, 0.0f, 0.0f, b, home));
  EXPECT_EQ(Lines("effect shells_onbegin").size(), 2u);
  // Two records are the wandering ones of a and b, and the third belongs to the onward flight.
  ASSERT_EQ(spline->records.size(), 3u) << "the onward curve to the waypoint";
  EXPECT_TRUE(spline->IsBusy());
  for (int i = 0; i < 600 && spline->IsBusy(); ++i) spline->Tick(1.0f / 60.0f);
  EXPECT_FALSE(spline->IsBusy()) << "the record that stays clears its moving flag";
  EXPECT_EQ(Lines("effect shells_onmatch"), std::vector<std::string>{"effect shells_onmatch on shell_b"});
  // The expected corner comes from the waypoint's alignment and the size of the piece, not from
  // the waypoint's bare position.
  const math::Vec2 placed = hom::AlignToWaypoint(home->Alignment, home->Pos, a->Size);
  EXPECT_NEAR(a->Position.x, placed.x, 2e-3f);
  EXPECT_NEAR(a->Position.y, placed.y, 2e-3f);
  // Hiding removes the record, which is why the move after it is refused.
  EXPECT_TRUE(spline->HideItem(a, 0));
  EXPECT_FALSE(spline->MoveItem(a, 0.0f, 0.0f, nullptr, nullptr)) << "no record: nothing to move";
}

}  // namespace item_anim_spline_test
