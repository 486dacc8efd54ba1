/*
 * Lets a board's tiles, blocks and decorations be edited in place. The editable part opens an
 * editor on its board, the editor holds one brush at a time, and placing or erasing leads back to
 * the board, which steps its own tiles. Two pointers carry the open state, the board's tileEditing
 * and the part's editor, and SetEditing changes them together. Keys and presses not taken here go
 * on to the base editor.
 */
#include "hom/minigame/well/hom_well_tile_editor.h"

#include <algorithm>

#include "app/game_script.h"
#include "base/log.h"
#include "gfx/dd_man.h"
#include "hom/minigame/well/hom_match3_well.h"
#include "hom/minigame/well/hom_matchpath_well.h"
#include "hom/minigame/well/hom_minigame_well.h"
#include "puzzle/base_well.h"
#include "puzzle/well_block.h"

namespace hom {

// ================================================================ tiles

bool RaiseWellTile(HOMWell* well, const math::Vec2& position) {
  // A null board and a position outside the grid both give a null cell, so one check covers them.
  HOMWell::WELL_CELL* cell = well ? well->GetCellAt(position) : nullptr;
  if (!cell) return false;
  if (auto* match3 = dynamic_cast<HOMMatch3Well*>(well)) match3->RaiseTile(*cell);
  else if (auto* path = dynamic_cast<HOMMatchPathWell*>(well)) path->RaiseTile(*cell);
  return true;
}

bool LowerWellTile(HOMWell* well, const math::Vec2& position) {
  HOMWell::WELL_CELL* cell = well ? well->GetCellAt(position) : nullptr;
  if (!cell) return false;
  if (auto* match3 = dynamic_cast<HOMMatch3Well*>(well)) match3->LowerTile(*cell);
  else if (auto* path = dynamic_cast<HOMMatchPathWell*>(well)) path->LowerTile(*cell);
  return true;
}

// ========================================================= editable part

HOMWellEditablePart::~HOMWellEditablePart() {
  // The pointer is cleared only while it names this part, so a board that another part has open
  // keeps its own.
  if (well_ && well_->tileEditing == this) well_->tileEditing = nullptr;
  delete editor;
  editor = nullptr;
}

well::BaseWell* HOMWellEditablePart::GetWell() { return well_; }

well::BaseDecoration* HOMWellEditablePart::CreateDecoration(const std::string& image) {
  return well_ ? well_->NewDecoration(image) : nullptr;
}

well::BaseDecoration* HOMWellEditablePart::FindDecorationAt(const math::Vec2& position) {
  return well_ ? well_->DecorationAt(position) : nullptr;
}

void HOMWellEditablePart::RemoveDecoration(well::BaseDecoration* decoration) {
  if (well_) well_->DeleteDecoration(decoration);
}

std::string HOMWellEditablePart::GetFileName() { return well_ ? well_->filePath : std::string(); }

void HOMWellEditablePart::SetEditing(bool open) {
  if (!well_) return;
  if (!open) {
    // Without an open editor the board is in play and must not be dealt again.
    if (!editor) return;
    delete editor;
    editor = nullptr;
    well_->tileEditing = nullptr;
    // Edited tiles can change which cells spawn, so the list is rebuilt before the new deal.
    well_->BuildSpawnList();
    well_->Fill();
    return;
  }
  if (editor) return;
  HOMWellTileEditor* made = nullptr;
  if (dynamic_cast<HOMMatch3Well*>(well_)) made = new HOMMatch3Editor(this);
  else if (dynamic_cast<HOMMatchPathWell*>(well_)) made = new HOMMatchPathEditor(this);
  // A board of neither kind leaves here, before its blocks are deleted.
  if (!made) return;
  // The board in play has moved, matched and refilled its blocks; the editor
  // shows the ones its file places, which a save writes back.
  well_->DeleteAllBlocks();
  // Both pointers are set before the load, so IsEdited is already true while the blocks come in.
  well_->tileEditing = this;
  editor = made;
  // Reads the blocks alone, so the board keeps its present tiles; a board without a file starts
  // with no blocks.
  if (!well_->filePath.empty()) well_->LoadFile(well_->filePath, -1.0f, well::BaseWell::kPartBlocks);
}

well::BaseBlock* HOMWellEditablePart::CreateBrushBlock(const std::string& colour) {
  if (!well_ || !well::IsBlockColorName(colour)) return nullptr;
  // The board's own spawn makes a block of its kind; the colour is then
  // the brush's, and the block lies on no cell until it is placed.
  well::BaseBlock* block = well_->SpawnBlock(-1, -1, -1.0f);
  if (!block) return nullptr;
  block->SetColor(well::BlockColorFromName(colour));
  // Loaded after the colour is set, so that the picture can follow the brush's colour and not the
  // spawned one.
  block->LoadVisual();
  return block;
}

// ================================================================ editor

HOMWellTileEditor::HOMWellTileEditor(HOMWellEditablePart* part) : well::WellEditor(part) { helpText = kHelp; }

HOMWell* HOMWellTileEditor::GetBoard() const {
  return edited ? static_cast<HOMWellEditablePart*>(edited)->GetBoard() : nullptr;
}

// Takes up the tile brush, despite the name. The derived constructors call it, because
// NewTileBrush is pure virtual here and cannot be reached while this base is being constructed.
void HOMWellTileEditor::EditBlocks() {
  DropBrush();
  brush = NewTileBrush();
  brush->name = HOMWellTileBrush::kName;
}

// The list is never empty, which EditDecals relies on when it takes front().
std::vector<std::string> HOMWellTileEditor::DecalImages() const {
  std::vector<std::string> images;
  if (HOMWell* board = GetBoard())
    for (const well::BaseDecoration* decoration : board->GetDecorations())
      if (!decoration->imageName.empty() && std::find(images.begin(), images.end(), decoration->imageName) == images.end())
        images.push_back(decoration->imageName);
  // A decoration brush's preview is one of them; taking each image once
  // keeps it from counting twice.
  if (images.empty()) images.push_back(kDefaultDecal);
  return images;
}

// Steps through the images and wraps round: with {a, b, c}, holding b gives c, holding c gives a,
// and holding no decoration brush gives a. The next name is copied before the selection, so it
// does not depend on the brush being replaced.
void HOMWellTileEditor::EditDecals() {
  const std::vector<std::string> images = DecalImages();
  auto* held = dynamic_cast<well::DecalBrush*>(brush);
  auto at = held ? std::find(images.begin(), images.end(), held->name) : images.end();
  const std::string next = at == images.end() || at + 1 == images.end() ? images.front() : *(at + 1);
  SelectDecalBrush(next, "");
}

// Scans the present blocks on each call: blue, red, blue in the first row give {blue, red}.
std::vector<std::string> HOMWellTileEditor::BlockColours() const {
  std::vector<std::string> colours;
  if (HOMWell* board = GetBoard())
    for (int32_t row = 0; row < board->rows; ++row)
      for (int32_t column = 0; column < board->columns; ++column) {
        const well::BaseBlock* block = board->GetBlock(column, row);
        if (!block) continue;
        const std::string name = well::BlockColorName(block->colour);
        if (std::find(colours.begin(), colours.end(), name) == colours.end()) colours.push_back(name);
      }
  if (colours.empty()) colours.push_back(kDefaultBlockColour);
  return colours;
}

// Steps as EditDecals does; a held colour that has left the board is not found, so the choice
// restarts at the first.
void HOMWellTileEditor::EditBlockColours() {
  const std::vector<std::string> colours = BlockColours();
  auto* held = dynamic_cast<well::BlockBrush*>(brush);
  auto at = held ? std::find(colours.begin(), colours.end(), held->name) : colours.end();
  const std::string next = at == colours.end() || at + 1 == colours.end() ? colours.front() : *(at + 1);
  SelectBlockBrush(next, "");
}

void HOMWellTileEditor::OnKey(int32_t key) {
  if (key != kBlockKey) {
    well::WellEditor::OnKey(key);
    return;
  }
  Log("Edit blocks");
  EditBlockColours();
}

// Acts on the early call, with final false, to get ahead of the base; returning false, as over an
// empty cell, hands the press on.
bool HOMWellTileEditor::OnPlaceMiss(const math::Vec2& position, bool final) {
  if (final) return false;
  HOMWell* board = GetBoard();
  well::BaseBlock* block = board ? board->GetBlockAtPos(position) : nullptr;
  if (!block) return false;
  // The base would copy the block by its kind, which names no colour.
  const std::string colour = well::BlockColorName(block->colour);
  DropBrush();
  brush = new well::BlockBrush(this, colour, position);
  brush->Move(position);
  copyMode = 3;
  Log("Copy block");
  return true;
}

void HOMWellTileEditor::Save(bool quick) {
  HOMWell* board = GetBoard();
  if (!board) return;
  const std::string path = quick ? board->filePath : ::SaveFileDialog("lua", "Save Well", kDialogFolder);
  // Up to three characters count as no path, which covers an empty dialog result; "a.lua" has five
  // and passes.
  if (path.size() <= 3) return;
  // A decoration brush's preview lies on the board; the file is written
  // without it.
  if (brush) brush->Hide();
  if (!board->SaveFile(path, well::BaseWell::kPartAll)) LOG(MSG_ERROR) << "Cannot write the well file " << path;
  if (brush) brush->Show();
}

void HOMWellTileEditor::LoadLevel() {
  HOMWell* board = GetBoard();
  if (!board) return;
  const std::string path = ::LoadFileDialog("lua", "Load Well", kDialogFolder);
  if (path.size() <= 3) return;
  if (!board->LoadFile(path, -1.0f, well::BaseWell::kPartAll)) return;
  board->DeleteAllBlocks();
  EditBlocks();
}

void HOMWellTileEditor::ClearAll() {
  if (HOMWell* board = GetBoard()) board->Clear();
}

bool HOMWellTileEditor::OnEraseMiss(const math::Vec2& position, bool final) {
  // Asked first, before the base looks for a block; the tile is lowered then,
  // unless the block brush is held, which erases the block.
  if (final || dynamic_cast<well::BlockBrush*>(brush)) return false;
  return LowerWellTile(GetBoard(), position);
}

// ================================================================= brush

HOMWellTileBrush::HOMWellTileBrush(HOMWellTileEditor* owner) : WellBrush(owner) { name = kName; }

void HOMWellTileBrush::Render() {
  well::BaseWell* board = editor ? editor->GetWell() : nullptr;
  if (!board) return;
  // Converting to a cell and back snaps the free pointer position to the cell's corner.
  const math::Vec2 corner = board->CellToPixel(board->PixelToCell(position));
  dd::DdMan::Instance().AddBox2D(corner, corner + board->CellSize(1, 1), kColour);
}

void HOMWellTileBrush::Place() {
  // The constructor takes only a HOMWellTileEditor, so the static cast holds.
  auto* owner = static_cast<HOMWellTileEditor*>(editor);
  if (owner) RaiseWellTile(owner->GetBoard(), position);
}

}  // namespace hom
