#include "editor/editor_main.h"

#include <strings.h>

namespace editor {

EditorMain::EditorMain() = default;

EditorMain::~EditorMain() = default;

void EditorMain::Tick(float /*dt*/) {}

void EditorMain::Render(const math::Vec2& /*view*/, float /*scale*/) {}

bool EditorMain::OnKeyDown(int32_t key) {
  for (const BrushEntry& entry : brushes_)
    if (entry.hotKey == key && entry.creator) {
      SetBrush(entry.creator(*this));
      return true;
    }
  return false;
}

bool EditorMain::OnKeyRepeat(int32_t /*key*/) { return false; }

bool EditorMain::OnMouseMove(const math::Vec2& /*point*/) { return false; }

bool EditorMain::OnMouseRepeat(int32_t /*button*/, const math::Vec2& /*point*/) { return false; }

bool EditorMain::OnMouseDown(int32_t /*button*/, const math::Vec2& /*point*/) { return false; }

bool EditorMain::OnMouseUp(int32_t /*button*/, const math::Vec2& /*point*/) { return false; }

bool EditorMain::OnMouseWheel(int32_t /*delta*/) { return false; }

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
