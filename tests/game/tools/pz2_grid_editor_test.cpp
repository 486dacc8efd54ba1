// The game's fill-grid editor on a room of test items: opened on the
// round's layout read afresh, the arrows moving the origin and Ctrl with
// them the spacing (never below 0), left clicks freeing a block, blocking a
// free cell and adding a free cell, a right click removing and on nothing
// doing nothing, the wheel on a cell's layer and over nothing, the sprite
// brushes over the editor's sprite lists, the hint brush through a scripted
// dialog (a cancelled one keeping the name, a quote in the chosen name
// surviving the save), F9 into "layouts" and closing back to the file.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/input_keyboard.h"
#include "core/scripthelper.h"
#include "editor/editor_main.h"
#include "editor/ui_selection.h"
#include "game/tools/pz2_grid_editor.h"
#include "game/minigames/pz2_minigame_fillgrid.h"
#include "game/minigames/pz2_minigame_kinds.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/editor_fixture.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "hom/play/item/hom_item.h"
#include "ui/fonts/font_manager.h"
#include "ui/sprite_set.h"
#include "ui/ui_sprite.h"

namespace pz2_grid_editor_test {

using Fill = PZ2MinigameFillGrid;
using FillCell = PZ2MinigameFillGrid::FILL_CELL;

// These codes go to OnKeyDown and Hold as plain numbers, the same way the letter brushes are
// called with their character, such as 'E' or 'P'.
constexpr int32_t kCtrl = 17;
constexpr int32_t kLeft = 37;
constexpr int32_t kDown = 40;
constexpr int32_t kF1 = 112;
constexpr int32_t kF9 = 120;

// Stands in for measuring a real picture: a named sprite is 0.1 by 0.1 and an empty name has no
// size, leaving the caller's value untouched. With the layout's offset of 0.1, 0.1 the middles of
// columns 0, 1 and 2 in row 0 lie near x 0.15, 0.25 and 0.35, where the tests click. A change here
// moves those click points.
bool TenthSquare(const std::string& name, math::Vec2& size) {
  if (name.empty()) return false;
  size = math::Vec2(0.1f, 0.1f);
  return true;
}

class GameGridEditorTest : public editor_fixture::EditorTest<minigame_base_test::MinigameTest> {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    HOMInteractionManager::Instance().ResetLocks();
    pz2::RegisterMinigameKinds();
    // SpriteSize gives a reference to one function pointer shared by the whole program, so the old
    // value has to be kept before the next line overwrites it. TearDown puts it back; otherwise
    // later tests would measure with TenthSquare.
    sizer_ = PZ2MinigameGrid::SpriteSize();
    PZ2MinigameGrid::SpriteSize() = &TenthSquare;
    ui::UISprite::SkipImageLoading = true;
    // Free at 0, 0 and blocked at 1, 0; no cell at 2, 0.
    Write("layouts/m_1.lua",
          "FillgridInfo = { OrigSprite = 'g_free', FillSprite = 'g_fill', BlockSprite = 'g_block', "
          "ArrowSprite = 'g_arrow', Offset = { 0.1, 0.1 }, Spacing = { 0.0005, 0 }, HintPartGrid = 'fx/old.p2d',"
          " Items = { { State = 'free', X = 0, Y = 0, Layer = 3 }, { State = 'block', X = 1, Y = 0, Layer = 3 } } }");
    // Make depends on this entry twice: it asks for the record by the name m and passes the
    // factory the same pz_fillgrid string.
    Minigames("{ Name = 'm', Type = 'pz_fillgrid', CustomData = 'm' }");
  }
  void TearDown() override {
    // The flag is static and outlives the fixture, so it is cleared here for the tests that
    // follow.
    ui::UISprite::SkipImageLoading = false;
    PZ2MinigameGrid::SpriteSize() = sizer_;
    EditorTest::TearDown();
  }
  // The unique_ptr takes over the factory's raw pointer, so the game dies with the test. Start is
  // left to the test, which can then look at the cells it loads.
  std::unique_ptr<Fill> Make() {
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create("pz_fillgrid", Record("m"), &room, nullptr);
    return std::unique_ptr<Fill>(dynamic_cast<Fill*>(made));
  }
  // The editor the minigame opened, past the frame of the opening key.
  static PZ2MinigameFillGridEditor* Open(Fill& game) {
    EXPECT_TRUE(game.HasEditor());
    game.OpenEditor(true);
    // The game keeps its editor behind a more general pointer, so the cast also checks that the
    // right kind was opened. A null comes back to the caller, whose ASSERT_NE ends the test before
    // the editor is used.
    auto* opened = dynamic_cast<PZ2MinigameFillGridEditor*>(game.editor);
    if (opened) game.Tick(0.01f);
    return opened;
  }
  // The move comes first because hovering follows the last mouse position, and a press without it
  // would act from the old spot. Button 0 is the left one and button 1 the right one.
  static void Click(editor::EditorMain& editor, int32_t button, const math::Vec2& at) {
    editor.OnMouseMove(editor.GetMousePosition(), at);
    editor.OnMouseDown(button, at);
    editor.OnMouseUp(button, at);
  }
  // The cast is unchecked and relies on the fill grid making its cells as FILL_CELL. A null from
  // CellAt stays null, so callers can compare the result with nullptr.
  static FillCell* At(Fill& game, int32_t column, int32_t row) {
    return static_cast<FillCell*>(game.CellAt(column, row));
  }
  // Serves the failure messages, which print the saved script. A file that can't be opened gives
  // an empty string.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  PZ2MinigameGrid::SpriteSizer sizer_ = nullptr;
};

TEST_F(GameGridEditorTest, ItOpensOnTheLayoutReadAfreshAndClosesBackToTheFile) {
  auto game = Make();
  game->Start();
  ASSERT_EQ(game->cells.size(), 2u);
  // The file says free here, so a filled cell marks the state of play: if it were still filled
  // after Open, the layout would not have been read again.
  At(*game, 0, 0)->state = Fill::kFill;
  PZ2MinigameFillGridEditor* editor = Open(*game);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->GetLevelName(), "fillgrid_autosave");
  EXPECT_EQ(editor->GetDefaultExtension(), "lua");
  EXPECT_EQ(editor->GetInitialFolder(), "layouts");
  EXPECT_EQ(editor->spriteFiles, std::vector<std::string>{"rooms/sprites.lua"});
  EXPECT_EQ(editor->GetBrushCount(), 5u);
  for (const char* name : {"SetSpriteFree", "SetSpriteFill", "SetSpriteBlock", "SetSpriteArrow", "HintBrush"})
    EXPECT_TRUE(editor->HasBrush(name)) << name;
  // The cell is looked up anew after Open, since reading the layout may replace the cells and a
  // pointer taken earlier could be stale.
  ASSERT_NE(At(*game, 0, 0), nullptr);
  EXPECT_EQ(At(*game, 0, 0)->state, Fill::kFree) << "the played fill is gone";
  const std::string help = editor->GetHelpText();
  // Searching backwards from position 0 can match at the very start or not at all, so a result of
  // 0 means the text begins with kHelp.
  EXPECT_EQ(help.rfind(PZ2MinigameFillGridEditor::kHelp, 0), 0u);
  EXPECT_NE(help.find("Unfilled item sprite: g_free\nFilled item sprite: g_fill\nBlock item sprite: g_block\n"),
            std::string::npos);

  // Adds a cell at column 2 that is not saved, so the count goes from 2 to 3 and must fall back to
  // 2 on closing.
  Click(*editor, 0, {0.35f, 0.15f});
  ASSERT_EQ(game->cells.size(), 3u);
  editor->OnKeyDown(kF1);
  // Closing takes two steps: the key raises the request and the game's next Tick drops the editor.
  // The local pointer is not used after that Tick.
  EXPECT_TRUE(editor->IsCloseRequested());
  game->Tick(0.01f);
  EXPECT_EQ(game->editor, nullptr);
  EXPECT_EQ(game->cells.size(), 2u) << "the layout is read from its file again";
}

TEST_F(GameGridEditorTest, ArrowsMoveTheOriginAndWithCtrlTheSpacingNeverBelowNothing) {
  auto game = Make();
  game->Start();
  PZ2MinigameFillGridEditor* editor = Open(*game);
  ASSERT_NE(editor, nullptr);
  // One press moves by 0.001, so y goes from 0.1 to 0.101 and the next key takes x from 0.1 to
  // 0.099.
  editor->OnKeyDown(kDown);
  EXPECT_NEAR(game->GetGridOffset().y, 0.101f, 1e-6f);
  editor->OnKeyDown(kLeft);
  EXPECT_NEAR(game->GetGridOffset().x, 0.099f, 1e-6f);
  EXPECT_NEAR(At(*game, 0, 0)->item->Position.x, 0.099f, 1e-4f) << "the cells follow";
  Hold(kCtrl, true);
  editor->OnKeyDown(kLeft);
  Hold(kCtrl, false);
  // The layout's 0.0005 is half a step, so a single press is enough to cross zero. The comparison
  // is exact because the limit stores 0 itself and not a rounded remainder.
  EXPECT_EQ(game->GetGridSpacing().x, 0.0f) << "0.0005 - 0.001 is stored as none";
  EXPECT_NEAR(game->GetGridOffset().x, 0.099f, 1e-6f) << "Ctrl leaves the origin";
}

TEST_F(GameGridEditorTest, ClicksFreeBlockAndAddCellsAndTheWheelShiftsALayer) {
  auto game = Make();
  game->Start();
  PZ2MinigameFillGridEditor* editor = Open(*game);
  ASSERT_NE(editor, nullptr);
  // The first three points are cell middles in row 0. The last falls around column 5, row 3, where
  // the layout has no cell and no click adds one.
  const math::Vec2 free(0.15f, 0.15f), blocked(0.25f, 0.15f), empty(0.35f, 0.15f), beyond(0.65f, 0.45f);
  Click(*editor, 0, blocked);
  EXPECT_EQ(At(*game, 1, 0)->state, Fill::kFree) << "a block is freed";
  Click(*editor, 0, free);
  EXPECT_EQ(At(*game, 0, 0)->state, Fill::kBlock) << "a free cell is blocked";
  EXPECT_EQ(At(*game, 0, 0)->item->Image, "g_block");
  Click(*editor, 0, empty);
  ASSERT_EQ(game->cells.size(), 3u);
  // Columns and rows are brought up to date before the new cell is looked up by them; the count
  // above does not depend on that.
  game->RecomputeCells();
  ASSERT_NE(At(*game, 2, 0), nullptr);
  EXPECT_EQ(At(*game, 2, 0)->state, Fill::kFree) << "a new cell is free";

  const size_t before = game->cells.size();
  EXPECT_FALSE(editor->OnRightClick(beyond)) << "a right click on nothing";
  EXPECT_EQ(game->cells.size(), before);
  Click(*editor, 1, empty);
  EXPECT_EQ(game->cells.size(), before - 1);

  hom::HOMItem* item = At(*game, 1, 0)->item;
  editor->OnMouseMove(editor->GetMousePosition(), blocked);
  // A turn of 2 takes the layer from 3 to 4, so the direction counts and not the size of the turn.
  EXPECT_TRUE(editor->OnMouseWheel(2));
  EXPECT_EQ(item->Layer, 4);
  EXPECT_TRUE(editor->OnMouseWheel(-1));
  EXPECT_EQ(item->Layer, 3);
  // The wheel call carries no position and works on the cell under the last mouse move, so the
  // pointer has to leave the cells first.
  editor->OnMouseMove(editor->GetMousePosition(), beyond);
  EXPECT_FALSE(editor->OnMouseWheel(1)) << "the wheel over nothing";
  for (PZ2MinigameGrid::GRID_CELL* cell : game->cells) EXPECT_EQ(cell->item->Layer, 3);
}

TEST_F(GameGridEditorTest, SpriteBrushesOfferEveryListAndSetTheirCellsSprite) {
  Write("one/sprites.lua", "Sprites = { { Name = 'spr_one', ImageFile = 'one/a.png', SpriteC = 1 } }");
  Write("two/sprites.lua", "Sprites = { { Name = 'spr_two', ImageFile = 'two/b.png', SpriteC = 1 } }");
  ASSERT_TRUE(ui::SpriteSet::Instance().Load("one/sprites.lua", false));
  ASSERT_TRUE(ui::SpriteSet::Instance().Load("two/sprites.lua", false));
  auto game = Make();
  game->Start();
  PZ2MinigameFillGridEditor* editor = Open(*game);
  ASSERT_NE(editor, nullptr);
  // Replaces the editor's default list, so the picker's entries can come from the two lists
  // written above and no others.
  editor->spriteFiles = {"one/sprites.lua", "two/sprites.lua"};
  // Pairs a brush key with what it sets: 0 to 2 index the game's sprites, while 3 stands for
  // arrowSprite, which is kept outside that array.
  struct Case {
    int32_t key;
    size_t sprite;
  };
  for (const Case c : {Case{'E', 0}, Case{'F', 1}, Case{'B', 2}, Case{'A', 3}}) {
    editor->OnKeyDown(c.key);
    editor::EditorBrush* brush = editor->GetBrush();
    ASSERT_NE(brush, nullptr) << static_cast<char>(c.key);
    auto* picker = dynamic_cast<editor::UISpriteSet*>(editor->GetPicker());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetEntries(), (std::vector<std::string>{"spr_one", "spr_two"})) << "both lists, in order";
    brush->OnPicked("spr_two");
    EXPECT_TRUE(brush->IsFinished());
    EXPECT_EQ(c.sprite < 3 ? game->sprites[c.sprite] : game->arrowSprite, "spr_two") << static_cast<char>(c.key);
    // The finished brush is let go in Tick, so each key in the loop starts with no brush left from
    // the one before.
    editor->Tick(0.01f);
  }
  EXPECT_NE(editor->GetHelpText().find("Block item sprite: spr_two\n"), std::string::npos);
}

TEST_F(GameGridEditorTest, TheHintDialogKeepsTheNameWhenCancelledAndAQuotedNameSurvivesTheSave) {
  auto game = Make();
  game->Start();
  PZ2MinigameFillGridEditor* editor = Open(*game);
  ASSERT_NE(editor, nullptr);
  game->hintPartGrid = "fx/old.p2d";
  // An empty answer is how the scripted dialog reports a cancel. Answers are queued before the key
  // because the dialog runs inside OnKeyDown, which is also why the name can be checked right
  // after it.
  platform.Queue("");
  editor->OnKeyDown('P');
  ASSERT_EQ(platform.requests.size(), 1u);
  EXPECT_EQ(platform.requests[0].title, "Load Partgrid file");
  EXPECT_EQ(platform.requests[0].initialFolder, "effects");
  EXPECT_FALSE(platform.requests[0].save);
  EXPECT_EQ(game->hintPartGrid, "fx/old.p2d") << "cancelled";
  editor->Tick(0.01f);
  EXPECT_EQ(editor->GetBrush(), nullptr) << "the brush is done at once";
  platform.Queue("a/b");
  editor->OnKeyDown('P');
  EXPECT_EQ(game->hintPartGrid, "fx/old.p2d") << "three characters are no path";
  editor->Tick(0.01f);
  // The name holds both kinds of quote, so wrapping it in either kind without escaping would break
  // the saved script.
  platform.Queue("/data/effects/it's \"here\".p2d");
  editor->OnKeyDown('P');
  EXPECT_EQ(game->hintPartGrid, "effects/it's \"here\".p2d") << "the last folder and the file";
  editor->Tick(0.01f);

  const std::string saved = root_ / "layouts/m_7.lua";
  platform.Queue(saved);
  editor->OnKeyDown(kF9);
  EXPECT_EQ(platform.requests.back().initialFolder, "layouts");
  // Reading the file back as a script proves the quoting, which a text search would not. The table
  // lives in this state, so the state must outlast it.
  const script::OwnedLuaState state = script::LoadDataScript("layouts/m_7.lua");
  ASSERT_TRUE(state) << Read(saved);
  const script::LuaObject table = script::GetGlobal(state.get(), "FillgridInfo");
  ASSERT_TRUE(table.IsTable());
  EXPECT_EQ(script::ReadString(table, "HintPartGrid", ""), "effects/it's \"here\".p2d") << Read(saved);
}

// The cells' labels are the editor's own drawing: none while a picker or a
// file dialog shows, where they would lie over the pictures to pick and the
// dialog's buttons.
TEST_F(GameGridEditorTest, TheCellLabelsDrawNeitherOverAPickerNorOverAFileDialog) {
  auto game = Make();
  game->Start();
  PZ2MinigameFillGridEditor* editor = Open(*game);
  ASSERT_NE(editor, nullptr);
  FontManager& fonts = FontManager::Instance();
  // Draws one frame and counts the labels of the blocked cell at 1, 0. Texts are cleared before,
  // so that older frames don't count, and after, so that nothing is left for the next call.
  const auto labels = [&] {
    fonts.ClearDebugTexts();
    editor->Render({0.0f, 0.0f}, 1.0f);
    size_t n = 0;
    for (const auto& text : fonts.GetDebugTexts())
      if (text.text.find("block \n1 0") != std::string::npos) ++n;
    fonts.ClearDebugTexts();
    return n;
  };
  ASSERT_EQ(labels(), 1u) << "the blocked cell's label over the editor";

  // Draws the editor from inside the dialog call, the one moment at which the dialog is open, and
  // keeps the count for the test to check afterwards.
  struct RenderingPlatform : ScriptedPlatform {
    std::string RunFileDialog(const FileDialogRequest& request) override {
      seen = during();
      return ScriptedPlatform::RunFileDialog(request);
    }
    std::function<size_t()> during;
    // Starts at a count no frame should give, so a dialog that never ran can't pass for one
    // without labels.
    size_t seen = 99;
  } asking;
  asking.during = labels;
  hooks_.platform = &asking;
  editor->OnKeyDown(kF9);
  // The platform is put back at once, because asking is local to this test and the hook must not
  // point to it when TearDown runs.
  hooks_.platform = &platform;
  ASSERT_EQ(asking.requests.size(), 1u);
  EXPECT_EQ(asking.seen, 0u) << "a label over the save dialog";
  EXPECT_EQ(labels(), 1u) << "back once it is answered";

  editor->OnKeyDown('E');
  ASSERT_NE(editor->GetPicker(), nullptr);
  ASSERT_TRUE(editor->GetPicker()->IsShown());
  EXPECT_EQ(labels(), 0u) << "a label over the sprite picker";
}

}  // namespace pz2_grid_editor_test
