#pragma once
// The game's flexible minigame UI (kind "flexui") and its skip module
// ("skip"). The UI hosts its modules in the minigame's own panel; the skip
// button waits out a 30-second countdown, kept per minigame under the
// profile's "pz2_skip_savedata", and then outlines itself with the hint
// sparkle.

#include <string>

#include "hom/minigame/hom_flexui_modules.h"
#include "hom/minigame/hom_minigame_genflexui.h"

namespace pz2 {

class PZ2FlexUI : public hom::HOMMinigameGenFlexUI {
 public:
  PZ2FlexUI(hom::HOMRoom* room, ui::UIWidget* minigamePanel)
      : HOMMinigameGenFlexUI(room, minigamePanel), host_(minigamePanel) {}

  ui::UIWidget* GetHostPanel() override { return host_; }
  void OnShown() override;
  void OnHidden() override;

  static hom::HOMMinigameUIBase* Create(hom::HOMRoom* room, ui::UIWidget* panel);

 private:
  ui::UIWidget* host_;
};

class PZ2FlexSkipModule : public hom::HOMFlexUISkipModule {
 public:
  using HOMFlexUISkipModule::HOMFlexUISkipModule;
  static constexpr float kSkipDelay = 30.0f;

  std::string GetSaveKey() override { return "pz2_skip_savedata"; }
  std::string GetReadyEffectFile() override { return "effects/fx_hint.p2d"; }
  float GetSkipDelay() override { return kSkipDelay; }

  static hom::HOMFlexUIModule* Create(hom::HOMMinigameFlexUI* owner);
};

// Adds "flexui" to the minigame UI kinds and "skip" to the flexible
// modules, in place of any earlier entry of those names.
void RegisterFlexUI();

}  // namespace pz2
