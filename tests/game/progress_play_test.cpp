// The chapter's progress as a player makes it: the key from the hall's rug
// unlocks the study door, the door swings open and the player goes through.
// On the way the chapter's three checkpoints are reached in order, and in
// the study the welcome trigger fires and plays its sequence: the desk fades
// in, then the instant step's conditions mark the welcome as done. The first
// step into the hall has earned the achievement "First Steps", whose toast
// holds nothing up and goes by itself.

#include "dialog/checkpoint.h"
#include "game/played_game.h"
#include "game/states/pz2_game_state.h"
#include "gameflow/achievements.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/action_data.h"
#include "hom/play/action/hom_action_sequence.h"
#include "hom/play/action/hom_action_trigger.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_checkpoint_manager.h"
#include "hom/progress/hom_inventory.h"

namespace progress_play_test {

using played_game::PlayedGame;

class ProgressPlay : public PlayedGame {
 protected:
  static math::Vec2 CentreOf(hom::HOMItem* item) { return item->Position + item->Size * 0.5f; }
  static bool Reached(const char* name) { return hom::HOMCheckpointManager::Instance().IsReached(name, false, false); }
  static bool Primed(const char* name) {
    for (const hom::ActionTriggerInfo* t : hom::ActionTriggerManager::Instance().GetList(0))
      if (t->name == name) return true;
    return false;
  }
};

TEST_F(ProgressPlay, TheHallKeyOpensTheStudyAndTheStudyWelcomesThePlayer) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    hom::HOMRoom* hall = state->GetRoom();
    ASSERT_NE(hall, nullptr);
    // The first step into the cottage has earned its achievement; its toast
    // shows over the hall without holding the game up, and goes by itself.
    auto* achievements = dynamic_cast<Achievements*>(app_->GetAchievements());
    ASSERT_NE(achievements, nullptr);
    EXPECT_TRUE(achievements->IsKeywordSet("entered_cottage"));
    EXPECT_TRUE(achievements->IsUnlocked("first_steps", 1)) << "First Steps";
    gameflow::UIPopup* toast = achievements->GetToastPopup();
    ASSERT_NE(toast, nullptr);
    for (int i = 0; i < 120 && !toast->IsShown(); ++i) Frame();
    EXPECT_TRUE(toast->IsShown());
    EXPECT_EQ(gameflow::UIPopupManager::Instance().CountOpen(), 0) << "a toast is no popup the game waits for";
    EXPECT_FALSE(state->IsInteractionBlocked());
    for (int i = 0; i < 1800 && (played_game::IsPlayingScene(hall) || toast->IsShown()); ++i) Frame();
    EXPECT_FALSE(toast->IsShown()) << "the toast went by itself";
    HOMGameRMS* store = HOMGameRMS::Instance();
    ASSERT_NE(store, nullptr);
    for (const char* name : {"key_found", "door_opened", "study_entered"}) EXPECT_FALSE(Reached(name)) << name;

    hom::HOMItem* key = hall->FindItem("key");
    hom::HOMItem* door = hall->FindItem("study_door");
    ASSERT_NE(key, nullptr);
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->State, nullptr);
    const math::Vec2 keyAt = CentreOf(key);
    Click(keyAt.x, keyAt.y);
    // The key's picture flies into its slot; it can be taken once it is there.
    for (int i = 0; i < 240 && Arriving("key"); ++i) Frame();
    ui::UIWidget* slot = ui::UIManager::Instance().FindPanel("game_screen");
    slot = slot ? slot->FindChild("inv_slot1") : nullptr;
    ASSERT_NE(slot, nullptr);
    Click(slot->GetPosition().x + slot->GetSize().x * 0.5f, slot->GetPosition().y + slot->GetSize().y * 0.5f);
    const math::Vec2 doorAt = CentreOf(door);
    Click(doorAt.x, doorAt.y);
    for (int i = 0; i < 240 && !(door->State->GetStateName() == "door_open" && Reached("door_opened")); ++i) Frame();
    EXPECT_EQ(door->State->GetStateName(), "door_open");
    EXPECT_TRUE(Reached("key_found")) << "a key has turned in a lock";
    EXPECT_TRUE(Reached("door_opened"));
    EXPECT_FALSE(Reached("study_entered"));
    EXPECT_TRUE(Primed("study_welcome")) << "the open door readies the welcome";
    EXPECT_FALSE(store->TestKeywords("study_welcomed", false, nullptr)) << "the welcome waits for the study";

    // Through the open door: what its click asks of the room (a click on
    // the open door does not yet lead through in this harness).
    Frames(30);
    hall->SetRequestedRoom("study");
    hom::HOMRoom* study = nullptr;
    for (int i = 0; i < 1200; ++i) {
      Frame();
      hom::HOMRoom* room = state->GetRoom();
      if (room && room->GetName() == "study" && !room->IsLoading()) {
        study = room;
        break;
      }
    }
    ASSERT_NE(study, nullptr) << "the open door leads into the study";
    hom::HOMItem* desk = study->FindItem("study_desk");
    ASSERT_NE(desk, nullptr);
    for (int i = 0; i < 600 && !store->TestKeywords("study_welcomed", false, nullptr); ++i) Frame();
    EXPECT_TRUE(Reached("study_entered"));
    EXPECT_TRUE(store->TestKeywords("study_welcomed", false, nullptr))
        << "the welcome's last step found the study checkpoint reached and the door open";
    EXPECT_TRUE(desk->IsVisible()) << "its first step faded the desk in";
    EXPECT_FALSE(Primed("study_welcome")) << "a trigger fires once";
    const std::vector<hom::HOMActionSequence*>* running = hom::ActionSequenceManager::Instance().RoomList(study);
    EXPECT_TRUE(running == nullptr || running->empty()) << "the finished sequence is gone";
    checkpoint::CheckpointInfo* next = hom::HOMCheckpointManager::Instance().GetCurrentCheckpoint();
    ASSERT_NE(next, nullptr) << "the chapter's road goes on past the study's door";
    EXPECT_EQ(next->Name, "desk_searched") << "the desk's search is the next step";
  });
}

}  // namespace progress_play_test
