// The map tables: which map is shown (sub-game, chapter, keywords, the one
// default), the areas of a map and the lookups by room and item, and the
// map tasks' progress and open work from keywords, a global hint and the
// checkpoints reached.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "data_fixture.h"
#include "dialog/checkpoint.h"
#include "hom/core/hom_progress_hooks.h"
#include "hom/data/chapter_data.h"
#include "hom/data/goal_data.h"
#include "hom/data/map_data.h"

namespace map_tables_test {

using data_test::KeywordStore;
using testing_util::LogCapture;

// The checkpoints of the story: reached ones are remembered for the
// store's current profile.
class Checkpoints : public checkpoint::CheckpointManager {
 public:
  int CurrentProfileIndex() const override { return 0; }
  void OnReached(checkpoint::CheckpointInfo*) override {}
};

// The framework's checkpoint manager as the map tasks reach it.
class Hooks : public hom::HOMProgressHooks {
 public:
  // Null until Story() sets it, and set back to null by a test to show that nothing counts without
  // a manager.
  checkpoint::CheckpointManager* manager = nullptr;
  checkpoint::CheckpointManager* Checkpoints() override { return manager; }
};

class MapTables : public data_test::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // The checkpoint table is a process-wide singleton, so it is dropped before and after each
    // test; otherwise rows from one test's Story() could reach the next.
    checkpoint::CheckpointData::Destroy();
    hom::HOMProgressHooks::Install(&hooks_);
  }
  void TearDown() override {
    // The hooks are a member of the fixture, so they must be uninstalled before it is destroyed,
    // or the global registration would point at a dead object.
    hom::HOMProgressHooks::Uninstall(&hooks_);
    checkpoint::CheckpointData::Destroy();
    TableTest::TearDown();
  }
  // Two chapters, each the group of its checkpoints: "two" is current once
  // the keyword "second" is set.
  void Chapters() {
    Write("infos/chapters.lua", R"(Chapters = { { Name = "one" }, { Name = "two", Keywords = "second" } })");
  }
  // The rows go between the braces as they are, so the caller supplies the commas. The file is
  // written first, then the manager is unbuilt before its old table is destroyed, and Refresh
  // comes last, when the new table exists.
  void Story(const std::string& rows) {
    Write("infos/checkpoints.lua", "Checkpoints = {\n" + rows + "}\n");
    checkpoints_.Unbuild();
    checkpoint::CheckpointData::Destroy();
    checkpoint::CheckpointData::Instance();
    checkpoints_.Refresh(true);
    hooks_.manager = &checkpoints_;
  }
  // A failed ASSERT only returns from this helper, not from the test, which is why callers wrap it
  // in ASSERT_NO_FATAL_FAILURE.
  void Reach(const char* name) { ASSERT_TRUE(checkpoints_.TriggerByName(name, false)) << name; }
  // A missing map becomes "(none)", so a failed lookup shows as a text mismatch instead of a null
  // dereference.
  static std::string CurrentMap() {
    hom::MapInfo* map = hom::HOMMapData::Instance()->GetCurrentMap();
    return map ? map->name : std::string("(none)");
  }
  static float Progress(const char* area, int32_t* done = nullptr, int32_t* total = nullptr) {
    return hom::HOMMapTaskData::Instance()->GetProgress(area, done, total);
  }
  static bool Open(const char* area) { return hom::HOMMapTaskData::Instance()->HasOpenTask(area); }

  testing_util::TempDir folder_;
  Hooks hooks_;
  Checkpoints checkpoints_;
};

TEST_F(MapTables, TheCurrentMapFollowsSubgameChapterAndKeywordsWithOneDefault) {
  Chapters();
  // The order of the rows matters: both the default and the keyed choice go to the first row that
  // fits.
  Write("infos/maps.lua", R"(Maps = {
    { Name = "no_room" },
    { Name = "other_game", Room = "r0", Subgame = "bonus" },
    { Name = "later", Room = "r1", Chapter = "two" },
    { Name = "later_keyed", Room = "r1", Keywords = "k", Chapter = " two ; three " },
    { Name = "cottage", Room = "r2" },
    { Name = "spare", Room = "r3" },
    { Name = "keyed", Room = "r4", Keywords = "k" },
  })");
  hom::HOMMapData* maps = hom::HOMMapData::Instance();
  EXPECT_EQ(maps->Find("no_room"), nullptr) << "a row without Room is not in the table";
  ASSERT_EQ(maps->GetMaps().size(), 6u);
  EXPECT_EQ(maps->Find("later_keyed")->chapters, (std::vector<std::string>{"two", "three"}));
  // The row "no_room" was dropped, so "other_game" is first, and it is returned even though it
  // belongs to another sub-game.
  EXPECT_EQ(CurrentMap(), "other_game") << "without a record store: the first map of the file";

  // From here on there is a store to answer keywords, so sub-game, chapter and keyword conditions
  // take part in the choice.
  KeywordStore store(folder_.Path());
  {
    // With "k" unset, "cottage" and "spare" are both defaults in chapter one. Each of the two
    // lookups warns once about "spare", which gives the count of 2.
    LogCapture log;
    EXPECT_EQ(CurrentMap(), "cottage") << "the other sub-game's and the later chapter's maps are passed over";
    EXPECT_EQ(CurrentMap(), "cottage");
    EXPECT_EQ(log.Count("Warning!! More than one map is default (has empty Keywords)!! Ignoring entry 'spare' !!"), 2u)
        << "the second default is logged at each lookup";
  }
  // "later_keyed" also asks for "k", but its chapters are two and three while chapter one is
  // current, so "keyed" is the one left.
  store.Set("k");
  EXPECT_EQ(CurrentMap(), "keyed") << "a map whose keywords hold wins over the default";
  // This makes chapter two current. "later_keyed" and "keyed" now both hold, and the earlier row
  // wins.
  store.Set("second");
  EXPECT_EQ(CurrentMap(), "later_keyed") << "in chapter two its keyed map comes first";
  // The [0] clears "k", so both keyed maps fall out; "later" stands before "cottage" and "spare"
  // in the file.
  store.Set("k[0]");
  EXPECT_EQ(CurrentMap(), "later") << "and its default is the first one met";
}

TEST_F(MapTables, AMapOfAChapterNotCurrentIsNeverTheDefault) {
  Chapters();
  Write("infos/maps.lua", R"(Maps = { { Name = "later", Room = "r1", Chapter = "two" } })");
  KeywordStore store(folder_.Path());
  EXPECT_EQ(CurrentMap(), "later") << "nothing chosen: the first map of the file";
  Write("infos/maps.lua", R"(Maps = { { Name = "later", Room = "r1", Chapter = "two" },
                                      { Name = "now", Room = "r2", Chapter = "one" } })");
  // The table was already loaded from the earlier file, so the rewritten one is seen only after a
  // reload.
  hom::HOMMapData::Instance()->Reload();
  EXPECT_EQ(CurrentMap(), "now");
}

TEST_F(MapTables, AreasAreFoundByMapRoomAndItem) {
  // The map names differ in case, the room list mixes separators and blanks, and "desk" and two of
  // the pictures appear in two areas, so that order decides those lookups.
  Write("infos/maparea.lua", R"(MapArea = {
    { Name = "no_item", Map = "cottage" },
    { Name = "no_map", Item = "m0" },
    { Name = "", Map = "cottage", Item = "m1" },
    { Name = "hall", Map = "Cottage", Item = "m_hall", ItemCurrent = "m_hall_here", StartRoom = "hall" },
    { Name = "study", Map = "COTTAGE", Item = "m_study", ItemText = "m_hall_here", ItemTasks = "m_tasks",
      StartRoom = "study, cellar[cellar_open]", Rooms = "desk|  chest ,lamp", Preview = "p_closed,p_open[k]" },
    { Name = "sea", Map = "world", Item = "m_sea", ItemLocked = "m_tasks", Rooms = "desk" },
  })");
  hom::HOMMapAreaData* areas = hom::HOMMapAreaData::Instance();
  ASSERT_EQ(areas->GetAreas().size(), 3u) << "rows without a name, a map or an item are dropped";
  EXPECT_EQ(areas->GetFirstArea()->name, "hall");
  // The index counts kept rows only: "sea" is the sixth row of the file but the third area, hence
  // 2.
  EXPECT_EQ(areas->Find("sea")->index, 2);
  std::vector<hom::MapAreaInfo*> list;
  EXPECT_EQ(areas->GetAreasForMap("cottage", list), 2) << "the map's name in another case is the same map";
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1]->name, "study");
  // The return value counts this call's matches, while the list keeps the two from before and
  // grows to 3.
  EXPECT_EQ(areas->GetAreasForMap("WORLD", list), 1) << "appended";
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(areas->GetAreasForMap("", list), 0);
  EXPECT_EQ(areas->Find("study")->rooms, (std::vector<std::string>{"desk", "chest", "lamp"}));
  EXPECT_EQ(areas->Find("study")->preview.GetDefault(), "p_closed");

  struct Case {
    const char* room;
    const char* area;
  } rooms[] = {{"STUDY", "study"}, {"cellar", "study"}, {"lamp", "study"}, {"desk", "study"},
               {"hall", "hall"},   {"garden", nullptr}, {"", nullptr}};
  // "cellar" is found although nothing sets its condition "cellar_open": every StartRoom
  // alternative counts. "desk" is listed by both "study" and "sea", and the earlier area wins.
  for (const Case& c : rooms) {
    hom::MapAreaInfo* found = areas->FindAreaForRoom(c.room);
    EXPECT_EQ(found ? found->name : std::string(), c.area ? std::string(c.area) : std::string()) << c.room;
  }
  // Item, current, locked, tasks and text pictures, the first area first.
  struct ItemCase {
    const char* item;
    const char* area;
  } items[] = {{"m_hall_here", "hall"}, {"M_TASKS", "study"}, {"m_sea", "sea"}, {"m_none", nullptr}};
  for (const ItemCase& c : items) {
    hom::MapAreaInfo* found = areas->FindAreaByItem(c.item);
    EXPECT_EQ(found ? found->name : std::string(), c.area ? std::string(c.area) : std::string()) << c.item;
  }
}

TEST_F(MapTables, ProgressCountsTheReachedCheckpointsOfTheCurrentChapter) {
  Chapters();
  Story(R"({ Name = "a", Group = "one" }, { Name = "b", Group = "one" }, { Name = "m", Group = "one", IsMilestone = 1 },
           { Name = "c", Group = "two" })");
  Write("infos/maptasks.lua", R"(MapTasks = {
    { Name = "hall", ProgressCheckpoints = "a, b" },
    { Name = "hall", ProgressCheckpoints = "c; x", ActiveKeyword = "lit" },
    { Name = "garden", ProgressCheckpoints = "c" },
    { Name = "", ProgressCheckpoints = "a" },
  })");
  // Starting at 7 proves that both outputs are written even when the result is -1.
  int32_t done = 7, total = 7;
  EXPECT_EQ(Progress("hall", &done, &total), -1.0f) << "without a record store";
  EXPECT_EQ(done, 0);
  EXPECT_EQ(total, 0);
  KeywordStore store(folder_.Path());
  // Story() refreshed the manager before any store existed, so it is refreshed again now that
  // there is one.
  checkpoints_.Refresh(true);
  EXPECT_EQ(Progress("hall", &done, &total), 0.0f);
  EXPECT_EQ(total, 2) << "the inactive task's checkpoints do not count";
  EXPECT_EQ(Progress("garden"), -1.0f) << "no progress checkpoint of the current chapter";
  EXPECT_EQ(Progress("cellar"), -1.0f) << "no tasks";
  ASSERT_NO_FATAL_FAILURE(Reach("a"));
  EXPECT_EQ(Progress("hall", &done, &total), 0.5f);
  EXPECT_EQ(done, 1);
  // This activates the second "hall" row, so the total staying at 2 shows that "c" and "x" are
  // filtered out, not merely inactive.
  store.Set("lit");
  EXPECT_EQ(Progress("hall", &done, &total), 0.5f) << "c belongs to chapter two, x to none";
  EXPECT_EQ(total, 2);
  ASSERT_NO_FATAL_FAILURE(Reach("m"));
  EXPECT_EQ(Progress("hall"), 1.0f) << "a later milestone of the group counts b as reached";
  // "a" and "b" leave the count with their chapter, so "hall" falls from 2 of 2 to 0 of 1, and
  // "garden" goes from -1 to 0.
  store.Set("second");
  EXPECT_EQ(Progress("hall", &done, &total), 0.0f) << "chapter two: only c counts";
  EXPECT_EQ(total, 1);
  EXPECT_EQ(Progress("garden"), 0.0f);
}

TEST_F(MapTables, OpenTasksComeFromCheckpointsProgressAHintOrKeywords) {
  Chapters();
  Story(R"({ Name = "a", Group = "one" }, { Name = "b", Group = "one" }, { Name = "c", Group = "two" })");
  Write("infos/globalhints.lua", R"(GlobalHints = { { Hint = "H1" }, { Hint = "H2" } })");
  // Each area tests one source of open work by itself, except "hinted" and "both", where two
  // conditions must hold together.
  Write("infos/maptasks.lua", R"(MapTasks = {
    { Name = "next", Checkpoint = "b" },
    { Name = "first", Checkpoint = "a" },
    { Name = "elsewhere", Checkpoint = "c" },
    { Name = "progress", ProgressCheckpoints = "a" },
    { Name = "hinted", GlobalHint = "H2", ActiveKeyword = "always" },
    { Name = "keyed", ActiveKeyword = "go", DoneKeyword = "done" },
    { Name = "both", Checkpoint = "c", ActiveKeyword = "go" },
  })");
  EXPECT_FALSE(Open("first")) << "without a record store";
  KeywordStore store(folder_.Path());
  checkpoints_.Refresh(true);
  struct Case {
    const char* area;
    bool open;
  };
  auto check = [&](const char* when, std::vector<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(Open(c.area), c.open) << c.area << " " << when;
  };
  // "a" is the next checkpoint of chapter one, so "first" is open; "b" waits behind it and "c"
  // lies in another chapter.
  check("at the start", {{"first", true},
                         {"next", false},
                         {"elsewhere", false},
                         {"progress", true},
                         {"hinted", false},
                         {"keyed", false},
                         {"both", false},
                         {"nowhere", false}});
  store.Set("go, always");
  // The hint index starts at zero, so 1 selects "H2".
  hom::GlobalHintData::Instance()->SetCurrentHint(1);
  check("with the keywords and the second hint", {{"hinted", true}, {"keyed", true}, {"both", false}});
  // "go" is still set, so "keyed" closes because of its DoneKeyword alone.
  store.Set("done");
  ASSERT_NO_FATAL_FAILURE(Reach("a"));
  check("with a reached", {{"first", false}, {"next", true}, {"progress", false}, {"keyed", false}});
  // "next" was open just before this, so the manager's absence is what closes it.
  hooks_.manager = nullptr;
  EXPECT_FALSE(Open("next")) << "no checkpoint manager: nothing counts";
  EXPECT_EQ(Progress("progress"), -1.0f);
}

}  // namespace map_tables_test
