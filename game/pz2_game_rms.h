#pragma once
// The game's record store over the framework's. Its profile hooks first let
// the game's in-game state drop its current game (there is none yet) and
// then run the framework's. The framework's blocks and chunks are the
// framework's own (its composition root registers them).

#include <string>

#include "hom/core/hom_game_rms.h"

class PZ2GameRMS : public HOMGameRMS {
 public:
  PZ2GameRMS(const std::string& saveFolder, const std::string& saveFileName);

  // Remembers whether the store's last save reached the disk, for the
  // program's exit code after the store is gone.
  bool Save() override;
  // The last save of any game store this run failed, and the file it was
  // for; Forget starts the record afresh.
  static bool LastSaveFailed();
  static const std::string& LastSavePath();
  // The file and the system's reason of that failure.
  static const std::string& LastSaveFailure();
  static void ForgetSaveOutcome();

  bool UseChunkedFormat() override { return true; }
  float DefaultMusicVolume() override { return 70.0f; }
  float DefaultSoundVolume() override { return 70.0f; }
  bool OnProfileChosen(int index) override { return HOMGameRMS::OnProfileChosen(index); }
  void OnProfileSelected(int index) override { HOMGameRMS::OnProfileSelected(index); }
  void OnProfileDeleted(int index) override { HOMGameRMS::OnProfileDeleted(index); }
  // A fresh store has the settings' "Hints" switch on: the game gives hints
  // unless the player turns them off.
  void OnResetAll() override;
};
