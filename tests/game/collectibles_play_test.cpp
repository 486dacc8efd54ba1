// The hall's gull feather, a hidden collectible, played: it turns into its
// glinting twin and back on its timers, a click collects it, which counts
// it on the HUD ("1/3") and starts the collectibles' word on easy, and a
// room loaded again keeps it hidden.

#include <string>
#include <vector>

#include "app/game_application.h"
#include "core/script_constants.h"
#include "dialog/tutorial.h"
#include "dialog/tutorial_event.h"
#include "game/played_minigame.h"
#include "game/app/pz2_data.h"
#include "game/ui/pz2_game_ui.h"
#include "game/app/pz2_profile.h"
#include "game/play/pz2_room.h"
#include "gameflow/achievements.h"
#include "hom/core/hom_game_rms.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/progress/hom_tutorial.h"
#include "hom/state/hom_game_state.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

class CollectiblesPlay : public played_game::PlayedMinigame {
 protected:
  static pz2::PZ2Room* GameRoom() { return dynamic_cast<pz2::PZ2Room*>(Room()); }
  static Achievements* System() {
    GameApp* app = GameApp::Instance();
    return app ? dynamic_cast<Achievements*>(app->GetAchievements()) : nullptr;
  }
  static std::string Counter() {
    ui::UIWidget* counter = HudWidget("collectibles_counter");
    return counter ? counter->GetText() : std::string("(none)");
  }
  // The glints the room has set up for the difficulty it was entered on.
  static void ExpectGlints(const char* constant, bool on) {
    pz2::PZ2Room* room = GameRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->IsIdleSparkle(), on) << room->GetName();
    EXPECT_FLOAT_EQ(room->GetIdleCounter().start, script::GetConstantFloat(constant, 15.0f)) << room->GetName();
  }
  // What moves about the garden on its own, out of the pointer's way.
  static void StillTheGarden() {
    for (const char* name : {"butterflies", "butterflies_wander", "bird", "cat"})
      if (hom::HOMItem* item = Room()->FindItem(name)) item->SetVisible(false);
  }
};

TEST_F(CollectiblesPlay, TheHallsFeatherGlintsOnItsTimersAndAClickCountsItOnceWithItsWord) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    pz2::PZ2Room* hall = GameRoom();
    ASSERT_NE(hall, nullptr);
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(hall); ++i) Frame();
    hom::HOMItem* feather = hall->FindItem("gull_feather_hall");
    hom::HOMItem* glint = hall->FindItem("gull_feather_hall_glint");
    ASSERT_NE(feather, nullptr);
    ASSERT_NE(glint, nullptr);
    ASSERT_EQ(hall->GetMorphs().size(), 1u) << "the feather is still to be found";
    const pz2::PZ2Room::MorphRecord& morph = hall->GetMorphs().front();

    // The feather shows; within its five seconds its twin comes in, shows
    // for one second and gives way to the feather again.
    EXPECT_TRUE(feather->IsVisible());
    int frames = 0;
    for (; frames < 60 * 8 && !morph.showingMorph; ++frames) Frame();
    ASSERT_TRUE(morph.showingMorph) << "the twin comes within the feather's time";
    EXPECT_TRUE(glint->IsVisible());
    // The cross-fade over its quarter second, at a quarter and at three
    // quarters of it (a frame either way).
    Frames(4);
    EXPECT_NEAR(glint->Alpha, 4.0f / 15.0f, 1.0f / 15.0f);
    EXPECT_NEAR(feather->Alpha, 1.0f - 4.0f / 15.0f, 1.0f / 15.0f);
    Frames(7);
    EXPECT_NEAR(glint->Alpha, 11.0f / 15.0f, 1.0f / 15.0f);
    EXPECT_NEAR(feather->Alpha, 1.0f - 11.0f / 15.0f, 1.0f / 15.0f);
    EXPECT_TRUE(feather->IsVisible()) << "both show while they cross";
    Frames(9);
    EXPECT_FALSE(feather->IsVisible()) << "the feather goes once the 0.25 s fade is over";
    EXPECT_FLOAT_EQ(glint->Alpha, 1.0f);
    for (frames = 0; frames < 60 * 3 && morph.showingMorph; ++frames) Frame();
    EXPECT_FALSE(morph.showingMorph) << "the twin gives way after its second";
    EXPECT_LE(frames, 60) << "one second counted from the start of its fade";
    Frames(20);
    EXPECT_TRUE(feather->IsVisible());
    EXPECT_FALSE(glint->IsVisible());

    // A click on the feather collects it: the keyword, the count, the HUD's
    // counter and the word about collectibles on easy.
    ASSERT_EQ(PZ2GetProfileValue(kValueCollectiblesFound), 0);
    Click(feather->GetCenter(true).x, feather->GetCenter(true).y);
    Frames(30);
    EXPECT_TRUE(HOMGameRMS::Instance()->TestKeywords("feather_hall_found", false, hall));
    EXPECT_EQ(PZ2GetProfileValue(kValueCollectiblesFound), 1);
    EXPECT_EQ(PZ2GetProfileValue(kValueCollectibleTutorial), 1) << "the word is given once";
    ui::UIWidget* counter = ui::UIManager::Instance().FindPanel("game_screen")->FindChild("collectibles_counter");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetText(), "1/3") << "one of the cottage's three feathers";
    for (int i = 0; i < 300 && (feather->IsVisible() || glint->IsVisible()); ++i) Frame();
    EXPECT_FALSE(feather->IsVisible());
    EXPECT_FALSE(glint->IsVisible());

    // Another click where it lay counts nothing more.
    Click(0.7f, 0.44f);
    Frames(30);
    EXPECT_EQ(PZ2GetProfileValue(kValueCollectiblesFound), 1);
  });
}

// The garden's feather bursts where it lies and counts at once; the
// study's, clicked as its glinting twin and whose flight cannot start,
// still counts; the word about the
// feathers comes only on the two easier difficulties, once, and never
// after the tutorial was played out. Each room's glints follow the
// difficulty it is entered on, with none on hard.
TEST_F(CollectiblesPlay, AFeatherWithAnEffectOrAFailedFlightCountsAtOnceAndTheWordComesOnlyWhenDue) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(Room()); ++i) Frame();
    Achievements* achievements = System();
    ASSERT_NE(achievements, nullptr);
    const int32_t difficulty = PZ2GetProfileValue(kValueDifficulty);
    ASSERT_NO_FATAL_FAILURE(ExpectGlints(difficulty == 1 ? "GLINT_TIMER_MEDIUM" : difficulty == 2 ? "GLINT_TIMER_HARD"
                                                                                              : "GLINT_TIMER_EASY",
                                         difficulty < 2));
    // The word is left out here: the table below asks for it.
    PZ2SetProfileValue(kValueCollectibleTutorial, 1);

    // Hard: the garden has no glints; its feather stands still, with no twin.
    PZ2SetProfileValue(kValueDifficulty, 2);
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    ASSERT_NO_FATAL_FAILURE(ExpectGlints("GLINT_TIMER_HARD", false));
    StillTheGarden();
    pz2::PZ2Room* garden = GameRoom();
    hom::HOMItem* feather = garden->FindItem("gull_feather_garden");
    ASSERT_NE(feather, nullptr);
    ASSERT_EQ(garden->GetMorphs().size(), 1u);
    Frames(30);
    EXPECT_TRUE(feather->IsVisible());
    EXPECT_FLOAT_EQ(feather->Alpha, 1.0f) << "no twin: no fade";
    const int32_t before = achievements->GetCounter("Collectible_Count");
    ClickItem(feather);
    EXPECT_EQ(achievements->GetCounter("Collectible_Count"), before + 1) << "counted with the click, no flight";
    EXPECT_FALSE(hom::HOMItemTransitionManager::Instance().IsActiveFor(feather));
    EXPECT_TRUE(HOMGameRMS::Instance()->TestKeywords("feather_garden_found", false, nullptr));
    EXPECT_EQ(PZ2GetProfileValue(kValueCollectiblesFound), 1);
    EXPECT_EQ(Counter(), "1/3");
    EXPECT_TRUE(RunUntil([&] { return !feather->IsVisible(); }, 120)) << "its action hides it";

    // Medium: the study glints every half minute. Its feather's flight is
    // taken away: the count does not wait for it.
    PZ2SetProfileValue(kValueDifficulty, 1);
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    ASSERT_NO_FATAL_FAILURE(ExpectGlints("GLINT_TIMER_MEDIUM", true));
    pz2::PZ2Room* study = GameRoom();
    hom::HOMItem* quill = study->FindItem("gull_feather_study");
    hom::HOMItem* twin = study->FindItem("gull_feather_study_glint");
    ASSERT_NE(quill, nullptr);
    ASSERT_NE(twin, nullptr);
    // Its glinting twin is clicked: the twin collects the feather too.
    ASSERT_EQ(study->GetMorphs().size(), 1u);
    const pz2::PZ2Room::MorphRecord& morph = study->GetMorphs().front();
    ASSERT_TRUE(RunUntil([&] { return morph.showingMorph && twin->Alpha == 1.0f && !quill->IsVisible(); }, 60 * 7));
    hom::HOMTransitionFactory::Instance().Add(
        "collectible", [](hom::HOMItem*, hom::HOMRoom*) -> hom::HOMItemTransition* { return nullptr; },
        [](const hom::ItemInfo*, hom::HOMRoom*) -> hom::HOMItemTransition* { return nullptr; }, true);
    ClickItem(twin);
    EXPECT_TRUE(HOMGameRMS::Instance()->TestKeywords("feather_study_found", false, nullptr));
    EXPECT_EQ(achievements->GetCounter("Collectible_Count"), before + 2) << "counted although nothing flies";
    EXPECT_NE(Log().find("Failed to create collectible[INC_ACHIEV_COUNTER[Collectible_Count]] transition effect"),
              std::string::npos);
    EXPECT_EQ(Counter(), "2/3");
    EXPECT_TRUE(RunUntil([&] { return !quill->IsVisible() && !twin->IsVisible(); }, 60)) << "found: both go";

    // The word about the feathers, collected again and again by hand.
    const PZ2CollectibleInfo* record = PZ2CollectibleData::Instance()->Find("gull_feather_garden");
    ASSERT_NE(record, nullptr);
    HOMGameState* state = HOMGameState::Current();
    struct Case {
      const char* what;
      int32_t difficulty, given, completed;
      bool word;
    };
    const std::vector<Case> cases = {
        {"easy", 0, 0, 0, true},
        {"medium", 1, 0, 0, true},
        {"hard", 2, 0, 0, false},
        {"given before", 1, 1, 0, false},
        {"the tutorial played out", 0, 0, 1, false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      state->EndTutorial();
      PZ2SetProfileValue(kValueDifficulty, c.difficulty);
      PZ2SetProfileValue(kValueCollectibleTutorial, c.given);
      PZ2SetProfileValue(kValueTutorialStopped, c.completed);
      study->Collect(quill, record);
      Frame();
      EXPECT_EQ(PZ2GetProfileValue(kValueCollectibleTutorial), c.word ? 1 : c.given);
      hom::HOMTutorial* tutorial = state->GetTutorial();
      const tutorial::TutorialEvent* step = tutorial ? tutorial->GetCurrent() : nullptr;
      EXPECT_EQ(step && step->GetRecord() && step->GetRecord()->Name == "tutorial_collectible", c.word);
    }
    state->EndTutorial();
  });
}

}  // namespace
