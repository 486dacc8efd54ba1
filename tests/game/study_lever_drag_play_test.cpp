// The study's wall lever as a player meets it, through the drag session
// that serves its item state: a quick click on its handle leaves it where it
// is; a press held still past half a second picks it up without any
// movement, and carried round from there it turns to its stop and opens the
// wall compartment when let go.

#include <cmath>

#include "game/played_room.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/minigame/hom_drag_session.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/state/hom_game_state.h"

namespace {

using played_game::PlayedRoom;

class StudyLeverDragPlay : public PlayedRoom {
 protected:
  // The room answers the player: no scene, transition or lock in the way.
  static bool TakesClicks() {
    HOMGameState* state = HOMGameState::Current();
    HOMInteractionManager& locks = HOMInteractionManager::Instance();
    return state && Room() && !Room()->IsLoading() && !state->IsTransitionBusy() && !state->IsInteractionBlocked() &&
           !state->IsInputBlocked() && !locks.IsLocked(1) && !locks.IsLocked(7) && !played_game::IsPlayingScene(Room());
  }
  static std::string StateOf(hom::HOMItem* item) {
    return item && item->State ? item->State->GetStateName() : std::string("(no state)");
  }
  static bool HasKeyword(const char* name) {
    return HOMGameRMS::Instance() && HOMGameRMS::Instance()->TestKeywords(name, false, nullptr);
  }
};

TEST_F(StudyLeverDragPlay, AQuickClickLeavesTheLeverAndAPressHeldStillPicksItUp) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    for (int i = 0; i < 1800 && !TakesClicks(); ++i) Frame();
    ASSERT_TRUE(TakesClicks()) << Log();

    hom::HOMItem* lever = Room()->FindItem("study_lever");
    hom::HOMItem* compartment = Room()->FindItem("study_compartment");
    ASSERT_NE(lever, nullptr);
    ASSERT_NE(compartment, nullptr);
    ASSERT_NE(lever->State, nullptr);
    // The lever's item state drags through a session of the registry, which
    // follows rooms, items and panels from the content's registration on.
    EXPECT_NE(hom::DragSessionRegistry::Instance().Find(lever->State->dragSession), nullptr);
    EXPECT_TRUE(hom::DragSessionRegistry::Instance().IsSubscribed());
    EXPECT_NEAR(lever->Rotation, 30.0f, 0.01f);
    EXPECT_EQ(StateOf(compartment), "study_compartment_shut");
    // The handle 12 pixels of the 683 x 384 window from the centre, at the
    // lever's angle (0 up, counting toward the left).
    const math::Vec2 centre = lever->GetCenter(true);
    auto at = [&](float degrees) {
      const float r = degrees * 3.14159265f / 180.0f;
      return centre + math::Vec2(-std::sin(r) * 12.0f / 683.0f, -std::cos(r) * 12.0f / 384.0f);
    };
    const math::Vec2 grab = at(30.0f);

    // A quick click on the handle: a click, not a drag.
    MoveTo(grab.x, grab.y);
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(2);
    EXPECT_FALSE(lever->State->dragging);
    Button(SDL_MOUSEBUTTONUP);
    Frames(30);
    EXPECT_FALSE(lever->State->IsDragged());
    EXPECT_NEAR(lever->Rotation, 30.0f, 0.01f) << "a click does not turn it";
    EXPECT_EQ(StateOf(compartment), "study_compartment_shut");
    EXPECT_FALSE(HasKeyword("study_lever_turned"));

    // Pressed and held still: a third of a second is still a press; past
    // half a second the drag begins, without the pointer moving at all.
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(3);
    EXPECT_TRUE(lever->State->IsDragged()) << "the press holds the lever";
    Frames(17);
    EXPECT_FALSE(lever->State->dragging) << "0.33 s held: still a press";
    Frames(16);
    EXPECT_TRUE(lever->State->dragging) << "0.6 s held: the drag began by time";
    EXPECT_NEAR(lever->Rotation, 30.0f, 0.01f) << "held still, it has not turned";

    // Carried round from there, past its stop.
    for (float degrees = 45.0f; degrees <= 165.0f; degrees += 15.0f) {
      const math::Vec2 p = at(degrees);
      MoveTo(p.x, p.y);
    }
    EXPECT_TRUE(lever->State->dragging);
    EXPECT_NEAR(lever->Rotation, 120.0f, 0.01f) << "turned as far as it goes";
    Button(SDL_MOUSEBUTTONUP);
    Frames(3);
    EXPECT_FALSE(lever->State->IsDragged());
    EXPECT_NEAR(lever->Rotation, 120.0f, 0.01f) << "on its last step";
    for (int i = 0; i < 120 && StateOf(compartment) != "study_compartment_open"; ++i) Frame();
    EXPECT_EQ(StateOf(compartment), "study_compartment_open") << "letting go of the lever opens the compartment";
    EXPECT_TRUE(HasKeyword("study_lever_turned"));
  });
}

}  // namespace
