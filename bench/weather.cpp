// The weather effects, in one run (meant for two cores: taskset -c 0,1;
// Mesa's rasteriser without its threads unless LP_NUM_THREADS is given):
//   BM_WeatherUpdate  a full layer of snowflakes (as many as a layer holds)
//                     and a smoke plume updated once a frame, the wind blowing;
//   BM_PlainUpdate    the same arithmetic as a plain loop over plain
//                     records: each flake aged, tested against the view,
//                     moved with the wind and turned (and brought back in
//                     with the same random draws when it left), each puff
//                     turned, moved and timed;
//   BM_SnowOnly, BM_PlumeOnly  the two parts of BM_WeatherUpdate apart;
//   BM_MenuFrame      the sample game's main-menu scene (ui/main_menu.lua:
//                     the background scene with its sky, snow, smoke and
//                     breeze) ticked, both passes drawn at 1366 x 768 through
//                     the real OpenGL renderer (SDL_VIDEODRIVER=offscreen),
//                     and presented;
//   BM_PlainSceneFrame the same scene without its weather elements, the same
//                     way, for what the weather adds.
// Prints the update ratio (goal at most 2) and the menu's frame time and
// rate (goal 60 frames a second).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "anim/bg_scene.h"
#include "anim/biped_data.h"
#include "anim/part2d_cache.h"
#include "anim/vanim_data.h"
#include "bench/renderer_bench.h"
#include "bench/smoke.h"
#include "core/random.h"
#include "gfx/dx9_graphics.h"
#include "res/resman.h"
#include "vfx/bg_drop_fx.h"
#include "vfx/bg_weather_fx.h"
#include "vfx/cyclic_fx.h"
#include "vfx/vfx_snow.h"
#include "vfx/vfx_unified_env.h"

namespace {

namespace fs = std::filesystem;

constexpr float kStep = 1.0f / 60.0f;
// The plain loop moves as many flakes as the layer holds, so the two sides
// do the same work.
constexpr int32_t kFlakes = vfx::CyclicFX::kMaxCount;

Dx9Graphics* g_graphics = nullptr;

// ------------------------------------------------------------------ updates

struct Weather {
  vfx::VFXSnow snow;
  background::BGSmokeFX::Plume plume;

  Weather() {
    snow.SetSpeed(0.12f);
    snow.SetWind({0.05f, 0.0f});
    snow.AddLayer("effects/spark.png", kFlakes, {0.3f, 1.0f});
    // As the menu's plume.
    plume.Configure(1.0f, 4, "mist", 4);
    plume.spawnPosition = {0.88f, 0.855f};
    plume.rise = 0.06f;
    plume.scale = 2.0f;
    plume.changeTime = {1.2f, 2.0f};
    plume.windFactor = 0.3f;
  }
};

void BM_WeatherUpdate(benchmark::State& state) {
  Weather w;
  for (auto _ : state) {
    w.snow.Update(kStep);
    w.plume.Update(kStep);
    benchmark::DoNotOptimize(w.snow.layers[0]->GetParticles());
  }
}

void BM_SnowOnly(benchmark::State& state) {
  Weather w;
  for (auto _ : state) w.snow.Update(kStep);
}
void BM_PlumeOnly(benchmark::State& state) {
  Weather w;
  for (auto _ : state) w.plume.Update(kStep);
}

// Plain records with the fields the effects update.
struct PlainFlake {
  float x, y, vx, vy, angle, spin, remaining, scale;
};
struct PlainPuff {
  float x, y, vx, vy, rotation, spin, previousRotation, previousSpin, remaining;
};

// A flake back in at the top, with the draws the snow's spawn rule makes.
[[gnu::noinline]] void PlainSpawn(PlainFlake& f, num::Random& random) {
  f.scale = random.RangeFloat(0.3f, 1.0f);
  if (random.RangeFloat(0.0f, 1.0f) < 0.05f * 0.6f + 0.2f) {
    f.y = random.RangeFloat(0.0f, 1.0f);
    f.x = 0.0f;
  } else {
    f.x = random.RangeFloat(0.0f, 1.0f);
    f.y = -16.0f / 768.0f * f.scale;
  }
  f.vy = 0.12f * f.scale;
  f.remaining = 5.0f / f.vy;
  f.spin = random.Next() % 2 ? 90.0f * f.scale : -90.0f * f.scale;
}

void BM_PlainUpdate(benchmark::State& state) {
  std::vector<PlainFlake> flakes(kFlakes);
  num::Random random(7);
  for (PlainFlake& f : flakes) {
    f = {random.RangeFloat(0, 1), random.RangeFloat(0, 1), 0, 0, 0, 20, 40, random.RangeFloat(0.3f, 1)};
    f.vy = 0.12f * f.scale;
  }
  std::vector<PlainPuff> puffs(12, PlainPuff{0.88f, 0.85f, 0.01f, -0.06f, 0, 10, 0, -10, 2});
  const float halfW = 8.0f / 1366.0f, halfH = 8.0f / 768.0f, maxX = 1, minX = 0, maxY = 1;
  float windX = 0.05f, windY = 0;
  for (auto _ : state) {
    // The wind's few operations, as the snow's wind does them.
    windX = 0.05f + 0.001f * std::sin(windX);
    for (PlainFlake& f : flakes) {
      if (f.remaining < 0.0f) continue;
      f.remaining -= kStep;
      const float hw = halfW * f.scale, hh = halfH * f.scale;
      if ((windX > 0 && maxX < f.x - hw) || (windX < 0 && minX > f.x + hw) || maxY < f.y - hh) {
        PlainSpawn(f, random);
        continue;
      }
      f.x += kStep * f.vx;
      f.y += kStep * f.vy;
      f.x += kStep * f.scale * windX;
      f.y += kStep * f.scale * windY;
      f.angle += kStep * f.spin;
    }
    for (PlainPuff& p : puffs) {
      p.previousRotation += kStep * p.previousSpin;
      p.rotation += kStep * p.spin;
      p.x += kStep * (p.vx + windX * 0.3f);
      p.y += kStep * p.vy;
      p.remaining -= kStep;
      if (p.remaining < 0) p.remaining = 2;
    }
    benchmark::DoNotOptimize(flakes.data());
    benchmark::DoNotOptimize(puffs.data());
  }
}

// ------------------------------------------------------------------ frames

void SceneFrames(benchmark::State& state, const char* file) {
  auto scene = std::make_unique<background::BGScene>();
  if (!scene->Load(file)) {
    state.SkipWithError("the scene did not load");
    return;
  }
  scene->Update(kStep);
  for (auto _ : state) {
    scene->Update(kStep);
    g_graphics->BeginScene();
    g_graphics->ResetRenderStates();
    g_graphics->Clear(0xFF1C3A5Eu, 0.0f, 0, 1, false, false);
    scene->RenderBackground(1.0f);
    scene->RenderForeground(1.0f);
    g_graphics->EndScene();
    g_graphics->Present();
  }
}

void BM_MenuFrame(benchmark::State& state) { SceneFrames(state, "ui/main_menu.lua"); }
void BM_PlainSceneFrame(benchmark::State& state) { SceneFrames(state, "ui/main_menu_calm.lua"); }

// The menu's scene file without the line that adds its weather.
bool WriteCalmMenu() {
  std::ifstream in("ui/main_menu.lua");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string line = "for i = 1, #weather do back[#back + 1] = weather[i] end";
  const size_t at = text.find(line);
  if (at == std::string::npos) return false;
  text.erase(at, line.size());
  std::ofstream out("ui/main_menu_calm.lua");
  out << text;
  return static_cast<bool>(out);
}

bool PrepareData(fs::path& scratch) {
  std::string pattern = (fs::temp_directory_path() / "pz2bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return false;
  scratch = pattern;
  std::error_code ec;
  for (const char* folder : {"backgrounds", "effects", "vanim", "anim", "ui", "infos"}) {
    fs::copy(fs::path(PZ_BENCH_DATA) / folder, scratch / folder, fs::copy_options::recursive, ec);
    if (ec) return false;
  }
  fs::current_path(scratch);
  return WriteCalmMenu();
}

}  // namespace

int main(int argc, char** argv) {
  for (int level = 0; level < 8; ++level) util::Log::Instance().SetLevelOutputs(level, 0);
  std::string why;
  g_graphics = bench::OpenRenderer(why);
  if (!g_graphics) {
    std::fprintf(stderr, "renderer: %s (run with SDL_VIDEODRIVER=offscreen)\n", why.c_str());
    return 1;
  }
  const fs::path home = fs::current_path();
  fs::path scratch;
  if (!PrepareData(scratch)) {
    std::fprintf(stderr, "cannot copy the sample data from %s\n", PZ_BENCH_DATA);
    return 1;
  }
  num::Random::Global().Seed(42);
  vfx::RegisterBackgroundKinds();
  bones::BipedAnimSet::Instance();
  bones::VAnimSet::Instance();
  vfx::VFXUnifiedEnvironment::Instance();

  bench::InitializeInterleaved(argc, argv);
  for (auto* b : {benchmark::RegisterBenchmark("BM_WeatherUpdate", BM_WeatherUpdate),
                  benchmark::RegisterBenchmark("BM_PlainUpdate", BM_PlainUpdate),
                  benchmark::RegisterBenchmark("BM_SnowOnly", BM_SnowOnly),
                  benchmark::RegisterBenchmark("BM_PlumeOnly", BM_PlumeOnly),
                  benchmark::RegisterBenchmark("BM_MenuFrame", BM_MenuFrame),
                  benchmark::RegisterBenchmark("BM_PlainSceneFrame", BM_PlainSceneFrame)})
    b->Unit(benchmark::kMillisecond)->Apply(bench::RunFor<2000>);
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double update = reporter.Ratio("BM_WeatherUpdate", "BM_PlainUpdate");
  if (update > 0.0)
    std::printf("\nweather update / plain loop: %.2f (goal at most 2) %s\n", update, update <= 2.0 ? "MET" : "NOT MET");
  const double menu = reporter.RealTime("BM_MenuFrame");
  if (menu > 0.0)
    std::printf("menu frame: %.2f ms, %.0f frames a second (goal 60) %s\n", menu, 1000.0 / menu,
                1000.0 / menu >= 60.0 ? "MET" : "NOT MET");
  const double added = reporter.Ratio("BM_MenuFrame", "BM_PlainSceneFrame");
  if (added > 0.0) std::printf("menu frame / scene frame without the weather: %.2f\n", added);

  vfx::VFXUnifiedEnvironment::Instance().RemoveAll();
  part2d::Part2DCache::Instance().Flush();
  res::ResMan::Instance().Clear();
  Graphics::Destroy();
  fs::current_path(home);
  std::error_code ec;
  fs::remove_all(scratch, ec);
  benchmark::Shutdown();
  return 0;
}
