#pragma once
// What the framework's core and design tables ask of the room objects, their
// state machines and their save data (hom/play), which rank above them. See
// hom_hooks.h.

#include <cstdint>
#include <string>

#include "base/file_io.h"
#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"
#include "res/vfs.h"

namespace hom {

class HOMItemHooks : public HOMHooks<HOMItemHooks> {
 public:
  // ---- room objects

  // The object's name.
  virtual std::string ItemName(const HOMItem* item) {
    (void)item;
    return std::string();
  }
  // The object's record in the item table, or null.
  virtual const ItemInfo* ItemRecordOf(const HOMItem* item) {
    (void)item;
    return nullptr;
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
  virtual void SetItemActive(HOMItem* item, bool on) {
    (void)item;
    (void)on;
  }
  // Each switch as the object's own operation sets it: the value stored,
  // then the change recorded in the item save data.
  virtual void EnableItemHinting(HOMItem* item, bool on) {
    (void)item;
    (void)on;
  }
  virtual void EnableItemSparkling(HOMItem* item, bool on) {
    (void)item;
    (void)on;
  }
  virtual void EnableItemGlowing(HOMItem* item, bool on) {
    (void)item;
    (void)on;
  }
  // The object's glow off, with an empty effect name.
  virtual void SetItemGlowOff(HOMItem* item) { (void)item; }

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

  // ---- a profile's item save data: made, written, read and deleted here
  // only where the items are present; a missing object writes and reads
  // nothing.

  virtual HOMItemSaveData* NewItemSaveData() { return nullptr; }
  virtual void Delete(HOMItemSaveData* data) { (void)data; }
  virtual bool Write(HOMItemSaveData* data, util::AbstractFile& file) {
    (void)data;
    (void)file;
    return true;
  }
  virtual bool Read(HOMItemSaveData* data, vfs::FileBuffer& buffer) {
    (void)data;
    (void)buffer;
    return true;
  }
};

}  // namespace hom
