// The two hosts of the puzzle board editor. The puzzle minigame's editor
// opens on the first board, steps on with F4 (wrapping, and reopening the
// one board of a single-board minigame) and leaves F9 to the board's own
// dialog. The layout editor's plug-in "puzzle" opens on Ctrl+1 (the other
// digits with Ctrl still make waypoint brushes) on the room's first puzzle
// item, making one when there is none and refusing without a room; Page Up
// and Page Down walk the room's puzzle items in place, and the edited
// item's name is printed at the top.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/input_keyboard.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "editor/editor_main.h"
#include "editor_fixture.h"
#include "hom/minigame/tabletop/hom_minigame_puzzle.h"
#include "hom/play/item/hom_item_puzzle.h"
#include "hom/play/room/hom_layout.h"
#include "hom/tools/hom_layout_brushes.h"
#include "hom/tools/hom_layout_editor.h"
#include "hom/tools/hom_minigame_puzzle_editor.h"
#include "hom/tools/hom_puzzle_editor.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_editor.h"
#include "ui/fonts/font_manager.h"

namespace puzzle_editors_test {

namespace {

using hom::HOMMinigamePuzzleBase;
using hom::HOMMinigamePuzzleEditor;
using hom::HOMPuzzleEditor;

constexpr int32_t kF4 = 115;
// Tests that close an editor by key run one tick of this length before they check that the editor
// or plug-in pointer is null.
constexpr float kFrame = 0.01f;

// A board that reads no file: the item's name is all it is made from.
class Board : public puzzle::Puzzle {
 public:
  bool Load(const std::string&) override { return false; }
};

class PuzzleItem : public hom::HOMItemPuzzle {
 public:
  using HOMItemPuzzle::HOMItemPuzzle;

 protected:
  // Each item made by AddBoard gets a Board here, so names such as "board_a" need no puzzle file
  // on disk.
  puzzle::Puzzle* MakeBoard() override { return new Board; }
};

// Stacks the editor fixture on the minigame one, so a test has both at hand: the members used
// below without a declaration here, such as room, policy, platform and snapshots_, come from those
// bases.
class PuzzleEditorsTest : public editor_fixture::EditorTest<minigame_base_test::MinigameTest> {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
  }
  void TearDown() override {
    // The font manager is a singleton and outlives the test, so a "Layer: " line left in it could
    // be found by a later test.
    FontManager::Instance().ClearDebugTexts();
    EditorTest::TearDown();
  }
  // Puts a puzzle item into the room, with its name also passed as the second argument. All boards
  // share layer 5, and the tests count on call order being the room's order: the board added first
  // is the one an editor opens on.
  PuzzleItem* AddBoard(const std::string& name) {
    auto* item = new PuzzleItem(&room);
    item->InitFromFractions(name, name, {0.0f, 0.0f}, {1.0f, 1.0f}, 5, std::string());
    room.GetItems().Add(item);
    return item;
  }
  // Builds the game from a one-record minigame table. The static_cast is unchecked and rests on
  // "puzzle" being both the record's Type and the name given to Create. Tests add their items to
  // the room before calling this.
  std::unique_ptr<HOMMinigamePuzzleBase> MakeGame() {
    Minigames("{ Name = 'boards', Type = 'puzzle' }");
    return std::unique_ptr<HOMMinigamePuzzleBase>(static_cast<HOMMinigamePuzzleBase*>(
        hom::HOMMinigameFactory::Instance().Create("puzzle", Record("boards"), &room, nullptr)));
  }
  // The game's editor, opened and past the frame of its opening key.
  HOMMinigamePuzzleEditor* OpenEditor(HOMMinigamePuzzleBase& game) {
    game.OpenEditor(true);
    // The result is a borrowed pointer to game.editor, to be used only while the game has that
    // editor open. It is null when another kind of editor, or none, was opened; the tick is then
    // skipped and the caller's assertion reports it.
    auto* made = dynamic_cast<HOMMinigamePuzzleEditor*>(game.editor);
    if (made) game.Tick(kFrame);
    return made;
  }
  // Serves both hosts, as each is an EditorMain. Null can mean no shell, no plug-in or a plug-in
  // of another type, so tests that expect no plug-in at all ask GetPlugin() directly.
  static puzzle::PuzzleEditor* Plugin(editor::EditorMain* shell) {
    return shell ? dynamic_cast<puzzle::PuzzleEditor*>(shell->GetPlugin()) : nullptr;
  }
  // OnKeyDown carries only the key, so Ctrl has to be held in the keyboard state while it runs. It
  // is released at once, or the next plain digit would count as a Ctrl digit too.
  static void CtrlKey(editor::EditorMain& shell, int32_t key) {
    Hold(editor::keys::kCtrl, true);
    shell.OnKeyDown(key);
    Hold(editor::keys::kCtrl, false);
  }

};

// ---------------------------------------------------------------- the minigame's editor

TEST_F(PuzzleEditorsTest, TheMinigameEditorStepsThroughTheBoardsWithF4AndWraps) {
  PuzzleItem* items[3] = {AddBoard("board_a"), AddBoard("board_b"), AddBoard("board_c")};
  // An item that is no puzzle, which the stepping has to pass over.
  Item("plain");
  auto game = MakeGame();
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->HasEditor());
  HOMMinigamePuzzleEditor* shell = OpenEditor(*game);
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->GetHelpText(), "Editor Help [H]:\t\t\t\t\t\t     \n");
  EXPECT_EQ(shell->GetLevelName(), "puzzle");
  EXPECT_EQ(shell->GetInitialFolder(), "Puzzle");

  // The first board first; F4 on to each next one, the last wrapping round.
  for (int step = 0; step < 4; ++step) {
    // Steps 0 to 3 expect boards a, b, c and a again. F4 is also pressed at the end of the last
    // pass, so board_b is the one being edited when the loop ends.
    puzzle::Puzzle* expected = items[step % 3]->GetBoard();
    // Fetched anew on each pass, because F4 replaces the plug-in and a pointer kept from the pass
    // before would be stale.
    puzzle::PuzzleEditor* plugin = Plugin(shell);
    ASSERT_NE(plugin, nullptr) << "step " << step;
    EXPECT_EQ(plugin->GetBoard(), expected) << "step " << step;
    EXPECT_EQ(plugin->GetParent(), shell);
    for (PuzzleItem* item : items)
      EXPECT_EQ(item->GetBoard()->editor, item->GetBoard() == expected ? plugin : nullptr)
          << "only the edited board counts an editor open, step " << step;
    EXPECT_TRUE(shell->OnKeyDown(kF4));
  }

  // F9 is the board editor's own: the board is written, in its folder.
  platform.Queue(snapshots_.Path() + "/saved_board.lua");
  // The path queued just above is the answer to the file dialog this key brings up, so it has to
  // be queued before the key is sent.
  shell->OnKeyDown(editor::keys::kF9);
  ASSERT_EQ(platform.requests.size(), 1u);
  EXPECT_EQ(platform.requests[0].initialFolder, "Puzzle");
  EXPECT_NE(testing_util::TempDir::Read(snapshots_.Path() + "/saved_board.lua").find("Objects"), std::string::npos) << "a board's file";

  // The editor key closes the editor with its board editor.
  shell->OnKeyDown(policy.editorKey);
  game->Tick(kFrame);
  EXPECT_EQ(game->editor, nullptr);
  for (PuzzleItem* item : items) EXPECT_EQ(item->GetBoard()->editor, nullptr);
}

TEST_F(PuzzleEditorsTest, WithOneBoardF4ClosesAndReopensThatBoardsEditor) {
  PuzzleItem* only = AddBoard("board_a");
  auto game = MakeGame();
  HOMMinigamePuzzleEditor* shell = OpenEditor(*game);
  ASSERT_NE(shell, nullptr);
  ASSERT_NE(Plugin(shell), nullptr);
  // A brush on the first editor shows that a fresh one replaced it.
  shell->OnKeyDown('3');
  ASSERT_NE(Plugin(shell)->GetBrush(), nullptr);
  EXPECT_TRUE(shell->OnKeyDown(kF4));
  // Comparing this pointer with the earlier one would prove little, since a new editor may be
  // allocated at the address of the deleted one. The missing brush is the evidence instead.
  puzzle::PuzzleEditor* reopened = Plugin(shell);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetBoard(), only->GetBoard());
  EXPECT_EQ(reopened->GetBrush(), nullptr) << "a new editor, not the old one kept";
  // A close request left over from F4 would take the reopened editor away on a later tick, hence
  // this check and the tick below.
  EXPECT_FALSE(reopened->IsCloseRequested());
  EXPECT_EQ(only->GetBoard()->editor, reopened);
  game->Tick(kFrame);
  EXPECT_EQ(Plugin(shell), reopened) << "the shell keeps the reopened editor";
}

TEST_F(PuzzleEditorsTest, WithoutBoardsTheEditorOpensEmptyAndF4ChangesNothing) {
  Item("plain");
  auto game = MakeGame();
  HOMMinigamePuzzleEditor* shell = OpenEditor(*game);
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->GetPlugin(), nullptr);
  shell->OnKeyDown(kF4);
  EXPECT_EQ(shell->GetPlugin(), nullptr);
  EXPECT_FALSE(shell->IsCloseRequested());
}

// A board gone before its host shell closes leaves the editor nothing to reach.
TEST_F(PuzzleEditorsTest, ABoardDeletedUnderItsHostedEditorIsLetGo) {
  PuzzleItem* item = AddBoard("board_a");
  auto game = MakeGame();
  HOMMinigamePuzzleEditor* shell = OpenEditor(*game);
  ASSERT_NE(Plugin(shell), nullptr);
  puzzle::PuzzleEditor* plugin = Plugin(shell);
  // The game lets go of its pieces before the item is removed, so that it holds nothing of a
  // deleted item when it ticks below.
  game->pieces.clear();
  room.GetItems().Remove(item, true);
  EXPECT_EQ(plugin->GetBoard(), nullptr);
  EXPECT_EQ(plugin->GetTarget(), nullptr);
  // Closing has to work with the board already gone: the editor must not reach back to clear the
  // board's editor pointer.
  shell->OnKeyDown(policy.editorKey);
  game->Tick(kFrame);
  EXPECT_EQ(game->editor, nullptr);
}

// ---------------------------------------------------------------- the layout editor's plug-in

TEST_F(PuzzleEditorsTest, CtrlOneOpensThePluginAndCtrlTwoToNineMakeWaypointBrushes) {
  Item("plain");
  PuzzleItem* first = AddBoard("board_a");
  AddBoard("board_b");
  hom::HOMLayout layout(&room, false);
  hom::HOMLayoutEditor editor(&layout);
  // Nine digits with and without Ctrl, less Ctrl+1, make 17 cases. The brush type counts from
  // zero: '1' gives 0 and '9' gives 8.
  for (int32_t key = '1'; key <= '9'; ++key) {
    for (bool ctrl : {false, true}) {
      if (key == '1' && ctrl) continue;
      // Without this, a Ctrl digit that did nothing would still pass, as the plain digit just
      // before it left a brush of the same type.
      editor.SetBrush(nullptr);
      if (ctrl) CtrlKey(editor, key);
      else editor.OnKeyDown(key);
      auto* brush = dynamic_cast<hom::HOMLayoutBrushWP*>(editor.GetBrush());
      ASSERT_NE(brush, nullptr) << static_cast<char>(key) << (ctrl ? " with Ctrl" : "");
      EXPECT_EQ(brush->type, key - '1');
      EXPECT_EQ(editor.GetPlugin(), nullptr);
    }
  }
  // Drops the type 8 brush left by the loop, so that the null brush checked below shows that
  // opening the plug-in makes none.
  editor.SetBrush(nullptr);
  CtrlKey(editor, '1');
  auto* plugin = dynamic_cast<HOMPuzzleEditor*>(editor.GetPlugin());
  ASSERT_NE(plugin, nullptr);
  EXPECT_EQ(plugin->GetBoard(), first->GetBoard()) << "the room's first puzzle item";
  EXPECT_EQ(plugin->GetTarget(), first->GetBoard());
  EXPECT_EQ(plugin->GetParent(), &editor);
  EXPECT_EQ(plugin->GetItemName(), "board_a");
  EXPECT_EQ(first->GetBoard()->editor, plugin) << "its pieces stand still while it is open";
  EXPECT_EQ(plugin->GetHelpText(), std::string(puzzle::PuzzleEditor::kHelp) + HOMPuzzleEditor::kMoreHelp);
  EXPECT_EQ(editor.GetBrush(), nullptr);

  // The board editor's F4 closes it.
  editor.OnKeyDown(kF4);
  editor.Tick(kFrame);
  EXPECT_EQ(editor.GetPlugin(), nullptr);
  EXPECT_EQ(first->GetBoard()->editor, nullptr);
}

TEST_F(PuzzleEditorsTest, AnEarlierPluginNamedPuzzleStays) {
  editor::EditorPluginFactory& plugins = editor::EditorPluginFactory::Instance();
  plugins.Remove(HOMPuzzleEditor::kPluginName);
  // Static so that the lambda can count without a capture, and set to zero separately because the
  // value would survive a repeated run of the test.
  static int made = 0;
  made = 0;
  auto other = [](editor::EditorMain&, editor::GameBase*) -> editor::EditorPlugin* {
    ++made;
    return nullptr;
  };
  plugins.Register(HOMPuzzleEditor::kPluginName, other);
  {
    hom::HOMLayout layout(&room, false);
    hom::HOMLayoutEditor editor(&layout);
    CtrlKey(editor, '1');
    EXPECT_EQ(made, 1);
  }
  // With the name free again, constructing another layout editor registers the real Create. That
  // also leaves the shared factory as later tests need it.
  plugins.Remove(HOMPuzzleEditor::kPluginName);
  hom::HOMLayout layout(&room, false);
  hom::HOMLayoutEditor editor(&layout);
  EXPECT_EQ(plugins.Find(HOMPuzzleEditor::kPluginName), &HOMPuzzleEditor::Create);
}

// Items A (puzzle), B (not a puzzle), C (puzzle): from A both keys reach C,
// wrapping backwards for Page Up, and Page Down from C comes back to A.
TEST_F(PuzzleEditorsTest, PageUpAndDownWalkThePuzzleItemsWrapping) {
  PuzzleItem* a = AddBoard("A");
  Item("B");
  PuzzleItem* c = AddBoard("C");
  hom::HOMLayout layout(&room, false);
  hom::HOMLayoutEditor parent(&layout);
  struct Case {
    PuzzleItem* from;
    int32_t key;
    PuzzleItem* to;
  };
  const Case cases[] = {
      {a, editor::keys::kPageDown, c},
      {a, editor::keys::kPageUp, c},
      {c, editor::keys::kPageDown, a},
      {c, editor::keys::kPageUp, a},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.from->Name + (t.key == editor::keys::kPageUp ? " PgUp" : " PgDn"));
    // A new editor for each case, so no brush or board carries over. It is not installed in the
    // parent; the keys go to it directly.
    HOMPuzzleEditor e(&layout, &parent, t.from->GetBoard());
    EXPECT_EQ(e.GetItemName(), t.from->Name);
    e.OnKeyDown('3');
    ASSERT_NE(e.GetBrush(), nullptr);
    EXPECT_TRUE(e.OnKeyDown(t.key));
    EXPECT_EQ(e.GetBoard(), t.to->GetBoard());
    EXPECT_EQ(e.GetTarget(), t.to->GetBoard()) << "F9 and F10 work on the new board";
    EXPECT_EQ(e.GetItemName(), t.to->Name);
    EXPECT_EQ(e.GetBrush(), nullptr) << "the brush belonged to the other board";
    EXPECT_EQ(t.to->GetBoard()->editor, &e);
    EXPECT_EQ(t.from->GetBoard()->editor, nullptr);
  }
}

TEST_F(PuzzleEditorsTest, WithOnePuzzleItemThePageKeysChangeNothing) {
  PuzzleItem* only = AddBoard("only");
  Item("plain");
  hom::HOMLayout layout(&room, false);
  hom::HOMLayoutEditor parent(&layout);
  HOMPuzzleEditor e(&layout, &parent, only->GetBoard());
  e.OnKeyDown('3');
  // Kept to compare by address: wrapping round to the same item must count as no move at all,
  // whereas a real change of board drops the brush.
  editor::EditorBrush* brush = e.GetBrush();
  ASSERT_NE(brush, nullptr);
  for (int32_t key : {editor::keys::kPageUp, editor::keys::kPageDown}) {
    EXPECT_TRUE(e.OnKeyDown(key)) << "the key is taken all the same";
    EXPECT_EQ(e.GetBrush(), brush) << "not even the brush goes";
    EXPECT_EQ(e.GetBoard(), only->GetBoard());
    EXPECT_EQ(e.GetItemName(), "only");
    EXPECT_EQ(only->GetBoard()->editor, &e);
  }
}

TEST_F(PuzzleEditorsTest, TheLayerLineNamesTheEditedItemAndIsEmptyOffAnyItem) {
  PuzzleItem* a = AddBoard("board_a");
  hom::HOMLayout layout(&room, false);
  hom::HOMLayoutEditor parent(&layout);
  FontManager& fonts = FontManager::Instance();
  // Finds the first text that starts with "Layer: " at exactly (0.5, 0.01), which is why the texts
  // are cleared before each render. "(none)" tells a line that was not printed from one printed
  // with an empty name.
  auto layerLine = [&]() -> std::string {
    for (const FontManager::DebugText& t : fonts.GetDebugTexts())
      if (t.text.rfind("Layer: ", 0) == 0 && t.position.x == 0.5f && t.position.y == 0.01f) return t.text;
    return "(none)";
  };
  {
    HOMPuzzleEditor e(&layout, &parent, a->GetBoard());
    fonts.ClearDebugTexts();
    e.Render({0.0f, 0.0f}, 1.0f);
    EXPECT_EQ(layerLine(), "Layer: board_a");
  }
  // Declared before its editor, so it is destroyed after it.
  Board loose;
  HOMPuzzleEditor e(&layout, &parent, &loose);
  EXPECT_EQ(e.GetItemName(), "");
  fonts.ClearDebugTexts();
  e.Render({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(layerLine(), "Layer: ");
  EXPECT_TRUE(e.OnKeyDown(editor::keys::kPageDown));
  EXPECT_EQ(e.GetBoard(), &loose) << "no item holds the board: no neighbour";
}

TEST_F(PuzzleEditorsTest, WithoutARoomThePluginIsRefusedWithItsWarning) {
  hom::HOMLayout layout(nullptr, false);
  hom::HOMLayoutEditor editor(&layout);
  // Capturing starts after the editor is built, so the warning found must come from the key press.
  testing_util::LogCapture log;
  CtrlKey(editor, '1');
  EXPECT_EQ(editor.GetPlugin(), nullptr);
  EXPECT_TRUE(log.Contains("hom_layout_editor(1464)> Can't start puzzle editor without valid room!!!", MSG_WARNING));
}

TEST_F(PuzzleEditorsTest, WithoutAPuzzleItemTheEditorsOwnItemIsMadeAndAdded) {
  // On layer 3, while the item to be made goes to layer 0. The list runs from high layers to low,
  // so the new item should land at the back.
  Item("plain", 3);
  hom::HOMLayout layout(&room, false);
  hom::HOMLayoutEditor editor(&layout);
  CtrlKey(editor, '1');
  auto* plugin = dynamic_cast<HOMPuzzleEditor*>(editor.GetPlugin());
  ASSERT_NE(plugin, nullptr);
  hom::HOMItem* made = room.FindItem("__editor_puzzle_item");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetTypeName(), "puzzle");
  // Cast to the base class, since this item is made by the editor and is not the fixture's
  // PuzzleItem.
  auto* holder = dynamic_cast<hom::HOMItemPuzzle*>(made);
  ASSERT_NE(holder, nullptr);
  ASSERT_NE(holder->GetBoard(), nullptr);
  EXPECT_EQ(plugin->GetBoard(), holder->GetBoard());
  EXPECT_EQ(plugin->GetItemName(), "__editor_puzzle_item");
  EXPECT_EQ(room.GetItems().Size(), 2u);
  EXPECT_EQ(room.GetItems().items.back(), made) << "sorted in at layer 0, drawn last, in front";
  EXPECT_FLOAT_EQ(made->Position.x, 0.0f);
  EXPECT_FLOAT_EQ(made->Position.y, 0.0f);
  // A second opening edits that item again rather than make another.
  editor.OnKeyDown(kF4);
  editor.Tick(kFrame);
  CtrlKey(editor, '1');
  // Still two, the plain item and the made one: closing the plug-in leaves its item in the room,
  // where the second opening finds it.
  EXPECT_EQ(room.GetItems().Size(), 2u);
  ASSERT_NE(Plugin(&editor), nullptr);
  EXPECT_EQ(Plugin(&editor)->GetBoard(), holder->GetBoard());
}

}  // namespace

}  // namespace puzzle_editors_test
