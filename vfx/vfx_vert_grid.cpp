/*
 * Draws a rectangle as a grid of vertices whose position, colour and alpha can each be changed.
 * SetResolution sizes the vertex, screen and index arrays together, and Render turns the vertices
 * into pixels and submits them in one indexed draw. Render binds no texture, so one of the
 * SetTexture calls comes first; those also call PrepareVertices, where the alpha grid works its
 * brushes into the vertex alphas. The swirl and vortex grids instead move the inner vertices by a
 * timer, starting from the rest positions each time so that errors do not build up.
 */
#include "vfx/vfx_vert_grid.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "gfx/dd_man.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"

namespace vfx {

namespace {

constexpr float kPi = 3.14159265f;

// A strip takes two indices per vertex column plus one joining index for each row of cells; a list
// takes six per cell. For 3 by 3 vertices that is 2 * 7 = 14 against 6 * 2 * 2 = 24.
int64_t IndexCountFor(int64_t across, int64_t down, bool strip) {
  return strip ? (down - 1) * (2 * across + 1) : 6 * (across - 1) * (down - 1);
}

}  // namespace

// ------------------------------------------------------------------ plain grid

VFXVertGrid::VFXVertGrid() = default;

VFXVertGrid::~VFXVertGrid() {
  if (hookDeleter_ && hookUser_) hookDeleter_(hookUser_);
}

void VFXVertGrid::SetResolution(int32_t columns, int32_t rows) {
  if (columns < 1 || rows < 1) return;
  const int64_t across = static_cast<int64_t>(columns) + 1, down = static_cast<int64_t>(rows) + 1;
  const bool strip = UsesStrip() && !FixesWinding();
  // The sums are 64-bit, so very large requests are compared rather than wrapped. The vertex test
  // stands first, so the index formula is reached only with a product within the limit.
  if (across * down > kMaxDrawVertices || IndexCountFor(across, down, strip) > kMaxDrawIndices) {
    LOG(MSG_ERROR) << "Vertex grid of " << columns << " x " << rows
                   << " cells is too fine to draw at once; the grid keeps its resolution";
    return;
  }
  vertsAcross_ = static_cast<int32_t>(across);
  vertsDown_ = static_cast<int32_t>(down);
  vertices_.assign(static_cast<size_t>(across * down), GridVertex{});
  screen_.assign(vertices_.size(), ScreenVertex{});
  ResetVertices();
  BuildIndices();
}

void VFXVertGrid::ResetVertices() {
  if (vertices_.empty()) return;
  // SetResolution accepts no less than one cell each way, so there are at least two vertices and
  // the divisor is not zero. Four columns give a step of 0.25.
  const float stepX = 1.0f / static_cast<float>(vertsAcross_ - 1);
  const float stepY = 1.0f / static_cast<float>(vertsDown_ - 1);
  for (int32_t i = 0; i < vertsDown_; ++i)
    for (int32_t j = 0; j < vertsAcross_; ++j) {
      GridVertex& v = VertexAt(j, i);
      v.rest = math::Vec2(static_cast<float>(j) * stepX, static_cast<float>(i) * stepY);
      v.position = v.rest;
      v.texture = v.rest;
      v.red = v.green = v.blue = v.alpha = 1.0f;
    }
}

void VFXVertGrid::BuildIndices() {
  const int32_t w = vertsAcross_;
  indices_.clear();
  if (UsesStrip() && !FixesWinding()) {
    // One strip snaking through the rows, joined by degenerate triangles.
    indices_.reserve(static_cast<size_t>(IndexCountFor(w, vertsDown_, true)));
    uint16_t previous = 0;
    for (int32_t j = 0; j + 1 < vertsDown_; ++j)
      for (int32_t k = 0; k < w; ++k) {
        if (k == 0) indices_.push_back(previous);
        // Even rows run left to right and odd rows back again, so a row starts under the point
        // where the last one ended. With 3 by 3 vertices the indices are 0, 0 3 1 4 2 5, then 5, 5
        // 8 4 7 3 6.
        const bool even = j % 2 == 0;
        const int32_t a = even ? k + w * j : w * (j + 1) - k - 1;
        const int32_t b = even ? k + w * (j + 1) : w * (j + 2) - k - 1;
        indices_.push_back(static_cast<uint16_t>(a));
        indices_.push_back(static_cast<uint16_t>(b));
        previous = static_cast<uint16_t>(b);
      }
    return;
  }
  indices_.reserve(static_cast<size_t>(IndexCountFor(w, vertsDown_, false)));
  for (int32_t j = 0; j + 1 < vertsDown_; ++j)
    for (int32_t k = 0; k + 1 < w; ++k) {
      // The cell is cut along the diagonal from a to a + w + 1: with w = 3, cell 0 gives 0 1 4 and
      // 0 4 3. Render's winding pass writes over these entries in the same order and number, so
      // both loops must change together.
      const int32_t a = w * j + k;
      for (int32_t i : {a, a + 1, a + w + 1, a, a + w + 1, a + w}) indices_.push_back(static_cast<uint16_t>(i));
    }
}

void VFXVertGrid::Render(const math::Vec2& origin, float scale) {
  Graphics* g = Graphics::Instance();
  if (!g || vertices_.empty()) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float screenW = static_cast<float>(m.width), screenH = static_cast<float>(m.height);
  const float du = textureRight - textureLeft, dv = textureBottom - textureTop;
  for (size_t i = 0; i < vertices_.size(); ++i) {
    const GridVertex& v = vertices_[i];
    ScreenVertex& s = screen_[i];
    // Grid units become screen fractions, then pixels rounded to the nearest whole one; the screen
    // offset is added after rounding. With scale 1, origin 0, x 0.1, width 0.5 and a 1000 pixel
    // screen, position 0.5 lands at 350.
    s.x = std::floor(scale * ((v.position.x * width + x) - origin.x) * screenW + 0.5f) + static_cast<float>(m.offsetX);
    s.y = std::floor(scale * ((v.position.y * height + y) - origin.y) * screenH + 0.5f) + static_cast<float>(m.offsetY);
    s.z = 0.0f;
    s.rhw = 1.0f;
    s.colour = math::PackColor(v.red * red, v.green * green, v.blue * blue, v.alpha * alpha);
    s.u = textureLeft + du * v.texture.x;
    s.v = textureTop + dv * v.texture.y;
  }
  int32_t primitive = Graphics::kTriangleStrip;
  // Winding is corrected triangle by triangle, which needs separate triangles, so such a grid is
  // drawn as a list even when it asks for a strip.
  if (!UsesStrip() || FixesWinding()) {
    primitive = Graphics::kTriangleList;
    if (FixesWinding()) {
      // Triangles are rebuilt in cell order every frame, so a swap made for
      // one frame never carries into the next.
      size_t n = 0;
      const int32_t w = vertsAcross_;
      for (int32_t j = 0; j + 1 < vertsDown_; ++j)
        for (int32_t k = 0; k + 1 < w; ++k) {
          const int32_t a = w * j + k;
          const int32_t tri[2][3] = {{a, a + 1, a + w + 1}, {a, a + w + 1, a + w}};
          for (const auto& t : tri) {
            const ScreenVertex& p = screen_[static_cast<size_t>(t[0])];
            const ScreenVertex& q = screen_[static_cast<size_t>(t[1])];
            const ScreenVertex& r = screen_[static_cast<size_t>(t[2])];
            // The sign of this cross product tells which way the triangle turns. Corners (0,0),
            // (10,0), (10,10) give 100, so the last two are swapped and the result is -100;
            // triangles that have an area thus all turn the same way, even where the grid has
            // folded over.
            const float c = (q.x - p.x) * (r.y - q.y) - (q.y - p.y) * (r.x - q.x);
            const bool swap = !(c < 0.0f);
            indices_[n] = static_cast<uint16_t>(t[0]);
            indices_[n + 1] = static_cast<uint16_t>(swap ? t[2] : t[1]);
            indices_[n + 2] = static_cast<uint16_t>(swap ? t[1] : t[2]);
            n += 3;
          }
        }
    }
  }
  const auto count = static_cast<int32_t>(screen_.size());
  // The hook runs on finished screen vertices, after the winding was settled from their positions.
  // Changes to position or colour last for one draw, as the loop above writes them anew.
  if (hook_) hook_(screen_.data(), count, 0, hookUser_);
  g->DrawIndexedArray(screen_.data(), count, indices_.data(), static_cast<int32_t>(indices_.size()), primitive);
}

void VFXVertGrid::DrawDebug(const math::Vec2& origin, float scale) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const math::Vec2 pixel(m.inverseWidth, m.inverseHeight);
  for (const GridVertex& v : vertices_) {
    const math::Vec2 p((v.position.x * width + x - origin.x) * scale, (v.position.y * height + y - origin.y) * scale);
    dd::DdMan::Instance().AddLine2D(p - pixel, p + pixel, 0xFF00FF00u);
  }
}

bool VFXVertGrid::HitTest(const math::Vec2& point, float threshold) {
  // The test uses the undistorted rectangle, so moved vertices do not shift the hit area. The
  // alphas are those of the last PrepareVertices.
  if (vertices_.empty() || width < 0.00001f || height < 0.00001f) return false;
  const float lx = (point.x - x) / width, ly = (point.y - y) / height;
  // Written as a negated range test so that a NaN coordinate also counts as a miss.
  if (!(lx >= 0.0f && lx <= 1.0f && ly >= 0.0f && ly <= 1.0f)) return false;
  // Bilinear between the four corner alphas of the cell under the point.
  const int32_t columns = vertsAcross_ - 1, rows = vertsDown_ - 1;
  const float cx = lx * static_cast<float>(columns), cy = ly * static_cast<float>(rows);
  // On the right edge cx equals columns, one past the last cell; the clamp keeps that cell and fx
  // becomes 1, so i + 1 stays inside the grid.
  const int32_t i = std::min(static_cast<int32_t>(cx), columns - 1);
  const int32_t j = std::min(static_cast<int32_t>(cy), rows - 1);
  const float fx = cx - static_cast<float>(i), fy = cy - static_cast<float>(j);
  const float top = VertexAt(i, j).alpha * (1.0f - fx) + VertexAt(i + 1, j).alpha * fx;
  const float bottom = VertexAt(i, j + 1).alpha * (1.0f - fx) + VertexAt(i + 1, j + 1).alpha * fx;
  return top * (1.0f - fy) + bottom * fy > threshold;
}

void VFXVertGrid::SetTextureFromSprite(const ui::UISprite* sprite, const math::Vec2& corner1,
                                       const math::Vec2& corner2) {
  textureLeft = corner1.x;
  textureTop = corner1.y;
  textureRight = corner2.x;
  textureBottom = corner2.y;
  PrepareVertices();
  if (sprite) {
    sprite->BindTexture();
  } else if (Graphics* g = Graphics::Instance()) {
    // Without a sprite the stage is cleared, or the grid would be drawn with whatever texture was
    // bound before.
    g->SetTexture(0, nullptr);
  }
}

void VFXVertGrid::SetTextureFromCache(ImageCache* cache, const math::Vec2& corner1, const math::Vec2& corner2) {
  math::Vec2 a = corner1, b = corner2;
  if (cache) {
    cache->MapUV(a, corner1);
    cache->MapUV(b, corner2);
  }
  textureLeft = a.x;
  textureTop = a.y;
  textureRight = b.x;
  textureBottom = b.y;
  PrepareVertices();
  if (cache) {
    cache->Bind(0);
  } else if (Graphics* g = Graphics::Instance()) {
    g->SetTexture(0, nullptr);
  }
}

void VFXVertGrid::SetVertexHook(VertexHook hook, void* user, HookDeleter deleter) {
  // The grid owns the user data when a deleter came with it. The old data is released first, so
  // passing the same pointer again would store one already released. With a null hook, the new
  // user data is not taken over and stays with the caller.
  if (hookDeleter_ && hookUser_) hookDeleter_(hookUser_);
  hookUser_ = nullptr;
  hookDeleter_ = nullptr;
  hook_ = hook;
  if (hook) {
    hookUser_ = user;
    hookDeleter_ = deleter;
  }
}

// ------------------------------------------------------------------ alpha grid

VFXAlphaBrush* VFXAlphaGrid::AddBrush(const math::Vec2& position, float radius, float falloff) {
  if (radius < 0.00001f) return nullptr;
  auto brush = std::make_unique<VFXAlphaBrush>();
  brush->position = position;
  brush->radius = radius;
  brush->falloff = std::clamp(falloff, 0.0f, 1.0f);
  brushes_.push_back(std::move(brush));
  dirty = true;
  // The grid keeps ownership, and the pointer stays good until the brush is removed, even as the
  // list grows. Edits made through it take effect once dirty is set and the vertices are prepared
  // again.
  return brushes_.back().get();
}

void VFXAlphaGrid::RemoveBrush(VFXAlphaBrush* brush) {
  const auto it = std::find_if(brushes_.begin(), brushes_.end(), [brush](const auto& b) { return b.get() == brush; });
  if (it == brushes_.end()) return;
  brushes_.erase(it);
  dirty = true;
}

void VFXAlphaGrid::PrepareVertices() {
  if (!dirty) return;
  dirty = false;
  // Scales vertical distances into the units of horizontal ones, so a brush is round on a grid
  // that fills the screen.
  const float aspect = util::ScreenMetrics::Instance().heightOverWidth;
  for (const auto& b : brushes_)
    if (b->active && b->image.HasImage()) {
      math::Vec2 size;
      b->image.GetImageSize(size, b->scale);
      b->image.size = size;
      // Image brushes are centred on their position before the loop below, as the mask test
      // depends on where the image lies.
      b->image.pos = b->position - size * 0.5f;
    }
  for (GridVertex& v : vertices_) {
    v.alpha = 1.0f;
    for (const auto& b : brushes_) {
      float factor = 1.0f;
      if (b->active) {
        if (b->image.HasImage()) {
          if (b->image.MaskHitTest(v.position)) factor = 0.0f;
        } else {
          const float dx = v.position.x - b->position.x, dy = (v.position.y - b->position.y) * aspect;
          const float d = std::sqrt(dx * dx + dy * dy), r = b->scale * b->radius;
          if (d < r) {
            const float inner = b->falloff * r;
            // Alpha is 0 up to the inner radius and rises to 1 at the rim: r = 0.2 and falloff 0.5
            // give inner 0.1, so d = 0.15 yields 0.5. With falloff 1, d < r already means d <
            // inner, so the zero divisor is not reached.
            factor = d < inner ? 0.0f : (d - inner) / (r - inner);
          }
        }
      }
      if (invert) factor = 1.0f - factor;
      v.alpha *= factor;
    }
  }
}

// ------------------------------------------------------------------ timed grids

void VFXTimedGrid::Start(float duration, bool reverseRun, bool restart) {
  if (duration > 0.0f) {
    timer.start = duration;
    // Without a restart the run goes on from where it is, cut to the new duration: 3 seconds left
    // with a duration of 2 becomes 2.
    timer.remaining = restart ? duration : std::min(duration, timer.remaining);
  }
  reverse = reverseRun;
  // Poses the vertices for the start of the run at once, instead of showing the old shape until
  // the next tick.
  if (restart) Update(0.0f);
}

bool VFXTimedGrid::TickTimer(float dt) {
  timer.Tick(dt);
  // The timer runs on even when the grid cannot be animated. Updates must stop on false, because
  // RestCentre reads the first and last vertex and an empty grid has neither.
  return !vertices_.empty() && vertsAcross_ >= 4 && vertsDown_ >= 4;
}

math::Vec2 VFXTimedGrid::RestCentre() const { return (vertices_.front().rest + vertices_.back().rest) * 0.5f; }

float VFXSwirlGrid::GetSwirl() const {
  const float p = timer.GetProgress();
  return reverse ? 1.0f - p : p;
}

void VFXSwirlGrid::Update(float dt) {
  if (!TickTimer(dt)) return;
  const math::Vec2 centre = RestCentre();
  const math::Vec2 extent = vertices_.back().rest - vertices_.front().rest;
  const float reach = 0.5f * std::max(extent.x, extent.y);
  if (!(reach > 0.0f)) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  const float m = GetSwirl();
  // The outermost vertices are left out, so the image keeps its outline while the inside turns.
  for (int32_t j = 1; j + 1 < vertsDown_; ++j)
    for (int32_t i = 1; i + 1 < vertsAcross_; ++i) {
      GridVertex& v = VertexAt(i, j);
      const math::Vec2 d = v.rest - centre;
      // The turn fades with distance: on the unit grid reach is 0.5, so a vertex 0.25 from the
      // centre gets o = 0.5 and, with maxAngle 90 and m = 1, turns by 45 degrees.
      const float o = (reach - d.Length()) / reach;
      if (o > 0.0f) {
        const float a = maxAngle * o * m * kDegreesToRadians;
        const float c = std::cos(a), s = std::sin(a);
        v.position = centre + math::Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
      } else {
        v.position = v.rest;
      }
    }
}

void VFXVortexGrid::Update(float dt) {
  if (!TickTimer(dt)) return;
  const math::Vec2 centre = RestCentre();
  // The sideways swing is at most a quarter of a cell's width.
  const float amplitude =
      0.25f * (vertices_.back().rest.x - vertices_.front().rest.x) / static_cast<float>(vertsAcross_ - 1);
  const float p = timer.GetProgress();
  // The curve starts fast and slows down: progress 0.5 gives 0.75 forwards and 0.25 in reverse,
  // where t falls from 1 to 0.
  const float t = reverse ? (1.0f - p) * (1.0f - p) : 1.0f - (1.0f - p) * (1.0f - p);
  for (int32_t j = 1; j + 1 < vertsDown_; ++j)
    for (int32_t i = 1; i + 1 < vertsAcross_; ++i) {
      GridVertex& v = VertexAt(i, j);
      const math::Vec2 d = v.rest - centre;
      const float distance = d.Length();
      // The distance beyond the inner radius is also the value t must pass before the vertex
      // moves, so the pull spreads outwards. With innerRadius 0.1 and distance 0.6, e is 0.5, and
      // at t = 0.75 h is 0.25 / 0.5 = 0.5.
      const float e = distance - innerRadius;
      // The exact centre has no direction to be pulled along.
      if (distance <= 0.0f || distance < innerRadius || t < e) {
        v.position = v.rest;
        continue;
      }
      // At e >= 1 only t = 1 gets here: the vertex is pulled all the way.
      const float h = e > 0.0f ? (e < 1.0f ? (t - e) / (1.0f - e) : 1.0f) : t;
      const math::Vec2 u = d / distance;
      const math::Vec2 n = math::Vec2(u.y, -u.x).Normalized();
      // The goal lies just outside the inner radius, and the hundredth of the distance keeps
      // farther vertices farther out. For distance 0.6 and innerRadius 0.1 it is 0.106, so h = 0.5
      // gives 0.353.
      const float pulled = distance + h * ((0.01f * distance + innerRadius) - distance);
      // The sine is zero at h = 0 and h = 1, so the swing neither jumps at the start nor shifts
      // the end position. Vertices right of the middle swing the other way.
      float side = amplitude * std::sin(kPi * h);
      if (v.rest.x > 0.5f) side = -side;
      v.position = centre + u * pulled + n * side;
    }
}

}  // namespace vfx
