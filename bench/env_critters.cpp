// 200 critters of a room's environment moved each frame, each asking for
// its neighbours twice (keeping apart, pushing the others), beside a plain
// loop of the same arithmetic over bare arrays. Goal: at most 2 times the
// plain loop.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/smoke.h"
#include "core/math_util.h"
#include "core/random.h"
#include "hom/fx/hom_env_critter.h"
#include "hom/fx/hom_environment.h"

namespace {

constexpr int kCritters = 200;
constexpr float kDt = 1.0f / 60.0f;
// In units of the 0 to 1 square that the critters spawn in. The plain loop derives its distances
// from it: range 0.04, reach 0.06.
constexpr float kRadius = 0.02f;

// A critter without a picture, as the sprite kinds are once loaded.
class Dot : public hom::HOMEnvCritter {
 public:
  using HOMEnvCritter::HOMEnvCritter;
  void Init(const hom::EnvCritterInfo* info, const math::Vec2& at) override {
    // The base runs first, so the radius set next is the one that stays, whatever the base derived
    // from the record.
    HOMEnvCritter::Init(info, at);
    radius = kRadius;
  }
  void Tick(float) override {}
  void Draw(const math::Vec2&, float) override {}
};

// Brings a coordinate back into the unit square from either side: 1.2 gives 0.2 and -0.25 gives
// 0.75.
float Wrap(float v) { return v - std::floor(v); }

hom::EnvCritterInfo Record() {
  hom::EnvCritterInfo info;
  info.name = "dot";
  info.type = "dot";
  info.image = "dot.png";
  info.collideSelf = true;
  info.maxSpeed = 0.5f;
  info.movement = "linear[force[(0.1,0)]|nogravity]";
  info.behaviors = {"avoider[1]", "pusher[1]"};
  return info;
}

void BM_EnvironmentCritters(benchmark::State& state) {
  // Registered before the first spawn, under the same name as the record's type.
  hom::HOMEnvCritterFactory::Instance().Add(
      "dot", [](hom::HOMEnvironment* e, hom::HOMEnvCritterItem* h) -> hom::HOMEnvCritter* { return new Dot(e, h); });
  static const hom::EnvCritterInfo record = Record();
  // Declared ahead of the environment, which is handed its address, so it is destroyed after it.
  hom::EnvironmentInfo info;
  info.name = "bench";
  info.gravity = 0.0f;
  info.friction = 0.05f;
  hom::HOMEnvironment env(nullptr);
  env.Init(&info);
  // The plain loop uses the same seed and draws its points in the same order, so both sides start
  // from the same 200 places.
  num::Random random(7);
  for (int i = 0; i < kCritters; ++i) env.SpawnCritter(&record, random.RangeVec2(0.0f, 1.0f), nullptr);
  const math::Vec2 calm{0.0f, 0.0f};
  for (auto _ : state) {
    for (const auto& slot : env.GetSlots()) {
      hom::HOMEnvCritter* c = slot.critter;
      c->Move(kDt, calm, info.gravity, info.friction);
      // Without wrapping, the steady force would carry the critters out of the square and their
      // crowding would change with the number of iterations.
      c->position = {Wrap(c->position.x), Wrap(c->position.y)};
    }
    benchmark::DoNotOptimize(env.GetSlots().front().critter->position);
  }
  state.SetItemsProcessed(state.iterations() * kCritters);
}

// The same frame over bare arrays: the linear force, both neighbour passes
// (apart from the others, and the push given to them), the speed limit,
// friction and the heading.
void BM_PlainLoop(benchmark::State& state) {
  // All arrays start at zero. Positions, velocities and pending pushes carry over from one frame
  // to the next.
  std::vector<float> px(kCritters), py(kCritters), vx(kCritters), vy(kCritters), heading(kCritters);
  std::vector<float> pushX(kCritters), pushY(kCritters);
  std::vector<char> pushed(kCritters);
  num::Random random(7);
  for (int i = 0; i < kCritters; ++i) {
    const math::Vec2 at = random.RangeVec2(0.0f, 1.0f);
    px[i] = at.x;
    py[i] = at.y;
  }
  const float range = 2.0f * kRadius, reach = kRadius + range, maxSpeed = 0.5f, friction = 0.05f;
  for (auto _ : state) {
    for (int i = 0; i < kCritters; ++i) {
      // Takes the push gathered since this critter's last turn: from higher indices in the
      // previous frame, from lower ones in this frame. It is cleared at once, so that it counts
      // only once.
      float sx = pushed[i] ? pushX[i] : 0.0f, sy = pushed[i] ? pushY[i] : 0.0f;
      bool exclusive = pushed[i] != 0;
      pushed[i] = 0;
      pushX[i] = pushY[i] = 0.0f;
      // A pushed critter skips the steady force for this turn.
      if (!exclusive) sx += 0.1f;
      float ax = 0.0f, ay = 0.0f;
      bool any = false;
      for (int j = 0; j < kCritters; ++j) {
        if (j == i) continue;
        const float dx = px[j] - px[i], dy = py[j] - py[i];
        // Squared distances are compared, so the root is taken only for neighbours within 0.06.
        // Distance is not measured across the wrapped edges.
        if (dx * dx + dy * dy >= reach * reach) continue;
        const float l = std::sqrt(dx * dx + dy * dy);
        any = true;
        // Two critters on the same spot have no direction between them. The neighbour still
        // counts, but adds no force and avoids a division by zero.
        if (l > 0.0f) {
          // A neighbour 0.02 to the right gives 0.02 / 0.04 = 0.5, so ax drops by 0.5.
          ax -= dx / l * (l / range);
          ay -= dy / l * (l / range);
        }
      }
      if (any) {
        // Keeping apart replaces the steady force when there was no push, and adds to the push
        // when there was one.
        if (!exclusive) {
          sx = ax;
          sy = ay;
        } else {
          sx += ax;
          sy += ay;
        }
      }
      for (int j = 0; j < kCritters; ++j) {
        if (j == i) continue;
        const float dx = px[j] - px[i], dy = py[j] - py[i];
        if (dx * dx + dy * dy >= reach * reach) continue;
        const float l = std::sqrt(dx * dx + dy * dy);
        if (l <= 0.0f) continue;
        const float fx = dx / l * (l / range), fy = dy / l * (l / range);
        // The first push since j's last turn overwrites, later ones add up. A j above i uses it
        // later in this frame, a j below i in the next.
        if (!pushed[j]) {
          pushX[j] = fx;
          pushY[j] = fy;
          pushed[j] = 1;
        } else {
          pushX[j] += fx;
          pushY[j] += fy;
        }
      }
      vx[i] += sx * kDt;
      vy[i] += sy * kDt;
      const float s2 = vx[i] * vx[i] + vy[i] * vy[i];
      // Scales the velocity down to length 0.5 and keeps its direction; the root is needed only
      // above the limit.
      if (s2 > maxSpeed * maxSpeed) {
        const float s = std::sqrt(s2);
        vx[i] = vx[i] / s * maxSpeed;
        vy[i] = vy[i] / s * maxSpeed;
      }
      px[i] = Wrap(px[i] + vx[i] * kDt);
      py[i] = Wrap(py[i] + vy[i] * kDt);
      // 0.05 * (1/60) * 60 = 0.05, so each frame takes 5% off the velocity, after the position has
      // moved with the full value.
      const float c = friction * kDt * 60.0f;
      vx[i] -= vx[i] * c;
      vy[i] -= vy[i] * c;
      // With no force the last heading stays, and the division by a zero length is avoided.
      if (sx != 0.0f || sy != 0.0f) {
        const float l = std::sqrt(sx * sx + sy * sy);
        // Adding 360 before the remainder turns a negative angle positive: -90 becomes 270.
        heading[i] = std::fmod(math::VectorAngle(math::Vec2{sx / l, sy / l}) + 360.0f, 360.0f);
      }
    }
    // Makes the results count as used, so the compiler cannot drop the loop's work.
    benchmark::DoNotOptimize(px.data());
    benchmark::DoNotOptimize(heading.data());
  }
  state.SetItemsProcessed(state.iterations() * kCritters);
}

}  // namespace

int main(int argc, char** argv) {
  bench::InitializeInterleaved(argc, argv);
  for (auto* b : {benchmark::RegisterBenchmark("BM_EnvironmentCritters", BM_EnvironmentCritters),
                  benchmark::RegisterBenchmark("BM_PlainLoop", BM_PlainLoop)})
    b->Unit(benchmark::kMicrosecond)->Apply(bench::RunFor<1000>);
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double ratio = reporter.Ratio("BM_EnvironmentCritters", "BM_PlainLoop");
  // The verdict is printed only for a positive ratio. Missing the goal changes the text, not the
  // exit code.
  if (ratio > 0.0)
    std::printf("\n%d critters a frame, environment / plain loop: %.2f (goal at most 2) %s\n", kCritters, ratio,
                ratio <= 2.0 ? "MET" : "NOT MET");
  benchmark::Shutdown();
  return 0;
}
