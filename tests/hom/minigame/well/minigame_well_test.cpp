// The well minigames' base: the round's well file, the hop that ripples up
// a column, the wobble, the tiles of the well file and the host item that
// takes clicks only over a block.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "core/write_lua.h"
#include "hom/minigame/hom_minigame_item.h"
#include "ui/sprite_set.h"
#include "ui/ui_sprite.h"
#include "well_fixture.h"

namespace {

using well_test::Block;
using well_test::WellTest;

// Ticks a small board in fixed steps and reads the state of blocks and tiles between the steps, so
// that timings are measured from outside. The fixture hands a new `game` and `board` to each test
// that uses it. A test lays its blocks first and takes Block pointers afterwards, because Lay
// deletes the blocks standing there. The pointer reaches the host item through the shared mouse,
// while the tile tests write straight into the board's cells.
TEST(WellRoundFile, RoundsAfterTheFirstNameTheirOwnFile) {
  struct Case {
    const char* name;
    int32_t round;
    const char* file;
  } cases[] = {
      {"wells/level.lua", 1, "wells/level.lua"},     {"wells/level.lua", 3, "wells/level_3.lua"},
      {"level.lua", 3, ".//level_3.lua"},            {"wells/deep/level", 2, "wells/deep/level_2.lua"},
      {"wells\\level.lua", 12, "wells/level_12.lua"}, {"a.b/level.x.lua", 2, "a.b/level.x_2.lua"},
  };
  // Round 1 keeps the name as it is. Later rounds put _N before the extension, and a name without
  // one still ends in .lua. A name without a folder gets "./", which with the joining slash gives
  // .//level_3.lua. In a.b/level.x.lua just the last dot starts the extension.
  for (const Case& c : cases) EXPECT_EQ(hom::HOMWell::RoundFileName(c.name, c.round), c.file) << c.name;
}

TEST_F(WellTest, TheMinigameHoldsItsBoardInAHostItemOfTheRoom) {
  EXPECT_EQ(game->GetFamilyCode(), hom::HOMMinigameBase::kFamilyWell);
  ASSERT_NE(game->wellItem, nullptr);
  EXPECT_EQ(room.FindItem("m3"), game->wellItem);
  EXPECT_EQ(game->wellItem->Layer, -1);
  EXPECT_FALSE(game->wellItem->SavesState);
  EXPECT_EQ(board->CellCount(), 36) << "a tile per cell";
  EXPECT_EQ(board->visibleColumns, 5) << "0.2 / 0.05 + 1";
  ASSERT_NE(board->GetCell(5, 5), nullptr);
  EXPECT_EQ(board->GetCell(6, 0), nullptr);
  // -1 means no tile; 0 is already a valid tile type.
  EXPECT_EQ(board->GetCell(5, 5)->type, -1);
}

TEST_F(WellTest, ARemovedBlockMakesTheColumnAboveHopOneAfterAnother) {
  // One column of five rows, wholly inside the view. The alternating colours keep three equal
  // blocks from lining up, so no match disturbs the timing.
  board->SetGeometry(1, 5, {0.1f, 0.1f}, {0.05f, 0.25f}, {0.05f, 0.05f});
  board->Lay({"r", "g", "r", "g", "r"});
  Block* column[5];
  for (int32_t r = 0; r < 5; ++r) column[r] = board->At(0, r);
  column[4]->FlagRemoved();
  EXPECT_EQ(column[4]->cleared, 1);
  // The removed block is taken out at once and never hops.
  const float dt = 0.007f;
  std::map<int32_t, float> started;
  std::map<int32_t, float> fell;
  // Row 3 lies directly above the gap, so its hop counts from zero; the loop keeps a time already
  // entered.
  started[3] = 0.0f;
  float t = 0.0f;
  for (int i = 0; i < 200; ++i) {
    // t moves on before the board does, so a state is stamped one step late. That and the step
    // size explain the 2 * dt allowed below: a delay of 0.03 takes five steps, 0.035, and is
    // stamped 0.042, under the limit of 0.044.
    t += dt;
    for (int32_t r = 0; r < 4; ++r) {
      Block* b = column[r];
      if (b->bouncing && !started.count(r)) started[r] = t;
      if (b->moving && !fell.count(r)) fell[r] = t;
      if (b->bouncing) {
        EXPECT_FALSE(b->moving) << "row " << r << " falls before its hop ends";
      }
    }
    board->Tick(dt);
  }
  // Checked before the subscripts below, since operator[] would quietly enter a zero for a missing
  // row.
  ASSERT_EQ(started.size(), 4u);
  for (int32_t r = 2; r >= 0; --r) {
    const float gap = started[r] - started[r + 1];
    EXPECT_GE(gap, 0.03f - 1e-4f) << "row " << r;
    EXPECT_LE(gap, 0.03f + 2.0f * dt) << "row " << r;
  }
  for (int32_t r = 0; r < 4; ++r) {
    ASSERT_TRUE(fell.count(r)) << "row " << r << " fell into the gap";
    // A hop lasts 0.15 s; the small tolerance takes up the rounding of the summed steps.
    EXPECT_GE(fell[r], started[r] + 0.15f - 1e-4f) << "row " << r;
    int32_t c, row;
    column[r]->GetCell(c, row);
    EXPECT_EQ(row, r + 1);
    EXPECT_FLOAT_EQ(column[r]->drawOffset.y, 0.0f);
  }
}

TEST_F(WellTest, AHopLiftsTheBlockBySineOfItsProgress) {
  board->Lay({"r"});
  Block* b = board->At(0, 0);
  // With a hop of 0.15 s each tick of 0.0375 is a quarter of it. The second tick gives -0.012 *
  // sin(pi / 4), about -0.0085; negative y is up.
  b->Bounce();
  board->Tick(0.0375f);  // the offset uses the progress before the tick: 0
  EXPECT_FLOAT_EQ(b->drawOffset.y, 0.0f);
  board->Tick(0.0375f);  // progress 0.25 before the tick
  EXPECT_NEAR(b->drawOffset.y, -0.012f * std::sin(0.25f * 3.14159f), 1e-5f);
  board->Tick(0.0375f);  // 0.5: the top of the hop
  EXPECT_NEAR(b->drawOffset.y, -0.012f, 1e-5f);
  // 0.1125 + 0.1 passes 0.15, so the hop ends and must leave no offset behind.
  board->Tick(0.1f);
  EXPECT_FALSE(b->bouncing);
  EXPECT_FLOAT_EQ(b->drawOffset.y, 0.0f);
}

TEST_F(WellTest, ASecondWobbleRestartsWithTheLongerDuration) {
  // No colours line up, so no match can take the block away during the ticks.
  board->LayDistinct();
  Block* b = board->At(0, 0);
  b->Wobble(false, 1.0f);
  ASSERT_TRUE(b->wobbling);
  const math::Vec2 frequency = b->wobbleFrequency;
  EXPECT_GE(frequency.x, 7.5f * 0.5f);
  EXPECT_LE(frequency.x, 7.5f * 1.5f);
  // Leaves 0.7 of the first second, so the 1.0 expected below can be neither the rest of the old
  // run nor the new 0.5.
  board->Tick(0.3f);
  b->Wobble(false, 0.5f);
  EXPECT_FLOAT_EQ(b->wobbleTimer.start, 1.0f) << "the longer duration stays";
  EXPECT_FLOAT_EQ(b->wobbleTimer.remaining, 1.0f) << "restarted";
  EXPECT_EQ(b->wobbleFrequency.x, frequency.x) << "the frequencies stay";
  b->Wobble(false, 2.0f);
  EXPECT_FLOAT_EQ(b->wobbleTimer.start, 2.0f);
  // 1.0 of the 2.0 seconds is left after this tick; the 1.1 further down runs past the end.
  board->Tick(1.0f);
  EXPECT_TRUE(b->wobbling);
  EXPECT_NE(b->wobbleOffset.x, 0.0f);
  EXPECT_LE(std::abs(b->wobbleOffset.x), 1.0f / 1366.0f + 1e-7f) << "one pixel at most";
  board->Tick(1.1f);
  EXPECT_FALSE(b->wobbling);
  // A strong wobble is five times as fast; a slide ends a wobble.
  b->Wobble(true, 1.0f);
  // At least 18.75, which lies above the 11.25 a plain wobble can reach, so the two ranges cannot
  // be confused.
  EXPECT_GE(b->wobbleFrequency.x, 7.5f * 0.5f * 5.0f);
  // The flag is set by hand with no slide behind it, and Update is called on the block alone to
  // keep the board's own movement out of it.
  b->moving = true;
  b->Update(0.01f);
  EXPECT_FALSE(b->wobbling);
  b->moving = false;
}

TEST_F(WellTest, TheHostItemTakesClicksOnlyOverABlock) {
  board->Lay({"r.", ".."});
  PointAt(board->CentreOf(0, 0));
  // The tick lets the item look up the block under the pointer before HitTest is asked; zero
  // seconds keep the board still.
  game->wellItem->Tick(0.0f);
  EXPECT_TRUE(game->wellItem->HitTest(board->CentreOf(0, 0)));
  EXPECT_EQ(game->wellItem->hoveredBlock, board->At(0, 0));
  PointAt(board->CentreOf(1, 0));
  game->wellItem->Tick(0.0f);
  EXPECT_FALSE(game->wellItem->HitTest(board->CentreOf(1, 0))) << "the click goes to the room";
  // The two items differ just in the second argument, and the click counts when that is the well's
  // host item.
  hom::HOMGameItem click(nullptr, game->wellItem);
  hom::HOMGameItem other(nullptr, nullptr);
  EXPECT_EQ(game->OnItemClick(&other), 0);
  EXPECT_EQ(game->OnItemClick(&click), 1);
}

TEST_F(WellTest, TheTilesAreReadFromTheWellFileAndWrittenBack) {
  Write("wells/tiles.lua",
        "Tiles = { { x = 0, y = 0, ID = 1 }, { x = 5, y = 5, ID = 2 }, 'not a table', { x = 6, y = 0, ID = 1 },"
        " { x = 1, ID = 1 }, { x = 2, y = 1, ID = -3 }, { x = 3, y = 2, ID = 0 } }");
  // An old tile that the file does not mention; it must be gone after the load.
  board->GetCell(4, 4)->type = 7;
  board->Lay({"r"});
  ASSERT_TRUE(board->LoadFile("wells/tiles.lua", -1.0f, well::BaseWell::kPartExtra));
  EXPECT_NE(board->GetBlock(0, 0), nullptr) << "the tiles leave the blocks read before them";
  std::map<std::pair<int, int>, int> tiles;
  for (int32_t i = 0; i < board->CellCount(); ++i)
    if (board->Tiles()[i].type >= 0) tiles[{board->Tiles()[i].col, board->Tiles()[i].row}] = board->Tiles()[i].type;
  // Passed over are the string, x = 6 outside the six columns, the entry without y and the
  // negative ID. ID 0 stays.
  const std::map<std::pair<int, int>, int> expected = {{{0, 0}, 1}, {{5, 5}, 2}, {{3, 2}, 0}};
  EXPECT_EQ(tiles, expected) << "the file's tiles replace the old ones; bad entries are passed over";

  const std::string out = root_ / "wells/out.lua";
  ASSERT_TRUE(board->SaveFile(out, well::BaseWell::kPartExtra));
  // Wiped first, so that the second load cannot succeed on tiles left from the first.
  for (int32_t i = 0; i < board->CellCount(); ++i) board->Tiles()[i].type = -1;
  ASSERT_TRUE(board->LoadFile("wells/out.lua", -1.0f, well::BaseWell::kPartExtra));
  std::map<std::pair<int, int>, int> again;
  for (int32_t i = 0; i < board->CellCount(); ++i)
    if (board->Tiles()[i].type >= 0) again[{board->Tiles()[i].col, board->Tiles()[i].row}] = board->Tiles()[i].type;
  EXPECT_EQ(again, expected);
}

TEST_F(WellTest, APendingTileImageWaitsForTheSpriteToEndItsPass) {
  hom::HOMWell::WELL_CELL& cell = *board->GetCell(1, 1);
  // With type 0 the cell has a tile, so it is the missing picture that stops the tick.
  cell.type = 0;
  cell.pendingImage = "tile_b.png";
  // Without a picture the tile is not ticked at all.
  board->TickCell(cell, 0.1f);
  EXPECT_EQ(cell.pendingImage, "tile_b.png");
}

TEST_F(WellTest, ALoopingTileSwitchesToItsPendingImageAtItsLoopsEnd) {
  // Four frames at eight a second: a loop of exactly 0.5 s, ticked in steps
  // that add up exactly. The entries need no pictures.
  struct Entries {
    // The skip switch and the sprite set are static state; the destructor restores them even when
    // an ASSERT leaves the test early.
    Entries() {
      ui::UISprite::SkipImageLoading = true;
      ui::SpriteSet::Instance().Clear();
    }
    ~Entries() {
      ui::SpriteSet::Instance().Clear();
      ui::UISprite::SkipImageLoading = false;
    }
  } entries;
  ASSERT_NE(ui::SpriteSet::Instance().AddSprite("tile_spin", "tile_spin.png", 4, 8, false, false, 0, 0, false, 0,
                                                false, false, 0, 0),
            nullptr);
  ASSERT_NE(ui::SpriteSet::Instance().AddSprite("tile_b", "tile_b.png", 1, 0, false, false, 0, 0, false, 0, false,
                                                false, 0, 0),
            nullptr);
  hom::HOMWell::WELL_CELL& cell = *board->GetCell(1, 1);
  cell.type = 0;
  cell.sprite.Load("tile_spin", {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  ASSERT_TRUE(cell.sprite.HasImage());
  // Half-way through the first loop the tile learns its next picture.
  board->Tick(0.125f);
  board->Tick(0.125f);
  cell.pendingImage = "tile_b";
  board->Tick(0.125f);
  EXPECT_EQ(cell.sprite.GetImageName(), "tile_spin") << "not in the middle of the loop";
  // 0.375 s * 8 frames a second = 3, the last of the frames 0 to 3.
  EXPECT_EQ(cell.sprite.GetFrameIndex(), 3);
  EXPECT_EQ(cell.pendingImage, "tile_b");
  board->Tick(0.125f);
  EXPECT_EQ(cell.sprite.GetImageName(), "tile_b") << "at the loop's end";
  EXPECT_TRUE(cell.pendingImage.empty());
  EXPECT_FLOAT_EQ(cell.sprite.GetTime(), 0.0f) << "the new picture starts from its beginning";
  EXPECT_EQ(cell.type, 0) << "the tile stays";
  board->Tick(2.0f);
  EXPECT_EQ(cell.sprite.GetImageName(), "tile_b");
  // Let go before `entries` empties the sprite set at the end of the scope.
  cell.sprite.Release();
}

TEST_F(WellTest, RefillPutsABlockIntoEveryEmptySpawnCell) {
  // Must be on before the list is built, because the board's IsSpawnCell answers no while it is
  // off.
  board->refills = true;
  board->BuildSpawnList();
  ASSERT_EQ(board->spawnCells.size(), 6u) << "the top row, left to right";
  EXPECT_EQ(board->spawnCells[2].column, 2);
  board->Lay({"r.r...", "......"});
  // Called without a tick, so the new blocks have not begun to fall and row 1 is still empty.
  board->Refill();
  for (int32_t c = 0; c < 6; ++c) EXPECT_NE(board->GetBlock(c, 0), nullptr) << c;
  EXPECT_EQ(board->GetBlock(0, 1), nullptr);
}

}  // namespace
