#pragma once
// A small world of rooms and room objects for the design tables' checks,
// installed as the tables of calls of the items, rooms, progress and
// actions while it lives. An object is its own state machine when it has
// one; what the tables show and run is recorded.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hom/core/hom_action_hooks.h"
#include "hom/core/hom_item_hooks.h"
#include "hom/core/hom_progress_hooks.h"
#include "hom/core/hom_room_hooks.h"
#include "hom/data/design_table.h"
#include "hom/data/item_data.h"

namespace data_test {

struct FakeRoom;

struct FakeObject {
  explicit FakeObject(std::string n) : name(std::move(n)) {}

  std::string name;
  FakeRoom* room = nullptr;
  bool visible = true;
  bool hasState = false;
  std::string state;
  bool correct = false;
  bool inCorrectVolume = false;
  std::set<int> volumes;
};

struct FakeRoom {
  explicit FakeRoom(std::string n) : name(std::move(n)) {}

  std::string name;
  std::vector<FakeObject*> objects;
};

class FakeWorld : public hom::HOMItemHooks,
                  public hom::HOMRoomHooks,
                  public hom::HOMProgressHooks,
                  public hom::HOMActionHooks {
 public:
  FakeWorld() { InstallAll(true); }
  ~FakeWorld() override { InstallAll(false); }
  FakeWorld(const FakeWorld&) = delete;
  FakeWorld& operator=(const FakeWorld&) = delete;

  void InstallAll(bool on) {
    hom::HOMItemHooks::Install(on ? this : nullptr);
    hom::HOMRoomHooks::Install(on ? this : nullptr);
    hom::HOMProgressHooks::Install(on ? this : nullptr);
    hom::HOMActionHooks::Install(on ? this : nullptr);
  }

  static hom::HOMItem* Item(FakeObject& o) { return reinterpret_cast<hom::HOMItem*>(&o); }
  static hom::HOMRoom* Room(FakeRoom& r) { return reinterpret_cast<hom::HOMRoom*>(&r); }

  // Puts the object into the room.
  FakeObject& Add(FakeRoom& room, FakeObject& object) {
    object.room = &room;
    room.objects.push_back(&object);
    return object;
  }

  // The inventory: absent unless set; its items by name, each with whether
  // it counts as held in full.
  bool hasInventory = false;
  std::map<std::string, bool> inventory;
  const hom::ItemInfo* held = nullptr;
  // Complex-logic conditions that pass.
  std::set<std::string> passing;
  // "message <text> <seconds>" and "run <object> <actions>", in order.
  std::vector<std::string> calls;

  std::string ItemName(const hom::HOMItem* item) override { return Of(item)->name; }
  hom::HOMRoom* ItemRoom(const hom::HOMItem* item) override {
    return reinterpret_cast<hom::HOMRoom*>(Of(item)->room);
  }
  hom::HOMItemState* ItemStateMachine(const hom::HOMItem* item) override {
    FakeObject* o = Of(item);
    return o->hasState ? reinterpret_cast<hom::HOMItemState*>(o) : nullptr;
  }
  bool IsItemVisible(const hom::HOMItem* item) override { return Of(item)->visible; }
  void RunItemActions(hom::HOMItem* item, const std::string& actions) override {
    calls.push_back("run " + Of(item)->name + " " + actions);
  }
  std::string StateName(const hom::HOMItemState* state) override { return Of(state)->state; }
  bool IsStateCorrect(const hom::HOMItemState* state) override { return Of(state)->correct; }
  bool IsInCorrectVolume(const hom::HOMItemState* state) override { return Of(state)->inCorrectVolume; }
  bool IsInVolume(const hom::HOMItemState* state, int32_t volume) override {
    return Of(state)->volumes.count(volume) != 0;
  }
  hom::HOMItem* FindRoomItem(const hom::HOMRoom* room, std::string_view name) override {
    const auto* r = reinterpret_cast<const FakeRoom*>(room);
    for (auto it = r->objects.rbegin(); it != r->objects.rend(); ++it)
      if (hom::EqualsNoCase((*it)->name, name)) return Item(**it);
    return nullptr;
  }
  void ShowRoomMessage(hom::HOMRoom* room, const std::string& text, float seconds, int32_t) override {
    calls.push_back("message " + reinterpret_cast<FakeRoom*>(room)->name + " " + text + " " +
                    std::to_string(seconds).substr(0, 3));
  }
  hom::HOMInventory* CurrentInventory() override {
    return hasInventory ? reinterpret_cast<hom::HOMInventory*>(&inventory) : nullptr;
  }
  bool InventoryHasItem(hom::HOMInventory*, const std::string& name, bool countAboveZero, bool fullSet) override {
    const auto it = inventory.find(name);
    if (it == inventory.end()) return false;
    // The tables ask for a positive count of a full set.
    return countAboveZero && fullSet ? it->second : true;
  }
  const hom::ItemInfo* HeldItem() override { return held; }
  bool EvaluateComplexLogic(const std::string& condition, const hom::HOMRoom*) override {
    return passing.count(condition) != 0;
  }

 private:
  template <class T>
  static FakeObject* Of(const T* p) {
    return reinterpret_cast<FakeObject*>(const_cast<T*>(p));
  }
};

}  // namespace data_test
