#pragma once
// The game's main menu: "ui/main_menu.ui" with its top and bottom panels
// sliding in on every entry, the current player's name, and the buttons
// that continue or start the main game, open the bonus menu and start the
// bonus chapter (the front end binds the settings, profile, achievements,
// more-games and quit buttons). Before play starts the menu may run its
// start video: the panels slide out, and the game starts when the video
// ends or a click (once the panels have stopped sliding) cuts it short.
// Without any player the profile dialog opens on entry. Every entry plays
// the menu's theme; a later entry drops the game screen's room view, so
// that the next start builds it afresh for whoever plays then.

#include <memory>
#include <string>

#include "game/states/pz2_menu_starts.h"
#include "gameflow/game_state.h"
#include "ui/widgets/ui_sliding_panel.h"

class GameApp;

namespace ui {
class UIVideoWidget;
}

namespace pz2 {

class PZ2MainMenuState : public gameflow::UIState {
 public:
  static constexpr const char* kName = "main_menu";
  static constexpr const char* kPanelFile = "ui/main_menu.ui";
  static constexpr const char* kMenuMusic = "theme_main";

  PZ2MainMenuState(GameApp& app, camera::AbstractCamera* camera);
  ~PZ2MainMenuState() override;

  bool Enter() override;
  bool Exit() override;
  bool Tick(float frameDelta) override;
  // A click cuts the start video short, unless a panel is still sliding.
  void OnMouseUp(const input::ButtonState& button, const input::PointerState& pointer) override;

  // Whether the start must wait for the start video: true while it plays,
  // or once it has been started now; false without one.
  bool PlayStartVideo();
  void ShowPlayerName();
  void OnPlayButton() { starts_.OnPlayButton(); }
  void OnBonusButton();
  void OnBonusChapterButton() { starts_.OnBonusChapterButton(); }

  bool IsVideoPlaying() const { return videoPlaying_; }
  PZ2MenuStarts& GetStarts() { return starts_; }
  ui::UIStdSlidingPanel& GetTopPanel() { return top_; }
  ui::UIStdSlidingPanel& GetBottomPanel() { return bottom_; }

 private:
  void SetUpWidgets();
  bool PanelsSliding() const;
  // The start video is hidden and no start is pending.
  void StopStartVideo();

  GameApp& app_;
  PZ2MenuStarts starts_;
  ui::UIStdSlidingPanel top_;
  ui::UIStdSlidingPanel bottom_;
  ui::UIWidget* playerName_ = nullptr;
  std::string shownName_;
  ui::UIWidget* bonusButton_ = nullptr;
  ui::UIWidget* bonusChapterButton_ = nullptr;
  ui::UIVideoWidget* startVideo_ = nullptr;
  bool firstEnter_ = true;
  bool videoPlaying_ = false;
  bool reEntry_ = true;
};

// Registers the main menu (once), before the front end binds its buttons.
void RegisterMainMenuState(GameApp& app, camera::AbstractCamera* camera);

}  // namespace pz2
