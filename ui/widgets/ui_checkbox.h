#pragma once
// The check box ("checkbox"): one of two images, toggled by a release of the
// pointer over it, which it reports as its "lmb_release" event. Settings
// screens and popups read and set its state.

#include <string>

#include "ui/ui_widget.h"

namespace ui {

class UICheckBox : public UIWidget {
 public:
  static constexpr int32_t kSlotChecked = 7;
  static constexpr int32_t kSlotUnchecked = 8;

  explicit UICheckBox(std::string name = {}) : UICheckBox(nullptr, std::move(name)) {}
  UICheckBox(UIWidget* parent, std::string name);

  // Stores the state without an event or a sound.
  void SetChecked(bool checked) { checked_ = checked; }
  bool IsChecked() const { return checked_; }

  bool Load(const script::LuaObject& table) override;
  bool WriteOwn(WriteLua& w) override;
  bool Tick(float dt) override;
  bool Render(bool force) override;
  bool OnMouseUp(const math::Vec2& position, int32_t button) override;
  bool OnPointerUp(const math::Vec2& position, int32_t pointer) override;
  UIWidget* CreateInstance() override;

 private:
  bool Release(const math::Vec2& position, int32_t index, bool pointer);

  bool checked_ = false;
};

}  // namespace ui
