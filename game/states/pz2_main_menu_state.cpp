#include "game/states/pz2_main_menu_state.h"

#include "app/game_application.h"
#include "base/log.h"
#include "game/states/pz2_game_state.h"
#include "game/ui/pz2_game_ui.h"
#include "game/ui/pz2_popups.h"
#include "game/app/pz2_profile.h"
#include "game/ui/pz2_showcase.h"
#include "gameflow/achievements.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_link.h"
#include "gameflow/game_settings.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/chapter_data.h"
#include "hom/data/room_data.h"
#include "hom/overlay/hom_ui_popup.h"
#include "res/game_rms.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_videowidget.h"

namespace pz2 {

namespace {

constexpr const char* kBonusState = "bonus";
constexpr const char* kMenuTransition = "fade_state";

std::string ChapterName(bool bonus) {
  hom::ChapterData* chapters = hom::ChapterData::Instance();
  if (!chapters) return {};
  const hom::ChapterInfo* chapter = bonus ? chapters->GetStartChapter(true) : chapters->GetChapterAt(0);
  return chapter ? chapter->name : std::string();
}

}  // namespace

PZ2MainMenuState::PZ2MainMenuState(GameApp& app, camera::AbstractCamera* camera)
    : UIState(camera, kPanelFile, "", ""), app_(app), starts_(PZ2MenuStarts::Hooks{}) {
  // The showcase belongs to the menu alone: as one of its panels it is shown
  // on entering the menu and hidden on leaving it, for the game, the map,
  // the credits or any other screen.
  if (ui::UIWidget* showcase = LoadShowcasePanel()) {
    showcase->SetVisible(false);
    panels_.push_back(showcase);
  }
  PZ2MenuStarts::Hooks hooks;
  hooks.playStartVideo = [this] { return PlayStartVideo(); };
  hooks.menuPresent = [] { return gameflow::GameFlowManager::Instance().Find(kName) != nullptr; };
  hooks.continueGame = [](const std::string& room, bool tutorial) {
    // A saved room the room table does not know (data changed since the
    // save) would leave the player nowhere: the story starts again.
    hom::RoomData* rooms = hom::RoomData::Instance();
    if (!rooms || !rooms->Find(room)) {
      LOG(MSG_WARNING) << "The saved room '" << room << "' is not in the room table; the first chapter starts";
      const std::string chapter = ChapterName(false);
      if (!chapter.empty()) PZ2GameState::StartChapter(chapter, nullptr, tutorial);
      return;
    }
    PZ2GameState::ContinueGame(room, nullptr, tutorial);
  };
  hooks.startChapter = [](const std::string& chapter, bool tutorial) {
    // The bonus chapter is only ever started from here, never reached by
    // the story's play.
    hom::ChapterData* chapters = hom::ChapterData::Instance();
    const hom::ChapterInfo* info = chapters ? chapters->Find(chapter) : nullptr;
    PZ2GameState::StartChapter(chapter, nullptr, tutorial, !(info && info->isCE));
  };
  hooks.message = [](const std::string& textKey) {
    gameflow::UIPopupManager::Instance().ShowPrompt("", textKey, "OK_TXT", nullptr);
  };
  // Only a registered choice is shown: an unknown name would be looked for
  // as a panel file.
  hooks.showDifficulty = [] {
    hom::HOMPopupContainer& popups = hom::HOMPopupContainer::Instance();
    hom::HOMPopupContainer::HOMPopupSet* set = popups.Find(PZ2DifficultyUI::kName);
    if (!set || !set->popup || !set->popup->enginePopup) return false;
    popups.ShowPopup(PZ2DifficultyUI::kName);
    return true;
  };
  hooks.startTimer = [&app](const std::string& timer, bool restart) {
    if (auto* achievements = dynamic_cast<Achievements*>(app.GetAchievements()))
      achievements->StartTimer(timer, restart);
  };
  hooks.firstChapter = [] { return ChapterName(false); };
  hooks.bonusStartChapter = [] { return ChapterName(true); };
  starts_ = PZ2MenuStarts(std::move(hooks));
}

PZ2MainMenuState::~PZ2MainMenuState() = default;

void PZ2MainMenuState::SetUpWidgets() {
  ui::UIWidget* panel = panels_.empty() ? nullptr : panels_.front();
  if (!panel) return;
  if (ui::UIWidget* top = panel->FindChild("panel_top")) top_.Setup(top, ui::UIStdSlidingPanel::kUp, 1.0f, 0.0f);
  if (ui::UIWidget* bottom = panel->FindChild("panel_bottom"))
    bottom_.Setup(bottom, ui::UIStdSlidingPanel::kDown, 1.0f, 0.0f);
  playerName_ = panel->FindChild("PlayerName");
  if (playerName_) playerName_->SetText("");
  shownName_.clear();
  startVideo_ = panel->FindAs<ui::UIVideoWidget>("StartVideo", ui::UIWidget::kKindVideo);
  if (startVideo_) {
    startVideo_->SetLooping(false);
    startVideo_->SetVisible(false);
  }
  bonusButton_ = panel->FindChild("BONUS");
  bonusChapterButton_ = panel->FindChild("EPILOGUE");
  if (bonusButton_) SetWidgetCallback("BONUS", ui::UIWidget::kEventLmbRelease, [this] { OnBonusButton(); });
  if (bonusChapterButton_)
    SetWidgetCallback("EPILOGUE", ui::UIWidget::kEventLmbRelease, [this] { OnBonusChapterButton(); });
  if (panel->FindChild("PLAY_GAME"))
    SetWidgetCallback("PLAY_GAME", ui::UIWidget::kEventLmbRelease, [this] { OnPlayButton(); });
  // Without any link there is nothing for "More games" to open.
  if (gameflow::GameLinkData::Instance().Count() == 0) {
    if (ui::UIWidget* more = panel->FindChild("MORE_GAMES")) more->SetVisible(false);
  }
}

bool PZ2MainMenuState::Enter() {
  const bool entered = UIState::Enter();
  if (firstEnter_) {
    SetUpWidgets();
    // The in-game interface finds the game screen's panel, loaded hidden by
    // the game state, and attaches the minigame panels before play.
    PZ2GameUI::Instance();
    firstEnter_ = false;
  }
  for (ui::UIStdSlidingPanel* slide : {&top_, &bottom_}) {
    slide->Finish(false);
    slide->SlideIn();
  }
  GameRMS* store = app_.GetStore();
  if (store && store->GetProfileCount() > 0) {
    if (auto* achievements = dynamic_cast<Achievements*>(app_.GetAchievements())) {
      for (const char* timer : {"game_timer", "straight_timer", "hint_timer"}) achievements->PauseTimer(timer, false);
    }
    // A finished main game has shown every story page once: the no-skip
    // achievement's text is given.
    if (PZ2GetProfileValue(kValueMainGameFinished) > 0 && PZ2GetProfileValue(kValueStorySkips) == 0) {
      PZ2SetProfileValue(kValueStorySkips, -1);
      if (auto* achievements = dynamic_cast<Achievements*>(app_.GetAchievements()))
        achievements->SetKeyword("achiev_text_noskip");
    }
    ShowPlayerName();
  } else if (store) {
    if (auto* settings = dynamic_cast<GameSettings*>(app_.GetSettings())) settings->OpenProfilePopup();
  }
  StopStartVideo();
  hom::HOMAudioManager::Instance().PlayMusic(kMenuMusic, "");
  if (reEntry_) reEntry_ = false;
  else PZ2GameState::ReEnter();
  return entered;
}

bool PZ2MainMenuState::Exit() {
  const bool exited = UIState::Exit();
  StopStartVideo();
  return exited;
}

void PZ2MainMenuState::StopStartVideo() {
  if (startVideo_) startVideo_->SetVisible(false);
  videoPlaying_ = false;
  starts_.ClearPending();
}

bool PZ2MainMenuState::Tick(float frameDelta) {
  if (videoPlaying_ && (!startVideo_ || !startVideo_->GetClip() || startVideo_->IsFinished())) {
    videoPlaying_ = false;
    starts_.RunPending();
  }
  top_.Tick(frameDelta);
  bottom_.Tick(frameDelta);
  GameRMS* store = app_.GetStore();
  if (store && store->GetProfileCount() > 0) {
    if (auto* achievements = dynamic_cast<Achievements*>(app_.GetAchievements())) achievements->Tick(frameDelta);
    // A player made or chosen over the menu is named at once.
    ShowPlayerName();
  }
  return UIState::Tick(frameDelta);
}

bool PZ2MainMenuState::PanelsSliding() const {
  for (const ui::UIStdSlidingPanel* slide : {&top_, &bottom_}) {
    const int32_t state = slide->GetState();
    if (state == ui::UIGenSlidingPanel::kSlidingIn || state == ui::UIGenSlidingPanel::kSlidingOut) return true;
  }
  return false;
}

void PZ2MainMenuState::OnMouseUp(const input::ButtonState& button, const input::PointerState& pointer) {
  if (videoPlaying_ && !PanelsSliding()) {
    videoPlaying_ = false;
    starts_.RunPending();
    return;
  }
  UIState::OnMouseUp(button, pointer);
}

bool PZ2MainMenuState::PlayStartVideo() {
  if (videoPlaying_ && startVideo_ && startVideo_->IsVisible()) return true;
  if (!startVideo_) return false;
  startVideo_->SetVisible(true);
  // The video has the screen to itself: the showcase beside the menu goes
  // (it comes back on the next entry).
  for (size_t i = 1; i < panels_.size(); ++i)
    if (panels_[i]) panels_[i]->SetVisible(false);
  startVideo_->Restart();
  startVideo_->Play(true);
  videoPlaying_ = true;
  top_.SlideOut();
  bottom_.SlideOut();
  return true;
}

void PZ2MainMenuState::ShowPlayerName() {
  GameRMS* store = app_.GetStore();
  GameRMS::ProfileSlot* profile = store ? store->GetCurrentProfile() : nullptr;
  if (!playerName_ || !profile || profile->name == shownName_) return;
  playerName_->SetText(profile->name);
  shownName_ = profile->name;
}

void PZ2MainMenuState::OnBonusButton() {
  gameflow::GameFlowManager::Instance().TransitionTo(kMenuTransition, kBonusState, "", nullptr);
}

void RegisterMainMenuState(GameApp& app, camera::AbstractCamera* camera) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  if (!flow.Find(PZ2MainMenuState::kName)) flow.RegisterState(PZ2MainMenuState::kName, new PZ2MainMenuState(app, camera));
}

}  // namespace pz2
