#pragma once
// A player's plan for the rune rows (the vertical match slide): the next
// row to drag a cell, or that a column is already lined up. A column can
// be lined up when, for one piece of the first row, every row has the piece
// of the same home column and can bring it to one common column: a row of
// n pieces in c columns can bring its i-th piece (counting from 0) to any
// column from i to c - n + i, since its pieces close up against the edge.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "hom/minigame/slider/hom_minigame_slider_kinds.h"

namespace testing_util {

struct RowSlide {
  // The piece to drag and the way (-1 left, +1 right); null when none.
  hom::HOMMinigameSliderBase::SLIDE_TILE* tile = nullptr;
  int32_t dir = 0;
  // A column stands lined up: only a release is wanted to take it away.
  bool lined = false;
};

inline RowSlide NextRowSlide(hom::HOMMinigameVertMatchSlide& game) {
  RowSlide plan;
  if (game.rowRecords.empty()) return plan;
  for (auto* lead : game.rowRecords.front().tiles) {
    const int32_t home = game.HomeColumn(lead);
    std::vector<size_t> index;
    int32_t low = 0, high = game.columns - 1;
    for (const auto& row : game.rowRecords) {
      const auto found = std::find_if(row.tiles.begin(), row.tiles.end(),
                                      [&](auto* tile) { return game.HomeColumn(tile) == home; });
      if (found == row.tiles.end()) break;
      const auto i = static_cast<int32_t>(found - row.tiles.begin());
      index.push_back(static_cast<size_t>(i));
      low = std::max(low, i);
      high = std::min(high, game.columns - static_cast<int32_t>(row.tiles.size()) + i);
    }
    if (index.size() != game.rowRecords.size() || low > high) continue;
    bool lined = true;
    for (size_t r = 0; r < index.size(); ++r)
      if (game.rowRecords[r].tiles[index[r]]->column != lead->column) lined = false;
    if (lined) {
      plan.lined = true;
      return plan;
    }
    const int32_t target = std::clamp(lead->column, low, high);
    for (size_t r = 0; r < index.size(); ++r) {
      const auto& tiles = game.rowRecords[r].tiles;
      const int32_t at = tiles[index[r]]->column;
      if (at == target) continue;
      // The piece goes with the first piece at or beyond it that has a free
      // cell on that side: those between are packed against it.
      const int32_t dir = at < target ? 1 : -1;
      for (auto i = static_cast<std::ptrdiff_t>(index[r]);
           i >= 0 && i < static_cast<std::ptrdiff_t>(tiles.size()); i += dir) {
        auto* tile = tiles[static_cast<size_t>(i)];
        if (game.CanPlaceAt(tile, tile->column + dir, tile->row)) {
          plan.tile = tile;
          plan.dir = dir;
          return plan;
        }
      }
    }
  }
  return plan;
}

}  // namespace testing_util
