/*
 * Finds the widgets of the journal's page layouts and fills them with text, images and lists.
 * JournalLayoutSet loads one panel per layout name, hangs it hidden under the journal panel, and
 * later shows one of them at a time. A JournalLayout gathers the widgets of its panel into slots
 * by their names. SetSlot passes a delimited string on to FillLayoutSlot, which spreads its tokens
 * over the slot's widgets. Scroll lists work indirectly: the text is cut into lines_, the items
 * carry only line numbers, and FillLine fetches the text when a cell needs it.
 */
#include "hom/ui/hom_journal_layout.h"

#include <cstdint>
#include <memory>

#include "base/log.h"
#include "core/strman.h"
#include "core/string_util.h"
#include "hom/data/chapter_data.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace hom {

// The position in this table is the slot number used for slots_ and by FillLayoutSlot, so the
// order must agree with the slot constants such as HOMJournalLayout::kImage.
const char* const JournalLayout::kSlotNames[kSlots] = {"title", "body", "caption", "image", "scrolllist"};

namespace {

// A slot's widgets are numbered from 1; a layout has few of them.
constexpr int32_t kMaxNumbered = 1000;

// Holds the one set behind Instance and Destroy. After Destroy empties it, the next Instance call
// builds a new set with nothing applied from the old one.
std::unique_ptr<JournalLayoutSet>& LayoutSlot() {
  static std::unique_ptr<JournalLayoutSet> set;
  return set;
}

bool IsBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

// Scroll-list items carry their line as index + 1: the list refuses a
// second item with the same data, and line 0 would be a null pointer.
void* LineData(size_t index) { return reinterpret_cast<void*>(static_cast<uintptr_t>(index) + 1u); }
// Undoes LineData: index 0 travels as 1 and comes back as 0. A null pointer would wrap round to a
// huge index, so FillLine rejects null before calling this.
size_t LineOf(void* data) { return static_cast<size_t>(reinterpret_cast<uintptr_t>(data)) - 1u; }

}  // namespace

JournalLayout::JournalLayout(std::string name, ui::UIWidget* panel) : name_(std::move(name)), panel_(panel) {
  if (!panel_) return;
  for (int32_t s = 0; s < kSlots; ++s) {
    const std::string base = name_ + "_" + kSlotNames[s];
    // A layout "page" looks for "page_title1", "page_title2" and so on, and stops at the first
    // gap: with 1 and 3 present, only 1 is taken.
    for (int32_t n = 1; n <= kMaxNumbered; ++n) {
      ui::UIWidget* w = panel_->FindChild(base + std::to_string(n));
      if (!w) break;
      slots_[s].push_back(w);
    }
    // The name without a number is only a fallback for a slot that has no numbered widgets.
    if (slots_[s].empty())
      if (ui::UIWidget* w = panel_->FindChild(base)) slots_[s].push_back(w);
  }
}

void JournalLayout::SetSlot(int32_t slot, const std::string& value) {
  JournalLayoutSet::Instance().FillLayoutSlot(this, slot, value);
}

// Cuts at each run of break characters, however long, and keeps all of the run but its last
// character. "A\n\nB" gives "A\n" and "B", so the blank line survives as a break within the first
// item. An empty text gives one empty line.
std::vector<std::u16string> JournalLayout::CutLines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  while (true) {
    size_t at = start;
    while (at < text.size() && !IsBreak(text[at])) ++at;
    if (at >= text.size()) {
      lines.push_back(text.substr(start));
      break;
    }
    size_t end = at;
    while (end < text.size() && IsBreak(text[end])) ++end;
    // The run's characters stay on the line but for its last one.
    lines.push_back(text.substr(start, end - 1 - start));
    // A break at the very end starts no further line: "A\n" gives just "A".
    if (end >= text.size()) break;
    start = end;
  }
  return lines;
}

void JournalLayout::FillLine(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* user) {
  auto* layout = static_cast<JournalLayout*>(user);
  if (!list || !cell || !data || !layout) return;
  ui::UIWidget* text = cell->FindChild(list->GetName() + "_text");
  const size_t line = LineOf(data);
  // The line number is checked against the current lines_, which is refilled whenever a scroll
  // list slot is set.
  if (!text || line >= layout->lines_.size()) return;
  text->SetTextW(layout->lines_[line]);
  // The text is fitted first because the cell then copies its size; the other way round the cell
  // would get the size from before the fit.
  text->FitTextToBox(true, 0.0f, false);
  cell->SetSize(text->GetSize());
}

JournalLayoutSet& JournalLayoutSet::Instance() {
  std::unique_ptr<JournalLayoutSet>& set = LayoutSlot();
  if (!set) set = std::make_unique<JournalLayoutSet>();
  return *set;
}

void JournalLayoutSet::Destroy() { LayoutSlot().reset(); }

void JournalLayoutSet::ApplyLayouts(ui::UIWidget* journalPanel) {
  // Layouts are attached once: after the first call with a panel, later calls return here.
  if (applied_ || !journalPanel) return;
  applied_ = true;
  JournalData* table = JournalData::Instance();
  if (!table) return;
  ui::UIWidget* container = journalPanel->FindChild("layouts");
  if (!container) container = journalPanel;
  ui::UIManager& manager = ui::UIManager::Instance();
  for (const std::string& name : table->GetLayouts()) {
    if (name.empty() || layouts_.Find(name)) continue;
    ui::UIWidget* panel = manager.FindPanel(name);
    // A layout that names the journal panel itself would make that panel its own descendant, so it
    // is skipped.
    if (panel == journalPanel) {
      LOG(MSG_BADDATA) << "Bad circular panel insertion is bad!!";
      continue;
    }
    if (!panel) panel = manager.LoadPanel("ui/" + name + ".ui");
    if (!panel) continue;
    auto* layout = new JournalLayout(name, panel);
    layouts_.Insert(name, layout);
    order_.push_back(layout);
    // The panel is taken out of the manager's panels before it becomes a child of the container,
    // so that it does not stand in both places.
    manager.RemovePanel(panel, false);
    container->AddChild(panel);
    panel->SetVisible(false);
  }
}

JournalLayout* JournalLayoutSet::FindLayout(const std::string& name) const { return layouts_.Find(name); }

// Passing null matches no entry and so hides every layout.
void JournalLayoutSet::ShowLayout(JournalLayout* layout) {
  for (JournalLayout* each : order_)
    if (each->GetPanel()) each->GetPanel()->SetVisible(each == layout);
}

void JournalLayoutSet::FillLayoutSlot(JournalLayout* layout, int32_t slot, const std::string& text) {
  if (!layout || slot < 0 || slot >= JournalLayout::kSlots) return;
  std::vector<std::string> tokens;
  util::TokenizeSpec spec;
  spec.text = text;
  spec.delimiters = ",;|:";
  spec.trim = true;
  // Empty tokens keep their place: "a,,c" leaves the second widget blank and gives c to the third.
  spec.keepEmpty = true;
  util::TokenizeWith(tokens, spec);
  const std::vector<ui::UIWidget*>& widgets = layout->slots_[slot];
  for (size_t i = 0; i < widgets.size(); ++i) {
    ui::UIWidget* w = widgets[i];
    // Widget i takes token i. Widgets beyond the last token are cleared with an empty string,
    // which removes what an earlier fill left there, and surplus tokens are dropped. List widgets
    // differ: they take all the tokens.
    const std::string token = i < tokens.size() ? tokens[i] : std::string();
    if (slot == HOMJournalLayout::kImage) {
      w->SetStateImage(ui::UIWidget::kStateNormal, token);
      w->RefreshImages(false);
    } else if (auto* list = dynamic_cast<ui::UIScrollList*>(w)) {
      list->Clear();
      list->SetCallback(ui::UIScrollList::kNotifyFill, &JournalLayout::FillLine, layout);
      layout->lines_.clear();
      for (const std::string& key : tokens) {
        const lang::StrMan& strings = lang::StrMan::Instance();
        for (std::u16string& line : JournalLayout::CutLines(strings.GetText(key))) {
          // The line is stored before its item is added, so FillLine finds it even if the list
          // asks for the cell at once.
          layout->lines_.push_back(std::move(line));
          list->AddItem(LineData(layout->lines_.size() - 1));
        }
      }
    } else if (auto* rows = dynamic_cast<ui::UIListWidget*>(w)) {
      rows->DeleteRows();
      for (const std::string& row : tokens) rows->AddRowW(row, -1);
      // The rows have used up all the tokens, so the slot's remaining widgets are left alone.
      return;
    } else {
      w->SetText(token);
    }
  }
}

}  // namespace hom
