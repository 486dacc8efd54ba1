// The hall's door hint, an action-script function its OnEnter starts, as a
// player meets it: it waits for the key, and once the key is picked up it
// waits for the cabinet's drawer. Left while it waits, the hall keeps it in
// its saved state; back in the hall it waits at the same statement, also
// after the game was closed and started again.

#include "game/played_room.h"
#include "game/states/pz2_game_state.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_save_data.h"
#include "hom/play/script/hom_action_script.h"

namespace {

using played_game::PlayedRoom;

constexpr const char* kWaitForKey = "found[key] | keyword[door_unlocked]";
constexpr const char* kWaitForDrawer = "keyword[hall_drawer_open]";

class ScriptResumePlay : public PlayedRoom {
 protected:
  // The statement the hall's running door hint waits on; "none" without
  // one, "two" when more than one copy runs.
  static std::string HintWaitsOn() {
    hom::HOMRoom* room = Room();
    if (!room || room->GetName() != "hall") return "not in the hall";
    const hom::HOMActionScriptObj* hint = nullptr;
    for (const hom::HOMActionScriptObj* script : room->GetActionScripts()) {
      if (script->GetName() != "hall_door_hint") continue;
      if (hint) return "two";
      hint = script;
    }
    if (!hint) return "none";
    return hint->Current() ? hint->Current()->text : "at its end";
  }
};

TEST_F(ScriptResumePlay, TheHallsDoorHintWaitsForTheDrawerAcrossVisitsAndARestart) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    hom::HOMRoom* hall = Room();
    ASSERT_NE(hall, nullptr);
    ASSERT_EQ(hall->GetName(), "hall");
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(hall); ++i) Frame();
    EXPECT_EQ(HintWaitsOn(), kWaitForKey);

    hom::HOMItem* key = hall->FindItem("key");
    ASSERT_NE(key, nullptr);
    const math::Vec2 keyAt = key->Position + key->Size * 0.5f;
    Click(keyAt.x, keyAt.y);
    Frames(10);
    EXPECT_EQ(HintWaitsOn(), kWaitForDrawer) << "the key found, the door was hinted";

    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    const hom::HOMRoomSaveData::RoomSaveInfo* saved = hom::HOMRoomSaveData::Instance()->GetRoomInfo("hall", false);
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->actionScripts.size(), 1u) << "the hall keeps its running function";
    EXPECT_EQ(saved->actionScripts[0].Name, "hall_door_hint");

    ASSERT_NO_FATAL_FAILURE(Through("garden_door", "hall"));
    EXPECT_EQ(HintWaitsOn(), kWaitForDrawer) << "resumed at the same statement, and the new copy ended";
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
  });
  // The game closed in the garden and started again.
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(Room(), nullptr);
    if (Room()->GetName() != "hall") {
      ASSERT_NO_FATAL_FAILURE(Through("garden_door", "hall"));
    }
    EXPECT_EQ(HintWaitsOn(), kWaitForDrawer) << "resumed from the saved game";
  });
}

}  // namespace
