// Feeds arbitrary text to the particle grid file reader (Lua defining
// "SFXGridData" and "SFXGrid"), then runs the set as its owners do: frames
// of several lengths, looping and stopped, a restart, the travelling and
// the continuous emitters, a write and a read back. Nothing may crash or
// hang, and the continuous count may ask for no more points a frame than
// its bound, whatever the file says.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "anim/part2d_cache.h"
#include "anim/part2d_group.h"
#include "anim/part2d_system.h"
#include "base/log.h"
#include "fuzz/scratch_folder.h"
#include "gfx/image.h"
#include "vfx/vfx_part_grid.h"

namespace {

void SilenceLog() {
  util::Log& log = util::Log::Instance();
  log.SetHoldUntilOpen(false);
  for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, 0);
}

const std::string& Folder() { return fuzz_scratch::Folder("pz2-gridfuzz"); }

// Without a renderer no image loads, and a group without one never emits:
// every group gets a stand-in, never drawn.
Image& StandIn() {
  static Image image;
  return image;
}

void GiveImages(part2d::Part2DSystem* system, bool give) {
  if (!system) return;
  for (int32_t g = 0; g < system->GetGroupCount(); ++g) {
    ui::UISprite& sprite = system->GetGroup(g)->GetSprite();
    if (give && !sprite.HasImage()) {
      sprite.ownsImage = false;
      sprite.image = &StandIn();
    } else if (!give && sprite.image == &StandIn()) {
      sprite.image = nullptr;
    }
  }
}

void Check(const vfx::VFXGridSet& set) {
  if (set.spawnContinuous > vfx::VFXGridSet::kMaxSpawnContinuous) __builtin_trap();
  for (const auto& grid : set.grids) {
    if (!grid->particles) continue;
    for (int32_t g = 0; g < grid->particles->GetGroupCount(); ++g)
      if (grid->particles->GetGroup(g)->GetLiveCount() > part2d::Part2DGroup::kMaxCapacity) __builtin_trap();
  }
}

void Play(vfx::VFXGridSet& set) {
  for (const auto& grid : set.grids) GiveImages(grid->particles, true);
  for (float dt : {1.0f / 60.0f, 0.1f, 0.5f, 0.0f, 3.0f}) {
    set.Update(dt);
    Check(set);
  }
  set.Stop();
  set.Update(0.1f);
  set.looping = !set.looping;
  set.Restart();
  set.Update(0.25f);
  for (const auto& grid : set.grids) {
    grid->PointAt(0.5f);
    grid->HitTest({0.5f, 0.5f});
  }
  Check(set);
  for (const auto& grid : set.grids) GiveImages(grid->particles, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    SilenceLog();
    if (chdir(Folder().c_str()) != 0) return false;
    // The particle file the seeds' grids name.
    const std::string trail =
        "Part2D = { { Image = 'spark.png', MaxC = 200, GenRate = 0.01, Lifespan = { 0.5, 1 } } }\n";
    return fuzz_scratch::WriteFile("trail.p2d", reinterpret_cast<const uint8_t*>(trail.data()), trail.size());
  }();
  if (!ready || !fuzz_scratch::WriteFile("fuzz.lua", data, size)) return 0;
  {
    vfx::VFXGridSet set;
    if (set.Load("fuzz.lua")) {
      Check(set);
      Play(set);
      if (set.Save("fuzz_out.lua")) {
        vfx::VFXGridSet back;
        if (back.Load("fuzz_out.lua")) Play(back);
      }
    }
  }
  // The grids' systems went back to the cache; the files they named need not
  // stay loaded for the next input.
  part2d::Part2DCache::Instance().Flush();
  return 0;
}
