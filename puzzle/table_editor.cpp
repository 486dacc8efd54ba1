/*
 * Turns pointer and button events into changes on a table board, through one active brush at a
 * time. The tile and decoration brushes keep their preview on the board itself, so the board draws
 * it, and they must take it off before picking what lies under the pointer or before deleting it.
 * The transient brush draws its own preview and lays a decal with two presses. Pointers arrive in
 * screen space, and the board's offset is added before its grid or its objects are consulted.
 */
#include "puzzle/table_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "anim/transient_decals.h"
#include "app/input_mouse.h"
#include "gfx/dd_man.h"
#include "puzzle/table_base.h"
#include "puzzle/table_tile.h"
#include "ui/fonts/font_manager.h"

namespace tabletop {

namespace {

// Buttons 0 to 2 are checked for being held.
constexpr int32_t kButtons = 3;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

int32_t Sign(int32_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace

// ---------------------------------------------------------------- editor

TableEditor::TableEditor(TableBase* board) : EditorMain(board), board_(board) {}

void TableEditor::OnMouseMove(const math::Vec2& from, const math::Vec2& to) {
  EditorMain::OnMouseMove(from, to);
  const math::Vec2& point = to;
  // A brush of another type, or no brush, is passed over here.
  if (auto* brush = dynamic_cast<TableEditorBrush*>(GetBrush())) {
    // The pointer moves first, because UpdateHelp looks up the tile beneath it.
    brush->SetPointer(point);
    brush->UpdateHelp();
  }
  // Holding a button paints on.
  const input::PointerState& pointer = input::Mouse::Instance().GetPointer(0);
  for (int32_t b = 0; b < kButtons; ++b)
    if (pointer.buttons[b].down) OnMouseDown(b, point);
}

bool TableEditor::OnMouseRepeat(int32_t button, const math::Vec2& point) {
  const bool taken = EditorMain::OnMouseRepeat(button, point);
  // The press is sent on top of the base's handling, and the base's answer is returned either way.
  if (tileMode_ && button == kLeftButton) OnMouseDown(button, point);
  return taken;
}

void TableEditor::SelectDecoBrush(const std::string& image) {
  tileMode_ = false;
  auto* brush = new DecoBrush(*this, image);
  SetBrush(brush);
  // Without this the new brush would sit at (0, 0) until the next mouse move.
  brush->SetPointer(GetMousePosition());
}

void TableEditor::SelectTransientBrush(const std::string& image) {
  tileMode_ = false;
  auto* brush = new TableTransientBrush(*this, image);
  SetBrush(brush);
  brush->SetPointer(GetMousePosition());
}

void TableEditor::SelectTileBrush(const std::string& kindName, int32_t value) {
  tileMode_ = true;
  auto* brush = new TileBrush(*this, kindName, value);
  SetBrush(brush);
  brush->SetPointer(GetMousePosition());
}

void TableEditor::HideBrush() {
  if (auto* brush = dynamic_cast<TableEditorBrush*>(GetBrush())) brush->Hide();
}

void TableEditor::ShowBrush() {
  if (auto* brush = dynamic_cast<TableEditorBrush*>(GetBrush())) brush->Show();
}

// ---------------------------------------------------------------- brush base

TableEditorBrush::TableEditorBrush(TableEditor& owner, const std::string& stamp, int32_t startLayer)
    : EditorBrush(&owner), layer(startLayer), board_(owner.GetBoard()) {
  // The tile brush uses the name as the tile kind, the other two as the image.
  name = stamp;
}

void TableEditorBrush::UpdateHelp() {
  int32_t top = 0;
  if (board_) {
    // The brush's own preview is not the tile under the pointer.
    Hide();
    // Top reads 0 both for a tile in the bottom layer and for no tile at all.
    if (const TableTile* tile = board_->TileAtPos(pointer + board_->offset)) top = tile->GetLayerIndex();
    Show();
  }
  char text[64];
  std::snprintf(text, sizeof text, "Layer : %i\nTop : %i\n\n", layer, top);
  helpText = text;
}

// ---------------------------------------------------------------- tiles

TileBrush::TileBrush(TableEditor& owner, const std::string& kindName, int32_t tileValue)
    : TableEditorBrush(owner, kindName, 0), value(tileValue) {
  // The preview is only created here; it reaches the board with the first Show or Render.
  if (board_) preview = board_->CreateTile(name, value);
}

TileBrush::~TileBrush() {
  // The board deletes the tiles in its layers, so the preview has to leave it before being deleted
  // here.
  Hide();
  delete preview;
}

void TileBrush::PutPreview(uint32_t tint) {
  if (!board_ || !preview) return;
  // Taken out of its old cell first, so that the preview never sits in two cells. On the first
  // call it is on no layer, and the removal simply finds nothing.
  board_->RemoveTile(preview);
  preview->colour = tint;
  int32_t c = 0, r = 0;
  board_->PosToGrid(pointer + board_->offset, c, r);
  board_->AddTile(preview, layer, c, r);
}

// Draws nothing itself: it puts the tinted preview back under the pointer, and the board's layers
// draw it like any other tile.
void TileBrush::Render(const math::Vec2& /*viewOffset*/, float /*viewScale*/) { PutPreview(kPreviewTint); }

void TileBrush::Place() {
  if (!board_ || !preview) return;
  // The preview itself becomes the placed tile, so it loses its red tint; a fresh tile then takes
  // over as preview.
  PutPreview(kPlacedTint);
  // The stamped tile is the board's now.
  preview = board_->CreateTile(name, value);
}

void TileBrush::OnLeftRight(int32_t step) {
  // Only the direction counts: a step of 3 still moves one layer.
  if (step != 0) ChangeLayer(Sign(step));
}

void TileBrush::ChangeLayer(int32_t delta) {
  // The upper bound is the layer count, not the last index: with three layers the range is 0 to 3,
  // and 3 asks AddTile for a new layer.
  layer = std::clamp(layer + delta, 0, board_ ? board_->GetLayerCount() : 0);
  // Besides the text, its Hide and Show move the preview into the new layer.
  UpdateHelp();
}

void TileBrush::Hide() {
  if (board_ && preview) board_->RemoveTile(preview);
}

void TileBrush::Show() {
  if (!board_ || !preview) return;
  int32_t c = 0, r = 0;
  board_->PosToGrid(pointer + board_->offset, c, r);
  // Moves the preview as PutPreview does, but leaves its tint alone.
  board_->RemoveTile(preview);
  board_->AddTile(preview, layer, c, r);
}

bool TileBrush::OnRightClick(const math::Vec2& point) {
  if (!board_) return false;
  // Otherwise the pick could find the preview and delete it while the brush still points to it.
  Hide();
  TableTile* tile = board_->TileAtPos(point + board_->offset);
  if (tile) {
    // RemoveTile does not free the tile, so the delete follows it.
    board_->RemoveTile(tile);
    delete tile;
  }
  Show();
  return tile != nullptr;
}

// ---------------------------------------------------------------- decorations

DecoBrush::DecoBrush(TableEditor& owner, const std::string& image) : TableEditorBrush(owner, image, 5) {
  preview = MakeDeco();
  // On the board from the start; Render then only has to move it.
  if (board_) board_->AddDeco(preview);
}

DecoBrush::~DecoBrush() {
  // The board deletes the decorations in its list, so the preview leaves it first.
  if (board_) board_->RemoveDeco(preview);
  delete preview;
}

TableDeco* DecoBrush::MakeDeco() const {
  auto* deco = new TableDeco;
  // Position and rotation are left to the caller; Place copies them from the old preview.
  deco->LoadImage(name);
  deco->layer = layer;
  return deco;
}

void DecoBrush::Render(const math::Vec2& /*viewOffset*/, float /*viewScale*/) {
  if (!preview) return;
  math::Vec2 size;
  // Half the size is taken off to centre the picture: a width of 0.2 with the pointer at 0.5 puts
  // the left edge at 0.4 when the offset is zero.
  preview->sprite.GetImageSize(size, 1.0f);
  // Decorations lie in board space: the view offset is drawn less.
  preview->position = pointer + (board_ ? board_->offset : math::Vec2()) - size * 0.5f;
}

void DecoBrush::Place() {
  if (!board_) return;
  TableDeco* next = MakeDeco();
  if (preview) {
    next->position = preview->position;
    next->SetRotation(preview->rotation);
  }
  // Both have the same layer, and the sort keeps equal layers in order, so the new preview lies
  // over the stamped picture.
  board_->AddDeco(next);
  // The old preview stays on the board.
  preview = next;
}

void DecoBrush::OnLeftRight(int32_t step) {
  if (!preview) return;
  // Rotation runs from 0 to 3 and wraps: one step back from 0 gives 3, one step on from 3 gives 0.
  int32_t turn = preview->rotation + step;
  if (turn < 0) turn = 3;
  else if (turn > 3) turn = 0;
  preview->SetRotation(turn);
}

void DecoBrush::ChangeLayer(int32_t delta) {
  layer = std::clamp(layer + delta, 0, kMaxLayer);
  if (preview && board_) {
    // The list is sorted by layer, so the preview is taken out and added again to reach its new
    // place. Going from 4 to 5 lifts it over the tiles.
    board_->RemoveDeco(preview);
    preview->layer = layer;
    board_->AddDeco(preview);
  }
  UpdateHelp();
}

void DecoBrush::Hide() {
  if (board_ && preview) board_->RemoveDeco(preview);
}

void DecoBrush::Show() {
  if (board_ && preview) board_->AddDeco(preview);
}

bool DecoBrush::OnRightClick(const math::Vec2& point) {
  if (!board_) return false;
  // Keeps the preview, which lies under the pointer, from being the decoration found and deleted.
  Hide();
  TableDeco* deco = board_->FindDecoAt(point + board_->offset);
  if (deco) {
    board_->RemoveDeco(deco);
    delete deco;
  }
  Show();
  return deco != nullptr;
}

// ---------------------------------------------------------------- transient decals

TableTransientBrush::TableTransientBrush(TableEditor& owner, const std::string& image)
    : TableEditorBrush(owner, image, 5) {
  preview.LoadImage(image);
}

TableTransientBrush::~TableTransientBrush() { preview.Release(); }

math::Vec2 TableTransientBrush::PreviewSize() const {
  math::Vec2 size;
  preview.GetImageSize(size, 1.0f);
  return size;
}

void TableTransientBrush::SetPointer(const math::Vec2& position) {
  const math::Vec2 size = PreviewSize();
  // From here on pointer is the picture's top left corner, not its centre; start is set from it
  // and is a corner too.
  pointer = position - size * 0.5f;
  if (dragging) {
    const math::Vec2 d = pointer - start;
    // An offset of (0.001, 0.0005) is about 0.0011 long and snaps to the start; (0.001, 0.001) is
    // about 0.0014 and does not.
    if (std::sqrt(d.x * d.x + d.y * d.y) <= kSnap) {
      pointer = start;
    } else if (editor::IsShiftDown() && axisLock == kAxisNone) {
      // The larger offset picks the axis, a tie going to vertical: (0.05, 0.02) locks to
      // horizontal, so y stays at the start's. Once chosen, a turn of the pointer does not switch
      // it.
      axisLock = std::fabs(d.y) < std::fabs(d.x) ? kAxisHorizontal : kAxisVertical;
    }
    if (axisLock == kAxisVertical) pointer.x = start.x;
    else if (axisLock == kAxisHorizontal) pointer.y = start.y;
  }
  // During a drag the picture stays at the start, and only the line follows the pointer.
  preview.SetRect(dragging ? start : pointer, size, 0.0f, kWhite);
}

void TableTransientBrush::Render(const math::Vec2& /*viewOffset*/, float /*viewScale*/) {
  preview.Draw();
  if (!dragging) return;
  // Start and pointer are corners, so half the size brings the line to the picture's centre at
  // both ends.
  const math::Vec2 half = PreviewSize() * 0.5f;
  const math::Vec2 a = start + half;
  const math::Vec2 b = pointer + half;
  dd::DdMan::Instance().AddLine2D(a, b, kLineColour);
  const math::Vec2 d = pointer - start;
  FontManager::Printf((a + b) * 0.5f, "%f", std::sqrt(d.x * d.x + d.y * d.y));
}

void TableTransientBrush::Place() {
  if (dragging) {
    // The second press lays the decal: from (0.2, 0.3) to (0.5, 0.3) the movement is (0.3, 0). The
    // layer is read only now, so it may still be changed during the drag.
    if (board_) board_->AddTransient(layer, name, start, pointer - start);
  } else {
    start = pointer;
  }
  dragging = !dragging;
}

void TableTransientBrush::ChangeLayer(int32_t delta) {
  layer = std::clamp(layer + delta, 0, kMaxLayer);
  UpdateHelp();
}

bool TableTransientBrush::OnRightClick(const math::Vec2& point) {
  if (!board_) return false;
  // No Hide is needed here, since this preview is the brush's own sprite and not one of the
  // board's decals.
  backdrop::TransientDecal* decal = board_->HitTestTransient(point + board_->offset);
  if (!decal) return false;
  board_->RemoveTransient(decal);
  return true;
}

}  // namespace tabletop
