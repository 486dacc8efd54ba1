// The bonus menu as the player meets it: the main menu's bonus button
// leads to "bonus", which, with no bonus menu popup in this edition, goes
// straight back to the main menu, once. The bonus menu's epilogue button
// gives its three answers: the main story first, the game already over,
// or the bonus chapter in the garden.

#include <string>

#include "game/played_game.h"
#include "game/pz2_extras_menu_state.h"
#include "game/pz2_profile.h"
#include "hom/play/room/hom_room.h"
#include "hom/state/hom_game_state.h"

namespace {

using played_game::PlayedGame;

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

}  // namespace
