#pragma once
// What the framework audio asks of the objects that make sounds: an item's
// name and item-table record, a room's name, room-table record and items, a
// minigame's minigame-table record. Rooms, items and minigames stand above
// the audio and answer these calls.
//
// An object holds its loops as itself: the owner the audio keeps for an
// object is the object as a whole (SoundOwner), so the pointer the object's
// own code hands to HoldLoop or ReleaseOwner is the same one.

#include <string>

namespace hom {

struct ItemInfo;
struct MinigameInfo;
struct RoomInfo;

class HOMSoundItem {
 public:
  virtual ~HOMSoundItem() = default;
  virtual const std::string& GetName() const = 0;
  // The item's record in the item table; null for an item without one.
  virtual const ItemInfo* GetItemInfo() const = 0;
};

class HOMSoundRoom {
 public:
  virtual ~HOMSoundRoom() = default;
  virtual const std::string& GetName() const = 0;
  // The room's record in the room table; null for a room without one.
  virtual const RoomInfo* GetRoomInfo() const = 0;
  // The room's items, whose loops go with the room's.
  virtual int GetSoundItemCount() const = 0;
  virtual const HOMSoundItem* GetSoundItem(int index) const = 0;
};

class HOMSoundMinigame {
 public:
  virtual ~HOMSoundMinigame() = default;
  // The minigame's record in the minigame table (its name is the record's).
  virtual const MinigameInfo* GetMinigameInfo() const = 0;
};

// The owner an object's loops are held under: the whole object.
template <class Owner>
const void* SoundOwner(const Owner* object) {
  return dynamic_cast<const void*>(object);
}

}  // namespace hom
