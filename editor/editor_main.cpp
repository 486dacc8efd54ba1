#include "editor/editor_main.h"

#include <strings.h>

#include "core/timer.h"

namespace editor {

EditorMain::EditorMain() = default;

EditorMain::~EditorMain() = default;

void EditorMain::Tick(float dt) {
  if (!brush_) return;
  brush_->Tick(dt);
  if (brush_->IsFinished()) {
    SetBrush(nullptr);
    OnBrushFinished();
  }
}

void EditorMain::Render(const math::Vec2& view, float scale) {
  SetView(view, scale);
  if (!brush_ || pickerVisible_) return;
  brush_->Render(view, scale);
  if (helpShown_) brush_->DrawHelp();
}

bool EditorMain::OnKeyDown(int32_t key) {
  if (brush_ && brush_->OnKey(key)) return true;
  switch (key) {
    case keys::kEnter:
      if (brush_) brush_->OnEnter();
      return brush_ != nullptr;
    case keys::kShift:
      if (brush_) brush_->OnShift();
      return brush_ != nullptr;
    case keys::kCtrl:
      if (brush_) brush_->OnCtrl();
      return brush_ != nullptr;
    case keys::kSpace:
      SetBrush(nullptr);
      return true;
    case keys::kD:
      overlay_ = !overlay_;
      return true;
    case keys::kH:
      helpShown_ = !helpShown_;
      return true;
    default: break;
  }
  for (const BrushEntry& entry : brushes_)
    if (entry.hotKey == key && entry.creator) {
      EditorBrush* made = entry.creator(*this);
      if (made) made->name = entry.name;
      SetBrush(made);
      return true;
    }
  return false;
}

bool EditorMain::OnKeyRepeat(int32_t key) {
  if (!brush_) return false;
  switch (key) {
    case keys::kLeft: brush_->OnLeftRight(-1); return true;
    case keys::kRight: brush_->OnLeftRight(1); return true;
    case keys::kUp: brush_->OnUpDown(-1); return true;
    case keys::kDown: brush_->OnUpDown(1); return true;
    case keys::kPageUp: brush_->OnUpDown(-10); return true;
    case keys::kPageDown: brush_->OnUpDown(10); return true;
    case keys::kInsert: brush_->AdjustStrength(kStrengthRate * util::Timer::Instance().GetFrameDelta()); return true;
    case keys::kDelete: brush_->AdjustStrength(-kStrengthRate * util::Timer::Instance().GetFrameDelta()); return true;
    default: return false;
  }
}

bool EditorMain::OnMouseMove(const math::Vec2& point) {
  const math::Vec2 from = mousePosition_;
  mousePosition_ = point;
  if (!brush_) return false;
  brush_->OnMouseMove();
  if (IsShiftDown()) brush_->OnDrag(point - from);
  return true;
}

bool EditorMain::OnMouseRepeat(int32_t button, const math::Vec2& point) {
  if (!brush_ || !brush_->IsContinuous()) return false;
  mousePosition_ = point;
  if (button == kRightButton) return brush_->OnRightClick(point);
  if (button == kLeftButton && !pickerVisible_) brush_->OnPress();
  return true;
}

bool EditorMain::OnMouseDown(int32_t button, const math::Vec2& point) {
  mousePosition_ = point;
  if (button != kLeftButton || pickerVisible_ || !brush_) return false;
  brush_->OnPress();
  return true;
}

bool EditorMain::OnMouseUp(int32_t button, const math::Vec2& point) {
  mousePosition_ = point;
  if (button == kRightButton) {
    if (brush_ && brush_->OnRightClick(point)) return true;
    return OnRightClick(point);
  }
  if (button != kLeftButton || pickerVisible_ || !brush_) return false;
  brush_->OnRelease();
  return true;
}

bool EditorMain::OnMouseWheel(int32_t delta) {
  if (!brush_ || pickerVisible_) return false;
  brush_->OnLeftRight(delta * 5);
  return true;
}

void EditorMain::SetBrush(EditorBrush* brush) { brush_.reset(brush); }

bool EditorMain::RegisterBrush(const std::string& name, int32_t hotKey, BrushCreator creator) {
  if (HasBrush(name)) return false;
  brushes_.push_back({name, hotKey, creator});
  return true;
}

bool EditorMain::HasBrush(const std::string& name) const {
  for (const BrushEntry& entry : brushes_)
    if (strcasecmp(entry.name.c_str(), name.c_str()) == 0) return true;
  return false;
}

}  // namespace editor
