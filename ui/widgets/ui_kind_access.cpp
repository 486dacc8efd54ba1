#include "ui/widgets/ui_kind_access.h"

#include <algorithm>

namespace ui {

namespace {
KindAccess g_access;
}  // namespace

void SetKindAccess(const KindAccess& access) { g_access = access; }

const KindAccess& GetKindAccess() { return g_access; }

float GetSliderValue(const UIWidget* slider) {
  if (!slider || !g_access.getSliderValue) return 0.0f;
  return g_access.getSliderValue(slider);
}

void SetSliderValue(UIWidget* slider, float value) {
  if (!slider || !g_access.setSliderValue) return;
  g_access.setSliderValue(slider, std::clamp(value, 0.0f, 1.0f));
}

void SetCheckBoxChecked(UIWidget* checkBox, bool checked) {
  if (checkBox && g_access.setChecked) g_access.setChecked(checkBox, checked);
}

void SetSliderIcon(UIWidget* slider, const std::string& image) {
  if (slider && g_access.setSliderIcon) g_access.setSliderIcon(slider, image);
}

}  // namespace ui
