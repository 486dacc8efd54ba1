#pragma once
// The game's settings, profile and language popups: the framework's, with
// the game's answers. The credits open from the settings only in the main
// menu; the settings popup offers a change of difficulty there once the
// player has started a game; the new player's name box offers the game's
// default name ("DEFAULT_NAME_GOLD"), made unique; the language button
// shows only when there is a language to change to; the profile list shows
// the current player in black and the other rows on grey.

#include <cstdint>
#include <string>

#include "hom/core/hom_game_settings.h"

namespace ui {
class UIWidget;
}

class PZ2GameSettings : public hom::HOMGameSettings {
 public:
  static constexpr const char* kChangeDifficultyButton = "change_difficulty";
  static constexpr const char* kDifficultyPopup = "difficulty";

  bool ShowsCreditsButton() override;
  bool MakesDefaultNameUnique() override { return true; }
  bool HidesSingleLanguageButton() override { return true; }
  bool HidesDisabledSliders() override { return true; }
  std::string GetDefaultProfileNameKey() override { return "DEFAULT_NAME_GOLD"; }
  uint32_t GetCurrentRowTextColor() override { return 0xFF000000u; }
  uint32_t GetOtherRowColor() override { return 0xFF808080u; }
  // The engine's set-up, after the "change_difficulty" button's.
  void SetupSettingsPopup(gameflow::UIPopup* popup, bool firstTime) override;

  // The release of "change_difficulty": the difficulty popup opens to change
  // the difficulty, in the main menu once a game was started.
  void OnChangeDifficulty();
  // Whether the difficulty may change now.
  static bool CanChangeDifficulty();

  // The settings popup's panel once it was set up, else null.
  ui::UIWidget* GetSettingsPanel() const { return settingsPanel_; }

 private:
  ui::UIWidget* settingsPanel_ = nullptr;
};
