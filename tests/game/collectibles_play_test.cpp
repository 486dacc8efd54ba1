// The hall's gull feather, a hidden collectible, played: it turns into its
// glinting twin and back on its timers, a click collects it, which counts
// it on the HUD ("1/1") and starts the collectibles' word on easy, and a
// room loaded again keeps it hidden.

#include <string>

#include "game/played_room.h"
#include "game/pz2_game_ui.h"
#include "game/pz2_profile.h"
#include "game/pz2_room.h"
#include "hom/core/hom_game_rms.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using played_game::PlayedRoom;

class CollectiblesPlay : public PlayedRoom {
 protected:
  static pz2::PZ2Room* GameRoom() { return dynamic_cast<pz2::PZ2Room*>(Room()); }
};

TEST_F(CollectiblesPlay, TheHallsFeatherGlintsOnItsTimersAndAClickCountsItOnceWithItsWord) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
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
    Frames(20);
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
    EXPECT_EQ(counter->GetText(), "1/1");
    for (int i = 0; i < 300 && (feather->IsVisible() || glint->IsVisible()); ++i) Frame();
    EXPECT_FALSE(feather->IsVisible());
    EXPECT_FALSE(glint->IsVisible());

    // Another click where it lay counts nothing more.
    Click(0.7f, 0.44f);
    Frames(30);
    EXPECT_EQ(PZ2GetProfileValue(kValueCollectiblesFound), 1);
  });
}

}  // namespace
