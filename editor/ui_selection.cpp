/*
 * Lets an editor brush choose a name, either from a grid of pictures or from a list of text rows,
 * on panels found or loaded through the UI manager. Filling a picker replaces or extends entries_,
 * and Refresh then maps the window starting at scroll_ onto a fixed number of widgets. A click on
 * a filled widget passes its entry to the owner brush and raises picked_, which the next Tick
 * turns into hiding the panel. The exit button instead hides the panel at once and marks the brush
 * finished. Handlers capture the picker itself, so the destructors detach them from panels that
 * can outlive it.
 */
#include "editor/ui_selection.h"

#include <strings.h>

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "core/file_list.h"
#include "core/scripthelper.h"
#include "editor/editor_brush.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "ui/ui_sprite.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_slider.h"

namespace editor {

namespace {

// The panel by name, else loaded from its file (null when that fails).
ui::UIWidget* FindOrLoad(const char* name, const char* file) {
  ui::UIManager& manager = ui::UIManager::Instance();
  if (ui::UIWidget* panel = manager.FindPanel(name)) return panel;
  return manager.LoadPanel(file);
}

// A null widget is accepted, so callers can pass a FindChild result directly. The empty handler
// replaces the one that captured the picker.
void Unbind(ui::UIWidget* w, int32_t event) {
  if (w) w->SetEventHandler(event, ui::UIWidget::EventHandler());
}

bool LessNoCase(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; }

}  // namespace

// ---------------------------------------------------------------- base

UISelection::UISelection(EditorBrush* owner, const std::string& title)
    : owner_(owner),
      shown_(!title.empty()),
      title_(title),
      rememberedInput_(ui::UIManager::Instance().input::KeyboardListener::IsEnabled()) {}

UISelection::~UISelection() = default;

// Keyboard input returns to the state read when the base was constructed, which is before a
// derived constructor calls Show and switches input on.
void UISelection::Restore() {
  ui::UIManager::Instance().SetInputEnabled(rememberedInput_);
  if (panel_) panel_->SetVisible(false);
}

void UISelection::Hide() { Restore(); }

// Without an owner a click does nothing and the panel stays up. The owner must not destroy this
// picker inside OnPicked, because picked_ is written after that call returns. Hiding waits for
// Tick.
void UISelection::OnPick(const std::string& name) {
  if (!owner_) return;
  owner_->OnPicked(name);
  picked_ = true;
}

void UISelection::OnExit() {
  Hide();
  if (owner_) owner_->finished = true;
}

// ---------------------------------------------------------------- sprite grid

UISpriteSet::UISpriteSet(EditorBrush* owner, const std::string& title) : UISelection(owner, title) {
  panel_ = FindOrLoad(kPanelName, kPanelFile);
  if (panel_) {
    ui::UIManager::Instance().BringToFront(panel_);
    if (ui::UIWidget* up = panel_->FindChild("ArrowUp")) up->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { Scroll(-1); });
    if (ui::UIWidget* down = panel_->FindChild("ArrowDown"))
      down->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { Scroll(1); });
    if (ui::UIWidget* exit = panel_->FindChild("Exit")) exit->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { OnExit(); });
    for (int32_t n = 1; n <= kCells; ++n) {
      cells_[n - 1].entry = panel_->FindChildF("Entry%i", n);
      cells_[n - 1].text = panel_->FindChildF("Text%i", n);
      // The last entry widget found supplies the size for the whole grid, so the panel's cells are
      // expected to share one size.
      if (cells_[n - 1].entry) cellSize_ = cells_[n - 1].entry->GetSize();
    }
  }
  Show(shown_);
}

UISpriteSet::~UISpriteSet() {
  Restore();
  if (!panel_) return;
  for (const char* name : {"ArrowUp", "ArrowDown", "Exit"}) Unbind(panel_->FindChild(name), ui::UIWidget::kEventLmbRelease);
  for (Cell& cell : cells_)
    if (cell.entry) {
      Unbind(cell.entry, ui::UIWidget::kEventLmbRelease);
      // Refresh may have narrowed or flattened the cell to fit a picture. The full size must go
      // back, because the next grid to find this panel measures its cells in its constructor.
      cell.entry->SetSize(cellSize_);
    }
}

void UISpriteSet::Show(bool on) {
  shown_ = on;
  if (!panel_) return;
  panel_->SetVisible(on);
  ui::UIManager::Instance().BringToFront(panel_);
  // Input is switched on whichever way the panel is toggled; Restore is what puts the earlier
  // state back.
  ui::UIManager::Instance().SetInputEnabled(true);
}

// After a pick the grid is only hidden, and finished_ is left alone, unlike in the text list.
void UISpriteSet::Tick(float /*dt*/) {
  if (!picked_) return;
  picked_ = false;
  Hide();
}

void UISpriteSet::Scroll(int32_t direction) {
  const int32_t count = static_cast<int32_t>(entries_.size());
  // The offset moves by kRow entries but stops at count - kCells. If that difference is 7, the
  // last page starts at entry 7 even when 7 is not a multiple of kRow. With fewer entries than
  // cells the limit is 0.
  scroll_ = std::clamp(scroll_ + direction * kRow, 0, std::max(count - kCells, 0));
  Refresh();
}

void UISpriteSet::FillFromSprites() {
  Clear();
  ui::SpriteSet& set = ui::SpriteSet::Instance();
  for (int i = 0; i < set.Count(); ++i)
    if (const ui::SpriteInstance* s = set.GetAt(i)) entries_.push_back(s->name);
  Refresh();
}

void UISpriteSet::SetEntries(const std::vector<std::string>& entries) {
  Clear();
  entries_ = entries;
  Refresh();
}

// Adds the names listed in the script's global "Sprites" table, keeping just those the sprite set
// knows and whose image is present or loads now. With clear false they are appended to the current
// entries. A script that fails to load adds nothing, but the grid is still refreshed.
void UISpriteSet::LoadSprites(const std::string& file, bool clear) {
  if (clear) Clear();
  script::LuaState* state = script::CreateLuaState(false);
  if (!state || !script::LoadScriptFile(state, file)) {
    LOG(MSG_ERROR) << "Unable to load Script from " << file << "!";
    script::CloseLuaState(state);
    Refresh();
    return;
  }
  const script::LuaObject sprites = script::GetGlobal(state, "Sprites");
  if (sprites.IsTable()) {
    const int n = sprites.GetLength();
    ui::SpriteSet& set = ui::SpriteSet::Instance();
    // Lua arrays count from 1, hence the inclusive upper bound.
    for (int i = 1; i <= n; ++i) {
      const std::string name = script::LuaObjectToString(script::GetField(sprites[i], "Name"), "");
      ui::SpriteInstance* sprite = name.empty() ? nullptr : set.Find(name);
      // A sprite already marked as failed is skipped before another load is tried.
      if (!sprite || sprite->Has(ui::SpriteInstance::kLoadFailed)) continue;
      if (!sprite->image && !sprite->LoadImage()) continue;
      entries_.push_back(name);
    }
  }
  script::CloseLuaState(state);
  Refresh();
}

void UISpriteSet::FillFromFiles(const std::string& pattern, bool clear) {
  if (clear) Clear();
  util::FileList list;
  list.Scan(pattern);
  for (int32_t i = 0; i < list.GetCount(); ++i)
    if (!list.IsFolder(i)) entries_.push_back(list.GetPath(i));
  Refresh();
}

void UISpriteSet::Refresh() {
  const int32_t count = static_cast<int32_t>(entries_.size());
  for (int32_t i = 0; i < kCells; ++i) {
    Cell& cell = cells_[i];
    if (!cell.entry) continue;
    const int32_t k = scroll_ + i;
    if (k < count) {
      // The handler below captures this copy, so a click reports the name the cell was showing
      // even if entries_ has changed since.
      const std::string entry = entries_[static_cast<size_t>(k)];
      (cell.text ? cell.text : cell.entry)->SetText(entry);
      cell.entry->SetImageSlot(0, entry);
      cell.entry->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this, entry] { OnPick(entry); });
      const ui::UISprite& sprite = cell.entry->GetSprite(0);
      if (sprite.HasImage()) {
        math::Vec2 size;
        sprite.GetImageSize(size, 1.0f);
        // Keeps the picture's proportions inside the cell. In a 64 x 64 cell, a 200 x 100 image
        // gives a = 2 and a size of 64 x 32, while 50 x 100 gives 0.5 and 32 x 64. A zero height
        // counts as square, which avoids the division.
        const float a = size.y > 0.0f ? size.x / size.y : 1.0f;
        cell.entry->SetSize(a > 1.0f ? math::Vec2(cellSize_.x, cellSize_.y / a) : math::Vec2(cellSize_.x * a, cellSize_.y));
      }
    } else {
      // Cells past the end are reset, since they may still hold the picture, text and click
      // handler of an earlier page.
      cell.entry->SetImageSlot(0, " ");
      cell.entry->SetText("");
      Unbind(cell.entry, ui::UIWidget::kEventLmbRelease);
      if (cell.text) cell.text->SetText("");
    }
  }
}

// ---------------------------------------------------------------- text list

TextSelect::TextSelect(EditorBrush* owner, const std::string& title) : UISelection(owner, title) {
  panel_ = FindOrLoad(kPanelName, kPanelFile);
  if (panel_) panel_->SetText(title);
  Show(shown_);
}

TextSelect::~TextSelect() {
  Restore();
  Unbind();
}

void TextSelect::Unbind() {
  if (!panel_) return;
  // The editor:: prefix is needed because the member Unbind hides the free function of the same
  // name.
  for (const char* name : {"ArrowUp", "ArrowDown", "Exit"}) editor::Unbind(panel_->FindChild(name), ui::UIWidget::kEventLmbRelease);
  editor::Unbind(panel_->FindVerSlider("Slider"), ui::UIWidget::kEventSliderChange);
  for (ui::UIWidget* row : rows_) editor::Unbind(row, ui::UIWidget::kEventLmbRelease);
}

// Looks up the rows and binds the handlers on each call, so rows_ is filled here before Refresh
// uses it.
void TextSelect::Show(bool on) {
  shown_ = on;
  if (!panel_) return;
  panel_->SetVisible(on);
  ui::UIManager::Instance().BringToFront(panel_);
  if (ui::UIWidget* up = panel_->FindChild("ArrowUp")) up->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { Scroll(-1); });
  if (ui::UIWidget* down = panel_->FindChild("ArrowDown"))
    down->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { Scroll(1); });
  if (ui::UIWidget* exit = panel_->FindChild("Exit")) exit->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { OnExit(); });
  if (ui::UIWidget* slider = panel_->FindVerSlider("Slider"))
    slider->SetEventHandler(ui::UIWidget::kEventSliderChange, [this] { OnSlider(); });
  for (int32_t n = 1; n <= kRows; ++n) rows_[n - 1] = panel_->FindChildF("Entry%i", n);
  Refresh();
  ui::UIManager::Instance().SetInputEnabled(true);
}

void TextSelect::Tick(float /*dt*/) {
  if (!picked_) return;
  picked_ = false;
  Hide();
  // Set after Hide, and only for a list that closes after a pick; otherwise the list is hidden but
  // not finished.
  if (ClosesAfterPick()) finished_ = true;
}

void TextSelect::Scroll(int32_t direction) {
  const int32_t count = static_cast<int32_t>(entries_.size());
  scroll_ = std::clamp(scroll_ + direction, 0, std::max(count - kRows, 0));
  Refresh();
}

void TextSelect::OnSlider() {
  ui::UIVerSlider* slider = panel_ ? panel_->FindVerSlider("Slider") : nullptr;
  if (!slider) return;
  const int32_t range = std::max(static_cast<int32_t>(entries_.size()) - kRows, 0);
  scroll_ = std::clamp(scroll_, 0, range);
  // The slider value is a fraction of the scroll range, truncated: with 10 hidden entries, 0.55
  // gives 5.5 and so row 5. The last position is reached only at 1.0.
  const int32_t next = static_cast<int32_t>(std::trunc(slider->GetValue() * static_cast<float>(range)));
  // Small slider movements that stay on the same row skip rebuilding the texts and handlers.
  if (next == scroll_) return;
  scroll_ = next;
  Refresh();
}

void TextSelect::SetEntries(const std::vector<std::string>& entries, bool sort) {
  Clear();
  entries_.insert(entries_.end(), entries.begin(), entries.end());
  // The order ignores case, and the stable sort leaves names differing only in case, such as
  // "Apple" and "apple", in the order they were given.
  if (sort) std::stable_sort(entries_.begin(), entries_.end(), LessNoCase);
  Refresh();
}

void TextSelect::FillFromFiles(const std::string& pattern, bool titlesOnly) {
  Clear();
  util::FileList list;
  list.Scan(pattern);
  for (int32_t i = 0; i < list.GetCount(); ++i)
    if (!list.IsFolder(i)) entries_.push_back(titlesOnly ? list.GetTitle(i) : list.GetPath(i));
  Refresh();
}

void TextSelect::Refresh() {
  const int32_t count = static_cast<int32_t>(entries_.size());
  for (int32_t i = 0; i < kRows; ++i) {
    ui::UIWidget* row = rows_[i];
    if (!row) continue;
    const int32_t k = scroll_ + i;
    if (k < count) {
      const std::string entry = entries_[static_cast<size_t>(k)];
      row->SetText(entry);
      row->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this, entry] { OnPick(entry); });
    } else {
      row->SetText("");
      // A click on an empty row acts like the exit button: it closes the list and ends the owner
      // brush.
      row->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { OnExit(); });
    }
  }
}

}  // namespace editor
