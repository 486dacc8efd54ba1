// Feeds arbitrary text to the particle file reader (a ".p2d" file: Lua
// defining "Part2D" and "System"), then runs the system and a copy of it as
// their users do: emissions that turn every interval due into a birth,
// updates under the forces and death rules, spawns, a timed emitter in each
// mode, and a scene's particle element pre-warming the file's system for
// the file's "StartTime" (1 s without one). Nothing may crash or hang, and
// no group may hold more than the bound, whatever capacity, rate, interval
// or start time the file asks for.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "anim/bg_anim_elements.h"
#include "anim/part2d_cache.h"
#include "anim/part2d_system.h"
#include "base/log.h"
#include "core/scripthelper.h"
#include "fuzz/scratch_folder.h"
#include "gfx/image.h"

namespace {

void SilenceLog() {
  util::Log& log = util::Log::Instance();
  log.SetHoldUntilOpen(false);
  for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, 0);
}

// The reader takes its file by relative name: a private working folder.
const std::string& Folder() { return fuzz_scratch::Folder("pz2-part2dfuzz"); }

// Without a renderer no image loads, and a group without one never emits
// or moves: every group gets a stand-in, never drawn.
Image& StandIn() {
  static Image image;
  return image;
}

void GiveImages(part2d::Part2DSystem& system) {
  for (int32_t g = 0; g < system.GetGroupCount(); ++g) {
    ui::UISprite& sprite = system.GetGroup(g)->GetSprite();
    if (sprite.HasImage()) continue;
    sprite.ownsImage = false;
    sprite.image = &StandIn();
  }
}

void TakeImages(part2d::Part2DSystem& system) {
  for (int32_t g = 0; g < system.GetGroupCount(); ++g) {
    ui::UISprite& sprite = system.GetGroup(g)->GetSprite();
    if (sprite.image == &StandIn()) sprite.image = nullptr;
  }
}

void Check(const part2d::Part2DSystem& system) {
  int32_t total = 0;
  for (int32_t g = 0; g < system.GetGroupCount(); ++g) {
    const part2d::Part2DGroup* group = system.GetGroup(g);
    if (group->GetCapacity() > part2d::Part2DGroup::kMaxCapacity) __builtin_trap();
    if (group->GetLiveCount() < 0 || group->GetLiveCount() > group->GetCapacity()) __builtin_trap();
    if (group->GetCapacity() > 0) total += group->GetCapacity();
  }
  if (total > part2d::Part2DSystem::kMaxFileParticles) __builtin_trap();
}

// A few frames of a scene's element, bursts, and the emitter's modes.
void Run(part2d::Part2DSystem& system) {
  GiveImages(system);
  system.position = {0.5f, 0.5f};
  const float frames[] = {1.0f / 60.0f, 0.1f, 0.5f, 0.0f, 3.0f};
  for (float dt : frames) {
    system.Emit(dt, {0.4f, 0.4f}, {0.2f, 0.2f}, true);
    system.Emit(dt, {0.4f, 0.4f}, {0.2f, 0.2f}, false);
    system.Update(dt);
    Check(system);
  }
  system.SpawnMany(3, {0.5f, 0.5f});
  system.SpawnAlongLine({0.0f, 0.0f}, {1.0f, 1.0f});
  system.Update(0.05f);
  for (int32_t mode : {part2d::Part2DEmitter::kFollow, part2d::Part2DEmitter::kBurst,
                       part2d::Part2DEmitter::kContinuous}) {
    for (float interval : {1e-30f, 0.0f, 0.01f}) {
      part2d::Part2DEmitter emitter;
      emitter.system = &system;
      emitter.mode = mode;
      emitter.interval = interval;
      emitter.maxOffset = {0.1f, 0.1f};
      emitter.Update(0.25f);
      system.Update(0.25f);
      Check(system);
    }
  }
  system.Reset();
  TakeImages(system);
}

// The start time the file gives, 1 s without one.
float StartTimeOf(const char* path) {
  float startTime = 1.0f;
  script::LuaState* state = script::CreateLuaState(false);
  if (state && script::LoadScriptFile(state, path))
    startTime = script::LuaObjectToFloat(script::GetGlobal(state, "StartTime"), 1.0f);
  script::CloseLuaState(state);
  return startTime;
}

// A scene's particle element over the file's system from the cache: its
// first tick pre-warms the system for the start time, within its bound.
void PreWarm(float startTime) {
  {
    background::BGPartSys element(nullptr);
    element.SetPartSys("fuzz.p2d");
    if (!element.system) return;
    GiveImages(*element.system);
    element.SetStartTime(startTime);
    element.prewarmPending = startTime > 0.0f;
    element.Tick(1.0f / 60.0f);
    element.Tick(0.1f);
    Check(*element.system);
    TakeImages(*element.system);
  }
  // The file is read anew for the next input.
  part2d::Part2DCache::Instance().Flush();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    SilenceLog();
    return chdir(Folder().c_str()) == 0;
  }();
  if (!ready || !fuzz_scratch::WriteFile("fuzz.p2d", data, size)) return 0;
  part2d::Part2DSystem system;
  if (!system.Load("fuzz.p2d")) return 0;
  Check(system);
  std::unique_ptr<part2d::Part2DSystem> copy(system.Clone());
  Check(*copy);
  Run(system);
  Run(*copy);
  PreWarm(StartTimeOf("fuzz.p2d"));
  return 0;
}
