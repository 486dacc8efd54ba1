// The link-swap editor in the running game, as a developer with a cheat
// profile and "DeveloperEditing" uses it on the pump house's pipes: Page
// Up, which the pipes do not use, goes to their room; the editor key opens it over the round's board as its file lays it out; a
// right click takes a block tile away and a left click puts a new one in
// its cell, Ctrl turns it and Alt locks it; F9 and a typed name save the
// board through the in-game dialog; the editor key closes it again and the
// round's board is back as its file has it.

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "game/played_minigame.h"
#include "hom/play/room/hom_room.h"
#include "game/ui/pz2_file_dialog.h"
#include "game/app/pz2_sys_opt.h"
#include "hom/minigame/swap/hom_minigame_swap_links.h"
#include "hom/minigame/swap/hom_minigame_swaplinks_editor.h"
#include "res/game_rms.h"

namespace linkswap_editor_play {

using hom::HOMMinigameSwapLinks;
using PipeTile = HOMMinigameSwapLinks::LINK_PIECE;

class LinkSwapEditorPlay : public played_game::PlayedMinigame {
 protected:
  static PipeTile* TileIn(HOMMinigameSwapLinks* pipes, int32_t column, int32_t row) {
    hom::ItemGridCell* cell = pipes->grid->GetCell(column, row);
    return cell && cell->item ? HOMMinigameSwapLinks::AsLink(pipes->FindPiece(cell->item)) : nullptr;
  }
  // Every tile stands in its cell and turn of the round's file.
  static bool AsTheFileHasIt(HOMMinigameSwapLinks* pipes) {
    for (const auto& owned : pipes->pieces) {
      const PipeTile* tile = HOMMinigameSwapLinks::AsLink(owned.get());
      const hom::ItemGridCell* cell = pipes->grid->FindCellOfItem(tile->item);
      if (!cell || cell->column != tile->solutionColumn || cell->row != tile->solutionRow ||
          tile->rotation != tile->solutionRotation)
        return false;
    }
    return true;
  }

};

TEST_F(LinkSwapEditorPlay, TheEditorKeyOpensThePipesEditorWhoseSavedBoardLeavesTheRoundsBoardAsItWas) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(PlayAsDeveloper());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    Frames(30);
    ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("garden_pump")));
    auto* pipes = UntilOpen<HOMMinigameSwapLinks>("pump_pipes", "pump_pipes_done");
    ASSERT_NE(pipes, nullptr);
    ASSERT_EQ(pipes->pieces.size(), 20u);
    ASSERT_FALSE(AsTheFileHasIt(pipes)) << "the tiles are jumbled";

    // Page Up, a key the pipes do not use, is their room's developer key:
    // it picks that room's next editable background, not the garden's.
    hom::HOMRoom* pipesRoom = pipes->GetRoom();
    ASSERT_NE(pipesRoom, nullptr);
    ASSERT_NE(pipesRoom, Room());
    const int32_t pipesPick = pipesRoom->GetSelectedBackgroundIndex();
    const int32_t gardenPick = Room()->GetSelectedBackgroundIndex();
    Key(SDLK_PAGEUP, SDL_SCANCODE_PAGEUP);
    EXPECT_EQ(pipesRoom->GetSelectedBackgroundIndex(), pipesPick + 1) << "the minigame's room has the key";
    EXPECT_EQ(Room()->GetSelectedBackgroundIndex(), gardenPick) << "the garden's pick stays";
    EXPECT_EQ(pipes->editor, nullptr);

    // F1 opens the editor over the board as the round's file lays it out.
    Key(SDLK_F1, SDL_SCANCODE_F1);
    auto* shell = dynamic_cast<hom::HOMMinigameSwaplinksEditor*>(pipes->editor);
    ASSERT_NE(shell, nullptr) << "the editor key opens the link-swap editor\n" << Log();
    EXPECT_FALSE(shell->IsCloseRequested()) << "the key that opened it does not close it";
    ASSERT_EQ(pipes->pieces.size(), 20u);
    EXPECT_TRUE(AsTheFileHasIt(pipes));
    Keep("linkswap_editor_open");

    // The block top right: taken away, and a new block put in its cell.
    PipeTile* block = TileIn(pipes, 4, 0);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->nodeType, HOMMinigameSwapLinks::kBlock);
    const math::Vec2 at = CentreOf(block->item);
    Click(at, {.after = 3}, SDL_BUTTON_RIGHT, KMOD_NONE);
    Frames(20);
    EXPECT_EQ(pipes->pieces.size(), 19u) << "the right click removes the tile";
    EXPECT_EQ(TileIn(pipes, 4, 0), nullptr);
    Click(at, {.after = 3}, SDL_BUTTON_LEFT, KMOD_NONE);
    Frames(20);
    ASSERT_EQ(pipes->pieces.size(), 20u) << "the left click adds one";
    PipeTile* added = TileIn(pipes, 4, 0);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->nodeType, HOMMinigameSwapLinks::kBlock);
    EXPECT_EQ(added->item->Image, "pipe_block");
    // Ctrl turns it, Alt locks it (with the pipes' lock pictures).
    Click(at, {.after = 3}, SDL_BUTTON_LEFT, KMOD_LCTRL);
    Frames(20);
    EXPECT_EQ(added->rotation, 1) << "Ctrl and a click turn the tile";
    EXPECT_EQ(added->nodeType, HOMMinigameSwapLinks::kBlock);
    Click(at, {.after = 3}, SDL_BUTTON_LEFT, KMOD_LALT);
    Frames(20);
    EXPECT_TRUE(added->locked) << "Alt and a click lock it";
    EXPECT_EQ(added->item->Image, "pipe_block_lock");
    Keep("linkswap_editor_edited");

    // F9: a name typed into the dialog, in the layouts folder.
    const std::string name = "t4p_links_" + std::to_string(getpid());
    const std::string file = "layouts/" + name + ".lua";
    DriveDialog([&](int frame) {
      if (frame == 3) PushText(name);
      if (frame == 6) PushEnter();
    });
    Key(SDLK_F9, SDL_SCANCODE_F9);
    pz2::PZ2FileDialog::FrameHook() = nullptr;
    std::ifstream in(file);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(file);
    EXPECT_NE(saved.find("Grid ="), std::string::npos) << "the board went into " << file;
    // The entries one field a line; read as words, the new tile's stands last.
    std::string words;
    for (std::istringstream fields(saved); fields;) {
      std::string word;
      if (fields >> word) words += word + " ";
    }
    EXPECT_NE(words.find("{ Node = \"block\", X = 4, Y = 0, Rot = 1, Layer = 0, Locked = 1, }, }, }"),
              std::string::npos)
        << saved;

    // F1 again closes the editor; the round's file comes back.
    Push(SDL_KEYDOWN, SDLK_F1, SDL_SCANCODE_F1);
    Frames(2);
    Push(SDL_KEYUP, SDLK_F1, SDL_SCANCODE_F1);
    Frames(2);
    pipes = Live<HOMMinigameSwapLinks>("pump_pipes");
    ASSERT_NE(pipes, nullptr);
    EXPECT_EQ(pipes->editor, nullptr) << "the editor key closes the editor";
    ASSERT_EQ(pipes->pieces.size(), 20u);
    PipeTile* back = TileIn(pipes, 4, 0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->rotation, 0) << "the round's own block, unturned";
    EXPECT_FALSE(back->locked);
    EXPECT_EQ(back->item->Layer, 5);
    EXPECT_TRUE(AsTheFileHasIt(pipes));
  });
}

}  // namespace linkswap_editor_play
