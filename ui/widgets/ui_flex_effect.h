#pragma once
// The flex effect ("flexeffect"): a plain widget whose owner attaches a
// function run every tick and one run after the widget is drawn, so that
// code outside the UI can animate or draw an effect in the widget's place
// without a widget kind of its own.

#include <functional>
#include <string>

#include "ui/ui_widget.h"

namespace ui {

class UIFlexEffect : public UIWidget {
 public:
  // Called with the frame time; its answer is the tick's.
  using TickHook = std::function<bool(float dt)>;
  // Called with the render's force flag; its answer is the render's.
  using RenderHook = std::function<bool(bool force)>;

  explicit UIFlexEffect(std::string name = {}) : UIFlexEffect(nullptr, std::move(name)) {}
  UIFlexEffect(UIWidget* parent, std::string name) : UIWidget(parent, std::move(name)) { kind_ = kKindFlexEffect; }

  bool Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size) override;
  bool Load(const script::LuaObject& table) override;
  bool Tick(float dt) override;
  bool Render(bool force) override;

  TickHook tickHook;
  RenderHook renderHook;
};

}  // namespace ui
