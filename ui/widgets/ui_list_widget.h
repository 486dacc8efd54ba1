/*
 * Keeps the rows of a table or grid and turns them into a layout that drawing and hit testing
 * share. Each rows_ entry owns its cells and is itself the cell of the first column. Relayout
 * measures the cells when forced or while dirty_ is set, and leaves its results in columns_, the
 * rows and rowHeight_; hit tests and Render call it before reading them. Tick copies moved slider
 * values into firstRow_ and firstColumn_ and refreshes the cell states, from which DrawCell picks
 * a background. Mouse input updates the hovered row and the selection, then calls the owner's
 * hooks.
 */
#pragma once
// ui::UIListWidget ("list"): a table or a grid of cells. Each row has one
// cell per column (a grid row is one item); a cell holds a text, an
// optional image and a user pointer. Rows can be selected, sorted by a
// comparison hook and scrolled by two slider widgets of the same panel.
//
// The sources: ui_list_widget.cpp (rows, columns, cells, panel-file keys,
// copying) and ui_list_widget_view.cpp (layout, scrolling, hit testing,
// pointer input and drawing).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/ui_sprite.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_text.h"

namespace ui {

class UIListWidget;
struct ListRow;

struct ListColumn {
  // Rebuilt by each layout from the widest cell unless FixedColumnWidths is set, which keeps a
  // positive value as it stands.
  float width = 0.0f;   // 0: measured
  int32_t alignH = 0;   // 0 centre, 1 left, 2 right
  int32_t alignV = 0;   // 0 centre, 1 top, 2 bottom
};

// Cells are reached through raw pointers (owner, the hover fields, hook arguments), so they live
// on the heap and cannot be copied.
struct ListCell {
  ListCell() = default;
  ListCell(const ListCell&) = delete;
  ListCell& operator=(const ListCell&) = delete;
  virtual ~ListCell() = default;

  std::u16string text;
  std::string imageName;
  void* data = nullptr;
  int32_t alignH = -1;  // -1: the column's
  int32_t alignV = -1;
  uint32_t colour = 0xFFFFFFFFu;
  // When false, the cell is drawn in state 3 and a mouse release on it selects nothing.
  bool enabled = true;
  // RowOf casts a cell with a null owner to ListRow, so each entry of ListRow::cells must have
  // this set.
  ListRow* owner = nullptr;  // null for a row's own first cell
  UISprite image;
  // MeasureCell puts the text in here and DrawCell reads the resulting textSize, so layout has to
  // come before drawing.
  UIText block;
  // Copied from the column by Relayout; a cell beyond the last column gets 0.
  float width = 0.0f;
  // Doubles as the index into itemBackgrounds.
  int32_t state = 0;  // 0 off, 1 over, 2 selected, 3 disabled
};

struct ListRow : ListCell {
  bool header = false;
  // Negative means not selected; zero or more means selected, for the whole row.
  int32_t selected = -1;
  // cells[i] belongs to columns_[i + 1], because the row object itself fills column 0.
  std::vector<std::unique_ptr<ListCell>> cells;  // columns 1, 2, ...
  // Filled in only under VariableHeight; otherwise all rows share rowHeight_.
  float height = 0.0f;
};

class UIListWidget : public UIWidget {
 public:
  // In a grid each rows_ entry is one item, and columns_[0].width is the width of every item.
  enum ListType : int32_t { kTable = 0, kGrid = 1 };
  // Where the text sits relative to the cell's image; the alignment within the column is a
  // separate setting.
  enum TextAlignment : int32_t { kTextRight = 0, kTextLeft = 1, kTextBottom = 2, kTextTop = 3 };
  enum ListFlags : uint32_t {
    CanScrollVert = 0x1,
    CanScrollHorz = 0x2,
    // The header is rows_[0] and stays in the top slot when the table is scrolled.
    ColumnHeaders = 0x4,
    CanSort = 0x8,
    FixedColumnWidths = 0x10,
    FixedRowHeight = 0x20,
    // Has an effect on grids only; tables measure and draw their text regardless.
    DisableText = 0x100,
    EnableMultiSelect = 0x200,
    VariableHeight = 0x400,
    // Without it, columns that together are wider than the list keep their measured widths, and
    // those that do not fit are not drawn.
    AllowReduceWidth = 0x800,
    HideControls = 0x1000,
  };

  using CompareHook = int (*)(ListRow* newRow, ListRow* existing, UIListWidget* list, void* user);
  using SelectHook = void (*)(ListCell* cell, bool selected, UIListWidget* list, void* user);
  using RowDrawHook = void (*)(ListRow* row, const math::Vec2& position, const math::Vec2& sizeOrCorner,
                               UIListWidget* list, void* user);
  using CellDrawHook = void (*)(ListCell* cell, const math::Vec2& position, const math::Vec2& size,
                                UIListWidget* list, void* user);
  using MouseDownHook = void (*)(ListRow* row, const math::Vec2& position, int32_t zero, UIListWidget* list,
                                 void* user);
  // A plain function with a context pointer that is handed back as the last argument; a null fn is
  // skipped by the drawing and mouse code.
  template <class F>
  struct Hook {
    F fn = nullptr;
    void* user = nullptr;
  };

  // The factory's list: a table that scrolls vertically and sorts.
  explicit UIListWidget(std::string name = {});
  UIListWidget(UIWidget* parent, std::string name, int32_t listType = kTable,
               uint32_t flags = CanScrollVert | CanSort);
  ~UIListWidget() override;

  // --- Rows, columns and cells ------------------------------------------------
  int32_t AddRowW(const std::string& utf8, int32_t position);
  int32_t AddRow(std::u16string_view text, int32_t position);
  int32_t AddRowCells(std::u16string_view text, const std::string& imageName, const math::Vec2& imageSize,
                      int32_t position);
  void Clear();
  void DeleteRows();
  bool AddColumn(const std::string& title);
  bool AddColumnW(std::u16string_view title);
  bool RemoveColumn(int32_t column);
  std::string GetColumnTitle(int32_t column);
  std::u16string GetColumnTitleW(int32_t column);
  void SetColumnTitle(const std::string& title, int32_t column);
  void SetColumnTitleW(int32_t column, std::u16string_view title);
  ListCell* GetCell(int32_t row, int32_t column, bool raw = false) const;
  void SetCellText(const std::string& text, int32_t row, int32_t column);
  void SetCellTextW(std::u16string_view text, int32_t row, int32_t column);
  void SetCellImage(const std::string& imageName, const math::Vec2& size, int32_t row, int32_t column);
  UISprite* GetCellSprite(int32_t row, int32_t column) const;
  void SetCellData(void* data, int32_t row, int32_t column);
  void* GetCellData(int32_t row, int32_t column) const;
  void SetCellColor(uint32_t colour, int32_t row, int32_t column, bool raw = false);
  void SetSelected(int32_t row, int32_t column, bool on);
  void ClearSelection();
  void SortRows(bool relayout);
  void SetDataColor(uint32_t colour, bool force);
  void SetTextStyle(const std::string& fontName);
  // True if at least one bit of the mask is set, not necessarily all of them.
  bool HasFlag(uint32_t mask) const { return (flags_ & mask) != 0; }
  uint32_t GetFlags() const { return flags_; }
  void SetFlags(uint32_t flags);
  void SetRowHeight(float height);
  float GetRowHeight(int32_t row, bool raw = false);
  float GetColumnWidth(int32_t column);
  int32_t GetRowCount();
  int32_t GetColumnCount();
  int32_t GetListType() const { return listType_; }
  static int CompareRowTexts(ListRow* newRow, ListRow* existing, UIListWidget* list, void* user);
  const std::vector<std::unique_ptr<ListRow>>& GetRows() const { return rows_; }
  const std::vector<ListColumn>& GetColumns() const { return columns_; }
  int32_t GetTextAlignment() const { return textAlignment_; }
  uint32_t GetDataColor() const { return dataColour_; }
  float GetColumnSpacing() const { return columnSpacing_; }
  float GetRowSpacing() const { return rowSpacing_; }

  // --- Layout, scrolling, hit testing (ui_list_widget_view.cpp) -------------------
  void Relayout(bool force);
  int32_t GetVisibleRowCount(int32_t firstRow);
  int32_t GetVisibleColumnCount(int32_t firstColumn);
  void SetFirstRow(int32_t n);
  void SetFirstColumn(int32_t n);
  int32_t GetFirstRow() const { return firstRow_; }
  int32_t GetFirstColumn() const { return firstColumn_; }
  int32_t ScrollToBottom();
  // The result is always a ListRow seen as its first cell, or null; CellAtPoint narrows it down to
  // a column.
  ListCell* RowAtPoint(const math::Vec2& p);
  ListCell* CellAtPoint(const math::Vec2& p);
  static int32_t FitCount(float length, float pitch);
  UIWidget* GetVertBar() const { return vertBar_; }
  // A list built in code names its vertical slider as a panel file's
  // "VertScrollBar" does; the next tick finds it in the same panel.
  void SetVertScrollBarName(const std::string& name) {
    vertBarName_ = name;
    // An empty name cancels the pending lookup, for the horizontal slider too.
    barsToBind_ = !name.empty();
  }
  UIWidget* GetHorzBar() const { return horzBar_; }
  ListRow* GetHoveredRow() const { return hoveredRow_; }

  // --- Widget operations -------------------------------------------------------------
  bool Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size) override;
  bool Load(const script::LuaObject& table) override;
  bool Tick(float dt) override;
  bool Render(bool force) override;
  bool OnMouseMove(const math::Vec2& previous, const math::Vec2& position) override;
  bool OnMouseDown(const math::Vec2& position, int32_t button) override;
  bool OnMouseUp(const math::Vec2& position, int32_t button) override;
  void RefreshText() override;
  UIWidget* CreateInstance() override;
  void ReloadImages() override;
  void RefreshFont() override;
  bool WriteOwn(WriteLua& w) override;

  // --- Hooks and delegates (owners assign them) -----------------------------------
  Hook<CompareHook> compare{&CompareRowTexts, nullptr};
  // Called before selectDelegate when both are set.
  Hook<SelectHook> onSelect;
  // The pre-draw hook gets the lower right corner for a table but the size for a grid; the
  // post-draw hook gets the corner for both.
  Hook<RowDrawHook> rowPreDraw, rowPostDraw;
  Hook<CellDrawHook> cellPreDraw, cellPostDraw;
  Hook<MouseDownHook> onMouseDown;
  std::function<void(ListCell*, bool, UIListWidget*)> selectDelegate;
  std::function<void(ListRow*, const math::Vec2&, const math::Vec2&, UIListWidget*)> rowPreDelegate, rowPostDelegate;

  // The item backgrounds by cell state.
  UISprite itemBackgrounds[4];

 private:
  bool HasHeaderRow() const;
  void SetupCellText(ListCell& cell, int32_t column);
  std::unique_ptr<ListRow> MakeRow(std::u16string_view text, const std::string& imageName, uint32_t colour,
                                   bool header);
  float RowHeightOf(const ListRow& row) const;
  // The downcast holds because only a row's own first cell has no owner.
  ListRow* RowOf(ListCell* cell) const { return cell ? (cell->owner ? cell->owner : static_cast<ListRow*>(cell)) : nullptr; }
  void MeasureCell(ListCell& cell, float& width, float& height);
  int32_t CountDataRows() const;
  ListRow* SlotRow(int32_t slot) const;
  void UpdateCellStates();
  void DrawCell(ListCell& cell, const math::Vec2& p, const math::Vec2& s, int32_t column);
  static void OnWidgetDeleted(UIWidget* widget, void* owner, intptr_t value);

  int32_t listType_ = kTable;
  std::string columnFont_;
  std::string dataFont_;
  uint32_t columnColour_ = 0xFFFFFFFFu;
  uint32_t dataColour_ = 0xFFFFFFFFu;
  int32_t textAlignment_ = kTextBottom;
  std::vector<ListColumn> columns_;
  float columnSpacing_;
  float rowSpacing_;
  float rowHeight_ = 0.0f;
  uint32_t flags_ = 0;
  // For a grid, the number of items on one line.
  int32_t columnCount_ = 1;
  // Data rows of a table without the header, or lines of a grid.
  int32_t rowCount_ = 0;
  // An index into rows_, so in a grid it counts items, not lines.
  int32_t firstRow_ = 0;
  int32_t firstColumn_ = 0;
  std::vector<std::unique_ptr<ListRow>> rows_;
  // Points into rows_, as hoveredRow_ does; both must be cleared before that row is destroyed.
  ListCell* hoveredCell_ = nullptr;
  ListRow* hoveredRow_ = nullptr;
  UIWidget* horzBar_ = nullptr;
  UIWidget* vertBar_ = nullptr;
  std::string horzBarName_;
  std::string vertBarName_;
  bool barsToBind_ = false;
  // A negative value tells Tick to set the slider from the list's position once, before it starts
  // to follow the slider.
  float lastHorzValue_ = -1.0f;
  float lastVertValue_ = -1.0f;
  bool dirty_ = true;
};

}  // namespace ui
