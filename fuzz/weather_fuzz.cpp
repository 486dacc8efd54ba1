// Feeds arbitrary text to the background scene reader as a scene of the
// weather's element kinds (Lua defining "BGScene": snow, smoke, the wind,
// drops, particle systems with their pre-warm, soft bodies), then runs the
// scene as a menu or a room does: frames of several lengths, a reset that
// arms the pre-warms again, a write and a read back. Nothing may crash or
// hang, and no snow, drops or particle system may hold more than its bound,
// whatever counts, periods or start times the file gives.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "anim/bg_anim_elements.h"
#include "anim/bg_scene.h"
#include "anim/part2d_cache.h"
#include "anim/part2d_group.h"
#include "anim/part2d_system.h"
#include "base/log.h"
#include "core/screen_metrics.h"
#include "fuzz/scratch_folder.h"
#include "gfx/image.h"
#include "vfx/bg_drop_fx.h"
#include "vfx/bg_weather_fx.h"
#include "vfx/cyclic_fx.h"
#include "vfx/vfx_drops.h"

namespace {

void SilenceLog() {
  util::Log& log = util::Log::Instance();
  log.SetHoldUntilOpen(false);
  for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, 0);
}

const std::string& Folder() { return fuzz_scratch::Folder("pz2-weatherfuzz"); }

// Without a renderer no image loads, and a particle group without one never
// emits or moves: every group gets a stand-in, never drawn.
Image& StandIn() {
  static Image image;
  return image;
}

template <class Visit>
void EachElement(const background::BGScene& scene, Visit visit) {
  for (const auto& e : scene.GetBackList()) visit(*e);
  for (const auto& e : scene.GetFrontList()) visit(*e);
}

void GiveImages(const background::BGScene& scene, bool give) {
  EachElement(scene, [give](background::BGElement& e) {
    auto* fx = dynamic_cast<background::BGPartSys*>(&e);
    if (!fx || !fx->system) return;
    for (int32_t g = 0; g < fx->system->GetGroupCount(); ++g) {
      ui::UISprite& sprite = fx->system->GetGroup(g)->GetSprite();
      if (give && !sprite.HasImage()) {
        sprite.ownsImage = false;
        sprite.image = &StandIn();
      } else if (!give && sprite.image == &StandIn()) {
        sprite.image = nullptr;
      }
    }
  });
}

void Check(const background::BGScene& scene) {
  EachElement(scene, [](background::BGElement& e) {
    if (auto* snow = dynamic_cast<background::BGSnowFX*>(&e)) {
      int32_t total = 0;
      for (const auto& layer : snow->snow.GetLayers()) {
        if (layer->GetCount() > vfx::CyclicFX::kMaxCount) __builtin_trap();
        total += layer->GetCount();
      }
      if (total > vfx::CyclicFX::kMaxEffectCount) __builtin_trap();
    } else if (auto* drops = dynamic_cast<background::BGDropFX*>(&e)) {
      const vfx::VFXDrops& d = drops->drops;
      if (d.GetPool().size() > static_cast<size_t>(vfx::VFXDrops::kMaxDrops)) __builtin_trap();
      if (d.GetActiveCount() > vfx::VFXDrops::kMaxDrops) __builtin_trap();
      if (d.period > 0.0f && d.period < vfx::VFXDrops::kMinPeriod) __builtin_trap();
    } else if (auto* fx = dynamic_cast<background::BGPartSys*>(&e); fx && fx->system) {
      int32_t total = 0;
      for (int32_t g = 0; g < fx->system->GetGroupCount(); ++g) {
        const part2d::Part2DGroup* group = fx->system->GetGroup(g);
        if (group->GetCapacity() > part2d::Part2DGroup::kMaxCapacity) __builtin_trap();
        if (group->GetCapacity() > 0) total += group->GetCapacity();
      }
      if (total > part2d::Part2DSystem::kMaxFileParticles) __builtin_trap();
    }
  });
}

void Play(background::BGScene& scene) {
  Check(scene);
  GiveImages(scene, true);
  for (float dt : {1.0f / 60.0f, 0.1f, 0.5f, 0.0f, 3.0f}) {
    scene.Update(dt);
    Check(scene);
  }
  scene.Reset();
  scene.Update(1.0f / 60.0f);
  Check(scene);
  scene.ReleaseImages();
  scene.Update(0.1f);
  GiveImages(scene, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    SilenceLog();
    util::ScreenMetrics::Instance().Update(640, 480);
    vfx::RegisterBackgroundKinds();
    if (chdir(Folder().c_str()) != 0) return false;
    // The particle file the seeds' particle elements name.
    const std::string sparks =
        "Part2D = { { Image = 'spark.png', MaxC = 120, GenRate = 0.02, Lifespan = { 0.8, 1.6 } } }\n";
    return fuzz_scratch::WriteFile("sparkle.p2d", reinterpret_cast<const uint8_t*>(sparks.data()), sparks.size());
  }();
  if (!ready || !fuzz_scratch::WriteFile("fuzz.lua", data, size)) return 0;
  {
    background::BGScene scene;
    if (scene.Load("fuzz.lua")) {
      Play(scene);
      if (scene.Save("fuzz_out.lua")) {
        background::BGScene back;
        if (back.Load("fuzz_out.lua")) Play(back);
      }
    }
  }
  part2d::Part2DCache::Instance().Flush();
  return 0;
}
