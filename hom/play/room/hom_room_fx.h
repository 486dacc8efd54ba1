#pragma once
// The base of the room-wide effects (water, blur, lighting, snow, shake,
// zoom ...): the room keeps its running effects newest last, ticks and draws
// them, and asks each how it treats the room under it. The kinds themselves
// belong to the room effects, which rank above the rooms and register their
// kinds here by name.

#include <cstdint>
#include <string>

#include "core/named_set.h"
#include "core/vec.h"
#include "hom/core/hom_types.h"

namespace hom {

// The surface of the room effect "water": an item disturbs it where the
// player points and draws it at its layer.
class HOMWater {
 public:
  virtual ~HOMWater() = default;
  // Seconds between two disturbances by the pointer.
  virtual float GetInterval() const { return 0.25f; }
  // strength 1 from the pointer, 0 from passing creatures.
  virtual void Disturb(bool buttonDown, const math::Vec2& position, float strength) = 0;
  virtual void Draw(const math::Vec2& offset, float scale) = 0;

  int32_t layer = 0;
  // Where the water lies, in fractions of the screen: its item's row. A wave
  // is only ever started inside it, so a press on the sky over a pond does
  // not ripple the sky.
  math::Vec2 areaPosition{0.0f, 0.0f};
  math::Vec2 areaSize{1.0f, 1.0f};
  bool Covers(const math::Vec2& point) const {
    return point.x >= areaPosition.x && point.y >= areaPosition.y && point.x <= areaPosition.x + areaSize.x &&
           point.y <= areaPosition.y + areaSize.y;
  }
};

class HOMRoomFX {
 public:
  explicit HOMRoomFX(HOMRoom* room) : room_(room) {}
  virtual ~HOMRoomFX() = default;
  HOMRoomFX(const HOMRoomFX&) = delete;
  HOMRoomFX& operator=(const HOMRoomFX&) = delete;

  // Reads the parameters and builds the effect; finished set here means it
  // could not start.
  virtual void OnStart() {}
  // Called before the room deletes a finished effect.
  virtual void OnStop() {}
  // Asks the effect to finish; the base flags it finished at once, kinds
  // that fade out start their fade instead.
  virtual void End() { finished = true; }
  virtual void Tick(float dt) { (void)dt; }
  virtual void Render(const math::Vec2& offset, float scale) {
    (void)offset;
    (void)scale;
  }
  // Gives back the pictures the effect keeps between frames, when the room
  // gives back its own; the next frame makes them anew.
  virtual void ReleasePictures() {}
  // Whether the older effects still run and draw.
  virtual bool ShowsEffectsBelow() const { return true; }
  // Whether the room's items are drawn under the effect.
  virtual bool DrawsRoomUnder() const { return true; }
  // Whether the room stands still while the effect runs.
  virtual bool PausesRoom() const { return false; }
  // A light (or dark) laid over the whole room: an effect that shows part of
  // the room itself is drawn under it, or it would shine in a dark room.
  virtual bool LightsRoom() const { return false; }
  // Whether the effect draws part of the room, to be drawn under its light.
  virtual bool DrawsUnderLight() const { return false; }
  // Something touched the surface at the point (room coordinates), landing
  // or leaving; only an effect with water answers, true when it rippled.
  virtual bool DisturbWater(const math::Vec2& position, bool leaving) {
    (void)position;
    (void)leaving;
    return false;
  }

  // The water surface of a water effect; null for every other kind.
  virtual HOMWater* GetWater() { return nullptr; }
  // The engine object the effect runs (its blur, light scene, snow, story
  // overlay, water), by which the room finds it; null when it runs none.
  virtual const void* GetEffectObject() const { return nullptr; }

  HOMRoom* GetRoom() const { return room_; }

  bool enabled = true;
  bool finished = false;
  // The kind's name, and the parameters given in brackets after it.
  std::string name;
  std::string param;
  HOMItem* target = nullptr;

 private:
  HOMRoom* room_;
};

// The room-effect kinds by name.
class HOMRoomFXFactory {
 public:
  using Maker = HOMRoomFX* (*)(HOMRoom* room);
  static HOMRoomFXFactory& Instance();
  // The first registration of a name wins.
  bool Register(const std::string& name, Maker maker);
  // Puts `maker` in place of the name's kind (registering it when not held)
  // and answers the maker it replaced, null when none: a stand-in kind can
  // be installed for a while and the real one given back.
  Maker Swap(const std::string& name, Maker maker);
  // A new effect of the kind for the room, or null for a kind not held.
  HOMRoomFX* Create(const std::string& name, HOMRoom* room) const;

 private:
  struct Kind {
    Maker maker;
  };
  num::NamedSet<Kind*> kinds_{true, true, false};
};

}  // namespace hom
