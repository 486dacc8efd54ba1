#pragma once
// GEN_FX: shakes, rocks or spins items for a while with a generated wave.
// The wave's shape (peak, run time, damping per cycle, number of cycles,
// sine or triangle, one-sided or not) is a record of the action-effect
// table; the motion is an engine made by name: "wiggle_lr", "wiggle_ud",
// "wiggle_x1", "wiggle_x2" and "wiggle_random" move the items around their
// home positions, "jiggle" rocks their rotation and "spinner" turns them
// through full turns once the wave has kicked them.
//
// The items are not clickable while the effect runs and get their active
// flag back at the end. A second effect on an item that a running one
// already moves takes the first one's home values, so the item always ends
// where it stood before any effect.

#include <string>
#include <vector>

#include "core/meta_factory.h"
#include "core/vec.h"
#include "hom/play/action/hom_action.h"

namespace hom {

struct ActionEffectInfo;
class HOMActionFactory;

// One animated item and the values it goes back to.
struct GenFXTarget {
  HOMItem* item = nullptr;
  math::Vec2 homePosition;
  float homeRotation = 0.0f;
  float homeScale = 1.0f;
  float homeAlpha = 1.0f;
  bool wasActive = true;
};

class HOMActionFXEngine {
 public:
  explicit HOMActionFXEngine(ActionEffectInfo* effect) : info(effect) {}
  virtual ~HOMActionFXEngine() = default;
  HOMActionFXEngine(const HOMActionFXEngine&) = delete;
  HOMActionFXEngine& operator=(const HOMActionFXEngine&) = delete;

  // Moves the item for this frame's wave value.
  virtual void Apply(GenFXTarget& target, float value, float dt) = 0;
  virtual bool IsHalfWave() const { return false; }
  virtual bool IsLinear() const { return false; }
  virtual bool IsSingleCycle() const { return false; }
  // Still needs frames after the run time is over.
  virtual bool IsBusy() const { return false; }
  // True when the engine supplies its own value.
  virtual bool ComputeValue(float& value, const math::Counter& timer) const {
    (void)value;
    (void)timer;
    return false;
  }
  virtual bool RestoresPosition() const { return false; }
  virtual bool RestoresRotation() const { return false; }
  virtual bool RestoresScale() const { return false; }
  virtual bool RestoresAlpha() const { return false; }
  // The run time is over; the engine may stop needing frames.
  virtual void OnRunTimeOver() {}

  ActionEffectInfo* info;
};

// The engines by name; filled on first use.
class HOMActionFXEngineFactory : public num::MetaFactory1<HOMActionFXEngine, ActionEffectInfo*> {
 public:
  static HOMActionFXEngineFactory& Instance();

 private:
  HOMActionFXEngineFactory();
};

class HOMActionFXWiggle : public HOMActionFXEngine {
 public:
  HOMActionFXWiggle(ActionEffectInfo* effect, const math::Vec2& dir) : HOMActionFXEngine(effect), direction(dir) {}
  void Apply(GenFXTarget& target, float value, float dt) override;
  bool RestoresPosition() const override { return true; }
  math::Vec2 direction;
};

class HOMActionFXJiggle : public HOMActionFXEngine {
 public:
  using HOMActionFXEngine::HOMActionFXEngine;
  void Apply(GenFXTarget& target, float value, float dt) override;
  bool RestoresRotation() const override { return true; }
};

// Waits for the wave's first kick, then turns at the wave's peak speed and,
// once the wave has died down below a tenth of its peak, winds down and
// stops at the next full turn.
class HOMActionFXSpinner : public HOMActionFXEngine {
 public:
  using HOMActionFXEngine::HOMActionFXEngine;
  void Apply(GenFXTarget& target, float value, float dt) override;
  bool IsHalfWave() const override { return true; }
  bool IsBusy() const override { return waiting || spinning; }
  bool RestoresRotation() const override { return true; }
  // A wave that never kicked (a peak of 0) lets the effect end with its run
  // time instead of keeping its items unclickable for ever.
  void OnRunTimeOver() override {
    if (waiting) waiting = false;
  }

  float peak = 0.0f;
  float speed = 0.0f;
  float direction = 1.0f;
  float angle = 0.0f;
  bool waiting = true;
  bool spinning = false;
};

class HOMActionGenFX : public HOMAction {
 public:
  HOMActionGenFX(HOMItem* target, ActionInfo* row, HOMRoom* owner);
  ~HOMActionGenFX() override;

  void Run() override;
  void Update(float dt) override;
  void OnFinish() override;
  bool IsDone() const override;

  // The wave's value at the timer's present progress.
  float WaveValue() const;
  const std::vector<GenFXTarget*>& Targets() const { return targets; }
  HOMActionFXEngine* Engine() const { return engine; }

  // The effects now running, oldest first.
  static const std::vector<HOMActionGenFX*>& Running();

  ActionEffectInfo* effectInfo = nullptr;
  HOMActionFXEngine* engine = nullptr;
  std::vector<GenFXTarget*> targets;

 private:
  void AddTarget(HOMItem* target);
  void DropItem(HOMItem* gone);
  void LeaveRunning();
  static void ItemGone(HOMItem* gone, void* owner, intptr_t value);
};

void RegisterGenFXAction(HOMActionFactory& factory);

}  // namespace hom
