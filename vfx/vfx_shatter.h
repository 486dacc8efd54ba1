#pragma once
// The shatter effect: a picture cut into a grid of shards that, on command,
// blow apart from an impact point, each with its own speed, spin and
// lifetime, falling under gravity, optionally fading, and gone when its life
// ends; an optional particle system travels with the debris. Found-item
// transitions and the room's "shatter" effect give it an item's sprite, a
// cut and a screen position, call Explode once, then Update and Render
// every frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

struct ScreenVertex;

namespace part2d {
class Part2DSystem;
}

namespace vfx {

// The picture the shards are cut from.
class VFXShatterElement {
 public:
  VFXShatterElement() = default;
  virtual ~VFXShatterElement();
  VFXShatterElement(const VFXShatterElement&) = delete;
  VFXShatterElement& operator=(const VFXShatterElement&) = delete;

  virtual void Update(float dt) = 0;
  // Draws a triangle list of the shards' vertices.
  virtual void Draw(ScreenVertex* vertices, int32_t count) = 0;
  // Virtual-screen fractions.
  virtual math::Vec2 GetSize() const = 0;

  std::string name;
};

// A copy of a UI sprite: its image, size and texture rectangle.
class VFXShatterSprite : public VFXShatterElement {
 public:
  explicit VFXShatterSprite(const ui::UISprite& source);
  void Update(float dt) override;
  void Draw(ScreenVertex* vertices, int32_t count) override;
  math::Vec2 GetSize() const override { return sprite.size; }

  ui::UISprite sprite;
};

struct ShatterShard {
  math::Vec2 centre;  // from the picture's top-left corner
  math::Vec2 size;
  math::Vec2 corners[4];  // of the last draw
  math::Vec2 uv[4];       // 0..1 of the picture, one per corner
  int32_t cornerCount = 4;
  math::Vec2 velocity;
  float angle = 0.0f;  // degrees
  float spin = 0.0f;   // degrees a second
  math::Counter life;
  int32_t half = 0;  // triangles: 0 upper-left, 1 lower-right
  bool alive = false;
};

class VFXShatterFXBase {
 public:
  // A draw is sent before the shared vertices would pass this many.
  static constexpr int32_t kBatchVertices = 20000;

  using ExplodeHook = void (*)(ShatterShard& shard, int32_t index, VFXShatterFXBase& effect, void* user);
  using UpdateHook = void (*)(ShatterShard& shard, float dt, VFXShatterFXBase& effect, void* user);

  explicit VFXShatterFXBase(bool fadeOut);
  virtual ~VFXShatterFXBase();
  VFXShatterFXBase(const VFXShatterFXBase&) = delete;
  VFXShatterFXBase& operator=(const VFXShatterFXBase&) = delete;

  virtual int32_t TrianglesPerShard() const = 0;
  // Fills the shards for the cut; false when there are none.
  virtual bool BuildShards() = 0;
  virtual void UpdateShard(ShatterShard& shard, float dt);
  virtual void DrawShard(ShatterShard& shard, const math::Vec2& origin, float scale, uint32_t shardColour,
                         ScreenVertex* vertices, int32_t& count) = 0;

  // Takes the element and cuts it anew: the shards lie unmoved, unexploded.
  void SetSource(std::unique_ptr<VFXShatterElement> element, uint32_t columnCount, uint32_t rowCount);
  void SetSprite(const ui::UISprite& sprite, uint32_t columnCount, uint32_t rowCount);
  // The particle file that travels with the debris ("" for none).
  void SetParticles(const std::string& file);
  // Once per cut: every shard flies away from the impact (an offset from the
  // picture's centre) with a speed, lifetime and spin drawn between bounds.
  void Explode(const math::Vec2& speedRange, const math::Vec2& lifeRange, const math::Vec2& spinRange,
               const math::Vec2& impact);
  void Update(float dt);
  void Render(const math::Vec2& origin, float scale);

  // The effect's colour, faded over the shard's life when fading is on.
  uint32_t ShardColour(const ShatterShard& shard) const;

  const std::vector<ShatterShard>& Shards() const { return shards; }
  std::vector<ShatterShard>& Shards() { return shards; }
  int32_t GetLiveCount() const { return liveCount; }
  bool IsReady() const { return ready; }
  bool IsExploded() const { return exploded; }
  bool IsFinished() const { return exploded && liveCount == 0; }
  VFXShatterElement* GetSource() const { return source.get(); }
  part2d::Part2DSystem* GetParticles() const { return particles; }

  bool particlesBehind = false;
  // The picture's top-left corner on screen.
  math::Vec2 position{0.0f, 0.0f};
  math::Vec2 gravity{0.0f, 1.0f};
  uint32_t colour = 0xFFFFFFFFu;
  float fadeStart = 0.0f;
  float fadeRate = 1.0f;
  bool fade;
  ExplodeHook explodeHook = nullptr;
  void* explodeUser = nullptr;
  UpdateHook updateHook = nullptr;
  void* updateUser = nullptr;

 protected:
  std::unique_ptr<VFXShatterElement> source;
  std::vector<ShatterShard> shards;
  uint32_t columns = 0;
  uint32_t rows = 0;
  part2d::Part2DSystem* particles = nullptr;
  int32_t liveCount = 0;
  bool ready = false;
  bool exploded = false;

  // Turns the corners about the centre (by the shard's angle) and writes
  // the listed corners as vertices.
  void EmitCorners(const ShatterShard& shard, const int32_t* order, int32_t n, uint32_t shardColour,
                   const math::Vec2& origin, ScreenVertex* vertices, int32_t& count) const;

 private:
  // The shards still alive, picked from for the particles' trail.
  std::vector<int32_t> aliveScratch_;
};

// One rectangular shard per cell.
class VFXShatterRectFX : public VFXShatterFXBase {
 public:
  using VFXShatterFXBase::VFXShatterFXBase;
  int32_t TrianglesPerShard() const override { return 2; }
  bool BuildShards() override;
  void DrawShard(ShatterShard& shard, const math::Vec2& origin, float scale, uint32_t shardColour,
                 ScreenVertex* vertices, int32_t& count) override;
};

// Two triangular shards per cell.
class VFXShatterTriFX : public VFXShatterFXBase {
 public:
  using VFXShatterFXBase::VFXShatterFXBase;
  int32_t TrianglesPerShard() const override { return 1; }
  bool BuildShards() override;
  void DrawShard(ShatterShard& shard, const math::Vec2& origin, float scale, uint32_t shardColour,
                 ScreenVertex* vertices, int32_t& count) override;
};

}  // namespace vfx
