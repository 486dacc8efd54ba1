#pragma once
// The picker panels of the editors: a brush that needs a sprite, a file or
// a name opens one through the shell (OpenSpriteSelect, OpenTextSelect).
// A picker is a panel of the UI manager loaded from a framework ".ui" file,
// filled with strings, scrolled with arrow buttons (and a slider in the
// text list), and closed by a pick or its Exit button. A pick hands the
// name to the owning brush (OnPicked). The panel stays loaded after the
// picker is gone and serves the next one; the picker unbinds what it bound.

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"

namespace ui {
class UIWidget;
}

namespace editor {

class EditorBrush;

class UISelection {
 public:
  UISelection(EditorBrush* owner, const std::string& title);
  virtual ~UISelection();
  UISelection(const UISelection&) = delete;
  UISelection& operator=(const UISelection&) = delete;

  virtual void Show(bool on) = 0;
  virtual void Clear() = 0;
  virtual void Tick(float dt) = 0;
  virtual void Scroll(int32_t direction) = 0;
  virtual void Hide();
  virtual void SetOwner(EditorBrush* brush) { owner_ = brush; }
  virtual bool ClosesAfterPick() { return true; }

  ui::UIWidget* GetPanel() const { return panel_; }
  EditorBrush* GetOwner() const { return owner_; }
  bool IsShown() const { return shown_; }
  bool IsFinished() const { return finished_; }
  bool IsPicked() const { return picked_; }
  int32_t GetScroll() const { return scroll_; }
  const std::string& GetTitle() const { return title_; }
  bool GetRememberedInput() const { return rememberedInput_; }

  // The handlers the panel's widgets call (public for the tests' clicks).
  void OnPick(const std::string& name);
  void OnExit();

 protected:
  // Sets the UI input switch back and hides the panel (the destructors).
  void Restore();

  EditorBrush* owner_;
  ui::UIWidget* panel_ = nullptr;
  bool shown_;
  std::string title_;
  int32_t scroll_ = 0;
  bool picked_ = false;
  bool finished_ = false;
  bool rememberedInput_;
};

// A grid of 36 sprite thumbnails ("framework/editor_panel.ui").
class UISpriteSet : public UISelection {
 public:
  static constexpr int32_t kCells = 36;
  static constexpr int32_t kRow = 6;
  static constexpr const char* kPanelName = "editor_panel";
  static constexpr const char* kPanelFile = "framework/editor_panel.ui";

  UISpriteSet(EditorBrush* owner, const std::string& title);
  ~UISpriteSet() override;

  void Show(bool on) override;
  void Clear() override { entries_.clear(); }
  void Tick(float dt) override;
  void Scroll(int32_t direction) override;

  // Every sprite of the registry, in registry order.
  void FillFromSprites();
  void SetEntries(const std::vector<std::string>& entries);
  // The "Sprites" array of a sprite list ({Name = ...} records); only
  // sprites the registry knows and can load are taken.
  void LoadSprites(const std::string& file, bool clear);
  void FillFromFiles(const std::string& pattern, bool clear);
  void Refresh();

  const std::vector<std::string>& GetEntries() const { return entries_; }
  ui::UIWidget* GetCellEntry(int32_t i) const { return i >= 0 && i < kCells ? cells_[i].entry : nullptr; }
  ui::UIWidget* GetCellText(int32_t i) const { return i >= 0 && i < kCells ? cells_[i].text : nullptr; }

 private:
  struct Cell {
    ui::UIWidget* entry = nullptr;
    ui::UIWidget* text = nullptr;
  };
  std::vector<std::string> entries_;
  Cell cells_[kCells];
  math::Vec2 cellSize_;
};

// A list of 19 text rows with a slider ("framework/editor_selection.ui").
class TextSelect : public UISelection {
 public:
  static constexpr int32_t kRows = 19;
  static constexpr const char* kPanelName = "editor_selection";
  static constexpr const char* kPanelFile = "framework/editor_selection.ui";

  TextSelect(EditorBrush* owner, const std::string& title);
  ~TextSelect() override;

  void Show(bool on) override;
  void Clear() override { entries_.clear(); }
  void Tick(float dt) override;
  void Scroll(int32_t direction) override;

  void SetEntries(const std::vector<std::string>& entries, bool sort);
  // Each matching file's title (name without folder and extension) or path.
  void FillFromFiles(const std::string& pattern, bool titlesOnly);
  void Refresh();

  const std::vector<std::string>& GetEntries() const { return entries_; }
  ui::UIWidget* GetRow(int32_t i) const { return i >= 0 && i < kRows ? rows_[i] : nullptr; }
  void OnSlider();

 private:
  void Unbind();

  std::vector<std::string> entries_;
  ui::UIWidget* rows_[kRows] = {};
};

}  // namespace editor
