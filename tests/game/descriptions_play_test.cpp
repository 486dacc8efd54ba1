// What the objects say of themselves on the message line as the pointer
// rests on them, played with window events: the study door calls itself
// locked until the key has opened it and then says it stands open; the
// study's wall compartment says so once open; and the words leave the line
// with the pointer, onto an object with nothing to say (an exit, the
// barometer, a hook that takes no clicks) or onto the bare wall; a message a
// click put up keeps its time.

#include "core/strman.h"
#include "core/utf.h"
#include "game/played_room.h"
#include "game/play/pz2_room.h"
#include "hom/play/item/hom_item_state.h"
#include "ui/ui_manager.h"

namespace {

using played_game::PlayedRoom;

class DescriptionsPlay : public PlayedRoom {
 protected:
  static pz2::PZ2Room* GameRoom() { return dynamic_cast<pz2::PZ2Room*>(Room()); }
  // The pointer comes to rest on the item's centre.
  void Rest(const char* name) {
    hom::HOMItem* item = Room()->FindItem(name);
    ASSERT_NE(item, nullptr) << name;
    const math::Vec2 at = item->GetCenter(true);
    MoveTo(at.x, at.y);
    Frames(5);
  }
  // The pointer over nothing the room shows.
  void Away() {
    MoveTo(0.5f, 0.08f);
    Frames(5);
  }
  static std::string Line() {
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(pz2::PZ2Room::kMessagePanel);
    ui::UIWidget* line = panel ? panel->FindChild(pz2::PZ2Room::kMessageWidget) : nullptr;
    return line && line->IsVisible() ? line->GetText() : std::string();
  }
  static std::string Text(const char* key) { return util::ToUtf8(lang::StrMan::Instance().GetText(key, u"")); }
};

TEST_F(DescriptionsPlay, AnObjectSaysWhatThePlayerSeesAndOnlyWhileThePointerIsOnIt) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    pz2::PZ2Room* hall = GameRoom();
    ASSERT_NE(hall, nullptr);
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(hall); ++i) Frame();

    // Shut, the door says it is locked.
    ASSERT_NO_FATAL_FAILURE(Rest("study_door"));
    EXPECT_EQ(hall->GetMessage(), "ITEM_STUDY_DOOR");
    EXPECT_EQ(Line(), "The door to the study. Locked.");

    // An exit has nothing to say: the door's words leave the line at once.
    ASSERT_NO_FATAL_FAILURE(Rest("exit_to_garden"));
    EXPECT_EQ(hall->GetMessage(), "") << "the door's description lingers over the exit";
    EXPECT_EQ(Line(), "");

    // The key from the rug opens the door.
    hom::HOMItem* door = hall->FindItem("study_door");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->State, nullptr);
    Click(hall->FindItem("key")->GetCenter(true));
    // Its picture flies into the slot first.
    for (int i = 0; i < 240 && Arriving("key"); ++i) Frame();
    ui::UIWidget* slot = ui::UIManager::Instance().FindPanel("game_screen")->FindChild("inv_slot1");
    ASSERT_NE(slot, nullptr);
    Click(slot->GetPosition() + slot->GetSize() * 0.5f);
    Click(door->GetCenter(true));
    for (int i = 0; i < 240 && door->State->GetStateName() != "door_open"; ++i) Frame();
    ASSERT_EQ(door->State->GetStateName(), "door_open");
    Frames(90);

    // Open, it says so (once the word of the found key, which outranks a
    // description, has had its time).
    Away();
    for (int i = 0; i < 600 && !hall->GetMessage().empty(); ++i) Frame();
    ASSERT_NO_FATAL_FAILURE(Rest("study_door"));
    EXPECT_EQ(hall->GetMessage(), "ITEM_STUDY_DOOR_OPEN");
    EXPECT_EQ(Line(), Text("ITEM_STUDY_DOOR_OPEN"));
    EXPECT_EQ(Line(), "The door to the study stands open.");

    // Into the study: the compartment beside the lever, shut, then opened
    // by a turn of the lever.
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    pz2::PZ2Room* study = GameRoom();
    ASSERT_NE(study, nullptr);
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(study); ++i) Frame();
    ASSERT_NO_FATAL_FAILURE(Rest("study_compartment"));
    // Shut, it takes no click (only the lever opens it), and like the hook
    // and the barometer it says nothing.
    EXPECT_EQ(study->GetMessage(), "");
    hom::HOMItem* compartment = study->FindItem("study_compartment");
    ASSERT_NE(compartment->State, nullptr);
    study->RunActions("study_lever_turned", "", false);
    for (int i = 0; i < 240 && compartment->State->GetStateName() != "study_compartment_open"; ++i) Frame();
    ASSERT_EQ(compartment->State->GetStateName(), "study_compartment_open");
    Frames(60);
    Away();
    ASSERT_NO_FATAL_FAILURE(Rest("study_compartment"));
    EXPECT_EQ(study->GetMessage(), "ITEM_STUDY_COMPARTMENT_OPEN");
    EXPECT_EQ(Line(), "A compartment in the wall, open now.");

    // The barometer has nothing to say either.
    ASSERT_NO_FATAL_FAILURE(Rest("study_barometer"));
    EXPECT_EQ(study->GetMessage(), "") << "the compartment's description lingers over the barometer";
    EXPECT_EQ(Line(), "");

    // Nor has the hook over the window, which takes no clicks (as the
    // garden's bird), nor the bare wall.
    ASSERT_NO_FATAL_FAILURE(Rest("study_compartment"));
    ASSERT_EQ(study->GetMessage(), "ITEM_STUDY_COMPARTMENT_OPEN");
    ASSERT_NO_FATAL_FAILURE(Rest("study_hook_left"));
    EXPECT_EQ(study->GetMessage(), "") << "the description lingers over the hook";
    ASSERT_NO_FATAL_FAILURE(Rest("study_compartment"));
    ASSERT_EQ(study->GetMessage(), "ITEM_STUDY_COMPARTMENT_OPEN");
    Away();
    EXPECT_EQ(study->GetMessage(), "") << "the description lingers over the wall";
    // A message a click put up keeps its time.
    study->RunActions("SET_TOOLTIP[MSG_DOOR_LOCKED|3]", "", false);
    Frames(30);
    EXPECT_EQ(study->GetMessage(), "MSG_DOOR_LOCKED");
  });
}

}  // namespace
