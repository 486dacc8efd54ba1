#pragma once
// What rooms, items and actions ask of the transitions, room effects and
// environment (hom/fx), which rank above them: the item-transition manager,
// the video and teleport-hint overlays, the animated-sprite behaviours, the
// effect factory, room-wide effects and the water, the video-sync runner
// and the light and gear mechanisms. One table of calls, owned here and
// installed by the framework's composition root (hom/root); its own answers
// are those of the absent subsystem (no transition runs or starts, no effect
// is made). Kinds made by name (room effects, behaviours) register in
// registries of their own; an effect that play holds answers through a small
// interface beside this table, as hom/audio/hom_sound_owners.h does.

#include <cstdint>
#include <string>

#include "core/vec.h"
#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"

namespace hom {

struct RoomInfo;
class HOMOverlay;

// An effect of the effect registry as its holders see it: it runs until it
// ends by itself or its holder releases it through the registry; one made
// over a widget follows that widget.
class HOMEffect {
 public:
  virtual ~HOMEffect() = default;
  virtual bool IsRunning() const = 0;
  virtual void AttachWidget(ui::UIWidget* widget) = 0;

  // What an effect item drives of the effect it hosts (made by
  // CreateItemEffect, owned by the item): started once, ticked and drawn
  // every frame at position and size until it reports finished.
  virtual void Start() {}
  virtual void Tick(float dt) { (void)dt; }
  virtual void Render(const math::Vec2& offset, float zoom) {
    (void)offset;
    (void)zoom;
  }
  // At once, or letting it fade out (it then finishes by itself).
  virtual void Stop(bool now) { (void)now; }
  // An effect that ends by itself after its duration; a drag effect must
  // last as long as the drag.
  virtual bool HasLimitedDuration() const { return false; }

  math::Vec2 position{0.0f, 0.0f};
  math::Vec2 size{0.0f, 0.0f};
  int32_t layer = 0;
  bool finished = false;
  bool hidden = false;
  // The holder moves it to the pointer every frame.
  bool followCursor = false;
};

class HOMFxServices : public HOMHooks<HOMFxServices> {
 public:
  // The effect registry makes the named effect at a rectangle of the screen
  // (null when it has no such effect), and takes it back.
  virtual HOMEffect* CreateEffectByName(const std::string& name, const math::Vec2& position,
                                        const math::Vec2& size) {
    (void)name;
    (void)position;
    (void)size;
    return nullptr;
  }
  virtual void ReleaseEffect(HOMEffect* effect) { (void)effect; }
  // A new effect of the name (with its parameters, "name[param]") at a
  // rectangle of the room, owned by the caller, or null when the effect
  // data hold no such effect; owner is the item it plays for, if any.
  virtual HOMEffect* CreateItemEffect(const std::string& name, const math::Vec2& position, const math::Vec2& size,
                                      int32_t layer, HOMItem* owner) {
    (void)name;
    (void)position;
    (void)size;
    (void)layer;
    (void)owner;
    return nullptr;
  }
  // The item-transition manager stops and removes the room's transitions.
  virtual void StopItemTransitions(HOMRoom* room) { (void)room; }
  // Starts the found-item transition its text names (kind[params];
  // empty: the policy's default) for a room item, else for the record;
  // count items go to the inventory. False when none starts.
  virtual bool StartItemTransition(const std::string& spec, const ItemInfo* info, HOMItem* item, HOMRoom* room,
                                   int32_t count) {
    (void)spec;
    (void)info;
    (void)item;
    (void)room;
    (void)count;
    return false;
  }
  // A transition carries an item into the inventory, or concerns this
  // record (null: any going to the inventory).
  virtual bool ItemTransitionRuns(const ItemInfo* info) {
    (void)info;
    return false;
  }
  // The wind-environment registry starts or stops the room's environment.
  virtual void StartEnvironment(const RoomInfo* room, const std::string& name, bool restart) {
    (void)room;
    (void)name;
    (void)restart;
  }
  virtual void StopEnvironment(const RoomInfo* room) { (void)room; }
  // A video overlay ("video") with the video loaded through the wrapper,
  // given the room (may be null); null (nothing left over) when the video
  // does not load. The caller queues it with the popup manager.
  virtual HOMOverlay* CreateVideoOverlay(const std::string& video, const std::string& wrapper, HOMRoom* room) {
    (void)video;
    (void)wrapper;
    (void)room;
    return nullptr;
  }
  // The teleport-hint screen takes a list of room[item,...] entries
  // separated by "," ";" "|" and announces the first room whose items still
  // apply; false when none applies or there is no such screen.
  virtual bool RequestTeleportHint(const std::string& list) {
    (void)list;
    return false;
  }
};

}  // namespace hom
