// The journal screen: the first opening on the story tab and later ones
// where it was left (or reset), a tab switch waiting for a running turn,
// presses during a turn queued behind it and run one a tick, the arrows at
// both ends, an empty page number without pages, a close during a turn
// waiting for it and a second one finishing it, and the goals tab's
// current set, goals, picture and both forms of its history.

#include "ui_screens_fixture.h"

#include "app/debug_menu.h"

#include "data_fixture.h"

#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_profile_data.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/chapter_data.h"
#include "hom/data/goal_data.h"
#include "hom/fx/hom_map_fx.h"
#include "hom/progress/hom_goal_manager.h"
#include "hom/progress/hom_journal.h"
#include "hom/root/hom_framework.h"
#include "hom/ui/hom_journal_goals_tab.h"
#include "hom/ui/hom_journal_ui.h"
#include "hom/ui/hom_touch_scroll.h"
#include "ui/ui_sprite.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace ui_screens_test {
namespace {

using hom::HOMJournal;
using hom::HOMJournalUI;

// The smallest journal panel the tests need, with the widgets they press or read by name. The type
// of the history list is left as the mark %HISTORY%, which Panel() replaces before the text is
// written, so one layout serves the scroll list, the plain list and a widget that is neither.
const char* kJournalPanel =
    "Panel = { Name = 'journal', Pos = { 0.1, 0.1 }, Size = { 0.8, 0.8 }, Children = {\n"
    "  { Name = 'show_journal', Pos = { 0, 0 }, Size = { 0.1, 0.05 } },\n"
    "  { Name = 'show_goals', Pos = { 0, 0.05 }, Size = { 0.1, 0.05 } },\n"
    "  { Name = 'flip_bg', Pos = { 0.2, 0 }, Size = { 0.5, 0.6 }, Children = {\n"
    "    { Name = 'title', Pos = { 0, 0 }, Size = { 0.4, 0.05 } },\n"
    "    { Name = 'body', Pos = { 0, 0.1 }, Size = { 0.4, 0.05 } },\n"
    "    { Name = 'page_number', Pos = { 0, 0.5 }, Size = { 0.1, 0.05 } },\n"
    "    { Name = 'left_arrow', Pos = { 0.1, 0.5 }, Size = { 0.1, 0.05 } },\n"
    "    { Name = 'right_arrow', Pos = { 0.3, 0.5 }, Size = { 0.1, 0.05 } },\n"
    "  } },\n"
    "  { Name = 'goals_bg', Pos = { 0.2, 0 }, Size = { 0.5, 0.6 }, Children = {\n"
    "    { Name = 'goal_title', Pos = { 0, 0 }, Size = { 0.3, 0.05 } },\n"
    "    { Name = 'goal_image', Pos = { 0.35, 0 }, Size = { 0.1, 0.1 } },\n"
    "    { Name = 'goal_complete', Pos = { 0.35, 0.1 }, Size = { 0.1, 0.05 } },\n"
    "    { Type = 'list', Name = 'goal_list', Pos = { 0, 0.1 }, Size = { 0.3, 0.2 }, ColumnC = 1 },\n"
    "    { Type = '%HISTORY%', Name = 'goal_history_list', Pos = { 0, 0.35 }, Size = { 0.4, 0.2 },\n"
    "      ColumnC = 2, Sample = 'history_item', CanScrollVert = true, VisColC = 1, Children = {\n"
    "      { Name = 'history_item', Size = { 0.4, 0.04 }, Children = {\n"
    "        { Name = 'goal_icon', Pos = { 0, 0 }, Size = { 0.04, 0.04 } },\n"
    "        { Name = 'goal_name', Pos = { 0.05, 0 }, Size = { 0.3, 0.04 } },\n"
    "        { Name = 'goal_history_xout', Pos = { 0.36, 0 }, Size = { 0.04, 0.04 } } } } } },\n"
    "    { Name = 'close_btn2', Pos = { 0.4, 0.55 }, Size = { 0.1, 0.05 } },\n"
    "  } },\n"
    "  { Name = 'close_btn', Pos = { 0, 0.7 }, Size = { 0.1, 0.05 } },\n"
    "} }\n";

// A page turn that runs for its time and ends at once when told.
class TestTurn : public hom::HOMJournalPageFlip {
 public:
  using HOMJournalPageFlip::HOMJournalPageFlip;
  // Nothing is animated: the start stores the time to run and notes the direction, 1 forward and
  // -1 back. Returning true reports the turn as started, so the tab treats it as running until
  // left is used up or Stop() is called.
  bool Start(bool forward, float duration) override {
    left = duration;
    turns.push_back(forward ? 1 : -1);
    return true;
  }
  bool IsRunning() const override { return left > 0.0f; }
  // Ends the turn by using up its time, so IsRunning() is false straight after the call. The count
  // lets a test tell a turn cut short from one that ran out through Tick().
  void Stop() override {
    left = 0.0f;
    ++stops;
  }
  // The time may drop below zero on the last tick, which is why IsRunning() compares with greater
  // than zero and not with unequal.
  void Tick(float dt) override { left -= dt; }
  bool DrawFirstPage(hom::HOMJournalTabUI*, const std::string&) override { return true; }
  bool DrawSecondPage(hom::HOMJournalTabUI*, const std::string&) override { return true; }

  // Seconds the turn still has to run; zero or less means no turn is running.
  float left = 0.0f;
  // The directions in starting order. The list is not cleared between turns, so its size is the
  // number of turns started since this object was made.
  std::vector<int32_t> turns;
  int32_t stops = 0;
};

// The real story tab with its page turn swapped for TestTurn. The swap goes by the kind name, so
// the kind must be registered, as JournalScreen::SetUp() does, before a tab of this class is asked
// for its turn.
class TurningTab : public hom::HOMJournalStoryTabFlipUI {
 public:
  using HOMJournalStoryTabFlipUI::HOMJournalStoryTabFlipUI;
  std::string GetFlipKind() const override { return "test_turn"; }
  std::string GetFlipSound() const override { return std::string(); }
  // The cast is unchecked and holds because the factory registered under "test_turn" makes a
  // TestTurn. The tests look for null before they use the result.
  TestTurn* Turn() const { return static_cast<TestTurn*>(flip_.get()); }
};

// A journal screen with a fixed pair of tabs, whose answer about going back to the first tab is
// set once, at construction.
class TestJournalUI : public HOMJournalUI {
 public:
  explicit TestJournalUI(bool resets) : resets_(resets) {}
  // The order matters: the story tab goes in first because Story() takes the tab at index 0, and
  // because a resetting screen is expected to come back to it.
  void CreateTabs() override {
    AddTab(new TurningTab(panel_));
    AddTab(new hom::HOMJournalGoalsTabUI(panel_));
  }
  bool ResetsTabOnShow() const override { return resets_; }

 private:
  bool resets_;
};

// The switches the tests turn on the framework. The methods read the fields when they are called,
// but what NewJournalUI() makes depends on the fields at that moment, so plain and resets must be
// set before the first use of Screen() or after a Destroy().
class Policy : public hom::HOMSysOpt {
 public:
  HOMJournal* NewJournal() override { return new HOMJournal; }
  // The value of resets is copied into the screen here; changing the field later has no effect on
  // a screen already made.
  hom::HOMJournalUI* NewJournalUI() override { return plain ? new HOMJournalUI : new TestJournalUI(resets); }
  bool HasJournalGoalsTab() override { return goalsTab; }
  bool AreCheatsAllowed() override { return developer; }
  bool ShowsDevMenu() override { return developer; }
  bool IsTouchInput() override { return touch; }
  // Answers both questions, cheats and developer menu, so a test switches the two together.
  bool developer = false;
  bool touch = false;
  bool resets = true;
  bool plain = false;
  bool goalsTab = false;
};

// Sets up journal data, a framework, a keyword store in a temporary folder and the page turn of
// the tests. The screen itself is made on the first call of Screen(), which leaves each test time
// to change the policy or the panel file first.
class JournalScreen : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    skipImages_ = ui::UISprite::SkipImageLoading;
    // No pictures exist for this panel, so image loading is off. The old value is kept and put
    // back in TearDown(), as the flag is static and outlives the test.
    ui::UISprite::SkipImageLoading = true;
    hom::HOMJournalPageFlip::Kinds().Set("test_turn", [](hom::HOMJournalTabUI* tab) -> hom::HOMJournalPageFlip* {
      return new TestTurn(tab);
    });
    // The usual form of the history. A test wanting another one calls Panel() again before its
    // first opening, which writes the same file anew.
    Panel("scrolllist");
    // Three records share the ID 'a' and one has 'b'. Adding both entries therefore gives page
    // numbers 1 to 3 for 'a' and 4 for 'b', the numbers the tests below look for.
    Write("infos/journal.lua",
          "Journal = {\n"
          "  { ID = 'a', Title = 'A1' }, { ID = 'a', Title = 'A2' }, { ID = 'a', Title = 'A3' },\n"
          "  { ID = 'b', Title = 'B1' },\n"
          "}\n");
    hom::JournalData::Instance()->Load();
    root_framework_ = std::make_unique<hom::HOMFramework>();
    HOMJournal::SetFeatureOn(true);
    store_ = std::make_unique<data_test::KeywordStore>(storeDir_.Path());
  }
  void TearDown() override {
    // The screen goes first, while the store, the framework and the page turn kind it was made
    // with still exist.
    HOMJournalUI::Destroy();
    hom::HOMTouchScroll::DestroyInstance();
    store_.reset();
    hom::HOMProfileData::Instance().DeleteAll();
    HOMJournal::SetFeatureOn(false);
    hom::HOMGoalManager::Destroy();
    // The registry outlives the fixture, so the kind is taken back once no tab is left that could
    // ask for it.
    hom::HOMJournalPageFlip::Kinds().Set("test_turn", nullptr);
    root_framework_.reset();
    ScreensTest::TearDown();
    ui::UISprite::SkipImageLoading = skipImages_;
  }
  void Panel(const std::string& historyKind) {
    std::string text = kJournalPanel;
    // Nine is the length of the mark %HISTORY%, so exactly the mark is replaced, whatever the
    // length of the new word.
    text.replace(text.find("%HISTORY%"), 9, historyKind);
    Write("ui/journal.ui", text);
  }
  static HOMJournal& Pages() {
    HOMJournal* journal = HOMJournal::Instance();
    EXPECT_NE(journal, nullptr);
    return *journal;
  }
  // Asking for the screen also makes it when there is none, using the policy as it stands then.
  // That is how a test gets a differently built screen after HOMJournalUI::Destroy().
  static HOMJournalUI& Screen() {
    HOMJournalUI* screen = HOMJournalUI::Instance();
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  // The cast gives null when the first tab is not a TurningTab, as with the plain framework
  // screen.
  static TurningTab* Story() { return dynamic_cast<TurningTab*>(Screen().GetTabs().at(0).get()); }
  // One step updates the popups and then the screen. The default step is 0.05 seconds, so Tick(40)
  // lets two seconds pass, enough for a page turn to run out.
  static void Tick(int32_t times = 1, float dt = 0.05f) {
    for (int32_t i = 0; i < times; ++i) {
      gameflow::UIPopupManager::Instance().Update();
      Screen().Tick(dt);
    }
  }
  // A widget that is not found counts as inactive, so the arrow test checks each arrow both active
  // and inactive.
  static bool Active(const char* name) {
    ui::UIWidget* w = Widget("journal", name);
    return w && w->IsActive();
  }
  static bool Open() { return Screen().IsShown(); }

  // Opens, switches to the goals tab, closes and opens again.
  void Openings(bool resets) {
    // Set before the first call of Screen() below, since the new screen copies the value.
    policy_.resets = resets;
    Pages().AddEntry("a", "", true);
    ASSERT_TRUE(Pages().HasNew(false));
    Screen().Show("", -1);
    // The opening goes through the popup manager, so it needs an update before the screen counts
    // as shown.
    gameflow::UIPopupManager::Instance().Update();
    ASSERT_TRUE(Open());
    EXPECT_EQ(Screen().GetCurrentTab()->GetTabName(), "story");
    EXPECT_FALSE(Pages().HasNew(false)) << "new entries marked seen";
    Screen().SelectTab(Screen().FindTab("goals"));
    EXPECT_EQ(Screen().GetCurrentTab()->GetTabName(), "story") << "taken over on the next tick";
    Tick();
    EXPECT_EQ(Screen().GetCurrentTab()->GetTabName(), "goals");
    Screen().Hide();
    // A second of frames lets the closing finish; only then is the next Show() a fresh opening.
    Frames(1.0f);
    ASSERT_FALSE(Open());
    Screen().Show("", -1);
    // The goals tab was current at the close, so this one line tells the two policies apart.
    EXPECT_EQ(Screen().GetCurrentTab()->GetTabName(), resets ? "story" : "goals");
  }

  // Declared before the framework and the store, so it is destroyed after them.
  Policy policy_;
  std::unique_ptr<hom::HOMFramework> root_framework_;
  testing_util::TempDir storeDir_;
  // Declared after its folder, so even without the reset in TearDown() the store would go before
  // the folder does.
  std::unique_ptr<data_test::KeywordStore> store_;
  bool skipImages_ = false;
};

TEST_F(JournalScreen, TheFirstOpeningShowsTheStoryTabAndLaterOnesTheFirstAgain) { Openings(true); }

TEST_F(JournalScreen, WithoutTheResetLaterOpeningsShowTheTabLeft) { Openings(false); }

TEST_F(JournalScreen, TheDevelopersEntryAddsEveryEntryWhileTheJournalShows) {
  policy_.developer = true;
  Screen().Show("", -1);
  dd::DebugMenu::Entry* entry = dd::DebugMenu::Instance().FindEntry("Add all entries", "Journal");
  ASSERT_NE(entry, nullptr);
  // Showing an open journal a second time must not leave a second menu entry behind: the single
  // Hide() at the end has to be enough to make the lookup fail.
  Screen().Show("", -1);
  // Called with the entry's own data and argument, the way a choice in the menu would run it.
  entry->action(entry->userData, entry->argument);
  // Pages are counted per ID here, two for 'a' and 'b', while the number on the panel counts the
  // records, 3 + 1 = 4.
  EXPECT_EQ(Pages().GetPageCount(), 2) << "both records' pages";
  EXPECT_EQ(TextOf("journal", "page_number"), "4") << "shown on the last page added";
  Screen().Hide();
  EXPECT_EQ(dd::DebugMenu::Instance().FindEntry("Add all entries", "Journal"), nullptr);
}

TEST_F(JournalScreen, WithoutTheGoalsSwitchTheFrameworkJournalHasOnlyTheStoryTab) {
  policy_.plain = true;
  EXPECT_EQ(Screen().GetTabs().size(), 1u);
  // The set of tabs is compared on a newly made screen, so the first one is destroyed before the
  // switch is turned on.
  HOMJournalUI::Destroy();
  policy_.goalsTab = true;
  EXPECT_EQ(Screen().GetTabs().size(), 2u);
  EXPECT_NE(Screen().FindTab("goals"), nullptr);
}

// Follows one chain of turns from page 1 to page 4 by the counters of TestTurn: three presses, the
// last two arriving while a turn runs, with a tab switch asked for in between.
TEST_F(JournalScreen, PressesDuringATurnQueueBehindItAndTheArrowsFollowTheEnds) {
  Screen().Show("", -1);
  EXPECT_EQ(TextOf("journal", "page_number"), "") << "no pages, no number";
  Screen().Hide();
  Frames(1.0f);
  Pages().AddEntry("a", "", true);
  Pages().AddEntry("b", "", false);
  // Opens at the entry 'a', whose first record has page number 1.
  Screen().Show("a", -1);
  TurningTab* story = Story();
  ASSERT_NE(story->Turn(), nullptr);
  EXPECT_EQ(TextOf("journal", "page_number"), "1");
  EXPECT_FALSE(Active("left_arrow")) << "the first page";
  EXPECT_TRUE(Active("right_arrow"));
  story->PrevPage();
  EXPECT_TRUE(story->Turn()->turns.empty()) << "nothing before the first page";

  // The first press finds no turn running and starts one at once, so nothing is queued yet.
  Release("journal", "right_arrow");
  EXPECT_EQ(story->Turn()->turns, std::vector<int32_t>{1});
  EXPECT_TRUE(story->IsBusy());
  // A tab chosen now waits for the turn.
  Screen().SelectTab(Screen().FindTab("goals"));
  Release("journal", "right_arrow");
  Release("journal", "right_arrow");
  // Each of the two later presses joins the queue and stops the running turn, hence two stops but
  // still a single turn started.
  EXPECT_EQ(story->GetPendingTurns(), (std::list<int32_t>{1, 1})) << "two queued";
  EXPECT_EQ(story->Turn()->stops, 2) << "the running turn finished at once";
  Tick();
  EXPECT_EQ(Screen().GetCurrentTab(), story) << "still the story";
  Tick();
  // Two ticks after the presses, one queued turn has started and one is waiting. The started one
  // is stopped because of the one behind it, which makes the third stop.
  EXPECT_EQ(story->GetPendingTurns().size(), 1u);
  EXPECT_EQ(story->Turn()->turns.size(), 2u);
  EXPECT_EQ(story->Turn()->stops, 3) << "a queued turn with more behind it finishes at once";
  // Two more ticks start the last queued turn. Nothing waits behind it, so the stop count stays at
  // three while the page number has gone from 1 by three turns to 4.
  Tick(2);
  EXPECT_TRUE(story->GetPendingTurns().empty());
  EXPECT_EQ(story->Turn()->turns.size(), 3u);
  EXPECT_EQ(story->Turn()->stops, 3) << "the last runs its time";
  EXPECT_EQ(TextOf("journal", "page_number"), "4");
  EXPECT_FALSE(Active("right_arrow")) << "the last page";
  EXPECT_TRUE(Active("left_arrow"));
  story->NextPage();
  EXPECT_EQ(story->Turn()->turns.size(), 3u) << "nothing after the last page";
  EXPECT_EQ(Screen().GetCurrentTab(), story);
  // Two seconds outlast the last turn. The tab chosen near the start of the chain is taken over
  // only now, with the queue empty and no turn running.
  Tick(40);
  EXPECT_EQ(Screen().GetCurrentTab()->GetTabName(), "goals") << "switched once the turn ended";
}

// Runs the same closing twice on one screen, with one press of the close button and then with two,
// and tells them apart by the state one tick later.
TEST_F(JournalScreen, AClosingDuringATurnWaitsForItAndASecondOneFinishesIt) {
  Pages().AddEntry("a", "", true);
  for (int32_t closes : {1, 2}) {
    SCOPED_TRACE(closes);
    Screen().Show("a", 0);
    TurningTab* story = Story();
    Release("journal", "right_arrow");
    ASSERT_TRUE(story->IsBusy());
    // The first press finds a turn running and is remembered as a request; the second, in the
    // other round, no longer waits for the turn's time.
    for (int32_t i = 0; i < closes; ++i) Release("journal", "close_btn");
    EXPECT_TRUE(story->IsCloseRequested());
    Tick();
    EXPECT_EQ(story->IsCloseRequested(), closes == 1) << "one close waits for the turn, a second finishes it";
    // In the round with one press this lets the turn run out, so the remembered request is carried
    // out.
    Tick(40);
    EXPECT_FALSE(story->IsCloseRequested()) << "closed";
    Frames(1.0f);
    EXPECT_FALSE(Open());
  }
}

TEST_F(JournalScreen, OnlyUnderTouchInputTheJournalHoldsTheRoomViewStillWhileItShows) {
  hom::HOMTouchScroll* scroll = hom::HOMTouchScroll::Instance();
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch);
    policy_.touch = touch;
    Screen().Show("", -1);
    // The freeze is checked only once the journal is really open, which takes a popup update.
    gameflow::UIPopupManager::Instance().Update();
    ASSERT_TRUE(Open());
    EXPECT_EQ(scroll->IsSuspended(), touch) << "frozen while shown only with touch input";
    Screen().Hide();
    EXPECT_FALSE(scroll->IsSuspended()) << "thawed when hidden";
    Frames(1.0f);
  }
  // Without touch input the journal leaves a scroller frozen by others so.
  policy_.touch = false;
  // Frozen here by the test in place of some other owner. A journal that thawed the scroller at
  // every Hide() would fail the check below.
  scroll->SetSuspended(true);
  Screen().Show("", -1);
  Screen().Hide();
  EXPECT_TRUE(scroll->IsSuspended());
}

// Sets 1 to 5 complete, set 6 under way with its second goal not started.
const char* kFiveDoneSixthUnderWay =
    "on1,done1,later1,bdone1,on2,done2,later2,bdone2,on3,done3,later3,bdone3,on4,done4,later4,bdone4,"
    "on5,done5,later5,bdone5,on6";

// Adds goal sets driven by keywords. A goal counts as started once its include keyword is present
// and as complete once its exclude keyword is, so a test describes the progress as a plain list of
// words.
class JournalGoals : public JournalScreen {
 protected:
  void SetUp() override {
    JournalScreen::SetUp();
    // Sets whose keywords the test sets: each with two goals, the second
    // started later.
    std::string goals = "Goals = {\n";
    // For i = 3 this writes set3_a with pic3.png, on3 and done3, and set3_b with other.png, later3
    // and bdone3. The two pictures differ so that a test can see which goal of the set supplied
    // the shown one. Set 7 is never started by these tests and must stay out of the history.
    for (int32_t i = 1; i <= 7; ++i) {
      const std::string set = "set" + std::to_string(i);
      goals += "  { GroupName = '" + set + "', Name = '" + set + "_a', Image = 'pic" + std::to_string(i) +
               ".png', IncludeKeywords = 'on" + std::to_string(i) + "', ExcludeKeywords = 'done" + std::to_string(i) +
               "' },\n";
      goals += "  { GroupName = '" + set + "', Name = '" + set + "_b', Image = 'other.png', IncludeKeywords = 'later" +
               std::to_string(i) + "', ExcludeKeywords = 'bdone" + std::to_string(i) + "' },\n";
    }
    Write("infos/goals.lua", goals + "}\n");
    hom::GoalData::Instance()->Load();
  }
  // Replaces the whole list, then resets the goal manager so that it works the sets out from the
  // new words. Called before the tab is shown.
  static void Keywords(const std::string& list) {
    HOMGameRMS::Instance()->SetKeywordList(list, false, nullptr, false);
    hom::HOMGoalManager::Instance()->Reset();
  }
  static hom::HOMJournalGoalsTabUI* Goals() {
    return dynamic_cast<hom::HOMJournalGoalsTabUI*>(Screen().FindTab("goals"));
  }
  // A chosen tab is taken over on the next tick, hence the Tick() before the check. A failed
  // ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test
  // as well.
  static void ShowGoals() {
    Screen().Show("", -1);
    Screen().SelectTab(Goals());
    Tick();
    ASSERT_EQ(Screen().GetCurrentTab(), Goals());
  }
  static std::vector<std::string> ScrollNames(ui::UIScrollList* list) {
    std::vector<std::string> out;
    // The list keeps untyped item data; the cast relies on the goals tab storing a GoalSet with
    // every history row.
    for (int32_t i = 0; i < list->GetItemCount(); ++i) out.push_back(static_cast<hom::GoalSet*>(list->GetItemData(i))->name);
    return out;
  }
};

TEST_F(JournalGoals, TheNewestActiveSetShowsItsStartedGoalsAndTheFirstGoalsPicture) {
  Keywords(kFiveDoneSixthUnderWay);
  ASSERT_NO_FATAL_FAILURE(ShowGoals());
  hom::HOMJournalGoalsTabUI* tab = Goals();
  ASSERT_NE(tab->GetShownSet(), nullptr);
  EXPECT_EQ(tab->GetShownSet()->name, "set6");
  // Of set 6 only the word on6 is present: set6_a has started, while set6_b still lacks later6.
  ASSERT_EQ(tab->GetGoalList()->GetRowCount(), 1) << "the goal not started stays out";
  EXPECT_EQ(tab->GetGoalList()->GetCell(0, 0)->text, u"set6_a_longdesc");
  EXPECT_EQ(tab->GetImage()->GetSprite(ui::UIWidget::kStateNormal).name, "pic6.png");
  EXPECT_FALSE(tab->GetCompleteBadge()->IsVisible());
  // The scroll-list history: at most five sets, newest first.
  ui::UIScrollList* history = tab->GetHistoryScroll();
  ASSERT_NE(history, nullptr);
  // Six sets have been started, so the limit of five drops the oldest, set1.
  EXPECT_EQ(ScrollNames(history), (std::vector<std::string>{"set6", "set5", "set4", "set3", "set2"}));
}

// Both sets have all four of their words, so none is active and the choice falls to the later one,
// set2.
TEST_F(JournalGoals, WithNoActiveSetTheNewestCompleteOneShowsAllItsGoals) {
  Keywords("on1,done1,later1,bdone1,on2,done2,later2,bdone2");
  ASSERT_NO_FATAL_FAILURE(ShowGoals());
  hom::HOMJournalGoalsTabUI* tab = Goals();
  ASSERT_NE(tab->GetShownSet(), nullptr);
  EXPECT_EQ(tab->GetShownSet()->name, "set2");
  EXPECT_EQ(tab->GetGoalList()->GetRowCount(), 2) << "every goal of a complete set";
  EXPECT_TRUE(tab->GetCompleteBadge()->IsVisible());
  EXPECT_EQ(tab->GetImage()->GetSprite(ui::UIWidget::kStateNormal).name, "pic2.png");
}

TEST_F(JournalGoals, TheListWidgetHistoryShowsTheSameSetsOldestFirstWithTheFirstRowSelected) {
  // Must come before the first opening, when the panel file is read.
  Panel("list");
  Keywords(kFiveDoneSixthUnderWay);
  ASSERT_NO_FATAL_FAILURE(ShowGoals());
  ui::UIListWidget* rows = Goals()->GetHistoryRows();
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->GetRowCount(), 5);
  const char* names[] = {"set2", "set3", "set4", "set5", "set6"};
  for (int32_t i = 0; i < 5; ++i) {
    // Each name is four characters long, so the pair of pointers spans it, and its plain ASCII
    // letters widen one to one into UTF-16.
    EXPECT_EQ(rows->GetCell(i, 1)->text, std::u16string(names[i], names[i] + 4)) << i;
    // Rows 0 to 3 are the complete sets 2 to 5; row 4 is set 6, still under way.
    EXPECT_EQ(rows->GetCell(i, 0)->imageName, i < 4 ? "btn_goal_complete" : "btn_goal_incomplete") << i;
  }
  EXPECT_GE(rows->GetRows().at(0)->selected, 0) << "row 0 selected";
}

TEST_F(JournalGoals, WithNoSetAtAllOrNoHistoryFormTheTabShowsNothingAndLeavesItsWidgets) {
  // A plain widget is neither kind of list, so the tab finds no place for a history in either half
  // of this test.
  Panel("widget");
  ASSERT_NO_FATAL_FAILURE(ShowGoals());
  hom::HOMJournalGoalsTabUI* tab = Goals();
  EXPECT_EQ(tab->GetShownSet(), nullptr) << "no set at all";
  EXPECT_EQ(TextOf("journal", "goal_title"), "") << "the title as it was";
  EXPECT_EQ(tab->GetGoalList()->GetRowCount(), 0);
  Screen().Hide();
  Frames(1.0f);
  // A set under way, and a history place that is neither form.
  Keywords("on3");
  // The same screen is opened again after the keywords change, so the tab pointer taken above is
  // still good and must now report the new set.
  ASSERT_NO_FATAL_FAILURE(ShowGoals());
  ASSERT_NE(tab->GetShownSet(), nullptr);
  EXPECT_EQ(tab->GetShownSet()->name, "set3") << "the set shows without a history";
  EXPECT_EQ(TextOf("journal", "goal_title"), "set3");
}

}  // namespace
}  // namespace ui_screens_test
