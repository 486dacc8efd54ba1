// The logic tests, complex logic, action triggers, action sequences and the
// progress actions played in a loaded room: a record store with one profile,
// the real inventory, items with state machines, and a table of room calls
// that writes down the script functions it is asked to start.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "data_fixture.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/item/hom_item_puzzle.h"
#include "puzzle/puzzle.h"
#include "dialog/checkpoint.h"
#include "hom/core/hom_item_hooks.h"
#include "hom/data/action_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_state_data.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_answers.h"
#include "hom/play/action/hom_action_complexlogic.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/action/hom_action_sequence.h"
#include "hom/play/action/hom_action_trigger.h"
#include "hom/play/action/hom_checkpoint_hint.h"
#include "hom/play/action/hom_progress_calls.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_progress_answers.h"
#include "room_fixture.h"

namespace progress_actions_test {

using room_test::Journal;
using room_test::TestItem;
using room_test::TestRoom;
using testing_util::LogCapture;

// "MARK[x]" writes "x" down and ends at once; "HOLD[x]" stays until it is
// let go.
bool& Released() {
  // One flag serves every HOLD in the process, so SetUp puts it back to false. A test sets it to
  // true to let its held actions finish.
  static bool released = false;
  return released;
}

class Mark : public hom::HOMAction {
 public:
  using hom::HOMAction::HOMAction;
  // The action finishes inside Run and needs no Update. Branch depends on this: it reads the
  // journal straight after RunActions, without ticking the room.
  void Run() override {
    Journal().push_back(Var1());
    done = true;
  }
};

class Hold : public hom::HOMAction {
 public:
  using hom::HOMAction::HOMAction;
  // Leaves done alone, so the action keeps running. The prefix tells the start of a HOLD from a
  // MARK with the same text, and a second start would show as a second line.
  void Run() override { Journal().push_back("hold " + Var1()); }
  void Update(float dt) override {
    HOMAction::Update(dt);
    // The flag is only looked at during an Update, so setting Released() ends the action at its
    // next tick and not at once.
    if (Released()) done = true;
  }
};

// The arguments of one recorded call. The room and target pointers are borrowed, so compare them
// while the room and the item are still alive; target is null for a call sent to the root room.
struct ScriptCall {
  hom::HOMRoom* room;
  std::string call;
  hom::HOMItem* target;
  bool isVolatile;
};

// Takes the place of the script side: a call is only recorded and no script runs, so a test can
// compare exactly what the action asked for.
class Calls : public hom::HOMProgressCalls {
 public:
  void StartScriptFunction(hom::HOMRoom* room, const std::string& call, hom::HOMItem* target,
                           bool isVolatile) override {
    // Calls pile up in the order they come. A test that expects one call per case has to clear the
    // list before each case.
    started.push_back({room, call, target, isVolatile});
  }
  std::vector<ScriptCall> started;
};

// The volume questions of the item states, as the drag layouts will answer.
class Volumes : public hom::HOMItemHooks {
 public:
  // The state passed in is ignored, so one flag answers for all items at once. Two items cannot be
  // given different answers within one evaluation.
  bool IsInCorrectVolume(const hom::HOMItemState*) override { return inCorrect; }
  // Answers by number alone, whichever item asks: with inVolume at 2, volume 2 holds and volume 1
  // does not.
  bool IsInVolume(const hom::HOMItemState*, int32_t volume) override { return volume == inVolume; }
  bool inCorrect = false;
  int32_t inVolume = 2;
};

// Brings up the process-wide managers, hooks and data tables around one room. The tables are files
// in a temporary directory; the helpers rewrite a file and then drop the loaded table, so that the
// next lookup reads the new rows. The room is loaded on first use through Hall(), and TearDown
// empties the singletons again so that no test sees the triggers, sequences or inventory of
// another.
class ProgressActions : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    hom::HOMActionFactory& factory = hom::HOMActionFactory::Instance();
    // The rows in the tests name their actions as text, such as "MARK[yes]", so both helper
    // classes must be known to the factory before any row runs.
    factory.Register("MARK", [](hom::HOMItem* t, hom::ActionInfo* r, hom::HOMRoom* m) -> hom::HOMAction* {
      return new Mark(t, r, m);
    }, true);
    factory.Register("HOLD", [](hom::HOMItem* t, hom::ActionInfo* r, hom::HOMRoom* m) -> hom::HOMAction* {
      return new Hold(t, r, m);
    }, true);
    // A test that released its HOLD leaves the flag true. Without this reset the next HOLD in the
    // same process would end at its first Update.
    Released() = false;
    store_ = std::make_unique<data_test::KeywordStore>(dir_.Path());
    // The hooks receive addresses of fixture members, so TearDown must uninstall them before the
    // fixture object goes away.
    hom::HOMRoomCalls::Install(&calls_);
    hom::HOMProgressHooks::Install(&progress_);
    hom::HOMActionHooks::Install(&actionAnswers_);
    hom::HOMItemHooks::Install(&volumes_);
    // The key is the one item with a MaxQuantity, and its 3 is the number the inventory cases
    // count against: a bare "key" or "max" asks for three.
    Write("infos/items.lua", "Items = { { Name = 'key', MaxQuantity = 3 }, { Name = 'lamp' }, { Name = 'rope' } }");
    // Both rooms use the same layout file and differ by name alone, which is enough for the tests
    // that ask for a room by name.
    Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }, { Name = 'cellar', File = 'rooms/hall.lua' }");
    Write("rooms/hall.lua", "Layers = {}");
  }
  void TearDown() override {
    // The rooms go first, while the managers, hooks and store that their items and actions can
    // call are still in place.
    room_.reset();
    below_.reset();
    hom::ActionTriggerManager::Instance().Reset();
    hom::ActionSequenceManager::Instance().Reset();
    hom::HOMCheckpointHint::Instance().Clear();
    // The checkpoint manager of the hint test is a local object. Should an ASSERT leave that test
    // early, its own detaching is skipped, and this call keeps a dead pointer from staying
    // attached.
    checkpoint::CheckpointEventManager::Instance().Attach(nullptr);
    checkpoint::CheckpointData::Destroy();
    hom::HOMInventory::ResetDefault();
    // The hooks come off in the reverse order of SetUp, each with the address it was installed
    // with, and the store is released after them.
    hom::HOMItemHooks::Uninstall(&volumes_);
    hom::HOMActionHooks::Uninstall(&actionAnswers_);
    hom::HOMProgressHooks::Uninstall(&progress_);
    hom::HOMRoomCalls::Uninstall(&calls_);
    store_.reset();
    RoomTest::TearDown();
  }

  // Loads the room on the first call and returns the same one from then on, so a test can write
  // its tables before the room exists. A failed load is reported, but the room is still returned.
  TestRoom& Hall() {
    if (!room_) {
      room_ = std::make_unique<TestRoom>();
      EXPECT_TRUE(room_->Load("hall"));
    }
    return *room_;
  }
  // One action row "t" of that kind; the lists mark "yes" and "no".
  std::string Branch(const std::string& action, const std::string& var1, const std::string& var2 = "MARK[yes]",
                     const std::string& var3 = "MARK[no]") {
    Write("infos/actions.lua", "Actions = { { Name = 't', Action = '" + action + "', Var1 = '" + var1 +
                                   "', Var2 = '" + var2 + "', Var3 = '" + var3 + "' } }");
    // Drops the rows loaded for the previous call; otherwise a second Branch in the same test
    // could run the row of the first.
    hom::DestroyTable<hom::ActionData>();
    Journal().clear();
    // There is no tick after this, so the result holds just what ran at once. An empty result
    // means that neither list ran, or that the action is still waiting.
    Hall().RunActions("t", "", false);
    return Marks();
  }
  static std::string Marks() {
    std::string out;
    // Lines starting with "tick " are left out, so ticking the room's items does not disturb a
    // comparison. A journal of "1", a tick line and "2" gives "1 2".
    for (const std::string& line : Journal())
      if (line.rfind("tick ", 0) != 0) out += (out.empty() ? "" : " ") + line;
    return out;
  }
  void Keys(int count) {
    // The reset keeps counts from adding up between calls: Keys(2) after Keys(1) holds two keys,
    // not three. Keys(0) leaves the inventory without any entry for the key.
    hom::HOMInventory::ResetDefault();
    if (count > 0) hom::HOMInventory::Instance()->AddItem("key", false, count);
  }
  // A state machine on the item showing that record, nothing pending.
  hom::HOMItemState* StateOf(hom::HOMItem* item, const hom::ItemStateInfo* record) {
    // An item keeps its state machine across calls and only the record is exchanged. The record is
    // borrowed and must outlive that use, which is why the records are fixture members. Clearing
    // the pending state matters because the state tests wait for as long as one is set.
    if (!item->State) item->State = new hom::HOMItemState(item);
    item->State->info = record;
    item->State->pendingState.clear();
    return item->State;
  }
  // Replaces the whole trigger table. Call it before priming, since the manager's lists hold
  // pointers to trigger records.
  void Triggers(const std::string& rows) {
    Write("infos/action_triggers.lua", "ActionTriggers = {" + rows + "}");
    hom::DestroyTable<hom::ActionTriggerData>();
  }
  // Replaces the whole sequence table. Rows that share a Name are the steps of one sequence, in
  // the order they are written.
  void Sequences(const std::string& rows) {
    Write("infos/action_sequence.lua", "ActionSequence = {" + rows + "}");
    hom::DestroyTable<hom::ActionSequenceData>();
  }
  void Pass(bool postLoad, bool ready) {
    // Asks for a pass and runs it at once. A test that wants to see whether an earlier request is
    // still open calls RunPass by itself instead.
    hom::ActionTriggerManager::Instance().RequestPass(postLoad);
    hom::ActionTriggerManager::Instance().RunPass(&Hall(), postLoad, ready);
  }
  std::vector<std::string> Primed() {
    std::vector<std::string> out;
    // Reads profile 0, the list that Prime fills in these tests, in the order of priming.
    for (const hom::ActionTriggerInfo* t : hom::ActionTriggerManager::Instance().GetList(0)) out.push_back(t->name);
    return out;
  }

  testing_util::TempDir dir_;
  std::unique_ptr<data_test::KeywordStore> store_;
  Calls calls_;
  hom::HOMProgressHookAnswers progress_;
  hom::HOMActionAnswers actionAnswers_;
  Volumes volumes_;
  // Each test gets a fresh fixture object, so the flags a test sets on these records do not reach
  // the next one.
  hom::ItemStateInfo plain_, correct_, volumeOnly_, noHint_;
  std::unique_ptr<TestRoom> below_;
  std::unique_ptr<TestRoom> room_;
};

// ------------------------------------------------------------------ logic tests

TEST_F(ProgressActions, InventoryTermsCountTheRealInventory) {
  struct Case {
    const char* term;
    // The column is the number of keys held. "key[<2]" says no in column 0 although 0 is below 2:
    // an item that is not held fails the term whatever its upper bound is.
    const char* byCount[4];  // the branch with 0 .. 3 keys held (3 is the most)
  } cases[] = {
      {"key", {"no", "no", "no", "yes"}},  // MaxQuantity 3
      {"key[2-3]", {"no", "no", "yes", "yes"}},
      {"key[>2]", {"no", "no", "no", "yes"}},
      {"key[<2]", {"no", "yes", "no", "no"}},
      {"key[=2]", {"no", "no", "yes", "no"}},
      {"key[=0]", {"no", "no", "no", "yes"}},  // a lower bound below 1 asks for MaxQuantity
      {"key[5-3]", {"no", "no", "no", "no"}},   // count >= 5
      {"key[2], rope", {"no", "no", "no", "no"}},
      {"ghost", {"no", "no", "no", "no"}},
  };
  for (int held = 0; held <= 3; ++held) {
    // The terms only read the inventory, so filling it once per count serves all the rows.
    Keys(held);
    for (const Case& c : cases) EXPECT_EQ(Branch("TEST_INVENTORY", c.term), c.byCount[held]) << c.term << " x" << held;
  }
  // One key and one rope: "key[2]" fails with 1 of 2 while "rope" holds. The test for all terms
  // therefore says no and the test for any term says yes, until "ghost" takes the place of the
  // rope.
  Keys(1);
  hom::HOMInventory::Instance()->AddItem("rope", false, 1);
  EXPECT_EQ(Branch("TEST_INVENTORY", "key[2], rope"), "no");
  EXPECT_EQ(Branch("TEST_INVENTORY_OR", "key[2], rope"), "yes");
  EXPECT_EQ(Branch("TEST_INVENTORY_OR", "key[2], ghost"), "no");
}

TEST_F(ProgressActions, ListTestsRotationAndBonusContent) {
  TestItem* lever = AddItem(Hall(), "lever", 1);
  // Rotations are compared around the circle. For "lever[0:5]" the second number is a tolerance:
  // 357 is 3 degrees from 0 and passes, 6 does not. Without a tolerance 90.1 already misses 90,
  // and -90 matches 270 because they are the same angle.
  struct Case {
    const char* action;
    const char* var1;
    float rotation;
    const char* branch;
  } cases[] = {
      {"TEST_ITEM", "lever", 0, "yes"},
      {"TEST_ITEM", "lever, ghost", 0, "no"},
      {"TEST_ITEM_OR", "ghost; lever", 0, "yes"},
      {"TEST_ITEM", ",", 0, "yes"},  // no terms: all of none holds
      {"TEST_ITEM_OR", ",", 0, "no"},
      {"TEST_VISIBLE", "ghost", 0, ""},  // a missing item runs neither list
      {"TEST_ROTATION", "lever[90]", 90.0f, "yes"},
      {"TEST_ROTATION", "lever[90]", 90.1f, "no"},
      {"TEST_ROTATION", "lever[0:5]", 357.0f, "yes"},
      {"TEST_ROTATION", "lever[0:5]", 4.0f, "yes"},
      {"TEST_ROTATION", "lever[0:5]", 6.0f, "no"},
      {"TEST_ROTATION", "lever[-90]", 270.0f, "yes"},
      {"TEST_ROTATION", "ghost[0]", 0, "no"},  // a missing item takes the list for false
      {"TEST_ROTATION", "lever", 0, ""},       // no angle: bad data
      {"TEST_ACHIEV", "first[1]", 0, ""},      // no achievement system here
  };
  for (const Case& c : cases) {
    // Set for each case, also for those that do not ask for an angle, so that no case inherits the
    // turn of the one before.
    lever->Rotation = c.rotation;
    EXPECT_EQ(Branch(c.action, c.var1), c.branch) << c.action << " " << c.var1 << " at " << c.rotation;
  }
  // No bonus archive is mounted without an application: TEST_CE takes its
  // lists from Var1 and Var2, and one list alone runs only on its answer.
  EXPECT_EQ(Branch("TEST_CE", "MARK[yes]", "MARK[no]", ""), "no");
  EXPECT_EQ(Branch("TEST_CE", "MARK[yes]", "", ""), "");
  EXPECT_EQ(Branch("TEST_CE", "", "MARK[no]", ""), "no");
  LogCapture log;
  EXPECT_EQ(Branch("TEST_CE", "", "", ""), "");
  EXPECT_TRUE(log.Contains("t Logic tests need at least Var1 or Var2 set!", MSG_BADDATA));
}

TEST_F(ProgressActions, ThePuzzleTestAsksWhetherTheRoomsBoardIsSolved) {
  // Written before the item is made, because the item's "puzzle:one" names this board. A single
  // pivot turned by 90 degrees gives a board that starts unsolved.
  Write("puzzle/one.lua", "Objects = { { Type = 'pivot', ID = 0, Pos = { 0.3, 0.3 }, InitialRotation = 90 } }");
  std::string name, kind, param;
  // The factory splits the text and hands back name, kind and parameter through the last three
  // arguments. The name and the parameter then go into InitFromFractions.
  hom::HOMItem* made = hom::HOMItemFactory::Instance().CreateItem("dial[puzzle:one]", &Hall(), name, kind, param);
  ASSERT_NE(made, nullptr);
  made->InitFromFractions(name, "", {0.0f, 0.0f}, {1.0f, 1.0f}, 5, param);
  // TEST_PUZZLE looks its item up by name, so the dial has to be among the room's items before the
  // first Branch.
  Hall().GetItems().Add(made);
  AddItem(Hall(), "plain", 1);
  auto* dial = dynamic_cast<hom::HOMItemPuzzle*>(made);
  ASSERT_NE(dial, nullptr);
  ASSERT_NE(dial->GetBoard(), nullptr);
  ASSERT_EQ(dial->GetBoard()->objects.items.size(), 1u);
  EXPECT_EQ(Branch("TEST_PUZZLE", "dial"), "no");
  ASSERT_TRUE(dial->GetBoard()->SolveAll());
  // The pivot turns home over time, so the board needs ticks before it counts as solved. The loop
  // stops after 120 steps of 1/30 second, four seconds in all, so a board that never settles fails
  // the test instead of hanging it.
  for (int i = 0; i < 120 && !dial->IsPuzzleSolved(); ++i) dial->GetBoard()->Tick(1.0f / 30.0f);
  ASSERT_TRUE(dial->IsPuzzleSolved()) << "the dial turns home";
  EXPECT_EQ(Branch("TEST_PUZZLE", "dial"), "yes");
  LogCapture log;
  // An item that is no puzzle and an item that does not exist are treated alike: neither list
  // runs, and one line with the item's name is logged per call.
  EXPECT_EQ(Branch("TEST_PUZZLE", "plain"), "");
  EXPECT_EQ(Branch("TEST_PUZZLE", "ghost"), "");
  EXPECT_EQ(log.Count("t Item plain is not valid, or not a valid puzzle for puzzle test!!!"), 1u);
  EXPECT_EQ(log.Count("t Item ghost is not valid, or not a valid puzzle for puzzle test!!!"), 1u);
}

TEST_F(ProgressActions, StateTestsWaitForAPendingStateAndAskTheStateMachine) {
  TestItem* lamp = AddItem(Hall(), "lamp", 1);
  TestItem* door = AddItem(Hall(), "door", 1);
  // Three kinds of record are needed: plain_ has neither mark, correct_ is flagged correct but has
  // no volume yet, and volumeOnly_ has a volume without the flag.
  correct_.isCorrect = true;
  volumeOnly_.correctVolume = 2;
  {
    LogCapture log;
    // An item without a state machine counts as not correct and runs the "no" list, while an item
    // that does not exist is bad data and runs neither.
    EXPECT_EQ(Branch("TEST_STATE", "lamp"), "no");
    EXPECT_TRUE(log.Contains("Item lamp does not have any state to test", MSG_COMMENT));
    EXPECT_EQ(Branch("TEST_STATE", "lamp, ghost"), "");
    EXPECT_TRUE(log.Contains("t Test state could not find item ghost !!", MSG_BADDATA));
  }
  // TEST_STATE accepts an item that is flagged correct or lies in its correct volume.
  // TEST_STATE_VOLUME wants both from each item, so it says no in every row: correct_ has no
  // volume here and volumeOnly_ has no flag.
  struct Case {
    const hom::ItemStateInfo* lamp;
    const hom::ItemStateInfo* door;
    bool inVolume;
    const char* state;
    const char* stateVolume;
  } cases[] = {
      {&plain_, &correct_, false, "no", "no"},
      {&correct_, &correct_, false, "yes", "no"},
      {&correct_, &volumeOnly_, false, "no", "no"},
      {&correct_, &volumeOnly_, true, "yes", "no"},
      {&volumeOnly_, &volumeOnly_, true, "yes", "no"},
  };
  for (const Case& c : cases) {
    StateOf(lamp, c.lamp);
    StateOf(door, c.door);
    // The flag answers for both items, but it changes nothing for correct_ as long as that record
    // has no volume.
    volumes_.inCorrect = c.inVolume;
    EXPECT_EQ(Branch("TEST_STATE", "lamp, door"), c.state);
    EXPECT_EQ(Branch("TEST_STATE_VOLUME", "lamp|door"), c.stateVolume);
  }
  // Now one record has the flag as well as a volume, which is the case the table could not reach.
  correct_.correctVolume = 1;
  StateOf(lamp, &correct_);
  volumes_.inCorrect = true;
  EXPECT_EQ(Branch("TEST_STATE_VOLUME", "lamp"), "yes") << "correct, with a volume, inside it";
  // The door still shows volumeOnly_ and the hook says it is inside, so correct[door] is true and
  // its negation sinks the whole expression. A missing item is simply not correct, so
  // !correct[ghost] holds.
  EXPECT_EQ(hom::HOMActionComplexLogic::Evaluate("correct[lamp] & !correct[door] & !correct[ghost]", &Hall()),
            false) << "the door's volume holds it too";
  EXPECT_TRUE(hom::HOMActionComplexLogic::Evaluate("correct[lamp] & correct[door] & !correct[ghost]", &Hall()));

  // A change not yet applied holds the branch back to a later update.
  StateOf(lamp, &plain_)->pendingState = "lit";
  // The pending item stands second in the list, behind a door that already passes, and still holds
  // the whole test back.
  EXPECT_EQ(Branch("TEST_STATE", "door, lamp"), "");
  Hall().Tick(0.01f);
  EXPECT_EQ(Marks(), "");
  // The empty journal alone could also mean that the action gave up; the running list shows that
  // it is still waiting.
  EXPECT_FALSE(Hall().GetRunningActions().empty());
  // StateOf clears the pending state as well as changing the record, so the next tick decides: the
  // lamp by its flag, the door by its volume.
  StateOf(lamp, &correct_);
  Hall().Tick(0.01f);
  EXPECT_EQ(Marks(), "yes");
  // The action marked "yes" during the previous tick; after one more it must be gone from the
  // running list.
  Hall().Tick(0.01f);
  EXPECT_TRUE(Hall().GetRunningActions().empty());
}

TEST_F(ProgressActions, VolumeTestsAskTheTargetItemsStateMachine) {
  TestItem* crate = AddItem(Hall(), "crate", 1);
  // Does the work of Branch for an action aimed at an item. The row needs an ItemID, and the
  // action runs with the crate instead of the room, so the item has to be ticked before the
  // journal is read.
  auto volume = [&](const std::string& n) {
    Write("infos/actions.lua", "Actions = { { Name = 't', Action = 'TEST_VOLUME', ItemID = 'crate', Var1 = '" + n +
                                   "', Var2 = 'MARK[yes]', Var3 = 'MARK[no]' } }");
    hom::DestroyTable<hom::ActionData>();
    Journal().clear();
    Hall().RunActions("t", "", false);
    Hall().Tick(0.01f);
    crate->Tick(0.0f);
    std::string marks;
    // Only an exact "yes" or "no" counts, so whatever else the ticks write down is passed over.
    for (const std::string& line : Journal())
      if (line == "yes" || line == "no") marks = line;
    return marks;
  };
  LogCapture log;
  EXPECT_EQ(volume("2"), "");
  EXPECT_TRUE(log.Contains("t Item crate doesn't have state!!", MSG_BADDATA));
  // With a state machine present, the answer comes from the volume hook; the record itself has no
  // volume set.
  StateOf(crate, &plain_);
  volumes_.inVolume = 2;
  EXPECT_EQ(volume("2"), "yes");
  EXPECT_EQ(volume("1"), "no");
  // Complex logic asks the same hook with the volume in inner brackets. Without a number, or with
  // an item that does not exist, the term is false and not an error.
  EXPECT_TRUE(hom::HOMActionComplexLogic::Evaluate("volume[crate[2]] & !volume[crate[1]] & !volume[crate]", &Hall()));
  EXPECT_FALSE(hom::HOMActionComplexLogic::Evaluate("volume[ghost[2]]", &Hall()));
}

// ----------------------------------------------------------------- complex logic

TEST_F(ProgressActions, ComplexLogicReachesTheRoomTheInventoryAndTheStates) {
  TestItem* lever = AddItem(Hall(), "lever", 1);
  // A rotation range runs upward from its first angle to its second and may cross zero: 350:10
  // takes in 355 and 5 but not 180, while 10:350 takes in 180. Angles are brought into one turn
  // first, so 450 counts as 90. Without a room, room[] and exist[] are false.
  struct Case {
    const char* expression;
    float rotation;
    int keys;
    bool withRoom;
    bool holds;
  } cases[] = {
      {"rotation[lever[350:10]]", 355.0f, 0, true, true},
      {"rotation[lever[350:10]]", 5.0f, 0, true, true},
      {"rotation[lever[350:10]]", 180.0f, 0, true, false},
      {"rotation[lever[10:350]]", 180.0f, 0, true, true},
      {"rotation[lever[90:90]]", 450.0f, 0, true, true},
      {"rotation[ghost[0:10]]", 5.0f, 0, true, false},
      {"inventory[key] >= max", 0, 2, true, false},
      {"inventory[key] >= max", 0, 3, true, true},
      {"inventory[key] = 2 & found[key]", 0, 2, true, true},
      {"found[key]", 0, 0, true, false},
      {"room[Hall] & exist[lever] & visible[lever]", 0, 0, true, true},
      {"room[Hall]", 0, 0, false, false},
      {"exist[lever]", 0, 0, false, false},
      {"room[cellar] | room[hall] & exist[lever]", 0, 0, true, true},
      {"room[hall] | exist[lever] & exist[ghost]", 0, 0, true, false},  // (a | b) & c
      {"room[hall] ^ exist[lever] & exist[ghost]", 0, 0, true, false},
  };
  for (const Case& c : cases) {
    lever->Rotation = c.rotation;
    // Refilled for each case, so found[key] with 0 keys is asked of a fresh inventory and not of
    // one that has held a key before.
    Keys(c.keys);
    EXPECT_EQ(hom::HOMActionComplexLogic::Evaluate(c.expression, c.withRoom ? &Hall() : nullptr), c.holds)
        << c.expression << " at " << c.rotation << " with " << c.keys;
  }
  LogCapture log;
  // room[hall] alone would be true here. A term with bad data spoils the whole expression instead
  // of counting as a false term, and both the term and the expression are logged.
  EXPECT_FALSE(hom::HOMActionComplexLogic::Evaluate("rotation[lever[1:2:3]] | room[hall]", &Hall()));
  EXPECT_TRUE(log.Contains("Bad data from expression: rotation[lever[1:2:3]]", MSG_BADDATA));
  EXPECT_TRUE(log.Contains("Syntax error in expression: rotation[lever[1:2:3]] | room[hall]", MSG_BADDATA));
  // The action: the list of its outcome, done at once either way.
  EXPECT_EQ(Branch("COMPLEX_LOGIC", "room[hall]"), "yes");
  // The outcome is false and its list is empty, so nothing runs; the action must still finish and
  // leave the running list.
  EXPECT_EQ(Branch("COMPLEX_LOGIC", "room[cellar]", "MARK[yes]", ""), "");
  EXPECT_TRUE(Hall().GetRunningActions().empty());
}

// ---------------------------------------------------------------------- triggers

TEST_F(ProgressActions, TriggerPassesRemoveBeforeTheyFireAndDeferWhatAPassAdds) {
  // With the keywords a and b set, 'gone' meets its active condition and its removal condition
  // alike, 'any' needs one of a and c, and 'all' lacks c. 'first' has no condition and changes the
  // list while the pass is going through it.
  Triggers(R"({ Name = 'gone', Action = 'MARK[gone]', KeywordsActive = 'a', KeywordsRemove = 'b' },
              { Name = 'any', Action = 'MARK[any]', KeywordsActive = '@a,c' },
              { Name = 'all', Action = 'MARK[all]', KeywordsActive = 'a,c' },
              { Name = 'first', Action = 'MARK[first];ADD_TRIGGER[second];REMOVE_TRIGGER[all]' },
              { Name = 'second', Action = 'MARK[second]' },
              { Name = 'elsewhere', Action = 'MARK[elsewhere]', Room = 'cellar' },
              { Name = 'ready', Action = 'MARK[ready]', WaitForRoom = true, PostLoadAction = true })");
  store_->Set("a, b");
  hom::ActionTriggerManager& triggers = hom::ActionTriggerManager::Instance();
  // 'any' is primed twice on purpose: a trigger that is already in the list is not added again.
  for (const char* name : {"gone", "any", "all", "first", "elsewhere", "any"}) triggers.Prime(name);
  EXPECT_EQ(Primed(), (std::vector<std::string>{"gone", "any", "all", "first", "elsewhere"}));
  Journal().clear();
  LogCapture log;
  Pass(false, true);
  EXPECT_EQ(Marks(), "any first") << "removal is tested first; '@' asks for any one";
  EXPECT_TRUE(log.Contains("Action trigger gone to be removed, because KeywordsRemove entry has been fulfilled",
                           MSG_COMMENT));
  EXPECT_TRUE(log.Contains("Action trigger any is to be activated, because all conditions have been met",
                           MSG_COMMENT));
  EXPECT_EQ(Primed(), (std::vector<std::string>{"elsewhere", "second"}))
      << "the pass removed 'all' at its end and added 'second' after it";
  Journal().clear();
  // 'second' was added while the first pass ran, so it was not tested then; this pass is the first
  // to see it.
  Pass(false, true);
  EXPECT_EQ(Marks(), "second");

  // With the room not ready a post-load pass leaves the trigger and asks for
  // another pass; the next ready tick fires it.
  triggers.Prime("ready");
  Journal().clear();
  Pass(true, false);
  EXPECT_EQ(Marks(), "");
  EXPECT_GT(triggers.GetPassCount(), 0);
  // RunPass is called directly, without a new request, so a trigger that fires below can only have
  // been driven by the request the earlier pass left open.
  triggers.RunPass(&Hall(), false, false);
  EXPECT_EQ(Marks(), "");
  triggers.RunPass(&Hall(), false, true);
  EXPECT_EQ(Marks(), "ready");
  EXPECT_EQ(Primed(), (std::vector<std::string>{"elsewhere"}));
}

// A trigger that waits for an item to be hidden stays primed while the item
// shows, and fires on the first pass after it is hidden.
TEST_F(ProgressActions, ATriggerWaitingForAHiddenItemFiresOnlyOnceItIsHidden) {
  Triggers(R"({ Name = 'behind', Action = 'MARK[behind]', Room = 'hall', ItemHidden = 'curtain' })");
  TestItem* curtain = AddItem(Hall(), "curtain", 3);
  curtain->SetVisible(true);
  hom::ActionTriggerManager::Instance().Prime("behind");
  Journal().clear();
  // Two passes, since one that fails its condition must leave the trigger in the list for the
  // next.
  for (int i = 0; i < 2; ++i) Pass(false, true);
  EXPECT_EQ(Marks(), "") << "the curtain still shows";
  EXPECT_EQ(Primed(), std::vector<std::string>{"behind"});
  curtain->SetVisible(false);
  Pass(false, true);
  EXPECT_EQ(Marks(), "behind");
  EXPECT_TRUE(Primed().empty()) << "a trigger fires once";
}

TEST_F(ProgressActions, ForceTriggerFiresInTheSameFrame) {
  Triggers("{ Name = 'lit', Action = 'MARK[lit]', KeywordsActive = 'lamp_on' }");
  hom::ActionTriggerManager::Instance().Prime("lit");
  Hall().RunActions("FORCE_TRIGGER", "", false);
  EXPECT_EQ(Marks(), "") << "the condition does not hold";
  store_->Set("lamp_on");
  Journal().clear();
  // The first attempt left 'lit' primed. Starting again from an empty manager ties the result to
  // this one priming and this one FORCE_TRIGGER.
  hom::ActionTriggerManager::Instance().Reset();
  hom::ActionTriggerManager::Instance().Prime("lit");
  Hall().RunActions("FORCE_TRIGGER", "", false);
  EXPECT_EQ(Marks(), "lit") << "no tick in between";
  LogCapture log;
  // A room named in brackets has to be active. Only the hall is, so the call is refused and the
  // log quotes the action's own text.
  Hall().RunActions("FORCE_TRIGGER[attic]", "", false);
  EXPECT_TRUE(log.Contains("FORCE_TRIGGER[attic] No active room 'attic' found!!", MSG_BADDATA));
}

// --------------------------------------------------------------------- sequences

TEST_F(ProgressActions, SequenceStepsRunInstantlyOrWaitForWhatTheyStarted) {
  // Instant steps follow one another within a tick, so 'two' needs a single one. The first step of
  // 'fade' is not instant, so the sequence waits there until the HOLD it started has finished.
  Sequences(R"({ Name = 'two', Action = 'MARK[1]', Instant = true },
               { Name = 'two', Action = 'MARK[2]', Instant = true },
               { Name = 'fade', Action = 'HOLD[desk]' },
               { Name = 'fade', Action = 'MARK[after]', Instant = true },
               { Name = 'nest', Action = 'ADD_SEQUENCE[two]', Instant = true })");
  hom::ActionSequenceManager& sequences = hom::ActionSequenceManager::Instance();
  TestRoom& hall = Hall();
  ASSERT_TRUE(sequences.AddSequence(&hall, "two"));
  hall.Tick(0.01f);
  EXPECT_EQ(Marks(), "1 2");
  // A finished sequence leaves the room's list, and both an absent and an empty list count as
  // gone.
  EXPECT_TRUE(sequences.RoomList(&hall) == nullptr || sequences.RoomList(&hall)->empty());

  Journal().clear();
  ASSERT_TRUE(sequences.AddSequence(&hall, "fade"));
  // A second and a half of ticks shows that time alone does not end the step, and the single "hold
  // desk" that it is not started again.
  for (int frame = 0; frame < 3; ++frame) hall.Tick(0.5f);
  EXPECT_EQ(Marks(), "hold desk");
  EXPECT_TRUE(hall.IsBusy(false)) << "a step that is not passive keeps the room busy";
  Released() = true;
  hall.Tick(0.01f);
  EXPECT_EQ(Marks(), "hold desk after") << "the fade's removal lets the next step run in that frame";
  hall.Tick(0.01f);
  EXPECT_FALSE(hall.IsBusy(false));

  Journal().clear();
  LogCapture log;
  // Starting 'nest' from outside succeeds. It is the ADD_SEQUENCE in its step that is refused, so
  // 'two' never gets to write its marks.
  ASSERT_TRUE(sequences.AddSequence(&hall, "nest"));
  hall.Tick(0.01f);
  EXPECT_EQ(Marks(), "");
  EXPECT_TRUE(log.Contains("Add Sequence must not be spawned from another sequence!", MSG_BADDATA));
}

// A sequence waiting out a step's delay runs no action: it holds the
// player (busy for blocking work) and counts as running work, but it does
// not make the room busy with work of its own.
TEST_F(ProgressActions, AWaitingSequenceStepHoldsThePlayerWithoutMakingTheRoomBusy) {
  Sequences(R"({ Name = 'slow', Action = 'MARK[first]', Instant = true },
               { Name = 'slow', Action = 'MARK[late]', Delay = 2.0 },
               { Name = 'calm', Action = 'MARK[calm]', Instant = true },
               { Name = 'calm', Action = 'MARK[later]', Delay = 2.0, IsPassive = true })");
  hom::ActionSequenceManager& sequences = hom::ActionSequenceManager::Instance();
  TestRoom& hall = Hall();
  ASSERT_TRUE(sequences.AddSequence(&hall, "slow"));
  hall.Tick(0.01f);
  // The first tick ran the instant step; this one uses up 0.5 of the 2 seconds the second step has
  // to wait.
  hall.Tick(0.5f);
  ASSERT_EQ(Marks(), "first");
  // The argument decides whether waiting sequences count: with true the blocking step is included,
  // with false only running actions are. HasRunningWork puts it the other way round, and there
  // false includes the sequence.
  EXPECT_TRUE(hall.IsBusy(true)) << "the waiting step is not passive";
  EXPECT_FALSE(hall.IsBusy(false)) << "no action runs";
  EXPECT_TRUE(hall.HasRunningWork(false)) << "the sequence is the room's work";
  EXPECT_FALSE(hall.HasRunningWork(true));
  // Five more ticks add 2.5 seconds, which carries the step past its delay of 2 and leaves time
  // for the finished sequence to be removed.
  for (int frame = 0; frame < 5; ++frame) hall.Tick(0.5f);
  EXPECT_EQ(Marks(), "first late");
  EXPECT_FALSE(hall.IsBusy(true));
  EXPECT_FALSE(hall.HasRunningWork(false)) << "the finished sequence went";

  Journal().clear();
  // Only the second step of 'calm' is passive, so it is the step being waited for that decides
  // whether the player is held, not the one that ran before.
  ASSERT_TRUE(sequences.AddSequence(&hall, "calm"));
  hall.Tick(0.01f);
  hall.Tick(0.5f);
  ASSERT_EQ(Marks(), "calm");
  EXPECT_FALSE(hall.IsBusy(true)) << "a passive step lets the player go on";
  EXPECT_TRUE(hall.HasRunningWork(false));
}

TEST_F(ProgressActions, SequencesRestoreTheirDelayAndRepeatAndRefuseASecondStart) {
  Sequences(R"({ Name = 'late', Action = 'MARK[late]', Delay = 3 },
               { Name = 'rep', Action = 'MARK[a]', Repeat = true },
               { Name = 'rep', Action = 'MARK[b]', Delay = 10 },
               { Name = 'plain', Action = 'MARK[p]' },
               { Name = 'plain', Action = 'MARK[q]', Delay = 10 })");
  hom::ActionSequenceManager& sequences = hom::ActionSequenceManager::Instance();
  TestRoom& hall = Hall();
  // The remaining delay of a restored step is capped by the step's own Delay of 3: 1.5 is kept, 5
  // becomes 3.
  struct Case {
    float restored;
    float waits;
  } cases[] = {{1.5f, 1.5f}, {5.0f, 3.0f}};
  for (const Case& c : cases) {
    // Create does not put the sequence into the room's care here: the test ticks it by hand and
    // gives it back with Destroy.
    hom::HOMActionSequence* late = sequences.Create("late", &hall);
    ASSERT_NE(late, nullptr);
    late->Restart(0, c.restored);
    EXPECT_FLOAT_EQ(late->GetDelayRemaining(), c.waits);
    Journal().clear();
    // Stops 0.1 second short of the delay, and the next tick goes 0.1 second past it. For 1.5 that
    // is 1.4 and then 1.6 in all.
    late->Tick(c.waits - 0.1f);
    EXPECT_EQ(Marks(), "");
    late->Tick(0.2f);
    EXPECT_EQ(Marks(), "late") << c.restored;
    sequences.Destroy(late);
  }

  // Interrupted right after a Repeat step, the step is stored to run again.
  struct Saved {
    // After one tick the first step of either sequence has run. 'rep' is stored at step 0 because
    // that step repeats, so its mark comes again on return; 'plain' is stored at step 1, which
    // still has its delay of 10 to wait.
    const char* name;
    int32_t step;
    const char* onReturn;
  } saved[] = {{"rep", 0, "a"}, {"plain", 1, ""}};
  for (const Saved& s : saved) {
    Journal().clear();
    ASSERT_TRUE(sequences.AddSequence(&hall, s.name));
    hall.Tick(0.01f);
    // Destroying the room's sequences while one is under way turns it into a saved entry.
    sequences.DestroyRoom(&hall);
    ASSERT_EQ(sequences.GetSaved().size(), 1u);
    EXPECT_EQ(sequences.GetSaved()[0].step, s.step) << s.name;
    LogCapture log;
    // A saved entry counts as active, so the same sequence cannot be started beside it even though
    // nothing is running.
    EXPECT_FALSE(sequences.AddSequence(&hall, s.name));
    EXPECT_TRUE(log.Contains(std::string("Action sequence '") + s.name + "' is already active in room hall !!",
                             MSG_BADDATA));
    Journal().clear();
    sequences.RestoreRoom(&hall);
    EXPECT_TRUE(sequences.GetSaved().empty());
    hall.Tick(0.01f);
    EXPECT_EQ(Marks(), s.onReturn) << s.name;
    // This saves the restored sequence once more, so ClearAll has to follow; otherwise the next
    // round would find two saved entries.
    sequences.DestroyRoom(&hall);
    sequences.ClearAll();
  }
}

TEST_F(ProgressActions, DeletingAProfileMovesTheSequencesOfTheLaterOnes) {
  Sequences("{ Name = 'seq', Action = 'MARK[x]' }");
  hom::ActionSequenceManager& sequences = hom::ActionSequenceManager::Instance();
  const hom::ActionSequenceSet* seq = hom::ActionSequenceData::Instance()->Find("seq");
  ASSERT_NE(seq, nullptr);
  // Each entry carries its profile number as its step too, so the step still tells where an entry
  // came from after the profile number has changed. Profile 2 appears twice, once in the middle
  // and once at the end, to show that all its entries go.
  for (int32_t profile : {0, 1, 2, 3, 2}) sequences.GetSaved().push_back({seq, Hall().GetRoomInfo(), profile, profile, -1.0f});
  sequences.OnProfileDeleted(2);
  std::vector<std::pair<int32_t, int32_t>> left;
  for (const auto& entry : sequences.GetSaved()) left.emplace_back(entry.profile, entry.step);
  EXPECT_EQ(left, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 1}, {2, 3}}));
  // Clearing profile 1 takes out its single entry, which leaves two of the three.
  sequences.OnProfileCleared(1);
  EXPECT_EQ(sequences.GetSaved().size(), 2u);
}

// ----------------------------------------------------------------- script calls

TEST_F(ProgressActions, StartFunctionGoesToTheRootRoomAndCarriesItsVolatileFlag) {
  below_ = std::make_unique<TestRoom>();
  ASSERT_TRUE(below_->Load("cellar"));
  TestRoom& hall = Hall();
  TestItem* lamp = AddItem(hall, "lamp", 1);
  // With the cellar linked to the hall, the cellar is the room that a call marked "root" goes to.
  hall.SetLinkedRoom(below_.get());
  // The fields are function, argument and flags, parted by bars. An argument ends up in brackets
  // behind the name, so "open|door" becomes "open[door]", and an empty one adds no brackets. A
  // root call drops the target item, although the action was started on the lamp.
  struct Case {
    const char* text;
    hom::HOMRoom* room;
    const char* call;
    hom::HOMItem* target;
    bool isVolatile;
  } cases[] = {
      {"START_FUNCTION[open]", &hall, "open", lamp, false},
      {"START_FUNCTION[open|door]", &hall, "open[door]", lamp, false},
      {"START_FUNCTION[open||volatile]", &hall, "open", lamp, true},
      {"START_FUNCTION[open|door|root]", below_.get(), "open[door]", nullptr, false},
      {"START_FUNCTION[open||root,volatile]", below_.get(), "open", nullptr, true},
  };
  for (const Case& c : cases) {
    calls_.started.clear();
    hall.RunActions(c.text, "lamp", false);
    // The action was given to the lamp, so it is the lamp's tick and not the room's that runs it.
    lamp->Tick(0.0f);
    ASSERT_EQ(calls_.started.size(), 1u) << c.text;
    EXPECT_EQ(calls_.started[0].room, c.room) << c.text;
    EXPECT_EQ(calls_.started[0].call, c.call) << c.text;
    EXPECT_EQ(calls_.started[0].target, c.target) << c.text;
    EXPECT_EQ(calls_.started[0].isVolatile, c.isVolatile) << c.text;
  }
  // TearDown destroys the hall before the cellar; with the link gone, neither refers to the other
  // by then.
  hall.SetLinkedRoom(nullptr);
}

// ------------------------------------------------------------- checkpoint hints

TEST_F(ProgressActions, HintDataNamesRoomItemsAndTheHintsFollowTheCurrentChapter) {
  // Chapter 'two' needs a keyword that this test does not set, so 'one' stays the current chapter
  // throughout.
  Write("infos/chapters.lua", "Chapters = { { Name = 'one' }, { Name = 'two', Keywords = 'one_done' } }");
  // Entries are parted by bars or semicolons and the items within one by commas. The cellar gets
  // key and rope from 'lit'; the hall gets one item from each of the three checkpoints. The attic
  // and the ghost exist in no table.
  Write("infos/checkpoints.lua", R"(Checkpoints = {
      { Name = 'lit', Group = 'one', HintData = 'cellar[key, rope]; hall[lamp]|cellar[]|attic[key]|hall[ghost]' },
      { Name = 'tied', Group = 'one', HintData = 'hall[rope]' },
      { Name = 'later', Group = 'two', HintData = 'hall[key]' } })");
  class Manager : public checkpoint::CheckpointManager {
   public:
    int CurrentProfileIndex() const override { return 0; }
    void OnReached(checkpoint::CheckpointInfo*) override {}
  } manager;
  // Drops checkpoint data loaded earlier, so that the refresh reads the tables just written. The
  // manager is attached after that, when it has its data.
  checkpoint::CheckpointData::Destroy();
  manager.Refresh(true);
  checkpoint::CheckpointEventManager::Instance().Attach(&manager);
  hom::HOMCheckpointHint& hints = hom::HOMCheckpointHint::Instance();
  LogCapture log;
  for (const char* name : {"lit", "tied", "later"}) hints.AddCheckpoint(checkpoint::CheckpointData::Instance().Find(name));
  ASSERT_NE(hints.FindSet("cellar"), nullptr);
  // The set was stored for 'hall', so finding it as "HALL" shows that the case of room names does
  // not matter.
  ASSERT_NE(hints.FindSet("HALL"), nullptr);
  EXPECT_EQ(hints.FindSet("cellar")->hints.size(), 2u);
  EXPECT_EQ(hints.FindSet("hall")->hints.size(), 3u);
  EXPECT_EQ(hints.FindSet("attic"), nullptr);
  EXPECT_TRUE(log.Contains("contains invalid room 'attic' !!", MSG_BADDATA));
  EXPECT_TRUE(log.Contains("contains invalid item 'ghost' !!", MSG_BADDATA));
  EXPECT_EQ(log.Count("Checkpoint HintData"), 2u) << "an entry without items is skipped silently";

  hom::ItemData* items = hom::ItemData::Instance();
  auto add = [&](const std::string& name) {
    TestItem* item = AddItem(Hall(), name, 1);
    // Ties the room item to its row in the item table, which is where HintData takes its item
    // names from.
    item->Info = items->Find(name);
    return item;
  };
  TestItem* lamp = add("lamp");
  TestItem* key = add("key");
  TestItem* rope = add("rope");
  auto collect = [&](bool filtered) {
    std::vector<hom::HOMItem*> out;
    const int32_t count = hints.CollectHintItems(&Hall(), out, filtered);
    std::string names;
    for (hom::HOMItem* item : out) names += (names.empty() ? "" : " ") + item->Name;
    // The returned count has to agree with the list on each call, so every collect checks both.
    EXPECT_EQ(count, static_cast<int32_t>(out.size()));
    return names;
  };
  EXPECT_EQ(collect(false), "lamp") << "only the next checkpoint of the current chapter; 'later' is chapter two's";
  // Only the filtered collection minds the state's flag and the item's visibility; the plain one
  // lists the lamp regardless.
  noHint_.disableHint = true;
  StateOf(lamp, &noHint_);
  EXPECT_EQ(collect(false), "lamp");
  EXPECT_EQ(collect(true), "") << "its state turns hints off";
  StateOf(lamp, &plain_);
  // The rope belongs to 'tied', which is not next yet, so hiding it must not change what is
  // collected for the lamp.
  rope->Visible = false;
  EXPECT_EQ(collect(true), "lamp");
  // With 'lit' reached, 'tied' becomes the next checkpoint of the chapter and its rope takes the
  // lamp's place.
  ASSERT_TRUE(manager.TriggerByName("lit", false));
  EXPECT_EQ(collect(false), "rope");
  EXPECT_EQ(collect(true), "") << "the rope is hidden";
  (void)key;
  // The manager is a local object, so it must be detached before the test returns.
  checkpoint::CheckpointEventManager::Instance().Attach(nullptr);
}

}  // namespace progress_actions_test
