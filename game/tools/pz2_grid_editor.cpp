/*
 * Turns mouse, wheel and key input into changes on a live grid minigame, and leaves to the
 * framework's editor what it does not handle itself. Brushes are made by factories registered with
 * a name and a key. A sprite brush opens the picker in its constructor; the picked name then goes
 * through OnPicked to the minigame, and Picked refreshes the help and ends the brush.
 */
#include "game/tools/pz2_grid_editor.h"

#include "app/game_script.h"
#include "core/path_util.h"
#include "editor/ui_selection.h"
#include "game/minigames/pz2_minigame_fillgrid.h"
#include "game/minigames/pz2_minigame_grid.h"

namespace {

// One factory per brush type, all with the signature RegisterBrush takes. The editor arrives as
// its general type, so one that is not a grid editor gets no brush.
template <class Brush>
editor::EditorBrush* MakeBrush(editor::EditorMain& owner) {
  auto* grid = dynamic_cast<PZ2MinigameGridEditor*>(&owner);
  return grid ? new Brush(grid) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the grid editor

PZ2MinigameGridEditor::PZ2MinigameGridEditor(PZ2MinigameGrid* game) : HOMMinigameEditorBase(game), grid_(game) {
  SetDefaultExtension(kExtension);
  SetInitialFolder(kFolder);
}

PZ2MinigameGridEditor::~PZ2MinigameGridEditor() = default;

void PZ2MinigameGridEditor::Render(const math::Vec2& view, float scale) {
  // The base draws first, so the grid's overlay lies on top of it.
  HOMMinigameEditorBase::Render(view, scale);
  if (grid_ && DrawsOwnMarks()) grid_->RenderAnimOverlay(view, scale);
}

bool PZ2MinigameGridEditor::OnKeyDown(int32_t key) {
  if (grid_ && !IsCloseRequested() && !IsJustOpened()) {
    // Ctrl decides both which value is read and which one is written back. The setter runs only
    // when StepGridByArrow reports a change, so other keys leave the grid alone.
    const bool spacing = editor::IsCtrlDown();
    math::Vec2 value = spacing ? grid_->GetGridSpacing() : grid_->GetGridOffset();
    if (hom::StepGridByArrow(key, spacing, kStep, value)) {
      if (spacing) grid_->SetGridSpacing(value);
      else grid_->SetGridOffset(value);
    }
  }
  // The key is passed on even when an arrow has already moved the grid.
  return HOMMinigameEditorBase::OnKeyDown(key);
}

bool PZ2MinigameGridEditor::OnMouseWheel(int32_t delta) {
  // A brush or a picker takes the wheel as the shell gives it.
  if (IsCloseRequested() || GetBrush() || GetPicker() || GetPlugin() || !grid_)
    return HOMMinigameEditorBase::OnMouseWheel(delta);
  // Only the sign of the delta counts: 3 and 120 both move the cell one layer up, and -120 one
  // layer down.
  if (delta == 0) return false;
  return grid_->ChangeCellLayer(GetMousePosition(), delta > 0 ? 1 : -1);
}

bool PZ2MinigameGridEditor::OnRightClick(const math::Vec2& point) { return grid_ && grid_->RemoveCellAt(point); }

bool PZ2MinigameGridEditor::OnLeftClick(const math::Vec2& point) {
  if (!grid_) return false;
  // The order matters: a cell is added only when CycleCellAt found none to change.
  return grid_->CycleCellAt(point) || grid_->AddCellAt(point);
}

void PZ2MinigameGridEditor::OnLoaded() {
  if (grid_) grid_->RecomputeCells();
}

// ---------------------------------------------------------------- brushes

SpriteBrush::SpriteBrush(PZ2MinigameGridEditor* owner) : editor::EditorBrush(owner), grid(owner) {
  if (!owner) return;
  editor::UISpriteSet* picker = owner->OpenSpriteSelect(this, "Sprites");
  if (!picker) return;
  // Emptied first, so the picker offers nothing left over from an earlier use.
  picker->Clear();
  for (const std::string& file : owner->spriteFiles) picker->LoadSprites(file, false);
}

SpriteBrush::~SpriteBrush() = default;

// Null when the editor works on another kind of grid; a pick then changes no sprite but still
// finishes the brush.
PZ2MinigameFillGrid* SpriteBrush::Fill() const {
  return grid ? dynamic_cast<PZ2MinigameFillGrid*>(grid->GetGrid()) : nullptr;
}

void SpriteBrush::Picked() {
  if (grid) grid->RefreshHelp();
  finished = true;
}

SpriteBrushFree::~SpriteBrushFree() = default;
// The four brushes differ only in the index they write: 0 for free cells, 1 for filled, 2 for
// blocked and 3 for the arrows.
void SpriteBrushFree::OnPicked(const std::string& picked) {
  if (PZ2MinigameFillGrid* game = Fill()) game->SetStateImage(0, picked);
  Picked();
}

SpriteBrushFill::~SpriteBrushFill() = default;
void SpriteBrushFill::OnPicked(const std::string& picked) {
  if (PZ2MinigameFillGrid* game = Fill()) game->SetStateImage(1, picked);
  Picked();
}

SpriteBrushBlock::~SpriteBrushBlock() = default;
void SpriteBrushBlock::OnPicked(const std::string& picked) {
  if (PZ2MinigameFillGrid* game = Fill()) game->SetStateImage(2, picked);
  Picked();
}

SpriteBrushArrow::~SpriteBrushArrow() = default;
void SpriteBrushArrow::OnPicked(const std::string& picked) {
  if (PZ2MinigameFillGrid* game = Fill()) game->SetStateImage(3, picked);
  Picked();
}

HintBrush::HintBrush(PZ2MinigameGridEditor* owner) : editor::EditorBrush(owner) {
  // Set before the blocking dialog, so the brush is done on every way out, a cancelled choice
  // included.
  finished = true;
  const std::string path = ::LoadFileDialog(std::string(), kTitle, kFolder);
  // A path this short is no file: a cancelled dialog answers an empty one.
  if (path.size() <= 3 || !owner) return;
  if (auto* game = dynamic_cast<PZ2MinigameFillGrid*>(owner->GetGrid()))
    game->hintPartGrid = util::GetLastDirAndFileName(path);
}

HintBrush::~HintBrush() = default;

// ---------------------------------------------------------------- the fill grid's editor

PZ2MinigameFillGridEditor::PZ2MinigameFillGridEditor(PZ2MinigameFillGrid* game)
    : PZ2MinigameGridEditor(game), fill_(game) {
  // Needs fill_, which the initialiser list has set by now. A virtual call in a constructor
  // reaches this class's own version, not that of a class derived from it.
  RefreshHelp();
  SetLevelName(kLevelName);
  SetDefaultExtension(kExtension);
  SetInitialFolder(kFolder);
  // The sprite brushes read this list when they are created, so it must be filled before one is
  // opened.
  spriteFiles = {kSprites};
  RegisterBrush("SetSpriteFree", 'E', &MakeBrush<SpriteBrushFree>);
  RegisterBrush("SetSpriteFill", 'F', &MakeBrush<SpriteBrushFill>);
  RegisterBrush("SetSpriteBlock", 'B', &MakeBrush<SpriteBrushBlock>);
  RegisterBrush("SetSpriteArrow", 'A', &MakeBrush<SpriteBrushArrow>);
  RegisterBrush("HintBrush", 'P', &MakeBrush<HintBrush>);
}

PZ2MinigameFillGridEditor::~PZ2MinigameFillGridEditor() = default;

void PZ2MinigameFillGridEditor::RefreshHelp() {
  std::string help = kHelp;
  const char* labels[] = {"Unfilled item sprite: ", "Filled item sprite: ", "Block item sprite: "};
  // Index i pairs a label with the sprite of the same state. The arrow sprite, state 3, is not
  // listed, and without a minigame the labels stand with no names.
  for (size_t i = 0; i < 3; ++i) {
    help += labels[i];
    if (fill_) help += fill_->sprites[i];
    help += "\n";
  }
  SetHelpText(help);
}
