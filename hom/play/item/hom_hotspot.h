#pragma once
// hom::HOMHotspot: a simple shape that replaces an item's own hit test (a
// circle, a rectangle, the whole room, a mask image), made by name from the
// hotspot registry and owned by the item. The shapes register themselves
// where they are built; an unregistered name makes no shape, without a log
// line, and the item keeps its rectangle test.

#include <string>

#include "core/meta_factory.h"
#include "core/vec.h"

namespace hom {

class HOMItem;

class HOMHotspot {
 public:
  explicit HOMHotspot(HOMItem* owner) : item(owner) {}
  virtual ~HOMHotspot() = default;
  HOMHotspot(const HOMHotspot&) = delete;
  HOMHotspot& operator=(const HOMHotspot&) = delete;

  // False makes the registry discard the shape.
  virtual bool Init(const std::string& param) {
    (void)param;
    return true;
  }
  // point in room coordinates.
  virtual bool HitTest(const math::Vec2& point, float tolerance) = 0;
  virtual void OnImageChanged(const std::string& path) { (void)path; }
  virtual bool IsValid() { return true; }
  virtual std::string Describe() { return std::string(); }

  HOMItem* item;
  // The view the item was last drawn with.
  math::Vec2 viewOffset;
  float viewZoom = 1.0f;
};

class HOMHotspotFactory : public num::MetaFactory1<HOMHotspot, HOMItem*> {
 public:
  static HOMHotspotFactory& Instance();
  // A new shape owned by the caller, or null.
  HOMHotspot* Create(const std::string& spec, HOMItem* item) const;
};

}  // namespace hom
