#pragma once
// hom::HOMObjectEdge: the outline points of a room item, a sprite, a widget,
// a rectangle or any shape, for the effects that scatter particles along an
// outline (the found item's edge particles among them).

#include <cstdint>

#include "core/object_edge.h"
#include "core/vec.h"
#include "hom/core/hom_types.h"

namespace ui {
class UISprite;
class UIWidget;
}  // namespace ui

namespace hom {

// A room item as an outline's shape: its hit test with its alpha mask, at
// its absolute world position.
class HOMObjEdgeItem : public math::ObjectEdgeBase {
 public:
  explicit HOMObjEdgeItem(HOMItem* item) : item_(item) {}
  bool Contains(const math::Vec2& point) const override;
  math::Vec2 GetPosition() const override;
  math::Vec2 GetSize() const override;

 private:
  HOMItem* item_;
};

class HOMObjectEdge : public math::ObjectEdge {
 public:
  ~HOMObjectEdge() override;
  // The opaque pixels of a sprite placed at its position and size.
  virtual void BuildFromSprite(ui::UISprite& sprite, float step, float offset, bool refine, int32_t type);
  // A widget's rectangle as its hit test answers it.
  virtual void BuildFromWidget(ui::UIWidget& widget, float step, float offset, bool refine, int32_t type);
  virtual void BuildFromItem(HOMItem* item, float step, float offset, bool refine, int32_t type);
};

}  // namespace hom
