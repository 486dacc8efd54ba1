#include "editor/spline_brush.h"

#include <cmath>

#include "core/screen_metrics.h"
#include "editor/editor_main.h"
#include "gfx/dd_man.h"

namespace editor {

namespace {

constexpr uint32_t kSplineColour = 0xFFFFFFFFu;
constexpr uint32_t kPointerColour = 0xFFFF0000u;

}  // namespace

SplineBrush::SplineBrush(EditorMain& owner) : EditorBrush(&owner), spline_(kSampleSpacing, kNodeLimit) { helpText = kHelp; }

SplineBrush::~SplineBrush() {
  // The floating last node goes with the spline: it is where the pointer
  // left it.
  if (editor && spline_.GetNodeCount() >= 2) editor->OnSplineFinished(spline_);
}

void SplineBrush::Render(const math::Vec2& viewOffset, float viewScale) {
  const math::Vec2 mouse = GetMouseWorldPos();
  if (spline_.GetNodeCount() == 0) spline_.AddNode(mouse);
  const int32_t moving =
      selected_ >= 0 && selected_ < spline_.GetNodeCount() ? selected_ : spline_.GetNodeCount() - 1;
  spline_.SetNodePos(moving, mouse);
  spline_.FreeCache();
  dd::DdMan& dd = dd::DdMan::Instance();
  dd.AddSpline2(&spline_, kSampleSpacing, kSplineColour, true, viewOffset, viewScale);
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const math::Vec2 half(5.0f * m.inverseWidth * viewScale, 5.0f * m.inverseHeight * viewScale);
  const math::Vec2 at = (mouse - viewOffset) * viewScale;
  dd.AddBox2D(at - half, at + half, kPointerColour);
}

void SplineBrush::OnRelease() {
  const math::Vec2 mouse = GetMouseWorldPos();
  if (selected_ < 0) {
    int32_t hit = -1;
    if (spline_.FindNode(0.0f, mouse, &hit) && hit > 0 && hit < spline_.GetNodeCount() - 1) {
      selected_ = hit;
      return;
    }
    // Refused beyond the node limit: the brush goes on with what it has.
    spline_.AddNode(mouse);
    spline_.FreeCache();
  }
  selected_ = -1;
}

bool SplineBrush::OnRightClick(const math::Vec2& /*pointer*/) {
  int32_t index = selected_;
  if (index < 0 || index >= spline_.GetNodeCount()) {
    // The floating last node is the pointer itself, not a placed node: a
    // click away from the placed ones goes on to the editor.
    index = -1;
    const math::Vec2 mouse = GetMouseWorldPos();
    for (int32_t i = 0; i + 1 < spline_.GetNodeCount(); ++i) {
      const math::Vec2 d = spline_.GetNode(i)->Pos() - mouse;
      if (std::sqrt(d.x * d.x + d.y * d.y) < spline_.nodePickRadius) {
        index = i;
        break;
      }
    }
  }
  selected_ = -1;
  if (index < 0) return false;
  spline_.RemoveNode(index);
  spline_.FreeCache();
  return true;
}

void SplineBrush::FollowMouse() {
  if (spline_.GetNodeCount() == 0) return;
  const int32_t moving = selected_ > 0 ? selected_ : spline_.GetNodeCount() - 1;
  if (moving >= spline_.GetNodeCount()) return;
  spline_.SetNodePos(moving, GetMouseWorldPos());
  spline_.FreeCache();
}

}  // namespace editor
