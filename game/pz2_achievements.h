#pragma once
// The game's achievements: the framework's (no notification in front of a
// dialog or a story), with each counter condition of a row's progress on a
// line of its own, so that the targets of an achievement's levels ("0/10"
// and "0/25") stand one under the other.
//
// The toast is a notice, not a question: it comes without the dimmer, takes
// no click away from the screen it shows over (the answer to a question
// under it included) and goes by itself after a few seconds.

#include <string>

#include "hom/play/action/hom_achievements.h"

class PZ2Achievements : public hom::HOMAchievements {
 public:
  // How long a toast stays on screen.
  static constexpr float kToastSeconds = 4.0f;

  std::string ProgressText(const AchievementInfo* info, float* fraction) override;
  std::string FormatProgress(int32_t value, int32_t target) override;
  void Tick(float dt) override;
  void CreateToastPopup() override;
  void ShowToastPopup() override;

 private:
  // Seconds the toast on screen has shown; below 0 while none shows.
  float toastShown_ = -1.0f;
};
