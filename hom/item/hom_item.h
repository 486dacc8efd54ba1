#pragma once
// An object of a room or a minigame: every layer of a room's scene is one.
// Minimal stand-in: the name, the room and the item-table record, which is
// what the framework audio asks of an item; the item kinds, states,
// drawing, hit tests and events come with the items themselves.

#include <string>
#include <utility>

namespace hom {

class HOMRoom;
struct ItemInfo;

class HOMItem {
 public:
  HOMItem(std::string name, HOMRoom* room, const ItemInfo* info)
      : name_(std::move(name)), room_(room), info_(info) {}
  virtual ~HOMItem();
  HOMItem(const HOMItem&) = delete;
  HOMItem& operator=(const HOMItem&) = delete;

  const std::string& GetName() const { return name_; }
  HOMRoom* GetRoom() const { return room_; }
  // The item's record in the item table; null for an item without one.
  const ItemInfo* GetItemInfo() const { return info_; }

 private:
  std::string name_;
  HOMRoom* room_;
  const ItemInfo* info_;
};

}  // namespace hom
