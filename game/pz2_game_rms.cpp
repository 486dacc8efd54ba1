#include "game/pz2_game_rms.h"

PZ2GameRMS::PZ2GameRMS(const std::string& saveFolder, const std::string& saveFileName)
    : HOMGameRMS(saveFolder, saveFileName) {}
