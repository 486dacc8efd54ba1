/*
 * Edits a grid minigame in place by turning keys, clicks and the wheel into calls on the grid. The
 * shared editor handles the input, and the editors of the two kinds add help text, file names and
 * brush keys. A brush key makes a sprite brush, whose constructor opens the sprite picker; the
 * choice comes back through OnPicked, which sets the cell type's picture and refreshes the help.
 */
#include "hom/tools/hom_grid_editor.h"

#include "core/string_util.h"
#include "editor/ui_selection.h"
#include "hom/minigame/grid/hom_minigame_grid.h"
#include "hom/minigame/grid/hom_minigame_grid_kinds.h"

namespace hom {

namespace {

// The brush class and the cell type are template arguments, so that each instance is a plain
// function RegisterBrush can take. An owner that is no grid editor gets no brush.
template <class Brush, int32_t Index>
editor::EditorBrush* MakeSpriteBrush(editor::EditorMain& owner) {
  auto* grid = dynamic_cast<HOMMinigameGridEditor*>(&owner);
  return grid ? new Brush(grid, Index) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the grid editor

HOMMinigameGridEditor::HOMMinigameGridEditor(HOMMinigameGrid* game) : HOMMinigameEditorBase(game), grid_(game) {
  // Defaults for the shared part; the constructors of the kinds run after this one and put their
  // own level name in its place.
  SetLevelName(kLevelName);
  SetDefaultExtension(kExtension);
  SetInitialFolder(kFolder);
}

HOMMinigameGridEditor::~HOMMinigameGridEditor() = default;

void HOMMinigameGridEditor::Render(const math::Vec2& view, float scale) {
  HOMMinigameEditorBase::Render(view, scale);
  if (grid_ && DrawsOwnMarks()) grid_->RenderAnimOverlay(view, scale);
}

bool HOMMinigameGridEditor::OnKeyDown(int32_t key) {
  if (grid_ && grid_->gridset && !IsCloseRequested() && !IsJustOpened()) {
    const bool spacing = editor::IsCtrlDown();
    // Works on a copy: the arrow steps it by kStep, and the setter hands the result back to the
    // grid. A key that is no arrow leaves the grid alone.
    math::Vec2 value = spacing ? grid_->gridset->spacing : grid_->gridset->offset;
    if (StepGridByArrow(key, spacing, kStep, value)) {
      if (spacing) grid_->SetGridSpacing(value);
      else grid_->SetGridOffset(value);
    }
  }
  // The base gets the key in every case, even after an arrow has moved the grid.
  return HOMMinigameEditorBase::OnKeyDown(key);
}

bool HOMMinigameGridEditor::OnMouseWheel(int32_t delta) {
  // A brush or a picker takes the wheel as the shell gives it.
  if (IsCloseRequested() || GetBrush() || GetPicker() || GetPlugin() || !grid_)
    return HOMMinigameEditorBase::OnMouseWheel(delta);
  if (delta == 0) return false;
  // The sign of the delta alone counts, so a large turn in one event still moves the item by one
  // layer.
  return grid_->ChangeCellLayer(GetMousePosition(), delta > 0 ? 1 : -1);
}

bool HOMMinigameGridEditor::OnRightClick(const math::Vec2& point) { return grid_ && grid_->RemoveCellAt(point); }

bool HOMMinigameGridEditor::OnLeftClick(const math::Vec2& point) {
  if (!grid_) return false;
  // The order matters: a cell is added just where there was none to retype, so a click on a cell
  // never puts a second one on it.
  return grid_->CycleCellAt(point) || grid_->AddCellAt(point);
}

// ---------------------------------------------------------------- sprite brushes

GridSpriteBrush::GridSpriteBrush(HOMMinigameGridEditor* owner, int32_t index)
    : editor::EditorBrush(owner), spriteIndex(index), grid_(owner) {
  if (!owner) return;
  editor::UISpriteSet* picker = owner->OpenSpriteSelect(this, "Sprites");
  if (!picker) return;
  std::vector<std::string> files;
  // The grid's sprite file setting can name several lists, parted by "|" or ",". All of them go
  // into the same picker, which is cleared once beforehand.
  if (HOMMinigameGrid* game = owner->GetGrid()) util::Tokenize(files, game->GetSpriteFile(), "|,", true);
  picker->Clear();
  for (const std::string& file : files) picker->LoadSprites(file, false);
}

GridSpriteBrush::~GridSpriteBrush() = default;

void GridSpriteBrush::OnPicked(const std::string& picked) {
  if (grid_ && grid_->GetGrid()) grid_->GetGrid()->SetStateImage(spriteIndex, picked);
  // Set even without a grid, so that the brush ends after any choice. The help is refreshed last
  // and thus shows the new picture's name.
  finished = true;
  if (grid_) grid_->RefreshHelp();
}

FillGridSpriteBrush::~FillGridSpriteBrush() = default;
void FillGridSpriteBrush::OnPicked(const std::string& picked) { GridSpriteBrush::OnPicked(picked); }

PicrossSpriteBrush::~PicrossSpriteBrush() = default;
void PicrossSpriteBrush::OnPicked(const std::string& picked) { GridSpriteBrush::OnPicked(picked); }

// ---------------------------------------------------------------- the kinds' editors

HOMMinigameFillGridEditor::HOMMinigameFillGridEditor(HOMMinigameFillGrid* game)
    : HOMMinigameGridEditor(game), fill_(game) {
  // fill_ is already set here, and a virtual call made in this constructor reaches this class's
  // RefreshHelp.
  RefreshHelp();
  SetLevelName(kLevelName);
  RegisterBrush("SetSpriteFree", 'E', &MakeSpriteBrush<FillGridSpriteBrush, HOMMinigameFillGrid::kFree>);
  RegisterBrush("SetSpriteFill", 'F', &MakeSpriteBrush<FillGridSpriteBrush, HOMMinigameFillGrid::kFill>);
  RegisterBrush("SetSpriteBlock", 'B', &MakeSpriteBrush<FillGridSpriteBrush, HOMMinigameFillGrid::kBlock>);
  RegisterBrush("SetSpriteArrow", 'A', &MakeSpriteBrush<FillGridSpriteBrush, HOMMinigameFillGrid::kArrow>);
}

HOMMinigameFillGridEditor::~HOMMinigameFillGridEditor() = default;

void HOMMinigameFillGridEditor::RefreshHelp() {
  std::string help = kHelp;
  // The labels match the state indexes 0, 1 and 2 by position, so their order must follow that of
  // the cell types. The arrow sprite gets no line.
  const char* labels[] = {"Unfilled item sprite: ", "Filled item sprite: ", "Block item sprite: "};
  for (int32_t i = 0; i < 3; ++i) {
    help += labels[i];
    if (fill_) help += fill_->GetStateImage(i);
    help += "\n";
  }
  SetHelpText(help);
}

HOMMinigamePicrossEditor::HOMMinigamePicrossEditor(HOMMinigamePicross* game) : HOMMinigameGridEditor(game) {
  // This help is fixed text: RefreshHelp is not overridden here, so picking a sprite leaves it as
  // it is.
  SetHelpText(kHelp);
  SetLevelName(kLevelName);
  SetDefaultExtension(kExtension);
  SetInitialFolder(kFolder);
  spriteFiles = {kSprites};
  RegisterBrush("SetSpriteFree", 'E', &MakeSpriteBrush<PicrossSpriteBrush, HOMMinigamePicross::kFree>);
  RegisterBrush("SetSpriteFill", 'F', &MakeSpriteBrush<PicrossSpriteBrush, HOMMinigamePicross::kFill>);
  RegisterBrush("SetSpriteBlock", 'B', &MakeSpriteBrush<PicrossSpriteBrush, HOMMinigamePicross::kBlock>);
}

HOMMinigamePicrossEditor::~HOMMinigamePicrossEditor() = default;

}  // namespace hom
