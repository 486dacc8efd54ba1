/*
 * Draws a picture in the colour that the mixer averages from its entries. SetImage chooses between
 * one tinted picture and four layers, and UsedLayers then limits loading, ticking, placing and
 * drawing to that form. Draw asks the mixer for its colour each time, but the average is
 * recomputed only after a change. Hit tests look at the background layer alone.
 */
#include "hom/play/item/hom_item_colormix.h"

#include <algorithm>

#include "core/string_util.h"
#include "hom/play/item/hom_item_room.h"

namespace hom {

namespace {

// The layer's picture: the suffix goes before a file's extension, so that
// "mix.png" gives "mix_bg.png" as "mix" gives "mix_bg".
std::string WithSuffix(const std::string& name, const char* suffix) {
  const size_t dot = name.find_last_of('.');
  const size_t slash = name.find_last_of('/');
  // A dot before the last slash belongs to a folder: "v1.2/mix" becomes "v1.2/mix_bg".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + suffix;
  return name.substr(0, dot) + suffix + name.substr(dot);
}

}  // namespace

const math::Vec4& HOMColorMixer::GetMixed() {
  // Code that edits entries or base directly must set the flag itself, or the old mix is returned.
  if (!changed) return mixed;
  changed = false;
  if (entries.empty()) {
    mixed = base;
    return mixed;
  }
  math::Vec4 sum(0.0f, 0.0f, 0.0f, 0.0f);
  for (const Entry& e : entries) sum = sum + e.color;
  // Red (1, 0, 0, 1) and blue (0, 0, 1, 1) mix to (0.5, 0, 0.5, 1). The empty case has returned
  // above, so the divisor is at least 1.
  const float share = 1.0f / static_cast<float>(entries.size());
  const auto clamp = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  mixed = math::Vec4(clamp(sum.x * share), clamp(sum.y * share), clamp(sum.z * share), clamp(sum.w * share));
  return mixed;
}

HOMItemColorMix::HOMItemColorMix(HOMRoom* room) : HOMItem(room) {}

HOMItemColorMix::~HOMItemColorMix() {
  for (ui::UISprite& layer : layers) layer.Release();
}

void HOMItemColorMix::Init(const std::string& name, const std::string& image, int32_t x, int32_t y,
                           int32_t width, int32_t height, int32_t layer, const std::string& param) {
  HOMItem::Init(name, image, x, y, width, height, layer, param);
  SetImage(!param.empty() ? param : !image.empty() ? image : Name);
}

void HOMItemColorMix::SetImage(const std::string& text) {
  std::string name, param;
  util::SplitBracket(text, name, param, '[', ']');
  HOMItem::SetImage(name);
  // Only the presence of bracket text counts: "mix" loads one picture, while "mix[x]" loads
  // "mix_bg", "mix_b", "mix_g" and "mix_r". The suffixes must stay in the order of the Layer enum.
  single = param.empty();
  static const char* const kSuffixes[kLayerCount] = {"_bg", "_b", "_g", "_r"};
  // All four are released, since a change from the layered to the single form would otherwise
  // leave three pictures loaded.
  for (int32_t i = 0; i < kLayerCount; ++i) layers[i].Release();
  for (int32_t i = 0; i < UsedLayers(); ++i) {
    const std::string picture = single ? name : WithSuffix(name, kSuffixes[i]);
    layers[i].Load(ResolveImagePath(picture), {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    layers[i].pos = Position;
    layers[i].size = Size;
  }
}

void HOMItemColorMix::Tick(float dt) {
  // A pause stops the pictures' animation, but the base item still ticks.
  if (!Paused)
    for (int32_t i = 0; i < UsedLayers(); ++i) layers[i].Tick(dt);
  HOMItem::Tick(dt);
}

void HOMItemColorMix::PreDraw(const math::Vec2& offset, float zoom) {
  for (int32_t i = 0; i < UsedLayers(); ++i) {
    layers[i].pos = (Position - offset) * zoom;
    layers[i].size = Size * zoom * Scale;
  }
}

void HOMItemColorMix::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  const math::Vec4& m = mixer.GetMixed();
  const float r = Color.x * m.x, g = Color.y * m.y, b = Color.z * m.z;
  const float a = Alpha * Color.w * m.w;
  // With a white item at full alpha, the mix (0.5, 0, 0.5, 1) tints the background and gives blue
  // and red half strength and green none. The colour layers stay white, as their strength lies in
  // the alpha.
  const uint32_t colours[kLayerCount] = {math::PackColor(r, g, b, a), math::PackColor(1.0f, 1.0f, 1.0f, b * a),
                                         math::PackColor(1.0f, 1.0f, 1.0f, g * a), math::PackColor(1.0f, 1.0f, 1.0f, r * a)};
  for (int32_t i = 0; i < UsedLayers(); ++i) {
    layers[i].angle = Rotation;
    DrawImage(layers[i], drawPos, Size, Rotation, Scale, colours[i], i != kBackground, offset, zoom, HasPivot);
  }
}

bool HOMItemColorMix::HitTest(const math::Vec2& point) {
  if (!HOMItem::HitTest(point)) return false;
  // A hotspot already defines the shape, so the base test's answer stands.
  if (HasHotspot()) return true;
  ui::UISprite& background = layers[kBackground];
  if (!background.HasImage()) return false;
  const bool rotated = background.IsRotated();
  const math::Vec2 placed = background.pos;
  if (rotated) {
    // Only the turned test rebuilds a mask the device lost.
    if (background.mask) background.RebuildMask();
    // The turned test takes the position as the picture's centre; the corner is put back
    // afterwards.
    background.pos = background.pos + background.size * 0.5f;
  }
  const bool hit = background.mask ? background.HitTest(point, rotated, GetClickTolerance())
                                   : background.HitTestBounds(point, rotated, 0.0f);
  background.pos = placed;
  return hit;
}

void HOMItemColorMix::SetActive(bool active) {
  ui::UISprite& background = layers[kBackground];
  // The mask is built on activation, if a picture is loaded; without one HitTest falls back to the
  // picture's bounds.
  if (active && background.HasImage() && !background.mask) background.BuildMask();
  HOMItem::SetActive(active);
}

}  // namespace hom
