/*
 * Turns a look-at point into a pupil offset shared by the eyes, and draws eye, pupil and overlay
 * at each eye position. LookAt fixes the start and end offsets of a move, Update blends between
 * them on moveTimer, and Render places the images around centre and eyeOffsets. A behaviour made
 * by name through the factory steers by calling LookAt from its own Update. It holds a plain
 * pointer back to the eyes, set by Attach, so it must not be used after they are gone.
 */
#include "vfx/vfx_eyes.h"

#include <algorithm>

#include "app/input_mouse.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"

namespace vfx {

VFXEyeBehavior::~VFXEyeBehavior() = default;

void VFXEyeFollowCursor::Update(float dt) {
  if (!eyes) return;
  // Ticks during a move too: a move longer than 0.5 s is followed by the next glance as soon as it
  // ends.
  timer.Tick(dt);
  // Never in the middle of a move.
  if (timer.remaining < 0.0f && eyes->moveTimer.remaining < 0.0f) {
    timer.Restart();
    eyes->LookAt(input::Mouse::Instance().GetPosition(0), false);
  }
}

// ------------------------------------------------------------------ factory

namespace {
VFXEyeBehavior* MakeFollowCursor() { return new VFXEyeFollowCursor(); }
}  // namespace

VFXEyeBehaviorFactory::VFXEyeBehaviorFactory() : NamedSet(true, true, false) {
  Register("follow_cursor", &MakeFollowCursor);
}

VFXEyeBehaviorFactory& VFXEyeBehaviorFactory::Instance() {
  static VFXEyeBehaviorFactory factory;
  return factory;
}

void VFXEyeBehaviorFactory::Register(std::string_view name, Creator creator) {
  if (name.empty()) return;
  if (!creator) {
    Remove(name, true);
    return;
  }
  if (EyeCreatorInfo* info = Find(name)) {
    info->creator = creator;
    return;
  }
  Insert(name, new EyeCreatorInfo{std::string(name), creator});
}

VFXEyeBehavior* VFXEyeBehaviorFactory::Create(std::string_view behaviourText) const {
  if (behaviourText.empty()) return nullptr;
  std::string name, params;
  util::SplitBracket(behaviourText, name, params, '[', ']');
  const EyeCreatorInfo* info = Find(name);
  if (!info || !info->creator) return nullptr;
  VFXEyeBehavior* behaviour = info->creator();
  // Set only after construction, so a behaviour's constructor sees no params; they are in place
  // before SetBehavior calls Attach.
  if (behaviour) behaviour->params = params;
  return behaviour;
}

// ------------------------------------------------------------------ eyes

VFXEyes::VFXEyes() = default;

VFXEyes::~VFXEyes() {
  // Runs while the members are still alive; behaviour_ deletes the behaviour only after this body.
  if (behaviour_) behaviour_->Detach();
}

void VFXEyes::Setup(const std::string& eye, const std::string& pupil, const std::string& overlay,
                    const math::Vec2& at, bool hitMask, bool additive) {
  eyeImage.LoadNamed(eye, additive, hitMask);
  pupilImage.LoadNamed(pupil, false, false);
  overlayImage.LoadNamed(overlay, additive, false);
  centre = target = at;
  moveTimer.Stop();
  pupilOffset = math::Vec2();
  eyeOffsets.clear();
}

void VFXEyes::SetPosition(const math::Vec2& at) {
  // Shifting the target by the same step keeps the look direction, so pupilTo stays valid and no
  // move starts: centre (1, 1) to (2, 1) takes target (3, 1) to (4, 1).
  target += at - centre;
  centre = at;
}

void VFXEyes::AddEye(const math::Vec2& offset) { eyeOffsets.push_back(offset); }

void VFXEyes::LookAt(const math::Vec2& point, bool immediate) {
  // Asking for the same target again must not restart the timer, or repeated calls would hold the
  // pupils back.
  if ((point - target).LengthSquared() > 0.0f) {
    target = point;
    // Starting from the current offset lets a new target take over mid-move without a jump.
    pupilFrom = pupilOffset;
    moveTimer.Restart();
    const math::Vec2 v = point - centre;
    const float d = v.Length();
    // The second test is true only for NaN; in both cases the pupils go to the middle.
    if (d == 0.0f || d != d) {
      pupilTo = math::Vec2();
    } else {
      math::Vec2 size;
      eyeImage.GetImageSize(size, 1.0f);
      // The pupil's offset grows with the distance of what it looks at.
      pupilTo = v * std::min(size.x, size.y);
      pupilTo.x *= util::ScreenMetrics::Instance().heightOverWidth;
      // The negative range is negated to a factor of 0 or more, so the sign of the offset
      // survives: -0.2 with rangeXNeg -0.5 gives -0.1.
      pupilTo.x *= pupilTo.x < 0.0f ? -rangeXNeg : rangeXPos;
      pupilTo.y *= pupilTo.y < 0.0f ? -rangeYNeg : rangeYPos;
    }
  }
  if (immediate) {
    moveTimer.Stop();
    pupilOffset = pupilTo;
  }
}

void VFXEyes::SetMoveTime(float seconds) {
  // Written as a negation so that NaN is turned away as well.
  if (!(seconds > 0.0f)) return;
  moveTimer.start = seconds;
  if (moveTimer.remaining >= 0.0f) moveTimer.remaining = seconds;
}

namespace {
// Bounds (0.8, 0.3) give 0 and 0.8, which blocks moves in the negative direction altogether.
void OrderRange(const math::Vec2& bounds, float& negative, float& positive) {
  negative = std::min(std::min(bounds.x, bounds.y), 0.0f);
  positive = std::max(std::max(bounds.x, bounds.y), 0.0f);
}
}  // namespace

void VFXEyes::SetRangeX(const math::Vec2& bounds) { OrderRange(bounds, rangeXNeg, rangeXPos); }

void VFXEyes::SetRangeY(const math::Vec2& bounds) { OrderRange(bounds, rangeYNeg, rangeYPos); }

void VFXEyes::SetBehavior(std::string_view behaviourText) {
  VFXEyeBehavior* made = VFXEyeBehaviorFactory::Instance().Create(behaviourText);
  if (behaviour_) behaviour_->Detach();
  behaviour_.reset(made);
  if (behaviour_) behaviour_->Attach(this);
}

std::vector<math::Vec2> VFXEyes::EyePositions() const {
  if (eyeOffsets.empty()) return {centre};
  std::vector<math::Vec2> at;
  at.reserve(eyeOffsets.size());
  for (const math::Vec2& offset : eyeOffsets) at.push_back(centre + offset);
  return at;
}

bool VFXEyes::HitTest(const math::Vec2& point) {
  if (!eyeImage.HasImage()) return false;
  math::Vec2 half;
  eyeImage.GetImageSize(half, 0.5f);
  for (const math::Vec2& e : EyePositions()) {
    eyeImage.pos = e - half;
    if (eyeImage.HitTestBounds(point, false, 0.0f)) return true;
  }
  return false;
}

void VFXEyes::Update(float dt) {
  eyeImage.Tick(dt);
  pupilImage.Tick(dt);
  overlayImage.Tick(dt);
  if (moveTimer.remaining >= 0.0f) {
    moveTimer.Tick(dt);
    // The end offset is assigned outright once the timer has run out, so the pupils land exactly
    // on it.
    pupilOffset = moveTimer.remaining < 0.0f ? pupilTo : pupilFrom + (pupilTo - pupilFrom) * moveTimer.GetProgress();
  }
  // Comes last so that a behaviour sees a move that ended in this tick and can start the next at
  // once.
  if (behaviour_) behaviour_->Update(dt);
}

void VFXEyes::Render(const math::Vec2& origin, float scale) {
  auto draw = [&](ui::UISprite& sprite, const math::Vec2& at) {
    if (!sprite.HasImage()) return;
    sprite.GetImageSize(sprite.size, scale);
    sprite.pos = (at - origin) * scale - sprite.size * 0.5f;
    sprite.Draw();
  };
  // One eye at the centre, or one at each offset; no list is made a frame.
  const size_t count = std::max<size_t>(eyeOffsets.size(), 1);
  for (size_t i = 0; i < count; ++i) {
    const math::Vec2 e = eyeOffsets.empty() ? centre : centre + eyeOffsets[i];
    draw(eyeImage, e);
    draw(pupilImage, e + pupilOffset);
    draw(overlayImage, e);
  }
}

}  // namespace vfx
