// Thirty hint orbits ("vfx_hint": six sparks closing in on an item and
// circling it) and thirty outline effects ("chest_shimmer": sparks on an
// item's outline) of the sample game's effect table, made, ticked and drawn
// through the effect manager every frame on a 1366 x 768 virtual screen,
// headless (SDL_VIDEODRIVER=offscreen). An effect that ends is made again at
// its place, so sixty run in every frame, at every stage of their lives.
// Beside it raw OpenGL replays the draws a second of those frames made
// (recorded on the recording renderer): the same particles, in the same
// order. The sides draw whole frames (begin, clear, draw, end, present,
// finish) in blocks taken in turns, each with its own context; the closing
// lines give the frame times and the ratio (goal: the effects within 1.1x
// of raw OpenGL). Run on two cores: LP_NUM_THREADS=0 (set when not given)
// and, for the process, taskset -c 0,1.
//
// Usage: bench_effect_manager [blocks] [frames a block]   (run from
// anywhere; the sample data is read from the source tree)

#include <SDL2/SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "anim/part2d_cache.h"
#include "bench/raw_replay.h"
#include "bench/renderer_bench.h"
#include "bench/sample_rooms.h"
#include "core/random.h"
#include "core/vec.h"
#include "gfx/dx9_graphics.h"
#include "hom/data/effect_data.h"
#include "hom/fx/hom_effect_factory.h"
#include "platform/gfx/software_rasterizer.h"

namespace {

constexpr int kEach = 30;
constexpr float kStep = 1.0f / 60.0f;
// Effects start this far apart in time, spread over the first seconds.
constexpr float kStagger = 2.0f / kEach;

struct Scene {
  Dx9Graphics* graphics = nullptr;
  void (*finish)() = nullptr;
  // The effect of each place (null until started), and the clock.
  std::vector<hom::HOMEffect*> effects;
  float time = 0.0f;
  int started = 0;
};

Scene* g_scene = nullptr;

hom::HOMEffectFactory& Manager() { return hom::HOMEffectFactory::Instance(); }

// The rectangle of place i: a grid over the screen, hints in the upper
// half, outlines in the lower.
math::Vec2 PlaceOf(int i) {
  const int row = i / 10;
  return {0.04f + 0.095f * static_cast<float>(i % 10), 0.06f + 0.15f * static_cast<float>(row)};
}

// Makes the effects whose turn has come and again the ones that ended.
void StartEffects(Scene& s) {
  for (int i = 0; i < 2 * kEach; ++i) {
    hom::HOMEffect*& e = s.effects[static_cast<size_t>(i)];
    if (e && Manager().Contains(e)) continue;
    if (!e && s.time < kStagger * static_cast<float>(i % kEach)) continue;
    const char* name = i < kEach ? "vfx_hint" : "chest_shimmer";
    e = Manager().CreateByName(name, PlaceOf(i), {0.06f, 0.08f}, true, 1, nullptr, nullptr);
    if (e) ++s.started;
  }
}

void Tick(Scene& s) {
  s.time += kStep;
  StartEffects(s);
  Manager().Tick(kStep, kStep);
}

void Draw(Dx9Graphics& g, Scene& s) {
  (void)s;
  g.BeginScene();
  g.ResetRenderStates();
  g.Clear(0xFF1C3A5Eu, 0.0f, 0, 1, false, false);
  g.SetFiltering(true);
  Manager().RenderLower({0.0f, 0.0f}, 1.0f);
  Manager().RenderUpper({0.0f, 0.0f}, 1.0f);
}

void EffectFrame() {
  Scene& s = *g_scene;
  Tick(s);
  Draw(*s.graphics, s);
  bench::FinishFrame(*s.graphics, s.finish);
}

// The effect table read and every place's effect under way; false with the
// reason.
bool SetUp(Scene& s, Dx9Graphics& graphics, std::string& why) {
  s.graphics = &graphics;
  s.effects.assign(2 * kEach, nullptr);
  s.time = 0.0f;
  s.started = 0;
  num::Random::Global().Seed(7);
  hom::EffectData::Instance()->Load();
  for (const char* name : {"vfx_hint", "chest_shimmer"})
    if (!hom::EffectData::Instance()->Find(name)) {
      why = std::string("the sample's effect table has no ") + name;
      return false;
    }
  // Into the steady state: every place's effect started once.
  for (int i = 0; i < 150; ++i) Tick(s);
  StartEffects(s);
  if (Manager().GetEffects().size() != 2 * kEach) {
    why = "not every effect runs: " + std::to_string(Manager().GetEffects().size()) + " listed";
    return false;
  }
  return true;
}

void TearDown(Scene& s) {
  Manager().Clear();
  s.effects.clear();
  // The pooled particle systems hold pictures of this renderer.
  part2d::Part2DCache::Instance().Flush();
}

}  // namespace

int main(int argc, char** argv) {
  int blocks = 0, frames = 0;
  if (!bench::ReadBlocks(argc, argv, blocks, frames)) return 2;
  platform::gfx::KeepSoftwareRasterizerOnDrawingThread();
  if (!bench::StartVideo() || !bench::EnterSampleData()) return 1;
  // A second of the frames as the raw side replays them.
  bench::Recording recording;
  Scene scene;
  bench::GlSide rendererSide;
  bench::RawReplay raw;
  if (!bench::OpenReplayPair<Scene>(
          60, g_scene, scene, SetUp,
          [](Scene& s, Dx9Graphics& g) {
            Tick(s);
            Draw(g, s);
            g.EndScene();
          },
          TearDown, recording, rendererSide, raw))
    return 1;
  const bench::PairTimes times = bench::RunInterleaved(
      [&] {
        rendererSide.Use();
        EffectFrame();
      },
      [&] { raw.Frame(); }, blocks, frames);
  raw.Close();
  rendererSide.Use();
  std::printf("%d hint orbits and %d edge effects a frame through the effect manager (%d started in all)\n", kEach,
              kEach, scene.started);
  bench::PrintReplayLoad(recording);
  TearDown(scene);
  return bench::ClosePair("effects", "raw GL", "effects / raw GL", bench::kDrawingGoal, times);
}
