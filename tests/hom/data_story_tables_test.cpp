// The story's tables: goals and global hints; chapters with the walk that
// finds the current one, the journal, story summaries and help.

#include <gtest/gtest.h>

#include "data_fixture.h"
#include "hom/data/chapter_data.h"
#include "hom/data/goal_data.h"

namespace {

using data_test::KeywordStore;
using testing_util::LogCapture;
using testing_util::TempDir;

using StoryTables = data_test::TableTest;

// ---- goals

TEST_F(StoryTables, GoalsGatherIntoSetsInTheOrderTheirGroupsFirstAppear) {
  // The groups first appear as intro, garden, study, which gives them the indexes 0, 1 and 2
  // although intro gets its second goal later. The entry with an empty group and the one without a
  // Name are dropped, so "nameless" makes no set.
  Write("infos/goals.lua", R"(Goals = {
    { GroupName = "intro", Name = "find_key", Difficulty = "HARD", CheckpointStart = "cp1; cp2" },
    { GroupName = "garden", Name = "dig", Difficulty = "nightmare", IncludeKeywords = "a, b|c", ExcludeKeywords = "d" },
    { GroupName = "intro", Name = "open_door" },
    { GroupName = "", Name = "orphan" },
    { GroupName = "study", Name = "find_key", Difficulty = "medium" },
    { GroupName = "nameless" },
  })");
  LogCapture log;
  hom::GoalData& goals = *hom::GoalData::Instance();
  ASSERT_EQ(goals.Count(), 3);
  const hom::GoalSet* intro = goals.Find("INTRO");
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->index, 0);
  EXPECT_EQ(goals.Find("garden")->index, 1);
  EXPECT_EQ(goals.Find("study")->index, 2);
  // The index stored in a set is also its place for GetAt.
  EXPECT_EQ(goals.GetAt(2), goals.Find("study"));
  ASSERT_EQ(intro->goals.size(), 2u);
  EXPECT_EQ(intro->goals[0]->name, "find_key");
  EXPECT_EQ(intro->goals[1]->name, "open_door");

  // Difficulty: a known name any case, an unknown one easy, none every difficulty.
  EXPECT_EQ(intro->goals[0]->difficulty, 2);
  EXPECT_EQ(goals.Find("garden")->goals[0]->difficulty, 0);
  EXPECT_EQ(intro->goals[1]->difficulty, hom::GoalInfo::kEveryDifficulty);

  // Two goals of one name both stay in their sets; the name finds the first.
  EXPECT_EQ(goals.FindGoal("FIND_KEY"), intro->goals[0].get());
  EXPECT_EQ(goals.Find("study")->goals[0]->difficulty, 1);
  EXPECT_FALSE(log.Contains("Duplicate"));
  EXPECT_EQ(goals.FindGoal("orphan"), nullptr);

  EXPECT_EQ(intro->goals[0]->checkpointStart, (std::vector<std::string>{"cp1", "cp2"}));
  EXPECT_TRUE(intro->goals[0]->usesCheckpoints);
  EXPECT_FALSE(intro->goals[1]->usesCheckpoints);
  // One goal with checkpoints is enough to turn the flag on for the whole table.
  EXPECT_TRUE(goals.UsesCheckpoints());
  // A keyword list may mix separators: "a, b|c" splits at both the comma and the bar.
  EXPECT_EQ(goals.Find("garden")->goals[0]->includeKeywords, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(intro->goals[0]->state, hom::GoalInfo::kWaiting);
  EXPECT_TRUE(intro->enabled);
}

TEST_F(StoryTables, GoalsWithoutCheckpointsLeaveTheTableFlagOff) {
  // CheckpointDone is present but holds only a separator and blanks. The list comes out empty, so
  // it must not count as using checkpoints.
  Write("infos/goals.lua", "Goals = { { GroupName = 'g', Name = 'a', CheckpointDone = ' , ' } }");
  EXPECT_FALSE(hom::GoalData::Instance()->UsesCheckpoints());
}

// ---- global hints

TEST_F(StoryTables, GlobalHintsKeepFileOrderAndTheirPositionAmongAllEntries) {
  // Positions count from 0 over all six entries, including the stray text at 1, the entry without
  // a Hint at 2 and the repeated FIRST at 4. Those three make no hint, which leaves first, second
  // and third at 0, 3 and 5.
  Write("infos/globalhints.lua", R"(GlobalHints = {
    { Hint = "first", IncludeKeywords = "a;b", ActionRooms = "hall | study" },
    "a stray text",
    { Item = "no_name" },
    { Hint = "second", Checkpoint = "cp" },
    { Hint = "FIRST" },
    { Hint = "third", Chapter = "one", Version = "demo", Condition = "x", ActiveHint = "ah", Actions = "act" },
  })");
  hom::GlobalHintData& hints = *hom::GlobalHintData::Instance();
  ASSERT_EQ(hints.GetHintCount(), 3);
  // Two numberings are in play: GetHintAt takes the place among the kept hints, while index is the
  // position in the file. Place 2 has index 5.
  EXPECT_EQ(hints.GetHintAt(0)->hint, "first");
  EXPECT_EQ(hints.GetHintAt(0)->index, 0);
  EXPECT_EQ(hints.GetHintAt(1)->hint, "second");
  EXPECT_EQ(hints.GetHintAt(1)->index, 3) << "a hint after a non-table entry keeps its position in the file";
  EXPECT_EQ(hints.GetHintAt(2)->index, 5);
  EXPECT_EQ(hints.GetHintAt(2)->chapter, "one");
  EXPECT_EQ(hints.GetHintAt(0)->actionRooms, (std::vector<std::string>{"hall", "study"}));
  // Places outside the kept hints give null on both sides, so callers may probe without checking
  // the count first.
  EXPECT_EQ(hints.GetHintAt(-1), nullptr);
  EXPECT_EQ(hints.GetHintAt(3), nullptr);
  EXPECT_TRUE(hints.UsesCheckpoints());

  EXPECT_EQ(hints.GetCurrentHint(), 0);
  EXPECT_EQ(hints.SetCurrentHint(2), 2);
  EXPECT_EQ(hints.GetCurrentHint(), 2);
  // The argument comes back even when it is refused, so the result does not tell whether the hint
  // changed. 5 is a file index in use here, but the current hint is a place among three, so it is
  // out of range.
  EXPECT_EQ(hints.SetCurrentHint(5), 5);
  EXPECT_EQ(hints.GetCurrentHint(), 2) << "an index past the hints changes nothing";
  hints.SetCurrentHint(-1);
  EXPECT_EQ(hints.GetCurrentHint(), 2);
}

TEST_F(StoryTables, AnEmptyHintTableHasNoCurrentHint) {
  Write("infos/globalhints.lua", "GlobalHints = {}");
  hom::GlobalHintData& hints = *hom::GlobalHintData::Instance();
  EXPECT_EQ(hints.GetHintAt(0), nullptr);
  EXPECT_EQ(hints.SetCurrentHint(0), 0);
  // The current hint reads 0 even in an empty table, where GetHintAt(0) is null. Test the hint
  // itself, not the number, to learn whether there is one.
  EXPECT_EQ(hints.GetCurrentHint(), 0);
  EXPECT_FALSE(hints.UsesCheckpoints());
}

// ---- chapters

class ChapterWalk : public StoryTables {
 protected:
  // Only the file is written here; the record store is left to each test, because whether one
  // exists is part of what they check.
  void SetUp() override {
    StoryTables::SetUp();
    // A and B share a group written in two cases, C and D have none. B has no keywords, so it
    // never stops the walk. The number in brackets is the least count a keyword needs, and k4[0]
    // still asks for one.
    Write("infos/chapters.lua", R"(Chapters = {
      { Name = "A", Keywords = "k1", Group = "act1", GainItems = "coin[3] | key", UsedItems = "map, rope | " },
      { Name = "B", Group = "ACT1" },
      { Name = "C", Keywords = "k3[2]", IsCE = true, Room = "attic" },
      { Name = "D", Keywords = "k4[0], k5", IsCE = 1 },
    })");
  }
  // Folder for the record stores that the tests create.
  TempDir folder_;
};

TEST_F(ChapterWalk, WithoutARecordStoreNoChapterIsCurrent) {
  const hom::ChapterData& chapters = *hom::ChapterData::Instance();
  EXPECT_EQ(chapters.GetCurrentChapter(), nullptr);
  // With no current chapter the answer is false even for the first chapter and with the group test
  // on.
  EXPECT_FALSE(chapters.IsCurrentChapter("A", true));
}

TEST_F(ChapterWalk, TheWalkStopsAtTheFirstChapterNotReached) {
  KeywordStore store(folder_.Path());
  const hom::ChapterData& chapters = *hom::ChapterData::Instance();
  // The current chapter is the last one passed before the walk stops. With k1 at 1 and k3 at 1, A
  // and B pass and C stops the walk, so B is current. If A itself stops it, nothing has passed and
  // A is taken all the same.
  const struct {
    const char* keywords;
    const char* current;
  } cases[] = {
      {"", "A"},                       // the first chapter stops the walk: still the first
      {"k1[1], k3[1]", "B"},           // A passed, B has no keywords, C needs k3 at 2
      {"k1[1], k3[2]", "C"},           // D needs k4 (at least 1) and k5
      {"k1[1], k3[2], k4[1], k5", "D"},  // every chapter passed: the last
      {"k1[0], k3[2], k4, k5", "A"},   // A not reached: the later ones do not count
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keywords);
    // Set adds to what is held, so without clearing, k3 at 2 from one row would carry over into
    // the next.
    store.GetKeywords().ClearAll(true);
    store.Set(c.keywords);
    ASSERT_NE(chapters.GetCurrentChapter(), nullptr);
    EXPECT_EQ(chapters.GetCurrentChapter()->name, c.current);
  }
}

TEST_F(ChapterWalk, TheChapterNamedByTheStringDataWinsOverKeywords) {
  KeywordStore store(folder_.Path());
  const hom::ChapterData& chapters = *hom::ChapterData::Instance();
  // The name is matched in any case and needs no keyword: C is current here although k1 and k3 are
  // not set.
  store.GetStringData().SetString("chapter_info", "current", "c");
  EXPECT_EQ(chapters.GetCurrentChapter()->name, "C");
  store.GetStringData().SetString("chapter_info", "current", "epilogue");
  EXPECT_EQ(chapters.GetCurrentChapter()->name, "A") << "a name that is no chapter leaves it to the keywords";
}

TEST_F(ChapterWalk, CurrentAndSameGroupTests) {
  KeywordStore store(folder_.Path());
  const hom::ChapterData& chapters = *hom::ChapterData::Instance();
  // A bare k1 is enough for A, B asks for nothing, and C lacks k3.
  store.Set("k1");  // B is current
  EXPECT_TRUE(chapters.IsCurrentChapter("b", false));
  EXPECT_FALSE(chapters.IsCurrentChapter("A", false));
  EXPECT_TRUE(chapters.IsCurrentChapter("A", true)) << "A shares B's group (any case)";
  EXPECT_FALSE(chapters.IsCurrentChapter("C", true)) << "C has no group";
  // An unknown chapter name is simply not current; it matches no group either.
  EXPECT_FALSE(chapters.IsCurrentChapter("Z", true));
  EXPECT_TRUE(chapters.IsSameChapterGroup("A", "B"));
  EXPECT_TRUE(chapters.IsSameChapterGroup("C", "D")) << "two chapters without a group count as one group";
  EXPECT_FALSE(chapters.IsSameChapterGroup("A", "C"));
  EXPECT_FALSE(chapters.IsSameChapterGroup("A", "Z"));
}

TEST_F(ChapterWalk, FieldsStartChaptersAndOrder) {
  const hom::ChapterData& chapters = *hom::ChapterData::Instance();
  ASSERT_EQ(chapters.GetChapterCount(), 4);
  const hom::ChapterInfo* a = chapters.GetChapterAt(0);
  ASSERT_EQ(a->gainItems.size(), 2u);
  EXPECT_EQ(a->gainItems[0].name, "coin");
  EXPECT_EQ(a->gainItems[0].count, 3);
  EXPECT_EQ(a->gainItems[1].name, "key");
  // The list is split at commas and bars alike, and the trailing bar adds no empty name.
  EXPECT_EQ(a->usedItems, (std::vector<std::string>{"map", "rope"}));
  // 0 stands for no group, so a named group must not hash to 0. The hash ignores case: act1 and
  // ACT1 give the same value.
  EXPECT_NE(a->groupHash, 0u);
  EXPECT_EQ(a->groupHash, chapters.GetChapterAt(1)->groupHash);
  EXPECT_EQ(chapters.GetChapterAt(2)->groupHash, 0u);
  EXPECT_EQ(chapters.GetChapterAt(3)->index, 3);
  EXPECT_EQ(chapters.GetChapterAt(4), nullptr);
  EXPECT_EQ(chapters.GetStartChapter(false)->name, "A");
  // True asks for the first chapter marked IsCE, which is C at place 2; false gives the first one
  // without the mark.
  EXPECT_EQ(chapters.GetStartChapter(true)->name, "C");
}

TEST_F(StoryTables, ARefusedChapterDoesNotTakeAPlaceInTheOrder) {
  Write("infos/chapters.lua", "Chapters = { { Name = 'one' }, { Name = 'ONE' }, { Desc = 'x' }, { Name = 'two' } }");
  const hom::ChapterData& chapters = *hom::ChapterData::Instance();
  ASSERT_EQ(chapters.GetChapterCount(), 2);
  EXPECT_EQ(chapters.GetChapterAt(1)->name, "two");
  // The index counts kept chapters, unlike that of the hints: "two" is fourth in the file but gets
  // 1, because ONE repeats a name and the next entry has none.
  EXPECT_EQ(chapters.GetChapterAt(1)->index, 1);
  // No chapter here is marked IsCE, so there is no start chapter of that sort and callers must
  // expect null.
  EXPECT_EQ(chapters.GetStartChapter(true), nullptr);
}

// ---- journal, story summaries, help

TEST_F(StoryTables, JournalEntriesGatherPagesUnderTheFirstEntrysTypeAndGroup) {
  Write("infos/journal.lua", R"(Journal = {
    { ID = "arrival", Type = "diary", Group = "act1", Title = "t1", Body = "b1", Layout = "diary_page" },
    { ID = "clue", Type = "clue", Title = "c1", Layout = "clue_page", Image = "img", Caption = "cap", CustomData = "cd" },
    { Title = "nameless", Layout = "lost_page" },
    { ID = "ARRIVAL", Type = "note", Group = "act2", Title = "t2", Layout = "DIARY_PAGE" },
    { ID = "arrival", Title = "t3", Layout = "diary_page" },
  })");
  const hom::JournalData& journal = *hom::JournalData::Instance();
  ASSERT_EQ(journal.Count(), 2);
  const hom::JournalInfo* arrival = journal.Find("Arrival");
  ASSERT_NE(arrival, nullptr);
  // The first entry of an ID settles type and group; the later "note" and "act2" are ignored,
  // while the page that came with them is still added.
  EXPECT_EQ(arrival->type, "diary");
  EXPECT_EQ(arrival->group, "act1");
  // Pages keep file order: the entries at 0, 3 and 4 become pages 0, 1 and 2, since IDs match in
  // any case.
  ASSERT_EQ(arrival->pages.size(), 3u);
  EXPECT_EQ(arrival->pages[1].title, "t2");
  EXPECT_EQ(arrival->pages[2].title, "t3");
  const hom::JournalPage& clue = journal.Find("clue")->pages[0];
  EXPECT_EQ(clue.image, "img");
  EXPECT_EQ(clue.caption, "cap");
  EXPECT_EQ(clue.customData, "cd");
  // Layouts in order of first use; an entry without ID adds nothing.
  EXPECT_EQ(journal.GetLayouts(), (std::vector<std::string>{"diary_page", "clue_page", "DIARY_PAGE"}));
}

TEST_F(StoryTables, StorySummariesGatherTextsUnderTheFirstEntrysImageAndTitle) {
  Write("infos/story_summary.lua", R"(StorySummary = {
    { Name = "act1", Image = "i1", Title = "t1", Text = "one" },
    { Name = "ACT1", Image = "i2", Title = "t2", Text = "two" },
    { Text = "lost" },
    { Name = "act1", Text = "three" },
  })");
  const hom::StorySummaryInfo* summary = hom::StorySummaryData::Instance()->Find("act1");
  ASSERT_NE(summary, nullptr);
  // All three named entries fall into one record; the text without a Name belongs to none and is
  // left out.
  EXPECT_EQ(hom::StorySummaryData::Instance()->Count(), 1);
  EXPECT_EQ(summary->image, "i1");
  EXPECT_EQ(summary->title, "t1");
  EXPECT_EQ(summary->texts, (std::vector<std::string>{"one", "two", "three"}));
}

TEST_F(StoryTables, HelpPagesGatherUnderTheirTitleAndKeepTheirFilePosition) {
  Write("infos/help.lua", R"(Help = {
    { Title = "basics", Text = "b1", Image = "i1", Layout = "picture" },
    { Text = "no title" },
    { Title = "inventory", Text = "v1", Layout = "text" },
    { Title = "BASICS", Text = "b2", Layout = "ignored" },
    { Title = "hints", Text = "h1", Layout = "picture" },
    { Title = "empty_layout" },
  })");
  const hom::HelpData& help = *hom::HelpData::Instance();
  ASSERT_EQ(help.GetSetCount(), 4);
  // The first page of a title sits in first and only the later ones in pages, so a set has
  // pages.size() + 1 pages. For basics, b1 is in first and b2 is pages[0].
  const hom::HelpInfoSet* basics = help.GetSetAt(0);
  EXPECT_EQ(basics->first.text, "b1");
  EXPECT_EQ(basics->first.image, "i1");
  EXPECT_EQ(basics->first.index, 0);
  EXPECT_EQ(basics->layout, "picture");
  ASSERT_EQ(basics->pages.size(), 1u);
  EXPECT_EQ(basics->pages[0].text, "b2");
  EXPECT_EQ(basics->pages[0].index, 3);
  EXPECT_EQ(help.GetSetAt(1)->first.index, 2) << "the entry without a title still counts its position";
  // GetSetAt counts sets, not file entries: hints is the fifth entry but the third set.
  EXPECT_EQ(help.GetSetAt(2), help.Find("HINTS"));
  EXPECT_EQ(help.GetSetAt(4), nullptr);
  // Only the first page of a set gives its layout, so "ignored" does not appear. A repeated layout
  // is listed once, and the set without one adds no empty name.
  EXPECT_EQ(help.GetLayouts(), (std::vector<std::string>{"picture", "text"}));
}

}  // namespace
