#pragma once
// The game's "game" screen: the in-game state in which the player walks the
// keeper's cottage. Entered without a room, it continues the profile's
// saved position, or else starts the story's first chapter (whose room, the
// hall, becomes the entry room). A room change releases the old room,
// acquires and loads the new one through the room cache, records it in the
// profile and saves at the main-room save level. A start from the menu may
// make the tutorial of "infos/tutorial.lua" due: it starts once the popups
// have closed; a tutorial left half-way is taken up again on every entry.
// A story left open when the player leaves the screen is kept in the
// player's save and shown again on the next entry, once no overlay is up.
// Escape, when no popup is there to close, opens the pause popup.

#include <cstdint>
#include <functional>
#include <string>

#include "hom/state/hom_game_state.h"

namespace pz2 {

class PZ2GameState : public HOMGameState {
 public:
  static constexpr const char* kName = "game";
  static constexpr const char* kPanelFile = "ui/game_screen.ui";
  static constexpr const char* kGuideButton = "GuideBtn";
  static constexpr const char* kPausePopup = "pause";

  explicit PZ2GameState(camera::AbstractCamera* camera);

  bool Enter() override;
  // The time played since entering is added to the profile's play time.
  bool Exit() override;
  bool ChangeRoom(const std::string& name) override;
  // The in-game interface ticks after the room, every frame.
  bool Tick(float frameDelta) override;
  // In the main game, the clock dragon taken while the hint device is not
  // yet had (or the map puzzle won) takes the hint device away; the room
  // entered opens on the map as visited.
  void StartRoomTransition(const std::string& from, const std::string& to) override;
  // The map area of the room opens as visited.
  static void MarkAreaVisited(const std::string& room);
  // Escape opens the pause popup unless a popup is closed by it or in the
  // way; every other key is the in-game state's.
  void OnKeyDown(const input::KeyState& key) override;
  // The developer hotkeys are a cheat profile's.
  bool CheatHotkeysAllowed() override;
  // A global hint's words go to the game screen's message line, sparkling,
  // on easy and medium; on hard the hint says nothing. The room's own
  // hint line is never used for them.
  bool ShowCustomGlobalHint(hom::GlobalHintInfo* record, int32_t kind, hom::HOMRoom* room) override;
  // Before the global hints, an inventory item the room can use.
  bool CustomHint(int32_t kind) override;
  // The room's objects the story points at come first; then a carried item
  // the story wants used now (the note to read); then the room's others.
  bool RoomHint(int32_t kind) override;
  // A tutorial due (set by the menu's start) starts once no overlay is
  // open or waiting, on easy and medium; on hard none runs.
  void TickContent(float dt, bool flag) override;

  bool RestartsTutorialOnEnter() override { return true; }
  // The game covers itself with its own pause panel when the window loses
  // the focus (the map does so too).
  bool ShowsPopupOnFocusLost() override { return false; }
  void OnFocusLost() override;

  // Whether a tutorial due, and the map's tutorial, is started (the game's tests that play
  // other parts of the game turn it off; it is dropped all the same).
  static void SetOffersTutorial(bool on);
  static bool OffersTutorial();

  // The settings' "Hints" switch: with hints off the game screen offers no
  // hint button.
  void ShowHintButton();
  // The hint button: the in-game interface's, which gives a hint only
  // when charged.
  void OnHintButton();

  // Play from the saved room, or from the chapter's start: the "game"
  // state's entry is set, a tutorial flag makes a tutorial due, and the
  // calling game state changes to "game", or without one the flow goes
  // there. Nothing without the "game" state.
  static void ContinueGame(const std::string& room, HOMGameState* caller, bool tutorial);
  // reached: the chapter comes through play, so what it expects held and
  // missing is a fault of the data worth a warning; a chapter started on
  // its own (the bonus chapter from the menu) is handed what it needs
  // quietly.
  static void StartChapter(const std::string& chapter, HOMGameState* caller, bool tutorial, bool reached = true);

  // The whole seconds played since the "game" state was entered (or since
  // the last call), when at least one, go to the profile's play time; the
  // map adds its time so. Nothing without the "game" state.
  static void AddPlayTime();
  // The main menu entered again: the "game" state's room view is dropped
  // (its room goes back to the room cache with its items captured), so the
  // next start loads the room afresh for the player of then.
  static void ReEnter();
  // The story showing on the game screen, when there is one, is kept as the
  // player's story scene to be shown on the next entry.
  static void SaveRunningStory();
  // The clock of play time, in whole seconds (the system time); tests set
  // their own, an empty one restores it.
  static void SetClock(std::function<int64_t()> clock);
  static int64_t Now();
  // Adds the whole seconds since the entry time, when at least one, to both
  // play-time values and moves the entry time on by them.
  static void CountPlayTime(int64_t& entryTime);

  // The saved position when the profile has one the room table knows;
  // otherwise the first chapter is started (an entry without a start
  // chosen, such as a developer's jump).
  void ChooseStart();

 private:
  // Acquires and loads the room, activates it and records it in the
  // profile; false (nothing kept) when it does not load.
  bool LoadRoom(const std::string& name);

  // On entering: a story scene kept in the save waits to be shown.
  bool ShowKeptStory();

  int64_t entryTime_ = 0;
  bool storyCheckPending_ = false;
};

// Registers the game screen (once) with its map screen.
void RegisterGameScreen(camera::AbstractCamera* camera);

}  // namespace pz2
