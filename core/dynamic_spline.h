#pragma once
// A point moving along a spline whose nodes are supplied as it goes: the
// owner hands in node records, the mover advances by a distance per second,
// and once it has passed far enough the oldest node is dropped and a new one
// is asked for through a callback. The result is a path of unbounded length
// that keeps only a few nodes. Events tell subscribers when a node was added,
// removed or reached.

#include <cstdint>
#include <vector>

#include "core/counter.h"
#include "core/notify_event.h"
#include "core/spline.h"
#include "core/vec.h"

namespace math {

// The owner's node record. The owner creates it; the mover deletes it when it
// drops the node. Owners derive their own records from it.
struct NodeInfo {
  virtual ~NodeInfo();
  float x = 0.0f;  // the node position, copied into the spline
  float y = 0.0f;
  void* object = nullptr;  // the thing the node stands for
};

class DynamicSpline2D {
 public:
  // Asked for the next node; none stops the extension.
  using ExtendCallback = NodeInfo* (*)(void* userData, DynamicSpline2D* mover);
  using Event = num::NotifyEventEx<DynamicSpline2D, NodeInfo>;

  explicit DynamicSpline2D(int32_t nodeLimit);
  // Records still listed are not deleted: their owner deletes them.
  virtual ~DynamicSpline2D();
  DynamicSpline2D(const DynamicSpline2D&) = delete;
  DynamicSpline2D& operator=(const DynamicSpline2D&) = delete;

  // Draws the spline in white.
  virtual void Draw() const;

  // Appends the record's position as a node and takes the record; the
  // distance travelled stays as it was. On false the record was not taken.
  bool AddNode(NodeInfo* record);
  // Drops the first node and deletes its record; the distance travelled
  // shrinks by the dropped segment. False when the mover still needs that
  // segment.
  bool RemoveFirst();
  // Once per frame: false when the mover cannot move.
  bool Update(float dt);

  Vec2 GetPosition() const;
  Vec2 GetDirection() const;
  float GetDistanceTravelled() const { return travel_.GetElapsed(); }
  bool HasObject(const void* object) const;
  void* GetLastObject() const;

  void SetExtendCallback(ExtendCallback callback, void* userData) {
    extend_ = callback;
    extendUser_ = userData;
  }
  const Spline2D& GetSpline() const { return spline_; }
  Spline2D& GetSpline() { return spline_; }
  const std::vector<NodeInfo*>& GetRecords() const { return records_; }
  const Counter& GetTravelCounter() const { return travel_; }

  float speed = 1.0f;       // distance per second
  bool autoExtend = true;   // keep four nodes through the callback, drop passed ones

  Event nodeAdded;
  Event nodeRemoved;
  Event nodeReached;

 private:
  NodeInfo* AskForNode();

  Spline2D spline_;
  // start = the spline's length after the last change, remaining = the
  // distance still ahead.
  Counter travel_;
  std::vector<NodeInfo*> records_;
  int32_t currentIndex_ = -1;
  ExtendCallback extend_ = nullptr;
  void* extendUser_ = nullptr;
};

}  // namespace math
