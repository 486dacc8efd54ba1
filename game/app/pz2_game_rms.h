#pragma once
// The game's record store over the framework's: chunked, with the game's
// volumes. Its profile hooks first unload the room of the game's in-game
// state (a deleted profile's room is unloaded with no profile current, so
// nothing of it is saved anywhere) and then run the framework's; a new
// profile finds the map's first area open and visited. It keeps one text
// per profile: the story scene the game state goes back to. The framework's
// blocks and chunks are the framework's own (its composition root registers
// them).

#include <string>

#include "hom/core/hom_game_rms.h"

class PZ2GameRMS : public HOMGameRMS {
 public:
  PZ2GameRMS(const std::string& saveFolder, const std::string& saveFileName);

  // Remembers whether the store's last save reached the disk, for the
  // program's exit code after the store is gone.
  void OnSaveOutcome(bool saved) override;
  // The last save of any game store this run failed, and the file it was
  // for; Forget starts the record afresh.
  static bool LastSaveFailed();
  static const std::string& LastSavePath();
  // The file and the system's reason of that failure.
  static const std::string& LastSaveFailure();
  static void ForgetSaveOutcome();

  // The application's store as the game's, or null.
  static PZ2GameRMS* Instance();

  bool UseChunkedFormat() override { return true; }
  float DefaultMusicVolume() override { return 70.0f; }
  float DefaultSoundVolume() override { return 70.0f; }
  // A profile was added (the engine's profile-chosen hook).
  bool OnProfileChosen(int index) override;
  void OnProfileSelected(int index) override;
  void OnProfileDeleted(int index) override;
  // A fresh store has the settings' "Hints" switch on: the game gives hints
  // unless the player turns them off.
  void OnResetAll() override;

  // The story scene kept in the current profile ("StoryScene" of the set
  // "StoryScene"); "" when there is none. An empty scene removes the entry.
  static constexpr const char* kStorySceneSet = "StoryScene";
  std::string GetStoryScene();
  void SetStoryScene(const std::string& scene);

 private:
  // Unloads the room of the game's in-game state, when there is one.
  void UnloadGameRoom();
};
