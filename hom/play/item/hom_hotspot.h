#pragma once
// hom::HOMHotspot: a simple shape that replaces an item's own hit test (a
// circle, a rectangle, the whole room, a mask image), made by name from the
// hotspot registry and owned by the item. An unregistered name makes no
// shape, without a log line, and the item keeps its rectangle test.
//
// Every shape measures from the item's centre. A mask is placed where the
// item was last drawn, in screen space, so its test first takes the room
// point into that space with the same view offset and zoom; otherwise a
// scrolled or zoomed room would test the mask where it is not shown.

#include <cstdint>
#include <string>

#include "core/meta_factory.h"
#include "core/named_set.h"
#include "core/vec.h"

namespace ui {
class UISprite;
}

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
  // The point of the shape nearest to a room point (the point itself when
  // inside); false for a shape that cannot say, such as a mask.
  virtual bool NearestPoint(const math::Vec2& point, math::Vec2* out) {
    (void)point;
    (void)out;
    return false;
  }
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
  // Filled with every shape name on first use.
  static HOMHotspotFactory& Instance();
  // A new shape owned by the caller, or null.
  HOMHotspot* Create(const std::string& spec, HOMItem* item) const;

 private:
  HOMHotspotFactory();
};

// The circles: "circle" (the diagonal), "circle_l" (the larger side),
// "circle_s" (the smaller), "circle_h" (the width), "circle_v" (the height),
// "circle_o" (an ellipse with the item's proportions).
class HOMHotspotCircle : public HOMHotspot {
 public:
  HOMHotspotCircle(HOMItem* owner, int32_t kind) : HOMHotspot(owner), shape(kind) {}
  bool HitTest(const math::Vec2& point, float tolerance) override;
  // Not for the ellipse.
  bool NearestPoint(const math::Vec2& point, math::Vec2* out) override;
  int32_t shape;
};

class HOMHotspotRectangle : public HOMHotspot {
 public:
  using HOMHotspot::HOMHotspot;
  bool HitTest(const math::Vec2& point, float tolerance) override;
  bool NearestPoint(const math::Vec2& point, math::Vec2* out) override;
};

// The whole room: its scroll bounds.
class HOMHotspotRoom : public HOMHotspot {
 public:
  using HOMHotspot::HOMHotspot;
  bool HitTest(const math::Vec2& point, float tolerance) override;
};

// "mask" (the image's own size, centred on the item) and "mask_scale" (the
// image stretched over the item).
class HOMHotspotMask : public HOMHotspot {
 public:
  HOMHotspotMask(HOMItem* owner, bool fit) : HOMHotspot(owner), fitToItem(fit) {}
  ~HOMHotspotMask() override;
  bool Init(const std::string& param) override;
  bool HitTest(const math::Vec2& point, float tolerance) override;
  bool IsValid() override;
  std::string Describe() override { return "\nhotspot : " + imageName; }

  ui::UISprite* mask = nullptr;
  bool fitToItem;
  std::string imageName;

 private:
  bool shared_ = false;
};

// Mask images shared between hotspots, counted by their users.
class HOMHotspotAlphaMaskCache {
 public:
  struct HOMHotspotAlphaMaskEntry {
    ~HOMHotspotAlphaMaskEntry();
    ui::UISprite* sprite = nullptr;
    int32_t count = 0;
  };

  static HOMHotspotAlphaMaskCache& Instance();
  // The new entry, or null (logged) when the image does not load.
  HOMHotspotAlphaMaskEntry* Create(const std::string& imageName);
  HOMHotspotAlphaMaskEntry* Find(const std::string& imageName) { return entries_.Find(imageName); }
  void Release(const std::string& imageName);
  int Count() const { return entries_.Count(); }

 private:
  HOMHotspotAlphaMaskCache() = default;
  num::NamedSet<HOMHotspotAlphaMaskEntry*> entries_{true, true, false};
};

}  // namespace hom
