#pragma once
// The base of every screen the game-flow manager runs, and the UI state that
// almost every screen is: a state with a camera, the panels of its UI files,
// a background scene of the UI file's stem, enter and exit scripts, music,
// input listeners that feed the scene, and the developer overlays (frame
// rate, mouse, profiling, texture memory). Derived screens specialise it
// through the virtual operations below.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "anim/bg_scene.h"
#include "app/input_keyboard.h"
#include "app/input_mouse.h"
#include "core/vec.h"

namespace camera {
class AbstractCamera;
}
namespace ui {
class UIWidget;
}

namespace gameflow {

class GameTransition;

class GameState {
 public:
  GameState() = default;
  virtual ~GameState() = default;
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  // --- The virtual operations, in their order ---------------------------------
  virtual bool Enter();
  virtual bool Exit();
  // Called on every registered state after a new language was loaded.
  virtual void RefreshLocalizedContent() {}
  virtual bool Tick(float frameDelta);
  // Called instead of Tick while a screen transition runs.
  virtual bool TickInTransition(float /*frameDelta*/) { return true; }
  // False when the device is not usable.
  virtual bool Render() = 0;
  // Just before Enter.
  virtual void PrepareEnter() = 0;
  virtual void RenderContent(bool /*drawUI*/, bool /*drawForeground*/) {}
  virtual void OnFocusGained() {}
  virtual void OnFocusLost() {}
  virtual std::string GetTypeName() const { return "state"; }
  virtual void OnWidgetEvent(ui::UIWidget* /*widget*/, int32_t /*event*/, int32_t /*value*/) {}
  // The settings change the display mode only while the current state lets them.
  virtual bool AllowsDisplayChange() { return true; }
  // The window handler resumes the audio on regaining focus only when this says so.
  virtual bool ResumesAudioOnFocus() { return true; }
  virtual bool CanShowAppWarnings() { return true; }

  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  bool IsActive() const { return active_; }
  float GetEntryTime() const { return entryTime_; }
  bool ShowsWarnings() const { return showWarnings_; }

  // Forgets the process-wide question of the first entered state (tests,
  // and the application's reload).
  static void ResetWarningQuestion();

 private:
  std::string name_ = "Base State";
  float entryTime_ = 0.0f;
  bool active_ = false;
  bool showWarnings_ = false;
};

// Something a developer opened over every screen (the console's effect
// editor): the screen states tick it after their own content and draw it
// with their developer overlays. One at a time; the opener keeps it alive
// while it is set.
class DeveloperOverlay {
 public:
  virtual ~DeveloperOverlay() = default;
  virtual void Tick(float dt) = 0;
  virtual void Render() = 0;

  static void Set(DeveloperOverlay* overlay);
  static DeveloperOverlay* Get();
};

class UIState : public GameState, public input::MouseListener, public input::KeyboardListener {
 public:
  // Escape: the key that first closes the top popup.
  static constexpr uint32_t kEscapeKey = 27;

  // Loads the UI file's panels (hidden) and the background scene of its
  // stem when the name is not empty; both listeners stay off until Enter.
  UIState(camera::AbstractCamera* camera, const std::string& uiFile, const std::string& enterScript,
          const std::string& exitScript);
  ~UIState() override;

  bool Enter() override;
  bool Exit() override;
  bool Tick(float frameDelta) override;
  bool TickInTransition(float frameDelta) override;
  // Camera begin, the scene's back pass, RenderScene, the UI, the scene's
  // front pass, RenderOverlay, the developer overlays, the console and the
  // debug texts, the running transition, the cursor, camera end and present.
  bool Render() override;
  void PrepareEnter() override;
  void RenderContent(bool drawUI, bool drawForeground) override;
  std::string GetTypeName() const override { return "ui_state"; }
  void OnWidgetEvent(ui::UIWidget* /*widget*/, int32_t /*event*/, int32_t /*value*/) override {}

  // --- Added virtual operations, in their order -----------------------------
  // Draws the state into whatever is the target (images of it).
  virtual void RenderContentAt(const math::Vec2& offset, float scale, bool drawUI, bool drawForeground);
  // Between the scene's back pass and the UI.
  virtual bool RenderScene() { return true; }
  // After the scene's front pass.
  virtual bool RenderOverlay() { return true; }
  // Enter, after the music and before the enter script.
  virtual bool OnEntered() { return true; }
  // The first tick after entering or after a transition.
  virtual void OnShown() {}
  virtual math::Vec2 GetOverlayTextPos() { return {0.6f, 0.1f}; }
  virtual float GetOverlayTextScale() { return 0.04f; }

  // The first widget of that name in the state's panels, or null (logged).
  ui::UIWidget* FindWidget(const std::string& name);
  // Binds the handler to the event of the named widget; false (after the
  // log of FindWidget) when the widget is missing.
  bool SetWidgetCallback(const std::string& widget, int32_t event, std::function<void()> handler);
  // Clicking the widget runs the click handler (when set) and switches to
  // the target state through a random screen transition; the end handler
  // runs when the covering half ends. The transition name is kept for the
  // callers that name one; a widget's binding always picks at random.
  bool BindTransitionButton(const std::string& widget, const std::string& target, const std::string& transition,
                            std::function<void()> onClick, std::function<void(GameTransition*)> onEnd = {});
  // Clicking the widget opens the named popup, after the handler (when set).
  bool BindPopupButton(const std::string& widget, const std::string& popup, std::function<void()> onClick = {});

  // The profiling overlay and the profiler's collection together.
  void SetShowProfiling(bool on);
  // The texture-memory overlay (process-wide) on or off.
  static void SetShowTextureMemory(bool on);
  void SetShowFrameRate(bool on) { showFrameRate_ = on; }
  void SetShowMouse(bool on) { showMouse_ = on; }
  bool GetShowFrameRate() const { return showFrameRate_; }
  bool GetShowMouse() const { return showMouse_; }
  bool GetShowProfiling() const { return showProfiling_; }
  void SetShowTransition(bool on) { showTransition_ = on; }

  // Input: the scene's handlers; Escape asks the popups first.
  int32_t GetPriority() override { return 0; }
  void OnMouseDown(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnMouseUp(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnMouseWheel(int32_t step, const input::PointerState& pointer) override;
  void OnMouseMove(const math::Vec2& previous, const math::Vec2& position) override;
  void OnKeyDown(const input::KeyState& key) override;
  void OnKeyHeld(const input::KeyState& key) override;

  camera::AbstractCamera* GetCamera() const { return camera_; }
  const std::vector<ui::UIWidget*>& GetPanels() const { return panels_; }
  const std::vector<std::string>& GetUIFiles() const { return uiFiles_; }
  background::BGScene& GetScene() { return scene_; }
  int32_t GetFramesDrawn() const { return framesDrawn_; }
  float GetEnteredAt() const { return enteredAt_; }
  bool IsFirstTickDone() const { return firstTickDone_; }
  bool IsDrawingAtOffset() const { return drawingAtOffset_; }
  const std::string& GetMusic() const { return music_; }

 protected:
  // Loads one UI file: its panel (hidden) joins the panels, and the scene
  // reads "<stem>.luac" and then "<stem>.lua" when they exist.
  void LoadUIFile(const std::string& fileName);
  void SetMusic(const std::string& name) { music_ = name; }

  camera::AbstractCamera* camera_;
  std::vector<ui::UIWidget*> panels_;
  std::vector<std::string> uiFiles_;
  std::string enterScript_;
  std::string exitScript_;
  std::string music_;
  background::BGScene scene_;
  bool showTransition_ = true;
  bool showFrameRate_ = false;
  bool showMouse_ = false;
  bool showProfiling_ = false;
  bool drawingAtOffset_ = false;
  int32_t framesDrawn_ = 0;
  float enteredAt_ = 0.0f;
  bool firstTickDone_ = false;

 private:
  void DrawDeveloperOverlays();
};

}  // namespace gameflow
