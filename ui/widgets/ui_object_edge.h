#pragma once
// Object edges of the user interface: the outline of a widget or of a UI
// sprite, for particles or glints that run along what is drawn. The two
// adapters make a widget or a sprite an edge shape whose point test answers
// by its visible pixels (they prepare the alpha masks for that); they live
// on the stack for one build.

#include "core/object_edge.h"

namespace ui {

class UISprite;
class UIWidget;

class UIObjEdgeWidget : public math::ObjectEdgeBase {
 public:
  // Switches the widget's alpha masks on when they are off.
  explicit UIObjEdgeWidget(UIWidget* widget);
  bool Contains(const math::Vec2& point) const override;
  math::Vec2 GetPosition() const override;
  math::Vec2 GetSize() const override;

 private:
  UIWidget* widget_;
};

class UIObjEdgeSprite : public math::ObjectEdgeBase {
 public:
  // Builds the sprite's mask afresh, so a changed image gives its outline.
  explicit UIObjEdgeSprite(UISprite* sprite);
  bool Contains(const math::Vec2& point) const override;
  math::Vec2 GetPosition() const override;
  math::Vec2 GetSize() const override;

 private:
  UISprite* sprite_;
};

class UIObjectEdge : public math::ObjectEdge {
 public:
  virtual void BuildFromSprite(UISprite* sprite, float spacing, float margin, bool flag, int32_t type);
  virtual void BuildFromWidget(UIWidget* widget, float spacing, float margin, bool flag, int32_t type);
};

}  // namespace ui
