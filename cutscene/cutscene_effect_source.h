#pragma once
// The cutscene effects as the UI toolkit's widgets see them: a panel's
// intro and exit ("uianim") and the video widget's clips ("video") are
// taken from the effect cache and given back to it through this source,
// which the engine installs at start-up.

#include <string>
#include <string_view>

#include "ui/widgets/ui_effects.h"

namespace cutscene {

class VFXEntry;

class CutsceneEffectSource : public ui::UIEffectSource {
 public:
  static CutsceneEffectSource& Instance();

  ui::UIEffect* Acquire(std::string_view type, const std::string& name) override;
  void Release(ui::UIEffect* effect) override;
  bool GetHidePanel() const override;
  void SetHidePanel(bool on) override;

  // The effect a widget holds.
  static VFXEntry* EntryOf(ui::UIEffect* effect);
};

}  // namespace cutscene
