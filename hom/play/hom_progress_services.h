#pragma once
// What rooms, items and actions ask of the inventory, journal, map, story
// and progress (hom/progress), which rank above them: the current inventory
// and its entries, the held item, the journal and its screen, the story
// overlay, the chapter, checkpoint and goal managers, the tutorial runner,
// the letterbox bars and the active hint. One table of calls, owned here and
// installed by the framework's composition root (hom/root); its own answers
// are those of the absent subsystem (no inventory, nothing held, no journal,
// no tutorial). Code that needs a further service adds it here; an object of the
// subsystem that play holds for a while answers through a small interface
// of its own beside this table, as hom/audio/hom_sound_owners.h does.

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMOverlay;

// What the callers read of one inventory entry.
struct InventoryEntryView {
  const ItemInfo* info = nullptr;
  int32_t count = 0;
  int32_t useCount = 0;
  // Hidden while its item flies to the inventory.
  bool hidden = false;
  bool IsContainer() const;
};

// An inventory item that a hint may show used on a room item, with the two
// hint points of its slot.
struct InventoryHintView {
  const ItemInfo* info = nullptr;
  math::Vec2 pointA{0.0f, 0.0f};
  math::Vec2 pointB{0.0f, 0.0f};
};

class HOMProgressServices : public HOMHooks<HOMProgressServices> {
 public:
  // The current inventory ticks.
  virtual void TickInventory(float dt) { (void)dt; }
  // A room was left: the current inventory undoes a temporary removal and
  // lays its slots out again.
  virtual void ResetInventorySlots() {}
  // The goal manager evaluates the goals again.
  virtual void UpdateGoals() {}
  // A story overlay for the room set up with its three texts, fading out at
  // its end when asked; null without the story screens. The caller queues
  // it with the popup manager.
  virtual HOMOverlay* CreateStory(HOMRoom* room, const std::string& first, const std::string& second,
                                  const std::string& third, bool fadeOut) {
    (void)room;
    (void)first;
    (void)second;
    (void)third;
    (void)fadeOut;
    return nullptr;
  }

  // ---- the current inventory (each call does nothing without one)

  virtual bool HasInventory() { return false; }
  // The entry of the item, by name; false when there is none.
  virtual bool FindInventoryEntry(const std::string& name, InventoryEntryView* out) {
    (void)name;
    (void)out;
    return false;
  }
  // The current inventory's entries, in their order; none without an
  // inventory.
  virtual void InventoryEntries(std::vector<InventoryEntryView>& out) { (void)out; }
  virtual bool InventoryCanAdd(const std::string& name) {
    (void)name;
    return false;
  }
  // Adds count of the item; flag: announce it as found.
  virtual void InventoryAddItem(const std::string& name, bool flag, int32_t count) {
    (void)name;
    (void)flag;
    (void)count;
  }
  // Uses the entry once; false when refused or missing.
  virtual bool InventoryUseItem(const std::string& name, bool wholeStack, bool useUp) {
    (void)name;
    (void)wholeStack;
    (void)useUp;
    return false;
  }
  virtual bool InventoryUseItemTemporarily(const std::string& name, bool flag) {
    (void)name;
    (void)flag;
    return false;
  }
  virtual void InventoryShowItem(const std::string& name) { (void)name; }
  virtual void InventoryRelayout() {}
  virtual void InventoryRefresh(bool now, bool later) {
    (void)now;
    (void)later;
  }
  // +1 opened, -1 closed, 0 nothing happened.
  virtual int32_t InventoryToggleContainer(const std::string& name) {
    (void)name;
    return 0;
  }
  // The held item goes into the container; false when refused.
  virtual bool InventoryPutIntoContainer(const ItemInfo* item, const std::string& container) {
    (void)item;
    (void)container;
    return false;
  }
  // The inventory's combined and combine-failed events.
  virtual void InventoryFireCombined(const ItemInfo* item, bool failed) {
    (void)item;
    (void)failed;
  }
  // The entry of the slot under the point; false when there is none.
  virtual bool InventoryEntryAt(const math::Vec2& point, InventoryEntryView* out) {
    (void)point;
    (void)out;
    return false;
  }
  // An item transition carries an item into the inventory, or concerns this
  // one (null: any).
  virtual bool InventoryTransitionRuns(const ItemInfo* item) {
    (void)item;
    return false;
  }

  // Hints may point at inventory items usable on the room's items; and the
  // inventory items that would combine with the item.
  virtual bool UsesInventoryHints(HOMRoom* room) {
    (void)room;
    return false;
  }
  virtual void FindUsableInventoryItems(HOMItem* item, std::vector<InventoryHintView>& out) {
    (void)item;
    (void)out;
  }

  // ---- the running tutorial's current step points at an item or a widget

  virtual void TutorialPointAtItem(HOMItem* item) { (void)item; }
  virtual void TutorialPointAtWidget(ui::UIWidget* widget) { (void)widget; }

  // ---- the held item

  virtual const ItemInfo* HeldItem() { return nullptr; }
  virtual void PickUpHeldItem(const ItemInfo* item) { (void)item; }
  // returnIt: back into the inventory; animate: the way back shows.
  virtual void ReleaseHeldItem(bool returnIt, bool animate) {
    (void)returnIt;
    (void)animate;
  }
  // The room's item under the point for a click (hover false) or a hover,
  // the interaction queue's running item first.
  virtual HOMItem* HeldHitTest(const math::Vec2& point, HOMRoom* room, bool hover, bool heldMode);

  // ---- the journal

  virtual bool JournalOn() { return false; }
  // The number of unlocked entries of the page the entry went to (read or
  // not); -1 when it went to none.
  virtual int32_t AddJournalEntry(const std::string& entry, const std::string& text, bool flag) {
    (void)entry;
    (void)text;
    (void)flag;
    return -1;
  }
  virtual bool OpenJournalScreen(const std::string& page, int32_t index) {
    (void)page;
    (void)index;
    return false;
  }
};

inline HOMProgressServices& Progress() { return HOMProgressServices::Get(); }

}  // namespace hom
