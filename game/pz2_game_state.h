#pragma once
// The game's "game" screen: the in-game state in which the player walks the
// keeper's cottage. Entered without a room, it continues the profile's
// saved position, or else starts the story's first chapter (whose room, the
// hall, becomes the entry room). A room change releases the old room,
// acquires and loads the new one through the room cache, records it in the
// profile and saves at the main-room save level. A player's first entry offers
// the tutorial of "infos/tutorial.lua" (once per player); a tutorial left
// half-way is taken up again on every entry.

#include <string>

#include "hom/state/hom_game_state.h"

namespace pz2 {

class PZ2GameState : public HOMGameState {
 public:
  static constexpr const char* kName = "game";
  static constexpr const char* kPanelFile = "ui/game_screen.ui";
  static constexpr const char* kGuideButton = "guide_btn";

  explicit PZ2GameState(camera::AbstractCamera* camera);

  bool Enter() override;
  bool ChangeRoom(const std::string& name) override;
  // The developer hotkeys are a cheat profile's.
  bool CheatHotkeysAllowed() override;
  void TickContent(float dt, bool flag) override {
    (void)dt;
    (void)flag;
  }

  bool RestartsTutorialOnEnter() override { return true; }

  // Whether a player's first entry offers the tutorial (the game's tests
  // that play other parts of the game turn it off).
  static void SetOffersTutorial(bool on);
  static bool OffersTutorial();
  // The keyword that remembers the offer for the player.
  static constexpr const char* kTutorialOffered = "tutorial_offered";

  // The settings' "Hints" switch: with hints off the game screen offers no
  // hint button.
  void ShowHintButton();
  // The hint button: the message line is cleared and the screen asked for
  // a hint; when none was shown or pointed to elsewhere (nothing to hint,
  // or not now), the line says so with the policy's no-hint text.
  void OnHintButton();

  // The saved position when the profile has one the room table knows;
  // otherwise the first chapter is started. The main menu's Play button
  // chooses so.
  void ChooseStart();

 private:
  // Acquires and loads the room, activates it and records it in the
  // profile; false (nothing kept) when it does not load.
  bool LoadRoom(const std::string& name);
};

// Registers the game screen (once) and sends the main menu's Play button
// there.
void RegisterGameScreen(camera::AbstractCamera* camera);

}  // namespace pz2
