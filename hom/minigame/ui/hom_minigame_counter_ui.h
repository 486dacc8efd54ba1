#pragma once
// The minigame's progress shown in counter widgets of its panel: a progress
// bar, a slider, a dial, or a row of digit rollers. HOMCounterObj does the
// work and rides along a UI as a second base; HOMCounterUI (kind
// "ui_counter") is the plain minigame UI with it. A correct or wrong item
// asks for a refresh, which waits while the UI or the minigame is busy or a
// found item is still in flight.

#include <string>
#include <vector>

#include "hom/minigame/ui/hom_minigame_genui.h"
#include "hom/minigame/ui/hom_minigame_houi.h"

namespace ui {
class UIWidget;
}

namespace hom {

class HOMCounterObj {
 public:
  HOMCounterObj(bool showLeft, bool subProgress) : countDown(showLeft), useSubProgress(subProgress) {}
  virtual ~HOMCounterObj() = default;
  HOMCounterObj(const HOMCounterObj&) = delete;
  HOMCounterObj& operator=(const HOMCounterObj&) = delete;

  // Finds the counter widgets in the UI's panel ("CounterWidget", or
  // "SubCounterWidget" for the sub-progress); with refreshNow shows the
  // progress at once.
  virtual void Init(HOMMinigameUIBase* owner, bool refreshNow);
  virtual void Tick(float dt);
  // Takes a bar, a dial, a slider (its own input switched off) or a roller;
  // a roller whose name ends in a number brings the rollers numbered after
  // it along.
  virtual bool AddWidget(ui::UIWidget* panel, ui::UIWidget* widget);
  virtual bool AcceptsWidget(ui::UIWidget* widget) {
    (void)widget;
    return true;
  }
  virtual void Refresh(bool instant);
  // value of total on the first widget's kind: a fraction on a bar, slider
  // or dial, the digits of value on rollers (units on the last).
  virtual void Show(int32_t value, int32_t total, bool instant);
  virtual bool CanRefresh();

  HOMMinigameUIBase* ui = nullptr;
  std::vector<ui::UIWidget*> widgets;
  std::string subName;
  bool refreshPending = false;
  // Show what is left rather than what is done; show the sub-progress.
  bool countDown;
  bool useSubProgress;
};

class HOMCounterUI : public HOMGenUI, public HOMCounterObj {
 public:
  HOMCounterUI(HOMRoom* room, ui::UIWidget* panel) : HOMGenUI(room, panel), HOMCounterObj(false, false) {}

  void Activate() override;
  void Tick(float dt) override;
  void OnItemCorrect(HOMItem* item) override;
  void OnItemWrong(HOMItem* item) override;

  static HOMMinigameUIBase* Create(HOMRoom* room, ui::UIWidget* panel);
};

// The hidden-object list UI with a counter (kind "ui_ho_counter").
class HOMCounterHOUI : public HOMHOUI, public HOMCounterObj {
 public:
  HOMCounterHOUI(HOMRoom* room, ui::UIWidget* panel) : HOMHOUI(room, panel), HOMCounterObj(false, false) {}

  void Activate() override;
  void Tick(float dt) override;
  void OnItemCorrect(HOMItem* item) override;
  void OnItemWrong(HOMItem* item) override;

  static HOMMinigameUIBase* Create(HOMRoom* room, ui::UIWidget* panel);
};

}  // namespace hom
