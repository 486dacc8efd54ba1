#pragma once
// The plain minigame UI and the one with a skip timer. HOMGenUI wires the
// close, skip and reset buttons of the minigame's panel to the minigame,
// keeps a progress bar in step with the minigame's progress and takes the
// minigame's active area from a widget of the panel; every other framework
// UI builds on it. HOMGenUI2 keeps the skip button disabled until a
// countdown runs out, keeps the countdown over leaving and coming back
// through the profile's saved strings, and runs a particle outline around
// the skip button when skipping becomes possible. The game supplies the
// save key, the effect file and the countdown length in its own subclass.

#include <cstdint>
#include <string>

#include "core/counter.h"
#include "hom/minigame/hom_minigame_ui.h"

namespace part2d {
class Part2DSystem;
}
namespace ui {
class UIProgress;
class UIPart2DWidget;
}  // namespace ui

namespace hom {

class HOMGenUI : public HOMMinigameUIBase {
 public:
  HOMGenUI(HOMRoom* room, ui::UIWidget* panel);
  ~HOMGenUI() override;

  void SetLocked(bool locked) override;
  void OnItemCorrect(HOMItem* item) override;
  void OnItemWrong(HOMItem* item) override;
  void Init() override;
  void Activate() override;
  void Deactivate() override;

  // The stock confirmations, for a policy that asks before closing or
  // skipping.
  virtual void AskClose();
  virtual bool IsSkipAvailable() { return true; }
  virtual void AskSkip();
  // The progress bar shows the minigame's progress (0..1).
  virtual void UpdateProgress();

  // The buttons' release actions.
  void OnCloseClicked();
  void OnResetClicked();
  void OnSkipClicked();
  // OnSkip, then the minigame's own skip with "FastSkip", else its forced
  // completion.
  void SkipNow();

  static HOMMinigameUIBase* Create(HOMRoom* room, ui::UIWidget* panel);

  ui::UIWidget* closeButton = nullptr;
  ui::UIWidget* skipButton = nullptr;
  ui::UIWidget* resetButton = nullptr;
  ui::UIWidget* frameWidget = nullptr;
  ui::UIWidget* areaWidget = nullptr;
  ui::UIProgress* progressBar = nullptr;

 protected:
  // Sets the minigame's leave request after OnLeave, when it still may
  // leave.
  void LeaveNow();
  void BindButtons(bool bind);

 private:
  bool bound_ = false;
};

class HOMGenUI2 : public HOMGenUI {
 public:
  HOMGenUI2(HOMRoom* room, ui::UIWidget* panel);
  ~HOMGenUI2() override;

  void OnWon() override;
  void OnSkip() override;
  void OnReset() override;
  void Activate() override;
  void Deactivate() override;
  void Tick(float dt) override;
  void RenderTop(const math::Vec2& offset, float scale) override;
  bool IsSkipAvailable() override;

  // The named string set the countdowns are kept in (one entry a
  // minigame), the effect file and the countdown's length.
  virtual std::string GetSkipSaveKey() = 0;
  virtual std::string GetSkipFXName() = 0;
  virtual float GetSkipTime() = 0;
  virtual std::string GetSkipSound() { return std::string(); }
  virtual int32_t GetSkipFXPrewarm() { return 50; }
  virtual bool IsSkipTimerEnabled() { return true; }
  virtual void TickSkipTimer(float dt);
  // The kept countdown of this minigame; false (the timer untouched) when
  // there is none or it does not read as a running countdown.
  virtual bool RestoreSkipTimer();
  virtual void SaveSkipTimer();
  virtual void LoadSkipFX();
  // The outline around the skip button.
  virtual void StartSkipFX();

  // "remaining|start" in the C locale; false unless both parts are finite
  // numbers and the start is above 0.
  static bool ParseSkipValue(const std::string& text, float& remaining, float& start);
  static std::string FormatSkipValue(float remaining, float start);

  part2d::Part2DSystem* skipFX = nullptr;
  ui::UIProgress* skipProgress = nullptr;
  ui::UIPart2DWidget* skipFXWidget = nullptr;
  math::Counter skipTimer{30.0f, 30.0f};
  bool skipped = false;
  bool won = false;
  bool resetPending = false;
  bool timerEnabled = true;
};

}  // namespace hom
