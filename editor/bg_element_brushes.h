#pragma once
// The background-scene editor's brushes that place elements. Each keeps one
// element attached to the pointer (already in the scene's lists, so it is
// drawn in its layer), places it with a click (moving kinds take a second
// click for the motion vector) and at once attaches the next element of the
// same content, so elements are stamped repeatedly. Up and Down move the
// layer, Left and Right turn a quarter, the wheel a degree, Insert and
// Delete set the alpha. The content comes from the picker each opens.

#include <cstdint>
#include <string>

#include "core/vec.h"
#include "editor/editor_brush.h"

namespace background {

class BGElement;
class BGScene;

class ElementBrush : public editor::EditorBrush {
 public:
  static constexpr const char* kLayerHint =
      "[Up/Down for single steps, PgUp/PgDown for steps of 10]. >0 is above the game board, ";

  explicit ElementBrush(editor::EditorMain* owner);
  // Takes the attached, unplaced element out of the scene and deletes it.
  ~ElementBrush() override;

  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void OnRelease() override;
  bool OnRightClick(const math::Vec2& pointer) override;
  void OnUpDown(int32_t direction) override;
  void OnEnter() override { OnRelease(); }
  void OnMouseMove() override;
  // Held Left and Right give single steps, which do nothing here; the wheel
  // gives five a notch and turns a degree.
  void OnLeftRight(int32_t steps) override { OnWheel(steps); }
  void OnPicked(const std::string& pickedName) override;
  // Left and Right in the editor: -90 and +90.
  virtual void OnRotateKey(int32_t degrees);
  virtual void OnWheel(int32_t steps);
  virtual void FollowMouse(const math::Vec2& position);
  virtual void Resort();
  virtual void Create(const std::string& content) = 0;
  virtual void SetElement(BGElement* newElement);
  virtual bool AppliesMotionLive() { return false; }
  virtual bool UsesMotion() { return false; }

  BGScene* GetScene() const;
  // Wraps a turn into 0..360 (360 itself stays).
  static float WrapDegrees(float degrees);

  BGElement* element = nullptr;
  float rotation = 0.0f;
  float layer = 1.0f;
  math::Vec2 lastPosition;
  math::Vec2 motionStart;
  math::Vec2 motionVector;
  bool enteringMotion = false;

 protected:
  // The new element at the pointer, installed and following it.
  void Attach(BGElement* made, const std::string& content);
  void ApplyRotation();
};

class DecalBrush : public ElementBrush {
 public:
  static constexpr int32_t kKindCount = 6;
  static const char* KindName(int32_t kind);

  explicit DecalBrush(editor::EditorMain* owner);
  static editor::EditorBrush* Make(editor::EditorMain& owner);

  void OnCtrl() override;
  void OnShift() override;
  void OnDrag(const math::Vec2& delta) override;
  void AdjustStrength(float delta) override;
  void Create(const std::string& content) override;
  bool AppliesMotionLive() override { return decalKind != 1; }
  bool UsesMotion() override { return decalKind >= 1 && decalKind <= 4; }

  int32_t decalKind = 0;
  bool additive = false;
};

class PartBrush : public ElementBrush {
 public:
  explicit PartBrush(editor::EditorMain* owner);
  static editor::EditorBrush* Make(editor::EditorMain& owner);

  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void OnDrag(const math::Vec2& delta) override;
  void AdjustStrength(float delta) override;
  void Create(const std::string& content) override;

 private:
  void RefreshHelp();
};

class SoftbodyBrush : public ElementBrush {
 public:
  explicit SoftbodyBrush(editor::EditorMain* owner);
  static editor::EditorBrush* Make(editor::EditorMain& owner);

  void OnShift() override;
  void OnDrag(const math::Vec2& delta) override;
  void AdjustStrength(float delta) override;
  void Create(const std::string& content) override;

  bool additive = false;
};

class BipedBrush : public ElementBrush {
 public:
  explicit BipedBrush(editor::EditorMain* owner);
  static editor::EditorBrush* Make(editor::EditorMain& owner);

  void OnCtrl() override;
  void Create(const std::string& content) override;
};

class VAnimBrush : public ElementBrush {
 public:
  explicit VAnimBrush(editor::EditorMain* owner);
  static editor::EditorBrush* Make(editor::EditorMain& owner);

  void OnCtrl() override;
  void OnDrag(const math::Vec2& delta) override;
  void AdjustStrength(float delta) override;
  void Create(const std::string& content) override;
};

}  // namespace background
