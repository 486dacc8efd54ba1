/*
 * Gives the game's named popups their behaviour and runs the separate map-unlock popup.
 * RegisterGamePopups puts the named ones into the popup container; OnSetup looks up a panel's
 * widgets and binds their release handlers, OnShow brings them up to date for each showing, and
 * OnClose or OnHidden does what has to follow. Widgets missing from a panel stay null and are
 * skipped. Entries for the icon prompt travel through a static queue under a number, because a
 * showing carries only a string and an integer. The difficulty popup holds its pick in selection_
 * until OK or, in change mode, until it is hidden.
 */
#include "game/ui/pz2_popups.h"

#include <functional>
#include <memory>
#include <utility>

#include "app/game_application.h"
#include "base/log.h"
#include "core/script_constants.h"
#include "core/string_util.h"
#include "game/states/pz2_game_state.h"
#include "game/states/pz2_main_menu_state.h"
#include "game/states/pz2_map_state.h"
#include "game/app/pz2_profile.h"
#include "gameflow/achievements.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_settings.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/data/map_data.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_strategy_guide.h"
#include "hom/ui/hom_help_ui.h"
#include "hom/state/hom_game_state.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_checkbox.h"
#include "ui/widgets/ui_progress.h"

namespace pz2 {

namespace {

constexpr int32_t kRelease = ui::UIWidget::kEventLmbRelease;

// The application's achievement system while it is switched on.
Achievements* LiveAchievements() {
  // Null covers three cases alike: no application, no system of this type, or one that is switched
  // off.
  GameApp* app = GameApp::Instance();
  auto* achievements = app ? dynamic_cast<Achievements*>(app->GetAchievements()) : nullptr;
  return achievements && !achievements->IsDisabled() ? achievements : nullptr;
}

// A missing panel or widget is passed over silently. A handler that captures this needs its popup
// object to live as long as the widget can fire it.
void Bind(ui::UIWidget* panel, const char* name, std::function<void()> handler) {
  if (ui::UIWidget* widget = panel ? panel->FindChild(name) : nullptr)
    widget->SetEventHandler(kRelease, std::move(handler));
}

}  // namespace

// ------------------------------------------------------------------ pause

void PZ2PauseUI::OnSetup(ui::UIWidget* panel) {
  if (!panel) return;
  Bind(panel, kSettings, [this] { OnSettings(); });
  Bind(panel, kHelp, [this] { OnHelp(); });
  Bind(panel, kStrategyGuide, [this] { OnStrategyGuide(); });
  Bind(panel, kAchievements, [this] { OnAchievements(); });
  Bind(panel, kMainMenu, [this] { OnMainMenu(); });
  achievementsButton_ = panel->FindChild(kAchievements);
}

bool PZ2PauseUI::OnShow(const std::string&, int32_t) {
  // Tested at each showing, since the system may have been switched on or off since the last one.
  if (achievementsButton_ && GameApp::Instance()) achievementsButton_->SetVisible(LiveAchievements() != nullptr);
  return true;
}

void PZ2PauseUI::OnSettings() {
  HOMPopupManager::Instance().OpenPopup("Settings", false, false);
  // The popup's boxes and sliders show the values of now.
  GameApp* app = GameApp::Instance();
  // Without a GameSettings object the popup still opens, but its controls are not filled in here.
  auto* settings = app ? dynamic_cast<GameSettings*>(app->GetSettings()) : nullptr;
  if (gameflow::UIPopup* popup = gameflow::UIPopupManager::Instance().GetPopup("settings", false, false);
      popup && settings)
    settings->SetupSettingsPopup(popup, false);
  Hide();
}

void PZ2PauseUI::OnHelp() {
  Hide();
  if (hom::HOMHelpUI* help = hom::HOMHelpUI::Instance()) help->ShowFirst();
}

void PZ2PauseUI::OnStrategyGuide() {
  if (hom::HOMStrategyGuide* guide = hom::HOMStrategyGuide::Instance()) guide->Open(std::string(), std::string());
  Hide();
}

void PZ2PauseUI::OnAchievements() {
  if (Achievements* achievements = LiveAchievements()) achievements->OpenListPopup();
  Hide();
}

void PZ2PauseUI::OnMainMenu() {
  HOMGameState* game = HOMGameState::Current();
  if (!game) {
    Hide();
    return;
  }
  // The story is saved before the change of state is requested, while the game state is still the
  // current one.
  PZ2GameState::SaveRunningStory();
  game->SetNextState(PZ2MainMenuState::kName, script::GetConstantFloat("FADE_EFFECT_DURATION", 0.25f), true);
}

// ----------------------------------------------------------------- prompts

void PZ2PromptPopupUI::OnSetup(ui::UIWidget* panel) {
  if (panel) messageBox_ = panel->FindChild("messagebox");
}

void PZ2PromptPopupUI::SetMessage(const std::string& text) {
  if (messageBox_) messageBox_->SetText(text);
}

bool PZ2PromptPopupUI::OnShow(const std::string& text, int32_t) {
  // An empty text leaves the message box as it was, including a message from an earlier showing.
  if (!text.empty()) SetMessage(text);
  return true;
}

// Being local to the function, the queue is built at first use and does not depend on the order in
// which static objects are initialised.
std::deque<std::pair<int32_t, PZ2PromptPopupIconUI::Entry>>& PZ2PromptPopupIconUI::Pending() {
  static std::deque<std::pair<int32_t, Entry>> pending;
  return pending;
}

// Queues a copy of the entry and asks for a showing under its number, which OnShow uses to find it
// again. The room is kept as a bare pointer until the prompt closes, so it must live that long.
void PZ2PromptPopupIconUI::ShowEntry(const Entry& entry) {
  static int32_t next = 0;
  // Numbers stay positive: 0 is a showing without an entry.
  next = next >= 1000000 ? 1 : next + 1;
  // A registry without the prompt would never take the entry.
  if (!hom::HOMPopupContainer::Instance().Find(kName)) {
    LOG(MSG_ERROR) << "The icon prompt is not registered; '" << entry.message << "' is not shown";
    return;
  }
  // Queued before the request, so that OnShow finds the entry even if the popup shows at once.
  Pending().emplace_back(next, entry);
  // Entries left behind by requests that never showed are bounded.
  while (Pending().size() > 64) Pending().pop_front();
  hom::HOMPopupContainer::Instance().ShowPopup(kName, std::string(), next);
}

void PZ2PromptPopupIconUI::OnSetup(ui::UIWidget* panel) {
  PZ2PromptPopupUI::OnSetup(panel);
  if (panel) icon_ = panel->FindChild("icon");
}

bool PZ2PromptPopupIconUI::OnShow(const std::string& text, int32_t value) {
  const Entry* entry = nullptr;
  auto& pending = Pending();
  auto it = pending.begin();
  // Searched by number instead of taking the front, because entries whose request never showed may
  // still stand before it.
  for (; value != 0 && it != pending.end(); ++it)
    if (it->first == value) {
      entry = &it->second;
      break;
    }
  if (entry) {
    SetMessage(entry->message);
    if (icon_) icon_->SetStateImage(0, entry->icon);
    action_ = entry->action;
    room_ = entry->room;
    // The entry pointer leads into the queue, so everything is copied out before the erase makes
    // it invalid. Erasing also means that an entry is shown only once.
    pending.erase(it);
    return true;
  }
  // Shown without an entry the previous entry's action must not run again.
  action_.clear();
  room_ = nullptr;
  if (!text.empty()) SetMessage(text);
  return true;
}

void PZ2PromptPopupIconUI::OnClose() {
  // An action without a room is not run. Whatever is left in the two fields is overwritten by the
  // next OnShow.
  if (room_ && !action_.empty()) {
    // Taken first: the actions may show the prompt again.
    const std::string action = std::exchange(action_, std::string());
    hom::HOMRoom* room = std::exchange(room_, nullptr);
    room->RunActions(action, std::string(), false);
  }
  PZ2PromptPopupUI::OnClose();
}

// -------------------------------------------------------------- map unlock

namespace {
std::unique_ptr<PZ2MapUnlockPopup>& MapUnlockSlot() {
  static std::unique_ptr<PZ2MapUnlockPopup> popup;
  return popup;
}
}  // namespace

PZ2MapUnlockPopup& PZ2MapUnlockPopup::Instance() {
  auto& slot = MapUnlockSlot();
  // The constructor is private, which std::make_unique could not reach.
  if (!slot) slot.reset(new PZ2MapUnlockPopup());
  return *slot;
}

void PZ2MapUnlockPopup::Destroy() { MapUnlockSlot().reset(); }

PZ2MapUnlockPopup::PZ2MapUnlockPopup() {
  gameflow::UIPopup* popup = gameflow::UIPopupManager::Instance().RegisterPopup(kPanelFile, "");
  // If the panel does not load, the object still exists with null widgets, which Show checks for
  // before using them.
  if (!popup || !popup->panel) {
    LOG(MSG_ERROR) << "The map-unlock popup " << kPanelFile << " did not load";
    return;
  }
  ui::UIWidget* panel = popup->panel;
  message_ = panel->FindChild("message_txt");
  icon_ = panel->FindChild("map_icon");
  // The handlers go through Instance() instead of capturing this: the widgets may outlast a
  // Destroy, and a captured pointer would then dangle.
  Bind(panel, "gomap_btn", [] { Instance().OnGoMap(); });
  if (ui::UIWidget* cancel = panel->FindChild("cancel_btn")) {
    cancel->SetEventHandler(kRelease, [] { Instance().OnCancel(); });
    // The popup's own close (Escape, the dimmer) is the cancel button's.
    popup->SetCancelWidget(cancel, kRelease);
  }
}

void PZ2MapUnlockPopup::Show(const std::string& area, const std::string& message) {
  if (message_) message_->SetText(message);
  if (icon_) {
    hom::HOMMapAreaData* areas = hom::HOMMapAreaData::Instance();
    hom::MapAreaInfo* info = areas ? areas->Find(area) : nullptr;
    // An unknown area sets an empty image, so the icon of the area announced before does not stay.
    icon_->SetStateImage(0, info ? info->icon : std::string());
  }
  gameflow::UIPopupManager::Instance().ShowPopup(kName, false, false);
}

void PZ2MapUnlockPopup::OnGoMap() {
  gameflow::UIPopupManager::Instance().HidePopup(kName, false);
  PZ2OpenMapScreen(nullptr, true);
}

void PZ2MapUnlockPopup::OnCancel() { gameflow::UIPopupManager::Instance().HidePopup(kName, false); }

// ------------------------------------------------------------ collectibles

void PZ2CollectiblesUI::OnSetup(ui::UIWidget* panel) {
  if (!panel) return;
  progress_ = panel->FindProgress("progress");
  progressText_ = panel->FindChild("progress_txt");
}

bool PZ2CollectiblesUI::OnShow(const std::string&, int32_t) {
  GameApp* app = GameApp::Instance();
  // Unlike LiveAchievements this also accepts a system that is switched off; the counter is read
  // all the same.
  auto* achievements = app ? dynamic_cast<Achievements*>(app->GetAchievements()) : nullptr;
  if (!achievements) {
    LOG(MSG_ERROR) << "No achievements system!! Can't open collectibles popup!!";
    return false;
  }
  const int32_t count = achievements->GetCounter(kCounter);
  // Both sides are cast because integer division would give 0 for anything below the total: 20 of
  // 50 becomes 0.4, with "20/50" as the text.
  if (progress_) progress_->SetProgress(static_cast<float>(count) / static_cast<float>(kTotal), false);
  if (progressText_) progressText_->SetText(std::to_string(count) + "/" + std::to_string(kTotal));
  return true;
}

// -------------------------------------------------------------- difficulty

void PZ2DifficultyUI::OnSetup(ui::UIWidget* panel) {
  if (!panel) return;
  for (int32_t i = 0; i < kOptions; ++i) {
    ui::UIWidget* option = panel->FindChild(kOptionNames[i]);
    options_[i] = option;
    // A missing option leaves its slot null instead of moving the others up, because the index is
    // the difficulty value that gets stored.
    if (!option) continue;
    option->SetEventHandler(kRelease, [this, i] {
      selection_ = i;
      Select(options_[i]);
    });
    // The box is looked up by the option's name plus a suffix, for example "diff_easy_cb" within
    // "diff_easy".
    checks_[i] = option->FindCheckBox(std::string(kOptionNames[i]) + "_cb");
    // The box only shows the pick; clicks go to the option.
    if (checks_[i]) checks_[i]->SetActive(false);
  }
  ok_ = panel->FindChild("btn_ok");
  if (ok_) ok_->SetEventHandler(kRelease, [this] { OnOK(); });
}

bool PZ2DifficultyUI::OnShow(const std::string& text, int32_t) {
  changeMode_ = util::EqualsNoCase(text, kChange);
  if (!changeMode_) {
    // Visibility has to be set before Select, which updates the OK button only while it is
    // visible. With no pick yet, Select then leaves the button inactive.
    if (ok_) ok_->SetVisible(true);
    selection_ = -1;
    Select(nullptr);
    return true;
  }
  // There is no OK in change mode; closing the popup is what stores the pick.
  if (ok_) ok_->SetVisible(false);
  const int32_t stored = PZ2GetProfileValue(kValueDifficulty);
  // A stored value outside 0 to 2 counts as no pick, which also keeps it from being used as an
  // index below.
  selection_ = stored >= 0 && stored < kOptions ? stored : -1;
  Select(selection_ >= 0 ? options_[selection_] : nullptr);
  return true;
}

// Updates only what is shown; the caller sets selection_ itself.
void PZ2DifficultyUI::Select(ui::UIWidget* option) {
  bool picked = false;
  for (int32_t i = 0; i < kOptions; ++i) {
    if (!options_[i] || !checks_[i]) continue;
    checks_[i]->SetChecked(option != nullptr && options_[i] == option);
  }
  // A loop of its own, because an option without a check box is skipped above but must still count
  // as picked and enable OK.
  for (ui::UIWidget* candidate : options_)
    if (option && candidate == option) picked = true;
  if (ok_ && ok_->IsVisible()) {
    ok_->SetActive(picked);
    ok_->SetTextColorPacked(picked ? kOkColour : kGreyColour);
  }
}

void PZ2DifficultyUI::SetDifficulty(int32_t value) {
  // Only the three difficulties there are are stored.
  if (value < 0 || value >= kOptions || value == PZ2GetProfileValue(kValueDifficulty)) return;
  PZ2SetProfileValue(kValueDifficulty, value);
  // Reached only when the value really changed, so closing the popup with the old pick does not
  // raise the count.
  if (changeMode_) PZ2AddProfileValue(kValueDifficultyChanges, 1);
}

void PZ2DifficultyUI::OnOK() {
  if (selection_ < 0) return;
  // Stored before the reminder opens, so the value is in the profile by the time the new game
  // starts.
  SetDifficulty(selection_);
  // The callback captures nothing and gets this popup back through the owner argument; the cast
  // inside relies on exactly this pointer being passed.
  HOMPopupManager::Instance().ShowMessage("", kReminder, u"OK_TXT", this, [](gameflow::UIPopup*, void* owner) {
    static_cast<PZ2DifficultyUI*>(owner)->OnReminderClosed();
  });
}

void PZ2DifficultyUI::OnReminderClosed() {
  // Comes before the search for the menu, so the popup closes even when there is none to start a
  // game from.
  Hide();
  auto* menu = dynamic_cast<PZ2MainMenuState*>(gameflow::GameFlowManager::Instance().Find(PZ2MainMenuState::kName));
  if (!menu) {
    LOG(MSG_WARNING) << "No main menu to start the new game from";
    return;
  }
  menu->GetStarts().StartChosenGame();
}

void PZ2DifficultyUI::OnHidden() {
  // With 1 stored, a pick of 2 is written and counted here; an unchanged pick or -1 for none is
  // turned away by SetDifficulty. After a new game's showing nothing happens, since OnOK has
  // already stored the pick.
  if (changeMode_) SetDifficulty(selection_);
}

// ---------------------------------------------------------------- registry

void RegisterGamePopups() {
  hom::HOMPopupContainer& popups = hom::HOMPopupContainer::Instance();
  // Takes over the object it is given: it goes to the container, or is deleted if the name is
  // already there. A second call of RegisterGamePopups therefore adds nothing. The icon prompt
  // gets its own place beside its base class because it overrides GetName.
  const auto add = [&popups](hom::HOMUIPopup* popup) {
    if (popups.Find(popup->GetName())) {
      delete popup;
      return;
    }
    popups.AddPopup(popup);
  };
  add(new PZ2PauseUI);
  add(new PZ2PromptPopupUI);
  add(new PZ2PromptPopupIconUI);
  add(new PZ2CollectiblesUI);
  add(new PZ2DifficultyUI);
}

}  // namespace pz2
