#pragma once
// The journal layouts: separate panels that arrange a journal entry's
// title, body, caption and picture their own way. They are loaded once into
// the journal screen's panel, hidden until a page picks one, and filled from
// the entry's texts slot by slot.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "hom/progress/hom_journal.h"

namespace ui {
class UIScrollList;
class UIWidget;
}  // namespace ui

namespace hom {

class JournalLayout : public HOMJournalLayout {
 public:
  static constexpr int32_t kSlots = 5;
  static const char* const kSlotNames[kSlots];

  // Finds the slot widgets of the panel: "<name>_<slot>1", "<name>_<slot>2"
  // and on to the first gap, else the single "<name>_<slot>".
  JournalLayout(std::string name, ui::UIWidget* panel);

  void SetSlot(int32_t slot, const std::string& value) override;

  const std::string& GetName() const { return name_; }
  ui::UIWidget* GetPanel() const { return panel_; }
  const std::vector<ui::UIWidget*>& GetSlot(int32_t slot) const { return slots_[slot]; }
  // The lines of the text last put into a scroll list of this layout.
  const std::vector<std::u16string>& GetLines() const { return lines_; }

  // The text cut into lines at its line breaks: a single break is dropped,
  // a longer run keeps all but its last character at the line's end.
  static std::vector<std::u16string> CutLines(const std::u16string& text);

 private:
  friend class JournalLayoutSet;
  static void FillLine(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* layout);

  std::string name_;
  ui::UIWidget* panel_ = nullptr;
  std::vector<ui::UIWidget*> slots_[kSlots];
  std::vector<std::u16string> lines_;
};

class JournalLayoutSet {
 public:
  static JournalLayoutSet& Instance();
  // For tests: the set and its layouts go; the next use starts afresh.
  static void Destroy();

  // Loads the journal table's layouts into the journal panel, once.
  void ApplyLayouts(ui::UIWidget* journalPanel);
  JournalLayout* FindLayout(const std::string& name) const;
  // Shows that layout's panel and hides the others; null hides them all.
  void ShowLayout(JournalLayout* layout);
  void FillLayoutSlot(JournalLayout* layout, int32_t slot, const std::string& text);

  bool IsApplied() const { return applied_; }
  const std::vector<JournalLayout*>& InOrder() const { return order_; }

 private:
  num::NamedSet<JournalLayout*> layouts_{true, true, false};
  std::vector<JournalLayout*> order_;
  bool applied_ = false;
};

}  // namespace hom
