// The game's journal screen on a small panel with a player's profile: the
// three news icons over the current tab with profile values 25 and 26, the
// diary's first arrow hidden on the first page and its second pair inert
// there, a held item given back before the journal shows, the people tab's
// characters and lines by keyword and sub-game with the selection kept, the
// map tab's panels and parts by keyword with an unloadable panel left out,
// and the goals history as long as its list has rows, done goals half
// transparent.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/data_root.h"
#include "common/temp_dir.h"
#include "game/app/pz2_data.h"
#include "game/app/pz2_game_rms.h"
#include "game/ui/pz2_journal_ui.h"
#include "game/app/pz2_profile.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/core/hom_profile_data.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/chapter_data.h"
#include "hom/data/design_table.h"
#include "hom/data/goal_data.h"
#include "hom/data/item_data.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_goal_manager.h"
#include "hom/progress/hom_journal.h"
#include "hom/root/hom_framework.h"
#include "hom/ui/hom_journal_layout.h"
#include "ui/ui_manager.h"
#include "ui/ui_sprite.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace {

// Makes one scroll list entry for the panel text, with a single column and four visible rows of
// 0.05. The sample child is the row template, and its own child is the widget a row fills in. The
// text ends in a comma, so the caller can put further siblings straight after it.
std::string List(const char* name, const char* sample, const char* child, float y) {
  return std::string("{ Type = 'scrolllist', Name = '") + name + "', Pos = { 0, " + std::to_string(y) +
         " }, Size = { 0.3, 0.3 }, Sample = '" + sample +
         "', CanScrollVert = true, VisColC = 1, VisRowC = 4, Children = {\n"
         "  { Name = '" +
         sample + "', Size = { 0.3, 0.05 }, Children = { { Name = '" + child +
         "', Pos = { 0, 0 }, Size = { 0.3, 0.05 } } } } } },\n";
}

std::string JournalPanel(float historyHeight) {
  return std::string(
             "Panel = { Name = 'journal', Pos = { 0.1, 0.1 }, Size = { 0.8, 0.8 }, Children = {\n"
             "  { Name = 'show_journal', Pos = { 0, 0 }, Size = { 0.1, 0.05 } },\n"
             "  { Name = 'show_goals', Pos = { 0, 0.05 }, Size = { 0.1, 0.05 } },\n"
             "  { Name = 'characters_thumbnail', Pos = { 0, 0.1 }, Size = { 0.1, 0.05 } },\n"
             "  { Name = 'map_thumbnail', Pos = { 0, 0.15 }, Size = { 0.1, 0.05 } },\n"
             "  { Name = 'icon_journal', Pos = { 0.1, 0 }, Size = { 0.02, 0.02 } },\n"
             "  { Name = 'icon_goals', Pos = { 0.1, 0.05 }, Size = { 0.02, 0.02 } },\n"
             "  { Name = 'icon_characters', Pos = { 0.1, 0.1 }, Size = { 0.02, 0.02 } },\n"
             "  { Name = 'flip_bg', Pos = { 0.2, 0 }, Size = { 0.5, 0.6 }, Children = {\n"
             "    { Name = 'title', Pos = { 0, 0 }, Size = { 0.4, 0.05 } },\n"
             "    { Name = 'page_number', Pos = { 0, 0.5 }, Size = { 0.1, 0.05 } },\n"
             "    { Name = 'left_arrow', Pos = { 0.1, 0.5 }, Size = { 0.1, 0.05 } },\n"
             "    { Name = 'right_arrow', Pos = { 0.3, 0.5 }, Size = { 0.1, 0.05 } },\n"
             "  } },\n"
             "  { Name = 'left_arrow1', Pos = { 0.2, 0.65 }, Size = { 0.1, 0.05 } },\n"
             "  { Name = 'right_arrow1', Pos = { 0.5, 0.65 }, Size = { 0.1, 0.05 } },\n"
             "  { Name = 'goals_bg', Pos = { 0.2, 0 }, Size = { 0.5, 0.6 }, Children = {\n"
             "    { Name = 'goal_title', Pos = { 0, 0 }, Size = { 0.3, 0.05 } },\n"
             "    { Type = 'list', Name = 'goal_list', Pos = { 0, 0.1 }, Size = { 0.3, 0.2 }, ColumnC = 1 },\n"
             "    { Type = 'list', Name = 'goal_history_list', Pos = { 0, 0.35 }, Size = { 0.4, ") +
         std::to_string(historyHeight) +
         " }, ColumnC = 2, AutoRowHeight = false, RowHeight = 0.05, RowSpacing = 0 },\n"
         "  } },\n"
         "  { Name = 'character_panel', Pos = { 0.2, 0 }, Size = { 0.5, 0.6 }, Children = {\n" +
         List("char_list", "char_item", "char_image", 0.0f) + List("desc_list", "desc_item", "char_desc", 0.3f) +
         "    { Name = 'char_name', Pos = { 0.35, 0 }, Size = { 0.1, 0.05 } },\n"
         "    { Name = 'char_portrait', Pos = { 0.35, 0.1 }, Size = { 0.1, 0.1 } },\n"
         "  } },\n"
         "  { Name = 'map_panel', Pos = { 0.2, 0 }, Size = { 0.5, 0.6 }, Children = {\n" +
         List("map_list", "map_item", "map_icon", 0.0f) +
         "    { Name = 'map_collection', Pos = { 0.35, 0 }, Size = { 0.15, 0.5 } },\n"
         "  } },\n"
         "  { Name = 'close_btn', Pos = { 0, 0.7 }, Size = { 0.1, 0.05 } },\n"
         "} }\n";
}

// Makes the shared journal and journal screen instances the game's own classes. Screen() depends
// on this when it casts to PZ2JournalUI.
class Policy : public hom::HOMSysOpt {
 public:
  hom::HOMJournal* NewJournal() override { return PZ2MakeJournal(); }
  hom::HOMJournalUI* NewJournalUI() override { return PZ2MakeJournalUI(); }
};

// Each test starts from data files written to its own folder, fresh managers and one profile. Much
// of the state lies in process-wide singletons, so whatever SetUp switches on or fills has to be
// undone in TearDown.
class PZ2JournalScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // The flag is static and outlives the fixture, so its old value is kept for TearDown. With
    // loading skipped, the picture names in the tables below need no files behind them.
    skipImages_ = ui::UISprite::SkipImageLoading;
    ui::UISprite::SkipImageLoading = true;
    Reset();
    data_.Write("ui/journal.ui", JournalPanel(0.16f));
    // Entry a has two pages and entry b has one. Adding a therefore gives a diary whose first and
    // last pages differ, one turn apart.
    data_.Write("infos/journal.lua",
                "Journal = { { ID = 'a', Title = 'A1' }, { ID = 'a', Title = 'A2' }, { ID = 'b', Title = 'B1' } }\n");
    hom::JournalData::Instance()->Load();
    // Rows sharing a CharName make up one character, and only the first of them carries the
    // picture and sub-game. X has three lines, the last placed after the other people, so its
    // lines must be gathered across the whole table.
    data_.Write("infos/journal_characters.lua",
                "JournalCharacters = {\n"
                "  { CharName = 'X', Image = 'x.png', Subgame = 'main', Description = 'x0', Keyword = 'k0' },\n"
                "  { CharName = 'X', Description = 'x1', Keyword = 'k1' },\n"
                "  { CharName = 'Y', Image = 'y.png', Subgame = 'main', Description = 'y2', Keyword = 'k2' },\n"
                "  { CharName = 'Z', Image = 'z.png', Subgame = 'other', Description = 'z3', Keyword = 'k3' },\n"
                "  { CharName = 'W', Image = 'w.png', Subgame = 'main', Description = 'w4', Keyword = '' },\n"
                "  { CharName = 'X', Description = 'x5', Keyword = 'k5' },\n"
                "}\n");
    // Both map_a rows describe one panel: the first gives its icon and part w1, the second adds
    // part w2 under keyword kw. map_b has no parts listed and is itself held back by kb.
    data_.Write("infos/journal_map.lua",
                "JournalMap = {\n"
                "  { Panel = 'map_a', Icon = 'a.png', PanelKeyword = '', Subgame = 'main', Widget = 'w1' },\n"
                "  { Panel = 'map_a', Widget = 'w2', WidgetKeyword = 'kw' },\n"
                "  { Panel = 'map_missing', Icon = 'm.png', Subgame = 'main' },\n"
                "  { Panel = 'map_b', Icon = 'b.png', PanelKeyword = 'kb', Subgame = 'main' },\n"
                "}\n");
    // No file is written for map_missing, and that is what makes it unloadable.
    for (const char* name : {"map_a", "map_b"})
      data_.Write(std::string("ui/") + name + ".ui",
                  std::string("Panel = { Name = '") + name +
                      "', Pos = { 0.45, 0.1 }, Size = { 0.1, 0.1 }, Children = {\n"
                      "  { Name = 'w1', Size = { 0.05, 0.05 } }, { Name = 'w2', Pos = { 0.05, 0 }, Size = { 0.05, 0.05 } },\n"
                      "} }\n");
    data_.Write("infos/items.lua", "Items = { { Name = 'rope', IsVisible = true, IsActive = true } }\n");
    hom::ItemData::Instance()->Load();
    hom::HOMJournal::SetFeatureOn(true);
    store_.Load();
    // The store is a member of the fixture, so this pointer has to be cleared in TearDown before
    // the member is destroyed.
    GameRMS::SetInstance(&store_);
    // The profile gives the tests somewhere to keep their keywords and profile values.
    ASSERT_TRUE(store_.AddProfile("Ann", "english", ""));
    ASSERT_NE(hom::HOMJournal::Instance(), nullptr);
  }
  void TearDown() override {
    // The screen goes first, before Reset() clears the popup and widget managers it was shown
    // through. The goals test keeps the same order when it rebuilds the screen.
    hom::HOMJournalUI::Destroy();
    hom::HOMDragItem::Destroy();
    hom::HOMGoalManager::Destroy();
    Reset();
    hom::HOMProfileData::Instance().DeleteAll();
    GameRMS::SetInstance(nullptr);
    hom::HOMJournal::SetFeatureOn(false);
    hom::DestroyTable<PZ2JournalMapData>();
    hom::DestroyTable<PZ2JournalCharactersData>();
    // The tables read from this test's folder must not serve a later test.
    hom::DestroyDesignTables();
    ui::UISprite::SkipImageLoading = skipImages_;
  }
  // Run before a test as well as after it, so layouts, popups or widgets left by an earlier test
  // cannot show up in this one. The goals test also calls it to have a changed panel file read
  // again.
  static void Reset() {
    hom::JournalLayoutSet::Destroy();
    HOMPopupManager::Destroy();
    gameflow::UIPopupManager::Instance().Reset();
    ui::UIManager::Instance().Reset();
  }
  // The cast also checks that the policy's factory made the screen. After HOMJournalUI::Destroy()
  // the next call makes a new one, which the goals test relies on.
  static PZ2JournalUI& Screen() {
    auto* screen = dynamic_cast<PZ2JournalUI*>(hom::HOMJournalUI::Instance());
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  static hom::HOMJournal& Pages() { return *hom::HOMJournal::Instance(); }
  // The popup manager is updated once after the request, so the tests can look at the opened
  // screen straight away.
  static void Show() {
    Screen().Show("", -1);
    gameflow::UIPopupManager::Instance().Update();
  }
  // One step is 0.05 seconds for the screen, after one popup manager update. Tick(60) thus covers
  // three seconds.
  static void Tick(int32_t times = 1) {
    for (int32_t i = 0; i < times; ++i) {
      gameflow::UIPopupManager::Instance().Update();
      Screen().Tick(0.05f);
    }
  }
  // Selects the tab and gives it one tick before checking that it is current. A failed ASSERT
  // leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the
  // test itself.
  static void Switch(const char* tab) {
    Screen().SelectTab(Screen().FindTab(tab));
    Tick();
    ASSERT_EQ(Screen().GetCurrentTab()->GetTabName(), tab);
  }
  static ui::UIWidget* Widget(const char* name) { return Screen().GetPanel()->FindChild(name); }
  // A widget that is not found counts as hidden.
  static bool Visible(const char* name) {
    ui::UIWidget* w = Widget(name);
    return w && w->IsVisible();
  }
  // Adds to the keywords already learnt and does not replace them: after k0 to k3, a call with k5
  // leaves X with x0, x1 and x5. The second argument, false here, is what the last test sets to
  // learn a keyword that can expire.
  void Keywords(const std::string& list) { store_.SetKeywordList(list, false, nullptr, false); }
  // Reads the names from the data attached to the rows, in list order, and not from drawn text.
  // The static cast holds only while char_list rows carry PZ2JournalCharactersInfo. A list that is
  // not found gives an empty result.
  static std::vector<std::string> Characters() {
    std::vector<std::string> out;
    auto* list = dynamic_cast<ui::UIScrollList*>(Widget("char_list"));
    for (int32_t i = 0; list && i < list->GetItemCount(); ++i)
      out.push_back(static_cast<PZ2JournalCharactersInfo*>(list->GetItemData(i))->charName);
    return out;
  }
  // The same for the chosen character's lines, whose rows carry a different type,
  // PZ2JournalCharacterLine.
  static std::vector<std::string> Lines() {
    std::vector<std::string> out;
    auto* list = dynamic_cast<ui::UIScrollList*>(Widget("desc_list"));
    for (int32_t i = 0; list && i < list->GetItemCount(); ++i)
      out.push_back(static_cast<PZ2JournalCharacterLine*>(list->GetItemData(i))->description);
    return out;
  }

  // Declaration order matters here: store_ is built from the path of saves_, so the folder must
  // come first. Members are destroyed in reverse, so the store also goes before its folder.
  testing_util::DataRoot data_;
  testing_util::TempDir saves_;
  hom::HOMFramework framework_;
  Policy policy_;
  PZ2GameRMS store_{saves_.Path() + "/", "pz2.rms"};
  bool skipImages_ = false;
};

TEST_F(PZ2JournalScreen, TheNewsIconsFollowTheCurrentTabAndProfileValues25And26) {
  // All three kinds of news are set before the opening, so each icon that is hidden afterwards was
  // cleared by its own tab being seen.
  Pages().AddEntry("a", "", true);
  PZ2SetProfileValue(kValueUnseenCharacter, 1);
  PZ2SetProfileValue(kValueUnseenGoal, 1);
  Show();
  ASSERT_EQ(Screen().GetCurrentTab()->GetTabName(), "story") << "the first opening";
  // The icons and values expected once the tab is current. The steps build on each other: goals
  // clears value 26 and leaves 25 at 1, character then clears 25, and map changes nothing.
  struct Step {
    const char* tab;
    bool journal, characters, goals;
    int32_t value25, value26;
  };
  const Step steps[] = {
      {"story", false, true, true, 1, 1},       // the story seen: its news marked read
      {"goals", false, true, false, 1, 0},      // the goals seen
      {"character", false, false, false, 0, 0},  // the people seen
      {"map", false, false, false, 0, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.tab);
    // The first step checks the tab the journal opened on, with no switch made.
    if (Screen().GetCurrentTab()->GetTabName() != step.tab) {
      ASSERT_NO_FATAL_FAILURE(Switch(step.tab));
    }
    Screen().RefreshNewIcons();
    EXPECT_EQ(Visible("icon_journal"), step.journal);
    EXPECT_EQ(Visible("icon_characters"), step.characters);
    EXPECT_EQ(Visible("icon_goals"), step.goals);
    EXPECT_EQ(PZ2GetProfileValue(kValueUnseenCharacter), step.value25);
    EXPECT_EQ(PZ2GetProfileValue(kValueUnseenGoal), step.value26);
  }
  // News again, seen from the map tab.
  PZ2SetProfileValue(kValueUnseenCharacter, 1);
  Pages().AddEntry("b", "", false);
  Screen().RefreshNewIcons();
  EXPECT_TRUE(Visible("icon_journal")) << "a new entry";
  EXPECT_TRUE(Visible("icon_characters"));
  EXPECT_FALSE(Visible("icon_goals"));
  // The journal's pages stay new when it closes; a later opening keeps the
  // tab it was left on.
  Screen().Hide();
  EXPECT_TRUE(Pages().HasNew(false));
  // Gives the popup manager time to finish closing before the journal is asked for again.
  for (int32_t i = 0; i < 40; ++i) gameflow::UIPopupManager::Instance().Update();
  Show();
  EXPECT_EQ(Screen().GetCurrentTab()->GetTabName(), "map");
}

TEST_F(PZ2JournalScreen, TheDiarysFirstArrowHidesOnTheFirstPageAndTheSecondPairDoesNothingThere) {
  Pages().AddEntry("a", "", true);
  Show();
  auto* story = dynamic_cast<PZ2JournalStoryTabUI*>(Screen().GetCurrentTab());
  ASSERT_NE(story, nullptr);
  ASSERT_NE(story->GetPageFlip(), nullptr) << "made as the tab shows";
  EXPECT_FALSE(Visible("left_arrow"));
  EXPECT_TRUE(Visible("right_arrow"));
  EXPECT_TRUE(Visible("left_arrow1")) << "the second pair stays";
  // The arrow is still visible on the first page, so the release is sent to it directly, and it
  // must start no turn.
  Widget("left_arrow1")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_FALSE(story->IsBusy()) << "no turn before the first page";
  EXPECT_TRUE(Pages().IsFirstPage());
  Widget("right_arrow1")->FireEvent(ui::UIWidget::kEventLmbRelease);
  // Three seconds, enough for the turn to finish. Entry a has two pages, so the diary is now on
  // its last one.
  Tick(60);
  EXPECT_FALSE(Pages().IsFirstPage());
  EXPECT_TRUE(Visible("left_arrow"));
  EXPECT_FALSE(Visible("right_arrow")) << "the last page";
  Screen().Hide();
  EXPECT_EQ(story->GetPageFlip(), nullptr) << "the turn goes with the journal";
}

TEST_F(PZ2JournalScreen, AHeldItemGoesBackBeforeTheJournalShows) {
  hom::HOMDragItem* held = hom::HOMDragItem::Instance();
  held->PickUp(hom::ItemData::Instance()->Find("rope"));
  // Makes sure the rope really is held, or the check after the opening would prove nothing.
  ASSERT_NE(held->GetHeld(), nullptr);
  Show();
  EXPECT_EQ(held->GetHeld(), nullptr);
}

TEST_F(PZ2JournalScreen, CharactersOfTheActiveSubgameWithLearntLinesAreListedOnceAndTheChoiceKept) {
  Keywords("k0,k1,k2,k3");
  Show();
  ASSERT_NO_FATAL_FAILURE(Switch("character"));
  EXPECT_EQ(Characters(), (std::vector<std::string>{"X", "Y"}))
      << "Z of another sub-game and W of an empty keyword never; X once";
  EXPECT_EQ(Lines(), (std::vector<std::string>{"x0", "x1"})) << "the first listed, its learnt lines";
  EXPECT_EQ(Widget("char_name")->GetTextString(), "X");
  auto* list = dynamic_cast<ui::UIScrollList*>(Widget("char_list"));
  // No tick follows: choosing a row refills the name and lines at once.
  list->SetCurrentIndex(1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"y2"}));
  EXPECT_EQ(Widget("char_name")->GetTextString(), "Y");
  // Reopened: Y still chosen; a line learnt since shows.
  ASSERT_NO_FATAL_FAILURE(Switch("map"));
  // Learnt while the map tab is current, so the people tab has to pick it up when it is shown
  // again. X is not the chosen character at that point, so its new line is looked for only after
  // index 0 is selected.
  Keywords("k5");
  ASSERT_NO_FATAL_FAILURE(Switch("character"));
  ASSERT_NE(list->GetCurrentItem(), nullptr);
  EXPECT_EQ(static_cast<PZ2JournalCharactersInfo*>(list->GetCurrentItem()->data)->charName, "Y");
  list->SetCurrentIndex(0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"x0", "x1", "x5"}));
}

TEST_F(PZ2JournalScreen, MapPanelsAndTheirPartsShowByKeywordAndAnUnloadablePanelIsNeverListed) {
  Show();
  // The collection is checked before the map tab has been current. Two entries come from four
  // rows: the two map_a rows merge into one, and map_b is kept although its keyword is not learnt.
  // Only the list shown to the player is filtered by keyword.
  auto* map = dynamic_cast<PZ2JournalMapTabUI*>(Screen().FindTab("map"));
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->GetCollection().size(), 2u) << "map_missing left out";
  ASSERT_NO_FATAL_FAILURE(Switch("map"));
  auto* list = dynamic_cast<ui::UIScrollList*>(Widget("map_list"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetItemCount(), 1) << "an empty panel keyword always holds, kb not yet";
  ui::UIWidget* a = map->GetCollection()[0]->panel;
  EXPECT_TRUE(a->IsVisible());
  EXPECT_TRUE(a->FindChild("w1")->IsVisible()) << "an empty widget keyword always holds";
  EXPECT_FALSE(a->FindChild("w2")->IsVisible());
  Keywords("kb,kw");
  // Leaves the tab and returns, so that the map is shown again with both new keywords known.
  ASSERT_NO_FATAL_FAILURE(Switch("story"));
  ASSERT_NO_FATAL_FAILURE(Switch("map"));
  EXPECT_EQ(list->GetItemCount(), 2);
  EXPECT_TRUE(a->FindChild("w2")->IsVisible());
  // Index 1 is map_b in the list and in the collection alike, now that both are listed. Choosing
  // it must hide map_a's panel, as one panel shows at a time.
  list->SetCurrentIndex(1);
  EXPECT_FALSE(a->IsVisible());
  EXPECT_TRUE(map->GetCollection()[1]->panel->IsVisible());
  EXPECT_EQ(map->GetSelected(), map->GetCollection()[1]->info);
}

TEST_F(PZ2JournalScreen, TheGoalsHistoryIsAsLongAsItsListHasRowsAndDoneGoalsAreHalfTransparent) {
  struct Case {
    float height;
    int32_t count;
  };
  // The count is not simply the number of whole rows that fit: 0.16 gives three, while 0.06, with
  // room for one row of 0.05, gives five.
  for (const Case& c : {Case{0.16f, 3}, Case{0.06f, 5}}) {
    SCOPED_TRACE(c.count);
    // The height is read when the screen is built, so the old screen and its managers are dropped
    // before the new panel file is written. The last case's panel stays in use for the rest of the
    // test.
    hom::HOMJournalUI::Destroy();
    Reset();
    data_.Write("ui/journal.ui", JournalPanel(c.height));
    auto* goals = dynamic_cast<PZ2JournalGoalsTabUI*>(Screen().FindTab("goals"));
    ASSERT_NE(goals, nullptr);
    EXPECT_EQ(goals->GetHistoryCount(), c.count);
  }
  // With a and b learnt, both goals are included by a. g1 is done because its exclude keyword b is
  // known, while g2 stays open because c is not. A done goal keeps its row.
  data_.Write("infos/goals.lua",
              "Goals = {\n"
              "  { GroupName = 's', Name = 'g1', IncludeKeywords = 'a', ExcludeKeywords = 'b' },\n"
              "  { GroupName = 's', Name = 'g2', IncludeKeywords = 'a', ExcludeKeywords = 'c' },\n"
              "}\n");
  hom::GoalData::Instance()->Load();
  Keywords("a,b");
  hom::HOMGoalManager::Instance()->Reset();
  Show();
  ASSERT_NO_FATAL_FAILURE(Switch("goals"));
  ui::UIListWidget* rows = dynamic_cast<ui::UIListWidget*>(Widget("goal_list"));
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->GetRowCount(), 2);
  // The top byte is the alpha: 0x80 is 128 of 255, with the white left as it is.
  EXPECT_EQ(rows->GetCell(0, 0)->colour, 0x80FFFFFFu) << "done: half transparent";
  EXPECT_EQ(rows->GetCell(1, 0)->colour, 0xFFFFFFFFu);
}

TEST_F(PZ2JournalScreen, WithNoCharacterListedTheNameAndPortraitKeepWhatTheyShowedAndNoLinesAre) {
  // The second argument makes k2 temporary, so that it can be forgotten further down. Y is then
  // the only character with a learnt line.
  store_.SetKeywordList("k2", true, nullptr, false);
  Show();
  ASSERT_NO_FATAL_FAILURE(Switch("character"));
  ASSERT_EQ(Characters(), std::vector<std::string>{"Y"});
  ASSERT_EQ(Lines(), std::vector<std::string>{"y2"});
  // What the portrait shows (no picture file here): a mark that a later
  // filling would replace.
  Widget("char_portrait")->SetStateImage(ui::UIWidget::kStateNormal, "shown.png");
  // The only learnt line forgotten: nobody is listed.
  store_.ExpireTemporaryKeywords(nullptr, false, true, false);
  ASSERT_NO_FATAL_FAILURE(Switch("story"));
  ASSERT_NO_FATAL_FAILURE(Switch("character"));
  EXPECT_TRUE(Characters().empty());
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(Widget("char_name")->GetTextString(), "Y");
  // The mark is still there, so the empty list did not fill the portrait again. The name above
  // likewise remains that of Y, who is no longer listed.
  EXPECT_EQ(Widget("char_portrait")->GetSprite(ui::UIWidget::kStateNormal).name, "shown.png");
}

}  // namespace
