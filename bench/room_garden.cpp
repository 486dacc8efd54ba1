// The sample game's garden (its background, about sixty further layers, a
// film, snow, butterflies, critters and water) on a 1366 x 768 virtual
// screen, headless (SDL_VIDEODRIVER=offscreen): loaded into a room, then
// ticked and drawn every frame through the renderer.
//
// Three figures:
// - the layer drawing against raw OpenGL drawing the same: a second of the
//   room's frames is recorded on the recording renderer and replayed by raw
//   OpenGL (raw_replay.h), with the room drawing every layer itself and
//   again with its still layers kept in a cached picture (the replay then
//   draws what the cached room draws, the picture's filling included); the
//   sides draw in blocks taken in turns (goal: within 1.1x);
// - the frame time of the room, each frame ticked, drawn and finished, with
//   every layer drawn and with the cache: min / median / max against a
//   frame at 30 frames a second (33.3 ms);
// - where the time of a frame drawing every layer goes: the layers that
//   cost the most, each drawn alone and finished.
// Run on two cores: LP_NUM_THREADS=0 (set when not given) and, for the
// process, taskset -c 4,5.
//
// Usage: bench_room_garden [blocks=20] [frames a block=10]

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/raw_replay.h"
#include "bench/renderer_bench.h"
#include "bench/sample_rooms.h"
#include "gfx/dx9_graphics.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_item_calls.h"
#include "res/resman.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr double kFrameBudgetMs = 1000.0 / 30.0;

struct Scene {
  Dx9Graphics* graphics = nullptr;
  void (*finish)() = nullptr;
  std::unique_ptr<hom::HOMRoom> room;
};

Scene* g_scene = nullptr;

void Draw(Dx9Graphics& g, Scene& s) {
  g.BeginScene();
  g.ResetRenderStates();
  g.Clear(0xFF000000u, 0.0f, 0, 1, false, false);
  s.room->Tick(kStep);
  s.room->Render({0.0f, 0.0f}, 1.0f);
}

void Frame(Scene& s) {
  Draw(*s.graphics, s);
  bench::FinishFrame(*s.graphics, s.finish);
}

bool SetUp(Scene& s, Dx9Graphics& graphics, std::string& why) {
  s.graphics = &graphics;
  s.room = std::make_unique<hom::HOMRoom>();
  if (!s.room->Load("garden")) {
    why = "the garden did not load";
    return false;
  }
  s.room->Activate();
  for (int i = 0; i < 3; ++i) s.room->Tick(kStep);
  return true;
}

void TearDown(Scene& s) { s.room.reset(); }

double Ms(double seconds) { return 1000.0 * seconds; }

struct Spread {
  double min = 0.0, median = 0.0, max = 0.0;
};

Spread Times(Scene& s, int frames) {
  std::vector<double> t;
  t.reserve(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const double start = bench::Now();
    Frame(s);
    t.push_back(Ms(bench::Now() - start));
  }
  std::sort(t.begin(), t.end());
  return {t.front(), t[t.size() / 2], t.back()};
}

// The tick and the drawing of a frame apart, each finished: medians.
void PrintTickAndDraw(Scene& s, int frames) {
  Dx9Graphics& g = *s.graphics;
  std::vector<double> tick, draw;
  for (int i = 0; i < frames; ++i) {
    g.BeginScene();
    g.ResetRenderStates();
    g.Clear(0xFF000000u, 0.0f, 0, 1, false, false);
    s.finish();
    double start = bench::Now();
    s.room->Tick(kStep);
    tick.push_back(Ms(bench::Now() - start));
    start = bench::Now();
    s.room->Render({0.0f, 0.0f}, 1.0f);
    s.finish();
    draw.push_back(Ms(bench::Now() - start));
    g.EndScene();
    g.Present();
    s.finish();
  }
  std::sort(tick.begin(), tick.end());
  std::sort(draw.begin(), draw.end());
  const hom::HOMRoomLayerCache::Counts& c = s.room->GetLayerCache().LastFrame();
  std::printf("  tick %.2f ms, drawing %.2f ms (medians); the last frame laid %d runs (%d opaque) of %d layers, "
              "drew %d layers\n",
              tick[tick.size() / 2], draw[draw.size() / 2], c.runsLaid, c.runsOpaque, c.layersCached, c.layersDrawn);
}

// Each visible layer drawn alone and finished, over some frames: the
// costliest first.
void PrintCostliestLayers(Scene& s, int frames, size_t shown) {
  Dx9Graphics& g = *s.graphics;
  std::vector<std::pair<double, std::string>> cost;
  hom::HOMRoom::ItemList& items = s.room->GetItems();
  for (int f = 0; f < frames; ++f) {
    g.BeginScene();
    g.ResetRenderStates();
    g.Clear(0xFF000000u, 0.0f, 0, 1, false, false);
    s.room->Tick(kStep);
    s.finish();
    for (size_t i = 0; i < items.items.size(); ++i) {
      hom::HOMItem* item = items.items[i];
      if (!item || !item->IsVisible()) continue;
      const double start = bench::Now();
      item->Render({0.0f, 0.0f}, 1.0f);
      s.finish();
      const double ms = Ms(bench::Now() - start) / frames;
      auto it = std::find_if(cost.begin(), cost.end(), [&](const auto& c) { return c.second == item->Name; });
      if (it == cost.end()) cost.emplace_back(ms, item->Name);
      else it->first += ms;
    }
    g.EndScene();
    g.Present();
    s.finish();
  }
  std::sort(cost.begin(), cost.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  double total = 0.0;
  for (const auto& c : cost) total += c.first;
  std::printf("the layers drawn alone: %.2f ms a frame in all; the costliest:", total);
  for (size_t i = 0; i < std::min(shown, cost.size()); ++i)
    std::printf(" %s %.2f;", cost[i].second.c_str(), cost[i].first);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  int blocks = 0, frames = 0;
  if (!bench::ReadBlocks(argc, argv, blocks, frames)) return 2;
  if (!bench::StartOnSampleRooms()) return 1;
  hom::RoomItemCalls calls;
  hom::HOMItemRoomCalls::Install(&calls);
  const auto recordedFrame = [](Scene& s, Dx9Graphics& g) {
    Draw(g, s);
    g.EndScene();
  };
  // What the cached room draws, recorded first on a renderer of its own.
  bench::Recording cachedRecording;
  {
    std::string why;
    Scene recorded;
    g_scene = &recorded;
    hom::HOMRoom::SetLayerCaching(true);
    if (!bench::RecordFrames(
            60, [&](Dx9Graphics& g, std::string& w) { return SetUp(recorded, g, w); },
            [&](Dx9Graphics& g, int) { recordedFrame(recorded, g); }, [&] { TearDown(recorded); }, cachedRecording,
            why)) {
      std::fprintf(stderr, "recording: %s\n", why.c_str());
      return 1;
    }
  }
  hom::HOMRoom::SetLayerCaching(false);
  bench::Recording recording;
  Scene scene;
  bench::GlSide rendererSide;
  bench::RawReplay raw, rawCached;
  if (!bench::OpenReplayPair<Scene>(60, g_scene, scene, SetUp, recordedFrame, TearDown, recording, rendererSide, raw))
    return 1;
  std::string why;
  if (!rawCached.Open(cachedRecording, why)) {
    std::fprintf(stderr, "raw OpenGL: %s\n", why.c_str());
    return 1;
  }
  const auto roomFrame = [&] {
    rendererSide.Use();
    Frame(scene);
  };
  const bench::PairTimes direct = bench::RunInterleaved(roomFrame, [&] { raw.Frame(); }, blocks, frames);
  hom::HOMRoom::SetLayerCaching(true);
  const bench::PairTimes cached = bench::RunInterleaved(roomFrame, [&] { rawCached.Frame(); }, blocks, frames);
  rendererSide.Use();
  const int timed = std::max(blocks * frames, 3);
  hom::HOMRoom::SetLayerCaching(false);
  const Spread before = Times(scene, timed);
  hom::HOMRoom::SetLayerCaching(true);
  const Spread after = Times(scene, timed);

  std::printf("the garden: %zu items on a %dx%d screen, LP_NUM_THREADS=%s\n", scene.room->GetItems().Size(),
              bench::kWidth, bench::kHeight, std::getenv("LP_NUM_THREADS"));
  std::printf("every layer drawn:\n");
  bench::PrintReplayLoad(recording);
  bench::ReportPair("room", "raw GL", "room / raw GL", bench::kDrawingGoal, direct);
  std::printf("still layers cached:\n");
  bench::PrintReplayLoad(cachedRecording);
  bench::ReportPair("room", "raw GL", "cached room / raw GL", bench::kDrawingGoal, cached);
  const auto say = [](const char* what, const Spread& t) {
    std::printf("%s: frame %.2f / %.2f / %.2f ms (min / median / max of %s), goal at most %.1f ms: %s\n", what, t.min,
                t.median, t.max, "the frames", kFrameBudgetMs, t.median <= kFrameBudgetMs ? "MET" : "NOT MET");
  };
  say("every layer drawn", before);
  hom::HOMRoom::SetLayerCaching(false);
  PrintTickAndDraw(scene, std::max(frames, 3));
  say("still layers cached", after);
  hom::HOMRoom::SetLayerCaching(true);
  PrintTickAndDraw(scene, std::max(frames, 3));
  hom::HOMRoom::SetLayerCaching(false);
  PrintCostliestLayers(scene, std::max(frames, 2), 12);
  hom::HOMRoom::SetLayerCaching(true);

  rawCached.Close();
  raw.Close();
  rendererSide.Use();
  TearDown(scene);
  hom::HOMItemRoomCalls::Uninstall(&calls);
  res::ResMan::Instance().Clear();
  Graphics::Destroy();
  Graphics::SetHost(nullptr);
  SDL_Quit();
  return 0;
}
