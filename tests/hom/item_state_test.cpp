// An item's state machine: the first state applied at once, later changes
// animated with their OnChangeTo after the move, pending names, keyword-state
// sets, the saved form with its replayed change, "+" images, timers and
// signals.

#include <gtest/gtest.h>

#include <cmath>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "hom/data/action_data.h"
#include "hom/data/item_data.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_save_data.h"
#include "hom/play/item/hom_item_state.h"
#include "data_fixture.h"
#include "room_fixture.h"

namespace room_test {

namespace {

using testing_util::LogCapture;

// A door with a record is placed in a test room and driven through the states written to
// itemstates.lua. SetState or a click leaves a name pending, a tick loads it and then advances the
// move, the turn and the timer, and the change's OnChangeTo runs in a tick after the move has
// ended. The states' NOTE actions write to the shared journal, which the tests read back through
// Notes to check what ran and in which order. Time passes only through the dt given to Tick, so
// the expected positions can be worked out by hand.
class ItemStateTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    hom::HOMActionFactory::Instance().Register("NOTE", &NoteAction::Create, true);
    Write("infos/items.lua", R"(Items = { { Name = "door", IsVisible = true, IsActive = true } })");
    // The value -9999 marks a field as not given. A full turn per Duration sets the turning speed:
    // 360 / 0.5 = 720 degrees a second for "open" and 360 / 7.2 = 50 for the two states near 0
    // degrees.
    Write("infos/itemstates.lua", R"(ItemStates = {
      { Name = "closed", Image = "door", Rotation = 30, OffsetX = 10, OffsetY = -9999,
        OnChangeTo = "NOTE[closed]", LeftClick = "open", OnLeftClick = "NOTE[knock]",
        Keywords = "unlocked:open, bell:ringing" },
      { Name = "open", Image = "+_open", OffsetY = 20, Rotation = 90, Duration = 0.5,
        OnChangeTo = "NOTE[opened]", OnLeftClick = "NOTE[not here]" },
      { Name = "plain", Duration = 0, OffsetX = 40 },
      { Name = "ringing", OnChangeTo = "NOTE[ringing]" },
      { Name = "timed", TimerEvents = "time[1.0], Actions['NOTE[tick]'], ToState['plain']" },
      { Name = "looping", TimerEvents = "loop, time[0.5], Actions['NOTE[loop]']" },
      { Name = "signalled", SignalActions = "ring['NOTE[rung]']", SignalTransitions = "ring['open']",
        PassiveState = true },
      { Name = "nearly_round", Rotation = 350, Duration = 7.2 },
      { Name = "just_past", Rotation = 10, Duration = 7.2 },
    })");
  }

  QueueItem* Door(hom::HOMRoom& room) {
    auto* item = new QueueItem(&room);
    item->Name = "door";
    // Both are set because a "+" image is appended to the initial one, not to whatever is shown at
    // the time.
    item->Image = item->InitialImage = "door";
    // State offsets count from HomePosition, so it has to match the starting position.
    item->Position = item->HomePosition = {0.2f, 0.2f};
    item->Size = item->HomeSize = {0.1f, 0.3f};
    item->Info = hom::ItemData::Instance()->Find("door");
    room.GetItems().Add(item);
    return item;
  }
  static void Ticks(hom::HOMItem* item, int n, float dt) {
    for (int i = 0; i < n; ++i) item->Tick(dt);
  }
  std::vector<std::string> Notes() { return Lines("note "); }

  testing_util::TempDir folder_;
  // Built from folder_.Path(), so folder_ must stay declared above it.
  data_test::KeywordStore store_{folder_.Path()};
  data_test::Policy policy_;
};

TEST_F(ItemStateTest, TheFirstStateIsAtOnceAndAChangeAnimatesThenRunsOnChangeTo) {
  TestRoom room;
  QueueItem* door = Door(room);
  int loaded = 0;
  auto& event = hom::HOMItemRegistry::Instance().GetEvent(hom::HOMItemRegistry::kStateLoaded);
  // A lambda without captures converts to a plain function pointer, so the counter travels as the
  // owner argument. The same address serves as the key for Unsubscribe.
  event.Subscribe(&loaded, [](hom::HOMItem*, void* owner, intptr_t) { ++*static_cast<int*>(owner); });

  door->SetState("closed", 0);
  EXPECT_EQ(door->State->GetStateName(), "") << "a set state waits for the next tick";
  // A tick of no length loads the pending state without advancing anything.
  door->Tick(0.0f);
  const float px = 1.0f / 1366.0f, py = 1.0f / 768.0f;
  EXPECT_EQ(door->State->GetStateName(), "closed");
  EXPECT_FLOAT_EQ(door->Rotation, 30.0f);
  EXPECT_NEAR(door->Position.x, 0.2f + 10 * px, 1e-6f);
  EXPECT_NEAR(door->Position.y, 0.2f, 1e-6f) << "an absent offset counts 0";
  Ticks(door, 3, 0.125f);
  EXPECT_TRUE(Notes().empty()) << "the first state runs no OnChangeTo";
  EXPECT_EQ(loaded, 1);

  // A change: 60 degrees at 720 per second and 0.5 s of move.
  door->SetState("open", 0);
  // One tick loads "open" and already moves it: 0.125 of 0.5 s is a quarter of the way. The turn's
  // step would be 720 * 0.125 = 90 degrees, more than the 60 left, so it lands at once.
  door->Tick(0.125f);
  EXPECT_EQ(door->State->GetStateName(), "open");
  EXPECT_FLOAT_EQ(door->Rotation, 90.0f) << "the turn snaps once closer than a step";
  // "open" gives no OffsetX, which counts as 0, so the door also slides back from 10 pixels to its
  // home x.
  const math::Vec2 from(0.2f + 10 * px, 0.2f), to(0.2f, 0.2f + 20 * py);
  EXPECT_NEAR(door->Position.y, from.y + (to.y - from.y) * 0.25f, 1e-6f);
  door->Tick(0.125f);
  door->Tick(0.125f);
  EXPECT_NEAR(door->Position.y, from.y + (to.y - from.y) * 0.75f, 1e-6f);
  EXPECT_NEAR(door->Position.x, from.x + (to.x - from.x) * 0.75f, 1e-6f);
  EXPECT_EQ(door->State->GetSaveString(), "open[closed]") << "saved mid-change";
  // These two ticks bring the time to 0.5 and 0.625 s. The move is over, yet the action waits for
  // the tick at 0.75 s.
  door->Tick(0.125f);
  door->Tick(0.125f);
  EXPECT_NEAR(door->Position.y, to.y, 1e-6f);
  EXPECT_TRUE(Notes().empty()) << "OnChangeTo waits for the tick after the move";
  door->Tick(0.125f);
  EXPECT_EQ(Notes(), std::vector<std::string>{"note opened"});
  EXPECT_EQ(door->State->GetSaveString(), "open");
  EXPECT_EQ(loaded, 2);

  // The same state again, an empty name: nothing at all.
  door->SetState("open", 1);
  door->SetState("", 1);
  Ticks(door, 2, 0.125f);
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(Notes().size(), 1u);

  // Duration 0 arms no move: the new offset is not reached.
  door->SetState("plain", 1);
  Ticks(door, 4, 0.125f);
  EXPECT_NEAR(door->Position.y, to.y, 1e-6f);
  EXPECT_FLOAT_EQ(door->Rotation, 90.0f) << "-9999 keeps the rotation";

  LogCapture log;
  door->SetState("nowhere", 1);
  EXPECT_TRUE(log.Contains("Attempting to set invalid state nowhere for item door !!"));
  EXPECT_EQ(door->State->GetStateName(), "plain");
  // The registry is shared and loaded is a local, so the subscription must end before this test
  // returns. The checks above are EXPECTs, which do not return early.
  event.Unsubscribe(&loaded);
}

// A turn between two states goes the short way round, through 0 degrees,
// at a full turn per Duration: 20 degrees at 50 a second.
TEST_F(ItemStateTest, ATurnBetweenStatesTakesTheShortWayRound) {
  struct Case {
    const char* from;
    const char* to;
    float quarter, threeQuarters, end;
  };
  // From 350 to 10 is 20 degrees forward: 0.1 s turns 5 to 355, 0.3 s turns 15 to 5, and 0.4 s
  // arrives. The long way round would show 345 after the first tick.
  const Case cases[] = {{"nearly_round", "just_past", 355.0f, 5.0f, 10.0f},
                        {"just_past", "nearly_round", 5.0f, 355.0f, 350.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    TestRoom room;
    QueueItem* door = Door(room);
    door->SetState(c.from, 0);
    door->Tick(0.0f);
    door->SetState(c.to, 0);
    door->Tick(0.1f);  // loads the state and turns a quarter of the way
    EXPECT_NEAR(door->Rotation, c.quarter, 1e-3f);
    door->Tick(0.2f);
    EXPECT_NEAR(door->Rotation, c.threeQuarters, 1e-3f);
    door->Tick(0.1f);
    EXPECT_NEAR(door->Rotation, c.end, 1e-3f);
    door->Tick(0.1f);
    EXPECT_NEAR(door->Rotation, c.end, 1e-3f) << "and stays";
  }
}

TEST_F(ItemStateTest, ClicksKeywordSetsAndPlusImages) {
  TestRoom room;
  QueueItem* door = Door(room);
  // With 1 as the second argument the state is loaded at once, where 0 leaves it for the next
  // tick.
  door->SetState("closed", 1);
  EXPECT_EQ(door->Image, "door");

  // The click runs OnLeftClick now and loads LeftClick on the next tick;
  // the new state's OnLeftClick does not run. An active state plays only
  // the use sound, never the item's OnUse.
  door->Click({0.25f, 0.3f});
  EXPECT_EQ(Notes(), std::vector<std::string>{"note knock"});
  EXPECT_EQ(door->State->GetStateName(), "closed");
  EXPECT_FALSE(door->State->IsPassive());
  EXPECT_TRUE(door->State->IsClickable(true));
  EXPECT_FALSE(door->State->IsClickable(false));
  door->Tick(0.0f);
  EXPECT_EQ(door->State->GetStateName(), "open");
  EXPECT_EQ(door->Image, "door_open") << "+_open appends to the first image";
  EXPECT_EQ(Notes(), std::vector<std::string>{"note knock"});

  // "plain" names no Image, and the suffix belonged to "open" alone, so it must not stay behind.
  door->SetState("plain", 1);
  EXPECT_EQ(door->Image, "door") << "leaving a + image for none shows the first image again";
  QueueItem* file = Door(room);
  file->Image = file->InitialImage = "hall/door.png";
  file->SetState("open", 1);
  EXPECT_EQ(file->Image, "hall/door_open.png") << "a picture file takes the suffix before its extension";

  // Two holding keyword-state sets: only the first applies.
  door->SetState("closed", 1);
  // The store lists bell first, but the order in the state's own Keywords decides: unlocked:open
  // stands before bell:ringing.
  store_.Set("bell,unlocked");
  door->ApplyKeywords();
  door->Tick(0.0f);
  EXPECT_EQ(door->State->GetStateName(), "open");
  // One second in all, enough for the 0.5 s move and the OnChangeTo that follows it.
  Ticks(door, 8, 0.125f);
  EXPECT_EQ(Notes().back(), "note opened");
  for (const std::string& note : Notes()) EXPECT_NE(note, "note ringing");
}

TEST_F(ItemStateTest, ASavedChangeIsReplayedAndAnUnknownStateLeavesNone) {
  TestRoom room;
  QueueItem* door = Door(room);
  // The machine is made by hand because RestoreState is called on it directly, without a SetState
  // before it.
  door->State = new hom::HOMItemState(door);
  // The form is target[previous]: the door is taken up in "closed" and the change to "open" is
  // played again, including its OnChangeTo.
  door->State->RestoreState("open[closed]");
  EXPECT_EQ(door->State->GetStateName(), "closed") << "the inner state is current at once";
  EXPECT_EQ(door->Image, "door") << "without being loaded";
  door->Tick(0.125f);
  EXPECT_EQ(door->State->GetStateName(), "open");
  EXPECT_TRUE(door->State->changing);
  Ticks(door, 6, 0.125f);
  EXPECT_EQ(Notes(), std::vector<std::string>{"note opened"});

  // A settled name restores as a first state: no OnChangeTo.
  door->State->RestoreState("open");
  Ticks(door, 6, 0.125f);
  EXPECT_EQ(Notes().size(), 1u);
  EXPECT_EQ(door->State->GetStateName(), "open");

  LogCapture log;
  // The unknown outer name discards the whole text. Even the valid "closed" in the brackets is not
  // kept.
  door->State->RestoreState("ajar[closed]");
  EXPECT_TRUE(log.Contains("Warning!! Could not restore item state ajar[closed] !!"));
  EXPECT_EQ(door->State->GetStateName(), "");
  door->Tick(0.125f);
  EXPECT_EQ(door->State->GetStateName(), "") << "the machine stays cleared";
  EXPECT_TRUE(door->State->IsPassive());
}

TEST_F(ItemStateTest, TheSaveDataKeepsTheChangeThroughTheItemsRecord) {
  TestRoom room;
  QueueItem* door = Door(room);
  door->SetState("closed", 1);
  door->SetState("open", 1);
  ASSERT_TRUE(door->State->changing);
  // The record is already up to date in the middle of the change, without a call here to save the
  // item.
  const hom::ItemSave* saved = hom::HOMItemSaveData::Instance()->FindRecord("", "door");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->state, "open[closed]");
  // A new item of the same name restores the saved change and replays it.
  QueueItem* again = Door(room);
  hom::HOMItemSaveData::Instance()->ApplyToItem(again);
  ASSERT_NE(again->State, nullptr);
  EXPECT_EQ(again->State->GetStateName(), "closed");
  // Seven ticks are 0.875 s, past the move and its action. The first door is not ticked again, so
  // the single note comes from the new item.
  Ticks(again, 7, 0.125f);
  EXPECT_EQ(again->State->GetStateName(), "open");
  EXPECT_EQ(Notes(), std::vector<std::string>{"note opened"});
}

TEST_F(ItemStateTest, TimersFireOncePerArmingOrLoopAndSignalsRunActionsThenMove) {
  TestRoom room;
  QueueItem* door = Door(room);
  door->SetState("timed", 1);
  // Seven ticks make 0.875 s. The eighth brings the timer to exactly 0, which is not enough, and
  // the ninth takes it below 0 and fires it.
  Ticks(door, 7, 0.125f);
  EXPECT_TRUE(Notes().empty());
  door->Tick(0.125f);  // 1.0 s reached: the timer runs out just below 0 next
  door->Tick(0.125f);
  EXPECT_EQ(Notes(), std::vector<std::string>{"note tick"});
  door->Tick(0.0f);
  EXPECT_EQ(door->State->GetStateName(), "plain") << "ToState is pending after the timer";

  Journal().clear();
  door->SetState("looping", 1);
  // Four ticks bring 0.5 s down to 0 and the fifth fires and re-arms in full, so a round takes
  // 0.625 s. After tick 15 two more leave about 0.25 s on the timer.
  Ticks(door, 17, 0.125f);  // 2.125 s: fires at 0.625, 1.25, 1.875
  EXPECT_EQ(Notes().size(), 3u);
  EXPECT_GT(door->State->timer.remaining, 0.0f) << "a loop re-arms";

  // Hidden, a timer without "passive" stands still.
  door->Visible = false;
  // Two seconds would fire the loop several more times if it were running.
  Ticks(door, 16, 0.125f);
  EXPECT_EQ(Notes().size(), 3u);
  door->Visible = true;

  Journal().clear();
  door->SetState("signalled", 1);
  // The actions run inside the call, while the transition is left pending. "signalled" is
  // therefore still current at the end of the test, and IsPassive reads its PassiveState.
  door->State->SendSignal("ring");
  EXPECT_EQ(Notes(), std::vector<std::string>{"note rung"});
  EXPECT_EQ(door->State->pendingState, "open");
  door->State->SendSignal("unknown");
  EXPECT_EQ(Notes().size(), 1u);
  EXPECT_TRUE(door->State->IsPassive());
}

}  // namespace

}  // namespace room_test
