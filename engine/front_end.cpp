#include "engine/front_end.h"

#include "app/abstract_camera.h"
#include "app/game_application.h"
#include "audio/audio.h"
#include "core/script_constants.h"
#include "engine/ui_subsystem.h"
#include "gameflow/credit_state.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_link.h"
#include "gameflow/game_settings.h"
#include "gameflow/ui_popup_manager.h"
#include "ui/ui_manager.h"
#include "ui/version_replacer.h"

namespace engine {

namespace {

GameSettings* SettingsOf(const GameApp& app) { return dynamic_cast<GameSettings*>(app.GetSettings()); }

// The default menu's credits: their return button keeps the binding the
// front end gives it (back to the menu, with the settings open), which the
// credits would otherwise replace with their own return hook.
class MenuCredits : public gameflow::CreditState {
 public:
  using CreditState::CreditState;
  std::string GetReturnWidgetName() override { return {}; }
};

// The default main menu: a UI state that also runs the achievements (their
// timers and toasts) while it is the screen.
class MenuState : public gameflow::UIState {
 public:
  MenuState(GameApp& app, camera::AbstractCamera* camera)
      : UIState(camera, "ui/main_menu.ui", "", ""), app_(app) {}
  bool Tick(float frameDelta) override {
    const bool ticked = UIState::Tick(frameDelta);
    if (auto* achievements = dynamic_cast<Achievements*>(app_.GetAchievements())) achievements->Tick(frameDelta);
    return ticked;
  }

 private:
  GameApp& app_;
};

// The default main menu's buttons.
void BindMainMenu(GameApp& app, gameflow::UIState& menu) {
  constexpr int32_t kClick = ui::UIWidget::kEventClick;
  menu.BindPopupButton("HIGHSCORE", "createprofile");
  if (SettingsOf(app))
    menu.SetWidgetCallback("SETTINGS", kClick, [&app]() {
      if (GameSettings* settings = SettingsOf(app)) settings->OpenSettings();
    });
  menu.SetWidgetCallback("CHANGE_USER", kClick, [&app]() {
    if (GameSettings* settings = SettingsOf(app)) settings->OpenProfileSelection();
  });
  menu.SetWidgetCallback("QUIT_GAME", kClick, [&app]() {
    GameSettings* settings = SettingsOf(app);
    if (!app.OnQuitButton(0, 0) && settings) settings->ConfirmQuit();
  });
  menu.SetWidgetCallback("ACHIEVEMENTS", kClick, [&app]() {
    if (auto* achievements = dynamic_cast<Achievements*>(app.GetAchievements())) achievements->Open();
  });
  menu.SetWidgetCallback("MORE_GAMES", kClick, [&app]() { gameflow::UIGameLink::Instance().OpenByName(app.MoreGamesName()); });
}

}  // namespace

AppSettings* FrontEnd::NewSettings() { return new GameSettings; }
AppAchievements* FrontEnd::NewAchievements() { return new Achievements; }

void FrontEnd::RegisterMainMenu(GameApp& app, bool useDefaultMenu) {
  if (useDefaultMenu) {
    gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
    gameflow::GameState* menu = flow.Find("MainMenu");
    if (!menu) menu = flow.RegisterState("MainMenu", new MenuState(app, app.GetCamera()));
    if (auto* state = dynamic_cast<gameflow::UIState*>(menu)) BindMainMenu(app, *state);
    if (auto* credits = dynamic_cast<gameflow::UIState*>(
            flow.RegisterState("credits", new MenuCredits(app.GetCamera())))) {
      credits->BindTransitionButton("ReturnWidget", "MainMenu", "", [&app]() {
        gameflow::UIPopup* popup = gameflow::UIPopupManager::Instance().ShowPopup("Settings");
        if (GameSettings* settings = SettingsOf(app)) settings->TakeSettingsPopup(popup ? popup->panel : nullptr);
      });
    }
  }
  gameflow::UIGameLink::Instance().Init();
  // The dimmer behind the popups; a click on it closes the popup on top.
  gameflow::UIPopupManager::Instance().SetDimmer("ui/fade_panel.ui", true,
                                                 script::GetConstantFloat("FADE_EFFECT_DURATION", 0.25f));
}

bool FrontEnd::IsSoundAvailable() { return audio::Audio::Instance().IsInitialised(); }

int32_t FrontEnd::CountOpenPopups() { return gameflow::UIPopupManager::Instance().CountOpen(); }

void FrontEnd::ShowPrompt(const std::string& titleKey, const std::string& textKey, const std::string& buttonKey) {
  gameflow::UIPopupManager::Instance().ShowPrompt(titleKey, textKey, buttonKey, nullptr);
}

bool FrontEnd::ShowMessage(const std::u16string& caption, const std::u16string& text) {
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  if (gameflow::GameFlowManager::Instance().IsSwitching()) return false;
  // One message at a time: a box that is up, or on its way up, keeps its
  // texts until the player has closed it.
  const gameflow::UIPopup* box = popups.FindPopup(gameflow::UIPopupManager::kPromptName);
  if (box && (box->IsShown() || popups.GetShowRequests().Contains(gameflow::UIPopupManager::kPromptName))) return false;
  return popups.ShowPrompt(caption, text, u"OK_TXT", nullptr, false, true, true) != nullptr;
}

void FrontEnd::AddVersionTag(const std::string& tag, bool replaceAll) {
  UIVersionReplacer::Instance().AddVersion(tag, replaceAll);
}

bool FrontEnd::SetWidgetText(const std::string& panel, const std::string& widget, const std::string& text) {
  ui::UIWidget* p = ui::UIManager::Instance().FindPanel(panel);
  ui::UIWidget* child = p ? p->FindChild(widget) : nullptr;
  if (!child) return false;
  child->SetTextF("%s", text.c_str());
  return true;
}

std::string FrontEnd::InterfaceLanguage() { return ui::UIManager::Instance().GetLanguage(); }

void FrontEnd::SetLoadingProgress(float progress) { ui_.SetLoadingProgress(progress); }
void FrontEnd::HideLoadingPanel() { ui_.HideLoadingPanel(); }
void FrontEnd::DrawLoadingPanel() { ui_.DrawLoadingPanel(); }

}  // namespace engine
