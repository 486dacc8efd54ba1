// Feeds arbitrary text to the keyframed scene's reader (a cutscene file: Lua
// defining "VideoSettings" and "VideoObjects"), then plays the scene as its
// owners do: ticks of several lengths with triggers, a skip to the end, time
// jumps, a restart, a write and a read back. Nothing may crash or hang,
// whatever objects, keyframes or regions the file holds.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/log.h"
#include "cutscene/video.h"
#include "fuzz/scratch_folder.h"

namespace {

void SilenceLog() {
  util::Log& log = util::Log::Instance();
  log.SetHoldUntilOpen(false);
  for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, 0);
}

const std::string& Folder() { return fuzz_scratch::Folder("pz2-cutscenefuzz"); }

void Play(cutscene::Video& scene) {
  scene.Tick(0.0f, true);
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
