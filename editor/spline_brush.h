#pragma once
// editor::SplineBrush: lays a 2D spline node by node. A click appends a
// node (the last node always follows the pointer), a click on an inner node
// picks it up and the next click puts it down, a right click removes the
// node held or under the pointer. When the brush goes (Space, or another
// brush), a spline of two nodes or more goes to the editor's
// OnSplineFinished.

#include <cstdint>

#include "core/spline.h"
#include "core/vec.h"
#include "editor/editor_brush.h"

namespace editor {

class SplineBrush : public EditorBrush {
 public:
  static constexpr int32_t kNodeLimit = 50;
  static constexpr float kSampleSpacing = 0.01f;
  static constexpr const char* kHelp =
      "Spline Editor\t\t\t\t\t\nLMB to create a spline node\t\nRMB to delete a node\t\t\t\nSpace to exit and add spline\t\n";

  explicit SplineBrush(EditorMain& owner);
  ~SplineBrush() override;

  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void OnRelease() override;
  bool OnRightClick(const math::Vec2& pointer) override;
  void OnMouseMove() override { FollowMouse(); }
  virtual void FollowMouse();

  const math::SplineCache2D& GetSpline() const { return spline_; }
  math::SplineCache2D& GetSpline() { return spline_; }
  int32_t GetSelected() const { return selected_; }

 private:
  math::SplineCache2D spline_;
  int32_t selected_ = -1;
};

}  // namespace editor
