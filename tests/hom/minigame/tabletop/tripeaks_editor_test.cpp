// The tri-peaks editors: the wrapper the minigame opens through the tools'
// makers attaches to the card table's own editor, or closes at once when
// the table opens none; every key but F1 is the table editor's (the
// policy's editor key does not close it); C lays cards where the pointer
// is; F9 and F10 save and load the board in "levels", a cancelled or short
// path doing nothing, and after F10 the wrapper follows the table's editor.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_script_hooks.h"
#include "app/input_keyboard.h"
#include "app/input_mouse.h"
#include "app/scripted_platform.h"
#include "common/temp_dir.h"
#include "core/random.h"
#include "editor/editor_main.h"
#include "hom/minigame/tabletop/hom_minigame_tripeaks.h"
#include "hom/minigame/tabletop/hom_tripeaks.h"
#include "hom/tools/hom_editor_makers.h"
#include "hom/tools/hom_tripeaks_editor.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace tripeaks_editor_test {

using hom::HOMMinigameTripeaks;
using hom::HOMTripeaksEditor;
using hom::HOMTripeaksEditWrapper;

// Serves as the script services' way to the platform: GetPlatform returns whatever the field
// points at, null until SetUp sets it. The editor's file dialogs then end as requests in the
// scripted platform, which answers them from its queue.
struct DialogHooks : ScriptServiceHooks {
  AppPlatform* GetPlatform() override { return platform; }
  AppPlatform* platform = nullptr;
};

// Tools whose card table makes no editor.
struct NoTableEditor : hom::HOMToolsEditorMakers {
  // Overrides just the table editor's maker. The wrapper's own maker stays the inherited one, so
  // the minigame still opens a wrapper that then finds nothing to attach to.
  editor::EditorMain* MakeTripeaksTableEditor(hom::HOMTripeaksTable*) override { return nullptr; }
};

class TripeaksEditorTest : public minigame_base_test::MinigameTest {
 protected:
  // The order matters: each data file is written before the Reload that reads it, the minigame's
  // record exists before Record asks for it, and the makers and hooks stand before any test opens
  // an editor.
  void SetUp() override {
    MinigameTest::SetUp();
    num::CRandom::Seed(5);
    input::Mouse::Instance().ResetState();
    input::Keyboard::Instance().ResetState();
    editor::EditorMain::SetSnapshotFolderOverride(folder_.Path());
    hom::HOMMinigameEditorMakers::Install(&makers_);
    hooks_.platform = &platform;
    SetScriptServiceHooks(&hooks_);
    Write("tripeaks/board.lua",
          "TableTop = { Width = 20, Height = 12, Layers = {"
          " { LayerID = 0, Tiles = { { X = 2, Y = 2, Name = 'card', Value = 1 }, { X = 4, Y = 2, Name = 'card', Value = 1 } } } } }");
    Write("infos/tripeaks.lua",
          "Tripeaks = { { Name = 'harbour', File = 'tripeaks/board.lua', PileC = 3, PileOffsetX = 1, PileSpacing = 1 } }");
    hom::TripeaksData::Instance()->Reload();
    Write("tripeaks/anim.lua", "Anim = { }");
    hom::TripeaksAnimData::Instance()->Reload();
    Minigames("{ Name = 'cards', Type = 'tripeaks', CustomData = 'harbour' }");
    // The static_cast holds because the factory is asked for "tripeaks" by name; a null result
    // stays null through the cast and is caught by the next check.
    game.reset(static_cast<HOMMinigameTripeaks*>(
        hom::HOMMinigameFactory::Instance().Create("tripeaks", Record("cards"), &room, nullptr)));
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->Table(), nullptr);
    // Set by hand before the load, since the pointer test later derives a point on the board from
    // it.
    game->Table()->tileSize = {0.08f, 0.15f};
    game->Table()->Load(game->layout->file, tabletop::TableBase::kPartAll);
    Settle();
  }
  // The deal played out: the table takes its editor only while no card flies.
  void Settle() {
    hom::HOMTripeaksTable* table = game->Table();
    // Waits for three things: an idle table, no recount outstanding and no card in flight. The
    // bound of 400 ticks of 0.05, 20 seconds of game time, keeps a deal that never ends from
    // hanging the test.
    for (int i = 0; i < 400 && (!table->IsIdle() || table->recountPending || !table->moving.empty()); ++i)
      game->boardItem->Tick(0.05f);
    game->boardItem->Tick(0.05f);
  }
  // The game goes first, while the hooks and makers it was built with are still in place. The rest
  // is global state that would otherwise keep pointers into this fixture or carry keys and buttons
  // into the next test.
  void TearDown() override {
    game.reset();
    SetScriptServiceHooks(nullptr);
    hom::HOMMinigameEditorMakers::Uninstall(&makers_);
    hom::HOMMinigameEditorMakers::Uninstall(&none_);
    editor::EditorMain::SetSnapshotFolderOverride("");
    input::Keyboard::Instance().ResetState();
    input::Mouse::Instance().ResetState();
    MinigameTest::TearDown();
  }
  // Returns null when the editor is not the wrapper or has already asked to close. The pointer
  // stays the game's: it dies in the tick that follows a close request.
  HOMTripeaksEditWrapper* OpenWrapper() {
    game->OpenEditor(true);
    auto* wrapper = dynamic_cast<HOMTripeaksEditWrapper*>(game->editor);
    if (!wrapper || wrapper->IsCloseRequested()) return nullptr;
    game->Tick(0.01f);
    return wrapper;
  }
  // The board's cards, the card brush's red preview not counted.
  int32_t Cards() const {
    // Stays null without an editor or while another kind of brush is held, and then every card is
    // counted.
    const tabletop::TableTile* preview = nullptr;
    if (game->Table()->editor)
      if (auto* brush = dynamic_cast<tabletop::TileBrush*>(game->Table()->editor->GetBrush())) preview = brush->preview;
    int32_t n = 0;
    // The null test comes first, so an empty slot counts as zero before any name is read.
    game->Table()->ForEachTile(
        [&n, preview](tabletop::TableTile*& tile) { n += tile && tile != preview && tile->name == "card" ? 1 : 0; }, 0);
    return n;
  }

  ScriptedPlatform platform;
  testing_util::TempDir folder_;
  hom::HOMToolsEditorMakers makers_;
  NoTableEditor none_;
  DialogHooks hooks_;
  // Declared last and so destroyed first, before the platform, makers and hooks above it.
  std::unique_ptr<HOMMinigameTripeaks> game;
};

TEST_F(TripeaksEditorTest, WithoutATableEditorTheWrapperClosesAtOnce) {
  // Installed over makers_, so this one is asked from here on; TearDown uninstalls both.
  hom::HOMMinigameEditorMakers::Install(&none_);
  game->OpenEditor(true);
  ASSERT_NE(game->editor, nullptr);
  EXPECT_TRUE(game->editor->IsCloseRequested());
  // Closing takes two steps: the request leaves the editor object in place, and the game's next
  // tick removes it.
  game->Tick(0.01f);
  EXPECT_EQ(game->editor, nullptr);
  EXPECT_EQ(game->Table()->editor, nullptr);
}

TEST_F(TripeaksEditorTest, TheWrapperHandsEveryKeyButF1ToTheTablesEditorWhoseCLaysCards) {
  policy.editorKey = 'Q';
  HOMTripeaksEditWrapper* wrapper = OpenWrapper();
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(wrapper->GetHelpText(), HOMTripeaksEditWrapper::kHelp);
  auto* inner = dynamic_cast<HOMTripeaksEditor*>(wrapper->GetInner());
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner, game->Table()->editor);
  EXPECT_EQ(inner->GetHelpText(), HOMTripeaksEditor::kHelp);

  const int32_t before = Cards();
  wrapper->OnKeyDown('C');
  auto* brush = dynamic_cast<tabletop::TileBrush*>(inner->GetBrush());
  ASSERT_NE(brush, nullptr) << "C takes the card brush";
  EXPECT_EQ(brush->name, "card");
  // Cell 8, 6 lies within the 20 by 12 board and away from the file's cards at 2, 2 and 4, 2. The
  // quarter tile, 0.02 by 0.0375, keeps the pointer off the exact grid position.
  const math::Vec2 at = game->Table()->GridToPos(8, 6) + game->Table()->tileSize * 0.25f;
  // The pointer moves there before the press, as with a real mouse, so the brush knows its place
  // when the button goes down.
  wrapper->OnMouseMove(wrapper->GetMousePosition(), at);
  wrapper->OnMouseDown(0, at);
  EXPECT_EQ(Cards(), before + 1) << "a card laid where the pointer is";
  wrapper->OnMouseUp(0, at);
  wrapper->OnMouseDown(1, at);
  wrapper->OnMouseUp(1, at);
  EXPECT_EQ(Cards(), before) << "the right button takes it away again";

  wrapper->OnKeyDown('Q');
  EXPECT_FALSE(wrapper->IsCloseRequested()) << "the policy's editor key is the table editor's";
  // 112 is F1 in the Windows key codes; 120 and 121 in the next test are F9 and F10.
  wrapper->OnKeyDown(112);
  EXPECT_TRUE(wrapper->IsCloseRequested());
  game->Tick(0.01f);
  EXPECT_EQ(game->editor, nullptr);
  EXPECT_EQ(game->Table()->editor, nullptr) << "the table's editor goes with it";
}

TEST_F(TripeaksEditorTest, F9AndF10GoToLevelsAndTheWrapperFollowsTheTablesEditorAfterALoad) {
  HOMTripeaksEditWrapper* wrapper = OpenWrapper();
  ASSERT_NE(wrapper, nullptr);
  const std::string path = folder_.Path() + "/levels/saved.lua";
  // Written for its folder: "levels" has to exist before a board can be saved into it.
  folder_.Write("levels/keep.txt", "");
  // The empty answer is a cancelled dialog and "a.l", three characters, a path too short. Both
  // still open the dialog, hence two requests and no file.
  for (const char* refused : {"", "a.l"}) {
    platform.Queue(refused);
    wrapper->OnKeyDown(120);
  }
  ASSERT_EQ(platform.requests.size(), 2u);
  EXPECT_EQ(platform.requests[0].initialFolder, "levels");
  EXPECT_EQ(platform.requests[0].defaultExtension, "lua");
  EXPECT_FALSE(std::ifstream(path).good()) << "nothing saved";
  platform.Queue(path);
  wrapper->OnKeyDown(120);
  std::stringstream text;
  // If the file were missing, nothing would be inserted and the text would stay empty, so the
  // search for "TableTop" below fails the test.
  text << std::ifstream(path).rdbuf();
  EXPECT_NE(text.str().find("TableTop"), std::string::npos);

  // A load: the table deals anew; the wrapper holds the table's editor.
  game->Table()->Clear(tabletop::TableBase::kPartAll);
  EXPECT_EQ(Cards(), 0);
  platform.Queue("");
  wrapper->OnKeyDown(121);
  EXPECT_EQ(Cards(), 0) << "a cancelled load changes nothing";
  platform.Queue(path);
  wrapper->OnKeyDown(121);
  EXPECT_GT(Cards(), 0) << "the saved board is back";
  // The wrapper must not keep the editor it had before the load. Equality alone would also hold
  // for two nulls, which the next check rules out.
  EXPECT_EQ(wrapper->GetInner(), game->Table()->editor);
  EXPECT_NE(wrapper->GetInner(), nullptr);
}

}  // namespace tripeaks_editor_test
