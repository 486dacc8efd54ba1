// The game's match-three board on small well files, with seeded draws:
// its size from the record, the line rule with bombs, a deal without lines
// (and one that gives up on a record of one colour), a tile losing one
// level a frame, the bomb's strike and its effect cut to the board, when
// bombs appear, the win half a second after a quiet board without tiles,
// the fresh deal the no-moves prompt gives, and the editor's lowering of
// a tile, which removes an empty cell.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_script_hooks.h"
#include "app/input_keyboard.h"
#include "app/scripted_platform.h"
#include "common/data_root.h"
#include "common/log_capture.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "game/app/pz2_data.h"
#include "game/wells/pz2_match3_well.h"
#include "hom/minigame/well/hom_well_tile_editor.h"
#include "puzzle/well_block.h"
#include "puzzle/well_editor.h"

namespace {

using pz2::PZ2Match3Well;
using testing_util::LogCapture;

// The arguments of one PlayEffect call, kept so that a test can check the effect's place and size.
struct Played {
  std::string name;
  math::Vec2 position, size;
};

// The board records the effects it plays instead of asking a room.
class Board : public PZ2Match3Well {
 public:
  // The board is built without an owner. The override below keeps effects in the test, and played
  // fills in call order until a test clears it.
  Board() : PZ2Match3Well(nullptr) {}
  void PlayEffect(const std::string& name, const math::Vec2& position, const math::Vec2& size) override {
    played.push_back({name, position, size});
  }
  std::vector<Played> played;
};

// Tiles: one character per cell, row by row: "." no cell, digits the level.
std::string WellFile(const std::vector<std::string>& rows) {
  // The row "3." at the top gives the single entry { x = 0, y = 0, ID = 3 }: the digit is copied
  // as it stands and the dot writes nothing. The empty Blocks list leaves the blocks to the deal.
  // The block brush test searches for that first line by its exact text, so a change of wording
  // here has to be made there too.
  std::string s = "Blocks = {}\nTiles = {\n";
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      if (rows[y][x] != '.')
        s += "{ x = " + std::to_string(x) + ", y = " + std::to_string(y) + ", ID = " + rows[y][x] + " },\n";
  return s + "}\n";
}

// Holds one match-three record and the board loaded from it. A test changes info first and calls
// Load afterwards, since the board takes its size and colours from the record while loading.
class Match3WellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    util::ScreenMetrics::Instance().Reset();
    // Both generators are seeded, so a test's deal does not depend on which tests ran before it.
    num::CRandom::Seed(5);
    num::Random::Global().Seed(5);
    // The block classes are registered before a board is loaded, because blocks are created by a
    // type name such as "match3".
    pz2::RegisterWellBlocks();
    info.name = "stones";
    info.well = "well/test.lua";
    info.blockImg = "well/stone";
    info.tileImg = "well/moss";
    info.tileC = 3;
    info.bombTriggerFX = "boom";
    // Four colours of weight 1 make a total of 4, so they are equally likely in a deal.
    SetWeights({{well::kColorRed, 1}, {well::kColorBlue, 1}, {1, 1}, {3, 1}});
  }
  // Sets the record's weights, their total and the picker together, so that the three agree.
  // Everything is cleared first: a colour left out of the list has weight 0 and is not dealt, as
  // in the one-colour case below.
  void SetWeights(const std::vector<std::pair<int32_t, int32_t>>& weights) {
    info.weights.fill(0);
    info.weightTotal = 0;
    info.picker.Resize(PZ2Match3Info::kColorCount);
    for (int32_t i = 0; i < PZ2Match3Info::kColorCount; ++i) info.picker.SetWeight(static_cast<uint32_t>(i), 0.0f, false);
    for (auto [colour, weight] : weights) {
      info.weights[static_cast<size_t>(colour)] = weight;
      info.weightTotal += weight;
      info.picker.SetWeight(static_cast<uint32_t>(colour), static_cast<float>(weight), false);
    }
    // The total is computed once here, after the last weight is in; a draw before this point would
    // not see the new weights as a whole.
    info.picker.RecomputeTotal();
  }
  // Writes the file, then replaces the fixture's board. A reference from an earlier Load refers to
  // a destroyed board after this, so a test has to finish with one before it loads the next.
  Board& Load(const std::vector<std::string>& rows) {
    data_.Write(info.well, WellFile(rows));
    board = std::make_unique<Board>();
    board->LoadLevel(&info);
    return *board;
  }
  // Makes a block that is not put on the board. The board's own clean-up does not reach it, so
  // owned keeps it until the fixture goes.
  well::BaseBlock* Block(int32_t colour) {
    well::BaseBlock* b = board->CreateBlock("match3", well::BlockColorName(colour), 20, 18, 1, 1);
    owned.emplace_back(b);
    return b;
  }
  // Every board line of three in a row or a column.
  static int Lines(Board& b) {
    int n = 0;
    for (int32_t r = 0; r < b.rows; ++r)
      for (int32_t c = 0; c < b.columns; ++c) {
        well::BaseBlock* x = b.GetBlock(c, r);
        if (!x) continue;
        // Looks right and down from each block, so a line is found from its first cell. A longer
        // run counts once for each three in it: four reds in a row give 2, starting at the first
        // and the second. Past the edge the code counts on GetBlock giving null.
        for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
          well::BaseBlock* y = b.GetBlock(c + dx, r + dy);
          well::BaseBlock* z = b.GetBlock(c + 2 * dx, r + 2 * dy);
          if (y && z && y->colour == x->colour && z->colour == x->colour) ++n;
        }
      }
    return n;
  }
  static int BlockCount(Board& b) {
    std::vector<well::BaseBlock*> all;
    b.CollectAllBlocks(all);
    return static_cast<int>(all.size());
  }
  // Steps the board in hundredths of a second; Run(2.0f) is about 200 ticks. The small margin
  // absorbs rounding in the summed time, which might otherwise add a tick.
  void Run(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-5f; t += 0.01f) board->Tick(0.01f);
  }

  // Members are destroyed from the last to the first, so the board goes before the record it was
  // given a pointer to. Keep info declared above board.
  testing_util::DataRoot data_;
  PZ2Match3Info info;
  std::unique_ptr<Board> board;
  std::vector<std::unique_ptr<well::BaseBlock>> owned;
};

TEST_F(Match3WellTest, TheRecordSizesAndPlacesTheBoard) {
  info.wellOffsetX = 80;
  info.wellOffsetY = 60;
  Board& b = Load({"000", "000", "000"});
  // 800 / 32 is 25 and 600 / 32 is 18.75, so the expected 26 and 19 are one more than the whole
  // cells that fit. The origin is the offset as a share of the same area: 80 / 800 and 60 / 600
  // are both 0.1.
  EXPECT_EQ(b.columns, 26) << "32-pixel cells over 800";
  EXPECT_EQ(b.rows, 19) << "and over 600";
  EXPECT_NEAR(b.cellSize.x, 32.0f / 800.0f, 1e-6f);
  EXPECT_NEAR(b.baseOrigin.x, 0.1f, 1e-6f);
  EXPECT_NEAR(b.baseOrigin.y, 0.1f, 1e-6f);
  // The board has 26 x 19 cells, but only the 9 that the file lists get a block.
  EXPECT_EQ(BlockCount(b), 9) << "every cell of the file dealt";
  EXPECT_EQ(b.GetSFX()->GetSelectionSet(well::kColorRed) != nullptr, true);

  // A cell width of zero or less is refused with a logged assertion, and the board stays without a
  // record or columns. The log is captured anew for each size, so the first message cannot stand
  // in for the second.
  for (int32_t size : {0, -4}) {
    LogCapture log;
    PZ2Match3Info flat = info;
    flat.blockSizeX = size;
    Board other;
    other.LoadLevel(&flat);
    EXPECT_TRUE(log.Contains("--- PROGRAMMER ASSERT!!! ---")) << size;
    EXPECT_EQ(other.info, nullptr);
    EXPECT_EQ(other.columns, 0);
  }
  LogCapture log;
  Board none;
  none.LoadLevel(nullptr);
  EXPECT_TRUE(log.Contains("--- PROGRAMMER ASSERT!!! ---"));
}

TEST_F(Match3WellTest, BombsMatchEveryColourButTwoColoursNever) {
  // One cell is enough: the board is needed here only to create blocks and to answer Matches.
  Load({"0"});
  const int32_t R = well::kColorRed, B = well::kColorBlue, A = well::kColorAny;
  // A bomb stands in for whatever colour the others share, so red, bomb, red matches. Red, blue,
  // bomb does not, because the bomb cannot join two colours. Fewer than three blocks are no line,
  // not even two bombs.
  struct Case {
    std::vector<int32_t> colours;
    bool matches;
  } cases[] = {
      {{A, A, A}, true},  {{R, R, A}, true},    {{R, A, R}, true},  {{R, B, A}, false},
      {{R, R}, false},    {{R, R, R, R, R}, true}, {{R, R, R, B}, false}, {{A, A}, false},
  };
  for (const Case& c : cases) {
    // Slots beyond the case's colours stay null, so short and long cases go through the same
    // five-argument call.
    well::BaseBlock* b[5] = {};
    for (size_t i = 0; i < c.colours.size(); ++i) b[i] = Block(c.colours[i]);
    EXPECT_EQ(board->Matches(b[0], b[1], b[2], b[3], b[4]), c.matches) << c.colours.size();
    // Nulls anywhere are left out.
    EXPECT_EQ(board->Matches(nullptr, b[0], b[1], nullptr, b[2]), c.colours.size() >= 3 &&
                                                                      board->Matches(b[0], b[1], b[2], nullptr, nullptr));
  }
}

TEST_F(Match3WellTest, TheDealHasNoLinesAndGivesUpOnOneColour) {
  // Two colours may corner a cell (a pair of each on two sides); such a
  // cell is logged, and a deal without one has no line at all.
  SetWeights({{well::kColorRed, 1}, {well::kColorBlue, 1}});
  // Counts the deals without a cornered cell. The strict check runs only for those, so the test
  // also demands at least one; otherwise it could pass without having made that check.
  int clean = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    num::Random::Global().Seed(seed);
    LogCapture log;
    Board& b = Load(std::vector<std::string>(6, "000000"));
    EXPECT_EQ(BlockCount(b), 36) << seed;
    const size_t cornered = log.Count("no block of cell");
    // A cell where no colour fits can complete a line along its row and one along its column,
    // hence two for each logged cell.
    EXPECT_LE(static_cast<size_t>(Lines(b)), 2 * cornered) << seed;
    if (cornered == 0) {
      EXPECT_EQ(Lines(b), 0) << seed;
      ++clean;
    }
  }
  EXPECT_GT(clean, 0);
  SetWeights({{well::kColorRed, 1}});
  LogCapture log;
  Board& b = Load({"0000"});
  EXPECT_EQ(BlockCount(b), 4) << "the deal ends";
  // The first two cells cannot finish a line. The third makes three reds and the fourth extends
  // them, so these two are logged, and they still get a block: the count above is 4.
  EXPECT_EQ(log.Count("no block of cell"), 2u) << "the third and fourth cell";
  EXPECT_TRUE(log.Contains("stones"));
}

TEST_F(Match3WellTest, ATileLosesOneLevelAFrameHoweverManyHits) {
  Board& b = Load({"300", "010"});
  hom::HOMWell::WELL_CELL* cell = b.GetCell(0, 0);
  // Two hits in one frame take the tile from 3 to 2 and are both used up. The tile still counts as
  // remaining, since only level 0 is finished: of the levels 3 and 1 in this file, two remain now
  // and one after the second tile drops to 0.
  cell->hits = 2;
  b.Tick(0.01f);
  EXPECT_EQ(cell->type, 2);
  EXPECT_EQ(cell->hits, 0);
  EXPECT_EQ(b.remainingTiles, 2);
  b.GetCell(1, 1)->hits = 1;
  b.Tick(0.01f);
  EXPECT_EQ(b.GetCell(1, 1)->type, 0);
  EXPECT_EQ(b.remainingTiles, 1);
  // A block cleared over the tile hits it once; over an empty cell not.
  auto* onTile = static_cast<pz2::PZ2WellBlock*>(b.GetBlock(0, 0));
  auto* onEmpty = static_cast<pz2::PZ2WellBlock*>(b.GetBlock(2, 0));
  ASSERT_NE(onTile, nullptr);
  ASSERT_NE(onEmpty, nullptr);
  onTile->OnCleared();
  onEmpty->OnCleared();
  EXPECT_EQ(cell->hits, 1);
  EXPECT_EQ(b.GetCell(2, 0)->hits, 0);
}

TEST_F(Match3WellTest, ACornerBombStrikesTheThreeByThreeOnTheBoard) {
  // Fills the board's full 26 by 19 cells, so the strike is limited by the board's edge and not by
  // gaps in the file.
  std::vector<std::string> rows(19, std::string(26, '1'));
  Board& b = Load(rows);
  well::BaseBlock* bomb = b.GetBlock(0, 0);
  ASSERT_NE(bomb, nullptr);
  bomb->SetColor(well::kColorAny);
  // Empties the record, so that the effect counted below can only be the strike's own.
  b.played.clear();
  b.StrikeAround(bomb);
  int hit = 0;
  for (int32_t r = 0; r < b.rows; ++r)
    for (int32_t c = 0; c < b.columns; ++c)
      if (b.GetCell(c, r)->hits > 0) {
        ++hit;
        EXPECT_LE(c, 2);
        EXPECT_LE(r, 2);
      }
  // The strike reaches two cells each way. From the corner, columns 0 to 2 and rows 0 to 2 are on
  // the board, which makes 3 x 3 = 9, and the effect is 3 blocks wide to match. From (10, 10)
  // nothing is cut off and it is 5 wide.
  EXPECT_EQ(hit, 9);
  ASSERT_EQ(b.played.size(), 1u);
  EXPECT_EQ(b.played[0].name, "boom");
  EXPECT_NEAR(b.played[0].position.x, b.CellToPixel(0, 0).x, 1e-6f);
  EXPECT_NEAR(b.played[0].size.x, bomb->GetPixelSize().x * 3.0f, 1e-6f);
  EXPECT_NEAR(b.played[0].size.y, bomb->GetPixelSize().y * 3.0f, 1e-6f);
  // In the middle all 25 are struck; blocks being removed are passed over.
  for (int32_t i = 0; i < b.CellCount(); ++i) b.Tiles()[i].hits = 0;
  well::BaseBlock* middle = b.GetBlock(10, 10);
  // (9, 9) lies within reach of the strike from (10, 10). Its own hit from being removed is wiped
  // on the next line, so a hit found there later could only come from the strike. Passing it over
  // leaves 25 - 1 = 24.
  b.GetBlock(9, 9)->FlagRemoved();  // its own clear hits its tile
  b.GetCell(9, 9)->hits = 0;
  b.played.clear();
  b.StrikeAround(middle);
  hit = 0;
  for (int32_t i = 0; i < b.CellCount(); ++i) hit += b.Tiles()[i].hits;
  EXPECT_EQ(hit, 24);
  EXPECT_NEAR(b.played[0].size.x, middle->GetPixelSize().x * 5.0f, 1e-6f);
}

TEST_F(Match3WellTest, BombsComeOnlyFromThePlayersLinesLateAndApart) {
  Board& b = Load({"0000", "0000", "0000"});
  // Builds the result that a line on the first three cells of a row would give. The colours are
  // not checked, so a group can be made out of whatever was dealt.
  const auto group = [&](int32_t row) {
    hom::HOMMatch3Well::MATCH_RESULT result;
    hom::HOMMatch3Well::AddGroup(result, b.GetBlock(0, row), b.GetBlock(1, row), b.GetBlock(2, row), nullptr, nullptr);
    return result;
  };
  // The first case meets the conditions at their limits, 9 tiles left and 2 bombs on the board,
  // and queues the line's three cells. Each later case breaks a single condition, so a wrong count
  // points to that rule.
  struct Case {
    const char* what;
    bool enabled, player;
    int32_t remaining, bombs;
    float cooldownLeft;
    size_t queued;
  } cases[] = {
      {"all met", true, true, 9, 2, 0.0f, 3},   {"bombs off", false, true, 0, 0, 0.0f, 0},
      {"a fall's line", true, false, 0, 0, 0.0f, 0}, {"ten tiles left", true, true, 10, 0, 0.0f, 0},
      {"three bombs", true, true, 0, 3, 0.0f, 0},  {"too soon", true, true, 0, 0, 1.0f, 0},
  };
  for (const Case& c : cases) {
    b.bombQueue.clear();
    b.bombsEnabled = c.enabled;
    b.playerMatch = c.player;
    b.remainingTiles = c.remaining;
    b.bombCount = c.bombs;
    b.bombCooldown.Restart();
    // The cooldown lasts 3 s. With nothing left to wait it is moved on 3.001 s and has run out;
    // with 1 s left it is moved on 2.001 s and has not.
    b.bombCooldown.Tick(3.001f - c.cooldownLeft);
    auto result = group(0);
    // The blocks' states are set back before and after the call, so that a case does not start
    // from what OnMatches did to them in the one before.
    for (int32_t i = 0; i < 3; ++i) b.GetBlock(i, 0)->state = well::BaseBlock::kStateNormal;
    b.OnMatches(result);
    EXPECT_EQ(b.bombQueue.size(), c.queued) << c.what;
    for (int32_t i = 0; i < 3; ++i) b.GetBlock(i, 0)->state = well::BaseBlock::kStateNormal;
  }
  // A queued cell becomes a bomb when that does not line up, one a setup.
  b.bombQueue = {b.CellIndex(3, 1), b.CellIndex(3, 2)};
  b.bombCount = 0;
  b.GetBlock(2, 1)->SetColor(1);
  b.GetBlock(1, 1)->SetColor(3);
  b.GetBlock(3, 0)->SetColor(0);
  b.GetBlock(3, 2)->SetColor(1);
  b.OnSettled();
  EXPECT_TRUE(b.bombQueue.empty());
  EXPECT_EQ(b.bombCount, 1);
  EXPECT_EQ(b.GetBlock(3, 1)->colour, well::kColorAny);
  EXPECT_NE(b.GetBlock(3, 2)->colour, well::kColorAny) << "at most one a setup";
  EXPECT_FALSE(b.bombCooldown.IsExpired()) << "the next waits 3 s";
  // A cleared bomb counts down and strikes.
  auto result = group(1);
  b.played.clear();
  b.GetBlock(3, 1)->state = well::BaseBlock::kStateNormal;
  hom::HOMMatch3Well::MATCH_RESULT withBomb;
  // The bomb is put into a group by hand, although 3, 1 and a bomb are no line. OnMatches acts on
  // the group it is given, so the bomb count goes from 1 to 0 and one effect is played.
  hom::HOMMatch3Well::AddGroup(withBomb, b.GetBlock(1, 1), b.GetBlock(2, 1), b.GetBlock(3, 1), nullptr, nullptr);
  b.OnMatches(withBomb);
  EXPECT_EQ(b.bombCount, 0);
  EXPECT_EQ(b.played.size(), 1u);
  (void)result;
}

TEST_F(Match3WellTest, AQuietBoardWithoutTilesIsDoneHalfASecondLater) {
  Board& b = Load({"000", "000"});
  b.SlideIn();
  // Lets the board slide in and come to rest, for at most 300 ticks. The half second is counted
  // from here, so a wait that ran on after the board was quiet would spoil the next checks.
  for (int i = 0; i < 300 && (b.IsSliding() || b.busy); ++i) b.Tick(0.01f);
  ASSERT_FALSE(b.IsSliding());
  EXPECT_FALSE(b.complete);
  // Counted from the last busy frame: 0.5 s, give or take a frame.
  for (int i = 0; i < 45; ++i) b.Tick(0.01f);
  EXPECT_FALSE(b.complete);
  EXPECT_FALSE(b.inputEnabled) << "a quiet board takes no more input";
  for (int i = 0; i < 15; ++i) b.Tick(0.01f);
  EXPECT_TRUE(b.complete);
  EXPECT_TRUE(b.IsSliding()) << "and slides out";

  // A tile left keeps it playing.
  Board& t = Load({"010", "000"});
  t.SlideIn();
  Run(3.0f);
  EXPECT_FALSE(t.complete);
  EXPECT_TRUE(t.inputEnabled);
}

TEST_F(Match3WellTest, ABoardWithGapsRefillsAndSettlesAfterEveryClear) {
  // Holes at the top of a column, in the middle of one and at the bottom
  // of another: the cells under a hole are filled from it, nothing falls
  // into or through a hole.
  Board& b = Load({".0000", "00.00", "00000", "000.0", "0000."});
  // A hole may be a cell that is absent or one whose type is below 0; both count as not playable.
  const auto playable = [&](int32_t c, int32_t r) { return b.GetCell(c, r) && b.GetCell(c, r)->type >= 0; };
  // Settled means that nothing is pending or moving and that a cell holds a block exactly when it
  // is playable. A block resting in a hole fails this just as an empty playable cell does.
  const auto settled = [&] {
    if (b.busy || !b.GetPending().empty()) return false;
    for (int32_t r = 0; r < 5; ++r)
      for (int32_t c = 0; c < 5; ++c) {
        well::BaseBlock* block = b.GetBlock(c, r);
        if (playable(c, r) != (block != nullptr)) return false;
        if (block && block->moving) return false;
      }
    return true;
  };
  ASSERT_TRUE(settled()) << "the deal fills every cell and none else";
  // 25 cells less the 4 holes.
  EXPECT_EQ(BlockCount(b), 21);
  // Clears of a column under the holes, of a row across them and of the
  // whole board each settle within two seconds.
  const std::vector<std::vector<std::pair<int32_t, int32_t>>> clears = {
      {{2, 2}, {2, 3}, {2, 4}}, {{0, 3}, {1, 3}, {2, 3}, {4, 3}}, {{1, 0}, {1, 1}, {3, 4}}};
  // Runs one round more than the list has: the last one, with k equal to the size, flags the whole
  // board.
  for (size_t k = 0; k <= clears.size(); ++k) {
    if (k < clears.size()) {
      for (auto [c, r] : clears[k])
        if (well::BaseBlock* block = b.GetBlock(c, r)) block->FlagRemoved();
    } else {
      for (int32_t r = 0; r < 5; ++r)
        for (int32_t c = 0; c < 5; ++c)
          if (well::BaseBlock* block = b.GetBlock(c, r)) block->FlagRemoved();
    }
    std::vector<well::BaseBlock*> before;
    b.CollectAllBlocks(before);
    int ticks = 0;
    // One tick has to take the flagged blocks away first. If the board still counted as settled
    // after it, the loop below would stop at once and prove nothing about refilling.
    b.Tick(0.01f);
    EXPECT_FALSE(settled()) << "clear " << k << " takes its blocks";
    for (; ticks < 200 && !settled(); ++ticks) b.Tick(0.01f);
    EXPECT_TRUE(settled()) << "clear " << k << " still unsettled after " << ticks << " ticks";
    EXPECT_EQ(BlockCount(b), 21) << "clear " << k;
    std::vector<well::BaseBlock*> after;
    b.CollectAllBlocks(after);
    EXPECT_NE(after, before) << "clear " << k << " dealt new blocks";
  }
}

TEST_F(Match3WellTest, OkOnTheNoMovesPromptDealsAnewAndKeepsTheTiles) {
  Board& b = Load({"200", "010"});
  std::vector<well::BaseBlock*> before;
  b.CollectAllBlocks(before);
  // Called without the finding, this must leave the blocks alone. It runs first, while noMoves is
  // still unset, to show that the flag is what allows the deal.
  b.OnNoMovesConfirmed();
  for (well::BaseBlock* block : before) EXPECT_EQ(block->state, well::BaseBlock::kStateNormal) << "no finding, no deal";
  b.noMoves = true;
  b.promptShown = true;
  b.OnNoMovesConfirmed();
  EXPECT_FALSE(b.noMoves);
  // The old blocks are marked but not yet gone, so their states can still be read here. After the
  // Run below, their pointers are only compared and no longer followed.
  for (well::BaseBlock* block : before) EXPECT_EQ(block->state, well::BaseBlock::kStateDiscarded);
  Run(2.0f);
  EXPECT_EQ(BlockCount(b), 6) << "refilled";
  std::vector<well::BaseBlock*> after;
  b.CollectAllBlocks(after);
  for (well::BaseBlock* block : after)
    for (well::BaseBlock* old : before) EXPECT_NE(block, old);
  // The levels 2 and 1 are as loaded: a block discarded for a new deal does not hit the tile under
  // it, unlike a cleared one.
  EXPECT_EQ(b.GetCell(0, 0)->type, 2);
  EXPECT_EQ(b.GetCell(1, 1)->type, 1);
}

TEST_F(Match3WellTest, LoweringAnEmptyCellRemovesItAndRaisingStopsAtTileC) {
  Board& b = Load({"000", "000"});
  hom::HOMWell::WELL_CELL* cell = b.GetCell(1, 0);
  // Level 0 goes to -1, which takes the cell out of play. New blocks for the column then enter one
  // row lower, at (1, 1). A second lowering stays at -1.
  b.LowerTile(*cell);
  EXPECT_EQ(cell->type, -1);
  EXPECT_FALSE(b.IsSpawnCell(1, 0));
  EXPECT_TRUE(b.IsSpawnCell(1, 1)) << "the cell under a removed one takes new blocks";
  b.LowerTile(*cell);
  EXPECT_EQ(cell->type, -1);
  // From -1 the six calls give 0, 1, 2, 3, 3, 3: the last two change nothing, as info.tileC is 3.
  for (int i = 0; i < 6; ++i) b.RaiseTile(*cell);
  EXPECT_EQ(cell->type, 3) << "TileC";
  EXPECT_EQ(cell->sprite.HasImage(), false);
}

// ================================================================ tile editor

class Match3TileEditorTest : public Match3WellTest {
 protected:
  // Hands the scripted platform to the editor in place of a real one, so that file dialogs are
  // answered from its queue and recorded in requests.
  struct PlatformHooks : ScriptServiceHooks {
    AppPlatform* GetPlatform() override { return platform; }
    AppPlatform* platform = nullptr;
  };
  void SetUp() override {
    Match3WellTest::SetUp();
    // The keyboard is one shared object, so a key left down by another test would look held here.
    // It is reset again when the test ends.
    input::Keyboard::Instance().ResetState();
    hooks.platform = &platform;
    SetScriptServiceHooks(&hooks);
  }
  void TearDown() override {
    // The editor part was built on the board and may ask for the platform, so it goes first, while
    // the hooks and the board are both still there.
    part.reset();
    SetScriptServiceHooks(nullptr);
    input::Keyboard::Instance().ResetState();
    Match3WellTest::TearDown();
  }
  // The board loaded and the tile editor opened on it.
  hom::HOMWellTileEditor* Open(const std::vector<std::string>& rows) {
    Load(rows);
    part = std::make_unique<hom::HOMWellEditablePart>(board.get());
    // The toggle key opens the editor here; pressed again it closes it. The cast gives null if
    // none opened, which the tests check before use.
    part->OnKey(well::EditableWell::kToggleKey);
    return dynamic_cast<hom::HOMWellTileEditor*>(part->editor);
  }
  math::Vec2 At(int32_t column, int32_t row) const {
    return board->CellToPixel(column, row) + board->cellSize * 0.5f;
  }
  // Goes straight to the editor, so one has to be open. Button down and up come at the same point,
  // which makes a click without a drag.
  void Press(int32_t button, const math::Vec2& at) {
    part->editor->OnMouseDown(button, at);
    part->editor->OnMouseUp(button, at);
  }
  void Key(int32_t key, bool ctrl = false) {
    // The part gets only the key itself, so Ctrl has to be down in the keyboard's state during the
    // call. It is released straight after, or the next plain key would count as a Ctrl command.
    if (ctrl) input::Keyboard::Instance().OnKeyDown(17);
    part->OnKey(key);
    if (ctrl) input::Keyboard::Instance().OnKeyUp(17);
  }

  ScriptedPlatform platform;
  PlatformHooks hooks;
  std::unique_ptr<hom::HOMWellEditablePart> part;
};

TEST_F(Match3TileEditorTest, OpeningLeavesTheBareTilesAndTheBrushStepsACellWithinTheRecordsTileCount) {
  // Lowered from the fixture's 3 before the board loads, so that the upper limit is reached after
  // two placements.
  info.tileC = 1;
  hom::HOMWellTileEditor* editor = Open({"000", "0.0"});
  ASSERT_NE(editor, nullptr);
  EXPECT_NE(dynamic_cast<hom::HOMMatch3Editor*>(editor), nullptr);
  EXPECT_TRUE(board->IsEdited());
  EXPECT_EQ(BlockCount(*board), 0) << "a file that places no block leaves the bare tiles";
  EXPECT_EQ(board->GetCell(0, 0)->type, 0) << "the tiles stay";
  EXPECT_EQ(editor->helpText,
            "F7  - Load\nF8  - Save\nF1  - Shutdown\nK   - Edit Tiles\nD   - Decorations\nL   - Blocks\nX   - Clear "
            "Brush\n.,  - Layer Up/Down");
  ASSERT_NE(dynamic_cast<hom::HOMMatch3TileBrush*>(editor->brush), nullptr);
  EXPECT_EQ(editor->brush->name, "tilebrush");

  hom::HOMWell::WELL_CELL* cell = board->GetCell(1, 1);
  ASSERT_EQ(cell->type, -1);
  // The cell starts without a tile at -1, so the presses give 0, then 1, and the third is held by
  // the tile count. The right presses below mirror this down to -1.
  for (int32_t expected : {0, 1, 1}) {
    Press(well::WellEditor::kLeftButton, At(1, 1));
    EXPECT_EQ(cell->type, expected) << "a placement raises the tile, up to the tile count";
  }
  for (int32_t expected : {0, -1, -1}) {
    Press(well::WellEditor::kRightButton, At(1, 1));
    EXPECT_EQ(cell->type, expected) << "a right press lowers it, down to no tile";
  }

  // X drops the brush alone; a right press still lowers a tile.
  Key('X');
  EXPECT_EQ(editor->brush, nullptr);
  Press(well::WellEditor::kLeftButton, At(0, 0));
  EXPECT_EQ(board->GetCell(0, 0)->type, 0) << "without a brush a press raises nothing";
  Press(well::WellEditor::kRightButton, At(0, 0));
  EXPECT_EQ(board->GetCell(0, 0)->type, -1);
  Key('K');
  EXPECT_NE(editor->brush, nullptr) << "K gives a new tile brush";

  // F1 again closes it and deals the board from its tiles.
  Key(well::EditableWell::kToggleKey);
  EXPECT_EQ(part->editor, nullptr);
  EXPECT_FALSE(board->IsEdited());
  // The file had five cells. (1, 1) was raised and lowered back to none and (0, 0) was lowered
  // away, so 5 - 1 = 4 are dealt.
  Run(2.0f);
  EXPECT_EQ(BlockCount(*board), 4) << "a block on each of the four tiles left";
}

TEST_F(Match3TileEditorTest, CtrlXClearsTheTilesTooAndCtrlF8SavesToTheFileLastLoaded) {
  const std::filesystem::path saved = std::filesystem::current_path();
  // The well's name is a relative path, so the test works from inside the data folder while it
  // saves and loads, and goes back to the old folder at the end.
  std::filesystem::current_path(data_ / "");
  hom::HOMWellTileEditor* editor = Open({"000", "010"});
  ASSERT_NE(editor, nullptr);
  // Raises a 0 to 1 before saving. The load at the end must bring back this 1, which tells the
  // saved file from the one first written.
  Press(well::WellEditor::kLeftButton, At(0, 0));
  EXPECT_EQ(board->GetCell(0, 0)->type, 1);

  Key(119, true);
  EXPECT_TRUE(platform.requests.empty()) << "Ctrl+F8 asks for no name";
  // F8 alone asks; cancelled, nothing is written.
  Key(119);
  ASSERT_EQ(platform.requests.size(), 1u);
  EXPECT_EQ(platform.requests[0].title, "Save Well");
  EXPECT_EQ(platform.requests[0].defaultExtension, "lua");
  EXPECT_EQ(platform.requests[0].initialFolder, "well");

  // A cancelled load and a file that does not load leave everything.
  well::WellBrush* brush = editor->brush;
  Key(118);
  platform.Queue("well/missing.lua");
  Key(118);
  // One save and two loads have asked by now: the first load was cancelled, the second got a name
  // that does not exist.
  EXPECT_EQ(platform.requests.size(), 3u);
  EXPECT_EQ(editor->brush, brush);
  EXPECT_EQ(board->GetCell(0, 0)->type, 1);
  EXPECT_EQ(board->GetCell(1, 1)->type, 1);

  Key('X', true);
  EXPECT_EQ(board->GetCell(0, 0)->type, -1) << "Ctrl+X clears the tiles";
  EXPECT_EQ(board->GetCell(1, 1)->type, -1);
  EXPECT_EQ(editor->brush, brush) << "and keeps the brush";

  // The file saved with Ctrl+F8 comes back through F7: its tiles, no blocks.
  platform.Queue(info.well);
  Key(118);
  EXPECT_EQ(board->GetCell(0, 0)->type, 1);
  EXPECT_EQ(board->GetCell(1, 1)->type, 1);
  EXPECT_EQ(board->GetCell(1, 0)->type, 0);
  EXPECT_EQ(BlockCount(*board), 0);
  ASSERT_NE(editor->brush, nullptr);
  EXPECT_EQ(editor->brush->name, "tilebrush");
  std::filesystem::current_path(saved);
}

// The file places a red and a blue block; play has dealt the rest. The
// editor shows the file's two, L steps its block brush through their
// colours, a press puts one and a right press with it takes one away. (The
// played rug writes them: blocks without pictures are never written.)
TEST_F(Match3TileEditorTest, TheBlockBrushEditsTheFilesBlocksNotThePlayedBoard) {
  std::string file = WellFile({"000", "000"});
  // Exactly the 11 characters of "Blocks = {}" are replaced, and the tile list after them stays.
  // The board is then loaded by hand, because Load would write the file again with no blocks.
  file.replace(file.find("Blocks = {}"), 11,
               "Blocks = { { Type = 'match3', Color = 'red', X = 0, Y = 0, Width = 1, Height = 1 },"
               " { Type = 'match3', Color = 'blue', X = 2, Y = 1, Width = 1, Height = 1 } }");
  data_.Write(info.well, file);
  board = std::make_unique<Board>();
  board->LoadLevel(&info);
  // Gives the deal time to fill the four cells the file leaves open, so that opening the editor
  // has something to take away: 6 blocks go down to 2.
  Run(2.0f);
  ASSERT_EQ(BlockCount(*board), 6) << "dealt to every cell";
  part = std::make_unique<hom::HOMWellEditablePart>(board.get());
  part->OnKey(well::EditableWell::kToggleKey);
  auto* editor = dynamic_cast<hom::HOMWellTileEditor*>(part->editor);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(BlockCount(*board), 2) << "the file's blocks, not the deal";
  ASSERT_NE(board->GetBlock(0, 0), nullptr);
  EXPECT_EQ(board->GetBlock(0, 0)->colour, well::kColorRed);

  // The third press comes back to red, so the list has two colours, those of the file's blocks.
  // The record could deal four, which shows that dealt blocks are not counted.
  for (const char* colour : {"red", "blue", "red"}) {
    Key(hom::HOMWellTileEditor::kBlockKey);
    auto* brush = dynamic_cast<well::BlockBrush*>(editor->brush);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->name, colour) << "each press the next colour of the board's blocks";
    ASSERT_NE(brush->preview, nullptr);
    EXPECT_EQ(well::BlockColorName(brush->preview->colour), colour);
  }
  // The last L press left the brush on red, so the new block is red. With this brush a press works
  // on blocks alone, and the tile under it keeps its level in both cases below.
  Press(well::WellEditor::kLeftButton, At(1, 0));
  ASSERT_NE(board->GetBlock(1, 0), nullptr);
  EXPECT_EQ(board->GetBlock(1, 0)->colour, well::kColorRed);
  EXPECT_EQ(board->GetCell(1, 0)->type, 0) << "the tile stays as it was";
  Press(well::WellEditor::kRightButton, At(2, 1));
  EXPECT_EQ(board->GetBlock(2, 1), nullptr) << "taken away";
  EXPECT_EQ(board->GetCell(2, 1)->type, 0) << "the tile is not lowered";
  // Two from the file, one placed, one taken away. The brush's preview is not counted among them.
  EXPECT_EQ(BlockCount(*board), 2);

}

}  // namespace
