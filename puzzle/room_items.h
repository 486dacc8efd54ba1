#pragma once
// The current room as a puzzle object's item visual sees it: find an item by
// name, make one, take it out again, and the few things done to an item
// (picture, size, layer, place, angle, hit test). The rooms live above the
// puzzle engine, so they install the source of the top room here at
// start-up; until then there is no room and an item visual shows nothing.

#include <cstdint>
#include <string>

#include "core/vec.h"

namespace puzzle {

class RoomItem {
 public:
  virtual ~RoomItem() = default;

  virtual std::string GetName() const = 0;
  virtual void SetImage(const std::string& name) = 0;
  // Width and height in fractions of the virtual screen.
  virtual math::Vec2 GetSize() const = 0;
  virtual int32_t GetLayer() const = 0;
  // Lower layers draw in front.
  virtual void SetLayer(int32_t layer) = 0;
  // The top-left corner.
  virtual void SetPosition(const math::Vec2& topLeft) = 0;
  virtual void SetRotation(float degrees) = 0;
  virtual bool HitTest(const math::Vec2& point) = 0;
  // Has the item's room sort its draw list by layer again.
  virtual void SortRoomByLayer() = 0;
};

class PuzzleRoom {
 public:
  virtual ~PuzzleRoom() = default;

  // The room's item of that name (the case-blind lookup of its item list),
  // or null.
  virtual RoomItem* FindItem(const std::string& name) = 0;
  // An item the item factory makes from the name, set up under that name at
  // the virtual-screen pixel position on layer 0 and added to the room's
  // items; null when none is made.
  virtual RoomItem* CreateItem(const std::string& name, int32_t left, int32_t top) = 0;
  // Takes the item out of the room's items and deletes it.
  virtual void RemoveItem(RoomItem* item) = 0;
};

// The top room of the current game state, or null.
using TopRoomSource = PuzzleRoom* (*)();
void SetTopRoomSource(TopRoomSource source);
PuzzleRoom* GetTopRoom();

}  // namespace puzzle
