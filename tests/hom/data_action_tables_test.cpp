// The action, action-trigger, action-effect and action-sequence tables:
// commands gathered into named lists, triggers kept in file order and
// collected by object and by room with their conditions, the wave shapes of
// generated effects, and sequences of steps.

#include <gtest/gtest.h>

#include "data_fixture.h"
#include "hom/data/action_data.h"
#include "ui/version_replacer.h"

namespace {

using data_test::KeywordStore;
using testing_util::LogCapture;
using testing_util::TempDir;

using ActionTables = data_test::TableTest;

TEST_F(ActionTables, CommandsOfOneNameFormOneListInFileOrder) {
  // Five rows make two lists: three rows share open_door in differing case, one is close_door, and
  // the nameless one is dropped.
  Write("infos/actions.lua", R"(Actions = {
    { Name = "open_door", Action = "SHOW_ITEM", ItemID = "door_open", Delay = 0.5, Var1 = "1", Var2 = "x", Var3 = "y" },
    { Name = "close_door", Action = "HIDE_ITEM" },
    { Name = "OPEN_DOOR", Action = "SET_KEYWORD", Var1 = "door_open" },
    { Action = "GO_ROOM", Var1 = "nowhere" },
    { Name = "open_door", Action = "GO_ROOM", Var1 = "study" },
  })");
  const hom::ActionData& actions = *hom::ActionData::Instance();
  EXPECT_EQ(actions.Count(), 2);
  const hom::ActionGroup* open = actions.Find("Open_Door");
  ASSERT_NE(open, nullptr);
  // The list keeps the spelling of the row that first named it; the later "OPEN_DOOR" joins
  // without renaming it.
  EXPECT_EQ(open->name, "open_door");
  ASSERT_EQ(open->actions.size(), 3u);
  const hom::ActionInfo& first = *open->actions[0];
  // Several fields are joined into one string, so a single comparison covers them all and a
  // swapped pair would show.
  EXPECT_EQ(first.action + "|" + first.itemID + "|" + first.var1 + first.var2 + first.var3, "SHOW_ITEM|door_open|1xy");
  EXPECT_EQ(first.delay, 0.5f);
  EXPECT_EQ(open->actions[1]->action, "SET_KEYWORD");
  // -1 marks a missing delay and is not the same as a delay of 0 that the file gives.
  EXPECT_EQ(open->actions[1]->delay, -1.0f) << "no delay given";
  EXPECT_EQ(open->actions[2]->var1, "study");
  EXPECT_EQ(actions.Find("close_door")->actions.size(), 1u);
}

TEST_F(ActionTables, TriggersNeedANameAndAnActionAndKeepTheirFileOrder) {
  Write("infos/action_triggers.lua", R"(ActionTriggers = {
    { Name = "t1", Action = "a1", Room = "hall", Item = "lamp", ItemHidden = "ghost", KeywordsActive = "@k1, k2",
      KeywordsRemove = "done", GameVersionInclude = "full", GameVersionExclude = "demo", PostLoadAction = true,
      WaitForPopups = true, WaitForRoom = true },
    { Name = "no_action" },
    { Action = "no_name" },
    { Name = "T1", Action = "again" },
    { Name = "t2", Action = "a2" },
  })");
  // The table is read by the Instance() call that follows, so the capture must already be
  // listening to catch the duplicate.
  LogCapture log;
  const hom::ActionTriggerData& triggers = *hom::ActionTriggerData::Instance();
  // Only t1 and t2 remain. Unlike the rows of the action table, a second trigger of the same name
  // is refused and not merged, so "again" is lost.
  EXPECT_EQ(triggers.Count(), 2);
  ASSERT_EQ(triggers.GetTriggers().size(), 2u);
  EXPECT_EQ(triggers.GetTriggers()[0]->name, "t1");
  EXPECT_EQ(triggers.GetTriggers()[1]->name, "t2");
  EXPECT_EQ(log.Count("Duplicate named set entry: T1"), 1u);
  const hom::ActionTriggerInfo& t = *triggers.Find("t1");
  EXPECT_EQ(t.action + t.room + t.item + t.itemHidden, "a1halllampghost");
  EXPECT_EQ(t.keywordsActive, "@k1, k2");
  EXPECT_EQ(t.keywordsRemove + t.gameVersionInclude + t.gameVersionExclude, "donefulldemo");
  // The test writes all three flags as true, so this shows that they are read, not what they
  // default to.
  EXPECT_TRUE(t.postLoadAction && t.waitForPopups && t.waitForRoom);
}

TEST_F(ActionTables, TriggersAreCollectedByObjectAndByRoom) {
  Write("infos/action_triggers.lua", R"(ActionTriggers = {
    { Name = "by_item", Action = "a", Item = "Lamp", Room = "hall" },
    { Name = "by_hidden", Action = "a", ItemHidden = "lamp", Room = "HALL" },
    { Name = "other", Action = "a", Item = "door", Room = "study" },
    { Name = "both", Action = "a", Item = "door", ItemHidden = "lamp" },
    { Name = "anywhere", Action = "a" },
  })");
  const hom::ActionTriggerData& triggers = *hom::ActionTriggerData::Instance();
  // The list starts with one entry in it, to show that collecting appends and does not clear. A
  // caller that wants a fresh list has to empty it first.
  std::vector<hom::ActionTriggerInfo*> found = {nullptr};
  // Returns how many were added, 3, and not the size of the list, which is then 4. A trigger
  // counts if either Item or ItemHidden names the object, in any case: "both" gets in through
  // ItemHidden although its Item is the door.
  EXPECT_EQ(triggers.CollectByItem("lamp", found), 3);
  ASSERT_EQ(found.size(), 4u) << "appended to what the list held";
  EXPECT_EQ(found[1]->name, "by_item");
  EXPECT_EQ(found[2]->name, "by_hidden");
  EXPECT_EQ(found[3]->name, "both");

  found.clear();
  EXPECT_EQ(triggers.CollectByRoom("Hall", found), 2);
  EXPECT_EQ(found[0]->name, "by_item");
  EXPECT_EQ(found[1]->name, "by_hidden");
  found.clear();
  // "both" and "anywhere" have no Room, but an empty room name does not match them. A caller after
  // triggers that are not tied to a room has to find them another way.
  EXPECT_EQ(triggers.CollectByRoom("", found), 0) << "a trigger of any room names none";
  EXPECT_EQ(triggers.CollectByItem("window", found), 0);
  EXPECT_TRUE(found.empty());
}

TEST_F(ActionTables, TriggerConditionsNeedEveryTermUnlessTheyStartWithAnAt) {
  // This must come before the store below is created, since the check reads whatever record store
  // exists at the time.
  EXPECT_FALSE(hom::ActionTriggerInfo::ConditionHolds("k1")) << "no record store";
  TempDir saves;
  // Declared after the temporary folder, so the store is destroyed first, while its folder still
  // exists.
  KeywordStore store(saves.Path());
  store.Set("k1");
  EXPECT_TRUE(hom::ActionTriggerInfo::ConditionHolds("k1"));
  // Only k1 is set. "k1, k2" needs both and fails, "@k1, k2" needs one and holds, and "@k2, k3"
  // has none and fails.
  EXPECT_FALSE(hom::ActionTriggerInfo::ConditionHolds("k1, k2"));
  EXPECT_TRUE(hom::ActionTriggerInfo::ConditionHolds("@k1, k2"));
  EXPECT_FALSE(hom::ActionTriggerInfo::ConditionHolds("@k2, k3"));
  EXPECT_FALSE(hom::ActionTriggerInfo::ConditionHolds("@"));
  // An empty condition is false, not "no condition". Code that treats a blank field as no limit
  // has to test for that before asking here.
  EXPECT_FALSE(hom::ActionTriggerInfo::ConditionHolds(""));
}

TEST_F(ActionTables, TriggerVersionConditionsDecideWhetherItCanBePrimed) {
  hom::ActionTriggerInfo t;
  // With both version fields blank nothing stands in the way.
  EXPECT_TRUE(t.CanBePrimed());
  t.gameVersionInclude = "full";
  t.gameVersionExclude = "demo";
  // With true the version replaces those set before; with false, as further down, it is added to
  // them. Here only "demo" is set, so the wanted "full" is missing.
  UIVersionReplacer::Instance().AddVersion("demo", true);
  EXPECT_FALSE(t.CanBePrimed());
  UIVersionReplacer::Instance().AddVersion("full", true);
  EXPECT_TRUE(t.CanBePrimed());
  // Now "full" and "demo" are both set. The included version is there, but the excluded one
  // outweighs it.
  UIVersionReplacer::Instance().AddVersion("demo", false);
  EXPECT_FALSE(t.CanBePrimed());
  // A leading "!" turns the term round: it holds because "ce" is not set.
  t.gameVersionInclude = "!ce";
  t.gameVersionExclude.clear();
  EXPECT_TRUE(t.CanBePrimed());
  // The versions are kept in a shared instance, so they are emptied here for the tests that
  // follow.
  UIVersionReplacer::Instance().AddVersion("", true);
}

TEST_F(ActionTables, ActionEffectsKeepTheirWaveShape) {
  Write("infos/action_effects.lua", R"(ActionEffects = {
    { Name = "shake", Magnitude = 0.05, Duration = 2, DampingFactor = 0.25, CycleCount = 4, IsLinear = true,
      NonZeroSum = true, ReverseDamping = true, TriggerCorrect = true, TriggerWrong = true },
    { Name = "plain" },
  })");
  const hom::ActionEffectInfo& s = *hom::ActionEffectData::Instance()->Find("shake");
  EXPECT_EQ(s.magnitude, 0.05f);
  EXPECT_EQ(s.duration, 2.0f);
  EXPECT_EQ(s.dampingFactor, 0.25f);
  EXPECT_EQ(s.cycleCount, 4);
  EXPECT_TRUE(s.isLinear && s.nonZeroSum && s.reverseDamping && s.triggerCorrect && s.triggerWrong);
  // The row gives only a name, so the values below are the defaults that a generated effect starts
  // from.
  const hom::ActionEffectInfo& p = *hom::ActionEffectData::Instance()->Find("plain");
  EXPECT_EQ(p.magnitude, 0.01f);
  EXPECT_EQ(p.duration, 1.0f);
  EXPECT_EQ(p.cycleCount, 1);
}

TEST_F(ActionTables, SequencesGatherTheirStepsAndAnEntryWithoutActionAddsNone) {
  // Five rows: three spell "intro" in some case, but the last of them has no action; "empty" has
  // no action either, and the nameless row is dropped.
  Write("infos/action_sequence.lua", R"(ActionSequence = {
    { Name = "intro", Action = "fade_in", Delay = 1.5, Instant = true, Repeat = true, IsPassive = true,
      WaitForItem = "door; lamp | ,chest" },
    { Name = "empty" },
    { Name = "INTRO", Action = "talk" },
    { Name = "intro" },
    { Action = "lost" },
  })");
  const hom::ActionSequenceData& sequences = *hom::ActionSequenceData::Instance();
  EXPECT_EQ(sequences.Count(), 2);
  ASSERT_NE(sequences.Find("empty"), nullptr);
  // A row without an action still creates its sequence. Finding a sequence is therefore no promise
  // that it has steps.
  EXPECT_TRUE(sequences.Find("empty")->steps.empty());
  const hom::ActionSequenceSet& intro = *sequences.Find("intro");
  ASSERT_EQ(intro.steps.size(), 2u);
  const hom::ActionSequenceStep& first = intro.steps[0];
  EXPECT_EQ(first.action, "fade_in");
  EXPECT_EQ(first.delay, 1.5f);
  EXPECT_TRUE(first.instant && first.repeat && first.isPassive);
  // Semicolon, bar and comma all separate names, and the blanks around them are trimmed. The empty
  // piece between "|" and "," is dropped, so three names remain.
  EXPECT_EQ(first.waitForItem, (std::vector<std::string>{"door", "lamp", "chest"}));
  EXPECT_EQ(intro.steps[1].action, "talk");
  // A step without a delay gets 0, whereas an action of the action table gets -1.
  EXPECT_EQ(intro.steps[1].delay, 0.0f);
  EXPECT_FALSE(intro.steps[1].instant);
}

}  // namespace
