#pragma once
// ui::UICodePanel: builds a small panel in code rather than from a ".ui"
// file: a background panel and on it labels, entry fields, buttons, check
// boxes and sliders on a grid, drawn with a fixed set of images under
// "framework/" and one font. The look comes from virtual operations a
// subclass may override; the widgets are ordinary widgets whose events call
// the owner's handlers.

#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/ui_widget.h"

namespace ui {

class UICodePanel {
 public:
  using Handler = UIWidget::EventHandler;

  UICodePanel();
  virtual ~UICodePanel();
  UICodePanel(const UICodePanel&) = delete;
  UICodePanel& operator=(const UICodePanel&) = delete;

  // Widgets are placed on a grid of equal cells (CellSize, GetItemSize) with
  // gaps (CellGap, GetSpacing) between and around them: cell (col, row)
  // lies at gap + (cell + gap) * (col, row). Every size is in screen
  // fractions of the current screen's pixels.
  virtual math::Vec2 CellPos(int32_t column, int32_t row) const { return GetCellPosition(column, row); }
  // The size of a widget spanning (columns, rows) cells; the base gives the
  // cell position of (columns, rows), gaps outside included (a brush panel
  // gives whole cells with the gaps between them only).
  virtual math::Vec2 SpanSize(int32_t columns, int32_t rows) const { return GetCellPosition(columns, rows); }
  virtual math::Vec2 GetItemSize() const;
  virtual math::Vec2 GetSpacing() const;
  math::Vec2 CellSize() const { return GetItemSize(); }
  math::Vec2 CellGap() const { return GetSpacing(); }
  virtual math::Vec2 GetCellPosition(int32_t column, int32_t row) const;
  virtual std::string GetBackgroundImage() const { return "framework/panel_bg.png"; }
  virtual std::string GetLabelImage() const { return {}; }
  virtual std::string GetEntryImage() const { return "framework/entry.png"; }
  virtual std::string GetButtonOffImage() const { return "framework/button_off.png"; }
  virtual std::string GetButtonOverImage() const { return "framework/button_over.png"; }
  virtual std::string GetButtonClickImage() const { return "framework/button_click.png"; }
  virtual std::string GetButton2OffImage() const { return "framework/button_off.png"; }
  virtual std::string GetButton2OverImage() const { return "framework/button_over.png"; }
  virtual std::string GetCheckedImage() const { return "framework/checked.png"; }
  virtual std::string GetUncheckedImage() const { return "framework/unchecked.png"; }
  virtual std::string GetSliderImage() const { return "framework/entry.png"; }
  virtual std::string GetSliderIcon() const { return "framework/light.png"; }
  virtual std::string GetFont() const { return "tinyfont"; }
  virtual std::string GetEntry2Image() const { return "framework/entry.png"; }
  virtual std::string GetHorzJustify() const { return "center"; }
  virtual std::string GetVertJustify() const { return "center"; }
  virtual std::string GetPanelName() const { return "unknown_panel"; }

  UIWidget* Create(const std::string& name, const math::Vec2& position, UIWidget* parent);
  UIWidget* AddText(const std::string& name, const std::string& text, const math::Vec2& position, math::Vec2 size);
  UIWidget* AddEntry(const std::string& name, const math::Vec2& position, math::Vec2 size, Handler handler);
  UIWidget* AddButton(const std::string& name, const std::string& label, const math::Vec2& position,
                      math::Vec2 size, Handler handler);
  UIWidget* AddCheckBox(const std::string& name, const math::Vec2& position, Handler handler, bool checked);
  UIWidget* AddSlider(const std::string& name, const math::Vec2& position, math::Vec2 size, Handler handler);
  void FitToContent();
  void Clear();

  UIWidget* GetPanel() const { return panel_; }
  const std::vector<UIWidget*>& GetWidgets() const { return widgets_; }
  void SetRemovePanel(bool on) { removePanel_ = on; }
  void SetKeepHandlers(bool on) { keepHandlers_ = on; }

 protected:
  // The panel widget made when no parent is given; by default an empty
  // panel of the UI manager.
  virtual UIWidget* NewPanel(const std::string& name);

 private:
  UIWidget* Existing(const std::string& name, int32_t kind) const;
  UIWidget* NewChild(const std::string& type, const std::string& name);
  // The widget named name, or a new text widget placed and set in the
  // panel's font and justification (made tells which; null on failure).
  UIWidget* TextChild(const std::string& name, const math::Vec2& position, math::Vec2 size, bool& made);

  UIWidget* panel_ = nullptr;
  std::vector<UIWidget*> widgets_;
  bool removePanel_ = false;
  bool keepHandlers_ = false;
};

// The skin of the editors' brush panels: a span covers whole cells and the
// gaps between them, no gap outside, so that SpanSize(1, 1) is a cell.
class UIBrushCodePanel : public UICodePanel {
 public:
  math::Vec2 SpanSize(int32_t columns, int32_t rows) const override;
};

}  // namespace ui
