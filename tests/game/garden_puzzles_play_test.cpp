// The garden's puzzles of tiles, shelves and slabs, played as a player
// plays them with window events. The bench's dominoes: the three tiles of
// the tray laid against the design's two, one of them turned twice first.
// The shed shelf: seed packets dragged into the crate and tools onto the
// rack. The paving: a first slab and two slides into a dead end, whose
// popup starts the paving over, then the slides that lay every slab. The
// fence panel: every board of the picture painted.

#include <string>
#include <vector>

#include "game/played_minigame.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/minigame/tabletop/hom_minigame_dominoes.h"
#include "hom/minigame/grid/hom_minigame_grid_kinds.h"
#include "hom/minigame/jigsaw/hom_minigame_jigsaw_sort.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace {

using hom::HOMMinigameDominoes;
using hom::HOMMinigameFillGrid;
using hom::HOMMinigameJigsawSort;
using hom::HOMMinigamePicross;

// A point of the 1366 x 768 scene in screen fractions.
math::Vec2 Px(float x, float y) { return math::Vec2(x / 1366.0f, y / 768.0f); }

class GardenPuzzlesPlay : public played_game::PlayedMinigame {
 protected:
  void ToGarden() {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    Frames(30);
  }
  template <class Kind>
  Kind* Open(const char* trigger, const char* name) {
    hom::HOMItem* item = Room()->FindItem(trigger);
    EXPECT_NE(item, nullptr) << trigger;
    if (!item) return nullptr;
    Click(CentreOf(item), played_game::kBriefClick);
    for (int i = 0; i < 900; ++i) {
      hom::HOMMinigameOverlay* overlay = Shown();
      if (overlay && overlay->opened && !overlay->IsAnimating() && Live<Kind>(name)) return Live<Kind>(name);
      Frame();
    }
    ADD_FAILURE() << name << " did not open\n" << Log();
    return nullptr;
  }
  // Pressed on the item, moved in eight steps so its centre comes to the
  // place, and let go.
  void DragTo(const hom::HOMItem* item, const math::Vec2& centre) {
    const math::Vec2 from = CentreOf(item);
    MoveTo(from.x, from.y);
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(3);
    for (int step = 1; step <= 8; ++step) {
      const float t = static_cast<float>(step) / 8.0f;
      MoveTo(from.x + (centre.x - from.x) * t, from.y + (centre.y - from.y) * t);
    }
    Frames(4);
    Button(SDL_MOUSEBUTTONUP);
    Frames(10);
  }
  void UntilClosed(const char* keyword) {
    for (int i = 0; i < 900 && !Holds(keyword); ++i) Frame();
    EXPECT_TRUE(Holds(keyword)) << keyword << "\n" << Log();
    for (int i = 0; i < 900 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << "the minigame closes once won";
  }
  static bool PromptUp() {
    return played_game::PlayedGame::Shown(gameflow::UIPopupManager::kPromptName) &&
           gameflow::UIPopupManager::Instance().CountAnimating(true, nullptr) == 0;
  }
};

TEST_F(GardenPuzzlesPlay, TheBenchDominoesAreLaidEndToEnd) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToGarden());
    auto* game = Open<HOMMinigameDominoes>("bench_domino_box", "bench_dominoes");
    ASSERT_NE(game, nullptr);
    // The tiles fly in from the tray's places first.
    for (int i = 0; i < 300 && game->IsBusy(); ++i) Frame();
    ASSERT_EQ(game->board.size(), 2u) << "the design's two tiles";
    EXPECT_EQ(game->board[0]->neighbours[3], game->board[1]) << "laid end to end";
    ASSERT_EQ(game->tray.size(), 3u) << "3|5 twice and 5|5 on a tray of four";
    Keep("dominoes_dealt");
    // The chain runs on from the 1|3's right end (3), one flat tile length
    // at a time.
    const auto slot = [](int k) { return Px(683.0f + 128.0f * static_cast<float>(k), 332.0f); };
    std::vector<hom::HOMMinigameDominoesBase::TILE*> pairs;
    hom::HOMMinigameDominoesBase::TILE* twin = nullptr;
    for (auto* tile : game->tray) (tile->first == tile->second ? twin : pairs.emplace_back(tile)) = tile;
    ASSERT_EQ(pairs.size(), 2u);
    ASSERT_NE(twin, nullptr);

    // A tile dropped where its end does not match stays off the board.
    ASSERT_NO_FATAL_FAILURE(DragTo(twin->piece->item, slot(0)));
    EXPECT_FALSE(game->IsOnBoard(twin)) << "5|5 against a 3\n" << Log();
    ASSERT_NO_FATAL_FAILURE(DragTo(pairs[0]->piece->item, slot(0)));
    ASSERT_TRUE(game->IsOnBoard(pairs[0])) << Log();
    ASSERT_NO_FATAL_FAILURE(DragTo(twin->piece->item, slot(1)));
    ASSERT_TRUE(game->IsOnBoard(twin)) << Log();
    Keep("dominoes_two_laid");
    // The last 3|5 is turned end over end by two clicks, its 5 to the left.
    Click(CentreOf(pairs[1]->piece->item), played_game::kBriefClick);
    Frames(20);
    Click(CentreOf(pairs[1]->piece->item), played_game::kBriefClick);
    Frames(20);
    ASSERT_EQ(game->Orientation(pairs[1]), 3) << Log();
    ASSERT_NO_FATAL_FAILURE(DragTo(pairs[1]->piece->item, slot(2)));
    EXPECT_TRUE(game->IsOnBoard(pairs[1])) << Log();
    Keep("dominoes_laid");
    UntilClosed("dominoes_laid");
  });
}

TEST_F(GardenPuzzlesPlay, TheShedShelfIsSortedIntoItsCrateAndRack) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToGarden());
    auto* shelf = Open<HOMMinigameJigsawSort>("garden_shed_shelf", "shed_shelf");
    ASSERT_NE(shelf, nullptr);
    ASSERT_EQ(shelf->pieces.size(), 6u);
    Keep("shelf_scattered");
    struct Move {
      const char* piece;
      math::Vec2 to;
    };
    const std::vector<Move> moves = {{"seed_packet_1", Px(393, 244)}, {"seed_packet_2", Px(483, 300)},
                                     {"seed_packet_3", Px(573, 244)}, {"garden_fork", Px(793, 244)},
                                     {"hand_rake", Px(883, 300)},     {"shears", Px(973, 244)}};
    for (const Move& m : moves) {
      shelf = Live<HOMMinigameJigsawSort>("shed_shelf");
      if (!shelf) break;
      hom::HOMItem* item = shelf->room->FindItem(m.piece);
      ASSERT_NE(item, nullptr) << m.piece;
      ASSERT_NO_FATAL_FAILURE(DragTo(item, m.to));
      if (!Live<HOMMinigameJigsawSort>("shed_shelf")) break;
      EXPECT_TRUE(shelf->FindPiece(item)->placed) << m.piece << "\n" << Log();
    }
    Keep("shelf_sorted");
    UntilClosed("shelf_sorted");
  });
}

TEST_F(GardenPuzzlesPlay, ThePavingStartsOverAfterADeadEndAndIsThenLaid) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToGarden());
    auto* paving = Open<HOMMinigameFillGrid>("garden_paving_slabs", "garden_paving");
    ASSERT_NE(paving, nullptr);
    ASSERT_EQ(paving->cells.size(), 16u);
    Keep("paving_open");
    const auto cell = [&](int32_t column, int32_t row) { return paving->CellAt(column, row)->item; };
    // Clicks the arrow of the direction once it shows.
    const auto slide = [&](int32_t direction) {
      hom::HOMItem* arrow = paving->arrows[static_cast<size_t>(direction)].item;
      ASSERT_NE(arrow, nullptr);
      for (int i = 0; i < 300 && !(arrow->IsVisible() && !paving->IsBusy()); ++i) Frame();
      ASSERT_TRUE(arrow->IsVisible()) << "arrow " << direction << "\n" << Log();
      Click(CentreOf(arrow), played_game::kBriefClick);
    };
    // From the top-left slab down the left edge and along the bottom: the
    // last slab laid has no free neighbour.
    Click(CentreOf(cell(0, 0)), played_game::kBriefClick);
    ASSERT_NO_FATAL_FAILURE(slide(2));
    ASSERT_NO_FATAL_FAILURE(slide(1));
    for (int i = 0; i < 300 && !PromptUp(); ++i) Frame();
    Keep("paving_dead_end");
    ASSERT_TRUE(PromptUp()) << "the dead end is told\n" << Log();
    ASSERT_NO_FATAL_FAILURE(ClickWidget(gameflow::UIPopupManager::kPromptName, "btn_ok"));
    Frames(20);
    paving = Live<HOMMinigameFillGrid>("garden_paving");
    ASSERT_NE(paving, nullptr);
    for (auto* base : paving->cells) {
      auto* c = static_cast<HOMMinigameFillGrid::FILL_CELL*>(base);
      EXPECT_NE(c->state, HOMMinigameFillGrid::kFill) << "the paving starts over";
    }
    EXPECT_EQ(paving->head, nullptr);
    // From the bottom-right slab: left, up, right, down, left, down, left.
    Click(CentreOf(cell(3, 3)), played_game::kBriefClick);
    for (int32_t direction : {3, 0, 1, 2, 3, 2, 3}) {
      ASSERT_NO_FATAL_FAILURE(slide(direction));
      if (!Live<HOMMinigameFillGrid>("garden_paving")) break;
    }
    Keep("paving_laid");
    UntilClosed("paving_laid");
  });
}

// A designer's stray row far off the paving's four by four slabs: refused
// with the file, the row and the field, so the paving keeps its sixteen
// slabs and is laid as the sample's is, where the row would have grown the
// board by a free cell no slide can reach and the paving would start over
// for ever.
TEST_F(GardenPuzzlesPlay, AStrayRowOffThePavingIsToldAndThePavingIsStillLaid) {
  UseSampleCopy();
  ASSERT_NO_FATAL_FAILURE(EditSample("layouts/garden_paving_1.lua", "      { State = \"free\", X = 3, Y = 3, Layer = 1, },\n",
                                     "      { State = \"free\", X = 3, Y = 3, Layer = 1, },\n"
                                     "      { State = \"free\", X = 9, Y = 9, Layer = 1, },\n"));
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToGarden());
    auto* paving = Open<HOMMinigameFillGrid>("garden_paving_slabs", "garden_paving");
    ASSERT_NE(paving, nullptr);
    EXPECT_NE(Log().find("layouts/garden_paving_1.lua: row 17 of Items: X = 9 lies outside the 4 x 4 grid"),
              std::string::npos)
        << Log();
    ASSERT_EQ(paving->cells.size(), 16u);
    EXPECT_EQ(paving->gridset->width, 4);
    EXPECT_EQ(paving->gridset->height, 4);
    const auto cell = [&](int32_t column, int32_t row) { return paving->CellAt(column, row)->item; };
    const auto slide = [&](int32_t direction) {
      hom::HOMItem* arrow = paving->arrows[static_cast<size_t>(direction)].item;
      ASSERT_NE(arrow, nullptr);
      for (int i = 0; i < 300 && !(arrow->IsVisible() && !paving->IsBusy()); ++i) Frame();
      ASSERT_TRUE(arrow->IsVisible()) << "arrow " << direction << "\n" << Log();
      Click(CentreOf(arrow), played_game::kBriefClick);
    };
    // From the bottom-right slab: left, up, right, down, left, down, left.
    Click(CentreOf(cell(3, 3)), played_game::kBriefClick);
    for (int32_t direction : {3, 0, 1, 2, 3, 2, 3}) {
      ASSERT_NO_FATAL_FAILURE(slide(direction));
      if (!Live<HOMMinigameFillGrid>("garden_paving")) break;
    }
    EXPECT_FALSE(PromptUp()) << "no dead end is told";
    UntilClosed("paving_laid");
  });
}

TEST_F(GardenPuzzlesPlay, TheFencePanelIsPaintedToItsClues) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToGarden());
    auto* fence = Open<HOMMinigamePicross>("garden_fence_panel", "fence_picross");
    ASSERT_NE(fence, nullptr);
    ASSERT_EQ(fence->cells.size(), 25u);
    Keep("fence_open");
    std::vector<hom::HOMItem*> boards;
    for (auto* base : fence->cells) {
      auto* c = static_cast<HOMMinigamePicross::PICROSS_CELL*>(base);
      EXPECT_EQ(c->state, HOMMinigamePicross::kFree) << "the panel starts bare";
      if (c->target == HOMMinigamePicross::kFill) boards.push_back(c->item);
    }
    ASSERT_EQ(boards.size(), 16u);
    // A board painted by mistake and painted over again.
    auto* stray = static_cast<HOMMinigamePicross::PICROSS_CELL*>(fence->CellAt(0, 0));
    Click(CentreOf(stray->item), played_game::kBriefClick);
    EXPECT_EQ(stray->state, HOMMinigamePicross::kFill) << Log();
    Click(CentreOf(stray->item), played_game::kBriefClick);
    EXPECT_EQ(stray->state, HOMMinigamePicross::kFree);
    for (size_t i = 0; i < boards.size(); ++i) {
      if (!Live<HOMMinigamePicross>("fence_picross")) break;
      Click(CentreOf(boards[i]), played_game::kBriefClick);
      if (i == 8) Keep("fence_half");
    }
    Keep("fence_painted");
    UntilClosed("fence_painted");
  });
}

}  // namespace
