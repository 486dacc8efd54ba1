#pragma once
// What the room asks of its neighbours in the play layer that come after
// it: the item registry and item save data (items), and the action lists,
// triggers, sequences and action buffers (actions). One table of calls; its
// own answers are those of the absent neighbours (nothing is recorded, no
// action runs). Each neighbour installs its answers where it is built.

#include <string>

#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMRoomCalls : public HOMHooks<HOMRoomCalls> {
 public:
  // ---- the item registry and the item save data
  // The registry forgets every record of the room.
  virtual void ForgetRoom(HOMRoom* room) { (void)room; }
  // The removed-item event, for an item the room took out of its draw list.
  virtual void FireItemRemoved(HOMItem* item) { (void)item; }
  // The item save data notes a deleted item.
  virtual void NoteItemDeleted(HOMItem* item) { (void)item; }

  // ---- actions
  // Runs an action list in the room now (the item, when named, is the
  // default target).
  virtual void RunActionList(HOMRoom* room, const std::string& actions, const std::string& item) {
    (void)room;
    (void)actions;
    (void)item;
  }
  // The action-trigger manager evaluates the room's triggers.
  virtual void EvaluateTriggers(HOMRoom* room, bool force, bool active) {
    (void)room;
    (void)force;
    (void)active;
  }
  // The action-buffer registry hands the buffer named after the room to it
  // as deferred actions and drops it.
  virtual void FlushActionBuffer(HOMRoom* room) { (void)room; }
};

}  // namespace hom
