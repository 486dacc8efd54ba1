#pragma once
// ui::UIScrollList ("scrolllist"): a virtualised grid or free-flow list. The
// application hands it items as opaque data pointers; the list shows them in
// cells cloned from one template widget of the panel (the Sample) and calls
// the application back to fill a cell from an item's data. Only the cells of
// the visible window exist, and they are reused as the window moves, so a
// list of thousands of items costs the same per frame as one of a screenful.
//
// The sources: ui_scroll_list.cpp (items, panel-file keys, measuring, cells,
// layout, clipping, sorting) and ui_scroll_list_scroll.cpp (the move queue,
// scroll bars, buttons, wheel, touch scroll, automatic scrolling, pointer
// input and the select notifications).
//
// The window is described by the scroll position, two fractions 0..1 of the
// scroll range (content size less the inner size); every change of it goes
// through a queue of moves stepped once a tick, smoothly or in one jump.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "ui/ui_widget.h"

namespace ui {

class UITouchScroll;

class UIScrollList : public UIWidget {
 public:
  // Option bits; each is a boolean key of the panel file of the same name.
  enum Flags : uint32_t {
    CanScrollVert = 0x1,
    CanScrollHorz = 0x2,
    CanSort = 0x4,
    UseMaxRowCount = 0x8,  // column-major order
    SmoothScroll = 0x10,
    HideControls = 0x20,
    DisableControls = 0x40,
    AutoVisColC = 0x80,
    AutoVisRowC = 0x100,
    UseMouseWheel = 0x200,
    SelectOnMouseDown = 0x400,
    ResizableHorz = 0x800,
    ResizableVert = 0x1000,
    CenterItemHorz = 0x2000,
    CenterItemVert = 0x4000,
    Cyclic = 0x8000,
  };
  // The option bits the factory gives a new list (loading replaces them).
  static constexpr uint32_t kFactoryFlags = CanScrollVert | CanSort | SmoothScroll | UseMouseWheel;

  // Control slots.
  enum Control : int32_t {
    kSample = 0,
    kHorzScrollBar = 1,
    kVertScrollBar = 2,
    kHorzNextBtn = 3,
    kHorzPrevBtn = 4,
    kVertNextBtn = 5,
    kVertPrevBtn = 6,
    kTouchScroll = 7,
    kControlCount = 8,
  };
  // Notification kinds.
  enum Notification : int32_t {
    kNotifyFill = 0,
    kNotifySelect = 1,
    kNotifyDeselect = 2,
    kNotifyInteractive = 3,  // never sent; binding it makes the list interactive
    kNotifyDragOut = 4,
    kNotificationCount = 5,
  };

  // (list, cell widget, item data, callback data).
  using Callback = void (*)(UIScrollList* list, UIWidget* cell, void* data, void* callbackData);
  // True when item a must stand after item b.
  using SortFunction = bool (*)(void* a, void* b, void* sortData);
  using ReleaseFunction = void (*)(void* data);

  struct CELL_DATA;
  struct ITEM_DATA {
    UIScrollList* owner = nullptr;
    void* data = nullptr;
    ReleaseFunction release = nullptr;
    CELL_DATA* cell = nullptr;
    float width = 0.0f;
    float height = 0.0f;
    math::Vec2 position;
    bool dirty = true;
    bool needsMeasuring = true;
    bool visible = false;
  };
  struct CELL_DATA {
    UIWidget* widget = nullptr;
    bool inUse = false;
    ITEM_DATA* item = nullptr;
    math::Vec2 clipMin{0.0f, 0.0f};
    math::Vec2 clipMax{1.0f, 1.0f};
  };
  struct MOVE_DATA {
    int32_t stepColumns = 0;
    int32_t stepRows = 0;
    math::Vec2 target;
    math::Vec2 absoluteOffset;
    math::Vec2 direction;
    bool prepared = false;
    bool instant = false;
    bool automatic = false;
  };

  explicit UIScrollList(std::string name = {});
  UIScrollList(UIWidget* parent, std::string name, uint32_t flags = kFactoryFlags);
  ~UIScrollList() override;

  // --- Items ----------------------------------------------------------------------
  // Inserts before the index (-1 or out of range: appends); a data pointer
  // already listed is refused with a warning.
  void AddItem(void* data, int32_t index = -1, ReleaseFunction release = nullptr);
  // Empties the list and resets its view; callbacks, sort function and
  // controls stay.
  void Clear();
  // Takes the item out (its release function runs); nothing out of range.
  void RemoveItem(int32_t index);
  // Marks the item to be filled again; null out of range.
  ITEM_DATA* RefreshItem(int32_t index);
  void SetCallback(int32_t kind, Callback callback, void* callbackData);
  void SetSortFunction(SortFunction function, void* sortData);
  // Blank room after the last item, in cells of the sample's size: added to
  // the columns it lengthens them (the content grows downwards), added to
  // the rows it lengthens those (it grows sideways), so the last items can
  // scroll clear of the list's far edge. Clear takes the spacers away.
  void AddSpacer(bool toColumns, int32_t cells);
  int32_t GetColumnSpacer() const { return spacerRows_; }
  int32_t GetRowSpacer() const { return spacerCols_; }
  int32_t GetItemCount() const { return static_cast<int32_t>(items_.size()); }
  void* GetItemData(int32_t index) const;
  UIWidget* GetItemCell(int32_t index) const;
  UIWidget* FindCellByData(void* data) const;
  int32_t IndexOfData(void* data) const;
  // Appends the data of every item shown in a cell in use, in cell order;
  // the count appended (0 with a null vector).
  int32_t GetShownItems(std::vector<void*>* out) const;
  // Column by column, row by row over the visible window: the item index
  // there, or -1 (left out when skipEmpty).
  std::vector<int32_t>& GetVisibleItems(std::vector<int32_t>& out, bool skipEmpty) const;
  // The screen position (centre with the flag) of the cell assigned to the
  // item's place; true when the item lies in the visible window.
  bool GetItemScreenPos(void* data, bool centre, math::Vec2* sizeOut, math::Vec2& out) const;
  UIWidget* GetControlWidget(int32_t slot) const;
  const std::string& GetControlName(int32_t slot) const;
  bool HasFlag(uint32_t bits) const { return (flags_ & bits) != 0; }
  uint32_t GetFlags() const { return flags_; }
  void RebuildCells();

  // --- Scrolling (ui_scroll_list_scroll.cpp) -------------------------------------
  void ScrollItemIntoView(int32_t index, bool instant);
  void ScrollDataIntoView(void* data);
  void ScrollToX(float x, bool instant);
  void ScrollToY(float y, bool instant);
  void SetCurrentItem(ITEM_DATA* item);
  void SetCurrentIndex(int32_t index);
  void SetCurrentData(void* data);
  ITEM_DATA* GetCurrentItem() const { return current_; }
  ITEM_DATA* GetHoverItem() const { return hover_; }
  void SnapToNearestItem(const math::Vec2& direction);
  const math::Vec2& GetContentSize() const { return contentSize_; }
  const math::Vec2& GetScrollRange() const { return scrollRange_; }
  const math::Vec2& GetScrollPos() const { return scrollPos_; }
  // What the touch scroll offers the list: the position from two fractions
  // when it comes to rest.
  void SetScrollPos(const math::Vec2& fractions);
  float GetScrollSpeed() const { return scrollSpeed_; }
  size_t GetMoveCount() const { return moves_.size(); }
  // Appends a move of whole columns and rows (a step button, the wheel).
  void QueueStep(int32_t columns, int32_t rows, bool automatic = false);

  // --- Measures and state (for the owners and the tests) -------------------------------
  int32_t GetTotalRows() const { return totalRows_; }
  int32_t GetTotalColumns() const { return totalCols_; }
  int32_t GetVisibleRows() const { return visRows_; }
  int32_t GetVisibleColumns() const { return visCols_; }
  int32_t GetExtraRows() const { return extraRows_; }
  int32_t GetExtraColumns() const { return extraCols_; }
  math::Vec2 GetSpacing() const { return {spacingX_, spacingY_}; }
  math::Vec2 GetOrigin() const { return {originX_, originY_}; }
  math::Vec2 GetBorder() const { return {borderX_, borderY_}; }
  const math::Vec2& GetCellSize() const { return cellSize_; }
  const std::vector<CELL_DATA*>& GetCells() const { return cells_; }
  size_t GetFreeCellCount() const { return freeCells_.size(); }
  const std::vector<float>& GetColumnWidths() const { return colWidths_; }
  const std::vector<float>& GetRowHeights() const { return rowHeights_; }
  ITEM_DATA* GetItem(int32_t index) const;
  // The first visible row and column of the current offset.
  int32_t FirstVisibleRow() const;
  int32_t FirstVisibleColumn() const;
  // The index at a place, or -1; Cyclic lists wrap the place first.
  int32_t IndexAt(int32_t row, int32_t column) const;
  // The place of an item index.
  void PlaceOf(int32_t index, int32_t& row, int32_t& column) const;
  float GetMouseWheelSpeed() const { return static_cast<float>(mouseWheelSpeed_); }
  float GetAutoscrollTime() const { return autoscrollTime_; }
  bool NeedsLayout() const { return needsLayout_; }
  bool NeedsMeasuring() const { return needsMeasuring_; }

  // --- Widget operations ------------------------------------------------------------------
  bool Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size) override;
  bool Load(const script::LuaObject& table) override;
  bool Write(WriteLua& w) override;
  bool Tick(float dt) override;
  void UnloadImages() override;
  void CollectAssets(AssetCatalog& catalog, bool hidden) override;
  void ReloadImages() override;
  void RefreshFont() override;
  bool OnMouseMove(const math::Vec2& previous, const math::Vec2& position) override;
  bool OnMouseDown(const math::Vec2& position, int32_t button) override;
  bool OnMouseUp(const math::Vec2& position, int32_t button) override;
  bool OnMouseWheel(int32_t delta, const math::Vec2& position) override;
  bool HitTestInteractive(const math::Vec2& point) override;
  UIWidget* GetCursorWidget() override;
  bool IsInteractive() const override;
  UIWidget* CreateInstance() override;
  // The cells are not copied: the copy makes its own.
  UIWidget* Clone() override;
  bool WriteOwn(WriteLua& w) override;

 private:
  // ui_scroll_list.cpp
  void BindControls();
  void BindButton(int32_t slot, UIWidget* button);
  void Measure();
  int32_t FlowFit(std::vector<float>& primary, std::vector<float>& secondary, int32_t fixed, float limit,
                  bool widths);
  void MeasureItems(bool all);
  void Layout();
  void LayoutGrid(const math::Vec2& offset, const math::Vec2& pitch);
  void LayoutFreeFlow(const math::Vec2& offset);
  void ClipCells();
  void Sort();
  void Notify(int32_t kind, UIWidget* cell, ITEM_DATA* item);
  CELL_DATA* MakeCell();
  CELL_DATA* TakeFreeCell();
  void ReleaseCell(CELL_DATA* cell);
  void DeleteCells();
  bool FreeFlow() const { return HasFlag(ResizableHorz | ResizableVert); }
  math::Vec2 ScrollOffset() const;
  math::Vec2 Pitch() const { return {cellSize_.x + spacingX_, cellSize_.y + spacingY_}; }
  void ForgetItem(ITEM_DATA* item);
  // Cells out of the children while the widget tree is written or copied.
  void DetachCells(std::vector<UIWidget*>& detached);
  void ReattachCells(const std::vector<UIWidget*>& detached);
  static void OnWidgetDestroyed(UIWidget* widget, void* owner, intptr_t value);

  // ui_scroll_list_scroll.cpp
  bool UpdateScroll(float dt);
  void PrepareMove(MOVE_DATA& move);
  void UpdateControlStates();
  void PushPositionToControls();
  void QueueOffsetMove(const math::Vec2& offset);

  uint32_t flags_ = kFactoryFlags;
  uint32_t rowC_ = 0, colC_ = 0, visRowC_ = 0, visColC_ = 0;
  int32_t totalRows_ = 0, totalCols_ = 0;
  int32_t visRows_ = 0, visCols_ = 0;
  // The visible counts before the extras of smooth scrolling.
  int32_t baseVisRows_ = 0, baseVisCols_ = 0;
  int32_t extraRows_ = 0, extraCols_ = 0;
  // Blank cells after the items: rows that lengthen the columns, columns
  // that lengthen the rows.
  int32_t spacerRows_ = 0, spacerCols_ = 0;
  float scrollSpeed_ = 0.2f;
  int32_t mouseWheelSpeed_ = 1;
  float autoscrollTime_ = -1.0f;
  math::Counter autoscroll_{0.0f, -1.0f};
  float spacingX_ = 0.0f, spacingY_ = 0.0f;
  bool spacingXGiven_ = false, spacingYGiven_ = false;
  float borderX_ = 0.0f, borderY_ = 0.0f;
  float originX_ = 0.0f, originY_ = 0.0f;
  math::Vec2 cellSize_;
  math::Vec2 contentSize_;
  math::Vec2 scrollRange_;
  math::Vec2 scrollPos_;
  UIWidget* controls_[kControlCount] = {};
  std::string controlNames_[kControlCount];
  Callback callbacks_[kNotificationCount] = {};
  void* callbackData_[kNotificationCount] = {};
  SortFunction sort_ = nullptr;
  void* sortData_ = nullptr;
  std::vector<ITEM_DATA*> items_;
  std::vector<CELL_DATA*> cells_;
  std::vector<CELL_DATA*> freeCells_;
  std::unique_ptr<UIWidget> measure_;
  ITEM_DATA* current_ = nullptr;
  ITEM_DATA* hover_ = nullptr;
  CELL_DATA* pressedCell_ = nullptr;
  math::Vec2 pressPoint_;
  bool pressed_ = false;
  std::deque<MOVE_DATA> moves_;
  std::vector<float> colWidths_;
  std::vector<float> rowHeights_;
  // The grid layout's record of each cell's previous item, kept between
  // layouts so a scrolling list does not allocate every frame.
  std::vector<ITEM_DATA*> previousItems_;
  bool cellsNeedRebuild_ = true;
  bool needsLayout_ = true;
  bool needsMeasuring_ = false;
  bool needsSorting_ = false;
  bool controlsNeedBinding_ = false;
  bool hasHadItems_ = false;
};

}  // namespace ui
