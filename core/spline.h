#pragma once
// A smooth 2D curve through an ordered list of nodes (uniform Catmull-Rom, or
// straight lines between nodes), with segment lengths measured on demand and
// cached until an edit, evaluation by distance along the curve, hit tests for
// editing and a drawing walk whose line and node drawing are hooks for
// subclasses. SplineCache2D also keeps the curve resampled at an even
// spacing, for movers that need constant speed and nearest-point searches.

#include <cstdint>
#include <vector>

#include "core/vec.h"

namespace math {

// Cubic Hermite from p1 (t = 0) to p2 (t = 1) with tangents m1 and m2.
Vec2 Hermite(const Vec2& p1, const Vec2& m1, const Vec2& p2, const Vec2& m2, float t);

class Spline2D {
 public:
  struct Node {
    float x = 0.0f;
    float y = 0.0f;
    // Length of the curve from this node to the next; -1 = not yet measured.
    mutable float length = -1.0f;
    Vec2 Pos() const { return Vec2(x, y); }
  };

  // Evaluation modes of GetPoint and GetSegmentIndex.
  static constexpr int32_t kByDistance = 0;
  static constexpr int32_t kByNodeOffset = 1;
  static constexpr int32_t kByFraction = 2;

  explicit Spline2D(int32_t nodeLimit);
  Spline2D(const Spline2D& other);
  Spline2D& operator=(const Spline2D& other);
  virtual ~Spline2D();

  // Deletes every node through DeleteNode.
  virtual void Clear();
  // Drawing hooks, empty here; the debug-draw service overrides them.
  virtual void DrawLine(const Vec2& from, const Vec2& to, float r, float g, float b, float a) const;
  virtual void DrawNode(const Node& node, float r, float g, float b, float a) const;
  virtual void DeleteNode(Node* node);

  // Both answer the node count after the call; at the node limit nothing
  // changes. An index outside 0..count-1 appends.
  int32_t AddNode(const Vec2& position) { return InsertNode(-1, position); }
  int32_t InsertNode(int32_t index, const Vec2& position);
  void RemoveNode(int32_t index);
  void SetNodePos(int32_t index, const Vec2& position);
  Node* GetNode(int32_t index);
  const Node* GetNode(int32_t index) const;
  int32_t GetNodeCount() const { return static_cast<int32_t>(nodes_.size()); }
  int32_t GetNodeLimit() const { return nodeLimit_; }
  // Forgets every measured length; for owners that change the curve kind,
  // y scale or length steps of a measured spline.
  void InvalidateLengths();

  float GetLength() const;
  float GetSegmentLength(int32_t index) const;
  Vec2 GetPoint(float parameter, int32_t mode) const;
  Vec2 GetSegmentPoint(int32_t index, float t) const;
  int32_t GetSegmentIndex(float distance, int32_t mode) const;

  // Hit tests: a radius not above 0 takes the spline's pick radius.
  bool FindNode(float radius, const Vec2& point, int32_t* index) const;
  bool FindSegment(float radius, const Vec2& point, int32_t* index) const;
  bool FindNearest(const Vec2& point, float radius, float* distance) const;
  bool HitTest(const Vec2& point, float radius, Vec2* position) const;

  void Draw() const { DrawColored(1.0f, 1.0f, 1.0f, 1.0f); }
  void DrawColored(float r, float g, float b, float a) const;

  static Vec2 EvaluateSegment(int32_t kind, const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3,
                              float t);

  int32_t drawSteps = 10;     // line pieces per segment when drawing
  int32_t lengthSteps = 20;   // chords per segment when measuring and searching
  float yScale = 1.0f;        // lengths divide y differences by it
  float nodePickRadius = 0.02f;
  float segmentPickRadius = 0.02f;
  int32_t kind = 0;           // 0 and 1 smooth, anything else straight lines
  bool closed = false;        // only drawing honours it

 protected:
  float ScaledDistance(const Vec2& a, const Vec2& b) const;

 private:
  void Neighbours(int32_t i, Vec2& p0, Vec2& p1, Vec2& p2, Vec2& p3) const;
  float MeasureSegment(int32_t i) const;
  void CopyNodesFrom(const Spline2D& other);

  int32_t nodeLimit_;
  std::vector<Node*> nodes_;
  mutable float total_ = -1.0f;
};

class SplineCache2D : public Spline2D {
 public:
  struct Sample {
    float x;
    float y;
    float distance;
  };

  SplineCache2D(float sampleSpacing, int32_t nodeLimit);
  // A copy starts without samples; they are made on first use.
  SplineCache2D(const SplineCache2D& other);
  SplineCache2D& operator=(const SplineCache2D& other);
  ~SplineCache2D() override;

  void Clear() override;

  // Each of these builds the cache when it is missing. Editing nodes does not
  // free the cache: an owner that edits a cached spline calls FreeCache.
  Vec2 GetSample(int32_t index) const;
  Vec2 GetPointAt(float fractionalIndex) const;
  int32_t GetSampleCount() const;
  // The first sample with the smallest weighted squared distance to the
  // point, among [first, last) (last < 0: to the end), as index / count.
  float FindNearestSample(const Vec2& point, const Vec2& weights, int32_t first, int32_t last) const;
  void FreeCache();

  float GetSampleSpacing() const { return spacing_; }

 private:
  void EnsureCache() const;
  void BuildCache() const;

  float spacing_;
  mutable std::vector<Sample> samples_;
  mutable bool cached_ = false;
};

}  // namespace math
