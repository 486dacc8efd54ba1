// The flexible UI's hidden-object list modules and their list objects on
// panels built in the test: which presentation an activation picks, found
// entries held back while their item still flies and then marked as landed,
// the entry limit, the sorted list, the list widget's rows and its row of
// icons, the text's colour marks, the composite counts, the pairs' status,
// the clue keys with their voice-over, the language's list font applied and
// given back, the scrolling list moving on two seconds after a find, and the
// picture pieces completing their fragments.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "core/lang_manager.h"
#include "core/utf.h"
#include "hom/data_fixture.h"
#include "hom/data/item_list_data.h"
#include "hom/data/presentation_data.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/minigame/ui/hom_flexui_homodules.h"
#include "hom/minigame/ui/hom_minigame_flexui.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"
#include "ui/widgets/ui_videowidget.h"

namespace flexui_ho_test {

using minigame_base_test::Journal;
using minigame_base_test::Take;

// Returns a borrowed pointer into the panel's tree; it dangles once NewPanel replaces the root, so
// the tests fetch their widgets anew for each panel.
template <class W>
W* Child(ui::UIWidget* parent, const std::string& name) {
  auto* widget = new W(parent, name);
  parent->AddChild(widget);
  return widget;
}

// The three hooks are emptied so that neither the record nor an activation adds anything of its
// own: the modules in this UI are those that a test adds.
class TestFlexUI : public hom::HOMMinigameFlexUI {
 public:
  using HOMMinigameFlexUI::HOMMinigameFlexUI;
  void InitFromData() override {}
  void OnActivate() override {}
  void OnDeactivate() override {}
};

// A found item's flight that lasts until the test lets it land.
class Flight : public hom::HOMItemTransition {
 public:
  bool land = false;
  // The record is kept in info, which lets a flight be matched by name with the list entry it
  // belongs to. The pointer is borrowed, so the record must outlive the flight.
  static hom::HOMItemTransition* Make(const hom::ItemInfo* record, hom::HOMRoom*) {
    auto* flight = new Flight;
    flight->info = record;
    return flight;
  }
  // Setting land does not end the flight at once; End is called on the next tick of the flight, so
  // a test has to tick the manager after setting it.
  void Tick(float) override {
    if (land) End();
  }
};

// The clue module with its voice-over written down instead of played.
class NotingClues : public hom::HOMFlexUIHOClueModule {
 public:
  using HOMFlexUIHOClueModule::HOMFlexUIHOClueModule;
  // Empty names are left out of the journal, so an empty Take() means that no voice with a name
  // was asked for.
  void PlayVoice(const std::string& name) override {
    if (!name.empty()) Journal().push_back("voice " + name);
  }
};

// The fragment module with the pieces' pictures written down.
class NotingFragments : public hom::HOMFlexUIHOFragmentModule {
 public:
  using HOMFlexUIHOFragmentModule::HOMFlexUIHOFragmentModule;
  // The module's own handling runs first and the journal line is added after it, so the widgets
  // still change as usual while the order of the calls can be checked.
  void OnPieceFound(HOFragment* piece) override {
    HOMFlexUIHOFragmentModule::OnPieceFound(piece);
    Journal().push_back(piece->widget->GetName() + " found");
  }
  void OnPieceLost(HOFragment* piece) override {
    HOMFlexUIHOFragmentModule::OnPieceLost(piece);
    Journal().push_back(piece->widget->GetName() + " to find");
  }
};

// The shown text and the name start out equal; a test that needs them to differ changes text
// afterwards. Colour and remaining count keep the defaults of the entry.
hom::HOListEntry Entry(const std::string& name, bool found = false) {
  hom::HOListEntry entry;
  entry.text = util::ToWide(name);
  entry.name = name;
  entry.kind = hom::HOListEntry::kItem;
  entry.found = found;
  return entry;
}

std::vector<hom::HOListEntry> Entries(int n) {
  std::vector<hom::HOListEntry> out;
  for (int i = 0; i < n; ++i) out.push_back(Entry("item" + std::to_string(i)));
  return out;
}

// Reads the names back in display order, row by row. An entry may hang on the row itself or on its
// cells, so both are looked at, and empty cells are skipped. The casts rely on the list having
// been filled from HOListEntry objects.
std::vector<std::string> CellNames(ui::UIListWidget* list) {
  std::vector<std::string> out;
  for (const auto& row : list->GetRows()) {
    if (row->data) out.push_back(static_cast<hom::HOListEntry*>(row->data)->name);
    for (const auto& cell : row->cells)
      if (cell->data) out.push_back(static_cast<hom::HOListEntry*>(cell->data)->name);
  }
  return out;
}

class FlexHOTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    hom::HOMTransitionFactory::Instance().Add("test_flight", nullptr, &Flight::Make, true);
    // Empties the journal, so that what the base set-up wrote there does not show up in the first
    // Take() of a test.
    Take();
  }
  // The order matters: flights are stopped first, NewPanel then detaches and destroys the UI
  // together with its panel, and the game goes after the UI that points to it.
  void TearDown() override {
    hom::HOMItemTransitionManager::Instance().Stop(nullptr, nullptr);
    NewPanel();
    game.reset();
    MinigameTest::TearDown();
  }
  // The old UI is detached and destroyed before the game it points to is replaced. A test
  // therefore has to add its modules after this call. The text in extra is pasted straight behind
  // the Parameters field, so it must begin with a comma.
  void MakeGame(const std::string& parameters, const std::string& extra = "") {
    if (game) game->SetUI(nullptr);
    ui.reset();
    Minigames("{ Name = 'm', Type = 'test_kind', EndDelayFX = '', Parameters = \"" + parameters + "\"" + extra + " }");
    game.reset(Make("m").release());
    ASSERT_NE(game, nullptr);
  }
  ui::UIListWidget* AddList(int32_t columns, const std::string& name = "ho_list") {
    auto* list = Child<ui::UIListWidget>(root.get(), name);
    list->SetAbsPos({0.1f, 0.2f});
    list->SetSize({0.6f, 0.3f});
    // The loop starts at 1 because the list counts as having its first column already: AddList(4)
    // adds three more and holds four entries in a row.
    for (int32_t i = 1; i < columns; ++i) list->AddColumnW(u"");
    return list;
  }
  // The module made by name in a UI over the panel, activated.
  template <class M = hom::HOMFlexUIHOModule>
  M* AddModule(const std::string& name) {
    // The first call builds the UI over the current root and links it with the game both ways;
    // later calls reuse it. Panel and game must therefore be ready before the first module is
    // added. The result is null if the last module is not an M.
    if (!ui) {
      ui = std::make_unique<TestFlexUI>(&room, root.get());
      ui->minigame = game.get();
      game->SetUI(ui.get());
    }
    EXPECT_TRUE(ui->AddModuleByName(name)) << name;
    ui->Activate();
    return dynamic_cast<M*>(ui->GetModules().back());
  }
  // A fresh panel; the UI over the old one goes first.
  void NewPanel() {
    if (game) game->SetUI(nullptr);
    ui.reset();
    root = std::make_unique<ui::UIWidget>("ho_panel");
  }
  static hom::HOMItemTransition* StartFlight(const hom::ItemInfo* record) {
    hom::ItemTransitionRequest flight;
    flight.spec = "test_flight";
    flight.info = record;
    return hom::HOMItemTransitionManager::Instance().Start(flight);
  }

  // Members are destroyed in reverse order, so the UI goes first, then the game and last the panel
  // whose widgets the UI uses.
  std::unique_ptr<ui::UIWidget> root = std::make_unique<ui::UIWidget>("ho_panel");
  std::unique_ptr<hom::HOMMinigameBase> game;
  std::unique_ptr<TestFlexUI> ui;
};

TEST_F(FlexHOTest, AnActivationPicksOnePresentationAndLetsTheOtherWidgetsGo) {
  enum Kind { kNone, kScroll, kList, kText };
  struct Case {
    const char* what;
    bool scroll;
    bool list;
    bool text;
    const char* options;
    Kind chosen;
  } cases[] = {
      {"a scroll list comes first", true, true, true, "", kScroll},
      {"UseList turns to the list", true, true, false, "UseList[1]", kList},
      {"UseScrollList wins over UseList", true, true, false, "UseList[1], UseScrollList[1]", kScroll},
      {"UseText", true, true, true, "UseList[1], UseText[1]", kText},
      {"a text without a list", false, false, true, "", kText},
      {"a list alone", false, true, false, "", kList},
      {"a scroll list alone refused", true, false, false, "UseList[1]", kNone},
  };
  // Each case starts from a new panel and a new game, so no widget or option of the case before
  // can influence the choice.
  for (const Case& c : cases) {
    NewPanel();
    ui::UIScrollList* scroll = c.scroll ? Child<ui::UIScrollList>(root.get(), "ho_scrolllist") : nullptr;
    ui::UIListWidget* list = c.list ? AddList(1) : nullptr;
    ui::UIWidget* text = c.text ? Child<ui::UIWidget>(root.get(), "ho_text") : nullptr;
    (void)scroll;
    (void)text;
    MakeGame(c.options);
    testing_util::LogCapture log;
    auto* module = AddModule("ho_list");
    ASSERT_NE(module, nullptr);
    hom::HOMMinigameFlexUIHOList* made = module->list.get();
    // The kind is read off the list object's actual type. A refused set-up leaves no list, each
    // cast gives null and the chain ends at kNone.
    const Kind chosen = dynamic_cast<hom::HOMMinigameFlexUIHOScrollList*>(made)   ? kScroll
                        : dynamic_cast<hom::HOMMinigameFlexUIHOListWidget*>(made) ? kList
                        : dynamic_cast<hom::HOMMinigameFlexUIHOTextWidget*>(made) ? kText
                                                                                  : kNone;
    EXPECT_EQ(chosen, c.chosen) << c.what;
    // Comparing the two conditions checks both directions: the error must appear when nothing was
    // chosen and must be absent otherwise.
    EXPECT_EQ(log.Contains("Cannot initialize ho list", MSG_ERROR), c.chosen == kNone) << c.what;
    EXPECT_EQ(module->listWidget != nullptr, c.chosen == kList) << c.what;
    EXPECT_EQ(module->scrollList != nullptr, c.chosen == kScroll) << c.what;
    EXPECT_EQ(module->textWidget != nullptr, c.chosen == kText) << c.what;
    // Without a list object no item can be ruled out, so any name counts as listed.
    if (c.chosen == kNone) {
      EXPECT_TRUE(ui->IsItemListed("anything"));
    }
    if (list && c.chosen != kList) {
      EXPECT_TRUE(list->GetRows().empty()) << c.what;
    }
    game->SetUI(nullptr);
    ui.reset();
  }
}

TEST_F(FlexHOTest, AFlyingFoundEntryShowsAsNotFoundThenLandsUntilTheNextFill) {
  ui::UIListWidget* list = AddList(2);
  MakeGame("");
  auto* module = AddModule("ho_sprite");
  ASSERT_NE(module, nullptr);
  hom::ItemInfo cup;
  cup.name = "cup";
  // The flight is started before the first fill, since the module decides during a fill which
  // found entries are still on their way. The record's name "cup" is what ties it to the entry.
  hom::HOMItemTransition* flight = StartFlight(&cup);
  ASSERT_NE(flight, nullptr);
  hom::HOMItemTransitionManager::Instance().Tick(0.0f);

  std::vector<hom::HOListEntry> entries = {Entry("cup", true), Entry("pen")};
  ui->FillItemList(entries.data(), 2, false);
  EXPECT_TRUE(module->deferring);
  EXPECT_EQ(module->inFlight, (std::vector<std::string>{"cup"}));
  EXPECT_TRUE(entries[0].shown) << "still flying: not found yet";
  EXPECT_FALSE(entries[0].landed);
  EXPECT_EQ(CellNames(list), (std::vector<std::string>{"cup", "pen"}));

  // The landing flag takes effect in the manager's tick. The journal is emptied after that, so the
  // "update ui" checked further down can only come from what follows.
  static_cast<Flight*>(flight)->land = true;
  hom::HOMItemTransitionManager::Instance().Tick(0.0f);
  Take();
  // Filled again while the module still defers: the landed entry shows,
  // invisible as an icon.
  ui->FillItemList(entries.data(), 2, false);
  // Landed but still shown: the entry keeps its place in the list, while a display colour of 0
  // makes its icon invisible, so the others do not move yet.
  EXPECT_TRUE(entries[0].shown);
  EXPECT_TRUE(entries[0].landed);
  EXPECT_EQ(static_cast<uint32_t>(entries[0].displayColor), 0u);
  // The UI's tick ends the deferring, forgets the names in flight and asks once for an update.
  // Only the fill after that drops the cup and leaves the pen alone.
  ui->Tick(0.1f);
  EXPECT_FALSE(module->deferring);
  EXPECT_TRUE(module->inFlight.empty());
  EXPECT_EQ(Take(), (std::vector<std::string>{"update ui"}));
  ui->FillItemList(entries.data(), 2, false);
  EXPECT_FALSE(entries[0].shown);
  EXPECT_FALSE(entries[0].landed);
  EXPECT_EQ(CellNames(list), (std::vector<std::string>{"pen"}));
}

TEST_F(FlexHOTest, TheLimitCountsEveryAcceptedEntryAndTheListIsSortedByItsText) {
  ui::UIListWidget* list = AddList(1);
  MakeGame("MaxItemListC[3]");
  AddModule("ho_list");
  std::vector<hom::HOListEntry> entries = Entries(5);
  ui->FillItemList(entries.data(), 5, false);
  EXPECT_EQ(CellNames(list), (std::vector<std::string>{"item0", "item1", "item2"}));
  // The found item0 is no longer shown but still uses up one of the three places, so item1 and
  // item2 remain and item3 does not move up.
  entries[0].found = true;
  ui->FillItemList(entries.data(), 5, false);
  EXPECT_EQ(CellNames(list), (std::vector<std::string>{"item1", "item2"}));

  MakeGame("");
  NewPanel();
  Child<ui::UIScrollList>(root.get(), "ho_scrolllist");
  auto* sorted = AddModule("ho_list_sorted");
  ASSERT_NE(sorted, nullptr);
  std::vector<hom::HOListEntry> words = {Entry("lantern"), Entry("key"), Entry("cup")};
  // The entry named "cup" now shows "teacup". The shown lengths are 3 for key, 6 for teacup and 7
  // for lantern, which gives the expected order; by the length of its name, cup would tie with
  // key.
  words[2].text = u"teacup";
  ui->FillItemList(words.data(), 3, false);
  ASSERT_EQ(sorted->scrollList->GetItemCount(), 3);
  std::vector<std::string> order;
  for (int32_t i = 0; i < 3; ++i)
    order.push_back(static_cast<hom::HOListEntry*>(sorted->scrollList->GetItemData(i))->name);
  EXPECT_EQ(order, (std::vector<std::string>{"key", "cup", "lantern"})) << "by the length of the text shown";
}

TEST_F(FlexHOTest, TheListWidgetTakesRowsForItsEntriesAndTheIconRowItsColumns) {
  struct Case {
    const char* options;
    // Ten entries in three columns need 10 / 3 rounded up, which is 4 rows. With RowC[4] the
    // layout counts 5 rows, yet the rows actually filled stay at 4.
    int32_t rows;
  } cases[] = {{"ColumnC[3]", 4}, {"ColumnC[3], RowC[4]", 5}};
  for (const Case& c : cases) {
    NewPanel();
    AddList(1);
    MakeGame(c.options);
    auto* module = AddModule("ho_list");
    auto* widget = dynamic_cast<hom::HOMMinigameFlexUIHOListWidget*>(module->list.get());
    ASSERT_NE(widget, nullptr) << c.options;
    std::vector<hom::HOListEntry> entries = Entries(10);
    ui->FillItemList(entries.data(), 10, false);
    EXPECT_EQ(widget->layoutRows, c.rows) << c.options;
    EXPECT_EQ(widget->listWidget->GetRows().size(), 4u) << "ten entries fill four rows of three";
  }

  NewPanel();
  // Four columns make one row of four icons, so item4 and item5 of the six entries find no place.
  ui::UIListWidget* icons = AddList(4);
  MakeGame("");
  AddModule("ho_sprite");
  std::vector<hom::HOListEntry> entries = Entries(6);
  testing_util::LogCapture log;
  ui->FillItemList(entries.data(), 6, false);
  EXPECT_EQ(CellNames(icons), (std::vector<std::string>{"item0", "item1", "item2", "item3"}));
  // A missing icon is reported as an error but does not stop the fill: the cell still gets its
  // entry and its image name, as the next check shows for row 0, column 1.
  EXPECT_TRUE(log.Contains("Cannot find icon sprite for item0", MSG_ERROR));
  EXPECT_EQ(icons->GetCell(0, 1)->imageName, "icon_item1_sm");
}

TEST_F(FlexHOTest, TheTextMarksEachEntryWithItsColoursPlaceInTheFontsList) {
  ::Font* font = FontManager::Instance().CreateBitmapFont("flex_test_palette", "fonts/none.fnt");
  ASSERT_NE(font, nullptr);
  auto* text = Child<ui::UIWidget>(root.get(), "ho_text");
  text->SetSize({0.4f, 0.1f});
  MakeGame("Font['flex_test_palette']");
  auto* module = AddModule("ho_list");
  ASSERT_NE(dynamic_cast<hom::HOMMinigameFlexUIHOTextWidget*>(module->list.get()), nullptr);
  EXPECT_EQ(text->GetFontName(), "flex_test_palette");
  std::vector<hom::HOListEntry> entries = {Entry("A"), Entry("B"), Entry("C")};
  // Only C gets a colour of its own. A and B share the default and so the same place in the font's
  // list.
  entries[2].color = static_cast<int32_t>(0xFF00C000u);
  ui->FillItemList(entries.data(), 3, false);
  const std::u16string yen(1, u'\u00A5');
  // Each entry is wrapped as mark, three digits, text, mark. A and B carry 001 and C carries 002,
  // and the separating commas stay outside the marks.
  EXPECT_EQ(text->GetTextBlock().text, yen + u"001A" + yen + u", " + yen + u"001B" + yen + u", " + yen + u"002C" + yen);
  EXPECT_TRUE(ui->IsItemListed("B"));
  EXPECT_FALSE(ui->IsItemListed("D"));
  game->SetUI(nullptr);
  ui.reset();
  FontManager::Instance().RemoveFont("flex_test_palette");
}

TEST_F(FlexHOTest, CompositeCountsPairsAndClues) {
  ui::UIListWidget* list = AddList(3);
  MakeGame("");
  AddModule("ho_composite");
  std::vector<hom::HOListEntry> entries = Entries(2);
  // A remaining count of 3 turns into the row text "x 3", and the icon name is built from the
  // entry's name.
  entries[0].remaining = 3;
  ui->FillItemList(entries.data(), 2, false);
  ASSERT_FALSE(list->GetRows().empty());
  EXPECT_EQ(list->GetRows()[0]->text, u"x 3");
  EXPECT_EQ(list->GetRows()[0]->imageName, "icon_item0_sm");

  NewPanel();
  auto* status = Child<ui::UIWidget>(root.get(), "status_hopair");
  // CustomData groups the items: a1 and a2 form group A, b1 alone forms group B. The file must be
  // written before Load reads it.
  Write("infos/itemlist.lua",
        "ItemList = { { Name = 'pairs', Item = 'a1', CustomData = 'A' }, { Name = 'pairs', Item = 'a2', CustomData = "
        "'A' }, { Name = 'pairs', Item = 'b1', CustomData = 'B' } }");
  hom::ItemListData::Instance()->Load();
  MakeGame("");
  game->itemList = hom::ItemListData::Instance()->Find("pairs");
  ASSERT_NE(game->itemList, nullptr);
  AddModule("ho_pair");
  // Both items of A are found and b1 is not, so one group of two is complete and the status reads
  // "1 / 2".
  std::vector<hom::HOListEntry> pairs = {Entry("a1", true), Entry("a2", true), Entry("b1")};
  ui->FillItemList(pairs.data(), 3, false);
  EXPECT_EQ(status->GetTextBlock().text, u"1 / 2");

  NewPanel();
  // There are four clue widgets but the parameter asks for 3, so the fourth must stay unused.
  for (int i = 1; i <= 4; ++i) Child<ui::UIWidget>(root.get(), "clue" + std::to_string(i));
  MakeGame("");
  ui = std::make_unique<TestFlexUI>(&room, root.get());
  ui->minigame = game.get();
  game->SetUI(ui.get());
  // The module is made by hand, since adding it by name would not give the noting subclass. Its
  // parameter is set before the UI is activated, which is when the clues are collected.
  auto* clues = new NotingClues(ui.get(), true);
  clues->parameter = "3";
  ASSERT_TRUE(ui->AddModule(clues));
  ui->Activate();
  ASSERT_EQ(clues->clues.size(), 3u);
  // The cup is already found, so the key is the first entry to find and the clues are about it
  // alone. It is therefore listed, whatever the case of the letters, while the pen further down is
  // not.
  std::vector<hom::HOListEntry> items = {Entry("cup", true), Entry("key"), Entry("pen")};
  Take();
  ui->FillItemList(items.data(), 3, false);
  EXPECT_TRUE(ui->IsItemListed("KEY"));
  EXPECT_FALSE(ui->IsItemListed("pen"));
  ui->Tick(0.0f);
  std::vector<std::string> keys;
  for (const auto& clue : clues->clues) keys.push_back(util::ToUtf8(clue.widget->GetTextBlock().text));
  EXPECT_EQ(keys, (std::vector<std::string>{"key_clue_1", "key_clue_2", "key_clue_3"}));
  EXPECT_EQ(Take(), (std::vector<std::string>{"voice vo_key_clue_1"})) << "only the first clue speaks";
  // Filling again with the same first entry must not repeat the voice, or it would start over with
  // each refresh of the list.
  ui->FillItemList(items.data(), 3, false);
  ui->Tick(0.0f);
  EXPECT_TRUE(Take().empty()) << "the same item asks for nothing new";
}

TEST_F(FlexHOTest, TheLanguagesListFontAndScaleAreTakenAndGivenBackBeyondATinyDifference) {
  ::Font* panelFont = FontManager::Instance().CreateBitmapFont("flex_test_panel", "fonts/none.fnt");
  ::Font* serif = FontManager::Instance().CreateBitmapFont("flex_test_serif", "fonts/none.fnt");
  ASSERT_TRUE(panelFont && serif);
  testing_util::TempDir dir;
  data_test::KeywordStore store(dir.Path());
  // The current language is global, so it is remembered here and put back at the end of the test
  // for the tests that follow.
  const std::string language = lang::LangManager::GetCurrentLanguage();
  lang::LangManager::SetCurrentLanguage("english");
  // The panel's text shows in "flex_test_panel" at 1; the language's row
  // for the minigame names a font and a scale; a later change of the scale
  // (0: none) comes before the module lets go.
  struct Case {
    const char* what;
    const char* font;
    float scale;
    float later;
    const char* fontShown;
    float scaleShown;
    float scaleAfter;
  } cases[] = {
      {"a font and a scale of its own", "flex_test_serif", 1.5f, 0.0f, "flex_test_serif", 1.5f, 1.0f},
      {"a scale within 0.00001 of the panel's is left", "", 1.000005f, 0.0f, "flex_test_panel", 1.0f, 1.0f},
      {"just beyond it is taken", "", 1.00002f, 0.0f, "flex_test_panel", 1.00002f, 1.0f},
      {"the panel's font in other letters is left", "FLEX_TEST_PANEL", 0.0f, 0.0f, "flex_test_panel", 1.0f, 1.0f},
      {"a scale back within 0.00001 of the panel's stays", "", 1.5f, 1.000005f, "flex_test_panel", 1.5f, 1.000005f},
  };
  for (const Case& c : cases) {
    // std::to_string writes six decimals, just enough for 1.000005 and 1.00002 to reach the file
    // unharmed.
    Write("infos/ho_loc_font.lua", std::string("HOLocFont = { { Language = 'english', Minigame = 'm', Font = '") +
                                       c.font + "', Scale = " + std::to_string(c.scale) + " } }");
    // The data object is shared and keeps its rows, so each case has to reload the file it has
    // just written.
    hom::HOLocFontData::Instance()->Reload();
    NewPanel();
    auto* text = Child<ui::UIWidget>(root.get(), "ho_text");
    text->SetSize({0.4f, 0.1f});
    // The panel's own font and scale are set before the module is activated, because these are the
    // values it compares with and later gives back.
    text->SetFont("flex_test_panel");
    text->SetFontScale(1.0f);
    MakeGame("");
    auto* module = AddModule("ho_list");
    ASSERT_NE(dynamic_cast<hom::HOMMinigameFlexUIHOTextWidget*>(module->list.get()), nullptr) << c.what;
    EXPECT_EQ(text->GetFontName(), c.fontShown) << c.what;
    // Compared exactly, as the cases differ from each other by only a few millionths.
    EXPECT_EQ(text->GetTextScale(), c.scaleShown) << c.what;
    // Changes the scale behind the module's back, so that giving back has to compare with the
    // scale the text has now and not with the one the module set.
    if (c.later > 0.0f) text->SetFontScale(c.later);
    ui->Deactivate();
    EXPECT_EQ(text->GetFontName(), "flex_test_panel") << c.what;
    EXPECT_EQ(text->GetTextScale(), c.scaleAfter) << c.what;
  }
  // The UI and the text widgets go before the fonts they were using are removed from the manager.
  NewPanel();
  lang::LangManager::SetCurrentLanguage(language);
  FontManager::Instance().RemoveFont("flex_test_panel");
  FontManager::Instance().RemoveFont("flex_test_serif");
}

TEST_F(FlexHOTest, TheScrollingListMovesOnTwoSecondsAfterAFindToTheNextEntryToFind) {
  // The list is 0.2 high, its rows are 0.1 high and there is no spacing, so exactly two rows are
  // in view at a time.
  Write("ui/flex_scroll_test.ui",
        "Panel = { Name = 'flex_scroll_test', Pos = {0, 0}, Size = {1, 1}, Children = {\n"
        "  { Type = 'scrolllist', Name = 'ho_scrolllist', Pos = {0.1, 0.1}, Size = {0.3, 0.2}, Sample = 'Row',\n"
        "    CanScrollVert = true, VisColC = 1, SpacingY = 0, SmoothScroll = false,\n"
        "    Children = { { Name = 'Row', Size = {0.3, 0.1}, Children = { { Name = 'ho_sample_text', Size = {0.1, "
        "0.1} } } } } } } }");
  ui::UIWidget* loaded = ui::UIManager::Instance().LoadPanel("ui/flex_scroll_test.ui");
  ASSERT_NE(loaded, nullptr);
  auto* list = static_cast<ui::UIScrollList*>(loaded->FindChild("ho_scrolllist"));
  ASSERT_NE(list, nullptr);
  MakeGame("ShowFound");
  // Built by hand because AddModule would place the UI over root, while this test works on the
  // panel loaded from the file.
  ui = std::make_unique<TestFlexUI>(&room, loaded);
  ui->minigame = game.get();
  game->SetUI(ui.get());
  ASSERT_TRUE(ui->AddModuleByName("ho_list"));
  ui->Activate();
  auto* module = dynamic_cast<hom::HOMFlexUIHOModule*>(ui->GetModules().back());
  ASSERT_NE(module, nullptr);
  auto* scroll = dynamic_cast<hom::HOMMinigameFlexUIHOScrollList*>(module->list.get());
  ASSERT_NE(scroll, nullptr);
  std::vector<hom::HOListEntry> entries = {Entry("a"), Entry("b"), Entry("c"), Entry("d"), Entry("e")};
  ui->FillItemList(entries.data(), 5, false);
  // The list is ticked by hand next to the UI; this tick of no length lets it take up the new
  // items before its rows are asked for.
  list->Tick(0.0f);
  ASSERT_EQ(list->GetItemCount(), 5);
  EXPECT_EQ(list->FirstVisibleRow(), 0);
  EXPECT_TRUE(ui->IsItemListed("B"));
  // Only rows in view count as listed: a and b are, while d is the fourth row and lies below the
  // view.
  EXPECT_FALSE(ui->IsItemListed("d")) << "not on show";

  // The two on show found (and kept on show, greyed): two seconds later
  // the list moves on to the first entry still to find.
  entries[0].found = entries[1].found = true;
  ui->FillItemList(entries.data(), 5, false);
  ui->OnItemFound(Item("b"), "");
  EXPECT_FLOAT_EQ(scroll->scrollDelay, 2.0f);
  ui->Tick(0.5f);
  list->Tick(0.5f);
  EXPECT_EQ(list->FirstVisibleRow(), 0) << "a quarter of the delay";
  ui->Tick(1.0f);
  list->Tick(1.0f);
  EXPECT_EQ(list->FirstVisibleRow(), 0) << "three quarters of the delay";
  // The ticks add up to 0.5 + 1.0 + 0.6 = 2.1 seconds, just past the delay of 2, so this is the
  // first tick that may start the move.
  ui->Tick(0.6f);
  // The list needs ticks of its own to carry out the move; two seconds in steps of 0.1 leave it
  // time to arrive.
  for (int i = 0; i < 20; ++i) list->Tick(0.1f);
  // The first row in view is 1 and not 2: with two rows on show, b and c, the list has moved only
  // as far as needed to bring c into view.
  EXPECT_EQ(list->FirstVisibleRow(), 1) << "on to c, the next entry to find";
  EXPECT_TRUE(ui->IsItemListed("c"));
  // The UI works on the widgets of the loaded panel, so it is detached and destroyed before the
  // panel is removed.
  game->SetUI(nullptr);
  ui.reset();
  ui::UIManager::Instance().RemovePanel(loaded, true);
}

TEST_F(FlexHOTest, PicturePiecesFoundCompleteTheirFragmentWhoseClipPlays) {
  // Under "frags": "sail" of the pieces "sail_top" and "sail_foot" with its
  // clip, "hull" of one piece without a clip, and "bare" without pieces.
  auto* frags = Child<ui::UIWidget>(root.get(), "frags");
  auto* sail = Child<ui::UIWidget>(frags, "sail");
  auto* top = Child<ui::UIWidget>(sail, "sail_top");
  auto* foot = Child<ui::UIWidget>(sail, "sail_foot");
  auto* clip = Child<ui::UIVideoWidget>(sail, "video");
  // Made visible on purpose, so that the check after the activation proves that the module hid it.
  clip->SetVisible(true);
  auto* hull = Child<ui::UIWidget>(frags, "hull");
  auto* keel = Child<ui::UIWidget>(hull, "keel");
  Child<ui::UIWidget>(frags, "bare");
  // CustomData names the widget whose children are the fragments.
  MakeGame("", ", CustomData = 'frags'");
  ui = std::make_unique<TestFlexUI>(&room, root.get());
  ui->minigame = game.get();
  game->SetUI(ui.get());
  auto* module = new NotingFragments(ui.get());
  ASSERT_TRUE(ui->AddModule(module));
  Take();
  ui->Activate();
  EXPECT_EQ(module->fragmentRoot, frags);
  // The fragment without pieces is counted too, so sail, hull and bare make three, in the order of
  // the children.
  ASSERT_EQ(module->fragments.size(), 3u);
  EXPECT_EQ(module->fragments[0]->video, clip);
  EXPECT_FALSE(clip->IsVisible()) << "the clip waits for its pieces";
  // An activation reports each piece once as still to find, in tree order. The clip is not taken
  // for a piece and "bare" adds no line.
  EXPECT_EQ(Take(), (std::vector<std::string>{"sail_top to find", "sail_foot to find", "keel to find"}));

  // "SAIL_TOP" has to match the widget "sail_top" in spite of its letters, and "anchor" belongs to
  // no piece and must be passed over without a journal line.
  std::vector<hom::HOListEntry> entries = {Entry("SAIL_TOP", true), Entry("sail_foot"), Entry("keel", true),
                                           Entry("anchor", true)};
  ui->FillItemList(entries.data(), 4, false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"sail_top found", "keel found"}));
  EXPECT_FALSE(clip->IsVisible()) << "one piece of the sail still to find";
  // A found piece stays visible for as long as its fragment is incomplete; it is hidden only when
  // the clip takes its place.
  EXPECT_TRUE(top->IsVisible());
  EXPECT_TRUE(keel->IsVisible()) << "the hull has no clip to show";
  math::Vec2 at;
  EXPECT_TRUE(ui->GetItemEntryPos("sail_foot", at));
  EXPECT_FALSE(ui->GetItemEntryPos("anchor", at)) << "no piece of that name";

  entries[1].found = true;
  ui->FillItemList(entries.data(), 4, false);
  // Only the change is reported: sail_top and keel were found before and are not announced a
  // second time.
  EXPECT_EQ(Take(), (std::vector<std::string>{"sail_foot found"}));
  EXPECT_TRUE(clip->IsVisible() && clip->IsActive()) << "the sail complete";
  EXPECT_FALSE(top->IsVisible());
  EXPECT_FALSE(foot->IsVisible());

  // Found can also go back to false, and the module then reports the piece as lost again, so its
  // state follows each fill and does not only move forward.
  entries[2].found = false;
  ui->FillItemList(entries.data(), 4, false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"keel to find"})) << "a piece given back";
  // Deactivating must also stop and hide the clip that is running, even though the sail is still
  // complete.
  ui->Deactivate();
  EXPECT_FALSE(clip->IsVisible() || clip->IsActive());
  game->SetUI(nullptr);
  ui.reset();
}

}  // namespace flexui_ho_test
