#pragma once
// The movers the popups and their animations queue on a panel: a move from
// one place to another, an alpha cross-fade, a change of the normal image,
// a particle effect run over the panel for a time, and a hide. Each is a
// ui::UIMover, so a panel runs them one after another.

#include <string>

#include "core/vec.h"
#include "ui/ui_mover.h"

namespace part2d {
class Part2DSystem;
}

namespace gameflow {

// Moves the widget's absolute position from one place to another.
class PopupMoveMover : public ui::UIMover {
 public:
  PopupMoveMover(ui::UIWidget* target, float delay, float duration, const math::Vec2& from, const math::Vec2& to);
  void Apply(float dt) override;
  void OnEnd() override;
  const math::Vec2& GetFrom() const { return from_; }
  const math::Vec2& GetTo() const { return to_; }

 private:
  math::Vec2 from_;
  math::Vec2 to_;
};

// Fades the widget's colour alpha from one value to another.
class PopupFadeMover : public ui::UIMover {
 public:
  PopupFadeMover(ui::UIWidget* target, float delay, float duration, float from, float to);
  void Apply(float dt) override;
  void OnEnd() override;
  float GetFrom() const { return from_; }
  float GetTo() const { return to_; }

 private:
  void SetAlpha(float alpha);
  float from_;
  float to_;
};

// Sets the widget's normal-state image when it is reached.
class PopupImageMover : public ui::UIMover {
 public:
  PopupImageMover(ui::UIWidget* target, float delay, const std::string& image);
  void Apply(float /*dt*/) override {}
  void OnEnd() override;
  const std::string& GetImage() const { return image_; }

 private:
  std::string image_;
};

// Hides the widget when it is reached.
class PopupHideMover : public ui::UIMover {
 public:
  PopupHideMover(ui::UIWidget* target, float delay);
  void Apply(float /*dt*/) override {}
  void OnEnd() override;
};

// Runs a particle file over the widget's rectangle for the duration.
class PopupParticleMover : public ui::UIMover {
 public:
  PopupParticleMover(ui::UIWidget* target, const std::string& file, float delay, float duration);
  ~PopupParticleMover() override;
  void Apply(float dt) override;
  void RenderAfter() override;
  // Only a placement: the panel stays usable while its sparks fly.
  bool BlocksInput() override { return false; }
  const std::string& GetFile() const { return file_; }

 private:
  std::string file_;
  part2d::Part2DSystem* system_ = nullptr;
  bool tried_ = false;
};

}  // namespace gameflow
