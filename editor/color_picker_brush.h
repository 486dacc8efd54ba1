#pragma once
// editor::ColorPickerBrush: a colour wheel for the hue with a saturation
// and lightness square inside it, an alpha bar and a swatch of the current
// colour. Dragging on a control changes the colour (the control first
// pressed stays in charge until the button goes up) and reports it through
// OnColorChanged; a release over the swatch picks it (OnColorPicked).
// Derived brushes apply the colour.

#include <cstdint>

#include "core/vec.h"
#include "editor/editor_brush.h"
#include "ui/ui_sprite.h"

namespace editor {

// HSL (each 0..1) to RGB, with the constants 0.33333 and 0.66666.
math::Vec4 HslToRgb(float hue, float saturation, float lightness);

class ColorPickerBrush : public EditorBrush {
 public:
  enum Mode : int32_t { kWheel = 0, kSquare = 1, kAlpha = 2, kNone = 3 };
  static constexpr float kIndicatorRadius = 87.0f;  // pixels

  explicit ColorPickerBrush(EditorMain& owner);
  ~ColorPickerBrush() override;

  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void OnPress() override;
  void OnRelease() override;
  bool IsContinuous() override { return true; }
  virtual void OnColorPicked(float /*r*/, float /*g*/, float /*b*/, float /*a*/) {}
  virtual void OnColorChanged(float /*r*/, float /*g*/, float /*b*/, float /*a*/) {}
  virtual bool ShowsPickHint() { return true; }

  // Hue, saturation, darkness and alpha position from the colour fields.
  void SetFromColor();
  // The controls placed at the panel position (every Render does it).
  void Layout();

  int32_t mode = kNone;
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  float hue = 0.0f;
  float alphaPos = 1.0f;
  float saturation = 0.0f;
  float darkness = 0.0f;
  math::Vec2 panelPos{0.15f, 0.2f};
  ui::UISprite wheel, hueSwatch, square, alphaBar, current, wheelMarker, squareMarker, alphaMarker;

 private:
  // The pointer, in screen fractions.
  math::Vec2 Pointer() const;
};

}  // namespace editor
