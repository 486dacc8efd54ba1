#pragma once
// ui::UIBipedWidget ("biped"): shows a bone-sprite animation inside a panel,
// anchored to the widget's bottom edge (or centred), over the widget's own
// images. It plugs into the UI manager's factory (RegisterAnimWidgetKinds).

#include <string>

#include "anim/biped_instance.h"
#include "ui/ui_widget.h"

namespace ui {

class UIBipedWidget : public UIWidget {
 public:
  explicit UIBipedWidget(std::string name = {});
  UIBipedWidget(UIWidget* parent, std::string name);
  ~UIBipedWidget() override;

  bool Load(const script::LuaObject& table) override;
  bool WriteOwn(WriteLua& w) override;
  bool Tick(float dt) override;
  bool Render(bool force) override;
  UIWidget* CreateInstance() override;

  void SetBiped(const std::string& name);
  bones::BipedInstance& GetInstance() { return instance_; }
  bool IsLayoutDirty() const { return layoutDirty_; }
  void Layout();

  math::Vec2 offset;
  float bipedScale = 1.0f;
  bool centre = false;

 private:
  // The figure's width and height at scale 1: the larger of its pose bounds
  // and its frame on each axis.
  math::Vec2 FigureSize();

  bones::BipedInstance instance_;
  bool layoutDirty_ = true;
  math::Vec2 laidPos_;
  math::Vec2 laidSize_;
};

}  // namespace ui
