// The recipe animations: ingredients that satisfy a recipe run its result
// on its targets once, a recipe that stops holding runs its undo, the add
// and reset modes, a holding completion keyword, trimmed target lists and
// recipes of complete groups.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "hom/data_fixture.h"
#include "hom/minigame/anim/hom_item_anim_recipe.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/minigame/minigame_fakes.h"
#include "hom/room_fixture.h"

namespace item_anim_recipe_test {

using hom::HOMMinigameItemAnim;
using room_test::Journal;

class RecipeAnimTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // NOTE writes its text to the journal once per target, so the tests can count results and
    // undos as lines such as "note ring".
    hom::HOMActionFactory::Instance().Register("NOTE", &room_test::NoteAction::Create, true);
    // The targets of "spread" mix commas, a bar and stray blanks on purpose of the list parsing.
    // Item1 and Item2 of "levels" name groups, not items of the room, and are matched by Notify.
    Write("infos/recipe.lua", R"(Recipe = {
      { Name = "tune", Item1 = "bell", Item2 = "drum", ResultAction = "NOTE[ring]", ResultTarget = "lamp",
        UndoAction = "NOTE[quiet]" },
      { Name = "exact", Item1 = "bell", Item2 = "drum", ResultAction = "NOTE[ring]", ResultTarget = "lamp",
        UndoAction = "NOTE[quiet]", ExactMatch = true },
      { Name = "spread", Item1 = "bell", ResultAction = "NOTE[lit]", ResultTarget = " lamp , glass| wick " },
      { Name = "done", Item1 = "bell", ResultAction = "NOTE[ring]", ResultTarget = "lamp", CompleteKeyword = "rung" },
      { Name = "levels", Item1 = "left_pan", Item2 = "right_pan", ResultAction = "NOTE[level]",
        ResultTarget = "lamp", UndoAction = "NOTE[tilt]" },
    })");
    bell = AddItem(room, "bell", 1);
    drum = AddItem(room, "drum", 1);
    horn = AddItem(room, "horn", 1);
    for (const char* name : {"lamp", "glass", "wick"}) AddItem(room, name, 1);
  }
  // Init loads the recipe named in the brackets, so the data has to be written before. The caller
  // owns the result.
  template <class T>
  std::unique_ptr<T> Made(const std::string& spec) {
    HOMMinigameItemAnim* anim = HOMMinigameItemAnim::Create(spec, &game);
    EXPECT_NE(anim, nullptr) << spec;
    if (anim) anim->Init();
    T* typed = dynamic_cast<T*>(anim);
    EXPECT_TRUE(!anim || typed) << spec;
    return std::unique_ptr<T>(typed);
  }
  static int Count(const std::string& line) {
    return static_cast<int>(std::count(Journal().begin(), Journal().end(), line));
  }
  room_test::TestRoom room;
  minigame_testing::FakeMinigame game{&room};
  hom::HOMItem* bell = nullptr;
  hom::HOMItem* drum = nullptr;
  hom::HOMItem* horn = nullptr;
};

TEST_F(RecipeAnimTest, TwoIngredientsApplyOnceAndExactMatchIsUndoneByAThird) {
  auto anim = Made<hom::HOMMinigameRecipeAnim>("recipe[tune]");
  EXPECT_FALSE(anim->finished);
  // The second argument tells the direction: 1 puts the piece among the ingredients, 0 takes it
  // out again.
  EXPECT_TRUE(anim->AddItem(bell, 1, nullptr));
  // Changes of the ingredients only take effect in Tick, so each step below ticks once before it
  // counts.
  anim->Tick(0.016f);
  EXPECT_EQ(Count("note ring"), 0) << "one ingredient is not enough";
  EXPECT_FALSE(anim->OnItemCorrect(drum, 0)) << "the minigame places the piece itself";
  anim->Tick(0.016f);
  EXPECT_EQ(Count("note ring"), 1);
  // The horn is in no recipe. Without ExactMatch an extra ingredient neither breaks a recipe nor
  // runs its result a second time.
  anim->OnItemCorrect(horn, 0);
  anim->Tick(0.016f);
  EXPECT_EQ(Count("note ring"), 1) << "a third ingredient applies nothing again";
  EXPECT_EQ(Count("note quiet"), 0);
  // Hiding a piece takes it out of the ingredients, which leaves the bell alone and the recipe
  // unfulfilled.
  anim->HideItem(drum, 0);
  anim->Tick(0.016f);
  EXPECT_EQ(Count("note quiet"), 1) << "no longer holding: undone";
  EXPECT_FALSE(anim->IsBusy());

  Journal().clear();
  auto exact = Made<hom::HOMMinigameRecipeAnim>("recipe[exact]");
  exact->OnItemCorrect(bell, 0);
  exact->OnItemCorrect(drum, 0);
  exact->Tick(0.016f);
  EXPECT_EQ(Count("note ring"), 1);
  exact->OnItemCorrect(horn, 0);
  exact->Tick(0.016f);
  EXPECT_EQ(Count("note quiet"), 1) << "exactly two, or it stops holding";
  // The undone recipe also leaves the applied list, so it counts as not yet done.
  EXPECT_TRUE(exact->applied.empty());
}

TEST_F(RecipeAnimTest, AddModeNeverUndoesAndResetModeRunsTheResultAgain) {
  auto add = Made<hom::HOMMinigameRecipeAnim>("recipe_add[tune]");
  add->OnItemCorrect(bell, 0);
  add->OnItemCorrect(drum, 0);
  add->Tick(0.016f);
  EXPECT_EQ(Count("note ring"), 1);
  // Hiding, a wrong placement and a swap all leave the ingredients of the add mode as they are.
  add->HideItem(drum, 0);
  add->OnItemWrong(bell, 0);
  add->SwapItems(bell, drum, 0, 0, {}, {}, 0, 0);
  add->Tick(0.016f);
  EXPECT_EQ(add->ingredients.size(), 2u) << "only a clear AddItem takes one out";
  // This one does take the drum out. The recipe no longer holds, and still no undo is run in this
  // mode.
  add->AddItem(drum, 0, nullptr);
  add->Tick(0.016f);
  EXPECT_EQ(add->ingredients.size(), 1u);
  EXPECT_EQ(Count("note quiet"), 0);

  Journal().clear();
  auto reset = Made<hom::HOMMinigameRecipeAnim>("recipe_reset[tune]");
  reset->OnItemCorrect(bell, 0);
  reset->OnItemCorrect(drum, 0);
  reset->Tick(0.016f);
  // The drum is already an ingredient. In reset mode choosing it again lets the result run once
  // more, without the undo in between.
  reset->OnItemCorrect(drum, 0);  // chosen again
  reset->Tick(0.016f);
  EXPECT_EQ(Count("note ring"), 2);
  EXPECT_EQ(Count("note quiet"), 0);
  // Without reset mode a second choice changes nothing.
  auto plain = Made<hom::HOMMinigameRecipeAnim>("recipe[tune]");
  plain->OnItemCorrect(bell, 0);
  plain->OnItemCorrect(drum, 0);
  plain->Tick(0.016f);
  plain->OnItemCorrect(drum, 0);
  plain->Tick(0.016f);
  // Two of these lines are left from the reset mode above, so the plain recipe added only one.
  EXPECT_EQ(Count("note ring"), 3);
}

TEST_F(RecipeAnimTest, TargetsAreTrimmedAHoldingKeywordBlocksAndBadDataIsNamed) {
  auto spread = Made<hom::HOMMinigameRecipeAnim>("recipe[spread]");
  spread->OnItemCorrect(bell, 0);
  spread->Tick(0.016f);
  EXPECT_EQ(Count("note lit"), 3) << "lamp, glass and wick";

  // Once the keyword holds, the recipe is done and never applies.
  {
    testing_util::TempDir folder;
    // The folder is declared before the store and so outlives it, and the block's end drops both
    // before the next part.
    data_test::KeywordStore store(folder.Path());
    // The keyword is set before the animation is made, so the recipe counts as completed from the
    // beginning.
    store.Set("rung");
    auto done = Made<hom::HOMMinigameRecipeAnim>("recipe[done]");
    done->OnItemCorrect(bell, 0);
    done->Tick(0.016f);
    EXPECT_TRUE(done->applied.empty());
    EXPECT_EQ(Count("note ring"), 0);
  }
  {
    testing_util::LogCapture log;
    auto none = Made<hom::HOMMinigameRecipeAnim>("recipe");
    EXPECT_TRUE(log.Contains("Recipe anim does not have any data to work with!!", MSG_BADDATA));
    EXPECT_TRUE(none->finished);
    auto lost = Made<hom::HOMMinigameRecipeAnim>("recipe[nothing]");
    EXPECT_TRUE(log.Contains("Recipe anim could not load data 'nothing' !!", MSG_BADDATA));
    // Adding pieces and ticking without a loaded recipe does nothing.
    lost->OnItemCorrect(bell, 0);
    lost->Tick(0.016f);
    EXPECT_TRUE(lost->applied.empty());
  }
}

TEST_F(RecipeAnimTest, CompleteGroupsMakeAGroupRecipeAndAnIncompleteOneUndoesIt) {
  auto anim = Made<hom::HOMMinigameRecipeGroupAnim>("recipe_group[levels]");
  // Only notices about groups are taken. One about an item is declined, even when its name occurs
  // in the recipe.
  EXPECT_FALSE(anim->Notify("item", "left_pan", 1, nullptr));
  EXPECT_TRUE(anim->Notify("group", "left_pan", 1, nullptr));
  anim->Tick(0.016f);
  EXPECT_EQ(Count("note level"), 0);
  // The kind of notice is recognised in any case, and with the second group complete the recipe
  // holds.
  EXPECT_TRUE(anim->Notify("GROUP", "right_pan", 1, nullptr));
  anim->Tick(0.016f);
  EXPECT_EQ(Count("note level"), 1);
  // A 0 reports the group as no longer complete, and the next tick runs the undo.
  anim->Notify("group", "left_pan", 0, nullptr);
  anim->Tick(0.016f);
  EXPECT_EQ(Count("note tilt"), 1);
  // Reports both groups as complete in one call. The undo had cleared the way, so the result runs
  // a second time.
  EXPECT_TRUE(anim->NotifyPair("group", "left_pan", "right_pan", 1, 1, 0, 0));
  anim->Tick(0.016f);
  EXPECT_EQ(Count("note level"), 2);
}

}  // namespace item_anim_recipe_test
