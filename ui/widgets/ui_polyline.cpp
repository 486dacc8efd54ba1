/*
 * Draws a path as one stretched image strip per horizontal or vertical pair of neighbouring
 * points. Load and SetPoints supply points relative to the widget, and Render adds the widget's
 * position each time, so the path follows the widget when it moves. The same segment_ sprite is
 * reshaped and drawn for each strip in turn, so its rectangle holds no lasting state.
 */
#include "ui/widgets/ui_polyline.h"

#include "core/screen_metrics.h"
#include "core/write_lua.h"
#include "ui/ui_manager.h"

namespace ui {

UIPolyLine::UIPolyLine(std::string name) : UIPolyLine(nullptr, std::move(name)) {}

UIPolyLine::UIPolyLine(UIWidget* parent, std::string name) : UIWidget(parent, std::move(name)) {
  kind_ = kKindPolyLine;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  // The default thickness is the inverse screen size on each axis, the same fallback that Load
  // uses when LineWidth is absent.
  lineWidth_ = {m.inverseWidth, m.inverseHeight};
}

bool UIPolyLine::Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size) {
  UIWidget::Setup(name, position, size);
  return true;
}

bool UIPolyLine::Load(const script::LuaObject& t) {
  UIWidget::Load(t);
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  lineWidth_ = script::ReadVec2(t, "LineWidth", {m.inverseWidth, m.inverseHeight});
  const script::LuaObject points = script::GetField(t, "Points");
  // A list with fewer than two points forms no segment and leaves the existing points in place.
  // Script tables count from 1, hence the loop bounds.
  if (points.IsTable() && points.GetLength() >= 2) {
    points_.clear();
    for (int i = 1; i <= points.GetLength(); ++i)
      points_.push_back(script::LuaObjectToVec2(points.GetByIndex(i), {0.0f, 0.0f}));
  }
  const std::string image = script::ReadString(t, "SegmentImage", "");
  if (!image.empty()) segment_.Load(image);
  segmentColour_ = script::ReadVec4(t, "SegmentColor", {1.0f, 1.0f, 1.0f, 1.0f});
  segment_.additive = script::ReadBool(t, "SegmentAdditive", false);
  segment_.SetUV({0.0f, 0.0f}, {1.0f, 1.0f});
  return true;
}

bool UIPolyLine::WriteOwn(WriteLua& w) {
  // The base's key too, so that a saved poly-line keeps its tip.
  UIWidget::WriteOwn(w);
  w.WriteVec2("LineWidth", lineWidth_);
  WritePanelString(w, "SegmentImage", segment_.name);
  w.WriteVec4("SegmentColor", segmentColour_);
  // The points and the blending, which the reader takes as well.
  if (segment_.additive) w.WriteInt("SegmentAdditive", 1);
  // Load ignores shorter lists, so they are not written.
  if (points_.size() >= 2) {
    w.BeginTable("Points");
    for (const math::Vec2& p : points_) w.PrintLine("{ %f, %f },", static_cast<double>(p.x), static_cast<double>(p.y));
    w.EndTable(true);
  }
  return true;
}

UIWidget* UIPolyLine::CreateInstance() {
  auto* copy = new UIPolyLine(parent_, MakeCloneName());
  CopyBase(this, copy);
  copy->lineWidth_ = lineWidth_;
  copy->points_ = points_;
  // The clone loads the image by name into its own sprite; blending and colour are copied
  // separately.
  copy->segment_.Load(segment_.name);
  copy->segment_.additive = segment_.additive;
  copy->segmentColour_ = segmentColour_;
  return copy;
}

bool UIPolyLine::Tick(float dt) {
  UIWidget::Tick(dt);
  return true;
}

bool UIPolyLine::Render(bool force) {
  UIWidget::Render(force);
  // A forced render skips both tests, so it also draws a hidden or dragged line.
  if (!force && (!IsVisible() || (UIManagerAlive && manager_->dragWidget == this))) return false;
  segment_.visible = true;
  segment_.SetColor(math::PackColor(segmentColour_));
  if (points_.size() < 2) return false;
  // The x part of the width is the thickness of vertical strips, the y part that of horizontal
  // ones.
  const math::Vec2 half = lineWidth_ * 0.5f;
  const math::Vec2 origin = GetPosition();
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    const math::Vec2 p = points_[i] + origin, q = points_[i + 1] + origin;
    math::Vec2 lo, hi;
    // The four cases order the ends so that lo holds the smaller coordinates whichever way the
    // path runs. For p (0.2, 0.5), q (0.2, 0.3) and half (0.01, 0.01), lo is (0.19, 0.29) and hi
    // is (0.21, 0.51). The equality is exact, so a slight difference on both axes makes the
    // segment diagonal.
    if (p.x == q.x && q.y < p.y) {
      lo = q - half;
      hi = p + half;
    } else if (p.y == q.y && q.x > p.x) {
      lo = p - half;
      hi = q + half;
    } else if (p.x == q.x && q.y > p.y) {
      lo = p - half;
      hi = q + half;
    } else if (p.y == q.y && q.x < p.x) {
      lo = q - half;
      hi = p + half;
    } else {
      // Two identical points also end up here, since each case needs a strict difference on one
      // axis.
      continue;
    }
    segment_.SetRectFromCorners(lo, hi);
    segment_.Draw();
  }
  return true;
}

}  // namespace ui
