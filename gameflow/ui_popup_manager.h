#pragma once
// Minimal stand-in of the engine's popup manager: no popup panel can be
// loaded yet, so no popup is ever open and the stock message box cannot be
// shown (logged as the real manager logs it). The game flow fills it in.

#include <cstdint>
#include <string>

namespace ui {
class UIWidget;
}

namespace gameflow {

class UIPopupManager {
 public:
  using PromptCallback = void (*)(void* owner, int32_t button);

  static UIPopupManager& Instance();

  // Once per frame.
  void Update() {}
  // Popups that are open and visible.
  int CountOpen() const { return 0; }
  // The stock message box with the texts of the keys.
  void ShowPrompt(const std::string& titleKey, const std::string& textKey, const std::string& buttonKey,
                  PromptCallback callback);
  // Opens the popup of that name; the popup, or null when it cannot be
  // loaded (always, for now).
  ui::UIWidget* ShowPopup(const std::string& name);
  // Deletes every popup and its queued records.
  void RemoveAll() {}

 private:
  UIPopupManager() = default;
};

}  // namespace gameflow
