#pragma once
// The flexible UI's modules that show no hidden-object list: the close,
// reset and leave buttons, the active-area limiter, the progress bars, the
// zoom layer, the counters, the skip button with its countdown and the
// message line. Each finds its widgets in the panel by the policy's names
// when it is added, claims them, and does nothing without them.

#include <cstdint>
#include <string>

#include "core/counter.h"
#include "hom/minigame/ui/hom_minigame_counter_ui.h"
#include "hom/minigame/ui/hom_minigame_flexui.h"
#include "hom/minigame/ui/hom_minigame_zoom_ui.h"

namespace part2d {
class Part2DSystem;
}
namespace ui {
class UIProgress;
class UIPart2DWidget;
class UIVideoWidget;
class UIWidget;
}  // namespace ui

namespace hom {

class HOMFlexUICloseModule : public HOMFlexUIModule {
 public:
  using HOMFlexUIModule::HOMFlexUIModule;
  void Init(ui::UIWidget* panel) override;
  void Activate() override;
  void Deactivate() override;
  void SetLocked(bool locked) override;
  void OnClicked();

  ui::UIWidget* button = nullptr;
};

class HOMFlexUIResetModule : public HOMFlexUIModule {
 public:
  using HOMFlexUIModule::HOMFlexUIModule;
  void Init(ui::UIWidget* panel) override;
  void Activate() override;
  void Deactivate() override;
  void SetLocked(bool locked) override;
  void OnClicked();

  ui::UIWidget* button = nullptr;
};

class HOMFlexUIActiveAreaModule : public HOMFlexUIModule {
 public:
  using HOMFlexUIModule::HOMFlexUIModule;
  void Init(ui::UIWidget* panel) override;
  void ClipArea(math::Vec2& min, math::Vec2& max) override;

  ui::UIWidget* area = nullptr;
};

class HOMFlexUIProgressModule : public HOMFlexUIModule {
 public:
  HOMFlexUIProgressModule(HOMMinigameFlexUI* ownerUI, bool sub, bool reverse)
      : HOMFlexUIModule(ownerUI), reversed(reverse), subProgress(sub) {}
  void Init(ui::UIWidget* panel) override;
  void Activate() override { Update(true); }
  void OnItemCorrect(HOMItem* item) override;
  void OnItemWrong(HOMItem* item) override;
  // The minigame's progress (or the sub-progress named by the parameter,
  // 0 when unknown), turned over when reversed.
  void Update(bool instant);

  ui::UIProgress* bar = nullptr;
  bool reversed;
  bool subProgress;
};

class HOMFlexUIZoomModule : public HOMFlexUIModule, public HOMZoomUIObj {
 public:
  using HOMFlexUIModule::HOMFlexUIModule;
  void Activate() override;
  void Tick(float dt) override { HOMZoomUIObj::Tick(dt); }
};

// The leave button of a minigame, or of the full-screen hidden-object
// minigame opened over it. The parameter names the hover cursor.
class HOMFlexUILeaveModule : public HOMFlexUIModule {
 public:
  using HOMFlexUIModule::HOMFlexUIModule;
  void Init(ui::UIWidget* panel) override;
  void Activate() override;
  void Deactivate() override;
  void Tick(float dt) override;
  // The minigame the button would close now, or null.
  HOMMinigameBase* GetTarget();
  void OnClicked();

  ui::UIWidget* button = nullptr;
};

// The counter widgets; the parameter names the sub-progress.
class HOMFlexUICounterModule : public HOMFlexUIModule, public HOMCounterObj {
 public:
  HOMFlexUICounterModule(HOMMinigameFlexUI* ownerUI, bool reverse, bool sub)
      : HOMFlexUIModule(ownerUI), HOMCounterObj(reverse, sub) {}
  using HOMCounterObj::Init;
  void Init(ui::UIWidget* panel) override;
  void Activate() override { HOMCounterObj::Refresh(true); }
  void Tick(float dt) override { HOMCounterObj::Tick(dt); }
  void OnItemCorrect(HOMItem* item) override;
  void OnItemWrong(HOMItem* item) override;
  bool AcceptsWidget(ui::UIWidget* widget) override;
};

// The skip button, kept off until a countdown runs out; the countdown of
// each minigame is kept in the profile over leaving and coming back. The
// game supplies the save key, the outline effect and the delay.
class HOMFlexUISkipModule : public HOMFlexUIModule {
 public:
  using HOMFlexUIModule::HOMFlexUIModule;
  ~HOMFlexUISkipModule() override;

  void Init(ui::UIWidget* panel) override;
  void Release() override;
  void Activate() override;
  void Deactivate() override;
  void Tick(float dt) override { TickCountdown(dt); }
  void RenderTop(const math::Vec2& offset, float alpha) override;
  void SetLocked(bool locked) override;
  void OnWon() override;
  void OnSkip() override;
  void OnReset() override;

  virtual void ConfirmSkip();
  virtual std::string GetSaveKey() = 0;
  virtual std::string GetReadyEffectFile() = 0;
  virtual float GetSkipDelay() = 0;
  virtual std::string GetReadySound() { return std::string(); }
  virtual int32_t GetPrewarmSteps() { return 50; }
  virtual bool IsCountdownEnabled() { return true; }
  virtual bool KeepsCountdownInChain() { return true; }
  virtual void TickCountdown(float dt);
  // The kept countdown of this minigame; false (untouched) when there is
  // none or it does not read as "remaining|start" with a start above 0.
  virtual bool LoadCountdown();
  virtual void SaveCountdown();
  virtual void LoadReadyEffect();
  virtual void StartReadyEffect();

  bool CanSkip();
  void OnClicked();
  void SkipNow();

  ui::UIWidget* button = nullptr;
  ui::UIProgress* progress = nullptr;
  ui::UIPart2DWidget* readyParticles = nullptr;
  ui::UIVideoWidget* readyVideo = nullptr;
  part2d::Part2DSystem* outline = nullptr;
  math::Counter countdown{30.0f, 30.0f};
  bool persistence = true;
  bool resetPressed = false;
  bool skipUsed = false;
  bool won = false;
};

// A text item of the minigame's room ("MessageObj", by default the
// minigame's name with "_message") shows the minigame's messages, one frame
// after they are given.
class HOMFlexUIMessageModule : public HOMFlexUIModule {
 public:
  using HOMFlexUIModule::HOMFlexUIModule;
  int32_t GetGroup() override { return 3; }
  bool ShowsMessages() override { return true; }
  void Activate() override;
  void Release() override { itemName.clear(); }
  void ShowMessage(const std::u16string& text, const std::u16string& second) override;
  void Tick(float dt) override;
  virtual bool SetMessageText(const std::string& text, const std::string& second);
  // The item, looked up afresh so that one removed from the room is
  // forgotten.
  HOMItem* GetItem() const;

  std::string itemName;
  std::string pending;
};

}  // namespace hom
