/*
 * Draws the image elements of a scene, still or moving. Each moving kind adds its own motion to
 * the shared TickImage and DrawAt: its Tick advances a phase, step, rotation or position, and
 * drawing turns that into an offset, an alpha, a texture shift or a turn. TickImage has to run
 * before anything shows, as it loads the image. The authored alpha and additive flag are kept
 * apart from the live ones for OnReset and Write.
 */
#include "anim/bg_decal.h"

#include <cmath>

#include "anim/bg_scene.h"
#include "core/random.h"
#include "core/write_lua.h"

namespace background {

namespace {

constexpr float kSpinDegreesPerSecond = 300.0f;
constexpr float kBobAmplitude = 0.1f;
constexpr float kScrollTexturesPerSecond = 2.0f;
// A whole number of textures, so taking it away does not shift a repeating image: 3.04 becomes
// 0.04.
constexpr float kScrollWrap = 3.0f;

}  // namespace

// --- Decal ----------------------------------------------------------------------

BGDecal::BGDecal(BGScene* owner) : BGElement(owner), phase(num::Random::Global().RangeFloat(0.0f, 10.0f)) {
  kind = kKindDecal;
}

void BGDecal::SetImage(const std::string& name) {
  imageName = name;
  imageLoaded = false;
}

// While SkipImageLoading is set, imageLoaded stays false, so the load happens on the first tick
// after it is cleared. Without a size from a file the element takes the image's own.
void BGDecal::TickImage(float dt) {
  sprite.Tick(dt);
  if (!imageLoaded && !ui::UISprite::SkipImageLoading) {
    sprite.Load(imageName, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    if (!sizeGiven) sprite.GetImageSize(size, 1.0f);
    sprite.additive = additive;
    // A missing image is reported by the loader once and not tried again.
    imageLoaded = true;
  }
  UpdateExtent();
}

void BGDecal::Tick(float dt) { TickImage(dt); }

void BGDecal::DrawAt(const math::Vec2& centre, float scale, float drawAlpha, bool drawAdditive) {
  if (!sprite.HasImage()) return;
  sprite.SetRect(centre, size * scale, rotation, math::PackColor(1.0f, 1.0f, 1.0f, drawAlpha));
  sprite.additive = drawAdditive;
  sprite.DrawRotated();
}

void BGDecal::Render(const math::Vec2& view, float scale) { DrawAt(ScreenCentre(view, scale), scale, alpha, additive); }

// Alpha and Additive are read before the common keys because BGElement::Read ends in
// TakeInitialState, which records them. Setting sizeGiven keeps the later image load from
// replacing the size.
void BGDecal::Read(const script::LuaObject& table) {
  const std::string image = script::ReadString(table, "SpriteImg", "");
  additive = script::ReadBool(table, "Additive", false);
  alpha = script::ReadFloat(table, "Alpha", 1.0f);
  SetImage(image);
  BGElement::Read(table);
  initialAlpha = alpha;
  initialAdditive = additive;
  sizeGiven = true;
  UpdateExtent();
}

void BGDecal::Write(WriteLua& writer) {
  BGElement::Write(writer);
  WriteTextField(writer, "SpriteImg", imageName);
  writer.WriteInt("Additive", (hasInitial ? initialAdditive : additive) ? 1 : 0);
  // A glow's alpha pulses while it runs; the file keeps the one it was given.
  writer.WriteFloat("Alpha", hasInitial ? initialAlpha : alpha);
}

void BGDecal::TakeInitialState() {
  BGElement::TakeInitialState();
  initialAlpha = alpha;
  initialAdditive = additive;
}

void BGDecal::ReloadImages() { sprite.ReloadImage(); }

void BGDecal::OnReset() {
  alpha = initialAlpha;
  additive = initialAdditive;
}

// A case-sensitive search for a part of the name; an empty text matches every decal.
bool BGDecal::UsesResource(const std::string& text) const { return imageName.find(text) != std::string::npos; }

// The phase goes along, so a copy starts in step with its source. The loaded sprite does not; a
// new copy loads the image on its own first tick.
void BGDecal::CopyFrom(const BGElement& other) {
  BGElement::CopyFrom(other);
  const auto* decal = dynamic_cast<const BGDecal*>(&other);
  if (!decal) return;
  additive = decal->additive;
  imageName = decal->imageName;
  phase = decal->phase;
  alpha = decal->alpha;
  initialAdditive = decal->initialAdditive;
  initialAlpha = decal->initialAlpha;
}

// --- Texture-scrolling decal -----------------------------------------------------

BGUVDecal::BGUVDecal(BGScene* owner) : BGDecal(owner) { kind = kKindUVDecal; }

void BGUVDecal::Tick(float dt) {
  lastStep = dt;
  phase += dt;
  TickImage(dt);
}

void BGUVDecal::Render(const math::Vec2& view, float scale) {
  if (!sprite.HasImage()) return;
  // The step of the last tick, once: drawing twice in a frame scrolls once.
  offsetU += lastStep * direction.x * kScrollTexturesPerSecond;
  offsetV += lastStep * direction.y * kScrollTexturesPerSecond;
  lastStep = 0.0f;
  if (offsetU > kScrollWrap) offsetU -= kScrollWrap;
  if (offsetV > kScrollWrap) offsetV -= kScrollWrap;
  const math::Vec2 offset(offsetU, offsetV);
  // The shift lasts for this draw only; left in place, it would add to the stored offsets again on
  // the next one.
  sprite.uv1 += offset;
  sprite.uv2 += offset;
  BGDecal::Render(view, scale);
  sprite.uv1 -= offset;
  sprite.uv2 -= offset;
}

// --- Bobbing decal --------------------------------------------------------------

BGBobDecal::BGBobDecal(BGScene* owner) : BGDecal(owner) { kind = kKindBobDecal; }

void BGBobDecal::Tick(float dt) {
  phase += dt;
  TickImage(dt);
}

// Only the drawn place sways. position stays put, so visibility and hit tests use the place of
// rest. With direction.x 0.5 and scale 1 the image moves at most 0.05 either way.
void BGBobDecal::Render(const math::Vec2& view, float scale) {
  const float a = std::sin(phase);
  const math::Vec2 sway(direction.x * a * kBobAmplitude * scale, direction.y * a * kBobAmplitude * scale);
  DrawAt(ScreenCentre(view, scale) + sway, scale, alpha, additive);
}

// --- Rotating decal -------------------------------------------------------------

BGRotDecal::BGRotDecal(BGScene* owner) : BGDecal(owner) { kind = kKindRotDecal; }

// The two parts of the direction add up: (0.1, 0.1) gives 60 degrees a second, (0.1, -0.1) none.
void BGRotDecal::Tick(float dt) {
  rotation += (direction.x + direction.y) * dt * kSpinDegreesPerSecond;
  TickImage(dt);
}

// --- Glowing decal --------------------------------------------------------------

BGGlowDecal::BGGlowDecal(BGScene* owner) : BGDecal(owner) { kind = kKindGlowDecal; }

void BGGlowDecal::Tick(float dt) {
  phase += dt;
  TickImage(dt);
}

// Alpha is about 1 at phase 1 and 0.5 at phase 3, a pulse of some four seconds. It overwrites the
// live alpha, and the element's own additive flag plays no part in the draw.
void BGGlowDecal::Render(const math::Vec2& view, float scale) {
  alpha = std::sin(phase * 1.57f) * 0.25f + 0.75f;
  DrawAt(ScreenCentre(view, scale), scale, alpha, true);
}

// --- Panning decal --------------------------------------------------------------

BGPanDecal::BGPanDecal(BGScene* owner) : BGDecal(owner) { kind = kKindPanDecal; }

void BGPanDecal::Tick(float dt) {
  MoveWrapped(dt);
  TickImage(dt);
}

}  // namespace background
