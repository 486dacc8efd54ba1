#pragma once
// The game's small popups. Five are named game popups, registered at
// start-up and opened by name through the popup registry:
//   "pause"        the pause screen: settings, help, strategy guide,
//                  achievements and the way back to the main menu;
//   "prompt_popup" a message with an OK button; a second request waits
//                  until the first is closed;
//   "prompt_icon"  the same with an icon, and a follow-up action that runs
//                  in its room when the prompt closes;
//   "collectibles" the collectibles found so far against the 50 there are;
//   "difficulty"   easy, normal or hard, before a new game (OK stores it,
//                  a reminder follows and the game starts) or, opened with
//                  "change" from the main menu's settings, changed when the
//                  popup closes.
// The map-unlock popup is a plain engine popup ("ui/map_unlock.ui") made on
// first use: it names the area that opened and offers the way to the map.

#include <cstdint>
#include <deque>
#include <string>

#include "hom/overlay/hom_ui_popup.h"

namespace hom {
class HOMRoom;
}
namespace ui {
class UIWidget;
class UIProgress;
class UICheckBox;
}  // namespace ui

namespace pz2 {

class PZ2PauseUI : public hom::HOMUIPopup {
 public:
  static constexpr const char* kName = "pause";
  static constexpr const char* kSettings = "settings";
  static constexpr const char* kHelp = "help";
  static constexpr const char* kStrategyGuide = "strategy_guide";
  static constexpr const char* kAchievements = "achievements";
  static constexpr const char* kMainMenu = "main_menu";

  std::string GetName() override { return kName; }
  std::string GetCloseButtonName() override { return "close_btn"; }
  bool CountsAsOpen() override { return true; }
  void OnSetup(ui::UIWidget* panel) override;
  // The achievements button shows only while there is an achievement
  // system that is switched on.
  bool OnShow(const std::string& text, int32_t value) override;

  void OnSettings();
  void OnHelp();
  void OnStrategyGuide();
  void OnAchievements();
  // In the game: the running story is kept and the game leaves for the
  // main menu, the popups closing; anywhere else only the pause closes.
  void OnMainMenu();

  ui::UIWidget* GetAchievementsButton() const { return achievementsButton_; }

 private:
  ui::UIWidget* achievementsButton_ = nullptr;
};

class PZ2PromptPopupUI : public hom::HOMUIPopup {
 public:
  static constexpr const char* kName = "prompt_popup";

  std::string GetName() override { return kName; }
  std::string GetCloseButtonName() override { return "btn_ok"; }
  bool QueuesWhileShown() override { return true; }
  void OnSetup(ui::UIWidget* panel) override;
  bool OnShow(const std::string& text, int32_t value) override;

  ui::UIWidget* GetMessageBox() const { return messageBox_; }

 protected:
  // A text key shows localised.
  void SetMessage(const std::string& text);

 private:
  ui::UIWidget* messageBox_ = nullptr;
};

class PZ2PromptPopupIconUI : public PZ2PromptPopupUI {
 public:
  static constexpr const char* kName = "prompt_icon";

  // What the prompt shows and what follows it.
  struct Entry {
    std::string message;
    std::string icon;
    std::string action;
    hom::HOMRoom* room = nullptr;
  };

  std::string GetName() override { return kName; }
  void OnSetup(ui::UIWidget* panel) override;
  // The value names an entry handed over by ShowEntry; 0 is none.
  bool OnShow(const std::string& text, int32_t value) override;
  // The follow-up action runs in its room, then the popup closes as any.
  void OnClose() override;

  // Opens the prompt with the entry (it waits behind a prompt showing).
  static void ShowEntry(const Entry& entry);

  const std::string& GetAction() const { return action_; }
  hom::HOMRoom* GetRoom() const { return room_; }
  ui::UIWidget* GetIcon() const { return icon_; }

 private:
  ui::UIWidget* icon_ = nullptr;
  std::string action_;
  hom::HOMRoom* room_ = nullptr;
  // The entries handed over and not yet shown, with their numbers.
  static std::deque<std::pair<int32_t, Entry>>& Pending();
};

class PZ2MapUnlockPopup {
 public:
  static constexpr const char* kPanelFile = "ui/map_unlock.ui";
  static constexpr const char* kName = "map_unlock";

  static PZ2MapUnlockPopup& Instance();
  // Forgets the popup (tests, and the engine's popups going away).
  static void Destroy();

  // The area's icon (none for an area the map does not know) and the text.
  void Show(const std::string& area, const std::string& message);
  void OnGoMap();
  void OnCancel();

  ui::UIWidget* GetMessage() const { return message_; }
  ui::UIWidget* GetIcon() const { return icon_; }

 private:
  PZ2MapUnlockPopup();
  ui::UIWidget* message_ = nullptr;
  ui::UIWidget* icon_ = nullptr;
};

class PZ2CollectiblesUI : public hom::HOMUIPopup {
 public:
  static constexpr const char* kName = "collectibles";
  static constexpr const char* kCounter = "Collectible_Count";
  static constexpr int32_t kTotal = 50;

  std::string GetName() override { return kName; }
  void OnSetup(ui::UIWidget* panel) override;
  // Reads the counter anew; refused without an achievement system.
  bool OnShow(const std::string& text, int32_t value) override;

  ui::UIProgress* GetProgress() const { return progress_; }
  ui::UIWidget* GetProgressText() const { return progressText_; }

 private:
  ui::UIProgress* progress_ = nullptr;
  ui::UIWidget* progressText_ = nullptr;
};

class PZ2DifficultyUI : public hom::HOMUIPopup {
 public:
  static constexpr const char* kName = "difficulty";
  static constexpr const char* kChange = "change";
  static constexpr const char* kReminder = "DIFF_CHANGE_REMINDER";
  static constexpr int32_t kOptions = 3;
  static constexpr const char* kOptionNames[kOptions] = {"diff_easy", "diff_normal", "diff_hard"};
  static constexpr uint32_t kOkColour = 0xFFFFFFFFu;
  static constexpr uint32_t kGreyColour = 0x80808080u;

  std::string GetName() override { return kName; }
  std::string GetCloseButtonName() override { return "btn_close"; }
  bool CountsAsOpen() override { return true; }
  void OnSetup(ui::UIWidget* panel) override;
  // "change" (any case) opens the change mode, anything else a new game's.
  bool OnShow(const std::string& text, int32_t value) override;
  // In change mode the pick is stored once the popup has gone.
  void OnHidden() override;

  // Shows the option as picked (null: none).
  void Select(ui::UIWidget* option);
  // Stores a new difficulty (not a negative one, nor the one stored); the
  // change mode counts it.
  void SetDifficulty(int32_t value);
  void OnOK();
  void OnReminderClosed();

  int32_t GetSelection() const { return selection_; }
  bool IsChangeMode() const { return changeMode_; }
  ui::UIWidget* GetOption(int32_t i) const { return options_[i]; }
  ui::UICheckBox* GetCheckBox(int32_t i) const { return checks_[i]; }
  ui::UIWidget* GetOkButton() const { return ok_; }

 private:
  ui::UIWidget* options_[kOptions] = {};
  ui::UICheckBox* checks_[kOptions] = {};
  ui::UIWidget* ok_ = nullptr;
  int32_t selection_ = -1;
  bool changeMode_ = false;
};

// Registers the game's named popups (once each).
void RegisterGamePopups();

}  // namespace pz2
