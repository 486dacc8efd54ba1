// The hidden-object list: the difficulty table and the picking of objects,
// the list drawn up from the item list, play, the shown list and solving,
// on one fixture room whose tables are Lua text.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/debug_menu.h"
#include "app/input_keyboard.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "hom/data_fixture.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/item_list_data.h"
#include "hom/data/prerequisite_data.h"
#include "hom/minigame/ho/hom_difficulty_set.h"
#include "hom/minigame/ho/hom_ho_hint_info.h"
#include "hom/minigame/ho/hom_minigame_ho.h"
#include "hom/minigame/ho/hom_minigame_ho_extgroups.h"
#include "hom/minigame/ho/hom_minigame_ho_slave.h"
#include "hom/minigame/ho/hom_minigame_ho_subset.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/minigame/hom_minigame_save_records.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using minigame_base_test::MinigameTest;

// Table() writes the Lua rows and only then asks for Instance(). No Load call follows, so the file
// has to be on disk before the set is first used. PickClasses works on the set's pairs directly
// and so needs no item records.
class DifficultyTest : public MinigameTest {
 protected:
  hom::HOMDifficultySet* Table(const std::string& rows) {
    Write("infos/difficulty.lua", "Difficulty = { " + rows + " }");
    return hom::HOMDifficultySet::Instance();
  }
  // The classes of the picks, in pick order, for pairs of the given classes.
  static std::vector<int32_t> PickClasses(hom::HOMDifficultySet* set, const std::vector<int32_t>& classes,
                                          int32_t wanted, int32_t level) {
    // Each pair is (index, class), and the index is the position in `classes`, so a pick leads
    // straight back to its class. With classes {0, 1, 1} a pick of 2 reads classes[2] and yields
    // 1. The old pairs go first, or picks of the last case would point into this one.
    set->Pairs().clear();
    for (size_t i = 0; i < classes.size(); ++i) set->Pairs().emplace_back(static_cast<int32_t>(i), classes[i]);
    // The returned count limits how much of GetPicks() is read. It can be smaller than `wanted`,
    // or zero, so the loop must not run up to `wanted`.
    const int32_t count = set->Pick(static_cast<int32_t>(classes.size()), wanted, level);
    std::vector<int32_t> out;
    for (int32_t i = 0; i < count; ++i) out.push_back(classes[static_cast<size_t>(set->GetPicks()[i])]);
    return out;
  }
};

TEST_F(DifficultyTest, RowsAreNormalisedAndUnknownLevelsOverwriteEasy) {
  hom::HOMDifficultySet* set = Table(
      "{ Difficulty = 'Medium', easy = 2, medium = 1, hard = 1 },"
      " { Difficulty = 'hard', easy = -3, medium = 0, hard = 2 },"
      " { Difficulty = '', easy = 5 },"
      " { Difficulty = 'easy', easy = 1 }, { Difficulty = 'nonsense', medium = 1 }");
  // Shares are divided by the sum of their row: 2 + 1 + 1 = 4 gives 0.5, 0.25 and 0.25. In the
  // 'hard' row the -3 becomes 0 before summing, so the sum is 2 and the whole weight lies on hard.
  EXPECT_FLOAT_EQ(set->GetWeight(1, 0), 0.5f);
  EXPECT_FLOAT_EQ(set->GetWeight(1, 1), 0.25f);
  EXPECT_FLOAT_EQ(set->GetWeight(1, 2), 0.25f);
  EXPECT_FLOAT_EQ(set->GetWeight(2, 0), 0.0f) << "a negative share counts as none";
  EXPECT_FLOAT_EQ(set->GetWeight(2, 2), 1.0f);
  // The 'nonsense' row lands on level 0 and replaces the row before it as a whole: easy drops from
  // 1 to 0 and medium becomes 1. Rows are not merged, so for one level the last row wins.
  EXPECT_FLOAT_EQ(set->GetWeight(0, 0), 0.0f) << "the later row for an unknown level overwrote easy";
  EXPECT_FLOAT_EQ(set->GetWeight(0, 1), 1.0f);
  for (int32_t column = 0; column < 3; ++column)
    EXPECT_EQ(set->GetWeight(3, column), 0.33333334f) << "a level without shares takes a third of each";
  // A level name is matched without regard to case, and a level number outside the table, such as
  // 7, is named "easy".
  EXPECT_EQ(hom::HOMDifficultySet::LevelIndex("INSANE"), 3);
  EXPECT_STREQ(hom::HOMDifficultySet::LevelName(7), "easy");
}

TEST_F(DifficultyTest, AMissingTableGivesAThirdOfEachClass) {
  // No file is written here, so the set has to fill its levels by itself. The comparison is exact,
  // which works because 0.33333334f is the float nearest to one third.
  hom::HOMDifficultySet* set = hom::HOMDifficultySet::Instance();
  for (int32_t level = 0; level < 4; ++level)
    for (int32_t column = 0; column < 3; ++column) EXPECT_EQ(set->GetWeight(level, column), 0.33333334f);
}

TEST_F(DifficultyTest, PicksFollowTheSharesAndNeverPassTheWantedCount) {
  hom::HOMDifficultySet* set = Table(
      "{ Difficulty = 'easy', easy = 2, medium = 1, hard = 1 },"
      " { Difficulty = 'medium', easy = 1, medium = 1, hard = 0 },"
      " { Difficulty = 'hard', easy = 0, medium = 0, hard = 1 },"
      " { Difficulty = 'insane', easy = 1, medium = 0, hard = 0 }");
  struct Case {
    const char* what;
    std::vector<int32_t> classes;
    int32_t wanted;
    int32_t level;
    std::vector<int32_t> picked;
  };
  // Columns are candidate classes, wanted count, level and expected classes in pick order. For the
  // second case the medium row gives 0.5 easy and 0.5 medium of one object; both round up to 1,
  // and the wanted count stops after the easy one. In the third, hard should supply both objects
  // but has none, so easy gives one and medium the other. Classes -4 and 9 keep their own value in
  // the result and only their order shows that they were treated as easy and hard.
  const std::vector<Case> cases = {
      {"2 easy, 1 medium, 1 hard", {0, 0, 0, 1, 1, 1, 2, 2, 2}, 4, 0, {0, 0, 1, 2}},
      {"both halves round up: one easy only", {0, 0, 1, 1}, 1, 1, {0}},
      {"no hard: topped up from easy, then medium", {0, 1, 1}, 2, 2, {0, 1}},
      {"easy runs out: the rest moves on to medium", {0, 1, 1, 1, 2}, 3, 3, {0, 1, 1}},
      {"classes out of range count as easy and hard", {9, -4}, 2, 3, {-4, 9}},
      {"fewer candidates than wanted", {2}, 4, 0, {2}},
      {"nothing wanted", {0, 1}, 0, 0, {}},
      {"no such level", {0, 1}, 1, 4, {}},
  };
  for (const Case& c : cases) {
    // Seeding before each case makes any draw through rand() independent of the cases run before
    // it. The comparison looks at classes and not at indices, so it does not matter which of
    // several equal candidates is taken.
    std::srand(7);
    EXPECT_EQ(PickClasses(set, c.classes, c.wanted, c.level), c.picked) << c.what;
  }
}

TEST_F(DifficultyTest, CandidatesWithoutRecordOrRefusedByTheFilterAreNeverPicked) {
  Items(
      "{ Name = 'cup', IsVisible = true, Difficulty = 0 }, { Name = 'hidden', IsVisible = false },"
      " { Name = 'refused', IsVisible = true }");
  hom::HOMDifficultySet* set = hom::HOMDifficultySet::Instance();
  // "nothing" has no record and drops out of both calls below, with or without a filter.
  std::vector<hom::HOMItem*> candidates = {Item("nothing"), Item("cup"), Item("hidden"), Item("refused")};
  std::vector<hom::HOMItem*> out;
  EXPECT_EQ(set->PickItems(out, candidates, 4, 0, nullptr, nullptr), 2) << "without a filter the record's IsVisible";
  for (hom::HOMItem* item : out) EXPECT_TRUE(item->Name == "cup" || item->Name == "refused") << item->Name;
  out.clear();
  auto filter = [](hom::HOMItem* item, hom::HOMMinigameBase*) { return item->Name != "refused"; };
  // A filter takes the place of the IsVisible test instead of adding to it. It refuses "refused"
  // but lets "hidden" through, so the two picks are "cup" and "hidden"; if both tests applied the
  // count would be 1.
  EXPECT_EQ(set->PickItems(out, candidates, 4, 0, filter, nullptr), 2);
  for (hom::HOMItem* item : out) EXPECT_NE(item->Name, "refused");
  out.clear();
  EXPECT_EQ(set->PickItems(out, {}, 4, 0, filter, nullptr), 0);
}

// The list UI of the tests: it keeps the records it was handed.
class ListUI : public minigame_base_test::TestUI {
 public:
  using TestUI::TestUI;
  // The records are copied, so `shown` stays readable after the caller's array is gone. Each call
  // replaces the whole earlier list, and a test that clears `shown` can tell from its size whether
  // a refresh came.
  void FillItemList(hom::HOListEntry* entries, int32_t count, bool) override {
    shown.assign(entries, entries + count);
  }
  // Names in `refused` are entry names or group names. Putting "shells" there takes the whole
  // group line out of the list, while a member such as "shell1" is not looked up under its group
  // by this method.
  bool IsItemListed(const std::string& name) override { return refused.count(name) == 0; }
  // Journal lines read "found cup" for a single entry and "found shell2 in shells" for a group
  // member. Tests compare these texts literally, so a change of wording here has to be made there
  // too.
  void OnItemFound(hom::HOMItem* item, const std::string& group) override {
    minigame_base_test::Journal().push_back("found " + item->Name + (group.empty() ? "" : " in " + group));
  }
  void ScrollToItem(const std::string& name) override { minigame_base_test::Journal().push_back("focus " + name); }
  std::vector<hom::HOListEntry> shown;
  std::set<std::string> refused;
};

// One fixture room: three plain objects, five shells (two of them also
// tagged as treasure), a note with an OnUse script, a crate without a record.
class HOListTest : public MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    ui_ = std::make_unique<ListUI>(&room);
    ui_->hasList = true;
    Items(
        "{ Name = 'cup', IsVisible = true, Difficulty = 0 }, { Name = 'pen', IsVisible = true, Difficulty = 1 },"
        " { Name = 'key', IsVisible = true, Difficulty = 2 },"
        " { Name = 'shell1', IsVisible = true, Group = 'shells' }, { Name = 'shell2', IsVisible = true, Group = 'shells' },"
        " { Name = 'shell3', IsVisible = true, Group = 'shells' },"
        " { Name = 'shell4', IsVisible = true, Group = 'shells', MetaData = 'treasure' },"
        " { Name = 'shell5', IsVisible = true, Group = 'shells', MetaData = 'treasure' },"
        " { Name = 'note', IsVisible = true, OnUse = 'NOTE(read)' }, { Name = 'map', IsVisible = true }");
    // 'treasure' has no Singular or Plural, which gives the tests a group whose line must fall
    // back to its name.
    Write("infos/groups.lua",
          "Groups = { { Name = 'shells', Singular = 'a shell', Plural = 'shells' }, { Name = 'treasure' } }");
    hom::ItemGroupData::Instance()->Load();
    // 'map' has a record but is not placed in the room, so it can serve only as an external entry.
    // 'crate' is the reverse: it lies in the room and has no record.
    for (const char* name : {"cup", "pen", "key", "shell1", "shell2", "shell3", "shell4", "shell5", "note", "crate"})
      Item(name);
  }
  // The item lists and the minigames table, then the list made for the row.
  std::unique_ptr<hom::HOMMinigameHO> Make(const std::string& lists, const std::string& minigames,
                                           const std::string& name = "desk") {
    Write("infos/itemlist.lua", "ItemList = { " + lists + " }");
    hom::ItemListData::Instance()->Load();
    Minigames(minigames);
    auto* made = hom::HOMMinigameFactory::Instance().Create("ho_normal", Record(name), &room, nullptr);
    auto list = std::unique_ptr<hom::HOMMinigameHO>(dynamic_cast<hom::HOMMinigameHO*>(made));
    // The list works with a plain pointer to the UI that the fixture owns. Lists local to a test
    // body are destroyed before the fixture, so the UI outlives them.
    if (list) list->SetUI(ui_.get());
    return list;
  }
  // Single entries come first, then groups, each in the list's own order. An entry without an
  // object is marked, as in "map(external)", and a group reads "name required/available": "shells
  // 3/5" means three to find among five members.
  static std::vector<std::string> Entries(hom::HOMMinigameHO& list) {
    std::vector<std::string> out;
    for (const auto& entry : list.items) out.push_back(entry->record->name + (entry->item ? "" : "(external)"));
    for (const auto& group : list.groups)
      out.push_back(group->group->name + " " + std::to_string(group->required) + "/" + std::to_string(group->available));
    return out;
  }
  // The answers the tests rely on are 1 for a find, 3 for a refused click and 0 when the list
  // leaves the click alone, be it locked, over or for an object the room handles by its script.
  int32_t Click(hom::HOMMinigameHO& list, const std::string& name) {
    hom::HOMGameItem click(nullptr, room.FindItem(name));
    return list.OnItemClick(&click);
  }
  std::unique_ptr<ListUI> ui_;
};

// ItemC is 5 and there are only three rows, so no row is left out for lack of space. Whatever is
// missing from the result was dropped because of its tag. The tag key may be text, as in
// unique['a'], or a number, as in unique[2].
TEST_F(HOListTest, ExactlyOneRowOfEachUniqueTagTakesPart) {
  std::set<std::string> seen;
  for (int seed = 0; seed < 200; ++seed) {
    std::srand(static_cast<unsigned>(seed));
    auto list = Make(
        "{ Name = 'l', Item = 'pen', Params = \"unique['a']\" }, { Name = 'l', Item = 'key', Params = \"unique['a']\" },"
        " { Name = 'l', Item = 'cup', Params = 'unique[2]' }",
        "{ Name = 'desk', Type = 'ho_normal', ItemList = 'l', ItemC = 5 }");
    ASSERT_NE(list, nullptr);
    std::vector<std::string> names = Entries(*list);
    // The names are sorted because the draw may change their order. "cup" sorts before both "key"
    // and "pen", so it is at index 0 whichever of the two was drawn.
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 2u) << "seed " << seed;
    EXPECT_EQ(names[0], "cup") << "a lone row with a tag is always in";
    EXPECT_TRUE(names[1] == "pen" || names[1] == "key");
    seen.insert(names[1]);
  }
  EXPECT_EQ(seen.size(), 2u) << "both rows of the bucket take their turn";
}

TEST_F(HOListTest, ListBuildingReportsWhatItCannotUse) {
  struct Case {
    const char* what;
    const char* lists;
    int32_t itemC;
    std::vector<std::string> entries;  // sorted; empty: only the count is checked
    size_t count;
    const char* line;
  };
  // In the first case two statics and one external make three entries against an ItemC of 2. All
  // three stay, the overflow is only logged, and the ordinary 'key' gets no place. In the fifth,
  // ItemC 4 minus the static cup leaves 3, so the group asks for three of its five shells.
  // Unusable rows cost only themselves: the cup is still listed.
  const std::vector<Case> cases = {
      {"more statics and externals than ItemC",
       "{ Name = 'l', Item = 'cup', IsStatic = true }, { Name = 'l', Item = 'pen', IsStatic = true },"
       " { Name = 'l', Item = 'map', IsExternal = true }, { Name = 'l', Item = 'key' }",
       2,
       {"cup", "map(external)", "pen"},
       3,
       " has more items to find than specified ItemC!"},
      {"the same object twice", "{ Name = 'l', Item = 'cup' }, { Name = 'l', Item = 'cup' }", 2, {"cup"}, 1,
       "More than one cup found in desk ItemList! Redundant items will be ignored."},
      {"a group that does not exist", "{ Name = 'l', Item = 'cup' }, { Name = 'l', Item = 'gems', IsGroup = true }", 2,
       {"cup"}, 1, "Group does not exist: gems"},
      {"an external group without GroupC",
       "{ Name = 'l', Item = 'cup' }, { Name = 'l', Item = 'shells', IsGroup = true, IsExternal = true }", 2, {"cup"},
       1, "Warning: Must specify GroupC for external group shells !!!"},
      {"groups sized to what ItemC leaves",
       "{ Name = 'l', Item = 'cup', IsStatic = true }, { Name = 'l', Item = 'shells', IsGroup = true }", 4,
       {"cup", "shells 3/5"}, 2, nullptr},
      {"an object without a record is refused", "{ Name = 'l', Item = 'crate', IsStatic = true }, { Name = 'l', Item = 'cup' }",
       2, {"cup"}, 1, "Item crate does not have data and will be ignored!!!"},
  };
  for (const Case& c : cases) {
    // The capture lives for one pass of the loop, so a line logged by an earlier case cannot
    // satisfy a later one. It has to exist before Make, because the reports are written while the
    // list is being built.
    testing_util::LogCapture log;
    std::srand(3);
    auto list = Make(c.lists, "{ Name = 'desk', Type = 'ho_normal', ItemList = 'l', ItemC = " +
                                  std::to_string(c.itemC) + " }");
    ASSERT_NE(list, nullptr) << c.what;
    std::vector<std::string> names = Entries(*list);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names.size(), c.count) << c.what;
    if (!c.entries.empty()) {
      EXPECT_EQ(names, c.entries) << c.what;
    }
    if (c.line) {
      EXPECT_TRUE(log.Contains(c.line)) << c.what;
    }
    // A report in the log is not a failed set-up. As long as one usable entry is left, the list
    // can be played, even when it is shorter than ItemC.
    EXPECT_FALSE(list->setupFailed) << c.what;
  }
}

// A kind that takes no row of its item list.
class RowlessList : public hom::HOMMinigameHO {
 public:
  using HOMMinigameHO::HOMMinigameHO;
  // Refusing every row makes a list that exists in the table look empty to the set-up, which then
  // reports it as not found and falls back to the objects of the room.
  bool SkipListRow(const hom::ItemListEntry*) override { return true; }
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new RowlessList(room); }
};

TEST_F(HOListTest, WithoutUsableRowsTheListTakesItemCObjectsOfTheRoom) {
  // The kind needs its own type name in the factory, since Make always asks for "ho_normal". The
  // tables are therefore written and loaded by hand here, in the same order as in Make.
  hom::HOMMinigameFactory::Instance().Add("ho_rowless", &RowlessList::Create, true);
  testing_util::LogCapture log;
  Write("infos/itemlist.lua", "ItemList = { { Name = 'l', Item = 'cup' } }");
  hom::ItemListData::Instance()->Load();
  Minigames("{ Name = 'desk', Type = 'ho_rowless', ItemList = 'l', ItemC = 3 }");
  std::unique_ptr<hom::HOMMinigameBase> list(
      hom::HOMMinigameFactory::Instance().Create("ho_rowless", Record("desk"), &room, nullptr));
  auto* rowless = dynamic_cast<RowlessList*>(list.get());
  ASSERT_NE(rowless, nullptr);
  EXPECT_TRUE(log.Contains("Warning: No list l found for minigame desk !!!"));
  EXPECT_EQ(rowless->items.size(), 3u);
  // The crate lies in the room like the other objects but has no record, so the fallback must pass
  // it over even though it draws from the room and not from rows.
  for (const auto& entry : rowless->items) EXPECT_NE(entry->item->Name, "crate") << "refused by the filter";
}

TEST_F(HOListTest, ADissolvedGroupHidesItsUnusedMembersAndALoneListedMemberMakesAGroupOfOne) {
  auto list = Make("{ Name = 'l', Item = 'shells', IsGroup = true, HideIfUnused = true, GroupC = 2 }",
                   "{ Name = 'desk', Type = 'ho_normal', ItemList = 'l', ItemC = 2 }");
  ASSERT_NE(list, nullptr);
  // HideIfUnused with GroupC 2 picks two shells, and only those two count as members. The line
  // therefore reads 2/2, where an ordinary group would count all five shells as available.
  EXPECT_EQ(Entries(*list), std::vector<std::string>{"shells 2/2"}) << "both picked share a first tag: one line";
  list->Start();
  int hidden = 0;
  // Two of five shells are in use, so Start must mark the other three as deleted. Which ones they
  // are depends on the draw, so the test counts them and then checks that the chosen members are
  // still there.
  for (int i = 1; i <= 5; ++i) hidden += room.FindItem("shell" + std::to_string(i))->Deleted ? 1 : 0;
  EXPECT_EQ(hidden, 3);
  for (hom::HOMItem* member : list->groups.front()->items) EXPECT_FALSE(member->Deleted);
  list->Stop();
  // The first list is destroyed before the second is made on the same room, so two lists never
  // claim the same shells at once.
  list.reset();

  auto lone = Make("{ Name = 'l', Item = 'cup' }, { Name = 'l', Item = 'shells', IsGroup = true, HideIfUnused = true, GroupC = 1 }",
                   "{ Name = 'desk', Type = 'ho_normal', ItemList = 'l', ItemC = 2 }");
  ASSERT_NE(lone, nullptr);
  std::vector<std::string> names = Entries(*lone);
  EXPECT_EQ(names, (std::vector<std::string>{"cup", "shells 1/1"}));
}

TEST_F(HOListTest, AnEmptyListIsAFailedSetUpNeverAWin) {
  testing_util::LogCapture log;
  // The only row names an object without a record, so the list ends up with neither entries nor
  // groups. In such a list nothing is left to find, and a plain "nothing left" test would call it
  // finished. The setupFailed flag keeps it from being won.
  auto list = Make("{ Name = 'l', Item = 'crate', IsStatic = true }",
                   "{ Name = 'desk', Type = 'ho_normal', ItemList = 'l', ItemC = 1 }");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->items.empty());
  EXPECT_TRUE(log.Contains("Warning: No valid items or groups found for minigame desk !!!"));
  EXPECT_TRUE(list->setupFailed);
  EXPECT_FALSE(list->CheckFinished());
  EXPECT_FALSE(list->won);
}

TEST_F(HOListTest, ClicksAnswerByTheStateOfTheListAndTheObject) {
  const std::string lists =
      "{ Name = 'l', Item = 'cup', IsStatic = true }, { Name = 'l', Item = 'shell1', IsExternal = true },"
      " { Name = 'l', Item = 'shells', IsGroup = true }";
  // ItemC 4 covers the static cup, the external shell1 and two shells for the group. shell1 is
  // thus both an entry of its own and a shell by its tag, which is what the order of the checks
  // below depends on.
  const std::string minigames = "{ Name = 'desk', Type = 'ho_normal', ItemList = 'l', ItemC = 4 }";
  auto list = Make(lists, minigames);
  ASSERT_NE(list, nullptr);
  list->Start();
  // A refused click must leave the entry untouched, so that the object can still be found once the
  // UI shows its entry again.
  ui_->refused = {"cup"};
  EXPECT_EQ(Click(*list, "cup"), 3) << "an entry the UI does not show now";
  EXPECT_FALSE(list->items[0]->found);
  ui_->refused.clear();
  HOMInteractionManager::Instance().PushCursorLock(6);
  EXPECT_EQ(Click(*list, "cup"), 0) << "locked";
  HOMInteractionManager::Instance().PopCursorLock(6);
  // Emptying the journal here means that the search further down sees only the finds made after
  // this point.
  minigame_base_test::Take();
  EXPECT_EQ(Click(*list, "shell1"), 1);
  EXPECT_TRUE(list->items[1]->found) << "the single entry takes the click before the group";
  EXPECT_EQ(list->groups[0]->found, 0);
  EXPECT_TRUE(room.FindItem("shell1")->Visible == false) << "no found flight: the found object is hidden";
  EXPECT_EQ(Click(*list, "shell2"), 1);
  EXPECT_EQ(list->groups[0]->found, 1);
  EXPECT_EQ(Click(*list, "note"), 0) << "not listed but with a script: the room handles it";
  EXPECT_EQ(Click(*list, "crate"), 3) << "no record";
  std::vector<std::string> lines = minigame_base_test::Take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "found shell2 in shells"), lines.end());
  // The cup has not been found up to here, so without the flag its click would be a find and
  // answer 1. That makes the 0 the effect of `over`, and further down of `setupFailed`.
  list->over = true;
  EXPECT_EQ(Click(*list, "cup"), 0) << "over";
  list->over = false;
  list->setupFailed = true;
  EXPECT_EQ(Click(*list, "cup"), 0) << "invalid";
  list->setupFailed = false;
  list->Stop();
}

TEST_F(HOListTest, WithMultigroupAnObjectCountsForEveryGroupOfItsTags) {
  const std::string lists =
      "{ Name = 'l', Item = 'shells', IsGroup = true }, { Name = 'l', Item = 'treasure', IsGroup = true }";
  // 'treasure' stands only in MetaData, while the first tag of shell4 and shell5 is 'shells'.
  // Without Multigroup an object belongs to its first tag alone, so treasure is empty and dropped.
  // With it, the five shells and the two treasures fill the ItemC of 7, and a click on shell4
  // raises both counters.
  for (bool multi : {false, true}) {
    auto list = Make(lists, std::string("{ Name = 'desk', Type = 'ho_normal', ItemList = 'l', ItemC = 7") +
                                (multi ? ", Parameters = 'Multigroup'" : "") + " }");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->groups.size(), multi ? 2u : 1u) << "by first tag only the treasure has no members";
    list->Start();
    EXPECT_EQ(Click(*list, "shell4"), 1);
    EXPECT_EQ(list->groups[0]->found, 1);
    if (multi) {
      EXPECT_EQ(list->groups[1]->found, 1) << "one find counts for both groups";
    }
    list->Stop();
  }
}

TEST_F(HOListTest, TheShownListNamesEntriesAndGroupsAndDimsWhatCannotBeFound) {
  // Of the ItemC of 6, the cup and the map take two. Treasure comes next and takes its two
  // members, which leaves two for the shells. The order of the group rows therefore decides which
  // group gets its full size.
  auto list = Make(
      "{ Name = 'l', Item = 'cup', IsStatic = true }, { Name = 'l', Item = 'map', IsExternal = true },"
      " { Name = 'l', Item = 'treasure', IsGroup = true }, { Name = 'l', Item = 'shells', IsGroup = true }",
      "{ Name = 'desk', Type = 'ho_normal', ItemList = 'l', ItemC = 6, Parameters = 'Multigroup' }");
  ASSERT_NE(list, nullptr);
  list->Start();
  room.FindItem("cup")->SetVisible(false);
  // Hiding the cup directly on the object does not go through a click, so the test asks for the
  // refresh itself before it reads `shown`.
  list->UpdateUI();
  ASSERT_EQ(ui_->shown.size(), 4u);
  EXPECT_EQ(ui_->shown[0].name, "cup");
  // The colour field is a signed 32-bit value, hence the cast. A line that is not dimmed carries
  // -1, as the treasure line below shows.
  EXPECT_EQ(ui_->shown[0].color, static_cast<int32_t>(0xFFBFBF00u)) << "hidden: shown in the unavailable colour";
  EXPECT_EQ(ui_->shown[1].name, "map");
  EXPECT_EQ(ui_->shown[2].kind, hom::HOListEntry::kGroup);
  EXPECT_EQ(ui_->shown[2].text, u"treasure") << "a group without texts shows its name";
  EXPECT_EQ(ui_->shown[2].total, 2);
  EXPECT_EQ(ui_->shown[2].color, -1);
  EXPECT_EQ(ui_->shown[3].text, u"shells");
  EXPECT_EQ(ui_->shown[3].remaining, 2) << "ItemC leaves two after the treasure";
  list->Stop();
}

TEST_F(HOListTest, SolveFindsTheRestThroughClicksAndExternalsSilently) {
  auto list = Make("{ Name = 'l', Item = 'cup', IsStatic = true }, { Name = 'l', Item = 'pen', IsStatic = true },"
                   " { Name = 'l', Item = 'map', IsExternal = true }, { Name = 'l', Item = 'shells', IsGroup = true }",
                   "{ Name = 'desk', Type = 'ho_normal', ItemList = 'l', ItemC = 5 }");
  ASSERT_NE(list, nullptr);
  list->Start();
  EXPECT_EQ(Click(*list, "cup"), 1);
  EXPECT_FALSE(list->IsSolved());
  // The journal already holds "found cup" from the click above. It is emptied so that what follows
  // comes from Solve alone.
  minigame_base_test::Take();
  list->Solve();
  EXPECT_TRUE(list->IsSolved());
  std::vector<std::string> lines = minigame_base_test::Take();
  // Solve has the pen, the map and two shells left to find. Objects in the room go the way of a
  // player's click, with the found notice and the object hidden afterwards. The map has no object
  // to click, so its entry is ticked without a notice.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "found pen"), lines.end()) << "found through its click";
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "found map"), lines.end()) << "an external entry is found silently";
  EXPECT_FALSE(room.FindItem("pen")->Visible);
  list->Stop();
}

TEST_F(HOListTest, ARestoredListKeepsFoundObjectsHiddenAndAlwaysResetBuildsAnew) {
  testing_util::TempDir folder;
  // The store is declared after the folder it writes to, so it is destroyed first and never
  // outlives its directory.
  data_test::KeywordStore store{folder.Path()};
  hom::HOMMinigameSaveData& saves = hom::HOMMinigameSaveData::Instance();
  saves.Reset();
  hom::HOSaveData::RegisterTypes(false);
  // Make is used once, to write the tables with both rows. The lists under test are made by the
  // lambda below, which leaves the tables as they are, so the item list does not change between
  // saving and restoring.
  auto first = Make(
      "{ Name = 'l', Item = 'cup', IsStatic = true, HideIfUnused = true },"
      " { Name = 'l', Item = 'pen', IsStatic = true, HideIfUnused = true }",
      "{ Name = 'desk', Type = 'ho_normal', ItemList = 'l', ItemC = 2 },"
      " { Name = 'again', Type = 'ho_normal', ItemList = 'l', ItemC = 2, Parameters = 'AlwaysReset' }");
  ASSERT_NE(first, nullptr);
  auto again = [&](const char* name) {
    auto* made = hom::HOMMinigameFactory::Instance().Create("ho_normal", Record(name), &room, nullptr);
    auto list = std::unique_ptr<hom::HOMMinigameHO>(dynamic_cast<hom::HOMMinigameHO*>(made));
    if (list) list->SetUI(ui_.get());
    return list;
  };
  for (const char* name : {"desk", "again"}) {
    SCOPED_TRACE(name);
    // The cup is shared by both rounds, and the first one leaves it found, hidden and deleted.
    // Without putting it back, the round for 'again' would start with an object that cannot be
    // clicked.
    room.FindItem("cup")->SetVisible(true);
    room.FindItem("cup")->SetDeleted(false);
    {
      auto list = again(name);
      ASSERT_NE(list, nullptr);
      list->Start();
      ASSERT_EQ(Click(*list, "cup"), 1);
      // The flag is cleared by hand before saving. The list must then be destroyed, at the end of
      // this block, before its successor is made, so that what the second one knows can only come
      // from the saved state.
      list->fresh = false;
      EXPECT_TRUE(list->SaveState(Record(name)));
      list->Stop();
    }
    auto list = again(name);
    ASSERT_NE(list, nullptr);
    // Only 'desk' may come back with the cup found. 'again' saves its state in the same way but
    // carries AlwaysReset, so its next list must be fresh and show the cup again.
    const bool restored = std::string(name) == "desk";
    EXPECT_EQ(list->fresh, !restored);
    list->Start();
    ASSERT_EQ(list->items.size(), 2u);
    hom::HOMItem* cup = room.FindItem("cup");
    // The order of the entries in a restored list is not assumed. The cup's entry is found by
    // comparing object pointers, which works because both lists play in the same room.
    const auto& cupEntry = list->items[0]->item == cup ? list->items[0] : list->items[1];
    EXPECT_EQ(cupEntry->found, restored);
    EXPECT_EQ(cup->IsVisible(), !restored) << "found objects stay hidden; a reset shows them again";
    EXPECT_EQ(cup->Deleted, restored);
    EXPECT_TRUE(room.FindItem("pen")->IsVisible());
    list->Stop();
  }
  first.reset();
  // The saved records sit in a singleton that outlives the test, so they are cleared at the end as
  // well as at the start.
  saves.Reset();
}

// ---- hints

// The names of the objects a hint request could point at.
std::vector<std::string> HintTargets(hom::HOMMinigameHO& list) {
  hom::HOMMinigameHO::HintList candidates;
  list.CollectHintCandidates(candidates);
  std::vector<std::string> out;
  // Only candidates for single objects are named; combinations and slave lists are passed over.
  // Nothing is chosen or shown here, so a test can call this repeatedly without using up a hint.
  for (const auto& candidate : candidates)
    if (auto* single = dynamic_cast<hom::HOHintInfoSingle*>(candidate.get())) out.push_back(single->item->Name);
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(HOListTest, HintsPointOnlyAtObjectsStillToFindThatTheListShows) {
  auto list = Make(
      "{ Name = 'l', Item = 'cup', IsStatic = true }, { Name = 'l', Item = 'pen', IsStatic = true },"
      " { Name = 'l', Item = 'key', IsStatic = true },"
      " { Name = 'l', Item = 'shells', IsGroup = true, HideIfUnused = true, GroupC = 3 }",
      "{ Name = 'desk', Type = 'ho_normal', ItemList = 'l', ItemC = 6 }");
  ASSERT_NE(list, nullptr);
  list->Start();
  ASSERT_EQ(list->groups.size(), 1u);
  // ItemC 6 is three statics plus three shells. Which three of the five shells take part is drawn,
  // so the test reads the members from the group and works with their names instead of fixed ones.
  std::vector<std::string> members;
  for (hom::HOMItem* member : list->groups[0]->items) members.push_back(member->Name);
  std::sort(members.begin(), members.end());
  ASSERT_EQ(members.size(), 3u);
  ASSERT_EQ(Click(*list, members[0]), 1);
  ASSERT_EQ(Click(*list, "cup"), 1);
  std::vector<std::string> expected = {"key", "pen", members[1], members[2]};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(HintTargets(*list), expected) << "a found member and a found object are no candidates";

  // The pen drops out because the UI does not show its entry, the key because the object itself is
  // hidden. Of the four candidates before, only the two unfound members remain.
  ui_->refused = {"pen"};
  room.FindItem("key")->SetVisible(false);
  expected = {members[1], members[2]};
  EXPECT_EQ(HintTargets(*list), expected) << "an entry the list does not show, a hidden object";
  // For a member it is the group's name that is put to the UI, so refusing "shells" removes both
  // remaining members at once.
  ui_->refused = {"pen", "shells"};
  EXPECT_TRUE(HintTargets(*list).empty());
  ui_->refused.clear();

  // The lock is tested while candidates exist, so the 0 can only stem from the lock. After it is
  // lifted the same call gives a hint and answers 2.
  HOMInteractionManager::Instance().PushCursorLock(5);
  EXPECT_EQ(list->GiveHint(0), 0) << "locked";
  HOMInteractionManager::Instance().PopCursorLock(5);
  EXPECT_EQ(list->GiveHint(0), 2);
  list->Stop();
}

TEST_F(HOListTest, WithFindHiddenInvisibleObjectsAreCandidates) {
  auto list = Make("{ Name = 'l', Item = 'cup', IsStatic = true }, { Name = 'l', Item = 'pen', IsStatic = true }",
                   "{ Name = 'desk', Type = 'ho_normal', ItemList = 'l', ItemC = 2, Parameters = 'FindHidden' }");
  ASSERT_NE(list, nullptr);
  list->Start();
  EXPECT_TRUE(room.FindItem("cup")->Deleted) << "objects to find are not drawn";
  // Start has already marked both objects as deleted, and the pen is made invisible on top of
  // that. In an ordinary list a hidden object is no candidate; here neither state may exclude it,
  // or no hint could ever be given.
  room.FindItem("pen")->SetVisible(false);
  EXPECT_EQ(HintTargets(*list), (std::vector<std::string>{"cup", "pen"}));
  list->Stop();
}

TEST_F(HOListTest, AQueryHandsBackTheTargetAndFocusesItsEntryWithoutShowingAnything) {
  auto list = Make(
      "{ Name = 'l', Item = 'cup', IsStatic = true },"
      " { Name = 'l', Item = 'shells', IsGroup = true, HideIfUnused = true, GroupC = 1 }",
      "{ Name = 'desk', Type = 'ho_normal', ItemList = 'l', ItemC = 2 }");
  ASSERT_NE(list, nullptr);
  list->Start();
  // With the cup found, the one shell of the group is the only candidate left. The target of the
  // query is then certain without any seed.
  ASSERT_EQ(Click(*list, "cup"), 1);
  minigame_base_test::Take();
  std::unique_ptr<hom::HOMGameItem> out;
  // The target is handed over in the caller's pointer, which owns it from then on. The journal
  // below holds just the focus line, named after the group because the shell has no line of its
  // own.
  ASSERT_EQ(list->GiveHintTo(&out), 2);
  ASSERT_NE(out, nullptr);
  ASSERT_NE(out->GetItem(), nullptr);
  EXPECT_EQ(out->GetItem(), list->groups[0]->items[0]);
  EXPECT_EQ(minigame_base_test::Take(), std::vector<std::string>{"focus shells"}) << "a member focuses its group line";
  list->Stop();
}

TEST_F(HOListTest, EqualCandidatesAreChosenAlike) {
  auto list = Make(
      "{ Name = 'l', Item = 'cup', IsStatic = true }, { Name = 'l', Item = 'pen', IsStatic = true },"
      " { Name = 'l', Item = 'key', IsStatic = true }",
      "{ Name = 'desk', Type = 'ho_normal', ItemList = 'l', ItemC = 3 }");
  ASSERT_NE(list, nullptr);
  list->Start();
  // The seed is set after the list has been built and started, so draws made during set-up do not
  // shift the sequence measured here.
  std::srand(11);
  std::map<std::string, int> counts;
  for (int i = 0; i < 3000; ++i) {
    std::unique_ptr<hom::HOMGameItem> out;
    ASSERT_EQ(list->GiveHintTo(&out), 2);
    ++counts[out->GetItem()->Name];
  }
  ASSERT_EQ(counts.size(), 3u);
  // Three equal candidates in 3000 draws should each come up about 1000 times. The standard
  // deviation is the root of 3000 x 1/3 x 2/3, roughly 26, so a margin of 120 is more than four
  // deviations wide and still exposes a clear preference.
  for (const auto& [name, count] : counts) EXPECT_NEAR(count, 1000, 120) << name;
  list->Stop();
}

// A list whose hint candidates are made by hand, to see which is chosen.
class HandMadeHints : public hom::HOMMinigameHO {
 public:
  using HOMMinigameHO::HOMMinigameHO;
  // The candidates are built in the order of `kinds`, each with a callback that only notes its
  // name. What the base class then chooses can be read from `chosen` without any real hint being
  // shown.
  void CollectHintCandidates(HintList& list) override {
    for (int32_t kind : kinds) {
      if (kind == hom::HOHintInfo::kSingle)
        list.push_back(std::make_unique<hom::HOHintInfoSingle>(GetRoom()->FindItem("cup"), this, &Note));
      else if (kind == hom::HOHintInfo::kCombi)
        list.push_back(std::make_unique<hom::HOHintInfoCombi>(hom::HOMRoom::HintRecord{}, this, &NoteCombi));
      else
        list.push_back(std::make_unique<hom::HOHintInfoSlave>(hom::HOSlaveHint{GetRoom()->FindItem("note"), ""}, this,
                                                              &NoteSlave));
      // The kind is written after construction so that it can differ from the class of the
      // candidate. A 9 goes through the last branch and is a slave hint by class, but it is ranked
      // as kind 9.
      list.back()->kind = kind;
    }
  }
  // Kind 9 gets a priority at which it is not taken even when it is the sole candidate. The cases
  // {9} and {9, 2} below depend on this.
  int32_t HintPriority(int32_t kind) override { return kind == 9 ? 700 : HOMMinigameHO::HintPriority(kind); }
  static void Note(hom::HOMMinigameHO*, hom::HOMItem*, std::unique_ptr<hom::HOMGameItem>*) {
    chosen.push_back("single");
  }
  static void NoteCombi(hom::HOMMinigameHO*, const hom::HOMRoom::HintRecord&, std::unique_ptr<hom::HOMGameItem>*) {
    chosen.push_back("combination");
  }
  static void NoteSlave(hom::HOMMinigameHO*, const hom::HOSlaveHint&, std::unique_ptr<hom::HOMGameItem>*) {
    chosen.push_back("slave");
  }
  std::vector<int32_t> kinds;
  // The callbacks are static functions without a `this`, so their notes go into a static member.
  // It keeps its content from one case to the next and has to be cleared before each request.
  static inline std::vector<std::string> chosen;
};

TEST_F(HOListTest, AListObjectGoesBeforeACombinationWhichGoesBeforeASlaveList) {
  Write("infos/itemlist.lua", "ItemList = { { Name = 'l', Item = 'cup', IsStatic = true } }");
  hom::ItemListData::Instance()->Load();
  Minigames("{ Name = 'desk', Type = 'ho_normal', ItemList = 'l', ItemC = 1 }");
  // The list is built directly and not by the factory, so SetInfo has to supply the record that
  // Create would otherwise receive. It has no UI and is not started.
  HandMadeHints list(&room);
  list.SetInfo(Record("desk"));
  struct Case {
    std::vector<int32_t> kinds;
    const char* chosen;  // null: no hint
  };
  // The first case lists the candidates with the best one last. If the first collected were simply
  // taken, the answer would be "slave", so "single" shows that priority decides.
  const std::vector<Case> cases = {{{2, 1, 0}, "single"}, {{2, 1}, "combination"}, {{2}, "slave"},
                                   {{9}, nullptr},        {{9, 2}, "slave"},       {{}, nullptr}};
  for (const Case& c : cases) {
    list.kinds = c.kinds;
    HandMadeHints::chosen.clear();
    EXPECT_EQ(list.GiveHint(0), c.chosen ? 2 : 0);
    EXPECT_EQ(HandMadeHints::chosen, c.chosen ? std::vector<std::string>{c.chosen} : std::vector<std::string>{});
  }
}

TEST_F(HOListTest, AHintPrerequisiteTiesACombinationToAnEntryTheListShows) {
  // The row ties the key, an object in the room, to the cup, an entry of the list. A combination
  // with the key may be hinted only while the cup's entry is shown; objects without a row, and
  // null, are not restricted.
  Write("infos/ho_hint_prerequisites.lua", "HintPrerequisites = { { RoomItem = 'key', HOUIItem = 'cup' } }");
  hom::HOHintPrerequisiteData::Instance()->Load();
  auto list = Make("{ Name = 'l', Item = 'cup', IsStatic = true }",
                   "{ Name = 'desk', Type = 'ho_normal', ItemList = 'l', ItemC = 1 }");
  ASSERT_NE(list, nullptr);
  list->Start();
  EXPECT_TRUE(list->IsCombinationHintable(room.FindItem("pen"))) << "not in the table";
  EXPECT_TRUE(list->IsCombinationHintable(nullptr));
  EXPECT_TRUE(list->IsCombinationHintable(room.FindItem("key")));
  ui_->refused = {"cup"};
  EXPECT_FALSE(list->IsCombinationHintable(room.FindItem("key"))) << "the list does not show its entry";
  list->Stop();
}

// ---- developer cheats and refreshes

TEST_F(HOListTest, RevealGlowsWhatIsStillToFindAndEverythingShowsEveryRowsObject) {
  auto list = Make(
      "{ Name = 'l', Item = 'cup', IsStatic = true }, { Name = 'l', Item = 'pen', IsStatic = true },"
      " { Name = 'l', Item = 'key', IsExternal = true }, { Name = 'l', Item = 'shells', IsGroup = true }",
      "{ Name = 'desk', Type = 'ho_normal', ItemList = 'l', ItemC = 5 }");
  ASSERT_NE(list, nullptr);
  list->Start();
  ASSERT_EQ(Click(*list, "cup"), 1);
  hom::HOMItem* pen = room.FindItem("pen");
  hom::HOMItem* key = room.FindItem("key");
  // The pen is marked deleted and the key hidden beforehand, so that revealing has to undo those
  // states and not merely switch on a glow.
  pen->SetDeleted(true);
  key->SetVisible(false);
  list->RevealItems(false, &room);
  EXPECT_FALSE(pen->Deleted);
  EXPECT_TRUE(pen->ForcedGlow);
  EXPECT_FALSE(room.FindItem("cup")->ForcedGlow) << "found";
  // The group asks for just two shells, yet shell4 glows: each shell still lying there could be
  // one of the two, so none is singled out.
  EXPECT_TRUE(room.FindItem("shell4")->ForcedGlow);
  EXPECT_FALSE(key->ForcedGlow) << "an external entry has no object to reveal";
  // With true the rows themselves are followed, not only the entries still open. That reaches the
  // key, whose external entry has no object of its own, and makes it visible as well as glowing.
  list->RevealItems(true, &room);
  EXPECT_TRUE(key->IsVisible());
  EXPECT_TRUE(key->ForcedGlow);
  list->Stop();
}

// The cheat panel through the list's developer menu and its hot key: the
// list's group offers "Start cheat ho", the panel's list offers "Stop cheat
// ho" instead, and Ctrl+A opens the panel while cheats are allowed and
// closes it while it is open. Without a panel the entries only log.
struct FakeCheatPanel {
  static inline hom::HOMMinigameHO* openedOn = nullptr;
  static inline int closed = 0;
  static inline bool open = false;
  static void Open(hom::HOMMinigameHO* list) {
    openedOn = list;
    open = true;
  }
  static void Close() {
    ++closed;
    open = false;
  }
  static bool IsOpen() { return open; }
};

TEST_F(HOListTest, TheCheatPanelOpensFromTheMenuAndCtrlAAndItsListOffersToStopIt) {
  auto list = Make("{ Name = 'l', Item = 'cup', IsStatic = true }",
                   "{ Name = 'desk', Type = 'ho_normal', ItemList = 'l', ItemC = 1 }");
  ASSERT_NE(list, nullptr);
  dd::DebugMenu& menu = dd::DebugMenu::Instance();
  // An ASSERT inside the lambda leaves only the lambda, not the test. The remaining expectations
  // still run after a missing entry has been reported.
  auto run = [&](const char* name) {
    const dd::DebugMenu::Entry* entry = menu.FindEntry(name, "desk");
    ASSERT_NE(entry, nullptr) << name;
    ASSERT_NE(entry->action, nullptr);
    entry->action(entry->userData, entry->argument);
  };
  // The panel pointers are static and shared by all lists, so they are saved here and put back at
  // the end. Until the fake is installed, the first "Start cheat ho" runs without a panel.
  const hom::HOMMinigameHO::CheatPanel saved = hom::HOMMinigameHO::cheatPanel;
  list->AddDebugMenu();
  EXPECT_NE(menu.FindEntry("Reveal Items", "desk"), nullptr);
  EXPECT_EQ(menu.FindEntry("Stop cheat ho", "desk"), nullptr);
  {
    testing_util::LogCapture log;
    run("Start cheat ho");
    EXPECT_EQ(log.Count("No hidden-object cheat panel to open"), 1u);
  }

  hom::HOMMinigameHO::cheatPanel = {&FakeCheatPanel::Open, &FakeCheatPanel::Close, &FakeCheatPanel::IsOpen};
  FakeCheatPanel::openedOn = nullptr;
  FakeCheatPanel::closed = 0;
  FakeCheatPanel::open = false;
  run("Start cheat ho");
  EXPECT_EQ(FakeCheatPanel::openedOn, list.get());
  // Switching replaces the start entry by the stop entry in the same group, so at any time just
  // one of the two can be found.
  list->SwitchCheatMenu();
  EXPECT_EQ(menu.FindEntry("Start cheat ho", "desk"), nullptr);
  run("Stop cheat ho");
  EXPECT_EQ(FakeCheatPanel::closed, 1);

  // The hot key: Ctrl+A, cheats allowed for opening only.
  struct Case {
    bool ctrl, cheats, panelOpen;
    uint32_t code;
    bool handled, opens, closes;
  };
  // Code 65 is the A key and 66 is another key. The fifth row has cheats forbidden but the panel
  // open: closing must still work. The last row has the panel open without Ctrl, and the key must
  // not be taken.
  const Case cases[] = {
      {true, true, false, 65, true, true, false},    {true, false, false, 65, false, false, false},
      {false, true, false, 65, false, false, false}, {true, true, false, 66, false, false, false},
      {true, false, true, 65, true, false, true},    {false, true, true, 65, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ctrl << c.cheats << c.panelOpen << " " << c.code);
    policy.cheats = c.cheats;
    FakeCheatPanel::open = c.panelOpen;
    FakeCheatPanel::openedOn = nullptr;
    FakeCheatPanel::closed = 0;
    // The list reads Ctrl from SDL's global modifier state, not from the key event, so it is set
    // before each call. It must be cleared after the loop or Ctrl would stay down for later tests.
    SDL_SetModState(c.ctrl ? KMOD_LCTRL : KMOD_NONE);
    input::KeyState key;
    key.code = c.code;
    key.down = true;
    key.changed = true;
    EXPECT_EQ(list->OnKey(key), c.handled);
    EXPECT_EQ(FakeCheatPanel::openedOn == list.get(), c.opens);
    EXPECT_EQ(FakeCheatPanel::closed, c.closes ? 1 : 0);
  }
  SDL_SetModState(KMOD_NONE);
  hom::HOMMinigameHO::cheatPanel = saved;
  // The menu is a singleton and its entries keep a pointer in userData. The group is removed while
  // the list still exists, so no entry is left behind that refers to it.
  menu.RemoveGroup("desk");
}

TEST_F(HOListTest, AnEndedDragRefreshesTheShownListUnlessTheGameIsOver) {
  auto list = Make("{ Name = 'l', Item = 'cup', IsStatic = true }",
                   "{ Name = 'desk', Type = 'ho_normal', ItemList = 'l', ItemC = 1 }");
  ASSERT_NE(list, nullptr);
  list->Start();
  auto& ended = hom::HOMItemRegistry::Instance().GetEvent(hom::HOMItemRegistry::kDragEnd);
  for (bool over : {true, false}) {
    // Clearing `shown` first makes a refresh visible: one line if the list answered the event,
    // none if it stayed silent because the game is over.
    ui_->shown.clear();
    list->over = over;
    ended.Fire(room.FindItem("pen"));
    EXPECT_EQ(ui_->shown.size(), over ? 0u : 1u) << over;
  }
  list->Stop();
  // The registry's event outlives the list. The list has to be off the event's listeners once it
  // is destroyed, or the Fire that follows would call into an object that no longer exists.
  list.reset();
  ended.Fire(room.FindItem("pen"));  // the list is gone: nobody answers
}

// ---- slave lists

// The desk's list of five (cup, pen, the watch as an external entry and
// two shells), and a drawer room over it with the watch, a shell and a note.
class SlaveListTest : public HOListTest {
 protected:
  void SetUp() override {
    HOListTest::SetUp();
    // This replaces the item table of the base fixture. shell4, shell5 and map have no record any
    // more, which is why the desk's group counts three shells available and not five.
    Items(
        "{ Name = 'cup', IsVisible = true }, { Name = 'pen', IsVisible = true }, { Name = 'watch', IsVisible = true },"
        " { Name = 'shell1', IsVisible = true, Group = 'shells' }, { Name = 'shell2', IsVisible = true, Group = "
        "'shells' },"
        " { Name = 'shell3', IsVisible = true, Group = 'shells' },"
        " { Name = 'note', IsVisible = true, OnUse = 'NOTE(read)' }, { Name = 'key', IsVisible = true }");
    // The objects of the room were made with records from the earlier table. Each has to be
    // pointed at its record in the new one before a list is built, or it would be judged by the
    // old data.
    for (hom::HOMItem* item : room.GetItems().items) item->Info = hom::ItemData::Instance()->Find(item->Name);
    for (const char* name : {"watch", "shell3", "note", "key"}) {
      room_test::TestItem* item = AddItem(drawer, name, 1);
      item->Info = hom::ItemData::Instance()->Find(name);
    }
    room.FindItem("key")->SetVisible(false);
    // ItemC 5 covers the cup, the pen and the watch and leaves two shells. The watch lies only in
    // the drawer and must be external. The desk has to be started before a close-up is opened, as
    // the close-up looks for its parent itself.
    desk = Make(
        "{ Name = 'l', Item = 'cup', IsStatic = true }, { Name = 'l', Item = 'pen', IsStatic = true },"
        " { Name = 'l', Item = 'watch', IsExternal = true }, { Name = 'l', Item = 'shells', IsGroup = true }",
        "{ Name = 'desk', Type = 'ho_normal', ItemList = 'l', ItemC = 5 },"
        " { Name = 'drawer', Type = 'ho_slave', CompletedMessage = 'MSG_EMPTY' },"
        " { Name = 'drawer_open', Type = 'ho_slave', Parameters = 'DontCloseEmpty' }");
    ASSERT_NE(desk, nullptr);
    desk->Start();
  }
  void TearDown() override {
    // A test may already have destroyed the desk, hence the check. It is stopped and released
    // before the base fixture is torn down.
    if (desk) desk->Stop();
    desk.reset();
    HOListTest::TearDown();
  }
  // The close-up is given neither a UI nor a parent. The one it finds by itself, the other stays
  // with the desk, so lines in `shown` remain those of the desk's list.
  std::unique_ptr<hom::HOMMinigameHOSlave> Open(const char* name = "drawer") {
    auto* made = hom::HOMMinigameFactory::Instance().Create("ho_slave", Record(name), &drawer, nullptr);
    return std::unique_ptr<hom::HOMMinigameHOSlave>(dynamic_cast<hom::HOMMinigameHOSlave*>(made));
  }
  int32_t ClickIn(hom::HOMMinigameBase& game, const std::string& name) {
    hom::HOMGameItem click(nullptr, drawer.FindItem(name));
    return game.OnItemClick(&click);
  }
  minigame_base_test::AreaRoom drawer;
  std::unique_ptr<hom::HOMMinigameHO> desk;
};

TEST_F(SlaveListTest, TheCloseUpListsWhatTheParentWantsAndAFindTicksTheParentAtOnce) {
  ASSERT_EQ(Entries(*desk), (std::vector<std::string>{"cup", "pen", "watch(external)", "shells 2/3"}));
  auto slave = Open();
  ASSERT_NE(slave, nullptr);
  EXPECT_EQ(slave->GetParent(), desk.get());
  // The parent's group does not come across as a group: its member in the drawer becomes a plain
  // entry. An object is wanted if it matches an open external entry or belongs to a group with
  // members left to find.
  EXPECT_EQ(Entries(*slave), (std::vector<std::string>{"watch", "shell3"})) << "the note and the key are not wanted";
  slave->Start();
  EXPECT_TRUE(drawer.FindItem("key")->Deleted) << "not part of the search";
  EXPECT_FALSE(drawer.FindItem("note")->Deleted) << "it has a script";
  EXPECT_EQ(ClickIn(*slave, "watch"), 1);
  EXPECT_TRUE(desk->items[2]->found) << "the parent's external entry is found at once";
  EXPECT_TRUE(slave->items[0]->found);
  EXPECT_EQ(ClickIn(*slave, "shell3"), 1);
  EXPECT_EQ(desk->groups[0]->found, 1);
  EXPECT_EQ(ClickIn(*slave, "note"), 0) << "the parent's answer: the room runs the script";
  EXPECT_FALSE(slave->closing);
  // The drawer has supplied the watch and one of the two shells. Cup, pen and one more shell
  // complete the desk's list.
  for (const char* name : {"cup", "pen", "shell1"}) ASSERT_EQ(Click(*desk, name), 1) << name;
  EXPECT_TRUE(desk->IsSolved());
  // A find in the parent does not close the close-up by itself. The close-up notices the solved
  // list on its next tick, so `closing` is checked only after one.
  slave->Tick(0.0f);
  EXPECT_TRUE(slave->closing) << "the whole list is found: the close-up closes";
  slave->Stop();
}

TEST_F(SlaveListTest, WhatTheParentFoundStartsFoundAndAParentThatGoesClosesTheCloseUp) {
  ASSERT_EQ(Click(*desk, "shell1"), 1);
  hom::HOMGameItem watch(nullptr, drawer.FindItem("watch"));
  auto first = Open();
  ASSERT_NE(first, nullptr);
  // The find goes into the desk's list, not just into this close-up. It therefore survives when
  // the first close-up is destroyed and is known to the next one.
  ASSERT_EQ(first->OnItemClick(&watch), 1);
  first->Stop();
  first.reset();
  EXPECT_FALSE(drawer.FindItem("watch")->IsVisible()) << "found";
  // The drawer's picture shows it again (the room was loaded anew).
  drawer.FindItem("watch")->SetVisible(true);
  auto slave = Open();
  ASSERT_NE(slave, nullptr);
  ASSERT_EQ(slave->items.size(), 2u);
  EXPECT_TRUE(slave->items[0]->found) << "the watch was found in the parent's list";
  EXPECT_FALSE(slave->items[1]->found);
  // The event stands for the parent being taken down. The close-up must drop its pointer and start
  // closing, since the desk may be destroyed right afterwards.
  hom::MinigameRegistry::Instance().Deactivated.Fire(desk.get(), nullptr);
  EXPECT_TRUE(slave->closing);
  EXPECT_EQ(slave->GetParent(), nullptr);
  EXPECT_EQ(ClickIn(*slave, "shell3"), 3) << "alone no list shows its entries: refused";
  EXPECT_FALSE(slave->items[1]->found);
}

TEST_F(SlaveListTest, ACloseUpWithNothingWantedOrNoParentFailsItsSetUp) {
  // shell1 and shell2 complete the group, so shell3 is no longer wanted. The watch is still open
  // in the desk's list but is hidden in the drawer, which leaves the close-up without a single
  // entry.
  for (const char* name : {"cup", "pen", "shell1", "shell2"}) ASSERT_EQ(Click(*desk, name), 1) << name;
  drawer.FindItem("watch")->SetVisible(false);
  drawer.FindItem("shell3")->SetVisible(false);
  {
    testing_util::LogCapture log;
    auto slave = Open();
    ASSERT_NE(slave, nullptr);
    EXPECT_TRUE(slave->setupFailed);
    EXPECT_TRUE(
        log.Contains("Warning: ho_slave minigame drawer does not contain any items required by parent desk !!!"));
    auto open = Open("drawer_open");
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->setupFailed) << "DontCloseEmpty";
    // With DontCloseEmpty an empty close-up counts as properly set up, but having nothing to find
    // must not make it finished.
    EXPECT_FALSE(open->CheckFinished());
  }
  desk->Stop();
  desk.reset();
  testing_util::LogCapture log;
  auto orphan = Open();
  ASSERT_NE(orphan, nullptr);
  EXPECT_TRUE(log.Contains("ho_slave minigame could not find a valid parent!!!"));
  EXPECT_TRUE(orphan->setupFailed);
}

// The desk's external watch lies only in the drawer: while the drawer's list
// plays over the desk, the shown list finds the watch there when the policy
// has it follow the playing list's room, and calls it out of reach when the
// list looks at its own room alone.
TEST_F(SlaveListTest, TheShownListLooksForAnExternalEntryInThePlayingCloseUpOnlyWhenThePolicySaysSo) {
  // The colour is taken from the policy and not written out, so the check follows whatever the
  // policy uses for entries out of reach.
  const auto unavailable = static_cast<int32_t>(policy.GetUnavailableColour());
  for (const bool ownerRoom : {false, true}) {
    SCOPED_TRACE(ownerRoom ? "the list follows the close-up" : "the list keeps to its room");
    policy.ownerRoom = ownerRoom;
    auto slave = Open();
    ASSERT_NE(slave, nullptr);
    slave->Start();
    const auto watch = std::find_if(ui_->shown.begin(), ui_->shown.end(),
                                    [](const hom::HOListEntry& e) { return e.name == "watch"; });
    ASSERT_NE(watch, ui_->shown.end());
    // Both sides are booleans: the watch must be dimmed exactly when the list keeps to its own
    // room. With `ownerRoom` true the lookup goes to the drawer and finds the object there.
    EXPECT_EQ(watch->color == unavailable, !ownerRoom);
    const auto cup = std::find_if(ui_->shown.begin(), ui_->shown.end(),
                                  [](const hom::HOListEntry& e) { return e.name == "cup"; });
    ASSERT_NE(cup, ui_->shown.end());
    EXPECT_NE(cup->color, unavailable) << "the desk's own objects either way";
    slave->Stop();
  }
}

// ---- the sequence kind

class SequenceTest : public HOListTest {
 protected:
  std::unique_ptr<hom::HOMMinigameHOSequence> MakeSequence(const std::string& parameters) {
    Write("infos/itemlist.lua",
          "ItemList = { { Name = 'l', Item = 'key', IsStatic = true }, { Name = 'l', Item = 'cup', IsStatic = true },"
          " { Name = 'l', Item = 'shells', IsGroup = true }, { Name = 'l', Item = 'pen', IsStatic = true } }");
    hom::ItemListData::Instance()->Load();
    // ItemC counts the reward too: 6 minus key, cup, pen and the note leaves two shells for the
    // group. That makes five entries in all, with the group as one of them.
    Minigames("{ Name = 'seq', Type = 'ho_sequence', ItemList = 'l', ItemC = 6, RewardItem = 'note', Parameters = '" +
              parameters + "' }");
    auto* made = hom::HOMMinigameFactory::Instance().Create("ho_sequence", Record("seq"), &room, nullptr);
    auto list = std::unique_ptr<hom::HOMMinigameHOSequence>(dynamic_cast<hom::HOMMinigameHOSequence*>(made));
    if (list) list->SetUI(ui_.get());
    return list;
  }
  // The name of the one active entry, or empty.
  static std::string Active(hom::HOMMinigameHOSequence& list) {
    if (list.active.size() != 1) return std::string();
    const auto& record = list.active.front();
    if (record.group) return record.group->group->name;
    return record.picked->item ? record.picked->item->Name : record.picked->record->name;
  }
};

TEST_F(SequenceTest, WithOrderedSetTheEntriesComeInTheItemListsOrderAndAGroupStaysUntilComplete) {
  auto list = MakeSequence("OrderedSet");
  ASSERT_NE(list, nullptr);
  list->Start();
  std::vector<std::string> asked;
  // A complete run takes six clicks. The limit of ten ends the loop if an entry never completes,
  // and the comparison of `asked` then fails instead of the test hanging.
  for (int step = 0; step < 10 && !list->IsSolved(); ++step) {
    const std::string name = Active(*list);
    ASSERT_FALSE(name.empty());
    asked.push_back(name);
    ASSERT_EQ(ui_->shown.size(), 1u) << "only the active entry is shown";
    EXPECT_EQ(ui_->shown[0].name, name);
    if (name == "shells") {
      EXPECT_EQ(Click(*list, "pen"), 3) << "a listed object that is not asked for yet";
      // The next shell is derived from the group's counter: found 0 gives shell1, found 1 gives
      // shell2. The step ends without moving on, so "shells" is noted twice, once for each member.
      ASSERT_EQ(Click(*list, "shell" + std::to_string(list->active.front().group->found + 1)), 1);
      continue;
    }
    ASSERT_EQ(Click(*list, name), 1);
  }
  EXPECT_EQ(asked, (std::vector<std::string>{"key", "cup", "shells", "shells", "pen", "note"}))
      << "the reward has no row: it comes last";
  EXPECT_TRUE(list->IsSolved());
  list->Stop();
}

TEST_F(SequenceTest, WithoutOrderedSetTheNextEntryIsDrawnAtRandom) {
  std::set<std::string> first;
  for (unsigned seed = 0; seed < 40; ++seed) {
    std::srand(seed);
    auto list = MakeSequence("");
    ASSERT_NE(list, nullptr);
    // The first active entry is read without calling Start, since it is drawn when the list is
    // made. Each seed therefore needs a new list, and the seed must be set before it.
    first.insert(Active(*list));
  }
  EXPECT_GE(first.size(), 3u);
}

TEST_F(SequenceTest, ProgressCountsWhatLeftThePoolAndTheActiveGroupsMembers) {
  auto list = MakeSequence("OrderedSet");
  ASSERT_NE(list, nullptr);
  list->Start();
  int32_t done = -1;
  int32_t total = -1;
  EXPECT_FLOAT_EQ(list->GetProgress(&done, &total), 0.0f);
  // Progress counts entries and not finds, so the two shells are one step and the total is 5. Key
  // and cup give 2 / 5 = 0.4, and the members of the active group are reported separately by
  // GetSubProgress: one of two is 0.5.
  EXPECT_EQ(total, 5);
  ASSERT_EQ(Click(*list, "key"), 1);
  ASSERT_EQ(Click(*list, "cup"), 1);
  EXPECT_FLOAT_EQ(list->GetProgress(&done, &total), 0.4f);
  EXPECT_EQ(done, 2);
  ASSERT_EQ(Click(*list, "shell1"), 1);
  float fraction = -1.0f;
  int32_t found = 0;
  int32_t needed = 0;
  EXPECT_TRUE(list->GetSubProgress("", fraction, &found, &needed));
  EXPECT_EQ(needed, 2);
  EXPECT_EQ(found, 1);
  EXPECT_FLOAT_EQ(fraction, 0.5f);
  minigame_base_test::Take();
  list->Solve();
  EXPECT_TRUE(list->IsSolved());
  // rfind with position 0 matches only at the start of the line, so this asks whether a line
  // begins with "found". Unlike the plain list, the sequence solves itself without a notice for
  // each object.
  for (const std::string& line : minigame_base_test::Take())
    EXPECT_EQ(line.rfind("found", 0), std::string::npos) << "solved without found effects: " << line;
  ASSERT_EQ(ui_->shown.size(), 1u);
  EXPECT_TRUE(ui_->shown[0].found) << "the shown list is refreshed";
  list->Stop();
}

// ---- external groups

class ExtGroupsTest : public HOListTest {
 protected:
  std::unique_ptr<hom::HOMMinigameHO> MakeExt(const std::string& rows, int32_t itemC) {
    // This overwrites the groups of the base fixture and adds 'tools', to which no object of the
    // room belongs. Groups, item list and minigames are all loaded before Create, because the
    // set-up reads them at once.
    Write("infos/groups.lua", "Groups = { { Name = 'shells' }, { Name = 'treasure' }, { Name = 'tools' } }");
    hom::ItemGroupData::Instance()->Load();
    Write("infos/itemlist.lua", "ItemList = { " + rows + " }");
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'ext', Type = 'ho_extgroups', ItemList = 'l', ItemC = " + std::to_string(itemC) + " }");
    auto* made = hom::HOMMinigameFactory::Instance().Create("ho_extgroups", Record("ext"), &room, nullptr);
    auto list = std::unique_ptr<hom::HOMMinigameHO>(dynamic_cast<hom::HOMMinigameHO*>(made));
    if (list) list->SetUI(ui_.get());
    return list;
  }
};

TEST_F(ExtGroupsTest, TheListIsTheItemListsGroupsAndTheirSizesAreCheckedAgainstItemC) {
  // Three rows are usable and ask for 2 + 2 + 2 = 6 objects. The others are each refused for a
  // different reason: not a group, not in the groups table, or without GroupC. The repeated shells
  // row leaves the first one in force.
  const std::string rows =
      "{ Name = 'l', Item = 'shells', IsGroup = true, GroupC = 2 }, { Name = 'l', Item = 'treasure', IsGroup = true,"
      " GroupC = 2 }, { Name = 'l', Item = 'tools', IsGroup = true, GroupC = 2, HideIfUnused = true },"
      " { Name = 'l', Item = 'cup' }, { Name = 'l', Item = 'gems', IsGroup = true, GroupC = 2 },"
      " { Name = 'l', Item = 'shells', IsGroup = true }";
  {
    testing_util::LogCapture log;
    auto list = MakeExt(rows, 6);
    ASSERT_NE(list, nullptr);
    // 'tools' reads 2/2 although the room holds no such object. For this kind the available number
    // is not a mere count of the room's members, since objects may come from elsewhere.
    EXPECT_EQ(Entries(*list), (std::vector<std::string>{"shells 2/5", "treasure 2/2", "tools 2/2"}));
    EXPECT_FALSE(log.Contains("wants to find"));
    EXPECT_TRUE(log.Contains("Warning! Non-group entry cup found in itemlist for ho_extgroups variant!!! Ignoring..."));
    EXPECT_TRUE(log.Contains("Warning: group gems does not exist in groups data!!!"));
    EXPECT_TRUE(log.Contains("Warning: must specify GroupC for group shells !!!"));
    EXPECT_TRUE(log.Contains("Note: ho_extgroups ignores HideIfUnused for tools and assumes unbound groups."));
  }
  testing_util::LogCapture log;
  // The same rows with an ItemC of 5 no longer add up. The difference is only noted: GroupC keeps
  // deciding the sizes, and ItemC does not trim them.
  auto list = MakeExt(rows, 5);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(log.Contains("Note: Minigame ext wants to find 5 items, but its ItemList provides 6 items"));
}

TEST_F(ExtGroupsTest, ALineIsDimmedWhileTheRoomHoldsFewerMembersThanAreLeftToFind) {
  Items("{ Name = 'cup', IsVisible = true, Group = 'tools' }, { Name = 'pen', IsVisible = true }");
  // The table above was loaded after the room's objects were made, so their records have to be
  // linked again. Only then does the cup belong to 'tools'.
  for (hom::HOMItem* item : room.GetItems().items) item->Info = hom::ItemData::Instance()->Find(item->Name);
  auto list = MakeExt("{ Name = 'l', Item = 'tools', IsGroup = true, GroupC = 3 }", 3);
  ASSERT_NE(list, nullptr);
  list->Start();
  ASSERT_EQ(ui_->shown.size(), 1u);
  EXPECT_EQ(ui_->shown[0].color, static_cast<int32_t>(0xFFBFBF00u)) << "one in the room, three to find";
  // With two of three counted as found, one is left and the room holds one, so the line is no
  // longer dimmed. The counter is set directly, which is why UpdateUI has to be called by hand.
  list->groups[0]->found = 2;  // two found elsewhere
  list->UpdateUI();
  EXPECT_EQ(ui_->shown[0].color, -1);
  list->Stop();
}

TEST_F(ExtGroupsTest, AnExtGroupsListWithoutUsableRowsIsNeverWon) {
  auto list = MakeExt("{ Name = 'l', Item = 'cup' }", 1);
  ASSERT_NE(list, nullptr);
  // The only row is not a group and is ignored, so there is nothing to find. As with the plain
  // list, the failed set-up is what keeps an empty list from counting as finished.
  EXPECT_TRUE(list->setupFailed);
  EXPECT_FALSE(list->CheckFinished());
}

}  // namespace
