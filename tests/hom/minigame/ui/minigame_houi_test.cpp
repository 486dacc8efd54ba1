// The hidden-object list UI on panels built in the test: the list laid out
// in rows and columns, the text block's colour markup, how many entries
// show, a found entry held back while its item is still flying, where each
// presentation puts an entry, the found effect over its cell and the
// scrolling list moving on to what is still to find.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/utf.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/minigame/ui/hom_minigame_counter_ui.h"
#include "hom/minigame/ui/hom_minigame_houi.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace houi_test {

using minigame_base_test::Journal;
using minigame_base_test::Take;

// The widget hangs in its parent's child list and the caller gets a plain pointer to look at,
// which no test here deletes. W needs a constructor that takes the parent and the name.
template <class W>
W* Child(ui::UIWidget* parent, const std::string& name) {
  auto* widget = new W(parent, name);
  parent->AddChild(widget);
  return widget;
}

// The list UI of the game, which waits for found items' flights.
class WaitingUI : public hom::HOMHOUI {
 public:
  using HOMHOUI::HOMHOUI;
  // This answer makes the UI hold a found entry back. The plain HOMHOUI lists the entry as found
  // at once, even with its item in the air.
  bool WaitsForTransitions() override { return true; }
};

// A found item's flight that lasts until the test lets it land.
class Flight : public hom::HOMItemTransition {
 public:
  // Read in Tick, so a flight told to land ends at the manager's next tick and not when the flag
  // is set.
  bool land = false;
  static hom::HOMItemTransition* Make(const hom::ItemInfo* record, hom::HOMRoom*) {
    auto* flight = new Flight;
    // The record's name ties a flight to a list entry: the entry "cup" counts as flying because a
    // flight runs for a record named cup.
    flight->info = record;
    return flight;
  }
  void Tick(float) override {
    if (land) End();
  }
};

// The default colour -1 has the bits 0xFFFFFFFF, opaque white, which is the first colour the text
// test expects in the font's list. Text and name are the same here, so a test can look for either.
hom::HOListEntry Entry(const std::string& name, bool found = false, int32_t colour = -1) {
  hom::HOListEntry entry;
  entry.text = util::ToWide(name);
  entry.name = name;
  entry.kind = hom::HOListEntry::kItem;
  entry.found = found;
  entry.color = colour;
  return entry;
}

std::vector<hom::HOListEntry> Entries(int n) {
  std::vector<hom::HOListEntry> out;
  for (int i = 0; i < n; ++i) out.push_back(Entry("item" + std::to_string(i)));
  return out;
}

// The names in the list's cells, row by row.
std::vector<std::string> CellNames(ui::UIListWidget* list) {
  std::vector<std::string> out;
  // The first column's entry hangs on the row itself and the further columns' entries on its
  // cells, so both have to be read, the row first. Places without data are skipped: ten entries in
  // three columns give four rows but ten names.
  for (const auto& row : list->GetRows()) {
    if (row->data) out.push_back(static_cast<hom::HOListEntry*>(row->data)->name);
    for (const auto& cell : row->cells)
      if (cell->data) out.push_back(static_cast<hom::HOListEntry*>(cell->data)->name);
  }
  return out;
}

class HOUITest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    hom::HOMTransitionFactory::Instance().Add("test_flight", nullptr, &Flight::Make, true);
  }
  void TearDown() override {
    // The UI a test made is a local and is gone by now, while the minigame still holds a plain
    // pointer to it. That pointer is cleared before the base fixture is taken down and before the
    // minigame itself goes.
    hom::HOMItemTransitionManager::Instance().Stop(nullptr, nullptr);
    if (game) game->SetUI(nullptr);
    MinigameTest::TearDown();
  }
  // The minigame of the row's parameters.
  void MakeGame(const std::string& parameters) {
    // The parameters end up between double quotes, so a test can use single quotes inside them, as
    // in Font['ho_test_palette'], but no double ones.
    Minigames("{ Name = 'm', Type = 'test_kind', Parameters = \"" + parameters + "\" }");
    game.reset(Make("m").release());
    // A failed ASSERT leaves only this helper; the calling test would run on.
    ASSERT_NE(game, nullptr);
  }
  // A list of the column count at (0.1, 0.2), 0.6 x 0.3.
  ui::UIListWidget* AddList(int32_t columns) {
    auto* list = Child<ui::UIListWidget>(root.get(), "ho_list");
    list->SetAbsPos({0.1f, 0.2f});
    list->SetSize({0.6f, 0.3f});
    // The widget starts with one column, so the loop adds one fewer than asked for: AddList(3)
    // adds two and AddList(1) none.
    for (int32_t i = 1; i < columns; ++i) list->AddColumnW(u"");
    return list;
  }
  // The minigame is set before Init and knows the UI before Activate. The caller owns the UI and
  // the minigame gets only the plain pointer, so a UI that goes while the minigame lives on has to
  // be taken off it with SetUI(nullptr).
  template <class UI = hom::HOMHOUI>
  std::unique_ptr<UI> MakeUI() {
    auto ui = std::make_unique<UI>(&room, root.get());
    ui->minigame = game.get();
    static_cast<hom::HOMMinigameUIBase*>(ui.get())->Init();
    game->SetUI(ui.get());
    ui->Activate();
    return ui;
  }
  static hom::HOMItemTransition* StartFlight(const hom::ItemInfo* record) {
    hom::ItemTransitionRequest flight;
    // Has to be the name SetUp registered. That makes the flight a Flight, so the tests may cast
    // the returned pointer and set land.
    flight.spec = "test_flight";
    flight.info = record;
    return hom::HOMItemTransitionManager::Instance().Start(flight);
  }

  std::unique_ptr<ui::UIWidget> root = std::make_unique<ui::UIWidget>("ho_panel");
  std::unique_ptr<hom::HOMMinigameBase> game;
};

// Asks the factory by name. "UI_HO" shows that case does not matter, and "ui_ho[abc]" that the
// text in brackets is split off as parameters before the kind is looked up.
TEST_F(HOUITest, TheListKindsAreMadeWithTheirParametersAndFindTheirWidgets) {
  ui::UIListWidget* list = AddList(3);
  auto* leave = Child<ui::UIWidget>(root.get(), "ho_leave");
  for (const char* kind : {"ui_ho[abc]", "UI_HO", "ui_ho_counter"}) {
    std::unique_ptr<hom::HOMMinigameUIBase> made(
        hom::HOMMinigameUIFactory::Instance().Create(kind, &room, root.get(), true));
    auto* ui = dynamic_cast<hom::HOMHOUI*>(made.get());
    ASSERT_NE(ui, nullptr) << kind;
    EXPECT_TRUE(ui->HasItemList());
    EXPECT_EQ(ui->listWidget, list);
    EXPECT_EQ(ui->leaveButton, leave);
    EXPECT_FALSE(leave->IsVisible()) << "hidden until a full-screen minigame shows it";
  }
  std::unique_ptr<hom::HOMMinigameUIBase> withParams(
      hom::HOMMinigameUIFactory::Instance().Create("ui_ho[abc]", &room, root.get(), false));
  EXPECT_EQ(withParams->kindName, "ui_ho");
  EXPECT_EQ(withParams->kindParams, "abc");
  // The temporary UI lives until the end of the whole expression, so the cast looks at a live
  // object and only the comparison with null is left over.
  EXPECT_NE(dynamic_cast<hom::HOMCounterHOUI*>(
                std::unique_ptr<hom::HOMMinigameUIBase>(
                    hom::HOMMinigameUIFactory::Instance().Create("ui_ho_counter", &room, root.get(), false))
                    .get()),
            nullptr);
  // An unclosed bracket makes no UI at all, rather than one without parameters.
  EXPECT_EQ(hom::HOMMinigameUIFactory::Instance().Create("ui_ho[", &room, root.get(), false), nullptr);
}

// All four cases fit one sum: RowC, or else entries / 3, plus one when entries do not divide by 3.
// Ten entries give 3 + 1 = 4, with RowC[4] 4 + 1 = 5; nine give 3, with RowC[2] just 2.
TEST_F(HOUITest, TheListLaysItsRowsOutFromTheCountAndTheRowOption) {
  struct Case {
    const char* parameters;
    int entries;
    int32_t rows;
  } cases[] = {
      {"", 10, 4},
      {"RowC[4]", 10, 5},
      {"", 9, 3},
      {"RowC[2]", 9, 2},
  };
  for (const Case& c : cases) {
    // The UI of the pass before was a local of the loop body, so it is gone before its panel is
    // replaced here.
    root = std::make_unique<ui::UIWidget>("ho_panel");
    ui::UIListWidget* list = AddList(3);
    MakeGame(c.parameters);
    auto ui = MakeUI();
    std::vector<hom::HOListEntry> entries = Entries(c.entries);
    ui->FillItemList(entries.data(), c.entries, false);
    EXPECT_EQ(ui->layoutRows, c.rows) << c.parameters << " " << c.entries;
    const float spacing = list->GetRowSpacing();
    // N rows share the height with N + 1 spacings, so four rows are each (0.3 - 5 * spacing) / 4
    // high.
    EXPECT_NEAR(list->GetRowHeight(0), (0.3f - static_cast<float>(c.rows + 1) * spacing) / static_cast<float>(c.rows),
                1e-5f);
    // RowC changes the row height, not how many rows are filled: nine entries under RowC[2] still
    // make three rows.
    EXPECT_EQ(list->GetRows().size(), static_cast<size_t>((c.entries + 2) / 3)) << "three cells a row";
    EXPECT_EQ(CellNames(list).size(), static_cast<size_t>(c.entries));
    game->SetUI(nullptr);
  }
}

TEST_F(HOUITest, FoundEntriesGreyOrLeaveAndTheMaximumCutsTheList) {
  ui::UIListWidget* list = AddList(1);
  MakeGame("MaxItemListC[3]");
  auto ui = MakeUI();
  std::vector<hom::HOListEntry> entries = Entries(5);
  ui->FillItemList(entries.data(), 5, false);
  EXPECT_EQ(CellNames(list), (std::vector<std::string>{"item0", "item1", "item2"}));
  // The cells are searched, not the entries handed in, and case is ignored. item3 was handed in
  // but cut by the maximum of three, so it is not listed.
  EXPECT_TRUE(ui->IsItemListed("ITEM1"));
  EXPECT_FALSE(ui->IsItemListed("item3"));

  // Found entries are dropped before the maximum is counted, so item3 moves up into the freed
  // place.
  entries[1].found = true;
  ui->FillItemList(entries.data(), 5, false);
  EXPECT_EQ(CellNames(list), (std::vector<std::string>{"item0", "item2", "item3"})) << "found leaves the list";
  entries[2].found = true;
  entries[2].keepShown = true;
  ui->FillItemList(entries.data(), 5, false);
  EXPECT_EQ(CellNames(list), (std::vector<std::string>{"item0", "item2", "item3"})) << "kept shown when found";
  EXPECT_EQ(list->GetRows()[1]->colour, 0xFF808080u) << "in the found colour";
  EXPECT_EQ(list->GetRows()[0]->colour, 0xFFFFFFFFu);

  // With ShowFound the found item1 keeps its place, and so item3 is cut again.
  MakeGame("ShowFound, MaxItemListC[3]");
  auto shows = MakeUI();
  shows->FillItemList(entries.data(), 5, false);
  EXPECT_EQ(CellNames(list), (std::vector<std::string>{"item0", "item1", "item2"}));
  EXPECT_EQ(list->GetRows()[1]->colour, 0xFF808080u);
}

TEST_F(HOUITest, TheTextJoinsTheEntriesWithTheirColoursPlaceInTheFontsList) {
  ::Font* font = FontManager::Instance().CreateBitmapFont("ho_test_palette", "fonts/none.fnt");
  ASSERT_NE(font, nullptr);
  // The colour codes are places in this list, so it has to start empty for white to become 001.
  ASSERT_TRUE(font->GetHighlightColours().empty());
  auto* text = Child<ui::UIWidget>(root.get(), "ho_text");
  text->SetSize({0.4f, 0.1f});
  MakeGame("UseText, Font['ho_test_palette']");
  auto ui = MakeUI();
  ASSERT_EQ(ui->GetPresentation(), hom::HOMHOUI::kText);
  std::vector<hom::HOListEntry> entries = {Entry("A"), Entry("B"),
                                           Entry("C", false, static_cast<int32_t>(0xFF00C000u))};
  ui->FillItemList(entries.data(), 3, false);
  const std::u16string yen(1, u'\u00A5');
  // Each entry is the mark, a three-digit place counted from 1, the text and the mark again, with
  // the comma outside the colour. A and B share white and so 001; C brings the second colour, 002.
  EXPECT_EQ(text->GetTextBlock().text, yen + u"001A" + yen + u", " + yen + u"001B" + yen + u", " + yen + u"002C" + yen);
  EXPECT_EQ(font->GetHighlightColours(), (std::vector<uint32_t>{0xFFFFFFFFu, 0xFF00C000u}));
  EXPECT_TRUE(ui->IsItemListed("B"));
  EXPECT_FALSE(ui->IsItemListed("b")) << "the text as shown";
  EXPECT_FALSE(ui->IsItemListed("D"));
  math::Vec2 at;
  // The name is not looked up in this presentation: any name gets the middle of the block, half of
  // 0.4 x 0.1 from its corner.
  EXPECT_TRUE(ui->GetItemEntryPos("anything", at));
  EXPECT_FLOAT_EQ(at.x, text->GetPosition().x + 0.2f);
  EXPECT_FLOAT_EQ(at.y, text->GetPosition().y + 0.05f);
  game->SetUI(nullptr);
  ui.reset();
  FontManager::Instance().RemoveFont("ho_test_palette");
}

// Two flights run but only cup has an entry in the list. The other one shows that the grey waits
// for all flights, not just for the entry's own.
TEST_F(HOUITest, AFlyingFoundEntryStaysWhiteUntilTheLastFlightEnds) {
  ui::UIListWidget* list = AddList(1);
  MakeGame("ShowFound");
  auto ui = MakeUI<WaitingUI>();
  hom::ItemInfo cup;
  cup.name = "cup";
  hom::ItemInfo other;
  other.name = "other";
  hom::HOMItemTransition* cupFlight = StartFlight(&cup);
  hom::HOMItemTransition* otherFlight = StartFlight(&other);
  ASSERT_NE(cupFlight, nullptr);
  ASSERT_NE(otherFlight, nullptr);
  hom::HOMItemTransitionManager::Instance().Tick(0.0f);

  std::vector<hom::HOListEntry> entries = {Entry("cup", true), Entry("pen")};
  ui->FillItemList(entries.data(), 2, false);
  EXPECT_TRUE(ui->waitTransitions);
  EXPECT_EQ(ui->inFlight, (std::vector<std::string>{"cup"}));
  EXPECT_EQ(list->GetRows()[0]->colour, 0xFFFFFFFFu) << "still flying";

  // Empties the journal, so that the next check sees only what the landing notes.
  Take();
  static_cast<Flight*>(cupFlight)->land = true;
  hom::HOMItemTransitionManager::Instance().Tick(0.0f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"update ui"})) << "the finished flight asks for a fill";
  ui->FillItemList(entries.data(), 2, false);
  EXPECT_EQ(list->GetRows()[0]->colour, 0xFFFFFFFFu) << "landed, but another flight still runs";
  ui->Tick(0.1f);
  EXPECT_TRUE(ui->waitTransitions);

  static_cast<Flight*>(otherFlight)->land = true;
  hom::HOMItemTransitionManager::Instance().Tick(0.0f);
  // Drops what the second landing noted. The "update ui" checked below then comes from the UI's
  // own Tick, which finds no flight left and ends the waiting.
  Take();
  ui->Tick(0.1f);
  EXPECT_FALSE(ui->waitTransitions);
  EXPECT_TRUE(ui->inFlight.empty());
  EXPECT_EQ(Take(), (std::vector<std::string>{"update ui"}));
  ui->FillItemList(entries.data(), 2, false);
  EXPECT_EQ(list->GetRows()[0]->colour, 0xFF808080u) << "greyed once every flight ended";
}

TEST_F(HOUITest, AUIThatDoesNotWaitListsTheFoundEntryAtOnce) {
  ui::UIListWidget* list = AddList(1);
  MakeGame("");
  auto ui = MakeUI();
  hom::ItemInfo cup;
  cup.name = "cup";
  ASSERT_NE(StartFlight(&cup), nullptr);
  std::vector<hom::HOListEntry> entries = {Entry("cup", true), Entry("pen")};
  Take();
  ui->FillItemList(entries.data(), 2, false);
  EXPECT_FALSE(ui->waitTransitions);
  EXPECT_EQ(CellNames(list), (std::vector<std::string>{"pen"}));
  // Stopped while the record is still in scope, since the flight points to it.
  hom::HOMItemTransitionManager::Instance().Stop(nullptr, nullptr);
  cup.name = "ended";
  EXPECT_TRUE(Take().empty()) << "no fill asked for";
}

TEST_F(HOUITest, AnEntrysPositionIsTheCentreOfItsCell) {
  ui::UIListWidget* list = AddList(3);
  MakeGame("");
  auto ui = MakeUI();
  std::vector<hom::HOListEntry> entries = Entries(5);
  ui->FillItemList(entries.data(), 5, false);
  math::Vec2 at;
  ASSERT_TRUE(ui->GetItemEntryPos("ITEM4", at)) << "row 1, column 1";
  const float width0 = list->GetColumnWidth(0);
  const float width1 = list->GetColumnWidth(1);
  const float height = list->GetRowHeight(0);
  // item4 is entry 4 of three a row, so row 4 / 3 = 1 and column 4 % 3 = 1. One column, one
  // spacing and half a column lie between the list's corner and its centre; no spacing comes
  // before the first column.
  EXPECT_NEAR(at.x, 0.1f + width0 + list->GetColumnSpacing() + width1 * 0.5f, 1e-5f);
  EXPECT_NEAR(at.y, 0.2f + height + list->GetRowSpacing() + height * 0.5f, 1e-5f);
  ASSERT_TRUE(ui->GetItemEntryPos("item0", at));
  EXPECT_NEAR(at.x, 0.1f + width0 * 0.5f, 1e-5f);
  EXPECT_NEAR(at.y, 0.2f + height * 0.5f, 1e-5f);
  EXPECT_FALSE(ui->GetItemEntryPos("missing", at));

  // Without any list widget there is no place. The UI goes before the
  // panel it was made on, as in the game.
  ui.reset();
  root = std::make_unique<ui::UIWidget>("empty_panel");
  auto bare = MakeUI();
  // With nothing to look in, the two questions differ: no position is given, but any name counts
  // as listed.
  EXPECT_FALSE(bare->GetItemEntryPos("item0", at));
  EXPECT_TRUE(bare->IsItemListed("whatever"));
}

TEST_F(HOUITest, TheFoundEffectPlaysInTheCellOfTheEntryFoundLast) {
  ui::UIListWidget* list = AddList(2);
  MakeGame("");
  auto ui = MakeUI();
  std::vector<hom::HOListEntry> entries = Entries(4);
  // The fourth entry stands in row 1, column 1 of the two columns. As a group it is found by the
  // group's name, with no item given.
  entries[3].kind = hom::HOListEntry::kGroup;
  entries[3].name = "shells";
  ui->FillItemList(entries.data(), 4, false);
  EXPECT_EQ(list->cellPostDraw.user, ui.get()) << "the list draws the effect";
  ui->OnItemFound(nullptr, "shells");
  // Timer and size are set by hand, so the effect lasts one second and its place comes out in
  // plain numbers.
  ui->foundFXTimer.Start(1.0f);
  ui->foundFX.size = {0.1f, 0.04f};
  ui::ListCell* groupCell = list->GetCell(1, 1);
  ui::ListCell* itemCell = list->GetCell(0, 1);
  ASSERT_NE(groupCell, nullptr);
  EXPECT_FALSE(ui->PlaceFoundFX(itemCell, {0.4f, 0.2f}, {0.3f, 0.1f}));
  ASSERT_TRUE(ui->PlaceFoundFX(groupCell, {0.4f, 0.35f}, {0.3f, 0.1f}));
  // The effect is centred on the cell: 0.4 + 0.3 / 2 - 0.1 / 2 = 0.5 across and 0.35 + 0.1 / 2 -
  // 0.04 / 2 = 0.38 down.
  EXPECT_NEAR(ui->foundFX.pos.x, 0.4f + 0.15f - 0.05f, 1e-5f);
  EXPECT_NEAR(ui->foundFX.pos.y, 0.35f + 0.05f - 0.02f, 1e-5f);
  ui->Tick(0.6f);
  EXPECT_TRUE(ui->PlaceFoundFX(groupCell, {0.4f, 0.35f}, {0.3f, 0.1f}));
  // 0.6 + 0.6 = 1.2 seconds is past the one second of the timer.
  ui->Tick(0.6f);
  EXPECT_FALSE(ui->PlaceFoundFX(groupCell, {0.4f, 0.35f}, {0.3f, 0.1f})) << "the effect is over";
  ui->Deactivate();
  // The list must not keep calling a UI that is no longer active, so Deactivate takes its hook off
  // again.
  EXPECT_EQ(list->cellPostDraw.user, nullptr);
}

}  // namespace houi_test
