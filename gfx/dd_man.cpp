/*
 * Queues 2D debug shapes in fixed pools and draws them in one go at Flush. The Add methods drop
 * shapes that are full out of view or find no slot, and store the rest; Flush sets the render
 * states, lets each shape write into one shared vertex batch, and resets the counts. Outlines
 * gather in the batch as lines, while a filled shape first sends the waiting lines out and then
 * draws its triangles, since one draw call holds one kind of vertex list.
 */
#include "gfx/dd_man.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/spline.h"
#include "gfx/graphics.h"

namespace dd {

namespace {

// Aspect of the virtual screen (height / width), so circles look round.
float Aspect() { return util::ScreenMetrics::Instance().heightOverWidth; }

// True only when both points lie beyond the same edge, so nothing between them can be seen. The
// test is loose: a line from (-0.6, 0.5) to (0.5, -0.6) misses the screen but is kept.
bool OutsideTogether(const math::Vec2& a, const math::Vec2& b) {
  return (a.x < 0.0f && b.x < 0.0f) || (a.x > 1.0f && b.x > 1.0f) || (a.y < 0.0f && b.y < 0.0f) ||
         (a.y > 1.0f && b.y > 1.0f);
}

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace

// --- Vertex batch ---

void VertexBatch::Begin(Graphics* graphics) {
  graphics_ = graphics;
  count_ = 0;
  // The buffer is made on the first Begin and kept, so no vertex may be added before that call.
  if (!vertices_) {
    vertices_ = std::make_unique<ScreenVertex[]>(kCapacity);
    std::memset(vertices_.get(), 0, sizeof(ScreenVertex) * kCapacity);
  }
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  width_ = static_cast<float>(m.width);
  height_ = static_cast<float>(m.height);
}

void VertexBatch::AddVertex(const math::Vec2& p, uint32_t colour) {
  // Lines start at even counts, so the batch empties at 2998, between two lines and never inside
  // one. Triangles must not reach this limit, as they would be drawn as lines; the largest fill
  // here, the fan, uses 60 vertices from an empty batch.
  if (count_ + 2 >= kCapacity) DrawLines();
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  ScreenVertex& v = vertices_[count_++];
  v.x = p.x * width_ + static_cast<float>(m.offsetX);
  v.y = p.y * height_ + static_cast<float>(m.offsetY);
  v.z = 0.0f;
  v.rhw = 1.0f;
  v.colour = colour;
  v.u = 0.0f;
  v.v = 0.0f;
}

void VertexBatch::AddLine(const math::Vec2& a, const math::Vec2& b, uint32_t colour) {
  AddVertex(a, colour);
  AddVertex(b, colour);
}

void VertexBatch::DrawLines() {
  if (count_ == 0) return;
  if (graphics_) graphics_->DrawArray(vertices_.get(), count_, Graphics::kLineList);
  count_ = 0;
}

// Reads the whole batch as triples, so waiting lines must be drawn before the first triangle
// vertex is added.
void VertexBatch::DrawTriangles() {
  if (count_ == 0) return;
  if (graphics_) graphics_->DrawArray(vertices_.get(), count_, Graphics::kTriangleList);
  std::memset(vertices_.get(), 0, sizeof(ScreenVertex) * kCapacity);
  count_ = 0;
}

// --- Primitives ---

PrimitiveBase2D::~PrimitiveBase2D() = default;

void Line2D::Draw(VertexBatch& batch) const {
  batch.AddLine(start, end, colour);
  if (!arrow) return;
  // head[0] and head[2] equal the end point, so two strokes from the tip make the arrowhead.
  batch.AddLine(end, head[1], colour);
  batch.AddLine(end, head[3], colour);
}

void Box2D::Draw(VertexBatch& batch) const {
  // The corners may come in any order; the minimum and the absolute size sort them out.
  const float x = std::min(corner1.x, corner2.x);
  const float y = std::min(corner1.y, corner2.y);
  const float w = std::fabs(corner2.x - corner1.x);
  const float h = std::fabs(corner2.y - corner1.y);
  const math::Vec2 a(x, y), b(x + w, y), c(x + w, y + h), d(x, y + h);
  if (filled) {
    batch.DrawLines();
    batch.AddVertex(a, fillColour);
    batch.AddVertex(b, fillColour);
    batch.AddVertex(c, fillColour);
    batch.AddVertex(a, fillColour);
    batch.AddVertex(c, fillColour);
    batch.AddVertex(d, fillColour);
    batch.DrawTriangles();
  }
  // The outline joins the batch after the fill was drawn, so it ends up on top of it.
  batch.AddLine(a, b, colour);
  batch.AddLine(b, c, colour);
  batch.AddLine(c, d, colour);
  batch.AddLine(d, a, colour);
}

void Circle2D::Draw(VertexBatch& batch) const {
  constexpr float kStep = 0.39269876f;  // 3.14159 / 8
  const float aspect = Aspect();
  math::Vec2 p[17];
  for (int k = 0; k <= 16; ++k) {
    const float a = static_cast<float>(k) * kStep;
    // Radius is a fraction of the screen height. On 800 x 600 the aspect is 0.75, so radius 0.1
    // gives 0.075 * 800 = 60 pixels across and 0.1 * 600 = 60 down. Point 16 comes back to point 0
    // and closes the ring.
    p[k] = math::Vec2(centre.x + std::cos(a) * radius * aspect * scaleX, centre.y + std::sin(a) * radius * scaleY);
  }
  if (filled) {
    batch.DrawLines();
    for (int k = 0; k < 16; ++k) {
      // The fill is the fixed kFillColour, not the colour passed for the outline.
      batch.AddVertex(centre, kFillColour);
      batch.AddVertex(p[k], kFillColour);
      batch.AddVertex(p[k + 1], kFillColour);
    }
    batch.DrawTriangles();
  }
  for (int k = 0; k < 16; ++k) batch.AddLine(p[k], p[k + 1], colour);
}

void Fan2D::Draw(VertexBatch& batch) const {
  const float aspect = Aspect();
  math::Vec2 q[21];
  for (int k = 0; k <= 20; ++k) {
    // Angles are in degrees, and 0.01745 turns them into radians. From 0 to 90 the 20 slices are
    // 4.5 degrees each.
    const float a = (startAngle + static_cast<float>(k) * (endAngle - startAngle) / 20.0f) * 0.01745f;
    // The sine shifted by a quarter turn is a cosine, so angle 0 points towards smaller y and 90
    // towards smaller x.
    q[k] = math::Vec2(centre.x - std::sin(a) * radius * aspect, centre.y - std::sin(a + 1.57079f) * radius);
  }
  if (filled) {
    batch.DrawLines();
    for (int k = 0; k < 20; ++k) {
      batch.AddVertex(centre, fillColour);
      batch.AddVertex(q[k], fillColour);
      batch.AddVertex(q[k + 1], fillColour);
    }
    batch.DrawTriangles();
  }
  for (int k = 0; k < 20; ++k) batch.AddLine(q[k], q[k + 1], colour);
  batch.AddLine(q[0], centre, colour);
  batch.AddLine(q[20], centre, colour);
}

void Spline2::Draw(VertexBatch& batch) const {
  if (!spline) return;
  const int32_t n = spline->GetNodeCount();
  if (n < 2) return;
  auto node = [this](int32_t i) { return spline->GetNode(i)->Pos(); };
  auto place = [this](const math::Vec2& p) { return (p - origin) * scale; };
  const bool closed = spline->closed;
  // A closed spline has one more segment, from the last node back to the first: four nodes give
  // four segments instead of three.
  const int32_t segments = closed ? n : n - 1;
  const int32_t steps = spline->drawSteps;
  for (int32_t i = 0; i < segments; ++i) {
    math::Vec2 p0, p1, p2, p3;
    if (closed) {
      // Adding n keeps the index from going negative: with n = 4 and i = 0 this is node 3.
      p0 = node((i - 1 + n) % n);
      p1 = node(i);
      p2 = node((i + 1) % n);
      p3 = node((i + 2) % n);
    } else {
      // An open spline repeats its end nodes where a neighbour is lacking: with three nodes,
      // segment 0 uses 0, 0, 1, 2 and segment 1 uses 0, 1, 2, 2.
      p0 = node(i > 0 ? i - 1 : 0);
      p1 = node(i);
      p2 = node(i + 1);
      p3 = node(i + 2 < n ? i + 2 : i + 1);
    }
    math::Vec2 previous = p1;
    for (int32_t k = 1; k <= steps; ++k) {
      // The parameter runs from 1 / steps to 1, as the first piece starts at the node itself. The
      // cast keeps the division in floats; with integers all but the last step would give 0.
      const math::Vec2 p =
          math::Spline2D::EvaluateSegment(spline->kind, p0, p1, p2, p3, static_cast<float>(k) / steps);
      batch.AddLine(place(previous), place(p), colour);
      previous = p;
    }
  }
  if (!showNodes) return;
  // At scale 1 the node marks measure 10 x 10 pixels on an 800 x 600 screen, and they grow with
  // the scale.
  const float hw = scale * 5.0f / 800.0f;
  const float hh = scale * 5.0f / 600.0f;
  for (int32_t i = 0; i < n; ++i) {
    const math::Vec2 c = place(node(i));
    const math::Vec2 a(c.x - hw, c.y - hh), b(c.x + hw, c.y - hh), d(c.x + hw, c.y + hh), e(c.x - hw, c.y + hh);
    batch.AddLine(a, b, colour);
    batch.AddLine(b, d, colour);
    batch.AddLine(d, e, colour);
    batch.AddLine(e, a, colour);
  }
}

// --- The manager ---

DdMan& DdMan::Instance() {
  static DdMan instance;
  return instance;
}

DdMan::DdMan()
    : lines_(std::make_unique<Line2D[]>(kLineCapacity)),
      boxes_(std::make_unique<Box2D[]>(kBoxCapacity)),
      circles_(std::make_unique<Circle2D[]>(kCircleCapacity)),
      splines_(std::make_unique<Spline2[]>(kSplineCapacity)),
      fans_(std::make_unique<Fan2D[]>(kFanCapacity)) {}

DdMan::~DdMan() = default;

// The count is also the next free index, so callers must ask before taking a slot. They ask before
// the visibility test, so a full pool is reported even for a shape out of view.
bool DdMan::Full(Kind kind, int32_t capacity) {
  if (counts_[kind] < capacity) return false;
  LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
  return true;
}

void DdMan::AddLine2D(const math::Vec2& start, const math::Vec2& end, uint32_t colour, bool arrow) {
  if (Full(kLine, kLineCapacity)) return;
  if (OutsideTogether(start, end)) return;
  // Slots are reused after Clear and still hold an older shape, so every field that Draw reads has
  // to be set here.
  Line2D& l = lines_[counts_[kLine]++];
  l.colour = colour;
  l.start = start;
  l.end = end;
  l.arrow = arrow;
  if (arrow) {
    const math::Vec2 d = end - start;
    // n is d turned by a right angle. A line from (0.2, 0.5) to (0.7, 0.5) gets head points (0.6,
    // 0.45) and (0.6, 0.55).
    const math::Vec2 n(d.y, -d.x);
    l.head[0] = end;
    l.head[1] = end - d * 0.2f + n * 0.1f;
    l.head[2] = end;
    l.head[3] = end - d * 0.2f - n * 0.1f;
  }
}

void DdMan::AddBox2D(const math::Vec2& corner1, const math::Vec2& corner2, uint32_t colour, bool filled) {
  if (Full(kBox, kBoxCapacity)) return;
  if (OutsideTogether(corner1, corner2)) return;
  Box2D& b = boxes_[counts_[kBox]++];
  b.colour = colour;
  b.corner1 = corner1;
  b.corner2 = corner2;
  b.filled = filled;
  b.fillColour = colour;
}

void DdMan::AddCircle2D(const math::Vec2& centre, float radius, uint32_t colour, bool filled,
                        const math::Vec2& scale) {
  if (Full(kCircle, kCircleCapacity)) return;
  // Draw also multiplies the width by the aspect, which is left out here; on a screen wider than
  // high this only keeps a few circles more.
  if (centre.x + radius * scale.x < 0.0f || centre.y + radius * scale.y < 0.0f ||
      centre.x - radius * scale.x > 1.0f || centre.y - radius * scale.y > 1.0f)
    return;
  Circle2D& c = circles_[counts_[kCircle]++];
  c.colour = colour;
  c.centre = centre;
  c.radius = radius;
  c.scaleX = scale.x;
  c.scaleY = scale.y;
  c.filled = filled;
}

void DdMan::AddSpline2(const math::Spline2D* spline, float value, uint32_t colour, bool showNodes,
                       const math::Vec2& origin, float scale) {
  // Splines get no visibility test; each one queued takes a slot.
  if (Full(kSpline, kSplineCapacity)) return;
  Spline2& s = splines_[counts_[kSpline]++];
  s.colour = colour;
  s.origin = origin;
  s.spline = spline;
  s.value = value;
  s.scale = scale;
  s.showNodes = showNodes;
}

void DdMan::AddFan2D(const math::Vec2& centre, float radius, float angle1, float angle2, uint32_t colour,
                     uint32_t fillColour) {
  if (Full(kFan, kFanCapacity)) return;
  if (centre.x + radius < 0.0f || centre.y + radius < 0.0f || centre.x - radius > 1.0f ||
      centre.y - radius > 1.0f)
    return;
  Fan2D& f = fans_[counts_[kFan]++];
  f.colour = colour;
  f.centre = centre;
  f.radius = radius;
  // Sorting makes the argument order irrelevant, but a fan cannot run through 0: angles 350 and 10
  // give the 340 degree fan from 10 to 350.
  f.startAngle = std::min(angle1, angle2);
  f.endAngle = std::max(angle1, angle2);
  f.filled = true;
  f.fillColour = fillColour;
}

void DdMan::Flush() {
  Graphics* g = Graphics::Instance();
  if (!g) {
    // Emptying the queues without a renderer keeps the pools from filling up frame after frame.
    Clear();
    return;
  }
  batch_.Begin(g);
  g->SetCameraTransform(Graphics::kWorld, kIdentity);
  g->SetTexture(0, nullptr);
  // With the depth test off, draw order alone decides what covers what. The states set here are
  // not put back afterwards.
  g->SetRenderStateKind(Graphics::kDepthTest, 0);
  g->SetRenderStateKind(Graphics::kDepthWrite, 0);
  g->SetRenderStateKind(Graphics::kLighting, 0);
  g->SetRenderStateKind(Graphics::kAlphaBlend, 1);
  g->SetRenderStateKind(Graphics::kSrcBlend, Graphics::kBlendSrcAlpha);
  g->SetRenderStateKind(Graphics::kDstBlend, Graphics::kBlendInvSrcAlpha);
  // Stage 0 takes the vertex colour for colour and alpha; stage 1 is off.
  g->SetStageState(0, Graphics::kColourOp, Graphics::kStageSelectArg1);
  g->SetStageState(0, Graphics::kColourArg1, Graphics::kStageDiffuse);
  g->SetStageState(0, Graphics::kColourArg2, Graphics::kStageTexture);
  g->SetStageState(0, Graphics::kAlphaOp, Graphics::kStageSelectArg1);
  g->SetStageState(0, Graphics::kAlphaArg1, Graphics::kStageDiffuse);
  g->SetStageState(0, Graphics::kAlphaArg2, Graphics::kStageTexture);
  g->SetStageState(1, Graphics::kColourOp, Graphics::kStageDisable);
  // Order goes by kind and then by queueing: a box queued before a line is still drawn after it.
  for (int32_t i = 0; i < counts_[kLine]; ++i) lines_[i].Draw(batch_);
  for (int32_t i = 0; i < counts_[kSpline]; ++i) splines_[i].Draw(batch_);
  for (int32_t i = 0; i < counts_[kBox]; ++i) boxes_[i].Draw(batch_);
  for (int32_t i = 0; i < counts_[kCircle]; ++i) circles_[i].Draw(batch_);
  for (int32_t i = 0; i < counts_[kFan]; ++i) fans_[i].Draw(batch_);
  // Lines added since the last filled shape are still waiting in the batch.
  batch_.DrawLines();
  Clear();
}

void DdMan::Clear() {
  // Only the counts are reset; the shapes stay in their slots until overwritten.
  for (int32_t& c : counts_) c = 0;
}

}  // namespace dd
