// The puzzle board editors in the running game, as a developer with a cheat
// profile and "DeveloperEditing" uses them. In the study, with the puzzle
// box opened, F1 opens the layout editor, whose Ctrl+1 opens the board
// editor on the box's board, and Page Down moves it to the study's other
// board; F4 closes it again. In the garden's weather vane the editor key
// opens the minigame's editor on its first board, F4 steps to the second,
// and F9 saves that board through its own dialog into the boards' folder.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "game/played_minigame.h"
#include "game/ui/pz2_file_dialog.h"
#include "game/app/pz2_sys_opt.h"
#include "hom/minigame/tabletop/hom_minigame_puzzle.h"
#include "hom/play/item/hom_item_puzzle.h"
#include "hom/tools/hom_layout_editor.h"
#include "hom/tools/hom_minigame_puzzle_editor.h"
#include "hom/tools/hom_puzzle_editor.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_editor.h"
#include "res/game_rms.h"

namespace puzzle_editor_play {

class PuzzleEditorPlay : public played_game::PlayedMinigame {
 protected:
  // The game started as a developer and walked into the room ("study" or
  // "garden"), its greeting over.
  void WalkInAsDeveloper(const std::string& room) {
    ASSERT_NO_FATAL_FAILURE(PlayAsDeveloper());
    if (Room()->GetName() != room) {
      ASSERT_NO_FATAL_FAILURE(Through(("exit_to_" + room).c_str(), room.c_str()));
    }
    UntilRoomTakesInput();
    ASSERT_EQ(Room()->GetName(), room);
    Frames(30);
  }
  void CtrlKey(SDL_Keycode key, SDL_Scancode scancode) {
    SDL_SetModState(KMOD_LCTRL);
    Key(key, scancode);
    SDL_SetModState(KMOD_NONE);
  }
  // The board the shell's plug-in edits, or null.
  static puzzle::Puzzle* EditedBoard(editor::EditorMain* shell) {
    auto* plugin = shell ? dynamic_cast<puzzle::PuzzleEditor*>(shell->GetPlugin()) : nullptr;
    return plugin ? plugin->GetBoard() : nullptr;
  }
};

TEST_F(PuzzleEditorPlay, InTheStudyCtrlOneEditsThePuzzleBoxsBoardAndPageDownTheOther) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInAsDeveloper("study"));
    HOMGameState* state = HOMGameState::Current();
    auto* demo = dynamic_cast<hom::HOMItemPuzzle*>(Room()->FindItem("study_puzzle"));
    auto* sketch = dynamic_cast<hom::HOMItemPuzzle*>(Room()->FindItem("study_sketch_board"));
    hom::HOMItem* box = Room()->FindItem("study_puzzle_box");
    ASSERT_TRUE(demo && demo->GetBoard() && sketch && sketch->GetBoard() && box);

    // The box opens the demo board over the room, the empty sketch board with it.
    ClickItem(box);
    ASSERT_TRUE(RunUntil([&] { return demo->IsVisible(); }, 240)) << Log();
    EXPECT_TRUE(sketch->IsVisible());

    Key(SDLK_F1, SDL_SCANCODE_F1);
    auto* layoutEditor = dynamic_cast<hom::HOMLayoutEditor*>(state->GetLayoutEditor());
    ASSERT_NE(layoutEditor, nullptr) << "F1 opens the layout editor\n" << Log();
    CtrlKey(SDLK_1, SDL_SCANCODE_1);
    auto* boards = dynamic_cast<hom::HOMPuzzleEditor*>(layoutEditor->GetPlugin());
    ASSERT_NE(boards, nullptr) << "Ctrl+1 opens the board editor\n" << Log();
    EXPECT_EQ(boards->GetBoard(), demo->GetBoard()) << "the puzzle box's board";
    EXPECT_EQ(boards->GetItemName(), "study_puzzle");
    EXPECT_EQ(layoutEditor->GetBrush(), nullptr) << "Ctrl+1 makes no waypoint brush";
    EXPECT_EQ(demo->GetBoard()->editor, boards) << "its pieces stand still";
    Frames(5);
    Keep("puzzle_editor_study_demo");

    Key(SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN);
    ASSERT_EQ(layoutEditor->GetPlugin(), boards) << "the same editor, moved in place";
    EXPECT_EQ(boards->GetBoard(), sketch->GetBoard()) << "the study's other board";
    EXPECT_EQ(boards->GetItemName(), "study_sketch_board");
    EXPECT_EQ(demo->GetBoard()->editor, nullptr);
    Frames(5);
    Keep("puzzle_editor_study_sketch");

    Key(SDLK_F4, SDL_SCANCODE_F4);
    EXPECT_EQ(layoutEditor->GetPlugin(), nullptr) << "F4 closes the board editor";
    EXPECT_EQ(sketch->GetBoard()->editor, nullptr);
    ASSERT_EQ(state->GetLayoutEditor(), layoutEditor) << "and only the board editor";
    Key(SDLK_F1, SDL_SCANCODE_F1);
    EXPECT_EQ(state->GetLayoutEditor(), nullptr);
  });
}

TEST_F(PuzzleEditorPlay, InTheWeatherVaneTheEditorKeyOpensTheFirstBoardAndF4StepsToTheSecond) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInAsDeveloper("garden"));
    hom::HOMItem* vane = Room()->FindItem("garden_vane");
    ASSERT_NE(vane, nullptr);
    ClickItem(vane);
    auto* game = UntilOpen<hom::HOMMinigamePuzzleBase>("vane_boards", "vane_set");
    ASSERT_NE(game, nullptr) << Log();
    ASSERT_EQ(game->pieces.size(), 2u) << "two boards";
    puzzle::Puzzle* first = game->BoardOf(*game->pieces[0]);
    puzzle::Puzzle* second = game->BoardOf(*game->pieces[1]);
    ASSERT_TRUE(first && second);

    Key(SDLK_F1, SDL_SCANCODE_F1);
    auto* shell = dynamic_cast<hom::HOMMinigamePuzzleEditor*>(game->editor);
    ASSERT_NE(shell, nullptr) << "the editor key opens the puzzle minigame's editor\n" << Log();
    EXPECT_FALSE(shell->IsCloseRequested()) << "the key that opened it does not close it";
    EXPECT_EQ(EditedBoard(shell), first) << "the first board first";
    Frames(5);
    Keep("puzzle_editor_vane_first");

    Key(SDLK_F4, SDL_SCANCODE_F4);
    ASSERT_EQ(game->editor, shell);
    EXPECT_EQ(EditedBoard(shell), second) << "F4 steps to the second board";
    const size_t objects = second->objects.Size();
    EXPECT_EQ(first->editor, nullptr);
    Frames(5);
    Keep("puzzle_editor_vane_second");

    // F9 is the board editor's own save dialog, opened on the game's loose
    // "puzzle" folder though the editor names it "Puzzle": the board is
    // written there in its own format and reads back whole.
    std::error_code made;
    const bool folderMade = std::filesystem::create_directories("puzzle", made);
    const std::string name = "t5p_vane_" + std::to_string(getpid());
    std::string entry;
    DriveDialog([&](int frame, pz2::PZ2FileDialog& dialog) {
      if (frame == 2 && dialog.GetEntry()) entry = dialog.GetEntry()->GetTextString();
      if (frame == 3) PushText(name);
      if (frame == 6) PushEnter();
    });
    Key(SDLK_F9, SDL_SCANCODE_F9);
    pz2::PZ2FileDialog::FrameHook() = nullptr;
    EXPECT_EQ(dialogsSeen_, 1) << "one save dialog";
    EXPECT_EQ(entry, "puzzle/");
    const std::string file = "puzzle/" + name + ".lua";
    ASSERT_TRUE(std::filesystem::exists(file)) << Log();
    {
      puzzle::Puzzle copy;
      EXPECT_TRUE(copy.Load(file));
      EXPECT_EQ(copy.objects.Size(), objects) << "the second board's pieces";
    }
    std::filesystem::remove(file);
    std::error_code gone;
    if (folderMade) std::filesystem::remove("puzzle", gone);
    EXPECT_EQ(EditedBoard(shell), second);
    Key(SDLK_F4, SDL_SCANCODE_F4);
    EXPECT_EQ(EditedBoard(shell), first) << "and wraps round to the first";

    Key(SDLK_F1, SDL_SCANCODE_F1);
    EXPECT_EQ(game->editor, nullptr) << "the editor key closes it";
    EXPECT_EQ(first->editor, nullptr);
    EXPECT_EQ(second->editor, nullptr);
  });
}

}  // namespace puzzle_editor_play
