/*
 * Takes a screen from entry to exit, and builds each frame in between. A UI state loads its panels
 * hidden and keeps its listeners off; Enter shows the panels, runs the hook and the script and
 * only then opens input, and Exit closes input before it hides them. Each tick moves the scene,
 * the UI, the camera and the overlays, while Render draws them in a fixed back-to-front order
 * between the camera's begin and end. The pending-warnings flag and the two developer overlays are
 * shared by all states of the process, so what one state sets there holds for the next.
 */
#include "gameflow/game_state.h"

#include <memory>

#include "app/abstract_camera.h"
#include "app/console.h"
#include "app/game_application.h"
#include "app/window_cursor.h"
#include "app/window_handler.h"
#include "audio/audio.h"
#include "audio/audio_manager.h"
#include "base/log.h"
#include "core/path_util.h"
#include "core/profiler.h"
#include "core/screen_metrics.h"
#include "core/timer.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup_manager.h"
#include "gfx/dd_man.h"
#include "gfx/graphics.h"
#include "gfx/memory_overlay.h"
#include "res/vfs.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"

namespace gameflow {

namespace {

// Asked once, by the first state entered in the process.
bool gWarningsAsked = false;
// True from the moment the question finds warnings until one state claims them by setting its own
// showWarnings_.
bool gWarningsPending = false;

// The texture-memory overlay, while it is on.
std::unique_ptr<MemoryOverlay> gMemoryOverlay;
// Borrowed, unlike the memory overlay above, so replacing it deletes nothing; null means none is
// ticked or drawn.
DeveloperOverlay* gDeveloperOverlay = nullptr;

void RequestDefaultCursor() {
  if (WindowCursorManager* m = WindowCursorManager::Instance()) m->RequestDefaultCursor(true, true);
}

}  // namespace

// ---------------------------------------------------------------- GameState

void GameState::ResetWarningQuestion() {
  // Both flags fall together, so the next Enter asks the application afresh instead of acting on
  // an old answer.
  gWarningsAsked = false;
  gWarningsPending = false;
}

bool GameState::Enter() {
  GameApp* app = GameApp::Instance();
  if (!gWarningsAsked) {
    gWarningsAsked = true;
    // Without an application the question still counts as asked, and the answer stays "none" until
    // ResetWarningQuestion.
    gWarningsPending = app && app->HasAppWarnings();
  }
  LOG(MSG_COMMENT) << "Entering game state " << name_;
  entryTime_ = util::Timer::Instance().GetTotalTime();
  active_ = true;
  RequestDefaultCursor();
  // The first state entered once the start-up has finished shows them.
  if (gWarningsPending && app && !app->IsStartEntered() && CanShowAppWarnings()) {
    // The claim passes from the process to this state, so no second state shows the same warnings.
    // A state that may not show them leaves the flag up for a later one.
    showWarnings_ = true;
    gWarningsPending = false;
  }
  return true;
}

bool GameState::Exit() {
  LOG(MSG_COMMENT) << "Exiting game state " << name_;
  audio::Audio::Instance().PlaySound("screen_transition", 1.0f);
  RequestDefaultCursor();
  active_ = false;
  return true;
}

bool GameState::Tick(float /*frameDelta*/) {
  // At most one warning is shown per tick. HasAppWarnings is asked again after each, and its
  // answer decides whether the next tick shows another.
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

// ---------------------------------------------------------------- UIState

UIState::UIState(camera::AbstractCamera* camera, const std::string& uiFile, const std::string& enterScript,
                 const std::string& exitScript)
    : camera_(camera), enterScript_(enterScript), exitScript_(exitScript) {
  // A state that is built but not yet entered must not react to input meant for the current
  // screen.
  input::MouseListener::SetEnabled(false);
  input::KeyboardListener::SetEnabled(false);
  if (!uiFile.empty()) LoadUIFile(uiFile);
  scene_.Update(0.1f);
}

UIState::~UIState() = default;

// The name is recorded and the scene files are tried even when no panel loads. Load order matters:
// FindWidget searches the panels in this order, and Tick treats the first one specially.
void UIState::LoadUIFile(const std::string& fileName) {
  uiFiles_.push_back(fileName);
  if (ui::UIWidget* panel = ui::UIManager::Instance().LoadPanel(fileName)) {
    panel->SetVisible(false);
    panels_.push_back(panel);
  }
  // A plain scene wins over a compiled one: it is read last.
  const std::string stem = util::StripExtensionLower(fileName);
  vfs::FileSystem& files = vfs::FileSystem::Instance();
  if (files.Exists(stem + ".luac")) scene_.Load(stem + ".luac");
  if (files.Exists(stem + ".lua")) scene_.Load(stem + ".lua");
}

// When two panels hold a widget of the same name, the one loaded first wins. A miss is logged as
// an error, so probing for an optional widget leaves a line in the log.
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

bool UIState::BindTransitionButton(const std::string& widget, const std::string& target,
                                   const std::string& /*transition*/, std::function<void()> onClick,
                                   std::function<void(GameTransition*)> onEnd) {
  ui::UIWidget* w = FindWidget(widget);
  if (!w) return false;
  return GameFlowManager::Instance().GetTransitions().BindWidget(w, target, "", std::move(onClick),
                                                                 std::move(onEnd));
}

bool UIState::BindPopupButton(const std::string& widget, const std::string& popup, std::function<void()> onClick) {
  ui::UIWidget* w = FindWidget(widget);
  if (!w) return false;
  return UIPopupManager::Instance().BindOpener(w, popup, std::move(onClick));
}

// The flag belongs to this state but the profiler is shared, so switching it off here also stops
// the collection for any other state that still shows its figures.
void UIState::SetShowProfiling(bool on) {
  showProfiling_ = on;
  util::Profiler::Instance().SetEnabled(on);
}

// Switching on twice keeps the running overlay; switching off destroys it.
void UIState::SetShowTextureMemory(bool on) {
  if (on && !gMemoryOverlay) gMemoryOverlay = std::make_unique<MemoryOverlay>();
  if (!on) gMemoryOverlay.reset();
}

bool UIState::Enter() {
  GameState::Enter();
  for (ui::UIWidget* p : panels_) p->SetVisible(true);
  ui::UIManager& manager = ui::UIManager::Instance();
  // The layout follows the change of visibility, here as in Exit, so that it works on the panels
  // as they now stand.
  manager.LayoutPanels(false, nullptr, false);
  if (!music_.empty()) audio::AudioManager::Instance().SetMusic(music_, true);
  OnEntered();
  if (!enterScript_.empty()) manager.RunScript(enterScript_);
  // A state without a camera leaves the manager's camera as it was. Otherwise the view is put back
  // on each entry to 20 units before the origin, looking at it with y up.
  if (camera_) {
    manager.camera = camera_;
    camera_->LookAt({0.0f, 0.0f, -20.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  }
  // Input opens only after the hook and the script have run, so no click or key reaches the scene
  // while the screen is half set up.
  input::MouseListener::SetEnabled(true);
  input::KeyboardListener::SetEnabled(true);
  framesDrawn_ = 0;
  // Makes the next Tick call OnShown, on a repeated entry too.
  firstTickDone_ = false;
  enteredAt_ = util::Timer::Instance().GetTotalTime();
  return true;
}

bool UIState::Exit() {
  GameState::Exit();
  input::MouseListener::SetEnabled(false);
  input::KeyboardListener::SetEnabled(false);
  for (ui::UIWidget* p : panels_) p->SetVisible(false);
  ui::UIManager& manager = ui::UIManager::Instance();
  manager.LayoutPanels(false, nullptr, false);
  if (!exitScript_.empty()) manager.RunScript(exitScript_);
  return true;
}

void UIState::PrepareEnter() {
  // An override of OnWidgetEvent gets a null widget here and must accept it.
  OnWidgetEvent(nullptr, 0, 0);
  scene_.Update(0.1f);
  // Drawn once while a picture of the screen is taken, so that the scene's
  // images are in place for it.
  if (Graphics::IsRenderingToTexture()) {
    scene_.RenderBackground(1.0f);
    scene_.RenderForeground(1.0f);
  }
  for (ui::UIWidget* p : panels_) p->PrepareShow();
}

bool UIState::Tick(float frameDelta) {
  GameState::Tick(frameDelta);
  scene_.Update(frameDelta);
  // The panels give way while the scene's editor works.
  if (!panels_.empty()) panels_.front()->SetActive(scene_.GetEditor() == nullptr);
  ui::UIManager::Instance().Tick(frameDelta);
  if (camera_) camera_->Update(frameDelta);
  if (gMemoryOverlay) gMemoryOverlay->Tick(frameDelta);
  if (gDeveloperOverlay) gDeveloperOverlay->Tick(frameDelta);
  // The flag goes up before the call, so a Tick run from inside OnShown would not call it a second
  // time.
  if (!firstTickDone_) {
    firstTickDone_ = true;
    OnShown();
  }
  return true;
}

bool UIState::TickInTransition(float /*frameDelta*/) {
  // Each transition tick clears the flag again: after thirty of them, the first normal Tick still
  // calls OnShown exactly once.
  firstTickDone_ = false;
  return true;
}

void UIState::RenderContent(bool drawUI, bool drawForeground) {
  RenderContentAt({0.0f, 0.0f}, 1.0f, drawUI, drawForeground);
}

// Draws neither camera begin and end nor cursor, console or developer overlays, and counts no
// frame. Hooks that run inside can tell this pass from a normal frame by IsDrawingAtOffset.
void UIState::RenderContentAt(const math::Vec2& offset, float scale, bool drawUI, bool drawForeground) {
  drawingAtOffset_ = true;
  scene_.view = offset;
  scene_.RenderBackground(scale);
  RenderScene();
  if (drawUI) ui::UIManager::Instance().Render(offset, scale);
  if (drawForeground) {
    // Set a second time so that a RenderScene which moves the view does not shift the front pass.
    scene_.view = offset;
    scene_.RenderForeground(scale);
    RenderOverlay();
  }
  drawingAtOffset_ = false;
}

bool UIState::Render() {
  // Without a camera, or when its Begin fails, nothing is drawn, and End and Present are skipped
  // as well.
  if (!camera_ || !camera_->Begin(true)) return false;
  Graphics* g = Graphics::Instance();
  if (g) g->ResetRenderStates();
  scene_.RenderBackground(1.0f);
  RenderScene();
  // The filtering in force after RenderScene is remembered, switched on for the UI, the front pass
  // and the texts, and then put back.
  const bool filtering = g && g->linearFiltering;
  if (g) g->SetFiltering(true);
  ui::UIManager::Instance().Render({0.0f, 0.0f}, 1.0f);
  scene_.RenderForeground(1.0f);
  RenderOverlay();
  // Counted before Present, so a frame whose Present fails is counted too.
  ++framesDrawn_;
  DrawDeveloperOverlays();
  console::Console::Instance().Render();
  FontManager::Instance().RenderDebugText();
  if (g) g->SetFiltering(filtering);
  // The flush comes after the developer overlays because the mouse circle is added there; the
  // transition and the cursor follow it and so lie on top.
  dd::DdMan::Instance().Flush();
  if (showTransition_) GameFlowManager::Instance().GetTransitions().Render();
  WindowCursor::Instance().Render();
  if (GameApp* app = GameApp::Instance(); app && app->GetHandler()) app->GetHandler()->OnFrameRendered(0);
  camera_->End();
  return camera_->Present();
}

void UIState::DrawDeveloperOverlays() {
  if (showFrameRate_) FontManager::Printf({0.01f, 0.9f}, "FPS: %.1f", util::Timer::Instance().GetFps());
  if (showMouse_) {
    const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
    const math::Vec2 p = input::Mouse::Instance().GetPosition(0);
    dd::DdMan::Instance().AddCircle2D(p, 2.0f * m.inverseWidth, 0xFFFF0000u);
    // Positions are fractions of the screen. Adding 0.5 before the cast rounds to the nearest
    // pixel: x 0.25 on a width of 1366 gives 341.5, then 342.
    FontManager::Printf({0.0f, 0.6f}, "Mouse: %3.2f,%3.2f (%d,%d)", p.x, p.y,
                        static_cast<int>(p.x * static_cast<float>(m.width) + 0.5f),
                        static_cast<int>(p.y * static_cast<float>(m.height) + 0.5f));
  }
  if (showProfiling_) {
    const util::Profiler& profiler = util::Profiler::Instance();
    // The total is an average per frame, but each group below is divided by its own count, so the
    // group lines need not add up to it. A group total of 0.6 over a count of 300 prints 0.0020. A
    // count of zero is taken as one.
    const float frames = static_cast<float>(profiler.GetFrames() > 0 ? profiler.GetFrames() : 1);
    FontManager::Printf({0.8f, 0.1f}, "Total: %.4f", profiler.GetTotal() / frames);
    float y = 0.13f;
    for (util::ProfilingGroup* group : profiler.GetGroups()) {
      const float count = static_cast<float>(group->count > 0 ? group->count : 1);
      FontManager::Printf({0.8f, y}, "%s: %.4f", group->name.c_str(), group->total / count);
      y += 0.03f;
    }
  }
  if (gMemoryOverlay) gMemoryOverlay->Draw(GetOverlayTextPos(), GetOverlayTextScale());
  if (gDeveloperOverlay) gDeveloperOverlay->Render();
}

void DeveloperOverlay::Set(DeveloperOverlay* overlay) { gDeveloperOverlay = overlay; }

DeveloperOverlay* DeveloperOverlay::Get() { return gDeveloperOverlay; }

// ---------------------------------------------------------------- input

void UIState::OnMouseDown(const input::ButtonState& button, const input::PointerState& pointer) {
  scene_.OnMouseDown(static_cast<int32_t>(button.button), pointer.position);
}

void UIState::OnMouseUp(const input::ButtonState& button, const input::PointerState& pointer) {
  scene_.OnMouseUp(static_cast<int32_t>(button.button), pointer.position);
}

void UIState::OnMouseWheel(int32_t step, const input::PointerState& /*pointer*/) { scene_.OnMouseWheel(step); }

void UIState::OnMouseMove(const math::Vec2& previous, const math::Vec2& position) {
  scene_.OnMouseMove(previous, position);
}

void UIState::OnKeyDown(const input::KeyState& key) {
  // An open console keeps every key press from the popups and the scene, Escape included.
  if (console::Console::Instance().IsOpen()) return;
  // A text field takes no Escape: the popup it lies in still closes (or
  // asks), so a player typing in a dialog is never held there.
  if (key.code == kEscapeKey && UIPopupManager::Instance().CloseTopPopup(false, nullptr, false)) return;
  // Also reached by an Escape that closed no popup; it goes on to the scene unless a text field
  // has the focus.
  if (ui::UIManager::Instance().HasTextFocus()) return;
  scene_.OnKeyDown(static_cast<int32_t>(key.code));
}

void UIState::OnKeyHeld(const input::KeyState& key) { scene_.OnKeyRepeat(static_cast<int32_t>(key.code)); }

}  // namespace gameflow
