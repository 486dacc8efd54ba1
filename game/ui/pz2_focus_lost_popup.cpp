/*
 * Shows a pause panel that blocks what lies under it and fades away when clicked. The single
 * instance finds or registers its popup in the constructor and hooks itself in as the end
 * callback, so hiding the popup runs FadeOut. Show may arrive during that fade, and closing_ tells
 * it that there is one to undo.
 */
#include "game/ui/pz2_focus_lost_popup.h"

#include <memory>

#include "app/game_application.h"
#include "app/window_handler.h"
#include "core/script_constants.h"
#include "gameflow/ui_popup_manager.h"
#include "ui/ui_widget.h"

namespace pz2 {

namespace {

std::unique_ptr<PZ2FocusLostPopup>& Slot() {
  static std::unique_ptr<PZ2FocusLostPopup> slot;
  return slot;
}

}  // namespace

PZ2FocusLostPopup& PZ2FocusLostPopup::Instance() {
  std::unique_ptr<PZ2FocusLostPopup>& slot = Slot();
  if (!slot) slot.reset(new PZ2FocusLostPopup);
  return *slot;
}

// The next Instance call builds a new object, so a reference taken earlier must not be kept across
// this.
void PZ2FocusLostPopup::Reset() { Slot().reset(); }

PZ2FocusLostPopup::PZ2FocusLostPopup() {
  fadeTime_ = script::GetConstantFloat("FADE_EFFECT_DURATION", 0.25f);
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  // A popup already registered under the name is used again, and its callbacks are then set to
  // this object.
  popup_ = popups.FindPopup(kName);
  if (!popup_) popup_ = popups.RegisterPopup(kPanelFile, "");
  if (!popup_) return;
  popup_->countsAsOpen = true;
  // It shows at once; its hiding is the fade below.
  popup_->SetStartCallback([](gameflow::UIPopup*, void*) { return true; }, nullptr);
  popup_->SetEndCallback([](gameflow::UIPopup*, void* self) { return static_cast<PZ2FocusLostPopup*>(self)->FadeOut(); },
                         this);
  ui::UIWidget* panel = popup_->panel;
  if (!panel) return;
  panel->SetBlockAll(true);
  pausedText_ = panel->FindChild(kPausedText);
  panel->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { OnClick(); });
  panel->SetEventHandler(ui::UIWidget::kEventRmbRelease, [this] { OnClick(); });
  panel->RefreshImages(true);
}

void PZ2FocusLostPopup::Show() {
  if (!popup_ || !popup_->panel) return;
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  ui::UIWidget* panel = popup_->panel;
  int32_t others = popups.CountVisible(false, nullptr);
  // The panel's own entry is taken off the count: three visible popups with this one among them
  // leave two others.
  if (panel->IsVisible() && others > 0) --others;
  // A fade-out still running is cut short: the panel comes back whole.
  panel->DeleteMovers();
  if (closing_) panel->SetVisible(false);
  closing_ = false;
  // Opaque white undoes the alpha a broken-off fade left behind. The movers must be gone by now,
  // or they would go on changing it.
  panel->SetColorPacked(0xFFFFFFFFu);
  if (pausedText_) pausedText_->SetVisible(true);
  othersUp_ = others > 0;
  popups.ShowPopup(kName);
}

bool PZ2FocusLostPopup::FadeOut() {
  if (!popup_ || !popup_->panel) return false;
  // The text vanishes at once, while the panel fades over fadeTime_ and is then hidden by the
  // queued step.
  if (pausedText_) pausedText_->SetVisible(false);
  popup_->panel->AddXFade(0.0f, fadeTime_, math::Vec2(1.0f, 0.0f));
  popup_->panel->AddHide();
  closing_ = true;
  return true;
}

void PZ2FocusLostPopup::OnClick() {
  GameApp* app = GameApp::Instance();
  WindowHandler* handler = app ? app->GetHandler() : nullptr;
  // A click counts only once the window is active again; without a handler to ask, it closes the
  // panel.
  if (handler && !handler->IsActive()) return;
  gameflow::UIPopupManager::Instance().HidePopup(kName);
}

}  // namespace pz2
