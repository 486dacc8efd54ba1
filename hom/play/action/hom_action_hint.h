#pragma once
// Commands that point the player at something: HINT_ITEM (and its tutorial
// form) shows the room's hint on items, SHOW_HINT an item's hint text,
// SET_TOOLTIP, FORCE_TOOLTIP and CLEAR_TOOLTIP drive the room's one-line
// message, HINT_WIDGET (and its tutorial form) keeps an effect on a widget of
// an open panel until the player uses it or it goes, and SET_CURSOR changes
// the cursor an item shows, for good. The tutorial forms also tell the
// running tutorial's current step what to point at.

#include "hom/play/action/hom_action.h"

namespace ui {
class UIWidget;
}

namespace hom {

class HOMEffect;
class HOMActionFactory;

class HOMActionItemHint : public HOMAction {
 public:
  HOMActionItemHint(HOMItem* target, ActionInfo* row, HOMRoom* actionRoom, bool tutorial)
      : HOMAction(target, row, actionRoom), tutorial(tutorial) {}
  void Run() override;
  bool IsBlocking() const override { return false; }

  bool tutorial = false;
};

class HOMActionShowHint : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

class HOMActionSetTooltip : public HOMAction {
 public:
  HOMActionSetTooltip(HOMItem* target, ActionInfo* row, HOMRoom* actionRoom, bool force)
      : HOMAction(target, row, actionRoom), force(force) {}
  void Run() override;

  bool force = false;
};

class HOMActionClearTooltip : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

class HOMActionHintWidget : public HOMAction {
 public:
  HOMActionHintWidget(HOMItem* target, ActionInfo* row, HOMRoom* actionRoom, bool tutorial)
      : HOMAction(target, row, actionRoom), tutorial(tutorial) {}
  ~HOMActionHintWidget() override;
  void Run() override;
  void Update(float dt) override;
  void OnFinish() override;
  bool IsBlocking() const override { return false; }
  bool IsWidgetHint() const override { return true; }

  HOMEffect* effect = nullptr;
  ui::UIWidget* widget = nullptr;
  ui::UIWidget* panel = nullptr;
  bool tutorial = false;

 private:
  // The UI manager reports a widget the player used, or one going away.
  static void OnWidgetUsed(ui::UIWidget* sender, void* owner, intptr_t value);
  void Unsubscribe();
  bool subscribed_ = false;
};

class HOMActionSetItemCursor : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
  bool IsBlocking() const override { return false; }
};

void RegisterHintActions(HOMActionFactory& factory);

}  // namespace hom
