// The shell box on the garden's cottage step, played as a player plays it
// with window events: its halves (each side's shells put in order by two
// clicks each, within their own side, and turned upright by the handle
// on the chosen shell), half done, the game closed and
// started again, the halves as they were left; then the sort (shells and
// stones dragged into their trays, the stones turned upright), the gems
// (each jewel and coin clicked into the place of its colour) and the chart
// (two squares changed over put back), until the box is sorted.

#include <unistd.h>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/played_minigame.h"
#include "gfx/golden_picture.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/anim/hom_item_anim_simple.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/swap/hom_minigame_swap.h"
#include "hom/minigame/swap/hom_minigame_swap_groups.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_manipulator.h"
#include "hom/play/room/hom_room.h"
#include "hom/state/hom_game_state.h"

namespace {

using hom::HOMMinigameSwapBase;

class ShellBoxPlay : public played_game::PlayedMinigame {
 protected:
  void ToGarden() { ASSERT_NO_FATAL_FAILURE(WalkInto("garden")); }
  // The piece dragged with the button held onto the other one.
  void Drag(const hom::HOMItem* item, const hom::HOMItem* onto) {
    const math::Vec2 from = CentreOf(item);
    const math::Vec2 to = CentreOf(onto);
    MoveTo(from.x, from.y);
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(3);
    for (int step = 1; step <= 10; ++step) {
      const float t = static_cast<float>(step) / 10.0f;
      MoveTo(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
      Frames(1);
    }
    Frames(10);
    Button(SDL_MOUSEBUTTONUP);
    Frames(5);
  }
  static HOMMinigameSwapBase::SWAP_PIECE* InSlot(const HOMMinigameSwapBase& game, int32_t slot) {
    for (const auto& piece : game.pieces)
      if (piece->item && piece->currentSlot == slot) return piece.get();
    return nullptr;
  }
  // The piece whose home is the index clicked, then the piece in its home.
  template <class Kind>
  void ClickHome(const char* name, size_t index) {
    Kind* game = Live<Kind>(name);
    ASSERT_NE(game, nullptr);
    HOMMinigameSwapBase::SWAP_PIECE* piece = game->pieces[index].get();
    if (piece->currentSlot == static_cast<int32_t>(index)) return;
    HOMMinigameSwapBase::SWAP_PIECE* occupant = InSlot(*game, static_cast<int32_t>(index));
    ASSERT_NE(occupant, nullptr);
    hom::HOMItem* second = occupant->item;
    ASSERT_NO_FATAL_FAILURE(ClickItem(piece->item));
    ASSERT_NO_FATAL_FAILURE(ClickItem(second));
    for (int i = 0; i < 120 && (game = Live<Kind>(name)) && game->IsBusy(); ++i) Frame();
    if ((game = Live<Kind>(name))) {
      EXPECT_EQ(piece->currentSlot, static_cast<int32_t>(index)) << Log();
    }
  }
  // The piece at the index turned upright as a player turns it: chosen by
  // a click, then its turn handle clicked once for each quarter.
  template <class Kind>
  void Upright(const char* name, size_t index) {
    Kind* game = Live<Kind>(name);
    ASSERT_NE(game, nullptr);
    HOMMinigameSwapBase::SWAP_PIECE* piece = game->pieces[index].get();
    for (int turn = 0; turn < 4 && (game = Live<Kind>(name)) && piece->rotation != 0; ++turn) {
      if (game->selected != piece) {
        ASSERT_NO_FATAL_FAILURE(ClickItem(piece->item));
      }
      game = Live<Kind>(name);
      ASSERT_NE(game, nullptr);
      ASSERT_EQ(game->selected, piece);
      hom::HOMItemManipulator* handle = game->rotator;
      ASSERT_NE(handle, nullptr) << "the shells turn by a handle";
      for (int i = 0; i < 60 && !(handle->IsVisible() && handle->target == piece->item); ++i) Frame();
      ASSERT_TRUE(handle->IsVisible()) << "the handle shows on the chosen shell";
      const int32_t before = piece->rotation;
      ASSERT_NO_FATAL_FAILURE(ClickItem(handle));
      for (int i = 0; i < 120 && (game = Live<Kind>(name)) && game->IsBusy(); ++i) Frame();
      EXPECT_EQ(piece->rotation, (before + 1) % game->rotateSteps) << "one click, one quarter";
    }
    EXPECT_EQ(piece->rotation, 0) << index;
  }
  void Leave() {
    Click(0.03f, 0.05f, {.before = 2, .after = 0});
    for (int i = 0; i < 600 && Shown(); ++i) Frame();
    ASSERT_EQ(Shown(), nullptr) << Log();
  }
};

TEST_F(ShellBoxPlay, HalvesLeftHalfDoneComeBackAndTheSortAndGemsSortTheBox) {
  // Each play runs in a process of its own: the board as left goes through
  // a file.
  const std::string board = ::testing::TempDir() + "shell_halves_board_" + std::to_string(getpid()) + ".txt";
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToGarden());
    ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("shell_box")));
    auto* halves = UntilOpen<hom::HOMMinigamePartSwap>("shell_halves", "shell_halves_done");
    ASSERT_NE(halves, nullptr);
    ASSERT_EQ(halves->pieces.size(), 8u);
    EXPECT_FALSE(halves->IsBoardSolved()) << "the shells are jumbled";
    for (const auto& piece : halves->pieces)
      EXPECT_EQ(piece->currentSlot / 4, halves->IndexOfPiece(piece.get()) / 4) << "each side keeps its shells";
    Keep("shell_halves_jumbled");
    // The left side put in order.
    for (size_t i = 0; i < 4; ++i) {
      ASSERT_NO_FATAL_FAILURE(ClickHome<hom::HOMMinigamePartSwap>("shell_halves", i));
      ASSERT_NO_FATAL_FAILURE(Upright<hom::HOMMinigamePartSwap>("shell_halves", i));
    }
    halves = Live<hom::HOMMinigamePartSwap>("shell_halves");
    ASSERT_NE(halves, nullptr);
    std::ofstream out(board);
    for (const auto& piece : halves->pieces) out << piece->currentSlot << '\n';
    out.close();
    EXPECT_FALSE(Holds("shell_halves_done"));
    ASSERT_NO_FATAL_FAILURE(Leave());
  });
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToGarden());
    ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("shell_box")));
    auto* halves = UntilOpen<hom::HOMMinigamePartSwap>("shell_halves", "shell_halves_done");
    ASSERT_NE(halves, nullptr);
    std::vector<int32_t> slots;
    std::ifstream in(board);
    for (int32_t slot = 0; in >> slot;) slots.push_back(slot);
    std::vector<int32_t> now;
    for (const auto& piece : halves->pieces) now.push_back(piece->currentSlot);
    EXPECT_EQ(now, slots) << "the shells lie as they were left";
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(halves->IsPieceCorrect(halves->pieces[i].get())) << i;
    for (size_t i = 4; i < 8 && Live<hom::HOMMinigamePartSwap>("shell_halves"); ++i) {
      ASSERT_NO_FATAL_FAILURE(ClickHome<hom::HOMMinigamePartSwap>("shell_halves", i));
      if (Live<hom::HOMMinigamePartSwap>("shell_halves")) {
        ASSERT_NO_FATAL_FAILURE(Upright<hom::HOMMinigamePartSwap>("shell_halves", i));
      }
    }

    // The sort: a shell in the stones' tray dragged onto a stone in the
    // shells' tray, then each stone turned upright.
    auto* sorts = UntilOpen<hom::HOMMinigameGroupSwap>("shell_sorts", "shell_sorts_done");
    EXPECT_TRUE(Holds("shell_halves_done"));
    ASSERT_NE(sorts, nullptr);
    ASSERT_EQ(sorts->pieces.size(), 6u);
    Keep("shell_sorts_jumbled");
    const auto misplaced = [&](bool shell) -> HOMMinigameSwapBase::SWAP_PIECE* {
      for (size_t i = 0; i < 6; ++i) {
        HOMMinigameSwapBase::SWAP_PIECE* piece = sorts->pieces[i].get();
        if ((i < 3) == shell && (piece->currentSlot < 3) != shell) return piece;
      }
      return nullptr;
    };
    for (int round = 0; round < 6 && (sorts = Live<hom::HOMMinigameGroupSwap>("shell_sorts")); ++round) {
      HOMMinigameSwapBase::SWAP_PIECE* shell = misplaced(true);
      HOMMinigameSwapBase::SWAP_PIECE* stone = misplaced(false);
      if (!shell) break;
      ASSERT_NE(stone, nullptr);
      const math::Vec2 shellWas = shell->item->GetWorldPosition(true);
      const math::Vec2 stoneWas = stone->item->GetWorldPosition(true);
      ASSERT_NO_FATAL_FAILURE(Drag(shell->item, stone->item));
      if (round == 0 && (sorts = Live<hom::HOMMinigameGroupSwap>("shell_sorts"))) {
        // The dropped pair trades places at once and leaves the pictures of
        // where the two were, fading out over half a second.
        auto* fade = dynamic_cast<hom::HOMMinigameItemAnimFadeSwap*>(sorts->GetItemAnim());
        ASSERT_NE(fade, nullptr) << "the sort's fadeswap_f";
        ASSERT_EQ(fade->records.size(), 1u) << "the drop left its ghosts\n" << Log();
        EXPECT_NEAR(fade->duration, 0.5f, 1e-4f);
        const auto& ghosts = *fade->records[0];
        const auto near = [](const math::Vec2& a, const math::Vec2& b) { return (a - b).Length() < 1e-3f; };
        EXPECT_TRUE(near(shell->item->GetWorldPosition(true), stoneWas)) << "the shell in the stone's place already";
        EXPECT_TRUE(near(stone->item->GetWorldPosition(true), shellWas)) << "the stone in the shell's place already";
        const math::Vec2 shellGhost = ghosts.itemA == shell->item ? ghosts.ghostPosA : ghosts.ghostPosB;
        const math::Vec2 stoneGhost = ghosts.itemA == stone->item ? ghosts.ghostPosA : ghosts.ghostPosB;
        EXPECT_TRUE(near(shellGhost, shellWas)) << "the shell's picture stays where it was";
        EXPECT_TRUE(near(stoneGhost, stoneWas)) << "the stone's picture stays where it was";
        for (const float at : {0.25f, 0.75f}) {
          SCOPED_TRACE(at);
          for (int i = 0; i < 60 && !fade->records.empty() && fade->records[0]->timer.GetProgress() < at; ++i) Frame();
          ASSERT_EQ(fade->records.size(), 1u) << "still fading";
          if (at < 0.5f) Keep("shell_sorts_ghosts");
          const float progress = fade->records[0]->timer.GetProgress();
          EXPECT_LT(progress, at + 0.1f);
          // The alpha the last drawn frame gave both ghosts.
          EXPECT_NEAR(math::ColorAlpha(fade->records[0]->spriteA.colour), 1.0f - progress, 0.05f);
          EXPECT_NEAR(math::ColorAlpha(fade->records[0]->spriteB.colour), 1.0f - progress, 0.05f);
          EXPECT_TRUE(fade->records[0]->spriteA.HasImage() && fade->records[0]->spriteB.HasImage());
          EXPECT_TRUE(sorts->IsItemBusy(shell->item, 1)) << "no drag while the ghosts fade";
        }
      }
      for (int i = 0; i < 120 && (sorts = Live<hom::HOMMinigameGroupSwap>("shell_sorts")) && sorts->IsBusy(); ++i)
        Frame();
    }
    if ((sorts = Live<hom::HOMMinigameGroupSwap>("shell_sorts"))) {
      EXPECT_EQ(misplaced(true), nullptr) << "every shell dragged into the shells' tray";
    }
    for (size_t i = 3; i < 6 && (sorts = Live<hom::HOMMinigameGroupSwap>("shell_sorts")); ++i) {
      HOMMinigameSwapBase::SWAP_PIECE* stone = sorts->pieces[i].get();
      for (int n = 0; n < 4 && stone->rotation != 0 && Live<hom::HOMMinigameGroupSwap>("shell_sorts"); ++n) {
        const math::Vec2 at = CentreOf(stone->item);
        Click(at, {.after = 3});
      }
    }

    // The gems: each clicked, then the piece in its place.
    auto* gems = UntilOpen<hom::HOMMinigameSpriteSwap>("shell_gems", "shell_gems_done");
    EXPECT_TRUE(Holds("shell_sorts_done")) << Log();
    ASSERT_NE(gems, nullptr);
    ASSERT_EQ(gems->pieces.size(), 4u);
    EXPECT_FALSE(gems->IsBoardSolved());
    EXPECT_EQ(gems->GetRoom()->FindItem("gem_red")->Image, "gem_blue") << "the red gem lies in the blue one's place";
    Keep("shell_gems_jumbled");
    for (size_t i = 0; i < 4 && Live<hom::HOMMinigameSpriteSwap>("shell_gems"); ++i)
      ASSERT_NO_FATAL_FAILURE(ClickHome<hom::HOMMinigameSpriteSwap>("shell_gems", i));
    for (int i = 0; i < 600 && !Holds("shell_gems_done"); ++i) Frame();
    EXPECT_TRUE(Holds("shell_gems_done")) << Log();
    EXPECT_FALSE(Holds("shells_sorted")) << "the chart is still to come";

    // The chart: its first and last squares come out changed over; the
    // first clicked, then the square lying in its place.
    auto* chart = UntilOpen<hom::HOMMinigameInitSwap>("shell_chart", "shells_sorted");
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->pieces.size(), 4u);
    EXPECT_FALSE(chart->IsBoardSolved());
    EXPECT_EQ(chart->pieces[0]->currentSlot, 3);
    EXPECT_EQ(chart->pieces[1]->currentSlot, 1);
    EXPECT_EQ(chart->pieces[2]->currentSlot, 2);
    EXPECT_EQ(chart->pieces[3]->currentSlot, 0);
    Keep("shell_chart_jumbled");
    ASSERT_NO_FATAL_FAILURE(ClickHome<hom::HOMMinigameInitSwap>("shell_chart", 0));
    for (int i = 0; i < 600 && !Holds("shells_sorted"); ++i) Frame();
    EXPECT_TRUE(Holds("shells_sorted")) << Log();
    for (int i = 0; i < 600 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << "the box closes once sorted";
  });
}

}  // namespace
