#pragma once
// One emitter of a particle system: a fixed pool of particles with its
// emission settings, sprite, colour ramp, forces and death rule. Particles
// are born at the group's generation rate or by the system's spawn calls,
// moved and aged under the forces, and drawn as textured strips stretched
// along their motion, coloured from a 256-entry table over their life.
//
// Units: positions, sizes and speeds are fractions of the virtual screen
// (x of its width, y of its height); times are seconds.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/scripthelper.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

class WriteLua;

namespace part2d {

class Part2DSystem;
class P2DForce;
class PartDie;

struct Particle {
  Particle();

  math::Vec2 position;
  math::Vec2 direction;  // unit length
  float speed = 0.0f;    // along the direction; a sphere bounce makes it negative
  math::Vec2 size;       // x across the motion, y along it
  math::Vec2 sizeChange;
  bool alive = false;
  bool dying = false;
  math::Counter life;
  float AnimTime = 0.0f;
};

// Hands a position or a size of a group or force to the system's screen
// adaption; true when it changed something.
using RescaleFn = bool (*)(math::Vec2* position, math::Vec2* size, Part2DSystem* system);
using SpawnCallback = void (*)(Particle* particle, void* user);

// What is left of time once the whole intervals in it are taken away, as
// subtracting interval while time exceeds it would leave it (in (0,
// interval] for time above interval), in one step whatever their number.
float DropWholeIntervals(float time, float interval);

class Part2DGroup {
 public:
  static constexpr int32_t kColourTableSize = 256;
  // A batch flushes once it would not hold one more strip.
  static constexpr int32_t kBatchVertexLimit = 20000;
  // The most particle slots a group holds: a file asking for more gets
  // these. Every live particle is moved and drawn each frame, and a frame
  // of the running game draws a few thousand beside the rest of a scene.
  static constexpr int32_t kMaxCapacity = 4096;
  // The shortest generation interval a file may give, in seconds: a group
  // at this rate already refills itself whenever it emits.
  static constexpr float kMinGenRate = 1e-6f;

  explicit Part2DGroup(Part2DSystem* owner);
  ~Part2DGroup();
  Part2DGroup(const Part2DGroup&) = delete;
  Part2DGroup& operator=(const Part2DGroup&) = delete;

  bool Read(const script::LuaObject& table, RescaleFn rescale, Part2DSystem* value);
  bool Write(WriteLua& writer) const;
  void CopyFrom(const Part2DGroup& source);
  // Capacities above kMaxCapacity are cut to it, those below 0 raised to 0.
  void SetCapacity(int32_t capacity);
  void SetImage(const std::string& imageName);
  void BuildColorTable();

  // With several, every whole interval accumulated is a birth attempt; once
  // the group is full the intervals still due are dropped (they would find
  // no free slot), so one call never makes more than capacity births.
  bool Emit(const math::Vec2& point, float dt, const math::Vec2& area, bool several);
  bool TickGeneration(float dt);
  bool Update(float dt);
  bool Render(const math::Vec2& viewOrigin, float scale);
  bool DrawDebug(const math::Vec2& viewOrigin, float scale);

  Particle* SpawnParticle(const math::Vec2& position);
  Particle* SpawnWithVelocity(const math::Vec2& position, const math::Vec2& velocity);
  Particle* FindFreeSlot();
  void SetVelocity(Particle& particle, const math::Vec2& velocity) const;
  math::Vec2 RandomVelocity() const;
  void KillAll();

  P2DForce* ReadForce(const script::LuaObject& table);
  void RemoveForce(P2DForce* force);
  // Appends a force made elsewhere (the force factory, the editor).
  void AddForce(std::unique_ptr<P2DForce> force);

  void SetSpawnCallback(SpawnCallback callback, void* user) {
    spawnCallback_ = callback;
    spawnUser_ = user;
  }
  bool HasSprite() const { return sprite_.HasImage(); }
  ui::UISprite& GetSprite() { return sprite_; }
  Part2DSystem* GetOwner() const { return owner_; }
  Particle* GetParticles() { return particles_.get(); }
  const Particle* GetParticles() const { return particles_.get(); }
  int32_t GetCapacity() const { return capacity_; }
  int32_t GetLiveCount() const { return liveCount_; }
  int32_t GetSearchIndex() const { return searchIndex_; }
  const std::vector<std::unique_ptr<P2DForce>>& GetForces() const { return forces_; }
  const PartDie* GetDeathRule() const { return deathRule_.get(); }
  // Replaces the death rule (the particle editor's choice); null removes it.
  void SetDeathRule(std::unique_ptr<PartDie> rule);
  const uint32_t* GetColorTable() const { return colourTable_; }
  const std::string& GetName() const { return name_; }
  const std::string& GetImageName() const { return imageName_; }

  // Settings, as read from the group table.
  math::Vec2 fuzzyBirth;
  math::Vec2 sizeFromMin;
  math::Vec2 sizeFromMax;
  math::Vec2 sizeToMin{0.1f, 0.01f};
  math::Vec2 sizeToMax{0.1f, 0.01f};
  math::Vec2 minSpeed;
  math::Vec2 maxSpeed;
  float minSpeedMag = -1.0f;
  math::Vec2 lifespan{0.4f, 1.0f};
  math::Vec2 offset;
  bool additive = false;
  bool lockRect = true;
  bool lockSize = false;
  bool renderDebug = false;
  bool isSecondary = false;
  bool fuzzyLife = false;
  int32_t triggerIndex = -1;
  float stretchSpeed = 0.0f;
  std::vector<math::Vec4> colourKeys;
  float genRate = 0.016666668f;
  float genTime = 0.0f;

 private:
  // The particle file this group was read from, for messages.
  const std::string& FileName() const;

  SpawnCallback spawnCallback_ = nullptr;
  void* spawnUser_ = nullptr;
  Part2DSystem* owner_;
  std::unique_ptr<Particle[]> particles_;
  int32_t capacity_ = 0;
  int32_t liveCount_ = 0;
  int32_t searchIndex_ = 0;
  std::vector<std::unique_ptr<P2DForce>> forces_;
  std::string imageName_;
  ui::UISprite sprite_;
  uint32_t colourTable_[kColourTableSize];
  std::unique_ptr<PartDie> deathRule_;
  std::string name_;
};

}  // namespace part2d
