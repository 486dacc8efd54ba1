// The main menu and the game state as a player meets them: Play on a first
// start begins the first chapter in the hall, and the time spent in the
// game and on the map is added to the player's play time in whole seconds
// whenever either screen is left.

#include <cstdint>
#include <cstring>
#include <string>

#include "core/string_util.h"
#include "core/utf.h"
#include "dialog/tutorial_event.h"
#include "game/played_game.h"
#include "game/ui/pz2_focus_lost_popup.h"
#include "game/states/pz2_game_state.h"
#include "game/states/pz2_main_menu_state.h"
#include "game/states/pz2_map_state.h"
#include "game/app/pz2_profile.h"
#include "hom/play/room/hom_room.h"
#include "hom/overlay/hom_ui_popup.h"
#include "hom/progress/hom_goal_manager.h"
#include "hom/progress/hom_tutorial.h"
#include "hom/data/goal_data.h"
#include "hom/play/item/hom_item.h"
#include "gameflow/ui_popup_manager.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_videowidget.h"

namespace {

using played_game::PlayedGame;

class MenuGamePlay : public PlayedGame {
 protected:
  void TearDown() override {
    pz2::PZ2GameState::SetClock({});
    PlayedGame::TearDown();
  }
  void PlayNewGameAt(int32_t difficulty, bool runs);
  static bool FirstTutorialRuns() {
    hom::HOMTutorial* tutorial = HOMGameState::Current() ? HOMGameState::Current()->GetTutorial() : nullptr;
    return tutorial && tutorial->GetCurrent() && tutorial->GetCurrent()->GetName() == "TUTORIAL_START";
  }
  void GoTo(const char* state) {
    HOMGameState::Current()->SetNextState(state);
    for (int i = 0; i < 600 && !Settled(state); ++i) Frame();
    ASSERT_TRUE(InState(state)) << Log();
  }
  static pz2::PZ2MainMenuState* Menu() {
    return dynamic_cast<pz2::PZ2MainMenuState*>(
        gameflow::GameFlowManager::Instance().Find(pz2::PZ2MainMenuState::kName));
  }
  static ui::UIWidget* MenuWidget(const char* name) {
    ui::UIWidget* menu = ui::UIManager::Instance().FindPanel("main_menu");
    return menu ? menu->FindChild(name) : nullptr;
  }
  // Clicks a button of the menu as it is now, settled or not.
  void ClickMenuWidget(const char* name) {
    ui::UIWidget* w = MenuWidget(name);
    ASSERT_NE(w, nullptr) << name;
    Click(w->GetPosition().x + w->GetSize().x * 0.5f, w->GetPosition().y + w->GetSize().y * 0.5f);
  }
  static std::string StoryName() {
    auto* story = HOMPopupManager::Exists() ? dynamic_cast<hom::HOMStoryOverlay*>(HOMPopupManager::Instance().FindOverlay(
                                                  "", hom::HOMOverlay::kTypeStory))
                                            : nullptr;
    return story ? story->GetStoryName() : std::string();
  }
  PZ2GameRMS* Store() { return dynamic_cast<PZ2GameRMS*>(app_->GetStore()); }
  void WindowEvent(uint8_t event) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = WindowId();
    e.window.event = event;
    SDL_PushEvent(&e);
    Frames(5);
  }
};

TEST_F(MenuGamePlay, PlayStartsTheFirstChapterInTheHallAndCountsOnce) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(PZ2GetProfileValue(kValueGamesStarted), 0);
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(HOMGameState::Current()->GetRoom(), nullptr);
    EXPECT_EQ(HOMGameState::Current()->GetRoom()->GetName(), "hall");
    EXPECT_EQ(PZ2GetProfileValue(kValueGamesStarted), 1);
    EXPECT_EQ(PZ2GetProfileValue(kValueMainGameGuard), 1);
  });
}

TEST_F(MenuGamePlay, TimeInTheGameAndOnTheMapIsPlayTime) {
  Play([&] {
    int64_t now = 5000;
    pz2::PZ2GameState::SetClock([&now] { return now; });
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    // Within the same second: nothing.
    ASSERT_NO_FATAL_FAILURE(GoTo(pz2::PZ2MapState::kName));
    EXPECT_EQ(PZ2GetProfileValue(kValuePlayTime), 0);
    // Three seconds on the map.
    now += 3;
    ASSERT_NO_FATAL_FAILURE(GoTo(kGameScreen));
    EXPECT_EQ(PZ2GetProfileValue(kValuePlayTime), 3);
    EXPECT_EQ(PZ2GetProfileValue(kValueSecondPlayTime), 3);
    // Counted on the way: the seconds already added are not added again.
    now += 10;
    pz2::PZ2GameState::AddPlayTime();
    EXPECT_EQ(PZ2GetProfileValue(kValuePlayTime), 13);
    now += 19;
    ASSERT_NO_FATAL_FAILURE(GoTo(pz2::PZ2MainMenuState::kName));
    EXPECT_EQ(PZ2GetProfileValue(kValuePlayTime), 32);
    EXPECT_EQ(PZ2GetProfileValue(kValueSecondPlayTime), 32);
  });
}

// A new game makes the tutorial due; it waits for the arrival pages to
// close, starts on easy and medium, and on hard only marks it as begun.
// (Each difficulty starts from a new player: a saved game would continue.)
void MenuGamePlay::PlayNewGameAt(int32_t difficulty, bool runs) {
  offerTutorial_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start());
    PZ2SetProfileValue(kValueDifficulty, difficulty);
    ASSERT_NO_FATAL_FAILURE(ClickPlay(true));
    Frames(10);
    ASSERT_TRUE(StoryShows());
    EXPECT_EQ(PZ2GetProfileValue(kValueTutorialDue), 1) << "due while the story shows";
    EXPECT_FALSE(FirstTutorialRuns());
    ASSERT_NO_FATAL_FAILURE(SkipStory());
    Frames(10);
    EXPECT_EQ(PZ2GetProfileValue(kValueTutorialDue), 0);
    EXPECT_EQ(PZ2GetProfileValue(kValueTutorialStage), 1);
    EXPECT_EQ(FirstTutorialRuns(), runs);
  });
}

TEST_F(MenuGamePlay, OnEasyANewGamesTutorialWaitsForTheStoryThenRuns) { PlayNewGameAt(0, true); }
TEST_F(MenuGamePlay, OnMediumANewGamesTutorialWaitsForTheStoryThenRuns) { PlayNewGameAt(1, true); }
TEST_F(MenuGamePlay, OnHardANewGameRunsNoTutorialButMarksItsStage) { PlayNewGameAt(2, false); }

// The menu's panels slide in on every entry and name the player; a later
// entry drops the game screen's room, which the next Play loads again from
// the player's save.
TEST_F(MenuGamePlay, TheMenuSlidesItsPanelsInAndALaterEntryDropsTheGamesRoom) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Menu()->GetTopPanel().GetState(), ui::UIGenSlidingPanel::kIn);
    EXPECT_EQ(Menu()->GetBottomPanel().GetState(), ui::UIGenSlidingPanel::kIn);
    ASSERT_NE(MenuWidget("PlayerName"), nullptr);
    EXPECT_EQ(util::ToUtf8(MenuWidget("PlayerName")->GetDisplayedText()), app_->GetStore()->GetCurrentProfile()->name);
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    auto* game = dynamic_cast<pz2::PZ2GameState*>(gameflow::GameFlowManager::Instance().Find(kGameScreen));
    ASSERT_NE(game->GetRoom(), nullptr);
    HOMGameState::Current()->SetNextState(pz2::PZ2MainMenuState::kName);
    for (int i = 0; i < 600 && !InState(pz2::PZ2MainMenuState::kName); ++i) Frame();
    ASSERT_TRUE(InState(pz2::PZ2MainMenuState::kName));
    EXPECT_EQ(Menu()->GetBottomPanel().GetState(), ui::UIGenSlidingPanel::kSlidingIn) << "sliding in again";
    EXPECT_EQ(game->GetRoom(), nullptr) << "the game's room went back to the room cache";
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(game->GetRoom(), nullptr);
    EXPECT_EQ(game->GetRoom()->GetName(), "hall");
  });
}

// A story open when the game screen is left (the window closed over it) is
// kept in the save; the next entry shows it again, once.
TEST_F(MenuGamePlay, AStoryLeftOpenIsShownAgainOnTheNextEntry) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ClickPlay(true));
    Frames(10);
    ASSERT_TRUE(StoryShows());
    const std::string story = StoryName();
    ASSERT_FALSE(story.empty());
    EXPECT_EQ(Store()->GetStoryScene(), "");
    // The flow leaves the game screen as it does when the game ends.
    gameflow::GameFlowManager::Instance().TransitionTo("", pz2::PZ2MainMenuState::kName, "", nullptr);
    for (int i = 0; i < 600 && !Settled(pz2::PZ2MainMenuState::kName); ++i) Frame();
    ASSERT_TRUE(InState(pz2::PZ2MainMenuState::kName));
    EXPECT_EQ(Store()->GetStoryScene(), story);
    EXPECT_FALSE(StoryShows());
    ASSERT_NO_FATAL_FAILURE(ClickPlay(true));
    Frames(10);
    ASSERT_TRUE(StoryShows());
    EXPECT_EQ(StoryName(), story);
    EXPECT_EQ(Store()->GetStoryScene(), "") << "shown once";
  });
}

// Escape in the game opens the pause popup; with a popup up it closes that
// popup and opens nothing.
TEST_F(MenuGamePlay, EscapeOpensThePausePopupUnlessItClosesAPopup) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    Frames(30);
    ASSERT_FALSE(Shown("Pause"));
    Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    Frames(30);
    EXPECT_TRUE(Shown("Pause")) << Log();
    // Escape again closes it, and does not open it once more.
    Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    Frames(60);
    EXPECT_FALSE(Shown("Pause"));
    gameflow::UIPopupManager::Instance().ShowPrompt("", "GAME_OVER_TXT", "OK_TXT", nullptr);
    Frames(60);
    ASSERT_TRUE(Shown(gameflow::UIPopupManager::kPromptName));
    Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    Frames(60);
    EXPECT_FALSE(Shown(gameflow::UIPopupManager::kPromptName));
    EXPECT_FALSE(Shown("Pause")) << "the key closed the message and opened nothing";
  });
}

// The window loses the focus during play: the pause panel covers the game;
// a click while the window is away leaves it, a click once the window is
// back takes it away with its fade.
TEST_F(MenuGamePlay, TheGamePausesWhileTheWindowIsAwayAndAClickBackGoesOn) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_FALSE(Shown(pz2::PZ2FocusLostPopup::kName));
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frames(20);
    ASSERT_TRUE(Shown(pz2::PZ2FocusLostPopup::kName)) << Log();
    pz2::PZ2FocusLostPopup& paused = pz2::PZ2FocusLostPopup::Instance();
    ASSERT_NE(paused.GetPausedText(), nullptr);
    EXPECT_TRUE(paused.GetPausedText()->IsVisible());
    Click(0.5f, 0.3f);
    EXPECT_TRUE(Shown(pz2::PZ2FocusLostPopup::kName)) << "a click while the window is away";
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(Shown(pz2::PZ2FocusLostPopup::kName)) << "it waits for the player's click";
    MoveTo(0.5f, 0.3f);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(2);
    Button(SDL_MOUSEBUTTONUP);
    Frames(3);
    EXPECT_TRUE(paused.IsClosing());
    EXPECT_FALSE(paused.GetPausedText()->IsVisible());
    for (int i = 0; i < 120 && Shown(pz2::PZ2FocusLostPopup::kName); ++i) Frame();
    EXPECT_FALSE(Shown(pz2::PZ2FocusLostPopup::kName));
    // Away again: the panel is back whole.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frames(20);
    EXPECT_TRUE(Shown(pz2::PZ2FocusLostPopup::kName));
    EXPECT_FALSE(paused.IsClosing());
    EXPECT_TRUE(paused.GetPausedText()->IsVisible());
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  });
}

// A tutorial due is dropped when the player moves to another room before
// it started; loading the room the player is in keeps it.
TEST_F(MenuGamePlay, ATutorialDueIsDroppedByMovingToAnotherRoom) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ClickPlay(true));
    auto* game = dynamic_cast<pz2::PZ2GameState*>(HOMGameState::Current());
    ASSERT_NE(game, nullptr);
    PZ2SetProfileValue(kValueTutorialDue, 1);
    ASSERT_TRUE(game->ChangeRoom("hall"));
    EXPECT_EQ(PZ2GetProfileValue(kValueTutorialDue), 1) << "the same room";
    ASSERT_TRUE(game->ChangeRoom("study"));
    EXPECT_EQ(PZ2GetProfileValue(kValueTutorialDue), 0);
  });
}

// "EPILOGUE" before the main story is finished says why it will not start.
TEST_F(MenuGamePlay, TheEpilogueButtonAsksToFinishTheMainGameFirst) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickMenuWidget("EPILOGUE"));
    Frames(30);
    ASSERT_TRUE(Shown(gameflow::UIPopupManager::kPromptName));
    ui::UIWidget* text = gameflow::UIPopupManager::Instance().FindPopup("Prompt")->FindWidget("messagebox");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(util::ToUtf8(text->GetDisplayedText()), "Finish the main story first to open the epilogue.");
    EXPECT_TRUE(InState(pz2::PZ2MainMenuState::kName));
  });
}

// With a game in progress Play runs the start video: the panels slide out,
// a click while they slide does nothing, a click on the video starts the
// game at once.
TEST_F(MenuGamePlay, PlayRunsTheStartVideoWhichAClickCutsShortOnceThePanelsAreOut) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(GoTo(pz2::PZ2MainMenuState::kName));
    ui::UIWidget* play = MenuWidget("PLAY_GAME");
    ASSERT_NE(play, nullptr);
    Click(play->GetPosition() + play->GetSize() * 0.5f, {.after = 2});
    ASSERT_TRUE(Menu()->IsVideoPlaying());
    auto* video = dynamic_cast<ui::UIVideoWidget*>(MenuWidget("StartVideo"));
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->IsVisible());
    EXPECT_NE(video->GetClip(), nullptr) << "the start video loaded";
    ui::UIWidget* showcase = ui::UIManager::Instance().FindPanel("Showcase");
    EXPECT_TRUE(showcase == nullptr || !showcase->IsVisible()) << "nothing of the showcase over the video";
    EXPECT_EQ(Menu()->GetBottomPanel().GetState(), ui::UIGenSlidingPanel::kSlidingOut);
    // A click while the panels slide out does not cut the video.
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(2);
    Button(SDL_MOUSEBUTTONUP);
    Frames(2);
    EXPECT_TRUE(Menu()->IsVideoPlaying());
    for (int i = 0; i < 120 && Menu()->GetBottomPanel().GetState() != ui::UIGenSlidingPanel::kOut; ++i) Frame();
    ASSERT_EQ(Menu()->GetBottomPanel().GetState(), ui::UIGenSlidingPanel::kOut);
    EXPECT_TRUE(Menu()->IsVideoPlaying()) << "the video runs on (three seconds)";
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(2);
    Button(SDL_MOUSEBUTTONUP);
    Frames(2);
    EXPECT_FALSE(Menu()->IsVideoPlaying());
    for (int i = 0; i < 600 && !Settled(kGameScreen); ++i) Frame();
    ASSERT_TRUE(InState(kGameScreen));
    EXPECT_EQ(HOMGameState::Current()->GetRoom()->GetName(), "hall");
    EXPECT_FALSE(video->IsVisible());
  });
}

// Left alone, the start video ends by itself and the game starts.
TEST_F(MenuGamePlay, TheStartVideoStartsTheGameWhenItEnds) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(GoTo(pz2::PZ2MainMenuState::kName));
    ASSERT_NO_FATAL_FAILURE(ClickMenuWidget("PLAY_GAME"));
    ASSERT_TRUE(Menu()->IsVideoPlaying() || InState(kGameScreen));
    // Two seconds in, it still plays.
    Frames(90);
    EXPECT_TRUE(Menu()->IsVideoPlaying());
    for (int i = 0; i < 600 && !Settled(kGameScreen); ++i) Frame();
    ASSERT_TRUE(InState(kGameScreen));
  });
}

// The map's tutorial is offered on the first visit on easy and medium, once
// per player; never on hard, nor once the player stopped the tutorial.
struct MapTutorialCase {
  int32_t difficulty;
  int32_t stopped;
  bool offered;
};

class MapTutorialPlay : public MenuGamePlay, public ::testing::WithParamInterface<MapTutorialCase> {};

TEST_P(MapTutorialPlay, IsOfferedOnceOnEasyAndMediumOnly) {
  const MapTutorialCase c = GetParam();
  offerTutorial_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    PZ2SetProfileValue(kValueDifficulty, c.difficulty);
    PZ2SetProfileValue(kValueTutorialStopped, c.stopped);
    auto mapTutorialRuns = [] {
      gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
      for (const char* name : {pz2::PZ2GameState::kName, pz2::PZ2MapState::kName}) {
        auto* state = dynamic_cast<HOMGameState*>(flow.Find(name));
        hom::HOMTutorial* tutorial = state ? state->GetTutorial() : nullptr;
        if (tutorial && tutorial->GetCurrent() &&
            (tutorial->GetCurrent()->GetName() == "tutorial_map" ||
             tutorial->GetCurrent()->GetName() == "TUTORIAL_MAP_GOAL"))
          return true;
      }
      return false;
    };
    ASSERT_NO_FATAL_FAILURE(GoTo(pz2::PZ2MapState::kName));
    EXPECT_EQ(mapTutorialRuns(), c.offered) << Log();
    EXPECT_EQ(PZ2GetProfileValue(kValueMapTutorial), c.offered ? 1 : 0);
    ASSERT_NO_FATAL_FAILURE(GoTo(pz2::PZ2GameState::kName));
    for (const char* name : {pz2::PZ2GameState::kName, pz2::PZ2MapState::kName})
      if (auto* state = dynamic_cast<HOMGameState*>(gameflow::GameFlowManager::Instance().Find(name)))
        state->EndTutorial();
    ASSERT_NO_FATAL_FAILURE(GoTo(pz2::PZ2MapState::kName));
    EXPECT_FALSE(mapTutorialRuns()) << "offered once";
  });
}

INSTANTIATE_TEST_SUITE_P(Difficulties, MapTutorialPlay,
                         ::testing::Values(MapTutorialCase{0, 0, true}, MapTutorialCase{1, 0, true},
                                           MapTutorialCase{2, 0, false}, MapTutorialCase{0, 1, false}),
                         [](const ::testing::TestParamInfo<MapTutorialCase>& info) {
                           return "Difficulty" + std::to_string(info.param.difficulty) +
                                  (info.param.stopped ? "TutorialStopped" : "");
                         });

// On hard the map shows no task seals; the goal frame names the current
// goal; Escape closes a message before it opens the pause popup; travel
// from the map goes back into the game through the state change.
TEST_F(MenuGamePlay, TheMapHidesSealsOnHardShowsTheGoalAndTravelsBackIntoTheGame) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    PZ2SetProfileValue(kValueDifficulty, 2);
    ASSERT_NO_FATAL_FAILURE(GoTo(pz2::PZ2MapState::kName));
    auto* map = dynamic_cast<pz2::PZ2MapState*>(HOMGameState::Current());
    ASSERT_NE(map, nullptr);
    hom::HOMItem* seal = map->GetRoom() ? map->GetRoom()->FindItem("map_hall_tasks") : nullptr;
    ASSERT_NE(seal, nullptr);
    EXPECT_FALSE(seal->Visible) << "no seals on hard";

    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("MapScreen");
    ui::UIWidget* frame = panel ? panel->FindChild(pz2::PZ2MapState::kGoalFrame) : nullptr;
    ASSERT_NE(frame, nullptr);
    const std::vector<hom::GoalInfo*>& goals = hom::HOMGoalManager::Instance()->GetActiveGoals();
    ASSERT_FALSE(goals.empty());
    ASSERT_EQ(goals.front()->name, "goal_enter_study");
    EXPECT_EQ(frame->FindChild("shortdesc")->GetTextString(), "Into the study");
    EXPECT_NE(frame->FindChild("longdesc")->GetTextString(), "");
    EXPECT_NE(frame->FindChild("longdesc")->GetTextString(), goals.front()->name + "_longdesc") << "localised";

    gameflow::UIPopupManager::Instance().ShowPrompt("", "GAME_OVER_TXT", "OK_TXT", nullptr);
    Frames(60);
    ASSERT_TRUE(Shown(gameflow::UIPopupManager::kPromptName));
    Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    Frames(60);
    EXPECT_FALSE(Shown(gameflow::UIPopupManager::kPromptName));
    EXPECT_FALSE(Shown("Pause")) << "the key closed the message and opened nothing";
    Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    Frames(30);
    EXPECT_TRUE(Shown("Pause")) << Log();
    Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    Frames(60);

    map->GoToRoom("hall");
    for (int i = 0; i < 600 && !Settled(pz2::PZ2GameState::kName); ++i) Frame();
    ASSERT_TRUE(InState(pz2::PZ2GameState::kName)) << Log();
    ASSERT_NE(HOMGameState::Current()->GetRoom(), nullptr);
    EXPECT_EQ(HOMGameState::Current()->GetRoom()->GetName(), "hall");
  });
}

}  // namespace
