#pragma once
// What the framework's core asks of the minigame framework (hom/minigame),
// which ranks above it: its built-in kinds, its drag-session registry and a
// minigame's standing instruction. See hom_hooks.h.

#include <string>

#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMMinigameHooks : public HOMHooks<HOMMinigameHooks> {
 public:
  // The minigame overlay animations (built-in kinds of the registration).
  virtual void RegisterOverlayAnimations() {}
  // The drag-session registry is made ready, and released at shut-down.
  virtual void PrepareDragSessions() {}
  virtual void ReleaseDragSessions() {}
  // When the minigame has a room and a record that asks for a standing
  // instruction: the room and the record's instruction text.
  virtual bool MinigameInstruction(HOMMinigameBase* minigame, HOMRoom*& room, std::string& text) {
    (void)minigame;
    (void)room;
    (void)text;
    return false;
  }
};

}  // namespace hom
