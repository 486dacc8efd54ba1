#pragma once
// Falling snow over a room, a cutscene or a menu: an ordered list of layers
// (the first at the back), each a cyclic particle effect of flakes of one
// picture that fall at a speed proportional to their size, drift with the
// wind, spin, and come back at once from an edge when they leave the view.
// Smaller flakes are drawn darker, so near and far layers read apart.
//
// The wind the flakes follow is the scene's environment (the unified
// environment registry) whenever one is active; the snow's own gusts,
// shaped by SetWind, blow only where no environment is.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "vfx/cyclic_fx.h"

namespace vfx {

class VFXSnowWind {
 public:
  VFXSnowWind() = default;
  virtual ~VFXSnowWind() = default;

  // The wind of the active environment, else the snow's own gusts: each
  // of random length about the gust period, turned at random from the
  // direction, rising over its first tenth and falling over its last.
  virtual void Update(float dt);
  // Strengths from the vector's length, direction from its direction; the
  // next update starts a new gust.
  void SetDirection(const math::Vec2& v);
  // Whether the last update took the environment's wind.
  bool FromEnvironment() const { return fromEnvironment_; }

  math::Counter gustTimer{0.0f, -1.0f};
  math::Vec2 direction;
  float angleRandomness = 0.2f;  // a fraction of 180 degrees
  float gustPeriod = 8.0f;
  float baseStrength = 0.0f;
  float gustStrength = 0.5f;
  float strengthRandomness = 0.1f;
  math::Vec2 gustDirection;
  float currentStrength = 0.0f;
  // What the flakes read.
  math::Vec2 output;

 private:
  bool fromEnvironment_ = false;
};

class VFXSnowPart : public CyclicFX {
 public:
  VFXSnowPart(const std::string& imageName, int32_t flakeCount);

  // The flake scales (a, b) in either order, each kept in 0.3..1, and the
  // layer's grey from their middle.
  void SetSizeRange(const math::Vec2& range);
  // Every slot gets a flake anywhere on the screen, each counted live at
  // once; later flakes enter from the edges.
  void Prefill();
  void Update(float dt) override;

  // The spawn rule of the layer's flakes.
  static void SpawnFlake(CyclicParticle& p, CyclicFX* effect, void* user);

  std::string imageName;
  math::Vec2 sizeRange{1.0f, 1.0f};
  // Screen heights per second at scale 1.
  float fallSpeed = 1.0f;
  bool firstFill = true;
  // While set, a flake that leaves the window comes back at once from an
  // edge; cleared (the owning snow has stopped emitting), it is gone, so a
  // stopped snow ends within one fall across the window.
  bool recycle = true;
  // The owning snow's wind; not owned.
  VFXSnowWind* wind = nullptr;
  // The grey every flake of the layer is drawn in.
  float grey = 1.0f;
};

// The flake count a file's layer gets: the count asked for (the default
// count already put in for one below 1), held to a layer's most
// (CyclicFX::kMaxCount) and to what the snow's layers before it (held
// flakes) leave of CyclicFX::kMaxEffectCount. A count cut is logged with
// where (the file, element and layer) and the field's name; 0 means no room
// is left and the layer is left out.
int32_t BoundFlakeCount(int32_t asked, int32_t held, const std::string& where, const char* field);

class VFXSnow {
 public:
  VFXSnow() = default;
  virtual ~VFXSnow();
  VFXSnow(const VFXSnow&) = delete;
  VFXSnow& operator=(const VFXSnow&) = delete;

  virtual void Update(float dt);
  virtual void Render(const math::Vec2& view, float scale);

  // Kept in 0..1 and given to every layer.
  void SetSpeed(float value);
  // A layer of the picture (nothing for an empty name); a count below 1
  // takes the default count. Filled at once while prefill is set.
  VFXSnowPart* AddLayer(const std::string& imageName, int32_t count, const math::Vec2& sizeRange);
  void SetWind(const math::Vec2& v) { wind.SetDirection(v); }
  // False while emitting; then true once no layer has a live flake (the
  // flakes of a prefilled layer are live before its first update).
  bool IsFinished() const;
  // The flake slots of every layer.
  int32_t GetFlakeCount() const;
  void RemoveLayer(int32_t index);

  const std::vector<std::unique_ptr<VFXSnowPart>>& GetLayers() const { return layers; }
  float GetSpeed() const { return speed; }

  std::vector<std::unique_ptr<VFXSnowPart>> layers;
  VFXSnowWind wind;
  int32_t defaultFlakeCount = 10;
  bool emitting = true;
  bool prefill = true;

 private:
  float speed = 1.0f;
};

}  // namespace vfx
