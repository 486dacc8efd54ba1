#pragma once
// What the room asks of its neighbours in the play layer that come after
// it: the action triggers and sequences. One table of calls; its
// own answers are those of the absent neighbours (nothing is recorded, no
// action runs). Each neighbour installs its answers where it is built.
// Script functions are the room's own work and start in every table.

#include <string>

#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMRoomCalls : public HOMHooks<HOMRoomCalls> {
 public:
  // ---- actions
  // The action-trigger manager evaluates the room's triggers.
  virtual void EvaluateTriggers(HOMRoom* room, bool force, bool active) {
    (void)room;
    (void)force;
    (void)active;
  }
  // ---- sequences
  // The room's running sequences tick; the finished ones go.
  virtual void TickSequences(HOMRoom* room, float dt) {
    (void)room;
    (void)dt;
  }
  // The sequences interrupted when the player last left the room go on.
  virtual void RestoreSequences(HOMRoom* room) { (void)room; }
  // The room unloads: its sequences are remembered and go.
  virtual void DestroySequences(HOMRoom* room) { (void)room; }
  // ---- scripts
  // The script function starts on the room for the target; volatile: the
  // running function is not saved with the room.
  virtual void StartScriptFunction(HOMRoom* room, const std::string& call, HOMItem* target, bool isVolatile);
  // A running sequence whose step is not passive keeps the room busy.
  virtual bool HasBusySequence(const HOMRoom* room) {
    (void)room;
    return false;
  }
  // The room runs a sequence, whatever its step.
  virtual bool HasRunningSequence(const HOMRoom* room) {
    (void)room;
    return false;
  }
};

}  // namespace hom
