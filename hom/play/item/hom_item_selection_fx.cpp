/*
 * These effects draw an item's body and highlight another way, put another picture in its place,
 * add particles, or switch its animation or clip. SwitchOn and SwitchOff set the goal, Update
 * moves the effect's own state and the drawing calls turn that state into a look. The active flag
 * can outlast SwitchOff, so that a sinking item or living particles still finish. Changes of
 * colour, alpha and scale go through a guard object and last for one call, while rotation,
 * animation and clip are changed on the item itself and put back from a saved copy.
 */
#include "hom/play/item/hom_item_selection_fx.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "anim/biped_instance.h"
#include "anim/part2d_cache.h"
#include "anim/part2d_system.h"
#include "app/input_mouse.h"
#include "base/log.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "gfx/screen_vertex.h"
#include "hom/data/item_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_animation.h"

namespace hom {

namespace {

// Float and throb let another effect take over, or take over themselves, only below this
// intensity, where the swap shows almost no jump: at 0.05 a float of 5 pixels is lifted by a
// quarter of a pixel.
constexpr float kHandOverIntensity = 0.05f;

// A number as the log shows one.
std::string Number(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// The size of one pixel as a fraction of the screen, by which pixel amounts are multiplied to
// match positions and sizes: 8 pixels on a screen 1024 wide are about 0.0078.
math::Vec2 SelectionPixel() {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  return {m.inverseWidth, m.inverseHeight};
}

// The item's colour, alpha, scale and the renderer's pixel snap, put back
// when the one drawing call that changed them is over.
class SavedItemLook {
 public:
  // Reads the item at once, so callers must have checked it for null. It has to be made before the
  // first change, as whatever the item holds here is what comes back.
  explicit SavedItemLook(HOMItem* item)
      : item_(item), colour_(item->Color), alpha_(item->Alpha), scale_(item->Scale), snap_(IsPixelSnap()) {}
  ~SavedItemLook() {
    item_->Color = colour_;
    item_->Alpha = alpha_;
    item_->Scale = scale_;
    // The pixel snap is a setting of the renderer, not of the item: left changed, it would affect
    // whatever is drawn next.
    SetPixelSnap(snap_);
  }
  SavedItemLook(const SavedItemLook&) = delete;
  SavedItemLook& operator=(const SavedItemLook&) = delete;

 private:
  HOMItem* item_;
  math::Vec4 colour_;
  float alpha_;
  float scale_;
  bool snap_;
};

// False for a null item. The kind name, compared without regard to case, is what allows callers to
// use members or casts that fit that one kind.
bool IsItemKind(const HOMItem* item, const char* kind) {
  return item && util::EqualsNoCase(item->GetTypeName(), kind);
}

}  // namespace

// ---- "float"

void HOMItemFloat::SwitchOn() {
  // The rise begins from the ground again, even when the item is switched on while still sinking.
  intensity = 0.0f;
  active = true;
  on = true;
}

void HOMItemFloat::Update(float dt) {
  // At the default speed of 4 the rise takes 0.25 s and the fall 0.125 s.
  intensity += on ? speed * dt : -speed * 2.0f * dt;
  intensity = std::clamp(intensity, 0.0f, 1.0f);
  // Stays active after SwitchOff until the intensity reaches 0; otherwise GetOffset would stop at
  // once and the item would drop instead of sinking.
  active = on || intensity > 0.0f;
}

math::Vec2 HOMItemFloat::Lift() const {
  const math::Vec2 px = SelectionPixel();
  return {direction.x * intensity * px.x, direction.y * intensity * px.y};
}

// Draws the shadow only: the item in black at its unlifted place. At intensity 0.5 the alpha is
// 0.75 * 0.5 = 0.375. The lifted item itself comes from DrawHighlight.
bool HOMItemFloat::DrawItem(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  if (!item) return false;
  SavedItemLook look(item);
  item->Color = {0.0f, 0.0f, 0.0f, 1.0f};
  item->Alpha = shadowAlpha * intensity;
  // The gain is added, not multiplied: at full intensity a scale of 1 becomes 1.05 and a scale of
  // 2 becomes 2.05. DrawHighlight uses the same sum, so shadow and item keep the same size.
  item->Scale += (scaleGain - 1.0f) * intensity;
  item->Draw(drawPos, offset, zoom);
  return true;
}

bool HOMItemFloat::DrawHighlight(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  if (!item) return false;
  SavedItemLook look(item);
  if (item->IsSelected()) item->Color = {1.0f, 1.0f, 1.0f, 1.0f};
  item->Scale += (scaleGain - 1.0f) * intensity;
  item->DrawHighlight(drawPos + Lift(), offset, zoom);
  return true;
}

bool HOMItemFloat::GetOffset(math::Vec2& out) {
  // An inactive effect leaves out untouched, so callers must look at the result first.
  if (!active) return false;
  out = Lift();
  return true;
}

bool HOMItemFloat::CanTakeOverFrom(HOMItemGlow*) { return intensity < kHandOverIntensity; }
bool HOMItemFloat::CanHandOverTo(HOMItemGlow*) { return intensity < kHandOverIntensity; }

// ---- "throb"

void HOMItemThrob::SwitchOn() {
  // The direction is kept from the last run. If it still points down, the first Update holds the
  // intensity at 0 and turns it round.
  active = true;
  intensity = 0.0f;
}

void HOMItemThrob::Update(float dt) {
  if (direction > 0) {
    intensity += dt * speed;
    if (intensity >= 1.0f) {
      // Held exactly at the end before turning, so a long frame cannot carry the intensity outside
      // 0 to 1. At speed 3 a full swell and shrink takes about two thirds of a second.
      intensity = 1.0f;
      direction = -1;
    }
  } else {
    intensity -= dt * speed;
    if (intensity <= 0.0f) {
      intensity = 0.0f;
      direction = 1;
    }
  }
}

bool HOMItemThrob::DrawItem(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  if (!item) return false;
  SavedItemLook look(item);
  // A resting item keeps its crisp pixels; a growing one is drawn smooth.
  SetPixelSnap(std::fabs(intensity) <= 0.00001f);
  if (item->IsSelected()) item->Color = {1.0f, 1.0f, 1.0f, 1.0f};
  item->Scale += (scaleGain - 1.0f) * intensity;
  item->Draw(drawPos, offset, zoom);
  return true;
}

uint32_t HOMItemThrob::GetHighlightColor() {
  if (!item) return 0xFFFFFFFFu;
  return math::PackColor(item->Color.x, item->Color.y, item->Color.z, item->Color.w);
}

bool HOMItemThrob::CanTakeOverFrom(HOMItemGlow*) { return intensity < kHandOverIntensity; }
bool HOMItemThrob::CanHandOverTo(HOMItemGlow*) { return intensity < kHandOverIntensity; }

// ---- "outline"

void HOMItemOutline::SwitchOn() {
  active = true;
  // A size of zero would be divided by below; such an item keeps the scale of 1.
  if (needsScale && item && item->Size.x > 0.0f && item->Size.y > 0.0f) {
    const math::Vec2 px = SelectionPixel();
    const float w = item->Size.x, h = item->Size.y;
    // One factor serves both axes, so the larger is taken and the short side gets its full margin.
    // An item of 100 by 50 pixels gives 1.08 and 1.16; 1.16 adds 4 pixels above and below, and 8
    // at the left and right.
    outlineScale = std::max((w + 8.0f * px.x) / w, (h + 8.0f * px.y) / h);
  }
  needsScale = false;
}

bool HOMItemOutline::DrawItem(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  if (!item) return false;
  SavedItemLook look(item);
  item->Color = {0.0f, 0.0f, 0.0f, 1.0f};
  item->Scale *= outlineScale;
  item->Draw(drawPos, offset, zoom);
  return true;
}

bool HOMItemOutline::DrawHighlight(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  if (!item) return false;
  item->Draw(drawPos, offset, zoom);
  return true;
}

// ---- "bobbing"

void HOMItemBobbing::SwitchOn() {
  phase = 0.0f;
  active = true;
  // Counts as at rest before the first Update, so a hand-over is possible straight away.
  wrapped = true;
  if (param.empty()) return;
  const size_t comma = param.find(',');
  // Without a comma the substring is the whole text, and the speed keeps its value. Text that is
  // no number reads as 0.
  amplitude = static_cast<float>(std::atof(param.substr(0, comma).c_str()));
  if (comma != std::string::npos) speed = static_cast<float>(std::atof(param.substr(comma + 1).c_str()));
  // A bob no frame can show, or numbers that are none, are held where a
  // frame still shows them; the designer hears of it once.
  std::string held;
  // Written as a negated comparison because NaN fails every comparison and so lands here too. A
  // speed of 250 becomes 100 and -250 becomes -100; NaN becomes the default.
  if (!(std::fabs(speed) <= kMaxSpeed)) {
    const float was = speed;
    speed = std::isnan(speed) ? 1.0f : std::copysign(kMaxSpeed, speed);
    held = "speed " + Number(was) + " cycles a second is held at " + Number(speed);
  }
  if (!(std::fabs(amplitude) <= kMaxAmplitude)) {
    const float was = amplitude;
    amplitude = std::isnan(amplitude) ? 8.0f : std::copysign(kMaxAmplitude, amplitude);
    if (!held.empty()) held += ", ";
    held += "amplitude " + Number(was) + " pixels is held at " + Number(amplitude);
  }
  // The parameter is read and held again on each switch-on, so without this flag the same message
  // would be logged each time.
  if (held.empty() || reported) return;
  reported = true;
  std::string source;
  if (item && item->Info) {
    if (ItemData* items = ItemData::Instance()) source = " (the item's record in " + items->GetFileName() + ")";
  }
  LOG(MSG_BADDATA) << "Glow effect '" << name << "[" << param << "]' of item '" << (item ? item->Name : std::string())
                   << "'" << source << ": " << held;
}

void HOMItemBobbing::Update(float dt) {
  wrapped = false;
  phase += speed * dt;
  // Whole cycles taken off at once, as one at a time would leave it: in
  // (0, 1]. However fast the bob, the step costs the same.
  if (!std::isfinite(phase)) {
    // An infinite or NaN phase would never recover by adding to it, so the cycle starts afresh.
    phase = 0.0f;
    wrapped = true;
  } else if (phase > 1.0f) {
    phase = std::fmod(phase, 1.0f);
    // A phase of 2.3 becomes 0.3, but 2.0 leaves 0 and is put at 1, the end of the cycle, where
    // the sine is zero as well.
    if (phase == 0.0f) phase = 1.0f;
    wrapped = true;
  }
}

float HOMItemBobbing::BobOffset() const {
  return std::sin(6.28318f * phase) * amplitude * SelectionPixel().y;
}

bool HOMItemBobbing::AtRest(HOMItemGlow*) const {
  // Rest is where the sine crosses zero: the start, middle and end of a cycle. A quick bob can
  // step over these narrow windows, at 5 cycles a second and 60 frames by 0.083 a frame, so the
  // wrapped flag reports a cycle end passed in the last Update.
  return wrapped || phase < 0.01f || phase > 0.99f || (phase >= 0.499f && phase <= 0.501f);
}

bool HOMItemBobbing::DrawItem(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  (void)drawPos;
  if (!item) return false;
  SavedItemLook look(item);
  if (item->IsSelected()) item->Color = {1.0f, 1.0f, 1.0f, 1.0f};
  // The place is taken afresh from the item, and the bob is added to that; drawPos plays no part.
  item->Draw(item->GetWorldPosition(true) + math::Vec2(0.0f, BobOffset()), offset, zoom);
  return true;
}

// ---- "jiggle_click"

void HOMItemJiggle::Init() { angleScale = param.empty() ? 1.0f : static_cast<float>(std::atof(param.c_str())); }

void HOMItemJiggle::OnClick() {
  // A click during a rattle is ignored: starting again would save a rattled angle as the rotation
  // to return to.
  if (!running) SwitchOn();
}

void HOMItemJiggle::SwitchOn() {
  active = true;
  // Other kinds get no rattle. The effect is then active but not running, and Update clears it
  // once the counter has expired.
  if (!IsItemKind(item, "sprite")) return;
  counter.start = kDuration;
  counter.Restart();
  lastStep = kDuration;
  savedRotation = item->Rotation;
  rotationSaved = true;
  step = 0;
  running = true;
}

void HOMItemJiggle::Update(float dt) {
  counter.Tick(dt);
  if (running) {
    const float r = std::max(counter.remaining, 0.0f);
    // The counter runs down from 0.7, and a new angle is due when 0.15 s have passed since the
    // last: with short frames at about 0.55, 0.40, 0.25 and 0.10 s remaining. One Update takes at
    // most one step, however long the frame.
    if (lastStep >= r + kStepTime && step < static_cast<int32_t>(angles.size())) {
      item->SetRotation(angles[static_cast<size_t>(step)] * angleScale, false);
      ++step;
      lastStep = r;
    }
  }
  if (counter.IsExpired()) {
    running = false;
    active = false;
    // The flag makes the return happen once. Without it each later Update with an expired counter
    // would overwrite rotations set by others.
    if (rotationSaved && item) item->SetRotation(savedRotation, false);
    rotationSaved = false;
  }
}

bool HOMItemJiggle::DrawItem(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  if (!running || !item) return false;
  item->Draw(drawPos, offset, zoom);
  return true;
}

// ---- "sprite"

HOMItemSelectionSprite::~HOMItemSelectionSprite() { sprite.Release(); }

void HOMItemSelectionSprite::Init() {
  if (param.empty()) return;
  sprite.Load(param, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  if (item) sprite.size = item->Size;
}

uint32_t HOMItemSelectionSprite::ItemColour() const {
  // The item's alpha is folded into the colour's own: a colour alpha of 1 with an item alpha of
  // 0.5 is packed as 0.5.
  return math::PackColor(item->Color.x, item->Color.y, item->Color.z, item->Color.w * item->Alpha);
}

void HOMItemSelectionSprite::DrawFace(ui::UISprite& face, uint32_t colour, const math::Vec2& drawPos,
                                      const math::Vec2& offset, float zoom) {
  if (!item || !face.HasImage()) return;
  item->DrawImage(face, drawPos, item->Size, item->Rotation, item->Scale, colour, face.additive, offset, zoom,
                  false);
}

bool HOMItemSelectionSprite::DrawHighlight(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  if (item) DrawFace(sprite, ItemColour(), drawPos, offset, zoom);
  return true;
}

bool HOMItemSelectionSprite::GetImageName(std::string& out) {
  if (!sprite.HasImage()) return false;
  out = sprite.GetImageName();
  return true;
}

// ---- "postcat"

void HOMItemSelectionSpritePostcat::Init() {
  if (param.empty())
    LOG(MSG_BADDATA) << "Error! Glowfx 'postcat' has empty param for item " << (item ? item->Name : std::string())
                     << " !!";
  LoadVariant();
}

void HOMItemSelectionSpritePostcat::SwitchOn() {
  active = true;
  // Loaded again at each switch-on, because the name derives from the picture the item shows now,
  // which may differ from the one at Init.
  LoadVariant();
}

std::string HOMItemSelectionSpritePostcat::VariantName(bool* bare) const {
  bool imageName = false;
  std::string name = item ? item->GetImagePath(&imageName) : std::string();
  const size_t dot = name.find_last_of('.');
  // Without an extension the suffix goes at the end: door with _on gives door_on. Both cases are
  // reported as bare, which decides how LoadVariant sizes the sprite.
  if (imageName || dot == std::string::npos) {
    name += param;
    imageName = true;
  } else {
    name.insert(dot, param);
  }
  if (bare) *bare = imageName;
  return name;
}

void HOMItemSelectionSpritePostcat::LoadVariant() {
  if (!item) return;
  bool bare = false;
  const std::string name = VariantName(&bare);
  sprite.Load(name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  if (bare) {
    sprite.size = item->Size;
    return;
  }
  const math::Vec2 picture = sprite.GetPixelSize();
  if (picture.x > 0.0f && picture.y > 0.0f) {
    sprite.size = item->Size;
    sprite.uv1 = {0.0f, 0.0f};
    // Shows only the part of the picture that the item's size covers, counted from uv 0: an item
    // 0.75 as wide as the picture gets 0.75, one as wide or wider gets 1.
    sprite.uv2 = {std::clamp(item->Size.x / picture.x, 0.0f, 1.0f), std::clamp(item->Size.y / picture.y, 0.0f, 1.0f)};
  }
}

// ---- "button"

HOMItemButton::~HOMItemButton() {
  normal.Release();
  pressed.Release();
}

void HOMItemButton::Init() {
  std::vector<std::string> names;
  util::Tokenize(names, param, ",;|", true);
  if (!names.empty()) normal.Load(names[0], {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  if (names.size() > 1) pressed.Load(names[1], {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  if (item) {
    normal.size = item->Size;
    pressed.size = item->Size;
  }
}

// Decided anew at each call from the mouse state, so the drawing and GetImageName follow the
// button. Without a pressed picture the normal one stays.
ui::UISprite& HOMItemButton::Face() {
  const bool down = input::Mouse::Instance().GetPointer(0).buttons[0].down;
  return down && pressed.HasImage() ? pressed : normal;
}

bool HOMItemButton::DrawHighlight(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  ui::UISprite& face = Face();
  if (!item || !face.HasImage()) return true;
  // A selected button shows its picture as painted.
  const uint32_t colour = item->IsSelected()
                              ? 0xFFFFFFFFu
                              : math::PackColor(item->Color.x, item->Color.y, item->Color.z, item->Color.w * item->Alpha);
  item->DrawImage(face, drawPos, item->Size, item->Rotation, item->Scale, colour, face.additive, offset, zoom,
                  false);
  return true;
}

bool HOMItemButton::GetImageName(std::string& out) {
  ui::UISprite& face = Face();
  if (!face.HasImage()) return false;
  out = face.GetImageName();
  return true;
}

// ---- "partfx" and "partfx_in"

HOMItemGlowPart2D::~HOMItemGlowPart2D() {
  if (!system) return;
  // The callback holds a pointer to this effect, and a system given back to the cache may outlive
  // it, so it is detached first.
  if (insideOnly) system->SetSpawnCallback(nullptr, nullptr);
  if (part2d::Part2DCache::IsAlive())
    part2d::Part2DCache::Instance().Release(system);
  else
    delete system;
  system = nullptr;
}

void HOMItemGlowPart2D::Init() {
  system = part2d::Part2DCache::Instance().Acquire("effects/" + param + ".p2d");
  if (system && insideOnly) system->SetSpawnCallback(&HOMItemGlowPart2D::OnSpawn, this);
}

void HOMItemGlowPart2D::OnSpawn(part2d::Particle* particle, void* user) {
  auto* self = static_cast<HOMItemGlowPart2D*>(user);
  // A particle born where the item is not hit is marked as dying at birth. The position is tested
  // only then, not as the particle moves.
  if (particle && self->item && !self->item->HitTest(particle->position)) particle->dying = true;
}

void HOMItemGlowPart2D::SwitchOn() {
  active = true;
  on = true;
}

void HOMItemGlowPart2D::SwitchOff() {
  on = false;
  // Resets the system at once; active is settled by the next Update, from the particles still
  // alive.
  if (system) system->Reset();
}

void HOMItemGlowPart2D::Update(float dt) {
  if (system && item) {
    if (on) {
      const math::Vec2 bounds = item->GetBounds();
      const math::Vec2 centre = item->GetWorldPosition(true) + item->Size * 0.5f;
      // The bounds are centred on the item's middle, as they can differ from its size: an item at
      // 0.4 and 0.1 wide with bounds of 0.2 has its centre at 0.45 and the corner at 0.35.
      const math::Vec2 corner = centre - bounds * 0.5f;
      system->Emit(dt, corner, bounds, false);
      num::Random& random = num::Random::Global();
      for (int32_t g = 0; g < system->GetGroupCount(); ++g) {
        part2d::Part2DGroup* group = system->GetGroup(g);
        if (!group || group->isSecondary) continue;
        // Tries as many particles as the group can hold, each at its own random point, so every
        // primary group is topped up on each Update while the effect is on.
        for (int32_t i = 0, n = group->GetCapacity(); i < n; ++i) {
          const math::Vec2 at = corner + random.RangeVec2(math::Vec2(0.0f, 0.0f), bounds);
          // A full group refuses; the rest of its tries would too.
          if (!group->SpawnParticle(at)) break;
        }
      }
    }
    system->Update(dt);
  }
  active = on || (system && system->HasLiveParticles());
}

bool HOMItemGlowPart2D::DrawHighlight(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  (void)drawPos;
  if (system) system->Render(offset, zoom);
  return true;
}

// ---- "animate"

bool HOMItemSelectionAnim::OnBipedWithInstance() const {
  return IsItemKind(item, "biped") && item->GetKindId() != nullptr;
}

void HOMItemSelectionAnim::Init() {
  if (!OnBipedWithInstance()) return;
  // The cast relies on the kind check above: for other kinds GetKindId points to something else.
  // The name saved here, at Init, is the one SwitchOff returns to, whatever played just before the
  // switch-on.
  savedAnimation = static_cast<bones::BipedInstance*>(item->GetKindId())->GetAnimationName();
}

void HOMItemSelectionAnim::SwitchOn() {
  active = true;
  if (!param.empty() && OnBipedWithInstance()) item->SetImage(param);
}

void HOMItemSelectionAnim::SwitchOff() {
  active = false;
  if (!param.empty() && OnBipedWithInstance()) item->SetImage(savedAnimation);
}

// ---- "video"

HOMItemSelectionVideo::~HOMItemSelectionVideo() {
  // The item subscribed to must still be alive here, since the cast reads it. Unsubscribing keeps
  // the event from calling an effect that is gone.
  if (auto* clip = dynamic_cast<HOMClipItem*>(subscribedTo_)) clip->OnFinishedEvent().Unsubscribe(this);
}

void HOMItemSelectionVideo::OnFinished(HOMItem*, void* owner, intptr_t) {
  auto* self = static_cast<HOMItemSelectionVideo*>(owner);
  // While the effect is switched on, the end of a clip leaves it active.
  if (!self->listening) self->active = false;
}

void HOMItemSelectionVideo::SwitchOn() {
  active = true;
  if (!IsItemKind(item, "video")) return;
  // Has to be saved before SetImage replaces the clip.
  savedClip = item->Param;
  item->SetImage(param);
  if (auto* clip = dynamic_cast<HOMClipItem*>(item)) {
    clip->OnFinishedEvent().Subscribe(this, &HOMItemSelectionVideo::OnFinished);
    subscribedTo_ = item;
  }
  listening = true;
}

void HOMItemSelectionVideo::SwitchOff() {
  listening = false;
  active = false;
  // The old clip is set only if there was one and the item does not already show it, so a clip
  // already in place is not set a second time.
  if (IsItemKind(item, "video") && !savedClip.empty() && savedClip != item->Image) item->SetImage(savedClip);
}

}  // namespace hom
