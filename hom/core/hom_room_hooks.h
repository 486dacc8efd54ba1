#pragma once
// What the framework's core and design tables ask of the rooms (hom/play),
// which rank above them: the minigame save registry, the room cache, a
// room's items and its message and hint-text displays. See hom_hooks.h.

#include <cstdint>
#include <string>
#include <string_view>

#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMRoomHooks : public HOMHooks<HOMRoomHooks> {
 public:
  // The minigame save registry takes a saved-state kind by name.
  virtual void RegisterSaveKind(const std::string& kind) { (void)kind; }
  // The room cache loads its room-link data.
  virtual void PreloadRoomLinks() {}
  // The top room of the current game state, or null.
  virtual HOMRoom* TopRoom() { return nullptr; }
  // The room is the top room, the top room's linked room, or lies below it
  // in the room cache's stack of the same game state.
  virtual bool IsOwnerVisible(const HOMRoom* room) {
    (void)room;
    return false;
  }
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
  // The room's hint-text display.
  virtual void ShowRoomHintText(HOMRoom* room, const std::string& text, float seconds, bool replace) {
    (void)room;
    (void)text;
    (void)seconds;
    (void)replace;
  }
};

}  // namespace hom
