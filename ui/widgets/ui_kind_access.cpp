/*
 * Sends slider and check box requests through one shared table of function pointers, g_access,
 * which starts with the toolkit's own answers. The free functions test both the widget and the
 * table entry before calling, so an installed table may leave entries null. The built-in answers
 * find the kind with dynamic_cast, which yields null for other widgets.
 */
#include "ui/widgets/ui_kind_access.h"

#include <algorithm>

#include "ui/widgets/ui_checkbox.h"
#include "ui/widgets/ui_slider.h"

namespace ui {

namespace {

KindAccess Builtin() {
  KindAccess a;
  a.getSliderValue = [](const UIWidget* w) {
    const auto* s = dynamic_cast<const UISliderBase*>(w);
    return s ? s->GetValue() : 0.0f;
  };
  a.setSliderValue = [](UIWidget* w, float value) {
    if (auto* s = dynamic_cast<UISliderBase*>(w)) s->SetValue(value);
  };
  a.setChecked = [](UIWidget* w, bool checked) {
    if (auto* c = dynamic_cast<UICheckBox*>(w)) c->SetChecked(checked);
  };
  a.setSliderIcon = [](UIWidget* w, const std::string& image) {
    if (auto* s = dynamic_cast<UISliderBase*>(w)) s->SetIcon(image);
  };
  return a;
}

KindAccess g_access = Builtin();

}  // namespace

void SetKindAccess(const KindAccess& access) {
  // A record with just some entries set is installed as it stands: its null entries read 0 or do
  // nothing instead of falling back to Builtin().
  const bool empty = !access.getSliderValue && !access.setSliderValue && !access.setChecked && !access.setSliderIcon;
  g_access = empty ? Builtin() : access;
}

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
