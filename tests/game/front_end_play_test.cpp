// The front end as a player meets it: the sample game started in the test
// process and played with the mouse and the keyboard through SDL's event
// queue, its popups looked at on screen.

#include "game/played_game.h"

namespace {

using played_game::PlayedGame;

class FrontEndPlay : public PlayedGame {
 protected:
  // Clicks the centre of a widget of a popup.
  void ClickWidget(const char* popup, const char* widget) {
    float x = 0.0f, y = 0.0f;
    ASSERT_TRUE(CentreOf(popup, widget, x, y)) << popup << " has no " << widget;
    Click(x, y);
  }
  void ClickMenu(const char* button) {
    ui::UIWidget* menu = ui::UIManager::Instance().FindPanel("main_menu");
    ui::UIWidget* w = menu ? menu->FindChild(button) : nullptr;
    ASSERT_NE(w, nullptr) << button;
    Click(w->GetPosition().x + w->GetSize().x * 0.5f, w->GetPosition().y + w->GetSize().y * 0.5f);
  }
};

TEST_F(FrontEndPlay, AClickOnAPopupsPlateOrADisabledControlLeavesItOpen) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // An empty spot of the plate, the greyed full-screen box (the sample's
  // window size is forced) and the brightness slider of a window.
  for (const char* widget : {"gamma_txt", "FULLSCREEN_ON", "gamma_level"}) {
    if (!Shown("Settings")) ASSERT_NO_FATAL_FAILURE(ClickMenu("SETTINGS"));
    ASSERT_TRUE(Shown("Settings"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("Settings", widget));
    EXPECT_TRUE(Shown("Settings")) << "a click on " << widget << " closed the popup";
  }
  // Beside the plate the dimmer takes the click and closes the popup.
  Click(0.1f, 0.9f);
  EXPECT_FALSE(Shown("Settings"));
}

TEST_F(FrontEndPlay, CreditsFromTheSettingsPlayAloneAndOneClickOnBackReturns) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(ClickMenu("SETTINGS"));
  ASSERT_NO_FATAL_FAILURE(ClickWidget("Settings", "Credits"));
  for (int i = 0; i < 300 && !InState("credits"); ++i) Frame();
  ASSERT_TRUE(InState("credits"));
  Frames(180);
  EXPECT_FALSE(Shown("Settings")) << "the settings popup stayed over the credits";
  EXPECT_EQ(gameflow::UIPopupManager::Instance().CountVisible(false, nullptr), 0);
  ui::UIWidget* back = ui::UIManager::Instance().FindPanel("CreditsPanel")->FindChild("ReturnWidget");
  ASSERT_NE(back, nullptr);
  Click(back->GetPosition().x + back->GetSize().x * 0.5f, back->GetPosition().y + back->GetSize().y * 0.5f);
  for (int i = 0; i < 300 && !InState("MainMenu"); ++i) Frame();
  EXPECT_TRUE(InState("MainMenu")) << "one click on Back did not leave the credits";
}

}  // namespace
