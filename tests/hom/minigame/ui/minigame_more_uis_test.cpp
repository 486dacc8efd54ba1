// The other hidden-object UIs and the zoom UI on panels built in the test:
// the list UI's scrolling presentation, the icon row and the scrolling
// icons with their display rule, a click in the reverse list, the
// composite counts, the mouse zoom layer, the fragment pictures and the
// pair count (the last two through registrations of the test, as only the
// game registers them).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "common/log_capture.h"
#include "core/utf.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/minigame/ui/hom_minigame_fragment_ui.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/ui/hom_minigame_hosprite_ui.h"
#include "hom/minigame/ui/hom_minigame_houi.h"
#include "hom/minigame/ui/hom_minigame_zoom_ui.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"
#include "ui/widgets/ui_videowidget.h"

namespace more_uis_test {

using minigame_base_test::Journal;
using minigame_base_test::Take;

// The tests keep the returned pointer only to look at the widget; its place is in the parent's
// child list, and it is not deleted by hand.
template <class W>
W* Child(ui::UIWidget* parent, const std::string& name) {
  auto* widget = new W(parent, name);
  parent->AddChild(widget);
  return widget;
}

// Colour and remaining count stay at the entry's defaults; the composite test sets the counts it
// needs itself.
hom::HOListEntry Entry(const std::string& name, bool found = false) {
  hom::HOListEntry entry;
  entry.text = util::ToWide(name);
  entry.name = name;
  entry.kind = hom::HOListEntry::kItem;
  entry.found = found;
  return entry;
}

// Its Tick does nothing, so the flight never lands by itself and stays in the air until TearDown
// stops the manager.
class Flight : public hom::HOMItemTransition {
 public:
  static hom::HOMItemTransition* Make(const hom::ItemInfo* record, hom::HOMRoom*) {
    auto* flight = new Flight;
    flight->info = record;
    return flight;
  }
  void Tick(float) override {}
};

// A kind that notes the entries a reverse list hands it.
class ReverseKind : public minigame_base_test::TestKind {
 public:
  using TestKind::TestKind;
  int32_t OnExternalEntry(const std::string& name, hom::HOMItem* item) override {
    // The suffix tells whether an item came with the name, so a plain "entry coin" also proves
    // that the item was null.
    Journal().push_back("entry " + name + (item ? " with item" : ""));
    return 1;
  }
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new ReverseKind(room); }
};

// A zoom layer of the room.
class ZoomLayer : public room_test::TestItem {
 public:
  using TestItem::TestItem;
  // The type name is the one thing that sets this apart from a plain test item, and the zoom UI
  // takes such items as its layers.
  std::string GetTypeName() const override { return "zoom"; }
};

// The game's part of the pair UI, as a test sets it.
class PairUI : public hom::HOMHOPairUI {
 public:
  using HOMHOPairUI::HOMHOPairUI;
  ui::UIWidget* GetCountWidget() override { return panel ? panel->FindChild("pair_count") : nullptr; }
  // Matches the start of the name only, so shell1 and shell2 both belong to "shells". The empty
  // string means the item has no pair, and it is then left out of both numbers of the count.
  std::string GetPairName(const std::string& item) override {
    if (item.rfind("shell", 0) == 0) return "shells";
    if (item.rfind("coin", 0) == 0) return "coins";
    return std::string();
  }
  static hom::HOMMinigameUIBase* Create(hom::HOMRoom* room, ui::UIWidget* panel) { return new PairUI(room, panel); }
};

// The fragment UI noting whether a complete picture showed at its end.
class NotingFrogUI : public hom::HOMHOFrogUI {
 public:
  using HOMHOFrogUI::HOMHOFrogUI;
  void ShowGroup(FragmentGroup* group) override {
    // Noted before the base call, so firstFill is read as it stood when the picture was asked for.
    Journal().push_back(std::string("show ") + group->container->GetName() + (firstFill ? " at its end" : ""));
    HOMHOFrogUI::ShowGroup(group);
  }
  // Fragment images are named, not drawn, in the test.
  void SetFragmentFound(HOFragment* fragment) override {
    // The base does the real work first and the note follows, so the journal lists the fragments
    // in the order they were handled.
    HOMHOFrogUI::SetFragmentFound(fragment);
    Journal().push_back(fragment->widget->GetName() + " found");
  }
  void SetFragmentUnfound(HOFragment* fragment) override {
    HOMHOFrogUI::SetFragmentUnfound(fragment);
    Journal().push_back(fragment->widget->GetName() + " to find");
  }
  static hom::HOMMinigameUIBase* Create(hom::HOMRoom* room, ui::UIWidget* panel) {
    return new NotingFrogUI(room, panel);
  }
};

// Unlike the minigame and the UI, which the fixture owns, a loaded panel belongs to the UI manager
// and is held here by a plain pointer. A test that makes a second UI or panel has to take down the
// first in the order of TearDown.
class MoreUIsTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    hom::HOMTransitionFactory::Instance().Add("test_flight", nullptr, &Flight::Make, true);
    hom::HOMMinigameFactory::Instance().Add("reverse_kind", &ReverseKind::Create, true);
    hom::HOMMinigameUIFactory::Instance().Add("ui_hocomposite", &hom::HOMHOCompositeUI::Create, true);
    // The fragment and pair kinds are registered with the classes of this test, so asking the
    // factory for "ui_hofrog" gives the UI that writes to the journal. The composite kind uses the
    // game's own class.
    hom::HOMMinigameUIFactory::Instance().Add("ui_hofrog", &NotingFrogUI::Create, true);
    hom::HOMMinigameUIFactory::Instance().Add("ui_hopair", &PairUI::Create, true);
  }
  void TearDown() override {
    hom::HOMItemTransitionManager::Instance().Stop(nullptr, nullptr);
    // Goes from user to used: the minigame lets go of the UI, the UI is destroyed, and only then
    // is the panel it stands on removed.
    if (game) game->SetUI(nullptr);
    made.reset();
    if (loaded) ui::UIManager::Instance().RemovePanel(loaded, true);
    MinigameTest::TearDown();
  }
  void MakeGame(const std::string& row, const char* kind = "test_kind") {
    Minigames(row);
    // The factory is given the kind directly and does not take it from the row, so kind has to
    // agree with the row's Type. The row has to be named 'm', since that record is looked up.
    game.reset(hom::HOMMinigameFactory::Instance().Create(kind, Record("m"), &room, nullptr));
    ASSERT_NE(game, nullptr);
  }
  // The UI of the kind on the panel, initialised and activated.
  template <class UI>
  UI* MakeUI(const std::string& kind, ui::UIWidget* panel) {
    // The new UI is created before reset destroys the one before it. Until SetUI below, the
    // minigame would still point to the old one.
    made.reset(hom::HOMMinigameUIFactory::Instance().Create(kind, &room, panel, false));
    auto* ui = dynamic_cast<UI*>(made.get());
    EXPECT_NE(ui, nullptr) << kind;
    // ASSERT cannot be used in a function that returns a value, so a wrong kind is reported by
    // EXPECT and handed back as null, which the caller checks.
    if (!ui) return nullptr;
    // The minigame has to be in place before Init, and the UI known to it before Activate.
    made->minigame = game.get();
    made->Init();
    game->SetUI(made.get());
    made->Activate();
    return ui;
  }
  // A panel of the data folder with a scroll list "ho_scrolllist" of
  // one column showing two rows of 0.1 at (0.1, 0.1).
  ui::UIScrollList* LoadScrollPanel(const std::string& sampleChild, const std::string& options = std::string()) {
    Write("ui/scroll_test.ui",
          "Panel = { Name = 'scroll_test', Pos = {0, 0}, Size = {1, 1}, Children = {\n"
          "  { Type = 'scrolllist', Name = 'ho_scrolllist', Pos = {0.1, 0.1}, Size = {0.3, 0.2}, Sample = 'Row',\n"
          "    CanScrollVert = true, VisColC = 1, SpacingY = 0, SmoothScroll = false," +
              options +
              "\n"
              "    Children = { { Name = 'Row', Size = {0.3, 0.1}, Children = { { Name = '" +
              sampleChild + "', Size = {0.1, 0.1} } } } } } } }");
    loaded = ui::UIManager::Instance().LoadPanel("ui/scroll_test.ui");
    EXPECT_NE(loaded, nullptr);
    // Null when the panel did not load, so callers assert on the result before they use it.
    return loaded ? static_cast<ui::UIScrollList*>(loaded->FindChild("ho_scrolllist")) : nullptr;
  }
  static std::vector<std::string> ItemNames(ui::UIScrollList* list) {
    std::vector<std::string> out;
    // Only items are counted. The blank cell at the end of a scrolling list is a spacer and not an
    // item, so it needs no entry and gives no name.
    for (int32_t i = 0; i < list->GetItemCount(); ++i)
      out.push_back(static_cast<hom::HOListEntry*>(list->GetItemData(i))->name);
    return out;
  }

  // Members are destroyed from the last to the first, so the UI and the minigame go before the
  // panel they use.
  std::unique_ptr<ui::UIWidget> root = std::make_unique<ui::UIWidget>("ho_panel");
  std::unique_ptr<hom::HOMMinigameBase> game;
  std::unique_ptr<hom::HOMMinigameUIBase> made;
  ui::UIWidget* loaded = nullptr;
};

// Two rows show at a time, so a and b fill the view. Once both are found the list waits two
// seconds before it moves, and the ticks walk through that delay in steps.
TEST_F(MoreUIsTest, TheScrollingListScrollsOnTwoSecondsAfterTheVisibleEntriesAreFound) {
  ui::UIScrollList* list = LoadScrollPanel("ho_sample_text");
  ASSERT_NE(list, nullptr);
  MakeGame("{ Name = 'm', Type = 'test_kind', Parameters = \"UseScrollList, ShowFound\" }");
  auto* ui = MakeUI<hom::HOMHOUI>("ui_ho", loaded);
  ASSERT_EQ(ui->GetPresentation(), hom::HOMHOUI::kScroll);
  std::vector<hom::HOListEntry> entries = {Entry("a"), Entry("b"), Entry("c"), Entry("d"), Entry("e")};
  ui->FillItemList(entries.data(), 5, false);
  list->Tick(0.0f);
  ASSERT_EQ(ItemNames(list), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(list->FirstVisibleRow(), 0);
  EXPECT_TRUE(ui->IsItemListed("B"));
  EXPECT_FALSE(ui->IsItemListed("d")) << "not in a cell on show";
  math::Vec2 at;
  ASSERT_TRUE(ui->GetItemEntryPos("b", at));
  // The cell is 0.3 wide from x = 0.1, so its middle is 0.1 + 0.15 = 0.25. b is in the second row,
  // so down it is 0.1 + 0.1 + 0.05 = 0.25 as well.
  EXPECT_NEAR(at.x, 0.25f, 1e-4f);
  EXPECT_NEAR(at.y, 0.25f, 1e-4f);
  EXPECT_FALSE(ui->GetItemEntryPos("d", at)) << "its cell is out of view";

  // Both visible entries are found. ShowFound keeps them in the list, so the rows do not close up
  // and only scrolling can bring up the next entry.
  entries[0].found = entries[1].found = true;
  ui->FillItemList(entries.data(), 5, false);
  ui->OnItemFound(nullptr, "b");
  EXPECT_FLOAT_EQ(ui->scrollDelay, 2.0f);
  ui->Tick(0.5f);
  list->Tick(0.5f);
  EXPECT_EQ(list->FirstVisibleRow(), 0) << "a quarter of the delay";
  ui->Tick(1.0f);
  list->Tick(1.0f);
  EXPECT_EQ(list->FirstVisibleRow(), 0) << "three quarters of the delay";
  // 0.5 + 1.0 + 0.6 = 2.1 seconds, just past the delay of 2.0.
  ui->Tick(0.6f);
  // The UI only asks for the scroll; the list moves in its own Tick and gets two seconds here to
  // arrive. Row 1 at the top leaves b in view with c below it.
  for (int i = 0; i < 20; ++i) list->Tick(0.1f);
  EXPECT_EQ(list->FirstVisibleRow(), 1) << "on to c, the next entry to find";
}

// The scrolling list of names ends in one blank cell the way it scrolls:
// at the end of its scroll the last name stands a cell clear of the edge,
// filled again it keeps one, not two.
TEST_F(MoreUIsTest, TheScrollingListEndsInOneBlankCellTheWayItScrolls) {
  struct Case {
    const char* what;
    const char* options;
    // The blank cell of a list that scrolls down is an extra place in its column, so the column
    // spacer is 1 there and the row spacer 1 when it scrolls across.
    int32_t columnSpacer;
    int32_t rowSpacer;
  } cases[] = {{"down", "", 1, 0},
               {"across", " CanScrollVert = false, CanScrollHorz = true, VisRowC = 1,", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The UI of the pass before has to let go of its panel before the panel is removed, hence the
    // same order as in TearDown.
    if (game) game->SetUI(nullptr);
    made.reset();
    if (loaded) ui::UIManager::Instance().RemovePanel(loaded, true);
    loaded = nullptr;
    ui::UIScrollList* list = LoadScrollPanel("ho_sample_text", c.options);
    ASSERT_NE(list, nullptr);
    MakeGame("{ Name = 'm', Type = 'test_kind', Parameters = \"UseScrollList\" }");
    auto* ui = MakeUI<hom::HOMHOUI>("ui_ho", loaded);
    ASSERT_NE(ui, nullptr);
    std::vector<hom::HOListEntry> entries = {Entry("a"), Entry("b"), Entry("c")};
    for (int fill = 0; fill < 2; ++fill) {
      // Asks for the layout to be done again, so the second fill would show a spacer that is added
      // to instead of set.
      ui->relayout = true;
      ui->FillItemList(entries.data(), 3, false);
      list->Tick(0.0f);
      EXPECT_EQ(list->GetColumnSpacer(), c.columnSpacer) << "fill " << fill + 1;
      EXPECT_EQ(list->GetRowSpacer(), c.rowSpacer) << "fill " << fill + 1;
    }
    // Three names and one blank make four cells, each with its spacing, and one more spacing
    // closes the row: 4 * pitch + spacing along the way the list scrolls.
    const math::Vec2 pitch = list->GetCellSize() + list->GetSpacing();
    const math::Vec2 content = list->GetContentSize();
    if (c.rowSpacer) EXPECT_NEAR(content.x, 4 * pitch.x + list->GetSpacing().x, 1e-5f);
    else EXPECT_NEAR(content.y, 4 * pitch.y + list->GetSpacing().y, 1e-5f);
  }
}

// A scroll list whose items grow sideways, or downwards, gets each entry's
// item as wide, or as tall, as its name needs; a list of fixed items keeps
// the sample's size.
TEST_F(MoreUIsTest, AGrowingScrollListFitsEachItemToItsName) {
  // Item sizes come from measured text, so the test puts in a default font of its own and gives
  // the old one back at the end.
  auto* font = new ui_test::TestFont("grow_test");
  FontManager::Instance().Insert("grow_test", font);
  ::Font* before = FontManager::Instance().GetDefault();
  FontManager::Instance().SetDefaultFont(font);
  struct Case {
    const char* options;
    bool wide;
    bool tall;
  } cases[] = {{"", false, false}, {" ResizableHorz = true,", true, false}, {" ResizableVert = true,", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    // The last case's UI goes before its panel: it unhooks itself from the
    // panel's list as it goes.
    if (game) game->SetUI(nullptr);
    made.reset();
    if (loaded) ui::UIManager::Instance().RemovePanel(loaded, true);
    loaded = nullptr;
    ui::UIScrollList* list = LoadScrollPanel("ho_sample_text", c.options);
    ASSERT_NE(list, nullptr);
    MakeGame("{ Name = 'm', Type = 'test_kind', Parameters = \"UseScrollList\" }");
    auto* ui = MakeUI<hom::HOMHOUI>("ui_ho", loaded);
    ASSERT_NE(ui, nullptr);
    // Two letters against 42, so that the long name is wider than the sample's 0.3 and has to wrap
    // where the width is fixed.
    std::vector<hom::HOListEntry> entries = {Entry("ab"), Entry("abcdefghijklmnopqrstuvwxyzabcdefghijklmnop")};
    ui->FillItemList(entries.data(), 2, false);
    list->Tick(0.0f);
    const ui::UIScrollList::ITEM_DATA* shortOne = list->GetItem(0);
    const ui::UIScrollList::ITEM_DATA* longOne = list->GetItem(1);
    ASSERT_NE(shortOne, nullptr);
    ASSERT_NE(longOne, nullptr);
    // Only the direction that may grow differs between the two items; the other one stays equal,
    // which the else branches check.
    if (c.wide) {
      EXPECT_LT(shortOne->width, longOne->width) << "the longer name, the wider item";
      EXPECT_LT(shortOne->width, 0.3f) << "a short name needs less than the sample";
    } else {
      EXPECT_FLOAT_EQ(shortOne->width, longOne->width);
    }
    if (c.tall) EXPECT_LT(shortOne->height, longOne->height) << "a long name wraps onto more lines";
    else EXPECT_FLOAT_EQ(shortOne->height, longOne->height);
  }
  // The old default goes back before the font is removed, so the manager is not left with a
  // default that is gone.
  FontManager::Instance().SetDefaultFont(before);
  FontManager::Instance().RemoveFont("grow_test");
}

// One panel and one UseText option serve all kinds. The plain list UI takes the text widget, while
// the icon kinds pass it over and, as the panel has no list, end up with no presentation.
TEST_F(MoreUIsTest, AnIconUINeverChoosesText) {
  Child<ui::UIWidget>(root.get(), "ho_text");
  MakeGame("{ Name = 'm', Type = 'test_kind', Parameters = \"UseText\" }");
  EXPECT_EQ(MakeUI<hom::HOMHOUI>("ui_ho", root.get())->GetPresentation(), hom::HOMHOUI::kText);
  for (const char* kind : {"ui_hosprite", "ui_horeverse", "ui_hocomposite"}) {
    auto* ui = MakeUI<hom::HOMHOUI>(kind, root.get());
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->GetPresentation(), hom::HOMHOUI::kNoList) << kind;
    EXPECT_EQ(ui->textWidget, nullptr) << kind;
  }
}

// An entry to find is white and a found one grey. ShowFound keeps the found one in view; without
// it, a waiting UI still shows the entry while its item flies and, after the landing, keeps its
// place with colour 0, which has no alpha.
TEST_F(MoreUIsTest, TheIconsFollowTheirDisplayRule) {
  MakeGame("{ Name = 'm', Type = 'test_kind' }");
  auto* ui = MakeUI<hom::HOMHOSpriteUI>("ui_hosprite", root.get());
  ASSERT_NE(ui, nullptr);
  EXPECT_FALSE(ui->ShowsItemNames());
  hom::ItemInfo flying;
  flying.name = "flying";
  hom::ItemTransitionRequest flight;
  flight.spec = "test_flight";
  flight.info = &flying;
  // The only flight running is for "flying", so an entry named pen is not in the air in any case,
  // even where inFlight holds its name.
  ASSERT_NE(hom::HOMItemTransitionManager::Instance().Start(flight), nullptr);
  const uint32_t white = 0xFFFFFFFFu;
  const uint32_t grey = 0xFF808080u;
  struct Case {
    const char* what;
    hom::HOListEntry entry;
    bool waiting;
    bool showFound;
    bool inFlight;
    bool shown;
    uint32_t colour;
  } cases[] = {
      {"to find", Entry("pen"), true, false, false, true, white},
      {"found, not waiting", Entry("pen", true), false, false, false, false, 0},
      {"found, not waiting, shown", Entry("pen", true), false, true, false, true, grey},
      {"still flying", Entry("flying", true), true, false, false, true, grey},
      {"landed", Entry("pen", true), true, false, true, true, 0},
      {"landed, shown", Entry("pen", true), true, true, true, true, grey},
      {"found before", Entry("pen", true), true, false, false, false, 0},
      {"found before, shown", Entry("pen", true), true, true, false, true, grey},
  };
  for (const Case& c : cases) {
    ui->waitTransitions = c.waiting;
    ui->showFound = c.showFound;
    ui->inFlight.clear();
    // A name in inFlight without a running flight means that the item was seen flying and has
    // landed since. This sets "landed" apart from "found before", where the name was not noted.
    if (c.inFlight) ui->inFlight.push_back("pen");
    // A value no case expects, so a colour that ResolveIcon left unwritten would fail the check
    // below.
    uint32_t colour = 0x12345678u;
    ASSERT_EQ(ui->ResolveIcon(c.entry, colour), c.shown) << c.what;
    if (c.shown) {
      EXPECT_EQ(colour, c.colour) << c.what;
    }
  }
  // Started from an empty inFlight, so the name found there afterwards can only come from this one
  // call.
  ui->waitTransitions = true;
  ui->inFlight.clear();
  uint32_t colour = 0;
  ui->ResolveIcon(Entry("flying", true), colour);
  EXPECT_EQ(ui->inFlight, (std::vector<std::string>{"flying"})) << "noted once it is seen flying";
}

// The list has three columns: its own first one and the two added. Leaving out the found b gives
// a, c and d a column each, and e gets none, since the icons do not go on to a second row.
TEST_F(MoreUIsTest, TheIconRowPlacesOneIconAColumn) {
  auto* list = Child<ui::UIListWidget>(root.get(), "ho_list");
  list->SetSize({0.6f, 0.1f});
  list->AddColumnW(u"");
  list->AddColumnW(u"");
  MakeGame("{ Name = 'm', Type = 'test_kind' }");
  auto* ui = MakeUI<hom::HOMHOSpriteUI>("ui_hosprite", root.get());
  ASSERT_NE(ui, nullptr);
  std::vector<hom::HOListEntry> entries = {Entry("a"), Entry("b", true), Entry("c"), Entry("d"), Entry("e")};
  testing_util::LogCapture log;
  ui->FillItemList(entries.data(), 5, false);
  ASSERT_EQ(list->GetRows().size(), 1u);
  EXPECT_EQ(static_cast<hom::HOListEntry*>(list->GetCellData(0, 0))->name, "a");
  EXPECT_EQ(static_cast<hom::HOListEntry*>(list->GetCellData(0, 1))->name, "c") << "the found b is left out";
  EXPECT_EQ(static_cast<hom::HOListEntry*>(list->GetCellData(0, 2))->name, "d") << "three columns, three icons";
  // The image name is built from the entry's name as "icon_" + name + "_sm". It is set on the cell
  // even though no such sprite exists here, and the missing sprite is logged.
  EXPECT_EQ(list->GetCell(0, 0)->imageName, "icon_a_sm");
  EXPECT_TRUE(log.Contains("Cannot find icon sprite for icon_a_sm"));
}

// Compares item pointers and not just names: an entry that stays has to keep the very item it had,
// rather than get a new one on each fill.
TEST_F(MoreUIsTest, TheScrollingIconsKeepTheItemsOfTheEntriesThatStay) {
  ui::UIScrollList* list = LoadScrollPanel("ho_sprite_sample_icon");
  ASSERT_NE(list, nullptr);
  MakeGame("{ Name = 'm', Type = 'test_kind', Parameters = \"UseScrollList\" }");
  auto* ui = MakeUI<hom::HOMHOSpriteUI>("ui_hosprite", loaded);
  ASSERT_NE(ui, nullptr);
  std::vector<hom::HOListEntry> entries = {Entry("a"), Entry("b"), Entry("c")};
  ui->FillItemList(entries.data(), 3, false);
  ASSERT_EQ(ItemNames(list), (std::vector<std::string>{"a", "b", "c"}));
  ui::UIScrollList::ITEM_DATA* b = list->GetItem(1);
  ui::UIScrollList::ITEM_DATA* c = list->GetItem(2);
  // a is found and ShowFound is off, so a leaves and b and c move up one place with their items.
  entries[0].found = true;
  ui->FillItemList(entries.data(), 3, false);
  ASSERT_EQ(ItemNames(list), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(list->GetItem(0), b);
  EXPECT_EQ(list->GetItem(1), c);
  // A new entry at the end gets an item of its own without disturbing those before it.
  entries.push_back(Entry("d"));
  ui->FillItemList(entries.data(), 4, false);
  EXPECT_EQ(ItemNames(list), (std::vector<std::string>{"b", "c", "d"}));
  EXPECT_EQ(list->GetItem(0), b);
}

TEST_F(MoreUIsTest, AReverseClickHandsTheEntryOverAndAnEmptyCellNothing) {
  auto* list = Child<ui::UIListWidget>(root.get(), "ho_list");
  list->SetSize({0.6f, 0.1f});
  list->AddColumnW(u"");
  list->AddColumnW(u"");
  MakeGame("{ Name = 'm', Type = 'reverse_kind' }", "reverse_kind");
  auto* ui = MakeUI<hom::HOMHOReverseUI>("ui_horeverse", root.get());
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(ui->IsReverseList());
  std::vector<hom::HOListEntry> entries = {Entry("shell"), Entry("coin")};
  ui->FillItemList(entries.data(), 2, false);
  ASSERT_NE(list->onSelect.fn, nullptr);
  Take();
  // The handler is called as the list would call it on a click, with the UI passed as user data.
  // The list has three columns and two entries, so the third cell carries no entry and the click
  // is dropped.
  list->onSelect.fn(list->GetCell(0, 2), true, list, list->onSelect.user);
  EXPECT_TRUE(Take().empty()) << "the third cell is empty";
  list->onSelect.fn(list->GetCell(0, 1), true, list, list->onSelect.user);
  EXPECT_EQ(Take(), (std::vector<std::string>{"entry coin"}));
  testing_util::LogCapture log;
  // Without the UI as user data the handler has nobody to hand the entry to; it logs an assert and
  // returns.
  list->onSelect.fn(list->GetCell(0, 0), true, list, nullptr);
  EXPECT_TRUE(log.Contains("--- PROGRAMMER ASSERT!!! ---"));
  // The handler has to go with Deactivate, or a later click would still reach the UI.
  ui->Deactivate();
  EXPECT_EQ(list->onSelect.fn, nullptr);
}

// The list has two columns and so gets two rows. shells and pearls take them, the found coins is
// passed over, and keys finds no row left.
TEST_F(MoreUIsTest, ACompositeRowCountsWhatIsLeft) {
  auto* list = Child<ui::UIListWidget>(root.get(), "ho_list");
  list->SetSize({0.6f, 0.3f});
  list->AddColumnW(u"");
  MakeGame("{ Name = 'm', Type = 'test_kind' }");
  auto* ui = MakeUI<hom::HOMHOCompositeUI>("ui_hocomposite", root.get());
  ASSERT_NE(ui, nullptr);
  std::vector<hom::HOListEntry> entries = {Entry("shells"), Entry("coins", true), Entry("pearls"), Entry("keys")};
  // The remaining count becomes the row's text, "x 3" and "x 12", beside the entry's icon.
  entries[0].remaining = 3;
  entries[2].remaining = 12;
  ui->FillItemList(entries.data(), 4, false);
  ASSERT_EQ(list->GetRows().size(), 2u) << "as many rows as the list had columns";
  EXPECT_EQ(list->GetRows()[0]->text, u"x 3");
  EXPECT_EQ(list->GetRows()[0]->imageName, "icon_shells_sm");
  EXPECT_EQ(list->GetRows()[1]->text, u"x 12");
}

// The holder has to be set before Init, so this test makes its UI by hand and not with MakeUI. The
// pointer is moved through the mouse singleton and the layer is followed tick by tick.
TEST_F(MoreUIsTest, TheMouseLayerGlidesAfterThePointerInsideTheArea) {
  auto* lens = new ZoomLayer(&room);
  lens->Name = "lens";
  lens->Size = {0.2f, 0.2f};
  room.GetItems().Add(lens);
  auto* second = new ZoomLayer(&room);
  second->Name = "second";
  second->Position = {0.7f, 0.7f};
  room.GetItems().Add(second);
  MakeGame("{ Name = 'm', Type = 'test_kind' }");
  hom::HOMMinigameHolder holder(&room);
  made.reset(hom::HOMMinigameUIFactory::Instance().Create("ui_zoom", &room, root.get(), false));
  auto* ui = dynamic_cast<hom::HOMZoomUI*>(made.get());
  ASSERT_NE(ui, nullptr);
  ui->minigame = game.get();
  ui->holder = &holder;
  static_cast<hom::HOMMinigameUIBase*>(ui)->Init();
  // Capturing starts before Activate, because that is where the layers are collected and the
  // second one is reported.
  testing_util::LogCapture log;
  ui->Activate();
  // The first layer in the room's item order wins; the second is reported once and not taken in.
  EXPECT_EQ(ui->mouseLayer, lens);
  EXPECT_EQ(ui->zoomItems, (std::vector<hom::HOMItem*>{lens}));
  EXPECT_EQ(log.Count("More than one mouse zoom layer found in room"), 1u);

  math::Vec2 min;
  math::Vec2 max;
  game->GetArea(min, max);
  input::Mouse::Instance().OnMove(min + (max - min) * 0.5f);
  ui->Tick(0.1f);
  EXPECT_FALSE(ui->started) << "waits for its holder";
  // Until the holder is active the tick does nothing to the layer. The first tick after that
  // places it without a glide.
  holder.active = true;
  ui->Tick(0.1f);
  // An item's position is its corner, so half the lens, 0.1 each way, is taken off to bring its
  // middle under the pointer.
  const math::Vec2 centre = min + (max - min) * 0.5f - math::Vec2(0.1f, 0.1f);
  EXPECT_NEAR(lens->Position.x, centre.x, 1e-5f) << "placed at once";
  EXPECT_NEAR(lens->Position.y, centre.y, 1e-5f);

  // Far off to the left: clamped to the area's edge, reached at 3 a second.
  input::Mouse::Instance().OnMove({min.x - 5.0f, min.y + (max.y - min.y) * 0.5f});
  ui->Tick(0.01f);
  // The pointer is held to the area's left edge, and then half the lens is taken off, so the lens
  // may hang out of the area by 0.1.
  EXPECT_NEAR(ui->target.x, min.x - 0.1f, 1e-5f);
  // At 3 a second, 0.01 seconds moves it 0.03; the 0.02 seconds that follow add 0.06, which makes
  // 0.09.
  EXPECT_NEAR(lens->Position.x, centre.x - 0.03f, 1e-4f);
  ui->Tick(0.02f);
  EXPECT_NEAR(lens->Position.x, centre.x - 0.09f, 1e-4f);
  // 100 ticks of 0.05 are five seconds, enough for a way of 15 and far more than is left to go.
  for (int i = 0; i < 100; ++i) ui->Tick(0.05f);
  EXPECT_NEAR(lens->Position.x, min.x - 0.1f, 1e-5f) << "snapped to the target once close";
  EXPECT_NEAR(second->Position.x, 0.7f, 1e-6f) << "the second layer stays";
}

// CustomData names the widget that holds the pictures. Each child of it is one picture, whose
// children are the fragments, matched to entries by name, and the video that replaces them.
TEST_F(MoreUIsTest, APictureShowsItsVideoOnceItsFragmentsAreFound) {
  auto* pictures = Child<ui::UIWidget>(root.get(), "pictures");
  auto* picture = Child<ui::UIWidget>(pictures, "ship");
  auto* bow = Child<ui::UIWidget>(picture, "bow");
  auto* mast = Child<ui::UIWidget>(picture, "mast");
  auto* stern = Child<ui::UIWidget>(picture, "stern");
  auto* video = Child<ui::UIVideoWidget>(picture, "video");
  MakeGame("{ Name = 'm', Type = 'test_kind', CustomData = 'pictures' }");
  // Clears the journal before the UI is made, so that the notes checked below come from its setup
  // alone, which puts every fragment to "to find".
  Take();
  auto* ui = MakeUI<hom::HOMHOFrogUI>("ui_hofrog", root.get());
  ASSERT_NE(ui, nullptr);
  ASSERT_EQ(ui->groups.size(), 1u);
  EXPECT_EQ(ui->groups[0]->video, video);
  EXPECT_FALSE(video->IsVisible());
  EXPECT_EQ(Take(), (std::vector<std::string>{"bow to find", "mast to find", "stern to find"}));
  std::vector<hom::HOListEntry> entries = {Entry("bow", true), Entry("mast", true), Entry("stern")};
  ui->FillItemList(entries.data(), 3, false);
  // Only fragments that are found are noted; stern is still missing, so the picture is not shown
  // yet.
  EXPECT_EQ(Take(), (std::vector<std::string>{"bow found", "mast found"}));
  EXPECT_TRUE(bow->IsVisible());
  EXPECT_TRUE(mast->IsVisible());
  EXPECT_FALSE(video->IsVisible());
  math::Vec2 at;
  EXPECT_TRUE(ui->GetItemEntryPos("stern", at));

  entries[2].found = true;
  ui->FillItemList(entries.data(), 3, false);
  // The last fragment completes the picture. This is not the first fill since Activate, so the
  // note lacks "at its end" and the video may play.
  EXPECT_EQ(Take(), (std::vector<std::string>{"stern found", "show ship"}));
  EXPECT_TRUE(video->IsVisible());
  // The fragments are hidden once the video stands in their place.
  EXPECT_FALSE(stern->IsVisible());
  ui->Deactivate();
  EXPECT_FALSE(video->IsVisible());

  // Opened again complete: the video shows at once at its end.
  ui->Activate();
  // Drops the notes of the second Activate, which leaves only those of the fill.
  Take();
  ui->FillItemList(entries.data(), 3, false);
  // The first fill after Activate finds all three fragments already there, so the picture was
  // complete before the panel opened and its video goes straight to the end.
  EXPECT_EQ(Take(), (std::vector<std::string>{"bow found", "mast found", "stern found", "show ship at its end"}));
  EXPECT_TRUE(video->IsVisible());
}

// The count reads pairs complete / pairs in the list. Both shells are found but only one coin,
// which gives 1 of 2; coin2 makes it 2 of 2.
TEST_F(MoreUIsTest, ThePairCountCountsPairsWithBothFound) {
  auto* count = Child<ui::UIWidget>(root.get(), "pair_count");
  MakeGame("{ Name = 'm', Type = 'test_kind' }");
  auto* ui = MakeUI<hom::HOMHOPairUI>("ui_hopair", root.get());
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->countWidget, count);
  std::vector<hom::HOListEntry> entries = {Entry("shell1", true), Entry("coin1", true), Entry("shell2", true),
                                           Entry("coin2"), Entry("key", true)};
  ui->FillItemList(entries.data(), 5, false);
  EXPECT_EQ(count->GetTextBlock().text, u"1 / 2") << "the key has no pair";
  entries[3].found = true;
  ui->FillItemList(entries.data(), 5, false);
  EXPECT_EQ(count->GetTextBlock().text, u"2 / 2");
}

}  // namespace more_uis_test
