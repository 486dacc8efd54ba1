/*
 * Connects the framework's bonus menu to the game's achievements, strategy guide and cutscene
 * list. Registration goes through the popup container, where a lookup by name keeps a second call
 * from adding the menu twice. BonusMenuLoads makes the same checks as RegisterBonusMenu, so it has
 * to be asked before the registration to give a count.
 */
#include "game/ui/pz2_ce_bonus_ui.h"

#include "app/game_application.h"
#include "core/data_files.h"
#include "game/app/pz2_app.h"
#include "gameflow/achievements.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/progress/hom_strategy_guide.h"
#include "ui/ui_widget.h"

namespace pz2 {

// Only starts the transition; dropping the shown flag and closing the popup are left to
// ClearShown.
void PZ2CEBonusUI::Hide() {
  gameflow::GameFlowManager::Instance().TransitionTo("fade_state", "main_menu", "", nullptr);
}

void PZ2CEBonusUI::ClearShown() {
  shown = false;
  HOMPopupManager::Instance().ClosePopup(GetName(), HidesInstantly());
}

void PZ2CEBonusUI::OnSetup(ui::UIWidget* root) {
  hom::HOMCEBonusUI::OnSetup(root);
  if (!enginePopup) return;
  enginePopup->SetWidgetCallback(
      "achievements_btn",
      [](int32_t, ui::UIWidget*) {
        // Looked up at the click, not at setup, so the button does nothing while there is no
        // application or no achievements object of this type.
        GameApp* app = GameApp::Instance();
        if (auto* achievements = app ? dynamic_cast<Achievements*>(app->GetAchievements()) : nullptr)
          achievements->Open();
      },
      ui::UIWidget::kEventLmbRelease);
}

void PZ2CEBonusUI::OpenStrategyGuide() {
  auto* app = dynamic_cast<PZ2App*>(GameApp::Instance());
  if (hom::HOMStrategyGuide* guide = app ? app->GetStrategyGuide() : nullptr) guide->Open("", "");
}

void PZ2CEBonusUI::RegisterCutsceneList() {
  hom::HOMPopupContainer& container = hom::HOMPopupContainer::Instance();
  // The lookup uses the framework list's name, so whichever list is registered under it first
  // stays.
  if (!container.Find(hom::HOMCECutsceneListUI::kName)) container.AddPopup(new PZ2CECutsceneListUI);
}

void RegisterBonusMenu() {
  // Loose data without the bonus content's files has no bonus menu.
  if (!util::GetDataFiles().Exists("ui/bonus_ce.ui")) return;
  hom::HOMPopupContainer& container = hom::HOMPopupContainer::Instance();
  if (!container.Find(hom::HOMCEBonusUI::kName)) container.AddPopup(new PZ2CEBonusUI);
}

int32_t BonusMenuLoads() {
  if (!util::GetDataFiles().Exists("ui/bonus_ce.ui")) return 0;
  if (hom::HOMPopupContainer::Instance().Find(hom::HOMCEBonusUI::kName)) return 0;
  // The menu, the seven popups it makes and the game's cutscene list.
  constexpr int32_t kPanels = 9;
  // Tables already built cost nothing more: with two of the five built the answer is 9 + 3 = 12,
  // with none built 14.
  int32_t tables = 0;
  if (!hom::BuiltInstanceOf<hom::SoundtrackData>()) ++tables;
  if (!hom::BuiltInstanceOf<hom::WallpaperData>()) ++tables;
  if (!hom::BuiltInstanceOf<hom::ConceptArtData>()) ++tables;
  if (!hom::BuiltInstanceOf<hom::CutsceneData>()) ++tables;
  if (!hom::BuiltInstanceOf<hom::MinigameReplayData>()) ++tables;
  return kPanels + tables;
}

}  // namespace pz2
