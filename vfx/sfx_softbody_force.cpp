/*
 * Turns two kinds of force into node motion: wind adds to velocity in x, the wave shifts positions
 * in y. Load reads the settings and ends in Reset, so a loaded force is ready to run. The wind's
 * Tick alternates gusts and calm, while the wave advances its phase inside ApplyToNodes. All winds
 * share one random generator; timers, phases and offsets belong to the single force.
 */
#include "vfx/sfx_softbody_force.h"

#include <strings.h>

#include <cmath>
#include <ctime>

#include "core/random.h"
#include "core/write_lua.h"
#include "vfx/sfx_softbody.h"

namespace vfx {

namespace {

struct WindGenerator {
  num::Random random;
  bool seeded = false;
};

WindGenerator& Wind() {
  static WindGenerator generator;
  return generator;
}

float Draw(num::Random& random, const math::Vec2& range) { return random.RangeFloat(range.x, range.y); }

}  // namespace

std::unique_ptr<SFXSoftbodyForce> SFXSoftbodyForce::Create(const std::string& typeName, SFXSoftbody* body) {
  if (strcasecmp(typeName.c_str(), "wind") == 0) return std::make_unique<SFXSoftbodyForceWind>(body);
  if (strcasecmp(typeName.c_str(), "wave") == 0) return std::make_unique<SFXSoftbodyForceWave>(body);
  return nullptr;
}

// --- Wind -----------------------------------------------------------------------

num::Random& SFXSoftbodyForceWind::Generator() {
  WindGenerator& wind = Wind();
  // Seeded at most once here: seeding for each gust would repeat the same draws while the clock
  // shows the same second. The flag also protects a seed given through SeedGenerator.
  if (!wind.seeded) {
    wind.random.Seed(static_cast<uint32_t>(std::time(nullptr)));
    wind.seeded = true;
  }
  return wind.random;
}

void SFXSoftbodyForceWind::SeedGenerator(uint32_t seed) {
  Wind().random.Seed(seed);
  Wind().seeded = true;
}

void SFXSoftbodyForceWind::Reset() {
  num::Random& random = Generator();
  timer.start = timer.remaining = Draw(random, duration);
  force = Draw(random, acceleration);
  blowing = true;
}

void SFXSoftbodyForceWind::Tick(float dt) {
  timer.Tick(dt);
  // Exactly 0 still counts as running. The next spell gets a whole new length, so time overshot by
  // a long dt is dropped, and one call makes at most one switch.
  if (timer.remaining >= 0.0f) return;
  if (blowing) {
    // Calm lengths come from the global generator, so the wind generator yields gust values alone:
    // length, then strength.
    timer.start = timer.remaining = Draw(num::Random::Global(), delay);
    force = 0.0f;
    blowing = false;
  } else {
    Reset();
  }
}

float SFXSoftbodyForceWind::CurrentAcceleration() const {
  if (!blowing) return 0.0f;
  const float w = body ? body->warm : 1.0f;
  float c = 1.0f;
  const float s = smoothening;
  // With s = 0.25, both p = 0.1 and p = 0.9 give 0.1 / 0.25 = 0.4. Zero or less means full
  // strength throughout and keeps the divisions away from 0.
  if (s > 0.0f) {
    const float p = timer.GetProgress();
    if (p < s) c = p / s;
    else if (p > 1.0f - s) c = (1.0f - p) / s;
  }
  return force * c * w;
}

void SFXSoftbodyForceWind::ApplyToNodes(float dt, std::vector<SoftbodyNode>& nodes) {
  const float a = CurrentAcceleration();
  if (a == 0.0f) return;
  for (SoftbodyNode& node : nodes) node.velocity.x += a * dt;
}

void SFXSoftbodyForceWind::Load(const script::LuaObject& table) {
  duration = script::ReadVec2(table, "Duration", {0.1f, 1.0f});
  delay = script::ReadVec2(table, "Delay", {0.0f, 1.0f});
  acceleration = script::ReadVec2(table, "Acceleration", {0.01f, 0.1f});
  smoothening = script::ReadFloat(table, "Smoothening", -1.0f);
  if (smoothening > kMaxSmoothening) smoothening = kMaxSmoothening;
  Reset();
}

void SFXSoftbodyForceWind::Save(WriteLua& writer) {
  writer.WriteString("Type", "wind");
  writer.WriteVec2("Duration", duration);
  writer.WriteVec2("Delay", delay);
  writer.WriteVec2("Acceleration", acceleration);
  // Left out when off; Load then falls back to -1, which is off too.
  if (smoothening > 0.0f) writer.WriteFloat("Smoothening", smoothening);
}

void SFXSoftbodyForceWind::SaveState(num::ParamSet& state) {
  state.Clear();
  if (!blowing) return;
  state.SetFloat("Force", force);
  state.SetVec2("Progress", timer.remaining, timer.start);
}

void SFXSoftbodyForceWind::LoadState(const num::ParamSet& state) {
  // An empty set, as a calm wind saves, leaves the present gust or calm untouched.
  if (state.Count() == 0) return;
  float remaining = 0.0f, start = 0.0f;
  if (state.GetPair("Progress", remaining, start)) {
    timer.remaining = remaining;
    timer.start = start;
  }
  if (const num::ParamSet::ParamSetData* entry = state.Find("Force"); entry && entry->type == num::ParamSet::kNumber)
    force = entry->value;
  blowing = true;
}

// --- Wave -----------------------------------------------------------------------

void SFXSoftbodyForceWave::Reset() {
  phase = 0.0f;
  offsets.clear();
}

void SFXSoftbodyForceWave::ApplyToNodes(float dt, std::vector<SoftbodyNode>& nodes) {
  phase += timeScale * dt;
  if (offsets.size() != nodes.size()) offsets.assign(nodes.size(), 0.0f);
  for (size_t i = 0; i < nodes.size(); ++i) {
    SoftbodyNode& node = nodes[i];
    if (node.pinned) continue;
    float x = 0.0f;
    // Nodes outside the rest grid keep x = 0 and move with the phase alone. The grid lies row by
    // row: column 2, row 3 of 5 columns is place 17.
    if (body && !body->restPositions.empty() && node.column >= 0 && node.row >= 0 && node.column < body->columns &&
        node.row < body->rows) {
      const size_t place = static_cast<size_t>(node.column + node.row * body->columns);
      if (place < body->restPositions.size()) x = body->restPositions[place].x;
    }
    // The bracket counts whole cycles: at 0.25 the sine peaks and e is the amplitude.
    const float e = std::sin((horzScale * x + phase) * 6.28318f) * amplitude;
    // Only the change since the last step is added, so the ripple does not pile up: going from
    // 0.02 to 0.05 moves the node by 0.03.
    node.position.y += e - offsets[i];
    offsets[i] = e;
  }
}

void SFXSoftbodyForceWave::Load(const script::LuaObject& table) {
  amplitude = script::ReadFloat(table, "Amplitude", 0.0f);
  horzScale = script::ReadFloat(table, "HorzScale", 0.0f);
  timeScale = script::ReadFloat(table, "TimeScale", 1.0f);
  Reset();
}

void SFXSoftbodyForceWave::Save(WriteLua& writer) {
  writer.WriteString("Type", "wave");
  writer.WriteFloat("Amplitude", amplitude);
  writer.WriteFloat("HorzScale", horzScale);
  writer.WriteFloat("TimeScale", timeScale);
}

}  // namespace vfx
