#pragma once
// The skins of the editors' code-built brush panels.

#include <string>

#include "core/screen_metrics.h"
#include "core/vec.h"
#include "ui/widgets/ui_code_panel.h"

namespace editor {

// The snow-layer editor's panel: cells of 150 x 20 pixels and the dark
// slider knob.
class SnowBrushPanel : public ui::UIBrushCodePanel {
 public:
  math::Vec2 GetItemSize() const override {
    const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
    return {150.0f * m.inverseWidth, 20.0f * m.inverseHeight};
  }
  std::string GetSliderIcon() const override { return "framework/dark.png"; }
};

}  // namespace editor
