#pragma once
// GameSettings: the one object behind the front end's settings, profile and
// language popups. The application makes it through its factory, calls Init
// once with the main menu, and opens the popups from the main menu's
// buttons. Everything a game may change is a virtual operation; what the
// popups read and change lives elsewhere (the record store, the
// application's display, the audio, the renderer), reached through the
// settings host.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/game_application_hooks.h"
#include "core/notify_event.h"
#include "gameflow/achievements.h"

namespace ui {
class UIScrollList;
class UIWidget;
}
namespace gameflow {
class UIPopup;
}

class GameSettings : public AppSettings {
 public:
  GameSettings();
  ~GameSettings() override;
  GameSettings(const GameSettings&) = delete;
  GameSettings& operator=(const GameSettings&) = delete;

  // Once, when the application builds the main menu: the popups and their
  // first set-up.
  void Init() override;
  bool IsInitialised() const { return initialised_; }

  // ---- answers a game may change
  virtual bool ShowsCreditsButton() { return true; }
  virtual bool PrefillsProfileName() { return false; }
  virtual bool MakesDefaultNameUnique() { return false; }
  virtual bool FiltersNameCharacters() { return false; }
  virtual bool UsesLanguageImages() { return false; }
  virtual bool HidesEmptyLanguageRows() { return false; }
  virtual bool HidesSingleLanguageButton() { return false; }
  virtual bool DisablesSingleLanguageButton() { return false; }
  virtual bool NamesProfileInDeleteQuestion() { return false; }
  virtual bool HidesDisabledSliders() { return false; }
  virtual bool OffersForcedWindow() { return false; }
  virtual std::string GetEastAsianFont() { return {}; }
  virtual std::string GetDefaultProfileNameKey() { return "DEFAULT_NAME"; }
  virtual std::string GetTitleKey() { return {}; }
  virtual int32_t GetMaxProfiles() { return 7; }
  virtual bool HidesIdleProfileArrows() { return false; }
  virtual bool DisablesIdleProfileArrows() { return false; }
  virtual bool LimitsNameToFont() { return false; }
  virtual void OnSystemCursorChanged(bool /*on*/) {}
  virtual void OnReserved() {}

  // ---- display
  virtual bool CanToggleFullscreen();
  bool CanChangeDisplayNow() override;
  virtual void ToggleFullscreen(ui::UIWidget* widget, bool fromUser);
  // The player's switch (Alt+Enter).
  void SwitchDisplayMode() override { ToggleFullscreen(nullptr, true); }
  // The switch without the window-fit test.
  void ToggleFullscreenUnchecked();
  // After the application toggled full screen by itself (Alt+Enter): the
  // settings popup's "FULLSCREEN_ON" box shows whether full screen can be
  // toggled and whether it is on. Nothing before the popup's panel exists.
  void RefreshFullscreenCheckBox();

  // ---- settings popup
  virtual void SetupSettingsPopup(gameflow::UIPopup* popup, bool firstTime);
  virtual void OnSoundSliderReleased();
  virtual void OnMusicSliderReleased() {}
  virtual void OnMusicSliderChanged(ui::UIWidget* widget);
  virtual void OnVoiceSliderReleased();
  virtual void OnVoiceSliderChanged(ui::UIWidget* widget);
  virtual void OnGammaSliderReleased() {}
  virtual void OnGammaSliderChanged(ui::UIWidget* widget);
  virtual void Quit();

  // ---- profile popups
  virtual void SetupProfilePopup(gameflow::UIPopup* popup, bool firstTime);
  virtual void SelectProfileRow(ui::UIWidget* row);
  virtual void SetupCreateProfilePopup(gameflow::UIPopup* popup, bool firstTime);
  virtual void NewProfile();
  virtual bool UsesProfileScrollList() { return false; }

  // ---- language popup
  virtual void SetupLanguagePopup(gameflow::UIPopup* popup, bool firstTime);
  virtual uint32_t GetCurrentLanguageColor() { return 0xFFFFFFFF; }
  virtual uint32_t GetOtherLanguageColor() { return 0xFF808080; }

  // ---- profile rows
  virtual void FillProfileRow(ui::UIWidget* row, int32_t index, bool bind);
  virtual void ShowCurrentProfileRow(ui::UIWidget* row, int32_t index);
  virtual void ShowOtherProfileRow(ui::UIWidget* row, int32_t index);
  virtual std::string GetProfileRowPattern() { return "ProfileEntry%i"; }
  virtual std::string GetProfileListName() { return "profile_scrolllist"; }
  virtual std::string GetRowBackgroundChild() { return {}; }
  virtual std::string GetRowTextChild() { return {}; }
  virtual uint32_t GetCurrentRowColor() { return 0xFFFFFFFF; }
  virtual uint32_t GetOtherRowColor() { return 0xFFFFFFFF; }
  virtual uint32_t GetCurrentRowTextColor() { return 0xFFFFFFFF; }
  virtual uint32_t GetOtherRowTextColor() { return 0xFF808080; }
  virtual void SetCheckControl(ui::UIWidget* widget, bool enabled, bool checked);
  virtual bool KeepsDisabledControlVisible(ui::UIWidget* widget);
  // A control the player cannot use drawn faint, with its "<name>_txt"
  // label; a live one drawn whole.
  static void ShowControlLive(ui::UIWidget* widget, bool live);
  static constexpr uint32_t kDeadControlAlpha = 0x60000000u;
  // A language's name as a player reads it: "english" is "English".
  static std::string LanguageDisplayName(const std::string& name);

  // ---- what the menus call
  void OpenSettingsPopup();
  void OpenProfilePopup();
  // The quit question; Yes quits.
  virtual void ConfirmQuit();
  // What the main menu's buttons call.
  virtual void OpenSettings() { OpenSettingsPopup(); }
  virtual void OpenProfileSelection() { OpenProfilePopup(); }
  // The settings popup opened by someone else, handed over to be set up.
  void TakeSettingsPopup(ui::UIWidget* panel);
  // Gives the text focus to the create-profile popup's name box (true) or
  // location box (false) while that popup shows.
  void FocusCreateProfileBox(bool nameBox);
  // Shows or hides the create-profile popup's hint "NAME_HINT" (a character
  // the name cannot hold was refused), when the popup has one.
  void ShowNameHint(bool shown);

  // Click handlers.
  void OnHintsClicked();
  void OnFullscreenClicked(ui::UIWidget* widget);
  void OnSystemCursorClicked();
  void OnNotificationClicked();
  void OnSoundSliderChanged(ui::UIWidget* widget);
  void OnLanguageClicked();
  void OnLanguageChosen(ui::UIWidget* widget);
  void OnLanguageUp();
  void OnLanguageDown();
  void OnLanguageOk();
  void OnProfileUp();
  void OnProfileDown();
  void OnProfileOk(ui::UIWidget* widget);
  void OnDeleteProfileClicked();
  void OnDeleteConfirmed();
  void OnCreateProfileOk(ui::UIWidget* widget);
  void OnCreateProfileCancel();

  // The name a new profile is offered (the default name, made unique when asked).
  std::u16string DefaultProfileName();

  num::NotifyEvent<GameSettings> displayChanged;

  ui::UIWidget* GetSettingsPanel() const { return settingsPanel_; }
  int32_t GetFirstProfileRow() const { return firstProfileRow_; }
  int32_t GetProfileRowCount() const { return profileRowCount_; }
  int32_t GetFirstLanguageRow() const { return firstLanguageRow_; }
  int32_t GetLanguageRowCount() const { return languageRowCount_; }
  const std::vector<std::pair<std::string, ui::UIWidget*>>& GetLanguageRows() const { return languageRows_; }

 protected:
  void RefreshProfilePopup();
  // The profile popup's scroll list while the scroll-list mode has one.
  ui::UIScrollList* ProfileScrollList();
  // A profile item's data is its index plus one.
  static int32_t ItemIndex(void* data);
  void RefreshLanguagePopup();
  // A row's named child, or the row itself for an empty name.
  static ui::UIWidget* RowChild(ui::UIWidget* row, const std::string& name);
  void ShowProfileRow(ui::UIWidget* row, int32_t index, uint32_t textColour, uint32_t rowColour);
  bool AudioOk();

  ui::UIWidget* settingsPanel_ = nullptr;
  std::vector<std::pair<std::string, ui::UIWidget*>> languageRows_;
  std::string languageRowFont_;
  int32_t profileRowCount_ = -1;
  int32_t firstProfileRow_ = 0;
  ui::UIWidget* profileList_ = nullptr;
  ui::UIWidget* profileUpArrow_ = nullptr;
  ui::UIWidget* profileDownArrow_ = nullptr;
  int32_t languageRowCount_ = -1;
  int32_t firstLanguageRow_ = 0;
  bool hasSoundTest_ = false;
  bool hasVoiceTest_ = false;
  bool skipFitTest_ = false;
  bool audioOk_ = false;
  bool initialised_ = false;
  std::u16string tooManyText_;
};
