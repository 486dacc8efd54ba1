#pragma once
// The wells of the sample played as a player plays them, for the played
// tests that meet them: the match-three boards swapped by the swap that
// clears the most tile levels, the rope's knots drawn into paths of one
// colour, and the pebbles drawn along the path through the most sand.

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/vec.h"
#include "game/app/pz2_data.h"
#include "game/played_minigame.h"
#include "game/wells/pz2_match3_well.h"
#include "game/wells/pz2_match_wells.h"
#include "game/wells/pz2_matchpath_well.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/minigame/well/hom_match3_well.h"
#include "hom/minigame/well/hom_matchpath_well.h"
#include "hom/minigame/well/hom_minigame_well.h"

namespace played_game {

class PlayedWells : public PlayedMinigame {
 protected:
  using PZ2MinigameMatch3 = pz2::PZ2MinigameMatch3;
  using PZ2MinigameMatchPath = pz2::PZ2MinigameMatchPath;
  using PZ2MinigameRopePath = pz2::PZ2MinigameRopePath;
  struct Cell {
    int32_t c, r;
    bool operator<(const Cell& o) const { return c != o.c ? c < o.c : r < o.r; }
  };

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
    // Of swaps that clear as much, the one whose line lies nearest a tile
    // still to clear: the falling blocks then match over the tiles, where
    // a line far from them only reshuffles the board.
    std::vector<Cell> tiles;
    for (int32_t r = 0; r < h; ++r)
      for (int32_t c = 0; c < w; ++c)
        if (TileAt(board, c, r) > 0) tiles.push_back({c, r});
    const auto reach = [&](const std::set<Cell>& cleared) {
      int32_t nearest = w + h;
      for (const Cell& cell : cleared)
        for (const Cell& tile : tiles)
          nearest = std::min(nearest, std::abs(cell.c - tile.c) + std::abs(cell.r - tile.r));
      return nearest;
    };
    int best = -1;
    int32_t bestReach = 0;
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
          const int32_t near = reach(cleared);
          if (score > best || (score == best && near < bestReach)) {
            best = score;
            bestReach = near;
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
        Click(from, played_game::kBriefClick);
        Click(to, played_game::kBriefClick);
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

  // The rope drawn path after path until the keyword is held; answers the
  // rounds met and how many paths were drawn, and keeps the first path's
  // frame under the name given.
  std::set<int32_t> UntieRope(const char* name, const char* keyword, int* drawn = nullptr,
                              const char* keepFirst = nullptr) {
    std::set<int32_t> rounds;
    int paths = 0;
    for (; paths < 300 && !Holds(keyword); ++paths) {
      auto* live = Live<PZ2MinigameRopePath>(name);
      if (!live) {
        Frame();
        continue;
      }
      hom::HOMMatchPathWell* board = live->GetPathWell();
      for (int i = 0; i < 400 && (board->busy || board->IsSliding() || board->complete); ++i) Frame();
      if (!Live<PZ2MinigameRopePath>(name)) continue;
      rounds.insert(live->GetRound());
      std::vector<Cell> path;
      if (!FindPath(*board, path)) {
        Frames(5);
        continue;
      }
      DrawPath(*board, path);
      if (paths == 0 && keepFirst) Keep(keepFirst);
      if (drawn) *drawn = paths + 1;
      Frames(10);
    }
    return rounds;
  }
  // The pebbles drawn path after path until the keyword is held; the
  // board's records and the rounds met go to the caller.
  int ClearPebbles(const char* name, const char* keyword, std::set<std::string>& records, std::set<int32_t>& rounds) {
    // The board is looked up again after every frame: the minigame and its
    // board are gone once it has closed.
    const auto board = [&]() -> pz2::PZ2MatchPathWell* {
      auto* live = Live<PZ2MinigameMatchPath>(name);
      return live ? live->GetBoard() : nullptr;
    };
    const auto moving = [&] {
      pz2::PZ2MatchPathWell* b = board();
      return b && (b->busy || b->IsSliding() || b->complete);
    };
    int paths = 0, waits = 0;
    while (paths < 60 && waits < 400 && !Holds(keyword)) {
      for (int i = 0; i < 400 && moving(); ++i) Frame();
      pz2::PZ2MatchPathWell* path = board();
      if (!path) {
        ++waits;
        Frame();
        continue;
      }
      EXPECT_NE(path->GetInfo(), nullptr) << Log();
      if (!path->GetInfo()) return paths;
      records.insert(path->GetInfo()->name);
      rounds.insert(Live<PZ2MinigameMatchPath>(name)->GetRound());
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
          ClickWidget(gameflow::UIPopupManager::kPromptName, "btn_ok");
        }
        Frames(5);
        continue;
      }
      DrawPath(*path, walk);
      ++paths;
      Frames(10);
    }
    return paths;
  }
};

}  // namespace played_game
