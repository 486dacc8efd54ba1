// The sliding puzzles of the sample game, played as a player plays them
// with window events. The hall's wall clock: its face's pieces picked up
// and put down a cell away by clicks until the face is whole again (one
// hint taken on the way), which mends the clock. The study's globe stand:
// rune rows dragged along their track until a column of one rune falls
// away, again and again until a row is gone. The garden's log pile: logs
// dragged out of the barrow's way and the barrow wheeled out, then the
// same for the sled in the second round.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/row_slide_plan.h"
#include "core/random.h"
#include "game/played_minigame.h"
#include "hom/data/item_anim_tables.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/anim/hom_item_anim_actions.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/slider/hom_minigame_slider_kinds.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/state/hom_game_state.h"

namespace {

using hom::HOMMinigameSliderBase;
using Tile = HOMMinigameSliderBase::SLIDE_TILE;

// The moves that bring a 4 x 4 board home: each the cell whose piece slides
// into the empty cell. cells[i] is the home index of the piece in cell i,
// 15 for the empty cell. A weighted search: quick, not always the shortest.
std::vector<int32_t> SolveFifteen(const std::vector<int32_t>& cells) {
  const auto pack = [](const std::vector<int32_t>& c) {
    uint64_t s = 0;
    for (int i = 0; i < 16; ++i) s |= static_cast<uint64_t>(c[static_cast<size_t>(i)]) << (4 * i);
    return s;
  };
  const auto at = [](uint64_t s, int i) { return static_cast<int32_t>((s >> (4 * i)) & 0xFu); };
  const auto estimate = [&](uint64_t s) {
    int32_t h = 0;
    for (int i = 0; i < 16; ++i) {
      const int32_t v = at(s, i);
      if (v == 15) continue;
      h += std::abs(v % 4 - i % 4) + std::abs(v / 4 - i / 4);
    }
    return h;
  };
  struct Node {
    uint64_t state;
    int32_t g;
    int32_t parent;
    int32_t moved;
  };
  std::vector<Node> nodes{{pack(cells), 0, -1, -1}};
  std::unordered_map<uint64_t, int32_t> best{{nodes[0].state, 0}};
  using Entry = std::pair<int32_t, int32_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  open.push({3 * estimate(nodes[0].state), 0});
  uint64_t goal = 0;
  for (int i = 0; i < 16; ++i) goal |= static_cast<uint64_t>(i) << (4 * i);
  while (!open.empty() && nodes.size() < 4000000) {
    const int32_t index = open.top().second;
    open.pop();
    const Node node = nodes[static_cast<size_t>(index)];
    if (node.state == goal) {
      std::vector<int32_t> moves;
      for (int32_t n = index; nodes[static_cast<size_t>(n)].parent >= 0; n = nodes[static_cast<size_t>(n)].parent)
        moves.insert(moves.begin(), nodes[static_cast<size_t>(n)].moved);
      return moves;
    }
    int hole = 0;
    while (at(node.state, hole) != 15) ++hole;
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : steps) {
      const int c = hole % 4 + step[0], r = hole / 4 + step[1];
      if (c < 0 || c > 3 || r < 0 || r > 3) continue;
      const int from = r * 4 + c;
      const uint64_t piece = static_cast<uint64_t>(at(node.state, from));
      uint64_t next = node.state & ~(0xFull << (4 * from)) & ~(0xFull << (4 * hole));
      next |= (piece << (4 * hole)) | (0xFull << (4 * from));
      const auto seen = best.find(next);
      if (seen != best.end() && seen->second <= node.g + 1) continue;
      best[next] = node.g + 1;
      nodes.push_back({next, node.g + 1, index, from});
      open.push({node.g + 1 + 3 * estimate(next), static_cast<int32_t>(nodes.size() - 1)});
    }
  }
  return {};
}

class SlidingTilesPlay : public played_game::PlayedMinigame {
 protected:
  void ToHall() { ASSERT_NO_FATAL_FAILURE(WalkInto("hall")); }
  // The trigger clicked and the minigame's board once its overlay is open
  // and still.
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
  // Pressed on the tile, dragged a whole number of cells in half-cell
  // steps and let go.
  void Drag(const Tile* tile, int32_t columns, int32_t rows, const HOMMinigameSliderBase& game) {
    const math::Vec2 from = CentreOf(tile->item);
    MoveTo(from.x, from.y);
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(3);
    const int32_t halves = 2 * (std::abs(columns) + std::abs(rows));
    for (int32_t step = 1; step <= halves; ++step) {
      const float t = static_cast<float>(step) / static_cast<float>(halves);
      MoveTo(from.x + game.cellSize.x * static_cast<float>(columns) * t,
             from.y + game.cellSize.y * static_cast<float>(rows) * t);
    }
    Frames(4);
    Button(SDL_MOUSEBUTTONUP);
    Frames(4);
  }
  // Waits for the end of a won minigame: its keyword and its overlay gone.
  void UntilClosed(const char* keyword) {
    for (int i = 0; i < 900 && !Holds(keyword); ++i) Frame();
    EXPECT_TRUE(Holds(keyword)) << keyword << "\n" << Log();
    for (int i = 0; i < 900 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << "the minigame closes once won";
  }
};

TEST_F(SlidingTilesPlay, TheClockFaceSlidHomeWithOneHintMendsTheClock) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToHall());
    num::CRandom::Seed(20261218);
    auto* clock = Open<hom::HOMMinigamePictureSlide>("hall_clock", "clock_face");
    ASSERT_NE(clock, nullptr);
    ASSERT_EQ(clock->tiles.size(), 15u);
    ASSERT_EQ(clock->columns, 4);
    ASSERT_EQ(clock->rows, 4);
    EXPECT_FALSE(clock->IsBoardSolved()) << "the face is scrambled";
    Keep("clock_scrambled");
    HOMGameState::Current()->RequestHint(HOMGameState::kHintExplicit);
    Frames(30);
    ASSERT_EQ(Live<hom::HOMMinigamePictureSlide>("clock_face"), clock);
    EXPECT_TRUE(clock->IsSolvable()) << "the hint keeps the face solvable";
    Keep("clock_hinted");

    std::vector<int32_t> cells(16, 15);
    for (Tile* tile : clock->tiles) cells[static_cast<size_t>(clock->CurrentIndex(tile))] = clock->HomeIndex(tile);
    const std::vector<int32_t> moves = SolveFifteen(cells);
    ASSERT_FALSE(moves.empty()) << "the face can be slid home";
    int32_t hole = 0;
    while (cells[static_cast<size_t>(hole)] != 15) ++hole;
    for (size_t m = 0; m < moves.size(); ++m) {
      clock = Live<hom::HOMMinigamePictureSlide>("clock_face");
      if (!clock) break;
      const int32_t from = moves[m];
      Tile* piece = nullptr;
      for (Tile* tile : clock->tiles)
        if (clock->CurrentIndex(tile) == from) piece = tile;
      ASSERT_NE(piece, nullptr) << "move " << m;
      const math::Vec2 start = CentreOf(piece->item);
      const math::Vec2 step((static_cast<float>(hole % 4 - from % 4)) * clock->cellSize.x,
                            (static_cast<float>(hole / 4 - from / 4)) * clock->cellSize.y);
      // A click picks the piece up, it follows the pointer, a click puts it
      // down.
      Click(start, played_game::kBriefClick);
      ASSERT_EQ(clock->held, piece) << "move " << m << "\n" << Log();
      for (int k = 1; k <= 4; ++k)
        MoveTo(start.x + step.x * static_cast<float>(k) / 4.0f, start.y + step.y * static_cast<float>(k) / 4.0f);
      Frames(2);
      Click(start + step, played_game::kBriefClick);
      if (!Live<hom::HOMMinigamePictureSlide>("clock_face")) break;
      ASSERT_EQ(clock->held, nullptr);
      ASSERT_EQ(clock->CurrentIndex(piece), hole) << "move " << m << "\n" << Log();
      hole = from;
      if (m == moves.size() / 2) Keep("clock_half");
    }
    Keep("clock_done");
    UntilClosed("clock_mended");
  });
}

// The shuffle is drawn from the game's generator, seeded by the clock at
// start: each seed gives the rows one start, among them one with a column
// lined up by the shuffle itself (8), which goes at the first release.
class GlobeRowsPlay : public SlidingTilesPlay, public testing::WithParamInterface<uint32_t> {};

TEST_P(GlobeRowsPlay, TheGlobesRuneRowsLinedUpColumnByColumnAlignTheGlobe) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToHall());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    Frames(30);
    num::CRandom::Seed(GetParam());
    auto* globe = Open<hom::HOMMinigameVertMatchSlide>("study_globe", "globe_rows");
    ASSERT_NE(globe, nullptr);
    ASSERT_EQ(globe->rowRecords.size(), 3u);
    ASSERT_EQ(globe->columns, 6);
    const std::string seed = std::to_string(GetParam());
    Keep(("globe_shuffled_" + seed).c_str());
    // A player's plan: for a rune of the first row that every row can bring
    // to one column, each row is dragged a cell at a time by a piece with a
    // free cell on that side; a column standing lined up only wants a click.
    int32_t drags = 0;
    while ((globe = Live<hom::HOMMinigameVertMatchSlide>("globe_rows")) && !globe->won && drags < 40) {
      if (globe->tiles.size() == 9) Keep(("globe_one_column_gone_" + seed).c_str());
      const size_t before = globe->tiles.size();
      const testing_util::RowSlide plan = testing_util::NextRowSlide(*globe);
      if (plan.lined) {
        Click(CentreOf(globe->rowRecords[0].tiles.front()->item), played_game::kBriefClick);
      } else {
        ASSERT_NE(plan.tile, nullptr) << "no row can bring a column into line\n" << Log();
        const int32_t column = plan.tile->column;
        ASSERT_NO_FATAL_FAILURE(Drag(plan.tile, plan.dir, 0, *globe));
        if (Live<hom::HOMMinigameVertMatchSlide>("globe_rows") == globe && globe->tiles.size() == before) {
          EXPECT_EQ(plan.tile->column, column + plan.dir) << "drag " << drags << "\n" << Log();
        }
      }
      Frames(2);
      ++drags;
    }
    Keep(("globe_done_" + seed).c_str());
    EXPECT_LT(drags, 40);
    UntilClosed("globe_aligned");
  });
}

INSTANTIATE_TEST_SUITE_P(Seeds, GlobeRowsPlay, testing::Values(7u, 8u, 20261218u),
                         [](const testing::TestParamInfo<uint32_t>& info) { return std::to_string(info.param); });

// A rune row whose end rune already stands in the track's last cell,
// dragged on to the right by a rune with a free cell beside it: the row
// follows the held rune, and no rune of it passes the track's end (983 of
// the 1366 pixels of the scene), both while the pointer is held a cell and
// a half on and once it is let go, where the end rune slid a cell on over
// the study beyond the stand.
TEST_F(SlidingTilesPlay, TheGlobesRowsStayOnTheirTrack) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToHall());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    Frames(30);
    num::CRandom::Seed(7u);
    auto* globe = Open<hom::HOMMinigameVertMatchSlide>("study_globe", "globe_rows");
    ASSERT_NE(globe, nullptr);
    ASSERT_EQ(globe->rowRecords.size(), 3u);
    ASSERT_EQ(globe->columns, 6);
    constexpr float kTrackLeft = 383.0f / 1366.0f;
    constexpr float kTrackRight = 983.0f / 1366.0f;
    constexpr float kPixel = 1.5f / 1366.0f;
    const auto onTrack = [&](const char* when) {
      for (const auto& row : globe->rowRecords)
        for (const Tile* tile : row.tiles) {
          if (!tile->item || !tile->item->IsVisible()) continue;
          EXPECT_LE(tile->item->Position.x + tile->item->Size.x, kTrackRight + kPixel)
              << when << ": " << tile->item->Name << "\n" << Log();
          EXPECT_GE(tile->item->Position.x, kTrackLeft - kPixel) << when << ": " << tile->item->Name;
          EXPECT_NEAR(tile->item->Position.y, (224.0f + 90.0f * static_cast<float>(tile->row)) / 768.0f, 0.002f)
              << when << ": " << tile->item->Name << " keeps its row";
        }
    };
    onTrack("shuffled");
    // A row ending in the last cell, and the rune of it that has a free
    // cell on its right.
    const Tile* held = nullptr;
    for (const auto& row : globe->rowRecords) {
      if (held || row.tiles.empty() || row.tiles.back()->column != globe->columns - 1) continue;
      for (size_t i = 0; i + 1 < row.tiles.size() && !held; ++i)
        if (row.tiles[i + 1]->column > row.tiles[i]->column + 1) held = row.tiles[i];
    }
    ASSERT_NE(held, nullptr) << "seed 7 shuffles a row so";
    const math::Vec2 from = CentreOf(held->item);
    const float to = from.x + globe->cellSize.x * 1.5f;
    MoveTo(from.x, from.y);
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(3);
    for (int32_t step = 1; step <= 6; ++step) MoveTo(from.x + (to - from.x) * static_cast<float>(step) / 6.0f, from.y);
    Frames(4);
    ASSERT_EQ(Live<hom::HOMMinigameVertMatchSlide>("globe_rows"), globe);
    EXPECT_GT(held->item->Position.x + held->item->Size.x * 0.5f, from.x + globe->cellSize.x * 0.5f)
        << "the held rune went on\n" << Log();
    onTrack("held on past the end");
    Keep("globe_held_past_the_end");
    Button(SDL_MOUSEBUTTONUP);
    Frames(10);
    ASSERT_EQ(Live<hom::HOMMinigameVertMatchSlide>("globe_rows"), globe);
    onTrack("let go");
  });
}

TEST_F(SlidingTilesPlay, BothRoundsOfTheLogPileClearTheWayOut) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToHall());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    Frames(30);
    auto* pile = Open<hom::HOMMinigameUnblock>("garden_logs", "log_pile");
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(pile->columns, 7) << "the way out widens the yard";
    EXPECT_EQ(pile->rows, 4);
    EXPECT_FALSE(Room()->FindItem("sled") && Room()->FindItem("sled")->IsVisible());
    Keep("logs_round1");
    struct Move {
      const char* block;
      int32_t columns, rows;
    };
    const auto play = [&](const std::vector<Move>& moves, int32_t round) {
      for (const Move& m : moves) {
        pile = Live<hom::HOMMinigameUnblock>("log_pile");
        ASSERT_NE(pile, nullptr) << m.block;
        Tile* tile = pile->FindTile(pile->room->FindItem(m.block));
        ASSERT_NE(tile, nullptr) << m.block;
        const int32_t column = tile->column, row = tile->row;
        ASSERT_NO_FATAL_FAILURE(Drag(tile, m.columns, m.rows, *pile));
        if (!Live<hom::HOMMinigameUnblock>("log_pile")) return;
        if (pile->won && pile->GetRound() == round) return;
        EXPECT_EQ(tile->column, column + m.columns) << m.block << "\n" << Log();
        EXPECT_EQ(tile->row, row + m.rows) << m.block;
      }
    };
    ASSERT_NO_FATAL_FAILURE(
        play({{"log_short", -4, 0}, {"log_square", 0, 2}, {"log_long", 0, 1}, {"barrow", 5, 0}}, 1));
    Keep("logs_round1_done");
    for (int i = 0; i < 600; ++i) {
      pile = Live<hom::HOMMinigameUnblock>("log_pile");
      if (pile && pile->GetRound() == 2 && !pile->IsEndEffectRunning(false) && Room()) break;
      Frame();
    }
    ASSERT_NE(pile, nullptr) << Log();
    ASSERT_EQ(pile->GetRound(), 2);
    EXPECT_FALSE(Holds("logs_cleared"));
    EXPECT_FALSE(pile->room->FindItem("barrow")->IsVisible()) << "the first round's blocks are gone";
    EXPECT_TRUE(pile->room->FindItem("sled")->IsVisible());
    Frames(10);
    Keep("logs_round2");
    ASSERT_NO_FATAL_FAILURE(
        play({{"log_b_short", -4, 0}, {"log_b_square", 0, -2}, {"log_b_long", 0, -1}, {"sled", 5, 0}}, 2));
    Keep("logs_round2_done");
    UntilClosed("logs_cleared");
  });
}

// The log pile's action animation: the barrow wheeled out fades away while
// the whole minigame waits for it, looked at twice on the way, and the
// minigame goes on once the fade is over.
TEST_F(SlidingTilesPlay, TheLogPilesBarrowFadesWhileTheGameWaits) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToHall());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    Frames(30);
    auto* pile = Open<hom::HOMMinigameUnblock>("garden_logs", "log_pile");
    ASSERT_NE(pile, nullptr);
    auto* anim = dynamic_cast<hom::HOMMinigameActionAnim*>(pile->GetItemAnim());
    ASSERT_NE(anim, nullptr) << "the data's ItemAnim made the action animation\n" << Log();
    ASSERT_NE(anim->set, nullptr) << "its rows were found";
    hom::HOMItem* barrow = pile->room->FindItem("barrow");
    ASSERT_NE(barrow, nullptr);
    const hom::MinigameActionAnimInfo* row = anim->RowFor(barrow);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->blockGame) << "the barrow's own row";
    EXPECT_FALSE(anim->RowFor(pile->room->FindItem("log_short"))->blockGame) << "the logs take the default row";
    struct Move {
      const char* block;
      int32_t columns, rows;
    };
    for (const Move& m : {Move{"log_short", -4, 0}, Move{"log_square", 0, 2}, Move{"log_long", 0, 1}}) {
      Tile* tile = pile->FindTile(pile->room->FindItem(m.block));
      ASSERT_NE(tile, nullptr) << m.block;
      ASSERT_NO_FATAL_FAILURE(Drag(tile, m.columns, m.rows, *pile));
      EXPECT_FALSE(anim->IsBusy()) << "a log's roll keeps nobody waiting: " << m.block;
    }
    Tile* tile = pile->FindTile(barrow);
    ASSERT_NE(tile, nullptr);
    ASSERT_NO_FATAL_FAILURE(Drag(tile, 5, 0, *pile));
    ASSERT_TRUE(anim->IsBusy()) << "the barrow's fade holds the game\n" << Log();
    EXPECT_TRUE(pile->IsBusy());
    // Two looks on the way out: the barrow fading, the game still waiting.
    for (int i = 0; i < 120 && anim->IsBusy() && barrow->Alpha > 0.7f; ++i) Frame();
    EXPECT_TRUE(anim->IsBusy());
    EXPECT_LE(barrow->Alpha, 0.7f);
    EXPECT_GT(barrow->Alpha, 0.3f);
    Keep("logs_barrow_fading");
    for (int i = 0; i < 120 && anim->IsBusy() && barrow->Alpha > 0.3f; ++i) Frame();
    EXPECT_TRUE(anim->IsBusy()) << "still waiting near the end of the fade";
    EXPECT_TRUE(pile->IsBusy());
    EXPECT_LE(barrow->Alpha, 0.3f);
    for (int i = 0; i < 600 && anim->IsBusy(); ++i) Frame();
    EXPECT_FALSE(anim->IsBusy()) << "idle once the barrow is gone";
    EXPECT_FALSE(barrow->IsVisible());
  });
}

}  // namespace
