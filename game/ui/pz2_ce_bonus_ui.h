#pragma once
// The game's bonus menu ("bonus_ce"): the framework's bonus menu with an
// achievements button, the game's strategy guide behind "guide_btn", the
// game's cutscene list, and an exit button that is the way back to the main
// menu (Escape does not close it).

#include <cstdint>
#include <string>

#include "hom/ui/hom_ce_lists.h"
#include "hom/ui/hom_ce_popup.h"

namespace pz2 {

class PZ2CECutsceneListUI : public hom::HOMCECutsceneListUI {};

class PZ2CEBonusUI : public hom::HOMCEBonusUI {
 public:
  std::string GetName() override { return kName; }
  std::string GetCloseButtonName() override { return "exit_btn"; }
  bool IsClosable() override { return false; }
  // The exit: the main menu through "fade_state"; the panel stays until the
  // bonus screen is left.
  void Hide() override;
  void ClearShown() override;
  void OnSetup(ui::UIWidget* panel) override;
  bool HasStrategyGuide() override { return true; }
  bool ReopensListAfterReplay() override { return true; }
  void OpenStrategyGuide() override;
  void RegisterCutsceneList() override;
};

// Registers the bonus menu (and through it every bonus popup), once.
void RegisterBonusMenu();
// What that registration will load, for the loading bar: the nine bonus
// panels and the bonus tables not read yet; nothing once registered or
// without the bonus content's files.
int32_t BonusMenuLoads();

}  // namespace pz2
