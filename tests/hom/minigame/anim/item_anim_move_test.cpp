// The wandering "move" kind: pieces share no waypoint and never pick one
// next to where they stand, stop under the mouse when asked, and a match
// sends the pair to meet halfway, drawn by the animation, with the match
// effect once; a record that leaves moves to the minigame declines them.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "core/random.h"
#include "hom/data/minigame_data.h"
#include "hom/data/presentation_data.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/minigame/anim/hom_item_anim_move.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/room/hom_layout.h"
#include "hom/minigame/minigame_fakes.h"
#include "hom/room_fixture.h"

namespace item_anim_move_test {

using hom::HOMMinigameItemAnim;
using hom::HOMMinigameItemAnimMove;

// The factory creates the probes, so a test has no handle on them and counts their starts here.
// The counter outlives a single test and has to be set to 0 before use.
int gMatchEffects = 0;

class MatchProbe : public hom::HOMEffect {
 public:
  void Start() override { ++gMatchEffects; }
  static hom::HOMEffect* Make(const hom::EffectInfo*) { return new MatchProbe; }
};

// Lets a test swap the layout, family and record of the game directly. Only pointers are stored,
// so the layout and the record have to stay alive for as long as the game reads them.
class MoveGame : public minigame_testing::FakeMinigame {
 public:
  using FakeMinigame::FakeMinigame;
  void SetLayout(hom::HOMLayout* l) { layout = l; }
  void SetFamily(int32_t code) { familyCode = code; }
  void SetRecord(const hom::MinigameInfo* record) { info = record; }
};

class MoveAnimTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // A fixed seed makes the random waypoint choices the same in each run, so a failing frame
    // number can be reproduced.
    num::Random::Global().Seed(7);
    // "calm" and "shy" differ only in HoverMouse, which lets one test run both and put the
    // difference down to that flag. "static" switches ProcessOnMove off, so matches are left to
    // the minigame.
    Write("infos/itemanim.lua", R"(ItemAnim = {
      { Name = "calm", RandomMoveSpeed = 0.2, MoveToFoundSlotSpeed = 0.5, RotationSpeed = 90 },
      { Name = "shy", RandomMoveSpeed = 0.2, MoveToFoundSlotSpeed = 0.5, RotationSpeed = 90, HoverMouse = true },
      { Name = "static", RandomMoveSpeed = 0.2, ProcessOnMove = false },
    })");
    // The table is a shared instance that may still hold the rows of an earlier test, so it is
    // read again after the file is written.
    hom::ItemAnimData::Instance()->Reload();
    layout = std::make_unique<hom::HOMLayout>(&room, false);
    game.SetLayout(layout.get());
  }
  // The layout leaves the item registry before the fixture resets it.
  void TearDown() override {
    // The game's plain pointer is cleared before the layout is destroyed, so it does not dangle
    // during the rest of the teardown.
    game.SetLayout(nullptr);
    layout.reset();
    RoomTest::TearDown();
  }
  // Init gathers the waypoints of the layout into freeWaypoints, so a test has to create its
  // waypoints before calling this.
  std::unique_ptr<HOMMinigameItemAnimMove> Made(const std::string& spec) {
    HOMMinigameItemAnim* anim = HOMMinigameItemAnim::Create(spec, &game);
    EXPECT_NE(anim, nullptr) << spec;
    if (anim) anim->Init();
    auto* typed = dynamic_cast<HOMMinigameItemAnimMove*>(anim);
    EXPECT_TRUE(!anim || typed) << spec;
    return std::unique_ptr<HOMMinigameItemAnimMove>(typed);
  }
  room_test::TestRoom room;
  MoveGame game{&room};
  std::unique_ptr<hom::HOMLayout> layout;
};

TEST_F(MoveAnimTest, WanderingPiecesNeverShareAWaypointNorPickOneBesideThem) {
  // A ring of places, two of them close enough to each other to be refused
  // as the next stop from the other.
  const math::Vec2 places[] = {{0.1f, 0.1f}, {0.15f, 0.12f}, {0.8f, 0.1f}, {0.8f, 0.8f}, {0.1f, 0.8f}, {0.45f, 0.45f}};
  // The first two places are 0.05 and 0.02 apart, 0.0029 squared, well below the 0.025 that a
  // newly picked waypoint has to exceed.
  for (const math::Vec2& p : places) layout->CreateWaypoint(p, 0, 0.0f, 0, 0);
  std::vector<hom::HOMItem*> pieces;
  // The pieces have no size, so position and centre are the same point and each starts exactly on
  // one of the first four places. Six waypoints for four pieces leave two to move on to.
  for (int i = 0; i < 4; ++i)
    pieces.push_back(AddItem(room, "piece" + std::to_string(i), 1, places[i], {0.0f, 0.0f}));
  auto anim = Made("move[calm]");
  ASSERT_EQ(anim->freeWaypoints.size(), 6u);
  anim->SetItems(pieces);
  anim->SetItems(pieces);
  ASSERT_EQ(anim->records.size(), 4u) << "a piece is added once";
  int choices = 0;
  // 3000 frames are 50 seconds, long enough for many arrivals and new choices.
  for (int frame = 0; frame < 3000; ++frame) {
    // Waypoints and positions are noted before the tick, because a new choice is made from where
    // the piece stood then, not from where the tick leaves it.
    std::vector<const hom::WaypointInfo*> before;
    for (const auto& r : anim->records) before.push_back(r->waypoint);
    std::vector<math::Vec2> stood;
    for (const auto& r : anim->records) stood.push_back(r->position);
    anim->Tick(1.0f / 60.0f);
    std::set<const hom::WaypointInfo*> held;
    for (size_t i = 0; i < anim->records.size(); ++i) {
      const auto& r = *anim->records[i];
      // A piece may be without a waypoint for a while. It then holds nothing and takes no part in
      // the sharing check.
      if (!r.waypoint) continue;
      EXPECT_TRUE(held.insert(r.waypoint).second) << "shared waypoint at frame " << frame;
      // A changed pointer means that this tick picked a new waypoint, so only then is the distance
      // checked.
      if (r.waypoint != before[i]) {
        ++choices;
        const math::Vec2 d = r.waypoint->Pos - stood[i];
        EXPECT_GT(d.x * d.x + d.y * d.y, 0.025f) << "picked a waypoint beside it at frame " << frame;
      }
    }
    // Together with the sharing check this shows that no waypoint is lost or listed twice when a
    // piece gives one back and takes another.
    ASSERT_EQ(held.size() + anim->freeWaypoints.size(), 6u) << "every waypoint is held or free, once";
  }
  EXPECT_GT(choices, 10) << "the pieces keep wandering";
  EXPECT_FALSE(anim->IsBusy()) << "wandering alone is not busy";
}

TEST_F(MoveAnimTest, APieceUnderTheMouseStandsStillButKeepsTurning) {
  // With a single waypoint far from the piece, the choice is fixed and the piece is still on its
  // way during the whole measurement.
  layout->CreateWaypoint({0.8f, 0.8f}, 0, 0.0f, 0, 0);
  hom::HOMItem* piece = AddItem(room, "piece", 1, {0.1f, 0.1f}, {0.1f, 0.1f});
  for (const char* spec : {"move[shy]", "move[calm]"}) {
    auto anim = Made(spec);
    anim->AddItem(piece, 0, nullptr);
    // The first tick picks the waypoint and fills the path. The mouse is moved only afterwards, so
    // there is a journey to interrupt.
    anim->Tick(0.01f);
    ASSERT_EQ(anim->records[0]->path.size(), 1u);
    // The piece covers 0.1 to 0.2 in both directions, so this point is in its middle.
    input::Mouse::Instance().OnMove({0.15f, 0.15f});
    const math::Vec2 from = anim->records[0]->position;
    const float angle = anim->records[0]->heading.current;
    for (int i = 0; i < 10; ++i) anim->Tick(0.05f);
    const bool moved = !(anim->records[0]->position == from);
    EXPECT_EQ(moved, std::string(spec) == "move[calm]") << spec;
    EXPECT_NE(anim->records[0]->heading.current, angle) << spec << " turns towards its waypoint";
    // The animation of the next round uses the same piece and the same mouse, so both are put
    // back: the mouse off the piece, the piece at its start.
    input::Mouse::Instance().OnMove({0.95f, 0.05f});
    piece->SetPosition({0.1f, 0.1f}, true);
  }
}

TEST_F(MoveAnimTest, AMatchedPairMeetsHalfwayDrawnByTheAnimationAndTheMatchEffectPlaysOnce) {
  hom::HOMEffectFactory::GetRegistry().Register("mv_probe", &MatchProbe::Make);
  Write("infos/effects.lua", R"(Effects = { { Name = "mv_onmatch", Type = "mv_probe", File = "x" } })");
  hom::MinigameInfo record;
  // The match effect is found by the record's name with "_onmatch" added, so "mv" leads to the
  // "mv_onmatch" effect written above.
  record.name = "mv";
  game.SetRecord(&record);
  game.SetFamily(hom::HOMMinigameBase::kFamilyCollection);
  hom::HOMItem* piece = AddItem(room, "piece", 1, {0.1f, 0.2f}, {0.05f, 0.05f});
  hom::HOMItem* partner = AddItem(room, "partner", 1, {0.7f, 0.6f}, {0.05f, 0.05f});
  auto anim = Made("move[calm]");
  anim->SetMatchEffect(true);
  anim->AddItem(piece, 0, nullptr);
  gMatchEffects = 0;
  // The partner was never added to the animation. The move itself makes a second record for it, so
  // that both pieces can travel.
  ASSERT_TRUE(anim->MoveItem(piece, 0.7f, 0.6f, partner, nullptr));
  EXPECT_TRUE(anim->IsBusy());
  ASSERT_EQ(anim->records.size(), 2u);
  // Halfway between the two pieces: (0.1 + 0.7) / 2 = 0.4 and (0.2 + 0.6) / 2 = 0.4.
  const math::Vec2 meeting{0.4f, 0.4f};
  for (const auto& r : anim->records) {
    ASSERT_EQ(r->path.size(), 1u) << r->item->Name << ": no waypoint to go on to";
    EXPECT_NEAR(r->path[0].x, meeting.x, 1e-5f);
    EXPECT_NEAR(r->path[0].y, meeting.y, 1e-5f);
    // The two flags belong together: the animation draws the piece while the room leaves it out,
    // so it does not appear twice.
    EXPECT_TRUE(r->drawnByAnim);
    EXPECT_TRUE(r->item->TempInvisible) << r->item->Name << " is hidden from the room while it travels";
  }
  // Sampled on the way at two points: each piece closes on the meeting
  // point from its own side.
  auto distance = [&](size_t i) { return (anim->records[i]->position - meeting).Length(); };
  const float start0 = distance(0);
  const float start1 = distance(1);
  for (int i = 0; i < 20; ++i) anim->Tick(0.02f);
  const float early0 = distance(0);
  for (int i = 0; i < 20; ++i) anim->Tick(0.02f);
  EXPECT_LT(early0, start0);
  EXPECT_LT(distance(0), early0);
  EXPECT_LT(distance(1), start1);
  int frames = 0;
  // The limit of 2000 ticks keeps a pair that never arrives from hanging the test, and the check
  // after the loop tells the two ways out apart.
  while (anim->IsBusy() && frames < 2000) {
    anim->Tick(0.02f);
    ++frames;
  }
  EXPECT_LT(frames, 2000) << "the pair arrives";
  EXPECT_EQ(gMatchEffects, 1) << "once, where the matched piece first arrives";
  EXPECT_FALSE(piece->Visible) << "without a waypoint the piece leaves for good";
  EXPECT_FALSE(partner->Visible);
  // One more second after the arrival shows that the effect does not start again on later ticks.
  for (int i = 0; i < 50; ++i) anim->Tick(0.02f);
  EXPECT_EQ(gMatchEffects, 1);
}

TEST_F(MoveAnimTest, AMatchedPieceWithAWaypointGoesOnThereAndWithoutTheMatchEffectPlaysNothing) {
  // This waypoint goes to MoveItem as its last argument, and it decides whether the piece travels
  // on after the meeting or disappears there.
  hom::WaypointInfo* slot = layout->CreateWaypoint({0.9f, 0.1f}, 0, 0.0f, 0, 0);
  hom::HOMItem* piece = AddItem(room, "piece", 1, {0.1f, 0.2f}, {0.0f, 0.0f});
  hom::HOMItem* partner = AddItem(room, "partner", 1, {0.7f, 0.6f}, {0.0f, 0.0f});
  auto anim = Made("move[calm]");
  anim->AddItem(piece, 0, nullptr);
  ASSERT_TRUE(anim->MoveItem(piece, 0.7f, 0.6f, partner, slot));
  // SetMatchEffect was not called here, and the effect is off until it is.
  EXPECT_FALSE(anim->records[0]->matchPending) << "the match effect is off";
  int frames = 0;
  while (anim->IsBusy() && frames < 2000) {
    anim->Tick(0.02f);
    ++frames;
  }
  EXPECT_LT(frames, 2000);
  // The pieces have no size, so the position can be compared directly with the waypoint at x 0.9.
  EXPECT_NEAR(anim->records[0]->position.x, 0.9f, 1e-4f) << "on to its waypoint";
  EXPECT_TRUE(piece->Visible) << "it stays, drawn by the animation";
  EXPECT_TRUE(anim->records[0]->drawnByAnim);
  EXPECT_FALSE(partner->Visible);
}

// A wandering partner keeps its wandering record beside the one that
// carries it to the meeting: forgotten (as the minigame does before it
// deletes a found partner), neither record may go on naming it.
TEST_F(MoveAnimTest, AForgottenPartnerLeavesNoRecordBehind) {
  // Two waypoints allow both pieces to wander, so the partner already has a record before the
  // match gives it another.
  layout->CreateWaypoint({0.8f, 0.8f}, 0, 0.0f, 0, 0);
  layout->CreateWaypoint({0.2f, 0.8f}, 0, 0.0f, 0, 0);
  hom::HOMItem* piece = AddItem(room, "piece", 1, {0.1f, 0.2f}, {0.05f, 0.05f});
  hom::HOMItem* partner = AddItem(room, "partner", 1, {0.7f, 0.6f}, {0.05f, 0.05f});
  auto anim = Made("move[calm]");
  anim->AddItem(piece, 0, nullptr);
  anim->AddItem(partner, 0, nullptr);
  for (int i = 0; i < 5; ++i) anim->Tick(0.02f);
  ASSERT_TRUE(anim->MoveItem(piece, 0.7f, 0.6f, partner, nullptr));
  // Counts by item pointer, which is what must not remain in a record once the item is gone.
  const auto recordsOf = [&](const hom::HOMItem* item) {
    size_t n = 0;
    for (const auto& r : anim->records) n += r->item == item ? 1 : 0;
    return n;
  };
  ASSERT_EQ(recordsOf(partner), 2u) << "its wandering record and its meeting";
  for (int frames = 0; frames < 2000 && anim->IsBusy(); ++frames) anim->Tick(0.02f);
  ASSERT_FALSE(anim->IsBusy());
  // Has to come before the item is removed from the room: the records hold plain pointers, and the
  // next tick would follow them. Both of the partner's records go in this one call.
  anim->ForgetItem(partner, 0);
  EXPECT_EQ(recordsOf(partner), 0u);
  EXPECT_EQ(recordsOf(piece), 1u) << "the other piece is not touched";
  // Ticking on may not reach the partner any more.
  room.GetItems().Remove(partner, true);
  for (int i = 0; i < 50; ++i) anim->Tick(0.02f);
}

TEST_F(MoveAnimTest, WithProcessOnMoveOffAMoveDropsBothPiecesAndDeclines) {
  layout->CreateWaypoint({0.8f, 0.8f}, 0, 0.0f, 0, 0);
  hom::HOMItem* piece = AddItem(room, "piece", 1, {0.1f, 0.2f});
  hom::HOMItem* partner = AddItem(room, "partner", 1, {0.7f, 0.6f});
  auto anim = Made("move[static]");
  anim->AddItem(piece, 0, nullptr);
  anim->AddItem(partner, 0, nullptr);
  anim->Tick(0.01f);
  // One waypoint for two pieces: one of them holds it after the tick and the other waits without.
  ASSERT_EQ(anim->freeWaypoints.size(), 0u);
  // False tells the minigame to carry out the move itself. Both pieces lose their records first,
  // so the animation no longer moves them meanwhile.
  EXPECT_FALSE(anim->MoveItem(piece, 0.7f, 0.6f, partner, nullptr));
  EXPECT_TRUE(anim->records.empty());
  EXPECT_EQ(anim->freeWaypoints.size(), 1u) << "the held waypoint is given back";
  // A piece handed back must be visible to the room again, since the animation has stopped drawing
  // it.
  EXPECT_FALSE(piece->TempInvisible);
}

TEST_F(MoveAnimTest, WithoutAnyLayoutPiecesStayButMatchesStillTravel) {
  game.SetLayout(nullptr);
  hom::HOMItem* piece = AddItem(room, "piece", 1, {0.1f, 0.2f});
  // Two things are missing at once, the layout and the record. Init then leaves the waypoint list
  // empty and the speeds at their defaults.
  auto anim = Made("move[nosuch]");
  EXPECT_FLOAT_EQ(anim->wanderSpeed, 0.1f) << "an unknown record keeps the defaults";
  EXPECT_TRUE(anim->freeWaypoints.empty());
  anim->AddItem(piece, 0, nullptr);
  anim->Tick(0.5f);
  EXPECT_TRUE(anim->records[0]->path.empty());
  // A null partner is accepted, and only the piece itself travels.
  EXPECT_TRUE(anim->MoveItem(piece, 0.5f, 0.2f, nullptr, nullptr));
  for (int i = 0; i < 400 && anim->IsBusy(); ++i) anim->Tick(0.02f);
  EXPECT_FALSE(anim->IsBusy());
  // No waypoint was given to go on to, so it disappears on arrival like a matched pair does.
  EXPECT_FALSE(piece->Visible);
}

}  // namespace item_anim_move_test
