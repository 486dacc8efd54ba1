/*
 * Plays sequences of wind gusts and hands out the resulting force. Entries read from the Lua table
 * are gathered into named sets; Activate ties a named instance to a set, AddForce turns one gust
 * description into a running wind force, and Update sums the running forces and starts the next
 * gust once the list is empty and the pause is over. Time passes for the active instance alone.
 * Instances and forces keep plain pointers into the data table, so the table has to outlive them.
 */
#include "vfx/vfx_unified_env.h"

#include "core/random.h"

namespace vfx {

namespace {

// The process-wide registry while it lives, and whether it does.
VFXUnifiedEnvironment* g_registry = nullptr;
bool g_alive = false;

// A phase's length drawn from its range, or the phase skipped.
void StartPhase(math::Counter& phase, float low, float high) {
  // A negative remaining time marks a phase as skipped, which is what the wind's Update tests for.
  // A range of 0 to 0 or of 2 to 1 ends up here as -1.
  if (high > 0.0f && low <= high) phase.Start(num::Random::Global().RangeFloat(low, high));
  else phase.remaining = -1.0f;
}

}  // namespace

// ------------------------------------------------------------------ the file

VFXUniEnvData::VFXUniEnvData(const std::string& file) { LoadFile(file, kTable, true); }

void VFXUniEnvData::ReadEntry(const script::LuaObject& entry) {
  const std::string name = script::ReadString(entry, "Name", "");
  if (name.empty()) return;
  VFXUniEnvSet* set = Find(name);
  if (!set) {
    set = new VFXUniEnvSet;
    set->name = name;
    if (!AddRecord(name, set)) return;
  }
  auto info = std::make_unique<VFXUniEnvForceInfo>();
  info->forceX = script::ReadFloat(entry, "ForceX", 0.0f);
  info->forceY = script::ReadFloat(entry, "ForceY", 0.0f);
  info->attackTimeMin = script::ReadFloat(entry, "AttackTimeMin", 0.0f);
  info->attackTimeMax = script::ReadFloat(entry, "AttackTimeMax", 0.0f);
  info->sustainTimeMin = script::ReadFloat(entry, "SustainTimeMin", 0.0f);
  info->sustainTimeMax = script::ReadFloat(entry, "SustainTimeMax", 0.0f);
  info->decayTimeMin = script::ReadFloat(entry, "DecayTimeMin", 0.0f);
  info->decayTimeMax = script::ReadFloat(entry, "DecayTimeMax", 0.0f);
  info->pauseTimeMin = script::ReadFloat(entry, "PauseTimeMin", 0.0f);
  info->pauseTimeMax = script::ReadFloat(entry, "PauseTimeMax", 0.0f);
  info->gravity = script::ReadFloat(entry, "Gravity", 1.0f);
  set->infos.push_back(std::move(info));
}

namespace {
// Kept apart from the table so that IsLoaded can answer without calling Instance, which would
// itself read the file.
bool g_dataLoaded = false;
}  // namespace

VFXUniEnvData& VFXUniEnvData::Instance() {
  static VFXUniEnvData data;
  g_dataLoaded = true;
  return data;
}

bool VFXUniEnvData::IsLoaded() { return g_dataLoaded; }

// ------------------------------------------------------------------ forces

VFXEnvForce::~VFXEnvForce() = default;

bool VFXEnvForceWind::Start() {
  if (!info) return false;
  StartPhase(attack, info->attackTimeMin, info->attackTimeMax);
  StartPhase(sustain, info->sustainTimeMin, info->sustainTimeMax);
  StartPhase(decay, info->decayTimeMin, info->decayTimeMax);
  force = {0.0f, 0.0f};
  return true;
}

// Has to follow Start, since the draws reach up to the phase lengths set there.
void VFXEnvForceWind::RandomStart() {
  num::Random& random = num::Random::Global();
  if (num::CRandom::Next() % 2 == 0) {
    attack.remaining = random.RangeFloat(0.0f, attack.start);
  } else {
    attack.remaining = -1.0f;
    sustain.remaining = random.RangeFloat(0.0f, sustain.start);
  }
  // A step of zero time works out the force for the new point, so a gust begun part-way does not
  // show as calm for a frame.
  Update(0.0f);
}

// One phase is handled per call, and time left over when it ends is not passed on to the next.
// With a full force of 0.4, an attack at progress 0.25 gives 0.1 and a decay at 0.25 gives 0.3.
void VFXEnvForceWind::Update(float dt) {
  if (!info) return;
  const math::Vec2 full(info->forceX, info->forceY);
  if (attack.remaining >= 0.0f) {
    attack.Tick(dt);
    force = full * attack.GetProgress();
  } else if (sustain.remaining >= 0.0f) {
    sustain.Tick(dt);
    force = full;
  } else if (decay.remaining < 0.0f) {
    finished = true;
  } else {
    decay.Tick(dt);
    force = full + (math::Vec2(0.0f, 0.0f) - full) * decay.GetProgress();
  }
}

// ------------------------------------------------------------------ instances

VFXUnifiedEnvironment::EnvironmentInst::EnvironmentInst() { Reset(); }

VFXUnifiedEnvironment::EnvironmentInst::~EnvironmentInst() { Reset(); }

void VFXUnifiedEnvironment::EnvironmentInst::Reset() {
  forces.clear();
  force = {0.0f, 0.0f};
  gravity = {0.0f, 1.0f};
  override = false;
  data = nullptr;
  // Update adds one before it picks a gust, so -1 makes the sequence begin at gust 0.
  index = -1;
  pause.remaining = -1.0f;
}

// ------------------------------------------------------------------ the registry

VFXUnifiedEnvironment& VFXUnifiedEnvironment::Instance() {
  static VFXUnifiedEnvironment registry;
  // The pointer is set here and not in the constructor, so a registry constructed elsewhere does
  // not become the process-wide one.
  if (!g_registry) {
    g_registry = &registry;
    g_alive = true;
  }
  return registry;
}

bool VFXUnifiedEnvironment::IsAlive() { return g_alive; }

VFXUnifiedEnvironment::VFXUnifiedEnvironment() { part2d::UnifiedEnvironment::Install(this); }

VFXUnifiedEnvironment::~VFXUnifiedEnvironment() {
  // Cleared before the instances are deleted, so IsAlive already answers false while they go, and
  // the Install at the end receives null rather than this object.
  if (this == g_registry) {
    g_alive = false;
    g_registry = nullptr;
  }
  RemoveAll();
  // A registry of its own (a test's) gives the particles back the
  // process-wide one when it goes.
  if (part2d::UnifiedEnvironment::Installed() == this) part2d::UnifiedEnvironment::Install(g_registry);
}

bool VFXUnifiedEnvironment::Activate(const std::string& instanceName, const std::string& setName, bool reset,
                                     bool start) {
  if (instanceName.empty()) return false;
  EnvironmentInst* instance = instances_.Find(instanceName);
  if (instance) {
    active_ = instance;
    // Without a reset the instance carries on where it was: setName and start are ignored, even
    // when another set is named.
    if (!reset) return true;
    // A reset starts the instance again from the set it is asked for (an
    // unknown set leaves it calm), rather than leaving it calm for good.
    instance->Reset();
    instance->data = Data().Find(setName);
  } else {
    const VFXUniEnvSet* set = Data().Find(setName);
    if (!set) {
      active_ = nullptr;
      return false;
    }
    instance = new EnvironmentInst;
    instance->name = instanceName;
    instance->data = set;
    instances_.Insert(instanceName, instance);
    active_ = instance;
  }
  if (start && instance->data && !instance->data->infos.empty()) {
    const auto count = static_cast<uint32_t>(instance->data->infos.size());
    // The unsigned cast keeps the remainder from being negative; three gusts give 0 to 2. The
    // index is stored so that Update goes on with the gust after this one.
    instance->index = static_cast<int32_t>(static_cast<uint32_t>(num::CRandom::Next()) % count);
    AddForce(instance->data->infos[static_cast<size_t>(instance->index)].get(), true);
  }
  return true;
}

void VFXUnifiedEnvironment::Remove(const std::string& instanceName) {
  EnvironmentInst* instance = instances_.Find(instanceName);
  if (!instance) return;
  // Dropped before the instance is deleted, or active_ would point at freed memory.
  if (active_ == instance) active_ = nullptr;
  instances_.Remove(instanceName, true);
}

void VFXUnifiedEnvironment::RemoveAll() {
  active_ = nullptr;
  instances_.DeleteAll();
}

VFXEnvForce* VFXUnifiedEnvironment::AddForce(const VFXUniEnvForceInfo* info, bool random) {
  if (!active_) return nullptr;
  auto force = std::make_unique<VFXEnvForceWind>(info);
  // A null info is turned away by Start, so info can be read for the pause below.
  if (!force->Start()) return nullptr;
  if (random) force->RandomStart();
  VFXEnvForce* added = force.get();
  active_->forces.push_back(std::move(force));
  // The pause is drawn as the gust begins but counts down in Update only after the list of forces
  // is empty.
  if (info->pauseTimeMax > 0.0f && info->pauseTimeMin <= info->pauseTimeMax)
    active_->pause.Start(num::Random::Global().RangeFloat(info->pauseTimeMin, info->pauseTimeMax));
  return added;
}

void VFXUnifiedEnvironment::Update(float dt) {
  EnvironmentInst* a = active_;
  // An overridden instance returns before its force is cleared, which is how the values given to
  // Override stay in place.
  if (!a || a->override) return;
  a->force = {0.0f, 0.0f};
  bool anyFinished = false;
  for (const auto& f : a->forces) {
    f->Update(dt);
    if (f->finished) {
      anyFinished = true;
      continue;
    }
    math::Vec2 v;
    f->GetForce(v);
    // List order matters: an absolute force discards the sum so far, while those after it still
    // add to it.
    if (f->IsAbsolute()) a->force = v;
    else a->force += v;
  }
  if (anyFinished)
    for (size_t i = a->forces.size(); i-- > 0;)
      if (a->forces[i]->finished) a->forces.erase(a->forces.begin() + static_cast<std::ptrdiff_t>(i));
  if (!a->data || !a->forces.empty() || a->data->infos.empty()) return;
  if (a->pause.remaining >= 0.0f) {
    a->pause.Tick(dt);
    return;
  }
  // Gusts follow the file's order and wrap round: with three, index 2 becomes 3 and then 0. The
  // new gust starts at zero force and first counts in the next Update.
  a->index += 1;
  if (a->index >= static_cast<int32_t>(a->data->infos.size())) a->index = 0;
  AddForce(a->data->infos[static_cast<size_t>(a->index)].get(), false);
}

bool VFXUnifiedEnvironment::GetForce(math::Vec2* force, float* gravity) const {
  if (!active_) return false;
  if (force) *force = active_->force;
  if (gravity) *gravity = active_->gravity.y;
  return true;
}

bool VFXUnifiedEnvironment::GetActiveForce(math::Vec2& force, math::Vec2& gravity) const {
  if (!active_) return false;
  force = active_->force;
  gravity = active_->gravity;
  return true;
}

VFXUnifiedEnvironment::EnvironmentInst* VFXUnifiedEnvironment::Override(bool on, const math::Vec2* force,
                                                                         const math::Vec2* gravity) {
  if (!active_) return nullptr;
  active_->override = on;
  if (on) {
    // A null pointer leaves that value as it was, so force and gravity can be overridden
    // separately.
    if (force) active_->force = *force;
    if (gravity) active_->gravity = *gravity;
  }
  return active_;
}

}  // namespace vfx
