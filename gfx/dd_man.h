#pragma once
// The immediate-mode debug drawer: any code may queue simple 2D shapes in a
// frame (lines and arrows, boxes, circles, pie-shaped fans, splines with
// their nodes) in fractions of the virtual screen, and the render step that
// ends the frame draws them all on top and empties the queues. Shapes live
// in fixed pools made once; nothing is allocated per shape.

#include <cstdint>
#include <memory>

#include "core/vec.h"
#include "gfx/screen_vertex.h"

class Graphics;

namespace math {
class Spline2D;
}

namespace dd {

// The vertices collected for the renderer: lines are gathered across shapes
// and drawn in as few calls as possible; filled shapes draw at once.
class VertexBatch {
 public:
  static constexpr int32_t kCapacity = 3000;

  void Begin(Graphics* graphics);
  void AddVertex(const math::Vec2& p, uint32_t colour);
  void AddLine(const math::Vec2& a, const math::Vec2& b, uint32_t colour);
  void DrawLines();
  void DrawTriangles();
  int32_t Count() const { return count_; }

 private:
  Graphics* graphics_ = nullptr;
  int32_t count_ = 0;
  std::unique_ptr<ScreenVertex[]> vertices_;
  float width_ = 0.0f;
  float height_ = 0.0f;
};

class PrimitiveBase2D {
 public:
  virtual ~PrimitiveBase2D();
  virtual void Draw(VertexBatch& batch) const = 0;
};

class Line2D : public PrimitiveBase2D {
 public:
  void Draw(VertexBatch& batch) const override;
  uint32_t colour = 0;
  math::Vec2 start;
  math::Vec2 end;
  bool arrow = false;
  math::Vec2 head[4];
};

class Box2D : public PrimitiveBase2D {
 public:
  void Draw(VertexBatch& batch) const override;
  uint32_t colour = 0;
  math::Vec2 corner1;
  math::Vec2 corner2;
  bool filled = false;
  uint32_t fillColour = 0;
};

class Circle2D : public PrimitiveBase2D {
 public:
  static constexpr uint32_t kFillColour = 0x3AFF3A3A;
  void Draw(VertexBatch& batch) const override;
  uint32_t colour = 0;
  math::Vec2 centre;
  float radius = 0.0f;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  bool filled = false;
};

class Spline2 : public PrimitiveBase2D {
 public:
  void Draw(VertexBatch& batch) const override;
  uint32_t colour = 0;
  math::Vec2 origin;
  const math::Spline2D* spline = nullptr;
  float value = 0.0f;  // kept with the shape, not used for drawing
  float scale = 1.0f;
  bool showNodes = false;
};

class Fan2D : public PrimitiveBase2D {
 public:
  void Draw(VertexBatch& batch) const override;
  uint32_t colour = 0;
  math::Vec2 centre;
  float radius = 0.0f;
  float startAngle = 0.0f;
  float endAngle = 0.0f;
  bool filled = true;
  uint32_t fillColour = 0;
};

class DdMan {
 public:
  enum Kind : int32_t { kLine = 0, kBox, kCircle, kSpline, kFan, kKindCount };
  static constexpr int32_t kLineCapacity = 25000;
  static constexpr int32_t kBoxCapacity = 24000;
  static constexpr int32_t kCircleCapacity = 5000;
  static constexpr int32_t kSplineCapacity = 400;
  static constexpr int32_t kFanCapacity = 100;

  static DdMan& Instance();

  DdMan();
  ~DdMan();
  DdMan(const DdMan&) = delete;
  DdMan& operator=(const DdMan&) = delete;

  void AddLine2D(const math::Vec2& start, const math::Vec2& end, uint32_t colour, bool arrow = false);
  void AddBox2D(const math::Vec2& corner1, const math::Vec2& corner2, uint32_t colour, bool filled = false);
  void AddCircle2D(const math::Vec2& centre, float radius, uint32_t colour, bool filled = false,
                   const math::Vec2& scale = math::Vec2(1.0f, 1.0f));
  // The spline must stay alive until the flush.
  void AddSpline2(const math::Spline2D* spline, float value, uint32_t colour, bool showNodes,
                  const math::Vec2& origin, float scale);
  void AddFan2D(const math::Vec2& centre, float radius, float angle1, float angle2, uint32_t colour,
                uint32_t fillColour);

  // Draws everything queued through the renderer and empties the queues.
  void Flush();
  // Empties the queues without drawing.
  void Clear();

  int32_t Queued(Kind kind) const { return counts_[kind]; }
  const Line2D& LineAt(int32_t i) const { return lines_[i]; }
  const Box2D& BoxAt(int32_t i) const { return boxes_[i]; }

 private:
  bool Full(Kind kind, int32_t capacity);

  int32_t counts_[kKindCount] = {};
  VertexBatch batch_;
  std::unique_ptr<Line2D[]> lines_;
  std::unique_ptr<Box2D[]> boxes_;
  std::unique_ptr<Circle2D[]> circles_;
  std::unique_ptr<Spline2[]> splines_;
  std::unique_ptr<Fan2D[]> fans_;
};

}  // namespace dd
