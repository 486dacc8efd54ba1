#pragma once
// The terrace paving on the garden path played as a player plays it: the
// first flag's cell clicked, then the arrows of the slides, round by round,
// for the played tests that meet it.

#include <cstddef>
#include <cstdint>

#include "game/minigames/pz2_minigame_fillgrid.h"
#include "game/played_game.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/play/item/hom_item.h"

namespace played_game {

template <class Base>
class PavingMoves : public Base {
 protected:
  using Fill = PZ2MinigameFillGrid;

  static Fill* Paving() { return Base::template Live<Fill>("paving_fill"); }
  // The paving once its round shows the cells (count) and rests.
  Fill* UntilRound(int32_t round, size_t count) {
    for (int i = 0; i < 1200; ++i) {
      Fill* game = Paving();
      if (game && game->GetRound() == round && game->cells.size() == count && !game->IsBusy() && !game->over)
        return game;
      this->Frame();
    }
    ADD_FAILURE() << "round " << round << " did not show\n" << this->Log();
    return nullptr;
  }
  hom::HOMItem* Cell(int32_t column, int32_t row) {
    Fill* game = Paving();
    PZ2MinigameGrid::GRID_CELL* cell = game ? game->CellAt(column, row) : nullptr;
    return cell ? cell->item : nullptr;
  }
  // The first flag's cell clicked.
  void Begin(int32_t column, int32_t row) {
    hom::HOMItem* item = Cell(column, row);
    ASSERT_NE(item, nullptr);
    this->ClickItem(item);
    ASSERT_NE(Paving(), nullptr);
    ASSERT_NE(Paving()->head, nullptr) << "the path starts at " << column << ", " << row;
  }
  // The arrow of the direction clicked once it shows and the paving rests.
  void Slide(int32_t direction) {
    const auto ready = [&] {
      Fill* game = Paving();
      return game && !game->IsBusy() && game->arrows[static_cast<size_t>(direction)].item &&
             game->arrows[static_cast<size_t>(direction)].item->IsVisible();
    };
    for (int i = 0; i < 600 && !ready(); ++i) this->Frame();
    ASSERT_TRUE(ready()) << "arrow " << direction << "\n" << this->Log();
    this->ClickItem(Paving()->arrows[static_cast<size_t>(direction)].item);
  }
  // The first round laid from the top-left flag.
  void LayFirstRound() {
    ASSERT_NO_FATAL_FAILURE(Begin(0, 0));
    for (int32_t direction : {Fill::kRight, Fill::kDown, Fill::kLeft, Fill::kUp, Fill::kRight, Fill::kUp, Fill::kRight})
      ASSERT_NO_FATAL_FAILURE(Slide(direction));
  }
  static bool PromptUp() {
    return played_game::PlayedGame::Shown(gameflow::UIPopupManager::kPromptName) &&
           gameflow::UIPopupManager::Instance().CountAnimating(true, nullptr) == 0;
  }
  // The second round laid along the way its hint traces, from the
  // bottom-left flag.
  void LaySecondRound() {
    ASSERT_NO_FATAL_FAILURE(Begin(0, 3));
    for (int32_t direction : {Fill::kRight, Fill::kUp, Fill::kLeft, Fill::kDown, Fill::kLeft, Fill::kUp, Fill::kRight})
      ASSERT_NO_FATAL_FAILURE(Slide(direction));
  }
};

}  // namespace played_game
