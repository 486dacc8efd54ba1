// Forty item pictures flying to the inventory ("go_inv": a pop in place,
// then the flight to the inventory's point) and the pointer's sea-spray
// trail following a circling pointer, ticked and drawn every frame on a
// 1366 x 768 virtual screen, headless (SDL_VIDEODRIVER=offscreen). A flight
// that lands is started again from its own place, so forty fly in every
// frame, at every stage of their flights. Beside it raw OpenGL replays the
// draws a second of those frames made (recorded on the recording renderer):
// the same quads and particles, in the same order. The sides draw whole
// frames (begin, clear, draw, end, present, finish) in blocks taken in
// turns, each with its own context; the closing lines give the frame times
// and the ratio (goal: the flights and the trail within 1.1x of raw
// OpenGL). Run on two cores: LP_NUM_THREADS=0 (set when not given) and, for
// the process, taskset -c 0,1.
//
// Usage: bench_item_flight [blocks] [frames a block]   (run from anywhere;
// the sample data is read from the source tree)

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "anim/part2d_cache.h"
#include "bench/raw_replay.h"
#include "bench/renderer_bench.h"
#include "bench/sample_rooms.h"
#include "core/vec.h"
#include "gfx/dx9_graphics.h"
#include "hom/data/item_data.h"
#include "hom/data/presentation_data.h"
#include "hom/fx/hom_cursor_fx.h"
#include "hom/fx/hom_item_transition.h"
#include "platform/gfx/software_rasterizer.h"
#include "res/resman.h"

namespace {

constexpr int kFlights = 40;
constexpr float kStep = 1.0f / 60.0f;
// Flights start this far apart in time, so that they are spread over every
// stage of the 1.4 s flight.
constexpr float kStagger = 1.4f / kFlights;

struct Scene {
  Dx9Graphics* graphics = nullptr;
  void (*finish)() = nullptr;
  hom::HOMCursorFXManager trail;
  // The flight of each place (null until started), and the clock.
  std::vector<hom::HOMItemTransition*> flights;
  float time = 0.0f;
  int started = 0;
  // The record the pictures fly for: the hall's key.
  const hom::ItemInfo* key = nullptr;
};

Scene* g_scene = nullptr;

hom::HOMItemTransitionManager& Manager() { return hom::HOMItemTransitionManager::Instance(); }

// The place of flight i: a grid over the room's upper part.
math::Vec2 PlaceOf(int i) {
  return {0.08f + 0.1f * static_cast<float>(i % 9), 0.1f + 0.12f * static_cast<float>(i / 9)};
}

// Starts the flights whose turn has come and again the ones that landed.
void StartFlights(Scene& s) {
  for (int i = 0; i < kFlights; ++i) {
    hom::HOMItemTransition*& f = s.flights[static_cast<size_t>(i)];
    if (f && Manager().IsActiveFor(f)) continue;
    if (!f && s.time < kStagger * static_cast<float>(i)) continue;
    hom::ItemTransitionRequest request;
    request.spec = "go_inv[ui_img/icon_key_lg.png]";
    request.info = s.key;
    f = Manager().Start(request);
    if (!f) continue;
    // The picture pops where the item lay.
    f->startPos = PlaceOf(i);
    ++s.started;
  }
}

void Tick(Scene& s) {
  s.time += kStep;
  StartFlights(s);
  Manager().Tick(kStep);
  const float turn = s.time * 1.5f;
  s.trail.SetPosition({0.5f + 0.3f * std::cos(turn), 0.5f + 0.3f * std::sin(turn)});
  s.trail.Update(kStep, true);
}

void Draw(Dx9Graphics& g, Scene& s) {
  g.BeginScene();
  g.ResetRenderStates();
  g.Clear(0xFF1C3A5Eu, 0.0f, 0, 1, false, false);
  g.SetFiltering(true);
  Manager().Render({0.0f, 0.0f}, 1.0f);
  s.trail.DrawBehind(true);
}

void FlightFrame() {
  Scene& s = *g_scene;
  Tick(s);
  Draw(*s.graphics, s);
  bench::FinishFrame(*s.graphics, s.finish);
}

// The trail's table read and the trail started, with the first flights
// under way; false with the reason.
bool SetUp(Scene& s, Dx9Graphics& graphics, std::string& why) {
  s.graphics = &graphics;
  s.flights.assign(kFlights, nullptr);
  s.time = 0.0f;
  s.started = 0;
  hom::ItemData::Instance()->Load();
  s.key = hom::ItemData::Instance()->Find("key");
  if (!s.key) {
    why = "the sample's key has no record";
    return false;
  }
  hom::CursorFXData::Instance()->Load();
  s.trail.Start();
  if (!s.trail.SetEffect("cursor_01")) {
    why = "the pointer's trail \"cursor_01\" did not load";
    return false;
  }
  // Into the steady state: every place's flight started once.
  for (int i = 0; i < 120; ++i) Tick(s);
  StartFlights(s);
  if (Manager().Running().size() != kFlights) {
    why = "not every flight started: " + std::to_string(Manager().Running().size()) + " running";
    return false;
  }
  return true;
}

void TearDown(Scene& s) {
  Manager().Stop(nullptr, nullptr);
  s.trail.Stop();
  s.flights.clear();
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
        FlightFrame();
      },
      [&] { raw.Frame(); }, blocks, frames);
  raw.Close();
  rendererSide.Use();
  std::printf("%d flights and the pointer's trail a frame (%d flights started in all)\n", kFlights, scene.started);
  bench::PrintReplayLoad(recording);
  TearDown(scene);
  return bench::ClosePair("flights + trail", "raw GL", "flights / raw GL", bench::kDrawingGoal, times);
}
