#pragma once
// The base of every screen the game-flow manager runs, and the UI state that
// almost every screen is: a state with a camera and the panels of its UI
// file. Minimal stand-in: the states' life cycle (enter, exit, tick, render
// through the camera) and the start-up warnings, without background scenes,
// music, input listeners or developer overlays; the game flow fills those in.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace camera {
class AbstractCamera;
}
namespace ui {
class UIWidget;
}

namespace gameflow {

class GameState {
 public:
  GameState() = default;
  virtual ~GameState() = default;
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  virtual bool Enter();
  virtual bool Exit();
  virtual void RefreshLocalizedContent() {}
  virtual bool Tick(float frameDelta);
  virtual bool TickInTransition(float /*frameDelta*/) { return true; }
  // False when the device is not usable.
  virtual bool Render() = 0;
  virtual void PrepareEnter() = 0;
  virtual void RenderContent(bool /*drawUI*/, bool /*drawForeground*/) {}
  virtual void OnFocusGained() {}
  virtual void OnFocusLost() {}
  virtual std::string GetTypeName() const { return "state"; }
  virtual void OnWidgetEvent(ui::UIWidget* /*widget*/, int32_t /*event*/, int32_t /*value*/) {}
  virtual bool AllowsDisplayChange() { return true; }
  virtual bool ResumesAudioOnFocus() { return true; }
  virtual bool CanShowAppWarnings() { return true; }

  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  bool IsActive() const { return active_; }
  float GetEntryTime() const { return entryTime_; }
  bool ShowsWarnings() const { return showWarnings_; }

  // Forgets the process-wide question of the first entered state (tests).
  static void ResetWarningQuestion();

 private:
  std::string name_ = "Base State";
  float entryTime_ = 0.0f;
  bool active_ = false;
  bool showWarnings_ = false;
};

class UIState : public GameState {
 public:
  // Loads the UI file's panels (hidden) when the name is not empty.
  UIState(camera::AbstractCamera* camera, const std::string& uiFile, const std::string& enterScript,
          const std::string& exitScript);

  bool Enter() override;
  bool Exit() override;
  bool Tick(float frameDelta) override;
  bool TickInTransition(float frameDelta) override;
  // Camera begin, the scene and the UI, the console, the queued debug
  // texts, the cursor, then the camera's end and present.
  bool Render() override;
  void PrepareEnter() override {}
  std::string GetTypeName() const override { return "ui_state"; }

  // Hooks of the derived states.
  virtual bool RenderScene() { return true; }
  virtual bool RenderOverlay() { return true; }
  virtual bool OnEntered() { return true; }
  virtual void OnShown() {}

  // The first widget of that name in the state's panels, or null (logged).
  ui::UIWidget* FindWidget(const std::string& name);
  // Binds the handler to the event of the named widget; false (after the
  // log of FindWidget) when the widget is missing.
  bool SetWidgetCallback(const std::string& widget, int32_t event, std::function<void()> handler);
  // Clicking the widget opens the named popup.
  bool BindPopupButton(const std::string& widget, const std::string& popup);
  // Clicking the widget runs the handler (when set) and switches to the
  // target state. A widget bound already keeps its first binding (logged).
  bool BindTransitionButton(const std::string& widget, const std::string& target, const std::string& transition,
                            std::function<void()> onClick);

  camera::AbstractCamera* GetCamera() const { return camera_; }
  const std::vector<ui::UIWidget*>& GetPanels() const { return panels_; }
  int32_t GetFramesDrawn() const { return framesDrawn_; }

 protected:
  camera::AbstractCamera* camera_;
  std::vector<ui::UIWidget*> panels_;
  std::vector<std::string> uiFiles_;
  std::vector<std::string> transitionWidgets_;
  std::string enterScript_;
  std::string exitScript_;
  int32_t framesDrawn_ = 0;
  float enteredAt_ = 0.0f;
  bool firstTickDone_ = false;
};

}  // namespace gameflow
