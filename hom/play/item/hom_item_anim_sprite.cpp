/*
 * Makes small objects wander between the waypoints of a layout and draws them with fading trails.
 * SetImage drops the old objects, reads the settings table and places new objects on random free
 * waypoints. Each Tick then moves the objects. No flag tells flight from rest: an object flies
 * while its target differs from its position, and rests while the two coincide and its idle timer
 * runs down. The objects read the item's settings through a pointer, so objects are cleared before
 * the settings are read again.
 */
#include "hom/play/item/hom_item_anim_sprite.h"

#include <algorithm>
#include <cmath>

#include "app/input_mouse.h"
#include "core/math_util.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/scripthelper.h"
#include "core/state_cache.h"
#include "core/string_util.h"
#include "gfx/dd_man.h"
#include "hom/data/design_table.h"
#include "hom/play/item/hom_item_room.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_fx.h"

namespace hom {

namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr uint32_t kDebugColour = 0xFFFF004Cu;  // red 1, green 0, blue 0.3

num::Random& Dice() { return num::Random::Global(); }

float ScreenWidth() { return static_cast<float>(util::ScreenMetrics::Instance().width); }
float ScreenHeight() { return static_cast<float>(util::ScreenMetrics::Instance().height); }

// White at the opacity (0..1).
uint32_t WhiteWithAlpha(float alpha) {
  // The clamp keeps the opacity within its byte, and the fraction is cut off: 0.5 gives 127.5,
  // then 127, so the colour is 0x7FFFFFFF.
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  return (static_cast<uint32_t>(alpha * 255.0f) << 24) | 0x00FFFFFFu;
}

// The edges belong to the box.
bool InBox(const math::Vec2& p, const math::Vec2& low, const math::Vec2& high) {
  return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y;
}

// Releases an acquired script state however the reader leaves.
class HeldState {
 public:
  explicit HeldState(const std::string& file) : state_(script::StateCache::Instance().Acquire(file)) {}
  ~HeldState() {
    if (state_) script::StateCache::Instance().Release(state_);
  }
  // A copy would release the same state a second time.
  HeldState(const HeldState&) = delete;
  HeldState& operator=(const HeldState&) = delete;
  // Null when nothing was acquired, so test it before reading. The pointer is good only while the
  // holder lives.
  script::LuaState* Get() const { return state_; }

 private:
  script::LuaState* state_;
};

}  // namespace

bool HOMAnimSpriteData::IsBiped() const { return util::EqualsNoCase(Type, "biped"); }

HOMAnimSpriteBehaviour::Registry& HOMAnimSpriteBehaviour::Kinds() {
  // Built on the first call, so kinds registered during static initialisation find it ready.
  static Registry registry;
  return registry;
}

// ---- the object ----------------------------------------------------------------

HOMAnimSpriteObj::HOMAnimSpriteObj(HOMItemAnimSprite* owner) : owner(owner), settings(&owner->settings) {
  if (settings->RotateSpeed > 0.0f) heading.speed = settings->RotateSpeed;
  // With no idle time the timer stays at 0, which IdleTick takes as no rest to count down, so it
  // picks no target by itself.
  idleTimer = settings->IdleTime > 0.0f ? RandomIdleTime() : 0.0f;
  // A name nobody registered gives an object without a behaviour, silently.
  if (!settings->Behaviour.empty()) behaviour = HOMAnimSpriteBehaviour::Kinds().Create(settings->Behaviour, this);
}

// The object owns its behaviour. The derived part, with its sprite or bone animation, is already
// gone here, so a behaviour's destructor must not reach for it.
HOMAnimSpriteObj::~HOMAnimSpriteObj() { delete behaviour; }

float HOMAnimSpriteObj::RandomIdleTime() const {
  return Dice().RangeFloat(0.1f * settings->IdleTime, settings->IdleTime);
}

std::string HOMAnimSpriteObj::RandomName() const {
  // Also keeps the modulo below from dividing by zero.
  if (settings->Image.empty()) return std::string();
  return settings->Image[Dice().Next() % settings->Image.size()];
}

math::Vec2 HOMAnimSpriteObj::PickTarget() const { return owner->PickTarget(*this); }

void HOMAnimSpriteObj::SetHeading(float angle, bool snap) {
  if (!settings->CanRotate) {
    heading.Set(0.0f);
  } else if (snap) {
    heading.Set(angle);
  } else {
    heading.SetTarget(angle);
  }
}

void HOMAnimSpriteObj::Update(float dt) {
  const math::Vec2 delta = target - position;
  bool moved = false;
  // A behaviour that moved the object replaces the whole flight step, arrival included, and moved
  // stays false, so no trail is left. The length test keeps Normalize away from a zero vector.
  if (!(behaviour && behaviour->Move(*this, dt)) && delta.LengthSquared() > 0.0f) {
    // The speed is in pixels across: both axes go by the screen's width.
    math::Vec2 step = delta;
    step.Normalize();
    // Speed 100 over 0.02 s is 2 pixels; on a screen 1000 wide the step is 0.002.
    step = step * (settings->MoveSpeed * dt / ScreenWidth());
    // A step longer than the way left would overshoot. Landing exactly on the target makes delta
    // zero, which ends the flight, and the new idle time starts the rest.
    if (delta.LengthSquared() < step.LengthSquared()) {
      position = target;
      idleTimer = RandomIdleTime();
      if (settings->DisturbWater) DisturbWater(position, false);
      SetAnim(false);
    } else {
      position += step;
      moved = true;
    }
  }
  if (settings->CanRotate) heading.Tick(dt);
  if (settings->BobSpeed > 0.0f) {
    // Wrapping the phase keeps it small, so the float does not lose precision over a long run.
    bobPhase = std::fmod(bobPhase + dt * settings->BobSpeed, 360.0f);
    // The amplitude is in pixels of height: 6 on a screen 600 high lifts by at most 0.01. Only
    // drawing uses bob; the position, hit test and trails ignore it.
    bob = std::sin(bobPhase * math::kDegToRad) * settings->BobAmplitude / ScreenHeight();
  }
  // Walks from the back, so an erase shifts only entries already visited.
  for (size_t i = trails.size(); i-- > 0;) {
    trails[i].life.Tick(dt);
    if (trails[i].life.remaining < 0.0f) trails.erase(trails.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // The timer runs only in updates where the object flew, and a full list holds it still. A
  // negative TrailCount counts as 0; without the clamp the cast would turn it into a huge limit.
  if (moved && settings->TrailTime > 0.0f && settings->TrailDuration > 0.0f &&
      trails.size() < static_cast<size_t>(std::max(settings->TrailCount, 0))) {
    trailTimer.Tick(dt);
    if (trailTimer.remaining < 0.0f) {
      Trail copy;
      copy.position = position;
      copy.life.Start(settings->TrailDuration);
      // Freezes the animation at the moment the copy was dropped; Draw sets this time again for
      // it.
      copy.animTime = GetAnimTime();
      copy.facingLeft = facingLeft;
      trails.push_back(copy);
      trailTimer.remaining = trailTimer.start;
    }
  }
  // Comes last, so a rest begun by an arrival above already loses this dt, and a target chosen
  // here is first flown to in the next update.
  IdleTick(dt);
}

void HOMAnimSpriteObj::IdleTick(float dt) {
  // The behaviour gets the timer by reference, so it may change it even when it returns false and
  // the normal countdown goes on.
  if (behaviour && behaviour->OnIdleTick(dt, idleTimer)) return;
  // The timer is below zero during a flight that IdleTick started, so no new target is picked
  // until the arrival sets it again.
  if (!(idleTimer > 0.0f)) return;
  idleTimer -= dt;
  if (!(idleTimer < 0.0f)) return;
  math::Vec2 next;
  if (!(behaviour && behaviour->ChooseTarget(*this, owner->layout, next))) next = PickTarget();
  target = next;
  // Nowhere to go: rest again rather than stand still in flight for good.
  if ((target - position).LengthSquared() <= 0.0f) {
    // PickTarget answers with the object's own position when no waypoint suits, which leads here.
    // Update would see no distance to cover and never restart the timer.
    idleTimer = settings->IdleTime > 0.0f ? RandomIdleTime() : 0.0f;
    return;
  }
  // A flight straight up or down counts as facing right.
  facingLeft = position.x > target.x;
  if (settings->CanRotate) SetHeading(math::DirectionAngle(position, target), false);
  if (settings->DisturbWater) DisturbWater(position, true);
  SetAnim(true);
}

void HOMAnimSpriteObj::DisturbWater(const math::Vec2& where, bool leaving) {
  HOMRoom* room = owner->Room;
  if (!room) return;
  for (HOMRoomFX* effect : room->GetRoomEffects()) {
    // Only the first unfinished water effect is disturbed.
    if (!effect || effect->finished || !util::EqualsNoCase(effect->name, "water")) continue;
    effect->DisturbWater(where, leaving);
    return;
  }
}

void HOMAnimSpriteObj::Draw(const math::Vec2& offset, float zoom) {
  // A turning object shows its way by its angle: neither it nor its trail
  // is ever mirrored.
  const auto mirrored = [this](bool left) { return settings->CanRotate ? false : settings->ReverseFlip != left; };
  if (!trails.empty()) {
    // The copies share the object's one animation clock, so its time is put back before the object
    // itself is drawn.
    const float saved = GetAnimTime();
    const float transparency = settings->TrailTransparency;
    for (const Trail& copy : trails) {
      SetAnimTime(copy.animTime);
      // Copies are additive whatever IsAdditive says, and go first so that the object covers them.
      // They use the current heading and animation, as only place, time and facing were kept.
      Render((copy.position - offset) * zoom, zoom, mirrored(copy.facingLeft), true,
             WhiteWithAlpha((1.0f - copy.life.GetProgress()) * transparency));
    }
    SetAnimTime(saved);
  }
  const bool flipped = mirrored(facingLeft);
  Render((position + math::Vec2(0.0f, bob) - offset) * zoom, zoom, flipped, settings->IsAdditive, kOpaqueWhite);
}

void HOMAnimSpriteObj::DrawDebug(const math::Vec2& offset, float zoom) {
  const math::Vec2 mouse = input::Mouse::Instance().GetPosition(0);
  // Three quarters each way makes a box one and a half times the object's size.
  const math::Vec2 reach = size * 0.75f;
  if (InBox(mouse, position - reach, position + reach)) {
    const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
    const math::Vec2 two(2.0f * m.inverseWidth, 2.0f * m.inverseHeight);
    dd::DdMan& dd = dd::DdMan::Instance();
    dd.AddBox2D((position - reach - offset) * zoom, (position + reach - offset) * zoom, kDebugColour);
    dd.AddBox2D((target - two - offset) * zoom, (target + two - offset) * zoom, kDebugColour);
    dd.AddLine2D((position - offset) * zoom, (target - offset) * zoom, kOpaqueWhite);
  }
  if (behaviour) behaviour->DrawDebug(offset, zoom);
}

// ---- the picture object ------------------------------------------------------------

void HOMAnimSprite::Init(const math::Vec2& where) {
  // The name goes first because SetAnim builds the picture's name from it, and the size can be
  // read only once that picture is loaded.
  if (!settings->Image.empty()) name = RandomName();
  SetAnim(false);
  if (settings->CanRotate) heading.Set(Dice().RangeFloat(0.0f, 360.0f));
  target = position = where;
  // The idle picture's size is kept for good: Render draws the moving picture at this size too.
  sprite.GetImageSize(size, 1.0f);
  trailTimer.Start(settings->TrailTime);
}

void HOMAnimSprite::Update(float dt) {
  // Ticks before the base update, so a picture that SetAnim loads there does not lose this dt.
  sprite.Tick(dt);
  HOMAnimSpriteObj::Update(dt);
}

bool HOMAnimSprite::HitTest(const math::Vec2& point) {
  const math::Vec2 half = size * 0.5f;
  return InBox(point, position - half, position + half);
}

void HOMAnimSprite::SetAnimTime(float time) {
  sprite.SetTime(time);
  // A step of zero adds no time, so the time just set stands for the Render that follows.
  sprite.Tick(0.0f);
}

void HOMAnimSprite::SetAnim(bool moving) {
  // A name "moth" with the idle suffix "_rest" loads "moth_rest".
  const std::string anim = name + (moving ? settings->MovePostcat : settings->IdlePostcat);
  sprite.Load(anim, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
}

void HOMAnimSprite::Render(const math::Vec2& point, float zoom, bool flipped, bool additive, uint32_t colour) {
  sprite.size = size * zoom;
  sprite.angle = heading.current;
  sprite.additive = additive;
  sprite.colour = colour;
  sprite.mirrorU = flipped;
  // Whole turns such as 360 count as unrotated. The rotated draw takes the centre and the plain
  // one the top left corner: centre (0.5, 0.5) with size (0.2, 0.1) gives (0.4, 0.45).
  if (std::fmod(sprite.angle, 360.0f) != 0.0f) {
    sprite.pos = point;
    sprite.DrawRotated();
  } else {
    sprite.pos = point - sprite.size * 0.5f;
    sprite.Draw();
  }
}

// ---- the bone-sprite object ------------------------------------------------------------

void HOMAnimBiped::Init(const math::Vec2& where) {
  if (!settings->Image.empty()) name = RandomName();
  SetAnim(false);
  target = position = where;
  math::Vec2 low, high;
  // Needs the animation set just above; the size then serves the hit test and the choice of
  // targets.
  biped.GetFrameBounds(low, high);
  size = high - low;
  trailTimer.Start(settings->TrailTime);
  idleTimer = RandomIdleTime();
}

void HOMAnimBiped::Update(float dt) {
  biped.Update(dt);
  HOMAnimSpriteObj::Update(dt);
}

bool HOMAnimBiped::HitTest(const math::Vec2& point) {
  // The box stands on the position: size (0.2, 0.4) at (0.5, 0.8) covers x 0.4 to 0.6 and y 0.4 to
  // 0.8.
  return InBox(point, {position.x - size.x * 0.5f, position.y - size.y}, {position.x + size.x * 0.5f, position.y});
}

void HOMAnimBiped::SetAnim(bool moving) {
  const std::string anim = name + (moving ? settings->MovePostcat : settings->IdlePostcat);
  biped.SetAnimation(anim, firstAnim);
  // The bone images are loaded once, after the first animation is set; later switches between rest
  // and flight skip it.
  if (firstAnim) {
    biped.LoadBoneImages();
    firstAnim = false;
  }
}

void HOMAnimBiped::Render(const math::Vec2& point, float zoom, bool flipped, bool additive, uint32_t colour) {
  biped.scale = zoom;
  biped.colour = colour;
  biped.additive = additive;
  biped.position = point;
  biped.SetMirrored(flipped);
  biped.Render({0.0f, 0.0f});
}

// ---- the item ------------------------------------------------------------------------

HOMItemAnimSprite::~HOMItemAnimSprite() { ClearObjects(); }

void HOMItemAnimSprite::Init(const std::string& name, const std::string& image, int32_t x, int32_t y,
                             int32_t width, int32_t height, int32_t layer, const std::string& param) {
  HOMItem::Init(name, image, x, y, width, height, layer, param);
  // During a room test the item stays without settings, layout and objects.
  if (ItemRooms().RoomTestRunning()) return;
  // The settings name is the parameter, else the image, else the item's own name.
  SetImage(!param.empty() ? param : (!image.empty() ? image : name));
}

void HOMItemAnimSprite::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  // Must precede LoadSettings, which overwrites the settings the old objects point to. If loading
  // fails, the item is left empty.
  ClearObjects();
  if (LoadSettings(name)) CreateObjects();
}

bool HOMItemAnimSprite::LoadSettings(const std::string& name) {
  // Starts from the defaults, so a key missing in the new file does not keep the previous file's
  // value.
  settings = HOMAnimSpriteData();
  if (name.empty()) return false;
  HeldState held("anim/" + name + ".lua");
  if (!held.Get()) return false;
  // The table is declared after the holder and so destroyed before the state is released.
  const script::LuaObject table = script::GetGlobal(held.Get(), name);
  if (!table.IsTable()) return false;
  HOMAnimSpriteData& s = settings;
  s.Layout = script::ReadString(table, "Layout", s.Layout);
  s.IdlePostcat = script::ReadString(table, "IdlePostcat", s.IdlePostcat);
  s.MovePostcat = script::ReadString(table, "MovePostcat", s.MovePostcat);
  s.Type = script::ReadString(table, "Type", s.Type);
  s.Behaviour = script::ReadString(table, "Behaviour", s.Behaviour);
  s.MoveSpeed = script::ReadFloat(table, "MoveSpeed", s.MoveSpeed);
  s.BobSpeed = script::ReadFloat(table, "BobSpeed", s.BobSpeed);
  s.BobAmplitude = script::ReadFloat(table, "BobAmplitude", s.BobAmplitude);
  s.RotateSpeed = script::ReadFloat(table, "RotateSpeed", s.RotateSpeed);
  s.IdleTime = script::ReadFloat(table, "IdleTime", s.IdleTime);
  s.TrailTime = script::ReadFloat(table, "TrailTime", s.TrailTime);
  s.TrailDuration = script::ReadFloat(table, "TrailDuration", s.TrailDuration);
  s.TrailTransparency = script::ReadFloat(table, "TrailTransparency", s.TrailTransparency);
  s.TrailCount = script::ReadInt(table, "TrailCount", s.TrailCount);
  s.ObjectCount = script::ReadInt(table, "ObjectCount", s.ObjectCount);
  s.IsAdditive = script::ReadBool(table, "IsAdditive", s.IsAdditive);
  s.ReverseFlip = script::ReadBool(table, "ReverseFlip", s.ReverseFlip);
  s.ClickThru = script::ReadBool(table, "ClickThru", s.ClickThru);
  s.CanRotate = script::ReadBool(table, "CanRotate", s.CanRotate);
  s.AvoidVolumes = script::ReadBool(table, "AvoidVolumes", s.AvoidVolumes);
  s.DisturbWater = script::ReadBool(table, "DisturbWater", s.DisturbWater);
  // "moth;fly,bee" gives three base names, from which each object draws one.
  s.Image = SplitList(script::ReadString(table, "Image", ""), ",;/|");
  return true;
}

void HOMItemAnimSprite::CreateObjects() {
  if (settings.Layout.empty()) return;
  layout = new HOMLayout(Room, false);
  // On failure the layout object stays, without wanderers, until ClearObjects deletes it.
  if (!layout->Load("layouts/" + settings.Layout + ".lua")) return;
  std::vector<WaypointInfo*> free;
  layout->GetWaypoints(free, -1, nullptr);
  // Each waypoint holds at most one object at the start.
  for (int32_t i = 0; i < settings.ObjectCount && !free.empty(); ++i) {
    HOMAnimSpriteObj* object =
        settings.IsBiped() ? static_cast<HOMAnimSpriteObj*>(new HOMAnimBiped(this)) : new HOMAnimSprite(this);
    const size_t pick = Dice().Next() % free.size();
    // Init is virtual and loads the derived kind's animation, so it runs after construction and
    // not in the base constructor.
    object->Init(free[pick]->GetPosition());
    objects.push_back(object);
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
  }
}

void HOMItemAnimSprite::ClearObjects() {
  // Objects go before the layout, so a behaviour being destroyed can still reach it through the
  // owner.
  for (HOMAnimSpriteObj* object : objects) delete object;
  objects.clear();
  delete layout;
  // Lets the destructor call this again after SetImage has.
  layout = nullptr;
}

math::Vec2 HOMItemAnimSprite::PickTarget(const HOMAnimSpriteObj& object) const {
  if (!layout) return object.position;
  // Compared with a squared distance: size (0.2, 0.1) gives 0.01, so a target must be more than
  // 0.1 away.
  const float nearest = std::min(object.size.x * object.size.x, object.size.y * object.size.y);
  std::vector<WaypointInfo*> waypoints;
  layout->GetWaypoints(waypoints, -1, nullptr);
  std::vector<HOMLayout::Volume*> volumes;
  // Without AvoidVolumes the list stays empty and no path is blocked.
  if (settings.AvoidVolumes) layout->GetVolumes(volumes, -1);
  const math::Vec2 centre = object.position + object.size * 0.5f;
  std::vector<math::Vec2> kept;
  for (const WaypointInfo* waypoint : waypoints) {
    const math::Vec2 at = waypoint->GetPosition();
    const math::Vec2 candidate = AlignToWaypoint(waypoint->Alignment, at, object.size);
    if (!((object.position - candidate).LengthSquared() > nearest)) continue;
    bool blocked = false;
    for (const HOMLayout::Volume* volume : volumes) {
      // A volume's corners may come in any order: (0.8, 0.2) and (0.3, 0.6) become low (0.3, 0.2)
      // and high (0.8, 0.6).
      const math::Vec2 low(std::min(volume->From.x, volume->To.x), std::min(volume->From.y, volume->To.y));
      const math::Vec2 high(std::max(volume->From.x, volume->To.x), std::max(volume->From.y, volume->To.y));
      math::Vec2 entry;
      if (math::SegmentRectEntry(low, high, centre, at, entry)) {
        blocked = true;
        break;
      }
    }
    if (!blocked) kept.push_back(candidate);
  }
  // The own position tells IdleTick to rest again, and the return keeps the modulo from dividing
  // by zero.
  if (kept.empty()) return object.position;
  return kept[Dice().Next() % kept.size()];
}

void HOMItemAnimSprite::Tick(float dt) {
  HOMItem::Tick(dt);
  for (HOMAnimSpriteObj* object : objects) object->Update(dt);
}

void HOMItemAnimSprite::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  (void)drawPos;
  // Drawn in order of creation, so later objects cover earlier ones.
  for (HOMAnimSpriteObj* object : objects) object->Draw(offset, zoom);
}

void HOMItemAnimSprite::DrawDebug(const math::Vec2& offset, float zoom, bool full) {
  HOMItem::DrawDebug(offset, zoom, full);
  for (HOMAnimSpriteObj* object : objects) object->DrawDebug(offset, zoom);
}

bool HOMItemAnimSprite::HitTest(const math::Vec2& point) {
  if (settings.ClickThru) return false;
  if (!Active && !HitInactive) return false;
  if (!IsVisible()) return false;
  // Objects keep room coordinates, so the point is converted once for all of them; without a room
  // it is used as it is.
  const math::Vec2 p = Room ? ItemRooms().ToRoomPoint(Room, point) : point;
  for (HOMAnimSpriteObj* object : objects)
    if (object->HitTest(p)) return true;
  return false;
}

}  // namespace hom
