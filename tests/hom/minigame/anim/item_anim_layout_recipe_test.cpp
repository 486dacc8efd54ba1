// The layout recipe: the steps of a traced drawing done once more than
// their share of pieces are correct, the commands in any case, pieces added
// correct that count only later, and the reset of every step.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "common/log_capture.h"
#include "hom/minigame/anim/hom_item_anim_layout_recipe.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/minigame/minigame_fakes.h"
#include "hom/room_fixture.h"

namespace item_anim_layout_recipe_test {

using hom::HOMMinigameItemAnim;
using room_test::Journal;
using Piece = HOMMinigameItemAnim::RecipePiece;

class LayoutRecipeTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // NOTE writes its text to the journal, so NOTE[hull] shows up there as the line "note hull".
    // That is how the tests see which step ran its result or its undo.
    hom::HOMActionFactory::Instance().Register("NOTE", &room_test::NoteAction::Create, true);
    // Type ties a piece to its step: the third value of a Piece is compared with it. Step 1 asks
    // for more than half of its pieces, while step 2 gives no ratio of its own.
    Write("infos/layoutrecipes.lua", R"(LayoutRecipes = {
      { Name = "steps", Type = 1, ResultAction = "NOTE[hull]", ResultTarget = "sketch", UndoAction = "NOTE[no hull]",
        UndoTarget = "sketch", CorrectRatio = 0.5 },
      { Name = "steps", Type = 2, ResultAction = "NOTE[mast]", ResultTarget = "sketch", UndoAction = "NOTE[no mast]",
        UndoTarget = "sketch" },
    })");
    AddItem(room, "sketch", 1);
  }
  // Init already runs the undo action of both steps, so the journal is not empty when this
  // returns. Tests either count those lines in or clear the journal first.
  std::unique_ptr<HOMMinigameItemAnim> Made(const std::string& spec) {
    HOMMinigameItemAnim* anim = HOMMinigameItemAnim::Create(spec, &game);
    EXPECT_NE(anim, nullptr) << spec;
    if (anim) anim->Init();
    return std::unique_ptr<HOMMinigameItemAnim>(anim);
  }
  static int Count(const std::string& line) {
    // Whole lines are compared, so counting "note hull" does not pick up "note no hull".
    return static_cast<int>(std::count(Journal().begin(), Journal().end(), line));
  }
  room_test::TestRoom room;
  minigame_testing::FakeMinigame game{&room};
};

TEST_F(LayoutRecipeTest, AStepIsDoneOnceMoreThanItsShareOfPiecesIsCorrect) {
  auto anim = Made("recipe_layout[steps]");
  EXPECT_EQ(Count("note no hull"), 1) << "every step starts undone";
  EXPECT_EQ(Count("note no mast"), 1);
  // Four pieces of type 1 stand at x 0, 0.1, 0.2 and 0.3. They are the total that the share of
  // correct ones is measured against.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(anim->RecipeCommand("ADD", 0, Piece{0.1f * i, 0.2f, 1}));
  // Places are compared with a small tolerance: 0.000005 beside the piece at 0.1 is taken as that
  // piece, not as a fifth one.
  EXPECT_TRUE(anim->RecipeCommand("add", 0, Piece{0.1f + 0.000005f, 0.2f, 1})) << "the same place";
  EXPECT_TRUE(anim->RecipeCommand("correct", 0, Piece{0.0f, 0.2f, 1}));
  EXPECT_TRUE(anim->RecipeCommand("Correct", 0, Piece{0.1f, 0.2f, 1}));
  EXPECT_EQ(Count("note hull"), 0) << "two of four is not above half";
  // 3 / 4 = 0.75 is above the ratio of 0.5, where 2 / 4 only equalled it.
  EXPECT_TRUE(anim->RecipeCommand("correct", 0, Piece{0.2f, 0.2f, 1}));
  EXPECT_EQ(Count("note hull"), 1) << "three of four is";
  EXPECT_TRUE(anim->RecipeCommand("remove", 0, Piece{0.2f, 0.2f, 1}));
  // One of the two lines comes from Init, the other from this removal, which undoes the step at
  // once.
  EXPECT_EQ(Count("note no hull"), 2);
  // The return value tells whether the command is known, not whether it changed something: "paint"
  // is refused, while a known command for a type without a step is accepted.
  EXPECT_FALSE(anim->RecipeCommand("paint", 0, Piece{0.2f, 0.2f, 1}));
  EXPECT_TRUE(anim->RecipeCommand("correct", 0, Piece{0.9f, 0.9f, 7})) << "no step of that type: ignored";
}

TEST_F(LayoutRecipeTest, PiecesAddedCorrectCountLaterAndResetAllUndoesEveryDoneStep) {
  auto anim = Made("recipe_layout[steps]");
  // Drops the undo lines written by Init, so the counts below start from zero.
  Journal().clear();
  anim->RecipeCommand("add_correct", 0, Piece{0.5f, 0.5f, 2});
  EXPECT_EQ(Count("note mast"), 0) << "added correct, but not yet counted";
  anim->RecipeCommand("add", 0, Piece{0.6f, 0.5f, 2});
  // This command makes the step count its pieces anew, and now the one added as correct is
  // included.
  anim->RecipeCommand("correct", 0, Piece{0.6f, 0.5f, 2});
  EXPECT_EQ(Count("note mast"), 1);
  anim->RecipeCommand("reset_all", 0, Piece{});
  EXPECT_EQ(Count("note no mast"), 1);
  EXPECT_EQ(Count("note no hull"), 0) << "a step that was not done is left";
  // The pieces outlive the reset: no new "add" is needed before one of them can be marked correct
  // again.
  anim->RecipeCommand("correct", 0, Piece{0.6f, 0.5f, 2});
  EXPECT_EQ(Count("note mast"), 2) << "and can be done again";
}

TEST_F(LayoutRecipeTest, MissingDataIsNamed) {
  testing_util::LogCapture log;
  auto none = Made("recipe_layout");
  EXPECT_TRUE(log.Contains("Layout recipeanim doesn't have valid data!", MSG_BADDATA));
  auto lost = Made("recipe_layout[other]");
  EXPECT_TRUE(log.Contains("Layout recipeanim cannot find data: other", MSG_BADDATA));
  // An animation without data still accepts the command, so the caller sees it as handled and
  // nothing runs.
  EXPECT_TRUE(lost->RecipeCommand("correct", 0, Piece{0.1f, 0.1f, 1}));
}

}  // namespace item_anim_layout_recipe_test
