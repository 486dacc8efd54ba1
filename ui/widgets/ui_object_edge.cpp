/*
 * Presents a widget or a sprite as a shape that an edge builder can probe for points, position and
 * size. Both build methods wrap their argument in a stack adapter, whose constructor readies the
 * mask, and run Build before the adapter goes out of scope. A null argument still reaches Build,
 * as a shape that contains no point.
 */
#include "ui/widgets/ui_object_edge.h"

#include "ui/ui_sprite.h"
#include "ui/ui_widget.h"

namespace ui {

UIObjEdgeWidget::UIObjEdgeWidget(UIWidget* widget) : widget_(widget) {
  // The mask stays enabled after the adapter is gone, as nothing here switches it off again.
  if (widget_ && !widget_->UsesMask()) widget_->EnableMask();
}

bool UIObjEdgeWidget::Contains(const math::Vec2& p) const { return widget_ && widget_->ContainsPoint(p); }
math::Vec2 UIObjEdgeWidget::GetPosition() const { return widget_ ? widget_->GetPosition() : math::Vec2(); }
math::Vec2 UIObjEdgeWidget::GetSize() const { return widget_ ? widget_->GetSize() : math::Vec2(); }

UIObjEdgeSprite::UIObjEdgeSprite(UISprite* sprite) : sprite_(sprite) {
  if (sprite_) sprite_->BuildMask();
}

bool UIObjEdgeSprite::Contains(const math::Vec2& p) const { return sprite_ && sprite_->HitTest(p, false, 0.0f); }
math::Vec2 UIObjEdgeSprite::GetPosition() const { return sprite_ ? sprite_->pos : math::Vec2(); }
math::Vec2 UIObjEdgeSprite::GetSize() const { return sprite_ ? sprite_->size : math::Vec2(); }

void UIObjectEdge::BuildFromSprite(UISprite* sprite, float spacing, float margin, bool flag, int32_t type) {
  const UIObjEdgeSprite shape(sprite);
  Build(shape, spacing, margin, flag, type);
}

void UIObjectEdge::BuildFromWidget(UIWidget* widget, float spacing, float margin, bool flag, int32_t type) {
  const UIObjEdgeWidget shape(widget);
  Build(shape, spacing, margin, flag, type);
}

}  // namespace ui
