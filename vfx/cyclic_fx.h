#pragma once
// A fixed pool of sprite particles visited in turn: at a fixed rate the
// next slot gets a turn, and a slot whose particle has died is handed to
// the owner's spawn rule, which fills it in. Live particles move, age, spin
// and are drawn with one texture as turned quads whose colour follows four
// baked curves (red, green, blue, alpha) over each particle's life. The
// base of the snow layers and of the particle cutscenes' groups: they give
// the spawn rule and may replace the motion; turns, drawing and colours
// stay here.
//
// Positions and sizes are fractions of the virtual screen, times seconds.
// Every record is allocated when the pool is sized; a frame allocates
// nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "core/counter.h"
#include "core/easing.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

namespace vfx {

struct CyclicParticle {
  float x = 0.0f;
  float y = 0.0f;
  float vx = 0.0f;
  float vy = 0.0f;
  // The frame timer's total time at the spawn; the base never reads it.
  float birthTime = 0.0f;
  // Seconds of sprite animation played over the particle's life.
  float animationSpan = 0.0f;
  float angle = 0.0f;  // degrees
  float spin = 0.0f;   // degrees per second
  // Dead while the remaining time is below 0.
  math::Counter life{0.0f, -1.0f};
  float scaleX = 1.0f;
  float scaleY = 1.0f;

  bool IsAlive() const { return life.remaining >= 0.0f; }
};

class CyclicFX {
 public:
  using SpawnCallback = void (*)(CyclicParticle& particle, CyclicFX* effect, void* user);

  // The batch is drawn before the scratch array would pass this many.
  static constexpr int32_t kBatchVertices = 20000;
  // The most slots a pool holds: about what one frame can move and draw
  // beside the rest of a scene. A larger count is cut to this; the owners
  // that read counts from files say so with the file and the field.
  static constexpr int32_t kMaxCount = 4096;
  // The most particles the pools of one effect hold together (the layers
  // of one snow, the groups of one particle cutscene).
  static constexpr int32_t kMaxEffectCount = 8192;

  // A count above kMaxCount is cut to it.
  explicit CyclicFX(int32_t slotCount);
  // Virtual, so that an owner may delete any kind through this base.
  virtual ~CyclicFX();
  CyclicFX(const CyclicFX&) = delete;
  CyclicFX& operator=(const CyclicFX&) = delete;

  // The particle picture, whole; the size at scale 1 becomes its size.
  virtual void SetImage(const std::string& name);
  virtual void Reset() {}
  // The default motion: age, gravity down, velocity, spin.
  virtual void Update(float dt);
  virtual void Render(const math::Vec2& view, float scale);
  virtual void RenderDebug(const math::Vec2& /*view*/, float /*scale*/) {}
  virtual void SetOffset(const math::Vec2& offset);

  // A new count kills every particle; the same count keeps them. A count
  // above kMaxCount is cut to it.
  void SetParticleCount(int32_t n);
  // The spawning turns for dt: a dead slot visited goes to the spawn rule.
  void Emit(float dt);

  void SetColourKey(const math::Easing* easing, float r, float g, float b, float a, float time);
  void BakeColourCurves();
  void ResetColourCurves();
  void SetColourCurves(const math::Vec4& start, const math::Vec4& middle, const math::Vec4& end);
  // The packed colour of the curves at life progress p.
  uint32_t ColourAt(float p) const;

  int32_t GetCount() const { return count; }
  CyclicParticle* GetParticles() const { return particles.get(); }
  int32_t GetLiveCount() const { return liveCount; }
  const math::Vec2& GetSpriteSize() const { return spriteSize; }
  const ui::UISprite& GetSprite() const { return sprite; }
  const math::Vec2& GetOffset() const { return offset; }
  const math::Vec2& GetViewMin() const { return viewMin; }
  const math::Vec2& GetViewMax() const { return viewMax; }

  SpawnCallback spawnCallback = nullptr;
  void* userValue = nullptr;
  bool additive = false;
  math::Vec2 gravity;
  float particleLife = 1.0f;
  float accumulator = 0.0f;
  float emissionPeriod = 1.0f;
  int32_t nextSlot = 0;

 protected:
  math::Vec2 offset;
  ui::UISprite sprite;
  math::Vec2 spriteSize;
  math::ValueCurve curves[4];
  std::unique_ptr<CyclicParticle[]> particles;
  int32_t count = 0;
  int32_t liveCount = 0;
  math::Vec2 viewMin{0.0f, 0.0f};
  math::Vec2 viewMax{1.0f, 1.0f};
};

}  // namespace vfx
