/*
 * Moves and draws the critters of an environment and ties them to the room items that show them. A
 * critter builds its mover and behaviours from its record's text; Move sums their forces, steps
 * velocity and position, and turns the heading. Behaviours may also leave pushes on neighbours,
 * which those use in their own next Move. Layer items naming the same environment in one room
 * share one object, which its owning item alone ticks and deletes. Critters and items point at one
 * another, so removal has to clear both sides.
 */
#include "hom/fx/hom_env_critter.h"

#include <algorithm>
#include <cmath>

#include "core/math_util.h"
#include "core/param_set.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room.h"
#include "app/input_mouse.h"

namespace hom {

namespace {

// fmod keeps the sign, so -30 stays -30 and needs the added turn to become 330; 750 becomes 30.
float Wrap360(float degrees) {
  degrees = std::fmod(degrees, 360.0f);
  return degrees < 0.0f ? degrees + 360.0f : degrees;
}

}  // namespace

// ---- critter

HOMEnvCritter::~HOMEnvCritter() {
  // The critter owns its mover and behaviours.
  delete mover;
  for (HOMEnvCritterBehavior* behavior : behaviors) delete behavior;
}

void HOMEnvCritter::Init(const EnvCritterInfo* info, const math::Vec2& at) {
  position = at;
  pendingPushes.Reset();
  record = info;
  // A critter set up again starts from its new record alone.
  delete mover;
  mover = nullptr;
  for (HOMEnvCritterBehavior* behavior : behaviors) delete behavior;
  behaviors.clear();
  // Without a record the critter is left with no mover and no behaviours; Move then falls back to
  // mass 1 and speed 1.
  if (!info) return;
  HOMEnvFXFactory& factory = HOMEnvFXFactory::Instance();
  std::string name, params;
  if (!info->movement.empty()) {
    util::SplitBracket(info->movement, name, params, '[', ']');
    mover = factory.CreateMover(name, this);
    // A name the factory returns nothing for leaves the critter without a mover; behaviours below
    // are skipped in the same way.
    if (mover) mover->Configure(params);
  }
  for (const std::string& spec : info->behaviors) {
    util::SplitBracket(spec, name, params, '[', ']');
    if (HOMEnvCritterBehavior* behavior = factory.CreateBehavior(name, this)) {
      behavior->Configure(params);
      behaviors.push_back(behavior);
    }
  }
  heading.speed = info->rotateSpeed;
  // Makes the next Move set the heading at once instead of turning towards it.
  firstFrame = true;
}

// Takes the critter off its host's list so the host keeps no pointer to it. DetachEnvironment
// clears host beforehand, which makes this do nothing while that method walks the list.
void HOMEnvCritter::OnRemoved() {
  if (host) host->RemoveCritter(this);
  host = nullptr;
}

void HOMEnvCritter::Move(float dt, const math::Vec2& force, float gravity, float friction) {
  const float m = record ? record->mass : 1.0f;
  // A mass of zero or less counts as 1, which avoids the division by zero.
  const float k = m > 0.0f ? 1.0f / m : 1.0f;
  EnvForceAccumulator frame;
  if (!pendingPushes.empty) frame = pendingPushes;
  // Cleared before the behaviours run, so a push that arrives from here on is kept for the next
  // Move.
  pendingPushes.Reset();
  bool ignoreForce = false, ignoreGravity = false, ignoreFriction = false, faces = true, snap = firstFrame;
  float angleStep = 0.0f;
  if (mover) {
    math::Vec2 v{0.0f, 0.0f};
    frame.Add(v, mover->Apply(dt, v, angleStep));
    ignoreForce = mover->IgnoresForce();
    ignoreGravity = mover->IgnoresGravity();
    ignoreFriction = mover->IgnoresFriction();
    faces = mover->FacesHeading();
    snap = snap || mover->SnapsHeading();
  }
  // One behaviour is enough to switch off force, gravity or friction, but the critter faces its
  // heading only if the mover and the behaviours all agree.
  for (HOMEnvCritterBehavior* behavior : behaviors) {
    math::Vec2 v{0.0f, 0.0f};
    frame.Add(v, behavior->Apply(dt, v));
    ignoreForce = ignoreForce || behavior->IgnoresForce();
    ignoreGravity = ignoreGravity || behavior->IgnoresGravity();
    ignoreFriction = ignoreFriction || behavior->IgnoresFriction();
    faces = faces && behavior->FacesHeading();
  }
  // A behaviour can kill the critter in the loop above, as the impact one does; it then stays
  // where it was hit.
  if (dead) return;
  // Mass weakens the outside force by its square root but multiplies gravity below: a mass of 4
  // takes half the force and four times the gravity.
  if (!ignoreForce && force.LengthSquared() > 0.0f) velocity = velocity + force * (dt * std::sqrt(k));
  if (!ignoreGravity) velocity = velocity + math::Vec2{0.0f, gravity} * (m * dt);
  const math::Vec2 total = frame.Total();
  velocity = velocity + total * dt;
  const float speed = record ? record->speed : 1.0f;
  // Position moves by velocity * speed, so the limit applies to that product and is divided back.
  // With maxSpeed 1, speed 2 and velocity 3, the product 6 is too fast and velocity becomes 0.5. A
  // speed of 0 is left out because of the division.
  if (record && record->maxSpeed > 0.0f && speed != 0.0f) {
    const math::Vec2 scaled = velocity * speed;
    if (scaled.LengthSquared() > record->maxSpeed * record->maxSpeed)
      velocity = scaled.Normalized() * (record->maxSpeed / speed);
  }
  position = position + velocity * (dt * speed);
  if (!ignoreFriction && friction > 0.0f && velocity.LengthSquared() > 0.0f) {
    // Friction is the share lost per sixtieth of a second: 0.1 takes 10% at dt 1/60 and 20% at
    // 1/30. The clamp lets a long frame stop the critter but not reverse it.
    const float c = std::clamp(friction * dt * 60.0f, 0.0f, 1.0f);
    velocity = velocity - velocity * c;
  }
  // Holds a step relative to heading.target. A critter that does not face its heading uses the
  // mover's step; one that does follows the summed force, not its velocity, and keeps its heading
  // when that sum is zero.
  float a = angleStep;
  bool valid = !faces;
  if (faces) {
    if (total.LengthSquared() > 0.0f) {
      // The target is subtracted here and added again below: target 350 and a force at 10 degrees
      // give -340, which leads back to 10.
      a = math::VectorAngle(total.Normalized()) - heading.target;
      valid = true;
    } else {
      valid = false;
    }
  }
  // On the first frame there is no earlier heading to turn from, so a critter that does not face
  // its heading starts at the step itself.
  if (firstFrame) {
    heading.Set(Wrap360(faces ? heading.target + a : a));
  } else if (valid) {
    if (snap)
      heading.Set(Wrap360(heading.target + a));
    else
      heading.SetTarget(Wrap360(heading.target + a));
  }
  // Runs after the target is chosen, so a turn begins in the same frame.
  heading.Tick(dt);
  firstFrame = false;
}

bool HOMEnvCritter::IsOnScreen() const {
  const float r2 = 2.0f * radius;
  return position.x >= -r2 && position.x <= 1.0f + r2 && position.y >= -r2 && position.y <= 1.0f + r2;
}

// With no asking critter the answer is the record's collideOther. Otherwise one record needs
// collideSelf, a shared group is enough by itself, and different records outside a common group
// need collideOther on both sides. A negative groupId means no group.
bool HOMEnvCritter::InteractsWith(const HOMEnvCritter* asking) const {
  if (asking == this || !record) return false;
  if (!asking) return record->collideOther;
  const EnvCritterInfo* other = asking->record;
  if (record->collideSelf && other == record) return true;
  // Critters of one record also pass here when it has a group, even without collideSelf.
  if (other && record->groupId >= 0 && record->groupId == other->groupId) return true;
  if (record->collideOther && other && other->collideOther && other != record &&
      (record->groupId < 0 || other->groupId < 0 || record->groupId != other->groupId))
    return true;
  return false;
}

// ---- sprites

void HOMEnvCritterSprite::Init(const EnvCritterInfo* info, const math::Vec2& at) {
  HOMEnvCritter::Init(info, at);
  // The record's image may list several names, one of which is drawn at random. An empty list or a
  // failed load marks the critter dead.
  const std::vector<std::string> names = SplitNames(info ? info->image : std::string());
  if (names.empty()) {
    dead = true;
    return;
  }
  const std::string& pick = names[num::Random::Global().Next() % names.size()];
  if (!LoadImage(pick)) dead = true;
}

bool HOMEnvCritterSprite::LoadImage(const std::string& name) {
  sprite.LoadImage(name);
  if (!sprite.HasImage()) return false;
  math::Vec2 size;
  sprite.GetImageSize(size, 1.0f);
  // Half the diagonal, so the circle covers the whole picture: 0.06 by 0.08 gives 0.05.
  radius = 0.5f * size.Length();
  return true;
}

bool HOMEnvCritterSpriteTail::LoadImage(const std::string& name) {
  if (!HOMEnvCritterSprite::LoadImage(name)) return false;
  // Saved before radius shrinks to the head; IsOnScreen needs the extent of the whole picture.
  fullRadius = radius;
  math::Vec2 size;
  sprite.GetImageSize(size, 1.0f);
  // The view's units differ on the two axes of a screen that is not square,
  // so the sides are compared, and the head measured, in pixels.
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  const float w = size.x * static_cast<float>(screen.width);
  const float h = size.y * static_cast<float>(screen.height);
  imageOffset = {0.0f, 0.0f};
  // A tall picture has a square head as wide as the picture. On a 1000 by 500 screen, 0.02 by 0.08
  // is 20 by 40 pixels: the radius comes from a 20 pixel square, about 0.022, and the picture
  // moves 10 pixels, or 0.02, along y so that position lies at the head's centre. Other pictures
  // keep the full radius and no offset.
  if (w < h) {
    radius = 0.5f * math::Vec2{w * screen.inverseWidth, w * screen.inverseHeight}.Length();
    imageOffset.y = (h - w) * 0.5f * screen.inverseHeight;
  }
  return true;
}

// Uses the full radius, since the head's alone could call the critter gone while its tail still
// shows.
bool HOMEnvCritterSpriteTail::IsOnScreen() const {
  const float r2 = 2.0f * fullRadius;
  return position.x >= -r2 && position.x <= 1.0f + r2 && position.y >= -r2 && position.y <= 1.0f + r2;
}

void HOMEnvCritterSprite::Tick(float dt) { sprite.Tick(dt); }

void HOMEnvCritterSprite::Draw(const math::Vec2& viewOffset, float scale) {
  if (!sprite.HasImage()) return;
  math::Vec2 size;
  sprite.GetImageSize(size, 1.0f);
  // The size was read at scale 1, so it is scaled here; half of it is taken off to go from the
  // centre to the corner.
  sprite.SetRect((position + imageOffset - viewOffset) * scale - size * (0.5f * scale), size * scale,
                 heading.current, colour);
  sprite.DrawRotatedAboutCentre();
}

// ---- critter kinds

HOMEnvCritterFactory& HOMEnvCritterFactory::Instance() {
  static HOMEnvCritterFactory factory;
  return factory;
}

HOMEnvCritterFactory::HOMEnvCritterFactory() {
  auto plain = [](HOMEnvironment* e, HOMEnvCritterItem* h) -> HOMEnvCritter* { return new HOMEnvCritterSprite(e, h); };
  // Create falls back on this entry for types it does not know.
  Add("default", plain);
  Add("sprite", plain);
  Add("sprite_tail",
      [](HOMEnvironment* e, HOMEnvCritterItem* h) -> HOMEnvCritter* { return new HOMEnvCritterSpriteTail(e, h); });
  Add("sprite_horz", plain);
}

// Names compare without case and stay unique: a known name gets the new creator, or is removed
// when the creator is empty. An empty creator for an unknown name changes nothing.
void HOMEnvCritterFactory::Add(const std::string& name, Creator create) {
  if (name.empty()) return;
  for (auto it = kinds_.begin(); it != kinds_.end(); ++it)
    if (util::EqualsNoCase(it->name, name)) {
      if (create)
        it->create = std::move(create);
      else
        kinds_.erase(it);
      // Leaving at once matters, as erase has made the iterator invalid.
      return;
    }
  if (create) kinds_.push_back({name, std::move(create)});
}

HOMEnvCritter* HOMEnvCritterFactory::Create(const std::string& type, HOMEnvironment* env,
                                            HOMEnvCritterItem* host) const {
  // The whole list is searched for the asked type before "default" is tried. An empty type matches
  // no entry, because Add refuses empty names, and so gets the default.
  for (const char* name : {type.c_str(), "default"})
    for (const auto& kind : kinds_)
      if (util::EqualsNoCase(kind.name, name)) return kind.create(env, host);
  return nullptr;
}

// ---- movers

void HOMEnvCritterMoverLinear::Configure(const std::string& text) {
  const num::ParamSet params(text);
  force = params.GetVec2("force", math::Vec2{0.0f, 0.0f});
  noGravity = params.HasFlag("nogravity");
}

int32_t HOMEnvCritterMoverLinear::Apply(float dt, math::Vec2& out, float& angleStep) {
  (void)dt;
  out = force;
  angleStep = 0.0f;
  return EnvForceAccumulator::kSteer;
}

void HOMEnvCritterMoverPropel::Configure(const std::string& text) {
  const num::ParamSet params(text);
  force = params.GetVec2("force", math::Vec2{0.0f, -1.0f});
  attack.Start(params.GetFloat("attack", 1.0f));
  sustain.Start(params.GetFloat("sustain", 1.0f));
  delay.Start(params.GetFloat("delay", 1.0f));
}

// Runs a cycle of rising force, full force and rest. With the defaults of 1 s each, the force
// climbs to (0, -1) over the first second, holds for the next and is absent for the third. Ticking
// attack before reading its progress gives some force already in the first frame.
int32_t HOMEnvCritterMoverPropel::Apply(float dt, math::Vec2& out, float& angleStep) {
  angleStep = 0.0f;
  if (!attack.IsExpired()) {
    attack.Tick(dt);
    out = force * attack.GetProgress();
    return EnvForceAccumulator::kSteer;
  }
  if (!sustain.IsExpired()) {
    sustain.Tick(dt);
    out = force;
    return EnvForceAccumulator::kSteer;
  }
  delay.Tick(dt);
  // All three counters restart together; this frame still gives no force, and the next begins a
  // new rise.
  if (delay.IsExpired()) {
    attack.Restart();
    sustain.Restart();
    delay.Restart();
  }
  return EnvForceAccumulator::kNone;
}

void HOMEnvCritterMoverFreefall::Configure(const std::string& text) {
  const num::ParamSet params(text);
  const float speed = params.GetFloat("speed", 45.0f);
  // The speed is used as given only with "nonrandom" and without "random"; otherwise it bounds a
  // random spin either way, -45 to 45 by default.
  if (params.HasFlag("nonrandom") && !params.HasFlag("random"))
    spin = speed;
  else
    spin = num::Random::Global().RangeFloat(-speed, speed);
}

int32_t HOMEnvCritterMoverFreefall::Apply(float dt, math::Vec2& out, float& angleStep) {
  out = {0.0f, 0.0f};
  // Degrees for this frame: a spin of 45 over 0.02 s turns 0.9. The zero force leaves the motion
  // to gravity and the other forces.
  angleStep = spin * dt;
  return EnvForceAccumulator::kAdd;
}

// ---- behaviours

void HOMEnvCritterBehavior::Configure(const std::string& params) { strength = LeadingNumber(params, strength); }

int32_t HOMEnvCritterBehaviorAvoider::Apply(float dt, math::Vec2& out) {
  (void)dt;
  if (!critter->environment || critter->radius <= 0.0f) return EnvForceAccumulator::kNone;
  const float range = 2.0f * critter->radius;
  // The list is kept between frames so the query does not allocate.
  near_.clear();
  if (!critter->environment->FindNeighbours(critter->position, range, &near_, critter)) return EnvForceAccumulator::kNone;
  for (HOMEnvCritter* other : near_) {
    const math::Vec2 d = other->position - critter->position;
    const float l = d.Length();
    // A neighbour on the very same spot gives no direction, and range / l would divide by zero.
    if (l <= 0.0f) continue;
    if (invert)
      out = out + d.Normalized() * ((range / l) * strength);
    else
      out = out - d.Normalized() * ((l / range) * strength);
  }
  return EnvForceAccumulator::kExclusive;
}

// Hands out a reference to the stored function, so a caller can put another source in place of the
// mouse.
std::function<math::Vec2()>& HOMEnvCritterBehaviorAvoidMouse::PointerSource() {
  static std::function<math::Vec2()> source = [] { return input::Mouse::Instance().GetPosition(0); };
  return source;
}

int32_t HOMEnvCritterBehaviorAvoidMouse::Apply(float dt, math::Vec2& out) {
  (void)dt;
  const float r = critter->radius;
  if (r <= 0.0f) return EnvForceAccumulator::kNone;
  const math::Vec2 d = critter->position - PointerSource()();
  const float l = d.Length();
  const float range = 2.0f * r;
  // Beyond twice the radius there is no effect, and exactly at the pointer there is no direction.
  if (!(l > 0.0f && l < range)) return EnvForceAccumulator::kNone;
  if (invert)
    out = out + d.Normalized() * ((range / l) * strength);
  else
    out = out - d.Normalized() * ((l / range) * strength);
  return EnvForceAccumulator::kExclusive;
}

// Acts on the neighbours instead of its own critter: the forces go into their pendingPushes, while
// out stays untouched and kNone is returned.
int32_t HOMEnvCritterBehaviorPusher::Apply(float dt, math::Vec2& out) {
  (void)dt;
  (void)out;
  const float r = critter->radius;
  if (r <= 0.0f || !critter->environment) return EnvForceAccumulator::kNone;
  const float range = 2.0f * r;
  near_.clear();
  critter->environment->FindNeighbours(critter->position, range, &near_, critter);
  for (HOMEnvCritter* other : near_) {
    const math::Vec2 d = other->position - critter->position;
    const float l = d.Length();
    if (l <= 0.0f) continue;
    if (invert)
      other->pendingPushes.Add(d.Normalized() * (-(range / l) * strength), EnvForceAccumulator::kAdd);
    else
      other->pendingPushes.Add(d.Normalized() * ((l / range) * strength), EnvForceAccumulator::kExclusive);
  }
  return EnvForceAccumulator::kNone;
}

void HOMEnvCritterBehaviorImpact::Configure(const std::string& text) {
  // Item and effect names are bare words, which a plain parse reads as numbers.
  num::ParamSet params;
  params.ParseAsStrings(text);
  const std::string items = params.GetString("items");
  effect = params.GetString("effect");
  hitChance = LeadingNumber(params.GetString("hitchance"), 1.0f);
  // The items are looked up in the room of the environment's owner, so the critter needs its
  // environment before it is configured. Without items, owner or room, watched stays empty and
  // Apply does nothing.
  HOMEnvCritterItem* owner = critter->environment ? critter->environment->GetOwner() : nullptr;
  if (items.empty() || !owner) return;
  room = owner->Room;
  if (!room) return;
  for (const std::string& name : SplitNames(items))
    if (HOMItem* item = room->FindItem(name)) watched.push_back(item);
}

int32_t HOMEnvCritterBehaviorImpact::Apply(float dt, math::Vec2& out) {
  (void)out;
  if (watched.empty()) return EnvForceAccumulator::kNone;
  // Limits the test to about sixty a second. At dt 0.01 the first call waits and the second, at
  // 0.02, tests; the remainder is dropped.
  timer += dt;
  if (timer < 0.016666668f) return EnvForceAccumulator::kNone;
  timer = 0.0f;
  const std::vector<HOMItem*>& live = HOMItemRegistry::Instance().GetLiveItems();
  // Walks backwards so that erasing an entry does not skip another.
  for (size_t i = watched.size(); i-- > 0;) {
    HOMItem* item = watched[i];
    // The watched pointers are not owned, so an item is looked for among the live ones before it
    // is used.
    if (!HOMItemRegistry::ContainsPointer(live, item)) {
      watched.erase(watched.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!item->IsVisible() || !item->HitTest(critter->position)) continue;
    // A failed roll ends this test for the remaining items too, and the next test rolls again. A
    // chance of 0 never hits; 1 or more skips the roll.
    if (hitChance < 1.0f && num::Random::Global().RangeFloat(0.0f, 1.0f) >= hitChance) return EnvForceAccumulator::kNone;
    if (!effect.empty() && room) {
      const float r = critter->radius;
      // The effect's area is a square with sides of r, moved back by half of that so it is centred
      // on the critter.
      room->SpawnItemEffect(effect, critter->position - math::Vec2{r * 0.5f, r * 0.5f}, math::Vec2{r, r},
                            item->Layer - 1, nullptr);
    }
    critter->dead = true;
    // One hit is enough, so a critter over two items sets off one effect.
    break;
  }
  return EnvForceAccumulator::kNone;
}

// ---- the layer item

HOMEnvCritterItem::~HOMEnvCritterItem() { DetachEnvironment(); }

void HOMEnvCritterItem::Register() { HOMItemFactory::Instance().Register("environment", &HOMEnvCritterItem::Create); }

void HOMEnvCritterItem::Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
                             int32_t height, int32_t layer, const std::string& param) {
  HOMItem::Init(name, image, x, y, width, height, layer, param);
  // The layer name is the parameter if given, else the image, else the item's own name.
  AttachLayer(!param.empty() ? param : !image.empty() ? image : name);
}

// The name may be that of a layer, which names its environment, or of an environment itself. If
// neither leads to a record, the item stays without an environment and draws nothing.
void HOMEnvCritterItem::AttachLayer(const std::string& name) {
  const EnvLayerInfo* layer = EnvLayerData::Instance().Find(name);
  const EnvironmentInfo* info = EnvironmentData::Instance().Find(layer ? layer->environment : name);
  if (!info) return;
  // The first item for a room and environment creates the shared object and passes itself to it;
  // later ones only join.
  if (HOMEnvironment* shared = HOMEnvironment::Find(Room, info)) {
    environment_ = shared;
    shared->AddLayerItem(this);
  } else {
    environment_ = new HOMEnvironment(this);
    environment_->Init(info);
  }
  if (layer)
    for (const std::string& critter : layer->critters) accepted_.push_back(util::ToLower(critter));
}

// An unnamed critter is welcome anywhere; a named one only where the layer lists it. Both sides
// are lowercased, so case does not matter.
bool HOMEnvCritterItem::Accepts(const std::string& critterName) const {
  if (critterName.empty()) return true;
  if (accepted_.empty()) return false;
  return std::find(accepted_.begin(), accepted_.end(), util::ToLower(critterName)) != accepted_.end();
}

void HOMEnvCritterItem::RemoveCritter(HOMEnvCritter* critter) {
  const auto it = std::find(hosted_.begin(), hosted_.end(), critter);
  if (it != hosted_.end()) hosted_.erase(it);
}

// Forgets the critters and the environment without deleting them; a later DetachEnvironment then
// returns at once.
void HOMEnvCritterItem::ClearCritters() {
  hosted_.clear();
  environment_ = nullptr;
}

void HOMEnvCritterItem::DetachEnvironment() {
  if (!environment_) return;
  HOMEnvironment* env = environment_;
  for (HOMEnvCritter* critter : hosted_) {
    // Cleared first, so that removing the critter does not call back into RemoveCritter and change
    // hosted_ during the loop.
    critter->host = nullptr;
    env->RemoveCritter(critter, true);
  }
  hosted_.clear();
  environment_ = nullptr;
  // Asked before RemoveLayerItem, so the answer does not depend on what that call changes.
  const bool owner = env->GetOwner() == this;
  env->RemoveLayerItem(this);
  if (owner) delete env;
}

void HOMEnvCritterItem::Tick(float dt) {
  HOMItem::Tick(dt);
  // A deleted item lets go of its environment and must not go on to tick it.
  if (Deleted) {
    DetachEnvironment();
    return;
  }
  // Only the owner ticks the shared environment; otherwise three layers would run it three times a
  // frame.
  if (environment_ && environment_->GetOwner() == this) environment_->Tick(dt);
}

void HOMEnvCritterItem::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  (void)drawPos;
  if (!environment_ || !IsVisible()) return;
  // The critters take on the item's tint and fade: a Color.w of 0.8 with Alpha 0.5 gives 0.4.
  const uint32_t colour = math::PackColor(Color.x, Color.y, Color.z, Color.w * Alpha);
  for (HOMEnvCritter* critter : hosted_) {
    critter->colour = colour;
    critter->Draw(offset, zoom);
  }
}

}  // namespace hom
