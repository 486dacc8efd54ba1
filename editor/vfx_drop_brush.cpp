#include "editor/vfx_drop_brush.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "anim/bg_scene.h"
#include "base/log.h"
#include "core/scripthelper.h"
#include "editor/bg_editor.h"
#include "ui/fonts/font_manager.h"
#include "vfx/bg_drop_fx.h"
#include "vfx/vfx_drops.h"

namespace editor {

VFXDropBrush::VFXDropBrush(EditorMain& owner) : EditorBrush(&owner) {
  if (auto* sceneEditor = dynamic_cast<background::BGEditor*>(&owner)) scene = &sceneEditor->GetScene();
  LoadTemplates(kCollectionFile);
}

VFXDropBrush::~VFXDropBrush() { DropPreview(); }

EditorBrush* VFXDropBrush::Create(EditorMain& owner) { return new VFXDropBrush(owner); }

void VFXDropBrush::DropPreview() {
  if (!preview) return;
  if (scene) scene->RemoveElement(preview);
  delete preview;
  preview = nullptr;
}

void VFXDropBrush::LoadTemplates(const std::string& path) {
  script::LuaState* state = script::CreateLuaState(false);
  if (!state || !script::LoadScriptFile(state, path)) {
    LOG(MSG_ERROR) << "Unable to load VFXDrop collection " << path << "!";
    script::CloseLuaState(state);
    return;
  }
  const script::LuaObject collection =
      script::GetGlobal(state, std::string(background::BGDropFX::kTypeName) + "Collection");
  if (collection.IsTable()) {
    const int n = collection.GetLength();
    for (int i = 1; i <= n; ++i) {
      const script::LuaObject entry = collection[i];
      if (!entry.IsTable()) continue;
      auto drops = std::make_unique<vfx::VFXDrops>();
      drops->Read(entry, path + ", kind " + std::to_string(i));
      templates.push_back(std::move(drops));
    }
  }
  script::CloseLuaState(state);
  OnWheel(0);
}

void VFXDropBrush::OnWheel(int32_t direction) {
  if (templates.empty() || !scene) return;
  DropPreview();
  const auto count = static_cast<int32_t>(templates.size());
  if (templateIndex == -1) templateIndex = 0;
  if (direction > 0) templateIndex = (templateIndex + 1) % count;
  else if (direction < 0) templateIndex = templateIndex <= 0 ? count - 1 : templateIndex - 1;
  templateIndex = std::min(templateIndex, count - 1);

  preview = new background::BGDropFX(scene);
  preview->drops.CopyFrom(*templates[static_cast<size_t>(templateIndex)]);
  preview->sort = layer;
  step = kPlaceOrigin;
  origin = editor ? editor->GetMousePosition() : math::Vec2();
  destination = origin + math::Vec2(0.0f, 0.1f);
  frequency = 1.0f;
  gravity = 1.0f;
  preview->drops.SetPath(destination, origin, 1.0f, 1.0f);
  scene->AddElement(preview);
  RefreshHelp();
}

void VFXDropBrush::RefreshHelp() {
  switch (step) {
    case kPlaceOrigin: helpText = "Place Drop Origin"; break;
    case kPlaceDestination: helpText = "Place Destination"; break;
    default: helpText = "Set Parameters; [CTRL] Accelerate Frequency [SHIFT] Accelerate Gravity"; break;
  }
}

void VFXDropBrush::PlacePreview() {
  if (!preview) return;
  preview->drops.SetPath(destination, origin, gravity, frequency);
  preview->UpdateExtent();
}

void VFXDropBrush::OnMouseMove() {
  const math::Vec2 m = editor ? editor->GetMousePosition() : math::Vec2();
  switch (step) {
    case kPlaceOrigin:
      origin = m;
      destination = m + math::Vec2(0.0f, 0.1f);
      break;
    case kPlaceDestination:
      destination = m;
      if (IsShiftDown()) {
        if (std::fabs(m.y - origin.y) < std::fabs(m.x - origin.x)) destination.y = origin.y;
        else destination.x = origin.x;
      }
      break;
    default:
      frequency = m.x * (IsCtrlDown() ? 1.0f : 10.0f);
      gravity = m.y * (IsShiftDown() ? 10.0f : 1.0f);
      RefreshHelp();
      break;
  }
  PlacePreview();
}

void VFXDropBrush::OnRelease() {
  PlacePreview();
  if (step == kSetParameters) {
    // The scene owns the committed element from here on.
    preview = nullptr;
    OnWheel(0);
    return;
  }
  ++step;
  RefreshHelp();
}

bool VFXDropBrush::OnRightClick(const math::Vec2& pointer) {
  if (!scene) return false;
  if (preview) scene->RemoveElement(preview);
  const bool removed = scene->RemoveElementAt(pointer);
  if (preview) scene->AddElement(preview);
  return removed;
}

void VFXDropBrush::OnUpDown(int32_t stepSize) {
  if (!preview || !scene) return;
  layer += static_cast<float>(stepSize);
  preview->sort = layer;
  scene->RemoveElement(preview);
  scene->AddElement(preview);
}

void VFXDropBrush::Render(const math::Vec2& viewOffset, float viewScale) {
  if (!preview) return;
  preview->DebugDraw(viewOffset, viewScale);
  if (!editor || !editor->IsHelpShown()) return;
  float y = 0.675f;
  FontManager::Printf({0.02f, y},
                      "Layer : %.1f. [Up/Down for single steps, PgUp/PgDown for steps of 10]. >0 is above the game "
                      "board, ",
                      layer);
  if (!preview->drops.name.empty()) {
    y = 0.7f;
    FontManager::Printf({0.02f, y}, "Name : %s", preview->drops.name.c_str());
  }
  if (step == kSetParameters) FontManager::Printf({0.02f, y + 0.025f}, "Frequency: %5.2f\nGravity: %5.2f", frequency, gravity);
}

}  // namespace editor
