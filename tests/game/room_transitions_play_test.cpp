// The transitions between the sample game's rooms in the real game: each of
// the six ways between the hall, the study and the garden plays the kind its
// row of the transitions table names, is still under way half-way through
// its new room's half (a kind that could not take its pictures ends at
// once), and leaves the player in the new room.

#include <string>

#include "app/console.h"
#include "core/random.h"
#include "game/played_game.h"
#include "gameflow/transition.h"
#include "gfx/golden_picture.h"
#include "hom/play/room/hom_room.h"
#include "hom/state/hom_game_state.h"
#include "res/game_rms.h"

namespace room_transitions_play_test {

using played_game::kGoldenFolder;
using played_game::PlayedGame;

class RoomTransitionsPlay : public PlayedGame {
 protected:
  // The game screen with the hall in play and its greeting over. The
  // player is a cheat profile (named with config.ini's access code), who
  // walks with the console.
  HOMGameState* EnterHall() {
    Start(683, 384);
    if (!app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", "")) return nullptr;
    ClickPlay();
    HOMGameState* state = HOMGameState::Current();
    if (!state || !state->GetRoom()) return nullptr;
    for (int i = 0; i < 1800 && (state->GetInputBlock() != 0 || !state->GetRoom()->GetRoomEffects().empty()); ++i)
      Frame();
    return state;
  }
  static bool Running(HOMGameState* state) { return state->GetOutTransition() || state->GetInTransition(); }
};

TEST_F(RoomTransitionsPlay, EachWayBetweenTheRoomsPlaysItsKind) {
  Play([&] {
    HOMGameState* state = EnterHall();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->GetRoom()->GetName(), "hall");
    struct Way {
      const char* to;
      const char* kind;
    };
    // A walk that takes each of the six ways once (the hall to the study
    // twice, to reach the study's way to the garden).
    const Way walk[] = {{"study", "crossfade"}, {"hall", "book_reverse"}, {"garden", "natural_panr"}, {"hall", "swirl"},
                        {"study", "crossfade"}, {"garden", "blackout"},   {"study", "fadescalein"}};
    std::string from = "hall";
    for (const Way& way : walk) {
      SCOPED_TRACE(from + " to " + way.to);
      // The rooms' sparks draw from the process-wide generator: a known
      // seed makes the pictures repeatable.
      num::Random::Global().Seed(20261218);
      console::Console::Instance().Execute(std::string(":room ") + way.to);
      for (int i = 0; i < 120 && !Running(state); ++i) Frame();
      ASSERT_TRUE(Running(state)) << "a transition starts";
      if (gameflow::GameTransition* out = state->GetOutTransition()) EXPECT_EQ(out->kindName, way.kind);
      // The old room's half runs out (a kind may skip it); the new room is
      // in under the other half.
      for (int i = 0; i < 600 && state->GetOutTransition(); ++i) Frame();
      gameflow::GameTransition* in = state->GetInTransition();
      ASSERT_NE(in, nullptr) << "the new room's half follows";
      EXPECT_EQ(in->kindName, way.kind);
      auto inNewRoom = [&] { return state->GetRoom() && state->GetRoom()->GetName() == way.to; };
      for (int i = 0; i < 120 && !inNewRoom() && state->GetInTransition() == in; ++i) Frame();
      EXPECT_TRUE(inNewRoom()) << "the new room is in under its half";
      // The garden swirls into the hall: its picture a quarter and three
      // quarters of the way. The frame that first passes the mark may lie a
      // little further on under load; a few hundred pixels then move along
      // the swirl's edges.
      const bool swirl = std::string(way.kind) == "swirl";
      for (const float at : {0.25f, 0.5f, 0.75f}) {
        for (int i = 0; i < 600 && state->GetInTransition() == in && in->GetRawProgress() < at; ++i) Frame();
        EXPECT_EQ(state->GetInTransition(), in) << "still under way at " << at;
        if (!swirl || at == 0.5f || state->GetInTransition() != in) continue;
        const gfx_test::Picture shot = Shot();
        ASSERT_EQ(shot.size(), static_cast<size_t>(width_) * height_);
        const std::string name = at < 0.5f ? "swirl_quarter.png" : "swirl_three_quarters.png";
        EXPECT_TRUE(gfx_test::CropMatchesGolden(shot, static_cast<uint32_t>(width_), 0, 0,
                                                static_cast<uint32_t>(width_), static_cast<uint32_t>(height_),
                                                kGoldenFolder / name, 16, 2000));
      }
      for (int i = 0; i < 900 && Running(state); ++i) Frame();
      ASSERT_FALSE(Running(state)) << "the transition ends";
      EXPECT_EQ(state->GetRoom()->GetName(), way.to);
      for (int i = 0; i < 600 && state->GetInputBlock() != 0; ++i) Frame();
      from = way.to;
    }
  });
}

}  // namespace room_transitions_play_test
