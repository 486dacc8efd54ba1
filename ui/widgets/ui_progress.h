#pragma once
// Minimal stand-in of the progress bar ("progress"): a widget of the progress
// kind that keeps its value, so that the loading screen can find it by name
// and set it. It draws as a plain widget; the widget kinds replace the body.

#include "ui/ui_widget.h"

namespace ui {

class UIProgress : public UIWidget {
 public:
  explicit UIProgress(std::string name = {}) : UIProgress(nullptr, std::move(name)) {}
  UIProgress(UIWidget* parent, std::string name) : UIWidget(parent, std::move(name)) { kind_ = kKindProgress; }

  // Clamped to 0..1.
  void SetProgress(float value) { progress_ = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
  float GetProgress() const { return progress_; }
  UIWidget* CreateInstance() override {
    auto* w = new UIProgress(parent_, MakeCloneName());
    CopyBase(this, w);
    w->progress_ = progress_;
    return w;
  }

 private:
  float progress_ = 0.0f;
};

}  // namespace ui
