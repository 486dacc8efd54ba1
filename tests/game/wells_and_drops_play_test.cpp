// The hall's rug, flags and rope and the garden's flower boxes and potting
// bench, played with window events to their wins. The rug: blocks swapped
// by two clicks into lines over its tiles until none is left. The flags:
// clicked under the pile colour by colour. The rope: paths drawn through
// touching knots of one colour, both rounds. The flower boxes: the packets'
// colours dropped on each box's flowers. The bench: a wrong pair swept off
// as it lands, then pot and soil, the seed and water, step by step. The garden's old
// well: its mossy stones swapped into lines, then two rounds of pebbles
// drawn into paths until no sand is left.

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "game/app/pz2_data.h"
#include "game/played_minigame.h"
#include "game/wells/pz2_match3_well.h"
#include "game/wells/pz2_match_wells.h"
#include "game/wells/pz2_matchpath_well.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/minigame/drop/hom_minigame_drop_combi.h"
#include "hom/minigame/drop/hom_minigame_drop_group.h"
#include "hom/minigame/layer/hom_minigame_layer.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace {

using pz2::PZ2MinigameMatch3;
using pz2::PZ2MinigameMatchPath;
using pz2::PZ2MinigameRopePath;

struct Cell {
  int32_t c, r;
  bool operator<(const Cell& o) const { return c != o.c ? c < o.c : r < o.r; }
};

class WellsAndDropsPlay : public played_game::PlayedMinigame {
 protected:
  template <class Kind>
  Kind* Open(const char* trigger, const char* name) {
    hom::HOMItem* item = Room()->FindItem(trigger);
    EXPECT_NE(item, nullptr) << trigger;
    if (!item) return nullptr;
    ClickAt(CentreOf(item));
    for (int i = 0; i < 900; ++i) {
      hom::HOMMinigameOverlay* overlay = Shown();
      if (overlay && overlay->opened && !overlay->IsAnimating() && Live<Kind>(name)) return Live<Kind>(name);
      Frame();
    }
    hom::HOMItem* hit = Room() ? Room()->HitTestItems(CentreOf(item)) : nullptr;
    ADD_FAILURE() << name << " did not open; the click met " << (hit ? hit->Name : std::string("nothing")) << "\n"
                  << Log();
    return nullptr;
  }
  void ClickAt(const math::Vec2& at) {
    MoveTo(at.x, at.y);
    Frames(2);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(2);
    Button(SDL_MOUSEBUTTONUP);
    Frames(3);
  }
  void UntilClosed(const char* keyword) {
    for (int i = 0; i < 1800 && !Holds(keyword); ++i) Frame();
    EXPECT_TRUE(Holds(keyword)) << keyword << "\n" << Log();
    for (int i = 0; i < 900 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << "the minigame closes once won";
  }
  static math::Vec2 CellCentre(const hom::HOMWell& board, int32_t c, int32_t r) {
    return board.CellToPixel(c, r) + board.cellSize * 0.5f;
  }
  static int32_t TileAt(hom::HOMWell& board, int32_t c, int32_t r) {
    const hom::HOMWell::WELL_CELL* cell = board.GetCell(c, r);
    return cell ? cell->type : -1;
  }
  static int32_t ColourAt(hom::HOMWell& board, int32_t c, int32_t r) {
    well::BaseBlock* b = board.GetBlock(c, r);
    return b ? b->colour : -1;
  }
  // A point of the item where it is the topmost item of its room.
  math::Vec2 OpenSpotOf(hom::HOMItem* item) {
    for (float v = 0.1f; v < 1.0f; v += 0.1f)
      for (float u = 0.1f; u < 1.0f; u += 0.1f) {
        const math::Vec2 at = item->Position + math::Vec2(item->Size.x * u, item->Size.y * v);
        if (item->Room && item->Room->HitTestItems(at) == item) return at;
      }
    return CentreOf(item);
  }

  // ---- the rug: the swap whose lines clear the most tile levels
  // Swaps the board turned down since it last changed are not tried again.
  // A wall neither swaps nor matches; a bomb matches any colour.
  bool BestSwap(hom::HOMMatch3Well& board, Cell& a, Cell& b, const std::set<std::pair<Cell, Cell>>& refused) {
    const int32_t w = board.columns, h = board.rows;
    constexpr int32_t kWall = -2;
    std::vector<int32_t> g(static_cast<size_t>(w * h));
    for (int32_t r = 0; r < h; ++r)
      for (int32_t c = 0; c < w; ++c) {
        well::BaseBlock* block = board.GetBlock(c, r);
        g[static_cast<size_t>(c + r * w)] = !block ? -1 : board.CanSwap(block) ? block->colour : kWall;
      }
    const auto at = [&](int32_t c, int32_t r) { return g[static_cast<size_t>(c + r * w)]; };
    const auto line = [](int32_t x, int32_t y, int32_t z) {
      int32_t colour = -1;
      for (const int32_t k : {x, y, z}) {
        if (k < 0) return false;
        if (k == well::kColorAny) continue;
        if (colour < 0) colour = k;
        else if (k != colour) return false;
      }
      return true;
    };
    int best = -1;
    for (int32_t r = 0; r < h; ++r)
      for (int32_t c = 0; c < w; ++c)
        for (const auto& [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}}) {
          const int32_t c2 = c + dc, r2 = r + dr;
          if (c2 >= w || r2 >= h || refused.count({Cell{c, r}, Cell{c2, r2}})) continue;
          if (at(c, r) < 0 || at(c2, r2) < 0) continue;
          std::swap(g[static_cast<size_t>(c + r * w)], g[static_cast<size_t>(c2 + r2 * w)]);
          std::set<Cell> cleared;
          for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x + 2 < w; ++x)
              if (line(at(x, y), at(x + 1, y), at(x + 2, y)))
                for (int k = 0; k < 3; ++k) cleared.insert({x + k, y});
          for (int32_t x = 0; x < w; ++x)
            for (int32_t y = 0; y + 2 < h; ++y)
              if (line(at(x, y), at(x, y + 1), at(x, y + 2)))
                for (int k = 0; k < 3; ++k) cleared.insert({x, y + k});
          std::swap(g[static_cast<size_t>(c + r * w)], g[static_cast<size_t>(c2 + r2 * w)]);
          if (cleared.empty()) continue;
          int score = 1;
          for (const Cell& cell : cleared) score += std::max(0, TileAt(board, cell.c, cell.r)) * 10;
          if (score > best) {
            best = score;
            a = {c, r};
            b = {c2, r2};
          }
        }
    return best >= 0;
  }
  // Quiet, and every block at rest in its cell: a block still falling
  // cannot be matched.
  static bool Settled(hom::HOMMatch3Well& board) {
    if (board.busy || board.IsSwapping() || board.IsSliding() || !board.GetPending().empty()) return false;
    for (int32_t r = 0; r < board.rows; ++r)
      for (int32_t c = 0; c < board.columns; ++c)
        if (well::BaseBlock* block = board.GetBlock(c, r); block && block->moving) return false;
    return true;
  }

  // Swaps until the board is complete or the minigame is gone, the best
  // swap first; answers how many were made. The game's own count of moves
  // may find none where a line still can be made: its prompt, whenever it
  // is up, is answered first. The first swap may be dragged from one block
  // onto the other.
  int SwapUntilDone(hom::HOMMatch3Well& board, const char* name, int limit, bool dragFirst) {
    int swaps = 0, prompts = 0, refused = 0, unchangedRun = 0;
    std::set<std::pair<Cell, Cell>> turnedDown;
    const auto colours = [&] {
      std::vector<int32_t> all;
      for (int32_t r = 0; r < board.rows; ++r)
        for (int32_t c = 0; c < board.columns; ++c) all.push_back(ColourAt(board, c, r));
      return all;
    };
    const auto answerPrompt = [&] {
      if (!PlayedGame::Shown(gameflow::UIPopupManager::kPromptName)) return false;
      ++prompts;
      ClickWidget(gameflow::UIPopupManager::kPromptName, "btn_ok");
      Frames(40);
      return true;
    };
    for (; swaps < limit && Live<PZ2MinigameMatch3>(name) && !board.complete; ++swaps) {
      for (int i = 0; i < 300 && !Settled(board); ++i) Frame();
      Frames(3);
      if (board.complete || answerPrompt()) continue;
      Cell a{}, b{};
      if (!BestSwap(board, a, b, turnedDown)) {
        if (!turnedDown.empty()) {
          turnedDown.clear();
          Frames(20);
          continue;
        }
        // No move: the player is told so, and OK deals a new set of blocks.
        for (int i = 0; i < 200 && !PlayedGame::Shown(gameflow::UIPopupManager::kPromptName); ++i) Frame();
        if (!answerPrompt()) Frames(40);
        continue;
      }
      const std::vector<int32_t> before = colours();
      const math::Vec2 from = CellCentre(board, a.c, a.r), to = CellCentre(board, b.c, b.r);
      if (dragFirst && swaps == 0) {
        MoveTo(from.x, from.y);
        Frames(2);
        Button(SDL_MOUSEBUTTONDOWN);
        Frames(3);
        MoveTo(to.x, to.y);
        Frames(3);
        Button(SDL_MOUSEBUTTONUP);
      } else {
        ClickAt(from);
        ClickAt(to);
      }
      Frames(20);
      for (int i = 0; i < 300 && !Settled(board); ++i) Frame();
      if (colours() != before) {
        turnedDown.clear();
        unchangedRun = 0;
        continue;
      }
      ++refused;
      turnedDown.insert({a, b});
      // A board that takes no swap at all is stuck: say what holds it.
      if (++unchangedRun >= 40) {
        gameflow::UIPopup* top = gameflow::UIPopupManager::Instance().TopVisiblePopup();
        ADD_FAILURE() << "no swap changes the board; the last tried " << a.c << "," << a.r << " with " << b.c << ","
                      << b.r << "; input " << board.inputEnabled << ", drag blocked " << board.dragBlocked
                      << ", no moves " << board.noMoves << ", selected " << (board.firstSelected != nullptr)
                      << ", top popup " << (top ? top->name : std::string("none"));
        break;
      }
    }
    // Once won the minigame may be gone, and its board with it.
    if (Live<PZ2MinigameMatch3>(name) && !board.complete)
      ADD_FAILURE() << name << " after " << swaps << " swaps, " << prompts << " prompts answered and " << refused
                    << " swaps that changed nothing\n" << Log();
    return swaps;
  }

  // ---- the rope: a path of three or more touching knots of one colour,
  // through a knot on a tile when there is one
  bool FindPath(hom::HOMWell& board, std::vector<Cell>& path) {
    const int32_t w = board.columns, h = board.rows;
    std::vector<Cell> best;
    for (int32_t r = 0; r < h; ++r)
      for (int32_t c = 0; c < w; ++c) {
        const int32_t colour = ColourAt(board, c, r);
        if (colour < 0) continue;
        std::vector<Cell> walk{{c, r}};
        std::set<Cell> used{{c, r}};
        for (bool grown = true; grown;) {
          grown = false;
          const Cell last = walk.back();
          for (int32_t dy = -1; dy <= 1 && !grown; ++dy)
            for (int32_t dx = -1; dx <= 1 && !grown; ++dx) {
              const Cell next{last.c + dx, last.r + dy};
              if ((dx == 0 && dy == 0) || next.c < 0 || next.r < 0 || next.c >= w || next.r >= h) continue;
              if (used.count(next) || ColourAt(board, next.c, next.r) != colour) continue;
              walk.push_back(next);
              used.insert(next);
              grown = true;
            }
        }
        if (walk.size() < 3) continue;
        const auto tiles = [&](const std::vector<Cell>& p) {
          int n = 0;
          for (const Cell& cell : p) n += std::max(0, TileAt(board, cell.c, cell.r));
          return n;
        };
        if (best.empty() || tiles(walk) > tiles(best)) best = walk;
      }
    path = best;
    return !path.empty();
  }
  // ---- the pebbles: the path of one colour through the most tile levels,
  // searched depth first within a budget of steps; at least three blocks.
  bool FindTilePath(hom::HOMWell& board, std::vector<Cell>& path) {
    const int32_t w = board.columns, h = board.rows;
    std::vector<Cell> best, walk;
    int bestScore = -1, budget = 200000;
    std::set<Cell> used;
    const auto tileAt = [&](const Cell& cell) { return std::max(0, TileAt(board, cell.c, cell.r)); };
    std::function<void(int32_t, int)> grow = [&](int32_t colour, int score) {
      if (--budget < 0) return;
      if (walk.size() >= 3 && (score > bestScore || (score == bestScore && walk.size() > best.size()))) {
        bestScore = score;
        best = walk;
      }
      const Cell last = walk.back();
      for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) {
          const Cell next{last.c + dx, last.r + dy};
          if ((dx == 0 && dy == 0) || next.c < 0 || next.r < 0 || next.c >= w || next.r >= h) continue;
          if (used.count(next) || ColourAt(board, next.c, next.r) != colour) continue;
          walk.push_back(next);
          used.insert(next);
          grow(colour, score + tileAt(next));
          used.erase(next);
          walk.pop_back();
        }
    };
    for (int32_t r = 0; r < h; ++r)
      for (int32_t c = 0; c < w; ++c) {
        const int32_t colour = ColourAt(board, c, r);
        if (colour < 0) continue;
        budget = 20000;
        walk = {{c, r}};
        used = {{c, r}};
        grow(colour, tileAt({c, r}));
      }
    path = best;
    return !path.empty();
  }
  void DrawPath(hom::HOMWell& board, const std::vector<Cell>& path) {
    const math::Vec2 first = CellCentre(board, path[0].c, path[0].r);
    MoveTo(first.x, first.y);
    Frames(2);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(2);
    for (size_t i = 1; i < path.size(); ++i) {
      const math::Vec2 at = CellCentre(board, path[i].c, path[i].r);
      MoveTo(at.x, at.y);
      Frames(2);
    }
    Button(SDL_MOUSEBUTTONUP);
    Frames(3);
  }
};

TEST_F(WellsAndDropsPlay, TheRugIsMatchedUntilNoTileIsLeft) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    // The deal and the refills come from the generator the game seeds with
    // the time; a known seed keeps the number of swaps within the bound.
    num::CRandom::Seed(20261219);
    auto* game = Open<PZ2MinigameMatch3>("hall_rug", "rug_match");
    ASSERT_NE(game, nullptr);
    hom::HOMMatch3Well* board = game->GetMatchWell();
    ASSERT_NE(board, nullptr);
    // 48-pixel cells cover the 1366 x 768 screen.
    ASSERT_EQ(board->columns, 29) << Log();
    ASSERT_EQ(board->rows, 17);
    EXPECT_EQ(TileAt(*board, 3, 3), 2) << "the well file's tiles";
    EXPECT_NE(board->GetBlock(7, 7), nullptr) << "and its blocks";
    for (int i = 0; i < 300 && !Settled(*board); ++i) Frame();
    Keep("rug_dealt");
    SwapUntilDone(*board, "rug_match", 300, false);
    Keep("rug_matched");
    UntilClosed("rug_matched");
    // The refills are drawn from the generator the game seeds with the
    // time: a run may take many swaps.
  });
}

TEST_F(WellsAndDropsPlay, TheGardensOldWellIsClearedOfItsMossyStones) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("garden"));
    // What wanders over the garden could take the click meant for the well.
    for (const char* name : {"butterflies", "butterflies_wander", "bird", "cat"})
      if (hom::HOMItem* item = Room()->FindItem(name)) item->SetVisible(false);
    num::CRandom::Seed(20261220);
    num::Random::Global().Seed(20261220);
    auto* game = Open<PZ2MinigameMatch3>("garden_old_well", "well_match");
    ASSERT_NE(game, nullptr);
    auto* board = dynamic_cast<pz2::PZ2Match3Well*>(game->GetMatchWell());
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->GetInfo(), nullptr) << Log();
    EXPECT_EQ(board->GetInfo()->name, "well_stones");
    EXPECT_TRUE(board->bombsEnabled) << "UseBomb[1]";
    EXPECT_EQ(TileAt(*board, 2, 6), 2) << "the well file's moss";

    EXPECT_NE(board->GetBlock(7, 7), nullptr);
    for (int i = 0; i < 300 && !Settled(*board); ++i) Frame();
    // The first swap is dragged from one stone onto the other.
    SwapUntilDone(*board, "well_match", 200, true);
    for (int i = 0; i < 1800 && !Holds("well_stones_done"); ++i) Frame();
    EXPECT_TRUE(Holds("well_stones_done")) << Log();
    EXPECT_FALSE(Holds("well_cleared")) << "the pebbles are still under the moss";
    // The stones' board hands over to the pebbles.
    auto* pebbles = UntilOpen<PZ2MinigameMatchPath>("well_pebbles", "well_cleared");
    ASSERT_NE(pebbles, nullptr) << Log();
    ASSERT_NE(pebbles->GetBoard(), nullptr);
    ASSERT_NE(pebbles->GetBoard()->GetInfo(), nullptr) << Log();
    EXPECT_EQ(pebbles->GetBoard()->GetInfo()->name, "pebbles_001");
    EXPECT_FALSE(Holds("well_cleared"));
  });
}

TEST_F(WellsAndDropsPlay, TheGardensOldWellIsClearedOfItsPebblesInTwoRounds) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("garden"));
    for (const char* name : {"butterflies", "butterflies_wander", "bird", "cat"})
      if (hom::HOMItem* item = Room()->FindItem(name)) item->SetVisible(false);
    num::CRandom::Seed(20261221);
    num::Random::Global().Seed(20261221);
    // The stones were matched before: the well opens on its pebbles.
    ASSERT_NE(HOMGameRMS::Instance(), nullptr);
    HOMGameRMS::Instance()->SetKeywordsWithFlags("well_stones_done", 0, nullptr);
    ASSERT_NE((Open<PZ2MinigameMatchPath>("garden_old_well", "well_pebbles")), nullptr) << Log();
    // The hint shows a path of pebbles and spends its charge.
    ASSERT_NO_FATAL_FAILURE(ClickHint());
    EXPECT_FALSE(Hint().IsCharged()) << "the pebbles' hint\n" << Log();
    // The board is looked up again after every frame: the minigame and its
    // board are gone once it has closed.
    const auto board = []() -> pz2::PZ2MatchPathWell* {
      auto* live = Live<PZ2MinigameMatchPath>("well_pebbles");
      return live ? live->GetBoard() : nullptr;
    };
    const auto moving = [&] {
      pz2::PZ2MatchPathWell* b = board();
      return b && (b->busy || b->IsSliding() || b->complete);
    };
    std::set<std::string> records;
    std::set<int32_t> rounds;
    int paths = 0, waits = 0;
    while (paths < 60 && waits < 400 && !Holds("well_cleared")) {
      for (int i = 0; i < 400 && moving(); ++i) Frame();
      pz2::PZ2MatchPathWell* path = board();
      if (!path) {
        ++waits;
        Frame();
        continue;
      }
      ASSERT_NE(path->GetInfo(), nullptr) << Log();
      records.insert(path->GetInfo()->name);
      rounds.insert(Live<PZ2MinigameMatchPath>("well_pebbles")->GetRound());
      // No sand left: the board is let be until it is done.
      if (path->remainingTiles == 0 && !path->changed) {
        ++waits;
        Frames(5);
        continue;
      }
      std::vector<Cell> walk;
      if (!FindTilePath(*path, walk)) {
        // No path left: the player is told so, and OK deals new pebbles.
        ++waits;
        for (int i = 0; i < 200 && !PlayedGame::Shown(gameflow::UIPopupManager::kPromptName); ++i) Frame();
        if (PlayedGame::Shown(gameflow::UIPopupManager::kPromptName)) {
          ASSERT_NO_FATAL_FAILURE(ClickWidget(gameflow::UIPopupManager::kPromptName, "btn_ok"));
        }
        Frames(5);
        continue;
      }
      DrawPath(*path, walk);
      ++paths;
      Frames(10);
    }
    EXPECT_EQ(records, (std::set<std::string>{"pebbles_001", "pebbles_002"})) << "after " << paths << " paths\n"
                                                                              << Log();
    EXPECT_EQ(rounds, (std::set<int32_t>{1, 2}));
    UntilClosed("well_cleared");
  });
}

TEST_F(WellsAndDropsPlay, TheFlagsAreClickedUnderThePileColourByColour) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    auto* game = Open<hom::HOMMinigameLayerGroup>("hall_flags", "flag_pile");
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->entries.size(), 6u);
    Keep("flags_scrambled");
    for (const char* colour : {"red", "blue", "yellow"})
      for (const char* n : {"1", "2"}) {
        auto* live = Live<hom::HOMMinigameLayerGroup>("flag_pile");
        if (!live || live->over) break;
        hom::HOMItem* flag = live->room->FindItem(std::string("flag_") + colour + "_" + n);
        ASSERT_NE(flag, nullptr);
        if (flag->Layer == live->GetMinLayer()) continue;
        ClickAt(OpenSpotOf(flag));
        Frames(10);
      }
    Keep("flags_sorted");
    UntilClosed("flags_sorted");
  });
}

TEST_F(WellsAndDropsPlay, TheRopeIsUntiedInTwoRounds) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    auto* game = Open<PZ2MinigameRopePath>("hall_rope", "rope_knots");
    ASSERT_NE(game, nullptr);
    std::set<int32_t> rounds;
    int paths = 0;
    for (; paths < 300 && !Holds("rope_untied"); ++paths) {
      auto* live = Live<PZ2MinigameRopePath>("rope_knots");
      if (!live) {
        Frame();
        continue;
      }
      hom::HOMMatchPathWell* board = live->GetPathWell();
      for (int i = 0; i < 400 && (board->busy || board->IsSliding() || board->complete); ++i) Frame();
      if (!Live<PZ2MinigameRopePath>("rope_knots")) continue;
      rounds.insert(live->GetRound());
      std::vector<Cell> path;
      if (!FindPath(*board, path)) {
        Frames(5);
        continue;
      }
      DrawPath(*board, path);
      if (paths == 0) Keep("rope_path");
      Frames(10);
    }
    EXPECT_EQ(rounds, (std::set<int32_t>{1, 2})) << "both rounds played\n" << Log();
    UntilClosed("rope_untied");
  });
}

TEST_F(WellsAndDropsPlay, TheFlowerBoxesShowTheirColours) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    Frames(30);
    auto* game = Open<hom::HOMMinigameColorDropperGroup>("garden_flowerboxes", "flower_boxes");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->groups.Count(), 3);
    const std::vector<std::pair<const char*, const char*>> drops = {
        {"box_a_1", "red"},  {"box_a_2", "red"},    {"box_a_3", "white"},  {"box_b_1", "blue"}, {"box_b_2", "blue"},
        {"box_b_3", "blue"}, {"box_c_1", "yellow"}, {"box_c_2", "yellow"}, {"box_c_3", "red"}};
    for (const auto& [flower, colour] : drops) {
      auto* live = Live<hom::HOMMinigameColorDropperGroup>("flower_boxes");
      if (!live || live->over) break;
      ClickAt(CentreOf(live->room->FindItem(std::string("packet_") + colour)));
      ClickAt(CentreOf(live->room->FindItem(flower)));
    }
    Keep("flowers_coloured");
    UntilClosed("flowers_coloured");
  });
}

// Each thing put on the bench is looked at as it lands: a pair that can
// grow into nothing is swept off at once; pot and soil become the potted
// pot, the seed sows it and water on the sown pot grows the seedling.
TEST_F(WellsAndDropsPlay, TheBenchSweepsAWrongSetAndGrowsTheSeedling) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    Frames(30);
    auto* game = Open<hom::HOMMinigameDropCombi>("potting_bench", "potting_bench");
    ASSERT_NE(game, nullptr);
    hom::HOMRoom* room = game->room;
    const auto put = [&](const char* thing) {
      ClickAt(CentreOf(room->FindItem(std::string("shelf_") + thing)));
      ClickAt(CentreOf(room->FindItem("bench_top")));
      for (int i = 0; i < 300 && !game->pending.empty(); ++i) Frame();
    };
    const auto shown = [&](const char* item) { return room->FindItem(item)->Visible; };
    put("pot");
    EXPECT_TRUE(shown("bench_pot")) << "the pot alone waits for what goes with it\n" << Log();
    put("seed");
    EXPECT_FALSE(shown("bench_pot")) << "pot and seed grow into nothing: swept off\n" << Log();
    EXPECT_FALSE(shown("bench_seed"));
    EXPECT_FALSE(game->over);
    Keep("bench_swept");
    put("pot");
    put("soil");
    EXPECT_TRUE(shown("bench_potted")) << "pot and soil make the potted pot\n" << Log();
    EXPECT_FALSE(shown("bench_pot") || shown("bench_soil")) << "in their place";
    put("seed");
    EXPECT_TRUE(shown("bench_seeded")) << "the seed sows it\n" << Log();
    EXPECT_FALSE(shown("bench_potted") || shown("bench_seed"));
    EXPECT_FALSE(game->over);
    Keep("bench_sown");
    put("water");
    EXPECT_TRUE(shown("seedling")) << Log();
    UntilClosed("seedling_grown");
  });
}

}  // namespace
