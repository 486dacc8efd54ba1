// The developer's screen emulation in the running game: a cheat profile's
// developer menu lists the sample's sizes under "Screen Emulation"; one of
// them runs the window at that size and "Reset" gives the window back; in
// full screen it says it cannot.

#include <string>

#include "app/debug_menu.h"
#include "app/game_application.h"
#include "app/window_handler.h"
#include "game/played_game.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/state/hom_game_state.h"
#include "res/game_rms.h"

namespace {

using played_game::PlayedGame;

class ScreenEmulationPlay : public PlayedGame {
 protected:
  void CtrlKey(SDL_Keycode key, SDL_Scancode scancode) {
    SDL_SetModState(KMOD_LCTRL);
    Key(key, scancode);
    SDL_SetModState(KMOD_NONE);
  }
  void Choose(const char* name) {
    dd::DebugMenu& menu = dd::DebugMenu::Instance();
    CtrlKey(SDLK_d, SDL_SCANCODE_D);
    ASSERT_TRUE(menu.IsOpen());
    dd::DebugMenu::Entry* entry = menu.FindEntry(name, "Screen Emulation");
    ASSERT_NE(entry, nullptr) << name;
    entry->action(entry->userData, entry->argument);
    if (menu.IsOpen()) CtrlKey(SDLK_d, SDL_SCANCODE_D);
    Frames(5);
  }
};

TEST_F(ScreenEmulationPlay, ASizeResizesTheWindowAndResetGivesItBack) {
  Play([&] {
    Start(683, 384);
    GameRMS* store = app_->GetStore();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->AddProfile("k7pq3rtwz4 tester", "", ""));
    ClickPlay();
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    UntilRoomTakesInput();
    WindowHandler* handler = app_->GetHandler();
    ASSERT_NE(handler, nullptr);
    const int32_t width = handler->GetClientWidth(), height = handler->GetClientHeight();
    dd::DebugMenu& menu = dd::DebugMenu::Instance();
    EXPECT_EQ(menu.FindEntry("1024", "Screen Emulation"), nullptr) << "one part is no size";
    for (const char* size : {"800x600", "1280x720", "Reset"})
      EXPECT_NE(menu.FindEntry(size, "Screen Emulation"), nullptr) << size;

    ASSERT_NO_FATAL_FAILURE(Choose("1024x768"));
    EXPECT_EQ(handler->GetClientWidth(), 1024);
    EXPECT_EQ(handler->GetClientHeight(), 768);
    int w = 0, h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(handler_->GetWindow().NativeHandle()), &w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    ASSERT_NO_FATAL_FAILURE(Choose("1024x768"));  // already so: nothing
    EXPECT_EQ(handler->GetClientWidth(), 1024);

    ASSERT_NO_FATAL_FAILURE(Choose("Reset"));
    EXPECT_EQ(handler->GetClientWidth(), width);
    EXPECT_EQ(handler->GetClientHeight(), height);
    SDL_GetWindowSize(static_cast<SDL_Window*>(handler_->GetWindow().NativeHandle()), &w, &h);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    ASSERT_NO_FATAL_FAILURE(Choose("Reset"));  // none forced: nothing
    EXPECT_EQ(handler->GetClientWidth(), width);

    // In full screen the menu says it cannot emulate and leaves the window.
    handler->SetFullscreenFlag(true);
    ASSERT_NO_FATAL_FAILURE(Choose("800x600"));
    handler->SetFullscreenFlag(false);
    EXPECT_EQ(handler->GetClientWidth(), width);
    EXPECT_NE(HOMPopupManager::Instance().FindPopup(gameflow::UIPopupManager::kPromptName), nullptr)
        << "the message popup";
    HOMPopupManager::Instance().ClosePopup(gameflow::UIPopupManager::kPromptName, true);
    Frames(5);
    ASSERT_NE(state->GetRoom(), nullptr);
    EXPECT_EQ(state->GetRoom()->GetName(), "hall");
  });
}

}  // namespace
