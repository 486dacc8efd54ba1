// Feeds arbitrary text to the readers of cutscene files: the keyframed
// scene (Lua defining "VideoSettings" and "VideoObjects"), the particle
// cutscene ("ParticleCutscene"), the snow ("SnowVFX") and the timed
// particle emitter ("VFXP2DEmitter" beside a particle file's tables). Each
// is played as its owners do: ticks of several lengths with triggers, a
// skip to the end, time jumps, a restart, a write and a read back. Nothing
// may crash or hang, whatever objects, keyframes, groups or layers the file
// holds; the scene's length, the groups' and layers' counts and the
// emitter's groups stay within their bounds.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "anim/part2d_group.h"
#include "anim/part2d_system.h"
#include "base/log.h"
#include "cutscene/particle_cutscene.h"
#include "cutscene/vfx_effects.h"
#include "cutscene/vid_keyframe.h"
#include "cutscene/video.h"
#include "fuzz/scratch_folder.h"
#include "vfx/cyclic_fx.h"
#include "vfx/vfx_snow.h"

namespace {

void SilenceLog() {
  util::Log& log = util::Log::Instance();
  log.SetHoldUntilOpen(false);
  for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, 0);
}

const std::string& Folder() { return fuzz_scratch::Folder("pz2-cutscenefuzz"); }

void CheckScene(const cutscene::Video& scene) {
  if (scene.frameCount > cutscene::VidKeyframe::kMaxFrame + 1) __builtin_trap();
}

void CheckParticles(const cutscene::ParticleSystem& effect) {
  int32_t total = 0;
  for (const cutscene::ParticleCutsceneGroup* g : effect.groups) {
    if (g->GetCount() > vfx::CyclicFX::kMaxCount) __builtin_trap();
    total += g->GetCount();
  }
  if (total > vfx::CyclicFX::kMaxEffectCount) __builtin_trap();
}

void CheckSnow(const cutscene::VFXSnowLayer& effect) {
  int32_t total = 0;
  for (const auto& layer : effect.snow->GetLayers()) {
    if (layer->GetCount() > vfx::CyclicFX::kMaxCount) __builtin_trap();
    total += layer->GetCount();
  }
  if (total > vfx::CyclicFX::kMaxEffectCount) __builtin_trap();
}

void CheckEmitter(const cutscene::VFXP2D& effect) {
  int32_t total = 0;
  for (int32_t g = 0; g < effect.system->GetGroupCount(); ++g) {
    const int32_t capacity = effect.system->GetGroup(g)->GetCapacity();
    if (capacity > part2d::Part2DGroup::kMaxCapacity) __builtin_trap();
    if (capacity > 0) total += capacity;
  }
  if (total > part2d::Part2DSystem::kMaxFileParticles) __builtin_trap();
}

// The other effect types read the same text, each for its own tables, and
// run a few seconds of frames.
template <class Effect, class CheckFn>
void PlayEffect(CheckFn check) {
  Effect effect;
  if (!effect.Load("fuzz.lua")) return;
  check(effect);
  effect.Tick(0.0f, true);
  for (float dt : {1.0f / 60.0f, 0.1f, 0.5f, 0.0f, 3.0f}) {
    effect.Tick(dt, true);
    effect.Tick(dt, false);
    check(effect);
  }
  effect.SetTime(45.0f);
  effect.Rewind();
  effect.Tick(0.1f, true);
  check(effect);
}

void Play(cutscene::Video& scene) {
  CheckScene(scene);
  scene.Tick(0.0f, true);
  CheckScene(scene);
  for (float dt : {0.004f, 0.004f, 1.0f / 30.0f, 0.5f, 0.0f}) scene.Tick(dt, false);
  scene.skipRequested = true;
  for (int i = 0; i < 8; ++i) scene.Tick(1.0f / 60.0f, false);
  for (float t : {-1.0f, 0.5f, 45.0f}) scene.SetTime(t);
  scene.HitTest({0.5f, 0.5f}, true);
  scene.ComputeFrameBounds();
  scene.Restart();
  scene.ResetState();
  scene.Tick(0.1f, false);
  scene.Stop();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    SilenceLog();
    return chdir(Folder().c_str()) == 0;
  }();
  if (!ready || !fuzz_scratch::WriteFile("fuzz.lua", data, size)) return 0;
  PlayEffect<cutscene::ParticleSystem>(&CheckParticles);
  PlayEffect<cutscene::VFXSnowLayer>(&CheckSnow);
  PlayEffect<cutscene::VFXP2D>(&CheckEmitter);
  cutscene::Video scene;
  if (!scene.Load("fuzz.lua")) return 0;
  // Keep the sweep of every frame short: the file decides the length.
  if (scene.Objects().size() > 64) return 0;
  Play(scene);
  if (scene.frameCount <= 900 && scene.Save("fuzz_out.lua")) {
    cutscene::Video back;
    if (back.Load("fuzz_out.lua")) Play(back);
  }
  return 0;
}
