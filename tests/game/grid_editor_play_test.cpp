// The grid editors in the running game, as a developer with a cheat profile
// and "DeveloperEditing" uses them in the garden: in the paving slabs, the
// fence panel and the terrace paving the editor key opens the grid editor
// over the round's level as its file holds it, a click retypes a cell, F9
// and a typed name save the layout into "layouts", a second click retypes
// it again, F10 and the same name load the saved layout back, and the
// editor key closes the editor.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/played_minigame.h"
#include "game/ui/pz2_file_dialog.h"
#include "game/tools/pz2_grid_editor.h"
#include "game/minigames/pz2_minigame_fillgrid.h"
#include "game/app/pz2_sys_opt.h"
#include "hom/minigame/grid/hom_minigame_grid_kinds.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/tools/hom_grid_editor.h"
#include "res/game_rms.h"

namespace grid_editor_play {

// Drives three grid editors through one round trip that tells a loaded layout apart from one left
// in memory. Each test retypes a cell, saves, retypes the same cell again, loads, then closes the
// editor, and reads the cell's state after every step. SaveAs and LoadFrom both lean on
// AnswerDialogWith, which must be armed before the key that brings up the file dialog. The saved
// file's path is shared through file_, so that the test can delete the file once it is loaded.
class GridEditorPlay : public played_game::PlayedMinigame {
 protected:
  // The entry's name typed and Enter.
  void AnswerDialogWith(const std::string& name) {
    // Answers by the dialog's own frame count, not by the order of the lines: the text goes in at
    // frame 3, the entry is read back at frame 5, and Enter follows at frame 6. The name is
    // captured by value because the lambda runs after this method has returned.
    DriveDialog([this, name](int frame, pz2::PZ2FileDialog& dialog) {
      if (frame == 5 && dialog.GetEntry()) typed_ = dialog.GetEntry()->GetTextString();
      if (frame == 3) PushText(name);
      if (frame == 6) PushEnter();
    });
  }
  // Played as a developer, in the garden.
  void IntoTheGardenAsADeveloper() {
    // A failed ASSERT leaves only the function it stands in, so each nested step is wrapped to
    // stop the caller too.
    ASSERT_NO_FATAL_FAILURE(PlayAsDeveloper());
    if (Room()->GetName() != "garden") {
      ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    }
    UntilRoomTakesInput();
    Frames(30);
  }
  // F9 and a typed name: the file written into "layouts".
  void SaveAs(const std::string& name) {
    // Kept for the test, which removes the file after loading it. The name is typed without folder
    // or extension: "x" is expected at "layouts/x.lua".
    file_ = "layouts/" + name + ".lua";
    AnswerDialogWith(name);
    Key(SDLK_F9, SDL_SCANCODE_F9);
    // The answering lambda holds this fixture's pointer, so it is dropped once the key is dealt
    // with and cannot answer a later dialog.
    pz2::PZ2FileDialog::FrameHook() = nullptr;
    EXPECT_TRUE(std::filesystem::exists(file_)) << "the layout went into " << file_ << " (the dialog ran "
                                                << dialogFrame_ << " frames and held \"" << typed_ << "\")\n"
                                                << Log();
  }
  // Checks nothing itself and leaves file_ as SaveAs set it; the caller judges the load by the
  // cells.
  void LoadFrom(const std::string& name) {
    AnswerDialogWith(name);
    Key(SDLK_F10, SDL_SCANCODE_F10);
    pz2::PZ2FileDialog::FrameHook() = nullptr;
  }
  // The process id keeps test processes running side by side from writing the same file: for
  // "slabs" in process 4711 the name is "t5g_slabs_4711".
  std::string Name(const char* what) const { return std::string("t5g_") + what + "_" + std::to_string(getpid()); }

  // What the entry held just before Enter, used only in SaveAs's failure message.
  std::string typed_;
  std::string file_;
};

TEST_F(GridEditorPlay, ThePavingSlabsEditorRetypesASlabAndLoadsTheSavedLayoutBack) {
  using hom::HOMMinigameFillGrid;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheGardenAsADeveloper());
    ClickItem(Room()->FindItem("garden_paving_slabs"));
    auto* paving = UntilOpen<HOMMinigameFillGrid>("garden_paving", "paving_laid");
    ASSERT_NE(paving, nullptr) << Log();
    Key(SDLK_F1, SDL_SCANCODE_F1);
    // The cast gives null both when no editor is open and when it is of another kind, so one check
    // covers both.
    auto* editor = dynamic_cast<hom::HOMMinigameFillGridEditor*>(paving->editor);
    ASSERT_NE(editor, nullptr) << "the editor key opens the fill-grid editor\n" << Log();
    EXPECT_FALSE(editor->IsCloseRequested()) << "the key that opened it does not close it";
    ASSERT_EQ(paving->cells.size(), 16u);
    // Looks the cell up on every call, so it reads the cell that stands there after a load or a
    // close, with no pointer kept across them.
    const auto state = [&] { return static_cast<HOMMinigameFillGrid::FILL_CELL*>(paving->CellAt(0, 0))->state; };
    ASSERT_EQ(state(), HOMMinigameFillGrid::kFree);
    const math::Vec2 at = CentreOf(paving->CellAt(0, 0)->item);
    Click(at, {.after = 5});
    EXPECT_EQ(state(), HOMMinigameFillGrid::kFill) << "the click retypes the slab\n" << Log();
    const std::string name = Name("slabs");
    ASSERT_NO_FATAL_FAILURE(SaveAs(name));
    // Moves the cell away from what was saved. Memory now has kBlock and the file kFill, so kFill
    // after the load can only have come from the file.
    Click(at, {.after = 5});
    EXPECT_EQ(state(), HOMMinigameFillGrid::kBlock);
    LoadFrom(name);
    // Removed before the checks that follow, so a failure there leaves no file behind.
    std::filesystem::remove(file_);
    ASSERT_EQ(paving->cells.size(), 16u) << "the saved layout loads back\n" << Log();
    EXPECT_EQ(state(), HOMMinigameFillGrid::kFill);
    Key(SDLK_F1, SDL_SCANCODE_F1);
    Frames(3);
    EXPECT_EQ(paving->editor, nullptr) << "the editor key closes it";
    // The loaded layout had kFill here, so kFree shows that it did not outlive the editor.
    EXPECT_EQ(state(), HOMMinigameFillGrid::kFree) << "the round's own file again";
  });
}

TEST_F(GridEditorPlay, TheFencePanelsEditorRetypesABoardAndLoadsTheSavedLayoutBack) {
  using hom::HOMMinigamePicross;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheGardenAsADeveloper());
    ClickItem(Room()->FindItem("garden_fence_panel"));
    auto* fence = UntilOpen<HOMMinigamePicross>("fence_picross", "fence_painted");
    ASSERT_NE(fence, nullptr) << Log();
    Key(SDLK_F1, SDL_SCANCODE_F1);
    auto* editor = dynamic_cast<hom::HOMMinigamePicrossEditor*>(fence->editor);
    ASSERT_NE(editor, nullptr) << "the editor key opens the picross editor\n" << Log();
    ASSERT_EQ(fence->cells.size(), 25u);
    // This cell goes from kFill to kFree to kBlock under the clicks, and the load brings back
    // kFree.
    const auto state = [&] { return static_cast<HOMMinigamePicross::PICROSS_CELL*>(fence->CellAt(1, 0))->state; };
    ASSERT_EQ(state(), HOMMinigamePicross::kFill) << "the editor shows the solution";
    const math::Vec2 at = CentreOf(fence->CellAt(1, 0)->item);
    Click(at, {.after = 5});
    EXPECT_EQ(state(), HOMMinigamePicross::kFree) << "the click retypes the board\n" << Log();
    const std::string name = Name("fence");
    ASSERT_NO_FATAL_FAILURE(SaveAs(name));
    Click(at, {.after = 5});
    EXPECT_EQ(state(), HOMMinigamePicross::kBlock);
    LoadFrom(name);
    std::filesystem::remove(file_);
    ASSERT_EQ(fence->cells.size(), 25u) << "the saved layout loads back\n" << Log();
    EXPECT_EQ(state(), HOMMinigamePicross::kFree);
    Key(SDLK_F1, SDL_SCANCODE_F1);
    Frames(3);
    EXPECT_EQ(fence->editor, nullptr) << "the editor key closes it";
    EXPECT_EQ(state(), HOMMinigamePicross::kFree) << "play starts bare again";
    // The saved layout also had kFree here, so the state alone could not tell it from a bare
    // board. The target can: kFill is the round's solution.
    EXPECT_EQ(static_cast<HOMMinigamePicross::PICROSS_CELL*>(fence->CellAt(1, 0))->target, HOMMinigamePicross::kFill)
        << "from the round's own solution";
  });
}

TEST_F(GridEditorPlay, TheTerracePavingsEditorFreesAFlagAndLoadsTheSavedLayoutBack) {
  using Fill = PZ2MinigameFillGrid;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheGardenAsADeveloper());
    ClickItem(Room()->FindItem("garden_path_paving"));
    auto* paving = UntilOpen<Fill>("paving_fill", "terrace_paved");
    ASSERT_NE(paving, nullptr) << Log();
    // Waits at most 600 frames for the board to be idle with its 16 cells; the count is asserted
    // again once the editor is open.
    for (int i = 0; i < 600 && (paving->IsBusy() || paving->cells.size() != 16u); ++i) Frame();
    Key(SDLK_F1, SDL_SCANCODE_F1);
    auto* editor = dynamic_cast<PZ2MinigameFillGridEditor*>(paving->editor);
    ASSERT_NE(editor, nullptr) << "the editor key opens the game's fill-grid editor\n" << Log();
    ASSERT_EQ(paving->cells.size(), 16u);
    Fill::FILL_CELL* block = nullptr;
    // Keeps the first kBlock cell in the list's order; later ones are passed over.
    for (PZ2MinigameGrid::GRID_CELL* base : paving->cells)
      if (!block && static_cast<Fill::FILL_CELL*>(base)->state == Fill::kBlock) block = static_cast<Fill::FILL_CELL*>(base);
    ASSERT_NE(block, nullptr) << "the round has a planted square";
    // The position is copied because the cell pointer is not relied on after the load; state()
    // finds the cell again by column and row.
    const int32_t column = block->column, row = block->row;
    const auto state = [&] { return static_cast<Fill::FILL_CELL*>(paving->CellAt(column, row))->state; };
    const math::Vec2 at = CentreOf(block->item);
    Click(at, {.after = 5});
    EXPECT_EQ(state(), Fill::kFree) << "the click frees the square\n" << Log();
    const std::string name = Name("terrace");
    ASSERT_NO_FATAL_FAILURE(SaveAs(name));
    Click(at, {.after = 5});
    EXPECT_EQ(state(), Fill::kBlock);
    LoadFrom(name);
    std::filesystem::remove(file_);
    ASSERT_EQ(paving->cells.size(), 16u) << "the saved layout loads back\n" << Log();
    // state() dereferences the cell it finds, so its presence is checked first.
    ASSERT_NE(paving->CellAt(column, row), nullptr);
    EXPECT_EQ(state(), Fill::kFree);
    Key(SDLK_F1, SDL_SCANCODE_F1);
    Frames(3);
    EXPECT_EQ(paving->editor, nullptr) << "the editor key closes it";
    EXPECT_EQ(state(), Fill::kBlock) << "the round's own file again";
  });
}

}  // namespace grid_editor_play
