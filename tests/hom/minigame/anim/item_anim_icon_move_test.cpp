// The "icon_move" kind: a matched pair fades into its icons, which fly to
// meet halfway at 0.7 screen units a second, spinning upright, with the
// minigame's begin, trail and match effects; the first icon may fly on to a
// waypoint and stay; a move before the game has started is applied at once.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "hom/data/effect_data.h"
#include "hom/data/minigame_data.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/minigame/anim/hom_item_anim_icon_move.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/room/hom_layout.h"
#include "hom/minigame/minigame_fakes.h"
#include "hom/room_fixture.h"

namespace item_anim_icon_move_test {

using hom::HOMMinigameItemAnim;
using hom::HOMMinigameItemAnimIconMove;

// Names of the probe effects in the order they were started. It is global because Make is a plain
// static function that gets no link to the fixture; SetUp empties it, so the counts in one test
// don't include effects from another.
std::vector<std::string> gEffects;

class IconProbe : public hom::HOMEffect {
 public:
  // Logs the name from the effect's data record, such as "shells_onbegin", not the shared type
  // "icon_probe". Logging in Start means that an effect which is created but never started is not
  // counted.
  void Start() override { gEffects.push_back(record->name); }
  // The argument is ignored and record is not set here, so it has to be filled in before Start
  // reads it.
  static hom::HOMEffect* Make(const hom::EffectInfo*) { return new IconProbe; }
};

class IconGame : public minigame_testing::FakeMinigame {
 public:
  using FakeMinigame::FakeMinigame;
  void SetRecord(const hom::MinigameInfo* record) { info = record; }
};

class IconMoveTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // Every entry in the table below uses this type, so a started effect ends up in gEffects
    // instead of on screen.
    hom::HOMEffectFactory::GetRegistry().Register("icon_probe", &IconProbe::Make);
    Write("infos/effects.lua", R"(Effects = {
      { Name = "shells_onbegin", Type = "icon_probe", File = "" },
      { Name = "shells_onfollow", Type = "icon_probe", File = "" },
      { Name = "shells_onmatch", Type = "icon_probe", File = "" },
    })");
    // The effects in the table carry this name as their prefix; change one without the other and
    // the counts fall to zero.
    record.name = "shells";
    game.SetRecord(&record);
    layout = std::make_unique<hom::HOMLayout>(&room, false);
    gEffects.clear();
  }
  void TearDown() override {
    hom::HOMEffectFactory::Instance().Clear();
    layout.reset();
    RoomTest::TearDown();
  }
  // Goes through Create instead of the constructor, so the name "icon_move" is tested along with
  // the behaviour. The caller owns the result. Passing false keeps the state in which MoveItem
  // places the pieces directly and makes no records.
  std::unique_ptr<HOMMinigameItemAnimIconMove> Made(bool started = true) {
    HOMMinigameItemAnim* anim = HOMMinigameItemAnim::Create("icon_move", &game);
    EXPECT_NE(anim, nullptr);
    auto* typed = dynamic_cast<HOMMinigameItemAnimIconMove*>(anim);
    EXPECT_TRUE(!anim || typed);
    if (typed) {
      typed->Init();
      typed->SetStarted(started);
    }
    return std::unique_ptr<HOMMinigameItemAnimIconMove>(typed);
  }
  static int Count(const std::string& name) {
    int n = 0;
    for (const std::string& e : gEffects) n += e == name ? 1 : 0;
    return n;
  }
  // Declaration order matters: game points at both record and room, and layout points at room, so
  // the objects pointed at are built first and destroyed last.
  hom::MinigameInfo record;
  room_test::TestRoom room;
  IconGame game{&room};
  std::unique_ptr<hom::HOMLayout> layout;
};

TEST_F(IconMoveTest, AMatchedPairFadesIntoIconsThatMeetHalfwayAtTheIconSpeed) {
  // D = 0.4 between the two: each icon flies 0.2 in 0.2 / 0.7 s.
  hom::HOMItem* piece = AddItem(room, "cockle", 1, {0.1f, 0.2f}, {0.1f, 0.1f});
  // Positions are top-left corners while icons are placed by their centres. With pieces of 0.1 the
  // centres are (0.15, 0.25) and (0.55, 0.25), which puts the meeting at (0.35, 0.25).
  hom::HOMItem* partner = AddItem(room, "whelk", 1, {0.5f, 0.2f}, {0.1f, 0.1f});
  auto anim = Made();
  ASSERT_TRUE(anim->MoveItem(piece, 0.5f, 0.2f, partner, nullptr));
  EXPECT_TRUE(anim->IsBusy());
  ASSERT_EQ(anim->records.size(), 2u);
  EXPECT_TRUE(piece->TempInvisible && partner->TempInvisible) << "both leave the room";
  EXPECT_EQ(Count("shells_onbegin"), 2);
  HOMMinigameItemAnimIconMove::IconRecord& a = *anim->records[0];
  HOMMinigameItemAnimIconMove::IconRecord& b = *anim->records[1];
  const math::Vec2 meeting{0.35f, 0.25f};
  EXPECT_NEAR(a.start.x, 0.15f, 1e-5f);
  EXPECT_NEAR(a.end.x, meeting.x, 1e-5f);
  EXPECT_NEAR(b.start.x, 0.55f, 1e-5f);
  EXPECT_NEAR(b.end.x, meeting.x, 1e-5f);
  const float flight = 0.2f / HOMMinigameItemAnimIconMove::kSpeed;
  EXPECT_NEAR(a.flightTimer.start, flight, 1e-5f);
  // Only one record of the pair carries the match effect; if both did, it would play twice at the
  // meeting.
  EXPECT_TRUE(a.matchEffect && !b.matchEffect);
  EXPECT_TRUE(a.fadesIn && b.fadesIn) << "both show their pictures first";

  // The fade: the picture gives way to the icon while neither moves.
  const float dt = 0.01f;
  float elapsed = 0.0f;
  const auto tick = [&](int n) {
    for (int i = 0; i < n; ++i) {
      anim->Tick(dt);
      elapsed += dt;
    }
  };
  // What is drawn trails the timer by one tick. After 8 ticks of 0.01 s the icon's alpha is 0.07 /
  // 0.3 = 0.23, not 0.27, and after 22 ticks it is 0.21 / 0.3 = 0.7.
  tick(8);
  const auto alpha = [](uint32_t colour) { return static_cast<float>(colour >> 24) / 255.0f; };
  EXPECT_NEAR(alpha(a.icon.colour), 0.23f, 0.02f);
  EXPECT_NEAR(alpha(a.picture.colour), 0.77f, 0.02f);
  tick(14);
  EXPECT_NEAR(alpha(a.icon.colour), 0.7f, 0.02f);
  EXPECT_NEAR(a.icon.pos.x, 0.15f, 1e-5f) << "no flight during the fade";
  EXPECT_EQ(Count("shells_onfollow"), 0);
  // This makes 31 ticks, or 0.31 s, just past the 0.3 s fade.
  tick(9);
  EXPECT_EQ(Count("shells_onfollow"), 2) << "a trail for each once its fade is over";
  EXPECT_EQ(a.icon.colour, 0xFFFFFFFFu) << "the icon flies opaque";
  EXPECT_EQ(a.picture.colour >> 24, 0u) << "no ghost of the picture stays behind";
  ASSERT_NE(a.trail, nullptr);

  // The flight, sampled at a quarter and at three quarters.
  const int steps = static_cast<int>(flight / dt);
  // The flight lasts about 0.286 s, so steps is 28 and the two samples are 7 and 14 ticks long.
  tick(steps / 4);
  const float quarter = a.flightTimer.GetProgress();
  tick(steps / 2);
  const float threeQuarters = a.flightTimer.GetProgress();
  // A tick of zero length moves the icons to the timer's present progress without advancing it.
  // Without it the positions would be one tick behind threeQuarters.
  anim->Tick(0.0f);
  EXPECT_NEAR(a.icon.pos.x, 0.15f + 0.2f * threeQuarters, 1e-4f);
  EXPECT_NEAR(b.icon.pos.x, 0.55f - 0.2f * threeQuarters, 1e-4f) << "the partner comes from the other side";
  EXPECT_GT(threeQuarters - quarter, 0.4f);
  // The trail is placed by the piece's top-left corner, half a piece (0.05) left of the icon's
  // centre.
  EXPECT_NEAR(a.trail->position.x, a.icon.pos.x - 0.05f, 1e-4f) << "the trail follows the icon";
  EXPECT_EQ(Count("shells_onmatch"), 0);

  // The bound of 200 ticks makes a flight that never ends fail the checks below instead of hanging
  // the test.
  for (int i = 0; i < 200 && anim->IsBusy(); ++i) tick(1);
  EXPECT_NEAR(elapsed, 0.3f + flight, 0.025f) << "(D / 2) / 0.7 s after the 0.3 s fade";
  EXPECT_EQ(Count("shells_onmatch"), 1) << "once, where they meet";
  EXPECT_TRUE(anim->records.empty()) << "both records leave at the meeting";
  EXPECT_TRUE(piece->TempInvisible && partner->TempInvisible) << "the pieces are never shown again";
}

TEST_F(IconMoveTest, AfterTheMeetingTheFirstIconFliesOnToItsWaypointAndStays) {
  hom::WaypointInfo* slot = layout->CreateWaypoint({0.35f, 0.8f}, 1, 0.0f, 0, -1);
  hom::HOMItem* piece = AddItem(room, "cockle", 1, {0.1f, 0.2f}, {0.1f, 0.1f});
  hom::HOMItem* partner = AddItem(room, "whelk", 1, {0.5f, 0.2f}, {0.1f, 0.1f});
  auto anim = Made();
  ASSERT_TRUE(anim->MoveItem(piece, 0.5f, 0.2f, partner, slot));
  ASSERT_EQ(anim->records.size(), 3u);
  // The third record is the second leg. It waits inactive until the record whose next points to it
  // reaches the meeting.
  HOMMinigameItemAnimIconMove::IconRecord* onward = anim->records[2].get();
  EXPECT_EQ(anim->records[0]->next, onward);
  EXPECT_FALSE(onward->active);
  EXPECT_FALSE(onward->fadesIn) << "it flies the icon alone";
  // GetPlacement gives the top-left corner for a piece of this size, so half the size is added to
  // compare it with an icon centre.
  const math::Vec2 end = slot->GetPlacement(piece->Size) + piece->Size * 0.5f;
  EXPECT_NEAR(onward->end.x, end.x, 1e-5f);
  EXPECT_NEAR(onward->end.y, end.y, 1e-5f);
  // The meeting centre (0.35, 0.25) less half a piece is the corner (0.3, 0.2), so both ends of
  // this leg are corners.
  const math::Vec2 down = slot->GetPlacement(piece->Size) - math::Vec2{0.3f, 0.2f};
  int ticks = 0;
  while (anim->IsBusy() && ticks < 400) {
    anim->Tick(0.01f);
    // The meeting falls at 0.3 + 0.2 / 0.7 = 0.586 s. This check runs after 0.51 s and the next
    // one after 0.76 s, one on each side of it.
    if (ticks == 50) {
      EXPECT_FALSE(onward->active) << "still on the way to the meeting";
    }
    if (ticks == 75) {
      EXPECT_TRUE(onward->active) << "handed over at the meeting";
    }
    ++ticks;
  }
  EXPECT_LT(ticks, 400);
  // Fade, the way to the meeting and the way down at 0.7 a second.
  EXPECT_NEAR(0.01f * static_cast<float>(ticks), 0.3f + (0.2f + down.Length()) / 0.7f, 0.04f);
  // The landed record stays in the list although IsBusy is now false, so an empty list is no test
  // for being idle.
  ASSERT_EQ(anim->records.size(), 1u);
  EXPECT_NEAR(anim->records[0]->icon.pos.x, end.x, 1e-5f);
  EXPECT_NEAR(anim->records[0]->icon.pos.y, end.y, 1e-5f) << "the icon stays where it landed";
  anim->Stop();
  EXPECT_EQ(anim->records.size(), 1u) << "records outlive Stop";
}

TEST_F(IconMoveTest, AnIconTurnsUprightTheShortWayItsSpinSays) {
  // With a spin of 1 the angle climbs to 360: from 90 it covers 270 degrees, passing 180 after a
  // third. A spin of 2 from 0 covers 720, so a quarter gives 180. Spin 0 goes straight to zero, 30
  // halving to 15. A spin of -1 from 0 runs down, giving 270 at a quarter, yet from 90 it gives
  // the same 180 at a third as spin 1.
  struct Case {
    float start;
    int32_t spin;
    float t;
    float angle;
  } cases[] = {{90.0f, 1, 0.0f, 90.0f},       {90.0f, 1, 1.0f / 3.0f, 180.0f}, {90.0f, 1, 2.0f / 3.0f, 270.0f},
               {90.0f, 1, 1.0f, 0.0f},        {0.0f, 1, 0.5f, 180.0f},         {0.0f, 2, 0.25f, 180.0f},
               {90.0f, -1, 1.0f / 3.0f, 180.0f}, {0.0f, -1, 0.25f, 270.0f},    {30.0f, 0, 0.5f, 15.0f}};
  for (const Case& c : cases)
    EXPECT_NEAR(HOMMinigameItemAnimIconMove::SpinAngle(c.start, c.spin, c.t), c.angle, 1e-3f)
        << c.start << " spin " << c.spin << " at " << c.t;

  // A lone piece at 90 degrees flies its icon without a fade, turning
  // through 180 and 270 to upright.
  hom::HOMItem* piece = AddItem(room, "conch", 1, {0.1f, 0.1f}, {0.1f, 0.1f});
  piece->Rotation = 90.0f;
  auto anim = Made();
  ASSERT_TRUE(anim->MoveItem(piece, 0.8f, 0.1f, nullptr, nullptr));
  ASSERT_EQ(anim->records.size(), 1u);
  HOMMinigameItemAnimIconMove::IconRecord& r = *anim->records[0];
  EXPECT_EQ(gEffects.size(), 0u) << "no match, no effects";
  const float flight = 0.7f / 0.7f;
  EXPECT_NEAR(r.flightTimer.start, flight, 1e-5f);
  // Drawn one tick late, 34 ticks show a progress of 0.33: 90 + 270 * 0.33 = 179 degrees. The 33
  // ticks after that bring it to 0.66, or 268 degrees.
  for (int i = 0; i < 34; ++i) anim->Tick(0.01f);
  EXPECT_NEAR(r.icon.angle, 90.0f + 270.0f * 0.33f, 1.0f);
  EXPECT_NEAR(r.icon.pos.x, 0.15f + 0.7f * 0.33f, 1e-3f) << "on its way at once";
  for (int i = 0; i < 33; ++i) anim->Tick(0.01f);
  EXPECT_NEAR(r.icon.angle, 90.0f + 270.0f * 0.66f, 1.0f);
  for (int i = 0; i < 200 && anim->IsBusy(); ++i) anim->Tick(0.01f);
  EXPECT_FALSE(anim->IsBusy());
  // The last angle may lie just under 360 or just over 0, so it is folded to a signed distance
  // from upright. One tick turns the icon by 2.7 degrees, which the tolerance of 4 covers.
  EXPECT_NEAR(std::fmod(r.icon.angle, 360.0f) < 180.0f ? r.icon.angle : r.icon.angle - 360.0f, 0.0f, 4.0f)
      << "upright at the end";
  EXPECT_NEAR(r.icon.pos.x, 0.85f, 1e-5f);
  EXPECT_TRUE(piece->TempInvisible);
}

TEST_F(IconMoveTest, BeforeTheGameStartsAMoveIsAppliedAtOnceAndANullPieceIsDeclined) {
  hom::WaypointInfo* slot = layout->CreateWaypoint({0.6f, 0.7f}, 1, 0.0f, 0, -1);
  hom::HOMItem* piece = AddItem(room, "cockle", 1, {0.1f, 0.2f}, {0.1f, 0.1f});
  hom::HOMItem* partner = AddItem(room, "whelk", 1, {0.5f, 0.2f}, {0.1f, 0.1f});
  auto anim = Made(false);
  // The piece goes to the given position, while the partner goes to the waypoint.
  EXPECT_TRUE(anim->MoveItem(piece, 0.3f, 0.4f, partner, slot));
  EXPECT_TRUE(anim->records.empty());
  EXPECT_FALSE(anim->IsBusy());
  EXPECT_NEAR(piece->GetWorldPosition(true).x, 0.3f, 1e-5f);
  EXPECT_NEAR(piece->GetWorldPosition(true).y, 0.4f, 1e-5f);
  const math::Vec2 placed = slot->GetPlacement(partner->Size);
  EXPECT_NEAR(partner->GetWorldPosition(true).x, placed.x, 1e-5f) << "the partner on the waypoint";
  EXPECT_NEAR(partner->GetWorldPosition(true).y, placed.y, 1e-5f);
  EXPECT_FALSE(piece->TempInvisible);
  EXPECT_TRUE(anim->MoveItem(nullptr, 0.3f, 0.4f, piece, nullptr)) << "laid out at once even without a piece";

  // From here a null piece is refused, though the same kind of call returned true before the
  // start.
  anim->SetStarted(true);
  EXPECT_FALSE(anim->MoveItem(nullptr, 0.3f, 0.4f, partner, nullptr));
  EXPECT_TRUE(anim->records.empty());
  // This kind handles moves only; swaps and picture changes are declined even for valid pieces.
  EXPECT_FALSE(anim->SwapItems(piece, partner, 0, 0, {0.0f, 0.0f}, {0.0f, 0.0f}, 0, 0));
  EXPECT_FALSE(anim->ChangeImage(piece, "other", 0, nullptr));
  EXPECT_FALSE(anim->KeepsItemPositions());
}

}  // namespace item_anim_icon_move_test
