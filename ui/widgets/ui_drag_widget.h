#pragma once
// The drag widget ("drag"): a handle. Pressing the left button on it and
// moving the pointer moves its target (its parent, or itself when it sits
// directly in its panel) across the screen until the button is released,
// kept on screen, optionally bringing its panel to the front and running
// console lines when the drag starts and ends. It drags by itself from the
// mouse hub's pointer each frame, so the widget base's drag and drop is
// off for it. At most one drag runs at a time.

#include <string>

#include "ui/ui_widget.h"

namespace ui {

class UIDragWidget : public UIWidget {
 public:
  explicit UIDragWidget(std::string name = {}) : UIDragWidget(nullptr, std::move(name)) {}
  UIDragWidget(UIWidget* parent, std::string name);
  ~UIDragWidget() override;

  // The target being dragged, or null; the pointer minus the target's
  // position at the press.
  static UIWidget* GetCurrentDrag();
  static const math::Vec2& GetGrabOffset();
  // Ends any drag without its script (tests, a reload).
  static void ClearCurrentDrag();

  UIWidget* GetDragRoot() const { return root_; }
  UIWidget* GetDragTarget() const { return target_; }
  bool IsResolved() const { return !unresolved_; }
  const std::string& GetStartDragScript() const { return startScript_; }
  const std::string& GetEndDragScript() const { return endScript_; }
  bool DoesNotPushToFront() const { return doNotPushToFront_; }

  bool Load(const script::LuaObject& table) override;
  bool WriteOwn(WriteLua& w) override;
  bool Tick(float dt) override;
  bool OnMouseDown(const math::Vec2& position, int32_t button) override;
  UIWidget* CreateInstance() override;

 private:
  UIWidget* root_ = nullptr;
  UIWidget* target_ = nullptr;
  std::string startScript_;
  std::string endScript_;
  bool doNotPushToFront_ = false;
  bool unresolved_ = true;
};

}  // namespace ui
