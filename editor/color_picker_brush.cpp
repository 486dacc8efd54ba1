/*
 * Turns pointer positions into a hue, a saturation, a darkness and an alpha, and these into the
 * RGBA colour handed to the two virtual callbacks. Layout derives the place of every sprite and
 * marker from panelPos and those fields, so drawing and hit tests agree as long as it runs first,
 * as it does in Render, OnPress and OnRelease. SetFromColor goes the other way and has to follow
 * any direct change of r, g, b or a. Sizes are given in pixels and converted to screen fractions.
 */
#include "editor/color_picker_brush.h"

#include <algorithm>
#include <cmath>

#include "core/screen_metrics.h"
#include "editor/editor_main.h"
#include "gfx/dd_man.h"
#include "gfx/image.h"
#include "ui/fonts/font_manager.h"

namespace editor {

namespace {

constexpr float kTwoPi = 6.28f;
constexpr uint32_t kBoxColour = 0xFFFFFFFFu;

// Value of one channel at hue position t, taken round the circle: it rises from p to q over the
// first sixth, stays at q up to one half, falls back by two thirds and is p for the rest. With p =
// 0 and q = 1, t = 1/12 gives 0.5.
float Channel(float p, float q, float t) {
  if (t < 0.0f) t += 1.0f;
  if (t > 1.0f) t -= 1.0f;
  if (6.0f * t < 1.0f) return p + (q - p) * 6.0f * t;
  if (2.0f * t < 1.0f) return q;
  if (3.0f * t < 2.0f) return p + (q - p) * (0.66666f - t) * 6.0f;
  return p;
}

// The two axes scale separately, so a square in pixels has different x and y fractions but still
// looks square.
math::Vec2 Pixels(float x, float y) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  return {x * m.inverseWidth, y * m.inverseHeight};
}

// Loads the picture at its pixel size; a missing one stays invisible and is
// never hit. The game takes only textures with sides of powers of two, so a
// picture may lie in the top left corner of a larger texture: only that
// corner is shown.
void LoadSized(ui::UISprite& sprite, const char* file, float w, float h, bool mask, bool whole = false) {
  sprite.LoadNamed(file, false, mask);
  if (!sprite.HasImage()) return;
  sprite.size = Pixels(w, h);
  const Image* image = sprite.GetShownImage();
  if (whole || !image || image->GetWidth() <= 0 || image->GetHeight() <= 0) return;
  sprite.uv1 = {0.0f, 0.0f};
  // Shows only the picture's share of the texture: 195 pixels in a texture 256 wide give 0.762.
  sprite.uv2 = {std::min(1.0f, w / static_cast<float>(image->GetWidth())),
                std::min(1.0f, h / static_cast<float>(image->GetHeight()))};
}

// The right and bottom edges are outside.
bool Inside(const ui::UISprite& s, const math::Vec2& p) {
  return s.HasImage() && p.x >= s.pos.x && p.y >= s.pos.y && p.x < s.pos.x + s.size.x && p.y < s.pos.y + s.size.y;
}

}  // namespace

math::Vec4 HslToRgb(float hue, float saturation, float lightness) {
  const float l = lightness, s = saturation;
  // q is the highest channel value and p the lowest. Hue 0, saturation 1 and lightness 0.5 give q
  // = 1 and p = 0, hence pure red.
  const float q = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
  const float p = 2.0f * l - q;
  return {Channel(p, q, hue + 0.33333f), Channel(p, q, hue), Channel(p, q, hue - 0.33333f), 1.0f};
}

ColorPickerBrush::ColorPickerBrush(EditorMain& owner) : EditorBrush(&owner) {
  LoadSized(wheel, "framework/color_wheel.png", 195.0f, 195.0f, true);
  LoadSized(hueSwatch, "framework/color_current.png", 101.0f, 101.0f, false, true);
  LoadSized(square, "framework/color_mask.png", 101.0f, 101.0f, false);
  LoadSized(alphaBar, "framework/alpha_mask.png", 32.0f, 195.0f, false);
  LoadSized(current, "framework/color_current.png", 200.0f, 20.0f, false, true);
  for (ui::UISprite* marker : {&wheelMarker, &squareMarker, &alphaMarker})
    LoadSized(*marker, "framework/color_marker.png", 16.0f, 16.0f, false, true);
  // Has to come last, as centring the markers needs the sizes set by LoadSized.
  Layout();
}

ColorPickerBrush::~ColorPickerBrush() = default;

math::Vec2 ColorPickerBrush::Pointer() const { return editor ? editor->GetMousePosition() : math::Vec2(); }

void ColorPickerBrush::Layout() {
  const math::Vec2 p = panelPos;
  const math::Vec2 wheelSize = Pixels(195.0f, 195.0f), squareSize = Pixels(101.0f, 101.0f);
  const math::Vec2 ten = Pixels(10.0f, 10.0f);
  wheel.pos = p;
  square.pos = p + (wheelSize - squareSize) * 0.5f;
  hueSwatch.pos = square.pos;
  alphaBar.pos = {p.x + wheelSize.x + ten.y, p.y};
  current.pos = {p.x, p.y + wheelSize.y + ten.y};
  // The swatch behind the square shows the bare hue, at full saturation and half lightness.
  const math::Vec4 pure = HslToRgb(hue, 1.0f, 0.5f);
  hueSwatch.colour = math::PackColor(pure.x, pure.y, pure.z, 1.0f);
  current.colour = math::PackColor(r, g, b, a);
  // The indicators are centred on their points.
  const math::Vec2 centre = p + wheelSize * 0.5f;
  const float angle = hue * 360.0f * 3.14159265f / 180.0f;
  const math::Vec2 radius = Pixels(kIndicatorRadius, kIndicatorRadius);
  // Hue 0 is at the top and grows clockwise, so 0.25 lies at the right. OnPress reads the angle by
  // the same convention.
  const math::Vec2 onWheel(centre.x + std::sin(angle) * radius.x, centre.y - std::cos(angle) * radius.y);
  const math::Vec2 onSquare(square.pos.x + saturation * squareSize.x, square.pos.y + darkness * squareSize.y);
  const math::Vec2 onBar(alphaBar.pos.x + Pixels(32.0f, 0.0f).x * 0.5f, alphaBar.pos.y + alphaPos * Pixels(0.0f, 195.0f).y);
  wheelMarker.pos = onWheel - wheelMarker.size * 0.5f;
  squareMarker.pos = onSquare - squareMarker.size * 0.5f;
  alphaMarker.pos = onBar - alphaMarker.size * 0.5f;
}

void ColorPickerBrush::Render(const math::Vec2& /*viewOffset*/, float /*viewScale*/) {
  Layout();
  // The order matters: the square is drawn over the hue swatch, which has the same position.
  for (ui::UISprite* s : {&wheel, &hueSwatch, &square, &alphaBar, &current}) s->Draw();
  for (ui::UISprite* s : {&wheelMarker, &squareMarker, &alphaMarker}) s->DrawRotatedAboutCentre();
  dd::DdMan::Instance().AddBox2D(alphaBar.pos, alphaBar.pos + Pixels(32.0f, 195.0f), kBoxColour);
  if (ShowsPickHint()) FontManager::Printf(current.pos, "Click to select");
}

void ColorPickerBrush::OnPress() {
  Layout();
  const math::Vec2 pt = Pointer();
  // A control is hit-tested only while mode is kNone; after that it keeps the drag, and the clamps
  // hold its value in range when the pointer leaves it. The square is tested before the wheel that
  // surrounds it.
  if (mode == kAlpha || (mode == kNone && Inside(alphaBar, pt))) {
    mode = kAlpha;
    alphaPos = std::clamp((pt.y - alphaBar.pos.y) / Pixels(0.0f, 195.0f).y, 0.0f, 1.0f);
    a = alphaPos;
  } else if (mode == kSquare || (mode == kNone && Inside(square, pt))) {
    mode = kSquare;
    const math::Vec2 size = Pixels(101.0f, 101.0f);
    saturation = std::clamp((pt.x - square.pos.x) / size.x, 0.0f, 1.0f);
    darkness = std::clamp((pt.y - square.pos.y) / size.y, 0.0f, 1.0f);
  } else if (mode == kWheel || (mode == kNone && wheel.HasImage() && wheel.MaskHitTest(pt))) {
    mode = kWheel;
    const math::Vec2 c = square.pos + Pixels(101.0f, 101.0f) * 0.5f;
    // The arguments are swapped from the usual order to measure from the top: a pointer to the
    // right gives about 0.25, one to the left about -0.25, which becomes 0.75.
    hue = std::atan2(pt.x - c.x, c.y - pt.y) / kTwoPi;
    if (hue < 0.0f) hue += 1.0f;
  }
  // Runs even when no control was hit, so r, g and b are rebuilt from the hue fields on every
  // press; these have to match the colour beforehand.
  const math::Vec4 rgb = HslToRgb(hue, saturation, 1.0f - darkness);
  r = rgb.x;
  g = rgb.y;
  b = rgb.z;
  OnColorChanged(r, g, b, a);
}

void ColorPickerBrush::OnRelease() {
  Layout();
  // The mode is not consulted, so a drag begun on another control and ended over the swatch picks
  // as well.
  if (Inside(current, Pointer())) OnColorPicked(r, g, b, a);
  mode = kNone;
}

void ColorPickerBrush::SetFromColor() {
  alphaPos = a;
  const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
  const float d = mx - mn;
  const float l = (mx + mn) * 0.5f;
  // A near grey has no usable hue, and the divisions by d below need a clear difference.
  if (std::fabs(d) <= 0.01f) {
    hue = saturation = 0.0f;
  } else {
    saturation = l < 0.5f ? d / (mx + mn) : d / (2.0f - mx - mn);
    float numerator = 0.0f;
    // The highest channel chooses the third of the circle. For (1, 0, 0.5) the numerator is -0.5,
    // so the hue is -0.083 and wraps to 0.917.
    if (std::fabs(mx - r) < 0.01f) numerator = (g - b) / d;
    else if (std::fabs(mx - g) < 0.01f) numerator = (b - r) / d + 2.0f;
    else if (std::fabs(mx - b) < 0.01f) numerator = (r - g) / d + 4.0f;
    hue = numerator / 6.0f;
    if (hue < 0.0f) hue += 1.0f;
  }
  darkness = 1.0f - l;
}

}  // namespace editor
