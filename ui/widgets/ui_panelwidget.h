#pragma once
// ui::UIPanelWidget ("panel"): a pure container that draws only its
// children. Showing it can play an intro effect ("uianim") and hiding it an
// exit effect, optionally over a full-screen background image that fades
// with the effect.

#include <cstdint>
#include <string>

#include "ui/ui_widget.h"

namespace ui {

class UIEffect;

class UIPanelWidget : public UIWidget {
 public:
  enum Mode : int32_t { kIntro = 0, kExit = 1, kNone = 2 };

  explicit UIPanelWidget(std::string name = {});
  UIPanelWidget(UIWidget* parent, std::string name);
  ~UIPanelWidget() override;

  bool Load(const script::LuaObject& table) override;
  bool WriteOwn(WriteLua& w) override;
  bool Tick(float dt) override;
  bool Render(bool force) override;
  void RenderHighlight() override {}
  void Show() override;
  void Hide() override;
  bool HasMovers() const override;
  UIWidget* CreateInstance() override;

  void PlayAnim(const std::string& name, int32_t mode);
  void StopAnim();
  bool IsAnimating() const { return anim_ != nullptr; }
  int32_t GetMode() const { return mode_; }
  const std::string& GetIntroAnim() const { return introAnim_; }
  const std::string& GetExitAnim() const { return exitAnim_; }

 private:
  void Finish();
  void DrawAnim();

  UIEffect* anim_ = nullptr;
  int32_t mode_ = kNone;
  std::string introAnim_;
  std::string exitAnim_;
  std::string backgroundName_;
};

}  // namespace ui
