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
#include "hom/fx/hom_chapter_overlay.h"
#include "hom/fx/hom_fx_answers.h"
#include "hom/fx/hom_story_summary.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/hom_state_services.h"
#include "hom/progress/hom_chapter_manager.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_story.h"
#include "overlay_fakes.h"
#include "room_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"

namespace chapter_manager_test {

using hom::HOMChapterManager;
using room_test::Journal;
using testing_util::LogCapture;

// Starts chapters against a fake game state and checks what the manager changes: inventory,
// keywords, hints, goals, the active sub-game and the chapter card. A chapter whose room is
// current is announced at once and its actions run as that room ticks; for another room the fake
// just records the requested name, so the test plays the arrival itself by setting the current
// room and firing the cache's loaded event. Until that happens the chapter stays pending and a
// second start is refused. The manager is a singleton, so the fixture resets it before and after
// each test. The card tests build on the same fixture and add a panel, fixed timings and a list of
// the card's events.
class FakeStates : public hom::HOMStateServices {
 public:
  // The room the fake reports as current. It is never changed by SetEntryRoom, so a test has to
  // move it by hand.
  hom::HOMRoom* room = nullptr;
  // Names passed to SetEntryRoom, in order; an empty list proves that no room change was
  // requested.
  std::vector<std::string> entries;
  bool blocks = false;
  // The state is an opaque handle made from the fake's own address. It is non-null, but no
  // HOMGameState lies behind it, so it must never be dereferenced.
  HOMGameState* CurrentState() override { return reinterpret_cast<HOMGameState*>(this); }
  hom::HOMRoom* CurrentRoomOf(HOMGameState*) override { return room; }
  void SetEntryRoom(HOMGameState*, const std::string& name, float, bool) override { entries.push_back(name); }
  bool TutorialBlocksNavigation(HOMGameState*) override { return blocks; }
  void ProfileModeChanged(HOMGameState*) override { ++modeChanges; }
  // Counts the announcements of a changed profile mode, which shows whether a second start into
  // the same sub-game stays quiet.
  int modeChanges = 0;
};

class SubgamePolicy : public hom::HOMSysOpt {
 public:
  // Answers from a plain field, so one test can try both settings.
  bool SwitchesSubgameOnEnter() override { return on; }
  bool on = true;
};

class ChapterTest : public room_test::RoomTest {
 protected:
  // All tables are written before the two rooms are loaded, since loading a room looks up its
  // record. The fake state is installed by address and has to be uninstalled before the fixture
  // goes away.
  void SetUp() override {
    RoomTest::SetUp();
    HOMChapterManager::Instance().Reset();
    hom::HOMActionFactory::Instance().Register("NOTE", &room_test::NoteAction::Create, true);
    hom::HOMStateServices::Install(&states_);
    Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }, { Name = 'garden', File = 'rooms/garden.lua' }");
    Write("rooms/hall.lua", "Layers = {}");
    Write("rooms/garden.lua", "Layers = {}");
    // lantern may be held up to 5 times, so the 3 that the chapter asks for fit under its limit.
    Write("infos/items.lua",
          "Items = { { Name = 'lantern', IsInventory = true, IsMultiItem = true, MaxQuantity = 5 },"
          " { Name = 'wick', IsInventory = true }, { Name = 'flask', IsInventory = true } }");
    Write("infos/actions.lua",
          "Actions = { { Name = 'start', Action = 'NOTE', Var1 = 'start' },"
          " { Name = 'cheat', Action = 'NOTE', Var1 = 'cheat' },"
          " { Name = 'finale', Action = 'NOTE', Var1 = 'end' } }");
    // day starts in the hall and uses each catch-up field for items and keywords. night starts in
    // the garden, names a hint and a goal, and has CutsceneActions without a cutscene, which is an
    // error the log must report.
    Write("infos/chapters.lua",
          "Chapters = {"
          " { Name = 'day', Room = 'hall', Actions = 'start', CheatActions = 'cheat', OnEndActions = 'finale',"
          "   GainItems = 'lantern[3], wick', UsedItems = 'flask', Keywords = 'lamp_lit[2], seen' },"
          " { Name = 'night', Room = 'garden', OnEndActions = 'finale', CutsceneActions = 'start',"
          "   GlobalHint = 'HINT_B', Goal = 'cottage[b]' } }");
    // Hints and goals are ordered by row: those above the chapter's own count as passed, those
    // below as still to come.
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
  // Three ticks give the room time to run the actions queued in it, one after another.
  static void Settle(hom::HOMRoom& room) {
    for (int i = 0; i < 3; ++i) room.Tick(0.1f);
  }
  bool Holds(const char* keyword) { return store_.TestKeywords(keyword, false, nullptr); }
  // An item that was used up and one that was never held both read as 0.
  int32_t Count(const char* item) {
    const hom::InventoryEntry* entry = hom::HOMInventory::Instance()->FindEntry(item);
    return entry ? entry->count : 0;
  }

  testing_util::TempDir folder_;
  // Built from folder_, which therefore has to be declared above it. As a member it is new for
  // each test, so no keywords carry over.
  data_test::KeywordStore store_{folder_.Path()};
  FakeStates states_;
  room_test::TestRoom hall_;
  room_test::TestRoom garden_;
};

TEST_F(ChapterTest, AChapterInTheActiveRoomIsAnnouncedAtOnceAndOneBeingAnnouncedRefusesAnother) {
  // The hall is the room of day, so the start needs no room change.
  states_.room = &hall_;
  ASSERT_TRUE(HOMChapterManager::Instance().StartChapter("day", true, false));
  EXPECT_TRUE(states_.entries.empty()) << "no room change for the room already active";
  Settle(hall_);
  // The chapter's actions come first and its end actions last. "cheat" is missing because the
  // second argument says that play led here.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"note start", "note end"}));
  EXPECT_EQ(HOMChapterManager::Instance().GetChapter(), nullptr) << "announced and done";
  std::string current, previous;
  store_.GetStringData().GetString("chapter_info", "current", current, nullptr, nullptr, 2);
  store_.GetStringData().GetString("chapter_info", "prev", previous, nullptr, nullptr, 2);
  EXPECT_EQ(current, "day");

  // The hall stays current while night needs the garden. The fake records the request but never
  // arrives, so night remains pending and blocks what follows.
  states_.room = &hall_;
  Journal().clear();
  LogCapture log;
  ASSERT_TRUE(HOMChapterManager::Instance().StartChapter("night", true, false));
  EXPECT_EQ(states_.entries, (std::vector<std::string>{"garden"}));
  EXPECT_FALSE(HOMChapterManager::Instance().StartChapter("day", true, false));
  EXPECT_TRUE(log.Contains("Already started chapter 'night', cannot start another chapter 'day' !!"));
  // Starting night moved day to "prev", and the refused start left both names alone.
  store_.GetStringData().GetString("chapter_info", "prev", previous, nullptr, nullptr, 2);
  EXPECT_EQ(previous, "day");
  EXPECT_FALSE(HOMChapterManager::Instance().StartChapter("dusk", true, false));
  EXPECT_TRUE(log.Contains("Already started chapter 'night'"));
}

TEST_F(ChapterTest, TheInventoryAndTheKeywordsAreBroughtUpToTheChapterWarningsOnlyWhenReached) {
  // One pass as reached by play and one as a jump. The state reached is the same; the warnings and
  // the cheat actions tell them apart.
  struct Case {
    bool reached;
    bool warned;
    std::vector<std::string> notes;
  } cases[] = {{true, true, {"note start", "note end"}}, {false, false, {"note start", "note cheat", "note end"}}};
  for (const Case& c : cases) {
    // The second pass would otherwise find the first one's inventory, with nothing missing and
    // nothing to add.
    hom::HOMInventory::ResetDefault();
    hom::HOMInventory& inventory = *hom::HOMInventory::Instance();
    inventory.AddItem("lantern", true, 1);
    inventory.AddItem("flask", true, 1);
    // Sets the levels back as well: lamp_lit was raised to 2 by the first pass and must be short
    // again.
    store_.Set("lamp_lit[1], seen[3]");
    Journal().clear();
    states_.room = &hall_;
    // Made anew in each pass, so the warnings of the first cannot be found in the second.
    LogCapture log;
    ASSERT_TRUE(HOMChapterManager::Instance().StartChapter("day", c.reached, false));
    Settle(hall_);
    EXPECT_EQ(Count("lantern"), 3) << "3 asked, 1 held: 2 added";
    // An item listed without a count asks for one, and none was held.
    EXPECT_EQ(Count("wick"), 1) << "no count: at least one";
    EXPECT_EQ(Count("flask"), 0) << "used up";
    EXPECT_EQ(store_.GetKeywordLevel("lamp_lit"), 2);
    // A keyword without a level asks for 1. The 3 already there is more, so it is neither lowered
    // nor reported missing.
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
  // HINT_A was passed, so both of its keywords are set; HINT_B is current, so just its include
  // keyword is. The goals work alike: intro as a whole and cottage's a are finished, and b is
  // open.
  for (const char* set : {"ia", "ea", "ib", "i_in", "i_out", "a_in", "a_out", "b_in"}) EXPECT_TRUE(Holds(set)) << set;
  // The chapter's own hint and goal must not be closed yet, and nothing after them may be started,
  // neither c in the same group nor the later group.
  for (const char* unset : {"eb", "ic", "b_out", "c_in", "c_out", "l_in"}) EXPECT_FALSE(Holds(unset)) << unset;
  // The index is counted from 0, so 1 is HINT_B.
  EXPECT_EQ(hom::GlobalHintData::Instance()->GetCurrentHint(), 1);
  EXPECT_TRUE(log.Contains("No cutscene was defined but there are CutsceneActions waiting to run!!"));
}

TEST_F(ChapterTest, TheAnnouncementFollowsTheRoomsArrivalAndTheChapterOverlaysEvents) {
  states_.room = &hall_;
  ASSERT_TRUE(HOMChapterManager::Instance().StartChapter("night", true, false));
  ASSERT_EQ(states_.entries, (std::vector<std::string>{"garden"}));
  HOMChapterManager& chapters = HOMChapterManager::Instance();
  // Already true although the garden has not arrived: the flag says that the change was requested.
  EXPECT_TRUE(chapters.IsRoomChangeDone());
  EXPECT_FALSE(chapters.IsOverlayShown());
  hom::HOMRoomCache::Instance().loaded.Fire(&hall_);
  EXPECT_FALSE(chapters.IsOverlayShown()) << "another room's arrival announces nothing";

  // The chapter overlay's own events: its opening starts the cutscene, its
  // closing ends the chapter.
  hom::HOMOverlay overlay("chapter", nullptr);
  overlay.type = hom::HOMOverlay::kTypeChapter;
  // The cutscene step counts as started even though night names no cutscene; that is what allows
  // the closing event to end the chapter.
  HOMPopupManager::Instance().OnOverlayOpened.Fire(&overlay);
  EXPECT_TRUE(chapters.IsCutsceneStarted());
  HOMPopupManager::Instance().OnOverlayClosing.Fire(&overlay);
  EXPECT_EQ(chapters.GetChapter(), nullptr);

  Journal().clear();
  states_.entries.clear();
  // Allowed again because the closing event above cleared the current chapter.
  ASSERT_TRUE(chapters.StartChapter("night", true, false));
  // The current room has to be set before the event is fired, so that the garden is both the room
  // that arrived and the active one.
  states_.room = &garden_;
  hom::HOMRoomCache::Instance().loaded.Fire(&garden_);
  Settle(garden_);
  // night has no actions of its own, and its CutsceneActions do not run without a cutscene, so
  // just the end action is left.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"note end"})) << "the room arrived: announced, end actions run";
  EXPECT_EQ(chapters.GetChapter(), nullptr);
}

TEST_F(ChapterTest, ATutorialBlockingNavigationDropsTheChapter) {
  states_.room = &hall_;
  states_.blocks = true;
  LogCapture log;
  // The start reports success although the chapter is dropped, so a caller cannot tell from the
  // return value whether the chapter goes on. The cleared chapter leaves the manager free for the
  // next start.
  ASSERT_TRUE(HOMChapterManager::Instance().StartChapter("night", true, false));
  EXPECT_TRUE(states_.entries.empty());
  EXPECT_TRUE(log.Contains("Cutscene unable to continue because tutorial blocks navigation!!"));
  EXPECT_EQ(HOMChapterManager::Instance().GetChapter(), nullptr);
}

TEST_F(ChapterTest, AChapterInARoomOfAnotherSubgameMovesTheProfileThereOnceAndOnlyWithSubgamesOn) {
  SubgamePolicy policy;
  // Replaces the room table of SetUp: the garden now belongs to the sub-game night, while the hall
  // names none.
  Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }, { Name = 'garden', File = 'rooms/garden.lua', Subgame = 'night' }");
  hom::ProfileInfo* profile = hom::HOMProfileData::Instance().GetCurrent();
  ASSERT_NE(profile, nullptr);
  // Copes with a profile that has no active sub-game, so a failed switch shows up as a wrong name
  // and not as a crash.
  const auto active = [&] { return profile->GetActive() ? profile->GetActive()->name : std::string("(none)"); };
  const std::string before = active();
  states_.room = &hall_;

  policy.on = false;
  ASSERT_TRUE(HOMChapterManager::Instance().StartChapter("night", false, false));
  EXPECT_EQ(active(), before) << "sub-games off: the profile stays";
  EXPECT_EQ(states_.modeChanges, 0);
  // The hall is current throughout, so each start for the garden stays pending; without this reset
  // the next start would be refused.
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
  // The profile is at night already, so the count stays at 1. The return to main for day below
  // brings it to 2.
  EXPECT_EQ(states_.modeChanges, 1);
  HOMChapterManager::Instance().Reset();
  ASSERT_TRUE(HOMChapterManager::Instance().StartChapter("day", false, false));
  EXPECT_EQ(active(), "main");
  EXPECT_EQ(states_.modeChanges, 2);
}

// The chapter card: its panel, its timing (display time, then R and A
// fading out one after the other) and its events.
class ChapterCardTest : public ChapterTest {
 protected:
  // Fixes the timings that the expected numbers rest on: 5 s of display, a fade of 1 per second,
  // and 4 per second when a click speeds it up. The values belong to the shared manager, so the
  // old ones are kept for TearDown.
  void SetUp() override {
    ChapterTest::SetUp();
    hom::HOMFxServices::Install(&fx_);
    HOMChapterManager& m = HOMChapterManager::Instance();
    // Stored as display time, fade speed, skip speed; TearDown reads them back by these positions.
    saved_ = {m.OverlayTime, m.FadeSpeed, m.SkipFadeSpeed};
    m.OverlayTime = 5.0f;
    m.FadeSpeed = 1.0f;
    m.SkipFadeSpeed = 4.0f;
    m.ClickSpeedsFade = false;
    // The callbacks capture nothing and reach the fixture through the pointer given to Subscribe,
    // so the fixture must unsubscribe before it is destroyed.
    m.OverlayOpened.Subscribe(this, [](hom::HOMChapterOverlay*, hom::ChapterInfo*, void* self, intptr_t) {
      static_cast<ChapterCardTest*>(self)->events.push_back("opened");
    });
    m.PanelShown.Subscribe(this, [](hom::HOMChapterOverlay*, hom::ChapterInfo*, void* self, intptr_t) {
      static_cast<ChapterCardTest*>(self)->events.push_back("shown");
    });
    // "over" marks the end of the display and the start of the fade; "closed" marks the end of the
    // whole card.
    m.FadeOutStarted.Subscribe(this, [](hom::HOMChapterOverlay*, hom::ChapterInfo*, void* self, intptr_t) {
      static_cast<ChapterCardTest*>(self)->events.push_back("over");
    });
    m.OverlayFinished.Subscribe(this, [](hom::HOMChapterOverlay*, hom::ChapterInfo*, void* self, intptr_t) {
      static_cast<ChapterCardTest*>(self)->events.push_back("closed");
    });
  }
  // Unsubscribes first, so that cards closed further down no longer write to events. The popups
  // are closed and ticked before the panel they may be using is removed.
  void TearDown() override {
    HOMChapterManager& m = HOMChapterManager::Instance();
    m.OverlayOpened.Unsubscribe(this);
    m.PanelShown.Unsubscribe(this);
    m.FadeOutStarted.Unsubscribe(this);
    m.OverlayFinished.Unsubscribe(this);
    m.OverlayTime = saved_[0];
    m.FadeSpeed = saved_[1];
    m.SkipFadeSpeed = saved_[2];
    m.ClickSpeedsFade = false;
    HOMPopupManager::Instance().CloseAll(false);
    for (int i = 0; i < 3; ++i) HOMPopupManager::Instance().Tick(0.01f);
    // The panel is looked up by name and may be missing, since not every test writes one. Left in
    // place, it could be found by a later test that expects a card without a panel.
    if (ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("chapter"))
      ui::UIManager::Instance().RemovePanel(panel, true);
    hom::HOMFxServices::Uninstall(&fx_);
    ChapterTest::TearDown();
  }
  void WritePanel() {
    Write("ui/chapter.ui",
          "Panel = { Name = 'chapter', Pos = { 0, 0 }, Size = { 1, 1 }, Children = {"
          " { Name = 'bg', Pos = { 0, 0 }, Size = { 1, 1 }, Color = { 1, 1, 1, 1 } },"
          " { Name = 'title_text', Pos = { 0.1, 0.1 }, Size = { 0.8, 0.1 } },"
          " { Name = 'desc_text', Pos = { 0.1, 0.3 }, Size = { 0.8, 0.1 } },"
          " { Name = 'image', Pos = { 0.3, 0.5 }, Size = { 0.4, 0.3 } } } }");
  }
  // The card for the chapter, opened as the popup manager opens it.
  hom::HOMChapterOverlay* Card(const char* name) {
    // Started as a jump, so the inventory and keyword catch-up stays silent in the log.
    HOMChapterManager::Instance().StartChapter(name, false, false);
    HOMPopupManager::Instance().Tick(0.01f);
    // The overlay is found under the chapter's name; the cast gives null when there is none or
    // when it is another kind.
    auto* card = dynamic_cast<hom::HOMChapterOverlay*>(HOMPopupManager::Instance().FindOverlay(name));
    // Opening may take a second tick. The card is returned unowned and is good only as long as the
    // popup manager keeps it.
    if (card && !card->opened) HOMPopupManager::Instance().Tick(0.01f);
    return card;
  }
  static void Run(hom::HOMChapterOverlay* card, float seconds) {
    // Steps of 0.05 s, so 0.25 s is five ticks. The small margin keeps rounding from adding a
    // sixth. The card is ticked directly and not through the manager, so it can still be read
    // after it has asked to close.
    for (float t = 0.0f; t < seconds - 0.0001f; t += 0.05f) card->Tick(0.05f);
  }

  hom::HOMFxAnswers fx_;
  std::vector<std::string> events;
  std::vector<float> saved_;
};

TEST_F(ChapterCardTest, TheCardShowsForItsTimeThenFadesTheBackgroundAndThenTheTexts) {
  WritePanel();
  states_.room = &hall_;
  hom::HOMChapterOverlay* card = Card("day");
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->chapterPanel, nullptr);
  // The start and cheat actions have been noted by now; clearing them leaves the end actions alone
  // for the final check.
  Journal().clear();
  EXPECT_EQ(card->type, hom::HOMOverlay::kTypeChapter);
  EXPECT_EQ(card->title->GetDisplayedText(), u"day");
  EXPECT_EQ(events, (std::vector<std::string>{"opened"}));
  EXPECT_FALSE(card->chapterPanel->IsVisible()) << "hidden until its first tick";
  // The tolerance of 0.06 used from here on is just over one tick.
  Run(card, 0.25f);
  EXPECT_TRUE(card->chapterPanel->IsVisible());
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "shown"}));
  EXPECT_NEAR(card->appear, 0.25f, 0.06f) << "the texts fade in at the fade speed";
  // 0.25 + 4.5 = 4.75 s, a quarter second short of the display time, so nothing has begun to fade.
  Run(card, 4.5f);
  EXPECT_FLOAT_EQ(card->remain, 1.0f);
  EXPECT_EQ(events.size(), 2u) << "still showing at 4.75 s";
  int ticks = 0;
  // About five ticks are left, and the check allows six for rounding. The limit of 20 ends the
  // loop if the event never comes.
  for (; ticks < 20 && events.back() != "over"; ++ticks) card->Tick(0.05f);
  EXPECT_EQ(events.back(), "over");
  EXPECT_LE(ticks, 6) << "5 s of display";
  // R goes first, over a second: a quarter and three quarters in, the
  // pictures following A.
  Run(card, 0.25f);
  EXPECT_NEAR(card->remain, 0.75f, 0.06f);
  EXPECT_FLOAT_EQ(card->appear, 1.0f);
  Run(card, 0.5f);
  EXPECT_NEAR(card->remain, 0.25f, 0.06f);
  // The top byte of the colour is its opacity, scaled to 0 to 1 for the comparison.
  EXPECT_NEAR(static_cast<float>(card->picture->GetColor() >> 24) / 255.0f, card->appear, 0.01f);
  // Then A, over the next second.
  Run(card, 0.5f);
  EXPECT_FLOAT_EQ(card->remain, 0.0f);
  EXPECT_NEAR(card->appear, 0.75f, 0.06f);
  Run(card, 0.5f);
  EXPECT_NEAR(card->appear, 0.25f, 0.06f);
  EXPECT_FALSE(card->closeRequested);
  // A has 0.25 left, which needs 0.25 s at the normal speed, so 0.3 s is enough to finish and ask
  // for the close.
  Run(card, 0.3f);
  EXPECT_TRUE(card->closeRequested);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "shown", "over", "closed"}));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"note end"})) << "the end actions ran once";
}

TEST_F(ChapterCardTest, AClickEndsTheDisplayAndWithTheSwitchTheFadeRunsFourTimesAsFast) {
  WritePanel();
  states_.room = &hall_;
  for (const bool fastSwitch : {false, true}) {
    SCOPED_TRACE(fastSwitch);
    // Ends the chapter of the first pass; while it is current, a second start would be refused.
    HOMChapterManager::Instance().Reset();
    HOMChapterManager::Instance().ClickSpeedsFade = fastSwitch;
    events.clear();
    hom::HOMChapterOverlay* card = Card("day");
    ASSERT_NE(card, nullptr);
    Run(card, 1.0f);
    // The first click cuts the display short after 1 s of 5. The second arrives during the fade
    // and must not report the end of the display again.
    card->OnBackgroundClick();
    card->OnBackgroundClick();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "shown", "over"})) << "one display over for two clicks";
    // A quarter second of fading: R at 0.75, or gone at four times the speed.
    Run(card, 0.25f);
    // In 0.25 s the fast fade covers 4 x 0.25 = 1 and R is gone; the normal one covers 0.25 and
    // leaves 0.75.
    EXPECT_NEAR(card->remain, fastSwitch ? 0.0f : 0.75f, 0.06f);
    // Fast, A needs another 0.25 s, so 0.3 s will do. At normal speed 0.75 s of R and 1 s of A
    // remain, 1.75 s in all, within the 2.1 s.
    Run(card, fastSwitch ? 0.3f : 2.1f);
    EXPECT_TRUE(card->closeRequested);
    // Takes the finished card out of the popup manager, so that the lookup by name in the next
    // pass cannot return it.
    HOMPopupManager::Instance().CloseAll(false);
    for (int i = 0; i < 3; ++i) HOMPopupManager::Instance().Tick(0.01f);
  }
}

TEST_F(ChapterCardTest, ACardWithoutItsPanelEndsAtOnceAndRunsTheEndActions) {
  // WritePanel is deliberately not called, so there is no panel file to load.
  states_.room = &hall_;
  LogCapture log;
  hom::HOMChapterOverlay* card = Card("day");
  ASSERT_NE(card, nullptr);
  Journal().clear();
  EXPECT_EQ(card->chapterPanel, nullptr);
  EXPECT_TRUE(log.Contains("Chapter card: there is no ui/chapter.ui; chapter 'day' goes on without its card"));
  EXPECT_FALSE(log.Contains("Unable to load UI panel")) << "a game without cards is no fault";
  // One tick ends the card: without a panel there is neither a display nor a fade, so "shown" and
  // "over" are never reported, but the end actions still run.
  card->Tick(0.05f);
  EXPECT_TRUE(card->closeRequested);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"note end"}));
}

TEST_F(ChapterCardTest, AChapterWithACutsceneKeepsTheCardHiddenUntilTheStoryHasAskedToClose) {
  WritePanel();
  Write("infos/chapters.lua", "Chapters = { { Name = 'dusk', Room = 'hall', Cutscene = 'arrival' } }");
  // The table may hold the chapters from SetUp, so it is read again to pick up dusk.
  hom::ChapterData::Instance()->Load();
  // The card alone, without the manager's own story.
  auto* card = new hom::HOMChapterOverlay(hom::ChapterData::Instance()->Find("dusk"));
  HOMPopupManager::Instance().AddOverlay(card, true, "", "", "");
  HOMPopupManager::Instance().Tick(0.01f);
  ASSERT_TRUE(card->opened);
  // The cutscene in the chapter's record makes the card wait before any story overlay exists,
  // which covers the gap until the story opens.
  EXPECT_TRUE(card->waitsForStory);
  Run(card, 0.5f);
  EXPECT_FALSE(card->chapterPanel->IsVisible()) << "waiting for the story";
  auto* story = new overlay_test::TestOverlay("story", hom::HOMOverlay::kTypeStory);
  HOMPopupManager::Instance().AddOverlay(story, false, "", "", "");
  HOMPopupManager::Instance().Tick(0.01f);
  // The card has now seen the story, so it stops waiting for one to appear, yet it stays hidden
  // while that story runs.
  Run(card, 0.5f);
  EXPECT_FALSE(card->chapterPanel->IsVisible()) << "the story plays";
  EXPECT_FALSE(card->waitsForStory);
  EXPECT_EQ(events, (std::vector<std::string>{"opened"}));
  // The request to close is enough. The popup manager is not ticked again, so the story is still
  // there when the card shows.
  story->closeRequested = true;
  Run(card, 0.1f);
  EXPECT_TRUE(card->chapterPanel->IsVisible());
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "shown"}));
}

TEST_F(ChapterCardTest, AStorySummaryShowsEveryTextInAListAndOnlyTheFirstInAPlainWidget) {
  // Rows with the same name form one summary: arrival collects three texts and takes its title
  // from the first row. bare has a row but no text, which is a different case from a name with no
  // row at all.
  Write("infos/story_summary.lua",
        "StorySummary = { { Name = 'arrival', Title = 'T', Image = 'pic', Text = 'one' },"
        " { Name = 'arrival', Text = 'two' }, { Name = 'arrival', Text = 'three' }, { Name = 'bare' } }");
  // The two panels differ only in their name and in the type of the text widget, so the type alone
  // accounts for the different results.
  for (const char* kind : {"list", "widget"}) {
    SCOPED_TRACE(kind);
    const std::string file = std::string("ui/summary_") + kind + ".ui";
    Write(file, std::string("Panel = { Name = 'summary_") + kind + "', Pos = { 0, 0 }, Size = { 1, 1 }, Children = {" +
                    " { Name = 'title', Pos = { 0, 0 }, Size = { 1, 0.1 } }," + " { Name = 'text', Type = '" + kind +
                    "', Pos = { 0, 0.2 }, Size = { 1, 0.5 } } } }");
    ui::UIWidget* panel = ui::UIManager::Instance().LoadPanel(file);
    ASSERT_NE(panel, nullptr);
    hom::HOMStorySummary summary;
    // Must come before OnShow, which fills the widgets found here.
    summary.OnSetup(panel);
    LogCapture log;
    ASSERT_TRUE(summary.OnShow("arrival", 0));
    EXPECT_EQ(summary.title->GetDisplayedText(), u"T");
    if (std::string(kind) == "list") {
      // The cast holds because this panel declares its text widget as a list.
      EXPECT_EQ(static_cast<ui::UIListWidget*>(summary.text)->GetRowCount(), 3);
      EXPECT_FALSE(log.Contains("is not a list"));
    } else {
      EXPECT_EQ(summary.text->GetDisplayedText(), u"one");
      EXPECT_TRUE(
          log.Contains("Warning!! Story summary's text widget is not a list!! Only displaying first text entry..."));
    }
    // A summary without text is still shown, with a warning; an unknown name below is refused.
    EXPECT_TRUE(summary.OnShow("bare", 0));
    EXPECT_TRUE(log.Contains("Warning!! Story summary 'bare' does not contain any text!!"));
    EXPECT_FALSE(summary.OnShow("missing", 0));
    EXPECT_TRUE(log.Contains("Could not open story summary 'missing', no data!!"));
    // Each pass removes its own panel, so none stays behind in the shared UI manager.
    ui::UIManager::Instance().RemovePanel(panel, true);
  }
}

}  // namespace chapter_manager_test
