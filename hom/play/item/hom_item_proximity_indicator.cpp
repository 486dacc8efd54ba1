/*
 * Measures each tick how far the nearest tracked item lies from a reference point and turns that
 * one distance into picture, opacity, scale and pulse. Init finds the settings record but leaves
 * its item names pending; the first enabled tick looks them up in the room and subscribes to the
 * registry, which reports items that go away. Tracked items and the target are plain pointers, so
 * that subscription is what keeps the looked-up ones from dangling. Draw only shows the state that
 * the last tick left.
 */
#include "hom/play/item/hom_item_proximity_indicator.h"

#include <algorithm>
#include <cmath>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "gfx/dd_man.h"
#include "hom/data/minigame_transition_data.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

constexpr float kPi = 3.14159f;
// A quarter turn, where the sine, and so the pulse, is strongest.
constexpr float kPeak = 1.57079f;

// A picture file the sprite loaded itself, not a sprite-set entry.
bool OwnsFile(const ui::UISprite& s) { return s.HasImage() && !s.instance; }

// The number of steps between the near and the far picture.
int32_t StepCount(size_t pictures) { return pictures <= 2 ? 1 : static_cast<int32_t>(pictures) - 1; }

}  // namespace

HOMItemProximityIndicator::HOMItemProximityIndicator(HOMRoom* owner) : HOMItem(owner) {}

// The registry holds this object's address, so it must be told before the object is gone.
HOMItemProximityIndicator::~HOMItemProximityIndicator() { Subscribe(false); }

void HOMItemProximityIndicator::Init(const std::string& name, const std::string& image, int32_t x, int32_t y,
                                     int32_t width, int32_t height, int32_t layer, const std::string& param) {
  HOMItem::Init(name, image, x, y, width, height, layer, param);
  const std::string key = !param.empty() ? param : (!image.empty() ? image : name);
  record = MinigameIndicatorData::Instance() ? MinigameIndicatorData::Instance()->Find(key) : nullptr;
  std::string picture = name;
  if (!image.empty()) {
    // Cuts the extension: "glow.png" loads as "glow", and a name without a dot is used whole.
    const size_t dot = image.rfind('.');
    picture = dot == std::string::npos ? image : image.substr(0, dot);
  }
  sprite.Load(picture, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  nextSprite.Load(picture, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  if (sprite.HasImage()) {
    const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
    const math::Vec2 at(static_cast<float>(x) / static_cast<float>(m.width),
                        static_cast<float>(y) / static_cast<float>(m.height));
    sprite.pos = nextSprite.pos = at;
    if (OwnsFile(sprite)) {
      // The picture keeps its own pixel scale.
      const math::Vec2 pixels = sprite.GetPixelSize();
      if (pixels.x > 0.0f && pixels.y > 0.0f) {
        const math::Vec2 uv(sprite.size.x / pixels.x, sprite.size.y / pixels.y);
        sprite.uv1 = nextSprite.uv1 = {0.0f, 0.0f};
        sprite.uv2 = nextSprite.uv2 = uv;
      }
    }
    PrecacheResources();
    sprite.Tick(0.0f);
    nextSprite.Tick(0.0f);
  }
  // Without a record the item still draws its own picture, but Tick stops before measuring
  // anything.
  if (!record) {
    LOG(MSG_BADDATA) << "Cannot find data for proximity indicator " << name;
  } else {
    if (!record->itemSet.empty()) resolvePending = true;
    if (record->scaleIn.Count() > 0) {
      minScale = record->scaleIn.GetFloat("min", 0.0f);
      maxScale = record->scaleIn.GetFloat("max", 1.0f);
    }
  }
}

// A picture loaded from its own file is shown at its own pixel scale: an item 128 wide with a
// picture 256 wide gets a right edge of 0.5 and shows the left half. Sprite-set entries keep the
// coordinates that Load gave them.
void HOMItemProximityIndicator::LoadFitted(ui::UISprite& into, const std::string& name) {
  into.Load(name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  if (!into.HasImage()) return;
  into.pos = Position;
  into.size = Size;
  if (OwnsFile(into)) {
    const math::Vec2 pixels = into.GetPixelSize();
    if (pixels.x > 0.0f && pixels.y > 0.0f) {
      into.uv1 = {0.0f, 0.0f};
      into.uv2 = {Size.x / pixels.x, Size.y / pixels.y};
    }
  }
}

void HOMItemProximityIndicator::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  LoadFitted(sprite, name);
}

// Replaces the whole list and does not take ownership. A repeated item is kept twice, which does
// not change which distance is smallest.
bool HOMItemProximityIndicator::SetTrackedItems(const std::vector<HOMItem*>& items) {
  tracked.clear();
  for (HOMItem* item : items)
    if (item) tracked.push_back(item);
  return !tracked.empty();
}

void HOMItemProximityIndicator::Enable() { enabled = true; }

void HOMItemProximityIndicator::Disable() {
  enabled = false;
  // No item counts as nearest while the gauge is off, so DrawDebug draws no line.
  nearest = -1;
  if (record && !record->spriteSet.empty()) LoadFitted(sprite, record->spriteSet.front());
  nextSprite.Release();
}

void HOMItemProximityIndicator::Subscribe(bool on) {
  // Makes repeated calls harmless, so the destructor can unsubscribe whether or not a tick ever
  // subscribed.
  if (on == subscribed_) return;
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  for (HOMItemRegistry::Event event : {HOMItemRegistry::kDestroyed, HOMItemRegistry::kRemoved}) {
    if (on)
      registry.GetEvent(event).Subscribe(this, &OnItemGone);
    else
      registry.GetEvent(event).Unsubscribe(this);
  }
  subscribed_ = on;
}

void HOMItemProximityIndicator::OnItemGone(HOMItem* item, void* owner, intptr_t value) {
  (void)value;
  auto* self = static_cast<HOMItemProximityIndicator*>(owner);
  if (!item) return;
  const auto at = std::find(self->tracked.begin(), self->tracked.end(), item);
  if (at != self->tracked.end()) {
    self->tracked.erase(at);
    // The erase shifts the later items down, so the old index could name a different item; the
    // next tick finds it again.
    self->nearest = -1;
  }
  if (self->target == item) self->target = nullptr;
}

void HOMItemProximityIndicator::Tick(float dt) {
  HOMItem::Tick(dt);
  if (!enabled) return;

  // Done once, on the first enabled tick rather than in Init, so that items made after this one
  // can be found too. It replaces a list handed over before then.
  if (resolvePending) {
    if (Room && record) {
      tracked.clear();
      for (const std::string& name : record->itemSet) {
        HOMItem* item = Room->GetItems().FindByName(name);
        if (!item) {
          LOG(MSG_BADDATA) << "Could not find item '" << name << "' in room!!";
          continue;
        }
        // A name listed twice in the record is tracked once.
        if (std::find(tracked.begin(), tracked.end(), item) == tracked.end()) tracked.push_back(item);
      }
      if (!record->target.empty()) {
        target = Room->GetItems().FindByName(record->target);
        if (!target) LOG(MSG_BADDATA) << "Could not find item '" << record->target << "' in room!!";
      }
      Subscribe(true);
    }
    resolvePending = false;
  }

  if (tracked.empty() || !record) return;
  const float range = record->maxDistance;
  // Written as a negation so that a NaN range is refused along with zero and negative ones; the
  // range is a divisor below.
  if (!(range > 0.0f)) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }

  if (target) {
    std::vector<math::Vec2> points;
    target->GetWorldPoints(points);
    if (points.empty()) {
      reference = target->GetCenter(true);
    } else {
      // The reference is the average of the target's points: (0,0), (4,0), (4,2) and (0,2) give
      // (2,1).
      math::Vec2 sum;
      for (const math::Vec2& p : points) sum = sum + p;
      reference = sum * (1.0f / static_cast<float>(points.size()));
    }
  } else {
    reference = input::Mouse::Instance().GetPosition(0);
  }

  // Starting at the range means an item at or beyond it is never nearest. With none in range, best
  // stays equal to the range and the gauge reads as farthest.
  float best = range;
  nearest = -1;
  for (size_t i = 0; i < tracked.size(); ++i) {
    HOMItem* item = tracked[i];
    if (record->activeOnly && !item->Active) continue;
    if (record->visibleOnly && !item->IsVisible()) continue;
    const math::Vec2 gap = item->GetCenter(true) - reference;
    // With rim measuring, an item of 30 by 40 has a diagonal of 50, so a centre 60 away counts as
    // 35. The result is negative when the reference is well inside the item.
    float d = std::sqrt(gap.x * gap.x + gap.y * gap.y);
    // Otherwise measured from the item's rim, roughly: half its diagonal.
    if (!record->usePointDistance) d -= std::sqrt(item->Size.x * item->Size.x + item->Size.y * item->Size.y) * 0.5f;
    if (d < best) {
      best = d;
      nearest = static_cast<int32_t>(i);
    }
  }

  const std::vector<std::string>& pictures = record->spriteSet;
  const int32_t steps = StepCount(pictures.size());
  // Splits the range into equal bands; the whole part picks the picture and the fraction drives
  // the fade. With five pictures, range 200 and best 130, a band is 50, v is 2.6 and index 2, so
  // Alpha becomes 0.4 and the next picture gets 0.6. The max turns negative rim distances into 0.
  const float v = std::max(0.0f, best / (range / static_cast<float>(steps)));
  const auto index = static_cast<int32_t>(v);
  if (record->fadeIn) Alpha = 1.0f - (v - static_cast<float>(index));

  const float t = std::clamp(best / range, 0.0f, 1.0f);
  // Nearer is larger: with scales 0.5 to 1.0 and t at 0.25, Scale is 1.0 - 0.5 * 0.25 = 0.875.
  if (record->scaleIn.Count() > 0) Scale = maxScale - (maxScale - minScale) * t;

  if (record->nearPulseRate > 0.0f && record->farPulseRate > 0.0f) {
    // Blends the two rates by distance: near 10, far 2 and t 0.25 give 8, so a dt of 0.1 advances
    // the phase by 0.8.
    const float rate = record->nearPulseRate + (record->farPulseRate - record->nearPulseRate) * t;
    const float before = pulsePhase;
    pulsePhase += dt * rate;
    // Half turns taken off at once, as one at a time would leave it: in
    // (0, pi]. However fast the pulse, the step costs the same.
    if (!std::isfinite(pulsePhase)) {
      pulsePhase = 0.0f;
    } else if (pulsePhase > kPi) {
      pulsePhase = std::fmod(pulsePhase, kPi);
      if (pulsePhase == 0.0f) pulsePhase = kPi;
    }
    pulse = std::sin(pulsePhase);
    // Comparing the phase before and after the step sounds the event on the tick that crosses the
    // peak, not on every tick past it.
    if (record->pulseSound && before < kPeak && pulsePhase >= kPeak) PlaySoundEvent(kPulseSoundEvent, false);
  } else {
    pulse = 1.0f;
  }

  if (pictures.size() >= 3) {
    const std::string& shown = pictures[static_cast<size_t>(index)];
    // The name check loads pictures only when the band changes, instead of on every tick.
    if (!util::EqualsNoCase(sprite.name, shown)) {
      LoadFitted(sprite, shown);
      // The last picture has no farther neighbour to load.
      if (index < steps) LoadFitted(nextSprite, pictures[static_cast<size_t>(index) + 1]);
    }
  }
}

void HOMItemProximityIndicator::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  // The farther picture goes underneath and the current one is blended over it.
  if (nextSprite.HasImage())
    DrawImage(nextSprite, drawPos, Size, Rotation, Scale,
              math::PackColor(Color.x, Color.y, Color.z, NextSpriteOpacity()), BlendMode != 0, offset, zoom, HasPivot);
  if (sprite.HasImage())
    DrawImage(sprite, drawPos, Size, Rotation, Scale, math::PackColor(Color.x, Color.y, Color.z, SpriteOpacity()),
              BlendMode != 0, offset, zoom, HasPivot);
}

void HOMItemProximityIndicator::DrawDebug(const math::Vec2& offset, float zoom, bool full) {
  HOMItem::DrawDebug(offset, zoom, full);
  // SetTrackedItems can shorten the list after the last tick, so the index is checked against its
  // present size.
  if (nearest < 0 || static_cast<size_t>(nearest) >= tracked.size()) return;
  dd::DdMan::Instance().AddLine2D(reference, tracked[static_cast<size_t>(nearest)]->GetCenter(true), 0xFF0000FFu);
}

}  // namespace hom
