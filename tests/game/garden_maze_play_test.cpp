// The garden's map stone and its two link puzzles, played as a player plays
// them with window events: in the hedge maze the blue lantern is walked
// along the paths between the hedges to its cell, then the red one to its
// own; in the tile puzzle that follows, a tile is slid up into its turning
// slot (which turns it a quarter), turned upright again by three nudges, and
// the last tile slid home, which walks the maze.

#include <SDL2/SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "game/played_links.h"
#include "game/played_minigame.h"
#include "game/minigames/pz2_minigame_linkmaze.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/links/hom_minigame_link_slider.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"

namespace {

using hom::HOMMinigameLinksBase;
using Node = HOMMinigameLinksBase::LINK_NODE;

class GardenMazePlay : public played_game::LinkMoves<played_game::PlayedMinigame> {
 protected:
  static Node* OnSlot(HOMMinigameLinksBase* game, uint32_t uid) {
    for (Node* node : game->nodes)
      if (node->slot && node->slot->UID == uid) return node;
    return nullptr;
  }
  // Held on the tile without moving until the press becomes a drag, and let
  // go: dropped where it lies.
  void Nudge(const hom::HOMItem* item) {
    const math::Vec2 at = CentreOf(item);
    MoveTo(at.x, at.y);
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(45);
    Button(SDL_MOUSEBUTTONUP);
    Frames(4);
  }
};

TEST_F(GardenMazePlay, TheMapStonesLanternsWalkedHomeAndTilesLaidWalkTheMaze) {
  Play(
      [&] {
        ASSERT_NO_FATAL_FAILURE(WalkInto("garden"));
        hom::HOMItem* stone = Room()->FindItem("garden_maze_stone");
        ASSERT_NE(stone, nullptr);
        Keep("garden_stone");
        ClickItem(stone);
        Frames(20);
        auto* maze = UntilOpen<PZ2MinigameLinkMaze>("hedge_maze", "maze_walked");
        ASSERT_NE(maze, nullptr);
        ASSERT_EQ(maze->nodes.size(), 9u);
        ASSERT_EQ(maze->indicators.size(), 2u) << "the two cells' rings";
        EXPECT_FALSE(maze->indicators[0].lit);
        EXPECT_FALSE(maze->indicators[1].lit);
        ASSERT_EQ(maze->links.size(), 8u);
        EXPECT_FALSE(maze->IsBoardSolved()) << "the lanterns start away from their cells";
        Node* hare = Holding(maze, "maze_stone_hare");
        ASSERT_NE(hare, nullptr);
        EXPECT_TRUE(maze->IsDummy(hare));
        Keep("maze_start");
        // The blue lantern first: the red one's way crosses its cell.
        ASSERT_NO_FATAL_FAILURE(WalkToken(maze, "maze_lantern_blue"));
        EXPECT_EQ(Holding(maze, "maze_lantern_blue")->slot->UID, 6u);
        EXPECT_TRUE(maze->indicators[1].lit) << "the right cell's ring";
        EXPECT_FALSE(maze->indicators[0].lit);
        for (int i = 0; i < 60 && !maze->indicators[1].item->IsVisible(); ++i) Frame();
        EXPECT_TRUE(maze->indicators[1].item->IsVisible());
        EXPECT_FALSE(maze->IsBoardSolved()) << "one ring still dark";
        Keep("maze_blue_home");
        ASSERT_NO_FATAL_FAILURE(WalkToken(maze, "maze_lantern_red"));

        // The tile puzzle: tile 5 below its turning slot, tile 4 below its
        // own slot.
        auto* puzzle = UntilOpen<hom::HOMMinigameLinkPuzzle>("garden_puzzle", "maze_walked");
        ASSERT_NE(puzzle, nullptr);
        EXPECT_TRUE(Holds("hedge_maze_done"));
        ASSERT_EQ(puzzle->nodes.size(), 10u);
        Node* five = Holding(puzzle, "garden_tile_5");
        Node* four = Holding(puzzle, "garden_tile_4");
        ASSERT_NE(five, nullptr);
        ASSERT_NE(four, nullptr);
        EXPECT_EQ(five->slot->UID, 10u);
        EXPECT_EQ(four->slot->UID, 9u);
        EXPECT_EQ(OnSlot(puzzle, 5)->item, nullptr);
        Keep("puzzle_start");
        hom::HOMItem* tile5 = five->item;
        DragTo(tile5, OnSlot(puzzle, 5)->slot->GetPosition());
        ASSERT_EQ(Holding(puzzle, "garden_tile_5")->slot->UID, 5u) << Log();
        EXPECT_EQ(tile5->Rotation, 90.0f) << "the turning slot turns it a quarter";
        Keep("puzzle_turned");
        for (float expected : {180.0f, 270.0f, 0.0f}) {
          Nudge(tile5);
          EXPECT_EQ(tile5->Rotation, expected);
        }
        EXPECT_FALSE(puzzle->IsBoardSolved());
        hom::HOMItem* tile4 = Holding(puzzle, "garden_tile_4")->item;
        DragTo(tile4, OnSlot(puzzle, 4)->slot->GetPosition());
        Keep("puzzle_laid");
        for (int i = 0; i < 900 && !Holds("maze_walked"); ++i) Frame();
        EXPECT_TRUE(Holds("maze_walked")) << Log();
      });
}

}  // namespace
