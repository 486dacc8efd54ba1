#pragma once
// ui::UIPolyLine ("polyline"): a path of horizontal and vertical segments
// through points given relative to the widget, each segment a strip of one
// image stretched between its ends: connectors and frames in panels. Each
// strip reaches half a line width past its ends, so consecutive segments
// meet in a square corner; a diagonal segment is not drawn.

#include <vector>

#include "core/vec.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_trsprite.h"

namespace ui {

class UIPolyLine : public UIWidget {
 public:
  explicit UIPolyLine(std::string name = {});
  UIPolyLine(UIWidget* parent, std::string name);

  bool Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size) override;
  bool Load(const script::LuaObject& table) override;
  bool Tick(float dt) override;
  bool Render(bool force) override;
  bool WriteOwn(WriteLua& w) override;
  UIWidget* CreateInstance() override;

  void SetPoints(const std::vector<math::Vec2>& points) { points_ = points; }
  const std::vector<math::Vec2>& GetPoints() const { return points_; }
  const math::Vec2& GetLineWidth() const { return lineWidth_; }
  void SetLineWidth(const math::Vec2& width) { lineWidth_ = width; }
  TrSprite& GetSegmentSprite() { return segment_; }
  const math::Vec4& GetSegmentColour() const { return segmentColour_; }

 private:
  math::Vec2 lineWidth_;
  std::vector<math::Vec2> points_;
  TrSprite segment_;
  math::Vec4 segmentColour_{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace ui
