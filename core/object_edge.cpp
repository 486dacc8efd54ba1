/*
 * Turns a shape that can only answer a hit test into a list of points measured from the shape's
 * top-left corner. Build empties the list and hands over to the builder of the type, which
 * converts pixels to screen fractions, gives up on oversized work and passes its points to
 * AddPoint, so the bounds always match the list. The scan-line builder falls back on the plain
 * rectangle when its probes find nothing. The random picks read whatever points and bounds the
 * last build left.
 */
#include "core/object_edge.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/math_util.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"

namespace math {

namespace {

// Indexed by ObjectEdge::Type, so the order must follow the enum. The names must stay lower case
// because ParseType compares them with lowered input.
constexpr const char* kTypeNames[] = {"line", "edge", "radial", "radial_rev", "outline"};

// Pixel amounts in screen fractions.
struct Probe {
  float sx;  // probing step across
  float sy;  // probing step down
  float ox;  // offset across
  float oy;  // offset down
};

// Probes (or points) one build may make: a size far beyond the screen, as a
// broken data file can give, would otherwise be probed until memory runs out.
// Such a shape, or one whose size is not a number, gets no points.
constexpr float kMaxProbes = 16.0e6f;

// The same pixel step gives different fractions across and down. With inverse sizes of 0.001 and
// 0.002, a step of 4 gives sx 0.004 and sy 0.008. A step that is not a number passes through
// std::max and is stopped by the builders' size tests.
Probe MakeProbe(float step, float offset) {
  const util::ScreenMetrics& sm = util::ScreenMetrics::Instance();
  const float st = std::max(step, 1.0f);
  return Probe{st * sm.inverseWidth, st * sm.inverseHeight, offset * sm.inverseWidth, offset * sm.inverseHeight};
}

}  // namespace

ObjectEdgeBase::~ObjectEdgeBase() = default;

// A point exactly on the border is not outside. BuildRadial uses this to end rays at the rectangle
// even where the hit test reaches beyond it.
bool ObjectEdgeBase::IsOutside(const Vec2& p) const {
  const Vec2 pos = GetPosition();
  const Vec2 size = GetSize();
  return p.x < pos.x || p.y < pos.y || p.x > pos.x + size.x || p.y > pos.y + size.y;
}

bool ObjEdgeRect::Contains(const Vec2& p) const {
  return x <= p.x && p.x <= x + width && y <= p.y && p.y <= y + height;
}

ObjectEdge::~ObjectEdge() = default;

const char* ObjectEdge::GetTypeName(int32_t type) {
  return (type >= 0 && type <= kOutline) ? kTypeNames[type] : kTypeNames[kLine];
}

int32_t ObjectEdge::ParseType(std::string_view name) {
  const std::string lower = util::ToLower(name);
  for (int32_t i = 0; i <= kOutline; ++i) {
    if (lower == kTypeNames[i]) return i;
  }
  return kLine;
}

void ObjectEdge::AddPoint(const Vec2& p) {
  // The first point sets both corners. Widening from the zeroed bounds instead would always pull
  // the origin into the box.
  if (points_.empty()) {
    boundsMin_ = boundsMax_ = p;
  } else {
    boundsMin_.x = std::min(boundsMin_.x, p.x);
    boundsMin_.y = std::min(boundsMin_.y, p.y);
    boundsMax_.x = std::max(boundsMax_.x, p.x);
    boundsMax_.y = std::max(boundsMax_.y, p.y);
  }
  points_.push_back(p);
}

Vec2 ObjectEdge::GetRandomPoint() const {
  // An empty list would make the modulo below divide by zero.
  if (points_.empty()) return Vec2();
  return points_[num::Random::Global().Next() % points_.size()];
}

Vec2 ObjectEdge::GetRandomPointScaled(float scale, float angle) const {
  if (points_.empty()) return Vec2();
  const Vec2 p = points_[num::Random::Global().Next() % points_.size()];
  const Vec2 c = (boundsMin_ + boundsMax_) * 0.5f;
  Vec2 v = p - c;
  // A point on the centre has no direction to scale or turn, so it comes back unchanged.
  if (v.Length() == 0.0f) return p;
  v *= scale;
  if (angle != 0.0f) v.Rotate(angle);
  return c + v;
}

void ObjectEdge::Build(const ObjectEdgeBase& shape, float step, float offset, bool refine, int32_t type) {
  points_.clear();
  boundsMin_.SetZero();
  boundsMax_.SetZero();
  switch (type) {
    case kEdge:
      BuildContour(shape, step, offset);
      break;
    case kRadial:
    case kRadialRev:
      BuildRadial(shape, step, offset, refine);
      break;
    case kOutline:
      BuildOutline(shape, step, offset);
      break;
    default:
      BuildLines(shape, step, offset, refine);
      break;
  }
}

void ObjectEdge::BuildFromRect(const Vec2& position, const Vec2& size, float step, float offset, bool refine) {
  // Outline points depend on the size alone, so the position does not change them, and refine has
  // no effect for this type.
  const ObjEdgeRect rect(position.x, position.y, size.x, size.y);
  Build(rect, step, offset, refine, kOutline);
}

// The shape's rectangle, grown by the offset left and right and by one pixel
// (whatever the offset) at the top and bottom, walked anticlockwise from the
// top-left corner.
void ObjectEdge::BuildOutline(const ObjectEdgeBase& shape, float step, float offset) {
  const Probe pr = MakeProbe(step, offset);
  const float onePixel = util::ScreenMetrics::Instance().inverseHeight;
  const Vec2 size = shape.GetSize();
  const float left = -pr.ox;
  const float top = -onePixel;
  const float right = size.x + pr.ox;
  const float bottom = size.y + onePixel;
  const float width = right - left;
  const float height = bottom - top;
  // Written as a negated "<=" so that a sum that is not a number fails too. Negative sides count
  // as zero here and add no points below.
  if (!(std::max(width, 0.0f) / pr.sx + std::max(height, 0.0f) / pr.sy <= kMaxProbes)) return;
  // Each side stops short of its end corner because the next side starts there. With a height of 3
  // and a step of 1 the left side gives 0, 1 and 2, and the bottom side adds the corner at 3.
  for (float d = 0.0f; d < height; d += pr.sy) AddPoint(Vec2(left, top + d));
  for (float d = 0.0f; d < width; d += pr.sx) AddPoint(Vec2(left + d, bottom));
  for (float d = 0.0f; d < height; d += pr.sy) AddPoint(Vec2(right, bottom - d));
  for (float d = 0.0f; d < width; d += pr.sx) AddPoint(Vec2(right - d, top));
}

// Scan lines: the first and last contained probe of each row give the left
// and right sides, the first rows' columns the top and the last row's columns
// the bottom. Offsets move every point toward the middle.
void ObjectEdge::BuildLines(const ObjectEdgeBase& shape, float step, float offset, bool refine) {
  const Probe pr = MakeProbe(step, offset);
  const Vec2 pos = shape.GetPosition();
  const Vec2 size = shape.GetSize();
  const float w = size.x;
  const float h = size.y;
  // Rows times columns bounds the probes of one full scan. The added 1 covers the extra row or
  // column at the end.
  if (!((std::max(w, 0.0f) / pr.sx + 1.0f) * (std::max(h, 0.0f) / pr.sy + 1.0f) <= kMaxProbes)) return;
  auto inside = [&](float x, float y) { return shape.Contains(pos + Vec2(x, y)); };

  struct Row {
    float left;
    float right;
  };
  std::vector<Vec2> lefts;
  std::vector<Vec2> rights;
  bool haveRow = false;
  Row firstRow{0.0f, 0.0f};
  Row lastRow{0.0f, 0.0f};

  // Runs one step past the height so the bottom edge is not missed: with h 10 and a step of 3 the
  // rows are 0, 3, 6, 9 and 12.
  for (float y = 0.0f; y < h + pr.sy; y += pr.sy) {
    // Only the stored point moves by the offset; the hit test still uses y. With h 10 and an
    // offset of 1, row 3 is stored at 4 and row 9 at 8.
    const float ym = y > h / 2.0f ? y - pr.oy : y + pr.oy;
    bool foundLeft = false;
    float lx = 0.0f;
    float prev = 0.0f;
    bool hasPrev = false;
    for (float x = 0.0f; x < w; x += pr.sx) {
      if (inside(x, y)) {
        // Refining puts the side halfway between the last miss and the first hit: a miss at 4 and
        // a hit at 6 give 5. A hit on the first probe has no miss before it and stays where it is.
        lx = (refine && hasPrev) ? (x + prev) * 0.5f : x;
        foundLeft = true;
        break;
      }
      prev = x;
      hasPrev = true;
    }
    if (!foundLeft) continue;
    lefts.push_back(Vec2(lx + pr.ox, ym));
    hasPrev = false;
    // Scans back from the right edge and stops before the left side, so a very thin row can give a
    // left point without a right one.
    for (float x = w; x > lx; x -= pr.sx) {
      if (inside(x, y)) {
        const float rx = (refine && hasPrev) ? (x + prev) * 0.5f : x;
        rights.push_back(Vec2(rx - pr.ox, ym));
        const Row row{lx, rx};
        // Rows count here only when both sides were found. Their spans, without the offset, choose
        // the columns for the tops and bottoms.
        if (!haveRow) firstRow = row;
        lastRow = row;
        haveRow = true;
        break;
      }
      prev = x;
      hasPrev = true;
    }
  }

  std::vector<Vec2> tops;
  std::vector<Vec2> bottoms;
  if (!lefts.empty() && !rights.empty()) {
    auto towardMiddle = [&](float x) { return x < w / 2.0f ? x + pr.ox : x - pr.ox; };
    float lastTop = -1.0f;
    bool haveTop = false;
    for (float x = firstRow.left; x <= firstRow.right; x += pr.sx) {
      float prev = 0.0f;
      bool hasPrev = false;
      for (float y = 0.0f; y < h + pr.sy; y += pr.sy) {
        if (inside(x, y)) {
          const float ty = (refine && hasPrev) ? (y + prev) * 0.5f : y;
          tops.push_back(Vec2(towardMiddle(x), ty + pr.oy));
          lastTop = y;
          haveTop = true;
          break;
        }
        prev = y;
        hasPrev = true;
      }
    }
    for (float x = lastRow.left; x <= lastRow.right; x += pr.sx) {
      float prev = 0.0f;
      bool hasPrev = false;
      // The upward scan stops at the height of the last top found, so a bottom point comes from a
      // probe below it. Without any top it runs up to 0.
      for (float y = h; haveTop ? y > lastTop : y >= 0.0f; y -= pr.sy) {
        if (inside(x, y)) {
          const float by = (refine && hasPrev) ? (y + prev) * 0.5f : y;
          bottoms.push_back(Vec2(towardMiddle(x), by - pr.oy));
          break;
        }
        prev = y;
        hasPrev = true;
      }
    }
  }

  // No probe hit the shape, for instance because it is thinner than the step. The rectangle stands
  // in, and there a positive offset grows the outline instead of shrinking it.
  if (lefts.empty() && rights.empty() && tops.empty() && bottoms.empty()) {
    BuildOutline(shape, step, offset);
    return;
  }
  // Left sides run down, bottoms to the right, then rights and tops are read backwards to run up
  // and to the left. This gives the same anticlockwise order as BuildOutline.
  for (const Vec2& p : lefts) AddPoint(p);
  for (const Vec2& p : bottoms) AddPoint(p);
  for (auto it = rights.rbegin(); it != rights.rend(); ++it) AddPoint(*it);
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) AddPoint(*it);
}

// Moore-neighbour tracing over a grid of probes.
void ObjectEdge::BuildContour(const ObjectEdgeBase& shape, float step, float offset) {
  const Probe pr = MakeProbe(step, offset);
  const Vec2 pos = shape.GetPosition();
  const Vec2 size = shape.GetSize();
  const float colsF = std::ceil(size.x / pr.sx);
  const float rowsF = std::ceil(size.y / pr.sy);
  // Tested as floats before the casts, since converting a value too large for int32_t is
  // undefined. The negated test also turns away empty sizes and sizes that are not numbers.
  if (!(colsF > 0.0f && rowsF > 0.0f) || colsF * rowsF > kMaxProbes) return;
  const int32_t cols = static_cast<int32_t>(colsF);
  const int32_t rows = static_cast<int32_t>(rowsF);

  // Each cell is hit-tested once and remembered, because the tracer looks at the same cells
  // repeatedly.
  std::vector<uint8_t> cells(static_cast<size_t>(cols) * static_cast<size_t>(rows));
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < cols; ++c)
      cells[static_cast<size_t>(r) * cols + c] =
          shape.Contains(pos + Vec2(static_cast<float>(c) * pr.sx, static_cast<float>(r) * pr.sy)) ? 1 : 0;
  // Cells beyond the grid count as not contained, so a shape that fills the grid still has an
  // outside to trace along.
  auto contained = [&](int32_t c, int32_t r) {
    return c >= 0 && r >= 0 && c < cols && r < rows && cells[static_cast<size_t>(r) * cols + c] != 0;
  };

  // Start: the first contained cell from the middle row down, wrapping to
  // the top, each row left to right.
  int32_t startC = -1;
  int32_t startR = -1;
  // With 5 rows the order is 2, 3, 4, 0, 1.
  for (int32_t i = 0; i < rows && startC < 0; ++i) {
    const int32_t r = (rows / 2 + i) % rows;
    for (int32_t c = 0; c < cols; ++c) {
      if (contained(c, r)) {
        startC = c;
        startR = r;
        break;
      }
    }
  }
  if (startC < 0) return;

  const Vec2 centre(size.x / 2.0f, size.y / 2.0f);
  auto addCell = [&](int32_t c, int32_t r) {
    Vec2 p(static_cast<float>(c) * pr.sx, static_cast<float>(r) * pr.sy);
    const Vec2 v = p - centre;
    const float len = v.Length();
    // Pushes the point straight away from the centre by the offset, or toward it when negative. A
    // point on the centre stays, as it has no direction.
    if (pr.ox != 0.0f && len > 0.0f) p += v * (pr.ox / len);
    AddPoint(p);
  };

  // Clockwise on screen (y down), starting straight up.
  static constexpr int32_t kDc[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  static constexpr int32_t kDr[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
  // Gives the index of a one-cell move: (1, -1) is 1. The tracer only asks about touching cells,
  // so a match is always found.
  auto directionOf = [](int32_t dc, int32_t dr) {
    for (int32_t i = 0; i < 8; ++i)
      if (kDc[i] == dc && kDr[i] == dr) return i;
    return 0;
  };

  // A limit that ends the walk even if it never settles near the start: a grid of 10 by 10 cells
  // stops after 160 points.
  const size_t maxPoints = static_cast<size_t>(rows + cols) * 8;
  int32_t c = startC;
  int32_t r = startR;
  int32_t entry = 1;  // the upper-right neighbour at the start
  int32_t nearVisits = 0;
  addCell(c, r);
  for (;;) {
    int32_t next = -1;
    bool prevContained = contained(c + kDc[entry], r + kDr[entry]);
    // Turns clockwise from the entry and ends on the entry itself, looking for the first change
    // from uncontained to contained. From entry 1 the order is 2, 3, 4, 5, 6, 7, 0, 1.
    for (int32_t j = 1; j <= 8; ++j) {
      const int32_t k = (entry + j) % 8;
      const bool isContained = contained(c + kDc[k], r + kDr[k]);
      if (isContained && !prevContained) {
        next = k;
        break;
      }
      prevContained = isContained;
    }
    // The cell has no contained neighbour, so its single point is the whole contour.
    if (next < 0) break;
    // The uncontained neighbour tried just before becomes the entry of the
    // next cell.
    const int32_t back = (next + 7) % 8;
    const int32_t backC = c + kDc[back];
    const int32_t backR = r + kDr[back];
    c += kDc[next];
    r += kDr[next];
    // The same outside cell, seen from the new cell. After a move right (2) the back cell is the
    // upper-right one, which now lies straight above, so the entry is 0.
    entry = directionOf(backC - c, backR - r);
    addCell(c, r);
    // The contour counts as closed after two points in a row within two cells of the start, once
    // there are at least five points. A single pass near the start does not end it, and the last
    // points may repeat the first cells.
    if (points_.size() >= 5 && std::abs(c - startC) + std::abs(r - startR) <= 2) {
      if (++nearVisits >= 2) break;
    } else {
      nearVisits = 0;
    }
    if (points_.size() > maxPoints) break;
  }
}

// Rays from the centre, each ending where it leaves the shape.
void ObjectEdge::BuildRadial(const ObjectEdgeBase& shape, float step, float offset, bool refine) {
  // A step of 0 would never finish a ray nor the turn.
  if (!(step > 0.0f)) return;
  const float inverseWidth = util::ScreenMetrics::Instance().inverseWidth;
  const Vec2 pos = shape.GetPosition();
  const Vec2 centre = pos + shape.GetSize() * 0.5f;
  // The step serves as degrees between rays, rounded up, and as pixels along each ray. A step of
  // 2.5 turns by 3 degrees and makes 120 rays.
  const float angleStep = std::ceil(step);
  const float rayStep = step * inverseWidth;
  const float push = offset * inverseWidth;
  // A step of a tiny fraction of a pixel would walk each ray for hours.
  if (!(std::ceil(360.0f / angleStep) / rayStep <= kMaxProbes)) return;
  for (float angle = 0.0f; angle < 360.0f; angle += angleStep) {
    const Vec2 d = AngleToVector(angle);
    Vec2 last = centre;
    bool wasInside = false;
    Vec2 result;
    for (int32_t k = 0;; ++k) {
      // Multiplied from k instead of summed, so rounding errors do not build up along the ray.
      const float dist = static_cast<float>(k) * rayStep;
      // The ray ran its full length without leaving the shape, or never met it. Its last probe is
      // taken, without the offset.
      if (dist > 1.0f) {
        result = last;
        break;
      }
      const Vec2 p = centre + d * dist;
      const bool in = shape.Contains(p);
      // Leaving counts only after a hit, so a ray that starts in a hole walks on until it has
      // entered the shape.
      if (wasInside && (!in || shape.IsOutside(p))) {
        result = refine ? (p + last) * 0.5f : p;
        result += d * push;
        break;
      }
      if (in) wasInside = true;
      last = p;
    }
    // Probing used screen positions; subtracting pos makes the point relative like those of the
    // other builders.
    AddPoint(result - pos);
  }
}

}  // namespace math
