#include "hom/core/hom_game_rms.h"

#include "hom/room/hom_room_save_data.h"

namespace {
bool gFrameworkStoreMade = false;
}

HOMGameRMS::HOMGameRMS(const std::string& saveFolder, const std::string& saveFileName)
    : GameRMS(saveFolder, saveFileName) {
  gFrameworkStoreMade = true;
  // The one room save data serves every store; a store that lists a chunk
  // of its name already keeps that one.
  RegisterChunk(hom::HOMRoomSaveData::Instance());
}

HOMGameRMS* HOMGameRMS::Instance() {
  return gFrameworkStoreMade ? dynamic_cast<HOMGameRMS*>(GameRMS::Instance()) : nullptr;
}
