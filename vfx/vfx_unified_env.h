#pragma once
// The wind of a scene. "infos/unified_environment.lua" lists named
// environment sets, each a sequence of gusts that rise, hold, die away and
// are followed by a pause. The registry keeps one environment instance per
// name (a room, a menu scene), runs the active one once per frame, and is
// the one place every consumer reads the wind from: the particle force
// "unienv" (through part2d::UnifiedEnvironment, which the registry installs
// itself as while it lives), the snow and the smoke.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/unified_environment.h"
#include "core/counter.h"
#include "core/named_set.h"
#include "core/state_data.h"
#include "core/vec.h"

namespace vfx {

// One gust as the file describes it; times in seconds.
struct VFXUniEnvForceInfo {
  float forceX = 0.0f;
  float forceY = 0.0f;
  float attackTimeMin = 0.0f;
  float attackTimeMax = 0.0f;
  float sustainTimeMin = 0.0f;
  float sustainTimeMax = 0.0f;
  float decayTimeMin = 0.0f;
  float decayTimeMax = 0.0f;
  float pauseTimeMin = 0.0f;
  float pauseTimeMax = 0.0f;
  // Kept from the file; nothing reads it.
  float gravity = 1.0f;
};

// A named sequence of gusts, in file order; never empty.
struct VFXUniEnvSet {
  std::string name;
  std::vector<std::unique_ptr<VFXUniEnvForceInfo>> infos;
};

// The sets of "infos/unified_environment.lua" (table "UnifiedEnvironment"),
// names without regard to case. Entries of one name, wherever they stand,
// add their gusts to the set of the first.
class VFXUniEnvData : public script::StateDataAbstract<VFXUniEnvSet> {
 public:
  static constexpr const char* kFile = "infos/unified_environment.lua";
  static constexpr const char* kTable = "UnifiedEnvironment";

  // Reads the file at once.
  explicit VFXUniEnvData(const std::string& file = kFile);
  void ReadEntry(const script::LuaObject& entry) override;

  // The process-wide table, read on first use.
  static VFXUniEnvData& Instance();
  // Whether the process-wide table has been read (the loading screen counts
  // the read as one of its steps).
  static bool IsLoaded();
};

class VFXEnvForce {
 public:
  explicit VFXEnvForce(const VFXUniEnvForceInfo* forceInfo) : info(forceInfo) {}
  virtual ~VFXEnvForce();
  VFXEnvForce(const VFXEnvForce&) = delete;
  VFXEnvForce& operator=(const VFXEnvForce&) = delete;

  virtual bool Start() = 0;
  virtual void Update(float dt) = 0;
  virtual void GetForce(math::Vec2& out) const = 0;
  // Jumps to a random point of the force's life.
  virtual void RandomStart() {}
  // Whether the force replaces what the forces before it summed.
  virtual bool IsAbsolute() const { return false; }

  const VFXUniEnvForceInfo* info;
  bool finished = false;
};

// One gust: rise over the attack, hold over the sustain, fall over the decay.
class VFXEnvForceWind : public VFXEnvForce {
 public:
  using VFXEnvForce::VFXEnvForce;

  // Draws the three phase lengths; a phase whose range is empty or not
  // positive is skipped. False without info.
  bool Start() override;
  void Update(float dt) override;
  void GetForce(math::Vec2& out) const override { out = force; }
  // Part-way through the rise or (on an odd draw) the hold.
  void RandomStart() override;

  math::Vec2 force;
  math::Counter attack;
  math::Counter sustain;
  math::Counter decay;
};

class VFXUnifiedEnvironment : public part2d::UnifiedEnvironment {
 public:
  class EnvironmentInst {
   public:
    EnvironmentInst();
    ~EnvironmentInst();
    EnvironmentInst(const EnvironmentInst&) = delete;
    EnvironmentInst& operator=(const EnvironmentInst&) = delete;

    // No gusts, no set, calm, gravity straight down.
    void Reset();

    std::string name;
    math::Vec2 force;
    math::Vec2 gravity;
    bool override = false;
    std::vector<std::unique_ptr<VFXEnvForce>> forces;
    const VFXUniEnvSet* data = nullptr;
    int32_t index = -1;
    math::Counter pause{0.0f, 0.0f};
  };

  // The process-wide registry, made on first use.
  static VFXUnifiedEnvironment& Instance();
  // False once the registry is being destroyed at exit: teardown code asks
  // before removing its instance.
  static bool IsAlive();

  VFXUnifiedEnvironment();
  ~VFXUnifiedEnvironment() override;
  VFXUnifiedEnvironment(const VFXUnifiedEnvironment&) = delete;
  VFXUnifiedEnvironment& operator=(const VFXUnifiedEnvironment&) = delete;

  // Makes the named instance active, creating it with the set when it does
  // not exist (false, nothing active, when the set is unknown). With reset
  // an existing instance starts again from its set; with start a new or
  // reset instance begins at a random gust part-way through.
  bool Activate(const std::string& instanceName, const std::string& setName, bool reset, bool start);
  void Remove(const std::string& instanceName);
  void RemoveAll();
  void Update(float dt);
  // The active instance's force and gravity.y; false without one.
  bool GetForce(math::Vec2* force, float* gravity) const;
  // Freezes the active instance (or lets it go on) with the given force and
  // gravity while frozen; the active instance, or null.
  EnvironmentInst* Override(bool on, const math::Vec2* force, const math::Vec2* gravity);
  // A new gust from the info in the active instance; null when it cannot
  // start or nothing is active.
  VFXEnvForce* AddForce(const VFXUniEnvForceInfo* info, bool random);

  bool GetActiveForce(math::Vec2& force, math::Vec2& gravity) const override;

  EnvironmentInst* GetActive() const { return active_; }
  EnvironmentInst* Find(const std::string& instanceName) const { return instances_.Find(instanceName); }
  int Count() const { return instances_.Count(); }
  // The sets the instances are made from; the process-wide table unless a
  // test gives its own (null: back to the process-wide one).
  void SetData(VFXUniEnvData* data) { data_ = data; }

 private:
  VFXUniEnvData& Data() const { return data_ ? *data_ : VFXUniEnvData::Instance(); }

  // Owning, case folded, duplicates not reported.
  num::NamedSet<EnvironmentInst*> instances_{true, true, false};
  EnvironmentInst* active_ = nullptr;
  VFXUniEnvData* data_ = nullptr;
};

}  // namespace vfx
