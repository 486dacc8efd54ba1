#pragma once
// What rooms, items and actions ask of the in-game state (hom/state), which
// ranks above everything it drives: the current in-game state, its current
// room, whether it is busy, its pending requests, its debug and sparkle
// switches, its hint request and its room changes. One table of calls, owned
// here and installed by the framework's composition root (hom/root); its own
// answers are those of a game with no in-game state (none is current).

#include <cstdint>
#include <string>

#include "core/vec.h"
#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"

namespace hom {

struct GlobalHintInfo;

class HOMStateServices : public HOMHooks<HOMStateServices> {
 public:
  // The current in-game state, or null.
  virtual HOMGameState* CurrentState() { return nullptr; }
  // The current room of the in-game state, or null.
  virtual HOMRoom* CurrentRoomOf(HOMGameState* state) {
    (void)state;
    return nullptr;
  }
  // The state's item-debug switch and debug-draw mask.
  virtual bool IsItemDebugOn(HOMGameState* state) {
    (void)state;
    return false;
  }
  virtual uint32_t DebugDrawMask(HOMGameState* state) {
    (void)state;
    return 0;
  }
  // Idle sparkles: whether the state allows them, and the request that
  // sparkles a random item of its current room.
  virtual bool AllowsIdleSparkle(HOMGameState* state) {
    (void)state;
    return false;
  }
  virtual void SparkleIdle(HOMGameState* state) { (void)state; }
  // A pending request is counted, or the state is busy.
  virtual bool HasPendingRequest(HOMGameState* state) {
    (void)state;
    return false;
  }
  virtual bool IsBusy(HOMGameState* state) {
    (void)state;
    return false;
  }
  // Whether the state may draw the room this frame: false only for its own
  // room while what stands open over it hides the whole scene, so that the
  // room's pictures drawn ahead of its frame can wait.
  virtual bool ShowsRoom(HOMGameState* state, const HOMRoom* room) {
    (void)state;
    (void)room;
    return true;
  }
  // The state is on its way to another room (a room change asked for, or
  // its transition running).
  virtual bool IsSwitchingRooms(HOMGameState* state) {
    (void)state;
    return false;
  }
  // The state's switch for the item-usability watcher (false for states
  // that play cutscenes or videos).
  virtual bool WatchesItemUsability(HOMGameState* state) {
    (void)state;
    return false;
  }
  // A hint request of the player is being answered (rooms then prefer the
  // hint texts meant for it).
  virtual bool IsHintInProgress() { return false; }
  // The global hint the state picks now (its hint button's next global
  // hint), or null.
  virtual const GlobalHintInfo* PickGlobalHint(HOMGameState* state) {
    (void)state;
    return nullptr;
  }
  // The hints a minigame passes on to the state: its checkpoint hint for
  // the pointer, and its global hint shown in the room; true when given.
  virtual bool ShowCheckpointHint(HOMGameState* state, int32_t pointer) {
    (void)state;
    (void)pointer;
    return false;
  }
  virtual bool ShowGlobalHint(HOMGameState* state, int32_t pointer, HOMRoom* room) {
    (void)state;
    (void)pointer;
    (void)room;
    return false;
  }
  // The state is the game flow's current state.
  virtual bool IsCurrentScreen(HOMGameState* state) {
    (void)state;
    return false;
  }
  // The state's view of the screen: a screen point shows the room point
  // point / zoom + position.
  virtual void GetView(HOMGameState* state, math::Vec2& position, float& zoom) {
    (void)state;
    position = math::Vec2{0.0f, 0.0f};
    zoom = 1.0f;
  }
  // Whether the state lets an achievement notification show now.
  virtual bool CanShowAchievement(HOMGameState* state) {
    (void)state;
    return true;
  }
  // The video state of the play-video action: loads the video its text names
  // ("name" or "name[kind]") into it (false when it did not load), records
  // the state it goes back to, and gives its game-flow name.
  virtual bool LoadVideo(HOMVideoState* state, const std::string& video) {
    (void)state;
    (void)video;
    return false;
  }
  virtual void SetVideoReturnState(HOMVideoState* state, const std::string& name) {
    (void)state;
    (void)name;
  }
  virtual std::string VideoStateName(HOMVideoState* state) {
    (void)state;
    return std::string();
  }
  // The room change of the in-game state: after the delay (-1: none), with
  // every popup closed at once when asked.
  virtual void SetEntryRoom(HOMGameState* state, const std::string& name, float delay, bool closePopups) {
    (void)state;
    (void)name;
    (void)delay;
    (void)closePopups;
  }
  // The state loads the named room at once; false when it could not.
  virtual bool ChangeRoomNow(HOMGameState* state, const std::string& name) {
    (void)state;
    (void)name;
    return false;
  }
  // Whether the in-game state's running tutorial blocks navigation.
  virtual bool TutorialBlocksNavigation(HOMGameState* state) {
    (void)state;
    return false;
  }
  // The profile's active sub-game has just changed for a chapter.
  virtual void ProfileModeChanged(HOMGameState* state) { (void)state; }
};

}  // namespace hom
