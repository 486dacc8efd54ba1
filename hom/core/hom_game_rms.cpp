#include "hom/core/hom_game_rms.h"

namespace {
bool gFrameworkStoreMade = false;
}

HOMGameRMS::HOMGameRMS(const std::string& saveFolder, const std::string& saveFileName)
    : GameRMS(saveFolder, saveFileName) {
  gFrameworkStoreMade = true;
}

HOMGameRMS* HOMGameRMS::Instance() {
  return gFrameworkStoreMade ? dynamic_cast<HOMGameRMS*>(GameRMS::Instance()) : nullptr;
}
