#include "core/dynamic_spline.h"

#include "base/log.h"

namespace math {

namespace {
void ReportAssert(int line) { ::util::LogLine(MSG_FATAL, __FILE__, line) << "--- PROGRAMMER ASSERT!!! ---"; }
}  // namespace

NodeInfo::~NodeInfo() = default;

DynamicSpline2D::DynamicSpline2D(int32_t nodeLimit) : spline_(nodeLimit) {}

DynamicSpline2D::~DynamicSpline2D() = default;

void DynamicSpline2D::Draw() const { spline_.Draw(); }

bool DynamicSpline2D::AddNode(NodeInfo* record) {
  if (!record) return false;
  const float d = travel_.GetElapsed();
  const int32_t before = spline_.GetNodeCount();
  if (before != static_cast<int32_t>(records_.size())) {
    ReportAssert(__LINE__);
    return false;
  }
  // A spline at its node limit refuses the node; the record is then not
  // taken either, so nodes and records stay parallel.
  if (spline_.AddNode(Vec2(record->x, record->y)) == before) {
    ReportAssert(__LINE__);
    return false;
  }
  const float length = spline_.GetLength();
  if (length > 0.0f && length < d) {
    // The new node bent the old last segment so that the curve no longer
    // reaches the mover: the node is taken back and the mover stays as it was.
    ReportAssert(__LINE__);
    spline_.RemoveNode(spline_.GetNodeCount() - 1);
    return false;
  }
  records_.push_back(record);
  if (length > 0.0f) {
    travel_.start = length;
    travel_.remaining = length - d;
  }
  nodeAdded.Fire(this, record);
  return true;
}

bool DynamicSpline2D::RemoveFirst() {
  if (spline_.GetNodeCount() != static_cast<int32_t>(records_.size())) {
    ReportAssert(__LINE__);
    return false;
  }
  if (records_.empty()) return false;
  const float r = travel_.remaining;
  // The length left once the first segment is gone must still hold the
  // distance ahead; checked first so a refused removal changes nothing.
  const float after = spline_.GetLength() - spline_.GetSegmentLength(0);
  if (after < 0.0f || after < r) {
    ReportAssert(__LINE__);
    return false;
  }
  spline_.RemoveNode(0);
  travel_.start = spline_.GetLength();
  travel_.remaining = r;
  NodeInfo* first = records_.front();
  nodeRemoved.Fire(this, first);
  records_.erase(records_.begin());
  delete first;
  return true;
}

NodeInfo* DynamicSpline2D::AskForNode() {
  if (!extend_ || !extendUser_) return nullptr;
  return extend_(extendUser_, this);
}

bool DynamicSpline2D::Update(float dt) {
  if (!autoExtend && travel_.remaining < 0.0f) return false;
  if (autoExtend) {
    while (spline_.GetNodeCount() < 4) {
      NodeInfo* record = AskForNode();
      if (!record) break;
      if (!AddNode(record)) {
        delete record;  // handed over for the mover, which could not take it
        break;
      }
    }
  }
  if (spline_.GetNodeCount() < 2) return false;

  int32_t i = spline_.GetSegmentIndex(travel_.GetElapsed(), Spline2D::kByDistance);
  if (i != currentIndex_) {
    if (i >= 0 && i < static_cast<int32_t>(records_.size())) nodeReached.Fire(this, records_[i]);
    currentIndex_ = i;
  }
  if (autoExtend) {
    while (i > 1) {
      if (!RemoveFirst()) return false;
      NodeInfo* record = AskForNode();
      if (!record) return false;
      if (!AddNode(record)) {
        delete record;
        return false;
      }
      i = spline_.GetSegmentIndex(travel_.GetElapsed(), Spline2D::kByDistance);
      // The segment the mover is on moved down with the dropped node; it has
      // been reached already and must not be reported again.
      currentIndex_ = i;
    }
  }
  travel_.Tick(speed * dt);
  return true;
}

Vec2 DynamicSpline2D::GetPosition() const { return spline_.GetPoint(travel_.GetElapsed(), Spline2D::kByDistance); }

Vec2 DynamicSpline2D::GetDirection() const {
  const float d = travel_.GetElapsed();
  const Vec2 here = spline_.GetPoint(d, Spline2D::kByDistance);
  const Vec2 ahead = spline_.GetPoint(d + speed * 0.01f, Spline2D::kByDistance);
  return (ahead - here).Normalized();
}

bool DynamicSpline2D::HasObject(const void* object) const {
  for (const NodeInfo* r : records_) {
    if (r->object == object) return true;
  }
  return false;
}

void* DynamicSpline2D::GetLastObject() const { return records_.empty() ? nullptr : records_.back()->object; }

}  // namespace math
