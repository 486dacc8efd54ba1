/*
 * Cuts a picture into a grid of shards, throws them outward from a point and draws those still
 * alive as textured triangle lists. SetSource builds the shards through BuildShards, Explode gives
 * them motion, Update ages and moves them, and Render has DrawShard append vertices that the
 * source element then draws. The rectangle and triangle effects differ in how they cut and in
 * which corners they emit. Before Explode the shards are alive but not counted, so Render shows
 * the intact picture while Update leaves them still.
 */
#include "vfx/vfx_shatter.h"

#include <cmath>
#include <cstdlib>

#include "anim/part2d_cache.h"
#include "anim/part2d_system.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"
#include "vfx/sfx_set.h"

namespace vfx {

// ------------------------------------------------------------------ elements

VFXShatterElement::~VFXShatterElement() = default;

VFXShatterSprite::VFXShatterSprite(const ui::UISprite& source) {
  name = source.GetImageName();
  sprite.Load(name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  sprite.size = source.size;
  sprite.uv1 = source.uv1;
  sprite.uv2 = source.uv2;
}

void VFXShatterSprite::Update(float dt) { sprite.Tick(dt); }

void VFXShatterSprite::Draw(ScreenVertex* vertices, int32_t count) {
  Graphics* g = Graphics::Instance();
  if (!g || count <= 0) return;
  const math::Vec2 a = sprite.uv1, b = sprite.uv2;
  // Shard coordinates run 0..1 over the picture and are squeezed here into the sprite's own
  // texture rectangle: with u from 0.25 to 0.75, a vertex at 0 goes to 0.25. This happens in
  // place, so a batch may pass through only once.
  if (a.x != 0.0f || a.y != 0.0f || b.x != 1.0f || b.y != 1.0f)
    for (int32_t i = 0; i < count; ++i) {
      vertices[i].u = a.x + (b.x - a.x) * vertices[i].u;
      vertices[i].v = a.y + (b.y - a.y) * vertices[i].v;
    }
  sprite.BindTexture();
  if (sprite.additive) SetAdditiveBlending(true);
  g->DrawArray(vertices, count, Graphics::kTriangleList);
  if (sprite.additive) SetAdditiveBlending(false);
}

// ------------------------------------------------------------------ the effect

VFXShatterFXBase::VFXShatterFXBase(bool fadeOut) : fade(fadeOut) {}

VFXShatterFXBase::~VFXShatterFXBase() { SetParticles(""); }

void VFXShatterFXBase::SetSource(std::unique_ptr<VFXShatterElement> element, uint32_t columnCount,
                                 uint32_t rowCount) {
  source = std::move(element);
  columns = columnCount;
  rows = rowCount;
  liveCount = 0;
  exploded = false;
  ready = false;
  shards.clear();
  // A null element, or a column or row count of zero, leaves ready false, and the effect then
  // neither updates nor renders.
  ready = source && BuildShards();
}

void VFXShatterFXBase::SetSprite(const ui::UISprite& sprite, uint32_t columnCount, uint32_t rowCount) {
  SetSource(std::make_unique<VFXShatterSprite>(sprite), columnCount, rowCount);
}

void VFXShatterFXBase::SetParticles(const std::string& file) {
  if (particles) {
    // The cache that handed out the system takes it back; if the cache is already gone, the system
    // is deleted here instead.
    if (part2d::Part2DCache::IsAlive()) part2d::Part2DCache::Instance().Release(particles);
    else delete particles;
    particles = nullptr;
  }
  if (!file.empty()) particles = part2d::Part2DCache::Instance().Acquire(file);
}

void VFXShatterFXBase::Explode(const math::Vec2& speedRange, const math::Vec2& lifeRange,
                               const math::Vec2& spinRange, const math::Vec2& impact) {
  if (shards.empty() || exploded || !source) return;
  const math::Vec2 centre = impact + source->GetSize() * 0.5f;
  num::Random& random = num::Random::Global();
  for (ShatterShard& s : shards) {
    const math::Vec2 away = s.centre - centre;
    // A shard lying exactly on the impact point, as the middle cell of a 3 by 3 cut can with zero
    // impact, has no direction to normalise and is sent straight up.
    const math::Vec2 direction = away.LengthSquared() > 0.0f ? away.Normalized() : math::Vec2(0.0f, -1.0f);
    s.velocity = direction * random.RangeFloat(speedRange.x, speedRange.y);
    s.spin = random.RangeFloat(spinRange.x, spinRange.y);
    if (std::rand() % 2 == 1) s.spin = -s.spin;
    s.life.Start(random.RangeFloat(lifeRange.x, lifeRange.y));
    s.alive = true;
    ++liveCount;
  }
  // The hooks run once all shards have their launch values, so a hook can overwrite them and can
  // read its neighbours' too. IsExploded still answers false while they run.
  if (explodeHook)
    for (size_t i = 0; i < shards.size(); ++i) explodeHook(shards[i], static_cast<int32_t>(i), *this, explodeUser);
  exploded = true;
}

void VFXShatterFXBase::UpdateShard(ShatterShard& s, float dt) {
  if (!s.alive || !exploded) return;
  s.life.Tick(dt);
  if (s.life.remaining < 0.0f) {
    s.alive = false;
    --liveCount;
    return;
  }
  // The hook replaces the built-in gravity, movement and turning, but the ageing and death above
  // still apply to its shards.
  if (updateHook) {
    updateHook(s, dt, *this, updateUser);
    return;
  }
  s.velocity += gravity * dt;
  s.centre += s.velocity * dt;
  // fmod keeps the sign, so the angle stays between -360 and 360: 350 plus 20 becomes 10, and -350
  // less 20 becomes -10.
  s.angle = std::fmod(s.angle + s.spin * dt, 360.0f);
}

void VFXShatterFXBase::Update(float dt) {
  if (!ready) return;
  if (source) source->Update(dt);
  if (!shards.empty() && liveCount > 0) {
    aliveScratch_.clear();
    for (size_t i = 0; i < shards.size(); ++i) {
      UpdateShard(shards[i], dt);
      if (particles && shards[i].alive) aliveScratch_.push_back(static_cast<int32_t>(i));
    }
    if (!aliveScratch_.empty()) {
      // One live shard, picked at random, emits in each update. Shard centres are relative to the
      // picture, hence the added position.
      const ShatterShard& s =
          shards[static_cast<size_t>(aliveScratch_[static_cast<size_t>(std::rand()) % aliveScratch_.size()])];
      particles->Emit(dt, s.centre + position, {0.0f, 0.0f}, false);
    }
  }
  if (particles) particles->Update(dt);
}

uint32_t VFXShatterFXBase::ShardColour(const ShatterShard& s) const {
  const float p = s.life.GetProgress();
  // With fadeStart 0.5 and fadeRate 2, a shard at progress 0.75 gets alpha 1 - 0.25 * 2 = 0.5. A
  // rate below 1 / (1 - fadeStart) leaves it partly visible when its life ends.
  if (fade && p > fadeStart) return ColorWithAlpha(colour, 1.0f - (p - fadeStart) * fadeRate);
  return colour;
}

void VFXShatterFXBase::Render(const math::Vec2& origin, float scale) {
  if (!ready) return;
  if (particles && particlesBehind) particles->Render(origin, scale);
  if (!shards.empty() && source) {
    ScreenVertex* v = GetScratchVertices();
    int32_t count = 0;
    const int32_t perShard = 3 * TrianglesPerShard();
    for (ShatterShard& s : shards) {
      if (!s.alive) continue;
      // DrawShard appends all its vertices at once, so the room is checked beforehand. Rectangles
      // take 6 vertices and triangles 3; either way a full batch ends at 19998, as one more shard
      // would pass the limit.
      if (count + perShard >= kBatchVertices) {
        source->Draw(v, count);
        count = 0;
      }
      DrawShard(s, origin, scale, ShardColour(s), v, count);
    }
    if (count > 0) source->Draw(v, count);
  }
  if (particles && !particlesBehind) particles->Render(origin, scale);
}

void VFXShatterFXBase::EmitCorners(const ShatterShard& s, const int32_t* order, int32_t n, uint32_t shardColour,
                                   const math::Vec2& origin, ScreenVertex* vertices, int32_t& count) const {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  for (int32_t k = 0; k < n; ++k) {
    const math::Vec2& c = s.corners[order[k]];
    ScreenVertex& v = vertices[count++];
    // Screen fractions become pixels: position 0.25 and corner 0.25 with origin 0 on a width of
    // 1280 give 640 - 0.5 = 639.5, plus the offset.
    v.x = (position.x + c.x - origin.x) * static_cast<float>(m.width) - 0.5f + static_cast<float>(m.offsetX);
    v.y = (position.y + c.y - origin.y) * static_cast<float>(m.height) - 0.5f + static_cast<float>(m.offsetY);
    v.z = 0.0f;
    v.rhw = 1.0f;
    v.colour = shardColour;
    v.u = s.uv[order[k]].x;
    v.v = s.uv[order[k]].y;
  }
}

namespace {

// Corners of the shard's box about its centre, the scale enlarging it in
// place: top-left, top-right, bottom-left, bottom-right.
void BoxCorners(const ShatterShard& s, float scale, math::Vec2 out[4]) {
  const float hx = scale * 0.5f * s.size.x, hy = scale * 0.5f * s.size.y;
  const math::Vec2& c = s.centre;
  out[0] = {c.x - hx, c.y - hy};
  out[1] = {c.x + hx, c.y - hy};
  out[2] = {c.x - hx, c.y + hy};
  out[3] = {c.x + hx, c.y + hy};
}

void TurnCorners(ShatterShard& s, int32_t n) {
  // An unturned shard keeps the plain box, so the pieces of an unexploded picture meet edge to
  // edge. Written as a negated comparison, the test also returns for a NaN angle.
  if (!(std::fabs(s.angle) > 0.000001f)) return;
  const float a = std::fmod(s.angle - 90.0f, 360.0f) * kDegreesToRadians;
  const float cs = std::cos(a), sn = std::sin(a);
  const float r = util::ScreenMetrics::Instance().widthOverHeight;
  for (int32_t k = 0; k < n; ++k) {
    const float dx = s.corners[k].x - s.centre.x, dy = s.corners[k].y - s.centre.y;
    s.corners[k] = {s.centre.x + cs * dx - sn * dy, s.centre.y + r * (sn * dx + cs * dy)};
  }
}

}  // namespace

// ------------------------------------------------------------------ rectangles

bool VFXShatterRectFX::BuildShards() {
  if (columns == 0 || rows == 0) return false;
  shards.assign(static_cast<size_t>(columns) * rows, ShatterShard{});
  const math::Vec2 whole = source->GetSize();
  const math::Vec2 cell(whole.x / static_cast<float>(columns), whole.y / static_cast<float>(rows));
  const float c = static_cast<float>(columns), r = static_cast<float>(rows);
  for (uint32_t j = 0; j < rows; ++j)
    for (uint32_t i = 0; i < columns; ++i) {
      // Cells lie row by row. In a 4 by 2 cut of a picture 0.4 by 0.2, the cell at i 1, j 1 is
      // shard 5, with centre (0.15, 0.15), u from 0.25 to 0.5 and v from 0.5 to 1.
      ShatterShard& s = shards[i + j * columns];
      const float x = static_cast<float>(i), y = static_cast<float>(j);
      s.centre = {(x + 0.5f) * cell.x, (y + 0.5f) * cell.y};
      s.size = cell;
      s.cornerCount = 4;
      s.alive = true;
      s.uv[0] = {x / c, y / r};
      s.uv[1] = {(x + 1.0f) / c, y / r};
      s.uv[2] = {x / c, (y + 1.0f) / r};
      s.uv[3] = {(x + 1.0f) / c, (y + 1.0f) / r};
    }
  return true;
}

void VFXShatterRectFX::DrawShard(ShatterShard& s, const math::Vec2& origin, float scale, uint32_t shardColour,
                                 ScreenVertex* vertices, int32_t& count) {
  BoxCorners(s, scale, s.corners);
  TurnCorners(s, 4);
  // (top-left, top-right, bottom-left), (bottom-right, bottom-left, top-right).
  static constexpr int32_t kOrder[6] = {0, 1, 2, 3, 2, 1};
  EmitCorners(s, kOrder, 6, shardColour, origin, vertices, count);
}

// ------------------------------------------------------------------ triangles

bool VFXShatterTriFX::BuildShards() {
  if (columns == 0 || rows == 0) return false;
  shards.assign(static_cast<size_t>(columns) * rows * 2, ShatterShard{});
  const math::Vec2 whole = source->GetSize();
  const math::Vec2 cell(whole.x / static_cast<float>(columns), whole.y / static_cast<float>(rows));
  const float c = static_cast<float>(columns), r = static_cast<float>(rows);
  for (uint32_t j = 0; j < rows; ++j)
    for (uint32_t i = 0; i < columns; ++i) {
      const float x = static_cast<float>(i), y = static_cast<float>(j);
      const math::Vec2 tl(x / c, y / r), tr((x + 1.0f) / c, y / r), bl(x / c, (y + 1.0f) / r),
          br((x + 1.0f) / c, (y + 1.0f) / r);
      for (int32_t h = 0; h < 2; ++h) {
        // The halves of a cell are neighbours: cell 5 holds shards 10 and 11. Both take the cell's
        // centre, not the triangle's own, so they turn about the middle of their shared edge and
        // are blown in the same direction.
        ShatterShard& s = shards[(i + j * columns) * 2 + static_cast<uint32_t>(h)];
        s.centre = {(x + 0.5f) * cell.x, (y + 0.5f) * cell.y};
        s.size = cell;
        s.cornerCount = 3;
        s.half = h;
        s.alive = true;
        // This order must match the corners DrawShard sets for each half, or the picture would no
        // longer join across the diagonal.
        s.uv[0] = h == 0 ? tl : tr;
        s.uv[1] = h == 0 ? tr : br;
        s.uv[2] = bl;
      }
    }
  return true;
}

void VFXShatterTriFX::DrawShard(ShatterShard& s, const math::Vec2& origin, float scale, uint32_t shardColour,
                                ScreenVertex* vertices, int32_t& count) {
  math::Vec2 box[4];
  BoxCorners(s, scale, box);
  // Half 0: top-left, top-right, bottom-left; half 1: top-right,
  // bottom-right, bottom-left.
  s.corners[0] = s.half == 0 ? box[0] : box[1];
  s.corners[1] = s.half == 0 ? box[1] : box[3];
  s.corners[2] = box[2];
  TurnCorners(s, 3);
  static constexpr int32_t kOrder[3] = {0, 1, 2};
  EmitCorners(s, kOrder, 3, shardColour, origin, vertices, count);
}

}  // namespace vfx
