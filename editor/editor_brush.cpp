#include "editor/editor_brush.h"

#include <algorithm>

#include "app/input_keyboard.h"
#include "editor/editor_main.h"
#include "ui/fonts/font_manager.h"

namespace editor {

EditorBrush::~EditorBrush() = default;

void EditorBrush::AdjustStrength(float delta) { strength = std::clamp(strength + delta, 0.0f, 1.0f); }

void EditorBrush::DrawHelp() {
  if (!helpText.empty()) FontManager::Printf({0.01f, 0.5f}, "%s", helpText.c_str());
}

math::Vec2 EditorBrush::GetViewOffset() { return editor ? editor->GetViewOffset() : math::Vec2(); }

math::Vec2 EditorBrush::GetMouseWorldPos() {
  if (!editor) return {0.0f, 0.0f};
  const float scale = editor->GetViewScale();
  const math::Vec2 pointer = editor->GetMousePosition();
  const math::Vec2 scaled = scale != 0.0f ? pointer / scale : pointer;
  return scaled + GetViewOffset();
}

// The hub's own record of the keys counts too: input delivered to the game
// (and to tests) holds a modifier there before the platform sees it.
bool IsShiftDown() { return input::IsShiftDown() || input::Keyboard::Instance().IsKeyDown(keys::kShift); }

bool IsCtrlDown() { return input::IsCtrlDown() || input::Keyboard::Instance().IsKeyDown(keys::kCtrl); }

}  // namespace editor
