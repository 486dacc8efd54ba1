// The chapter start: one chapter at a time, the room already active or a
// room change whose arrival announces the chapter, the inventory and the
// keywords brought up to the chapter (a shortfall logged only when play led
// there, the cheat actions only on a jump), the global-hint and goal
// catch-ups, and the announcement chained through the popup manager's and
// the room cache's events.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/log_capture.h"
#include "data_fixture.h"
#include "hom/core/hom_profile_data.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/action_data.h"
#include "hom/data/chapter_data.h"
#include "hom/data/goal_data.h"
#include "hom/data/item_data.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/hom_state_services.h"
#include "hom/progress/hom_chapter_manager.h"
#include "hom/progress/hom_inventory.h"
#include "room_fixture.h"

namespace chapter_manager_test {

using hom::HOMChapterManager;
using room_test::Journal;
using testing_util::LogCapture;

class FakeStates : public hom::HOMStateServices {
 public:
  hom::HOMRoom* room = nullptr;
  std::vector<std::string> entries;
  bool blocks = false;
  HOMGameState* CurrentState() override { return reinterpret_cast<HOMGameState*>(this); }
  hom::HOMRoom* CurrentRoomOf(HOMGameState*) override { return room; }
  void SetEntryRoom(HOMGameState*, const std::string& name, float, bool) override { entries.push_back(name); }
  bool TutorialBlocksNavigation(HOMGameState*) override { return blocks; }
  void ProfileModeChanged(HOMGameState*) override { ++modeChanges; }
  int modeChanges = 0;
};

class SubgamePolicy : public hom::HOMSysOpt {
 public:
  bool SwitchesSubgameOnEnter() override { return on; }
  bool on = true;
};

class ChapterTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    HOMChapterManager::Instance().Reset();
    hom::HOMActionFactory::Instance().Register("NOTE", &room_test::NoteAction::Create, true);
    hom::HOMStateServices::Install(&states_);
    Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }, { Name = 'garden', File = 'rooms/garden.lua' }");
    Write("rooms/hall.lua", "Layers = {}");
    Write("rooms/garden.lua", "Layers = {}");
    Write("infos/items.lua",
          "Items = { { Name = 'lantern', IsInventory = true, IsMultiItem = true, MaxQuantity = 5 },"
          " { Name = 'wick', IsInventory = true }, { Name = 'flask', IsInventory = true } }");
    Write("infos/actions.lua",
          "Actions = { { Name = 'start', Action = 'NOTE', Var1 = 'start' },"
          " { Name = 'cheat', Action = 'NOTE', Var1 = 'cheat' },"
          " { Name = 'finale', Action = 'NOTE', Var1 = 'end' } }");
    Write("infos/chapters.lua",
          "Chapters = {"
          " { Name = 'day', Room = 'hall', Actions = 'start', CheatActions = 'cheat', OnEndActions = 'finale',"
          "   GainItems = 'lantern[3], wick', UsedItems = 'flask', Keywords = 'lamp_lit[2], seen' },"
          " { Name = 'night', Room = 'garden', OnEndActions = 'finale', CutsceneActions = 'start',"
          "   GlobalHint = 'HINT_B', Goal = 'cottage[b]' } }");
    Write("infos/globalhints.lua",
          "GlobalHints = { { Hint = 'HINT_A', IncludeKeywords = 'ia', ExcludeKeywords = 'ea' },"
          " { Hint = 'HINT_B', IncludeKeywords = 'ib', ExcludeKeywords = 'eb' },"
          " { Hint = 'HINT_C', IncludeKeywords = 'ic' } }");
    Write("infos/goals.lua",
          "Goals = { { GroupName = 'intro', Name = 'i', IncludeKeywords = 'i_in', ExcludeKeywords = 'i_out' },"
          " { GroupName = 'cottage', Name = 'a', IncludeKeywords = 'a_in', ExcludeKeywords = 'a_out' },"
          " { GroupName = 'cottage', Name = 'b', IncludeKeywords = 'b_in', ExcludeKeywords = 'b_out' },"
          " { GroupName = 'cottage', Name = 'c', IncludeKeywords = 'c_in', ExcludeKeywords = 'c_out' },"
          " { GroupName = 'later', Name = 'l', IncludeKeywords = 'l_in' } }");
    hall_.Load("hall");
    garden_.Load("garden");
  }
  void TearDown() override {
    HOMChapterManager::Instance().Reset();
    hom::HOMInventory::ResetDefault();
    hom::HOMStateServices::Uninstall(&states_);
    RoomTest::TearDown();
  }
  static void Settle(hom::HOMRoom& room) {
    for (int i = 0; i < 3; ++i) room.Tick(0.1f);
  }
  bool Holds(const char* keyword) { return store_.TestKeywords(keyword, false, nullptr); }
  int32_t Count(const char* item) {
    const hom::InventoryEntry* entry = hom::HOMInventory::Instance()->FindEntry(item);
    return entry ? entry->count : 0;
  }

  testing_util::TempDir folder_;
  data_test::KeywordStore store_{folder_.Path()};
  FakeStates states_;
  room_test::TestRoom hall_;
  room_test::TestRoom garden_;
};

TEST_F(ChapterTest, AChapterInTheActiveRoomIsAnnouncedAtOnceAndOneBeingAnnouncedRefusesAnother) {
  states_.room = &hall_;
  ASSERT_TRUE(HOMChapterManager::Instance().StartChapter("day", true, false));
  EXPECT_TRUE(states_.entries.empty()) << "no room change for the room already active";
  Settle(hall_);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"note start", "note end"}));
  EXPECT_EQ(HOMChapterManager::Instance().GetChapter(), nullptr) << "announced and done";
  std::string current, previous;
  store_.GetStringData().GetString("chapter_info", "current", current, nullptr, nullptr, 2);
  store_.GetStringData().GetString("chapter_info", "prev", previous, nullptr, nullptr, 2);
  EXPECT_EQ(current, "day");

  states_.room = &hall_;
  Journal().clear();
  LogCapture log;
  ASSERT_TRUE(HOMChapterManager::Instance().StartChapter("night", true, false));
  EXPECT_EQ(states_.entries, (std::vector<std::string>{"garden"}));
  EXPECT_FALSE(HOMChapterManager::Instance().StartChapter("day", true, false));
  EXPECT_TRUE(log.Contains("Already started chapter 'night', cannot start another chapter 'day' !!"));
  store_.GetStringData().GetString("chapter_info", "prev", previous, nullptr, nullptr, 2);
  EXPECT_EQ(previous, "day");
  EXPECT_FALSE(HOMChapterManager::Instance().StartChapter("dusk", true, false));
  EXPECT_TRUE(log.Contains("Already started chapter 'night'"));
}

TEST_F(ChapterTest, TheInventoryAndTheKeywordsAreBroughtUpToTheChapterWarningsOnlyWhenReached) {
  struct Case {
    bool reached;
    bool warned;
    std::vector<std::string> notes;
  } cases[] = {{true, true, {"note start", "note end"}}, {false, false, {"note start", "note cheat", "note end"}}};
  for (const Case& c : cases) {
    hom::HOMInventory::ResetDefault();
    hom::HOMInventory& inventory = *hom::HOMInventory::Instance();
    inventory.AddItem("lantern", true, 1);
    inventory.AddItem("flask", true, 1);
    store_.Set("lamp_lit[1], seen[3]");
    Journal().clear();
    states_.room = &hall_;
    LogCapture log;
    ASSERT_TRUE(HOMChapterManager::Instance().StartChapter("day", c.reached, false));
    Settle(hall_);
    EXPECT_EQ(Count("lantern"), 3) << "3 asked, 1 held: 2 added";
    EXPECT_EQ(Count("wick"), 1) << "no count: at least one";
    EXPECT_EQ(Count("flask"), 0) << "used up";
    EXPECT_EQ(store_.GetKeywordLevel("lamp_lit"), 2);
    EXPECT_EQ(store_.GetKeywordLevel("seen"), 3) << "a higher level stays";
    EXPECT_EQ(Journal(), c.notes) << "cheat actions only on a jump";
    EXPECT_EQ(log.Contains("Warning!! Reached chapter 'day' without enough of items 'lantern' !!"), c.warned);
    EXPECT_EQ(log.Contains("Warning!! Reached chapter 'day', item 'flask' should have been completely used up!!"),
              c.warned);
    EXPECT_EQ(log.Contains("Warning!! Reached chapter 'day' without having keyword 'lamp_lit' being set!!"), c.warned);
    EXPECT_FALSE(log.Contains("keyword 'seen'"));
  }
}

TEST_F(ChapterTest, TheGlobalHintsAndTheGoalsBeforeTheChaptersAreCaughtUp) {
  states_.room = &garden_;
  LogCapture log;
  ASSERT_TRUE(HOMChapterManager::Instance().StartChapter("night", false, false));
  for (const char* set : {"ia", "ea", "ib", "i_in", "i_out", "a_in", "a_out", "b_in"}) EXPECT_TRUE(Holds(set)) << set;
  for (const char* unset : {"eb", "ic", "b_out", "c_in", "c_out", "l_in"}) EXPECT_FALSE(Holds(unset)) << unset;
  EXPECT_EQ(hom::GlobalHintData::Instance()->GetCurrentHint(), 1);
  EXPECT_TRUE(log.Contains("No cutscene was defined but there are CutsceneActions waiting to run!!"));
}

TEST_F(ChapterTest, TheAnnouncementFollowsTheRoomsArrivalAndTheChapterOverlaysEvents) {
  states_.room = &hall_;
  ASSERT_TRUE(HOMChapterManager::Instance().StartChapter("night", true, false));
  ASSERT_EQ(states_.entries, (std::vector<std::string>{"garden"}));
  HOMChapterManager& chapters = HOMChapterManager::Instance();
  EXPECT_TRUE(chapters.IsRoomChangeDone());
  EXPECT_FALSE(chapters.IsOverlayShown());
  hom::HOMRoomCache::Instance().loaded.Fire(&hall_);
  EXPECT_FALSE(chapters.IsOverlayShown()) << "another room's arrival announces nothing";

  // The chapter overlay's own events: its opening starts the cutscene, its
  // closing ends the chapter.
  hom::HOMOverlay overlay("chapter", nullptr);
  overlay.type = hom::HOMOverlay::kTypeChapter;
  HOMPopupManager::Instance().OnOverlayOpened.Fire(&overlay);
  EXPECT_TRUE(chapters.IsCutsceneStarted());
  HOMPopupManager::Instance().OnOverlayClosing.Fire(&overlay);
  EXPECT_EQ(chapters.GetChapter(), nullptr);

  Journal().clear();
  states_.entries.clear();
  ASSERT_TRUE(chapters.StartChapter("night", true, false));
  states_.room = &garden_;
  hom::HOMRoomCache::Instance().loaded.Fire(&garden_);
  Settle(garden_);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"note end"})) << "the room arrived: announced, end actions run";
  EXPECT_EQ(chapters.GetChapter(), nullptr);
}

TEST_F(ChapterTest, ATutorialBlockingNavigationDropsTheChapter) {
  states_.room = &hall_;
  states_.blocks = true;
  LogCapture log;
  ASSERT_TRUE(HOMChapterManager::Instance().StartChapter("night", true, false));
  EXPECT_TRUE(states_.entries.empty());
  EXPECT_TRUE(log.Contains("Cutscene unable to continue because tutorial blocks navigation!!"));
  EXPECT_EQ(HOMChapterManager::Instance().GetChapter(), nullptr);
}

TEST_F(ChapterTest, AChapterInARoomOfAnotherSubgameMovesTheProfileThereOnceAndOnlyWithSubgamesOn) {
  SubgamePolicy policy;
  Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }, { Name = 'garden', File = 'rooms/garden.lua', Subgame = 'night' }");
  hom::ProfileInfo* profile = hom::HOMProfileData::Instance().GetCurrent();
  ASSERT_NE(profile, nullptr);
  const auto active = [&] { return profile->GetActive() ? profile->GetActive()->name : std::string("(none)"); };
  const std::string before = active();
  states_.room = &hall_;

  policy.on = false;
  ASSERT_TRUE(HOMChapterManager::Instance().StartChapter("night", false, false));
  EXPECT_EQ(active(), before) << "sub-games off: the profile stays";
  EXPECT_EQ(states_.modeChanges, 0);
  HOMChapterManager::Instance().Reset();

  policy.on = true;
  LogCapture log;
  ASSERT_TRUE(HOMChapterManager::Instance().StartChapter("night", false, false));
  EXPECT_EQ(active(), "night");
  EXPECT_EQ(states_.modeChanges, 1);
  EXPECT_TRUE(log.Contains("Changing profile mode from 'main' to 'night' when starting chapter 'night' ..."));
  HOMChapterManager::Instance().Reset();
  // Already there: nothing changes again. A room without a sub-game of its
  // own is the default sub-game's, so the day brings the profile back.
  ASSERT_TRUE(HOMChapterManager::Instance().StartChapter("night", false, false));
  EXPECT_EQ(states_.modeChanges, 1);
  HOMChapterManager::Instance().Reset();
  ASSERT_TRUE(HOMChapterManager::Instance().StartChapter("day", false, false));
  EXPECT_EQ(active(), "main");
  EXPECT_EQ(states_.modeChanges, 2);
}

}  // namespace chapter_manager_test
