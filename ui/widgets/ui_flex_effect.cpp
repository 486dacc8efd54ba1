/*
 * Runs the base widget's step first and then the attached hook, whose answer becomes the result;
 * without a hook the answer is true, and a render that fails the render test never reaches its
 * hook.
 */
#include "ui/widgets/ui_flex_effect.h"

#include "ui/widgets/ui_kind_util.h"

namespace ui {

bool UIFlexEffect::Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size) {
  UIWidget::Setup(name, position, size);
  return true;
}

bool UIFlexEffect::Load(const script::LuaObject& t) {
  UIWidget::Load(t);
  return true;
}

bool UIFlexEffect::Tick(float dt) {
  UIWidget::Tick(dt);
  return tickHook ? tickHook(dt) : true;
}

bool UIFlexEffect::Render(bool force) {
  UIWidget::Render(force);
  if (!PassesRenderTest(*this, force)) return false;
  return renderHook ? renderHook(force) : true;
}

}  // namespace ui
