// The sample game's well and card table: they load, their blocks lie
// settled, and on the table only the upper cards are free.

#include <gtest/gtest.h>

#include <filesystem>

#include "table_fixture.h"
#include "well_fixture.h"

namespace {

namespace fs = std::filesystem;

// Copies the sample game's images and scripts into the working directory, then loads its well and
// its card table through the shared fixtures and checks their starting state. The copy has to come
// before each Load, because the scripts are named by relative paths. No overwrite option is given,
// so copying onto files that already exist throws.
void CopySamples() {
  fs::create_directories("images");
  fs::copy(fs::path(PZ_SAMPLE_DATA) / "images" / "puzzle", "images/puzzle", fs::copy_options::recursive);
  fs::copy(fs::path(PZ_SAMPLE_DATA) / "puzzle", "puzzle", fs::copy_options::recursive);
}

class SampleWellTest : public well_test::WellTest {};

TEST_F(SampleWellTest, TheDemoWellLiesSettled) {
  CopySamples();
  // The extent agrees with the cells: 6 * 0.06 = 0.36 and 8 * 0.1 = 0.8.
  well_.SetGeometry(6, 8, {0.3f, 0.1f}, {0.36f, 0.8f}, {0.06f, 0.1f});
  ASSERT_TRUE(well_.Load("puzzle/well_demo.lua", 0.0f));
  std::vector<well::BaseBlock*> blocks;
  well_.CollectAllBlocks(blocks);
  EXPECT_EQ(blocks.size(), 7u);
  ASSERT_NE(well_.GetBlock(2, 6), nullptr);
  EXPECT_EQ(well_.GetBlock(2, 6)->width, 2);
  EXPECT_EQ(well_.GetBlock(5, 6)->colour, well::kColorAny);
  ASSERT_EQ(well_.GetDecorations().size(), 1u);
  EXPECT_TRUE(well_.GetDecorations()[0]->sprite.HasImage());
  EXPECT_EQ(well_.background, "images/puzzle/backdrop.png");
  // One second of play in 60 steps. The block pointers collected earlier are used again
  // afterwards.
  for (int i = 0; i < 60; ++i) well_.Tick(1.0f / 60.0f);
  for (well::BaseBlock* block : blocks) EXPECT_FALSE(block->moving);
  EXPECT_EQ(well_.settled, 0) << "nothing fell";
}

class SampleTableTest : public table_test::TableTest {};

TEST_F(SampleTableTest, OnTheDemoTableOnlyTheUpperCardsAreFree) {
  CopySamples();
  ASSERT_TRUE(board_.Load("puzzle/table_demo.lua"));
  EXPECT_TRUE(board_.background.HasImage());
  ASSERT_EQ(board_.GetLayerCount(), 2);
  std::vector<int32_t> free;
  board_.ForEachTile(
      [&](tabletop::TableTile*& tile) {
        if (board_.GetFreeTileLayer(tile)) free.push_back(tile->value);
      },
      0);
  // The comparison depends on order, so the tiles must also be visited with 4 before 9.
  EXPECT_EQ(free, (std::vector<int32_t>{4, 9}));
  ASSERT_EQ(board_.GetDecos().size(), 1u);
  EXPECT_TRUE(board_.GetDecos()[0]->sprite.HasImage());
}

}  // namespace
