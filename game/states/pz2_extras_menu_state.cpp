/*
 * Shows the bonus popup and takes its closing as the wish to leave. Enter binds the epilogue
 * button on the first visit and shows the popup; Tick drives achievements and popups, then checks
 * whether the popup is still up and otherwise starts the fade to the main menu. The epilogue
 * button is decided by two profile values.
 */
#include "game/states/pz2_extras_menu_state.h"

#include "app/game_application.h"
#include "game/states/pz2_main_menu_state.h"
#include "game/app/pz2_profile.h"
#include "gameflow/achievements.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/overlay/hom_ui_popup.h"
#include "ui/ui_widget.h"

namespace pz2 {

namespace {

void ShowNote(const char* textKey) { gameflow::UIPopupManager::Instance().ShowPrompt("", textKey, "OK_TXT", nullptr); }

}  // namespace

bool PZ2ExtrasMenuState::Enter() {
  UIState::Enter();
  // Bound on the first entry only; the handler captures nothing, so it does not depend on this
  // object.
  if (firstEntry_) {
    firstEntry_ = false;
    gameflow::UIPopup* menu = HOMPopupManager::Instance().FindPopup(kBonusPopup);
    ui::UIWidget* button = menu ? menu->FindWidget(kEpilogueButton) : nullptr;
    if (button)
      button->SetEventHandler(ui::UIWidget::kEventLmbRelease, std::function<void()>([] { OnEpilogueButton(); }));
  }
  hom::HOMPopupContainer::Instance().ShowPopup(kBonusPopup, "");
  // Left true from the last visit, this would keep Tick from leaving again.
  leaving_ = false;
  return true;
}

bool PZ2ExtrasMenuState::Exit() {
  hom::HOMPopupContainer::Instance().ClearShownFlags();
  return UIState::Exit();
}

bool PZ2ExtrasMenuState::Tick(float frameDelta) {
  UIState::Tick(frameDelta);
  GameApp* app = GameApp::Instance();
  if (auto* achievements = app ? dynamic_cast<Achievements*>(app->GetAchievements()) : nullptr)
    achievements->Tick(frameDelta);
  // Ticked before the check below, so a popup that closes in this tick is noticed in the same
  // frame.
  HOMPopupManager::Instance().Tick(frameDelta);
  if (!leaving_) {
    gameflow::UIPopup* menu = HOMPopupManager::Instance().FindPopup(kBonusPopup);
    if (!menu || !menu->IsShown()) {
      gameflow::GameFlowManager::Instance().TransitionTo("fade_state", PZ2MainMenuState::kName, "", nullptr);
      // Tick may run on during the fade; without the flag it would request the transition again
      // each time.
      leaving_ = true;
    }
  }
  return true;
}

void PZ2ExtrasMenuState::OnEpilogueButton() {
  // Tested first, since the main story's value may be set as well and would start the finished
  // chapter again.
  if (PZ2GetProfileValue(kValueBonusChapterFinished) >= 1) {
    ShowNote("GAME_OVER_TXT");
  } else if (PZ2GetProfileValue(kValueMainGameFinished) > 0) {
    if (auto* menu =
            dynamic_cast<PZ2MainMenuState*>(gameflow::GameFlowManager::Instance().Find(PZ2MainMenuState::kName)))
      menu->GetStarts().StartBonusChapter(true);
  } else {
    ShowNote("FINISH_MAIN_GAME_FIRST");
  }
}

void RegisterExtrasMenu(camera::AbstractCamera* camera) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  if (!flow.Find(PZ2ExtrasMenuState::kName))
    flow.RegisterState(PZ2ExtrasMenuState::kName, new PZ2ExtrasMenuState(camera));
}

}  // namespace pz2
