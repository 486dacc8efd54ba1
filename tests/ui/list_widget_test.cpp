// The list widget: rows inserted, sorted and selected in tables with and
// without a header row and in grids; columns added and removed; copies; the
// layout with its visible counts and the two bound scroll bars; hit tests;
// pointer input with the selection hook; and the placing of a cell's image
// and text.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/widgets/ui_kind_access.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui_core_fixture.h"

namespace list_widget_test {

using ui::ListCell;
using ui::ListRow;
using ui::UIListWidget;
using ui::UIWidget;

// The list under test looks a bar up by name and kind, so this plain widget takes its kind from
// the test and keeps its position in a public field.
class FakeBar : public UIWidget {
 public:
  FakeBar(const std::string& name, int32_t kind) : UIWidget(nullptr, name) { kind_ = kind; }
  float value = 0.0f;
};

class ListWidgetTest : public ui_test::UICoreTest {
 protected:
  void SetUp() override {
    UICoreTest::SetUp();
    ui::KindAccess a;
    // The casts are unchecked: while these functions are installed, a widget passed to them must
    // be a FakeBar.
    a.getSliderValue = [](const UIWidget* w) { return static_cast<const FakeBar*>(w)->value; };
    a.setSliderValue = [](UIWidget* w, float v) { static_cast<FakeBar*>(w)->value = v; };
    ui::SetKindAccess(a);
  }
  void TearDown() override {
    // The functions are emptied before the base class tears down, so the casts to FakeBar do not
    // outlast the test.
    ui::SetKindAccess({});
    UICoreTest::TearDown();
  }
  // A panel with the list "L" at (0.1, 0.1) of the size with the keys.
  UIListWidget* Load(const std::string& keys, math::Vec2 size = {0.5f, 0.4f}) {
    // The panel fills the unit square, so list and screen coordinates agree: at the default size
    // the list covers x 0.1 to 0.6 and y 0.1 to 0.5, and the hit points in the tests follow from
    // that. Empty keys leave a trailing comma, which the loader has to accept.
    const std::string text = "Panel = { Name = 'P" + std::to_string(loaded_ + 1) + "', Pos = {0, 0}, Size = {1, 1}, Children = {\n"
                             "  { Type = 'list', Name = 'L', Pos = {0.1, 0.1}, Size = {" +
                             std::to_string(size.x) + ", " + std::to_string(size.y) + "}, " + keys + " } } }";
    // The text used loaded_ + 1 and the increment happens here, so panel and file share a number:
    // the first load is P1 in ui/list1.ui. After a second load panel_ is the newer panel, and
    // AddBar adds to that one.
    panel_ = LoadPanelText("ui/list" + std::to_string(++loaded_) + ".ui", text);
    EXPECT_NE(panel_, nullptr);
    // Searching by kind is what makes the static_cast valid. Null means no panel or no list L, so
    // callers assert before use.
    return panel_ ? static_cast<UIListWidget*>(panel_->FindChildOfKind("L", UIWidget::kKindList)) : nullptr;
  }
  FakeBar* AddBar(const std::string& name, int32_t kind) {
    auto* bar = new FakeBar(name, kind);
    EXPECT_TRUE(panel_->AddChild(bar));
    return bar;
  }
  static std::vector<std::string> Texts(UIListWidget* list) {
    std::vector<std::string> out;
    // Narrowing 16-bit units to char keeps ASCII intact, so the row texts of these tests stay
    // ASCII.
    for (const auto& r : list->GetRows()) out.push_back(r->header ? "#" : std::string(r->text.begin(), r->text.end()));
    return out;
  }
  void Fill(UIListWidget* list, int n) {
    // Position 1000 lies past the end and appends. Names restart at r0 on each call; up to r9 text
    // order equals insertion order, while r10 would sort before r2.
    for (int i = 0; i < n; ++i) list->AddRowW("r" + std::to_string(i), 1000);
  }
  UIWidget* panel_ = nullptr;
  int loaded_ = 0;
};

const char* const kFixedTable = "RowSpacing = 0, AutoRowHeight = false, RowHeight = 0.1, CanSort = false";

TEST_F(ListWidgetTest, SortedRowsGoAfterTheHeaderInCodeUnitOrder) {
  UIListWidget* list = Load("ColumnHeaders = true, ColumnC = 2, ColumnTitle1 = 'Name', ColumnTitle2 = 'Age'");
  ASSERT_NE(list, nullptr);
  // The result is the index among the data rows. The list grows as b; then a, b; then B, a, b; and
  // the last "a" lands behind its equal at 2.
  EXPECT_EQ(list->AddRowW("b", -1), 0);
  EXPECT_EQ(list->AddRowW("a", -1), 0);
  EXPECT_EQ(list->AddRowW("B", -1), 0) << "\"B\" sorts before \"a\"";
  EXPECT_EQ(list->AddRowW("a", -1), 2) << "an equal text goes after the one there";
  // The cast integer is a tag that is compared and not followed. Data row 1 is entry 2 of GetRows,
  // because the header takes entry 0.
  list->SetCellData(reinterpret_cast<void*>(7), 1, 0);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"#", "B", "a", "a", "b"}));
  EXPECT_EQ(list->GetCellData(1, 0), reinterpret_cast<void*>(7));
  EXPECT_EQ(list->GetRows()[2]->data, reinterpret_cast<void*>(7)) << "row 0 is the first data row";
  EXPECT_EQ(list->GetRowCount(), 4) << "the header is not counted";
  list->Clear();
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"#"}));
  EXPECT_EQ(list->GetColumnTitle(0), "Name");
  EXPECT_EQ(list->GetColumnTitle(1), "Age");
  // Titles count from 0 here but from 1 in the keys, and an index past the last column gives an
  // empty text.
  EXPECT_EQ(list->GetColumnTitle(5), "");
}

TEST_F(ListWidgetTest, UnsortedRowsGoOnTopAndPositionsPastTheEndAppend) {
  UIListWidget* list = Load("CanSort = false");
  ASSERT_NE(list, nullptr);
  list->AddRowW("one", -1);
  list->AddRowW("two", -1);
  // The list holds two, one at this point. Position 2 equals the count and appends, 99 is cut down
  // to 3, and 1 pushes "one" down.
  EXPECT_EQ(list->AddRowW("three", 2), 2);
  EXPECT_EQ(list->AddRowW("four", 99), 3);
  EXPECT_EQ(list->AddRowW("mid", 1), 1);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"two", "mid", "one", "three", "four"}));

  UIListWidget* headed = Load("CanSort = false, ColumnHeaders = true");
  ASSERT_NE(headed, nullptr);
  EXPECT_EQ(headed->AddRowW("x", -1), 0) << "with only the header, appended";
  EXPECT_EQ(headed->AddRowW("y", -1), 0);
  EXPECT_EQ(Texts(headed), (std::vector<std::string>{"#", "y", "x"}));
}

TEST_F(ListWidgetTest, SortRowsIsStableAndKeepsTheHeaderFirst) {
  UIListWidget* list = Load("ColumnHeaders = true, CanSort = false");
  ASSERT_NE(list, nullptr);
  for (const char* t : {"c", "a", "b", "a"}) list->AddRowW(t, 1000);
  // The tags tell the two equal "a" rows apart: a stable sort has to leave tag 1 ahead of tag 2.
  list->SetCellData(reinterpret_cast<void*>(1), 1, 0);
  list->SetCellData(reinterpret_cast<void*>(2), 3, 0);
  list->SortRows(true);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"#", "c", "a", "b", "a"})) << "no sorting without CanSort";
  list->SetFlags(list->GetFlags() | UIListWidget::CanSort);
  list->SortRows(true);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"#", "a", "a", "b", "c"}));
  EXPECT_EQ(list->GetCellData(0, 0), reinterpret_cast<void*>(1));
  EXPECT_EQ(list->GetCellData(1, 0), reinterpret_cast<void*>(2));
}

TEST_F(ListWidgetTest, SingleSelectionRecordsTheColumnAndDropsTheOthers) {
  UIListWidget* list = Load("ColumnC = 3");
  ASSERT_NE(list, nullptr);
  Fill(list, 3);
  // The field selected holds the column of the selection, or -1 for none, so the second call sets
  // row 0 back to -1.
  list->SetSelected(0, 0, true);
  list->SetSelected(2, 2, true);
  EXPECT_EQ(list->GetRows()[0]->selected, -1);
  EXPECT_EQ(list->GetRows()[2]->selected, 2);
  list->SetFlags(list->GetFlags() | UIListWidget::EnableMultiSelect);
  // Column -1 is stored as 0, since -1 in the field would mean unselected.
  list->SetSelected(1, -1, true);
  EXPECT_EQ(list->GetRows()[1]->selected, 0);
  EXPECT_EQ(list->GetRows()[2]->selected, 2) << "multi-selection keeps the others";
  list->ClearSelection();
  for (const auto& r : list->GetRows()) EXPECT_EQ(r->selected, -1);
}

TEST_F(ListWidgetTest, RemovingAColumnTakesItsCellsAndSettings) {
  UIListWidget* list = Load("ColumnC = 3, ColumnAlignH2 = 'left', ColumnAlignH3 = 'right'");
  ASSERT_NE(list, nullptr);
  Fill(list, 2);
  // The row object is itself the cell of column 0 and its cells vector starts at column 1, so
  // three columns make two entries and "mid" is cells[0].
  list->SetCellText("mid", 0, 1);
  list->SetCellText("last", 0, 2);
  // Column 0 cannot be removed, and 3 is past the last index. Removing 2 takes "last" and the
  // setting from ColumnAlignH3 along; column 1 keeps the one from ColumnAlignH2.
  EXPECT_FALSE(list->RemoveColumn(0));
  EXPECT_FALSE(list->RemoveColumn(3));
  EXPECT_TRUE(list->RemoveColumn(2));
  EXPECT_EQ(list->GetColumnCount(), 2);
  ASSERT_EQ(list->GetColumns().size(), 2u);
  EXPECT_EQ(list->GetColumns()[1].alignH, 1);
  for (const auto& r : list->GetRows()) EXPECT_EQ(r->cells.size(), 1u);
  EXPECT_EQ(list->GetRows()[0]->cells[0]->text, u"mid");
  EXPECT_EQ(list->GetCell(0, 5), list->GetRows()[0].get()) << "a column past the cells is the first cell";
}

TEST_F(ListWidgetTest, AGridWithFixedWidthsIgnoresColumnC) {
  UIListWidget* fixed = Load("ListType = 'grid', AutoColumnWidth = false, ColumnC = 4, ColumnWidth = 0.1, "
                             "ColumnSpacing = 0");
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->GetColumnCount(), 5) << "the count comes from the width: 0.5 / 0.1";
  UIListWidget* grid = Load("ListType = 'grid', ColumnC = 4");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetColumnCount(), 4);
  // A grid refuses the removal although index 1 lies within its four columns.
  EXPECT_FALSE(grid->RemoveColumn(1));
}

int Reverse(ListRow* a, ListRow* b, UIListWidget* /*list*/, void* /*user*/) {
  return -UIListWidget::CompareRowTexts(a, b, nullptr, nullptr);
}

TEST_F(ListWidgetTest, ACopyKeepsColumnsCellsAndHooksWithWhiteText) {
  UIListWidget* list = Load("ColumnC = 2, DataColor = {1, 0, 0, 1}");
  ASSERT_NE(list, nullptr);
  list->compare = {&Reverse, nullptr};
  Fill(list, 3);
  list->SetCellText("x", 1, 1);
  list->SetCellData(reinterpret_cast<void*>(5), 2, 1);
  // Colours pack as alpha, red, green, blue from the top byte down, so opaque red is 0xFFFF0000.
  // The copy's rows turn white instead of taking this over.
  EXPECT_EQ(list->GetRows()[0]->colour, 0xFFFF0000u);
  std::unique_ptr<UIWidget> copyWidget(list->CreateInstance());
  auto* copy = static_cast<UIListWidget*>(copyWidget.get());
  EXPECT_EQ(copy->GetColumnCount(), 2);
  EXPECT_EQ(Texts(copy), Texts(list));
  EXPECT_EQ(copy->GetRows()[1]->cells[0]->text, u"x");
  EXPECT_EQ(copy->GetCellData(2, 1), reinterpret_cast<void*>(5));
  EXPECT_EQ(copy->compare.fn, &Reverse);
  for (const auto& r : copy->GetRows()) EXPECT_EQ(r->colour, 0xFFFFFFFFu);
}

TEST_F(ListWidgetTest, DataColourChangesCellsOfTheOldColourOnly) {
  UIListWidget* list = Load("");
  ASSERT_NE(list, nullptr);
  Fill(list, 2);
  list->SetCellColor(0xFF00FF00u, 1, 0);
  // With false, a cell still in the former data colour follows the change, while row 1, coloured
  // on its own, stays green. True overrides that too.
  list->SetDataColor(0xFF0000FFu, false);
  EXPECT_EQ(list->GetRows()[0]->colour, 0xFF0000FFu);
  EXPECT_EQ(list->GetRows()[1]->colour, 0xFF00FF00u);
  list->SetDataColor(0xFF0000FFu, true);
  EXPECT_EQ(list->GetRows()[1]->colour, 0xFF0000FFu);
}

TEST_F(ListWidgetTest, FitCountRoundsUpOnlyWithinATolerance) {
  EXPECT_EQ(UIListWidget::FitCount(0.4f, 0.1f), 4);
  // 0.39 / 0.1 is 3.9, too far below 4 to round up. An item size of 0 gives 0 instead of a
  // division.
  EXPECT_EQ(UIListWidget::FitCount(0.39f, 0.1f), 3);
  EXPECT_EQ(UIListWidget::FitCount(1.0f, 0.0f), 0);
}

TEST_F(ListWidgetTest, AVerticalBarScrollsAFixedHeightTable) {
  UIListWidget* list = Load(std::string(kFixedTable) + ", VertScrollBar = 'VBar'");
  ASSERT_NE(list, nullptr);
  FakeBar* bar = AddBar("VBar", UIWidget::kKindVerSlider);
  Fill(list, 10);
  // Ten rows with four visible leave 6 as the largest first row. The bar holds first row / 6, so
  // row 2 gives 2/6 and a bar at 0.5 gives row 3.
  EXPECT_EQ(list->GetVisibleRowCount(0), 4);
  list->SetFirstRow(2);
  // This tick also binds the bar. As the list writes first, the bar's initial 0 does not pull it
  // back to row 0.
  UI().Tick(0.0f);
  EXPECT_EQ(list->GetVertBar(), bar);
  EXPECT_FLOAT_EQ(bar->value, 2.0f / 6.0f) << "the list pushes its place into the bar first";
  bar->value = 0.5f;
  UI().Tick(0.0f);
  EXPECT_EQ(list->GetFirstRow(), 3);
  EXPECT_EQ(list->ScrollToBottom(), 6);
}

TEST_F(ListWidgetTest, AVerticalBarOfAnotherKindStaysUnbound) {
  UIListWidget* list = Load(std::string(kFixedTable) + ", VertScrollBar = 'VBar'");
  ASSERT_NE(list, nullptr);
  AddBar("VBar", UIWidget::kKindSlider);
  // The name matches but the kind is not the vertical one, so the lookup finds nothing.
  UI().Tick(0.0f);
  EXPECT_EQ(list->GetVertBar(), nullptr);
}

TEST_F(ListWidgetTest, GridLinesScrollByWholeLines) {
  UIListWidget* list = Load("ListType = 'grid', ColumnC = 3, RowSpacing = 0, AutoRowHeight = false, "
                            "RowHeight = 0.2, VertScrollBar = 'VBar', CanSort = false");
  ASSERT_NE(list, nullptr);
  FakeBar* bar = AddBar("VBar", UIWidget::kKindVerSlider);
  Fill(list, 7);
  // For a grid this counts lines: 7 items in 3 columns make 3. Two are visible, so a bar at 1
  // moves down one line, and GetFirstRow gives that line's first item, 1 * 3 = 3.
  EXPECT_EQ(list->GetRowCount(), 3);
  EXPECT_EQ(list->GetVisibleRowCount(0), 2);
  UI().Tick(0.0f);
  bar->value = 1.0f;
  UI().Tick(0.0f);
  EXPECT_EQ(list->GetFirstRow(), 3) << "the second line's first item";
  // Line 0 now shows items 3, 4, 5.
  const float w = list->GetColumnWidth(0);
  // One and a half column widths from the left edge is the middle of column 1, and y 0.15 is in
  // the top line, so the hit is item 3 + 1 = 4.
  ListCell* hit = list->RowAtPoint({0.1f + w * 1.5f, 0.15f});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit, list->GetRows()[4].get());
}

TEST_F(ListWidgetTest, TheHeaderStaysOnTopOfAScrolledTable) {
  UIListWidget* list = Load(std::string(kFixedTable) + ", ColumnHeaders = true");
  ASSERT_NE(list, nullptr);
  Fill(list, 8);
  // The index counts the header, so entry 3 is the row "r2".
  list->SetFirstRow(3);
  EXPECT_EQ(list->RowAtPoint({0.2f, 0.15f}), nullptr) << "the header's line";
  EXPECT_EQ(list->RowAtPoint({0.2f, 0.25f}), list->GetRows()[3].get());
  EXPECT_EQ(list->RowAtPoint({0.05f, 0.25f}), nullptr) << "outside the list";
  std::vector<ListRow*> drawn;
  // The hook runs in drawing order, so the vector shows both the order and the number of lines:
  // the header, then entries 3, 4 and 5.
  list->rowPreDelegate = [&](ListRow* r, const math::Vec2&, const math::Vec2&, UIListWidget*) { drawn.push_back(r); };
  list->Render(false);
  ASSERT_GE(drawn.size(), 2u);
  EXPECT_TRUE(drawn[0]->header);
  EXPECT_EQ(drawn[1], list->GetRows()[3].get());
  EXPECT_EQ(drawn.size(), 4u) << "four lines fit";
}

TEST_F(ListWidgetTest, HiddenControlsShowOnlyWhenThereIsMoreToSee) {
  UIListWidget* list = Load(std::string(kFixedTable) + ", HideControls = true, VertScrollBar = 'VBar', "
                                                       "CanScrollHorz = true, HorzScrollBar = 'HBar'");
  ASSERT_NE(list, nullptr);
  FakeBar* v = AddBar("VBar", UIWidget::kKindVerSlider);
  FakeBar* h = AddBar("HBar", UIWidget::kKindSlider);
  Fill(list, 3);
  // The bars are bound in the tick; without it Render would have no bars to hide.
  UI().Tick(0.0f);
  list->Render(false);
  EXPECT_FALSE(v->IsVisible());
  EXPECT_FALSE(h->IsVisible());
  // Three and five rows make eight, more than the four lines that fit, so the vertical bar has to
  // appear.
  Fill(list, 5);
  list->Render(false);
  EXPECT_TRUE(v->IsVisible());
}

struct Selections {
  std::vector<bool> calls;
};
void OnSelect(ListCell* /*cell*/, bool selected, UIListWidget* /*list*/, void* user) {
  static_cast<Selections*>(user)->calls.push_back(selected);
}

TEST_F(ListWidgetTest, AReleaseTogglesTheRowAndTellsTheHook) {
  ui_test::RecordingServices services;
  UIListWidget* list = Load(std::string(kFixedTable) + ", EnableMultiSelect = true");
  ASSERT_NE(list, nullptr);
  Fill(list, 3);
  Selections s;
  list->onSelect = {&OnSelect, &s};
  const math::Vec2 second{0.2f, 0.25f};
  list->OnMouseUp(second, 0);
  list->OnMouseUp(second, 0);
  EXPECT_EQ(s.calls, (std::vector<bool>{true, false}));
  EXPECT_EQ(list->GetRows()[1]->selected, -1);
  EXPECT_EQ(services.sounds, (std::vector<std::string>{"button_press", "button_press"}));

  // The second click above left row 1 unselected, so the next click selects it and the one after
  // finds it selected already.
  list->SetFlags(list->GetFlags() & ~UIListWidget::EnableMultiSelect);
  s.calls.clear();
  list->OnMouseUp(second, 0);
  list->OnMouseUp(second, 0);
  EXPECT_EQ(s.calls, (std::vector<bool>{true, true})) << "single selection keeps the clicked row";
  // A disabled row refuses the release, and the selection on row 1 survives the attempt.
  list->GetRows()[0]->enabled = false;
  EXPECT_FALSE(list->OnMouseUp({0.2f, 0.15f}, 0));
  EXPECT_EQ(list->GetRows()[0]->selected, -1);
  EXPECT_EQ(list->GetRows()[1]->selected, 0);
}

TEST_F(ListWidgetTest, TextBelowAnImageStartsOneImageHeightDown) {
  WritePng("img/icon.png", 8, 8, 0xFFFFFFFFu);
  UIListWidget* list = Load("RowSpacing = 0, AutoRowHeight = false, RowHeight = 0.2, CanSort = false, "
                            "TextAlignmentType = 'bottom'");
  ASSERT_NE(list, nullptr);
  // The image is 0.1 high in a row of 0.2 that starts at y 0.1, so the text box has to start at
  // 0.2.
  list->AddRowCells(u"ab", "img/icon.png", {0.05f, 0.1f}, -1);
  std::vector<ListCell*> cells;
  list->cellPostDraw = {[](ListCell* c, const math::Vec2&, const math::Vec2&, UIListWidget*, void* u) {
                          static_cast<std::vector<ListCell*>*>(u)->push_back(c);
                        },
                        &cells};
  list->Render(false);
  ASSERT_EQ(cells.size(), 1u);
  ListCell& c = *cells[0];
  const float line = c.block.GetFont()->GetLineHeight();
  EXPECT_NEAR(c.block.boxPos.y, 0.1f + 0.1f, 1e-5f);
  // The box size leaves out the border, which is added back for both sides.
  EXPECT_NEAR(c.block.boxSize.y + 2.0f * c.block.border.y, line, 1e-5f) << "one line high";
  EXPECT_NEAR(c.image.pos.y, 0.1f + (0.2f - 0.1f - line) / 2.0f, 1e-5f) << "centred in the height less a line";
}

}  // namespace list_widget_test
