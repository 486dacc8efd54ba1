#pragma once
// The game's achievements: the framework's (no notification in front of a
// dialog or a story), shown as a grid of badges ("achievement_icon01" ..)
// that scrolls five at a time, a badge not yet earned shown locked; the
// badge under the mouse fills the hover panel with its title, description
// and overall progress. The first toast the player sees in play (once the
// tutorial has begun) is followed three quiet frames later by the tutorial
// "tutorial_achievement", once per profile.
//
// The toast is a notice, not a question: it comes without the dimmer, takes
// no click away from the screen it shows over (the answer to a question
// under it included) and goes by itself after a few seconds.

#include <cstdint>
#include <string>

#include "hom/play/action/hom_achievements.h"

namespace ui {
class UIProgress;
class UIWidget;
}

class PZ2Achievements : public hom::HOMAchievements {
 public:
  // How long a toast stays on screen.
  static constexpr float kToastSeconds = 4.0f;
  static constexpr int32_t kTutorialDelay = 3;
  static constexpr const char* kTutorial = "tutorial_achievement";

  void Tick(float dt) override;
  AchievementInfo* ShowNextToast() override;
  // While a notice has made way for what stands in front, the next waits.
  bool IsToastSuppressed() override { return toastAway_; }
  void CreateToastPopup() override;
  void ShowToastPopup() override;
  int32_t ScrollStep() override { return 5; }
  bool RowsKeyedByIcon() override { return true; }
  bool SummaryProgress() override { return true; }
  bool LockedIcons() override { return true; }
  void RefreshRows() override;

  const AchievementRow* GetHoveredRow() const { return hovered_; }
  int32_t GetTutorialCountdown() const { return tutorialCountdown_; }
  // How often the hover panel changed (for tests and the debug view).
  int32_t GetHoverChanges() const { return hoverChanges_; }

 private:
  void UpdateHoverPanel();
  void TickTutorialCountdown();

  // Seconds the toast on screen has shown; below 0 while none shows.
  float toastShown_ = -1.0f;
  // The notice on screen was put away while something stood in front.
  bool toastAway_ = false;
  gameflow::UIPopup* hoverPopup_ = nullptr;
  ui::UIWidget* title_ = nullptr;
  ui::UIWidget* description_ = nullptr;
  ui::UIWidget* progressText_ = nullptr;
  ui::UIProgress* progressBar_ = nullptr;
  const AchievementRow* hovered_ = nullptr;
  int32_t tutorialCountdown_ = 0;
  int32_t hoverChanges_ = 0;
};
