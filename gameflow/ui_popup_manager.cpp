#include "gameflow/ui_popup_manager.h"

#include "base/log.h"

namespace gameflow {

UIPopupManager& UIPopupManager::Instance() {
  static UIPopupManager manager;
  return manager;
}

void UIPopupManager::ShowPrompt(const std::string& /*titleKey*/, const std::string& /*textKey*/,
                                const std::string& /*buttonKey*/, PromptCallback /*callback*/) {
  LOG(MSG_ERROR) << "No valid prompt box created!";
}

ui::UIWidget* UIPopupManager::ShowPopup(const std::string& /*name*/) { return nullptr; }

}  // namespace gameflow
