#pragma once
// The game's minigame UIs. They live inside the HUD's sliding minigame
// panels instead of panels of their own: the generic ones (kinds
// "ui_generic", "ui_progress", "ui_hint", "ui_zoom") in panel 7, the
// close-up zoom ("ui_zoom_cu") on the inventory bar, the hidden-object
// lists in panels 8 to 10. Setting one up slides its panel in with the
// instructions button; taking it down brings the inventory bar back. They
// apply the game's skip rules: a win clears the extra skip wait, a skip
// lengthens it, and on hard the "no_skip" sign stands where the skip would
// be. The generic UIs also offer a shaking slot with a note item that opens
// on a click.

#include <cstdint>
#include <string>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/minigame/ui/hom_minigame_flexui.h"
#include "hom/minigame/ui/hom_minigame_fragment_ui.h"
#include "hom/minigame/ui/hom_minigame_genui.h"
#include "hom/minigame/ui/hom_minigame_hosprite_ui.h"
#include "hom/minigame/ui/hom_minigame_houi.h"
#include "hom/minigame/ui/hom_minigame_zoom_ui.h"

namespace hom {
class HOMItem;
struct InventoryEntry;
}  // namespace hom
namespace ui {
class UIWidget;
}

namespace pz2 {

// The HUD panels the UIs use.
constexpr int32_t kInventoryPanel = 3;
constexpr int32_t kGenericPanel = 7;
constexpr int32_t kListPanel = 8;
constexpr int32_t kCompositePanel = 9;
constexpr int32_t kPairPanel = 10;
constexpr int32_t kGuessPanel = 11;

// The HUD panel's widget (null when the HUD lacks it).
ui::UIWidget* PZ2HUDPanel(int32_t index);
// Slides the panel in alone and shows the instructions button; index 3
// brings the inventory bar back and hides the button.
void PZ2ShowMinigamePanel(int32_t index);

class PZ2GenUI : public hom::HOMGenUI2 {
 public:
  PZ2GenUI(hom::HOMRoom* room, ui::UIWidget* panel, bool withProgress);
  ~PZ2GenUI() override;

  void Init() override;
  void Activate() override;
  void Deactivate() override;
  void Tick(float dt) override;
  void UpdateProgress() override;
  void OnWon() override;
  void OnSkip() override;

  std::string GetSkipSaveKey() override { return "pz2_mg_skipdata"; }
  std::string GetSkipFXName() override { return "effects/fx_hint.p2d"; }
  // Two skip times; the extra wait of earlier skips is not added here.
  float GetSkipTime() override;
  bool IsSkipTimerEnabled() override;
  // The recharge waits while another overlay is on top of the minigame's.
  void TickSkipTimer(float dt) override;

  void OnNoSkipClicked();
  void OnNoteSlotClicked();

  static hom::HOMMinigameUIBase* CreateGeneric(hom::HOMRoom* room, ui::UIWidget* panel);
  static hom::HOMMinigameUIBase* CreateProgress(hom::HOMRoom* room, ui::UIWidget* panel);

  // The jitter's half width each way, in screen fractions.
  static constexpr float kShakeReach = 0.004f;

  bool progressOn;
  bool firstSetup = true;
  bool inventoryWasUp = false;
  ui::UIWidget* noSkip = nullptr;
  ui::UIWidget* noteSlot = nullptr;
  const hom::InventoryEntry* noteEntry = nullptr;
  math::Vec2 slotPos{0.0f, 0.0f};
  math::Counter shakeDelay{15.0f, 15.0f};
  math::Counter shakeDuration{1.0f, 1.0f};

 private:
  bool NoteGameOnTop() const;
  void BindSlot(bool bind);
  void StartShakeDelay();
};

// Shows the minigame's messages in a text item of its room (CustomData
// "item[effect]"): a new message hides the item, waits for the hide to end
// and brings it back with the new text.
class PZ2GenHintUI : public PZ2GenUI {
 public:
  PZ2GenHintUI(hom::HOMRoom* room, ui::UIWidget* panel) : PZ2GenUI(room, panel, false) {}

  bool ShowsMessages() override { return true; }
  void ShowMessage(const std::u16string& text, const std::u16string& second) override;
  void Activate() override;
  void Tick(float dt) override;

  static hom::HOMMinigameUIBase* Create(hom::HOMRoom* room, ui::UIWidget* panel);

  hom::HOMItem* textItem = nullptr;
  std::string effectName;
  std::u16string pending;
  std::u16string shown;

 private:
  void SetItemText(const std::u16string& key);
};

class PZ2ZoomUI : public PZ2GenUI, public hom::HOMZoomUIObj {
 public:
  PZ2ZoomUI(hom::HOMRoom* room, ui::UIWidget* panel) : PZ2GenUI(room, panel, false) {}
  void Activate() override;
  void Tick(float dt) override;
  static hom::HOMMinigameUIBase* Create(hom::HOMRoom* room, ui::UIWidget* panel);
};

// A close-up's zoom layer over the inventory bar.
class PZ2CloseUpZoomUI : public hom::HOMMinigameFlexUI {
 public:
  using HOMMinigameFlexUI::HOMMinigameFlexUI;
  void InitFromData() override;
  void OnActivate() override;
  void OnDeactivate() override;
  static hom::HOMMinigameUIBase* Create(hom::HOMRoom* room, ui::UIWidget* panel);
};

// ---- the hidden-object lists

class PZ2HOUI : public hom::HOMHOUI {
 public:
  using HOMHOUI::HOMHOUI;
  void Init() override;
  void Activate() override;
  void Deactivate() override;
  void OnWon() override;
  bool WaitsForTransitions() override { return true; }
  static hom::HOMMinigameUIBase* Create(hom::HOMRoom* room, ui::UIWidget* panel);
};

class PZ2HOSpriteUI : public hom::HOMHOSpriteUI {
 public:
  using HOMHOSpriteUI::HOMHOSpriteUI;
  void Init() override;
  void Activate() override;
  void Deactivate() override;
  void OnWon() override;
  bool WaitsForTransitions() override { return true; }
  static hom::HOMMinigameUIBase* Create(hom::HOMRoom* room, ui::UIWidget* panel);
};

class PZ2HOReverseUI : public hom::HOMHOReverseUI {
 public:
  using HOMHOReverseUI::HOMHOReverseUI;
  void Init() override;
  void Activate() override;
  void Deactivate() override;
  void OnWon() override;
  bool WaitsForTransitions() override { return true; }
  static hom::HOMMinigameUIBase* Create(hom::HOMRoom* room, ui::UIWidget* panel);
};

// The fragment pictures come from a panel of their own, "ui/<minigame>.ui",
// carried by panel 8.
class PZ2HOFrogUI : public hom::HOMHOFrogUI {
 public:
  using HOMHOFrogUI::HOMHOFrogUI;
  ~PZ2HOFrogUI() override;
  void Init() override;
  void Activate() override;
  void Deactivate() override;
  bool WaitsForTransitions() override { return true; }
  ui::UIWidget* GetFragmentContainer() override;
  void OnLeaveClicked() override;
  static hom::HOMMinigameUIBase* Create(hom::HOMRoom* room, ui::UIWidget* panel);

  ui::UIWidget* widgetPanel = nullptr;
};

class PZ2HOCompositeUI : public hom::HOMHOCompositeUI {
 public:
  using HOMHOCompositeUI::HOMHOCompositeUI;
  void Init() override;
  void Activate() override;
  void Deactivate() override;
  void OnWon() override;
  bool WaitsForTransitions() override { return true; }
  static hom::HOMMinigameUIBase* Create(hom::HOMRoom* room, ui::UIWidget* panel);
};

class PZ2HOPairUI : public hom::HOMHOPairUI {
 public:
  using HOMHOPairUI::HOMHOPairUI;
  void Init() override;
  void Activate() override;
  void Deactivate() override;
  void OnWon() override;
  ui::UIWidget* GetCountWidget() override;
  static hom::HOMMinigameUIBase* Create(hom::HOMRoom* room, ui::UIWidget* panel);
};

class PZ2ZoomHOUI : public PZ2HOUI, public hom::HOMZoomUIObj {
 public:
  using PZ2HOUI::PZ2HOUI;
  void Activate() override;
  void Tick(float dt) override;
  static hom::HOMMinigameUIBase* Create(hom::HOMRoom* room, ui::UIWidget* panel);
};

class PZ2ZoomHOSpriteUI : public PZ2HOSpriteUI, public hom::HOMZoomUIObj {
 public:
  using PZ2HOSpriteUI::PZ2HOSpriteUI;
  void Activate() override;
  void Tick(float dt) override;
  static hom::HOMMinigameUIBase* Create(hom::HOMRoom* room, ui::UIWidget* panel);
};

class PZ2ZoomHOCompositeUI : public PZ2HOCompositeUI, public hom::HOMZoomUIObj {
 public:
  using PZ2HOCompositeUI::PZ2HOCompositeUI;
  void Activate() override;
  void Tick(float dt) override;
  static hom::HOMMinigameUIBase* Create(hom::HOMRoom* room, ui::UIWidget* panel);
};

// Adds the game's generic and list UI kinds, in place of the framework's
// of the same names.
void RegisterMinigameUIs();

}  // namespace pz2
