// The actions that reach into an item, a room or an open minigame: an
// item's state machine, overrides of a room's ambient and environment, a
// command to an open minigame, a click on the player's behalf and the scroll
// layer's start, stop and reset.

#include <gtest/gtest.h>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_control.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/item/hom_interaction_queue.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_scroll.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_room_save_data.h"
#include "data_fixture.h"
#include "room_fixture.h"

namespace room_test {

namespace {

using testing_util::LogCapture;

class FakeMinigame : public hom::HOMMinigameBase {
 public:
  // The base reads the minigame's data through info, which points into this same object. A copy or
  // move would leave it pointing at the old one, so the holder keeps these by unique_ptr.
  FakeMinigame(std::string name, hom::HOMRoom* room) : HOMMinigameBase(room) {
    record_.name = std::move(name);
    info = &record_;
  }
  bool CheckFinished() override { return false; }
  void UpdateUI() override {}
  void Solve() override {}

 private:
  hom::MinigameInfo record_;
};

// The open minigames: one per room at most; commands are written down.
class FakeHolder : public hom::MinigameSignalTarget {
 public:
  // From here on MINIGAME_SIGNAL finds its minigames through this object. The destructor
  // uninstalls it, so no pointer to a dead holder is left for later tests.
  FakeHolder() { Install(this); }
  ~FakeHolder() override { Install(nullptr); }
  // Looks at the name alone, so a minigame is found from any room.
  hom::HOMMinigameBase* FindByName(const std::string& name) override {
    for (auto& m : open)
      if (m->GetName() == name) return m.get();
    return nullptr;
  }
  // Searches from the back, so the minigame opened last wins when a room has several: with "safe"
  // and then "lock" in the hall, "lock" is returned.
  hom::HOMMinigameBase* FindByRoom(hom::HOMRoom* room) override {
    for (auto it = open.rbegin(); it != open.rend(); ++it)
      if ((*it)->GetRoom() == room) return it->get();
    return nullptr;
  }
  hom::HOMMinigameHolder* HolderOf(hom::HOMMinigameBase*) override { return nullptr; }
  void OnWidgetCommand(hom::HOMMinigameBase* minigame, const std::string& command, const std::string& argument,
                       hom::HOMItem* target) override {
    // Gives "clock reset(2) on lamp" with a target and "lock close()" without one.
    commands.push_back(minigame->GetName() + " " + command + "(" + argument + ")" +
                       (target ? " on " + target->Name : ""));
  }
  std::vector<std::unique_ptr<FakeMinigame>> open;
  std::vector<std::string> commands;
};

class ControlActionTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // NOTE leaves a line in the journal, which lets the tests see which action lists ran.
    hom::HOMActionFactory::Instance().Register("NOTE", &NoteAction::Create, true);
    Write("infos/items.lua", R"(Items = { { Name = "door", IsVisible = true, IsActive = true } })");
    // Entering "open" runs a note by itself, while "bell" runs one when it receives the signal
    // "ring".
    Write("infos/itemstates.lua", R"(ItemStates = {
      { Name = "open", OnChangeTo = "NOTE[opened]" },
      { Name = "bell", SignalActions = "ring['NOTE[rung]']", PassiveState = true },
    })");
    // The queue is a singleton shared by all tests, so a leftover click could refer to an item of
    // a finished test. It is emptied here and again before the base tears down.
    hom::HOMInteractionQueue::Instance().Clear();
  }
  void TearDown() override {
    hom::HOMInteractionQueue::Instance().Clear();
    RoomTest::TearDown();
  }
  // Adds a door without a state machine: State stays null until a state is set. Its Info comes
  // from the items.lua that SetUp wrote.
  QueueItem* Door(hom::HOMRoom& room) {
    auto* item = new QueueItem(&room);
    item->Name = "door";
    item->Position = item->HomePosition = {0.2f, 0.2f};
    item->Size = item->HomeSize = {0.1f, 0.3f};
    item->Info = hom::ItemData::Instance()->Find("door");
    room.GetItems().Add(item);
    return item;
  }
  testing_util::TempDir folder_;
  // Built from the folder's path, so it must be declared after folder_; members are constructed in
  // that order and destroyed in reverse.
  data_test::KeywordStore store_{folder_.Path()};
};

// The action is done as soon as it has asked for the change, but the machine switches in the
// item's own Tick. Code that reads the state straight after the action still sees the earlier one.
TEST_F(ControlActionTest, SetStateMakesTheMachineAndTheStateShowsAfterTheNextTick) {
  TestRoom room;
  QueueItem* door = Door(room);
  ASSERT_EQ(door->State, nullptr);
  EXPECT_TRUE(Run("SET_STATE[$door|open]", &room)->done);
  ASSERT_NE(door->State, nullptr) << "the machine is made";
  EXPECT_NE(door->State->GetStateName(), "open") << "pending until the item's tick";
  door->Tick(0.01f);
  EXPECT_EQ(door->State->GetStateName(), "open");
}

TEST_F(ControlActionTest, StateSignalsAndTheirMessages) {
  TestRoom room;
  QueueItem* door = Door(room);
  struct Case {
    const char* text;
    const char* message;  // empty: none
  };
  // The item is checked before Var1, and Var1 before the item's state. In
  // "SEND_STATE_SIGNAL[ring]" there is no $ item, so "ring" is taken as Var1 and the missing item
  // is what gets reported.
  const Case cases[] = {
      {"SET_STATE", "SET_STATE Set state requires a valid item!!"},
      {"SET_STATE[$door]", "SET_STATE[$door] Set state requires at least Var1 set!!"},
      {"SEND_STATE_SIGNAL[ring]", "SEND_STATE_SIGNAL[ring] Send state signal requires a valid item!"},
      {"SEND_STATE_SIGNAL[$door]", "SEND_STATE_SIGNAL[$door] Set state signal requires at least Var1 set!"},
      {"SEND_STATE_SIGNAL[$door|ring]",
       "SEND_STATE_SIGNAL[$door|ring] Set state signal cannot send a signal to door because it doesn't have state!"},
  };
  for (const Case& c : cases) {
    // A new capture for each row, so every count starts at zero.
    LogCapture log;
    std::unique_ptr<hom::HOMAction> action = Run(c.text, &room);
    // A bad row still finishes, so it does not leave an action waiting forever.
    EXPECT_TRUE(action->done) << c.text;
    EXPECT_EQ(log.Count(c.message), 1u) << c.text;
  }
  EXPECT_EQ(door->State, nullptr) << "a bad row changes nothing";
  // Gives the door its machine directly. The same signal row that failed in the table now reaches
  // "bell" and runs its note.
  door->SetState("bell", 1);
  LogCapture log;
  Run("SEND_STATE_SIGNAL[$door|ring]", &room);
  EXPECT_EQ(Lines("note"), std::vector<std::string>{"note rung"});
  EXPECT_EQ(log.Count("Set state signal"), 0u);
}

TEST_F(ControlActionTest, AmbientAndEnvironmentOverridesGoToTheNamedOrOwnRoom) {
  Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }, { Name = 'study', File = 'rooms/study.lua' }");
  Write("rooms/hall.lua", "Layers = {}");
  Write("rooms/study.lua", "Layers = {}");
  TestRoom hall;
  ASSERT_TRUE(hall.Load("hall"));
  // The named room is found among the cached rooms.
  hom::HOMRoomCache& cache = hom::HOMRoomCache::Instance();
  // Taken from the cache so that a lookup by name can find it; the hall is a local object passed
  // to each action instead. The matching ReleaseRoom is at the end of the test.
  hom::HOMRoom* study = cache.AcquireRoom(nullptr, false);
  ASSERT_NE(study, nullptr);
  ASSERT_TRUE(study->Load("study"));
  hom::HOMRoomSaveData& save = *hom::HOMRoomSaveData::Instance();
  save.GetRoomInfo("hall", true);
  save.GetRoomInfo("study", true);
  // Each row, run in the hall, and the overrides it leaves.
  struct Case {
    const char* text;
    const char* hallAmbient;
    const char* studyAmbient;
    const char* hallEnvironment;
  };
  // The rows build on each other and must stay in this order. "CLEAR_AMBIENT" without a name
  // clears the hall's "rain" and leaves the study's "owls", which the next row removes by name.
  const Case cases[] = {
      {"SET_AMBIENT[rain]", "rain", "", ""},
      {"SET_AMBIENT[owls|study]", "rain", "owls", ""},
      {"SET_ENVIRONMENT[fog]", "rain", "owls", "fog"},
      {"CLEAR_AMBIENT", "", "owls", "fog"},
      {"CLEAR_AMBIENT[study]", "", "", "fog"},
      {"CLEAR_ENVIRONMENT", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Run(c.text, &hall)->done) << c.text;
    EXPECT_EQ(save.GetAmbient("hall", "x"), c.hallAmbient) << c.text;
    EXPECT_EQ(save.GetAmbient("study", "x"), c.studyAmbient) << c.text;
    EXPECT_EQ(save.GetEnvironment("hall", "x"), c.hallEnvironment) << c.text;
  }
  LogCapture log;
  Run("SET_AMBIENT", &hall);
  EXPECT_EQ(log.Count("SET_AMBIENT Set Ambient needs at least Var1 set!!"), 1u);
  // An unknown room name logs two lines, one from the lookup and one from the action itself.
  Run("SET_ENVIRONMENT[fog|cellar]", &hall);
  EXPECT_EQ(log.Count("Could not find active room 'cellar' !!"), 1u);
  EXPECT_EQ(log.Count("SET_ENVIRONMENT[fog|cellar] Set Environment needs a valid room!!"), 1u);
  Run("CLEAR_AMBIENT", nullptr);
  EXPECT_EQ(log.Count("CLEAR_AMBIENT Set Ambient needs a valid room!!"), 1u);
  // The capture covers all the rows above, so this one hit is the "cellar" line; the run without a
  // room added none.
  EXPECT_EQ(log.Count("Could not find active room"), 1u) << "no room name: only the second line";
  cache.ReleaseRoom(study);
}

TEST_F(ControlActionTest, MinigameSignalReachesTheOpenMinigameOfTheRoomOrByName) {
  Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }");
  Write("rooms/hall.lua", "Layers = {}");
  TestRoom hall, study;
  ASSERT_TRUE(hall.Load("hall"));
  TestItem* lamp = AddItem(hall, "lamp", 1);
  LogCapture log;
  // Runs before a holder is installed, and must report that no minigame is active instead of
  // failing on the absent holder.
  Run("MINIGAME_SIGNAL[close]", &hall);
  EXPECT_EQ(log.Count("Room does not have an active minigame: hall"), 1u) << "no holder yet: none is open";
  FakeHolder holder;
  // Two minigames share the hall, with the study's between them, so the order of opening decides
  // which one a signal without a name reaches.
  holder.open.push_back(std::make_unique<FakeMinigame>("safe", &hall));
  holder.open.push_back(std::make_unique<FakeMinigame>("clock", &study));
  holder.open.push_back(std::make_unique<FakeMinigame>("lock", &hall));
  Run("MINIGAME_SIGNAL[close]", &hall);
  // The parts are target item, command, argument and minigame name. "clock" belongs to the study,
  // yet it is reached from the hall because a name overrides the room.
  Run("MINIGAME_SIGNAL[$lamp|reset|2|clock]", &hall);
  // The gap between the bars holds the place of the argument, so "tower" is read as the name. It
  // matches nothing, so no command is sent.
  Run("MINIGAME_SIGNAL[close||tower]", &hall);
  Run("MINIGAME_SIGNAL[close]", &study);
  EXPECT_EQ(holder.commands, (std::vector<std::string>{"lock close()", "clock reset(2) on lamp", "clock close()"}))
      << "the room's topmost; by name whatever its room";
  EXPECT_EQ(log.Count("Minigame not currently active: tower"), 1u);
  Run("MINIGAME_SIGNAL", &hall);
  EXPECT_EQ(log.Count("MINIGAME_SIGNAL Minigame signal needs at least Var1 set!!"), 1u);
  Run("MINIGAME_SIGNAL[close]", nullptr);
  EXPECT_EQ(log.Count("MINIGAME_SIGNAL[close] Minigame signal needs a valid room!!"), 1u);
  // Still the three commands from before: the rows without a command or without a room sent
  // nothing.
  EXPECT_EQ(holder.commands.size(), 3u);
  (void)lamp;
}

TEST_F(ControlActionTest, TriggerItemRunsOneOfItsListsExactlyOnce) {
  TestRoom room;
  TestItem* lamp = AddItem(room, "lamp", 1);
  // A hidden item is refused as not clickable, as the last bad row below shows.
  lamp->Visible = true;
  hom::HOMInteractionQueue& queue = hom::HOMInteractionQueue::Instance();
  const std::string row = "TRIGGER_ITEM[lamp|NOTE[clicked]|NOTE[dropped]]";
  // How the queued click ends, and the one list that runs.
  struct Case {
    bool clicked;
    const char* note;
  };
  // The action queues a click on the lamp and then waits. If the click event arrives the first
  // list runs; if the click leaves the queue without one, the second list runs.
  for (const Case& c : {Case{true, "note clicked"}, Case{false, "note dropped"}}) {
    Journal().clear();
    std::unique_ptr<hom::HOMAction> action = Run(row, &room);
    ASSERT_FALSE(action->done) << "waits for its click";
    EXPECT_TRUE(queue.IsQueued(lamp));
    // Thirty seconds pass in all, and the action must still be waiting.
    for (int i = 0; i < 3; ++i) action->Update(10.0f);
    EXPECT_FALSE(action->done) << "no time limit while the click is queued";
    if (c.clicked) hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kClicked, lamp);
    // Takes the click off the queue in both cases. In the first the event has already been fired,
    // so the removal must not count as a drop.
    queue.Clear();
    // Several rounds of both calls let the action notice the outcome and the room run the chosen
    // list, and would expose a list that ran twice.
    for (int i = 0; i < 3; ++i) {
      action->Update(0.1f);
      room.Tick(0.0f);
    }
    // A second click after the action has finished must not run the list again; the note is still
    // expected exactly once.
    if (c.clicked) hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kClicked, lamp);
    room.Tick(0.0f);
    EXPECT_TRUE(action->done);
    EXPECT_EQ(Lines("note"), std::vector<std::string>{c.note});
  }

  struct Bad {
    const char* text;
    const char* message;
  };
  lamp->Visible = false;
  const Bad bad[] = {
      {"TRIGGER_ITEM", "TRIGGER_ITEM trigger_item action requires at least Var1 set!"},
      {"TRIGGER_ITEM[ghost]", "Could not find item 'ghost' in room ''"},
      {"TRIGGER_ITEM[lamp|NOTE[clicked]|NOTE[dropped]]",
       "TRIGGER_ITEM[lamp|NOTE[clicked]|NOTE[dropped]] cannot trigger item 'lamp', item is not clickable!!"},
  };
  Journal().clear();
  for (const Bad& b : bad) {
    LogCapture log;
    std::unique_ptr<hom::HOMAction> action = Run(b.text, &room);
    // Gives a wrongly started list the chance to run, so that the empty journal checked after the
    // loop means something.
    room.Tick(0.0f);
    EXPECT_TRUE(action->done) << b.text;
    EXPECT_EQ(log.Count(b.message), 1u) << b.text;
  }
  EXPECT_TRUE(Lines("note").empty()) << "a hidden item runs neither list";
  EXPECT_FALSE(queue.IsQueued(lamp));
}

}  // namespace

}  // namespace room_test
