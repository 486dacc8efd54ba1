// The garden canal's chain and the study's torn page, played as a player
// plays them with window events. The canal: its lock gates put back in
// order (a gate clicked trades places with its neighbour along a path its
// chosen lever frees), its tiled bed turned until no picture repeats along
// a row or a column, and its fountain's valves opened before the wheel is
// turned, each basin filling in turn, to "canal_flowing". The torn page:
// its four scraps dragged home from where they lie scattered.

#include <set>
#include <string>
#include <vector>

#include "core/path_util.h"
#include "core/random.h"
#include "game/played_minigame.h"
#include "game/minigames/pz2_minigame_combi_unique.h"
#include "game/minigames/pz2_minigame_combi_video.h"
#include "game/minigames/pz2_minigame_pathswap.h"
#include "hom/minigame/combi/hom_minigame_combi.h"
#include "hom/minigame/jigsaw/hom_minigame_jigsaw.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace {

using played_game::PlayedMinigame;
using Piece = hom::HOMMinigameCombi::COMBI_ITEM;

class CanalPlay : public PlayedMinigame {
 protected:
  // The scrambles of the locks, the tiles and the scraps the same on every
  // run.
  static void Seed(uint32_t seed) {
    num::CRandom::Seed(seed);
    num::Random::Global().Seed(seed);
  }
  // Frames until the minigame has finished moving or playing.
  void UntilIdle(const char* name) {
    for (int i = 0; i < 600; ++i) {
      hom::HOMMinigameBase* game = Live<hom::HOMMinigameBase>(name);
      if (!game || !game->IsBusy()) return;
      Frame();
    }
  }
  static int32_t SlotHolder(const hom::HOMMinigameSwapBase& game, int32_t slot) {
    for (size_t i = 0; i < game.pieces.size(); ++i)
      if (game.pieces[i]->item && game.pieces[i]->currentSlot == slot) return static_cast<int32_t>(i);
    return -1;
  }
};

TEST_F(CanalPlay, TheCanalFlowsOnceItsLocksBedAndFountainAreSet) {
  Play(
      [&] {
        ASSERT_NO_FATAL_FAILURE(WalkInto("garden"));
        Seed(106);
        ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("garden_canal")));

        // The locks: the gate that belongs in a place is moved one place at
        // a time toward it. The pair of the first two places is worked by a
        // click on the first gate and the middle pair by one on the third,
        // both under the upper lever; the last pair by a click on the last
        // gate under the lower one. A gate in the second place is never
        // clicked: two paths end there.
        auto* locks = UntilOpen<PZ2MinigamePathSwap>("canal_locks", "canal_locks_done");
        ASSERT_NE(locks, nullptr);
        ASSERT_EQ(locks->pieces.size(), 4u);
        ASSERT_EQ(locks->switches.size(), 2u);
        ASSERT_NE(locks->active, nullptr) << "one lever is chosen from the start";
        EXPECT_EQ(locks->active->item->Name, "canal_switch_upper");
        EXPECT_EQ(locks->active->paths.size(), 2u) << "the upper lever frees the paths 3-4 and 4-9";
        EXPECT_EQ(locks->switches[1]->paths.size(), 1u) << "the lower one the path 9-12";
        EXPECT_TRUE(locks->GetRoom()->FindItem("canal_lamp_upper")->IsVisible());
        EXPECT_FALSE(locks->GetRoom()->FindItem("canal_lamp_lower")->IsVisible());
        EXPECT_FALSE(locks->IsBoardSolved()) << "the gates are jumbled";
        Keep("canal_locks");
        {
          // Under the upper lever the last gate does not move.
          const int32_t last = SlotHolder(*locks, 3);
          ASSERT_GE(last, 0);
          ClickItem(locks->pieces[static_cast<size_t>(last)]->item);
          UntilIdle("canal_locks");
          EXPECT_EQ(locks->pieces[static_cast<size_t>(last)]->currentSlot, 3) << "the path 9-12 waits for its lever";
        }
        for (int round = 0;
             round < 20 && (locks = Live<PZ2MinigamePathSwap>("canal_locks")) && !locks->IsBoardSolved(); ++round) {
          int32_t slot = 0;
          while (slot < 4 && SlotHolder(*locks, slot) == slot) ++slot;
          ASSERT_LT(slot, 4);
          const int32_t at = locks->pieces[static_cast<size_t>(slot)]->currentSlot;
          ASSERT_GT(at, slot);
          const char* lever = at == 3 ? "canal_switch_lower" : "canal_switch_upper";
          if (locks->active->item->Name != lever) {
            ClickItem(locks->GetRoom()->FindItem(lever));
            UntilIdle("canal_locks");
            if (!(locks = Live<PZ2MinigamePathSwap>("canal_locks"))) break;
            ASSERT_EQ(locks->active->item->Name, lever);
            EXPECT_TRUE(locks->active->items.front()->IsVisible()) << "its lamp lit";
          }
          const int32_t piece = SlotHolder(*locks, at == 1 ? 0 : at);
          ClickItem(locks->pieces[static_cast<size_t>(piece)]->item);
          UntilIdle("canal_locks");
          if ((locks = Live<PZ2MinigamePathSwap>("canal_locks"))) {
            EXPECT_EQ(locks->pieces[static_cast<size_t>(slot)]->currentSlot, at - 1) << "round " << round;
          }
        }

        // The bed: each loose tile clicked round to its place's picture;
        // the marks of the three rows and the middle column light as their
        // lines come right.
        auto* tiles = UntilOpen<PZ2MinigameCombiUnique>("canal_tiles", "canal_tiles_done");
        EXPECT_TRUE(Holds("canal_locks_done"));
        ASSERT_NE(tiles, nullptr) << Log();
        ASSERT_EQ(tiles->pieces.size(), 6u);
        EXPECT_EQ(tiles->fixedItems.size(), 3u) << "the diagonal set for good";
        ASSERT_EQ(tiles->indicators.size(), 4u);
        ASSERT_NE(tiles->grid, nullptr);
        // A mark is lit while the pictures its line shows differ, the set
        // tiles counted by their own.
        hom::HOMRoom* bed = tiles->GetRoom();
        const auto shown = [&](int row, int col) {
          hom::HOMItem* tile = bed->FindItem("canal_tile_" + std::to_string(row) + std::to_string(col));
          return tile ? util::GetFileTitle(tile->GetImagePath(nullptr)) : std::string();
        };
        const auto differ = [&](bool isRow, int index) {
          std::set<std::string> seen;
          for (int k = 0; k < 3; ++k) seen.insert(isRow ? shown(index, k) : shown(k, index));
          return seen.size() == 3;
        };
        const auto marksRight = [&] {
          // A mark shows and hides through its actions; they run out first.
          const auto acting = [&] {
            for (const auto& mark : tiles->indicators)
              if (!mark.item->ActionQueue.empty()) return true;
            return false;
          };
          for (int i = 0; i < 240 && acting(); ++i) Frame();
          for (const auto& mark : tiles->indicators)
            EXPECT_EQ(mark.item->IsVisible(), differ(mark.isRow, mark.index))
                << mark.item->Name << ": " << shown(0, 0) << " " << shown(0, 1) << " " << shown(0, 2) << " / "
                << shown(1, 0) << " " << shown(1, 1) << " " << shown(1, 2) << " / " << shown(2, 0) << " "
                << shown(2, 1) << " " << shown(2, 2);
        };
        marksRight();
        Keep("canal_tiles");
        // The bottom row made fish, reed and the set reed: its mark dark.
        const auto turnTo = [&](int row, int col, const char* picture) {
          hom::HOMItem* tile = bed->FindItem("canal_tile_" + std::to_string(row) + std::to_string(col));
          ASSERT_NE(tile, nullptr);
          for (int n = 0; n < 3 && shown(row, col) != picture; ++n) {
            ASSERT_NO_FATAL_FAILURE(ClickItem(tile));
            UntilIdle("canal_tiles");
          }
          ASSERT_EQ(shown(row, col), picture);
        };
        ASSERT_NO_FATAL_FAILURE(turnTo(2, 0, "canal_fish"));
        ASSERT_NO_FATAL_FAILURE(turnTo(2, 1, "canal_reed"));
        ASSERT_EQ(shown(2, 2), "canal_reed");
        marksRight();
        for (size_t i = 0; i < tiles->pieces.size() && !tiles->over; ++i) {
          Piece& tile = *tiles->pieces[i];
          for (int n = 0; n < 3 && tile.current != tile.target && !tiles->over; ++n) {
            ASSERT_NO_FATAL_FAILURE(ClickItem(tile.item));
            UntilIdle("canal_tiles");
            if (!tiles->over) marksRight();
          }
        }
        EXPECT_TRUE(tiles->won);
        for (const auto& mark : tiles->indicators) EXPECT_TRUE(mark.item->IsVisible()) << mark.item->Name << " lit";

        // The fountain: the wheel turned with the third valve shut fills
        // two basins and chokes the third; opened, all three fill.
        auto* fountain = UntilOpen<PZ2MinigameCombiVideo>("canal_fountain", "canal_flowing");
        EXPECT_TRUE(Holds("canal_tiles_done"));
        ASSERT_NE(fountain, nullptr) << Log();
        ASSERT_EQ(fountain->steps.size(), 3u);
        ASSERT_NE(fountain->starter, nullptr);
        EXPECT_EQ(fountain->starter->Name, "fount_wheel");
        const auto setValve = [&](size_t i, bool open) {
          Piece& valve = *fountain->pieces[i];
          for (int n = 0; n < 2 && (valve.current == valve.target) != open; ++n) {
            ASSERT_NO_FATAL_FAILURE(ClickItem(valve.item));
            UntilIdle("canal_fountain");
          }
          ASSERT_EQ(valve.current == valve.target, open) << valve.name;
        };
        ASSERT_NO_FATAL_FAILURE(setValve(0, true));
        ASSERT_NO_FATAL_FAILURE(setValve(1, true));
        ASSERT_NO_FATAL_FAILURE(setValve(2, false));
        Keep("canal_fountain");
        ASSERT_NO_FATAL_FAILURE(ClickItem(fountain->starter));
        bool choked = false;
        hom::HOMItem* third = fountain->steps[2].videoItem;
        for (int i = 0; i < 900 && fountain->IsRunning(); ++i, Frame())
          if (!choked && third->Visible && third->Image == "fount_c_bad") {
            choked = true;
            Keep("canal_fountain_choked");
          }
        EXPECT_TRUE(choked) << "the third basin played its choked scene\n" << Log();
        EXPECT_FALSE(fountain->finished);
        EXPECT_FALSE(Holds("canal_flowing"));
        ASSERT_NO_FATAL_FAILURE(setValve(2, true));
        ASSERT_NO_FATAL_FAILURE(ClickItem(fountain->starter));
        for (int i = 0; i < 1200 && !Holds("canal_flowing"); ++i) Frame();
        EXPECT_TRUE(Holds("canal_flowing")) << Log();
      });
}

TEST_F(CanalPlay, TheTornPagesScrapsAreDraggedHome) {
  Play(
      [&] {
        ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
        Seed(107);
        ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("study_torn_page")));
        auto* page = UntilOpen<hom::HOMMinigameJigsaw>("torn_page", "torn_page_done");
        ASSERT_NE(page, nullptr);
        // Its scraps fly in from below first; the hand waits for them.
        for (int i = 0; i < 600 && page->IsBusy(); ++i) Frame();
        ASSERT_FALSE(page->IsBusy()) << "the scraps land";
        ASSERT_EQ(page->pieces.size(), 4u);
        for (const auto& scrap : page->pieces) EXPECT_FALSE(scrap->placed) << scrap->item->Name << " scattered";
        Keep("torn_page");
        // A scrap dropped far from its home slides back.
        hom::HOMMinigameJigsaw::JIGSAW_PIECE* first = page->pieces[0].get();
        const math::Vec2 before = first->item->Position;
        ASSERT_NO_FATAL_FAILURE(DragTo(first->item, {0.5f, 0.12f}));
        for (int i = 0; i < 300 && page->IsBusy(); ++i) Frame();
        EXPECT_FALSE(first->placed);
        EXPECT_NEAR(first->item->Position.x, before.x, 0.01f) << "back where it lay";
        EXPECT_NEAR(first->item->Position.y, before.y, 0.01f);
        for (size_t i = 0; i < page->pieces.size(); ++i) {
          if (!(page = Live<hom::HOMMinigameJigsaw>("torn_page"))) break;
          hom::HOMMinigameJigsaw::JIGSAW_PIECE* scrap = page->pieces[i].get();
          ASSERT_NO_FATAL_FAILURE(DragTo(scrap->item, scrap->homePos + scrap->item->Size * 0.5f));
          for (int n = 0; n < 300 && !scrap->placed; ++n) Frame();
          EXPECT_TRUE(scrap->placed) << scrap->item->Name << " laid home";
        }
        for (int i = 0; i < 600 && !Holds("torn_page_done"); ++i) Frame();
        EXPECT_TRUE(Holds("torn_page_done")) << Log();
      });
}

}  // namespace
