// The keeper's balance on the study's shelf, played as a player plays it
// with window events: its weights traded between the pans until they hang
// level, then the same under the needle, then the three pans each brought
// to its own load, then the lift, until the balance is level.

#include <cstdlib>

#include <filesystem>
#include <string>

#include "game/played_minigame.h"
#include "gfx/golden_picture.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/swap/hom_minigame_swap.h"
#include "hom/minigame/swap/hom_minigame_swap_scale.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/state/hom_game_state.h"

namespace {

using hom::HOMMinigameSwapBase;

class BalancePlay : public played_game::PlayedMinigame {
 protected:
  void ToStudy() { ASSERT_NO_FATAL_FAILURE(WalkInto("study")); }
  hom::HOMMinigameScaleSwap* UntilOpen(const char* name, const char* done) {
    return PlayedMinigame::UntilOpen<hom::HOMMinigameScaleSwap>(name, done);
  }
  static hom::HOMMinigameScaleSwap* Live(const char* name) {
    return PlayedMinigame::Live<hom::HOMMinigameScaleSwap>(name);
  }
  // Each weight traded into the pan it stands on at home (three places a
  // pan), by a click on it and one on a stranger in that pan, until the
  // stage is won.
  void Level(const char* name, const char* done) {
    hom::HOMMinigameScaleSwap* game = UntilOpen(name, done);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->IsBoardSolved()) << name << " starts out of balance";
    Keep(name);
    const auto pan = [](int32_t slot) { return slot / 3; };
    // A level stage stays a moment before the next one opens: no click is
    // given to it then, nor to the next one.
    for (int round = 0; round < 12 && (game = Live(name)) && !game->IsBoardSolved(); ++round) {
      HOMMinigameSwapBase::SWAP_PIECE* stray = nullptr;
      HOMMinigameSwapBase::SWAP_PIECE* other = nullptr;
      for (size_t i = 0; i < game->pieces.size() && !other; ++i) {
        HOMMinigameSwapBase::SWAP_PIECE* piece = game->pieces[i].get();
        if (!piece->item || pan(piece->currentSlot) == pan(static_cast<int32_t>(i))) continue;
        for (size_t j = 0; j < game->pieces.size(); ++j) {
          HOMMinigameSwapBase::SWAP_PIECE* there = game->pieces[j].get();
          if (there->item && pan(there->currentSlot) == pan(static_cast<int32_t>(i)) &&
              pan(static_cast<int32_t>(j)) != pan(static_cast<int32_t>(i))) {
            stray = piece;
            other = there;
            break;
          }
        }
      }
      // Every weight at home in its pan: the pans hang level.
      if (!other) break;
      hom::HOMItem* second = other->item;
      ASSERT_NO_FATAL_FAILURE(ClickItem(stray->item));
      ASSERT_EQ(Live(name), game) << name << " closed between the two clicks";
      ASSERT_NO_FATAL_FAILURE(ClickItem(second));
      for (int i = 0; i < 240 && (game = Live(name)) && game->IsBusy(); ++i) Frame();
    }
    for (int i = 0; i < 600 && !Holds(done); ++i) Frame();
    EXPECT_TRUE(Holds(done)) << name << "\n" << Log();
  }
};

TEST_F(BalancePlay, WeightsNeedlePansAndLiftLevelTheBalance) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToStudy());
    ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("study_balance")));
    ASSERT_NO_FATAL_FAILURE(Level("balance_weights", "balance_weights_done"));
    ASSERT_NO_FATAL_FAILURE(Level("balance_needle", "balance_needle_done"));
    ASSERT_NO_FATAL_FAILURE(Level("balance_pans", "balance_pans_done"));
    ASSERT_NO_FATAL_FAILURE(Level("balance_lift", "balance_level"));
    for (int i = 0; i < 600 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << "the balance closes once level";
  });
}

}  // namespace
