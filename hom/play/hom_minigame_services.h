#pragma once
// What rooms, items and actions ask of the minigames (hom/minigame), which
// rank above them: the registry of open minigames and its events, the
// minigame overlay and holder that open a minigame by name above a room, a
// minigame's item states, clicks, leave and reset answers, the drag-session
// registry and the hidden-object minigame's hint targets. One table of calls,
// owned here and installed by the framework's composition root (hom/root);
// its own answers are those of the absent subsystem (no minigame is open,
// none opens). Code that needs a further service adds it here; an open minigame
// answers through a small interface of its own beside this table, as
// hom/audio/hom_sound_owners.h does. The saved-state records of the minigame
// kinds, whose capture and apply read a live minigame, are made with the
// kinds (hom/minigame) and register by kind name with the rooms' minigame
// save registry, as widget kinds and save blocks do.

#include <cstdint>
#include <string>

#include "core/vec.h"
#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMLayout;
struct MinigameInfo;

class HOMMinigameServices : public HOMHooks<HOMMinigameServices> {
 public:
  // Opens the named minigame in an overlay above the room (next: the
  // minigame after it; sourceItem: for the minigame already open); false
  // when it cannot open.
  virtual bool StartMinigame(HOMRoom* room, const std::string& name, const std::string& next,
                             const std::string& sourceItem) {
    (void)room;
    (void)name;
    (void)next;
    (void)sourceItem;
    return false;
  }
  // An interaction record's minigame: a name with an optional tag in square
  // brackets. The minigame of that name, when open and willing, is closed
  // instead; otherwise the open minigames of the tag are asked to leave
  // (one refusing opens nothing) and the name opens above the room, keeping
  // the tag. False when nothing opened or closed.
  virtual bool OpenInteraction(HOMRoom* room, const std::string& minigame) {
    (void)room;
    (void)minigame;
    return false;
  }
  // Asks the minigame (named, or the one of the item's room or the room) to
  // close; force closes it even when it would refuse. False when none is
  // open.
  virtual bool CloseMinigame(HOMRoom* room, HOMItem* item, const std::string& name, bool force) {
    (void)room;
    (void)item;
    (void)name;
    (void)force;
    return false;
  }
  // The room an open minigame plays in, or null; and the refresh of its
  // interface when the usability of its room's items changed.
  virtual HOMRoom* MinigameRoom(HOMMinigameBase* minigame) {
    (void)minigame;
    return nullptr;
  }
  virtual void RefreshMinigameUI(HOMMinigameBase* minigame) { (void)minigame; }
  // Watching the registry of open minigames: a minigame became active, or
  // it ended or was closed; the callback gets the minigame and the owner.
  // Unwatch drops every watch of the owner.
  using MinigameWatch = void (*)(HOMMinigameBase* minigame, void* owner, intptr_t value);
  virtual void WatchMinigames(void* owner, MinigameWatch activated, MinigameWatch gone) {
    (void)owner;
    (void)activated;
    (void)gone;
  }
  virtual void UnwatchMinigames(void* owner) { (void)owner; }
  // The drag-session registry: a session for one item (0 when none can be
  // made), its removal, and this frame's answer for a pointer (1 pressed, 2
  // drag began, 3 dragging, anything else released or nothing; -1 for an
  // unknown id) with the pointer's room position and the item concerned.
  // flags: 1 the raw pointer position, 4 pick up with a click and put down
  // with the next.
  virtual int32_t StartItemDragSession(HOMItem* item) {
    (void)item;
    return 0;
  }
  virtual void RemoveDragSession(int32_t id) { (void)id; }
  // Some drag session has a press or a drag going (the room view's touch
  // scroll stands still meanwhile).
  virtual bool AnyDragSessionActive() { return false; }
  virtual int32_t UpdateDragSession(int32_t id, math::Vec2& position, HOMItem*& item, int32_t flags,
                                    int32_t pointer) {
    (void)id;
    (void)position;
    (void)flags;
    (void)pointer;
    item = nullptr;
    return -1;
  }
  // How far a drag session has the item drawn from its place (the pointer's
  // move since its session last looked); false when no session drags it.
  virtual bool DragDelta(const HOMItem* item, math::Vec2& out) {
    (void)item;
    out = math::Vec2();
    return false;
  }
  // The layout of the minigame open on the room, or null.
  virtual HOMLayout* MinigameLayout(HOMRoom* room) {
    (void)room;
    return nullptr;
  }
  // The table record of the minigame on top of the open ones, or null.
  virtual const MinigameInfo* TopMinigameRecord() { return nullptr; }
  // Whether the minigames open over the room, from it down through each
  // one's parent room, let the player leave. commit: each that lets him is
  // asked to close; the first that refuses stops the walk (false).
  virtual bool LeaveMinigamesFrom(HOMRoom* room, bool commit) {
    (void)room;
    (void)commit;
    return true;
  }
};

}  // namespace hom
