// 10,000 live particles in five groups of 2,000 (a group holds at most
// 4,096) on a 1366 x 768 virtual screen, under
// gravity and inside a bouncing barrier, drawn headless through the real
// OpenGL renderer (SDL_VIDEODRIVER=offscreen):
//   BM_Frame      update, draw (batched strips) and present: frames a second;
//   BM_Update     the system's update alone;
//   BM_PlainLoop  one hand-written loop doing the same arithmetic over a
//                 copy of the same particles.
// The update and the plain loop both start from one snapshot (the system as
// made, the same seed) and go back to it every 60 steps, untimed, so both
// do the same work; their repetitions are interleaved, and the update /
// plain-loop ratio (goal at most 2) is taken between trimmed means.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "anim/part2d_force.h"
#include "anim/part2d_system.h"
#include "base/log.h"
#include "bench/ratio_reporter.h"
#include "bench/renderer_bench.h"
#include "bench/smoke.h"
#include "core/random.h"
#include "gfx/dx9_graphics.h"
#include "platform/gfx/image/image_file.h"
#include "res/resman.h"
#include "res/vfs.h"

namespace {

constexpr int kGroups = 5;
constexpr int kPerGroup = 2000;
constexpr int kParticles = kGroups * kPerGroup;
constexpr float kStep = 1.0f / 60.0f;

constexpr int kStepsFromSnapshot = 60;
const char* const kSprite = "bench_particle.png";

Dx9Graphics* g_graphics = nullptr;
std::unique_ptr<part2d::Part2DSystem> g_system;
const math::Vec2 kGravity(0.0f, 0.05f);

// A soft round sprite written where the file system finds it.
bool WriteSprite(const std::string& path) {
  std::vector<uint32_t> pixels(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const float dx = (x + 0.5f) / 16.0f - 0.5f, dy = (y + 0.5f) / 16.0f - 0.5f;
      const float d = 1.0f - (dx * dx + dy * dy) * 4.0f;
      const uint32_t a = d <= 0 ? 0 : static_cast<uint32_t>(d > 1 ? 255 : d * 255);
      pixels[static_cast<size_t>(y) * 16 + x] = (a << 24) | 0x00FFFFFFu;
    }
  std::vector<uint8_t> png;
  if (!platform::gfx::EncodePng(pixels.data(), 16, 16, 64, true, &png)) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  std::fclose(f);
  return ok;
}

void MakeGroup(const std::string& sprite) {
  part2d::Part2DGroup& g = *g_system->AddGroup();
  g.SetImage(sprite);
  g.SetCapacity(kPerGroup);
  g.lockRect = true;
  g.sizeFromMin = {0.004f, 0.004f};
  g.sizeFromMax = {0.01f, 0.01f};
  g.sizeToMin = g.sizeToMax = {0.002f, 0.002f};
  g.lifespan = {1e6f, 1e6f};  // every particle stays alive
  g.minSpeed = {-0.2f, -0.3f};
  g.maxSpeed = {0.2f, 0.1f};
  g.colourKeys = {{1.0f, 0.8f, 0.3f, 1.0f}, {0.3f, 0.5f, 1.0f, 0.8f}};
  g.BuildColorTable();
  auto* linear = static_cast<part2d::P2DForceLinear*>(part2d::P2DForce::Create(g, "linear"));
  linear->force = kGravity;
  auto* barrier = static_cast<part2d::P2DForceBarrier*>(part2d::P2DForce::Create(g, "barrier"));
  barrier->left = barrier->top = 0.0f;
  barrier->right = barrier->bottom = 1.0f;
  barrier->force = 0.9f;
}

void MakeSystem(const std::string& sprite) {
  g_system = std::make_unique<part2d::Part2DSystem>();
  for (int i = 0; i < kGroups; ++i) MakeGroup(sprite);
  g_system->SpawnInRect({0.05f, 0.05f}, {0.95f, 0.95f}, false);
}

void BM_Frame(benchmark::State& state) {
  for (auto _ : state) {
    g_graphics->BeginScene();
    g_graphics->ResetRenderStates();
    g_graphics->Clear(0xFF102030u, 0.0f, 0, 1, false, false);
    g_system->Update(kStep);
    g_system->Render({0.0f, 0.0f}, 1.0f);
    g_graphics->EndScene();
    g_graphics->Present();
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws/frame"] = g_graphics->drawCallsThisFrame;
}

// The system as made, from the same seed: the snapshot both sides start from.
void Restart() {
  num::Random::Global().Seed(42);
  MakeSystem(kSprite);
}

void BM_Update(benchmark::State& state) {
  int step = 0;
  for (auto _ : state) {
    if (step++ % kStepsFromSnapshot == 0) {
      state.PauseTiming();
      Restart();
      state.ResumeTiming();
    }
    g_system->Update(kStep);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kParticles);
}

// The same arithmetic as the system's update, written as one plain loop:
// gravity, the barrier's clamp and bounce, ageing and the move.
void BM_PlainLoop(benchmark::State& state) {
  Restart();
  std::vector<part2d::Particle> snapshot;
  for (int i = 0; i < kGroups; ++i) {
    const part2d::Part2DGroup& g = *g_system->GetGroup(i);
    snapshot.insert(snapshot.end(), g.GetParticles(), g.GetParticles() + g.GetCapacity());
  }
  std::vector<part2d::Particle> particles;
  const float dt = kStep;
  const math::Vec2 a = kGravity * dt;
  int step = 0;
  for (auto _ : state) {
    if (step++ % kStepsFromSnapshot == 0) {
      state.PauseTiming();
      particles = snapshot;
      state.ResumeTiming();
    }
    for (part2d::Particle& p : particles) {
      if (!p.alive) continue;
      const math::Vec2 v = p.direction * p.speed + a;
      const float length = v.Length();
      p.speed = length;
      if (length != 0.0f) p.direction = v / length;
      bool bounced = false;
      if (p.position.x < 0.0f) {
        p.position.x = 0.0f;
        if (p.direction.x < 0.0f) p.direction.x = -p.direction.x, bounced = true;
      } else if (p.position.x > 1.0f) {
        p.position.x = 1.0f;
        if (p.direction.x > 0.0f) p.direction.x = -p.direction.x, bounced = true;
      }
      if (p.position.y < 0.0f) {
        p.position.y = 0.0f;
        if (p.direction.y < 0.0f) p.direction.y = -p.direction.y, bounced = true;
      } else if (p.position.y > 1.0f) {
        p.position.y = 1.0f;
        if (p.direction.y > 0.0f) p.direction.y = -p.direction.y, bounced = true;
      }
      if (bounced) p.speed *= 0.9f;
      p.life.remaining -= dt;
      if (p.life.remaining < 0.0f) p.dying = true;
      p.position += p.direction * p.speed * dt;
      if (p.dying) p.alive = false;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kParticles);
}

BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::RunFor<1000>);
BENCHMARK(BM_Update)->Unit(benchmark::kMicrosecond)->Apply(bench::RunFor<500>);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond)->Apply(bench::RunFor<500>);

}  // namespace

int main(int argc, char** argv) {
  bench::InitializeInterleaved(argc, argv);
  // The renderer's start-up report is not wanted here.
  for (int level = 0; level < 8; ++level) util::Log::Instance().SetLevelOutputs(level, 0);
  std::string why;
  g_graphics = bench::OpenRenderer(why);
  if (!g_graphics) {
    std::fprintf(stderr, "renderer: %s (run with SDL_VIDEODRIVER=offscreen)\n", why.c_str());
    return 1;
  }
  if (!WriteSprite(kSprite)) {
    std::fprintf(stderr, "cannot write %s in the working folder\n", kSprite);
    return 1;
  }
  Restart();
  bool filled = g_system->GetGroupCount() == kGroups;
  for (int i = 0; filled && i < kGroups; ++i)
    filled = g_system->GetGroup(i)->GetLiveCount() == kPerGroup && g_system->GetGroup(i)->HasSprite();
  if (!filled) {
    std::fprintf(stderr, "the particle groups did not fill\n");
    std::remove(kSprite);
    return 1;
  }
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::remove(kSprite);
  const double frame = reporter.RealTime("BM_Frame");
  if (frame > 0.0) std::printf("\n%d live particles updated and drawn: %.1f frames/s\n", kParticles, 1000.0 / frame);
  const double ratio = reporter.Ratio("BM_Update", "BM_PlainLoop");
  if (ratio > 0.0)
    std::printf("update / plain loop (trimmed means): %.2f (goal at most 2) %s\n", ratio,
                ratio <= 2.0 ? "MET" : "NOT MET");
  g_system.reset();
  res::ResMan::Instance().Clear();
  Graphics::Destroy();
  benchmark::Shutdown();
  return 0;
}
