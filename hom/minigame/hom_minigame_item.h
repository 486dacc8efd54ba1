#pragma once
// hom::HOMMinigameItem and hom::HOMGameItem: the short-lived wrapper through
// which a room item (or a UI widget) is handed to a minigame kind for one
// click or hover. Whoever passes the click builds one on the stack and drops
// it afterwards; the kind reads the item or the widget and never keeps it.

#include "hom/core/hom_types.h"

namespace hom {

class HOMMinigameItem {
 public:
  virtual ~HOMMinigameItem() = default;
};

class HOMGameItem : public HOMMinigameItem {
 public:
  HOMGameItem(ui::UIWidget* uiWidget, HOMItem* roomItem) : widget(uiWidget), item(roomItem) {}
  // The room item, or null when the wrapper stands for a widget.
  HOMItem* GetItem() const { return item; }
  ui::UIWidget* GetWidget() const { return widget; }

  // None when the wrapper stands for a room item.
  ui::UIWidget* widget;
  HOMItem* item;
};

}  // namespace hom
