/*
 * Hosts a minigame's flexible UI in the HUD and puts the game's own skip, message and
 * item-description behaviour into its modules. The UI either borrows a flex panel or shares the
 * HUD's panel 3, and the claimed flag decides what is shown and what is handed back. The skip rule
 * is split: one module adds to or clears the extra wait in the player's profile, another reads it
 * back as its recharge time. RegisterFlexUI must run before a record can name any of these kinds.
 */
#include "game/minigames/pz2_flexui.h"

#include <cmath>
#include <functional>

#include "app/input_mouse.h"
#include "core/strman.h"
#include "core/string_util.h"
#include "core/utf.h"
#include "game/ui/pz2_game_ui.h"
#include "game/app/pz2_profile.h"
#include "hom/data/item_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/ui/hom_minigame_flexui.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/progress/hom_inventory.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace pz2 {

float PZ2GetSkipWait() { return PZ2GetSkipTimer(); }

// Difficulty values below 2 permit skipping; from 2 upward the countdown is off and the "no_skip"
// widget shows instead.
bool PZ2IsSkipAllowed() { return PZ2GetProfileValue(kValueDifficulty) < 2; }

void PZ2NoteSkipUsed() {
  // The profile holds whole seconds, so the fraction is dropped. With a 15 s skip time, two skips
  // store 30 and the next delay is 30 + 15 = 45 s.
  PZ2AddProfileValue(kValueExtraSkipWait, static_cast<int32_t>(std::trunc(PZ2GetSkipTimer())));
}

void PZ2ClearExtraSkipWait() { PZ2SetProfileValue(kValueExtraSkipWait, 0); }

// ---------------------------------------------------------------- the UI

hom::HOMMinigameUIBase* PZ2GenFlexUI::Create(hom::HOMRoom* room, ui::UIWidget* panel) {
  return new PZ2GenFlexUI(room, panel);
}

PZ2GenFlexUI::~PZ2GenFlexUI() {
  // The shared panel 3 was never claimed, so it must not be released here.
  if (panel && claimed) PZ2GameUI::Instance().ReleaseFlexPanel(panel);
}

ui::UIWidget* PZ2GenFlexUI::GetHostPanel() {
  PZ2GameUI& hud = PZ2GameUI::Instance();
  // A UI with no record at all also asks for a flex panel; only a record with an empty panel name
  // goes to panel 3. When the HUD has none to give, the result is null and claimed stays false, so
  // the destructor releases nothing.
  if (!info || !info->panel.empty()) {
    ui::UIWidget* flex = hud.ClaimFlexPanel();
    claimed = flex != nullptr;
    return flex;
  }
  claimed = false;
  return hud.GetPanel(3).widget;
}

void PZ2GenFlexUI::OnShown() {
  if (!panel) return;
  PZ2GameUI& hud = PZ2GameUI::Instance();
  hud.ShowOnlyPanel(hud.FindPanelIndex(panel));
  hud.ShowInstructionsButton(claimed);
}

void PZ2GenFlexUI::OnHidden() {
  PZ2GameUI& hud = PZ2GameUI::Instance();
  hud.ShowOnlyPanel(3);
  hud.ShowInstructionsButton(false);
}

// ---------------------------------------------------------------- skip

hom::HOMFlexUIModule* PZ2FlexUISkipModule::Create(hom::HOMMinigameFlexUI* owner) {
  return new PZ2FlexUISkipModule(owner);
}

float PZ2FlexUISkipModule::GetSkipDelay() {
  return static_cast<float>(PZ2GetProfileValue(kValueExtraSkipWait)) + PZ2GetSkipWait();
}

void PZ2FlexUISkipModule::Init(ui::UIWidget* panel) {
  HOMFlexUISkipModule::Init(panel);
  // The sign is optional: a panel without a "no_skip" child is expected to leave noSkip null, and
  // later uses test for that.
  noSkip = panel ? owner->ClaimWidget(panel->FindChild("no_skip")) : nullptr;
}

void PZ2FlexUISkipModule::Activate() {
  HOMFlexUISkipModule::Activate();
  if (noSkip) noSkip->SetVisible(!PZ2IsSkipAllowed());
}

void PZ2FlexUISkipModule::Deactivate() {
  HOMFlexUISkipModule::Deactivate();
  // The widget lives in the UI tree, so it is touched only while the UI manager exists; an empty
  // handler drops whatever release action was set on it.
  if (noSkip && ui::UIManagerAlive) noSkip->SetEventHandler(ui::UIWidget::kEventLmbRelease, ui::UIWidget::EventHandler());
}

void PZ2FlexUISkipModule::OnSkip() {
  HOMFlexUISkipModule::OnSkip();
  if (owner) owner->SetLocked(true);
}

// ---------------------------------------------------------------- the others

hom::HOMFlexUIModule* PZ2FlexUISkipTimeModule::Create(hom::HOMMinigameFlexUI* owner) {
  return new PZ2FlexUISkipTimeModule(owner);
}

hom::HOMFlexUIModule* PZ2FlexUIInstructionModule::Create(hom::HOMMinigameFlexUI* owner) {
  return new PZ2FlexUIInstructionModule(owner);
}

void PZ2FlexUIInstructionModule::ShowMessage(const std::u16string& text, const std::u16string& second) {
  (void)second;
  if (text.empty()) return;
  std::u16string key = text;
  hom::HOMMinigameBase* game = owner ? owner->minigame : nullptr;
  // For a minigame named "boxes", the text "start" becomes the key "boxes_start". Without a
  // minigame or a name the text itself is the key.
  if (game && !game->GetName().empty()) key = util::ToWide(game->GetName()) + u"_" + text;
  if (lang::StrMan::Instance().GetText(key).empty()) return;
  PZ2GameUI::Instance().ShowMessage(key, -1.0f, -1);
}

hom::HOMFlexUIModule* PZ2FlexUIHOPairModule::Create(hom::HOMMinigameFlexUI* owner) {
  return new PZ2FlexUIHOPairModule(owner);
}

hom::HOMFlexUIModule* PZ2FlexUIInventoryModule::Create(hom::HOMMinigameFlexUI* owner) {
  return new PZ2FlexUIInventoryModule(owner);
}

void PZ2FlexUIInventoryModule::Tick(float dt) {
  // The list's refresh after the found items' flights still runs.
  HOMFlexUIHOInventoryModule::Tick(dt);
  if (!inventory) return;
  // The lookup is repeated each frame, so moving to another item changes the description at once,
  // and leaving the strip lets the last message run out by itself.
  const hom::InventoryEntry* entry = inventory->GetItemAt(input::Mouse::Instance().GetPosition(0));
  if (!entry || !entry->item) return;
  PZ2GameUI::Instance().ShowMessage(entry->item->name + "_desc", kDescriptionTime, -1);
}

void RegisterFlexUI() {
  hom::HOMMinigameUIFactory::Instance().Add("flexui", &PZ2GenFlexUI::Create, true);
  hom::HOMFlexUIModuleFactory& modules = hom::HOMFlexUIModuleFactory::Instance();
  modules.Add("skip", &PZ2FlexUISkipModule::Create, true);
  modules.Add("skiptime", &PZ2FlexUISkipTimeModule::Create, true);
  modules.Add("instruction", &PZ2FlexUIInstructionModule::Create, true);
  modules.Add("ho_pair", &PZ2FlexUIHOPairModule::Create, true);
  modules.Add("ho_inv_tooltip", &PZ2FlexUIInventoryModule::Create, true);
}

}  // namespace pz2
