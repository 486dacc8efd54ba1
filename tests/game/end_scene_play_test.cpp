// The end of the game as the player meets it: from the game screen the
// closing story "ending" plays its two pages on the story panel, turning
// by themselves, then the credits show with the player's play time and
// their return button leads back to the main menu. Started from a screen
// that is not an in-game one the end scene still comes, through the fade,
// with a warning in the log; an empty story name starts nothing. The
// player's "Next" turns one page.

#include <string>

#include "game/played_game.h"
#include "game/states/pz2_end_scene_state.h"
#include "hom/progress/hom_story.h"

namespace {

using played_game::PlayedGame;

class EndScenePlay : public PlayedGame {
 protected:
  void RunUntil(const char* state, int limit) {
    for (int i = 0; i < limit && !Settled(state); ++i) ASSERT_TRUE(Frame());
    ASSERT_TRUE(InState(state)) << "never reached " << state << "\n" << Log();
  }
  std::string PageText() {
    hom::HOMStory& story = hom::HOMStory::Instance();
    for (int i = 0; i < 300 && story.GetObject() && story.GetObject()->IsInTransition(); ++i) Frame();
    return story.GetObject() ? story.GetObject()->GetText() : std::string();
  }
};

TEST_F(EndScenePlay, TheClosingStoryPlaysBothPagesThenTheCreditsLeadBackToTheMenu) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    // An empty story is no end: the game screen stays.
    pz2::PZ2StartEndScene("");
    Frames(60);
    ASSERT_TRUE(InState(kGameScreen));
    // The end of the game, as its end-of-game action starts it.
    pz2::PZ2StartEndScene("ending");
    ASSERT_NO_FATAL_FAILURE(RunUntil(pz2::PZ2EndSceneState::kName, 600));
    hom::HOMStory& story = hom::HOMStory::Instance();
    ASSERT_TRUE(story.IsPlaying());
    EXPECT_EQ(story.GetStoryName(), "ending");
    EXPECT_EQ(PageText(), "STORY_ENDING");
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("story");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsVisible()) << "the story panel shows the pages";
    // The first page turns by itself to the second.
    for (int i = 0; i < 900 && PageText() != "STORY_ENDING_DAWN"; ++i) Frame();
    EXPECT_EQ(PageText(), "STORY_ENDING_DAWN");
    EXPECT_TRUE(InState(pz2::PZ2EndSceneState::kName)) << "the scene waits for its last page";
    // The last page ends the story, and the credits follow.
    ASSERT_NO_FATAL_FAILURE(RunUntil("credits", 1200));
    EXPECT_FALSE(story.IsPlaying()) << "leaving the end scene stops the story";
    ui::UIWidget* back = nullptr;
    for (size_t i = 0; !back && i < ui::UIManager::Instance().GetPanelCount(); ++i)
      if (ui::UIManager::Instance().GetPanel(i)->IsVisible())
        back = ui::UIManager::Instance().GetPanel(i)->FindChild("ReturnWidget");
    ASSERT_NE(back, nullptr) << "the credits show their return button";
    Click(back->GetPosition().x + back->GetSize().x * 0.5f, back->GetPosition().y + back->GetSize().y * 0.5f);
    ASSERT_NO_FATAL_FAILURE(RunUntil("main_menu", 600));
    EXPECT_EQ(Log().find("Starting endscene from non-HOM-based state!!"), std::string::npos);
  });
}

TEST_F(EndScenePlay, FromTheMenuTheEndSceneComesThroughTheFadeWithAWarning) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    pz2::PZ2StartEndScene("ending");
    ASSERT_NO_FATAL_FAILURE(RunUntil(pz2::PZ2EndSceneState::kName, 600));
    EXPECT_EQ(hom::HOMStory::Instance().GetStoryName(), "ending");
    const std::string log = Log();
    const size_t first = log.find("Starting endscene from non-HOM-based state!!");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find("Starting endscene from non-HOM-based state!!", first + 1), std::string::npos) << "warned once";
    // The player's "Next" turns the first page to the second, which then
    // shows for its own time: one click is one page.
    hom::HOMStory& story = hom::HOMStory::Instance();
    EXPECT_EQ(PageText(), "STORY_ENDING");
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("story");
    ui::UIWidget* next = panel ? panel->FindChild("btn_right") : nullptr;
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(next->IsVisibleInTree()) << "the page offers its next button";
    Frames(60);
    Click(next->GetPosition().x + next->GetSize().x * 0.5f, next->GetPosition().y + next->GetSize().y * 0.5f);
    EXPECT_EQ(PageText(), "STORY_ENDING_DAWN") << "one click, the next page";
    Frames(60);
    EXPECT_EQ(PageText(), "STORY_ENDING_DAWN") << "a second after the click the second page still shows";
    EXPECT_TRUE(story.IsPlaying());
    EXPECT_TRUE(InState(pz2::PZ2EndSceneState::kName));
  });
}

}  // namespace
