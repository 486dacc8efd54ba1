#include "game/ui/pz2_showcase.h"

#include <cstdint>
#include <iterator>

#include "ui/ui_manager.h"
#include "ui/widgets/ui_coverflow.h"
#include "ui/widgets/ui_scroll_list.h"

namespace pz2 {

namespace {

// A row shows the name its item's index stands for.
void FillRow(ui::UIScrollList* /*list*/, ui::UIWidget* cell, void* data, void* /*user*/) {
  const auto index = reinterpret_cast<intptr_t>(data);
  if (cell && index >= 0 && index < static_cast<intptr_t>(std::size(kShowcaseItems)))
    cell->SetText(kShowcaseItems[index]);
}

}  // namespace

ui::UIWidget* LoadShowcasePanel() {
  ui::UIManager& manager = ui::UIManager::Instance();
  if (ui::UIWidget* panel = manager.FindPanel("Showcase")) return panel;
  ui::UIWidget* panel = manager.LoadPanel("ui/showcase.ui");
  if (!panel) return nullptr;
  auto* list = static_cast<ui::UIScrollList*>(panel->FindChildOfKind("Items", ui::UIWidget::kKindScrollList));
  if (list && list->GetItemCount() == 0) {
    list->SetCallback(ui::UIScrollList::kNotifyFill, &FillRow, nullptr);
    for (intptr_t i = 0; i < static_cast<intptr_t>(std::size(kShowcaseItems)); ++i)
      list->AddItem(reinterpret_cast<void*>(i));
  }
  auto* covers = static_cast<ui::UICoverflow*>(panel->FindChildOfKind("Covers", ui::UIWidget::kKindCoverflow));
  if (covers && covers->GetScrollData().GetEntryCount() == 0)
    for (const char* image : kShowcaseCovers) covers->GetScrollData().AddImage(image);
  return panel;
}

}  // namespace pz2
