#include "gameflow/game_state.h"

#include "app/abstract_camera.h"
#include "app/console.h"
#include "app/game_application.h"
#include "app/window_cursor.h"
#include "app/window_handler.h"
#include "base/log.h"
#include "core/string_util.h"
#include "core/timer.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup_manager.h"
#include "gfx/graphics.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"

namespace gameflow {

namespace {
// Asked once, by the first state entered in the process.
bool gWarningsAsked = false;
bool gWarningsPending = false;

void RequestDefaultCursor() {
  if (WindowCursorManager* m = WindowCursorManager::Instance()) m->RequestDefaultCursor(true, true);
}
}  // namespace

void GameState::ResetWarningQuestion() {
  gWarningsAsked = false;
  gWarningsPending = false;
}

bool GameState::Enter() {
  GameApp* app = GameApp::Instance();
  if (!gWarningsAsked) {
    gWarningsAsked = true;
    gWarningsPending = app && app->HasAppWarnings();
  }
  LOG(MSG_COMMENT) << "Entering game state " << name_;
  entryTime_ = util::Timer::Instance().GetTotalTime();
  active_ = true;
  RequestDefaultCursor();
  if (gWarningsPending && app && !app->IsStartEntered() && CanShowAppWarnings()) {
    showWarnings_ = true;
    gWarningsPending = false;
  }
  return true;
}

bool GameState::Exit() {
  LOG(MSG_COMMENT) << "Exiting game state " << name_;
  RequestDefaultCursor();
  active_ = false;
  return true;
}

bool GameState::Tick(float /*frameDelta*/) {
  if (showWarnings_) {
    if (GameApp* app = GameApp::Instance()) {
      app->ShowAppWarning();
      showWarnings_ = app->HasAppWarnings();
    } else {
      showWarnings_ = false;
    }
  }
  if (WindowCursorManager* m = WindowCursorManager::Instance()) m->Update(false);
  return true;
}

UIState::UIState(camera::AbstractCamera* camera, const std::string& uiFile, const std::string& enterScript,
                 const std::string& exitScript)
    : camera_(camera), enterScript_(enterScript), exitScript_(exitScript) {
  if (uiFile.empty()) return;
  uiFiles_.push_back(uiFile);
  if (ui::UIWidget* panel = ui::UIManager::Instance().LoadPanel(uiFile)) {
    panel->SetVisible(false);
    panels_.push_back(panel);
  }
}

ui::UIWidget* UIState::FindWidget(const std::string& name) {
  for (ui::UIWidget* panel : panels_)
    if (ui::UIWidget* widget = panel->FindChild(name)) return widget;
  LOG(MSG_ERROR) << "No ui Widget " << name << " exists in the panel/state " << GetName();
  return nullptr;
}

bool UIState::SetWidgetCallback(const std::string& widget, int32_t event, std::function<void()> handler) {
  ui::UIWidget* w = FindWidget(widget);
  if (!w) return false;
  w->SetEventHandler(event, std::move(handler));
  return true;
}

bool UIState::BindPopupButton(const std::string& widget, const std::string& popup) {
  return SetWidgetCallback(widget, ui::UIWidget::kEventClick, [popup]() { UIPopupManager::Instance().ShowPopup(popup); });
}

bool UIState::BindTransitionButton(const std::string& widget, const std::string& target,
                                   const std::string& /*transition*/, std::function<void()> onClick) {
  for (const std::string& bound : transitionWidgets_)
    if (util::ToLower(bound) == util::ToLower(widget)) {
      LOG(MSG_ERROR) << "There's already a transition state registered for " << widget;
      return false;
    }
  // Screen transitions come with the game flow; the switch happens at once.
  const bool bound = SetWidgetCallback(widget, ui::UIWidget::kEventClick, [target, onClick]() {
    if (onClick) onClick();
    GameFlowManager::Instance().GoToState(target, 0.0f);
  });
  if (bound) transitionWidgets_.push_back(widget);
  return bound;
}

bool UIState::Enter() {
  GameState::Enter();
  for (ui::UIWidget* p : panels_) p->SetVisible(true);
  OnEntered();
  if (!enterScript_.empty()) ui::UIManager::Instance().RunScript(enterScript_);
  if (camera_) camera_->LookAt({0.0f, 0.0f, -20.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  framesDrawn_ = 0;
  firstTickDone_ = false;
  enteredAt_ = util::Timer::Instance().GetTotalTime();
  return true;
}

bool UIState::Exit() {
  GameState::Exit();
  for (ui::UIWidget* p : panels_) p->SetVisible(false);
  if (!exitScript_.empty()) ui::UIManager::Instance().RunScript(exitScript_);
  return true;
}

bool UIState::Tick(float frameDelta) {
  GameState::Tick(frameDelta);
  ui::UIManager::Instance().Tick(frameDelta);
  if (camera_) camera_->Update(frameDelta);
  if (!firstTickDone_) {
    firstTickDone_ = true;
    OnShown();
  }
  return true;
}

bool UIState::TickInTransition(float /*frameDelta*/) {
  firstTickDone_ = false;
  return true;
}

bool UIState::Render() {
  if (!camera_ || !camera_->Begin(true)) return false;
  Graphics* g = Graphics::Instance();
  if (g) g->ResetRenderStates();
  RenderScene();
  const bool filtering = g && g->linearFiltering;
  if (g) g->SetFiltering(true);
  ui::UIManager::Instance().Render({0.0f, 0.0f}, 1.0f);
  RenderOverlay();
  ++framesDrawn_;
  console::Console::Instance().Render();
  FontManager::Instance().RenderDebugText();
  if (g) g->SetFiltering(filtering);
  WindowCursor::Instance().Render();
  if (GameApp* app = GameApp::Instance(); app && app->GetHandler()) app->GetHandler()->OnFrameRendered(0);
  camera_->End();
  return camera_->Present();
}

}  // namespace gameflow
