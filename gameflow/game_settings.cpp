#include "gameflow/game_settings.h"

#include "app/game_application.h"
#include "app/window_handler.h"
#include "gameflow/ui_popup_manager.h"

void GameSettings::ConfirmQuit() {
  gameflow::UIPopupManager::Instance().ShowYesNo(u"QUIT_YES_NO", [](int32_t, ui::UIWidget*) {
    GameApp* app = GameApp::Instance();
    if (WindowHandler* handler = app ? app->GetHandler() : nullptr) handler->DestroyMainWindow();
  }, {});
}
