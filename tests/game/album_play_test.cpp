// The photo album on the hall's bookshelf, played as a player plays it with
// window events: a photo cut within its border put back together twice,
// then two pages whose pieces trade between them, then the spread, until
// the album is sorted.

#include <cstdlib>

#include <filesystem>
#include <string>

#include "core/random.h"
#include "game/played_minigame.h"
#include "gfx/golden_picture.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/swap/hom_minigame_swap.h"
#include "hom/minigame/swap/hom_minigame_swap_pictures.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/state/hom_game_state.h"

namespace {

using hom::HOMMinigameSwapBase;

class AlbumPlay : public played_game::PlayedMinigame {
 protected:
  void ToHall() { ASSERT_NO_FATAL_FAILURE(WalkInto("hall")); }
  hom::HOMMinigameSwapBase* UntilOpen(const char* name, const char* done) {
    return PlayedMinigame::UntilOpen<hom::HOMMinigameSwapBase>(name, done);
  }
  static hom::HOMMinigameSwapBase* Live(const char* name) { return PlayedMinigame::Live<hom::HOMMinigameSwapBase>(name); }
  static HOMMinigameSwapBase::SWAP_PIECE* InSlot(const HOMMinigameSwapBase& game, int32_t slot) {
    for (const auto& piece : game.pieces)
      if (piece->item && piece->currentSlot == slot) return piece.get();
    return nullptr;
  }
  // Each piece clicked, then the piece lying where it belongs, through
  // every round, until the stage is won.
  void Sort(const char* name, const char* done, int rounds) {
    for (int round = 0; round < rounds; ++round) {
      HOMMinigameSwapBase* game = UntilOpen(name, done);
      ASSERT_NE(game, nullptr) << name << " round " << round + 1;
      for (int i = 0; i < 120 && game->IsBusy(); ++i) Frame();
      if (round == 0) Keep(name);
      if (round == 0 && std::string(name) == "album_photos") {
        // The photo as cut, its border strips framing the jumbled pieces;
        // the draws are seeded, so the cut and its order are the same each
        // time.
        EXPECT_TRUE(gfx_test::CropMatchesGolden(Shot(), static_cast<uint32_t>(width_), 208, 124, 266, 136,
                                                played_game::kGoldenFolder / "album_photos.png", 16, 40));
      }
      EXPECT_FALSE(game->IsBoardSolved()) << name << " starts jumbled";
      const size_t count = game->pieces.size();
      for (size_t i = 0; i < count && (game = Live(name)) && game->pieces.size() == count; ++i) {
        HOMMinigameSwapBase::SWAP_PIECE* piece = game->pieces[i].get();
        if (!piece->item || piece->currentSlot == static_cast<int32_t>(i) || game->IsPieceCorrect(piece)) continue;
        HOMMinigameSwapBase::SWAP_PIECE* occupant = InSlot(*game, static_cast<int32_t>(i));
        ASSERT_NE(occupant, nullptr);
        hom::HOMItem* second = occupant->item;
        ASSERT_NO_FATAL_FAILURE(ClickItem(piece->item));
        ASSERT_NO_FATAL_FAILURE(ClickItem(second));
        for (int f = 0; f < 240 && (game = Live(name)) && game->IsBusy(); ++f) Frame();
      }
      // The round's pictures let go before the next round is laid.
      for (int f = 0; f < 120 && Live(name) && Live(name)->IsBoardSolved(); ++f) Frame();
    }
    for (int i = 0; i < 600 && !Holds(done); ++i) Frame();
    EXPECT_TRUE(Holds(done)) << name << "\n" << Log();
  }
};

TEST_F(AlbumPlay, PhotosPagesAndSpreadSortTheAlbum) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToHall());
    num::CRandom::Seed(90);
    ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("hall_album")));
    ASSERT_NO_FATAL_FAILURE(Sort("album_photos", "album_photos_done", 2));
    ASSERT_NO_FATAL_FAILURE(Sort("album_pages", "album_pages_done", 1));
    ASSERT_NO_FATAL_FAILURE(Sort("album_spread", "album_sorted", 1));
    for (int i = 0; i < 600 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << "the album closes once sorted";
  });
}

}  // namespace
