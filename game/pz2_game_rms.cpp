/*
 * Wraps the framework's store so that the outcome of a save outlives the store object. Save runs
 * the base's save, then copies its result, path and failure text into file-level variables, which
 * the static getters read.
 */
#include "game/pz2_game_rms.h"

namespace {

bool gLastSaveFailed = false;
std::string gLastSavePath;
std::string gLastSaveFailure;

}  // namespace

PZ2GameRMS::PZ2GameRMS(const std::string& saveFolder, const std::string& saveFileName)
    : HOMGameRMS(saveFolder, saveFileName) {}

bool PZ2GameRMS::Save() {
  const bool saved = HOMGameRMS::Save();
  // A store that was never loaded writes nothing on purpose.
  if (IsLoaded()) {
    gLastSaveFailed = !saved;
    gLastSavePath = GetSavePath();
    gLastSaveFailure = GetSaveFailure();
  }
  return saved;
}

void PZ2GameRMS::OnResetAll() {
  // The base's reset goes first, so it cannot undo the switch set after it.
  HOMGameRMS::OnResetAll();
  SetHintsOn(true);
}

bool PZ2GameRMS::LastSaveFailed() { return gLastSaveFailed; }
const std::string& PZ2GameRMS::LastSavePath() { return gLastSavePath; }
const std::string& PZ2GameRMS::LastSaveFailure() { return gLastSaveFailure; }

void PZ2GameRMS::ForgetSaveOutcome() {
  gLastSaveFailed = false;
  gLastSavePath.clear();
  gLastSaveFailure.clear();
}
