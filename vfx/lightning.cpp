/*
 * Splits a line again and again at a midpoint pushed sideways, and shows the pieces as fading
 * strips. MakeBolt shapes a bolt and stores it in the list that owns it; Strike makes a pair from
 * it. Update takes each bolt through its delay, its shapes and its removal, while Render reads
 * that state and leaves the bolts unchanged. A bolt pointer handed out is good until Update erases
 * that bolt.
 */
#include "vfx/lightning.h"

#include "core/random.h"
#include "core/screen_metrics.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"

namespace vfx {

Lightning::Lightning() { sprite.Load(kImage, {0.0f, 0.0f}, {1.0f, 1.0f}, false); }

Lightning::~Lightning() = default;

LightningBolt* Lightning::MakeBolt(const math::Vec2& startPoint, const math::Vec2& endPoint) {
  auto bolt = std::make_unique<LightningBolt>();
  bolt->delay.Start(duration * 0.5f);
  bolt->shape.Start(duration);
  bolt->repeats = repeats;
  bolt->start = startPoint;
  bolt->end = endPoint;
  Generate(*bolt);
  bolts.push_back(std::move(bolt));
  return bolts.back().get();
}

LightningBolt* Lightning::Strike(const math::Vec2& startPoint, const math::Vec2& endPoint,
                                 LightningBolt::Callback callback, void* user) {
  LightningBolt* first = MakeBolt(startPoint, endPoint);
  LightningBolt* second = MakeBolt(startPoint, endPoint);
  for (LightningBolt* b : {first, second}) {
    b->callback = callback;
    b->user = user;
  }
  // A counter below 0 has run out, so the first bolt has no delay and the next Render can draw it.
  first->delay.remaining = -1.0f;
  second->notify = false;
  return second;
}

void Lightning::Generate(LightningBolt& bolt) {
  const float length = (bolt.end - bolt.start).Length();
  // Each level doubles the pieces: depth 3 makes 8 segments along the main line, depth 6 makes 64.
  // Short bolts get fewer, so their pieces don't become tiny.
  const int32_t depth = length < 0.1f ? 3 : length < 0.2f ? 4 : length < 0.4f ? 5 : 6;
  Subdivide(bolt, bolt.start, bolt.end, jitter, depth, 1.0f);
  // Subdivide appends new branches at the back, so the one in work is still at the front when it
  // is popped. A branch has less depth than the line it left, which ends the loop.
  while (!bolt.pending.empty()) {
    const LightningBranch b = bolt.pending.front();
    Subdivide(bolt, b.from, b.to, b.displacement, b.depth, b.alpha);
    bolt.pending.pop_front();
  }
}

void Lightning::Subdivide(LightningBolt& bolt, const math::Vec2& a, const math::Vec2& b, float displacement,
                          int32_t depth, float alpha) {
  if (depth <= 0) {
    LightningSegment s;
    s.from = a;
    s.to = b;
    s.normal = math::Vec2(-(b.y - a.y), b.x - a.x).Normalized();
    s.alpha = alpha;
    s.displacement = displacement;
    bolt.segments.push_back(s);
    return;
  }
  const math::Vec2 g = b - a;
  const float r = num::Random::Global().RangeFloat(-displacement, displacement);
  // The side vector is as long as the line itself, which makes the displacement a fraction of that
  // length: a line of 0.5 with r = 0.14 moves its midpoint by 0.07.
  const math::Vec2 side(-g.y, g.x);
  const math::Vec2 m = a + g * 0.5f + side * r;
  const float next = displacement * jitterReduction;
  Subdivide(bolt, a, m, next, depth - 1, alpha);
  Subdivide(bolt, m, b, next, depth - 1, alpha);
  // A branch carries on from the midpoint and veers to a random side. With the default values a
  // line of 0.4 whose midpoint barely moved sends it about 0.11 forward and 0.08 sideways. Its
  // alpha is 0.3 of its parent's, so a branch of a branch has 0.09.
  if (num::CRandom::Next() % 100 < branchProbability) {
    float o = branchDeviation;
    if (num::CRandom::Next() % 2 == 1) o = -o;
    LightningBranch branch;
    branch.from = m;
    branch.to = m + (m - a) * branchLength + side * o;
    branch.displacement = next;
    branch.alpha = alpha * branchAlpha;
    branch.depth = depth - 1;
    bolt.pending.push_back(branch);
  }
}

void Lightning::Update(float dt) {
  // Ended shapes are reported before the second loop replaces or removes them, so each shape is
  // counted once. Bolts live on the heap and new ones join at the end, so a callback may strike
  // again during this walk.
  for (size_t i = bolts.size(); i-- > 0;) {
    LightningBolt& b = *bolts[i];
    if (b.delay.remaining < 0.0f && b.shape.remaining < 0.0f) {
      ++b.shapesShown;
      if (b.notify && b.callback) b.callback(b.start, b.end, b.shapesShown, b.user);
    }
  }
  // Walks backwards because an erase shifts the later bolts, which have had their turn by then.
  for (size_t i = bolts.size(); i-- > 0;) {
    LightningBolt& b = *bolts[i];
    if (b.delay.remaining >= 0.0f) {
      b.delay.Tick(dt);
    } else if (b.shape.remaining >= 0.0f) {
      b.shape.Tick(dt);
    } else if (b.shapesShown < b.repeats) {
      b.segments.clear();
      b.shape.Restart();
      Generate(b);
    } else {
      bolts.erase(bolts.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void Lightning::Render(const math::Vec2& view, float scale) {
  if (bolts.empty()) return;
  Graphics* g = Graphics::Instance();
  if (!g) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float W = static_cast<float>(m.width), H = static_cast<float>(m.height);
  num::Random& random = num::Random::Global();
  // One random shift a frame for all bolts: the flash trembles, but its segments stay joined.
  const float jx = random.RangeFloat(2.0f * scale / W, 2.0f * scale / H);
  const float jy = random.RangeFloat(2.0f * scale / W, 2.0f * scale / H);
  const math::Vec2 j(jx, jy);
  sprite.BindTexture();
  math::Vec2 t0, t1;
  sprite.GetUVRect(t0, t1);
  const math::Vec2 uvs[4] = {{t0.x, t0.y}, {t1.x, t0.y}, {t0.x, t1.y}, {t1.x, t1.y}};
  // The strip reaches this far to both sides of its line, so a vertical piece with a ray width of
  // 1 is 2 pixels wide. The zoom doesn't thicken it.
  const float w = rayWidth / W;
  ScreenVertex* v = GetScratchVertices();
  int32_t n = 0;
  for (const auto& bolt : bolts) {
    if (bolt->delay.remaining >= 0.0f) continue;
    const float fade = 1.0f - bolt->shape.GetProgress();
    const std::vector<LightningSegment>& s = bolt->segments;
    for (size_t i = 0; i < s.size(); ++i) {
      const math::Vec2 A = (s[i].from + j - view) * scale, B = (s[i].to + j - view) * scale;
      const uint32_t c = math::PackColor(colour.x, colour.y, colour.z, s[i].alpha * fade * colour.w);
      // Neighbouring normals averaged, so the strips join without notches.
      const math::Vec2 P = i > 0 ? (s[i - 1].normal + s[i].normal) * 0.5f * w : s[i].normal * w;
      const math::Vec2 Q = i + 1 < s.size() ? (s[i].normal + s[i + 1].normal) * 0.5f * w : s[i].normal * w;
      // Draws what is collected when the next strip might not fit any more.
      if (n + 12 > kBatchVertices - 1 && n > 0) {
        g->DrawArray(v, n, Graphics::kTriangleList);
        n = 0;
      }
      const math::Vec2 corners[4] = {A - P, A + P, B - Q, B + Q};
      const uint32_t colours[4] = {c, c, c, c};
      n += BuildScreenQuadFromCorners(v + n, uvs, corners, colours);
    }
  }
  if (n > 0) g->DrawArray(v, n, Graphics::kTriangleList);
}

}  // namespace vfx
