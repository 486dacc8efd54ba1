/*
 * Decides when the credits and difficulty controls are available, and prepares the difficulty
 * button before the framework sets up the rest of the settings popup.
 */
#include "game/app/pz2_game_settings.h"

#include "core/string_util.h"
#include "game/states/pz2_main_menu_state.h"
#include "game/app/pz2_profile.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/overlay/hom_ui_popup.h"
#include "ui/ui_widget.h"

namespace {

bool InMainMenu() {
  return util::EqualsNoCase(gameflow::GameFlowManager::Instance().GetCurrentStateName(), pz2::PZ2MainMenuState::kName);
}

}  // namespace

bool PZ2GameSettings::ShowsCreditsButton() { return InMainMenu(); }

bool PZ2GameSettings::CanChangeDifficulty() { return PZ2GetProfileValue(kValueGamesStarted) > 0 && InMainMenu(); }

void PZ2GameSettings::SetupSettingsPopup(gameflow::UIPopup* popup, bool firstTime) {
  if (popup && popup->panel) settingsPanel_ = popup->panel;
  // The callback is bound on the first set-up only, while the button's visibility is worked out on
  // every one, since the state and the profile may have changed in between.
  if (popup && firstTime)
    popup->SetWidgetCallback(
        kChangeDifficultyButton, [this](int32_t, ui::UIWidget*) { OnChangeDifficulty(); },
        ui::UIWidget::kEventLmbRelease);
  if (popup)
    if (ui::UIWidget* button = popup->FindWidget(kChangeDifficultyButton)) button->SetVisible(CanChangeDifficulty());
  hom::HOMGameSettings::SetupSettingsPopup(popup, firstTime);
}

void PZ2GameSettings::OnChangeDifficulty() {
  // Tested again at the click, because the visibility was decided back at set-up.
  if (!CanChangeDifficulty()) return;
  hom::HOMPopupContainer::Instance().ShowPopup(kDifficultyPopup, "change");
}
