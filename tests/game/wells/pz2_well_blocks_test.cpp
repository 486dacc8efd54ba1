// The game's well blocks and their effects: kinds made by name (brackets
// ignored, unknown names plain), which kinds fall, hop and wobble, the
// pictures they show, a cleared block hitting a tile only above level 0,
// the selection pools per colour (none for a colour the record never
// draws, always one for the wildcard, 20 at most), a colour beyond the
// wildcard refused, no destroy burst without a tile picture, and a second
// load freeing the first one's sets.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "game/app/pz2_data.h"
#include "game/wells/pz2_well_blocks.h"
#include "game/wells/pz2_well_sfx.h"
#include "hom/minigame/well/hom_match3_well.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using pz2::PZ2WellBlock;
using pz2::PZ2WellSFX;
using testing_util::LogCapture;

// A 4 x 3 board of tiles with the game's effects; its edited flag is the
// test's.
class Board : public hom::HOMMatch3Well {
 public:
  // Four by three cells of 0.1 fill the 0.4 x 0.3 area from (0.1, 0.1). The raw pointer is taken
  // before the list is moved into the board, which owns it from then on.
  Board() : HOMMatch3Well(nullptr) {
    SetGeometry(4, 3, {0.1f, 0.1f}, {0.4f, 0.3f}, {0.1f, 0.1f});
    auto list = std::make_unique<PZ2WellSFX>(0, this);
    sfx = list.get();
    SetEffects(std::move(list));
  }
  bool UsesCells() const override { return true; }
  bool IsEdited() const override { return edited; }
  // Never reporting a match keeps the board from clearing blocks by itself, so each test decides
  // what is cleared.
  bool Matches(well::BaseBlock*, well::BaseBlock*, well::BaseBlock*, well::BaseBlock*, well::BaseBlock*) override {
    return false;
  }
  void OnMatches(MATCH_RESULT&) override {}
  // Writes the level straight into the cell without hits or effects: -1 for no cell, 0 for a
  // playable cell without a tile, above 0 for a tile.
  void SetLevel(int32_t column, int32_t row, int32_t level) { GetCell(column, row)->type = level; }
  PZ2WellSFX* sfx = nullptr;
  bool edited = false;
};

class WellBlocksTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    pz2::RegisterWellBlocks();
    board = std::make_unique<Board>();
    info.blockImg = "well/stone";
    info.tileImg = "well/moss";
    // Red and blue are the only colours given a weight; the tests count on every other colour
    // having none.
    info.weights[well::kColorRed] = 3;
    info.weights[well::kColorBlue] = 1;
  }
  void TearDown() override {
    // The board goes before the base fixture is taken down. Its blocks point at info, which is a
    // member of the fixture and so outlives them.
    board.reset();
    MinigameTest::TearDown();
  }
  // A block of the kind placed at the cell.
  PZ2WellBlock* Put(const std::string& kind, int32_t column, int32_t row, int32_t colour = well::kColorRed) {
    // The block belongs to the board once it is put, so callers must not delete the pointer they
    // get back.
    PZ2WellBlock* block = PZ2WellBlock::Create(kind, board.get(), &info);
    block->SetColor(colour);
    board->PutBlock(block, column, row);
    return block;
  }

  PZ2Match3Info info;
  std::unique_ptr<Board> board;
};

TEST_F(WellBlocksTest, KindsAreMadeByTheNameBeforeAnyBracket) {
  struct Case {
    const char* kind;
    // Case does not matter, and a path block reports the name "match3", so the name alone cannot
    // tell the two kinds apart. Unknown and empty names give a plain block instead of null.
    const char* name;
  } cases[] = {{"match3", "match3"}, {"match3[x]", "match3"},  {"MATCH3[1,2]", "match3"},
               {"wall", "wall"},     {"matchpath", "match3"}, {"normal", "normal"},
               {"sparkly", "normal"}, {"", "normal"}};
  for (const Case& c : cases) {
    // These blocks are never put on the board, so the test owns and frees them.
    std::unique_ptr<PZ2WellBlock> block(PZ2WellBlock::Create(c.kind, board.get(), &info));
    ASSERT_NE(block, nullptr) << c.kind;
    EXPECT_EQ(block->GetKindName(), c.name) << c.kind;
    EXPECT_EQ(block->info, &info) << c.kind;
  }
  std::unique_ptr<PZ2WellBlock> bracketed(PZ2WellBlock::Create("match3[x]", board.get(), &info));
  EXPECT_NE(dynamic_cast<pz2::PZ2Match3Block*>(bracketed.get()), nullptr);
  std::unique_ptr<PZ2WellBlock> wall(PZ2WellBlock::Create("wall", board.get(), nullptr));
  EXPECT_TRUE(wall->wall);
}

TEST_F(WellBlocksTest, EachKindFallsHopsAndWobblesByItsTable) {
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 4; ++c) board->SetLevel(c, r, 0);
  // Makes a hole in the bottom row, so that a block at (2,1) has a cell below it in the grid but
  // not one it could fall into.
  board->SetLevel(2, 2, -1);
  struct Case {
    const char* kind;
    int32_t column, row;
    bool falls, hops, wobbles;
  } cases[] = {
      {"normal", 0, 0, true, true, true},       {"wall", 0, 0, false, false, false},
      {"match3", 0, 0, true, true, true},       // a playable cell below
      {"match3", 1, 2, false, true, true},      // the bottom row
      {"match3", 2, 1, false, true, true},      // above a cell the board lacks
      {"matchpath", 0, 0, false, false, true},
  };
  for (const Case& c : cases) {
    // For a match3 block the answer to CanFall depends on the cell below, so each block must stand
    // in its cell before it is asked. Hopping and wobbling stay the same in all three positions.
    PZ2WellBlock* block = Put(c.kind, c.column, c.row);
    EXPECT_EQ(block->CanFall(), c.falls) << c.kind << " " << c.column << "," << c.row;
    EXPECT_EQ(block->CanBounce(), c.hops) << c.kind;
    EXPECT_EQ(block->CanWobble(), c.wobbles) << c.kind;
    EXPECT_FALSE(block->IsHeld()) << c.kind;
    EXPECT_FLOAT_EQ(block->GetWobbleFrequency(), 7.5f);
    EXPECT_FLOAT_EQ(block->GetWobbleAmplitude(), 1.0f);
    // Several cases use cell (0,0), so each block is taken off again before the next one is put.
    board->RemoveBlock(block, true);
  }
}

TEST_F(WellBlocksTest, PicturesFollowTheRecordColourAndState) {
  PZ2WellBlock* block = Put("match3", 0, 0);
  block->LoadVisual();
  // The name is built from the record's picture and the block's colour, "well/stone" and "red"
  // giving "well/stone_red". Highlighting and selecting both add "_selected", and each has its own
  // call to undo it.
  EXPECT_EQ(block->shownImage, "well/stone_red");
  block->SetHighlighted();
  EXPECT_EQ(block->shownImage, "well/stone_red_selected");
  block->SetNormal();
  EXPECT_EQ(block->shownImage, "well/stone_red");
  block->Select();
  EXPECT_EQ(block->shownImage, "well/stone_red_selected");
  block->Deselect();
  EXPECT_EQ(block->shownImage, "well/stone_red");

  PZ2WellBlock* wall = Put("wall", 1, 0);
  wall->LoadVisual();
  // A wall keeps a picture name without having an image. Its name ends in "_wall" even though Put
  // gave it the colour red.
  EXPECT_FALSE(wall->HasImage());
  EXPECT_EQ(wall->shownImage, "well/stone_wall");
  board->edited = true;
  wall->LoadVisual();
  EXPECT_EQ(wall->shownImage, "fade_bg");
}

TEST_F(WellBlocksTest, AClearedBlockHitsOnlyATileAboveLevelZero) {
  board->SetLevel(0, 0, 2);
  board->SetLevel(1, 0, 0);
  PZ2WellBlock* onTile = Put("match3", 0, 0);
  PZ2WellBlock* onEmpty = Put("match3", 1, 0);
  PZ2WellBlock* onPath = Put("matchpath", 0, 1);
  // The level is set after the block was put, and the hit still counts, so the tile is looked up
  // when the block clears and not when it is placed.
  board->SetLevel(0, 1, 1);
  onTile->OnCleared();
  onEmpty->OnCleared();
  onPath->OnCleared();
  EXPECT_EQ(board->GetCell(0, 0)->hits, 1);
  // Clearing adds a hit and leaves the level at 2; lowering the tile is not done by the block
  // itself.
  EXPECT_EQ(board->GetCell(0, 0)->type, 2);
  EXPECT_EQ(board->GetCell(1, 0)->hits, 0);
  EXPECT_EQ(board->GetCell(0, 1)->hits, 1);
  // Plain blocks and walls clear without hitting anything.
  PZ2WellBlock* plain = Put("normal", 2, 0);
  board->SetLevel(2, 0, 3);
  plain->OnCleared();
  EXPECT_EQ(board->GetCell(2, 0)->hits, 0);
  // Without a record a block still hits its tile.
  std::unique_ptr<PZ2WellBlock> bare(PZ2WellBlock::Create("match3", board.get(), nullptr));
  // Ownership passes to the board here, which is why the block is fetched back from its cell for
  // the next step.
  board->PutBlock(bare.release(), 3, 0);
  board->SetLevel(3, 0, 1);
  static_cast<PZ2WellBlock*>(board->GetBlock(3, 0))->OnCleared();
  EXPECT_EQ(board->GetCell(3, 0)->hits, 1);
}

TEST_F(WellBlocksTest, SelectionPoolsExistForDrawnColoursAndTheWildcard) {
  // The record has to be set before Load, which makes the pools from its weights.
  board->sfx->SetInfo(&info);
  board->sfx->Load();
  EXPECT_NE(board->sfx->GetSelectionSet(well::kColorRed), nullptr);
  EXPECT_NE(board->sfx->GetSelectionSet(well::kColorBlue), nullptr);
  EXPECT_EQ(board->sfx->GetSelectionSet(1), nullptr);  // weight 0
  for (int32_t c = 30; c < 34; ++c) EXPECT_EQ(board->sfx->GetSelectionSet(c), nullptr) << c;
  ASSERT_NE(board->sfx->GetSelectionSet(well::kColorAny), nullptr);

  // A colour of weight 0 shows nothing; the wildcard always shows.
  PZ2WellBlock* green = Put("match3", 0, 0, 1);
  // Selecting a block whose colour has no pool must be harmless and must not borrow the wildcard's
  // pool, whose count is checked to be 1 below.
  green->Select();
  PZ2WellBlock* any = Put("match3", 1, 0, well::kColorAny);
  any->Select();
  EXPECT_EQ(board->sfx->GetSelectionSet(well::kColorAny)->GetActiveCount(), 1);
  EXPECT_EQ(board->sfx->GetSelectionSet(well::kColorAny)->GetSlot(0).block, any);
  any->Deselect();
  EXPECT_EQ(board->sfx->GetSelectionSet(well::kColorAny)->GetActiveCount(), 0);
  // Deselecting a block never added changes nothing.
  board->sfx->StopSelection(well::kColorRed, green);
  EXPECT_EQ(board->sfx->GetSelectionSet(well::kColorRed)->GetActiveCount(), 0);

  // Twenty red blocks take the pool; the twenty-first is bare.
  std::vector<std::unique_ptr<PZ2WellBlock>> reds;
  // The blocks are kept in the vector because the slots hold plain pointers to them. Index 20 is
  // the twenty-first block, which finds the pool full.
  for (int i = 0; i < 21; ++i) {
    reds.emplace_back(PZ2WellBlock::Create("match3", board.get(), &info));
    board->sfx->StartSelection(well::kColorRed, reds.back().get());
  }
  pz2::PZ2WellSelectionSFX* red = board->sfx->GetSelectionSet(well::kColorRed);
  EXPECT_EQ(red->GetActiveCount(), 20);
  for (int32_t i = 0; i < red->GetSlotCount(); ++i) EXPECT_NE(red->GetSlot(i).block, reds[20].get());
  // Stopping a block that never got a slot must not free another block's, so the count stays at
  // 20.
  board->sfx->StopSelection(well::kColorRed, reds[20].get());
  EXPECT_EQ(red->GetActiveCount(), 20);
  // Every slot is emptied before the vector frees its blocks, so no slot is left pointing at a
  // deleted one.
  for (auto& r : reds) board->sfx->StopSelection(well::kColorRed, r.get());
  EXPECT_EQ(red->GetActiveCount(), 0);
}

TEST_F(WellBlocksTest, AColourBeyondTheWildcardIsRefused) {
  board->sfx->SetInfo(&info);
  board->sfx->Load();
  PZ2WellBlock* block = Put("match3", 0, 0);
  for (int32_t colour : {35, 40}) {
    // A fresh capture for each colour makes the count exact: one assert from starting and one from
    // stopping. The calls return after the assert, so the test runs on.
    LogCapture log;
    board->sfx->StartSelection(colour, block);
    board->sfx->StopSelection(colour, block);
    EXPECT_EQ(log.Count("--- PROGRAMMER ASSERT!!! ---"), 2u) << colour;
  }
  LogCapture log;
  // The first argument picks the burst set. With a tile picture there is one such set, index 0, so
  // 1 is just past the end.
  board->sfx->PlayAtCell(1, 0, 0);
  EXPECT_TRUE(log.Contains("--- PROGRAMMER ASSERT!!! ---"));
}

TEST_F(WellBlocksTest, DestroyBurstsNeedATilePictureAndAreCentredInTheCell) {
  info.tileImg.clear();
  board->sfx->SetInfo(&info);
  board->sfx->Load();
  EXPECT_EQ(board->sfx->GetDestroySet(), nullptr);
  EXPECT_TRUE(board->sfx->GetTopSets().empty());
  board->SetLevel(0, 0, 1);
  Put("match3", 0, 0)->OnCleared();  // nothing to burst, nothing breaks
  // Index 0 without any set loaded simply plays nothing.
  board->sfx->PlayAtCell(0, 0, 0);

  info.tileImg = "well/moss";
  // The record's address has not changed, so loading again is enough to pick up the new tile
  // picture.
  board->sfx->Load();
  well::SimpleSFX* burst = board->sfx->GetDestroySet();
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->GetPoolSize(), 20);
  board->sfx->PlayAtCell(0, 2, 1);
  ASSERT_EQ(burst->GetActiveCount(), 1);
  math::Vec2 size;
  burst->GetImageSize(size);
  // Cell (2,1) starts at the origin plus two cells across and one down: (0.1 + 0.2, 0.1 + 0.1) =
  // (0.3, 0.2). Half the difference between cell and picture centres the burst, and it is negative
  // when the picture is larger than the cell.
  const math::Vec2 expected = board->origin + math::Vec2(0.2f, 0.1f) + (board->cellSize - size) * 0.5f;
  EXPECT_NEAR(burst->GetEntry(0).position.x, expected.x, 1e-5f);
  EXPECT_NEAR(burst->GetEntry(0).position.y, expected.y, 1e-5f);
}

TEST_F(WellBlocksTest, ALoadAgainFreesTheFirstLoadsSets) {
  board->sfx->SetInfo(&info);
  board->sfx->Load();
  // Two drawn colours, the wildcard and ten glint lines.
  EXPECT_EQ(board->sfx->sets.size(), 13u);
  EXPECT_EQ(board->sfx->GetTopSets().size(), 1u);
  for (int32_t i = 0; i < PZ2WellSFX::kLineSetCount; ++i) EXPECT_NE(board->sfx->GetLineSet(i), nullptr);
  pz2::PZ2WellSelectionSFX* before = board->sfx->GetSelectionSet(well::kColorRed);
  info.weights[well::kColorRed] = 0;
  board->sfx->Load();
  // Red has lost its weight and so its pool, leaving 12. Had the first load's sets been kept,
  // there would be 13 + 12 = 25.
  EXPECT_EQ(board->sfx->sets.size(), 12u);
  EXPECT_EQ(board->sfx->GetTopSets().size(), 1u);
  EXPECT_EQ(board->sfx->GetSelectionSet(well::kColorRed), nullptr);
  (void)before;
  // Without a record there is the wildcard's pool and the glints alone.
  board->sfx->SetInfo(nullptr);
  board->sfx->Load();
  // 1 + 10 = 11. Updating and drawing afterwards must cope with having no burst set at all.
  EXPECT_EQ(board->sfx->sets.size(), 11u);
  EXPECT_TRUE(board->sfx->GetTopSets().empty());
  board->sfx->Update(0.1f);
  board->sfx->Render();
  board->sfx->RenderTop();
}

}  // namespace
