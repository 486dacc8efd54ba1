// A 32 x 32 cloth (pinned along its top row, with a wind) stepped for one
// frame of 1/60 s at the soft body's fixed step, beside a plain loop of the
// same integration written here over flat arrays: springs with the tension
// limits, the wind, gravity, damping and the bounds of the nodes. Each side runs from
// the same settled state; the report gives microseconds per frame and the
// ratio of the soft body to the plain loop (goal: at most 1.5).
//
//   taskset -c 0,1 build/bench/bench_softbody

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/renderer_bench.h"
#include "bench/smoke.h"
#include "platform/gfx/image/image_file.h"
#include "vfx/sfx_softbody.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Frames a round, and rounds (the short run: a few frames once).
const int kFrames = bench::SmokeOr(3000, 30);
const int kRounds = bench::SmokeOr(5, 1);

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The same step as the soft body's, written plainly.
struct Plain {
  struct N {
    float px, py, vx, vy, m;
    bool pinned;
  };
  struct S {
    int p, q;
    float rest, strength;
  };
  std::vector<N> nodes;
  std::vector<S> springs;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  float gravity = 1.0f, friction = 0.2f, tx = 0.0001f, ty = 1.0f, leftover = 0.0f, wind = 0.05f;

  void Step() {
    constexpr float h = vfx::SFXSoftbody::kStep;
    for (const S& s : springs) {
      N& p = nodes[static_cast<size_t>(s.p)];
      N& q = nodes[static_cast<size_t>(s.q)];
      if (p.pinned && q.pinned) continue;
      const float dx = p.px - q.px, dy = p.py - q.py;
      const float l = std::sqrt(dx * dx + dy * dy);
      if (l <= 0.0001f) continue;
      float u = (l - s.rest) * s.strength * 0.5f;
      const float ratio = l / s.rest;
      if (ratio < tx) u = u * (ratio / tx) * 0.33f;
      else if (ratio > ty) u = u * (ratio / ty) * 3.0f;
      const float f = u / l;
      if (!p.pinned) p.vx -= dx * (f / p.m), p.vy -= dy * (f / p.m);
      if (!q.pinned) q.vx += dx * (f / q.m), q.vy += dy * (f / q.m);
    }
    for (N& n : nodes) n.vx += wind * h;
    const float k = std::exp(-h / friction), g = gravity * h;
    minX = minY = 9999.9f;
    maxX = maxY = -9999.9f;
    for (N& n : nodes) {
      if (!n.pinned) {
        n.vy += g;
        n.px += h * n.vx;
        n.py += h * n.vy;
        n.vx *= k;
        n.vy *= k;
      }
      minX = std::min(minX, n.px), minY = std::min(minY, n.py);
      maxX = std::max(maxX, n.px), maxY = std::max(maxY, n.py);
    }
  }
  void Update(float dt) {
    float t = leftover + dt;
    while (t >= vfx::SFXSoftbody::kStep) {
      Step();
      t -= vfx::SFXSoftbody::kStep;
    }
    leftover = t;
  }
};

}  // namespace

int main() {
  std::string why;
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "pz2-bench-softbody";
  fs::create_directories(folder);
  fs::current_path(folder);
  if (!bench::OpenRenderer(why)) {
    std::fprintf(stderr, "no renderer: %s\n", why.c_str());
    return 1;
  }
  std::vector<uint32_t> pixels(64 * 64, 0xFFA8242Cu);
  std::vector<uint8_t> png;
  platform::gfx::EncodePng(pixels.data(), 64, 64, 256, true, &png);
  std::ofstream("cloth.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                     static_cast<std::streamsize>(png.size()));
  std::ofstream("cloth.sbd") << "Softbody = { Image = 'cloth.png', Type = 'cloth', Clamping = 'top', Width = 32, "
                                "Height = 32, Forces = { { Type = 'wind', Duration = { 1000, 1000 }, "
                                "Acceleration = { 0.05, 0.05 } } } }";
  vfx::SFXSoftbody body(true);
  if (!body.Load("cloth.sbd", 0) || !body.IsLoaded()) {
    std::fprintf(stderr, "the cloth does not load\n");
    return 1;
  }
  Plain plain;
  for (const auto& n : body.nodes) plain.nodes.push_back({n.position.x, n.position.y, 0, 0, n.mass, n.pinned});
  for (const auto& s : body.springs)
    plain.springs.push_back({static_cast<int>(s.nodeP - body.nodes.data()), static_cast<int>(s.nodeQ - body.nodes.data()),
                             s.restLength, s.strength});
  plain.tx = body.tension.x;
  plain.ty = body.tension.y;

  double bestBody = 1e9, bestPlain = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    double start = Seconds();
    for (int i = 0; i < kFrames; ++i) body.Update(kFrame);
    bestBody = std::min(bestBody, (Seconds() - start) / kFrames);
    start = Seconds();
    for (int i = 0; i < kFrames; ++i) plain.Update(kFrame);
    bestPlain = std::min(bestPlain, (Seconds() - start) / kFrames);
  }
  std::printf("32 x 32 cloth, %zu springs, one 1/60 s frame (4 steps of %.3f s)\n", body.springs.size(),
              static_cast<double>(vfx::SFXSoftbody::kStep));
  std::printf("soft body: %.2f us/frame\nplain loop: %.2f us/frame\nratio: %.2f (goal <= 1.5)\n", bestBody * 1e6,
              bestPlain * 1e6, bestBody / bestPlain);
  return 0;
}
