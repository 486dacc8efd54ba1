#pragma once
// ui::UIGraph ("graph"): a row of node values plotted as a line graph inside
// the widget: a filled area under the line, a line stamped with a point
// image, vertical columns at chosen nodes, horizontal level bands and marks
// on nodes. The heights animate between a flat line on the zero level and
// the values (rise) and back (drop), firing "graph_risen" and
// "graph_dropped" at the ends.

#include <cstdint>
#include <vector>

#include "core/vec.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_trsprite.h"

namespace ui {

class UIGraph : public UIWidget {
 public:
  enum GraphState : int32_t { kRising = 0, kDropping = 1, kRisen = 2, kDropped = 3 };

  struct GraphLevel {
    float value = 0.0f;
    float y = 0.0f;
    math::Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    bool additive = false;
  };
  struct GraphMark {
    int32_t node = 0;
    math::Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    bool additive = false;
  };

  explicit UIGraph(std::string name = {});
  UIGraph(UIWidget* parent, std::string name);

  bool Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size) override;
  bool Load(const script::LuaObject& table) override;
  bool Tick(float dt) override;
  bool Render(bool force) override;
  bool WriteOwn(WriteLua& w) override;
  UIWidget* CreateInstance() override;

  // The animation from the flat line up to the values, and back.
  void Rise();
  void Drop();
  // At least two values; fewer leave the nodes as they are.
  void SetNodes(const std::vector<float>& values);
  void AddLevel(float value, const math::Vec4& colour, bool additive);
  void AddMark(int32_t node, const math::Vec4& colour, bool additive);
  void ClearLevelsAndMarks();

  // The plot area from the widget's place, and every node's screen height.
  void UpdateArea();
  void UpdateHeights();

  const std::vector<float>& GetNodes() const { return nodes_; }
  const std::vector<float>& GetHeights() const { return heights_; }
  const std::vector<GraphLevel>& GetLevels() const { return levels_; }
  float GetProgress() const { return progress_; }
  float GetSpeed() const { return speed_; }
  int32_t GetState() const { return state_; }
  bool IsValid() const { return valid_; }
  // left, top, width, height
  const float* GetArea() const { return area_; }
  const math::Vec2& GetRange() const { return range_; }

 private:
  // The copy of every setting (not the animation).
  void CopySettings(UIGraph* to) const;

  float heightSpeed_ = 1.0f;
  float heightAcceleration_ = 1.0f;
  bool rangeAuto_ = true;
  math::Vec2 range_{0.0f, 100.0f};
  math::Vec2 topLeftOffset_;
  math::Vec2 bottomRightOffset_;
  std::vector<float> nodes_{0.0f, 0.0f};
  float zeroHeight_ = 0.0f;
  math::Vec2 pointSize_;
  float columnWidth_ = 0.0f;
  math::Vec4 columnColour_{1.0f, 1.0f, 1.0f, 1.0f};
  int32_t columnEvery_ = 1000;
  float levelHeight_ = 0.0f;
  float levelYShift_ = 0.0f;
  math::Vec2 markSize_;
  TrSprite fill_, point_, column_, level_, mark_;
  float area_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  bool valid_ = false;
  std::vector<float> heights_{0.0f, 0.0f};
  float progress_ = 0.0f;
  float speed_ = 1.0f;
  int32_t state_ = kDropped;
  std::vector<GraphLevel> levels_;
  std::vector<GraphMark> marks_;
  // Where the area was last computed for.
  math::Vec2 areaPos_{-1.0f, -1.0f};
  math::Vec2 areaSize_{-1.0f, -1.0f};
};

}  // namespace ui
