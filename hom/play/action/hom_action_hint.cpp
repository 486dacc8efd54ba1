/*
 * Carries out the hint, tooltip and cursor commands: the Run methods read their settings from the
 * row's Var strings, check that the needed objects exist and pass the work on to the room, the
 * item, the UI or the effect services. Apart from the widget hint and a failed item hint, the
 * actions are over as soon as Run returns. The widget hint lives on: it holds an effect and three
 * event subscriptions, which end when the widget is used or goes, or when Update finds something
 * no longer showing. OnFinish and the destructor share the cleanup, so it has to stand being done
 * twice.
 */
#include "hom/play/action/hom_action_hint.h"

#include <string>
#include <vector>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/action_data.h"
#include "hom/data/item_data.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/hom_progress_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {

// The effect a widget hint shows without one named.
constexpr const char* kWidgetHintEffect = "vfx_hint";
// The message number that clears the room's message line.
constexpr int32_t kClearMessage = 9999;

// Used when a row gives no time of its own; 4 seconds apply while no option object exists.
float DefaultMessageTime() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  return policy ? policy->GetMessageTime() : 4.0f;
}

// The widget-use notifications of the UI manager (buttons act on the click
// or on the release), and the one of a widget going away.
num::NotifyEvent<ui::UIWidget>& WidgetUsedEvent() {
  // Slot 0 is the going-away notification (see WidgetGoneEvent), so the widget's own event numbers
  // are shifted up by one.
  return ui::UIManager::Instance().GetWidgetEvent(1 + ui::UIWidget::kEventLmbClick);
}
num::NotifyEvent<ui::UIWidget>& WidgetReleasedEvent() {
  return ui::UIManager::Instance().GetWidgetEvent(1 + ui::UIWidget::kEventLmbRelease);
}
num::NotifyEvent<ui::UIWidget>& WidgetGoneEvent() { return ui::UIManager::Instance().GetWidgetEvent(0); }

}  // namespace

// ---------------------------------------------------------------- HINT_ITEM

void HOMActionItemHint::Run() {
  // A failure leaves the action to its default timer: it stays queued
  // without effect and without blocking.
  if (!room) {
    LOG(MSG_ERROR) << "No valid room to hint item!";
    return;
  }
  std::vector<HOMItem*> items;
  if (!Var1().empty()) {
    std::vector<std::string> names;
    // Names in Var1 take the place of the action's own item. "lamp,key;door" gives three names;
    // one that isn't in the room is logged and the others are still hinted.
    util::Tokenize(names, Var1(), ",;|");
    for (const std::string& name : names) {
      HOMItem* found = room->FindItem(name);
      if (found) items.push_back(found);
      else LOG(MSG_BADDATA) << room->GetName() << ": could not find in room: " << name;
    }
  } else if (item) {
    items.push_back(item);
  }
  // Also reached when Var1 had names but the room knew none of them.
  if (items.empty()) {
    LOG(MSG_BADDATA) << "No valid item to hint!";
    return;
  }
  if (tutorial) {
    if (items.size() == 1) room->HintItemFwd(items.front());
    else room->HintItemsFwd(items);
    Progress().TutorialPointAtItem(item);
  } else {
    if (items.size() == 1) room->HintItem(items.front(), 0);
    else room->HintItems(items);
  }
  done = true;
}

// ---------------------------------------------------------------- SHOW_HINT

void HOMActionShowHint::Run() {
  // Set before the checks, so that the early returns below end the action too.
  done = true;
  if (!item) {
    LOG(MSG_BADDATA) << RowName() << " Show hint need a valid item!";
    return;
  }
  if (!room) {
    LOG(MSG_BADDATA) << RowName() << " Show hint need a valid room!";
    return;
  }
  // An item without a hint text is no data error, so this ends without a log line.
  if (!item->Info || item->Info->hintID.empty()) return;
  // The time is read as an integer, so a row can only ask for whole seconds.
  const float seconds = Var1().empty() ? DefaultMessageTime() : static_cast<float>(util::StringToInt(Var1()));
  const int32_t number = Var2().empty() ? 0 : util::StringToInt(Var2());
  room->ShowHintText(item->Info->hintID, seconds, number, 0);
}

// ---------------------------------------------------------------- tooltips

void HOMActionSetTooltip::Run() {
  done = true;
  if (!room) {
    LOG(MSG_BADDATA) << RowName() << " Set tooltip needs a valid room!";
    return;
  }
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << " Set tooltip need at least Var1 set!";
    return;
  }
  const float seconds = Var2().empty() ? DefaultMessageTime() : static_cast<float>(util::StringToInt(Var2()));
  const int32_t number = Var3().empty() ? -1 : util::StringToInt(Var3());
  // The clearing has to come first; after the new message it would wipe out the text just shown.
  if (force) room->ShowMessage(std::string(), 0.0f, kClearMessage);
  room->ShowMessage(Var1(), seconds, number);
}

void HOMActionClearTooltip::Run() {
  done = true;
  if (room) room->ShowMessage(std::string(), 0.0f, kClearMessage);
}

// ---------------------------------------------------------------- HINT_WIDGET

HOMActionHintWidget::~HOMActionHintWidget() {
  // The events hold a bare pointer to this action, so they must let go of it before it is gone.
  // After a normal OnFinish both steps here find nothing left to do.
  Unsubscribe();
  // An action deleted without its finish still gives its effect back.
  if (effect) HOMFxServices::Get().ReleaseEffect(effect);
}

void HOMActionHintWidget::Run() {
  // Logs the reason under the row's name and ends the action; the caller still has to return by
  // itself.
  const auto fail = [this](const std::string& text) {
    LOG(MSG_BADDATA) << RowName() << text;
    done = true;
  };
  if (Var1().empty() || Var2().empty()) {
    fail(" HINT_WIDGET action needs Var1 for panel name AND Var2 for widget name!");
    return;
  }
  // The panel is kept beside the widget because Update watches both and the panel's going away
  // also ends the hint.
  panel = ui::UIManager::Instance().FindPanel(Var1());
  if (!panel) {
    fail(" HINT_WIDGET cannot find panel " + Var1() + "!");
    return;
  }
  widget = panel->FindChild(Var2());
  if (!widget) {
    fail(" HINT_WIDGET cannot find widget " + Var2() + "!");
    return;
  }
  if (!widget->IsVisible()) {
    fail(" HINT_WIDGET - invisible widget " + Var2() + "!");
    return;
  }
  const std::string name = Var3().empty() ? std::string(kWidgetHintEffect) : Var3();
  effect = HOMFxServices::Get().CreateEffectByName(name, widget->GetPosition(), widget->GetSize());
  // Without an effect nothing is subscribed, and Update then ends the action because effect is
  // null. The tutorial below is still told about the widget.
  if (effect) {
    effect->AttachWidget(widget);
    // One handler serves three events; the last argument tells it whether the widget was used (0)
    // or is going away (1).
    WidgetUsedEvent().Subscribe(this, &HOMActionHintWidget::OnWidgetUsed, 0);
    WidgetReleasedEvent().Subscribe(this, &HOMActionHintWidget::OnWidgetUsed, 0);
    WidgetGoneEvent().Subscribe(this, &HOMActionHintWidget::OnWidgetUsed, 1);
    subscribed_ = true;
  }
  if (tutorial) Progress().TutorialPointAtWidget(widget);
}

// After the start the base class's Update is no longer called, so whatever ends the hint has to be
// tested here.
void HOMActionHintWidget::Update(float dt) {
  // Once started it lasts as long as what it shows, not its timer.
  if (!started) {
    HOMAction::Update(dt);
    return;
  }
  // OnWidgetUsed may already have ended the hint. If it was because the widget went, the pointers
  // are null, which the condition below tests before it uses them.
  if (done) return;
  // The hint stays while what it shows is there to be used.
  if (!panel || !panel->IsVisible() || !widget || !widget->IsVisibleInTree() || !effect || !effect->IsRunning())
    done = true;
}

// Clearing effect afterwards keeps the destructor from releasing it a second time.
void HOMActionHintWidget::OnFinish() {
  Unsubscribe();
  if (effect) HOMFxServices::Get().ReleaseEffect(effect);
  effect = nullptr;
}

// Called by the UI manager's events; owner is the action that was passed to Subscribe. The events
// are not bound to one widget, so the sender must be compared. The panel counts as sender only
// when it is going away: a click on the panel itself leaves the hint running.
void HOMActionHintWidget::OnWidgetUsed(ui::UIWidget* sender, void* owner, intptr_t value) {
  auto* self = static_cast<HOMActionHintWidget*>(owner);
  if (!sender) return;
  // The panel going away takes the widget with it.
  if (sender != self->widget && !(value == 1 && sender == self->panel)) return;
  // Only the flag is set here. Releasing the effect and unsubscribing wait for OnFinish, so the
  // event's subscribers don't change while it is calling them.
  self->done = true;
  // A widget that was merely used still exists and keeps its pointer; one that is going away must
  // not be touched again by Update.
  if (value == 1) {
    self->widget = nullptr;
    self->panel = nullptr;
  }
}

void HOMActionHintWidget::Unsubscribe() {
  // Makes a second call harmless, as when the destructor follows OnFinish.
  if (!subscribed_) return;
  subscribed_ = false;
  // At shutdown the UI manager may be gone before the action; its events went with it, so there is
  // nothing to leave and Instance must not be called.
  if (!ui::UIManagerAlive) return;
  WidgetUsedEvent().Unsubscribe(this);
  WidgetReleasedEvent().Unsubscribe(this);
  WidgetGoneEvent().Unsubscribe(this);
}

// ---------------------------------------------------------------- SET_CURSOR

void HOMActionSetItemCursor::Run() {
  done = true;
  if (!item) {
    LOG(MSG_BADDATA) << RowName() << " Item " << ItemID() << " doesn't exists";
    return;
  }
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << " SET_CURSOR action need Var1 for cursor name!";
    return;
  }
  // Noted in the item save data, so the cursor stays after the room is left.
  item->SetCursorName(Var1());
}

// ---------------------------------------------------------------- keywords

void RegisterHintActions(HOMActionFactory& factory) {
  // The plain and tutorial keywords build the same class and differ only in the last constructor
  // argument; HINT_WIDGET does likewise.
  factory.Register(
      "HINT_ITEM",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionItemHint(t, r, m, false); },
      false);
  factory.Register(
      "HINT_ITEM_TUTORIAL",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionItemHint(t, r, m, true); },
      false);
  factory.Register(
      "SHOW_HINT", [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionShowHint(t, r, m); },
      false);
  factory.Register(
      "SET_TOOLTIP",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionSetTooltip(t, r, m, false); },
      false);
  // Same class as SET_TOOLTIP; the true makes Run clear the message line first.
  factory.Register(
      "FORCE_TOOLTIP",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionSetTooltip(t, r, m, true); },
      false);
  factory.Register(
      "CLEAR_TOOLTIP",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionClearTooltip(t, r, m); }, false);
  factory.Register(
      "HINT_WIDGET",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionHintWidget(t, r, m, false); },
      false);
  factory.Register(
      "HINT_WIDGET_TUTORIAL",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionHintWidget(t, r, m, true); },
      false);
  factory.Register(
      "SET_CURSOR",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionSetItemCursor(t, r, m); },
      false);
}

}  // namespace hom
