// The keeper's greeting as a player meets it: the first entry into the hall
// starts the hall's first-entry cutscene over the room, which plays through
// (the keeper walks in, talks, the glow fades, he walks out) and ends.

#include "cutscene/cutscene_biped.h"
#include "game/played_game.h"
#include "game/pz2_game_state.h"
#include "game/pz2_room_cutscene.h"
#include "hom/play/room/hom_room.h"

namespace {

using played_game::PlayedGame;

class RoomCutscenePlay : public PlayedGame {
 protected:
  void ClickPlay() {
    for (int i = 0; i < 600 && !Settled("MainMenu"); ++i) Frame();
    ui::UIWidget* menu = ui::UIManager::Instance().FindPanel("main_menu");
    ui::UIWidget* play = menu ? menu->FindChild("PLAY_GAME") : nullptr;
    ASSERT_NE(play, nullptr);
    Click(play->GetPosition().x + play->GetSize().x * 0.5f, play->GetPosition().y + play->GetSize().y * 0.5f);
    for (int i = 0; i < 1200 && !InState(pz2::PZ2GameState::kName); ++i) Frame();
    ASSERT_TRUE(InState(pz2::PZ2GameState::kName)) << Log();
  }
  static pz2::PZ2RoomCutscene* Playing(hom::HOMRoom* room) {
    for (hom::HOMRoomFX* effect : room->GetRoomEffects())
      if (auto* scene = dynamic_cast<pz2::PZ2RoomCutscene*>(effect)) return scene;
    return nullptr;
  }
};

TEST_F(RoomCutscenePlay, TheFirstEntryIntoTheHallPlaysTheKeepersGreetingToItsEnd) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    EXPECT_EQ(pz2::FirstEntryCutscenes("hall"), std::vector<std::string>{"hall_arrival"});
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    hom::HOMRoom* hall = state->GetRoom();
    ASSERT_NE(hall, nullptr);
    pz2::PZ2RoomCutscene* greeting = Playing(hall);
    ASSERT_NE(greeting, nullptr) << Log();
    cutscene::Cutscene& scene = greeting->GetScene();
    ASSERT_EQ(scene.actors.size(), 2u) << Log();
    cutscene::Cutscene::Actor* keeper = scene.FindActor("keeper");
    ASSERT_NE(keeper, nullptr);
    auto* biped = static_cast<cutscene::CutsceneBiped*>(keeper->element);
    // He walks in, then stands and talks with his mouth bone.
    int frames = 0;
    for (; frames < 600 && !scene.HasEvent("greeting"); ++frames) Frame();
    ASSERT_TRUE(scene.HasEvent("greeting")) << Log();
    EXPECT_NEAR(keeper->element->pos.x, 430.0f / 1366.0f, 0.03f);
    EXPECT_EQ(biped->biped->GetAnimationName(), "keeper_talk");
    ASSERT_NE(biped->lipBone, nullptr);
    Frames(5);
    EXPECT_EQ(biped->lipBone->sprite.name, "keeper_mouth1") << "silent, the mouth is closed";
    EXPECT_TRUE(scene.FindActor("glow")->started);
    // The glow goes, he walks out, the scene ends and leaves the room.
    for (; frames < 1500 && Playing(hall); ++frames) Frame();
    EXPECT_EQ(Playing(hall), nullptr) << "the greeting ended";
    EXPECT_FALSE(Log().find("Unable to load cutscene data") != std::string::npos);
  });
}

}  // namespace
