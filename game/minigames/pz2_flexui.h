#pragma once
// The game's flexible minigame UI (kind "flexui") and its modules. A flex
// UI whose record names a panel of its own borrows one of the HUD's three
// flex panels for as long as it lives; one without takes its modules onto
// the inventory bar. The modules carry the game's skip rules: the skip
// button recharges over the difficulty's skip time plus an extra wait that
// grows with every skip until a minigame is won, and on hard there is no
// skip at all, only the "no_skip" sign. Minigame messages and the
// descriptions of inventory items go to the HUD's message line.

#include <string>

#include "hom/minigame/ui/hom_flexui_homodules.h"
#include "hom/minigame/ui/hom_flexui_inventory.h"
#include "hom/minigame/ui/hom_flexui_modules.h"
#include "hom/minigame/ui/hom_minigame_genflexui.h"

namespace ui {
class UIWidget;
}

namespace pz2 {

// The skip wait of the current difficulty ("SKIP_TIMER" with its suffix,
// 15 s by default) and whether skipping is possible at all (below hard).
float PZ2GetSkipWait();
bool PZ2IsSkipAllowed();
// A skip lengthens the next waits by one skip time; a win clears that.
void PZ2NoteSkipUsed();
void PZ2ClearExtraSkipWait();

class PZ2GenFlexUI : public hom::HOMMinigameGenFlexUI {
 public:
  PZ2GenFlexUI(hom::HOMRoom* room, ui::UIWidget* minigamePanel) : HOMMinigameGenFlexUI(room, minigamePanel) {}
  // A claimed flex panel is given back only now, so no two live UIs share
  // one.
  ~PZ2GenFlexUI() override;

  ui::UIWidget* GetHostPanel() override;
  void OnShown() override;
  void OnHidden() override;

  static hom::HOMMinigameUIBase* Create(hom::HOMRoom* room, ui::UIWidget* panel);

  bool claimed = false;
};

class PZ2FlexUISkipModule : public hom::HOMFlexUISkipModule {
 public:
  using HOMFlexUISkipModule::HOMFlexUISkipModule;

  std::string GetSaveKey() override { return "pz2_skip_savedata"; }
  std::string GetReadyEffectFile() override { return "effects/fx_hint.p2d"; }
  // The extra wait of the skips so far plus the difficulty's skip time.
  float GetSkipDelay() override;
  bool IsCountdownEnabled() override { return PZ2IsSkipAllowed(); }
  void Init(ui::UIWidget* panel) override;
  void Activate() override;
  void Deactivate() override;
  // Once skipped, nothing else of the UI may be pressed.
  void OnSkip() override;

  static hom::HOMFlexUIModule* Create(hom::HOMMinigameFlexUI* owner);

  ui::UIWidget* noSkip = nullptr;
};

class PZ2FlexUISkipTimeModule : public hom::HOMFlexUIModule {
 public:
  using HOMFlexUIModule::HOMFlexUIModule;
  void OnWon() override { PZ2ClearExtraSkipWait(); }
  void OnSkip() override { PZ2NoteSkipUsed(); }
  static hom::HOMFlexUIModule* Create(hom::HOMMinigameFlexUI* owner);
};

// The minigame's messages ("<minigame>_<key>") on the HUD's message line,
// without time-out; a key without a text shows nothing.
class PZ2FlexUIInstructionModule : public hom::HOMFlexUIModule {
 public:
  using HOMFlexUIModule::HOMFlexUIModule;
  bool ShowsMessages() override { return true; }
  void ShowMessage(const std::u16string& text, const std::u16string& second) override;
  static hom::HOMFlexUIModule* Create(hom::HOMMinigameFlexUI* owner);
};

class PZ2FlexUIHOPairModule : public hom::HOMFlexUIHOPairModule {
 public:
  using HOMFlexUIHOPairModule::HOMFlexUIHOPairModule;
  static hom::HOMFlexUIModule* Create(hom::HOMMinigameFlexUI* owner);
};

// The strip of the minigame's items; the item under the pointer shows its
// description ("<item>_desc") on the message line, renewed each frame for
// a tenth of a second.
class PZ2FlexUIInventoryModule : public hom::HOMFlexUIHOInventoryModule {
 public:
  using HOMFlexUIHOInventoryModule::HOMFlexUIHOInventoryModule;
  static constexpr float kDescriptionTime = 0.1f;
  void Tick(float dt) override;
  static hom::HOMFlexUIModule* Create(hom::HOMMinigameFlexUI* owner);
};

// Adds "flexui" to the minigame UI kinds and the game's five modules
// ("skip", "skiptime", "instruction", "ho_pair", "ho_inv_tooltip") to the
// flexible modules, in place of any earlier entry of those names.
void RegisterFlexUI();

}  // namespace pz2
