#pragma once
// Falling drops: one at a time, at a steady rhythm, from a source point to a
// target point, each optionally animated and trailing particles, each ended
// by a splash (an image at the target and a burst of particles). Dripping
// water, falling sparks or pebbles. The drops are pooled: a slot stays in
// the pool after its splash and is used again.
//
// The drop keys ("VFXName", "DropSprite", "SplashSprite", "DropPart",
// "SplashPart", "From", "To", "WiggleZone", "Acceleration", "Frequency" for
// the period, "RandomDelay") are those of "infos/vfx_drops.lua" and of the
// drops element of background scenes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/scripthelper.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"
#include "vfx/sfx_set.h"

class WriteLua;

namespace part2d {
class Part2DSystem;
}

namespace vfx {

// One pooled drop.
struct DropSlot {
  DropSlot();
  ~DropSlot();
  DropSlot(const DropSlot&) = delete;
  DropSlot& operator=(const DropSlot&) = delete;

  math::Vec2 position;
  math::Vec2 start;
  math::Vec2 target;
  math::Vec2 direction;
  float speed = 0.0f;
  float acceleration = 0.0f;
  float animationTime = 0.0f;
  // A copy of the splash particles, made with the slot; none without them.
  std::unique_ptr<part2d::Part2DSystem> particles;
  math::Counter splashTimer;
  uint8_t splashing = 0;
  uint8_t active = 0;
};

class VFXDrops : public SFXSet {
 public:
  static constexpr const char* kDefaultName = "VFXDrop";
  // SetSources tops the pool up to this many slots.
  static constexpr size_t kInitialSlots = 10;
  // A batch of quads is drawn before the shared scratch array would pass
  // this many vertices.
  static constexpr int32_t kBatchVertices = 19999;
  // The shortest period between two drops, in seconds: a hundred drops a
  // second. A shorter one (a file's "Frequency") is raised to it; the log
  // line of a file's names it as written here.
  static constexpr float kMinPeriod = 0.01f;
  // The most drops falling or splashing at once: the pool never grows past
  // it, and a drop due while every slot is busy waits for a free one.
  static constexpr int32_t kMaxDrops = 128;

  VFXDrops();
  ~VFXDrops() override;

  void Render(const math::Vec2& origin, float scale) override;
  void Update(float dt) override;

  // Reads the drop keys of the table. source names the file (and element)
  // in the log lines of values cut to their bounds ("Drops " and the kind's
  // name without it).
  void Read(const script::LuaObject& table, const std::string& source = std::string());
  void Write(WriteLua& writer);
  void SetSources(const std::string& dropImage, const std::string& splashImage, const std::string& dropParticles,
                  const std::string& splashParticles);
  // Acceleration and period change only when above 0; a period below
  // kMinPeriod becomes kMinPeriod.
  void SetPath(const math::Vec2& newTo, const math::Vec2& newFrom, float newAcceleration, float newPeriod);
  void CopyFrom(const VFXDrops& other);
  // Every drop stops at once (the images were let go).
  void DeactivateAll();
  void GetBounds(math::Vec2& minimum, math::Vec2& maximum) const;
  void DrawDebug(const math::Vec2& view);
  // A slot for a drop: the first inactive one, or a new one at the end.
  size_t AcquireSlot(bool activate);
  void ReleaseSlot(size_t index);

  const std::vector<std::unique_ptr<DropSlot>>& GetPool() const { return pool; }
  int32_t GetActiveCount() const { return activeCount; }

  math::Vec2 from;
  math::Vec2 to;
  math::Vec2 direction{0.0f, 1.0f};
  math::Vec2 wiggle;
  float acceleration = 0.0f;
  float period = 0.0f;
  float spawnTimer = 0.0f;
  float randomDelay = 0.0f;
  float currentDelay = 0.0f;
  ui::UISprite dropSprite;
  ui::UISprite splashSprite;
  std::string dropParticlesName;
  std::string splashParticlesName;
  std::string name;
  std::unique_ptr<part2d::Part2DSystem> dropParticles;
  std::unique_ptr<part2d::Part2DSystem> splashTemplate;
  math::Vec2 dropSize;
  math::Vec2 splashSize;
  std::vector<std::unique_ptr<DropSlot>> pool;
  int32_t activeCount = 0;
  // The file (and element) of the keys, for the log: "Scene X, element 'Y'".
  std::string where;

 private:
  struct Entry {
    float x;
    float y;
    float time;
  };
  void DrawSpriteList(std::vector<Entry>& list, ui::UISprite& sprite);

  std::vector<Entry> dropList_;
  std::vector<Entry> splashList_;
  // The pool was found full once (logged once).
  bool fullLogged_ = false;
};

}  // namespace vfx
