#pragma once
// What the lists and the code panels ask of widget kinds built beside them:
// the value of a scroll bar (the slider kinds, a fraction 0..1), a slider's
// thumb image and the checked flag of a check box. The answers default to
// the toolkit's own slider and check box; tests install small fakes
// (SetKindAccess) to watch the calls. A widget of another kind reads 0 and
// ignores what is set on it.

#include <string>

namespace ui {

class UIWidget;

struct KindAccess {
  float (*getSliderValue)(const UIWidget* slider) = nullptr;
  void (*setSliderValue)(UIWidget* slider, float value) = nullptr;
  void (*setChecked)(UIWidget* checkBox, bool checked) = nullptr;
  void (*setSliderIcon)(UIWidget* slider, const std::string& image) = nullptr;
};

// Replaces the answers; a default-made record brings the toolkit's own back.
void SetKindAccess(const KindAccess& access);
const KindAccess& GetKindAccess();

// 0 without an answer or a widget.
float GetSliderValue(const UIWidget* slider);
// The value clamped to 0..1, as the slider's own SetValue does.
void SetSliderValue(UIWidget* slider, float value);
void SetCheckBoxChecked(UIWidget* checkBox, bool checked);
// The image of a slider's thumb.
void SetSliderIcon(UIWidget* slider, const std::string& image);

}  // namespace ui
