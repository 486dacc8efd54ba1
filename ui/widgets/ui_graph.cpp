/*
 * Plots a row of values as a line with a filled area, columns, levels and marks, and lets it rise
 * from a flat base line or drop back to it. Data goes one way: the widget's place gives the plot
 * area, the area, range and progress give a screen height for each node, and the render draws from
 * those heights. Whatever changes an input must therefore run the later steps again, the area
 * before the heights. Rise and Drop only set the state; the tick moves the progress, rebuilds the
 * heights and fires the event at either end.
 */
#include "ui/widgets/ui_graph.h"

#include <algorithm>
#include <cmath>

#include "core/screen_metrics.h"
#include "core/write_lua.h"
#include "ui/ui_manager.h"

namespace ui {

namespace {

math::Vec4 ColourOf(uint32_t argb) {
  return {math::ColorRed(argb), math::ColorGreen(argb), math::ColorBlue(argb), math::ColorAlpha(argb)};
}

// An image key: the image loaded when named; the colour on all corners.
void ReadImage(const script::LuaObject& t, const char* key, TrSprite& sprite) {
  const std::string name = script::ReadString(t, key, "");
  if (!name.empty()) sprite.Setup(name, {0.0f, 0.0f}, {1.0f, 1.0f});
}

}  // namespace

UIGraph::UIGraph(std::string name) : UIGraph(nullptr, std::move(name)) {}

UIGraph::UIGraph(UIWidget* parent, std::string name) : UIWidget(parent, std::move(name)) {
  kind_ = kKindGraph;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  // Sizes are fractions of the screen, so the inverse width is one pixel: on a screen 1000 wide,
  // four pixels are 0.004.
  pointSize_ = {4.0f * m.inverseWidth, 4.0f * m.inverseHeight};
  columnWidth_ = m.inverseWidth;
  levelHeight_ = m.inverseHeight;
  markSize_ = {8.0f * m.inverseWidth, 8.0f * m.inverseHeight};
  speed_ = heightSpeed_;
}

bool UIGraph::Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size) {
  return UIWidget::Setup(name, position, size);
}

bool UIGraph::Load(const script::LuaObject& t) {
  UIWidget::Load(t);
  heightSpeed_ = script::ReadFloat(t, "HeightSpeed", 1.0f);
  speed_ = heightSpeed_;
  heightAcceleration_ = script::ReadFloat(t, "HeightAxeleration", 1.0f);
  topLeftOffset_ = script::ReadVec2(t, "TLOffset", {0.0f, 0.0f});
  bottomRightOffset_ = script::ReadVec2(t, "BROffset", {0.0f, 0.0f});
  rangeAuto_ = script::ReadBool(t, "RangeAuto", true);
  range_ = script::ReadVec2(t, "Range", {0.0f, 100.0f});
  const script::LuaObject nodes = script::GetField(t, "Nodes");
  // A line needs two ends, so a shorter table leaves the nodes already held. Lua arrays count from
  // 1.
  if (nodes.IsTable() && nodes.GetLength() >= 2) {
    nodes_.clear();
    for (int i = 1; i <= nodes.GetLength(); ++i) nodes_.push_back(script::LuaObjectToFloat(nodes.GetByIndex(i), 0.0f));
  }
  zeroHeight_ = script::ReadFloat(t, "ZeroHeight", 0.0f);
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  ReadImage(t, "GraphFillImage", fill_);
  fill_.SetColor(math::PackColor(script::ReadVec4(t, "GraphFillColor", {1.0f, 1.0f, 1.0f, 1.0f})));
  fill_.additive = script::ReadBool(t, "GraphFillAdditive", false);
  ReadImage(t, "GraphPointImage", point_);
  point_.SetColor(math::PackColor(script::ReadVec4(t, "GraphPointColor", {1.0f, 1.0f, 1.0f, 1.0f})));
  point_.additive = script::ReadBool(t, "GraphPointAdditive", false);
  pointSize_ = script::ReadVec2(t, "GraphPointSize", {4.0f * m.inverseWidth, 4.0f * m.inverseHeight});
  ReadImage(t, "GraphColumnImage", column_);
  columnColour_ = script::ReadVec4(t, "GraphColumnColor", {1.0f, 1.0f, 1.0f, 1.0f});
  columnWidth_ = script::ReadFloat(t, "GraphColumnWidth", m.inverseWidth);
  columnEvery_ = script::ReadInt(t, "GraphColumnEvery", 1000);
  column_.additive = script::ReadBool(t, "GraphColumnAdditive", false);
  ReadImage(t, "GraphLevelImage", level_);
  levelHeight_ = script::ReadFloat(t, "GraphLevelHeight", m.inverseHeight);
  levelYShift_ = script::ReadFloat(t, "GraphLevelYShift", 0.0f);
  ReadImage(t, "GraphMarkImage", mark_);
  markSize_ = script::ReadVec2(t, "GraphMarkSize", {8.0f * m.inverseWidth, 8.0f * m.inverseHeight});
  // The area comes first, because the heights are worked out from it and are skipped when it is
  // not valid.
  UpdateArea();
  UpdateHeights();
  return true;
}

bool UIGraph::WriteOwn(WriteLua& w) {
  UIWidget::WriteOwn(w);
  WritePanelString(w, "GraphFillImage", fill_.name);
  w.WriteVec4("GraphFillColor", ColourOf(fill_.GetColor()));
  w.WriteInt("GraphFillAdditive", fill_.additive ? 1 : 0);
  WritePanelString(w, "GraphPointImage", point_.name);
  w.WriteVec4("GraphPointColor", ColourOf(point_.GetColor()));
  w.WriteInt("GraphPointAdditive", point_.additive ? 1 : 0);
  w.WriteVec2("GraphPointSize", pointSize_);
  WritePanelString(w, "GraphColumnImage", column_.name);
  w.WriteInt("GraphColumnAdditive", column_.additive ? 1 : 0);
  w.WriteFloat("GraphColumnWidth", columnWidth_);
  w.WriteInt("GraphColumnEvery", columnEvery_);
  w.WriteVec4("GraphColumnColor", columnColour_);
  w.WriteVec2("TLOffset", topLeftOffset_);
  w.WriteVec2("BROffset", bottomRightOffset_);
  w.WriteFloat("ZeroHeight", zeroHeight_);
  w.BeginTable("Nodes");
  for (float v : nodes_) w.PrintLine("%f,", static_cast<double>(v));
  w.EndTable(true);
  w.WriteFloat("HeightSpeed", heightSpeed_);
  w.WriteFloat("HeightAxeleration", heightAcceleration_);
  // The rest of what the reader takes, so that a saved graph loads as it was.
  w.WriteInt("RangeAuto", rangeAuto_ ? 1 : 0);
  w.WriteVec2("Range", range_);
  WritePanelString(w, "GraphLevelImage", level_.name);
  w.WriteFloat("GraphLevelHeight", levelHeight_);
  w.WriteFloat("GraphLevelYShift", levelYShift_);
  WritePanelString(w, "GraphMarkImage", mark_.name);
  w.WriteVec2("GraphMarkSize", markSize_);
  return true;
}

void UIGraph::CopySettings(UIGraph* to) const {
  to->heightSpeed_ = heightSpeed_;
  // The copy starts from the set speed, not the one reached by acceleration. Progress and state
  // are not copied either, so a clone does not take over a half-finished rise.
  to->speed_ = heightSpeed_;
  to->heightAcceleration_ = heightAcceleration_;
  to->rangeAuto_ = rangeAuto_;
  to->range_ = range_;
  to->topLeftOffset_ = topLeftOffset_;
  to->bottomRightOffset_ = bottomRightOffset_;
  to->nodes_ = nodes_;
  to->zeroHeight_ = zeroHeight_;
  to->pointSize_ = pointSize_;
  to->columnWidth_ = columnWidth_;
  to->columnColour_ = columnColour_;
  to->columnEvery_ = columnEvery_;
  to->levelHeight_ = levelHeight_;
  to->levelYShift_ = levelYShift_;
  to->markSize_ = markSize_;
  const TrSprite* from[5] = {&fill_, &point_, &column_, &level_, &mark_};
  TrSprite* into[5] = {&to->fill_, &to->point_, &to->column_, &to->level_, &to->mark_};
  for (int i = 0; i < 5; ++i) {
    into[i]->Setup(from[i]->name, from[i]->uv1, from[i]->uv2);
    into[i]->SetColor(from[i]->GetColor());
    into[i]->additive = from[i]->additive;
  }
  to->levels_ = levels_;
  to->marks_ = marks_;
}

UIWidget* UIGraph::CreateInstance() {
  auto* copy = new UIGraph(parent_, MakeCloneName());
  CopyBase(this, copy);
  CopySettings(copy);
  // Heights are screen positions, so the copy works out its own instead of taking the source's.
  copy->UpdateArea();
  copy->UpdateHeights();
  return copy;
}

// ------------------------------------------------------------ area and heights

void UIGraph::UpdateArea() {
  // The widget's place on screen: a graph inside a panel plots where it
  // stands, and follows when it moves.
  const math::Vec2 pos = GetPosition(), size = GetSize();
  // Remembered so that the render can tell when the widget has moved or changed size.
  areaPos_ = pos;
  areaSize_ = size;
  // The area is left, top, width and height. A widget at x 0.10 and 0.50 wide, with offsets of
  // 0.02 on the left and 0.03 on the right, plots from 0.12 over a width of 0.45. The zero height
  // is taken off the bottom, so that the lowest value of the range still stands that far above the
  // base line.
  area_[0] = pos.x + topLeftOffset_.x;
  area_[1] = pos.y + topLeftOffset_.y;
  area_[2] = size.x - topLeftOffset_.x - bottomRightOffset_.x;
  area_[3] = size.y - topLeftOffset_.y - bottomRightOffset_.y - zeroHeight_;
  valid_ = area_[2] > 0.0f && area_[3] - zeroHeight_ > 0.0f;
}

void UIGraph::UpdateHeights() {
  if (!valid_ || nodes_.size() < 2) return;
  heights_.resize(nodes_.size());
  // An automatic range is written over range_ at each update, so the stored range follows the
  // nodes and the loaded one is lost.
  if (rangeAuto_) {
    const auto [lo, hi] = std::minmax_element(nodes_.begin(), nodes_.end());
    range_ = {*lo, *hi};
  }
  float span = range_.y - range_.x;
  // Equal nodes give an automatic range no span; 1 avoids dividing by zero and puts them all at
  // the bottom of the range.
  if (span <= 0.0f) span = 1.0f;
  const float top = area_[1], height = area_[3];
  // Each height is a blend of the base line and the value's own place, y growing downwards. With
  // top 0.2, height 0.4, zero height 0.05 and range 0 to 100, a node of 25 stands at 0.2 + 0.4 *
  // 0.75 = 0.5 when risen and at 0.65 when flat; at progress 0.5 it is drawn at 0.575.
  for (size_t i = 0; i < nodes_.size(); ++i)
    heights_[i] = (1.0f - progress_) * (top + height + zeroHeight_) +
                  progress_ * (top + height * (1.0f - (nodes_[i] - range_.x) / span));
  // Levels take their final place whatever the progress; the render fades them in instead of
  // moving them.
  for (GraphLevel& l : levels_) l.y = top + height * (1.0f - (l.value - range_.x) / span);
}

void UIGraph::SetNodes(const std::vector<float>& values) {
  // Fewer than two values are ignored and the old line stays.
  if (values.size() < 2) return;
  nodes_ = values;
  UpdateHeights();
}

void UIGraph::Rise() {
  // The progress goes on from where it is, so a rise can turn round an unfinished drop. Called on
  // a full graph, it fires the risen event again on the next tick.
  state_ = kRising;
}

void UIGraph::Drop() { state_ = kDropping; }

void UIGraph::AddLevel(float value, const math::Vec4& colour, bool additive) {
  // The 0 only fills the place of y until the update below works it out.
  levels_.push_back({value, 0.0f, colour, additive});
  UpdateHeights();
}

void UIGraph::AddMark(int32_t node, const math::Vec4& colour, bool additive) {
  // The node is not checked here; the render skips a mark whose node does not exist, which can
  // also happen when shorter data is set later.
  marks_.push_back({node, colour, additive});
}

void UIGraph::ClearLevelsAndMarks() {
  levels_.clear();
  marks_.clear();
}

// ------------------------------------------------------------ frame

bool UIGraph::Tick(float dt) {
  UIWidget::Tick(dt);
  if (state_ == kRising) {
    if (progress_ < 1.0f) {
      // The speed grows before it is used: from speed 1 and acceleration 1, a tick of 0.1 s gives
      // speed 1.1 and moves the progress by 0.11.
      speed_ += dt * heightAcceleration_;
      progress_ += dt * speed_;
    }
    if (progress_ >= 1.0f) {
      // Progress and state are settled before the event fires, so a handler may call Drop without
      // having its state overwritten.
      progress_ = 1.0f;
      state_ = kRisen;
      FireEvent(kEventGraphRisen);
    }
    UpdateHeights();
  } else if (state_ == kDropping) {
    if (progress_ > 0.0f) {
      speed_ += dt * heightAcceleration_;
      progress_ -= dt * speed_;
    }
    if (progress_ <= 0.0f) {
      progress_ = 0.0f;
      state_ = kDropped;
      FireEvent(kEventGraphDropped);
    }
    UpdateHeights();
  }
  return true;
}

bool UIGraph::Render(bool force) {
  const bool drawn = UIWidget::Render(force);
  // A false answer from the base does not end the drawing by itself; only a hidden widget or the
  // one being dragged stops here, and otherwise the plot is still drawn.
  if (!drawn && (!IsVisible() || (UIManagerAlive && manager_->dragWidget == this))) return false;
  if (!(GetPosition() == areaPos_) || !(GetSize() == areaSize_)) {
    UpdateArea();
    UpdateHeights();
  }
  // The sizes differ when the nodes were set while the area was not valid; nothing is plotted
  // until the heights match again.
  if (!valid_ || nodes_.size() < 2 || heights_.size() != nodes_.size()) return true;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const auto n = static_cast<int32_t>(nodes_.size());
  const float left = area_[0], width = area_[2], height = area_[3];
  const float bottom = area_[1] + height + zeroHeight_;
  // There is one gap fewer than nodes: five nodes over a width of 0.4 stand 0.1 apart.
  const float step = width / static_cast<float>(n - 1);
  auto x = [&](int32_t i) { return left + static_cast<float>(i) * step; };
  auto withAlpha = [&](const math::Vec4& c, float k) { return math::PackColor(c.x, c.y, c.z, c.w * k); };

  if (fill_.HasImage())
    for (int32_t i = 0; i + 1 < n; ++i) {
      // One four-cornered piece for each pair of neighbours, its top along the line and its bottom
      // on the base line. The fill is drawn first so that the rest lies over it.
      fill_.SetCorners({x(i), heights_[static_cast<size_t>(i)]}, {x(i + 1), heights_[static_cast<size_t>(i + 1)]},
                       {x(i + 1), bottom}, {x(i), bottom});
      fill_.DrawPerspective(height);
    }
  if (column_.HasImage() && progress_ > 0.0f) {
    // The sprite's colour is overwritten with a faded one at each render, which is why the set
    // colour is kept in columnColour_.
    column_.SetColor(withAlpha(columnColour_, progress_));
    for (int32_t i = 0; i < n; ++i) {
      // The first and last nodes have a column whatever the interval: eight nodes with an interval
      // of 3 give columns at 0, 3, 6 and 7. The test for above 0 also keeps the remainder from
      // dividing by zero.
      const bool stands = i == 0 || i == n - 1 || (columnEvery_ > 0 && i % columnEvery_ == 0);
      if (!stands) continue;
      const float y = heights_[static_cast<size_t>(i)];
      column_.SetRect({x(i) - columnWidth_ * 0.5f, y}, {columnWidth_, bottom - y});
      column_.Draw();
    }
  }
  if (!levels_.empty() && level_.HasImage() && progress_ > 0.0f)
    for (const GraphLevel& l : levels_) {
      level_.SetColor(withAlpha(l.colour, progress_));
      level_.SetRect({left, l.y}, {width, levelHeight_});
      level_.ShiftY(levelYShift_);
      level_.additive = l.additive;
      level_.Draw();
    }
  if (point_.HasImage())
    for (int32_t i = 0; i + 1 < n; ++i) {
      const float y0 = heights_[static_cast<size_t>(i)], y1 = heights_[static_cast<size_t>(i + 1)];
      // Enough points for a closed line on the longer axis. On an 800 by 600 screen a step of
      // 0.125 gives 102 and a height difference of 0.25 gives 152, so 152 are drawn. Steep pieces
      // and large screens thus cost more draws.
      const int32_t count = std::max({static_cast<int32_t>(step * static_cast<float>(m.width)) + 2,
                                      static_cast<int32_t>(std::fabs(y1 - y0) * static_cast<float>(m.height)) + 2, 2});
      for (int32_t k = 0; k < count; ++k) {
        // Stops short of 1, where the next piece starts, so a shared node is not drawn twice.
        const float t = static_cast<float>(k) / static_cast<float>(count);
        point_.SetCentred({(1.0f - t) * x(i) + t * x(i + 1) - 0.5f * m.inverseWidth,
                           (1.0f - t) * y0 + t * y1 - 0.5f * m.inverseHeight},
                          pointSize_);
        point_.Draw();
      }
    }
  if (!marks_.empty() && mark_.HasImage())
    for (const GraphMark& mk : marks_) {
      if (mk.node < 0 || mk.node >= n) continue;
      // Marks fade with the progress and ride on the current height of their node, so they move
      // with the line.
      mark_.SetColor(withAlpha(mk.colour, progress_));
      mark_.additive = mk.additive;
      mark_.SetCentred({left + static_cast<float>(mk.node) * step, heights_[static_cast<size_t>(mk.node)]},
                       markSize_ * 0.5f);
      mark_.Draw();
    }
  return true;
}

}  // namespace ui
