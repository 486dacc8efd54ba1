#include "game/pz2_achievements.h"

std::string PZ2Achievements::FormatProgress(int32_t value, int32_t target) {
  std::string text = Achievements::FormatProgress(value, target);
  if (!text.empty() && text.back() == ' ') text.back() = '\n';
  return text;
}

// The last condition ends no line: an empty line under it would lift the
// progress off the row's middle.
std::string PZ2Achievements::ProgressText(const AchievementInfo* info, float* fraction) {
  std::string text = Achievements::ProgressText(info, fraction);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}
