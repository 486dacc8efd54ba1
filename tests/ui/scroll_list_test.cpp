// The scroll list: measuring rows, columns, spacing and content, the cell
// pool and the layout of grid and free-flow lists, clipping of partly shown
// cells, sorting, the items' life, and the move queue with its scroll bars,
// buttons, wheel, automatic scrolling, touch scroll and pointer
// notifications.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/log_capture.h"
#include "ui/widgets/ui_kind_access.h"
#include "ui/widgets/ui_scroll_list.h"
#include "ui/widgets/ui_touch_scroll.h"
#include "ui_core_fixture.h"

namespace scroll_list_test {

using ui::UIScrollList;
using ui::UIWidget;

// The items are plain integers carried in the pointer value and never dereferenced; Id turns one
// back. Fill counts from 1, so none of its items has null data, which is also what GetItemData
// gives for an index out of range.
void* Data(intptr_t i) { return reinterpret_cast<void*>(i); }
intptr_t Id(void* p) { return reinterpret_cast<intptr_t>(p); }

// A scroll bar as the lists see it: a widget of a slider kind with a value.
class FakeBar : public UIWidget {
 public:
  // The kind is set over the one the base constructor chose, because a list binds its bar by kind
  // as well as by name: a plain widget named 'Bar' is refused in ABarOfTheWrongKindIsNotBound.
  FakeBar(const std::string& name, int32_t kind) : UIWidget(nullptr, name) { kind_ = kind; }
  float value = 0.0f;
};

// Installs the fake bars' value as the slider kinds' answers.
class FakeBarAccess {
 public:
  FakeBarAccess() {
    ui::KindAccess a;
    // Both functions cast without a check, so while this access is installed every slider the UI
    // asks about has to be a FakeBar.
    a.getSliderValue = [](const UIWidget* w) { return static_cast<const FakeBar*>(w)->value; };
    a.setSliderValue = [](UIWidget* w, float v) { static_cast<FakeBar*>(w)->value = v; };
    ui::SetKindAccess(a);
  }
  // The access is shared by the whole UI, so it must not outlive the test. An empty one is put in,
  // not the one that was there before.
  ~FakeBarAccess() { ui::SetKindAccess({}); }
  // A copy's destructor would empty the access while the first object is still in use.
  FakeBarAccess(const FakeBarAccess&) = delete;
  FakeBarAccess& operator=(const FakeBarAccess&) = delete;
};

// What the notification functions were told, in order.
struct Calls {
  struct Call {
    int32_t kind;
    UIWidget* cell;
    intptr_t id;
  };
  std::vector<Call> calls;
  // Keeps the order of the calls, so a test can check both how often a kind was told and for which
  // items, or just the last one with back().
  std::vector<intptr_t> Of(int32_t kind) const {
    std::vector<intptr_t> out;
    for (const Call& c : calls)
      if (c.kind == kind) out.push_back(c.id);
    return out;
  }
};

// A callback is not told which notification it serves, so the kind is fixed at compile time, one
// instantiation for each. The user pointer must be the Calls given to SetCallback.
template <int32_t Kind>
void Record(UIScrollList* /*list*/, UIWidget* cell, void* data, void* user) {
  static_cast<Calls*>(user)->calls.push_back({Kind, cell, Id(data)});
}

// Six decimals, as in 0.100000, which is exact enough for the sizes used here and can be pasted
// into the panel text as a number.
std::string Num(float v) { return std::to_string(v); }

// Each test builds a panel from text, adds items and then ticks, because cells, layout and queued
// moves are brought up to date by the UI's tick and not by the call that changes them. Positions
// and sizes are fractions of the screen.
class ScrollListTest : public ui_test::UICoreTest {
 protected:
  // A panel holding the list (at 0.1, 0.1) of the size with the keys, its
  // Sample "Row" of the cell size inside it, and further children of the
  // panel.
  UIScrollList* MakeList(const std::string& keys, math::Vec2 size, math::Vec2 cell, const std::string& more = "") {
    // The keys stand between two commas, so they must not be empty and must not end in a comma.
    // The further children come after the list's own entry, so each of them ends with its comma,
    // and none at all is fine too.
    const std::string text = "Panel = { Name = 'P', Pos = {0, 0}, Size = {1, 1}, Children = {\n"
                             "  { Type = 'scrolllist', Name = 'List', Pos = {0.1, 0.1}, Size = {" +
                             Num(size.x) + ", " + Num(size.y) + "}, Sample = 'Row', " + keys +
                             ",\n    Children = { { Name = 'Row', Size = {" + Num(cell.x) + ", " + Num(cell.y) +
                             "} } } },\n" + more + "} }";
    panel_ = LoadPanelText("ui/list.ui", text);
    EXPECT_NE(panel_, nullptr);
    // The expectations do not stop the test, so a panel that failed to load gives a null list here
    // instead of a call through a null pointer.
    auto* list = panel_ ? static_cast<UIScrollList*>(panel_->FindChild("List")) : nullptr;
    EXPECT_NE(list, nullptr);
    if (list) {
      EXPECT_EQ(list->GetKind(), UIWidget::kKindScrollList);
    }
    return list;
  }
  // Ids run from 1 while indexes run from 0: index 4 holds id 5. Tests that mix RefreshItem or
  // GetItem with Shown depend on this.
  static void Fill(UIScrollList* list, int n) {
    for (int i = 1; i <= n; ++i) list->AddItem(Data(i));
  }
  // With no time given the tick still lays out the list and carries out instant moves, but gradual
  // scrolling and the automatic scroll's period do not advance.
  void Tick(float dt = 0.0f) { UI().Tick(dt); }
  void Bind(UIScrollList* list) {
    // Record needs a constant as its argument, so the loop cannot name it by k and takes it from a
    // table. The table must have an entry for each notification, as the loop runs up to
    // kNotificationCount.
    for (int k = 0; k < UIScrollList::kNotificationCount; ++k) {
      static constexpr UIScrollList::Callback kFns[] = {&Record<0>, &Record<1>, &Record<2>, &Record<3>, &Record<4>};
      list->SetCallback(k, kFns[k], &calls_);
    }
  }
  // The items of the cells in use, in cell order.
  static std::vector<intptr_t> Shown(UIScrollList* list) {
    // The order is that of the cells, which need not be that of the items: a grid of three columns
    // gives 1, 4, 7 first.
    std::vector<void*> data;
    list->GetShownItems(&data);
    std::vector<intptr_t> out;
    for (void* d : data) out.push_back(Id(d));
    return out;
  }

  // The panel of the latest MakeList. Tests reach the buttons, bars and touch scroll through it,
  // since these are the list's siblings and not its children.
  UIWidget* panel_ = nullptr;
  Calls calls_;
};

// ------------------------------------------------------------ measuring and layout

TEST_F(ScrollListTest, AListWithoutItemsMakesNoCells) {
  UIScrollList* list = MakeList("CanScrollVert = true", {0.4f, 0.4f}, {0.4f, 0.1f});
  UIWidget* row = list->FindChild("Row");
  Tick();
  EXPECT_TRUE(list->GetCells().empty());
  EXPECT_TRUE(row->IsVisible()) << "the Sample stays as loaded";
  EXPECT_EQ(list->GetControlWidget(UIScrollList::kSample), row);
  // Adding an item only records it. The tick makes the cells from the Sample and hides it, so the
  // Sample is still visible in between.
  list->AddItem(Data(1));
  EXPECT_TRUE(row->IsVisible()) << "until a tick ran";
  Tick();
  EXPECT_FALSE(row->IsVisible());
  EXPECT_FALSE(list->GetCells().empty());
}

// Seven items in three columns need three rows, the last with one item. The window of 3 x 3 makes
// nine cells, two more than there are items, and these must be hidden and not show stale content.
TEST_F(ScrollListTest, SevenItemsInThreeColumns) {
  UIScrollList* list = MakeList("CanScrollVert = true, VisColC = 3, VisRowC = 3, SmoothScroll = false", {0.6f, 0.6f},
                                {0.1f, 0.1f});
  Bind(list);
  Fill(list, 7);
  Tick();
  EXPECT_EQ(list->GetTotalColumns(), 3);
  EXPECT_EQ(list->GetTotalRows(), 3);
  ASSERT_EQ(list->GetCells().size(), 9u);
  int inUse = 0, hidden = 0;
  for (const UIScrollList::CELL_DATA* c : list->GetCells()) {
    if (c->inUse) ++inUse;
    if (!c->widget->IsVisible()) ++hidden;
  }
  EXPECT_EQ(inUse, 7);
  EXPECT_EQ(hidden, 2) << "the last row's two cells without items";
  // Cells are assigned column by column: the first column shows 1, 4, 7.
  EXPECT_EQ(Shown(list), (std::vector<intptr_t>{1, 4, 7, 2, 5, 3, 6}));
  EXPECT_EQ(calls_.Of(0).size(), 7u) << "each shown item filled once";
  // Row-major: item 5 (index 4) is row 1, column 1.
  int32_t row = 0, column = 0;
  // Index 4 divided by 3 columns is row 1, remainder 1. The other way, row 2 and column 1 make
  // index 2 * 3 + 1 = 7, past the last index of 6, hence the -1.
  list->PlaceOf(4, row, column);
  EXPECT_EQ(std::make_pair(row, column), std::make_pair(1, 1));
  EXPECT_EQ(list->IndexAt(2, 1), -1) << "past the last item";
  Tick();
  EXPECT_EQ(calls_.Of(0).size(), 7u) << "a cell is filled again only when its item changes";
  // RefreshItem takes an index, so 4 means the item with id 5. It is filled once more although its
  // cell did not change hands.
  list->RefreshItem(4);
  Tick();
  EXPECT_EQ(calls_.Of(0).size(), 8u);
  EXPECT_EQ(calls_.Of(0).back(), 5);
}

// Four columns of 0.1 leave 0.1 of the 0.5 width free. It is shared by five gaps, one before each
// column and one after the last, so each is 0.02 and the content is exactly as wide as the list.
TEST_F(ScrollListTest, AutomaticSpacingSharesTheFreeWidth) {
  UIScrollList* list =
      MakeList("CanScrollVert = true, VisColC = 4, SpacingX = -1, SpacingY = 0", {0.5f, 0.2f}, {0.1f, 0.1f});
  Fill(list, 6);
  Tick();
  EXPECT_NEAR(list->GetSpacing().x, 0.02f, 1e-6f);
  EXPECT_NEAR(list->GetContentSize().x, 5 * 0.02f + 4 * 0.1f, 1e-6f);
  EXPECT_NEAR(list->GetScrollRange().x, 0.0f, 1e-6f) << "it does not scroll across";
  // Six items in four columns make two rows of 0.1, with no gaps between them.
  EXPECT_NEAR(list->GetContentSize().y, 2 * 0.1f, 1e-6f);
  EXPECT_EQ(list->GetVisibleRows(), 2);
  // Cells sit one gap in from the left and one pitch apart.
  UIWidget* first = list->GetItemCell(0);
  UIWidget* second = list->GetItemCell(1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NEAR(first->GetPosition().x, 0.1f + 0.02f, 1e-6f);
  EXPECT_NEAR(second->GetPosition().x - first->GetPosition().x, 0.12f, 1e-6f);
}

// Two items are fewer than the four columns asked for, so only two count as visible, and the free
// 0.3 is shared by three gaps of 0.1 instead of five.
TEST_F(ScrollListTest, AutoVisibleColumnsFollowFewItems) {
  UIScrollList* list = MakeList("CanScrollVert = true, VisColC = 4, AutoVisColC = true", {0.5f, 0.2f}, {0.1f, 0.1f});
  Fill(list, 2);
  Tick();
  EXPECT_EQ(list->GetVisibleColumns(), 2);
  EXPECT_NEAR(list->GetSpacing().x, (0.5f - 0.2f) / 3.0f, 1e-6f);
}

// With the spacing given, the free width cannot go into the gaps, so the block of columns is moved
// instead: 0.5 less 0.2 of cells and 0.04 of gaps leaves 0.26, and half of it, 0.13, is the
// origin.
TEST_F(ScrollListTest, GivenSpacingWithFewItemsCentresThem) {
  UIScrollList* list = MakeList(
      "CanScrollVert = true, VisColC = 4, ColC = 2, AutoVisColC = true, SpacingX = 0.02, SpacingY = 0", {0.5f, 0.2f},
      {0.1f, 0.1f});
  Fill(list, 6);
  Tick();
  EXPECT_EQ(list->GetTotalColumns(), 2);
  // Two columns of 0.1 with their gaps, centred in 0.5.
  EXPECT_NEAR(list->GetOrigin().x, (0.5f - 0.2f - 2 * 0.02f) * 0.5f, 1e-6f);
}

// Three rows of 0.1 fill the 0.3 window. While scrolling smoothly a fourth can be partly in view,
// so one extra row of cells is kept. At rest on a row's edge nothing is cut and no cell needs its
// cache.
TEST_F(ScrollListTest, SmoothScrollingAddsExtraCellsAndClipsPartlyShownOnes) {
  UIScrollList* list = MakeList("CanScrollVert = true, VisColC = 1, SpacingY = 0, ScrollSpeed = 0.5", {0.4f, 0.3f},
                                {0.4f, 0.1f});
  Fill(list, 10);
  Tick();
  EXPECT_EQ(list->GetExtraRows(), 1);
  EXPECT_EQ(list->GetVisibleRows(), 4);
  EXPECT_EQ(list->GetCells().size(), 4u);
  EXPECT_NEAR(list->GetScrollRange().y, 1.0f - 0.3f, 1e-6f);
  for (const UIScrollList::CELL_DATA* c : list->GetCells()) EXPECT_FALSE(c->widget->IsCacheEnabled());
  // Half a row down: the first shown cell is cut at its top, a fourth one
  // peeks in below, cut at its bottom.
  list->ScrollToY(0.05f / 0.7f, true);
  // Scroll positions are fractions of the range, not of the screen: 0.05 / 0.7 moves the content
  // by 0.05. The window then covers 0.05 to 0.35 of the content, half of row 0 and half of row 3.
  Tick();
  EXPECT_EQ(Shown(list), (std::vector<intptr_t>{1, 2, 3, 4}));
  const auto& cells = list->GetCells();
  EXPECT_TRUE(cells[0]->widget->IsCacheEnabled());
  // The clip limits are fractions of the cell: 0.05 hidden out of a height of 0.1 is 0.5.
  EXPECT_NEAR(cells[0]->clipMin.y, 0.5f, 1e-4f);
  EXPECT_FALSE(cells[1]->widget->IsCacheEnabled());
  EXPECT_TRUE(cells[3]->widget->IsCacheEnabled());
  EXPECT_NEAR(cells[3]->clipMax.y, 0.5f, 1e-4f);
  // A cut cell keeps its full size and place, here starting 0.05 above the list's top edge at 0.1.
  // Only the clipping hides the part outside.
  EXPECT_NEAR(cells[0]->widget->GetPosition().y, 0.1f - 0.05f, 1e-5f);
}

// Filling runs down each column before going on to the next: nine items in two rows need five
// columns, and index 3 is column 3 / 2 = 1, row 3 % 2 = 1. Five columns of 0.1 less the window of
// 0.3 leave a range of 0.2.
TEST_F(ScrollListTest, ColumnMajorHorizontalList) {
  UIScrollList* list =
      MakeList("CanScrollHorz = true, VisRowC = 2, SpacingX = 0, SpacingY = 0, SmoothScroll = false", {0.3f, 0.2f},
               {0.1f, 0.1f});
  EXPECT_TRUE(list->HasFlag(UIScrollList::UseMaxRowCount)) << "a list that scrolls across runs column-major";
  Fill(list, 9);
  Tick();
  EXPECT_EQ(list->GetTotalRows(), 2);
  EXPECT_EQ(list->GetTotalColumns(), 5);
  int32_t row = 0, column = 0;
  list->PlaceOf(3, row, column);
  EXPECT_EQ(std::make_pair(row, column), std::make_pair(1, 1));
  EXPECT_NEAR(list->GetContentSize().x, 0.5f, 1e-6f);
  EXPECT_NEAR(list->GetScrollRange().x, 0.2f, 1e-6f);
}

// Four rows of 0.1 in a window of 0.3 would leave a plain list only 0.1 to scroll. A cyclic one
// can start at any row, so its range is all 0.4, and 0.75 of that is three rows.
TEST_F(ScrollListTest, CyclicGridRepeatsItsContent) {
  UIScrollList* list = MakeList("CanScrollVert = true, VisColC = 1, SpacingY = 0, Cyclic = true, SmoothScroll = false",
                                {0.4f, 0.3f}, {0.4f, 0.1f});
  Fill(list, 4);
  Tick();
  EXPECT_NEAR(list->GetScrollRange().y, list->GetContentSize().y, 1e-6f) << "the range is the whole content";
  // Three rows down: the last item, then the first ones again.
  list->ScrollToY(0.75f, true);
  Tick();
  EXPECT_EQ(Shown(list), (std::vector<intptr_t>{4, 1, 2}));
  // Rows are taken modulo the four there are, also for negative ones: 5 gives 1 and -1 gives 3.
  EXPECT_EQ(list->IndexAt(5, 0), 1) << "places wrap round";
  EXPECT_EQ(list->IndexAt(-1, 0), 3);
}

TEST_F(ScrollListTest, FreeFlowListMeasuresEachItem) {
  UIScrollList* list = MakeList("CanScrollVert = true, ResizableHorz = true, SpacingX = 0.01, SpacingY = 0.01",
                                {0.5f, 0.2f}, {0.1f, 0.1f});
  // Odd items are 0.2 wide, even ones 0.25.
  list->SetCallback(
      UIScrollList::kNotifyFill,
      [](UIScrollList*, UIWidget* cell, void* data, void*) { cell->SetSize({Id(data) % 2 ? 0.2f : 0.25f, 0.1f}); },
      nullptr);
  // The fill function sets the sizes, so here the list must fill an item to measure it before it
  // can place it.
  Fill(list, 5);
  Tick();
  // Two items fit a line of 0.5; a third would not.
  EXPECT_EQ(list->GetTotalColumns(), 2);
  // Items 1 and 2 take 0.2 + 0.25 and three gaps of 0.01, which is 0.48 of the 0.5 line. Five
  // items at two to a line make three rows.
  EXPECT_EQ(list->GetTotalRows(), 3);
  ASSERT_EQ(list->GetColumnWidths().size(), 2u);
  // A column is as wide as its widest item: the first holds 1, 3 and 5, all 0.2 wide, the second
  // holds 2 and 4, both 0.25.
  EXPECT_NEAR(list->GetColumnWidths()[0], 0.2f, 1e-6f);
  EXPECT_NEAR(list->GetColumnWidths()[1], 0.25f, 1e-6f);
  EXPECT_NEAR(list->GetContentSize().x, 3 * 0.01f + 0.45f, 1e-6f);
  // Rows at 0.01 and 0.12 lie in the 0.2-high window; the third, at 0.23,
  // does not.
  EXPECT_EQ(list->GetCells().size(), 4u);
  // An item's position is measured from the list's corner, so the list's own place at 0.1 is not
  // in it, unlike the position of a cell's widget.
  EXPECT_NEAR(list->GetItem(1)->position.x, 0.01f + 0.2f + 0.01f, 1e-6f);
  EXPECT_NEAR(list->GetItem(2)->position.y, 0.12f, 1e-6f);
  EXPECT_FALSE(list->GetItem(4)->visible);
  UIWidget* cell = list->GetItemCell(1);
  ASSERT_NE(cell, nullptr);
  EXPECT_NEAR(cell->GetSize().x, 0.25f, 1e-6f) << "filled through the notification";
  // Scrolled down, the top row goes and its cells wait in the free vector.
  list->ScrollToY(1.0f, true);
  Tick();
  // Left in view are items 3 and 4 in the second row and item 5 in the third. Of the four cells
  // one has nothing to show and is kept for later.
  EXPECT_EQ(list->GetCells().size(), 3u);
  EXPECT_EQ(list->GetFreeCellCount(), 1u);
  list->ScrollToY(0.0f, true);
  Tick();
  // The sum of free and used cells must stay four. A fifth would mean that scrolling back made a
  // cell while one was waiting.
  EXPECT_EQ(list->GetFreeCellCount() + list->GetCells().size(), 4u) << "cells are reused, not made anew";
}

// Blank cells after the last item lengthen the content by whole cells the
// way the spacer goes: scrolled to its far end the list shows its last item
// that many cells clear of the edge; at the start nothing moves; a spacer
// across the scroll changes nothing along it; Clear takes spacers away.
TEST_F(ScrollListTest, SpacersLeaveWholeBlankCellsAfterTheLastItem) {
  constexpr const char* kDown = "CanScrollVert = true, VisColC = 1, SpacingY = 0, SmoothScroll = false";
  constexpr const char* kFlowDown = "CanScrollVert = true, ResizableVert = true, VisColC = 1, SpacingY = 0";
  constexpr const char* kAcross = "CanScrollHorz = true, VisRowC = 1, SpacingX = 0, SmoothScroll = false";
  // Lengths and positions are measured along the scroll, positions from the list's corner. The
  // flag toColumns is handed to AddSpacer: true lengthens the columns, which is along the scroll
  // in a list that goes down and across it in one that goes sideways.
  struct Case {
    const char* what;
    const char* keys;
    bool across;
    bool toColumns;
    int32_t cells;
    float content;
    float lastAtEnd;
    std::vector<intptr_t> shownAtEnd;
  };
  // Five items of 0.1 end at 0.5 in a window of 0.3. With one blank cell the content is 0.6 and
  // the range 0.3, so the last item, at 0.4 from the start, stands at 0.1 when scrolled to the end
  // and only items 4 and 5 are in view.
  const Case cases[] = {
      {"no spacer", kDown, false, true, 0, 0.5f, 0.2f, {3, 4, 5}},
      {"one cell", kDown, false, true, 1, 0.6f, 0.1f, {4, 5}},
      {"two cells", kDown, false, true, 2, 0.7f, 0.0f, {5}},
      {"a spacer across the scroll", kDown, false, false, 1, 0.5f, 0.2f, {3, 4, 5}},
      {"items that grow", kFlowDown, false, true, 1, 0.6f, 0.1f, {4, 5}},
      {"a list across, no spacer", kAcross, true, false, 0, 0.5f, 0.2f, {3, 4, 5}},
      {"a list across, one cell", kAcross, true, false, 1, 0.6f, 0.1f, {4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case loads a panel of the same name and overwrites panel_, so the one before is taken
    // away first. The first case has none.
    if (panel_) UI().RemovePanel(panel_, true);
    UIScrollList* list = MakeList(c.keys, {0.3f, 0.3f}, {0.1f, 0.1f});
    ASSERT_NE(list, nullptr);
    Fill(list, 5);
    list->AddSpacer(c.toColumns, c.cells);
    Tick();
    const auto along = [&](const math::Vec2& v) { return c.across ? v.x : v.y; };
    EXPECT_NEAR(along(list->GetContentSize()), c.content, 1e-5f);
    EXPECT_NEAR(along(list->GetItem(0)->position), 0.0f, 1e-5f) << "the start does not move";
    if (c.across) list->ScrollToX(1.0f, true);
    else list->ScrollToY(1.0f, true);
    Tick();
    EXPECT_NEAR(along(list->GetItem(4)->position), c.lastAtEnd, 1e-5f);
    EXPECT_EQ(Shown(list), c.shownAtEnd);
    list->Clear();
    // Clear took the items along with the spacer, so they are added again. A content of 0.5 then
    // shows that no blank cell was left behind.
    Fill(list, 5);
    Tick();
    EXPECT_NEAR(along(list->GetContentSize()), 0.5f, 1e-5f) << "cleared with its items";
  }
}

// The function answers whether a must stand after b, the reverse of what a standard less-than
// comparison says, so returning a < b gives a descending list.
TEST_F(ScrollListTest, SortingPutsItemsInOrder) {
  UIScrollList* list = MakeList("CanScrollVert = true, VisColC = 1, SpacingY = 0, SmoothScroll = false", {0.4f, 0.5f},
                                {0.4f, 0.1f});
  // Descending by id: a must stand after b when a is smaller.
  list->SetSortFunction([](void* a, void* b, void*) { return Id(a) < Id(b); }, nullptr);
  for (intptr_t i : {3, 1, 4, 2}) list->AddItem(Data(i));
  Tick();
  EXPECT_EQ(Shown(list), (std::vector<intptr_t>{4, 3, 2, 1}));
  // Item 4 was added third, yet its index is now 0: sorting moves the items themselves, so indexes
  // held from before the tick no longer fit.
  EXPECT_EQ(list->IndexOfData(Data(4)), 0);
}

// ------------------------------------------------------------ items

TEST_F(ScrollListTest, ItemsComeAndGo) {
  UIScrollList* list = MakeList("CanScrollVert = true", {0.4f, 0.4f}, {0.4f, 0.1f});
  testing_util::LogCapture log;
  Fill(list, 3);
  list->AddItem(Data(2));
  EXPECT_EQ(list->GetItemCount(), 3);
  EXPECT_EQ(log.Count("Trying to add an existing item! Ignored."), 1u);
  list->AddItem(Data(9), 1);
  EXPECT_EQ(list->IndexOfData(Data(9)), 1) << "inserted before the index";
  list->AddItem(Data(10), 99);
  EXPECT_EQ(list->IndexOfData(Data(10)), 4) << "out of range appends";
  EXPECT_EQ(list->GetItemData(7), nullptr);
  EXPECT_EQ(list->RefreshItem(-1), nullptr);
  list->RemoveItem(1);
  EXPECT_EQ(list->IndexOfData(Data(9)), -1);
  list->RemoveItem(42);
  EXPECT_EQ(list->GetItemCount(), 4);
  // No tick has run, so no cell shows an item yet. A null vector is allowed when only the count is
  // wanted.
  EXPECT_EQ(list->GetShownItems(nullptr), 0);

  // Static so that the release function can do without a capture. It outlives the test, so it is
  // emptied first in case the test is run more than once.
  static std::vector<intptr_t> released;
  released.clear();
  auto release = [](void* d) { released.push_back(Id(d)); };
  list->AddItem(Data(20), -1, release);
  // An item with null data is accepted, but its release function is not called for it. Items 1, 2,
  // 3 and 10 have no function and are not reported either.
  list->AddItem(nullptr, -1, release);
  // Made current so that Clear has to drop it. Otherwise the list would go on pointing at an item
  // that is gone.
  list->SetCurrentData(Data(20));
  list->Clear();
  EXPECT_EQ(released, std::vector<intptr_t>{20}) << "only items with a function and data";
  EXPECT_EQ(list->GetItemCount(), 0);
  EXPECT_EQ(list->GetCurrentItem(), nullptr);
  EXPECT_EQ(list->GetScrollPos().y, 0.0f);
}

// ------------------------------------------------------------ moves

TEST_F(ScrollListTest, InstantMovesLandInOneTickGradualOnesTakeTime) {
  UIScrollList* list = MakeList("CanScrollVert = true, VisColC = 1, SpacingY = 0, ScrollSpeed = 0.35", {0.4f, 0.3f},
                                {0.4f, 0.1f});
  Fill(list, 10);
  Tick();
  list->ScrollToY(0.5f, true);
  list->ScrollToY(0.25f, true);
  // Both instant moves are carried out in this one tick, in order, so the later one decides where
  // the list ends.
  Tick(0.1f);
  EXPECT_FLOAT_EQ(list->GetScrollPos().y, 0.25f);
  EXPECT_EQ(list->GetMoveCount(), 0u);
  // Gradual: 0.35 of the screen per second over a range of 0.7 is half the
  // range per second.
  list->ScrollToY(1.0f, false);
  list->ScrollToY(0.0f, false);
  Tick(0.1f);
  // From 0.25, a tenth of a second at half the range per second adds 0.05. The move back to 0
  // waits behind this one and does not replace it.
  EXPECT_NEAR(list->GetScrollPos().y, 0.30f, 1e-5f);
  EXPECT_EQ(list->GetMoveCount(), 2u) << "a gradual move ends the tick's stepping";
  // The first move still needs 0.7 / 0.5 = 1.4 seconds and the second 2 seconds. Forty ticks make
  // 4 seconds, enough for both.
  for (int i = 0; i < 40; ++i) Tick(0.1f);
  EXPECT_EQ(list->GetMoveCount(), 0u);
  EXPECT_NEAR(list->GetScrollPos().y, 0.0f, 1e-6f);
}

// A step in an empty list must leave the queue without effect. If it stayed, it would move the
// list later, once items were there.
TEST_F(ScrollListTest, AMoveWithoutCellsChangesNothing) {
  UIScrollList* list = MakeList("CanScrollVert = true", {0.4f, 0.3f}, {0.4f, 0.1f});
  Tick();
  list->QueueStep(0, 2);
  Tick(0.1f);
  EXPECT_EQ(list->GetScrollPos().y, 0.0f);
  EXPECT_EQ(list->GetMoveCount(), 0u);
}

// Five rows of 0.1 in a window of 0.3 leave a range of 0.2, so one row is 0.5 of it. The controls
// are shown or hidden by the tick, according to whether there is anything left to scroll to on
// their side.
TEST_F(ScrollListTest, StepButtonsAndHiddenControls) {
  const std::string buttons =
      "  { Name = 'Down', Pos = {0.6, 0.1}, Size = {0.05, 0.05} },\n"
      "  { Name = 'Up', Pos = {0.6, 0.2}, Size = {0.05, 0.05} },\n";
  UIScrollList* list = MakeList(
      "CanScrollVert = true, VisColC = 1, SpacingY = 0, SmoothScroll = false, VertNextBtn = 'Down', VertPrevBtn = 'Up'",
      {0.4f, 0.3f}, {0.4f, 0.1f}, buttons);
  UIWidget* down = panel_->FindChild("Down");
  UIWidget* up = panel_->FindChild("Up");
  Fill(list, 5);
  Tick();
  EXPECT_EQ(list->GetControlWidget(UIScrollList::kVertNextBtn), down);
  EXPECT_FALSE(up->IsVisible()) << "nothing above the top";
  EXPECT_TRUE(down->IsVisible());
  down->FireEvent(UIWidget::kEventLmbRelease);
  Tick();
  EXPECT_NEAR(list->GetScrollPos().y, 0.5f, 1e-5f) << "one row of a range of two";
  EXPECT_TRUE(up->IsVisible());
  down->FireEvent(UIWidget::kEventLmbRelease);
  // From 0.5 the first of these steps already reaches the end, so the second has nowhere to go and
  // must not carry the position above 1.
  down->FireEvent(UIWidget::kEventLmbRelease);
  Tick();
  EXPECT_NEAR(list->GetScrollPos().y, 1.0f, 1e-5f) << "stepping past the end takes the whole range";
  EXPECT_FALSE(down->IsVisible()) << "nothing below the bottom";
  EXPECT_EQ(Shown(list), (std::vector<intptr_t>{3, 4, 5}));
  up->FireEvent(UIWidget::kEventLmbRelease);
  Tick();
  EXPECT_NEAR(list->GetScrollPos().y, 0.5f, 1e-5f);
}

// With HideControls off, a button that has nothing to scroll to keeps its place on the screen and
// is made inactive instead.
TEST_F(ScrollListTest, DisabledControlsInsteadOfHidden) {
  const std::string button = "  { Name = 'Up', Pos = {0.6, 0.2}, Size = {0.05, 0.05} },\n";
  UIScrollList* list =
      MakeList("CanScrollVert = true, VisColC = 1, HideControls = false, VertPrevBtn = 'Up'", {0.4f, 0.3f},
               {0.4f, 0.1f}, button);
  Fill(list, 5);
  Tick();
  UIWidget* up = panel_->FindChild("Up");
  EXPECT_TRUE(up->IsVisible());
  EXPECT_FALSE(up->IsActive());
}

TEST_F(ScrollListTest, WheelScrollsDownAndAcrossWithCtrl) {
  ui_test::FakeTextInput keys;
  UIScrollList* list = MakeList(
      "CanScrollVert = true, CanScrollHorz = true, VisColC = 2, VisRowC = 2, ColC = 4, SpacingX = 0, SpacingY = 0, "
      "SmoothScroll = false",
      {0.2f, 0.2f}, {0.1f, 0.1f});
  Fill(list, 16);
  Tick();
  const math::Vec2 over(0.15f, 0.15f);
  UI().MouseWheel(-1, over);
  Tick();
  EXPECT_NEAR(list->GetScrollPos().y, 0.5f, 1e-5f);
  EXPECT_EQ(list->GetScrollPos().x, 0.0f);
  keys.ctrl = true;
  UI().MouseWheel(-1, over);
  Tick();
  EXPECT_NEAR(list->GetScrollPos().x, 0.5f, 1e-5f);
  keys.ctrl = false;
  UI().MouseWheel(1, over);
  Tick();
  EXPECT_NEAR(list->GetScrollPos().y, 0.0f, 1e-5f) << "a notch up scrolls back";
  // The list is at the top, where a notch down would move it to 0.5, so staying at 0 shows that
  // the notch was not taken.
  UI().MouseWheel(-1, {0.9f, 0.9f});
  Tick();
  EXPECT_NEAR(list->GetScrollPos().y, 0.0f, 1e-5f) << "not while the pointer is elsewhere";
}

// Four rows of 0.3 less the window of 0.2 make a range of exactly 1, so fractions and screen
// lengths are the same here. The bar's 0.55 lies between rows 1 and 2 and is brought down to 0.3,
// not to the nearer 0.6.
TEST_F(ScrollListTest, AScrollBarSnapsToWholeRowsWithoutSmoothScrolling) {
  FakeBarAccess access;
  UIScrollList* list = MakeList("CanScrollVert = true, VisColC = 1, SpacingY = 0, SmoothScroll = false, "
                                "VertScrollBar = 'Bar'",
                                {0.4f, 0.2f}, {0.4f, 0.3f});
  auto* bar = new FakeBar("Bar", UIWidget::kKindVerSlider);
  // The bar is added after loading, as a FakeBar cannot be described in the panel text. The list
  // finds it by name and kind, which the tick after this relies on.
  ASSERT_TRUE(panel_->AddChild(bar));
  Fill(list, 4);
  Tick();
  ASSERT_EQ(list->GetControlWidget(UIScrollList::kVertScrollBar), bar);
  EXPECT_NEAR(list->GetScrollRange().y, 1.0f, 1e-5f);
  bar->value = 0.55f;
  Tick();
  EXPECT_NEAR(list->GetScrollPos().y, 0.3f, 1e-5f) << "one whole row of 0.3";
  // A move sets the bar's value.
  list->ScrollToY(0.9f, true);
  Tick();
  EXPECT_NEAR(bar->value, 0.9f, 1e-5f);
}

// The name is kept although nothing is bound to it, so what the panel file said is not lost.
TEST_F(ScrollListTest, ABarOfTheWrongKindIsNotBound) {
  UIScrollList* list =
      MakeList("CanScrollVert = true, VertScrollBar = 'Bar'", {0.4f, 0.2f}, {0.4f, 0.1f},
               "  { Name = 'Bar', Pos = {0.6, 0.1}, Size = {0.05, 0.3} },\n");
  Tick();
  EXPECT_EQ(list->GetControlWidget(UIScrollList::kVertScrollBar), nullptr);
  EXPECT_EQ(list->GetControlName(UIScrollList::kVertScrollBar), "Bar");
}

TEST_F(ScrollListTest, AutomaticScrollingStepsARowEachPeriod) {
  UIScrollList* list = MakeList("CanScrollVert = true, VisColC = 1, SpacingY = 0, SmoothScroll = false, "
                                "AutoscrollTime = 1",
                                {0.4f, 0.2f}, {0.4f, 0.1f});
  Fill(list, 6);
  Tick();
  Tick(0.6f);
  EXPECT_EQ(list->GetScrollPos().y, 0.0f);
  Tick(0.6f);
  // A tick without time lets a step that is still queued land without bringing the next period any
  // closer.
  Tick(0.0f);
  EXPECT_NEAR(list->GetScrollPos().y, 0.25f, 1e-5f) << "one row of a range of four";
}

// Ten columns are seen four at a time. Item 9 is one column back from 0, but six columns forward
// if it is to come last in the window, so the list goes backward across the seam.
TEST_F(ScrollListTest, CyclicScrollIntoViewTakesTheShorterWay) {
  UIScrollList* list = MakeList("CanScrollHorz = true, VisRowC = 1, VisColC = 4, SpacingX = 0, SpacingY = 0, "
                                "Cyclic = true, SmoothScroll = false",
                                {0.4f, 0.1f}, {0.1f, 0.1f});
  Fill(list, 10);
  Tick();
  ASSERT_EQ(list->GetTotalColumns(), 10);
  EXPECT_EQ(list->FirstVisibleColumn(), 0);
  list->ScrollItemIntoView(9, false);
  Tick();
  EXPECT_EQ(list->FirstVisibleColumn(), 9) << "backward by one column";
  // Item 0 is already in the window of 9, 0, 1, 2. With true it is brought to the front all the
  // same, where false would leave the list as it is.
  list->ScrollItemIntoView(0, true);
  Tick();
  EXPECT_EQ(list->FirstVisibleColumn(), 0);
  // Forward, item 5 is last in the window 2 to 5 after two columns; backward it would take five.
  // Item 3 lies in that window, so the next call moves nothing.
  list->ScrollItemIntoView(5, false);
  Tick();
  EXPECT_EQ(list->FirstVisibleColumn(), 2) << "forward, the item last in the window";
  list->ScrollItemIntoView(3, false);
  Tick();
  EXPECT_EQ(list->FirstVisibleColumn(), 2) << "an item in the window keeps it";
  list->ScrollItemIntoView(10, false);
  EXPECT_EQ(list->GetMoveCount(), 0u) << "out of range";
}

// The list moves no further than it must: an item below the window ends up last (6 in rows 4 to
// 6), one above it ends up first.
TEST_F(ScrollListTest, ScrollIntoViewInAPlainList) {
  UIScrollList* list = MakeList("CanScrollVert = true, VisColC = 1, SpacingY = 0, SmoothScroll = false", {0.4f, 0.3f},
                                {0.4f, 0.1f});
  Fill(list, 10);
  Tick();
  list->ScrollItemIntoView(6, false);
  Tick();
  EXPECT_EQ(list->FirstVisibleRow(), 4) << "the item is the last one shown";
  list->ScrollItemIntoView(1, false);
  Tick();
  EXPECT_EQ(list->FirstVisibleRow(), 1) << "the item is the first one shown";
  math::Vec2 at;
  EXPECT_TRUE(list->GetItemScreenPos(Data(2), false, nullptr, at));
  // Id 2 is index 1, now the first row shown, so it stands at the list's top edge. Id 9 is index
  // 8, outside rows 1 to 3.
  EXPECT_NEAR(at.y, 0.1f, 1e-5f);
  EXPECT_FALSE(list->GetItemScreenPos(Data(9), false, nullptr, at)) << "outside the window";
}

// ------------------------------------------------------------ pointer

TEST_F(ScrollListTest, ATapSelectsAndASwipeDoesNot) {
  UIScrollList* list =
      MakeList("CanScrollVert = true, VisColC = 1, SpacingY = 0, TouchScroll = 'Touch'", {0.4f, 0.3f}, {0.4f, 0.1f},
               "  { Type = 'touchscroll', Name = 'Touch', Pos = {0.1, 0.1}, Size = {0.4, 0.3} },\n");
  Bind(list);
  Fill(list, 5);
  Tick();
  ASSERT_NE(list->GetControlWidget(UIScrollList::kTouchScroll), nullptr);
  UI().MouseDown({0.2f, 0.15f}, 0);
  UI().MouseUp({0.21f, 0.15f}, 0);
  EXPECT_EQ(list->GetCurrentItem(), nullptr) << "0.01 apart is a swipe";
  UI().MouseDown({0.2f, 0.15f}, 0);
  UI().MouseUp({0.204f, 0.15f}, 0);
  ASSERT_NE(list->GetCurrentItem(), nullptr);
  EXPECT_EQ(Id(list->GetCurrentItem()->data), 1);
  EXPECT_EQ(calls_.Of(1), std::vector<intptr_t>{1});
  list->SetCurrentIndex(2);
  EXPECT_EQ(calls_.Of(2), std::vector<intptr_t>{1}) << "the old one is deselected";
  // An index below the first leaves the current item as it was; it does not clear the choice.
  list->SetCurrentIndex(-1);
  EXPECT_EQ(Id(list->GetCurrentItem()->data), 3);
}

// The first move stays inside the list, the second crosses its right edge at 0.5 and the third is
// outside already. Only the crossing is reported, with the item the press began on.
TEST_F(ScrollListTest, DraggingOutOfTheListReportsOnce) {
  UIScrollList* list = MakeList("CanScrollVert = true, VisColC = 1, SpacingY = 0", {0.4f, 0.3f}, {0.4f, 0.1f});
  Bind(list);
  Fill(list, 5);
  Tick();
  UI().MouseDown({0.2f, 0.15f}, 0);
  UI().MouseMove({0.2f, 0.15f}, {0.3f, 0.16f});
  UI().MouseMove({0.3f, 0.16f}, {0.8f, 0.16f});
  UI().MouseMove({0.8f, 0.16f}, {0.9f, 0.16f});
  EXPECT_EQ(calls_.Of(4), std::vector<intptr_t>{1});
}

// The press at 0.25 falls in the second row, from 0.2 to 0.3. Selecting lasts only while the
// button is held, so each of the two notifications comes once and no current item remains.
TEST_F(ScrollListTest, SelectOnPressDeselectsOnRelease) {
  UIScrollList* list =
      MakeList("CanScrollVert = true, VisColC = 1, SpacingY = 0, SelectOnMouseDown = true", {0.4f, 0.3f}, {0.4f, 0.1f});
  Bind(list);
  Fill(list, 5);
  Tick();
  UI().MouseDown({0.2f, 0.25f}, 0);
  EXPECT_EQ(calls_.Of(1), std::vector<intptr_t>{2});
  UI().MouseUp({0.2f, 0.25f}, 0);
  EXPECT_EQ(calls_.Of(2), std::vector<intptr_t>{2});
  EXPECT_EQ(list->GetCurrentItem(), nullptr) << "pressing does not make an item current";
}

// ------------------------------------------------------------ touch scroll

TEST_F(ScrollListTest, TouchDragFlingsAndSettles) {
  UIScrollList* list =
      MakeList("CanScrollVert = true, VisColC = 1, SpacingY = 0, TouchScroll = 'Touch'", {0.4f, 0.3f}, {0.4f, 0.1f},
               "  { Type = 'touchscroll', Name = 'Touch', Pos = {0.1, 0.1}, Size = {0.4, 0.3} },\n");
  Fill(list, 10);
  Tick(0.02f);
  auto* touch = static_cast<ui::UITouchScroll*>(panel_->FindChild("Touch"));
  EXPECT_EQ(touch->GetList(), list);
  EXPECT_NEAR(touch->GetScrollMax().y, 0.7f, 1e-5f);
  // The mouse keeps its own button state apart from the events handed to the UI, so a press is
  // made in both places, and so is the release further down.
  input::Mouse::Instance().OnButtonDown(0);
  UI().MouseDown({0.3f, 0.35f}, 0);
  EXPECT_EQ(touch->GetMode(), ui::UITouchScroll::kModeDrag);
  Tick(0.02f);
  NextFrame(0.02);
  // The content follows the finger upwards.
  UI().MouseMove({0.3f, 0.35f}, {0.3f, 0.25f});
  Tick(0.02f);
  // The finger went up by 0.1 and the content follows it one to one. The list is told a fraction
  // of its range of 0.7, so it stands at about 0.143.
  EXPECT_NEAR(touch->GetPositionOffset().y, 0.1f, 1e-4f);
  EXPECT_NEAR(list->GetScrollPos().y, 0.1f / 0.7f, 1e-4f);
  input::Mouse::Instance().ResetState();
  UI().MouseUp({0.3f, 0.25f}, 0);
  EXPECT_EQ(touch->GetMode(), ui::UITouchScroll::kModeFling);
  const float before = list->GetScrollPos().y;
  Tick(0.02f);
  Tick(0.02f);
  EXPECT_GT(list->GetScrollPos().y, before) << "the fling carries on";
  // The limit of 600 ticks, 12 seconds, makes a fling that never settles fail the next check
  // instead of hanging the test.
  for (int i = 0; i < 600 && touch->GetMode() != ui::UITouchScroll::kModeIdle; ++i) Tick(0.02f);
  EXPECT_EQ(touch->GetMode(), ui::UITouchScroll::kModeIdle);
  Tick(0.02f);
  EXPECT_GE(list->GetScrollPos().y, 0.0f);
  EXPECT_LE(list->GetScrollPos().y, 1.0f);
}

TEST_F(ScrollListTest, DraggingPastTheEndIsHalfSpeedThenPulledBack) {
  UIScrollList* list =
      MakeList("CanScrollVert = true, VisColC = 1, SpacingY = 0, TouchScroll = 'Touch'", {0.4f, 0.3f}, {0.4f, 0.1f},
               "  { Type = 'touchscroll', Name = 'Touch', Pos = {0.1, 0.1}, Size = {0.4, 0.3} },\n");
  Fill(list, 10);
  Tick(0.02f);
  auto* touch = static_cast<ui::UITouchScroll*>(panel_->FindChild("Touch"));
  // Starts with the content pulled 0.05 below its top. A negative offset is past the start, where
  // the finger's way counts half: 0.1 further down gives -0.05 - 0.05 = -0.1.
  touch->SetPositionOffset({0.0f, -0.05f});
  input::Mouse::Instance().OnButtonDown(0);
  UI().MouseDown({0.3f, 0.2f}, 0);
  Tick(0.02f);
  NextFrame(0.02);
  UI().MouseMove({0.3f, 0.2f}, {0.3f, 0.3f});
  EXPECT_NEAR(touch->GetPositionOffset().y, -0.1f, 1e-5f) << "0.1 of finger moved the content 0.05";
  input::Mouse::Instance().ResetState();
  UI().MouseUp({0.3f, 0.3f}, 0);
  for (int i = 0; i < 600 && touch->GetMode() != ui::UITouchScroll::kModeIdle; ++i) Tick(0.02f);
  EXPECT_NEAR(touch->GetPositionOffset().y, 0.0f, 1e-4f) << "pulled back to the top";
}

// The same kind of drag that moves a bound list by 0.1 must leave offset and fraction at 0 here,
// as without a list there is no range to scroll over or divide by.
TEST_F(ScrollListTest, ATouchScrollWithoutAListDoesNotMove) {
  auto* touch = new ui::UITouchScroll(nullptr, "T");
  touch->SetPos({0.1f, 0.1f});
  touch->SetSize({0.3f, 0.3f});
  UI().AddPanel(touch);
  input::Mouse::Instance().OnButtonDown(0);
  UI().MouseDown({0.2f, 0.2f}, 0);
  Tick(0.02f);
  UI().MouseMove({0.2f, 0.2f}, {0.2f, 0.1f});
  EXPECT_EQ(touch->GetPositionOffset().y, 0.0f);
  EXPECT_EQ(touch->GetScrollFraction().y, 0.0f);
}

// ------------------------------------------------------------ copies and files

TEST_F(ScrollListTest, SavedPanelsHoldNoCellsAndCopiesMakeTheirOwn) {
  UIScrollList* list = MakeList("CanScrollVert = true, VisColC = 1, SpacingY = 0", {0.4f, 0.3f}, {0.4f, 0.1f});
  Fill(list, 5);
  Tick();
  // Counted before saving, because the cells are children of the list but must not reach the file.
  // They are missing from the text and back in the list afterwards.
  const int32_t children = list->GetChildCount();
  WriteLua out;
  ASSERT_TRUE(out.OpenMemory());
  ui::WritePanel(out, panel_);
  const std::string text(out.GetMemoryText());
  EXPECT_EQ(text.find("Clone_"), std::string::npos) << text;
  EXPECT_NE(text.find("Name = \"Row\""), std::string::npos);
  EXPECT_EQ(list->GetChildCount(), children) << "the cells are back";

  // The copy belongs to no panel, so the test owns it and has to tick it directly; the UI's tick
  // would not reach it.
  std::unique_ptr<UIWidget> copy(list->Clone());
  auto* other = static_cast<UIScrollList*>(copy.get());
  EXPECT_EQ(other->GetItemCount(), 0);
  EXPECT_EQ(other->GetChildCount(), 1) << "the Sample's copy, none of the source's cells";
  EXPECT_NEAR(other->GetSpacing().y, list->GetSpacing().y, 1e-6f);
  // The copy keeps the name of its Sample and not the source's widget, so its cells come from its
  // own child.
  EXPECT_EQ(other->GetControlName(UIScrollList::kSample), "Row");
  other->AddItem(Data(1));
  other->Tick(0.0f);
  EXPECT_FALSE(other->GetCells().empty()) << "its own cells from the Sample";
}

}  // namespace scroll_list_test
