/*
 * Provides wind, snow and smoke as elements of a background scene. Read fills an element's
 * settings from a Lua table and Write puts them back under the same names, so a new field needs a
 * line in both. Tick advances the effect and Render draws snow and smoke; the wind element draws
 * nothing here and works through the shared environment registry.
 */
#include "vfx/bg_weather_fx.h"

#include <algorithm>
#include <string>

#include "anim/bg_scene.h"
#include "anim/bg_scene_cache.h"
#include "core/random.h"
#include "core/write_lua.h"
#include "vfx/vfx_unified_env.h"

namespace background {

namespace {

// The most a plume runs ahead, and its step.
constexpr float kStartStep = 0.05f;
// At 0.05 a step this caps the run ahead at about 1200 updates, all made within one Tick.
constexpr float kMaxStartTime = 60.0f;

}  // namespace

// ------------------------------------------------------------------ the wind

BGUniEnvFX::BGUniEnvFX(BGScene* owner) : BGElement(owner) { size = {1.0f, 1.0f}; }

BGUniEnvFX::~BGUniEnvFX() {
  // The name taken when the instance was made: the scene may be half gone.
  if (!activeName_.empty() && vfx::VFXUnifiedEnvironment::IsAlive())
    vfx::VFXUnifiedEnvironment::Instance().Remove(activeName_);
}

std::string BGUniEnvFX::InstanceName() const {
  // A scene "Forest" with element "wind1" gives "scene:Forest:wind1", which keeps elements of
  // different scenes apart in the registry.
  return "scene:" + (scene ? scene->GetName() : std::string()) + ":" + id;
}

void BGUniEnvFX::Tick(float dt) {
  if (setName.empty()) return;
  vfx::VFXUnifiedEnvironment& registry = vfx::VFXUnifiedEnvironment::Instance();
  // Fixed at the first Tick, so the destructor removes the name that was activated even if the id
  // has changed since.
  if (activeName_.empty()) activeName_ = InstanceName();
  const auto* mine = registry.Find(activeName_);
  // The scene being shown blows its own wind, from its first frame on.
  if (!mine || registry.GetActive() != mine) {
    // On failure the registry is not advanced, and the next Tick tries again.
    if (!registry.Activate(activeName_, setName, false, true)) return;
  }
  registry.Update(dt);
}

void BGUniEnvFX::Read(const script::LuaObject& table) {
  BGElement::Read(table);
  // A table without "Set" clears the name, and Tick then does nothing.
  setName = script::ReadString(table, "Set", "");
}

void BGUniEnvFX::Write(WriteLua& writer) {
  BGElement::Write(writer);
  WriteTextField(writer, "Set", setName);
}

BGElement* BGUniEnvFX::Create(BGScene* scene) { return new BGUniEnvFX(scene); }

// ------------------------------------------------------------------ snow

BGSnowFX::BGSnowFX(BGScene* owner) : BGElement(owner) { size = {1.0f, 1.0f}; }

// The layers list is the description that Write saves; snow holds the running flakes. This throws
// the flakes away and makes them anew from the description, so it has to follow a change to the
// settings.
void BGSnowFX::Rebuild() {
  snow.layers.clear();
  snow.SetSpeed(speed);
  snow.SetWind(wind);
  for (const Layer& l : layers) snow.AddLayer(l.image, l.count, l.sizeRange);
}

void BGSnowFX::Tick(float dt) { snow.Update(dt); }

void BGSnowFX::Render(const math::Vec2& view, float scale) { snow.Render(view, scale); }

void BGSnowFX::OnReset() { Rebuild(); }

void BGSnowFX::Read(const script::LuaObject& table) {
  BGElement::Read(table);
  // Speed and wind keep their present values when the table lacks them, whereas the layers are
  // replaced as a whole.
  speed = script::ReadFloat(table, "Speed", speed);
  wind = script::ReadVec2(table, "Wind", wind);
  layers.clear();
  const script::LuaObject list = script::GetField(table, "Layers");
  const int n = list.IsTable() ? list.CountEntries() : 0;
  // Every flake of every layer moves and draws each frame: the counts are
  // held to what a frame can take.
  int32_t held = 0;
  // Lua lists count from 1.
  for (int i = 1; i <= n; ++i) {
    const script::LuaObject entry = list.GetByIndex(i);
    if (!entry.IsTable()) continue;
    Layer l;
    l.image = script::ReadString(entry, "Image", "");
    l.count = script::ReadInt(entry, "Count", 0);
    l.sizeRange = script::ReadVec2(entry, "SizeRange", l.sizeRange);
    if (l.image.empty()) continue;
    const std::string where =
        "Scene " + (scene ? scene->GetName() : std::string()) + ", element '" + id + "', layer " + std::to_string(i);
    // A count below 1 asks for the default. The limit takes in the flakes already held by earlier
    // layers, so the order of layers matters: a late one may be cut, or dropped if nothing is
    // left. The bounded count is stored, and so it is also what Write saves.
    l.count = vfx::BoundFlakeCount(l.count < 1 ? snow.defaultFlakeCount : l.count, held, where, "Count");
    if (l.count < 1) continue;
    held += l.count;
    layers.push_back(l);
  }
  Rebuild();
}

void BGSnowFX::Write(WriteLua& writer) {
  BGElement::Write(writer);
  writer.WriteFloat("Speed", speed);
  writer.WriteVec2("Wind", wind);
  writer.BeginTable("Layers");
  for (const Layer& l : layers) {
    writer.BeginTable("");
    WriteTextField(writer, "Image", l.image);
    writer.WriteInt("Count", l.count);
    writer.WriteVec2("SizeRange", l.sizeRange);
    writer.EndTable(true);
  }
  writer.EndTable(true);
}

BGElement* BGSnowFX::Create(BGScene* scene) { return new BGSnowFX(scene); }

// ------------------------------------------------------------------ smoke

vfx::Smoke* BGSmokeFX::Plume::NewSmoke() {
  auto* puff = new vfx::Smoke;
  // Screen y grows downward, so a positive rise needs a negative velocity.
  puff->velocity.y = -rise;
  puff->scale = scale;
  // ChangeTime may come in either order: (3, 1) still gives a range from 1 to 3.
  puff->minInterval = std::min(changeTime.x, changeTime.y);
  puff->maxInterval = std::max(changeTime.x, changeTime.y);
  puff->windFactor = windFactor;
  puff->SetSpin(spin);
  puff->centred = true;
  return puff;
}

BGSmokeFX::BGSmokeFX(BGScene* owner) : BGElement(owner) {}

void BGSmokeFX::Tick(float dt) {
  // Runs the plume ahead so that the smoke is already there when first seen; a startTime of 2
  // makes about 40 steps. A Tick with dt 0 does not use this up.
  if (!started && dt > 0.0f) {
    // Must be set before the loop, since the loop calls Tick again and would otherwise recurse
    // without end.
    started = true;
    for (float t = 0.0f; t < std::min(startTime, kMaxStartTime); t += kStartStep) Tick(kStartStep);
  }
  // Taken anew each Tick, so the plume follows a moved element. Position (100, 50) and size (40,
  // 20) spawn at (120, 60).
  plume.spawnPosition = position + size * 0.5f;
  plume.Update(dt);
}

void BGSmokeFX::Render(const math::Vec2& view, float scale) { plume.Render(view, scale); }

void BGSmokeFX::OnReset() {
  plume.puffs.clear();
  plume.spawnTimer.Start(interval);
  // The next Tick with time in it runs the emptied plume ahead again.
  started = false;
}

void BGSmokeFX::Read(const script::LuaObject& table) {
  BGElement::Read(table);
  interval = script::ReadFloat(table, "Interval", interval);
  plume.Configure(interval, script::ReadInt(table, "Changes", plume.changesPerPuff),
                  script::ReadString(table, "Image", plume.imageBase),
                  script::ReadInt(table, "Variants", plume.variantsPerPuff));
  plume.spawnArea = script::ReadVec2(table, "Area", plume.spawnArea);
  // Derived from the area and not written out; one nonzero side is enough to scatter the puffs.
  plume.randomArea = plume.spawnArea.x != 0.0f || plume.spawnArea.y != 0.0f;
  plume.puffAlpha = script::ReadFloat(table, "Alpha", plume.puffAlpha);
  plume.rise = script::ReadFloat(table, "Rise", plume.rise);
  plume.scale = script::ReadFloat(table, "Scale", plume.scale);
  plume.spin = script::ReadFloat(table, "Spin", plume.spin);
  plume.changeTime = script::ReadVec2(table, "ChangeTime", plume.changeTime);
  plume.windFactor = script::ReadFloat(table, "WindFactor", plume.windFactor);
  startTime = script::ReadFloat(table, "StartTime", startTime);
  // Lets the plume run ahead again under the settings just read.
  started = false;
}

void BGSmokeFX::Write(WriteLua& writer) {
  BGElement::Write(writer);
  WriteTextField(writer, "Image", plume.imageBase);
  writer.WriteFloat("Interval", interval);
  writer.WriteInt("Changes", plume.changesPerPuff);
  writer.WriteInt("Variants", plume.variantsPerPuff);
  writer.WriteVec2("Area", plume.spawnArea);
  writer.WriteFloat("Alpha", plume.puffAlpha);
  writer.WriteFloat("Rise", plume.rise);
  writer.WriteFloat("Scale", plume.scale);
  writer.WriteFloat("Spin", plume.spin);
  writer.WriteVec2("ChangeTime", plume.changeTime);
  writer.WriteFloat("WindFactor", plume.windFactor);
  // Saved as it was read; the 60 cap is applied in Tick alone.
  writer.WriteFloat("StartTime", startTime);
}

BGElement* BGSmokeFX::Create(BGScene* scene) { return new BGSmokeFX(scene); }

}  // namespace background

namespace vfx {

void RegisterWeatherKinds() {
  CustomComponentFactory& kinds = CustomComponentFactory::Instance();
  // Unlike the drops kind, the weather kinds register without a hot key or a brush maker.
  kinds.Register(background::BGUniEnvFX::kTypeName, 0, &background::BGUniEnvFX::Create, nullptr);
  kinds.Register(background::BGSnowFX::kTypeName, 0, &background::BGSnowFX::Create, nullptr);
  kinds.Register(background::BGSmokeFX::kTypeName, 0, &background::BGSmokeFX::Create, nullptr);
}

}  // namespace vfx
