#include "game/pz2_flexui.h"

#include "hom/core/hom_sys_opt.h"
#include "hom/minigame/hom_minigame_flexui.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "ui/ui_widget.h"

namespace pz2 {

hom::HOMMinigameUIBase* PZ2FlexUI::Create(hom::HOMRoom* room, ui::UIWidget* panel) {
  return new PZ2FlexUI(room, panel);
}

// The minigame's panel shows with its UI where the policy shows minigame
// panels, as with the plain UI.
void PZ2FlexUI::OnShown() {
  hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
  if (host_ && policy && policy->ShowsMinigamePanel()) host_->SetVisible(true);
}

void PZ2FlexUI::OnHidden() {
  hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
  if (host_ && policy && policy->ShowsMinigamePanel()) host_->SetVisible(false);
}

hom::HOMFlexUIModule* PZ2FlexSkipModule::Create(hom::HOMMinigameFlexUI* owner) { return new PZ2FlexSkipModule(owner); }

void RegisterFlexUI() {
  hom::HOMMinigameUIFactory::Instance().Add("flexui", &PZ2FlexUI::Create, true);
  hom::HOMFlexUIModuleFactory::Instance().Add("skip", &PZ2FlexSkipModule::Create, true);
}

}  // namespace pz2
