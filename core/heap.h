#pragma once
// How the process hands memory back to the system. The game allocates and
// frees pictures, textures and read-ahead files in blocks of megabytes; left
// to its own sliding threshold the C library would keep such blocks in its
// heap once one of them had been freed, so a room left behind would stay
// resident.

#include <cstddef>

namespace util {

// Blocks of this size or more are mapped on their own and unmapped when
// freed, whatever was freed before.
constexpr size_t kHeapMappedBlock = size_t{128} << 10;

// Called once at start-up, before the game's first rooms load.
void SetUpHeap();
// Returns the free pages of every heap to the system; called after a room
// or a minigame let its pictures go.
void GiveBackFreeHeap();

}  // namespace util
