/*
 * Returns the panel the UI manager already holds, otherwise loads it and fills the cover-flow row
 * only when that row has no entries, so the badges are not added twice.
 */
#include "game/ui/pz2_showcase.h"

#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_coverflow.h"

namespace pz2 {

ui::UIWidget* LoadShowcasePanel() {
  ui::UIManager& manager = ui::UIManager::Instance();
  if (ui::UIWidget* panel = manager.FindPanel("Showcase")) return panel;
  ui::UIWidget* panel = manager.LoadPanel("ui/showcase.ui");
  if (!panel) return nullptr;
  auto* covers = static_cast<ui::UICoverflow*>(panel->FindChildOfKind("Covers", ui::UIWidget::kKindCoverflow));
  if (covers && covers->GetScrollData().GetEntryCount() == 0)
    for (const char* image : kShowcaseCovers) covers->GetScrollData().AddImage(image);
  return panel;
}

}  // namespace pz2
