#pragma once
// The application's questions to the front end (game_application_hooks.h),
// answered by the game flow, the UI and the audio: the settings and
// achievements objects, the default main menu, the start-up warnings'
// popups, the version tags and texts, the interface language and the loading
// panel.

#include "app/game_application_hooks.h"

namespace engine {

class UiSubsystem;

class FrontEnd : public GameAppHooks {
 public:
  explicit FrontEnd(UiSubsystem& ui) : ui_(ui) {}

  AppSettings* NewSettings() override;
  AppAchievements* NewAchievements() override;
  void RegisterMainMenu(GameApp& app, bool useDefaultMenu) override;

  bool IsSoundAvailable() override;
  int32_t CountOpenPopups() override;
  void ShowPrompt(const std::string& titleKey, const std::string& textKey, const std::string& buttonKey) override;
  bool ShowMessage(const std::u16string& caption, const std::u16string& text) override;

  void AddVersionTag(const std::string& tag, bool replaceAll) override;
  bool SetWidgetText(const std::string& panel, const std::string& widget, const std::string& text) override;
  std::string InterfaceLanguage() override;

  void SetLoadingProgress(float progress) override;
  void HideLoadingPanel() override;
  void DrawLoadingPanel() override;

 private:
  UiSubsystem& ui_;
};

}  // namespace engine
