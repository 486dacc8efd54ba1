#pragma once
// What the design tables' checks ask of the framework's rooms, room objects,
// item states, inventory, held item and action logic, which are built above
// the tables and reach them only through this table of calls, handed in once
// at start-up by the composition root. Each answer here is what the tables
// see while the subsystem behind it is absent: no room, no object, no state,
// no inventory, nothing held, nothing shown or run. Tests install fakes.
//
// The tables only pass the framework's objects along; they never look inside.

#include <cstdint>
#include <string>
#include <string_view>

namespace hom {

struct ItemInfo;
class HOMItem;
class HOMItemState;
class HOMRoom;
class HOMInventory;

class DesignTableHooks {
 public:
  virtual ~DesignTableHooks() = default;

  // The installed table, or the built-in one of absent subsystems.
  static DesignTableHooks& Get();
  // Null puts the built-in table back; the caller keeps the object alive.
  static void Install(DesignTableHooks* hooks);

  // ---- room objects

  // The object's name.
  virtual std::string ItemName(const HOMItem* item) {
    (void)item;
    return std::string();
  }
  // The room the object stands in, or null.
  virtual HOMRoom* ItemRoom(const HOMItem* item) {
    (void)item;
    return nullptr;
  }
  // The object's state machine, or null.
  virtual HOMItemState* ItemStateMachine(const HOMItem* item) {
    (void)item;
    return nullptr;
  }
  // Visible, not deleted, and its parent visible.
  virtual bool IsItemVisible(const HOMItem* item) {
    (void)item;
    return false;
  }
  // Expands the action list and queues its commands, the object being the
  // default target.
  virtual void RunItemActions(HOMItem* item, const std::string& actions) {
    (void)item;
    (void)actions;
  }

  // ---- item states

  // The name of the current state record, "" without one.
  virtual std::string StateName(const HOMItemState* state) {
    (void)state;
    return std::string();
  }
  // The current state record's IsCorrect.
  virtual bool IsStateCorrect(const HOMItemState* state) {
    (void)state;
    return false;
  }
  // The object lies in the volume its state's CorrectVolume names.
  virtual bool IsInCorrectVolume(const HOMItemState* state) {
    (void)state;
    return false;
  }
  // The object's rectangle lies in layout volume number n.
  virtual bool IsInVolume(const HOMItemState* state, int32_t volume) {
    (void)state;
    (void)volume;
    return false;
  }

  // ---- rooms

  // The room's object of that name (case-insensitive, the last of a name),
  // or null.
  virtual HOMItem* FindRoomItem(const HOMRoom* room, std::string_view name) {
    (void)room;
    (void)name;
    return nullptr;
  }
  // The room's message display: a text key (or text) for that many seconds.
  virtual void ShowRoomMessage(HOMRoom* room, const std::string& text, float seconds, int32_t priority) {
    (void)room;
    (void)text;
    (void)seconds;
    (void)priority;
  }

  // ---- inventory and held item

  // The current inventory, or null.
  virtual HOMInventory* CurrentInventory() { return nullptr; }
  // The inventory holds the item; with countAboveZero its count is above 0,
  // with fullSet a set item holds its full MaxQuantity.
  virtual bool InventoryHasItem(HOMInventory* inventory, const std::string& name, bool countAboveZero, bool fullSet) {
    (void)inventory;
    (void)name;
    (void)countAboveZero;
    (void)fullSet;
    return false;
  }
  // The item record held on the cursor, or null when nothing is held.
  virtual const ItemInfo* HeldItem() { return nullptr; }

  // ---- action logic

  // A complex-logic condition, tested for a room.
  virtual bool EvaluateComplexLogic(const std::string& condition, const HOMRoom* room) {
    (void)condition;
    (void)room;
    return false;
  }
};

}  // namespace hom
