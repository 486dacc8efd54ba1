// The prerequisite and hint tables: the checks a room object must pass
// before use, step by step, with their feedback and return flag; the
// hidden-object hint prerequisites; the choice of a hint's text; and the
// hint-action rows with their conditions on the object and its neighbours.

#include <gtest/gtest.h>

#include <functional>

#include "data_fake_world.h"
#include "data_fixture.h"
#include "hom/data/hint_data.h"
#include "hom/data/prerequisite_data.h"

namespace {

using data_test::FakeObject;
using data_test::FakeRoom;
using data_test::FakeWorld;
using data_test::KeywordStore;
using testing_util::LogCapture;
using testing_util::TempDir;

// Runs the checks of the prerequisite table against a fake world with one room. A test writes its
// rows, adds objects to the hall, and changes the world or the objects between checks.
class Prerequisites : public data_test::TableTest {
 protected:
  // The defaults ask the plain question: no return flag wanted, no feedback shown, and the object
  // not being dragged.
  bool Check(FakeObject& object, bool* flag = nullptr, bool feedback = false, bool dragging = false) {
    return hom::PrerequisiteData::Instance()->CheckItem(FakeWorld::Item(object), flag, feedback, dragging);
  }

  // The world and the room belong to the fixture, which is made anew for each test, so nothing
  // held, carried or recorded in calls passes from one test to the next.
  FakeWorld world_;
  FakeRoom hall_{"hall"};
};

TEST_F(Prerequisites, EveryFieldIsReadAndListsSplitAtCommaAndBar) {
  Write("infos/prerequisites.lua", R"(Prerequisites = { {
    Item = "door", Inventory = "key", MouseItem = "crowbar", Keyword = "k1, k2", ItemVisible = "a, b|c",
    ItemHidden = " d ", ItemState = "e|f", ItemVolume = "g,,h", FailTooltip = "MSG_LOCKED",
    FailAction = "rattle", ReturnFail = true, BlockDrag = 1 } })");
  const hom::PrerequisiteInfo* p = hom::PrerequisiteData::Instance()->Find("DOOR");
  ASSERT_NE(p, nullptr);
  // Keyword stays one text with its comma, "k1, k2", unlike the four object lists below, which are
  // split into names.
  EXPECT_EQ(p->inventory + p->mouseItem + p->keyword, "keycrowbark1, k2");
  EXPECT_EQ(p->itemVisible, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(p->itemHidden, (std::vector<std::string>{"d"}));
  EXPECT_EQ(p->itemState, (std::vector<std::string>{"e", "f"}));
  // The empty piece in "g,,h" gives no name, just as the blanks around " d " are trimmed away
  // above.
  EXPECT_EQ(p->itemVolume, (std::vector<std::string>{"g", "h"}));
  EXPECT_EQ(p->failTooltip + p->failAction, "MSG_LOCKEDrattle");
  EXPECT_TRUE(p->returnFail && p->blockDrag);
}

// Passing is the answer for whatever has no row of its own: an object with another name, a null
// object, an empty name and an unlisted name. The row for the door blocks dragging, but the lamp
// may still be dragged.
TEST_F(Prerequisites, AnObjectWithoutARecordAlwaysPasses) {
  Write("infos/prerequisites.lua", "Prerequisites = { { Item = 'door', BlockDrag = true } }");
  FakeObject lamp{"lamp"};
  world_.Add(hall_, lamp);
  bool flag = false;
  EXPECT_TRUE(Check(lamp, &flag, true, true));
  EXPECT_TRUE(hom::PrerequisiteData::Instance()->CheckItem(nullptr));
  EXPECT_TRUE(hom::PrerequisiteData::Instance()->Check("", nullptr));
  EXPECT_TRUE(hom::PrerequisiteData::Instance()->Check("lamp", nullptr));
  EXPECT_TRUE(world_.calls.empty());
}

// One record with every condition: each step fails until the world meets
// it, in the order the checks run, and the next one then fails.
TEST_F(Prerequisites, TheChecksRunInTheirOrderAndTheFirstFailureDecides) {
  // "not_here" is never added to the room. It must not block, or the last step could not make the
  // check pass.
  Write("infos/prerequisites.lua", R"(Prerequisites = { {
    Item = "chest", BlockDrag = true, Inventory = "key", MouseItem = "crowbar", Keyword = "chest_found",
    ItemVisible = "lamp, not_here", ItemHidden = "ghost", ItemState = "dial", ItemVolume = "weight" } })");
  FakeObject chest{"chest"}, lamp{"lamp"}, ghost{"ghost"}, dial{"dial"}, weight{"weight"};
  for (FakeObject* o : {&chest, &lamp, &ghost, &dial, &weight}) world_.Add(hall_, *o);
  // The lamp is hidden so that ItemVisible fails at first. The ghost is left visible for the
  // opposite reason, as ItemHidden must fail until its step.
  lamp.visible = false;
  TempDir saves;
  KeywordStore store(saves.Path());
  // The world keeps pointers to these records while they are held, so they are locals that last to
  // the end of the test. The name "CROWBAR" against "crowbar" in the row checks that the held item
  // is compared without case.
  hom::ItemInfo crowbar, rope;
  crowbar.name = "CROWBAR";
  rope.name = "rope";

  struct Step {
    const char* meets;
    std::function<void()> meet;
  };
  // The steps add up: each one meets one more condition and none is undone. Their order must
  // follow the order of the checks in the table. The state and volume conditions take two steps
  // each, since an object without a state machine fails before its state or volume is looked at.
  const Step steps[] = {
      {"not dragging", [] {}},
      {"key in the inventory", [&] { world_.inventory["key"] = true; }},
      {"crowbar held", [&] { world_.held = &crowbar; }},
      {"keyword set", [&] { store.Set("chest_found"); }},
      {"lamp visible", [&] { lamp.visible = true; }},
      {"ghost hidden", [&] { ghost.visible = false; }},
      {"dial has a state machine", [&] { dial.hasState = true; }},
      {"dial in its correct state", [&] { dial.correct = true; }},
      {"weight has a state machine", [&] { weight.hasState = true; }},
      {"weight in its correct volume", [&] { weight.inCorrectVolume = true; }},
  };
  EXPECT_FALSE(Check(chest, nullptr, false, true)) << "a blocked drag fails first";
  // Without an inventory the inventory step is skipped.
  world_.held = &rope;
  // With no inventory at all the key cannot be what refuses the chest; the rope in place of the
  // crowbar is the next thing to fail.
  world_.hasInventory = false;
  EXPECT_FALSE(Check(chest)) << "the wrong item held";
  // Puts the world back to an empty hand and an existing inventory, so that the steps below start
  // with the key and the crowbar unmet.
  world_.held = nullptr;
  world_.hasInventory = true;
  // The expected answer is false after the first nine steps and true after the tenth: with i = 9,
  // i + 1 equals the number of steps.
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i].meet();
    EXPECT_EQ(Check(chest), i + 1 == std::size(steps)) << "after: " << steps[i].meets;
  }
  // By now every other condition is met, so BlockDrag alone causes this failure. The check before
  // the loop could not show that.
  EXPECT_FALSE(Check(chest, nullptr, false, true)) << "dragging is still refused";
  EXPECT_TRUE(world_.calls.empty()) << "no feedback was asked";
}

// Each of the four object conditions names something the hall does not contain. A condition on an
// absent object is skipped, so the door passes.
TEST_F(Prerequisites, ObjectsNotInTheRoomDoNotBlock) {
  Write("infos/prerequisites.lua", R"(Prerequisites = {
    { Item = "door", ItemVisible = "elsewhere", ItemHidden = "nowhere", ItemState = "gone", ItemVolume = "lost" },
  })");
  FakeObject door{"door"};
  world_.Add(hall_, door);
  EXPECT_TRUE(Check(door));
}

// The conditions on other objects need a room to look them up in. Without an object, or with an
// object that has no room, only the conditions up to the keyword can be tested.
TEST_F(Prerequisites, ANameWithoutAnObjectOrAnObjectWithoutARoomStopsAfterTheKeyword) {
  Write("infos/prerequisites.lua", R"(Prerequisites = {
    { Item = "door", ItemVisible = "lamp", ItemState = "lamp" },
    { Item = "gate", MouseItem = "key", ItemVisible = "lamp" },
  })");
  FakeObject lamp{"lamp"};
  world_.Add(hall_, lamp);
  lamp.visible = false;
  FakeObject door{"door"};
  world_.Add(hall_, door);
  EXPECT_FALSE(Check(door)) << "in its room the hidden lamp blocks";
  const hom::PrerequisiteData& table = *hom::PrerequisiteData::Instance();
  EXPECT_TRUE(table.Check("door", nullptr)) << "by name only steps a to d apply";
  // Has the name of the door's row but is never added to the hall, so the hidden lamp that stopped
  // the door cannot be found from it.
  FakeObject roomless{"door"};
  EXPECT_TRUE(Check(roomless));
  // Nothing is held and the gate asks for "key", a condition that needs neither an object nor a
  // room.
  EXPECT_FALSE(table.Check("gate", nullptr)) << "the held-item step applies to a name";
}

// Both rows fail on the same keyword, since no record store exists yet. They differ in ReturnFail
// and in the feedback texts, so the differences below come from those fields.
TEST_F(Prerequisites, AFailureGivesFeedbackOnlyWhenAskedAndAlwaysSetsTheReturnFlag) {
  Write("infos/prerequisites.lua", R"(Prerequisites = {
    { Item = "door", Keyword = "unlocked", FailTooltip = "MSG_LOCKED", FailAction = "rattle", ReturnFail = true },
    { Item = "gate", Keyword = "unlocked" },
  })");
  FakeObject door{"door"}, gate{"gate"};
  world_.Add(hall_, door);
  world_.Add(hall_, gate);

  bool flag = false;
  EXPECT_FALSE(Check(door, &flag));
  EXPECT_TRUE(flag);
  EXPECT_TRUE(world_.calls.empty());

  // Reset, so that the true below comes from the second check and is not left over from the first.
  flag = false;
  EXPECT_FALSE(Check(door, &flag, true));
  EXPECT_TRUE(flag);
  // The message goes to the room and comes first, then the action is run on the object itself.
  EXPECT_EQ(world_.calls, (std::vector<std::string>{"message hall MSG_LOCKED 4.0", "run door rattle"}));

  // A name without an object has nothing to show feedback on.
  world_.calls.clear();
  EXPECT_FALSE(hom::PrerequisiteData::Instance()->Check("door", nullptr, &flag, true));
  EXPECT_TRUE(world_.calls.empty());

  // Without ReturnFail the flag is cleared; without texts nothing is shown.
  flag = true;
  EXPECT_FALSE(Check(gate, &flag, true));
  EXPECT_FALSE(flag);
  EXPECT_TRUE(world_.calls.empty());

  // A check that passes leaves the flag alone.
  TempDir saves;
  // Created this late on purpose for the test: the checks above need the keyword unset, and from
  // here on the store can hold it.
  KeywordStore store(saves.Path());
  store.Set("unlocked");
  flag = true;
  EXPECT_TRUE(Check(gate, &flag));
  EXPECT_TRUE(flag);
}

TEST_F(Prerequisites, ASetItemMustBeHeldInFull) {
  Write("infos/prerequisites.lua", "Prerequisites = { { Item = 'altar', Inventory = 'gem' } }");
  FakeObject altar{"altar"};
  world_.Add(hall_, altar);
  // Must be set, because without an inventory the step is skipped and the altar would pass without
  // the gem.
  world_.hasInventory = true;
  EXPECT_FALSE(Check(altar));
  // The map tells three cases apart: no entry means the item is not there, false means it is held
  // in part, true means it is held in full. Only the last one meets the condition.
  world_.inventory["gem"] = false;  // some, not all
  EXPECT_FALSE(Check(altar));
  world_.inventory["gem"] = true;
  EXPECT_TRUE(Check(altar));
}

// Of the three rows, one lacks HOUIItem and one lacks RoomItem. Both are dropped while reading,
// which leaves a count of 1.
TEST_F(Prerequisites, HintPrerequisitesNeedBothNames) {
  Write("infos/ho_hint_prerequisites.lua", R"(HintPrerequisites = {
    { RoomItem = "shell_1", HOUIItem = "shells" }, { RoomItem = "shell_2" }, { HOUIItem = "shells" },
  })");
  const hom::HOHintPrerequisiteData& table = *hom::HOHintPrerequisiteData::Instance();
  EXPECT_EQ(table.Count(), 1);
  ASSERT_NE(table.Find("SHELL_1"), nullptr);
  EXPECT_EQ(table.Find("shell_1")->hoUIItem, "shells");
}

// ---- hint texts

using HintTexts = data_test::TableTest;

// Keyword and room texts are numbered pairs, read from 1 upwards until a number is missing.
// Keyword2 is absent, so the third pair is never reached and the count is 1, while the unbroken
// room list gives 3.
TEST_F(HintTexts, EachPairListEndsAtItsFirstGap) {
  Write("infos/hints.lua", R"(Hints = {
    { Name = "h", DefaultDesc = "D", Keyword1 = "k1", Desc1 = "T1", Keyword3 = "k3", Desc3 = "T3",
      Room1 = "hall", RoomDesc1 = "R1", Room2 = "study", RoomDesc2 = "R2", Room3 = "garden", RoomDesc3 = "R3" },
    { Name = "nameless", Keyword1 = "k", Desc1 = "" },
  })");
  const hom::HintInfo* h = hom::HintData::Instance()->Find("h");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->keywordCount, 1);
  // The arrays count from 0, so index 2 is the place of Keyword3.
  EXPECT_TRUE(h->keyword[2].empty()) << "the third pair is not read";
  EXPECT_EQ(h->roomCount, 3);
  EXPECT_EQ(h->roomDesc[2], "R3");
  EXPECT_EQ(hom::HintData::Instance()->Find("nameless")->keywordCount, 1) << "an empty text still counts";
}

// Checks the ranking from the bottom up: default text, then room, then keyword, with the active
// text above them all when it is asked for and present.
TEST_F(HintTexts, ActiveThenLastHoldingKeywordThenLastRoomThenDefault) {
  Write("infos/hints.lua", R"(Hints = {
    { Name = "door", DefaultDesc = "D", ActiveHint = "A", Keyword1 = "k1", Desc1 = "K1", Keyword2 = "k2",
      Desc2 = "K2", Room1 = "hall", RoomDesc1 = "R1", Room2 = "HALL", RoomDesc2 = "R2", Room3 = "study",
      RoomDesc3 = "R3" },
    { Name = "plain", DefaultDesc = "P" },
  })");
  const hom::HintData& hints = *hom::HintData::Instance();
  EXPECT_EQ(hints.GetHintText("door", "garden", false), "D");
  // Room1 "hall" and Room2 "HALL" both equal "Hall" when case is ignored. The later pair wins,
  // which gives R2 and not R1.
  EXPECT_EQ(hints.GetHintText("door", "Hall", false), "R2") << "the last equal room";
  EXPECT_EQ(hints.GetHintText("door", "study", false), "R3");
  EXPECT_EQ(hints.GetHintText("door", "hall", true), "A");
  EXPECT_EQ(hints.GetHintText("plain", "hall", true), "P") << "no active text: on to the others";

  TempDir saves;
  KeywordStore store(saves.Path());
  // A store alone changes nothing. Until a keyword holds, the search still goes on to the rooms
  // and the default.
  EXPECT_EQ(hints.GetHintText("door", "garden", false), "D");
  store.Set("k1");
  EXPECT_EQ(hints.GetHintText("door", "hall", false), "K1") << "keywords before rooms";
  // The row's second pair now holds too, and its text replaces that of the first, by the same rule
  // of the last match as for rooms.
  store.Set("k2");
  EXPECT_EQ(hints.GetHintText("door", "hall", false), "K2") << "the last holding pair";
  EXPECT_EQ(hints.GetHintText("door", "hall", true), "A");

  // A name without a row comes back unchanged as the text, so the caller gets something to show
  // and not an empty string.
  EXPECT_EQ(hints.GetHintText("HINT_UNKNOWN", "hall", false), "HINT_UNKNOWN");
}

// ---- hint actions

class HintActions : public data_test::TableTest {
 protected:
  // Returns the actions of the first row that applies, or an empty text if none does. noFX, when
  // given, receives that row's effect switch.
  std::string Find(FakeObject& o, bool* noFX = nullptr) {
    return hom::HintActionData::Instance()->FindActions(FakeWorld::Item(o), noFX);
  }
  // Whether row i of the object's hint actions applies.
  bool Applies(FakeObject& o, size_t row) {
    // Asks one row directly, so a test can look at rows that FindActions would not reach behind an
    // earlier match. Rows count from 0 in file order within one object. A missing object or row
    // answers false, so a true answer also proves that the row was read.
    const hom::HintActionInfoSet* set = hom::HintActionData::Instance()->Find(o.name);
    return set && row < set->rows.size() && set->rows[row]->Applies(FakeWorld::Item(o));
  }

  FakeWorld world_;
  FakeRoom hall_{"hall"};
};

// Rows are gathered under the object's name without regard to case, so "door" and "DOOR" share one
// set. The row without Item is dropped. Count() counts objects and not rows: 1 here, with two rows
// inside.
TEST_F(HintActions, RowsGatherPerObjectAndReadTheirPairLists) {
  Write("infos/hintactions.lua", R"(HintActions = {
    { Item = "door", Actions = "a1", Keyword = "k", State = "shut", StateVolume = 0, CorrectState = true,
      CorrectVolume = 1, ItemStates = "lock[open] | bolt[]", ItemVolumes = "box[2], crate", DisableHintFX = true },
    { Actions = "dropped" },
    { Item = "DOOR", Actions = "a2" },
  })");
  const hom::HintActionInfoSet* set = hom::HintActionData::Instance()->Find("door");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(hom::HintActionData::Instance()->Count(), 1);
  ASSERT_EQ(set->rows.size(), 2u);
  const hom::HintActionInfo& r = *set->rows[0];
  EXPECT_EQ(r.actions + r.keyword + r.state, "a1kshut");
  EXPECT_EQ(r.stateVolume, 0);
  EXPECT_TRUE(r.correctState && r.correctVolume && r.disableHintFX);
  ASSERT_EQ(r.itemStates.size(), 2u);
  EXPECT_EQ(r.itemStates[0].name, "lock");
  EXPECT_EQ(r.itemStates[0].value, "open");
  // "bolt[]" keeps its place in the list although its brackets are empty.
  EXPECT_EQ(r.itemStates[1].valueHash, -1) << "an empty state hashes to -1";
  ASSERT_EQ(r.itemVolumes.size(), 2u);
  // The bracket of a volume entry is read as a number: "box[2]" gives 2, and "crate" without
  // brackets gives 0.
  EXPECT_EQ(r.itemVolumes[0].count, 2);
  EXPECT_EQ(r.itemVolumes[1].count, 0);
  EXPECT_EQ(set->rows[1]->actions, "a2");
}

TEST_F(HintActions, ARowWithoutConditionsAppliesWheneverThereIsARecordStore) {
  Write("infos/hintactions.lua", "HintActions = { { Item = 'door', Actions = 'point' } }");
  FakeObject door{"door"};
  world_.Add(hall_, door);
  EXPECT_EQ(Find(door), "") << "no record store";
  // A null object does not apply even to a row that has no conditions.
  EXPECT_FALSE(hom::HintActionData::Instance()->Find("door")->rows[0]->Applies(nullptr));
  TempDir saves;
  KeywordStore store(saves.Path());
  EXPECT_EQ(Find(door), "point");
  FakeObject other{"window"};
  world_.Add(hall_, other);
  // Starts as true, so the false below shows that the switch is written even when no row is found.
  bool noFX = true;
  EXPECT_EQ(Find(other, &noFX), "");
  EXPECT_FALSE(noFX);
  EXPECT_EQ(hom::HintActionData::Instance()->FindActions(nullptr, &noFX), "");
}

// The order in the file is the priority. The second row has no condition, so the search never gets
// past it to the third, and a row with conditions has to stand above it to be chosen.
TEST_F(HintActions, TheFirstApplyingRowWinsWithItsEffectSwitch) {
  Write("infos/hintactions.lua", R"(HintActions = {
    { Item = "door", Actions = "after_key", Keyword = "has_key" },
    { Item = "door", Actions = "plain", DisableHintFX = true },
    { Item = "door", Actions = "never_reached" },
  })");
  FakeObject door{"door"};
  world_.Add(hall_, door);
  TempDir saves;
  KeywordStore store(saves.Path());
  bool noFX = false;
  EXPECT_EQ(Find(door, &noFX), "plain");
  EXPECT_TRUE(noFX);
  store.Set("has_key");
  EXPECT_EQ(Find(door, &noFX), "after_key");
  // The switch follows the chosen row: "after_key" does not set DisableHintFX, so the true left by
  // the previous call is overwritten.
  EXPECT_FALSE(noFX);
}

// The rows are numbered 0 to 4 in the order written: state name, volume 0, volume -1, correct
// state, correct volume. A volume of -1 stands for no condition, so row 2 applies throughout.
TEST_F(HintActions, TheObjectsOwnStateAndPlace) {
  Write("infos/hintactions.lua", R"(HintActions = {
    { Item = "dial", State = "Star" }, { Item = "dial", StateVolume = 0 }, { Item = "dial", StateVolume = -1 },
    { Item = "dial", CorrectState = true }, { Item = "dial", CorrectVolume = true },
  })");
  FakeObject dial{"dial"};
  world_.Add(hall_, dial);
  TempDir saves;
  // Needed even though no keyword is used here, because no row applies without a record store.
  KeywordStore store(saves.Path());
  // Without a state machine only the row that tests nothing applies.
  for (size_t row : {0u, 1u, 3u, 4u}) EXPECT_FALSE(Applies(dial, row)) << row;
  EXPECT_TRUE(Applies(dial, 2));

  dial.hasState = true;
  dial.state = "moon";
  EXPECT_FALSE(Applies(dial, 0));
  dial.state = "STAR";
  EXPECT_TRUE(Applies(dial, 0)) << "state names compare without case";
  // The dial now has a state machine but lies in no volume yet. Volume 0 must count as a real
  // condition here, not as an unset one.
  EXPECT_FALSE(Applies(dial, 1));
  dial.volumes = {0};
  EXPECT_TRUE(Applies(dial, 1)) << "volume 0 is a volume";
  EXPECT_FALSE(Applies(dial, 3));
  dial.correct = true;
  EXPECT_TRUE(Applies(dial, 3));
  EXPECT_FALSE(Applies(dial, 4));
  dial.inCorrectVolume = true;
  EXPECT_TRUE(Applies(dial, 4));
}

// The listed objects are looked up in the room of the object that asks, and all entries of a list
// must hold.
TEST_F(HintActions, OtherObjectsMustBeInTheRoomInTheirStateAndVolume) {
  Write("infos/hintactions.lua", R"(HintActions = {
    { Item = "chest", ItemStates = "dial1[star], dial2[Moon]" },
    { Item = "chest", ItemVolumes = "weight[3]" },
    { Item = "chest", ItemStates = "missing[x]" },
  })");
  FakeObject chest{"chest"}, dial1{"dial1"}, dial2{"dial2"}, weight{"weight"};
  for (FakeObject* o : {&chest, &dial1, &dial2, &weight}) world_.Add(hall_, *o);
  TempDir saves;
  KeywordStore store(saves.Path());
  EXPECT_FALSE(Applies(chest, 0)) << "no state machines";
  dial1.hasState = dial2.hasState = true;
  dial1.state = "star";
  dial2.state = "sun";
  // dial1 is in its state but dial2 shows "sun" where "Moon" is asked, so one mismatch is enough
  // to refuse the row.
  EXPECT_FALSE(Applies(chest, 0));
  dial2.state = "MOON";
  EXPECT_TRUE(Applies(chest, 0));

  // The weight has no state machine yet, so its volume cannot match. After that, volume 2 is
  // refused and only 3 meets "weight[3]".
  EXPECT_FALSE(Applies(chest, 1));
  weight.hasState = true;
  weight.volumes = {2};
  EXPECT_FALSE(Applies(chest, 1));
  weight.volumes = {3};
  EXPECT_TRUE(Applies(chest, 1));

  // Opened only now, because the warning comes from testing the row and not from reading the file.
  LogCapture log;
  // An absent object makes the row fail and is logged. This is the opposite of the prerequisites,
  // where a condition on an absent object is skipped.
  EXPECT_FALSE(Applies(chest, 2));
  EXPECT_TRUE(log.Contains("custom hint cannot find missing in the room!", MSG_WARNING));
  // An object without a room has no neighbours to find.
  FakeObject loose{"chest"};
  // Both dials still meet row 0 for the chest in the hall, so the missing room alone makes it fail
  // for this object of the same name.
  EXPECT_FALSE(hom::HintActionData::Instance()->Find("chest")->rows[0]->Applies(FakeWorld::Item(loose)));
}

}  // namespace
