/*
 * Runs a room's environment from three Lua tables, each loaded once on first use. Init turns text
 * specs into forces and spawners through HOMEnvFXFactory. Tick then sums the forces, turns what
 * the spawners have pending into critters on a chosen host layer, and ticks, moves and culls the
 * critters. The environment owns its critters and deletes them, while hosts only list them.
 * Records are held by plain pointer throughout, which works because a table row keeps its address
 * once added.
 */
#include "hom/fx/hom_environment.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/log.h"
#include "core/random.h"
#include "core/scripthelper.h"
#include "core/state_cache.h"
#include "core/string_util.h"
#include "hom/fx/hom_env_critter.h"
#include "vfx/vfx_unified_env.h"

namespace hom {

namespace {

// However long a table or a pattern of numbered fields, no more are read.
constexpr int kMaxRows = 512;
constexpr int kMaxNumbered = 64;

// Reads pattern1, pattern2 and so on up to the first empty or absent field, so a gap ends the
// list: with Force1 and Force3 set, only Force1 is returned.
std::vector<std::string> ReadNumbered(const script::LuaObject& row, const char* pattern) {
  std::vector<std::string> out;
  for (int i = 1; i <= kMaxNumbered; ++i) {
    const std::string value = script::ReadString(row, std::string(pattern) + std::to_string(i), "");
    if (value.empty()) break;
    out.push_back(value);
  }
  return out;
}

template <class Record, class ReadRow>
void LoadTable(EnvTable<Record>& table, const char* file, const char* global, ReadRow read) {
  if (table.loaded) return;
  // Set before the file is opened, so a missing or malformed file is tried once and not again on
  // every Instance() call.
  table.loaded = true;
  script::LuaState* state = script::StateCache::Instance().Acquire(file);
  if (!state) return;
  // The rows are copied out, so the cache gets its state back on every way
  // out; a state still held at exit is force-closed with an error.
  {
    // The inner block ends the life of the Lua objects before Release below hands back the state
    // they refer to.
    const script::LuaObject rows = script::GetGlobal(state, global);
    if (!rows.IsTable()) {
      LOG(MSG_BADDATA) << file << ": no table '" << global << "'";
    } else {
      const int count = std::min(rows.GetLength(), kMaxRows);
      for (int i = 1; i <= count; ++i) {
        const script::LuaObject row = rows[i];
        // An entry that is not a table is skipped without ending the load, and so is a row whose
        // reader returns false for lack of a required field.
        if (!row.IsTable()) continue;
        Record record;
        if (read(row, record)) table.Add(record);
      }
    }
  }
  script::StateCache::Instance().Release(state);
}

// Puts the smaller number in x, so a range written as "2,1" still serves as a minimum and a
// maximum.
math::Vec2 Ordered(math::Vec2 v) {
  if (v.x > v.y) std::swap(v.x, v.y);
  return v;
}

// Looks for the name first and for "default" only in a second pass, so a default registered early
// cannot hide an exact match. With neither present the result is an empty function, which the
// Create methods turn into null.
template <class F>
F FindCreator(const std::vector<HOMEnvFXFactory::Entry<F>>& list, const std::string& name) {
  for (const auto& entry : list)
    if (util::EqualsNoCase(entry.name, name)) return entry.create;
  for (const auto& entry : list)
    if (util::EqualsNoCase(entry.name, "default")) return entry.create;
  return nullptr;
}

template <class F>
void AddCreator(std::vector<HOMEnvFXFactory::Entry<F>>& list, const std::string& name, F create) {
  // An empty name is ignored. A known name has its creator replaced in place, or its entry removed
  // when the creator is empty, so names stay unique without regard to case.
  if (name.empty()) return;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (!util::EqualsNoCase(it->name, name)) continue;
    if (create)
      it->create = std::move(create);
    else
      list.erase(it);
    return;
  }
  if (create) list.push_back({name, std::move(create)});
}

}  // namespace

// Parses the number at the start of the text and ignores what follows: "2.5abc" gives 2.5, while
// "abc" and an empty text give the default.
float LeadingNumber(const std::string& text, float defaultValue) {
  if (text.empty()) return defaultValue;
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  return end == text.c_str() ? defaultValue : value;
}

std::vector<std::string> SplitNames(const std::string& text) {
  std::vector<std::string> out;
  util::Tokenize(out, text, ",;|", true);
  // Doubled or trailing separators leave no empty names behind: "a,,b" yields two entries.
  std::erase_if(out, [](const std::string& s) { return s.empty(); });
  return out;
}

// A linear search that ignores case and returns null for an unknown name. The pointer stays usable
// as the table grows, because each row is its own heap object.
template <class Record>
const Record* EnvTable<Record>::Find(const std::string& name) const {
  for (const auto& row : rows_)
    if (util::EqualsNoCase(row->name, name)) return row.get();
  return nullptr;
}

template <class Record>
void EnvTable<Record>::Add(const Record& record) {
  for (auto& row : rows_)
    if (util::EqualsNoCase(row->name, record.name)) {
      *row = record;
      return;
    }
  rows_.push_back(std::make_unique<Record>(record));
}

// The template's members are defined in this source file, so each record type used elsewhere needs
// its instantiation here; without it the program would not link.
template class EnvTable<EnvironmentInfo>;
template class EnvTable<EnvCritterInfo>;
template class EnvTable<EnvLayerInfo>;

EnvTable<EnvironmentInfo>& EnvironmentData::Instance() {
  static EnvTable<EnvironmentInfo> table;
  LoadTable(table, "infos/environment.lua", "Environment", [](const script::LuaObject& row, EnvironmentInfo& r) {
    r.name = script::ReadString(row, "Name", "");
    r.gravity = script::ReadFloat(row, "Gravity", 1.0f);
    // Kept within 0 to 1 whatever the table says, so Move is never handed a friction outside that
    // range.
    r.friction = std::clamp(script::ReadFloat(row, "Friction", 0.0f), 0.0f, 1.0f);
    r.overrideEnv = script::ReadBool(row, "OverrideEnv", false);
    r.forces = ReadNumbered(row, "Force");
    r.spawners = ReadNumbered(row, "Spawner");
    return !r.name.empty();
  });
  return table;
}

EnvTable<EnvCritterInfo>& EnvCritterData::Instance() {
  static EnvTable<EnvCritterInfo> table;
  LoadTable(table, "infos/environment_critters.lua", "EnvironmentCritters",
            [](const script::LuaObject& row, EnvCritterInfo& r) {
              r.name = script::ReadString(row, "Name", "");
              r.type = script::ReadString(row, "Type", "");
              r.image = script::ReadString(row, "Image", "");
              r.movement = script::ReadString(row, "Movement", "");
              r.minSpawnPos = script::ReadFloat(row, "MinSpawnPos", 0.0f);
              r.maxSpawnPos = script::ReadFloat(row, "MaxSpawnPos", 1.0f);
              r.mass = script::ReadFloat(row, "Mass", 1.0f);
              r.speed = script::ReadFloat(row, "Speed", 1.0f);
              r.maxSpeed = script::ReadFloat(row, "MaxSpeed", -1.0f);
              r.rotateSpeed = script::ReadFloat(row, "RotateSpeed", 720.0f);
              r.groupId = script::ReadInt(row, "GroupID", -1);
              r.collideSelf = script::ReadBool(row, "CollideSelf", false);
              r.collideOther = script::ReadBool(row, "CollideOther", false);
              r.activeLayerOnly = script::ReadBool(row, "ActiveLayerOnly", false);
              // A missing or unknown edge name ends up as the bottom edge.
              const std::string edge = script::ReadString(row, "SpawnPos", "bottom");
              r.spawnPos = util::EqualsNoCase(edge, "top")     ? EnvCritterInfo::kTop
                           : util::EqualsNoCase(edge, "left")  ? EnvCritterInfo::kLeft
                           : util::EqualsNoCase(edge, "right") ? EnvCritterInfo::kRight
                           : util::EqualsNoCase(edge, "point") ? EnvCritterInfo::kPoint
                                                               : EnvCritterInfo::kBottom;
              r.behaviors = ReadNumbered(row, "Behavior");
              // Name, type and image are all required; a row lacking one is dropped without a log
              // message.
              return !r.name.empty() && !r.type.empty() && !r.image.empty();
            });
  return table;
}

EnvTable<EnvLayerInfo>& EnvLayerData::Instance() {
  static EnvTable<EnvLayerInfo> table;
  LoadTable(table, "infos/environment_layer.lua", "EnvironmentLayer",
            [](const script::LuaObject& row, EnvLayerInfo& r) {
              r.name = script::ReadString(row, "Name", "");
              r.environment = script::ReadString(row, "Environment", "");
              r.critters = SplitNames(script::ReadString(row, "Critters", ""));
              return !r.name.empty() && !r.environment.empty();
            });
  return table;
}

// ---- accumulator

void EnvForceAccumulator::Add(const math::Vec2& v, int32_t kind) {
  // Order matters for steering. The first exclusive vector throws away the steering gathered so
  // far, later plain steering is ignored, and further exclusive vectors add up. Steer (1,0),
  // exclusive (3,0), steer (2,0), exclusive (1,0) leaves steering at (4,0). Additive vectors are
  // kept apart and are not affected.
  switch (kind) {
    case kAdd:
      additive = additive + v;
      break;
    case kSteer:
      if (!exclusive) steering = steering + v;
      break;
    case kExclusive:
      if (!exclusive) {
        steering = v;
        exclusive = true;
      } else {
        steering = steering + v;
      }
      break;
    default:
      // Leaves the accumulator untouched, empty flag included, which is what a force returning
      // kNone relies on.
      return;
  }
  empty = false;
}

// ---- forces

void HOMEnvForceWind::Configure(const std::string& text) {
  HOMEnvForce::Configure(text);
  wind = params.GetVec2("force", math::Vec2{1.0f, 0.0f});
}

int32_t HOMEnvForceWind::GetForce(math::Vec2& out) {
  out = wind;
  // Being plain steering, the wind gives way to any exclusive force in the same frame.
  return EnvForceAccumulator::kSteer;
}

void HOMEnvForceRandomWind::Configure(const std::string& text) {
  HOMEnvForceWind::Configure(text);
  activeRange = Ordered(params.GetVec2("active", math::Vec2{1.0f, 2.0f}));
  passiveRange = Ordered(params.GetVec2("passive", math::Vec2{1.0f, 2.0f}));
  NewCycle();
  num::Random& random = num::Random::Global();
  // Starts at a random point of the first cycle, so environments with the same settings do not
  // blow in step. With active 1.5 and passive 1.0, a draw of 2.0 lies 0.5 into the lull: active is
  // stopped and passive has 0.5 left. A draw of 0.5 leaves 1.0 of wind.
  const float at = random.RangeFloat(0.0f, active.start + passive.start);
  if (at > active.start) {
    active.Stop();
    passive.remaining = passive.start - (at - active.start);
  } else {
    active.remaining = active.start - at;
  }
}

// Draws both lengths afresh, so each gust and the lull after it vary within their ranges.
void HOMEnvForceRandomWind::NewCycle() {
  num::Random& random = num::Random::Global();
  active.Start(random.RangeFloat(activeRange.x, activeRange.y));
  passive.Start(random.RangeFloat(passiveRange.x, passiveRange.y));
}

void HOMEnvForceRandomWind::Tick(float dt) {
  // The wind phase runs out first, then the lull, then a new cycle is drawn. Only one counter
  // advances per call, so what is left of a step that ends the wind is not taken off the lull.
  if (active.IsExpired()) {
    passive.Tick(dt);
    if (passive.IsExpired()) NewCycle();
  } else {
    active.Tick(dt);
  }
}

int32_t HOMEnvForceRandomWind::GetForce(math::Vec2& out) {
  if (active.IsExpired()) return EnvForceAccumulator::kNone;
  out = wind;
  return EnvForceAccumulator::kSteer;
}

// ---- spawners

bool HOMEnvSpawner::TakeSpawn() {
  // Hands out one pending spawn per call, which lets the environment loop until it returns false.
  // A finished spawner gives nothing more.
  if (done || pending <= 0) return false;
  --pending;
  return true;
}

// Positions are fractions of the area, with (0,0) at the top left and (1,1) at the bottom right.
// The edge fixes one coordinate and the record's range supplies the other: kLeft with a range of
// 0.2 to 0.4 gives x 0 and y between those two.
math::Vec2 HOMEnvSpawner::GetSpawnPosition(const EnvCritterInfo* record) {
  if (!record) return {0.0f, 1.0f};
  const float r = num::Random::Global().RangeFloat(record->minSpawnPos, record->maxSpawnPos);
  switch (record->spawnPos) {
    case EnvCritterInfo::kTop:
      return {r, 0.0f};
    case EnvCritterInfo::kLeft:
      return {0.0f, r};
    case EnvCritterInfo::kRight:
      return {1.0f, r};
    case EnvCritterInfo::kPoint:
      // For a point the two range fields are not a range: the minimum is x and the maximum is y.
      return {record->minSpawnPos, record->maxSpawnPos};
    default:
      return {r, 1.0f};
  }
}

void HOMEnvSpawnerGenerator::Configure(const std::string& params) {
  // The number is a rate, turned here into an interval: 4 means every 0.25 seconds, or every 15
  // seconds when perMinute is set. A missing, zero or negative rate becomes one second and is not
  // scaled by perMinute.
  const float rate = LeadingNumber(params, 0.0f);
  float seconds = rate > 0.0f ? 1.0f / rate : 1.0f;
  if (rate > 0.0f && perMinute) seconds *= 60.0f;
  interval.Start(seconds);
}

void HOMEnvSpawnerGenerator::Tick(float dt) {
  interval.Tick(dt);
  // Adds at most one spawn per tick, however many intervals a long step covers.
  if (interval.IsExpired()) {
    interval.Restart();
    ++pending;
  }
}

void HOMEnvSpawnerSeed::Configure(const std::string& text) {
  const num::ParamSet params(text);
  seed = params.GetVec2("seed", math::Vec2{10.0f, 20.0f});
  min = params.GetVec2("min", math::Vec2{0.0f, 0.0f});
  max = params.GetVec2("max", math::Vec2{1.0f, 1.0f});
  toSeed = true;
}

// Spawns the whole batch directly through SpawnAt without using pending, so each critter gets its
// own random place between min and max instead of an edge position.
void HOMEnvSpawnerSeed::Tick(float dt) {
  (void)dt;
  if (!toSeed) return;
  num::Random& random = num::Random::Global();
  // Bounded however absurd the table's count.
  const int count = std::clamp(static_cast<int>(random.RangeFloat(seed.x, seed.y)), 0, 1000);
  for (int i = 0; i < count; ++i) {
    const math::Vec2 at = random.RangeVec2(min, max);
    // A failed spawn ends the batch, since the remaining ones would use the same critter name and
    // the same hosts.
    if (!environment || !environment->SpawnAt(this, at)) break;
  }
  // The environment removes the spawner in the same Tick once this is set, so a seed is sown once.
  done = true;
  toSeed = false;
}

void HOMEnvSpawnerRandomGen::Configure(const std::string& text) {
  const num::ParamSet params(text);
  spawn = Ordered(params.GetVec2("spawn", math::Vec2{1.0f, 1.0f}));
  time = Ordered(params.GetVec2("time", math::Vec2{0.1f, 0.2f}));
  delay = Ordered(params.GetVec2("delay", math::Vec2{1.0f, 2.0f}));
  Restart();
}

// Draws the settings for one burst: the gap between its spawns, the pause after it and its size.
// The size is at least 1, so each burst produces something.
void HOMEnvSpawnerRandomGen::Restart() {
  num::Random& random = num::Random::Global();
  intervalCounter.Start(random.RangeFloat(time.x, time.y));
  delayCounter.Start(random.RangeFloat(delay.x, delay.y));
  burstLeft = std::max(1, random.RangeInt(static_cast<int32_t>(spawn.x), static_cast<int32_t>(spawn.y)));
}

void HOMEnvSpawnerRandomGen::Tick(float dt) {
  // An interval still expired on entry means the burst is over and the pause is running. With a
  // size of 3, a gap of 0.1 and a delay of 1, spawns come at about 0.1, 0.2 and 0.3 seconds, then
  // a second passes before the next draw.
  if (intervalCounter.IsExpired()) {
    delayCounter.Tick(dt);
    if (delayCounter.IsExpired()) Restart();
    return;
  }
  intervalCounter.Tick(dt);
  if (!intervalCounter.IsExpired()) return;
  ++pending;
  --burstLeft;
  // More to come reuses the same gap. After the last spawn the interval is left expired, which
  // sends later ticks to the pause; a pause of practically zero is skipped by drawing the next
  // burst at once.
  if (burstLeft > 0)
    intervalCounter.Restart();
  else if (delayCounter.start < 0.00001f)
    Restart();
}

// ---- factory

HOMEnvFXFactory& HOMEnvFXFactory::Instance() {
  static HOMEnvFXFactory factory;
  return factory;
}

HOMEnvFXFactory::HOMEnvFXFactory() {
  AddForce("wind", [](HOMEnvironment* e) -> HOMEnvForce* { return new HOMEnvForceWind(e); });
  AddForce("wind_random", [](HOMEnvironment* e) -> HOMEnvForce* { return new HOMEnvForceRandomWind(e); });
  auto perSecond = [](HOMEnvironment* e, const std::string& c) -> HOMEnvSpawner* {
    return new HOMEnvSpawnerGenerator(e, c, false);
  };
  // Spawners are the only kind given a "default" here, so an unknown spawner name still yields a
  // per-second generator, whereas an unknown force, mover or behaviour yields null.
  AddSpawner("default", perSecond);
  AddSpawner("generator", perSecond);
  AddSpawner("generator_slow", [](HOMEnvironment* e, const std::string& c) -> HOMEnvSpawner* {
    return new HOMEnvSpawnerGenerator(e, c, true);
  });
  AddSpawner("seed",
             [](HOMEnvironment* e, const std::string& c) -> HOMEnvSpawner* { return new HOMEnvSpawnerSeed(e, c); });
  AddSpawner("randomgen", [](HOMEnvironment* e, const std::string& c) -> HOMEnvSpawner* {
    return new HOMEnvSpawnerRandomGen(e, c);
  });
  AddMover("linear", [](HOMEnvCritter* c) -> HOMEnvCritterMover* { return new HOMEnvCritterMoverLinear(c); });
  AddMover("propel", [](HOMEnvCritter* c) -> HOMEnvCritterMover* { return new HOMEnvCritterMoverPropel(c); });
  AddMover("freefall", [](HOMEnvCritter* c) -> HOMEnvCritterMover* { return new HOMEnvCritterMoverFreefall(c); });
  // The outer lambda fixes the invert flag and returns the creator, so two opposite names can
  // share one class.
  auto avoider = [](bool invert) {
    return [invert](HOMEnvCritter* c) -> HOMEnvCritterBehavior* { return new HOMEnvCritterBehaviorAvoider(c, invert); };
  };
  auto mouse = [](bool invert) {
    return
        [invert](HOMEnvCritter* c) -> HOMEnvCritterBehavior* { return new HOMEnvCritterBehaviorAvoidMouse(c, invert); };
  };
  auto pusher = [](bool invert) {
    return [invert](HOMEnvCritter* c) -> HOMEnvCritterBehavior* { return new HOMEnvCritterBehaviorPusher(c, invert); };
  };
  AddBehavior("avoider", avoider(false));
  AddBehavior("attractor", avoider(true));
  // The cursor's pair goes the way its names say: away, then toward.
  AddBehavior("avoid_mouse", mouse(true));
  AddBehavior("attract_mouse", mouse(false));
  AddBehavior("pusher", pusher(false));
  AddBehavior("puller", pusher(true));
  AddBehavior("impact", [](HOMEnvCritter* c) -> HOMEnvCritterBehavior* { return new HOMEnvCritterBehaviorImpact(c); });
}

HOMEnvForce* HOMEnvFXFactory::CreateForce(const std::string& name, HOMEnvironment* env) const {
  const ForceCreator create = FindCreator(forces_, name);
  return create ? create(env) : nullptr;
}

HOMEnvSpawner* HOMEnvFXFactory::CreateSpawner(const std::string& name, const std::string& critter,
                                              HOMEnvironment* env) const {
  // Without a critter name there is nothing to spawn, so no spawner is made even though a default
  // exists.
  if (critter.empty()) return nullptr;
  const SpawnerCreator create = FindCreator(spawners_, name);
  return create ? create(env, critter) : nullptr;
}

HOMEnvCritterMover* HOMEnvFXFactory::CreateMover(const std::string& name, HOMEnvCritter* critter) const {
  const MoverCreator create = FindCreator(movers_, name);
  return create ? create(critter) : nullptr;
}

HOMEnvCritterBehavior* HOMEnvFXFactory::CreateBehavior(const std::string& name, HOMEnvCritter* critter) const {
  const BehaviorCreator create = FindCreator(behaviors_, name);
  return create ? create(critter) : nullptr;
}

void HOMEnvFXFactory::AddForce(const std::string& name, ForceCreator create) { AddCreator(forces_, name, std::move(create)); }
void HOMEnvFXFactory::AddSpawner(const std::string& name, SpawnerCreator create) {
  AddCreator(spawners_, name, std::move(create));
}
void HOMEnvFXFactory::AddMover(const std::string& name, MoverCreator create) { AddCreator(movers_, name, std::move(create)); }
void HOMEnvFXFactory::AddBehavior(const std::string& name, BehaviorCreator create) {
  AddCreator(behaviors_, name, std::move(create));
}

// ---- the environment

std::vector<HOMEnvironment*>& HOMEnvironment::Instances() {
  static std::vector<HOMEnvironment*> instances;
  return instances;
}

// Finds the room's environment with the given record, or the first one in that room when info is
// null. An environment whose owner has gone is passed over.
HOMEnvironment* HOMEnvironment::Find(const HOMRoom* room, const EnvironmentInfo* info) {
  for (HOMEnvironment* env : Instances())
    if (env->owner_ && env->owner_->Room == room && (!info || env->info_ == info)) return env;
  return nullptr;
}

HOMEnvironment::HOMEnvironment(HOMEnvCritterItem* owner) : owner_(owner) { Instances().push_back(this); }

HOMEnvironment::~HOMEnvironment() {
  for (auto& slot : critters_) delete slot.critter;
  critters_.clear();
  // Lifts the override only if this environment's record asks for one, and only while the shared
  // object still exists, which may not be so at shutdown.
  if (info_ && info_->overrideEnv && vfx::VFXUnifiedEnvironment::IsAlive())
    vfx::VFXUnifiedEnvironment::Instance().Override(false, nullptr, nullptr);
  forces_.clear();
  spawners_.clear();
  std::erase(Instances(), this);
}

void HOMEnvironment::Init(const EnvironmentInfo* info) {
  info_ = info;
  if (!info) return;
  HOMEnvFXFactory& factory = HOMEnvFXFactory::Instance();
  for (const std::string& spec : info->forces) {
    std::string name, params;
    util::SplitBracket(spec, name, params, '[', ']');
    HOMEnvForce* force = factory.CreateForce(name, this);
    if (!force) {
      LOG(MSG_BADDATA) << "Unrecognized environment force type '" << name << "' !!";
      continue;
    }
    force->Configure(params);
    forces_.emplace_back(force);
  }
  for (const std::string& spec : info->spawners) {
    std::string name, params;
    util::SplitBracket(spec, name, params, '[', ']');
    if (params.empty()) {
      LOG(MSG_BADDATA) << "No valid critter defined for environment spawner '" << spec << "' !!";
      continue;
    }
    // The bracket holds the critter name and, after the first colon, the spawner's own settings:
    // "generator[fish:2]" spawns "fish" twice a second. Without a colon the settings are empty and
    // the spawner uses its defaults.
    const size_t colon = params.find(':');
    const std::string critter = params.substr(0, colon);
    const std::string own = colon == std::string::npos ? std::string() : params.substr(colon + 1);
    HOMEnvSpawner* spawner = factory.CreateSpawner(name, critter, this);
    if (!spawner) {
      LOG(MSG_BADDATA) << "Unrecognized environment spawner type '" << name << "' !!";
      continue;
    }
    spawner->Configure(own);
    // The record is looked up here because activeLayerOnly comes from it. Only a spawner whose
    // critter is known is kept; the list then owns it, and any other is deleted below.
    if (const EnvCritterInfo* record = EnvCritterData::Instance().Find(critter)) {
      spawner->activeLayerOnly = record->activeLayerOnly;
      spawners_.emplace_back(spawner);
    } else {
      LOG(MSG_BADDATA) << "Environmental spawner '" << name << "' does not spawn a recognizable critter: " << critter;
      delete spawner;
    }
  }
  if (info->overrideEnv) {
    // No force has been summed yet, so a still wind stands in until the first Tick passes the real
    // total.
    const math::Vec2 calm{0.0f, 0.0f};
    const math::Vec2 gravity{0.0f, info->gravity};
    vfx::VFXUnifiedEnvironment::Instance().Override(true, &calm, &gravity);
  }
}

void HOMEnvironment::AddLayerItem(HOMEnvCritterItem* item) {
  // The owner stays out of the list because ChooseHost considers it separately; listed as well, it
  // would be drawn twice as often. Null and repeated items are ignored too.
  if (item && item != owner_ && std::find(layers_.begin(), layers_.end(), item) == layers_.end())
    layers_.push_back(item);
}

void HOMEnvironment::RemoveLayerItem(HOMEnvCritterItem* item) {
  // Removing an ordinary layer only takes it off the list. Removing the owner ends the whole
  // population, as the lines below do.
  if (item != owner_) {
    std::erase(layers_, item);
    return;
  }
  // The layers drop their critters before the remaining ones are deleted, so no layer is left
  // listing a critter that no longer exists.
  for (HOMEnvCritterItem* layer : layers_) layer->ClearCritters();
  layers_.clear();
  for (auto& slot : critters_) delete slot.critter;
  critters_.clear();
  // With no owner and no layers, ChooseHost finds no candidate and Find no longer returns this
  // environment, so nothing new is spawned.
  owner_ = nullptr;
}

void HOMEnvironment::Tick(float dt) {
  frameForce_.Reset();
  for (auto& force : forces_) {
    force->Tick(dt);
    math::Vec2 v{0.0f, 0.0f};
    const int32_t kind = force->GetForce(v);
    frameForce_.Add(v, kind);
  }
  // Runs backwards so that erasing a finished spawner shifts only entries already handled.
  for (size_t i = spawners_.size(); i-- > 0;) {
    HOMEnvSpawner* spawner = spawners_[i].get();
    spawner->Tick(dt);
    while (spawner->TakeSpawn()) {
      HOMEnvCritterItem* host = ChooseHost(spawner->critterName, !spawner->activeLayerOnly);
      if (host)
        SpawnFromSpawner(spawner, host);
      else
        spawner->ClearPending();
    }
    if (spawner->done) spawners_.erase(spawners_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  vfx::VFXUnifiedEnvironment& wind = vfx::VFXUnifiedEnvironment::Instance();
  // An overriding environment passes its summed force and gravity to the shared one every frame,
  // even while it has no critters; the early return comes after this for that reason.
  if (info_ && info_->overrideEnv) {
    const math::Vec2 total = frameForce_.Total();
    const math::Vec2 gravity{0.0f, info_->gravity};
    wind.Override(true, &total, &gravity);
  }
  if (critters_.empty()) return;
  math::Vec2 force = frameForce_.Total();
  float gravity = info_ ? info_->gravity : 1.0f;
  const float friction = info_ ? info_->friction : 0.0f;
  // Only an environment that does not override reads the shared one. Its wind is added to the
  // local force, but its gravity replaces the local value.
  if (info_ && !info_->overrideEnv) {
    math::Vec2 globalWind;
    float globalGravity = 0.0f;
    if (wind.GetForce(&globalWind, &globalGravity)) {
      force = force + globalWind;
      gravity = globalGravity;
    }
  }
  // Backwards again, so erasing is harmless to the entries still to come. The slot is a reference
  // into the vector, so code called from Tick or Move must not add or remove slots; a critter ends
  // itself through its dead flag.
  for (size_t i = critters_.size(); i-- > 0;) {
    EnvCritterSlot& slot = critters_[i];
    HOMEnvCritter* critter = slot.critter;
    critter->Tick(dt);
    bool cull = critter->dead;
    if (!cull) {
      critter->Move(dt, force, gravity, friction);
      slot.onScreen = critter->IsOnScreen();
      // A step of zero length culls nobody for being off screen; only the dead flag counts then.
      cull = critter->dead || (dt > 0.0f && ShouldCull(slot));
    }
    if (!cull) continue;
    critter->OnRemoved();
    critters_.erase(critters_.begin() + static_cast<std::ptrdiff_t>(i));
    delete critter;
  }
}

// A critter that has been seen is culled as soon as it leaves. One not yet seen is given time to
// come in, and is culled only if it crosses the middle of either axis unseen: spawned at x 0 and
// now at x 0.6, it has missed the view.
bool HOMEnvironment::ShouldCull(EnvCritterSlot& slot) const {
  if (slot.wasOnScreen) return !slot.onScreen;
  if (slot.onScreen) {
    // Remembered in the slot, so from the next frame on leaving the screen is enough to end the
    // critter.
    slot.wasOnScreen = true;
    return false;
  }
  const math::Vec2 at = slot.critter->position;
  const math::Vec2 from = slot.spawnPosition;
  return (from.x < 0.5f && at.x > 0.5f) || (from.x > 0.5f && at.x < 0.5f) || (from.y < 0.5f && at.y > 0.5f) ||
         (from.y > 0.5f && at.y < 0.5f);
}

// Picks evenly among the layers that accept the critter. If none does, any candidate will do, so a
// name no layer lists still appears somewhere. With anyLayer off, only active items are
// candidates, and null means there were none.
HOMEnvCritterItem* HOMEnvironment::ChooseHost(const std::string& critterName, bool anyLayer) {
  std::vector<HOMEnvCritterItem*> candidates;
  auto consider = [&](HOMEnvCritterItem* item) {
    if (item && (anyLayer || item->Active)) candidates.push_back(item);
  };
  consider(owner_);
  for (HOMEnvCritterItem* layer : layers_) consider(layer);
  if (candidates.empty()) return nullptr;
  num::Random& random = num::Random::Global();
  if (!critterName.empty()) {
    std::vector<HOMEnvCritterItem*> accepting;
    for (HOMEnvCritterItem* item : candidates)
      if (item->Accepts(critterName)) accepting.push_back(item);
    if (!accepting.empty()) return accepting[random.Next() % accepting.size()];
  }
  return candidates[random.Next() % candidates.size()];
}

HOMEnvCritter* HOMEnvironment::SpawnFromSpawner(HOMEnvSpawner* spawner, HOMEnvCritterItem* host) {
  const EnvCritterInfo* record = EnvCritterData::Instance().Find(spawner->critterName);
  if (!record) {
    LOG(MSG_WARNING) << "Unrecognized environment critter data '" << spawner->critterName << "' !!";
    return nullptr;
  }
  return SpawnCritter(record, spawner->GetSpawnPosition(record), host);
}

HOMEnvCritter* HOMEnvironment::SpawnAt(HOMEnvSpawner* spawner, const math::Vec2& position) {
  HOMEnvCritterItem* host = ChooseHost(spawner->critterName, !spawner->activeLayerOnly);
  if (!host) return nullptr;
  const EnvCritterInfo* record = EnvCritterData::Instance().Find(spawner->critterName);
  if (!record) {
    LOG(MSG_WARNING) << "Unrecognized environment critter data '" << spawner->critterName << "' !!";
    return nullptr;
  }
  return SpawnCritter(record, position, host);
}

HOMEnvCritter* HOMEnvironment::SpawnCritter(const EnvCritterInfo* record, const math::Vec2& position,
                                            HOMEnvCritterItem* host) {
  // A null record gives an empty type, which the critter factory makes as "default".
  const std::string type = record ? record->type : std::string();
  HOMEnvCritter* critter = HOMEnvCritterFactory::Instance().Create(type, this, host);
  if (!critter) {
    LOG(MSG_WARNING) << "Unrecognized environment critter type '" << type << "' !!";
    return nullptr;
  }
  critter->Init(record, position);
  if (host) host->AddCritter(critter);
  const bool onScreen = critter->IsOnScreen();
  // Both flags start from the same test: a critter born in view can be culled the moment it
  // leaves, while one born outside first has to be seen.
  critters_.push_back({critter, position, onScreen, onScreen});
  return critter;
}

// Scans all slots and appends to out without clearing it. With a null out it only answers whether
// there is a neighbour and stops at the first.
bool HOMEnvironment::FindNeighbours(const math::Vec2& position, float range, std::vector<HOMEnvCritter*>* out,
                                    const HOMEnvCritter* asking) const {
  bool found = false;
  for (const EnvCritterSlot& slot : critters_) {
    HOMEnvCritter* other = slot.critter;
    // The distance first: it rules out most of the slots at less cost.
    const float reach = other->radius + range;
    // Squared lengths avoid a square root, and touching does not count: with radius 0.05 and range
    // 0.1, a critter at exactly 0.15 is left out.
    if ((other->position - position).LengthSquared() >= reach * reach) continue;
    if (other == asking || !other->InteractsWith(asking)) continue;
    found = true;
    if (!out) return true;
    out->push_back(other);
  }
  return found;
}

void HOMEnvironment::RemoveCritter(HOMEnvCritter* critter, bool destroy) {
  const size_t before = critters_.size();
  std::erase_if(critters_, [critter](const EnvCritterSlot& slot) { return slot.critter == critter; });
  // Deletes only if the critter was listed here, so a second call with the same pointer does not
  // free it twice.
  if (destroy && critters_.size() != before) delete critter;
}

}  // namespace hom
