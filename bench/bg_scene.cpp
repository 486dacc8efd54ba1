// The sample game's main-menu background scene (data/backgrounds/
// main_menu.lua: seven decals of five kinds, the sparks, the flag, the
// walking figure, the banner's soft body and the rain on the window) on a
// 1366 x 768 virtual screen, drawn headless through the real OpenGL
// renderer (SDL_VIDEODRIVER=offscreen), in one run:
//   BM_SceneFrame   the scene ticked and its two passes drawn, then presented;
//   BM_RawFrame     raw OpenGL replaying the draws two seconds of the scene's
//                   frames made (recorded on the recording renderer), in a
//                   context of its own;
//   BM_DirectFrame  the same pictures moved the same way and drawn straight
//                   through the renderer (a quad per decal, the particle
//                   system, both animation instances, the soft body and the
//                   drops on their own);
//   BM_SceneTick and BM_DirectTick  the same without drawing.
// Prints the scene / raw OpenGL ratio of the frames and the
// scene / direct ratio of the frames (goal at most 1.1 each) and of the ticks.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "anim/bg_anim_elements.h"
#include "anim/bg_decal.h"
#include "anim/bg_scene.h"
#include "anim/bg_scene_cache.h"
#include "anim/biped_data.h"
#include "anim/biped_instance.h"
#include "anim/part2d_cache.h"
#include "anim/vanim_data.h"
#include "anim/vanim_instance.h"
#include "base/log.h"
#include "bench/ratio_reporter.h"
#include "bench/raw_replay.h"
#include "bench/renderer_bench.h"
#include "bench/smoke.h"
#include "core/random.h"
#include "gfx/dx9_graphics.h"
#include "gfx/image.h"
#include "gfx/screen_vertex.h"
#include "res/resman.h"
#include "vfx/bg_drop_fx.h"
#include "vfx/sfx_softbody.h"
#include "vfx/vfx_drops.h"

namespace {

namespace fs = std::filesystem;

constexpr float kStep = 1.0f / 60.0f;
constexpr uint32_t kFrameColour = 0xFF1C3A5Eu;

Dx9Graphics* g_graphics = nullptr;
background::BGScene* g_scene = nullptr;

// One decal of the scene as plain data: its picture, place and motion.
struct DirectDecal {
  std::unique_ptr<Image> image;
  int32_t kind = 0;
  math::Vec2 position, size, direction, reentry;
  float rotation = 0.0f;
  float alpha = 1.0f;
  float phase = 0.0f;
  float u = 0.0f, v = 0.0f;
  bool additive = false;
};

struct Direct {
  std::vector<DirectDecal> decals;
  part2d::Part2DSystem* sparks = nullptr;
  math::Vec2 sparksAt, sparksArea;
  bones::VAnimInstance flag;
  bones::BipedInstance walker;
  // The banner: the soft body hung where the scene's element hangs it.
  std::unique_ptr<vfx::SFXSoftbody> banner;
  math::Vec2 bannerAt, bannerSize;
  float bannerAlpha = 1.0f;
  bool bannerAdditive = false;
  // The rain on the window: the drops as the scene's element has them.
  std::unique_ptr<vfx::VFXDrops> drops;
};
std::unique_ptr<Direct> g_direct;

// The same pictures, places and motions as the scene's, read from it.
bool MakeDirect() {
  g_direct = std::make_unique<Direct>();
  for (const auto* list : {&g_scene->GetBackList(), &g_scene->GetFrontList()})
    for (const auto& element : *list) {
      if (auto* d = dynamic_cast<const background::BGDecal*>(element.get())) {
        DirectDecal plain;
        plain.image.reset(g_graphics->LoadImage(d->imageName));
        if (!plain.image) return false;
        plain.kind = d->kind;
        plain.position = d->position;
        plain.size = d->size;
        plain.direction = d->direction;
        plain.reentry = d->reentry;
        plain.rotation = d->rotation;
        plain.alpha = d->alpha;
        plain.phase = d->phase;
        plain.additive = d->additive;
        g_direct->decals.push_back(std::move(plain));
      } else if (auto* p = dynamic_cast<const background::BGPartSys*>(element.get())) {
        g_direct->sparks = part2d::Part2DCache::Instance().Acquire(p->systemName);
        g_direct->sparksAt = p->position;
        g_direct->sparksArea = p->size;
      } else if (auto* a = dynamic_cast<const background::BGVAnim*>(element.get())) {
        if (!g_direct->flag.SetAnimation(a->animationName)) return false;
        math::Vec2 low, high;
        g_direct->flag.GetBounds(low, high);
        g_direct->flag.position = a->position - low;
        g_direct->flag.unmirrored = a->instance.unmirrored;
      } else if (auto* b = dynamic_cast<const background::BGBiped*>(element.get())) {
        if (!g_direct->walker.SetAnimation(b->bipedName)) return false;
        g_direct->walker.LoadBoneImages();
        g_direct->walker.position = b->position + b->size / 2.0f;
      } else if (auto* body = dynamic_cast<const background::BGSoftbody*>(element.get())) {
        g_direct->banner = std::make_unique<vfx::SFXSoftbody>(true);
        if (!g_direct->banner->Load(body->softbodyName, 1)) return false;
        g_direct->bannerAt = body->position;
        g_direct->bannerSize = body->size;
        g_direct->bannerAlpha = body->alpha;
        g_direct->bannerAdditive = body->additive;
      } else if (auto* rain = dynamic_cast<const background::BGDropFX*>(element.get())) {
        g_direct->drops = std::make_unique<vfx::VFXDrops>();
        g_direct->drops->CopyFrom(rain->drops);
      }
    }
  if (!g_direct->sparks || !g_direct->banner || !g_direct->drops) return false;
  // Run ahead as the scene's element does on its first tick.
  for (int i = 0; i < 100; ++i) {
    g_direct->sparks->Update(0.01f);
    g_direct->sparks->Emit(0.01f, g_direct->sparksAt, g_direct->sparksArea, true);
  }
  return true;
}

void TickDirect(float dt) {
  for (DirectDecal& d : g_direct->decals) {
    switch (d.kind) {
      case background::kKindRotDecal: d.rotation += (d.direction.x + d.direction.y) * dt * 300.0f; break;
      case background::kKindPanDecal:
        d.position += d.direction * dt;
        if (d.position.x > 1.05f) d.position = {-d.size.x, d.reentry.y};
        break;
      case background::kKindUVDecal:
        d.u += dt * d.direction.x * 2.0f;
        d.v += dt * d.direction.y * 2.0f;
        if (d.u > 3.0f) d.u -= 3.0f;
        if (d.v > 3.0f) d.v -= 3.0f;
        break;
      default: d.phase += dt; break;
    }
  }
  g_direct->sparks->Update(dt);
  g_direct->sparks->Emit(dt, g_direct->sparksAt, g_direct->sparksArea, true);
  g_direct->flag.Update(dt);
  g_direct->walker.Update(dt);
  g_direct->banner->pos = g_direct->bannerAt + g_direct->bannerSize / 2.0f;
  g_direct->banner->Tick(dt);
  g_direct->drops->Update(dt);
}

void DrawDirect() {
  ScreenVertex* v = GetScratchVertices();
  for (DirectDecal& d : g_direct->decals) {
    math::Vec2 centre = d.position + d.size / 2.0f;
    float alpha = d.alpha;
    if (d.kind == background::kKindBobDecal) centre += d.direction * (std::sin(d.phase) * 0.1f);
    if (d.kind == background::kKindGlowDecal) alpha = std::sin(d.phase * 1.57f) * 0.25f + 0.75f;
    const math::Vec2 offset(d.u, d.v);
    BuildRotatedScreenQuad(centre, d.size, d.rotation, offset, math::Vec2(1.0f, 1.0f) + offset,
                           math::PackColor(1.0f, 1.0f, 1.0f, alpha), v);
    if (d.additive) g_graphics->SetAdditiveBlending(true);
    g_graphics->SetTexture(0, d.image.get());
    g_graphics->DrawArray(v, 6, Graphics::kTriangleList);
    if (d.additive) g_graphics->SetAdditiveBlending(false);
  }
  g_direct->flag.Render({0.0f, 0.0f}, 1.0f);
  g_direct->sparks->Render({0.0f, 0.0f}, 1.0f);
  g_direct->walker.Render({0.0f, 0.0f});
  g_direct->banner->colour = math::PackColor(1.0f, 1.0f, 1.0f, g_direct->bannerAlpha);
  g_direct->banner->additive = g_direct->bannerAdditive;
  g_direct->banner->pos = g_direct->bannerAt;
  g_direct->banner->Render({0.0f, 0.0f}, 1.0f);
  g_direct->drops->Render({0.0f, 0.0f}, 1.0f);
}

void BeginFrame() {
  g_graphics->BeginScene();
  g_graphics->ResetRenderStates();
  g_graphics->Clear(kFrameColour, 0.0f, 0, 1, false, false);
}

void EndFrame() {
  g_graphics->EndScene();
  g_graphics->Present();
}

bench::GlSide g_rendererSide;
std::unique_ptr<bench::RawReplay> g_raw;

void BM_SceneFrame(benchmark::State& state) {
  g_rendererSide.Use();
  for (auto _ : state) {
    BeginFrame();
    g_scene->ClampView(g_scene->view);
    g_scene->Update(kStep);
    g_scene->RenderBackground(1.0f);
    g_scene->RenderForeground(1.0f);
    EndFrame();
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws/frame"] = g_graphics->drawCallsThisFrame;
}

void BM_DirectFrame(benchmark::State& state) {
  g_rendererSide.Use();
  for (auto _ : state) {
    BeginFrame();
    TickDirect(kStep);
    DrawDirect();
    EndFrame();
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws/frame"] = g_graphics->drawCallsThisFrame;
}

// Raw OpenGL replaying the scene frames' draws, recorded before.
void BM_RawFrame(benchmark::State& state) {
  for (auto _ : state) g_raw->Frame();
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SceneTick(benchmark::State& state) {
  for (auto _ : state) {
    g_scene->ClampView(g_scene->view);
    g_scene->Update(kStep);
    benchmark::ClobberMemory();
  }
}

void BM_DirectTick(benchmark::State& state) {
  for (auto _ : state) {
    TickDirect(kStep);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::RunFor<2000>);
BENCHMARK(BM_DirectFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::RunFor<2000>);
BENCHMARK(BM_RawFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::RunFor<2000>);
BENCHMARK(BM_SceneTick)->Unit(benchmark::kMicrosecond)->Apply(bench::RunFor<1000>);
BENCHMARK(BM_DirectTick)->Unit(benchmark::kMicrosecond)->Apply(bench::RunFor<1000>);

// The sample data the scene names, copied into a scratch working folder (the
// animation sets write their packs into the working folder).
bool PrepareData(fs::path& scratch) {
  std::string pattern = (fs::temp_directory_path() / "pz2bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return false;
  scratch = pattern;
  std::error_code ec;
  for (const char* folder : {"backgrounds", "effects", "vanim", "anim"})
    fs::copy(fs::path(PZ_BENCH_DATA) / folder, scratch / folder, fs::copy_options::recursive, ec);
  if (ec) return false;
  fs::current_path(scratch);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bench::InitializeInterleaved(argc, argv);
  // The renderer's start-up report is not wanted here.
  for (int level = 0; level < 8; ++level) util::Log::Instance().SetLevelOutputs(level, 0);
  std::string why;
  const fs::path home = fs::current_path();
  fs::path scratch;
  if (!PrepareData(scratch)) {
    std::fprintf(stderr, "cannot copy the sample data from %s\n", PZ_BENCH_DATA);
    return 1;
  }
  vfx::RegisterBackgroundKinds();
  bones::BipedAnimSet::Instance();
  bones::VAnimSet::Instance();
  // Two seconds of the scene's frames, as the raw side replays them.
  bench::Recording recording;
  num::Random::Global().Seed(42);
  if (!bench::RecordFrames(
          bench::SmokeOr(120, 4),
          [](Dx9Graphics& g, std::string& w) {
            g_graphics = &g;
            g_scene = background::BGSceneCache::Instance().Acquire("backgrounds/main_menu.lua");
            if (!g_scene) w = "the sample scene did not load";
            else g_scene->Update(kStep);
            return g_scene != nullptr;
          },
          [](Dx9Graphics&, int) {
            BeginFrame();
            g_scene->ClampView(g_scene->view);
            g_scene->Update(kStep);
            g_scene->RenderBackground(1.0f);
            g_scene->RenderForeground(1.0f);
            g_graphics->EndScene();
          },
          [] {
            if (g_scene) background::BGSceneCache::Instance().Release(g_scene);
            background::BGSceneCache::Instance().ReleaseAll();
            part2d::Part2DCache::Instance().Flush();
            g_scene = nullptr;
          },
          recording, why)) {
    std::fprintf(stderr, "recording: %s\n", why.c_str());
    return 1;
  }
  g_graphics = bench::OpenRenderer(why);
  if (!g_graphics || !g_rendererSide.Take()) {
    std::fprintf(stderr, "renderer: %s (run with SDL_VIDEODRIVER=offscreen)\n", why.c_str());
    return 1;
  }
  num::Random::Global().Seed(42);
  g_scene = background::BGSceneCache::Instance().Acquire("backgrounds/main_menu.lua");
  if (!g_scene || !MakeDirect()) {
    std::fprintf(stderr, "the sample scene did not load\n");
    return 1;
  }
  // The decals load their pictures and the sparks run ahead on the first tick.
  g_scene->Update(kStep);
  g_raw = std::make_unique<bench::RawReplay>();
  if (!g_raw->Open(recording, why)) {
    std::fprintf(stderr, "raw OpenGL: %s\n", why.c_str());
    return 1;
  }
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double frame = reporter.Ratio("BM_SceneFrame", "BM_DirectFrame");
  if (frame > 0.0)
    std::printf("\nscene frame / direct frame: %.2f (goal at most %.2f) %s\n", frame, bench::kDrawingGoal,
                frame <= bench::kDrawingGoal ? "MET" : "NOT MET");
  const double raw = reporter.Ratio("BM_SceneFrame", "BM_RawFrame");
  if (raw > 0.0)
    std::printf("scene frame / raw OpenGL frame (replaying the scene's %zu draws): %.2f (goal at most %.2f) %s\n",
                recording.Draws(0), raw, bench::kDrawingGoal, raw <= bench::kDrawingGoal ? "MET" : "NOT MET");
  const double tick = reporter.Ratio("BM_SceneTick", "BM_DirectTick");
  if (tick > 0.0) std::printf("scene tick / direct tick: %.2f\n", tick);

  g_raw->Close();
  g_raw.reset();
  g_rendererSide.Use();
  background::BGSceneCache::Instance().Release(g_scene);
  background::BGSceneCache::Instance().ReleaseAll();
  if (g_direct) part2d::Part2DCache::Instance().Release(g_direct->sparks);
  g_direct.reset();
  part2d::Part2DCache::Instance().Flush();
  res::ResMan::Instance().Clear();
  Graphics::Destroy();
  fs::current_path(home);
  std::error_code ec;
  fs::remove_all(scratch, ec);
  benchmark::Shutdown();
  return 0;
}
