#pragma once
// A room: the scene the player searches, clicks and combines in, made of
// items. Minimal stand-in: the name, the room-table record and the items in
// their order, which is what the framework audio asks of a room; loading,
// drawing, input and the rest come with the rooms themselves.

#include <string>
#include <utility>
#include <vector>

namespace hom {

class HOMItem;
struct RoomInfo;

class HOMRoom {
 public:
  HOMRoom(std::string name, const RoomInfo* info) : name_(std::move(name)), info_(info) {}
  virtual ~HOMRoom();
  HOMRoom(const HOMRoom&) = delete;
  HOMRoom& operator=(const HOMRoom&) = delete;

  const std::string& GetName() const { return name_; }
  // The room's record in the room table; null for a room without one.
  const RoomInfo* GetRoomInfo() const { return info_; }

  // The room's items, in draw order; not owned by this stand-in.
  int GetItemCount() const { return static_cast<int>(items_.size()); }
  HOMItem* GetItem(int index) const {
    return index >= 0 && index < GetItemCount() ? items_[static_cast<size_t>(index)] : nullptr;
  }
  void AddItem(HOMItem* item) { items_.push_back(item); }

 private:
  std::string name_;
  const RoomInfo* info_;
  std::vector<HOMItem*> items_;
};

}  // namespace hom
