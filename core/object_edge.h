#pragma once
// Points along the outline of a shape on screen (an item's picture, a widget,
// a sprite or a plain rectangle), for effects that scatter particles along it,
// draw borders and shadows on it or pick random points of it. The builders
// probe the shape with its hit test on a grid or along rays, so any shape
// with a hit test gets an outline.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/vec.h"

namespace math {

// The shape an edge is built from; positions in screen fractions.
class ObjectEdgeBase {
 public:
  virtual ~ObjectEdgeBase();
  virtual bool Contains(const Vec2& point) const = 0;
  virtual Vec2 GetPosition() const = 0;  // top-left corner
  virtual Vec2 GetSize() const = 0;
  // True when the point lies strictly left, above, right or below the
  // rectangle of position and size.
  virtual bool IsOutside(const Vec2& point) const;
};

// A plain rectangle, edges included.
class ObjEdgeRect : public ObjectEdgeBase {
 public:
  ObjEdgeRect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
  bool Contains(const Vec2& p) const override;
  Vec2 GetPosition() const override { return Vec2(x, y); }
  Vec2 GetSize() const override { return Vec2(width, height); }

  float x;
  float y;
  float width;
  float height;
};

class ObjectEdge {
 public:
  enum Type : int32_t {
    kLine = 0,       // scan lines
    kEdge = 1,       // grid contour tracing
    kRadial = 2,     // rays from the centre
    kRadialRev = 3,  // the same points; effects read the type to run the other way
    kOutline = 4,    // the shape's rectangle
  };

  virtual ~ObjectEdge();
  // Clears the points and bounds and runs the builder of the type (a type out
  // of range scans lines). step and offset are pixels; a step below 1 counts
  // as 1 (radial rays use the step as given and need it above 0).
  virtual void Build(const ObjectEdgeBase& shape, float step, float offset, bool refine, int32_t type);
  // The outline of a rectangle.
  virtual void BuildFromRect(const Vec2& position, const Vec2& size, float step, float offset, bool refine);

  static const char* GetTypeName(int32_t type);
  // The number of a type name, ignoring case; 0 when none matches.
  static int32_t ParseType(std::string_view name);

  // Appends a point (relative to the shape's position) and widens the bounds.
  void AddPoint(const Vec2& p);
  std::vector<Vec2> GetPoints() const { return points_; }
  const std::vector<Vec2>& Points() const { return points_; }
  Vec2 GetBoundsMin() const { return boundsMin_; }
  Vec2 GetBoundsMax() const { return boundsMax_; }
  // A point chosen with the program's random source; (0, 0) when empty.
  Vec2 GetRandomPoint() const;
  // A random point moved away from the centre of the bounds by scale and
  // turned about it by angle degrees; (0, 0) when empty.
  Vec2 GetRandomPointScaled(float scale, float angle) const;

 private:
  void BuildOutline(const ObjectEdgeBase& shape, float step, float offset);
  void BuildLines(const ObjectEdgeBase& shape, float step, float offset, bool refine);
  void BuildContour(const ObjectEdgeBase& shape, float step, float offset);
  void BuildRadial(const ObjectEdgeBase& shape, float step, float offset, bool refine);

  std::vector<Vec2> points_;
  Vec2 boundsMin_;
  Vec2 boundsMax_;
};

}  // namespace math
