// The bonus menu as the player meets it: the main menu's bonus button
// leads to "bonus", which, with no bonus menu popup (loose data without the
// bonus content's panels), goes straight back to the main menu, once. The bonus menu's epilogue button
// gives its three answers: the main story first, the game already over,
// or the bonus chapter in the garden.

#include <string>

#include "game/played_game.h"
#include "gameflow/transition.h"
#include "hom/overlay/hom_ui_popup.h"
#include "game/states/pz2_extras_menu_state.h"
#include "game/app/pz2_profile.h"
#include "hom/play/room/hom_room.h"
#include "hom/state/hom_game_state.h"

namespace {

using played_game::PlayedGame;

// The bonus menu as the bonus content will make it: a plate with its close
// button, opened through the popup registry.
class BonusMenuPopup : public hom::HOMUIPopup {
 public:
  std::string GetName() override { return pz2::PZ2ExtrasMenuState::kBonusPopup; }
  void OnSetup(ui::UIWidget*) override {}
  bool OnShow(const std::string&, int32_t) override { return true; }
};

// The menus' fade, counted: each request for it makes a pair.
int& FadesMade() {
  static int made = 0;
  return made;
}
gameflow::GameTransition* MakeCountedFade(const std::string&) {
  ++FadesMade();
  return new gameflow::GameTransitionFade;
}

class BonusMenuPlay : public PlayedGame {
 protected:
  std::string PromptText() {
    gameflow::UIPopup* box = gameflow::UIPopupManager::Instance().FindPopup(gameflow::UIPopupManager::kPromptName);
    ui::UIWidget* text = box ? box->FindWidget("messagebox") : nullptr;
    return Shown(gameflow::UIPopupManager::kPromptName) && text ? text->GetText() : std::string();
  }
  void CloseNote() {
    ASSERT_NO_FATAL_FAILURE(ClickWidget(gameflow::UIPopupManager::kPromptName, "btn_ok"));
    for (int i = 0; i < 300 && Shown(gameflow::UIPopupManager::kPromptName); ++i) Frame();
    ASSERT_FALSE(Shown(gameflow::UIPopupManager::kPromptName));
  }
};

TEST_F(BonusMenuPlay, WithoutItsPopupTheBonusMenuReturnsToTheMainMenuOnce) {
  UseSampleCopy();
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
    auto* menu = dynamic_cast<pz2::PZ2MainMenuState*>(flow.GetCurrentState());
    ASSERT_NE(menu, nullptr);
    menu->OnBonusButton();
    int entries = 0;
    std::string last = flow.GetCurrentStateName();
    bool seenBonus = false;
    for (int i = 0; i < 900; ++i) {
      ASSERT_TRUE(Frame());
      const std::string now = flow.GetCurrentStateName();
      if (now != last && now == "main_menu") ++entries;
      if (now == pz2::PZ2ExtrasMenuState::kName) seenBonus = true;
      last = now;
    }
    EXPECT_TRUE(seenBonus) << "the bonus menu's screen came";
    EXPECT_EQ(entries, 1) << "the main menu was asked for once";
    EXPECT_TRUE(Settled("main_menu"));
  });
}

TEST_F(BonusMenuPlay, TheEpilogueButtonAnswersByHowFarThePlayerHasCome) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    // Before the main story is over.
    pz2::PZ2ExtrasMenuState::OnEpilogueButton();
    Frames(60);
    EXPECT_EQ(PromptText(), "FINISH_MAIN_GAME_FIRST");
    ASSERT_NO_FATAL_FAILURE(CloseNote());
    // The bonus chapter over (the main story too): the game is over.
    PZ2SetProfileValue(kValueMainGameFinished, 1);
    PZ2SetProfileValue(kValueBonusChapterFinished, 1);
    pz2::PZ2ExtrasMenuState::OnEpilogueButton();
    Frames(60);
    EXPECT_EQ(PromptText(), "GAME_OVER_TXT");
    ASSERT_NO_FATAL_FAILURE(CloseNote());
    // The main story over: the epilogue starts in the garden.
    PZ2SetProfileValue(kValueBonusChapterFinished, 0);
    pz2::PZ2ExtrasMenuState::OnEpilogueButton();
    for (int i = 0; i < 1200 && !Settled(kGameScreen); ++i) Frame();
    ASSERT_TRUE(InState(kGameScreen)) << Log();
    HOMGameState* game = HOMGameState::Current();
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 600 && (!game->GetRoom() || game->GetRoom()->GetName() != "garden"); ++i) Frame();
    ASSERT_NE(game->GetRoom(), nullptr);
    EXPECT_EQ(game->GetRoom()->GetName(), "garden");
  });
}

// Closing the bonus menu asks for the main menu once, however many ticks
// of the bonus screen come before the fade to the menu ends: a second
// request would start the fade over, so that the menu never came.
TEST_F(BonusMenuPlay, ClosingTheBonusMenuAsksForTheMainMenuOnceWhileTheFadeRuns) {
  UseSampleCopy();
  sampleCopy_.Write("ui/bonus_ce.ui",
                    "Panel = { Name = 'bonus_ce', Pos = { 0.3, 0.3 }, Size = { 0.4, 0.4 }, Children = { { Name = "
                    "'close_btn', Pos = { 0.01, 0.01 }, Size = { 0.1, 0.05 } } } }\n");
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
    hom::HOMPopupContainer::Instance().AddPopup(new BonusMenuPopup);
    flow.GetTransitions().RegisterTransition("fade_state", &MakeCountedFade, false, true);
    auto* menu = dynamic_cast<pz2::PZ2MainMenuState*>(flow.GetCurrentState());
    ASSERT_NE(menu, nullptr);
    menu->OnBonusButton();
    gameflow::UIPopup* bonus = HOMPopupManager::Instance().FindPopup(pz2::PZ2ExtrasMenuState::kBonusPopup);
    ASSERT_NE(bonus, nullptr) << Log();
    for (int i = 0; i < 600 && !(Settled(pz2::PZ2ExtrasMenuState::kName) && bonus->IsShown()); ++i) Frame();
    ASSERT_TRUE(InState(pz2::PZ2ExtrasMenuState::kName)) << Log();
    ASSERT_TRUE(bonus->IsShown()) << "the bonus menu shows over its screen";
    Frames(30);
    EXPECT_TRUE(InState(pz2::PZ2ExtrasMenuState::kName)) << "the bonus menu stays while it shows";

    FadesMade() = 0;
    hom::HOMPopupContainer::HOMPopupSet* set = hom::HOMPopupContainer::Instance().Find(pz2::PZ2ExtrasMenuState::kBonusPopup);
    ASSERT_NE(set, nullptr);
    set->popup->Hide();
    auto* bonusState = flow.GetCurrentState();
    for (int i = 0; i < 300 && !flow.GetTransitions().IsRunning(); ++i) Frame();
    ASSERT_TRUE(flow.GetTransitions().IsRunning()) << "the fade to the main menu began";
    EXPECT_EQ(FadesMade(), 2);
    // More ticks of the bonus screen while the fade runs.
    for (int i = 0; i < 5; ++i) bonusState->Tick(1.0f / 60.0f);
    for (int i = 0; i < 600 && !Settled("main_menu"); ++i) Frame();
    EXPECT_TRUE(Settled("main_menu")) << Log();
    EXPECT_EQ(FadesMade(), 2) << "one fade (its two halves) to the main menu";
  });
}

}  // namespace
