#pragma once
// The game's achievements: the framework's (no notification in front of a
// dialog or a story), with each counter condition of a row's progress on a
// line of its own, so that the targets of an achievement's levels ("0/10"
// and "0/25") stand one under the other.

#include <string>

#include "hom/play/action/hom_achievements.h"

class PZ2Achievements : public hom::HOMAchievements {
 public:
  std::string ProgressText(const AchievementInfo* info, float* fraction) override;
  std::string FormatProgress(int32_t value, int32_t target) override;
};
