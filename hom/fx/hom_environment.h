#pragma once
// A room's environment: critters (leaves, fireflies, moths and the like)
// spawned at the view's edges or inside an area, pushed by wind and
// gravity, steered by movers and behaviours and drawn by the room items of
// the kind "environment", each one depth layer. Positions are in the view's
// normalised frame: 0..1 on both axes, y downward.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/param_set.h"
#include "core/vec.h"

namespace hom {

class HOMRoom;
class HOMEnvironment;
class HOMEnvCritter;
class HOMEnvCritterItem;
class HOMEnvCritterMover;
class HOMEnvCritterBehavior;

struct EnvironmentInfo {
  std::string name;
  float gravity = 1.0f;
  float friction = 0.0f;
  bool overrideEnv = false;
  std::vector<std::string> forces;
  std::vector<std::string> spawners;
};

struct EnvCritterInfo {
  enum SpawnEdge : int32_t { kBottom = 0, kTop, kLeft, kRight, kPoint };
  std::string name;
  std::string type;
  std::string image;
  std::string movement;
  float minSpawnPos = 0.0f;
  float maxSpawnPos = 1.0f;
  float mass = 1.0f;
  float speed = 1.0f;
  float maxSpeed = -1.0f;
  float rotateSpeed = 720.0f;
  int32_t groupId = -1;
  bool collideSelf = false;
  bool collideOther = false;
  bool activeLayerOnly = false;
  int32_t spawnPos = kBottom;
  std::vector<std::string> behaviors;
};

struct EnvLayerInfo {
  std::string name;
  std::string environment;
  std::vector<std::string> critters;
};

// One table of records read from its Lua file on first use; a test may
// give rows of its own.
template <class Record>
class EnvTable {
 public:
  const Record* Find(const std::string& name) const;
  void Add(const Record& record);
  void Clear() { rows_.clear(); }
  int Count() const { return static_cast<int>(rows_.size()); }
  bool loaded = false;

 private:
  std::vector<std::unique_ptr<Record>> rows_;
};

// "infos/environment.lua" ("Environment"), "infos/environment_critters.lua"
// ("EnvironmentCritters") and "infos/environment_layer.lua"
// ("EnvironmentLayer"), each read when first asked for.
struct EnvironmentData {
  static EnvTable<EnvironmentInfo>& Instance();
};
struct EnvCritterData {
  static EnvTable<EnvCritterInfo>& Instance();
};
struct EnvLayerData {
  static EnvTable<EnvLayerInfo>& Instance();
};

// The sum of the contributions of forces, movers and behaviours.
struct EnvForceAccumulator {
  enum Kind : int32_t { kNone = 0, kAdd = 1, kSteer = 2, kExclusive = 3 };
  math::Vec2 additive{0.0f, 0.0f};
  math::Vec2 steering{0.0f, 0.0f};
  bool exclusive = false;
  bool empty = true;

  void Reset() { *this = EnvForceAccumulator(); }
  void Add(const math::Vec2& v, int32_t kind);
  math::Vec2 Total() const { return additive + steering; }
};

class HOMEnvForce {
 public:
  explicit HOMEnvForce(HOMEnvironment* env) : environment(env) {}
  virtual ~HOMEnvForce() = default;
  virtual void Configure(const std::string& params) { this->params.Parse(params, true); }
  virtual void Tick(float dt) { (void)dt; }
  virtual int32_t GetForce(math::Vec2& out) = 0;

  HOMEnvironment* environment;
  num::ParamSet params;
};

class HOMEnvForceWind : public HOMEnvForce {
 public:
  using HOMEnvForce::HOMEnvForce;
  void Configure(const std::string& params) override;
  int32_t GetForce(math::Vec2& out) override;
  math::Vec2 wind{1.0f, 0.0f};
};

class HOMEnvForceRandomWind : public HOMEnvForceWind {
 public:
  using HOMEnvForceWind::HOMEnvForceWind;
  void Configure(const std::string& params) override;
  void Tick(float dt) override;
  int32_t GetForce(math::Vec2& out) override;
  bool IsBlowing() const { return !active.IsExpired(); }

  math::Counter active{1.0f, 1.0f};
  math::Counter passive{1.0f, 1.0f};
  math::Vec2 activeRange{1.0f, 2.0f};
  math::Vec2 passiveRange{1.0f, 2.0f};

 private:
  void NewCycle();
};

class HOMEnvSpawner {
 public:
  HOMEnvSpawner(HOMEnvironment* env, const std::string& critter) : environment(env), critterName(critter) {}
  virtual ~HOMEnvSpawner() = default;
  virtual void Configure(const std::string& params) { (void)params; }
  virtual void Tick(float dt) { (void)dt; }
  virtual bool TakeSpawn();
  virtual void ClearPending() { pending = 0; }
  virtual math::Vec2 GetSpawnPosition(const EnvCritterInfo* record);

  HOMEnvironment* environment;
  std::string critterName;
  int32_t pending = 0;
  bool activeLayerOnly = false;
  bool done = false;
};

class HOMEnvSpawnerGenerator : public HOMEnvSpawner {
 public:
  HOMEnvSpawnerGenerator(HOMEnvironment* env, const std::string& critter, bool perMinute)
      : HOMEnvSpawner(env, critter), perMinute(perMinute) {}
  void Configure(const std::string& params) override;
  void Tick(float dt) override;
  math::Counter interval{1.0f, 1.0f};
  bool perMinute;
};

class HOMEnvSpawnerSeed : public HOMEnvSpawner {
 public:
  using HOMEnvSpawner::HOMEnvSpawner;
  void Configure(const std::string& params) override;
  void Tick(float dt) override;
  math::Vec2 seed{10.0f, 20.0f};
  math::Vec2 min{0.0f, 0.0f};
  math::Vec2 max{1.0f, 1.0f};
  bool toSeed = false;
};

class HOMEnvSpawnerRandomGen : public HOMEnvSpawner {
 public:
  using HOMEnvSpawner::HOMEnvSpawner;
  void Configure(const std::string& params) override;
  void Tick(float dt) override;
  void Restart();
  math::Vec2 spawn{1.0f, 1.0f};
  math::Vec2 time{0.1f, 0.2f};
  math::Vec2 delay{1.0f, 2.0f};
  math::Counter intervalCounter;
  math::Counter delayCounter;
  int32_t burstLeft = 0;
};

// Makes forces, spawners, movers and behaviours by name; a name missing is
// looked up as "default" (only spawners have one).
class HOMEnvFXFactory {
 public:
  using ForceCreator = std::function<HOMEnvForce*(HOMEnvironment*)>;
  using SpawnerCreator = std::function<HOMEnvSpawner*(HOMEnvironment*, const std::string&)>;
  using MoverCreator = std::function<HOMEnvCritterMover*(HOMEnvCritter*)>;
  using BehaviorCreator = std::function<HOMEnvCritterBehavior*(HOMEnvCritter*)>;

  static HOMEnvFXFactory& Instance();

  HOMEnvForce* CreateForce(const std::string& name, HOMEnvironment* env) const;
  HOMEnvSpawner* CreateSpawner(const std::string& name, const std::string& critter, HOMEnvironment* env) const;
  HOMEnvCritterMover* CreateMover(const std::string& name, HOMEnvCritter* critter) const;
  HOMEnvCritterBehavior* CreateBehavior(const std::string& name, HOMEnvCritter* critter) const;
  // An empty name is ignored, a present one gets the new creator, a null
  // creator removes the name.
  void AddForce(const std::string& name, ForceCreator create);
  void AddSpawner(const std::string& name, SpawnerCreator create);
  void AddMover(const std::string& name, MoverCreator create);
  void AddBehavior(const std::string& name, BehaviorCreator create);

  template <class F>
  struct Entry {
    std::string name;
    F create;
  };

 private:
  HOMEnvFXFactory();
  std::vector<Entry<ForceCreator>> forces_;
  std::vector<Entry<SpawnerCreator>> spawners_;
  std::vector<Entry<MoverCreator>> movers_;
  std::vector<Entry<BehaviorCreator>> behaviors_;
};

class HOMEnvironment {
 public:
  struct EnvCritterSlot {
    HOMEnvCritter* critter = nullptr;
    math::Vec2 spawnPosition{0.0f, 0.0f};
    bool wasOnScreen = false;
    bool onScreen = false;
  };

  explicit HOMEnvironment(HOMEnvCritterItem* owner);
  ~HOMEnvironment();
  HOMEnvironment(const HOMEnvironment&) = delete;
  HOMEnvironment& operator=(const HOMEnvironment&) = delete;

  static std::vector<HOMEnvironment*>& Instances();
  static HOMEnvironment* Find(const HOMRoom* room, const EnvironmentInfo* info);

  void Init(const EnvironmentInfo* info);
  void AddLayerItem(HOMEnvCritterItem* item);
  void RemoveLayerItem(HOMEnvCritterItem* item);
  void Tick(float dt);
  HOMEnvCritterItem* ChooseHost(const std::string& critterName, bool anyLayer);
  HOMEnvCritter* SpawnCritter(const EnvCritterInfo* record, const math::Vec2& position, HOMEnvCritterItem* host);
  HOMEnvCritter* SpawnFromSpawner(HOMEnvSpawner* spawner, HOMEnvCritterItem* host);
  HOMEnvCritter* SpawnAt(HOMEnvSpawner* spawner, const math::Vec2& position);
  bool FindNeighbours(const math::Vec2& position, float range, std::vector<HOMEnvCritter*>* out,
                      const HOMEnvCritter* asking) const;
  void RemoveCritter(HOMEnvCritter* critter, bool destroy);
  bool ShouldCull(EnvCritterSlot& slot) const;

  HOMEnvCritterItem* GetOwner() const { return owner_; }
  const EnvironmentInfo* GetInfo() const { return info_; }
  const std::vector<EnvCritterSlot>& GetSlots() const { return critters_; }
  const std::vector<HOMEnvCritterItem*>& GetLayers() const { return layers_; }
  const std::vector<std::unique_ptr<HOMEnvForce>>& GetForces() const { return forces_; }
  const std::vector<std::unique_ptr<HOMEnvSpawner>>& GetSpawners() const { return spawners_; }
  // The forces' sum of the last frame.
  math::Vec2 GetFrameForce() const { return frameForce_.Total(); }

 private:
  HOMEnvCritterItem* owner_;
  const EnvironmentInfo* info_ = nullptr;
  std::vector<EnvCritterSlot> critters_;
  std::vector<HOMEnvCritterItem*> layers_;
  std::vector<std::unique_ptr<HOMEnvForce>> forces_;
  std::vector<std::unique_ptr<HOMEnvSpawner>> spawners_;
  EnvForceAccumulator frameForce_;
};

// The leading decimal number of a text; the default when there is none.
float LeadingNumber(const std::string& text, float defaultValue);
// Splits at any of ",;|" with the tokens trimmed and empty ones dropped.
std::vector<std::string> SplitNames(const std::string& text);

}  // namespace hom
