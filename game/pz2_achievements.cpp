#include "game/pz2_achievements.h"

#include "gameflow/ui_popup_manager.h"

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

void PZ2Achievements::CreateToastPopup() {
  HOMAchievements::CreateToastPopup();
  if (gameflow::UIPopup* toast = GetToastPopup()) {
    toast->countsAsOpen = false;
    toast->closable = false;
    toast->noDimmer = true;
  }
}

void PZ2Achievements::ShowToastPopup() {
  if (gameflow::UIPopup* toast = GetToastPopup()) {
    gameflow::UIPopupManager::Instance().ShowPopup(toast->name, false, false);
    toastShown_ = 0.0f;
  }
}

void PZ2Achievements::Tick(float dt) {
  HOMAchievements::Tick(dt);
  gameflow::UIPopup* toast = GetToastPopup();
  if (toastShown_ < 0.0f || !toast) return;
  // Held time (a zero step) holds the toast too.
  toastShown_ += dt;
  if (toastShown_ < kToastSeconds) return;
  toastShown_ = -1.0f;
  gameflow::UIPopupManager::Instance().HidePopup(toast->name, false);
}
