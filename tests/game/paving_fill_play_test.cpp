// The terrace paving on the garden path, played as a player plays it with
// window events. The first round: a first flag and a slide into a dead end,
// whose popup starts the round over, then the slides that lay every flag
// and bring the second round's grid. The second round: its hint traces the
// way with sparks and lays nothing, and the slides that follow it lay the
// paving, whose flags stay down while it closes.

#include <vector>

#include "game/played_minigame.h"
#include "game/played_paving.h"
#include "game/minigames/pz2_minigame_fillgrid.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace {

using Fill = PZ2MinigameFillGrid;

class PavingFillPlay : public played_game::PavingMoves<played_game::PlayedMinigame> {
 protected:
  void ToGarden() {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    Frames(30);
  }
  Fill* Open() {
    hom::HOMItem* item = Room()->FindItem("garden_path_paving");
    EXPECT_NE(item, nullptr);
    if (!item) return nullptr;
    Keep("paving_fill_garden");
    ClickItem(item);
    return UntilOpen<Fill>("paving_fill", "terrace_paved");
  }
};

TEST_F(PavingFillPlay, ADeadEndStartsTheFirstRoundOverAndItsFlagsBringTheSecondRound) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToGarden());
    ASSERT_NE(Open(), nullptr);
    Fill* paving = UntilRound(1, 16);
    ASSERT_NE(paving, nullptr);
    Keep("paving_fill_open");
    // From the second flag of the top row to the corner: the planted square
    // below the corner leaves no way on.
    ASSERT_NO_FATAL_FAILURE(Begin(1, 0));
    ASSERT_NO_FATAL_FAILURE(Slide(Fill::kLeft));
    for (int i = 0; i < 300 && !PromptUp(); ++i) Frame();
    Keep("paving_fill_dead_end");
    ASSERT_TRUE(PromptUp()) << "the dead end is told\n" << Log();
    ASSERT_NO_FATAL_FAILURE(ClickWidget(gameflow::UIPopupManager::kPromptName, "btn_ok"));
    Frames(20);
    paving = Paving();
    ASSERT_NE(paving, nullptr);
    for (auto* base : paving->cells) {
      auto* cell = static_cast<Fill::FILL_CELL*>(base);
      EXPECT_TRUE(cell->state == Fill::kFree || cell->state == Fill::kBlock) << "the round starts over";
    }
    EXPECT_EQ(paving->head, nullptr);
    ASSERT_NO_FATAL_FAILURE(LayFirstRound());
    Keep("paving_fill_first_laid");
    paving = UntilRound(2, 20);
    ASSERT_NE(paving, nullptr);
    EXPECT_EQ(paving->GetLevelPath(), "layouts/paving_2.lua");
    EXPECT_NE(paving->hintEffect, nullptr) << "the second round has its hint grid";
    EXPECT_FALSE(Holds("terrace_paved"));
    Keep("paving_fill_second_round");
  });
}

TEST_F(PavingFillPlay, TheSecondRoundsHintTracesTheWayAndItsFlagsLayThePaving) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToGarden());
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(UntilRound(1, 16), nullptr);
    ASSERT_NO_FATAL_FAILURE(LayFirstRound());
    Fill* paving = UntilRound(2, 20);
    ASSERT_NE(paving, nullptr);
    ASSERT_NE(paving->hintEffect, nullptr);
    EXPECT_TRUE(paving->hintEffect->IsFinished()) << "still until asked for";
    ASSERT_NO_FATAL_FAILURE(ClickHint(5));
    paving = Paving();
    ASSERT_NE(paving, nullptr);
    EXPECT_FALSE(paving->hintEffect->IsFinished()) << "the hint's sparks run\n" << Log();
    EXPECT_TRUE(paving->IsBusy());
    Keep("paving_fill_hint");
    for (auto* base : paving->cells)
      EXPECT_NE(static_cast<Fill::FILL_CELL*>(base)->state, Fill::kFill) << "the hint lays nothing";
    for (int i = 0; i < 900 && Paving() && Paving()->IsBusy(); ++i) Frame();
    ASSERT_NE(Paving(), nullptr);
    EXPECT_FALSE(Paving()->IsBusy()) << "the sparks run once";
    // The way the hint traced: from the bottom-left flag.
    ASSERT_NO_FATAL_FAILURE(LaySecondRound());
    int checked = 0;
    for (int i = 0; i < 900 && !Holds("terrace_paved"); ++i) {
      // The last round's flags stay down while the paving closes, once
      // their own rolls have played.
      if (Fill* game = Paving(); game && game->over && !game->IsBusy()) {
        ++checked;
        for (auto* base : game->cells) ASSERT_TRUE(base->item->IsVisible()) << base->column << ", " << base->row;
      }
      Frame();
    }
    EXPECT_GT(checked, 0) << "the laid paving was seen before it closed";
    Keep("paving_fill_laid");
    EXPECT_TRUE(Holds("terrace_paved")) << Log();
    for (int i = 0; i < 900 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << "the paving closes once laid";
  });
}

}  // namespace
