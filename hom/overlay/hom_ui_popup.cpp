/*
 * Ties each game popup to an engine popup and keeps the registry that shows popups by name.
 * AddPopup stores a popup and runs Setup, which loads the panel and registers hooks leading back
 * to the object. ShowPopup opens the popup or, while it is shown, may queue the request. Closing
 * or hiding clears the shown flag, and the handler set in OnClose then replays one queued request.
 */
#include "hom/overlay/hom_ui_popup.h"

#include "app/game_application.h"
#include "base/log.h"
#include "core/timer.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/overlay/hom_popup_manager.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {

HOMPopupContainer* gContainer = nullptr;
bool gAtExitSet = false;

// The hooks cast straight from void*, so the registered value must be a HOMUIPopup*, as LoadPanel
// passes it.
void TickHook(gameflow::UIPopup*, void* value) {
  static_cast<HOMUIPopup*>(value)->Tick(util::Timer::Instance().GetFrameDelta());
}
void OpenHook(gameflow::UIPopup*, void* value) { static_cast<HOMUIPopup*>(value)->OnOpen(); }
void CloseHook(gameflow::UIPopup*, void* value) { static_cast<HOMUIPopup*>(value)->OnClose(); }

}  // namespace

// ------------------------------------------------------------------ game popup

HOMUIPopup::~HOMUIPopup() {
  // Setup can return before subscribing, when the popup or its panel is missing.
  if (subscribed_) gameflow::UIPopupManager::Instance().OnPopupHidden.Unsubscribe(this);
}

gameflow::UIPopup* HOMUIPopup::LoadPanel() {
  const std::string path = NameIsPath() ? GetName() : "ui/" + GetName() + ".ui";
  return HOMPopupManager::Instance().RegisterPopup(path, &TickHook, &OpenHook, &CloseHook, this);
}

void HOMUIPopup::Setup() {
  const std::string name = GetName();
  enginePopup = LoadPanel();
  if (!enginePopup) {
    LOG(MSG_ERROR) << "ERROR!! Unable to load popup " << name << " !!";
    return;
  }
  if (!enginePopup->panel) {
    LOG(MSG_ERROR) << "ERROR!! Popup " << name << " does not have a valid panel!!";
    return;
  }
  panel = enginePopup->panel;
  if (CountsAsOpen()) enginePopup->countsAsOpen = true;
  // A cancelOnly popup is closable only if it also has a cancel widget.
  enginePopup->closable = IsClosable() && (!enginePopup->cancelOnly || enginePopup->cancelWidget);
  closeWidget = panel->FindChild(GetCloseButtonName());
  if (closeWidget) closeWidget->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this]() { Hide(); });
  OnSetup(panel);
  gameflow::UIPopupManager::Instance().OnPopupHidden.Subscribe(this, &HOMUIPopup::OnEngineHidden);
  subscribed_ = true;
}

void HOMUIPopup::OnEngineHidden(gameflow::UIPopup* popup, void* owner, intptr_t value) {
  (void)value;
  auto* self = static_cast<HOMUIPopup*>(owner);
  // The event belongs to the manager, not to one popup, so notifications about others are dropped
  // here.
  if (!popup || popup != self->enginePopup) return;
  self->shown = false;
  self->OnHidden();
}

void HOMUIPopup::Show(const std::string& text, int32_t value) {
  if (!OnShow(text, value)) return;
  shown = HOMPopupManager::Instance().OpenPopup(GetName(), ShowsInstantly(), ShowsInFront()) != nullptr;
}

// The shown flag is left to OnClose and OnEngineHidden, so requests arriving during a closing
// animation can still queue.
void HOMUIPopup::Hide() { HOMPopupManager::Instance().ClosePopup(GetName(), HidesInstantly()); }

void HOMUIPopup::OnClose() {
  if (HidesInstantly()) {
    shown = false;
    return;
  }
  if (!panel) return;
  ui::UIWidget* watched = panel;
  watched->SetEventHandler(ui::UIWidget::kEventMoversDone, [this, watched]() {
    if (watched->IsVisible()) return;
    shown = false;
    const std::string name = GetName();
    // The handler goes before the waiting request is shown, which may bind it again.
    watched->SetEventHandler(ui::UIWidget::kEventMoversDone, std::function<void()>());
    if (!QueuesWhileShown() || !HOMPopupContainer::Exists()) return;
    HOMPopupContainer::HOMPopupSet* set = HOMPopupContainer::Instance().Find(name);
    if (!set || set->waiting.empty()) return;
    // Copied and popped before showing, so a request cannot be replayed. With A and B waiting,
    // this close shows A and B stays queued.
    const auto request = set->waiting.front();
    set->waiting.pop_front();
    HOMPopupContainer::Instance().ShowPopup(name, request.first, request.second);
  });
}

// ------------------------------------------------------------------ registry

HOMPopupContainer& HOMPopupContainer::Instance() {
  if (!gContainer) {
    gContainer = new HOMPopupContainer();
    if (GameApp* app = GameApp::Instance()) app->AddShutdownCallback(&HOMPopupContainer::ClearShownAtShutdown, true);
    // Instance may build a new registry after Destroy; the flag keeps the exit handler from being
    // registered twice.
    if (!gAtExitSet) {
      gAtExitSet = true;
      std::atexit(&HOMPopupContainer::Destroy);
    }
  }
  return *gContainer;
}

bool HOMPopupContainer::Exists() { return gContainer != nullptr; }

void HOMPopupContainer::Destroy() {
  delete gContainer;
  gContainer = nullptr;
}

void HOMPopupContainer::ClearShownAtShutdown() {
  if (gContainer) gContainer->ClearShownFlags();
}

void HOMPopupContainer::AddPopup(HOMUIPopup* popup) {
  if (!popup) return;
  const std::string name = popup->GetName();
  if (set_.Contains(name)) return;
  // Inserted before Setup, so the popup can be found by name while OnSetup runs. It stays
  // registered even if its panel fails to load.
  set_.Insert(name, new HOMPopupSet(popup));
  popup->Setup();
}

void HOMPopupContainer::ShowPopup(const std::string& name, const std::string& text, int32_t value) {
  HOMPopupSet* set = set_.Find(name);
  if (!set) {
    LOG(MSG_FATAL) << "Cannot find " << name << " popup!";
    return;
  }
  // A request for a popup that is shown and does not queue is dropped.
  if (!set->popup->shown)
    set->popup->Show(text, value);
  else if (set->popup->QueuesWhileShown())
    set->waiting.emplace_back(text, value);
}

void HOMPopupContainer::ClearShownFlags() {
  for (HOMPopupSet* set : set_) set->popup->ClearShown();
}

}  // namespace hom
