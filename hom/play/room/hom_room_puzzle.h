#pragma once
// The current room as the puzzle engine's item visuals see it
// (puzzle/room_items.h): the room's items found, made and taken out by name,
// each wrapped once for as long as it lives. The composition root installs
// TopRoomForPuzzles as the puzzle engine's source of the top room.

#include <map>
#include <memory>
#include <string>

#include "hom/core/hom_types.h"
#include "puzzle/room_items.h"

namespace hom {

class HOMRoomPuzzleAdapter : public puzzle::PuzzleRoom {
 public:
  explicit HOMRoomPuzzleAdapter(HOMRoom* room) : room_(room) {}
  ~HOMRoomPuzzleAdapter() override;

  puzzle::RoomItem* FindItem(const std::string& name) override;
  puzzle::RoomItem* CreateItem(const std::string& name, int32_t left, int32_t top) override;
  void RemoveItem(puzzle::RoomItem* item) override;

  HOMRoom* GetRoom() const { return room_; }
  // The wrapper of an item of the room (made on first use).
  puzzle::RoomItem* Wrap(HOMItem* item);
  // Drops every wrapper: the room's items are gone.
  void Forget();

 private:
  HOMRoom* room_;
  std::map<HOMItem*, std::unique_ptr<puzzle::RoomItem>> wrappers_;
};

// The adapter of the room cache's top room, or null without one.
puzzle::PuzzleRoom* TopRoomForPuzzles();
// Drops the adapter (the framework's end, or a room released).
void ForgetPuzzleRooms();

}  // namespace hom
