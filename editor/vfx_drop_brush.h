#pragma once
// The background-scene editor's tool for placing drops elements. It offers
// the drop kinds of "infos/vfx_drops.lua" (the wheel, and Left and Right,
// go through them), and takes three releases per element: the origin, the
// destination (Shift keeps the line level or upright), then the rhythm and
// the gravity set with the pointer (Ctrl and Shift change them faster);
// the third release commits the element to the scene and starts the next
// one of the same kind. Up and Down (Page Up and Down by 10) move the
// layer; a right click deletes the topmost element under the pointer.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_brush.h"

namespace background {
class BGDropFX;
class BGScene;
}  // namespace background

namespace vfx {
class VFXDrops;
}

namespace editor {

class VFXDropBrush : public EditorBrush {
 public:
  static constexpr const char* kCollectionFile = "infos/vfx_drops.lua";

  enum Step : int32_t { kPlaceOrigin = 0, kPlaceDestination = 1, kSetParameters = 2 };

  // The brush of the editor; it places elements only when the editor is a
  // background-scene editor.
  explicit VFXDropBrush(EditorMain& owner);
  ~VFXDropBrush() override;

  // The registry's creator.
  static EditorBrush* Create(EditorMain& owner);

  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void OnMouseMove() override;
  void OnRelease() override;
  bool OnRightClick(const math::Vec2& pointer) override;
  // The layer step.
  void OnUpDown(int32_t step) override;
  // Left, Right and the wheel change the kind.
  void OnLeftRight(int32_t step) override { OnWheel(step); }

  // Reads the drop kinds of the collection file (appending).
  void LoadTemplates(const std::string& path);
  // The next kind (direction > 0), the previous one (< 0) or the same one
  // (0), as a new preview under the pointer at the first step.
  void OnWheel(int32_t direction);

  int32_t GetStep() const { return step; }
  background::BGDropFX* GetPreview() const { return preview; }
  int32_t GetTemplateIndex() const { return templateIndex; }
  size_t GetTemplateCount() const { return templates.size(); }

  int32_t step = kPlaceOrigin;
  math::Vec2 origin;
  math::Vec2 destination;
  float frequency = 1.0f;
  float gravity = 1.0f;
  float layer = 1.0f;
  std::vector<std::unique_ptr<vfx::VFXDrops>> templates;
  background::BGDropFX* preview = nullptr;
  int32_t templateIndex = 0;
  background::BGScene* scene = nullptr;

 private:
  void RefreshHelp();
  void PlacePreview();
  void DropPreview();
};

}  // namespace editor
