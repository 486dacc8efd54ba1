#pragma once
// What the framework's core and design tables ask of the inventory, journal,
// map, story and progress (hom/progress), which rank above them: the
// checkpoint manager, the tutorial, the chapter manager, the current
// inventory and the held item, and the records a profile carries for them.
// See hom_hooks.h.

#include <cstdint>
#include <string>

#include "base/file_io.h"
#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"
#include "res/vfs.h"

namespace checkpoint {
class CheckpointManager;
}

namespace hom {

class HOMProgressHooks : public HOMHooks<HOMProgressHooks> {
 public:
  // ---- the policy object's stages

  virtual void EnsureCheckpointManager() {}
  virtual void InitCheckpointManager() {}
  // The tutorial condition and event kinds (built-in kinds of the
  // registration).
  virtual void RegisterTutorialKinds() {}
  // Released by the shut-down stage.
  virtual void ReleaseChapterState() {}

  // ---- progress

  // The framework's checkpoint manager, once the game has made it; null
  // before (the map tasks count no checkpoints then).
  virtual checkpoint::CheckpointManager* Checkpoints() { return nullptr; }
  // The chapter manager's running chapter is reset.
  virtual void ResetChapter() {}
  virtual void PostCheckpointEvent(const std::string& kind, const std::string& name) {
    (void)kind;
    (void)name;
  }
  // The chapter manager starts the chapter (false: it did not).
  virtual bool StartChapter(const std::string& name) {
    (void)name;
    return false;
  }
  // The checkpoint is reached (with its sub-group when it is a milestone).
  virtual bool SetCheckpoint(const std::string& name) {
    (void)name;
    return false;
  }
  // The same from a room, whose actions a reached checkpoint runs.
  virtual void PostRoomCheckpointEvent(const std::string& kind, const std::string& name, HOMRoom* room) {
    (void)room;
    PostCheckpointEvent(kind, name);
  }
  // The running tutorial step lets the item through.
  virtual bool TutorialAllowsItem(const HOMItem* item) {
    (void)item;
    return true;
  }
  // A framework tutorial runs.
  virtual bool TutorialRunning() { return false; }
  // The name of the running tutorial's current step (empty without one).
  virtual std::string TutorialStepName() { return {}; }
  // The running tutorial step lets the named thing through (true without a
  // tutorial).
  virtual bool TutorialAllowsName(const std::string& name) {
    (void)name;
    return true;
  }

  // ---- inventory and held item

  // The current inventory, or null.
  virtual HOMInventory* CurrentInventory() { return nullptr; }
  // How many of the item the current inventory holds; -1 without one.
  virtual int32_t InventoryCount(const ItemInfo* record) {
    (void)record;
    return -1;
  }
  // The inventory holds the item; with countAboveZero its count is above 0,
  // with fullSet a set item holds its full MaxQuantity.
  virtual bool InventoryHasItem(HOMInventory* inventory, const std::string& name, bool countAboveZero, bool fullSet) {
    (void)inventory;
    (void)name;
    (void)countAboveZero;
    (void)fullSet;
    return false;
  }
  // Watching the current inventory's two change events (an entry added or
  // removed, a count changed): the callback gets the owner; Unwatch drops
  // every watch of the owner.
  using InventoryWatch = void (*)(void* owner);
  virtual void WatchInventory(void* owner, InventoryWatch callback) {
    (void)owner;
    (void)callback;
  }
  virtual void UnwatchInventory(void* owner) { (void)owner; }
  // The item record held on the cursor, or null when nothing is held.
  virtual const ItemInfo* HeldItem() { return nullptr; }
  // The inventory part of the store's information dump, one line each.
  virtual void DumpInventory(HOMInventory* inventory) { (void)inventory; }

  // ---- the inventories and journals of a profile's sub-games. Objects only
  // exist where the subsystem that makes them is present, and it deletes
  // them too; each record has its own format, and a missing object writes
  // and reads nothing.

  virtual bool JournalFeatureOn() { return false; }
  virtual void Delete(HOMInventory* inventory) { (void)inventory; }
  virtual void Delete(HOMJournal* journal) { (void)journal; }
  virtual bool Write(HOMInventory* inventory, util::AbstractFile& file) {
    (void)inventory;
    (void)file;
    return true;
  }
  virtual bool Read(HOMInventory* inventory, vfs::FileBuffer& buffer) {
    (void)inventory;
    (void)buffer;
    return true;
  }
  virtual bool Write(HOMJournal* journal, util::AbstractFile& file) {
    (void)journal;
    (void)file;
    return true;
  }
  virtual bool Read(HOMJournal* journal, vfs::FileBuffer& buffer) {
    (void)journal;
    (void)buffer;
    return true;
  }
};

}  // namespace hom
