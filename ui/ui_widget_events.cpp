// Widget events: the one road by which a widget reports what happened. Per
// event id a widget has a bound handler and a script; a fired event runs the
// handler when one is bound, else a built-in default (the text_enter click,
// keyboard navigation along the links) or the script through the console.

#include "core/string_util.h"
#include "ui/ui_localization.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace ui {

namespace {

constexpr const char* kEventNames[33] = {
    "on_load",     "gain_focus", "loose_focus",  "drag",          "drop",         "mouse_over",    "mouse_off",
    "hoover",      "lmb_click",  "lmb_dbl_click", "lmb_repeat",   "rmb_click",    "rmb_dbl_click", "rmb_repeat",
    "lmb_release", "rmb_release", "unknown",     "unknown",       "slider_change", "unknown",      "clip_started",
    "clip_ended",  "text_enter", "text_input",   "char_input",    "selected",     "up_key",        "down_key",
    "left_key",    "right_key",  "tab_key",      "graph_risen",   "graph_dropped"};

const std::string kNoScript;

}  // namespace

const char* EventName(int32_t id) {
  if (id < 0 || id > 32) return "unknown";
  return kEventNames[id];
}

void UIWidget::SetEventHandler(int32_t id, EventHandler handler) {
  if (id < 0 || id >= kEventCount) return;
  handlers_[id] = std::move(handler);
}

void UIWidget::SetEventHandler(int32_t id, std::function<void()> handler) {
  if (!handler) {
    SetEventHandler(id, EventHandler());
    return;
  }
  SetEventHandler(id, EventHandler([h = std::move(handler)](int32_t, UIWidget*) { h(); }));
}

bool UIWidget::HasEventHandler(int32_t id) const {
  return id >= 0 && id < kEventCount && static_cast<bool>(handlers_[id]);
}

bool UIWidget::SetEventScript(int32_t id, const std::string& script) {
  if (id < 0 || id >= kEventCount) return false;
  scripts_[id] = script;
  return true;
}

const std::string& UIWidget::GetEventScript(int32_t id) const {
  return id >= 0 && id < kEventCount ? scripts_[id] : kNoScript;
}

bool UIWidget::FireEvent(int32_t id) {
  if (id < 0 || id >= kEventCount) return false;
  // A handler or script may delete the widget (a button that closes its own
  // panel): the rest of the event is then skipped.
  const std::weak_ptr<int> alive = alive_;
  bool handled = false;
  if (handlers_[id]) {
    // A copy: the handler may rebind its own event.
    const EventHandler handler = handlers_[id];
    handler(id, this);
    if (alive.expired()) return true;
    if (UIManagerAlive) UIManager::Instance().FireWidgetEvent(id, this);
    if (alive.expired()) return true;
    handled = true;
  } else {
    switch (id) {
      case kEventTextEnter:
        handled = OnMouseUp(position_ + size_ * 0.5f, 0);
        break;
      case kEventLeftKey:
        handled = Navigate(prevLink_);
        break;
      case kEventRightKey:
      case kEventTabKey:
        handled = Navigate(nextLink_);
        break;
      default:
        if (!scripts_[id].empty()) {
          const std::string script = scripts_[id];
          if (UIManagerAlive) UIManager::Instance().RunScript(script);
          handled = true;
        }
        break;
    }
    if (alive.expired()) return handled;
  }
  StartEventFontAnim(id);
  OnEvent(id, handled);
  return handled;
}

bool UIWidget::Navigate(const std::string& link) {
  if (link.empty()) return false;
  UIWidget* target = GetRoot()->FindChild(link);
  if (!target) return true;
  UIManager& m = UIManager::Instance();
  m.navWidget = target;
  if (target->textBlock_.editable) m.SetTextFocus(target);
  DispatchMouseLeave();
  target->PlayOverSound();
  target->StartTextEdit();
  return true;
}

bool UIWidget::StartEventFontAnim(int32_t id) {
  if (!hasFontAnims_) return false;
  std::string spec;
  switch (id) {
    case kEventMouseOver:
    case kEventLmbRelease:
    case kEventRmbRelease:
      spec = fontAnims_[1];
      break;
    case kEventMouseOff:
      spec = fontAnims_[0];
      break;
    case kEventLmbClick:
    case kEventRmbClick:
      spec = fontAnims_[2];
      break;
    default:
      break;
  }
  if (spec.empty()) {
    if (textBlock_.IsAnimating()) textBlock_.StopAnimations();
    return false;
  }
  std::string name, parameters;
  util::SplitBracket(spec, name, parameters, '[', ']');
  if (!textBlock_.FindAnimation(name)) {
    textBlock_.StopAnimations();
    textBlock_.StartAnimationSpec(spec);
  }
  return true;
}

UIWidget* UIWidget::FindFocusable() {
  if (IsShownInTree() && !nextLink_.empty()) return this;
  for (int32_t i = children_.Count() - 1; i >= 0; --i)
    if (UIWidget* found = children_.GetAt(i)->FindFocusable()) return found;
  return nullptr;
}

void UIWidget::OnLoaded() {
  UILocalization::Instance().RegisterWidget(this);
  for (int32_t i = 0; i < children_.Count(); ++i) children_.GetAt(i)->OnLoaded();
  if (nextLink_.empty()) return;
  if (UIWidget* next = GetRoot()->FindChild(nextLink_)) next->prevLink_ = name_;
}

}  // namespace ui
