#pragma once
// ui::UIPart2DWidget ("part2d"): a widget that owns one 2-D particle system
// loaded from a particle file, lets it emit over the widget's rectangle
// every tick and draws it in the widget's place in the drawing order or,
// with ForceOnTop, above the whole panel. It plugs into the UI manager's
// factory (RegisterAnimWidgetKinds).

#include <cstdint>
#include <memory>
#include <string>

#include "ui/ui_widget.h"

namespace part2d {
class Part2DSystem;
}

namespace ui {

class UIPart2DWidget : public UIWidget {
 public:
  explicit UIPart2DWidget(std::string name = {});
  UIPart2DWidget(UIWidget* parent, std::string name);
  ~UIPart2DWidget() override;

  bool Load(const script::LuaObject& table) override;
  bool WriteOwn(WriteLua& w) override;
  bool Tick(float dt) override;
  bool Render(bool force) override;
  void RenderHighlight() override;
  UIWidget* CreateInstance() override;

  void SetParticleFile(const std::string& name);
  void Prewarm(int32_t count);
  void ResetParticles();
  part2d::Part2DSystem* GetSystem() const { return system_.get(); }
  bool IsForceOnTop() const { return forceOnTop_; }

  // While set the system moves its particles but emits none.
  bool emissionStopped = false;

 private:
  void DrawSystem();

  std::unique_ptr<part2d::Part2DSystem> system_;
  bool forceOnTop_ = false;
};

class UIBipedWidget;

// Registers "part2d" and "biped" with the UI manager's factory.
void RegisterAnimWidgetKinds();

}  // namespace ui
