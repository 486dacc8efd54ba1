/*
 * Evaluates, measures, picks and draws a 2D curve through a list of owned nodes, and resamples it
 * at roughly even spacing. Node edits mark cached lengths with -1, and the length queries measure
 * again on demand; lookups by distance walk those segment lengths. SplineCache2D builds its
 * samples from GetPoint on the first query and keeps them until FreeCache, Clear or an assignment;
 * the base class's node edits do not drop them. Const queries fill these caches too, so threads
 * sharing a spline need a lock even for reading.
 */
#include "core/spline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace math {

// p1 and p2 are the ends, m1 and m2 the tangents there. At t 0.5 the weights are 0.5 for each end,
// 0.125 for m1 and -0.125 for m2.
Vec2 Hermite(const Vec2& p1, const Vec2& m1, const Vec2& p2, const Vec2& m2, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return p1 * (2.0f * t3 - 3.0f * t2 + 1.0f) + m1 * (t3 - 2.0f * t2 + t) + p2 * (-2.0f * t3 + 3.0f * t2) +
         m2 * (t3 - t2);
}

// Runs from p1 at t 0 to p2 at t 1; p0 and p3 only shape the bend. Kind 0 is the Catmull-Rom
// polynomial, and kind 1 gives the same curve, apart from rounding, through Hermite with half the
// neighbour differences as tangents. Any other kind is a straight line. For kind 0 at t 0.5 the
// weights are -0.0625, 0.5625, 0.5625 and -0.0625.
Vec2 Spline2D::EvaluateSegment(int32_t kind, const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3,
                               float t) {
  if (kind == 0) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return p0 * (-0.5f * t3 + t2 - 0.5f * t) + p1 * (1.5f * t3 - 2.5f * t2 + 1.0f) +
           p2 * (-1.5f * t3 + 2.0f * t2 + 0.5f * t) + p3 * (0.5f * t3 - 0.5f * t2);
  }
  if (kind == 1) return Hermite(p1, (p2 - p0) * 0.5f, p2, (p3 - p1) * 0.5f, t);
  return p1 + (p2 - p1) * t;
}

Spline2D::Spline2D(int32_t nodeLimit) : nodeLimit_(nodeLimit) {}

Spline2D::Spline2D(const Spline2D& other)
    : drawSteps(other.drawSteps),
      lengthSteps(other.lengthSteps),
      yScale(other.yScale),
      nodePickRadius(other.nodePickRadius),
      segmentPickRadius(other.segmentPickRadius),
      kind(other.kind),
      closed(other.closed),
      nodeLimit_(other.nodeLimit_) {
  CopyNodesFrom(other);
}

Spline2D& Spline2D::operator=(const Spline2D& other) {
  // Without this test Clear would free the very nodes about to be copied.
  if (this == &other) return *this;
  Clear();
  drawSteps = other.drawSteps;
  lengthSteps = other.lengthSteps;
  yScale = other.yScale;
  nodePickRadius = other.nodePickRadius;
  segmentPickRadius = other.segmentPickRadius;
  kind = other.kind;
  closed = other.closed;
  nodeLimit_ = other.nodeLimit_;
  CopyNodesFrom(other);
  return *this;
}

// Appends deep copies, so the list must be empty beforehand; each spline deletes its own nodes.
// The total can be taken over because kind, lengthSteps and yScale, on which it depends, are
// copied as well.
void Spline2D::CopyNodesFrom(const Spline2D& other) {
  nodes_.reserve(other.nodes_.size());
  for (const Node* n : other.nodes_) nodes_.push_back(new Node(*n));
  total_ = other.total_;
}

Spline2D::~Spline2D() {
  // Nodes an owner did not clear are freed here too, so none is lost; the
  // DeleteNode hook belongs to a subclass that no longer exists at this point.
  for (Node* n : nodes_) delete n;
}

void Spline2D::Clear() {
  for (Node* n : nodes_) DeleteNode(n);
  nodes_.clear();
  total_ = -1.0f;
}

void Spline2D::DrawLine(const Vec2&, const Vec2&, float, float, float, float) const {}
void Spline2D::DrawNode(const Node&, float, float, float, float) const {}
void Spline2D::DeleteNode(Node* node) { delete node; }

// Returns the node count afterwards, which is unchanged when the limit is reached. An index
// outside 0..count-1 appends. A node's length belongs to the segment that starts at it, so the
// node before the new one loses its value: inserting at 1 resets node 0.
int32_t Spline2D::InsertNode(int32_t index, const Vec2& position) {
  const int32_t count = GetNodeCount();
  if (count >= nodeLimit_) return count;
  Node* node = new Node;
  node->x = position.x;
  node->y = position.y;
  if (index >= 0 && index < count) {
    nodes_.insert(nodes_.begin() + index, node);
    if (index > 0) nodes_[index - 1]->length = -1.0f;
  } else {
    if (count > 0) nodes_.back()->length = -1.0f;
    nodes_.push_back(node);
  }
  total_ = -1.0f;
  return GetNodeCount();
}

void Spline2D::RemoveNode(int32_t index) {
  if (index < 0 || index >= GetNodeCount()) return;
  if (index > 0) nodes_[index - 1]->length = -1.0f;
  Node* node = nodes_[index];
  // Taken out of the list before DeleteNode runs, so an override of that hook does not find the
  // dying node among the others.
  nodes_.erase(nodes_.begin() + index);
  DeleteNode(node);
  total_ = -1.0f;
}

void Spline2D::SetNodePos(int32_t index, const Vec2& position) {
  if (index < 0 || index >= GetNodeCount()) return;
  nodes_[index]->x = position.x;
  nodes_[index]->y = position.y;
  nodes_[index]->length = -1.0f;
  if (index > 0) nodes_[index - 1]->length = -1.0f;
  total_ = -1.0f;
}

Spline2D::Node* Spline2D::GetNode(int32_t index) {
  return (index >= 0 && index < GetNodeCount()) ? nodes_[index] : nullptr;
}

const Spline2D::Node* Spline2D::GetNode(int32_t index) const {
  return (index >= 0 && index < GetNodeCount()) ? nodes_[index] : nullptr;
}

// Measured lengths depend on kind, lengthSteps and yScale; changing those fields leaves the cached
// values standing until this runs.
void Spline2D::InvalidateLengths() {
  for (Node* n : nodes_) n->length = -1.0f;
  total_ = -1.0f;
}

float Spline2D::ScaledDistance(const Vec2& a, const Vec2& b) const {
  const float dx = b.x - a.x;
  const float dy = (b.y - a.y) / yScale;
  return std::sqrt(dx * dx + dy * dy);
}

// Node i + 1 must exist. At the ends of the curve the missing outer neighbour is replaced by the
// end node itself: with 4 nodes, segment 0 uses 0, 0, 1, 2 and segment 2 uses 1, 2, 3, 3.
void Spline2D::Neighbours(int32_t i, Vec2& p0, Vec2& p1, Vec2& p2, Vec2& p3) const {
  const int32_t count = GetNodeCount();
  p0 = nodes_[i > 0 ? i - 1 : 0]->Pos();
  p1 = nodes_[i]->Pos();
  p2 = nodes_[i + 1]->Pos();
  p3 = nodes_[i + 2 < count ? i + 2 : i + 1]->Pos();
}

// Adds up lengthSteps straight chords, so the result comes slightly short on a bend; more steps
// bring it closer. The sum is stored in the segment's start node.
float Spline2D::MeasureSegment(int32_t i) const {
  Vec2 p0, p1, p2, p3;
  Neighbours(i, p0, p1, p2, p3);
  const int32_t n = lengthSteps;
  float sum = 0.0f;
  Vec2 prev = p1;
  for (int32_t k = 1; k <= n; ++k) {
    const Vec2 p = EvaluateSegment(kind, p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(n));
    sum += ScaledDistance(prev, p);
    prev = p;
  }
  nodes_[i]->length = sum;
  return sum;
}

float Spline2D::GetSegmentLength(int32_t index) const {
  if (index < 0 || index + 1 >= GetNodeCount()) return 0.0f;
  const float len = nodes_[index]->length;
  // The exact comparison works because -1 is assigned as a marker and a measured length is never
  // negative.
  return len == -1.0f ? MeasureSegment(index) : len;
}

float Spline2D::GetLength() const {
  if (total_ != -1.0f) return total_;
  const int32_t count = GetNodeCount();
  if (count < 2) {
    total_ = 0.0f;
    return total_;
  }
  float sum = 0.0f;
  for (int32_t i = 0; i + 1 < count; ++i) sum += GetSegmentLength(i);
  total_ = sum;
  return total_;
}

// Out-of-range input clamps to a node: a bad index to the first or last one, a bad t to the
// segment's start or end. Fewer than two nodes give a default Vec2.
Vec2 Spline2D::GetSegmentPoint(int32_t index, float t) const {
  const int32_t count = GetNodeCount();
  if (count < 2) return Vec2();
  if (index < 0) return nodes_[0]->Pos();
  if (index >= count - 1) return nodes_[count - 1]->Pos();
  if (t < 0.0f) return nodes_[index]->Pos();
  if (t > 1.0f) return nodes_[index + 1]->Pos();
  Vec2 p0, p1, p2, p3;
  Neighbours(index, p0, p1, p2, p3);
  return EvaluateSegment(kind, p0, p1, p2, p3, t);
}

Vec2 Spline2D::GetPoint(float parameter, int32_t mode) const {
  const int32_t count = GetNodeCount();
  if (count < 2) return Vec2();
  if (parameter <= 0.0f) return nodes_[0]->Pos();
  if (mode == kByNodeOffset && parameter < static_cast<float>(count - 1)) {
    const int32_t i = static_cast<int32_t>(parameter);
    const float len = GetSegmentLength(i);
    // A segment of length 0 has nowhere to go: its start stands for it.
    const float t = len > 0.0f ? (parameter - static_cast<float>(i)) / len : 0.0f;
    return GetSegmentPoint(i, t);
  }
  float distance = parameter;
  if (mode == kByNodeOffset || mode == kByFraction) distance = parameter * GetLength();
  // Walks the segments, taking each length off the distance. With lengths 2 and 3, distance 3.5
  // leaves 1.5 in segment 1, hence t 0.5; as a fraction, 0.7 of 5 is the same place. A distance at
  // or past the end, or a remainder lost to rounding, falls through to the last node.
  if (GetLength() > distance) {
    float rest = distance;
    for (int32_t i = 0; i + 1 < count; ++i) {
      const float len = GetSegmentLength(i);
      if (len > rest) return GetSegmentPoint(i, rest / len);
      rest -= len;
    }
  }
  return nodes_[count - 1]->Pos();
}

// With segment lengths 2 and 3, distance 3.5 gives 1, and 2 gives 1 as well, since a boundary
// belongs to the later segment. From the end on the result is count - 1, the last node, where no
// segment starts.
int32_t Spline2D::GetSegmentIndex(float distance, int32_t mode) const {
  const int32_t count = GetNodeCount();
  if (count < 2 || distance <= 0.0f) return 0;
  if (mode < 0) return count - 1;
  if (mode == kByFraction) distance *= GetLength();
  else if (mode != kByDistance && mode != kByNodeOffset) return count - 1;
  if (GetLength() > distance) {
    float rest = distance;
    for (int32_t i = 0; i + 1 < count; ++i) {
      const float len = GetSegmentLength(i);
      if (len > rest) return i;
      rest -= len;
    }
  }
  return count - 1;
}

// Gives the first node in list order within the radius, not the nearest. A radius of 0 or less
// selects the spline's own default; index is left untouched on a miss.
bool Spline2D::FindNode(float radius, const Vec2& point, int32_t* index) const {
  if (radius <= 0.0f) radius = nodePickRadius;
  for (int32_t i = 0; i < GetNodeCount(); ++i) {
    if (ScaledDistance(nodes_[i]->Pos(), point) < radius) {
      if (index) *index = i;
      return true;
    }
  }
  return false;
}

// Tests the straight line between neighbouring nodes, not the curve. The foot of the perpendicular
// must fall strictly inside that line, so a point beyond both ends misses however close it is to a
// node.
bool Spline2D::FindSegment(float radius, const Vec2& point, int32_t* index) const {
  const int32_t count = GetNodeCount();
  if (count < 2) return false;
  if (radius <= 0.0f) radius = segmentPickRadius;
  for (int32_t i = 0; i + 1 < count; ++i) {
    const Vec2 a = nodes_[i]->Pos();
    const Vec2 ab = nodes_[i + 1]->Pos() - a;
    const float len2 = ab.LengthSquared();
    if (len2 <= 0.0f) continue;
    const float h = ab.Dot(point - a) / len2;
    if (!(h > 0.0f && h < 1.0f)) continue;
    if ((point - (a + ab * h)).Length() < radius) {
      if (index) *index = i;
      return true;
    }
  }
  return false;
}

bool Spline2D::FindNearest(const Vec2& point, float radius, float* distance) const {
  const float r = radius > 0.0f ? radius : segmentPickRadius;
  // A curve can bow away from its straight line, so the search for a segment widens in steps of r
  // up to this limit. With r 0.02, 10 steps and length 0.9 the limit is 0.09, and 0.02, 0.04, 0.06
  // and 0.08 are tried. The first try is made whatever the limit.
  const float limit = std::min(r * static_cast<float>(lengthSteps), GetLength() * 0.1f);
  int32_t segment = -1;
  for (int32_t k = 1;; ++k) {
    const float tried = r * static_cast<float>(k);
    if (k > 1 && !(tried < limit)) break;
    if (FindSegment(tried, point, &segment)) break;
    segment = -1;
  }
  if (segment < 0) return false;

  Vec2 p0, p1, p2, p3;
  Neighbours(segment, p0, p1, p2, p3);
  const int32_t n = lengthSteps;
  float best = 0.0f;
  float bestT = 0.0f;
  bool found = false;
  Vec2 a = p1;
  for (int32_t k = 1; k <= n; ++k) {
    const Vec2 b = EvaluateSegment(kind, p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(n));
    const Vec2 ab = b - a;
    const float len2 = ab.LengthSquared();
    if (len2 > 0.0f) {  // a chord of length 0 has no projection
      const float s = ab.Dot(point - a) / len2;
      if (s >= 0.0f && s <= 1.0f) {
        const Vec2 candidate = a + ab * s;
        const float d = (point - candidate).Length();
        if (!found || d < best) {
          found = true;
          best = d;
          // Whole chords passed plus the share of this one: halfway along the fourth of 10 chords
          // gives (3 + 0.5) / 10 = 0.35.
          bestT = (static_cast<float>(k - 1) + (candidate - a).Length() / ab.Length()) / static_cast<float>(n);
        }
      }
    }
    a = b;
  }
  // The widened radius only chose the segment; the curve itself must still lie within the original
  // r.
  if (!found || best > r) return false;
  float sum = 0.0f;
  for (int32_t i = 0; i < segment; ++i) sum += GetSegmentLength(i);
  // Multiplying by the segment length mirrors the division in GetPoint, so HitTest gets the same t
  // back from this distance.
  if (distance) *distance = sum + GetSegmentLength(segment) * bestT;
  return true;
}

bool Spline2D::HitTest(const Vec2& point, float radius, Vec2* position) const {
  float distance = 0.0f;
  if (!FindNearest(point, radius, &distance)) return false;
  if (position) *position = GetPoint(distance, kByDistance);
  return true;
}

void Spline2D::DrawColored(float r, float g, float b, float a) const {
  const int32_t count = GetNodeCount();
  if (count < 2) return;
  const int32_t segments = closed ? count : count - 1;
  const int32_t n = drawSteps;
  for (int32_t i = 0; i < segments; ++i) {
    Vec2 p0, p1, p2, p3;
    // Only drawing closes the loop; lengths and picking treat the curve as open. With 4 nodes the
    // closing segment 3 uses nodes 2, 3, 0 and 1.
    if (closed) {
      p0 = nodes_[(i - 1 + count) % count]->Pos();
      p1 = nodes_[i]->Pos();
      p2 = nodes_[(i + 1) % count]->Pos();
      p3 = nodes_[(i + 2) % count]->Pos();
    } else {
      Neighbours(i, p0, p1, p2, p3);
    }
    Vec2 prev = p1;
    for (int32_t k = 1; k <= n; ++k) {
      const Vec2 p = EvaluateSegment(kind, p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(n));
      DrawLine(prev, p, r, g, b, a);
      prev = p;
    }
    DrawNode(*nodes_[i], r, g, b, a);
    // No segment of an open curve starts at its last node, so that node is drawn along with the
    // last segment.
    if (i + 1 == count - 1) DrawNode(*nodes_[count - 1], r, g, b, a);
  }
}

// ---------------------------------------------------------------------------

SplineCache2D::SplineCache2D(float sampleSpacing, int32_t nodeLimit) : Spline2D(nodeLimit), spacing_(sampleSpacing) {}

SplineCache2D::SplineCache2D(const SplineCache2D& other) : Spline2D(other), spacing_(other.spacing_) {}

SplineCache2D& SplineCache2D::operator=(const SplineCache2D& other) {
  if (this == &other) return *this;
  Spline2D::operator=(other);
  spacing_ = other.spacing_;
  // Samples are not copied; the next query builds them from the new nodes and spacing.
  FreeCache();
  return *this;
}

SplineCache2D::~SplineCache2D() = default;

void SplineCache2D::Clear() {
  Spline2D::Clear();
  FreeCache();
}

void SplineCache2D::FreeCache() {
  samples_.clear();
  // clear alone would keep the vector's capacity.
  samples_.shrink_to_fit();
  cached_ = false;
}

void SplineCache2D::EnsureCache() const {
  if (!cached_) BuildCache();
}

void SplineCache2D::BuildCache() const {
  samples_.clear();
  cached_ = false;
  if (GetNodeCount() < 2) return;
  // Set before the early returns below, so an unusable spacing yields an empty cache that is not
  // retried on each query. With fewer than two nodes the flag stays off, and the next query looks
  // again.
  cached_ = true;
  const float total = GetLength();
  // A spacing that is not positive would ask for endless samples.
  if (!(spacing_ > 0.0f)) return;
  const float wanted = std::ceil(total / spacing_);
  // A curve of a thousand screens at the usual spacing: anything longer comes
  // from a broken path and would take minutes and gigabytes to sample.
  if (!(wanted <= 1.0e6f)) return;
  // At least room for the first sample, even on a curve of length 0.
  const int32_t n = std::max(1, static_cast<int32_t>(wanted));
  samples_.reserve(static_cast<size_t>(n));
  const Vec2 first = GetNode(0)->Pos();
  samples_.push_back({first.x, first.y, 0.0f});
  float acc = 0.0f;
  Vec2 prev = first;
  // Walks the curve in quarter spacings. Length 1 and spacing 0.25 on a straight, evenly paced
  // line give n 4, steps of 0.0625 and samples at 0, 0.25, 0.5 and 0.75; the end point gets no
  // sample of its own.
  for (int32_t j = 1; j <= 4 * n - 1; ++j) {
    const float d = static_cast<float>(j) * spacing_ / 4.0f;
    if (d > total) break;
    const Vec2 p = GetPoint(d, kByDistance);
    acc += ScaledDistance(prev, p);
    if (acc >= spacing_) {
      samples_.push_back({p.x, p.y, d});
      // The excess is carried over, not zeroed, so that small overshoots do not add up along the
      // curve.
      acc -= spacing_;
      if (static_cast<int32_t>(samples_.size()) >= n) break;
    }
    prev = p;
  }
}

int32_t SplineCache2D::GetSampleCount() const {
  EnsureCache();
  return static_cast<int32_t>(samples_.size());
}

Vec2 SplineCache2D::GetSample(int32_t index) const {
  EnsureCache();
  if (samples_.empty()) return Vec2();
  const int32_t count = static_cast<int32_t>(samples_.size());
  const Sample& s = samples_[index < 0 ? 0 : (index >= count ? count - 1 : index)];
  return Vec2(s.x, s.y);
}

// Blends linearly between neighbouring samples: 2.25 lies a quarter of the way from sample 2 to
// sample 3. The negated comparison also sends a NaN to sample 0.
Vec2 SplineCache2D::GetPointAt(float fractionalIndex) const {
  // Indexes no integer can hold clamp to the ends like any index out of range.
  if (!(fractionalIndex > -2.0e9f)) return GetSample(0);
  if (!(fractionalIndex < 2.0e9f)) return GetSample(INT32_MAX);
  const float base = std::floor(fractionalIndex);
  const int32_t i = static_cast<int32_t>(base);
  if (base == fractionalIndex) return GetSample(i);
  const float f = std::clamp(fractionalIndex - base, 0.0f, 1.0f);
  const Vec2 a = GetSample(i);
  const Vec2 b = GetSample(i + 1);
  return a + (b - a) * f;
}

// Searches samples first up to but not including last; a negative last means up to the end. The
// weights scale the squared distance per axis, so a weight of 0 ignores that axis. Among equal
// scores the earliest sample wins.
float SplineCache2D::FindNearestSample(const Vec2& point, const Vec2& weights, int32_t first, int32_t last) const {
  EnsureCache();
  const int32_t count = static_cast<int32_t>(samples_.size());
  if (count == 0) return 0.0f;
  const int32_t begin = std::min(std::max(first, 0), count);
  int32_t end = last < 0 ? count : last;
  end = std::min(std::max(end, begin), count);
  float bestScore = 1e11f;
  int32_t bestIndex = 0;
  for (int32_t i = begin; i < end; ++i) {
    const float dx = samples_[i].x - point.x;
    const float dy = samples_[i].y - point.y;
    const float score = dx * dx * weights.x + dy * dy * weights.y;
    if (score < bestScore) {
      bestScore = score;
      bestIndex = i;
    }
  }
  // The result is index over count, not a fraction of the curve's length: sample 3 of 12 gives
  // 0.25, and 1 is never reached. An empty range gives 0, just like a match at sample 0.
  return static_cast<float>(bestIndex) / static_cast<float>(count);
}

}  // namespace math
