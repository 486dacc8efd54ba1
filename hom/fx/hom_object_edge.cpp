/*
 * Lets the outline building of math::ObjectEdge work on sprites, widgets and room items. Each is
 * wrapped in a small shape that answers a point test, a position and a size by asking the wrapped
 * object at the time of the call, so nothing is copied.
 */
#include "hom/fx/hom_object_edge.h"

#include "hom/play/item/hom_item.h"
#include "ui/ui_sprite.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {

class SpriteShape : public math::ObjectEdgeBase {
 public:
  explicit SpriteShape(ui::UISprite& sprite) : sprite_(sprite) {}
  bool Contains(const math::Vec2& point) const override { return sprite_.MaskHitTest(point); }
  math::Vec2 GetPosition() const override { return sprite_.pos; }
  math::Vec2 GetSize() const override { return sprite_.size; }

 private:
  ui::UISprite& sprite_;
};

class WidgetShape : public math::ObjectEdgeBase {
 public:
  explicit WidgetShape(ui::UIWidget& widget) : widget_(widget) {}
  bool Contains(const math::Vec2& point) const override { return widget_.ContainsPoint(point); }
  math::Vec2 GetPosition() const override { return widget_.GetPosition(); }
  math::Vec2 GetSize() const override { return widget_.GetSize(); }

 private:
  ui::UIWidget& widget_;
};

}  // namespace

// The point and GetPosition must stay in the same coordinate space. Without an item no point is
// inside.
bool HOMObjEdgeItem::Contains(const math::Vec2& point) const { return item_ && item_->HitTestWithMask(point, false); }
math::Vec2 HOMObjEdgeItem::GetPosition() const { return item_ ? item_->GetWorldPosition(true) : math::Vec2(); }
math::Vec2 HOMObjEdgeItem::GetSize() const { return item_ ? item_->Size : math::Vec2(); }

HOMObjectEdge::~HOMObjectEdge() = default;

void HOMObjectEdge::BuildFromSprite(ui::UISprite& sprite, float step, float offset, bool refine, int32_t type) {
  // The shape is a temporary that holds only a reference; it ends with this statement, so the
  // sprite need only outlive the call.
  Build(SpriteShape(sprite), step, offset, refine, type);
}

void HOMObjectEdge::BuildFromWidget(ui::UIWidget& widget, float step, float offset, bool refine, int32_t type) {
  Build(WidgetShape(widget), step, offset, refine, type);
}

void HOMObjectEdge::BuildFromItem(HOMItem* item, float step, float offset, bool refine, int32_t type) {
  // A null item leaves the outline as it was, including points from an earlier build.
  if (!item) return;
  Build(HOMObjEdgeItem(item), step, offset, refine, type);
}

}  // namespace hom
