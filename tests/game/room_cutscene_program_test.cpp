// The keeper's greeting as a player meets it: the first entry into the hall
// runs the hall's first-entry list, whose START_CUTSCENE adds a cutscene
// item over the whole room; it plays through (the keeper walks in, talks,
// the glow fades, he walks out), his greeting's frame runs the hall's
// greeting list, and the scene ends.

#include "cutscene/cutscene_biped.h"
#include "game/played_game.h"
#include "game/states/pz2_game_state.h"
#include "hom/core/hom_game_rms.h"
#include "hom/play/item/hom_item_cutscene.h"
#include "hom/play/room/hom_room.h"

namespace {

using played_game::PlayedGame;

const std::filesystem::path kGreetingGoldenFolder = std::filesystem::path(PZ_TEST_SOURCE) / "game/golden";

class RoomCutscenePlay : public PlayedGame {
 protected:
  void ClickPlay() {
    for (int i = 0; i < 600 && !Settled("main_menu"); ++i) Frame();
    ui::UIWidget* menu = ui::UIManager::Instance().FindPanel("main_menu");
    ui::UIWidget* play = menu ? menu->FindChild("PLAY_GAME") : nullptr;
    ASSERT_NE(play, nullptr);
    Click(play->GetPosition().x + play->GetSize().x * 0.5f, play->GetPosition().y + play->GetSize().y * 0.5f);
    // The new game's difficulty: the profile's, and the reminder closed.
    for (int i = 0; i < 60 && !Shown("difficulty") && !InState(pz2::PZ2GameState::kName); ++i) Frame();
    if (Shown("difficulty")) {
      ASSERT_NO_FATAL_FAILURE(ChooseDifficulty());
    }
    for (int i = 0; i < 1200 && !InState(pz2::PZ2GameState::kName); ++i) Frame();
    ASSERT_TRUE(InState(pz2::PZ2GameState::kName)) << Log();
    SkipStory();
  }
  static hom::HOMItemCutscene* Playing(hom::HOMRoom* room) {
    for (hom::HOMItem* item : room->GetItems().items)
      if (auto* scene = dynamic_cast<hom::HOMItemCutscene*>(item)) return scene;
    return nullptr;
  }
};

TEST_F(RoomCutscenePlay, TheFirstEntryIntoTheHallPlaysTheKeepersGreetingToItsEnd) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    hom::HOMRoom* hall = state->GetRoom();
    ASSERT_NE(hall, nullptr);
    hom::HOMItemCutscene* greeting = Playing(hall);
    ASSERT_NE(greeting, nullptr) << Log();
    EXPECT_EQ(greeting->Name, "hall_arrival");
    EXPECT_EQ(greeting->Layer, -2) << "in front of the whole room";
    EXPECT_NEAR(greeting->Size.x, 1.0f, 1e-3f);
    EXPECT_FALSE(greeting->SavesState);
    cutscene::Cutscene& scene = greeting->cutscene;
    ASSERT_EQ(scene.actors.size(), 2u) << Log();
    cutscene::Cutscene::Actor* keeper = scene.FindActor("keeper");
    ASSERT_NE(keeper, nullptr);
    auto* biped = static_cast<cutscene::CutsceneBiped*>(keeper->element);
    // The pointer rests at the right, out of the picture taken below.
    PointAt(0.95f, 0.5f, true);
    // He walks in, then stands and talks with his mouth bone.
    int frames = 0;
    for (; frames < 900 && !scene.HasEvent("greeting"); ++frames) Frame();
    ASSERT_TRUE(scene.HasEvent("greeting")) << Log();
    // The greeting's frame ran the hall's list.
    ASSERT_NE(HOMGameRMS::Instance(), nullptr);
    EXPECT_TRUE(HOMGameRMS::Instance()->TestKeywords("keeper_greeted", false, nullptr)) << Log();
    EXPECT_NEAR(keeper->element->pos.x, 430.0f / 1366.0f, 0.03f);
    EXPECT_EQ(biped->biped->GetAnimationName(), "keeper_talk");
    ASSERT_NE(biped->lipBone, nullptr);
    Frames(5);
    EXPECT_EQ(biped->lipBone->sprite.name, "keeper_mouth1") << "silent, the mouth is closed";
    EXPECT_TRUE(scene.FindActor("glow")->started);
    // Half-way: the keeper stands by the rug, talking, the glow by the door;
    // the part of the screen around them against its golden picture (the
    // pointer rests on the right, outside it).
    const gfx_test::Picture screen = Shot();
    ASSERT_EQ(screen.size(), static_cast<size_t>(width_) * height_);
    EXPECT_TRUE(gfx_test::CropMatchesGolden(screen, static_cast<uint32_t>(width_), 120, 90, 240, 294,
                                            kGreetingGoldenFolder / "hall_greeting.png", 16, 60));
    // The glow goes, he walks out, and the scene is over.
    for (; frames < 1800 && !scene.finished; ++frames) Frame();
    EXPECT_TRUE(scene.finished) << "the greeting ended";
    EXPECT_FALSE(Log().find("Unable to load cutscene data") != std::string::npos);
  });
}

}  // namespace
