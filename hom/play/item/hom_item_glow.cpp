/*
 * Builds highlight effects from text such as glow[0.5] and works out the tinting ones frame by
 * frame. The factory looks the name up, stores name and parameter on the new effect and then runs
 * its Init. From then on Update moves an intensity between 0 and 1, GetHighlightColor turns it
 * into the alpha of a packed colour, and the spectral kinds also redraw the item's body at the
 * opposite alpha. The active flag tells whether an effect still shows, which for fading kinds
 * outlasts the moment they are switched off.
 */
#include "hom/play/item/hom_item_glow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/string_util.h"
#include "core/timer.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_selection_fx.h"

namespace hom {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The item drawn at another alpha, which is put back afterwards.
void DrawFaded(HOMItem* item, float alpha, const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  if (!item) return;
  const float old = item->Alpha;
  // Alpha is a field of the item itself, so it is swapped just for this one call; this replaces
  // the item's own alpha rather than scaling it.
  item->Alpha = alpha;
  item->Draw(drawPos, offset, zoom);
  item->Alpha = old;
}

}  // namespace

namespace {

template <class T>
HOMItemGlow* Make(HOMItem* item) {
  return new T(item);
}
template <int kTenthsPerSecond>
HOMItemGlow* MakeHighlight(HOMItem* item) {
  // The speed travels as a whole number of tenths because it is a template argument: 40 gives 4.0
  // per second, a full fade in a quarter of a second, and 200 gives 20.0, a fade in 0.05 seconds.
  return new HOMItemHighlight(item, static_cast<float>(kTenthsPerSecond) / 10.0f);
}
template <class T, int kKind>
HOMItemGlow* MakeColoured(HOMItem* item) {
  return new T(item, kKind);
}
template <bool kInside>
HOMItemGlow* MakeParticles(HOMItem* item) {
  return new HOMItemGlowPart2D(item, kInside);
}

}  // namespace

// ---- the registry

HOMItemGlowFactory::HOMItemGlowFactory() {
  // Create falls back on this entry for empty and unknown names, so it has to stay registered.
  Register("default", &Make<HOMItemGlowFX>);
  Register("glow", &Make<HOMItemGlowFX>);
  Register("highlight", &MakeHighlight<40>);
  Register("highlight_s", &MakeHighlight<20>);
  Register("highlight_f", &MakeHighlight<200>);
  // The number becomes colorKind, the case picked in HOMItemColorize::GetHighlightColor. The
  // spectral names share that switch, and their 0 lands in its default branch, white.
  Register("colorize_r", &MakeColoured<HOMItemColorize, 1>);
  Register("colorize_g", &MakeColoured<HOMItemColorize, 2>);
  Register("colorize_b", &MakeColoured<HOMItemColorize, 3>);
  Register("colorize_r2", &MakeColoured<HOMItemColorize, 4>);
  Register("colorize_g2", &MakeColoured<HOMItemColorize, 5>);
  Register("colorize_y", &MakeColoured<HOMItemColorize, 6>);
  Register("spectral", &MakeColoured<HOMItemSpectral, 0>);
  Register("spectral_r", &MakeColoured<HOMItemSpectral, 1>);
  Register("spectral_g", &MakeColoured<HOMItemSpectral, 2>);
  Register("spectral_b", &MakeColoured<HOMItemSpectral, 3>);
  Register("float", &Make<HOMItemFloat>);
  Register("sprite", &Make<HOMItemSelectionSprite>);
  Register("postcat", &Make<HOMItemSelectionSpritePostcat>);
  Register("animate", &Make<HOMItemSelectionAnim>);
  Register("throb", &Make<HOMItemThrob>);
  Register("partfx", &MakeParticles<false>);
  Register("partfx_in", &MakeParticles<true>);
  // These numbers index the colour table in HOMItemSpectralGlow instead, so 4 means cyan here but
  // a soft red for the colorize names.
  Register("spec_glow", &MakeColoured<HOMItemSpectralGlow, 0>);
  Register("spec_glow_r", &MakeColoured<HOMItemSpectralGlow, 1>);
  Register("spec_glow_g", &MakeColoured<HOMItemSpectralGlow, 2>);
  Register("spec_glow_b", &MakeColoured<HOMItemSpectralGlow, 3>);
  Register("spec_glow_c", &MakeColoured<HOMItemSpectralGlow, 4>);
  Register("spec_glow_m", &MakeColoured<HOMItemSpectralGlow, 5>);
  Register("spec_glow_y", &MakeColoured<HOMItemSpectralGlow, 6>);
  Register("outline", &Make<HOMItemOutline>);
  Register("button", &Make<HOMItemButton>);
  Register("bobbing", &Make<HOMItemBobbing>);
  Register("video", &Make<HOMItemSelectionVideo>);
  Register("jiggle_click", &Make<HOMItemJiggle>);
  AddOrReplace("none", &Make<HOMItemGlowNone>, false);
}

HOMItemGlowFactory& HOMItemGlowFactory::Instance() {
  static HOMItemGlowFactory factory;
  return factory;
}

HOMItemGlow* HOMItemGlowFactory::Create(const std::string& spec, HOMItem* item) const {
  std::string name, param;
  // "glow[0.5]" splits into the name "glow" and the parameter "0.5".
  util::SplitBracket(spec, name, param, '[', ']');
  HOMItemGlow* glow = nullptr;
  if (!name.empty()) glow = num::MetaFactory1<HOMItemGlow, HOMItem*>::Create(name, item);
  if (glow) {
    // The effect carries the name as the registry spells it, not as the layer text wrote it.
    if (const MetaData* record = Find(name)) glow->name = record->name;
    glow->param = param;
  } else {
    // The parameter is dropped on this path: an unknown name with [0.5] gives a default effect at
    // full strength, since its param stays empty.
    glow = num::MetaFactory1<HOMItemGlow, HOMItem*>::Create("default", item);
    if (!glow) return nullptr;
    glow->name = "default";
  }
  // Init has to come after name and param are set, because HOMItemGlowFX reads its strength from
  // param there.
  glow->Init();
  return glow;
}

// ---- "default" and "glow"

void HOMItemGlowFX::Init() {
  // A parameter that is no number reads as 0: no highlight colour.
  strength = param.empty() ? 1.0f : static_cast<float>(std::atof(param.c_str()));
}

void HOMItemGlowFX::SwitchOn() {
  // SwitchOff does nothing for this kind; the effect ends when Update has worn the intensity down.
  active = true;
  intensity = 0.0f;
}

void HOMItemGlowFX::OnHighlightedFrame() {
  // Rises at 2 * 10 = 20 per second against the fall of 10 in Update, so a highlighted item gains
  // a net 10 per second and is full after about 0.1 seconds.
  intensity = Clamp01(intensity + riseFactor * fadeSpeed * util::Timer::Instance().GetFrameDelta());
}

void HOMItemGlowFX::Update(float dt) {
  // At intensity 0 the block is skipped, so an effect just switched on is not ended before its
  // first highlighted frame. Later it ends when a step goes below zero, unless the item is forced
  // to glow.
  if (active && intensity > 0.0f) {
    intensity -= fadeSpeed * dt;
    active = intensity >= 0.0f || (item && item->ForcedGlow);
  }
  intensity = Clamp01(intensity);
}

uint32_t HOMItemGlowFX::GetHighlightColor() {
  intensity = Clamp01(intensity);
  // The pulse swings between 0.75 and 1.25. At full intensity the clamp cuts the upper half, so
  // alpha dips to 0.75 and rests at 1; strength is applied after the clamp, which makes glow[0.5]
  // move between 0.375 and 0.5.
  const float pulse = std::sin(3.0f * util::Timer::Instance().GetTotalTime()) * 0.25f + 1.0f;
  const float a = Clamp01(pulse * intensity);
  return math::PackColor(1.0f, 1.0f, 1.0f, strength * a);
}

// ---- "highlight" and the colorize kinds

void HOMItemHighlight::SwitchOn() {
  intensity = 0.0f;
  active = true;
  on = true;
}

void HOMItemHighlight::Update(float dt) {
  // The flag on sets the direction and the clamp ends the fade: at speed 4 a frame of 0.05 seconds
  // moves the intensity by 0.2.
  intensity = Clamp01(intensity + (on ? dt * speed : -dt * speed));
  // Stays true after SwitchOff until the intensity reaches 0, so the fade-out can still be seen.
  active = on || intensity > 0.0f;
}

uint32_t HOMItemHighlight::GetHighlightColor() { return math::PackColor(1.0f, 1.0f, 1.0f, intensity); }

uint32_t HOMItemColorize::GetHighlightColor() {
  switch (colorKind) {
    case 1:
      return math::PackColor(1.0f, 0.0f, 0.0f, intensity);
    case 2:
      return math::PackColor(0.0f, 1.0f, 0.0f, intensity);
    case 3:
      return math::PackColor(0.0f, 0.0f, 1.0f, intensity);
    case 4:
      return math::PackColor(0.98f, 0.22f, 0.35f, 0.4f * intensity);
    case 5:
      return math::PackColor(0.4f, 0.9f, 0.07f, 0.7f * intensity);
    case 6:
      return math::PackColor(1.0f, 1.0f, 0.0f, intensity);
    default:
      return math::PackColor(1.0f, 1.0f, 1.0f, intensity);
  }
}

bool HOMItemSpectral::DrawItem(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  // At full intensity the body would be invisible, so it is not drawn; the result is still true,
  // which keeps the body from counting as undrawn.
  if (intensity < 1.0f && item) DrawFaded(item, 1.0f - intensity, drawPos, offset, zoom);
  return true;
}

// ---- "spec_glow"

void HOMItemSpectralGlow::Update(float dt) {
  intensity += speed * dt * static_cast<float>(direction);
  if (intensity > 0.9f || intensity < 0.1f) direction = -direction;
  // Clamping after the turn puts the value back on the limit, so the next step leads inwards. Left
  // outside, a shorter next step could turn the direction again and hold it there. One sweep from
  // 0.9 to 0.1 takes about 0.53 seconds at speed 1.5.
  intensity = std::clamp(intensity, 0.1f, 0.9f);
}

bool HOMItemSpectralGlow::DrawItem(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  DrawFaded(item, 1.0f - intensity, drawPos, offset, zoom);
  return true;
}

uint32_t HOMItemSpectralGlow::GetHighlightColor() {
  static constexpr float kColours[7][3] = {{1, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                                           {0, 1, 1}, {1, 0, 1}, {1, 1, 0}};
  // A kind outside 0 to 6 falls back to white instead of reading past the table.
  const int32_t k = colorKind >= 0 && colorKind < 7 ? colorKind : 0;
  return math::PackColor(kColours[k][0], kColours[k][1], kColours[k][2], intensity);
}

}  // namespace hom
