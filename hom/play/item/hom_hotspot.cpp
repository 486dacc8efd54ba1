/*
 * Decides whether a point in a room lies on an item, using a shape chosen by name. The registry
 * splits a spec into a name and a bracketed parameter, builds the shape registered under that
 * name, and lets its Init accept or refuse the parameter. Circles and rectangles work from the
 * item's centre and size, the room shape from the scroll bounds, and the mask shape from an image
 * it either owns or borrows from a cache. Borrowing is counted, so a successful shared Init must
 * be matched by one release, which the destructor makes.
 */
#include "hom/play/item/hom_hotspot.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_room.h"
#include "ui/ui_sprite.h"

namespace hom {

namespace {

// The kind is a template argument because the registry stores plain functions taking just the
// item; each instantiation carries its own kind.
template <int kShape>
HOMHotspot* MakeCircle(HOMItem* item) {
  return new HOMHotspotCircle(item, kShape);
}
template <bool kFit>
HOMHotspot* MakeMask(HOMItem* item) {
  return new HOMHotspotMask(item, kFit);
}
template <class T>
HOMHotspot* Make(HOMItem* item) {
  return new T(item);
}

// A sprite of the whole image with its hit mask, or null (logged).
ui::UISprite* LoadMaskSprite(const std::string& name) {
  auto* sprite = new ui::UISprite;
  sprite->Load(name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  if (sprite->HasImage()) {
    sprite->BuildMask();
    return sprite;
  }
  delete sprite;
  LOG(MSG_BADDATA) << "Failed to create hotspot mask image '" << name << "' !!";
  return nullptr;
}

// With no options object the answer is false, so each mask hotspot loads and owns its image.
bool SharesMasks() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  return policy && policy->SharesHotspotMasks();
}

}  // namespace

// ---- the registry

HOMHotspotFactory::HOMHotspotFactory() {
  Register("circle", &MakeCircle<0>);
  Register("circle_l", &MakeCircle<1>);
  Register("circle_s", &MakeCircle<2>);
  Register("circle_h", &MakeCircle<3>);
  Register("circle_v", &MakeCircle<4>);
  Register("circle_o", &MakeCircle<5>);
  Register("mask", &MakeMask<false>);
  Register("mask_scale", &MakeMask<true>);
  Register("room", &Make<HOMHotspotRoom>);
  AddOrReplace("rectangle", &Make<HOMHotspotRectangle>, false);
}

HOMHotspotFactory& HOMHotspotFactory::Instance() {
  static HOMHotspotFactory factory;
  return factory;
}

// A spec like "mask[door]" gives the name "mask" and the parameter "door".
HOMHotspot* HOMHotspotFactory::Create(const std::string& spec, HOMItem* item) const {
  if (spec.empty() || !item) return nullptr;
  std::string name, param;
  util::SplitBracket(spec, name, param, '[', ']');
  HOMHotspot* shape = num::MetaFactory1<HOMHotspot, HOMItem*>::Create(name, item);
  // A shape that refuses its parameter is deleted here, so the caller gets null just as for an
  // unknown name.
  if (shape && !shape->Init(param)) {
    delete shape;
    return nullptr;
  }
  return shape;
}

// ---- the shapes

bool HOMHotspotCircle::HitTest(const math::Vec2& point, float tolerance) {
  if (!item) return false;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float sw = static_cast<float>(m.width), sh = static_cast<float>(m.height);
  math::Vec2 d = point - item->GetCenter(true);
  // The offset is scaled to pixels per axis, since a distance taken in screen fractions would
  // stretch the circle on a screen that is not square.
  d.x *= sw;
  d.y *= sh;
  const float w = item->Size.x * sw, h = item->Size.y * sh;
  float diameter;
  switch (shape) {
    case 0:
      diameter = std::sqrt(w * w + h * h);
      break;
    case 1:
      diameter = std::max(w, h);
      break;
    case 2:
      diameter = std::min(w, h);
      break;
    case 3:
      diameter = w;
      break;
    case 4:
      diameter = h;
      break;
    case 5:
      diameter = w;
      // Stretching the vertical offset turns the ellipse into a circle as wide as the item. For an
      // item of 200 by 100 pixels, a point 40 below the centre counts as 80, inside the radius of
      // 100. The check keeps a flat item from dividing by zero.
      if (std::fabs(h) > 0.00001f) d.y *= w / h;
      break;
    default:
      return false;
  }
  // Tolerance widens the radius by a fraction of itself: 0.2 on a diameter of 100 gives 60. The
  // rim itself is outside.
  const float r = (tolerance + 1.0f) * diameter * 0.5f;
  return d.x * d.x + d.y * d.y < r * r;
}

bool HOMHotspotCircle::NearestPoint(const math::Vec2& point, math::Vec2* out) {
  if (!item || !out) return false;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float sw = static_cast<float>(m.width), sh = static_cast<float>(m.height);
  // The result is divided by both screen sides at the end, so an empty screen is refused first.
  if (sw <= 0.0f || sh <= 0.0f) return false;
  const float w = item->Size.x * sw, h = item->Size.y * sh;
  float diameter;
  switch (shape) {
    case 0:
      diameter = std::sqrt(w * w + h * h);
      break;
    case 1:
      diameter = std::max(w, h);
      break;
    case 2:
      diameter = std::min(w, h);
      break;
    case 3:
      diameter = w;
      break;
    case 4:
      diameter = h;
      break;
    default:
      return false;
  }
  // Measured in pixels, where the circle is round.
  const math::Vec2 centre = item->GetCenter(true);
  const float dx = (point.x - centre.x) * sw, dy = (point.y - centre.y) * sh;
  const float length = std::sqrt(dx * dx + dy * dy), radius = diameter * 0.5f;
  if (length <= radius) {
    *out = point;
    return true;
  }
  // With radius 50 and an offset of (60, 80), the length is 100 and the scale 0.5, giving (30, 40)
  // pixels from the centre, then turned back into fractions.
  const float scale = radius / length;
  *out = math::Vec2(centre.x + dx * scale / sw, centre.y + dy * scale / sh);
  return true;
}

bool HOMHotspotRectangle::NearestPoint(const math::Vec2& point, math::Vec2* out) {
  if (!item || !out) return false;
  const math::Vec2 centre = item->GetCenter(true);
  const math::Vec2 half = item->Size * 0.5f;
  *out = math::Vec2(std::clamp(point.x, centre.x - half.x, centre.x + half.x),
                    std::clamp(point.y, centre.y - half.y, centre.y + half.y));
  return true;
}

bool HOMHotspotRectangle::HitTest(const math::Vec2& point, float tolerance) {
  if (!item) return false;
  const math::Vec2 centre = item->GetCenter(true);
  // Tolerance 0 leaves half the size on each side of the centre, 0.5 leaves three quarters. Unlike
  // the circle, the edges count as hits.
  const math::Vec2 half = item->Size * ((tolerance + 1.0f) * 0.5f);
  return centre.x - half.x <= point.x && point.x <= centre.x + half.x && centre.y - half.y <= point.y &&
         point.y <= centre.y + half.y;
}

bool HOMHotspotRoom::HitTest(const math::Vec2& point, float tolerance) {
  (void)tolerance;
  if (!item || !item->Room) return false;
  math::Vec2 min, max;
  if (!ItemRooms().ScrollBounds(item->Room, min, max)) return false;
  return min.x <= point.x && point.x <= max.x && min.y <= point.y && point.y <= max.y;
}

// ---- the mask

HOMHotspotMask::~HOMHotspotMask() {
  // The flag is set once the use count has been raised, so a failed shared Init releases nothing.
  // The entry is found by name: imageName must not change in between.
  if (shared_)
    HOMHotspotAlphaMaskCache::Instance().Release(imageName);
  else
    delete mask;
  mask = nullptr;
}

bool HOMHotspotMask::Init(const std::string& param) {
  if (SharesMasks()) {
    imageName = param;
    HOMHotspotAlphaMaskCache& cache = HOMHotspotAlphaMaskCache::Instance();
    HOMHotspotAlphaMaskCache::HOMHotspotAlphaMaskEntry* entry = cache.Find(param);
    if (!entry) entry = cache.Create(param);
    if (!entry) return false;
    // A fresh entry starts at zero, so new and found entries are both counted here.
    ++entry->count;
    mask = entry->sprite;
    shared_ = true;
    return true;
  }
  mask = LoadMaskSprite(param);
  imageName = param;
  return mask != nullptr;
}

bool HOMHotspotMask::HitTest(const math::Vec2& point, float tolerance) {
  if (!mask) return true;
  if (!item) return false;
  math::Vec2 corner, size;
  if (fitToItem) {
    corner = item->GetWorldPosition(true);
    size = item->Size;
  } else {
    mask->GetImageSize(size, 1.0f);
    corner = item->GetCenter(true) - size * 0.5f;
  }
  // Placement is written on every test because a shared sprite may still hold the position of
  // another item. With corner 0.5, offset 0.2 and zoom 2 it lands at 0.6.
  mask->pos = (corner - viewOffset) * viewZoom;
  mask->size = size * viewZoom;
  mask->RebuildMask();
  if (!mask->mask) return false;
  // The sprite sits in screen space: the room point goes there too.
  const math::Vec2 screenPoint = (point - viewOffset) * viewZoom;
  return mask->HitTest(screenPoint, false, tolerance);
}

// HOMItem::HasHotspot relies on this: a sprite without hit data does not count as a hotspot.
bool HOMHotspotMask::IsValid() { return mask && mask->mask; }

// ---- the shared masks

HOMHotspotAlphaMaskCache::HOMHotspotAlphaMaskEntry::~HOMHotspotAlphaMaskEntry() { delete sprite; }

HOMHotspotAlphaMaskCache& HOMHotspotAlphaMaskCache::Instance() {
  static HOMHotspotAlphaMaskCache cache;
  return cache;
}

// The image is loaded before the entry is made, so a failure leaves nothing in the set. The count
// stays zero until the caller raises it.
HOMHotspotAlphaMaskCache::HOMHotspotAlphaMaskEntry* HOMHotspotAlphaMaskCache::Create(const std::string& imageName) {
  ui::UISprite* sprite = LoadMaskSprite(imageName);
  if (!sprite) return nullptr;
  auto* entry = new HOMHotspotAlphaMaskEntry;
  entry->sprite = sprite;
  entries_.Insert(imageName, entry);
  return entry;
}

void HOMHotspotAlphaMaskCache::Release(const std::string& imageName) {
  HOMHotspotAlphaMaskEntry* entry = entries_.Find(imageName);
  if (!entry) {
    LOG(MSG_WARNING) << "HOMHotspotAlphaMaskEntry: attempt to release a mask that was not created!";
    return;
  }
  // Two users take the count from 2 to 1 to 0, and the second release drops the entry.
  if (--entry->count <= 0) entries_.Remove(imageName, true);
}

}  // namespace hom
