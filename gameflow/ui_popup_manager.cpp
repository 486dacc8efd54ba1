/*
 * Keeps the popups, queues the requests to show and hide them, and holds one dimmer panel beneath
 * the popup that needs it. For a popup already loaded, ShowPopup and HidePopup only record a
 * request; Update carries out the shows, then the hides, and afterwards settles the front popup,
 * the dimmer and the waiting questions. Activating a known popup moves it to the start of popups_,
 * the order that lookups, Navigate and CarryOutHide walk. Widget pointers are held raw, so
 * ForgetWidget must clear them when a widget is destroyed.
 */
#include "gameflow/ui_popup_manager.h"

#include <algorithm>

#include "app/game_application.h"
#include "audio/audio.h"
#include "base/log.h"
#include "core/string_util.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup_animations.h"
#include "ui/ui_manager.h"

namespace gameflow {

namespace {


// Animations run only while an application runs and is not shutting down.
bool AnimationsAllowed() {
  const GameApp* app = GameApp::Instance();
  return app && !app->IsShuttingDown();
}

float AlphaOf(const ui::UIWidget* w) { return math::ColorAlpha(w->GetColor()); }

// The UI manager tells when a widget goes: the popups forget their panels
// and widgets, the dimmer is forgotten.
void OnWidgetDestroyed(ui::UIWidget* widget, void* owner, intptr_t /*value*/);

// Called before a widget pointer is kept; without the event such a pointer would outlive its
// widget.
void WatchWidgets(UIPopupManager* manager) {
  if (ui::UIManagerAlive) ui::UIManager::Instance().GetWidgetEvent(0).Subscribe(manager, &OnWidgetDestroyed);
}

}  // namespace

// ---------------------------------------------------------------- UIPopup

bool UIPopup::IsShown() const { return panel && panel->IsVisible(); }

ui::UIWidget* UIPopup::FindWidget(const std::string& widgetName) const {
  return panel ? panel->FindChild(widgetName) : nullptr;
}

bool UIPopup::SetWidgetCallback(const std::string& widgetName, Handler handler, int32_t event) {
  ui::UIWidget* w = FindWidget(widgetName);
  if (!w) return false;
  w->SetEventHandler(event, ui::UIWidget::EventHandler(std::move(handler)));
  return true;
}

// With the suffix "_txt", the text for "btn_ok" goes into its child "btn_ok_txt" and the button's
// own text is emptied, so the label does not appear twice. Without such a child the widget takes
// the text itself.
void UIPopup::SetWidgetText(const std::string& widgetName, const std::u16string& text, const std::string& suffix) {
  ui::UIWidget* w = FindWidget(widgetName);
  if (!w) return;
  if (!suffix.empty())
    if (ui::UIWidget* inner = w->FindChild(widgetName + suffix); inner && inner != w) {
      inner->SetTextW(text);
      w->SetTextW(u"");
      return;
    }
  w->SetTextW(text);
}

void UIPopup::SetWidgetVisible(const std::string& widgetName, bool visible) {
  if (ui::UIWidget* w = FindWidget(widgetName)) w->SetVisible(visible);
}

// Setting a widget also makes the popup closable; passing null later clears the widget but leaves
// closable as it is.
void UIPopup::SetCancelWidget(ui::UIWidget* widget, int32_t event) {
  cancelWidget = widget;
  cancelEvent = event;
  if (widget) closable = true;
}

void UIPopup::SetCancelWidgetByName(const std::string& widgetName) { SetCancelWidget(FindWidget(widgetName), ui::UIWidget::kEventLmbRelease); }

bool UIPopup::FireCancel() { return cancelWidget && cancelWidget->FireEvent(cancelEvent); }

void UIPopup::SetHighlight(const std::string& widgetName, bool on) {
  for (ui::UIWidget* w : highlighted) w->SetHighlighted(false);
  highlighted.clear();
  if (!on || widgetName.empty()) return;
  if (ui::UIWidget* w = FindWidget(widgetName)) {
    w->SetHighlighted(true);
    highlighted.push_back(w);
  }
}

bool UIPopup::BindStateTransition(const std::string& widgetName, const std::string& target,
                                  std::function<void()> onClick, std::function<void(GameTransition*)> onEnd) {
  ui::UIWidget* w = FindWidget(widgetName);
  if (!w) {
    LOG(MSG_ERROR) << "No ui Widget " << widgetName << " exists in the pupup " << name;
    return false;
  }
  return GameFlowManager::Instance().GetTransitions().BindWidget(w, target, "", std::move(onClick), std::move(onEnd));
}

// Chooses which widgets stop clicks, in falling order of preference: children tagged as
// background, a lone child with a normal picture, a child named after the panel, then the panel
// itself. It needs a panel, and Show calls it only while backgroundPending is set, which it clears
// at the end.
void UIPopup::TakeInputBlocking() {
  // A click beside the popup's background reaches the dimmer behind it; a
  // click on the background goes no further.
  panel->SetBlockAll(false);
  std::vector<ui::UIWidget*> backgrounds;
  std::vector<ui::UIWidget*> children;
  panel->CollectChildren(children, false);
  for (ui::UIWidget* c : children)
    if (c->GetTagValue("background")) backgrounds.push_back(c);
  const std::string& panelName = panel->GetName();
  auto child = [&](const std::string& n) -> ui::UIWidget* {
    for (ui::UIWidget* c : children)
      if (util::EqualsNoCase(c->GetName(), n)) return c;
    return nullptr;
  };
  if (backgrounds.empty()) {
    // For a panel "shop" with several children the names tried are "shop_bg", then "shopbg"; with
    // a single child only "shopbg" is tried, and only when that child has no normal picture.
    ui::UIWidget* b = nullptr;
    if (children.size() == 1) {
      b = children.front()->HasStateImage(ui::UIWidget::kSlotNormal) ? children.front() : child(panelName + "bg");
    } else if (children.size() > 1) {
      b = child(panelName + "_bg");
      if (!b) b = child(panelName + "bg");
    }
    if (b) backgrounds.push_back(b);
  }
  // A panel that draws its plate as its own picture is the background
  // itself: a click on the plate, or on a greyed control that takes no
  // click, must not fall through to the dimmer and close the popup.
  if (backgrounds.empty() && panel->HasStateImage(ui::UIWidget::kSlotNormal)) backgrounds.push_back(panel);
  for (ui::UIWidget* b : backgrounds) b->SetBlockAll(true);
  backgroundPending = false;
}

void UIPopup::Show(bool instant) {
  if (!panel) return;
  if (panelAnimatesItself && !instant) panel->Show();
  else panel->SetVisible(true);
  UIPopupManager& m = *manager;
  // Without a closing dimmer the panel blocks clicks as a whole while backgroundPending is set;
  // with one, only the background does, so that a click beside it can reach the dimmer.
  if (!m.dimmer_ || !m.dimmerCloses_) panel->SetBlockAll(backgroundPending);
  else if (backgroundPending) TakeInputBlocking();
  ui::UIManager::Instance().BringToFront(panel);
  bool placed = false;
  if (!instant && !panelAnimatesItself && AnimationsAllowed()) {
    // A start hook that returns true has placed the panel itself, which skips both the scripted
    // animation and the return to home.
    if (startHook && startHook(this, startValue)) {
      placed = true;
    } else {
      UIPopupAnimations& animations = UIPopupAnimations::Instance();
      const std::string animation = animations.ResolveAnimation("StartAnimations");
      if (!animation.empty()) {
        animations.PlayResolved(animation, panel, 0.0f, false);
        placed = true;
      }
    }
  }
  // An earlier animation may have left the panel elsewhere, so without a new one it goes back to
  // its home position.
  if (!placed) panel->SetAbsPos(home);
  navigationIndex = 0;
  SetHighlight("", false);
  m.OnPopupShown.Fire(this);
}

// Tries the ways to hide in turn: at once when asked, the panel's own hide, at once when
// animations are not allowed, the end hook, and last the scripted animation, which hides the panel
// when it is done.
void UIPopup::Hide(bool instant) {
  if (!panel || !panel->IsVisible()) return;
  SetHighlight("", false);
  if (instant) {
    panel->SetVisible(false);
  } else if (panelAnimatesItself) {
    panel->Hide();
  } else if (!AnimationsAllowed()) {
    panel->SetVisible(false);
  } else if (!(endHook && endHook(this, endValue))) {
    UIPopupAnimations& animations = UIPopupAnimations::Instance();
    const std::string animation = animations.ResolveAnimation("EndAnimations");
    if (animation.empty()) panel->SetVisible(false);
    else animations.PlayResolved(animation, panel, 0.0f, true);
  }
  // Fired when the hide begins: with an animation queued the panel is still visible here.
  manager->OnPopupHidden.Fire(this);
}

void UIPopup::HideNow() {
  if (panel) panel->SetVisible(false);
}

void UIPopup::Navigate(int32_t direction, int32_t step, int32_t press) {
  if (navigation.empty()) return;
  audio::Audio& audio = audio::Audio::Instance();
  const auto count = static_cast<int32_t>(navigation.size());
  if (step != 0) {
    // Wraps at either end: with 2 entries, index 1 and step 1 give 2, which becomes 0; index 0 and
    // step -1 give -1, which becomes 1. A larger overshoot lands on the same ends.
    navigationIndex += step;
    if (navigationIndex < 0) navigationIndex = count - 1;
    else if (navigationIndex >= count) navigationIndex = 0;
    audio.PlaySound("button_rollover", 1.0f);
  }
  // The clamp matters when step is 0, as ForgetWidget may have shortened the list since the index
  // was set.
  ui::UIWidget* current = navigation[static_cast<size_t>(std::clamp(navigationIndex, 0, count - 1))];
  if (!current) return;
  for (ui::UIWidget* w : navigation)
    if (w) w->SetState(ui::UIWidget::kStateNormal);
  current->SetState(ui::UIWidget::kStateOver);
  if (press == 1) {
    current->FireEvent(ui::UIWidget::kEventLmbRelease);
    audio.PlaySound("button_press", 1.0f);
  }
  if (direction == -1 || direction == 1) {
    current->FireEvent(direction == -1 ? ui::UIWidget::kEventLeftKey : ui::UIWidget::kEventRightKey);
    audio.PlaySound("button_rollover", 1.0f);
  }
}

// ---------------------------------------------------------------- manager

namespace {

void OnWidgetDestroyed(ui::UIWidget* widget, void* owner, intptr_t /*value*/) {
  static_cast<UIPopupManager*>(owner)->ForgetWidget(widget);
}

}  // namespace

UIPopupManager& UIPopupManager::Instance() {
  static UIPopupManager manager;
  return manager;
}

UIPopupManager::~UIPopupManager() {
  // The flag is read first because the UI manager may already be gone when this static is
  // destroyed at exit.
  if (ui::UIManagerAlive) ui::UIManager::Instance().GetWidgetEvent(0).Unsubscribe(this);
}

// Only compares the pointer and never follows it. A popup whose panel goes stays listed with a
// null panel, so IsShown answers false for it.
void UIPopupManager::ForgetWidget(ui::UIWidget* widget) {
  if (widget == dimmer_) dimmer_ = nullptr;
  for (ui::UIWidget** w : {&yesWidget_, &noWidget_, &yesTextWidget_, &noTextWidget_})
    if (*w == widget) *w = nullptr;
  for (auto& p : popups_) {
    if (p->panel == widget) {
      p->panel = nullptr;
      p->navigation.clear();
      p->highlighted.clear();
      p->cancelWidget = nullptr;
    }
    if (p->cancelWidget == widget) p->cancelWidget = nullptr;
    std::erase(p->navigation, widget);
    std::erase(p->highlighted, widget);
  }
  std::erase_if(openers_, [widget](const Opener& o) { return o.widget == widget; });
}

UIPopup* UIPopupManager::FindPopup(const std::string& name) const {
  for (const auto& p : popups_)
    if (util::EqualsNoCase(p->name, name) || util::EqualsNoCase(p->file, name)) return p.get();
  return nullptr;
}

UIPopup* UIPopupManager::FindPopupOfPanel(const ui::UIWidget* panel) const {
  if (!panel) return nullptr;
  for (const auto& p : popups_)
    if (p->panel == panel) return p.get();
  return nullptr;
}

UIPopup* UIPopupManager::RegisterPopup(const std::string& path, const std::string& closeButton) {
  if (UIPopup* known = FindPopup(path)) return known;
  return NewPopup(path, closeButton);
}

// Adds a popup even when its panel fails to load; panel is then null, which callers must test.
UIPopup* UIPopupManager::NewPopup(const std::string& path, const std::string& closeButton) {
  WatchWidgets(this);
  auto popup = std::make_unique<UIPopup>();
  UIPopup* p = popup.get();
  p->manager = this;
  p->name = p->file = path;
  p->closeButton = closeButton;
  ui::UIManager& ui = ui::UIManager::Instance();
  std::string full = path;
  // A bare "shop" becomes "ui/shop.ui"; a path that already has a slash or a dot keeps that part
  // as given.
  if (full.find('/') == std::string::npos) full = "ui/" + full;
  if (full.find('.') == std::string::npos) full += ".ui";
  if (ui::UIWidget* existing = ui.FindPanel(path)) {
    p->panel = existing;
  } else {
    p->panel = ui.LoadPanel(full);
    p->file = full;
  }
  popups_.push_back(std::move(popup));
  if (p->panel) {
    p->name = p->panel->GetName();
    p->home = p->panel->GetPosition();
    p->panelAnimatesItself = p->panel->GetKind() == ui::UIWidget::kKindPanel;
    std::vector<ui::UIWidget*> closers;
    p->panel->ApplyToChildren(closers, "button", "close", true);
    // The handlers capture the name, not the popup, and look it up on each click; once RemoveAll
    // has dropped the popup they find nothing and return.
    const std::string popupName = p->name;
    for (ui::UIWidget* w : closers)
      w->SetEventHandler(ui::UIWidget::kEventLmbRelease, ui::UIWidget::EventHandler([popupName](int32_t, ui::UIWidget* clicked) {
                           UIPopupManager& m = UIPopupManager::Instance();
                           UIPopup* owner = m.FindPopup(popupName);
                           if (!owner) return;
                           // A close button passes the click on to the cancel widget, so that
                           // widget's handler runs. The test against the clicked widget keeps a
                           // close button that is itself the cancel widget from firing its own
                           // event again.
                           if (owner->cancelWidget && owner->cancelWidget != clicked && owner->FireCancel()) return;
                           m.CloseDirectly(owner);
                         }));
    if (!closeButton.empty())
      if (ui::UIWidget* w = p->panel->FindChild(closeButton))
        w->SetEventHandler(ui::UIWidget::kEventLmbRelease, ui::UIWidget::EventHandler([popupName](int32_t, ui::UIWidget*) {
                             UIPopupManager& m = UIPopupManager::Instance();
                             if (UIPopup* owner = m.FindPopup(popupName)) m.CloseDirectly(owner);
                           }));
  }
  p->HideNow();
  return p;
}

// With a dimmer the hide must go through the queue, where CarryOutHide reorders the panels;
// without one it starts at once.
void UIPopupManager::CloseDirectly(UIPopup* popup) {
  if (dimmer_) HidePopup(popup->name, false);
  else popup->Hide(false);
}

UIPopup* UIPopupManager::GetPopup(const std::string& name, bool activate, bool load) {
  for (auto it = popups_.begin(); it != popups_.end(); ++it) {
    UIPopup* p = it->get();
    if (!util::EqualsNoCase(p->name, name) && !util::EqualsNoCase(p->file, name)) continue;
    if (activate && popups_.size() >= 2 && it != popups_.begin()) {
      // The pointer is moved out before the erase, so the popup lives on and p stays valid while
      // the list shifts.
      std::unique_ptr<UIPopup> moved = std::move(*it);
      popups_.erase(it);
      popups_.insert(popups_.begin(), std::move(moved));
    }
    return p;
  }
  if (!load) return nullptr;
  UIPopup* p = RegisterPopup("ui/" + name + ".ui", "closebutton");
  // Loaded now: shown at once, outside the queue and without the dimmer.
  if (activate && p) p->Show(false);
  return p;
}

// Returns the popup without a new request when it is visible or already asked for. Null means
// there is no panel, or a state switch is running and the popup may not be shown during one.
UIPopup* UIPopupManager::ShowPopup(const std::string& name, bool instant, bool front) {
  UIPopup* p = GetPopup(name, true, true);
  if (!p || !p->panel) return nullptr;
  if (GameFlowManager::Instance().IsSwitching() && !p->showDuringSwitch) return nullptr;
  if (p->panel->IsVisible() || showRequests_.Contains(name)) return p;
  // The count so far numbers the request, 0 for the first; TakeInOrder sorts by it to get back the
  // order of the calls.
  auto* request = new PopupData{name, instant, front, showRequests_.Count()};
  showRequests_.Insert(name, request);
  OnShowRequested.Fire(p);
  return p;
}

// A hide is recorded only for a visible panel that takes input and has no hide pending. Otherwise
// the call is dropped, not kept for later, so a caller that insists must repeat it, as
// CloseWithdrawnBox does. The front popup loses its place either way.
void UIPopupManager::HidePopup(const std::string& name, bool instant) {
  UIPopup* p = GetPopup(name, false, false);
  if (!p) return;
  if (p->panel && p->panel->IsVisible() && !p->panel->IsInputBlocked() && !hideRequests_.Contains(name)) {
    hideRequests_.Insert(name, new PopupData{name, instant, false, hideRequests_.Count()});
    OnHideRequested.Fire(p);
  }
  if (front_ == p) front_ = nullptr;
}

namespace {

// The requests of a set in the order they were made; the set is emptied.
std::vector<UIPopupManager::PopupData> TakeInOrder(num::NamedSet<UIPopupManager::PopupData*>& set) {
  // Copies are returned, so the loops in Update do not walk the set itself while handlers may add
  // to it.
  std::vector<UIPopupManager::PopupData> out;
  for (const UIPopupManager::PopupData* d : set) out.push_back(*d);
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.sequence < b.sequence; });
  return out;
}

}  // namespace

// Shows go before hides, so when one popup replaces another the new one is already visible when
// CarryOutHide looks for the next popup, and the dimmer finds one to stay beneath.
void UIPopupManager::Update() {
  if (showRequests_.Count() > 0) {
    const std::vector<PopupData> requests = TakeInOrder(showRequests_);
    for (const PopupData& r : requests) CarryOutShow(r);
    // Requests made meanwhile go with the ones carried out.
    showRequests_.DeleteAll();
  }
  if (hideRequests_.Count() > 0) {
    const std::vector<PopupData> requests = TakeInOrder(hideRequests_);
    for (const PopupData& r : requests) CarryOutHide(r);
    hideRequests_.DeleteAll();
  }
  ui::UIManager& ui = ui::UIManager::Instance();
  if (front_ && front_->panel && ui.GetTopPanel(true) != front_->panel) ui.BringToFront(front_->panel);
  if (dimmer_ && dimmer_->IsVisible()) PlaceDimmer();
  if (closeWithdrawn_) CloseWithdrawnBox();
  // The question that waited for the box comes once the box has gone.
  if (!questions_.empty() && !IsQuestionUp() && !GameFlowManager::Instance().IsSwitching()) {
    // Moved out first, since AskYesNo fires an event whose handlers may change questions_. Its
    // show request makes IsQuestionUp true, so the next question waits until this one has gone. A
    // switch holds the question back because ShowPopup could refuse the box then, and the question
    // would be lost.
    Question q = std::move(questions_.front());
    questions_.pop_front();
    AskYesNo(q);
  }
  TellOpenAndClosed();
}

// Logs each change once, with toldOpen as the memory. Open means shown with its movers done,
// closed means no longer visible, so a popup hidden before it came to rest logs neither.
void UIPopupManager::TellOpenAndClosed() {
  for (const auto& p : popups_) {
    const bool open = p->IsShown() && !p->panel->HasMovers();
    if (open && !p->toldOpen) {
      p->toldOpen = true;
      LOG(MSG_COMMENT) << "Popup " << p->name << " is open";
    } else if (!p->IsShown() && p->toldOpen) {
      p->toldOpen = false;
      LOG(MSG_COMMENT) << "Popup " << p->name << " is closed";
    }
  }
  const bool dimmerUp = dimmer_ && dimmer_->IsVisible();
  if (dimmerWasUp_ && !dimmerUp) LOG(MSG_COMMENT) << "The popups' dimmer is gone";
  dimmerWasUp_ = dimmerUp;
}

// Needs a dimmer. It goes beneath the front popup when that is visible and uses one, else beneath
// the shown popup with the highest panel index; popups with noDimmer are passed over.
void UIPopupManager::PlaceDimmer() {
  ui::UIManager& ui = ui::UIManager::Instance();
  ui::UIWidget* above = nullptr;
  if (front_ && !front_->noDimmer && front_->panel && front_->panel->IsVisible()) {
    above = front_->panel;
  } else {
    int32_t best = -1;
    for (const auto& p : popups_) {
      if (p->noDimmer || !p->IsShown()) continue;
      const int32_t index = ui.GetPanelIndex(p->panel);
      if (index > best) {
        best = index;
        above = p->panel;
      }
    }
  }
  if (above) {
    ui.MovePanelBelow(dimmer_, above);
    return;
  }
  // Only when no mover is left: FadeOutDimmer starts from full strength, so calling it on each
  // update would restart the fade and it would never end.
  if (!dimmer_->HasMovers()) FadeOutDimmer();
}

uint32_t UIPopupManager::DimmerColour(float alpha) const {
  return math::PackColor(dimmerColour_[0], dimmerColour_[1], dimmerColour_[2], alpha);
}

void UIPopupManager::FadeOutDimmer() {
  // With no popup left to guard, the fading dimmer lets clicks through to
  // the screen it uncovers.
  dimmer_->SetBlockAll(false);
  dimmer_->DeleteMovers();
  dimmer_->SetColorPacked(DimmerColour(dimmerColour_[3]));
  dimmer_->AddXFade(0.0f, dimmerFadeTime_, {dimmerColour_[3], 0.0f});
  dimmer_->AddHide();
}

void UIPopupManager::CarryOutShow(const PopupData& request) {
  UIPopup* p = GetPopup(request.name, false, true);
  if (!p) return;
  ui::UIManager& ui = ui::UIManager::Instance();
  if (dimmer_ && !p->noDimmer) {
    if (!dimmer_->IsVisible() || dimmer_->HasMovers()) {
      // A dimmer caught halfway through a fade goes on from its present alpha: at 0.3 with a full
      // strength of 0.8 it runs from 0.3 to 0.8 instead of dropping to 0 first.
      const float start = dimmer_->IsVisible() ? AlphaOf(dimmer_) : 0.0f;
      dimmer_->DeleteMovers();
      dimmer_->SetVisible(true);
      // Set again here because FadeOutDimmer turns the blocking off.
      dimmer_->SetBlockAll(dimmerBlocks_);
      if (request.instant) {
        dimmer_->SetColorPacked(DimmerColour(dimmerColour_[3]));
      } else {
        dimmer_->SetColorPacked(DimmerColour(start));
        dimmer_->AddXFade(0.0f, dimmerFadeTime_, {start, dimmerColour_[3]});
      }
      dimmer_->PrepareShow();
    }
    // Comes before the popup's Show, which raises the panel, so the dimmer ends up beneath it.
    ui.BringToFront(dimmer_);
  }
  if (p->panel) p->panel->PrepareShow();
  p->Show(request.instant);
  if (request.front) front_ = p;
  ui.ReleaseCapture(nullptr);
}

void UIPopupManager::CarryOutHide(const PopupData& request) {
  UIPopup* p = GetPopup(request.name, false, false);
  // Checked again, as the popup may have changed since HidePopup recorded the request.
  if (!p || !p->panel || !p->panel->IsVisible() || p->panel->IsInputBlocked()) return;
  ui::UIManager& ui = ui::UIManager::Instance();
  if (dimmer_ && dimmer_->IsVisible()) {
    UIPopup* firstDimmed = nullptr;
    for (const auto& q : popups_)
      if (q->IsShown() && !q->noDimmer) {
        firstDimmed = q.get();
        break;
      }
    if (firstDimmed == p) {
      // The hiding popup stays on top while it animates out; the dimmer goes
      // beneath the next popup.
      UIPopup* next = nullptr;
      bool after = false;
      for (const auto& q : popups_) {
        if (q.get() == p) {
          after = true;
          continue;
        }
        if (after && q->IsShown()) {
          next = q.get();
          break;
        }
      }
      if (next) {
        // Raised in turn, the last on top: with A hiding and B next, the order from below is
        // dimmer, B, A. With no next popup the dimmer stays under A, and PlaceDimmer fades it once
        // A is no longer visible.
        ui.BringToFront(dimmer_);
        ui.BringToFront(next->panel);
        ui.BringToFront(p->panel);
      }
    }
  }
  p->Hide(request.instant);
  if (front_ == p) front_ = nullptr;
  ui.ReleaseCapture(nullptr);
}

UIPopup* UIPopupManager::TopVisiblePopup() const {
  if (front_) return front_;
  const ui::UIManager& ui = ui::UIManager::Instance();
  UIPopup* top = nullptr;
  int32_t best = -1;
  for (const auto& p : popups_) {
    if (!p->IsShown()) continue;
    const int32_t index = ui.GetPanelIndex(p->panel);
    if (index > best) {
      best = index;
      top = p.get();
    }
  }
  return top;
}

int32_t UIPopupManager::CountVisible(bool includePending, int32_t* noDimmer) const {
  int32_t n = 0, quiet = 0;
  for (const auto& p : popups_)
    if (p->IsShown()) {
      ++n;
      if (p->noDimmer) ++quiet;
    }
  if (includePending) n += showRequests_.Count();
  if (noDimmer) *noDimmer = quiet;
  return n;
}

int32_t UIPopupManager::CountAnimating(bool includePending, int32_t* noDimmer) const {
  int32_t n = 0, quiet = 0;
  for (const auto& p : popups_)
    if (p->IsShown() && p->panel->HasMovers()) {
      ++n;
      if (p->noDimmer) ++quiet;
    }
  if (includePending) n += showRequests_.Count();
  if (noDimmer) *noDimmer = quiet;
  return n;
}

int32_t UIPopupManager::CountOpen() const {
  int32_t n = 0;
  for (const auto& p : popups_)
    if (p->IsShown() && p->countsAsOpen) ++n;
  return n;
}

// Looks for a popup that is closable and at rest. With queryOnly nothing is closed, and true means
// that such a popup could be. Otherwise true also covers the cases where nothing closes: the
// dimmer does not close popups and force is off, a popup still animates, or a show request is
// pending.
bool UIPopupManager::CloseTopPopup(bool queryOnly, UIPopup** out, bool force) {
  const bool allowed = !queryOnly && (dimmerCloses_ || force);
  UIPopup* candidate = nullptr;
  ui::UIManager& ui = ui::UIManager::Instance();
  if (queryOnly || !ui.GetCapture()) {
    if (front_) {
      if (front_->closable && (!front_->panel || !front_->panel->HasMovers())) candidate = front_;
    } else if (UIPopup* top = TopVisiblePopup(); top && top->closable && !top->panel->HasMovers()) {
      candidate = top;
    }
  }
  if (out) *out = candidate;
  if (!candidate) return !queryOnly && CountAnimating(true, nullptr) != 0;
  // A stock box with its handlers set is answered through its buttons only.
  if (!candidate->cancelWidget &&
      ((promptHandler_ && util::EqualsNoCase(candidate->name, kPromptName)) ||
       ((yesHandler_ || noHandler_) && util::EqualsNoCase(candidate->name, kYesNoLookup))))
    return !queryOnly;
  if (allowed && !candidate->FireCancel()) HidePopup(candidate->name, false);
  return true;
}

// The first dimmer loaded stays until Reset or until its widget is destroyed; a failed load leaves
// none, so the call can be repeated.
void UIPopupManager::SetDimmer(const std::string& file, bool closes, float fadeTime) {
  if (dimmer_) return;
  WatchWidgets(this);
  ui::UIWidget* panel = ui::UIManager::Instance().LoadPanel(file);
  if (!panel) return;
  dimmer_ = panel;
  dimmerFadeTime_ = fadeTime;
  dimmerCloses_ = closes;
  const uint32_t c = panel->GetColor();
  dimmerColour_[0] = math::ColorRed(c);
  dimmerColour_[1] = math::ColorGreen(c);
  dimmerColour_[2] = math::ColorBlue(c);
  dimmerColour_[3] = math::ColorAlpha(c);
  panel->SetVisible(false);
  if (!panel->HasStateImage(ui::UIWidget::kSlotNormal)) return;
  dimmerBlocks_ = true;
  panel->SetBlockAll(true);
  if (!closes) return;
  // No click passes through the dimmer; only a left release closes.
  for (int32_t event : {ui::UIWidget::kEventLmbClick, ui::UIWidget::kEventRmbClick, ui::UIWidget::kEventRmbRelease})
    panel->SetEventHandler(event, ui::UIWidget::EventHandler([](int32_t, ui::UIWidget*) {}));
  panel->SetEventHandler(ui::UIWidget::kEventLmbRelease, ui::UIWidget::EventHandler([](int32_t, ui::UIWidget*) {
                           UIPopupManager::Instance().CloseTopPopup(false, nullptr, false);
                         }));
}

bool UIPopupManager::BindOpener(ui::UIWidget* widget, const std::string& popup, std::function<void()> callback) {
  if (!widget) return false;
  WatchWidgets(this);
  for (const Opener& o : openers_)
    if (o.widget == widget) {
      LOG(MSG_ERROR) << "There's already a popup registered for " << widget->GetName();
      return false;
    }
  openers_.push_back({popup, widget, std::move(callback)});
  widget->SetEventHandler(ui::UIWidget::kEventLmbRelease, ui::UIWidget::EventHandler([](int32_t, ui::UIWidget* clicked) {
                            UIPopupManager& m = UIPopupManager::Instance();
                            for (const Opener& o : m.openers_) {
                              if (o.widget != clicked) continue;
                              // The name and the callback are copied, because the callback may
                              // change openers_ and leave o dangling.
                              const std::string popupName = o.popup;
                              if (std::function<void()> cb = o.callback) cb();
                              m.ShowPopup(popupName, false, false);
                              return;
                            }
                          }));
  return true;
}

// Only the animated way fires OnPopupHidden, and it passes over popups that are already moving.
// Show requests still pending are kept and carried out by the next Update.
void UIPopupManager::HideAll(bool animated) {
  if (animated) {
    for (const auto& p : popups_)
      if (p->IsShown() && !p->panel->HasMovers()) p->Hide(false);
    if (dimmer_ && dimmer_->IsVisible()) FadeOutDimmer();
  } else {
    for (const auto& p : popups_) p->HideNow();
    if (dimmer_) {
      dimmer_->DeleteMovers();
      dimmer_->SetVisible(false);
    }
  }
  front_ = nullptr;
  ui::UIManager::Instance().ReleaseCapture(nullptr);
}

void UIPopupManager::RefreshPanels() {
  ui::UIManager& ui = ui::UIManager::Instance();
  // Collected first, since BringToFront changes the order being walked. Raising the panels from
  // the bottom up keeps their order among themselves: with A and P as popups, the panels A,
  // dimmer, X, P become X, A, dimmer, P.
  std::vector<ui::UIWidget*> collected;
  for (size_t i = 0; i < ui.GetPanelCount(); ++i) {
    ui::UIWidget* panel = ui.GetPanel(i);
    if (panel->IsVisible()) {
      if (panel == dimmer_ || FindPopupOfPanel(panel)) collected.push_back(panel);
    } else if (showRequests_.Count() > 0) {
      for (const PopupData* r : showRequests_)
        if (util::EqualsNoCase(r->name, panel->GetName()) ||
            util::EqualsNoCase(r->name, "ui/" + panel->GetName() + ".ui")) {
          collected.push_back(panel);
          break;
        }
    }
  }
  for (ui::UIWidget* panel : collected) ui.BringToFront(panel);
}

// Forgets the popups but neither hides their panels nor touches the dimmer. front_ points at a
// popup that popups_ owns, so it must be cleared along with the list.
void UIPopupManager::RemoveAll() {
  popups_.clear();
  openers_.clear();
  showRequests_.DeleteAll();
  hideRequests_.DeleteAll();
  front_ = nullptr;
  questions_.clear();
  boxQuestion_ = 0;
  closeWithdrawn_ = false;
}

// Also forgets the dimmer, which lets SetDimmer load one again, and drops the stock boxes'
// handlers and the event subscribers. The dimmer's panel itself is not deleted here.
void UIPopupManager::Reset() {
  RemoveAll();
  dimmer_ = nullptr;
  dimmerWasUp_ = false;
  dimmerColour_[0] = dimmerColour_[1] = dimmerColour_[2] = dimmerColour_[3] = 1.0f;
  dimmerFadeTime_ = 0.5f;
  dimmerCloses_ = false;
  dimmerBlocks_ = false;
  yesWidget_ = noWidget_ = yesTextWidget_ = noTextWidget_ = nullptr;
  yesHandler_ = noHandler_ = promptHandler_ = nullptr;
  OnPopupShown.Clear();
  OnPopupHidden.Clear();
  OnShowRequested.Clear();
  OnHideRequested.Clear();
}

void UIPopupManager::Navigate(int32_t direction, int32_t step, int32_t press) {
  // Only the first shown popup in the list gets the input; since ShowPopup moves a known popup to
  // the start, that is usually the one asked for last.
  for (const auto& p : popups_)
    if (p->IsShown()) {
      p->Navigate(direction, step, press);
      return;
    }
}

}  // namespace gameflow
