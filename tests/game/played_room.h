#pragma once
// A played game walked from room to room: the room in play, and a door
// used as a click on it uses it, until the next room is in play.

#include "game/played_game.h"
#include "game/states/pz2_game_state.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/state/hom_game_state.h"

namespace played_game {

class PlayedRoom : public PlayedGame {
 protected:
  static hom::HOMRoom* Room() {
    HOMGameState* state = HOMGameState::Current();
    return state ? state->GetRoom() : nullptr;
  }
  // The link item of the current room is used, as a click on it does, and
  // the game runs until the named room is in play. A door that asks first
  // (the stock yes/no box) is answered yes. Unless told not to, the walk
  // also waits for the transition into the new room to end.
  void Through(const char* link, const char* room, bool untilTransitionEnds = true) {
    hom::HOMRoom* here = Room();
    ASSERT_NE(here, nullptr);
    hom::HOMItem* item = here->FindItem(link);
    ASSERT_NE(item, nullptr) << link << " in " << here->GetName();
    item->Click(item->GetCenter(true));
    for (int i = 0; i < 300 && !(Room() && Room()->GetName() == room && !Room()->IsLoading()); ++i) {
      Frame();
      if (Room() == here && Shown("Yesno") && !gameflow::UIPopupManager::Instance().CountAnimating(true, nullptr)) {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("Yesno", "YesWidget"));
      }
    }
    ASSERT_NE(Room(), nullptr);
    ASSERT_EQ(Room()->GetName(), room) << Log();
    if (!untilTransitionEnds) return;
    // The new room takes the pointer once the transition into it is over.
    HOMGameState* state = HOMGameState::Current();
    for (int i = 0; i < 600 && state && (state->GetOutTransition() || state->GetInTransition()); ++i) Frame();
    Frames(5);
  }
};

}  // namespace played_game
