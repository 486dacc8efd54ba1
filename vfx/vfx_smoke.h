#pragma once
// Drifting smoke or mist made of large soft pictures. A puff shows numbered
// variants of one picture ("mist_1", "mist_2", ...: a sprite-set entry of
// that name, else "effects/mist_N.png"), cross-fading from each to the next
// over a random interval while both slowly spin and the puff drifts; after
// its number of changes it fades out and is finished. A generator spawns
// puffs at a fixed interval at a point or in an area and removes the
// finished ones; owners derive from it and replace NewSmoke to shape each
// puff.
//
// Besides its own drift a puff moves with the wind of the active scene
// environment (the unified environment registry), times its wind factor.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

namespace vfx {

class Smoke {
 public:
  static constexpr const char* kNameFormat = "%s_%i";
  static constexpr const char* kFileFormat = "effects/%s_%i.png";

  Smoke();
  virtual ~Smoke();
  Smoke(const Smoke&) = delete;
  Smoke& operator=(const Smoke&) = delete;

  virtual void Update(float dt);
  virtual void Render(const math::Vec2& view, float scale);
  virtual void RenderDebug(const math::Vec2& /*view*/, float /*scale*/) {}
  // A new sideways drift in -0.05..0.05 screen widths per second.
  virtual void RandomiseDrift();
  // The base name, and the first picture chosen.
  virtual void SetImageBase(const std::string& name);

  // r > 0: both pictures spin at random rates up to r degrees per second;
  // otherwise they stop where they stand.
  void SetSpin(float range);
  // The next picture fades in and the shown one out (the last change only
  // fades out); finished once no change is left.
  void NextImage();

  bool IsFinished() const { return finished; }
  const ui::UISprite& GetCurrent() const { return current; }
  const ui::UISprite& GetPrevious() const { return previous; }

  std::string imageBase;
  math::Counter changeTimer;
  int32_t variants = 5;
  ui::UISprite current;
  ui::UISprite previous;
  math::Vec2 imageSize;
  float scale = 1.0f;
  int32_t lastVariant = -1;
  float previousRotation = 0.0f;
  float currentRotation = 0.0f;
  bool spinning = true;
  bool randomStartAngle = true;
  float previousSpin = 0.0f;
  float currentSpin = 0.0f;
  math::Vec2 velocity;
  float spinRange = 30.0f;
  float minInterval = 2.0f;
  float maxInterval = 4.0f;
  // -1: unlimited.
  int32_t changesLeft = -1;
  math::Vec2 position;
  math::Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  float alpha = 1.0f;
  bool finished = false;
  // Clear: the picture's centre stands 0.4 of its height above the position.
  bool centred = false;
  // How much of the environment's wind moves the puff.
  float windFactor = 1.0f;
};

class SmokeGenerator {
 public:
  SmokeGenerator() = default;
  virtual ~SmokeGenerator();
  SmokeGenerator(const SmokeGenerator&) = delete;
  SmokeGenerator& operator=(const SmokeGenerator&) = delete;

  virtual void Update(float dt);
  virtual void Render(const math::Vec2& view, float scale);
  virtual void RenderDebug(const math::Vec2& /*view*/, float /*scale*/) {}
  // A new puff, owned by the caller.
  virtual Smoke* NewSmoke() { return new Smoke; }

  void Configure(float interval, int32_t changes, const std::string& baseName, int32_t variantCount);

  const std::vector<std::unique_ptr<Smoke>>& GetPuffs() const { return puffs; }

  std::vector<std::unique_ptr<Smoke>> puffs;
  std::string imageBase = "mist";
  int32_t changesPerPuff = 5;
  int32_t variantsPerPuff = 4;
  math::Counter spawnTimer{0.4f, 0.4f};
  math::Vec2 spawnPosition;
  math::Vec2 spawnArea;
  float puffAlpha = 1.0f;
  bool randomArea = false;
  bool spawning = true;
};

}  // namespace vfx
