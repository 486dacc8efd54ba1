// The indicator item animation: indicator items shown while a watched piece
// is selected or a piece sits on one of their waypoints, hidden otherwise,
// holding the watched pieces (or the whole minigame) while they fade.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/log_capture.h"
#include "core/scripthelper.h"
#include "hom/data/item_anim_tables.h"
#include "hom/minigame/anim/hom_item_anim_indicator.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/room/hom_layout.h"
#include "hom/minigame/minigame_fakes.h"
#include "hom/room_fixture.h"

namespace item_anim_indicator_test {

using testing_util::LogCapture;

// A minigame whose runes are its pieces.
class RuneGame : public minigame_testing::FakeMinigame {
 public:
  using FakeMinigame::FakeMinigame;
  // Pieces are told apart by name prefix: rfind at position 0 matches "rune_a" or "rune_late" but
  // not "lamp_a", so lamps in the same room give false and leave flags untouched.
  bool GetItemState(hom::HOMItem* item, int32_t& flags) override {
    if (item->Name.rfind("rune", 0) != 0) return false;
    flags = kItemClickable;
    return true;
  }
};

class IndicatorAnimTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // Rows with the same Name form one group, picked by the name of the minigame. The "globe"
    // group names a lamp_gone that SetUp never adds to the room, and the "empty" row has an
    // ItemSet but no Item, so it yields no indicator.
    Write("infos/indicator_anim.lua", R"(IndicatorAnim = {
      { Name = "globe", Item = "lamp_a", ItemSet = "rune_a", BlockItems = true, ShowDuration = 0.5, HideDuration = 0 },
      { Name = "globe", Item = "lamp_b", ItemSet = "rune_b, rune_late" },
      { Name = "globe", Item = "lamp_c", WaypointSet = "north" },
      { Name = "globe", Item = "lamp_gone" },
      { Name = "near", Item = "lamp_c", WaypointSet = "north", ProximityOnly = true },
      { Name = "empty", ItemSet = "rune_a" },
    })");
    Write("layouts/globe.lua", R"(
Settings = { OrigWidth = 1366, OrigHeight = 768 }
Waypoints = { { UID = 1, Pos = { 0.5, 0.5 }, Tag = "north" } }
)");
    // The state cache is a shared instance and each test writes this same path, so the entry is
    // reloaded before Load reads the layout.
    script::StateCache::Instance().Reload("layouts/globe.lua");
    // The minigame owns its layout.
    game.layout = new hom::HOMLayout(nullptr, false);
    ASSERT_TRUE(game.layout->Load("layouts/globe.lua"));
    for (const char* name : {"lamp_a", "lamp_b", "lamp_c"}) AddLamp(name);
    runeA = AddItem(room, "rune_a", 1, {0.1f, 0.1f}, {0.1f, 0.1f});
    runeB = AddItem(room, "rune_b", 1, {0.3f, 0.1f}, {0.1f, 0.1f});
    game.info = &info;
    // The game holds only a pointer to info, so a test may change the name later and the next
    // Made() picks up the other group.
    info.name = "globe";
  }
  void AddLamp(const char* name) {
    auto* lamp = new room_test::QueueItem(&room);
    lamp->Name = name;
    lamp->Size = lamp->HomeSize = {0.05f, 0.05f};
    room.GetItems().Add(lamp);
  }
  // The group is chosen from info.name while the animation is set up, so the name has to be set
  // before this call. The caller owns the result.
  std::unique_ptr<hom::HOMMinigameIndicatorAnim> Made() {
    std::unique_ptr<hom::HOMMinigameIndicatorAnim> anim(
        dynamic_cast<hom::HOMMinigameIndicatorAnim*>(hom::HOMMinigameItemAnim::Create("indicatoranim", &game)));
    anim->Init();
    anim->SetStarted(true);
    return anim;
  }
  // A frame: the room's items run their actions, then the animation.
  void Frame(hom::HOMMinigameIndicatorAnim& anim, float dt) {
    // Fades advance through the items' queued actions, so whatever anim.Tick queues on a lamp is
    // first run by this loop in the following frame.
    for (hom::HOMItem* item : room.GetItems().items) item->TickQueuedActions(dt);
    anim.Tick(dt);
  }
  hom::HOMItem* Lamp(const char* name) { return room.FindItem(name); }

  room_test::TestRoom room;
  hom::MinigameInfo info;
  RuneGame game{&room};
  hom::HOMItem* runeA = nullptr;
  hom::HOMItem* runeB = nullptr;
};

TEST_F(IndicatorAnimTest, ACorrectPieceShowsItsLampAndAWrongOneHidesItAgain) {
  LogCapture log;
  auto anim = Made();
  EXPECT_EQ(anim->finished, 0);
  // Four rows are named "globe" and one of them has no lamp in the room, which leaves three.
  ASSERT_EQ(anim->indicators.size(), 3u) << "the lamp missing from the room is skipped";
  EXPECT_TRUE(log.Contains("Could not find item 'lamp_gone' for indicator anim 'globe' !!", MSG_BADDATA));
  EXPECT_FALSE(Lamp("lamp_a")->IsVisible()) << "indicators start hidden";
  EXPECT_EQ(anim->info->hideDuration, 1.0f) << "a duration of 0 counts as 1";

  EXPECT_FALSE(anim->OnItemCorrect(runeA, 0)) << "the minigame goes on with its own handling";
  Frame(*anim, 1.0f / 60.0f);
  EXPECT_TRUE(Lamp("lamp_a")->IsVisible()) << "shown at the next tick";
  EXPECT_FALSE(Lamp("lamp_b")->IsVisible());
  // BlockItems: the watched rune waits while its lamp fades in, the other not.
  EXPECT_TRUE(anim->IsItemBusy(runeA, 0));
  EXPECT_FALSE(anim->IsItemBusy(runeB, 0));
  EXPECT_FALSE(anim->IsBusy()) << "without BlockAll the minigame does not wait";
  // Sixty frames are one second, twice the ShowDuration of 0.5, so the fade is over and the rune
  // is released.
  for (int i = 0; i < 60; ++i) Frame(*anim, 1.0f / 60.0f);
  EXPECT_FALSE(anim->IsItemBusy(runeA, 0)) << "faded in";

  anim->OnItemWrong(runeA, 0);
  Frame(*anim, 1.0f / 60.0f);
  // Ninety frames are 1.5 seconds, longer than the hide duration that a 0 was turned into.
  for (int i = 0; i < 90; ++i) Frame(*anim, 1.0f / 60.0f);
  EXPECT_FALSE(Lamp("lamp_a")->IsVisible()) << "hidden again";
}

TEST_F(IndicatorAnimTest, AWatchedPieceMadeLaterIsFoundAtTheNextEvaluation) {
  LogCapture log;
  auto anim = Made();
  // The first evaluation looks up both names of the set "rune_b, rune_late" and reports the one
  // the room does not hold yet.
  Frame(*anim, 1.0f / 60.0f);
  EXPECT_TRUE(log.Contains("Could not find item 'rune_late' for indicator anim 'globe' !!", MSG_BADDATA));
  // The new piece is the second name in the list, so finding it also depends on the blank after
  // the comma being dropped.
  hom::HOMItem* late = AddItem(room, "rune_late", 1);
  anim->OnItemCorrect(late, 0);
  Frame(*anim, 1.0f / 60.0f);
  EXPECT_TRUE(Lamp("lamp_b")->IsVisible());
}

TEST_F(IndicatorAnimTest, APieceOnTheWaypointShowsTheLampOnlyWhenPlacedClosely) {
  auto anim = Made();
  // Placed with its middle on the waypoint, a hair away.
  runeB->Position = {0.45f + 0.03f, 0.45f};
  // The zero coordinates are not where the piece is. The animation judges the piece by its own
  // Position, set just before, and this call is what makes it look again.
  anim->MoveItem(runeB, 0.0f, 0.0f, nullptr, nullptr);
  Frame(*anim, 1.0f / 60.0f);
  EXPECT_TRUE(Lamp("lamp_c")->IsVisible()) << "0.03 away: 0.0009 squared";
  // Seventy frames are about 1.17 seconds, which lets the lamp finish appearing before the piece
  // is moved off.
  for (int i = 0; i < 70; ++i) Frame(*anim, 1.0f / 60.0f);
  // The piece is 0.1 wide, so 0.45 centres it on the waypoint at 0.5. The limit on the squared
  // distance lies between 0.0009 and 0.0016.
  runeB->Position = {0.45f + 0.04f, 0.45f};
  anim->MoveItem(runeB, 0.0f, 0.0f, nullptr, nullptr);
  for (int i = 0; i < 70; ++i) Frame(*anim, 1.0f / 60.0f);
  EXPECT_FALSE(Lamp("lamp_c")->IsVisible()) << "0.04 away: 0.0016 squared is too far";

  // With ProximityOnly a piece covering the waypoint is enough.
  info.name = "near";
  auto near = Made();
  // The piece was not moved since: it spans 0.49 to 0.59 across and 0.45 to 0.55 down, so it still
  // covers the waypoint at 0.5, 0.5 although its middle was too far away for the "globe" group.
  near->MoveItem(runeB, 0.0f, 0.0f, nullptr, nullptr);
  Frame(*near, 1.0f / 60.0f);
  EXPECT_TRUE(Lamp("lamp_c")->IsVisible());
}

TEST_F(IndicatorAnimTest, AGroupWithoutIndicatorsCountsAsMissing) {
  // "empty" has a row without an Item and "nobody" has no row at all. Both end the same way:
  // finished is set during Init and the minigame's name is logged.
  for (const char* name : {"empty", "nobody"}) {
    LogCapture log;
    info.name = name;
    auto anim = Made();
    EXPECT_EQ(anim->finished, 1) << name;
    EXPECT_TRUE(log.Contains(std::string("Indicator anim data for minigame '") + name + "' does not exist!!",
                             MSG_BADDATA));
  }
}

}  // namespace item_anim_indicator_test
