#pragma once
// The manipulator: a small handle that a minigame binds to one of its pieces
// (the rotate handle of a turnable piece). It follows its target, shows a
// normal, a hover and a pressed picture, and tells its owner when the
// pointer enters it (1), clicks it (0) and leaves it (2). It reads the live
// pointer and button of the mouse hub each tick rather than listening for
// mouse events. It is never made from a scene layer; its owner deletes it.

#include <cstdint>
#include <string>

#include "hom/play/item/hom_item.h"
#include "ui/ui_sprite.h"

namespace hom {

class HOMItemManipulator : public HOMItem {
 public:
  enum Event : int32_t { kClicked = 0, kEntered = 1, kLeft = 2 };
  using Callback = void (*)(HOMItemManipulator* handle, int32_t event, intptr_t userValue);

  explicit HOMItemManipulator(HOMRoom* room);
  ~HOMItemManipulator() override;

  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  void Tick(float dt) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool HitTest(const math::Vec2& point) override;
  std::string GetTypeName() const override { return "manipulator"; }
  // Forgets the target and the owner's callback.
  virtual void ResetHandle();

  // Binds the handle: its pictures come from the policy object; it lies
  // just in front of the target.
  void SetTarget(HOMItem* newTarget, Callback newCallback, intptr_t newUserValue);

  ui::UISprite normalSprite;
  ui::UISprite hoverSprite;
  ui::UISprite pressedSprite;
  ui::UISprite* currentSprite = &normalSprite;
  bool inside = false;
  bool pressed = false;
  HOMItem* target = nullptr;
  Callback callback = nullptr;
  intptr_t userValue = 0;

 private:
  void Tell(int32_t event);
};

}  // namespace hom
