// The framework's strategy guide: the entry that fits where the player is
// (by checkpoint, by room, along a walkthrough), the location forms, the
// panels shown as popups, the "set" and "page" links, and the entry last
// read kept in the profile's named strings across a restart.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "data_fixture.h"
#include "dialog/checkpoint.h"
#include "dialog/guide_data.h"
#include "dialog/guide_layout.h"
#include "hom/data/chapter_data.h"
#include "hom/progress/hom_checkpoint_manager.h"
#include "hom/progress/hom_strategy_guide.h"
#include "ui_screens_fixture.h"

namespace strategy_guide_test {

namespace {

using guide::GuideEntryInfo;
using hom::HOMStrategyGuide;
using testing_util::LogCapture;

// The fields are pasted in unchanged, so the caller writes the Lua quotes itself. Each row ends in
// a comma, which lets rows be joined with +; Lua also accepts the comma after the last one.
std::string Row(const std::string& fields) { return "{ " + fields + " },\n"; }
// The Children table is written only when there are children, and these must be finished rows
// themselves. Button("chapter_1", Button("chapter_1_text")) therefore nests one widget inside
// another.
std::string Button(const std::string& name, const std::string& children = "") {
  return "{ Name = '" + name + "', Pos = { 0.1, 0.1 }, Size = { 0.1, 0.05 }" +
         (children.empty() ? std::string() : ", Children = {\n" + children + "}") + " },\n";
}
// The root is an assignment, not a row, so it takes no trailing comma and a file holds just one.
// The children must be rows as Button makes them.
std::string PanelOf(const std::string& name, const std::string& children) {
  return "Panel = { Name = '" + name + "', Pos = { 0.0, 0.0 }, Size = { 1.0, 1.0 }, Children = {\n" + children +
         "} }\n";
}

// A guide whose switches a test sets.
class TestGuide : public HOMStrategyGuide {
 public:
  // Each override reads its field at the moment of the call, so a test can change the mode between
  // two ChooseEntry calls on the same guide.
  bool IsLinear() override { return linear; }
  bool LinearFromEnd() override { return fromEnd; }
  bool UseReachedTest() override { return reachedTest; }
  bool UseLastAccessWithoutRoom() override { return lastWithoutRoom; }
  bool linear = false;
  // The direction counts only while linear is true. The walkthrough is then searched from its last
  // entry unless a test turns this off.
  bool fromEnd = true;
  bool reachedTest = false;
  bool lastWithoutRoom = false;
};

// Much of the state lives in process-wide objects: the guide tables, the room cache, the
// checkpoint manager and the record store. SetUp and TearDown therefore both clear the tables. A
// test writes its tables before it asks the guide, because a table already read stays in memory
// until it is destroyed.
class StrategyGuide : public ui_screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Forget();
    // This store supplies the keywords that conditions test, the current chapter and the entry
    // last read. Some tests take it away through HOMGameRMS::SetInstance.
    store_ = std::make_unique<data_test::KeywordStore>(storeDir_.Path());
    Write("infos/chapters.lua", "Chapters = { { Name = 'chapter1' }, { Name = 'chapter2' } }\n");
    // The rooms differ only in name and share one file without layers, which is all that Load in
    // Enter needs.
    Rooms(
        "{ Name = 'hall', File = 'r.lua' }, { Name = 'kitchen', File = 'r.lua' }, "
        "{ Name = 'closeup', File = 'r.lua' }");
    Write("r.lua", "Layers = {}");
  }
  void TearDown() override {
    // Only Panels() initialises the guide, so tests that ask for entries alone have nothing to
    // shut down.
    if (initialised_) guide_.Shutdown();
    hom::HOMRoomCache& cache = hom::HOMRoomCache::Instance();
    // The cache is emptied from its back, whatever number of rooms a test entered. A room's link
    // is cleared before its release, and the inner loop releases the room until the cache no
    // longer holds it, since one release may not drop the last reference.
    while (!cache.GetEntries().empty()) {
      hom::HOMRoom* room = cache.GetEntries().back().room;
      room->SetLinkedRoom(nullptr);
      while (cache.Contains(room)) cache.ReleaseRoom(room);
    }
    // The manager shuts down while the profile's store and the checkpoint table still exist; both
    // go in the steps below.
    hom::HOMCheckpointManager::Instance().Shutdown();
    store_.reset();
    ScreensTest::TearDown();
    Forget();
  }
  static void Forget() {
    guide::GuideLayoutRegistry::Destroy();
    guide::GuideEntryData::Destroy();
    guide::GuideChapterData::Destroy();
    guide::GuideImageData::Destroy();
    checkpoint::CheckpointData::Destroy();
  }

  // This replaces the whole file but not the entries already read, so a second call in one test
  // needs GuideEntryData::Destroy() after it. The order of the rows matters, as the searches go
  // through them in table order.
  void Entries(const std::string& rows) { Write("infos/guide_entries.lua", "GuideEntries = {\n" + rows + "}\n"); }
  // The checkpoint table, read and built for the profile.
  void Checkpoints(const std::string& rows) {
    Write("infos/checkpoints.lua", "Checkpoints = {\n" + rows + "}\n");
    hom::HOMCheckpointManager& manager = hom::HOMCheckpointManager::Instance();
    // The manager drops what it built before the table beneath it is destroyed, and Refresh then
    // builds again from the file just written.
    manager.Unbuild();
    checkpoint::CheckpointData::Destroy();
    manager.Refresh(true);
  }
  void Reach(const char* name) {
    // A failed ASSERT leaves only this helper. The failure is recorded, but the calling test runs
    // on.
    ASSERT_TRUE(hom::HOMCheckpointManager::Instance().TriggerByName(name, false)) << name;
  }
  void Chapter(const char* name) {
    // The guide takes the current chapter from the profile's strings, not from the room, so a test
    // can change chapters without entering another room.
    store_->GetStringData().SetString(hom::ChapterData::kStringSet, hom::ChapterData::kStringEntry, name);
  }
  // The player stands in the room (a room acquired later lies on top).
  hom::HOMRoom* Enter(const char* name) {
    // The reference taken here is given back in TearDown. The check on Load doesn't stop the
    // helper, so the caller gets the room in either case.
    hom::HOMRoom* room = hom::HOMRoomCache::Instance().AcquireRoom(nullptr, false);
    EXPECT_TRUE(room->Load(name)) << name;
    return room;
  }
  // A missing entry becomes "none", so that a failed comparison prints names rather than pointers.
  static std::string NameOf(const GuideEntryInfo* entry) { return entry ? entry->Name : "none"; }

  // The guide's panels and layout, and the guide made with them.
  void Panels() {
    // The files have to exist before Init below, which makes the panels from them. The button
    // names are part of the setup: tests press "next_btn" and "shutdown_btn" by name.
    Write("ui/guide_toc.ui", PanelOf("guide_toc", Button("chapter_1", Button("chapter_1_text")) + Button("exit_btn")));
    Write("ui/guide_page.ui", PanelOf("guide_page", Button("layouts") + Button("next_btn") + Button("prev_btn") +
                                                        Button("exit_btn") + Button("shutdown_btn")));
    Write("ui/guide_popup.ui",
          PanelOf("guide_popup", Button("title") + Button("image") + Button("caption") + Button("next_btn") +
                                     Button("prev_btn") + Button("exit_btn")));
    Write("ui/text.ui",
          PanelOf("text", Button("text_title") + Button("text_image") + Button("text_caption") +
                              "{ Type = 'list', Name = 'text_body', Pos = { 0.2, 0.3 }, Size = { 0.4, 0.4 } },\n"));
    // The set "views" holds a.png at index 0 and b.png at index 1, the indices that the link test
    // expects.
    Write("infos/guide_images.lua",
          "GuideImages = { { Image = 'a.png', Sets = 'views' }, { Image = 'b.png', Sets = 'views' } }\n");
    Write("infos/guide_chapters.lua", "GuideChapters = { { Name = 'chapter1' } }\n");
    guide_.Init();
    initialised_ = true;
  }
  bool Shown(const char* panel) {
    // The popup manager gets one update before the question. A panel counts as shown only if it
    // exists, the guide holds it open and its widget is visible.
    gameflow::UIPopupManager::Instance().Update();
    guide::GuideUI* ui = guide_.FindPanel(panel);
    return ui && guide_.IsOpen(ui) && ui->GetPanel()->IsVisible();
  }
  std::string PageEntry() {
    // The cast gives null for a missing panel as well as for one of another kind, and both end as
    // "none".
    auto* page = dynamic_cast<guide::GuideUIPage*>(guide_.FindPanel("guide_page"));
    return page ? NameOf(page->GetEntry()) : "none";
  }

  // Members are destroyed in reverse order, so the folder outlives the store that works in it.
  testing_util::TempDir storeDir_;
  std::unique_ptr<data_test::KeywordStore> store_;
  TestGuide guide_;
  bool initialised_ = false;
};

TEST_F(StrategyGuide, LocationFormsNameChaptersAndRooms) {
  // "%chapter2" accepts any room of that chapter. "chapter1,chapter2[hall;kitchen]" needs one of
  // the chapters and one of the rooms, without regard to case. Bare names parted by "|" are rooms
  // in any chapter, with spaces trimmed.
  struct Case {
    const char* info;
    const char* chapter;
    // An empty room places no demand: the entry for "hall" matches it. An empty location, in
    // contrast, matches no room outside the linear mode.
    const char* room;
    bool matches;
  } cases[] = {
      {"%chapter2", "chapter2", "hall", true},
      {"%chapter2", "chapter2", "kitchen", true},
      {"%chapter2", "chapter1", "hall", false},
      {"chapter1,chapter2[hall;kitchen]", "chapter1", "hall", true},
      {"chapter1,chapter2[hall;kitchen]", "chapter2", "KITCHEN", true},
      {"chapter1,chapter2[hall;kitchen]", "chapter2", "closeup", false},
      {"chapter2[hall]", "chapter1", "hall", false},
      {"hall| kitchen", "chapter1", "kitchen", true},
      {"hall| kitchen", "chapter2", "closeup", false},
      {"hall", "chapter1", "", true},
      {"", "chapter1", "hall", false},
  };
  for (const Case& c : cases) {
    Chapter(c.chapter);
    GuideEntryInfo entry;
    entry.LocationInfo = c.info;
    EXPECT_EQ(guide_.MatchesLocation(&entry, c.room), c.matches) << c.info << " / " << c.chapter << " / " << c.room;
  }
  const HOMStrategyGuide::Location where = HOMStrategyGuide::ParseLocation("chapter1,chapter2[hall;kitchen]");
  EXPECT_EQ(where.chapters, (std::vector<std::string>{"chapter1", "chapter2"}));
  EXPECT_EQ(where.rooms, (std::vector<std::string>{"hall", "kitchen"}));
  guide_.linear = true;
  GuideEntryInfo anywhere;
  EXPECT_TRUE(guide_.MatchesLocation(&anywhere, "hall")) << "an empty location matches along the walkthrough";
}

TEST_F(StrategyGuide, CheckpointModeOpensTheEntryOfTheCheckpointDueNow) {
  Checkpoints(Row("Name = 'cp_a', Group = 'chapter1'") + Row("Name = 'cp_b', Group = 'chapter1'") +
              Row("Name = 'cp_c', Group = 'chapter1'") + Row("Name = 'cp_d', Group = 'chapter1'"));
  // The rows are arranged to be passed over. "other" names cp_a but belongs to chapter2, and
  // "general" has no checkpoints, so it's left as the fallback. "first" lists an unknown name and
  // a range with two colons before its valid cp_a; both are reported and skipped.
  Entries(Row("Name = 'other', Chapter = 'c', Layout = 'text', LocationInfo = 'chapter2', LocationData = 'cp_a'") +
          Row("Name = 'general', Chapter = 'c', Layout = 'text', LocationInfo = 'chapter1'") +
          Row("Name = 'first', Chapter = 'c', Layout = 'text', LocationInfo = 'chapter1', "
              "LocationData = 'nosuch, cp_a:cp_b:cp_c, cp_a'") +
          Row("Name = 'middle', Chapter = 'c', Layout = 'text', LocationInfo = 'chapter1', "
              "LocationData = 'cp_c:cp_b; cp_a:nothing'") +
          Row("Name = 'last', Chapter = 'c', Layout = 'text', LocationInfo = 'chapter1', LocationData = 'cp_d'"));
  Chapter("chapter1");
  Enter("hall");
  LogCapture log;
  EXPECT_EQ(NameOf(guide_.ChooseEntry()), "first") << "cp_a is due; another chapter's entry is passed over";
  EXPECT_TRUE(log.Contains("Unknown checkpoint: nosuch", MSG_BADDATA));
  EXPECT_TRUE(log.Contains("2 or more colons are found in checkpoint range: cp_a:cp_b:cp_c", MSG_BADDATA));

  Reach("cp_a");
  // The log is emptied before each new question, so the message checked next must come from that
  // question and not from an earlier one.
  log.Clear();
  EXPECT_EQ(NameOf(guide_.ChooseEntry()), "middle") << "the swapped range holds cp_b";
  EXPECT_TRUE(log.Contains("From and To are swapped: cp_c:cp_b", MSG_BADDATA));
  Reach("cp_b");
  Reach("cp_c");
  log.Clear();
  EXPECT_EQ(NameOf(guide_.ChooseEntry()), "last");
  EXPECT_TRUE(log.Contains("Failed to get one or both checkpoints: cp_a:nothing", MSG_BADDATA));
  // With cp_a to cp_d all reached, no entry has a checkpoint that is due, and the fallback
  // answers.
  Reach("cp_d");
  EXPECT_EQ(NameOf(guide_.ChooseEntry()), "general") << "nothing is due: the entry without checkpoints";

  // Asked whether a checkpoint is still open, the first open one answers.
  guide_.reachedTest = true;
  EXPECT_EQ(NameOf(guide_.ChooseEntry()), "general");
  hom::HOMCheckpointManager::Instance().ResetProfiles();
  hom::HOMCheckpointManager::Instance().Refresh(true);
  // Only cp_b is reached after the reset. "middle" still has cp_c open, but "first" stands earlier
  // in the table and its cp_a is open too, so it wins.
  Reach("cp_b");
  EXPECT_EQ(NameOf(guide_.ChooseEntry()), "first") << "cp_a was never reached";
}

TEST_F(StrategyGuide, RoomModeTakesTheFirstEntryWhoseConditionHoldsThenItsFallbacks) {
  // No checkpoint table is written here, so ChooseEntry goes by room and LocationData is read as
  // keywords of the store.
  Entries(Row("Name = 'kitchen_tip', Chapter = 'c', Layout = 'text', LocationInfo = 'kitchen'") +
          Row("Name = 'hall_key', Chapter = 'c', Layout = 'text', LocationInfo = 'hall', LocationData = 'key'") +
          Row("Name = 'hall_door', Chapter = 'c', Layout = 'text', LocationInfo = 'chapter1[hall]', "
              "LocationData = 'door'") +
          Row("Name = 'hall_any', Chapter = 'c', Layout = 'text', LocationInfo = 'hall'"));
  Chapter("chapter1");
  Enter("hall");
  EXPECT_EQ(NameOf(guide_.FindByRoom("hall", true)), "hall_any") << "no condition holds: the entry without one";
  store_->Set("door");
  EXPECT_EQ(NameOf(guide_.ChooseEntry()), "hall_door");
  // Both conditions now hold, and "hall_key" wins because its row comes before that of
  // "hall_door".
  store_->Set("key");
  EXPECT_EQ(NameOf(guide_.ChooseEntry()), "hall_key");
  EXPECT_EQ(NameOf(guide_.FindByRoom("garden", true)), "none");

  // Without the plain entry, the last access comes first, then the entry
  // whose condition failed.
  Entries(Row("Name = 'hall_key', Chapter = 'c', Layout = 'text', LocationInfo = 'hall', LocationData = 'x'") +
          Row("Name = 'kitchen_tip', Chapter = 'c', Layout = 'text', LocationInfo = 'kitchen'"));
  // Without this the guide would go on with the four entries it has already read.
  guide::GuideEntryData::Destroy();
  // The second argument allows the fallbacks. With false, a room whose only entry fails its
  // condition gets nothing.
  EXPECT_EQ(NameOf(guide_.FindByRoom("hall", false)), "none");
  EXPECT_EQ(NameOf(guide_.FindByRoom("hall", true)), "hall_key");
  store_->GetStringData().SetString(HOMStrategyGuide::kStorageKey, HOMStrategyGuide::kLastAccessKey, "kitchen_tip");
  EXPECT_EQ(NameOf(guide_.FindByRoom("hall", true)), "kitchen_tip");

  // Without a record store no condition is tested and no last access read.
  HOMGameRMS::SetInstance(nullptr);
  // The string "kitchen_tip" is still in the store, but the guide can't reach it, so the entry
  // with the failed condition answers again.
  EXPECT_EQ(NameOf(guide_.FindByRoom("hall", true)), "hall_key");
  EXPECT_EQ(guide_.GetLastAccess(), "");
  HOMGameRMS::SetInstance(store_.get());
}

TEST_F(StrategyGuide, ASubRoomIsAskedBeforeItsOutermostRoom) {
  Entries(Row("Name = 'closeup_tip', Chapter = 'c', Layout = 'text', LocationInfo = 'closeup', "
              "LocationData = 'lens'") +
          Row("Name = 'hall_tip', Chapter = 'c', Layout = 'text', LocationInfo = 'hall'"));
  hom::HOMRoom* hall = Enter("hall");
  hom::HOMRoom* closeup = Enter("closeup");
  // The link runs from the sub-room to the room it belongs to. GetCurrentRoomName(true) follows it
  // outwards, while false gives the room on top.
  closeup->SetLinkedRoom(hall);
  EXPECT_EQ(guide_.GetCurrentRoomName(false), "closeup");
  EXPECT_EQ(guide_.GetCurrentRoomName(true), "hall");
  EXPECT_EQ(NameOf(guide_.ChooseEntry()), "hall_tip") << "the failed condition is no fallback in the sub-room";
  store_->Set("lens");
  EXPECT_EQ(NameOf(guide_.ChooseEntry()), "closeup_tip");
}

TEST_F(StrategyGuide, TheLinearWalkthroughFindsHowFarThePlayerHasCome) {
  // No entry has a location, since in the linear mode an empty one matches everywhere. The keyword
  // "never" is not set at any point, so "start" can only be the answer when nothing further on is.
  Entries(Row("Name = 'start', Chapter = 'c', Layout = 'text', LocationData = 'never'") +
          Row("Name = 'step1', Chapter = 'c', Layout = 'text', LocationData = 's1'") +
          Row("Name = 'gap', Chapter = 'c', Layout = 'text'") +
          Row("Name = 'step2', Chapter = 'c', Layout = 'text', LocationData = 's2'") +
          Row("Name = 'step3', Chapter = 'c', Layout = 'text', LocationData = 's3'"));
  guide_.linear = true;
  Enter("hall");
  LogCapture log;
  EXPECT_EQ(NameOf(guide_.ChooseEntry()), "start");
  EXPECT_TRUE(
      log.Contains("Linear algorithm requires valid strategy guide LocationData for entry 'gap' !!", MSG_BADDATA));
  store_->Set("s1, s3");
  EXPECT_EQ(NameOf(guide_.ChooseEntry()), "step3") << "from the end, the first that holds";
  // Forward, s1 holds and s2 doesn't, so the walk stops at step1 even though s3 is set. "start"
  // fails as well, yet that doesn't end the walk.
  guide_.fromEnd = false;
  EXPECT_EQ(NameOf(guide_.ChooseEntry()), "step1") << "forward, the walk ends at step2";
  store_->Set("s2");
  EXPECT_EQ(NameOf(guide_.ChooseEntry()), "step3");
  HOMGameRMS::SetInstance(nullptr);
  EXPECT_EQ(NameOf(guide_.ChooseEntry()), "start") << "without a record store, the first entry";
  HOMGameRMS::SetInstance(store_.get());
}

TEST_F(StrategyGuide, WithNoRoomTheContentsOpenAsAPopup) {
  Entries(Row("Name = 'door', Chapter = 'chapter1', Layout = 'text', LocationInfo = 'hall'"));
  Panels();
  ASSERT_TRUE(HOMPopupManager::Instance().FindPopup("guide_toc")) << "each panel is a registered popup";
  // Both arguments are empty, so the guide picks the panel itself. No room has been entered and
  // the last access may not be used yet, which leaves the contents.
  EXPECT_TRUE(guide_.Open("", ""));
  EXPECT_TRUE(Shown("guide_toc"));
  EXPECT_FALSE(Shown("guide_page"));
  EXPECT_EQ(guide_.GetLastAccess(), "");

  guide_.lastWithoutRoom = true;
  store_->GetStringData().SetString(HOMStrategyGuide::kStorageKey, HOMStrategyGuide::kLastAccessKey, "door");
  EXPECT_TRUE(guide_.Open("", ""));
  EXPECT_TRUE(Shown("guide_page"));
  EXPECT_EQ(PageEntry(), "door");
  // A page shown and hidden through the popup manager.
  Frames(1.0f);
  ui::UIWidget* exit = guide_.FindPanel("guide_page")->GetPanel()->FindChild("shutdown_btn");
  exit->FireEvent(ui::UIWidget::kEventLmbRelease);
  guide_.Tick(0.05f);
  Frames(1.0f);
  EXPECT_FALSE(Shown("guide_page"));
  EXPECT_FALSE(guide_.FindPanel("guide_page")->GetPanel()->IsVisible());
}

TEST_F(StrategyGuide, SetAndPageLinksOpenTheirPanels) {
  Entries(Row("Name = 'key', Chapter = 'chapter1', Layout = 'text', Text = 'See the door[page:door]'") +
          Row("Name = 'door', Chapter = 'chapter1', Layout = 'text'"));
  Panels();
  // The command and the image name both ignore case, so "B.PNG" finds b.png at index 1.
  guide_.OnLink("SET", "views[B.PNG]");
  EXPECT_TRUE(Shown("guide_popup"));
  auto* popup = dynamic_cast<guide::GuideUIPopup*>(guide_.FindPanel("guide_popup"));
  EXPECT_EQ(popup->GetIndex(), 1);
  guide_.OnLink("set", "views[nothing]");
  EXPECT_EQ(popup->GetIndex(), 0) << "an unknown image opens at the first";
  LogCapture log;
  guide_.OnLink("set", "nope[a.png]");
  EXPECT_TRUE(log.Contains("Could not find image set nope !!", MSG_WARNING));

  EXPECT_FALSE(Shown("guide_page"));
  guide_.OnLink("page", "");
  guide_.OnLink("jump", "door");
  EXPECT_FALSE(Shown("guide_page")) << "an empty argument or another command does nothing";
  guide_.OnLink("Page", "door");
  EXPECT_TRUE(Shown("guide_page"));
  EXPECT_EQ(PageEntry(), "door");
}

TEST_F(StrategyGuide, TheLastAccessIsThePageReadAndOutlivesARestart) {
  Entries(Row("Name = 'key', Chapter = 'chapter1', Layout = 'text'") +
          Row("Name = 'door', Chapter = 'chapter1', Layout = 'text'"));
  Panels();
  guide_.Open("guide_popup", "views[1]");
  guide_.Open("guide_toc", "key");
  EXPECT_EQ(guide_.GetLastAccess(), "") << "only the page panel is remembered";
  // The part in brackets is cut off before the entry is looked up and remembered.
  guide_.Open("guide_page", "key[from a link]");
  EXPECT_EQ(guide_.GetLastAccess(), "key");
  guide_.FindPanel("guide_page")->GetPanel()->FindChild("next_btn")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(PageEntry(), "door");
  EXPECT_EQ(guide_.GetLastAccess(), "door") << "a page stepped forward";
  ASSERT_TRUE(store_->Save());
  // The first store is destroyed after saving, so whatever is read below can only come from the
  // file.
  store_.reset();

  HOMGameRMS reread(storeDir_.Path() + "/", "pz2.rms");
  HOMGameRMS::SetInstance(&reread);
  ASSERT_TRUE(reread.Load());
  ASSERT_EQ(reread.GetProfileCount(), 1);
  reread.SelectProfile(0);
  EXPECT_EQ(guide_.GetLastAccess(), "door");
  std::string value;
  // The names are spelled out here instead of using the constants, which pins the keys in saved
  // profiles: renaming one would lose the last access of existing players.
  EXPECT_TRUE(reread.GetStringData().GetString("_HOMSGuide", "LastAccess", value, nullptr, nullptr, -1));
  EXPECT_EQ(value, "door");
  // The local store dies at the end of the test, so the global pointer must let go of it first.
  // The page still opens without a store; only the memory of it is lost.
  HOMGameRMS::SetInstance(nullptr);
  guide_.Open("guide_page", "key");
  EXPECT_EQ(guide_.GetLastAccess(), "") << "without a store nothing is kept";
  EXPECT_EQ(PageEntry(), "key");
}

}  // namespace

}  // namespace strategy_guide_test
