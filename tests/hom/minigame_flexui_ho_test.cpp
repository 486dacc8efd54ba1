// The flexible UI's hidden-object list modules and their list objects on
// panels built in the test: which presentation an activation picks, found
// entries held back while their item still flies and then marked as landed,
// the entry limit, the sorted list, the list widget's rows and its row of
// icons, the text's colour marks, the composite counts, the pairs' status
// and the clue keys with their voice-over.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "core/utf.h"
#include "hom/data/item_list_data.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/minigame/hom_flexui_homodules.h"
#include "hom/minigame/hom_minigame_flexui.h"
#include "minigame_base_fixture.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace flexui_ho_test {

using minigame_base_test::Journal;
using minigame_base_test::Take;

// Fills the list modules of a flexible UI with entries the test owns, then reads the widgets and
// the flags written back into those entries. MakeGame puts the options into a minigame record, and
// AddModule builds the UI over the panel, adds a module by name and activates it, which picks the
// presentation. FillItemList then passes the entries, and the UI's Tick finishes what has to wait.
// Widgets keep pointers to the entries, so the vectors must outlive the reading. The UI points at
// both game and panel and therefore goes before either is replaced.
template <class W>
W* Child(ui::UIWidget* parent, const std::string& name) {
  auto* widget = new W(parent, name);
  parent->AddChild(widget);
  // The caller does not own the widget: once NewPanel has replaced the root, pointers got from
  // here must not be used.
  return widget;
}

// The hooks are empty, so the UI holds nothing but the modules a test adds.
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
  static hom::HOMItemTransition* Make(const hom::ItemInfo* record, hom::HOMRoom*) {
    auto* flight = new Flight;
    // Ties the flight to its item; the module later reports that item's name as in flight.
    flight->info = record;
    return flight;
  }
  void Tick(float) override {
    // Setting `land` ends nothing by itself; the flight ends on the manager's next tick.
    if (land) End();
  }
};

// The clue module with its voice-over written down instead of played.
class NotingClues : public hom::HOMFlexUIHOClueModule {
 public:
  using HOMFlexUIHOClueModule::HOMFlexUIHOClueModule;
  void PlayVoice(const std::string& name) override {
    // An empty name leaves no line, so a journal line stands for a voice that was really asked
    // for.
    if (!name.empty()) Journal().push_back("voice " + name);
  }
};

hom::HOListEntry Entry(const std::string& name, bool found = false) {
  hom::HOListEntry entry;
  // Text and name start out equal; a test that must tell the shown text from the name changes one
  // afterwards.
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

std::vector<std::string> CellNames(ui::UIListWidget* list) {
  std::vector<std::string> out;
  for (const auto& row : list->GetRows()) {
    // The first column's entry hangs on the row itself and the others on its cells, so both are
    // read to get the names from left to right, row by row. Places without data are skipped.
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
    // Drops what the set-up wrote to the journal, so that tests compare just their own lines.
    Take();
  }
  void TearDown() override {
    // The manager outlives the test, so flights are stopped here and not carried into the next
    // one.
    hom::HOMItemTransitionManager::Instance().Stop(nullptr, nullptr);
    // Detaches and deletes the UI while the game it points to still exists.
    NewPanel();
    game.reset();
    MinigameTest::TearDown();
  }
  void MakeGame(const std::string& parameters, const std::string& extra = "") {
    // The old UI points to the old game, so it is detached and deleted before the game is
    // replaced.
    if (game) game->SetUI(nullptr);
    ui.reset();
    // The parameters land inside a double-quoted Lua string, so an option that needs quotes takes
    // single ones, as in Font['flex_test_palette'].
    Minigames("{ Name = 'm', Type = 'test_kind', EndDelayFX = '', Parameters = \"" + parameters + "\"" + extra + " }");
    game.reset(Make("m").release());
    ASSERT_NE(game, nullptr);
  }
  ui::UIListWidget* AddList(int32_t columns, const std::string& name = "ho_list") {
    auto* list = Child<ui::UIListWidget>(root.get(), name);
    list->SetAbsPos({0.1f, 0.2f});
    list->SetSize({0.6f, 0.3f});
    // A new list already has one column, hence the start at 1: AddList(4) adds three.
    for (int32_t i = 1; i < columns; ++i) list->AddColumnW(u"");
    return list;
  }
  // The module made by name in a UI over the panel, activated.
  template <class M = hom::HOMFlexUIHOModule>
  M* AddModule(const std::string& name) {
    // The first call builds the UI and later calls add to it. MakeGame must have run before, since
    // the game is dereferenced here.
    if (!ui) {
      ui = std::make_unique<TestFlexUI>(&room, root.get());
      ui->minigame = game.get();
      game->SetUI(ui.get());
    }
    EXPECT_TRUE(ui->AddModuleByName(name)) << name;
    ui->Activate();
    // The module just added is the last one; the result is null if the name made a module of
    // another type than M.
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

  // Members are destroyed in reverse order: the UI first, then the game, then the panel.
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
  // Without options a scroll list beats a list and a list beats a text. UseList passes over the
  // scroll list and, in the last case, does not come back to it when no list widget exists, so
  // nothing is made.
  for (const Case& c : cases) {
    NewPanel();
    ui::UIScrollList* scroll = c.scroll ? Child<ui::UIScrollList>(root.get(), "ho_scrolllist") : nullptr;
    ui::UIListWidget* list = c.list ? AddList(1) : nullptr;
    ui::UIWidget* text = c.text ? Child<ui::UIWidget>(root.get(), "ho_text") : nullptr;
    (void)scroll;
    (void)text;
    MakeGame(c.options);
    // Starts after the game is made, so the messages caught come from adding and activating the
    // module.
    testing_util::LogCapture log;
    auto* module = AddModule("ho_list");
    ASSERT_NE(module, nullptr);
    hom::HOMMinigameFlexUIHOList* made = module->list.get();
    // A null `made` fails each cast as well and so ends at kNone.
    const Kind chosen = dynamic_cast<hom::HOMMinigameFlexUIHOScrollList*>(made)   ? kScroll
                        : dynamic_cast<hom::HOMMinigameFlexUIHOListWidget*>(made) ? kList
                        : dynamic_cast<hom::HOMMinigameFlexUIHOTextWidget*>(made) ? kText
                                                                                  : kNone;
    EXPECT_EQ(chosen, c.chosen) << c.what;
    EXPECT_EQ(log.Contains("Cannot initialize ho list", MSG_ERROR), c.chosen == kNone) << c.what;
    EXPECT_EQ(module->listWidget != nullptr, c.chosen == kList) << c.what;
    EXPECT_EQ(module->scrollList != nullptr, c.chosen == kScroll) << c.what;
    EXPECT_EQ(module->textWidget != nullptr, c.chosen == kText) << c.what;
    // Without a presentation there is no list to look in, and any name counts as listed.
    if (c.chosen == kNone) EXPECT_TRUE(ui->IsItemListed("anything"));
    if (list && c.chosen != kList) EXPECT_TRUE(list->GetRows().empty()) << c.what;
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
  hom::HOMItemTransition* flight = StartFlight(&cup);
  ASSERT_NE(flight, nullptr);
  // `land` is still false, so the flight goes on through this tick.
  hom::HOMItemTransitionManager::Instance().Tick(0.0f);

  std::vector<hom::HOListEntry> entries = {Entry("cup", true), Entry("pen")};
  // The cup is found but its flight is still on, so the module defers: it notes the name and goes
  // on showing the entry as if not found.
  ui->FillItemList(entries.data(), 2, false);
  EXPECT_TRUE(module->deferring);
  EXPECT_EQ(module->inFlight, (std::vector<std::string>{"cup"}));
  EXPECT_TRUE(entries[0].shown) << "still flying: not found yet";
  EXPECT_FALSE(entries[0].landed);
  EXPECT_EQ(CellNames(list), (std::vector<std::string>{"cup", "pen"}));

  // The next manager tick ends the flight, but the module goes on deferring until the UI itself
  // ticks.
  static_cast<Flight*>(flight)->land = true;
  hom::HOMItemTransitionManager::Instance().Tick(0.0f);
  Take();
  // Filled again while the module still defers: the landed entry shows,
  // invisible as an icon.
  ui->FillItemList(entries.data(), 2, false);
  EXPECT_TRUE(entries[0].shown);
  EXPECT_TRUE(entries[0].landed);
  // Colour 0 has no alpha either: the entry keeps its place in the list but cannot be seen.
  EXPECT_EQ(static_cast<uint32_t>(entries[0].displayColor), 0u);
  // With no flight left the UI's tick stops the deferring and asks once for an update. The fill
  // that follows treats the cup as plainly found and leaves it out.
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
  entries[0].found = true;
  ui->FillItemList(entries.data(), 5, false);
  // The found item0 still uses up one of the three places, so item3 does not move up.
  EXPECT_EQ(CellNames(list), (std::vector<std::string>{"item1", "item2"}));

  MakeGame("");
  // Also ends the life of `list`, which belonged to the old panel.
  NewPanel();
  Child<ui::UIScrollList>(root.get(), "ho_scrolllist");
  auto* sorted = AddModule("ho_list_sorted");
  ASSERT_NE(sorted, nullptr);
  std::vector<hom::HOListEntry> words = {Entry("lantern"), Entry("key"), Entry("cup")};
  // Text lengths are now 3 for key, 6 for teacup and 7 for lantern. Sorting by alphabet would put
  // lantern before teacup, so the order expected below can tell the two apart.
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
    // Ten entries in three columns need four rows, 3 + 3 + 3 + 1. With RowC[4] the layout counts
    // five, yet the widget still gets just the four rows that have entries.
    EXPECT_EQ(widget->layoutRows, c.rows) << c.options;
    EXPECT_EQ(widget->listWidget->GetRows().size(), 4u) << "ten entries fill four rows of three";
  }

  NewPanel();
  ui::UIListWidget* icons = AddList(4);
  MakeGame("");
  AddModule("ho_sprite");
  std::vector<hom::HOListEntry> entries = Entries(6);
  testing_util::LogCapture log;
  ui->FillItemList(entries.data(), 6, false);
  // The icons get a single row, so with four columns item4 and item5 are left out.
  EXPECT_EQ(CellNames(icons), (std::vector<std::string>{"item0", "item1", "item2", "item3"}));
  EXPECT_TRUE(log.Contains("Cannot find icon sprite for item0", MSG_ERROR));
  // The image name is set even though no such sprite exists; the missing icon is just logged as an
  // error.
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
  // The one entry with a colour of its own, so that the text needs a second colour number.
  entries[2].color = static_cast<int32_t>(0xFF00C000u);
  ui->FillItemList(entries.data(), 3, false);
  const std::u16string yen(1, u'\u00A5');
  // An entry is written as yen sign, three-digit colour number, text, yen sign. A and B share the
  // default colour and get 001, and C's colour comes next as 002.
  EXPECT_EQ(text->GetTextBlock().text, yen + u"001A" + yen + u", " + yen + u"001B" + yen + u", " + yen + u"002C" + yen);
  EXPECT_TRUE(ui->IsItemListed("B"));
  EXPECT_FALSE(ui->IsItemListed("D"));
  game->SetUI(nullptr);
  ui.reset();
  // The font manager outlives the test, so the font is taken out here, after the UI whose text was
  // set to it.
  FontManager::Instance().RemoveFont("flex_test_palette");
}

TEST_F(FlexHOTest, CompositeCountsPairsAndClues) {
  ui::UIListWidget* list = AddList(3);
  MakeGame("");
  AddModule("ho_composite");
  std::vector<hom::HOListEntry> entries = Entries(2);
  entries[0].remaining = 3;
  ui->FillItemList(entries.data(), 2, false);
  ASSERT_FALSE(list->GetRows().empty());
  // The row shows the entry's `remaining` count beside its icon, 3 becoming "x 3".
  EXPECT_EQ(list->GetRows()[0]->text, u"x 3");
  EXPECT_EQ(list->GetRows()[0]->imageName, "icon_item0_sm");

  NewPanel();
  auto* status = Child<ui::UIWidget>(root.get(), "status_hopair");
  Write("infos/itemlist.lua",
        "ItemList = { { Name = 'pairs', Item = 'a1', CustomData = 'A' }, { Name = 'pairs', Item = 'a2', CustomData = "
        "'A' }, { Name = 'pairs', Item = 'b1', CustomData = 'B' } }");
  hom::ItemListData::Instance()->Load();
  MakeGame("");
  // Set by hand, because the groups are read from the game's item list and not from the entries.
  game->itemList = hom::ItemListData::Instance()->Find("pairs");
  ASSERT_NE(game->itemList, nullptr);
  AddModule("ho_pair");
  std::vector<hom::HOListEntry> pairs = {Entry("a1", true), Entry("a2", true), Entry("b1")};
  ui->FillItemList(pairs.data(), 3, false);
  // Items with the same CustomData form one group. Both of A are found and B's single item is not,
  // so one group of two is done, though two of the three items are found.
  EXPECT_EQ(status->GetTextBlock().text, u"1 / 2");

  NewPanel();
  // One widget more than the parameter asks for; the fourth must stay unused.
  for (int i = 1; i <= 4; ++i) Child<ui::UIWidget>(root.get(), "clue" + std::to_string(i));
  MakeGame("");
  // Built by hand because AddModule makes modules by name and would not give the noting one.
  ui = std::make_unique<TestFlexUI>(&room, root.get());
  ui->minigame = game.get();
  game->SetUI(ui.get());
  auto* clues = new NotingClues(ui.get(), true);
  // Set before the module is added and activated, as the clue list is already three long after
  // Activate.
  clues->parameter = "3";
  ASSERT_TRUE(ui->AddModule(clues));
  ui->Activate();
  ASSERT_EQ(clues->clues.size(), 3u);
  // The cup is found, so the key is the first item still wanted and the one the clues speak of.
  std::vector<hom::HOListEntry> items = {Entry("cup", true), Entry("key"), Entry("pen")};
  Take();
  ui->FillItemList(items.data(), 3, false);
  // Just the item the clues are about is listed, and the case of its name does not matter.
  EXPECT_TRUE(ui->IsItemListed("KEY"));
  EXPECT_FALSE(ui->IsItemListed("pen"));
  // The clue texts and the voice are read after a tick following the fill.
  ui->Tick(0.0f);
  std::vector<std::string> keys;
  for (const auto& clue : clues->clues) keys.push_back(util::ToUtf8(clue.widget->GetTextBlock().text));
  EXPECT_EQ(keys, (std::vector<std::string>{"key_clue_1", "key_clue_2", "key_clue_3"}));
  EXPECT_EQ(Take(), (std::vector<std::string>{"voice vo_key_clue_1"})) << "only the first clue speaks";
  // Filling again with the key still first must not start its voice a second time.
  ui->FillItemList(items.data(), 3, false);
  ui->Tick(0.0f);
  EXPECT_TRUE(Take().empty()) << "the same item asks for nothing new";
}

}  // namespace flexui_ho_test
