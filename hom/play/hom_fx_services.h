#pragma once
// What rooms, items and actions ask of the transitions, room effects and
// environment (hom/fx), which rank above them: the item-transition manager,
// the video and teleport-hint overlays, the animated-sprite behaviours, the
// effect factory, room-wide effects and the water, the video-sync runner
// and the light and gear mechanisms. One table of calls, owned here and
// installed by the framework's composition root (hom/root); its own answers
// are those of the absent subsystem (no transition runs or starts, no effect
// is made). Kinds made by name (room effects, behaviours) register in
// registries of their own; the base of the named effects lives beside this
// table, so that play holds and drives effects whose kinds live above it.

#include <cstdint>
#include <string>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"

namespace tutorial {
struct TutorialInfo;
}

namespace hom {

struct ChapterInfo;
struct EffectInfo;
struct RoomInfo;
class HOMOverlay;

// A named visual effect made from a record of the effect table: sparkles
// on a hinted item, particles on an outline, a floating text, a clip. The
// effect manager (hom/fx) makes, owns, ticks and draws the ones it lists;
// items, actions and minigames may keep one themselves and drive it with
// Start, Tick and Render until it reports finished. Positions are fractions
// of the virtual screen.
class HOMEffect {
 public:
  HOMEffect() = default;
  HOMEffect(const HOMEffect&) = delete;
  HOMEffect& operator=(const HOMEffect&) = delete;
  // Deletes the record when the effect owns it.
  virtual ~HOMEffect();

  // Plays the record's "OnActivate" sound, and "ActiveLoop" when the kind
  // has one; a kind loads what it draws here and may finish at once.
  virtual void Start();
  // Plays the record's "OnDeactivate" sound.
  virtual void OnStop();
  virtual void Restart();
  // Finishes at the next tick (a kind may let what it shows die out).
  virtual void Expire();
  // As Expire here; kinds clear what they show at once.
  virtual void Kill();
  // An untimed effect does not run its counter in the base tick.
  virtual bool IsUntimed() const { return false; }
  virtual bool HasActiveLoop() const { return true; }
  // Follows the owner item, widget or the pointer, then runs the counter;
  // once it has run out the effect is stopped and finished.
  virtual void Tick(float dt);
  // The view offset is taken from positions, the result scaled.
  virtual void Render(const math::Vec2& offset, float scale) {
    (void)offset;
    (void)scale;
  }

  // What holders ask in their own words.
  bool IsRunning() const { return !finished; }
  // Follows the widget from now on (no item).
  void AttachWidget(ui::UIWidget* widget);
  // At once (Kill), or letting it fade out (Expire).
  void Stop(bool now);
  // An effect that ends by itself after its duration; a drag effect must
  // last as long as the drag.
  bool HasLimitedDuration() const { return !IsUntimed(); }

  const EffectInfo* record = nullptr;
  // At most one of the two is set.
  HOMItem* ownerItem = nullptr;
  ui::UIWidget* targetWidget = nullptr;
  math::Counter counter{1.0f, 1.0f};
  // Top-left corner of the area it covers.
  math::Vec2 position{0.0f, 0.0f};
  // The record's offset in screen fractions.
  math::Vec2 offset{0.0f, 0.0f};
  // The area's size, or a second point for a free-standing effect.
  math::Vec2 target{0.0f, 0.0f};
  // The manager lists effects by it, highest first.
  int32_t layer = -1;
  std::string parameters;
  bool followOwner = false;
  bool followMouse = false;
  bool finished = false;
  bool ownsRecord = false;
  // An effect item keeps it from drawing while the item is hidden.
  bool hidden = false;

 private:
  // An "ActiveLoop" was asked for with this effect as its owner.
  bool holdsLoop_ = false;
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
  // The message box of a tutorial step in the named panel ("tutorial" or
  // "tutorial_over"), which the caller adds to the popup manager; null when
  // there is no such panel (the step then uses the engine's box).
  virtual HOMOverlay* CreateTutorialOverlay(tutorial::TutorialInfo* record, const std::string& panel) {
    (void)record;
    (void)panel;
    return nullptr;
  }
  // The chapter manager's card for a chapter, which the caller queues with
  // the popup manager; null when there is no such card (the chapter then
  // goes on at once).
  virtual HOMOverlay* CreateChapterOverlay(ChapterInfo* chapter) {
    (void)chapter;
    return nullptr;
  }
  // The story-summary popup shows the summary record of the name (a skipped
  // story or video); false when it does not.
  virtual bool ShowStorySummary(const std::string& name) {
    (void)name;
    return false;
  }
};

}  // namespace hom
