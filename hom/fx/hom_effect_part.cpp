/*
 * Runs particle effects from start to last particle: Start obtains a particle system and either
 * bursts it full or prepares the counter, Tick emits and ages, and the effect finishes once its
 * time or its particles run out. A system has one owner at a time: OnStop passes one with live
 * particles to the effect manager and nulls system_, otherwise the effect keeps it until its
 * destructor. Start has to come before Tick and Render, which do nothing while system_ is null.
 * Where these classes end themselves, OnStop runs before finished is set. The classes share no
 * base beyond HOMEffect in two cases, so border and inside repeat the same steps.
 */
#include "hom/fx/hom_effect_part.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "anim/part2d_cache.h"
#include "anim/part2d_group.h"
#include "anim/part2d_system.h"
#include "base/log.h"
#include "core/param_set.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/effect_data.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "ui/ui_widget.h"

namespace hom {

HOMEffectPart2D::HOMEffectPart2D(bool oneShot, bool point, bool trail)
    : oneShot_(oneShot), point_(point), trail_(trail) {}

// After OnStop has handed the system over, system_ is null and nothing is released twice. A pooled
// system is deleted directly only when the pool is already gone, as at shutdown.
HOMEffectPart2D::~HOMEffectPart2D() {
  if (!system_) return;
  if (pooled_ && part2d::Part2DCache::IsAlive()) part2d::Part2DCache::Instance().Release(system_);
  else delete system_;
  system_ = nullptr;
}

bool HOMEffectPart2D::IsUntimed() const { return oneShot_ || !record || record->duration < 0.0f; }

void HOMEffectPart2D::Start() {
  if (!record) {
    finished = true;
    return;
  }
  // Kept in a member because the destructor and OnStop must later give the system up the same way
  // it was obtained.
  pooled_ = UsesPool();
  if (pooled_) {
    system_ = part2d::Part2DCache::Instance().Acquire(record->file);
  } else {
    auto own = std::make_unique<part2d::Part2DSystem>();
    // The unique_ptr lets go only after a successful load, so a failed one frees the copy and
    // leaves system_ null for the check below.
    if (own->Load(record->file)) system_ = own.release();
  }
  if (!system_) {
    LOG(MSG_WARNING) << "Unable to load part2d effect " << record->file << " !!!";
    finished = true;
    return;
  }
  const int32_t groups = system_->GetGroupCount();
  // Pictures pair with groups by index: with 2 pictures and 3 groups the third group keeps the
  // file's own picture, and surplus pictures are ignored.
  for (int32_t i = 0; i < groups && i < static_cast<int32_t>(record->items.size()); ++i) {
    part2d::Part2DGroup* group = system_->GetGroup(i);
    // Held as a copy, since the name is needed again after SetImage has replaced the picture.
    const std::string own = group->GetImageName();
    const std::string& picture = record->items[static_cast<size_t>(i)];
    group->SetImage(picture);
    if (group->HasSprite() || own.empty()) continue;
    // A picture that does not load would leave the group's particles
    // neither ageing nor showing: the group keeps its own.
    LOG(MSG_BADDATA) << "infos/effects.lua, effect '" << record->name << "': no picture '" << picture
                     << "' for particle group " << i + 1 << " of " << record->file << "; it keeps '" << own << "'";
    group->SetImage(own);
  }
  if (oneShot_) {
    Burst();
  } else {
    if (record->duration > 0.0f) counter.Start(record->duration);
    ComputeLongestLife();
  }
  // The trail's first stretch begins here; without it the first particles would be strewn along a
  // line from the screen origin.
  lastEmission_ = position;
  HOMEffect::Start();
}

void HOMEffectPart2D::Burst() {
  num::Random& random = num::Random::Global();
  for (int32_t g = 0; g < system_->GetGroupCount(); ++g) {
    part2d::Part2DGroup* group = system_->GetGroup(g);
    if (!group || group->isSecondary) continue;
    for (int32_t n = 0; n < group->GetCapacity(); ++n) {
      // target is the area's size, not a second point: position (0.2, 0.4) with size (0.2, 0.1)
      // gives the centre (0.3, 0.45). The random case draws a new point for every particle.
      const math::Vec2 at = point_ ? position + target * 0.5f : random.RangeVec2(position, position + target);
      group->SpawnParticle(at);
    }
  }
}

// Both ends of the lifespan are compared, so the result holds whichever of them is larger. This
// value decides when a timed effect must stop emitting.
void HOMEffectPart2D::ComputeLongestLife() {
  longestLife_ = 0.0f;
  if (!system_) return;
  for (int32_t g = 0; g < system_->GetGroupCount(); ++g)
    if (const part2d::Part2DGroup* group = system_->GetGroup(g))
      longestLife_ = std::max(longestLife_, std::max(group->lifespan.x, group->lifespan.y));
}

// Particles of a group without a picture neither age nor show: they are let
// go, so an effect whose file names a missing picture still ends.
static void DropUndrawnParticles(part2d::Part2DSystem* system) {
  for (int32_t g = 0; system && g < system->GetGroupCount(); ++g) {
    part2d::Part2DGroup* group = system->GetGroup(g);
    if (group && !group->HasSprite() && group->GetLiveCount() > 0) group->KillAll();
  }
}

// Reaching the end here means no particle is left, so OnStop has nothing to hand over and the
// system stays with the effect until it is destroyed. The finished test keeps OnStop from running
// again.
void HOMEffectPart2D::Spend() {
  if (finished || !system_ || !(oneShot_ || ending_)) return;
  DropUndrawnParticles(system_);
  if (system_->HasLiveParticles()) return;
  OnStop();
  finished = true;
}

// The minimum only ever shortens the wait: with a longest life of 1.5, 5 seconds left become 1.5,
// while 0.4 stay 0.4.
void HOMEffectPart2D::Expire() {
  ending_ = true;
  counter.remaining = std::min(counter.remaining, longestLife_);
}

void HOMEffectPart2D::Kill() {
  if (system_)
    for (int32_t g = 0; g < system_->GetGroupCount(); ++g)
      if (part2d::Part2DGroup* group = system_->GetGroup(g)) group->KillAll();
  Expire();
}

// Whether the manager still lists the effect picks the particles' layer, so an effect taken off
// the list before this call leaves them in the lower pass. Nulling system_ completes the handover;
// keeping it would let the destructor release a system the manager still draws.
void HOMEffectPart2D::OnStop() {
  if (system_ && system_->HasLiveParticles()) {
    HOMEffectFactory& manager = HOMEffectFactory::Instance();
    // Listed effects leave theirs over the popups' top pass, held ones
    // under the room's effects.
    manager.AdoptParticles(system_, manager.Contains(this) ? 2 : 0, pooled_, true);
    system_ = nullptr;
  }
  HOMEffect::OnStop();
}

bool HOMEffectPart2D::EmitAt(float dt, const math::Vec2& at, const math::Vec2& area) {
  return system_ && system_->Emit(dt, at, area, true);
}

void HOMEffectPart2D::Tick(float dt) {
  HOMEffect::Tick(dt);
  if (finished || !system_) return;
  // Emission ends while there is still time for the youngest particles to die: with a longest life
  // of 1 second, nothing is born once 1 second or less remains. Untimed effects emit until told to
  // end.
  const bool emits = !oneShot_ && !ending_ && (IsUntimed() || longestLife_ < counter.remaining);
  if (emits) {
    if (trail_) {
      const float r = num::Random::Global().RangeFloat(0.0f, 1.0f);
      // A random point on the stretch covered since the last birth, moved to the area's centre:
      // from x 0.2 to 0.4 with r at 0.25 gives 0.25 plus half the width. lastEmission_ advances
      // only when something was born, so a slow rate leaves no gaps in the trail.
      const math::Vec2 at = lastEmission_ + (position - lastEmission_) * r + target * 0.5f;
      if (EmitAt(dt, at, math::Vec2())) lastEmission_ = position;
    } else if (point_) {
      EmitAt(dt, position + target * 0.5f, math::Vec2());
    } else {
      EmitAt(dt, position, target);
    }
  }
  system_->Update(dt);
  // After Update, so particles that died in this very step already count as gone.
  Spend();
}

void HOMEffectPart2D::Render(const math::Vec2& viewOffset, float scale) {
  // The record's offset moves the particles the way it moves a sprite.
  if (system_) system_->Render(viewOffset - offset, scale);
}

}  // namespace hom

namespace hom {

// Of the base's flags only the first matters to a hint: its own Tick chooses the emission points.
HOMEffectHint::HOMEffectHint(bool noLeave, bool oval, bool circular)
    : HOMEffectPart2D(false, true, false), noLeave_(noLeave), oval_(oval), circular_(circular) {}

void HOMEffectHint::Start() {
  HOMEffectPart2D::Start();
  if (noLeave_) radius_ = targetRadius_;
  const num::ParamSet params(parameters);
  speedFactor_ = params.GetFloat("SpeedFactor", 1.0f);
  radiusFactor_ = params.GetFloat("RadiusFactor", 1.0f);
  // The flag given by the kind is the default here, so the parameters can override it.
  noLeave_ = params.HasFlag("DisableEnterLeave", noLeave_);
  minTargetRadius_ = params.GetFloat("MinTargetRadius", 0.09f);
  targetRadius_ = 0.6f * (circular_ ? std::min(target.x, target.y) : target.x);
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  // Brings the height to the same unit as the width. An area narrower than it is tall gets a
  // proportionally smaller minimum: (0.04, 0.08) on a 4:3 screen gives k = 0.06 and a minimum of
  // 0.04 / 0.06 * 0.09 = 0.06, which replaces the 0.024 computed above. The test on k avoids
  // dividing by a zero height.
  const float k = target.y * screen.heightOverWidth;
  if (target.x > k) targetRadius_ = std::max(targetRadius_, minTargetRadius_);
  else if (k > 0.0f) targetRadius_ = std::max(targetRadius_, target.x / k * minTargetRadius_);
  // The proportions of the ring stay those of the start, while its centre follows the current
  // position and size.
  areaSize_ = target;
}

// Setting noLeave_ first makes Tick return early once ending, so no widening ring of new sparks
// follows the killed ones.
void HOMEffectHint::Kill() {
  noLeave_ = true;
  HOMEffectPart2D::Kill();
}

void HOMEffectHint::Tick(float dt) {
  // Calls the root class directly: the base's Tick would add its own emission at the centre and
  // update the system a second time.
  HOMEffect::Tick(dt);
  if (finished || !system_) return;
  system_->Update(dt);
  // An untimed hint told to stop ends with its last particle.
  Spend();
  if (finished) return;
  if (!ending_ && longestLife_ > counter.remaining) Expire();
  if (ending_) {
    // Without a leaving phase emission stops here; otherwise the ring widens and still emits
    // below.
    if (noLeave_) return;
    radius_ += radiusFactor_ * dt;
  } else if (targetRadius_ < radius_) {
    // radiusFactor_ is the change per second: at 1, closing from 1.0 to 0.09 takes 0.91 seconds.
    // Clamping on arrival keeps the ring from overshooting and swinging around its target.
    radius_ -= radiusFactor_ * dt;
    if (radius_ <= targetRadius_) {
      radius_ = targetRadius_;
      // Clearing this slows the spin below from 4 to 2.5 radians a second; a noLeave_ hint keeps
      // the faster one.
      if (!noLeave_) entering_ = false;
    }
  } else if (targetRadius_ > radius_) {
    radius_ = std::min(radius_ + radiusFactor_ * dt, targetRadius_);
  }
  const float spin = entering_ ? 4.0f : 2.5f;
  angle_ += speedFactor_ * dt * spin;
  wobble_ += speedFactor_ * dt * 3.0f;
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  math::Vec2 v(std::sin(angle_), std::cos(angle_));
  float q = oval_ ? screen.widthOverHeight : 1.0f;
  // Vertical squeeze of the ring. For an oval hint the two screen factors cancel, so an area of
  // 0.2 by 0.1 gives 0.5; a circular one that is not oval keeps 1.
  if (!circular_ && areaSize_.x > 0.0f) q = (areaSize_.y / areaSize_.x) * screen.heightOverWidth * q;
  v.y *= q;
  // The sine makes the ring breathe by 0.01 either way around its radius.
  v = v * (radius_ + 0.01f * std::sin(wobble_));
  const float turn = 1.047f;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  // Halving applies to emission alone; movement, spin and ageing keep the full step.
  const float emitStep = policy && policy->HalvesHintSparkStep() ? dt * 0.5f : dt;
  for (int i = 0; i < 6; ++i) {
    system_->Emit(emitStep, position + v + target * 0.5f, math::Vec2(), true);
    if (oval_ && q != 0.0f) {
      // Turns the point by 60 degrees (1.047 radians) along the ellipse: y is divided by q,
      // rotated and multiplied back. With q = 0.5, (0.1, 0) becomes about (0.05, 0.043), still on
      // the ellipse with half-axes 0.1 and 0.05. A plain rotation would leave it.
      const float c = std::cos(turn);
      const float s = std::sin(turn);
      v = math::Vec2(c * v.x - s * v.y / q, q * s * v.x + c * v.y);
    } else {
      v.Rotate(60.0f);
    }
  }
}

}  // namespace hom

namespace hom {

void HOMEffectFuzzyPart2D::Start() {
  // The kind is never one-shot, so the base start bears no particle before the groups get their
  // spread below.
  HOMEffectPart2D::Start();
  if (!system_) return;
  for (int32_t g = 0; g < system_->GetGroupCount(); ++g) {
    part2d::Part2DGroup* group = system_->GetGroup(g);
    if (!group) continue;
    group->fuzzyBirth = target * 0.5f;
    group->fuzzyLife = true;
  }
}

}  // namespace hom

namespace hom {

namespace {

// Counterpart of ComputeLongestLife for effects outside that class; a null system gives 0.
float LongestLife(const part2d::Part2DSystem* system) {
  float longest = 0.0f;
  for (int32_t g = 0; system && g < system->GetGroupCount(); ++g)
    if (const part2d::Part2DGroup* group = system->GetGroup(g))
      longest = std::max(longest, std::max(group->lifespan.x, group->lifespan.y));
  return longest;
}

// Compares addresses without touching the item, so a pointer to an item already destroyed may be
// passed.
bool ItemIsLive(const HOMItem* item) {
  if (!item) return false;
  const std::vector<HOMItem*>& live = HOMItemRegistry::Instance().GetLiveItems();
  return std::find(live.begin(), live.end(), item) != live.end();
}

}  // namespace

HOMEffectPartBorder::~HOMEffectPartBorder() {
  if (!system_) return;
  if (part2d::Part2DCache::IsAlive()) part2d::Part2DCache::Instance().Release(system_);
  else delete system_;
}

void HOMEffectPartBorder::Start() {
  if (!record) {
    finished = true;
    return;
  }
  // Without parameters an item's outline is finer than a widget's or a
  // rectangle's.
  float step = 4.0f;
  float edgeOffset = 0.0f;
  bool refine = true;
  int32_t type = math::ObjectEdge::kLine;
  // The item is needed only while starting: the outline is stored in edge_, and later ticks never
  // reach for the owner.
  const bool item = ItemIsLive(ownerItem);
  if (parameters.empty()) {
    if (!item) step = 2.0f;
  } else {
    // key[value] items split on ",;|", each value between its first "["
    // and last "]".
    size_t at = 0;
    // Bounds the parse to 64 parts; the rest of a longer string is ignored.
    int32_t guard = 0;
    while (at <= parameters.size() && guard++ < 64) {
      size_t end = parameters.find_first_of(",;|", at);
      // A separator inside brackets belongs to the value.
      const size_t open = parameters.find('[', at);
      // For "granularity[3,5];offset[2]" the first separator found is the comma inside the
      // brackets; the end moves on to the semicolon, and the value "3,5" then reads as 3.
      if (open != std::string::npos && (end == std::string::npos || open < end)) {
        const size_t close = parameters.find(']', open);
        if (close != std::string::npos) end = parameters.find_first_of(",;|", close);
      }
      const std::string part = parameters.substr(at, end == std::string::npos ? std::string::npos : end - at);
      const size_t l = part.find('[');
      const size_t r = part.rfind(']');
      if (l != std::string::npos && r != std::string::npos && r > l) {
        const std::string key = part.substr(0, l);
        const std::string value = part.substr(l + 1, r - l - 1);
        // Text after a leading number is ignored; a value with no number, or one that is not
        // finite, gives the fallback. Hence an unreadable "interpolate" counts as on.
        const auto number = [&](float fallback) {
          char* stop = nullptr;
          const float v = std::strtof(value.c_str(), &stop);
          return stop != value.c_str() && std::isfinite(v) ? v : fallback;
        };
        if (key == "granularity") step = number(step);
        else if (key == "offset") edgeOffset = number(edgeOffset);
        else if (key == "interpolate") refine = number(1.0f) != 0.0f;
        else if (key == "type") type = math::ObjectEdge::ParseType(value);
      }
      if (end == std::string::npos) break;
      at = end + 1;
    }
  }
  // Item before widget before rectangle. Outline points are added to position at each birth, so
  // the outline moves with the effect.
  if (item) edge_.BuildFromItem(ownerItem, step, edgeOffset, refine, type);
  else if (targetWidget) edge_.BuildFromWidget(*targetWidget, step, edgeOffset, refine, type);
  else edge_.BuildFromRect(position, target, step, edgeOffset, refine);
  system_ = part2d::Part2DCache::Instance().Acquire(record->file);
  if (!system_) {
    LOG(MSG_WARNING) << "Unable to load part2d effect " << record->file << " !!!";
    finished = true;
    return;
  }
  if (oneShot_) {
    for (int32_t g = 0; g < system_->GetGroupCount(); ++g) {
      part2d::Part2DGroup* group = system_->GetGroup(g);
      if (!group || group->isSecondary) continue;
      for (int32_t n = 0; n < group->GetCapacity(); ++n) group->SpawnParticle(position + edge_.GetRandomPoint());
    }
  } else {
    if (record->duration > 0.0f) counter.Start(record->duration);
    longestLife_ = LongestLife(system_);
  }
  HOMEffect::Start();
}

void HOMEffectPartBorder::Expire() {
  ending_ = true;
  counter.remaining = std::min(counter.remaining, longestLife_);
}

void HOMEffectPartBorder::OnStop() {
  if (system_ && system_->HasLiveParticles()) {
    HOMEffectFactory& manager = HOMEffectFactory::Instance();
    manager.AdoptParticles(system_, manager.Contains(this) ? 2 : 0, true, true);
    system_ = nullptr;
  }
  HOMEffect::OnStop();
}

// One-shot and ending effects only wait for their last particle and return before the emission
// below.
void HOMEffectPartBorder::Tick(float dt) {
  HOMEffect::Tick(dt);
  if (finished || !system_) return;
  system_->Update(dt);
  if (oneShot_ || ending_) {
    DropUndrawnParticles(system_);
    if (!system_->HasLiveParticles()) {
      OnStop();
      finished = true;
    }
    return;
  }
  if (!(longestLife_ < counter.remaining) || edge_.Points().empty()) return;
  // One particle per call, as many as the rate allows this step; bounded
  // by the system's capacity.
  bool emitted = system_->Emit(dt, position + edge_.GetRandomPoint(), math::Vec2(), false);
  for (int32_t n = system_->GetCapacity(false); emitted && n > 0; --n)
    emitted = system_->Emit(0.0f, position + edge_.GetRandomPoint(), math::Vec2(), false);
}

void HOMEffectPartBorder::Render(const math::Vec2& viewOffset, float scale) {
  if (system_) system_->Render(viewOffset - offset, scale);
}

}  // namespace hom

namespace hom {

HOMEffectPartInside::~HOMEffectPartInside() {
  if (system_ && part2d::Part2DCache::IsAlive()) part2d::Part2DCache::Instance().Release(system_);
  system_ = nullptr;
}

// Falls back to the whole rectangle when there is no live owner or its mask came out empty.
math::Vec2 HOMEffectPartInside::RandomPoint() const {
  num::Random& random = num::Random::Global();
  if (inside_.empty()) return position + random.RangeVec2(math::Vec2(), target);
  const int32_t last = static_cast<int32_t>(inside_.size()) - 1;
  return position + inside_[static_cast<size_t>(random.RangeInt(0, last))];
}

void HOMEffectPartInside::Start() {
  if (!record) {
    finished = true;
    return;
  }
  system_ = part2d::Part2DCache::Instance().Acquire(record->file);
  if (!system_) {
    LOG(MSG_WARNING) << "Unable to load part2d effect " << record->file << " !!!";
    finished = true;
    return;
  }
  // Filled before the burst below, since RandomPoint reads it.
  inside_.clear();
  // Every 4 pixels, at least 10 samples a side however small the item.
  if (ItemIsLive(ownerItem)) ownerItem->BuildHitMask(&inside_, 4, 10, -1);
  if (oneShot_) {
    for (int32_t g = 0; g < system_->GetGroupCount(); ++g) {
      part2d::Part2DGroup* group = system_->GetGroup(g);
      if (!group || group->isSecondary) continue;
      for (int32_t n = 0; n < group->GetCapacity(); ++n) group->SpawnParticle(RandomPoint());
    }
  } else {
    if (record->duration > 0.0f) counter.Start(record->duration);
    longestLife_ = LongestLife(system_);
  }
  HOMEffect::Start();
}

void HOMEffectPartInside::Expire() {
  ending_ = true;
  counter.remaining = std::min(counter.remaining, longestLife_);
}

// The system always comes from the pool here, so it is handed over as pooled.
void HOMEffectPartInside::OnStop() {
  if (system_ && system_->HasLiveParticles()) {
    HOMEffectFactory& manager = HOMEffectFactory::Instance();
    manager.AdoptParticles(system_, manager.Contains(this) ? 2 : 0, true, true);
    system_ = nullptr;
  }
  HOMEffect::OnStop();
}

void HOMEffectPartInside::Tick(float dt) {
  HOMEffect::Tick(dt);
  if (finished || !system_) return;
  system_->Update(dt);
  if (oneShot_ || ending_) {
    DropUndrawnParticles(system_);
    if (!system_->HasLiveParticles()) {
      OnStop();
      finished = true;
    }
    return;
  }
  if (!(longestLife_ < counter.remaining)) return;
  // Same scheme as the border's: time is spent once, then zero steps, with a fresh point per call.
  bool emitted = system_->Emit(dt, RandomPoint(), math::Vec2(), false);
  for (int32_t n = system_->GetCapacity(false); emitted && n > 0; --n)
    emitted = system_->Emit(0.0f, RandomPoint(), math::Vec2(), false);
}

void HOMEffectPartInside::Render(const math::Vec2& viewOffset, float scale) {
  if (system_) system_->Render(viewOffset - offset, scale);
}

}  // namespace hom

namespace hom {

// Does not go through the base's Start, so the record's pictures are not applied, and pooled_ has
// to be set here for the destructor.
void HOMEffectPart2DLine::Start() {
  if (!record) {
    finished = true;
    return;
  }
  pooled_ = true;
  system_ = part2d::Part2DCache::Instance().Acquire(record->file);
  if (!system_) {
    LOG(MSG_WARNING) << "Unable to load part2d effect " << record->file << " !!!";
    finished = true;
    return;
  }
  const num::ParamSet params(parameters);
  path_.Clear();
  for (int32_t i = 0; i < path_.GetNodeLimit(); ++i) {
    const std::string index = std::to_string(i);
    const float x = params.GetFloat(std::string("x").append(index), -1.0f);
    const float y = params.GetFloat(std::string("y").append(index), -1.0f);
    // The first missing or negative coordinate ends the path: with points 0, 1 and 3 given, only 0
    // and 1 are used.
    if (x < 0.0f || y < 0.0f) break;
    path_.AddNode({x, y});
  }
  if (path_.GetNodeCount() < 2) {
    finished = true;
    return;
  }
  // The lower bound keeps a zero or negative speed from breaking the division below. A length of 1
  // at speed 0.5 runs for 2 seconds.
  const float speed = std::max(params.GetFloat("speed", 0.5f), util::ScreenMetrics::Instance().inverseWidth);
  counter.Start(path_.GetLength() / speed);
  longestLife_ = LongestLife(system_);
  lastEmission_ = position;
  HOMEffect::Start();
}

void HOMEffectPart2DLine::Tick(float dt) {
  HOMEffect::Tick(dt);
  if (finished || !system_) return;
  counter.Tick(dt);
  if (counter.remaining < 0.0f) {
    // Particles still alive go to the manager through OnStop. A looping path told to end also
    // restarts its counter, but ending_ blocks births and Spend finishes it.
    if (!loop_) {
      OnStop();
      finished = true;
      return;
    }
    counter.Restart();
  }
  const float t = move_ ? counter.GetProgress() : num::Random::Global().RangeFloat(0.0f, 1.0f);
  // Path points are used as they are; the effect's position is not added.
  if (!ending_) system_->Emit(dt, path_.GetPoint(t, math::Spline2D::kByFraction), math::Vec2(), true);
  system_->Update(dt);
  Spend();
}

}  // namespace hom
