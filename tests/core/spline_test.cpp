#include "core/spline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/log_capture.h"
#include "core/dynamic_spline.h"

namespace {

using math::Spline2D;
using math::SplineCache2D;
using math::Vec2;

Spline2D Line(int32_t kind) {
  Spline2D s(50);
  s.kind = kind;
  s.AddNode(Vec2(0, 0));
  s.AddNode(Vec2(1, 0));
  s.AddNode(Vec2(2, 0));
  return s;
}

void ExpectNear(const Vec2& a, const Vec2& b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

// Records what the drawing walk hands to its hooks.
class RecordingSpline : public Spline2D {
 public:
  using Spline2D::Spline2D;
  void DrawLine(const Vec2& from, const Vec2& to, float, float, float, float) const override {
    lines.push_back({from, to});
  }
  void DrawNode(const Node& node, float, float, float, float) const override { nodes.push_back(node.Pos()); }
  void DeleteNode(Node* node) override {
    ++deleted;
    Spline2D::DeleteNode(node);
  }
  mutable std::vector<std::pair<Vec2, Vec2>> lines;
  mutable std::vector<Vec2> nodes;
  int deleted = 0;
};

TEST(Spline2D, FewerThanTwoNodes) {
  RecordingSpline s(50);
  EXPECT_EQ(s.GetPoint(0.5f, 0), Vec2());
  EXPECT_FLOAT_EQ(s.GetLength(), 0.0f);
  s.AddNode(Vec2(0.3f, 0.4f));
  EXPECT_EQ(s.GetPoint(0.5f, 0), Vec2());
  EXPECT_EQ(s.GetPoint(-1.0f, 0), Vec2());
  EXPECT_FLOAT_EQ(s.GetLength(), 0.0f);
  EXPECT_EQ(s.GetSegmentIndex(0.5f, 0), 0);
  s.Draw();
  EXPECT_TRUE(s.lines.empty());
  EXPECT_TRUE(s.nodes.empty());
}

TEST(Spline2D, DistanceMapsLinearlyOntoTheSegmentParameter) {
  const Spline2D s = Line(0);
  EXPECT_NEAR(s.GetLength(), 2.0f, 1e-5f);
  struct Case {
    float parameter;
    int32_t mode;
    Vec2 expected;
  };
  const Case cases[] = {
      {0.5f, Spline2D::kByDistance, Vec2(0.4375f, 0)},   // segment parameter 0.5 of the first segment
      {0.25f, Spline2D::kByFraction, Vec2(0.4375f, 0)},  // a quarter of the whole length
      {5.0f, Spline2D::kByDistance, Vec2(2, 0)},         // past the end: the last node
      {0.0f, Spline2D::kByDistance, Vec2(0, 0)},
      {-3.0f, Spline2D::kByFraction, Vec2(0, 0)},
      {1.5f, Spline2D::kByDistance, Vec2(1.5625f, 0)},   // t = 0.5 of the second segment
      {0.5f, Spline2D::kByNodeOffset, Vec2(0.4375f, 0)}, // node 0, offset 0.5 of length 1
      {2.0f, Spline2D::kByNodeOffset, Vec2(2, 0)},       // at count - 1: as a fraction, beyond the end
      {0.5f, 7, Vec2(0.4375f, 0)},                       // unknown modes measure distance
  };
  for (const Case& c : cases) ExpectNear(s.GetPoint(c.parameter, c.mode), c.expected);
}

TEST(Spline2D, CurveKinds) {
  const Spline2D straight = Line(2);
  ExpectNear(straight.GetPoint(0.5f, 0), Vec2(0.5f, 0));
  const Spline2D hermite = Line(1);
  const Spline2D catmull = Line(0);
  for (float d : {0.1f, 0.5f, 0.9f, 1.3f, 1.99f}) ExpectNear(hermite.GetPoint(d, 0), catmull.GetPoint(d, 0));
  // A bend: the smooth curve passes through its nodes.
  Spline2D bend(10);
  bend.AddNode(Vec2(0, 0));
  bend.AddNode(Vec2(1, 1));
  bend.AddNode(Vec2(2, 0));
  ExpectNear(bend.GetSegmentPoint(1, 0.0f), Vec2(1, 1));
  ExpectNear(bend.GetSegmentPoint(0, 1.0f), Vec2(1, 1));
  EXPECT_GT(bend.GetLength(), 2.0f * std::sqrt(2.0f) - 1e-4f);
}

TEST(Spline2D, SegmentPointClamps) {
  const Spline2D s = Line(2);
  ExpectNear(s.GetSegmentPoint(-1, 0.5f), Vec2(0, 0));
  ExpectNear(s.GetSegmentPoint(2, 0.5f), Vec2(2, 0));
  ExpectNear(s.GetSegmentPoint(1, -0.5f), Vec2(1, 0));
  ExpectNear(s.GetSegmentPoint(0, 1.5f), Vec2(1, 0));
}

TEST(Spline2D, SegmentIndexByMode) {
  const Spline2D s = Line(2);
  const struct {
    float distance;
    int32_t mode;
    int32_t index;
  } cases[] = {{0.0f, 0, 0}, {0.5f, 0, 0}, {1.5f, 0, 1}, {1.5f, 1, 1}, {2.5f, 0, 2},
               {0.75f, 2, 1}, {0.5f, -1, 2}, {0.5f, 3, 2}, {-1.0f, -1, 0}};
  for (const auto& c : cases) EXPECT_EQ(s.GetSegmentIndex(c.distance, c.mode), c.index) << c.distance << " " << c.mode;
}

TEST(Spline2D, EditsInvalidateAroundTheEdit) {
  Spline2D s = Line(2);
  EXPECT_NEAR(s.GetLength(), 2.0f, 1e-6f);
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(s.GetNode(i)->length, 1.0f, 1e-6f);
  s.SetNodePos(1, Vec2(1, 1));
  EXPECT_FLOAT_EQ(s.GetNode(0)->length, -1.0f);
  EXPECT_FLOAT_EQ(s.GetNode(1)->length, -1.0f);
  EXPECT_NEAR(s.GetLength(), 2.0f * std::sqrt(2.0f), 1e-5f);

  s.InsertNode(1, Vec2(0.5f, 0));
  EXPECT_EQ(s.GetNodeCount(), 4);
  EXPECT_FLOAT_EQ(s.GetNode(0)->length, -1.0f);
  EXPECT_EQ(s.GetNode(1)->Pos(), Vec2(0.5f, 0));
  s.GetLength();
  s.RemoveNode(1);
  EXPECT_FLOAT_EQ(s.GetNode(0)->length, -1.0f);
  EXPECT_EQ(s.GetNode(1)->Pos(), Vec2(1, 1));
  // Out-of-range edits and queries change nothing.
  s.RemoveNode(7);
  s.SetNodePos(-1, Vec2(9, 9));
  EXPECT_EQ(s.GetNodeCount(), 3);
  EXPECT_EQ(s.GetNode(3), nullptr);
  EXPECT_EQ(s.GetNode(-1), nullptr);
}

TEST(Spline2D, NodeLimitRefusesInsertions) {
  Spline2D s(2);
  EXPECT_EQ(s.AddNode(Vec2(0, 0)), 1);
  EXPECT_EQ(s.AddNode(Vec2(1, 0)), 2);
  EXPECT_EQ(s.InsertNode(0, Vec2(5, 5)), 2);
  EXPECT_EQ(s.AddNode(Vec2(5, 5)), 2);
  EXPECT_EQ(s.GetNode(0)->Pos(), Vec2(0, 0));
  EXPECT_EQ(s.GetNode(1)->Pos(), Vec2(1, 0));
}

TEST(Spline2D, FindNodeUsesTheYScale) {
  Spline2D s(10);
  s.AddNode(Vec2(0.5f, 0.5f));
  s.yScale = 0.5f;
  int32_t index = -1;
  // 0.015 above counts as 0.03: outside a radius of 0.02.
  EXPECT_FALSE(s.FindNode(0.02f, Vec2(0.5f, 0.485f), &index));
  EXPECT_TRUE(s.FindNode(0.04f, Vec2(0.5f, 0.485f), &index));
  EXPECT_EQ(index, 0);
  // A radius not above 0 takes the node pick radius (0.02).
  s.yScale = 1.0f;
  EXPECT_TRUE(s.FindNode(0.0f, Vec2(0.51f, 0.5f), &index));
  EXPECT_FALSE(s.FindNode(-1.0f, Vec2(0.53f, 0.5f), &index));
}

TEST(Spline2D, FindSegmentNeedsTheFootInside) {
  Spline2D s = Line(2);
  int32_t index = -1;
  EXPECT_TRUE(s.FindSegment(0.1f, Vec2(1.5f, 0.05f), &index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(s.FindSegment(0.1f, Vec2(1.5f, 0.2f), &index));
  // Right above a node the foot is at h = 1 of one chord and 0 of the other.
  EXPECT_FALSE(s.FindSegment(0.1f, Vec2(1.0f, 0.05f), &index));
  EXPECT_FALSE(s.FindSegment(0.1f, Vec2(-0.05f, 0.0f), &index));
}

TEST(Spline2D, FindNearestAndHitTest) {
  Spline2D s = Line(2);
  float distance = -1.0f;
  ASSERT_TRUE(s.FindNearest(Vec2(1.3f, 0.01f), 0.02f, &distance));
  EXPECT_NEAR(distance, 1.3f, 1e-5f);
  // The widening search finds the segment, but the point is still too far.
  EXPECT_FALSE(s.FindNearest(Vec2(1.3f, 0.05f), 0.02f, &distance));
  Vec2 at;
  ASSERT_TRUE(s.HitTest(Vec2(0.25f, -0.01f), 0.0f, &at));
  ExpectNear(at, Vec2(0.25f, 0));
  EXPECT_FALSE(s.HitTest(Vec2(0.25f, 0.5f), 0.0f, &at));

  // On a curve the distance is measured along it.
  const Spline2D curve = Line(0);
  ASSERT_TRUE(curve.FindNearest(Vec2(0.4375f, 0.001f), 0.01f, &distance));
  EXPECT_NEAR(distance, 0.5f, 0.01f);
}

TEST(Spline2D, DrawWalk) {
  RecordingSpline s(10);
  s.kind = 2;
  s.drawSteps = 2;
  s.AddNode(Vec2(0, 0));
  s.AddNode(Vec2(1, 0));
  s.AddNode(Vec2(1, 1));
  s.Draw();
  ASSERT_EQ(s.lines.size(), 4u);
  ExpectNear(s.lines[0].first, Vec2(0, 0));
  ExpectNear(s.lines[0].second, Vec2(0.5f, 0));
  ExpectNear(s.lines[3].second, Vec2(1, 1));
  ASSERT_EQ(s.nodes.size(), 3u);
  EXPECT_EQ(s.nodes[2], Vec2(1, 1));

  s.lines.clear();
  s.nodes.clear();
  s.closed = true;
  s.Draw();
  ASSERT_EQ(s.lines.size(), 6u);
  ExpectNear(s.lines[5].second, Vec2(0, 0));  // the last node joins the first
}

TEST(Spline2D, ClearAndCopy) {
  RecordingSpline s(10);
  s.AddNode(Vec2(0, 0));
  s.AddNode(Vec2(1, 0));
  Spline2D copy(s);
  s.Clear();
  EXPECT_EQ(s.deleted, 2);
  EXPECT_EQ(s.GetNodeCount(), 0);
  EXPECT_EQ(copy.GetNodeCount(), 2);
  EXPECT_EQ(copy.GetNode(1)->Pos(), Vec2(1, 0));
  Spline2D other(3);
  other.kind = 2;
  other = copy;
  EXPECT_EQ(other.kind, 0);
  EXPECT_EQ(other.GetNodeLimit(), 10);
  // Nodes an owner never cleared are freed with the spline (the sanitiser run
  // checks that none leaks).
  Spline2D leftover(5);
  leftover.AddNode(Vec2(1, 1));
}

TEST(SplineCache2D, SamplesAtEvenSpacing) {
  SplineCache2D s(0.01f, 50);
  s.kind = 2;
  s.AddNode(Vec2(0, 0));
  s.AddNode(Vec2(1, 0));
  const int32_t count = s.GetSampleCount();
  EXPECT_GE(count, 99);
  EXPECT_LE(count, 100);  // ceil(1 / 0.01) samples at most
  ExpectNear(s.GetSample(0), Vec2(0, 0));
  // Samples are taken at quarter spacings once the measured length reaches
  // the spacing, so each lies within a quarter spacing of its ideal place.
  for (int32_t i = 0; i < count; ++i) ExpectNear(s.GetSample(i), Vec2(0.01f * static_cast<float>(i), 0), 0.0026f);
  ExpectNear(s.GetSample(-5), Vec2(0, 0));
  ExpectNear(s.GetSample(10000), s.GetSample(count - 1));
  ExpectNear(s.GetPointAt(10.5f), (s.GetSample(10) + s.GetSample(11)) * 0.5f);
  ExpectNear(s.GetPointAt(10.25f), s.GetSample(10) * 0.75f + s.GetSample(11) * 0.25f);
  ExpectNear(s.GetPointAt(10.0f), s.GetSample(10));
  ExpectNear(s.GetPointAt(1e30f), s.GetSample(count - 1));
}

TEST(SplineCache2D, CacheStaysUntilFreed) {
  SplineCache2D s(0.01f, 50);
  s.kind = 2;
  s.AddNode(Vec2(0, 0));
  s.AddNode(Vec2(1, 0));
  const int32_t before = s.GetSampleCount();
  s.SetNodePos(1, Vec2(2, 0));
  EXPECT_EQ(s.GetSampleCount(), before);
  s.FreeCache();
  EXPECT_GT(s.GetSampleCount(), before + 90);
  s.Clear();
  EXPECT_EQ(s.GetSampleCount(), 0);
  EXPECT_EQ(s.GetSample(3), Vec2());
  EXPECT_FLOAT_EQ(s.FindNearestSample(Vec2(0, 0), Vec2(1, 1), 0, -1), 0.0f);
}

TEST(SplineCache2D, FindNearestSample) {
  SplineCache2D s(0.01f, 50);
  s.kind = 2;
  s.AddNode(Vec2(0, 0));
  s.AddNode(Vec2(0.999f, 0));
  ASSERT_EQ(s.GetSampleCount(), 100);
  const Vec2 sample37 = s.GetSample(37);
  EXPECT_FLOAT_EQ(s.FindNearestSample(sample37, Vec2(1, 1), 0, -1), 0.37f);
  // Limits: last is exclusive, first above the count counts as the count.
  EXPECT_FLOAT_EQ(s.FindNearestSample(sample37, Vec2(1, 1), 0, 20), 0.19f);
  EXPECT_FLOAT_EQ(s.FindNearestSample(sample37, Vec2(1, 1), 50, -1), 0.50f);
  EXPECT_FLOAT_EQ(s.FindNearestSample(sample37, Vec2(1, 1), 500, -1), 0.0f);
  EXPECT_FLOAT_EQ(s.FindNearestSample(sample37, Vec2(1, 1), 40, 10), 0.0f);
  // Weights: ignoring x, every sample on the line ties and the first wins.
  EXPECT_FLOAT_EQ(s.FindNearestSample(sample37, Vec2(0, 1), 0, -1), 0.0f);
}

TEST(SplineCache2D, DegenerateSpacingAndLength) {
  SplineCache2D zero(0.0f, 10);
  zero.AddNode(Vec2(0, 0));
  zero.AddNode(Vec2(1, 0));
  EXPECT_EQ(zero.GetSampleCount(), 0);
  SplineCache2D point(0.01f, 10);
  point.AddNode(Vec2(0.5f, 0.5f));
  point.AddNode(Vec2(0.5f, 0.5f));
  EXPECT_EQ(point.GetSampleCount(), 1);
  EXPECT_EQ(point.GetSample(0), Vec2(0.5f, 0.5f));
  // A copy has the nodes and builds its own samples.
  SplineCache2D copy(point);
  EXPECT_EQ(copy.GetSampleCount(), 1);
  Spline2D* base = new SplineCache2D(0.01f, 10);
  base->AddNode(Vec2(0, 0));
  base->AddNode(Vec2(1, 0));
  static_cast<SplineCache2D*>(base)->GetSampleCount();
  delete base;  // through the base: the samples go too

  // A node far off (a broken path in a data file) would ask for a hundred
  // million samples: the cache stays empty instead of taking minutes.
  SplineCache2D far(0.001f, 10);
  far.AddNode(Vec2(0, 0));
  far.AddNode(Vec2(1.0e5f, 0));
  EXPECT_EQ(far.GetSampleCount(), 0);
  EXPECT_EQ(far.GetSample(3), Vec2());
}

// --- Editable splines --------------------------------------------------------

using math::DynamicSpline2D;
using math::NodeInfo;

struct Waypoint : NodeInfo {
  Waypoint(float px, float py, int* liveCount) : live(liveCount) {
    x = px;
    y = py;
    object = this;
    ++*live;
  }
  ~Waypoint() override { --*live; }
  int* live;
};

// Supplies nodes 0.1 apart along x and records the events.
struct Path {
  static NodeInfo* Next(void* user, DynamicSpline2D*) {
    Path* p = static_cast<Path*>(user);
    if (p->limit >= 0 && p->made >= p->limit) return nullptr;
    return new Waypoint(0.1f * static_cast<float>(p->made++), 0.5f, &p->live);
  }
  static void OnReached(DynamicSpline2D*, NodeInfo* info, void* owner, intptr_t) {
    static_cast<Path*>(owner)->reached.push_back(info->x);
  }
  static void OnAdded(DynamicSpline2D*, NodeInfo*, void* owner, intptr_t) { ++static_cast<Path*>(owner)->added; }
  static void OnRemoved(DynamicSpline2D*, NodeInfo*, void* owner, intptr_t) { ++static_cast<Path*>(owner)->removed; }
  void Watch(DynamicSpline2D& mover) {
    mover.nodeReached.Subscribe(this, &OnReached);
    mover.nodeAdded.Subscribe(this, &OnAdded);
    mover.nodeRemoved.Subscribe(this, &OnRemoved);
  }
  int made = 0;
  int limit = -1;
  int live = 0;
  int added = 0;
  int removed = 0;
  std::vector<float> reached;
};

void DeleteRecords(DynamicSpline2D& mover) {
  for (NodeInfo* r : mover.GetRecords()) delete r;
}

TEST(DynamicSpline2D, WithoutAutoExtendStopsAtTheEnd) {
  int live = 0;
  {
    DynamicSpline2D mover(10);
    mover.autoExtend = false;
    mover.speed = 0.5f;
    ASSERT_TRUE(mover.AddNode(new Waypoint(0.0f, 0.0f, &live)));
    ASSERT_TRUE(mover.AddNode(new Waypoint(1.0f, 0.0f, &live)));
    EXPECT_FLOAT_EQ(mover.GetTravelCounter().start, 1.0f);
    int updates = 0;
    while (mover.Update(0.25f) && updates < 1000) ++updates;
    // Remaining 1.0 falls by 0.125 a tick and is below 0 after the ninth.
    EXPECT_EQ(updates, 9);
    EXPECT_FALSE(mover.Update(0.25f));
    ExpectNear(mover.GetPosition(), Vec2(1, 0));
    EXPECT_EQ(mover.GetDirection(), Vec2());  // both points are the last node
    DeleteRecords(mover);
  }
  EXPECT_EQ(live, 0);
}

TEST(DynamicSpline2D, AutoExtendWithoutCallbackStaysAtTheLastNode) {
  int live = 0;
  Path events;
  DynamicSpline2D mover(10);
  events.Watch(mover);
  mover.AddNode(new Waypoint(0.0f, 0.0f, &live));
  mover.AddNode(new Waypoint(0.2f, 0.0f, &live));
  EXPECT_EQ(events.added, 2);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(mover.Update(0.1f));
  ExpectNear(mover.GetPosition(), Vec2(0.2f, 0));
  // Node 0 when starting, node 1 once past the end: once each.
  ASSERT_EQ(events.reached.size(), 2u);
  EXPECT_FLOAT_EQ(events.reached[0], 0.0f);
  EXPECT_FLOAT_EQ(events.reached[1], 0.2f);
  DeleteRecords(mover);
}

TEST(DynamicSpline2D, EndlessPathKeepsFourNodesAndMovesSmoothly) {
  Path path;
  {
    DynamicSpline2D mover(8);
    mover.speed = 0.3f;
    mover.SetExtendCallback(&Path::Next, &path);
    path.Watch(mover);
    Vec2 last = mover.GetPosition();
    for (int frame = 0; frame < 200; ++frame) {
      ASSERT_TRUE(mover.Update(0.05f));
      EXPECT_EQ(mover.GetSpline().GetNodeCount(), 4);
      EXPECT_EQ(mover.GetRecords().size(), 4u);
      const Vec2 now = mover.GetPosition();
      if (frame > 0) {
        const float step = now.x - last.x;
        EXPECT_GT(step, 0.0f) << frame;
        EXPECT_LT(step, 0.3f * 0.05f * 1.5f) << frame;  // no jump when a node is dropped
        EXPECT_FLOAT_EQ(now.y, 0.5f);
      }
      last = now;
    }
    // 200 ticks of 0.05 s at 0.3 per second from x = 0.
    EXPECT_NEAR(last.x, 3.0f, 1e-3f);
    EXPECT_EQ(path.removed, 28);  // one segment kept behind the mover
    EXPECT_EQ(path.added, path.made);
    EXPECT_EQ(path.live, 4);
    // Reached once per segment change, in path order, each the segment's first node.
    ASSERT_EQ(path.reached.size(), 30u);
    for (size_t i = 0; i < path.reached.size(); ++i) EXPECT_NEAR(path.reached[i], 0.1f * static_cast<float>(i), 1e-4f);
    const Vec2 dir = mover.GetDirection();
    EXPECT_NEAR(dir.x, 1.0f, 1e-4f);
    EXPECT_TRUE(mover.HasObject(mover.GetRecords()[2]));
    EXPECT_FALSE(mover.HasObject(&path));
    EXPECT_EQ(mover.GetLastObject(), mover.GetRecords().back());
    DeleteRecords(mover);
  }
  EXPECT_EQ(path.live, 0);
}

TEST(DynamicSpline2D, RunningOutOfNodesStops) {
  Path path;
  path.limit = 6;
  DynamicSpline2D mover(8);
  mover.speed = 1.0f;
  mover.SetExtendCallback(&Path::Next, &path);
  int updates = 0;
  while (mover.Update(0.05f) && updates < 1000) ++updates;
  EXPECT_LT(updates, 1000);
  EXPECT_EQ(path.made, 6);
  DeleteRecords(mover);
  EXPECT_EQ(path.live, 0);
  // A callback without user data is never asked.
  DynamicSpline2D quiet(8);
  quiet.SetExtendCallback(&Path::Next, nullptr);
  EXPECT_FALSE(quiet.Update(0.1f));
  EXPECT_EQ(quiet.GetLastObject(), nullptr);
}

TEST(DynamicSpline2D, RefusalsAreReportedAndChangeNothing) {
  testing_util::LogCapture log;
  int live = 0;
  DynamicSpline2D mover(2);
  ASSERT_TRUE(mover.AddNode(new Waypoint(0.0f, 0.0f, &live)));
  ASSERT_TRUE(mover.AddNode(new Waypoint(1.0f, 0.0f, &live)));
  // At the node limit the record is not taken.
  Waypoint* extra = new Waypoint(2.0f, 0.0f, &live);
  EXPECT_FALSE(mover.AddNode(extra));
  delete extra;
  EXPECT_EQ(log.Count("--- PROGRAMMER ASSERT!!! ---"), 1u);
  EXPECT_TRUE(log.Contains("--- PROGRAMMER ASSERT!!! ---", MSG_FATAL));
  EXPECT_EQ(mover.GetRecords().size(), 2u);
  // The mover is still on the first segment: dropping it is refused.
  EXPECT_FALSE(mover.RemoveFirst());
  EXPECT_EQ(log.Count("--- PROGRAMMER ASSERT!!! ---"), 2u);
  EXPECT_EQ(mover.GetSpline().GetNodeCount(), 2);
  DeleteRecords(mover);
}

}  // namespace
