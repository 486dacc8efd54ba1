#include "game/pz2_game_rms.h"

#include "hom/room/hom_room_save_data.h"

PZ2GameRMS::PZ2GameRMS(const std::string& saveFolder, const std::string& saveFileName)
    : HOMGameRMS(saveFolder, saveFileName) {
  // The one room save data serves every store; a store that lists a chunk
  // of its name already keeps that one.
  RegisterChunk(hom::HOMRoomSaveData::Instance());
}
