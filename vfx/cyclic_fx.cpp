/*
 * Turns elapsed time into visits to the slots of a particle ring and draws the particles that
 * result. Emit hands each dead slot it visits to the spawn callback, Update ages and moves the
 * live ones, and Render batches them into the shared scratch vertices. All three work on one
 * particle array. Render draws nothing while the count taken by the last Update is 0, so the first
 * particles of an empty pool show after the Update that follows their spawn.
 */
#include "vfx/cyclic_fx.h"

#include <algorithm>

#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"
#include "ui/sprite_set.h"

namespace vfx {

CyclicFX::CyclicFX(int32_t slotCount) {
  if (slotCount > 0) {
    count = std::min(slotCount, kMaxCount);
    particles = std::make_unique<CyclicParticle[]>(static_cast<size_t>(count));
  }
  // Value 1 at progress 0 and at progress 1 in all four curves: opaque white until the owner sets
  // colours.
  for (math::ValueCurve& c : curves) {
    c.Clear();
    c.AddKey(nullptr, 1.0f, 0.0f);
    c.AddKey(nullptr, 1.0f, 1.0f);
    c.Bake();
  }
}

CyclicFX::~CyclicFX() = default;

void CyclicFX::SetImage(const std::string& name) {
  sprite.Load(name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  sprite.GetImageSize(spriteSize, 1.0f);
}

void CyclicFX::SetOffset(const math::Vec2& o) { offset = o; }

void CyclicFX::SetParticleCount(int32_t n) {
  n = std::clamp(n, 0, kMaxCount);
  if (n == count) return;
  particles.reset();
  count = n;
  if (count > 0) particles = std::make_unique<CyclicParticle[]>(static_cast<size_t>(count));
  // The old index could lie past the end of a smaller pool.
  nextSlot = 0;
}

void CyclicFX::Emit(float dt) {
  if (!particles || count <= 0) return;
  // Each slot gets one turn a period: 50 slots and a period of 1 s give a turn every 0.02 s.
  // Without the lower limit a period of 0 would keep the loop below from ending.
  const float interval = std::max(emissionPeriod / static_cast<float>(count), 0.0001f);
  accumulator += dt;
  while (accumulator > interval) {
    accumulator -= interval;
    const int32_t slot = nextSlot;
    nextSlot = (slot + 1) % count;
    CyclicParticle& p = particles[static_cast<size_t>(slot)];
    // A slot still alive uses up its turn, so lives longer than the period lower the spawn rate.
    if (!p.IsAlive() && spawnCallback) spawnCallback(p, this, userValue);
  }
}

void CyclicFX::Update(float dt) {
  if (!particles) return;
  liveCount = 0;
  for (int32_t i = 0; i < count; ++i) {
    CyclicParticle& p = particles[static_cast<size_t>(i)];
    if (!p.IsAlive()) continue;
    p.life.remaining -= dt;
    // Counts the particles alive when the step began, including one whose time runs out in it.
    ++liveCount;
    p.vy += dt * gravity.y;
    p.x += dt * p.vx;
    p.y += dt * p.vy;
    p.angle += dt * p.spin;
  }
}

void CyclicFX::Render(const math::Vec2& view, float scale) {
  if (!particles || liveCount == 0) return;
  viewMin = view;
  viewMax = view + math::Vec2(1.0f / scale, 1.0f / scale);
  Graphics* g = Graphics::Instance();
  if (!g) return;
  ScreenVertex* v = GetScratchVertices();
  int32_t n = 0;
  if (additive) SetAdditiveBlending(true);
  math::Vec2 uv0, uv1;
  sprite.GetUVRect(uv0, uv1);
  auto flush = [&] {
    sprite.BindTexture();
    g->DrawArray(v, n, Graphics::kTriangleList);
    n = 0;
  };
  for (int32_t i = 0; i < count; ++i) {
    const CyclicParticle& p = particles[static_cast<size_t>(i)];
    if (!p.IsAlive()) continue;
    // A flake that never falls has an endless life: no progress to show.
    float progress = p.life.GetProgress();
    // Negated so that a NaN becomes 0 as well.
    if (!(progress >= 0.0f)) progress = 0.0f;
    const math::Vec2 centre((offset.x + p.x - view.x) * scale, (offset.y + p.y - view.y) * scale);
    const math::Vec2 size(scale * p.scaleX * spriteSize.x, scale * p.scaleY * spriteSize.y);
    if (sprite.instance) sprite.instance->GetFrameRectAt(progress * p.animationSpan, uv0, uv1);
    n += BuildRotatedScreenQuad(centre, size, p.angle, uv0, uv1, ColourAt(progress), v + n);
    // Leaves room for at least 12 more vertices before the next quad is written.
    if (n + 12 >= kBatchVertices) flush();
  }
  if (n > 0) flush();
  if (additive) SetAdditiveBlending(false);
}

void CyclicFX::SetColourKey(const math::Easing* easing, float r, float g, float b, float a, float time) {
  const float values[4] = {r, g, b, a};
  for (int k = 0; k < 4; ++k) curves[k].AddKey(easing, values[k], time);
}

void CyclicFX::BakeColourCurves() {
  for (math::ValueCurve& c : curves) c.Bake();
}

void CyclicFX::ResetColourCurves() {
  for (math::ValueCurve& c : curves) c.Clear();
}

void CyclicFX::SetColourCurves(const math::Vec4& start, const math::Vec4& middle, const math::Vec4& end) {
  curves[0].SetThreePoint(start.x, middle.x, end.x);
  curves[1].SetThreePoint(start.y, middle.y, end.y);
  curves[2].SetThreePoint(start.z, middle.z, end.z);
  curves[3].SetThreePoint(start.w, middle.w, end.w);
}

uint32_t CyclicFX::ColourAt(float p) const {
  // Progress 0.5 reads sample 128; progress 1 would read 256 and is cut to 255. A negative
  // progress or a NaN reads sample 0.
  const int32_t i = p >= 0.0f ? std::min(static_cast<int32_t>(std::min(p, 1.0f) * 256.0f), 255) : 0;
  return math::PackColor(curves[0].GetSample(i), curves[1].GetSample(i), curves[2].GetSample(i),
                         curves[3].GetSample(i));
}

}  // namespace vfx
