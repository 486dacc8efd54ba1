/*
 * Lets the developer build tangram pieces from grid cells by mouse and keyboard. The input
 * handlers first pass each event to the base class and then act on the minigame, which holds the
 * pieces, the cells and the selection. The E key opens the grid editor as a plug-in; while a
 * plug-in is present this editor leaves its own input and tick work alone, and the first tick
 * afterwards rebuilds the figure.
 */
#include "hom/tools/hom_tangram_editor.h"

#include <string>
#include <vector>

#include "app/console.h"
#include "app/game_script.h"
#include "app/input_keyboard.h"
#include "editor/editor_brush.h"
#include "hom/minigame/tangram/hom_minigame_tanagram.h"
#include "hom/minigame/tangram/hom_tanagram_grid.h"
#include "hom/minigame/tangram/hom_tanagram_layout.h"

namespace hom {

namespace {

constexpr int32_t kPieceKeyDelete = 46;
constexpr int32_t kPieceKeyOne = '1';
constexpr int32_t kPieceKeyE = 'E';
constexpr int32_t kPieceKeyG = 'G';
constexpr int32_t kPieceKeyN = 'N';
constexpr int32_t kPieceKeyS = 'S';
constexpr int32_t kPieceKeyV = 'V';
constexpr uint32_t kPieceArrows[4] = {37, 39, 38, 40};  // Left, Right, Up, Down

}  // namespace

TngEditor::TngEditor(HOMMinigameTangram* game) : HOMMinigameEditorBase(game), tangram_(game) {
  SetHelpText(kHelp);
  SetLevelName(kLevelName);
  SetInitialFolder(kFolder);
  SetDefaultExtension("lua");
}

TngEditor::~TngEditor() = default;

void TngEditor::Tick(float dt) {
  HOMMinigameEditorBase::Tick(dt);
  if (GetPlugin() || !tangram_) return;
  // Set when the grid editor opens, but not reached until the plug-in is gone, so the rebuild runs
  // once, after the editing.
  if (gridEdited_) {
    // The grid may have changed under the figure: the lattice and the
    // figure are made again from it before anything else moves.
    if (tangram_->grid) tangram_->grid->BuildCells();
    tangram_->RebuildLayoutElements();
    tangram_->RefreshPieces();
    if (tangram_->layoutSet) {
      tangram_->layoutSet->Visible = true;
      tangram_->layoutSet->SetShowGrid(true);
    }
    gridEdited_ = false;
  }
  TngElementSet* selected = tangram_->editorSelection;
  if (!selected) return;
  const input::Keyboard& keys = input::Keyboard::Instance();
  const float step = editor::IsShiftDown() ? kSlowStep : kStep;
  const math::Vec2 moves[4] = {{-step, 0.0f}, {step, 0.0f}, {0.0f, -step}, {0.0f, step}};
  // The first held arrow in the order left, right, up, down wins, so two held keys don't give a
  // diagonal move. The step is applied per tick and isn't scaled by dt.
  for (int i = 0; i < 4; ++i) {
    if (!keys.IsKeyDown(kPieceArrows[i])) continue;
    selected->NudgePicture(moves[i]);
    break;
  }
}

void TngEditor::Render(const math::Vec2& view, float scale) {
  EditorMain::Render(view, scale);
  if (!layoutSpriteShown_ || !tangram_ || !tangram_->layoutSet) return;
  TngLayout* layout = tangram_->layoutSet;
  const bool visible = layout->Visible;
  // Shown just for this one draw; the previous setting is put back afterwards, so the V key
  // doesn't alter the layout's own state.
  layout->Visible = true;
  layout->Draw(layout->Position, view, scale);
  layout->Visible = visible;
}

bool TngEditor::OnKeyDown(int32_t key) {
  // Read before the base class handles the key, because that call may change these states. The
  // closing request is tested again afterwards to catch a key that has just caused it.
  const bool ignored = console::Console::Instance().IsOpen() || IsCloseRequested() || IsJustOpened();
  const bool taken = HOMMinigameEditorBase::OnKeyDown(key);
  // The opening key, a key while the console is open and the closing key
  // are not the editor's own.
  if (ignored || IsCloseRequested() || GetPlugin() || !tangram_) return taken;
  HOMMinigameTangram& game = *tangram_;
  switch (key) {
    case kPieceKeyDelete: {
      if (editor::IsCtrlDown()) {
        game.ClearPieces(false);
        game.DeselectAllCells();
        game.CycleEditorSelection(nullptr);
        return true;
      }
      std::vector<TNG_ELEMENT*> picked;
      game.CollectSelectedCells(picked);
      game.RemoveElements(picked);
      return true;
    }
    case kPieceKeyOne: {
      std::vector<TNG_ELEMENT*> picked;
      game.CollectSelectedCells(picked);
      // With no cells picked the key is still taken, but no piece is made.
      if (picked.empty()) return true;
      game.CreatePieceFromElements(picked);
      game.DeselectAllCells();
      return true;
    }
    case kPieceKeyE:
      // The pieces are cleared even if the grid editor then fails to open; the flag for the
      // rebuild is set only when it does open.
      game.ClearPieces(true);
      if (game.grid && game.grid->OpenEditor(this)) gridEdited_ = true;
      return true;
    case kPieceKeyG:
      if (game.SelectGridFile()) {
        // A figure for the pieces to come, over the new grid's lattice.
        game.grid->BuildCells();
        game.RebuildLayoutElements();
        game.RefreshPieces();
      }
      return true;
    case kPieceKeyN:
      game.CycleEditorSelection(nullptr);
      return true;
    case kPieceKeyS: {
      TngElementSet* selected = game.editorSelection;
      if (!selected) return true;
      const std::string path = ::LoadFileDialog("png", "Select image", kFolder);
      // A path of fewer than four characters is too short even for ".png" alone, so it is treated
      // as no choice, as with an empty path.
      if (path.size() < 4) return true;
      selected->SetImage(ShortGridPath(path));
      return true;
    }
    case kPieceKeyV:
      layoutSpriteShown_ = !layoutSpriteShown_;
      return true;
    default: return taken;
  }
}

bool TngEditor::OnMouseUp(int32_t button, const math::Vec2& point) {
  const bool taken = HOMMinigameEditorBase::OnMouseUp(button, point);
  // Tested after the base class has had the event, so a release that closes the editor selects
  // nothing.
  if (IsCloseRequested() || !tangram_ || GetPlugin() || button != kLeftButton) return taken;
  tangram_->SelectCellsAt(point, !editor::IsCtrlDown());
  return true;
}

}  // namespace hom
