#pragma once
// The save level: one process-wide number from 0 to 5 (1 at program start)
// that decides at which points the current profile is saved: 0 only where
// the game asks, 1 also on a main-room change and on leaving the in-game
// state, 2 on every room load, 3 when a minigame ends, 4 on inventory use and
// found items, 5 on every keyword and item save-data change.

#include <cstdint>

namespace hom {

constexpr int32_t kSaveLevelParanoid = 5;

int32_t GetSaveLevel();
// Kept within 0 to 5.
void SetSaveLevel(int32_t level);

}  // namespace hom
