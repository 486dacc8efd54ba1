/*
 * Lets a developer edit a running well with mouse and keys. EditableWell hands input, ticks and
 * drawing to its editor while one is open; WellEditor turns them into log entries, hooks for the
 * derived editor and calls on the one current brush. A DecalBrush keeps its preview as a real
 * decoration on the well, while a BlockBrush owns a loose block and draws it itself, so the two
 * place and discard differently. The editor owns the brush, and a brush reaches the well through
 * the editor, so a brush has to be deleted while both still exist.
 */
#include "puzzle/well_editor.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/input_keyboard.h"
#include "gfx/dd_man.h"
#include "puzzle/well_block.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"

namespace well {

namespace {

// These match the Windows virtual-key codes, in which a letter key has the value of its capital
// letter.
constexpr int32_t kCtrl = 17;
constexpr int32_t kPageUp = 33;
constexpr int32_t kPageDown = 34;
constexpr int32_t kLeft = 37;
constexpr int32_t kUp = 38;
constexpr int32_t kRight = 39;
constexpr int32_t kDown = 40;
constexpr int32_t kKeyB = 'B';
constexpr int32_t kKeyD = 'D';
constexpr int32_t kKeyK = 'K';
constexpr int32_t kKeyX = 'X';
constexpr int32_t kF7 = 118;
constexpr int32_t kF8 = 119;
constexpr int32_t kF9 = 120;
constexpr int32_t kComma = 188;
constexpr int32_t kPeriod = 190;
constexpr uint32_t kCrossColour = 0x80FFFFFFu;
// Without a default font the texts still step down the screen.
constexpr float kFallbackLineHeight = 0.025f;

bool CtrlHeld() {
  input::Keyboard& keys = input::Keyboard::Instance();
  return keys.IsKeyDown(kCtrl);
}

float DebugLineHeight() {
  Font* font = FontManager::Instance().GetDefault() ? static_cast<Font*>(FontManager::Instance().GetDefault()) : nullptr;
  const float h = font ? font->GetLineHeight() : 0.0f;
  return h > 0.0f ? h : kFallbackLineHeight;
}

}  // namespace

const char* const WellEditor::kDefaultHelp =
    "F7  - Load\nF8  - Save\nF9  - Exit\nB   - Background\nD   - Decorations\nK   - Blocks\nX   - Clear Brush\n.,  "
    "- Layer Up/Down\n/   - Toggle Brush Mode";

// ---------------------------------------------------------------- the mix-in

EditableWell::~EditableWell() { delete editor; }

// An empty name leaves the picture loaded before in place.
void EditableWell::SetEditorBackground(const std::string& image) {
  if (!image.empty()) editorBackground.LoadImage(image);
}

void EditableWell::OnMouseHeld(int32_t button, const math::Vec2& position) {
  if (editor) editor->OnMouseHeld(button, position);
}
void EditableWell::OnMouseUp(int32_t button, const math::Vec2& position) {
  if (editor) editor->OnMouseUp(button, position);
}
void EditableWell::OnMouseWheel(int32_t delta, const math::Vec2& position) {
  if (editor) editor->OnMouseWheel(delta, position);
}
void EditableWell::OnMouseDown(int32_t button, const math::Vec2& position) {
  if (editor) editor->OnMouseDown(button, position);
}
void EditableWell::OnMouseMove(const math::Vec2& position) {
  if (editor) editor->OnMouseMove(position);
}

// SetEditing gets true when no editor exists and false when one does. The toggle key itself is not
// passed on to the editor.
void EditableWell::OnKey(int32_t key) {
  if (key == kToggleKey) SetEditing(editor == nullptr);
  else if (editor) editor->OnKey(key);
}

void EditableWell::TickEditor(float dt) {
  if (editor) editor->Tick(dt);
}
void EditableWell::RenderEditor() {
  if (editor) editor->Render();
}
void EditableWell::RenderEditorBackground() {
  if (editorBackground.HasImage()) editorBackground.Draw();
}

// ---------------------------------------------------------------- decoration brush

DecalBrush::DecalBrush(WellEditor* owner, const std::string& image, const math::Vec2& at, int32_t layer)
    : WellBrush(owner), layer_(std::max(layer, 0)) {
  name = image;
  position = at;
  // Reads name and position, so both have to be set first.
  MakePreview();
}

// The base destructor could not do this: by then the derived part is gone and Discard is pure. So
// each brush calls its own.
DecalBrush::~DecalBrush() { Discard(); }

// Leaves preview null when there is no well or the decoration can't be made; Place then does
// nothing, and the next Show tries again. Layer and rotation come from the brush, so a new preview
// looks like the one just placed or hidden.
void DecalBrush::MakePreview() {
  if (!editor || !editor->edited) return;
  preview = editor->edited->CreateDecoration(name);
  if (!preview) return;
  preview->layer = layer_;
  Turn();
  preview->SetPixelPos(position);
}

// The pointer is cleared even when there is no well to remove the preview from, so a second call
// does nothing.
void DecalBrush::Discard() {
  if (preview && editor && editor->edited) editor->edited->RemoveDecoration(preview);
  preview = nullptr;
}

void DecalBrush::Move(const math::Vec2& p) {
  // Centres the preview on the pointer: at (0.5, 0.5) with a size of (0.2, 0.1) the position
  // becomes (0.4, 0.45).
  position = preview ? p - preview->GetSize() * 0.5f : p;
  if (preview) preview->SetPixelPos(position);
}

void DecalBrush::Place() {
  if (!preview) return;
  preview->SetPixelPos(preview->GetPixelPos());
  Turn();
  // The placed one stays on the well.
  preview = nullptr;
  // The preview was on the well already, so placing it means letting go of the pointer. The brush
  // then needs a fresh preview, or the next Place would find none.
  MakePreview();
}

// One quarter step a call, whatever the size of delta, wrapping within 0 to 3: up from 3 gives 0,
// down from 0 gives 3. A delta of 0 counts as down.
void DecalBrush::Rotate(int32_t delta) {
  if (delta > 0) rotation = rotation >= 3 ? 0 : rotation + 1;
  else rotation = rotation <= 0 ? 3 : rotation - 1;
  Turn();
}

void DecalBrush::Turn() {
  if (!preview) return;
  preview->rotation = rotation;
  preview->sprite.orientation = static_cast<uint32_t>(rotation);
}

void DecalBrush::SetLayer(int32_t layer) {
  layer_ = std::max(layer, 0);
  if (preview) preview->layer = layer_;
}

void DecalBrush::Show() {
  if (!preview) MakePreview();
}

// Takes the preview off the well, so that Erase, which hides the brush first, finds what lies
// under the pointer and not the preview.
void DecalBrush::Hide() { Discard(); }

// ---------------------------------------------------------------- block brush

BlockBrush::BlockBrush(WellEditor* owner, const std::string& kindName, const math::Vec2& at) : WellBrush(owner) {
  name = kindName;
  position = at;
  if (editor && editor->edited) preview = editor->edited->CreateBrushBlock(name);
}

BlockBrush::~BlockBrush() { Discard(); }

// The preview is not on the well, so deleting it is enough. Place must hand over or replace the
// pointer before this can run again.
void BlockBrush::Discard() {
  delete preview;
  preview = nullptr;
}

void BlockBrush::Tick(float dt) {
  if (preview) preview->Update(dt);
}

void BlockBrush::Render() {
  if (preview) preview->Render();
}

void BlockBrush::Move(const math::Vec2& p) {
  position = p;
  BaseWell* board = editor ? editor->GetWell() : nullptr;
  if (!board || !preview) return;
  const Cell cell = board->PixelToCell(p);
  int32_t w = 1, h = 1;
  preview->GetSize(w, h);
  // A block reaching past the grid's edge is drawn where it would fit.
  if (cell.column + w > board->columns)
    position.x -= static_cast<float>(cell.column + w - board->columns) * board->cellSize.x;
  if (cell.row + h > board->rows) position.y -= static_cast<float>(cell.row + h - board->rows) * board->cellSize.y;
  preview->SetPixelPos(position - board->cellSize * 0.5f);
}

void BlockBrush::Place() {
  BaseWell* board = editor ? editor->GetWell() : nullptr;
  if (!board || !preview) return;
  // The cell the preview is drawn over: it sits half a cell up and left of
  // the pointer.
  const Cell cell = board->PixelToCell(preview->GetPixelPos() + board->cellSize * 0.5f);
  int32_t w = 1, h = 1;
  preview->GetSize(w, h);
  std::vector<BaseBlock*> covered;
  // The last column and row are inclusive, hence the - 1: a 2 by 2 block at (4, 5) covers columns
  // 4 to 5 and rows 5 to 6. What lies there is removed before the new block goes in.
  board->CollectBlocksInRect(cell.column, cell.row, cell.column + w - 1, cell.row + h - 1, covered);
  for (BaseBlock* block : covered) board->RemoveBlock(block, true);
  board->PutBlock(preview, cell.column, cell.row);
  // The placed block now belongs to the well, so the pointer is overwritten, not deleted. If no
  // new block can be made, the brush stays without a preview and later calls to Place do nothing.
  preview = editor->edited->CreateBrushBlock(name);
  if (preview) Move(position);
}

// ---------------------------------------------------------------- editor

WellEditor::WellEditor(EditableWell* well) : edited(well) {}

WellEditor::~WellEditor() { DropBrush(); }

void WellEditor::DropBrush() {
  delete brush;
  brush = nullptr;
}

// An inactive brush is neither ticked nor drawn here, but it still follows the pointer and can be
// placed.
void WellEditor::Tick(float dt) {
  if (brush && brush->active) brush->Tick(dt);
}

void WellEditor::Render() {
  if (brush && brush->active) brush->Render();
  RenderHelp();
  RenderLog();
  RenderFileName();
  RenderCross();
}

// Overwrites the oldest entry once the ring is full. A text must not contain a line break, because
// RenderLog splits the joined log by lines.
void WellEditor::Log(const std::string& text) {
  messages[static_cast<size_t>(nextMessage)] = text;
  nextMessage = (nextMessage + 1) % kLogSize;
}

std::string WellEditor::LogText() const {
  std::string text;
  for (int32_t i = 1; i < kLogSize; ++i) {
    // With nextMessage at 3 this reads 4 to 9, then 0 to 2, the newest last. Slot 3, which the
    // next Log overwrites, is left out.
    const std::string& entry = messages[static_cast<size_t>((nextMessage + i) % kLogSize)];
    text += entry.empty() ? "." : entry;
    text += "\n";
  }
  char prompt[96];
  std::snprintf(prompt, sizeof prompt, "> \n[ Brush Layer: %d ] [ Brush Mode: %s ]", brushLayer,
                paintMode ? "paint" : "single");
  return text + prompt;
}

std::string WellEditor::FileNameText() const {
  std::string file = edited ? edited->GetFileName() : std::string();
  return "CURRENT FILE: " + (file.empty() ? std::string("none") : file);
}

// The pointer is remembered even without a brush, so that one selected later starts where the
// mouse last was.
void WellEditor::MoveBrush(const math::Vec2& position) {
  pointer_ = position;
  if (brush) brush->Move(position);
}

// Answers true once for each cell entered and records it, so a caller must act on a true answer. A
// press in (4, 2) followed by a drag to (5, 2) acts once in each, however many held events arrive.
bool WellEditor::EnterCell(const math::Vec2& position) {
  BaseWell* board = GetWell();
  if (!board) return false;
  const Cell cell = board->PixelToCell(position);
  if (cell.column == lastColumn && cell.row == lastRow) return false;
  lastColumn = cell.column;
  lastRow = cell.row;
  return true;
}

void WellEditor::Erase(const math::Vec2& position, bool logged) {
  BaseWell* board = GetWell();
  if (brush) brush->Hide();
  // The derived editor is asked twice: first with false, to take the click before blocks and
  // decorations, and then with true if neither was found. A block wins over a decoration at the
  // same place.
  if (!OnEraseMiss(position, false) && board) {
    if (BaseBlock* block = board->GetBlockAtPos(position)) {
      board->RemoveBlock(block, true);
      if (logged) Log("Delete block");
    } else if (BaseDecoration* decoration = edited->FindDecorationAt(position)) {
      edited->RemoveDecoration(decoration);
      if (logged) Log("Delete decal");
    } else {
      OnEraseMiss(position, true);
    }
  }
  if (brush) brush->Show();
}

void WellEditor::OnMouseHeld(int32_t button, const math::Vec2& position) {
  MoveBrush(position);
  // In single mode EnterCell is not called, so the recorded cell stays the one that was pressed.
  if (!paintMode || !EnterCell(position)) return;
  if (button == kLeftButton && brush) {
    brush->Place();
    // Place has built a new preview, which is lined up with the pointer again.
    brush->Move(position);
  } else if (button == kRightButton) {
    Erase(position, false);
  }
}

void WellEditor::OnMouseUp(int32_t /*button*/, const math::Vec2& position) {
  MoveBrush(position);
  // Forgets the cell, so that a new click in the same one counts.
  lastColumn = lastRow = -1;
}

void WellEditor::OnMouseWheel(int32_t delta, const math::Vec2& position) {
  MoveBrush(position);
  if (brush) brush->Rotate(delta);
}

void WellEditor::OnMouseMove(const math::Vec2& position) { MoveBrush(position); }

// With a brush the left button stamps; without one it picks up what is under the pointer. The cell
// is recorded in both cases, so holding the button still after a pick-up does not stamp over the
// thing just copied.
void WellEditor::OnMouseDown(int32_t button, const math::Vec2& position) {
  MoveBrush(position);
  if (!EnterCell(position)) return;
  BaseWell* board = GetWell();
  if (button == kLeftButton && brush) {
    Log("Place brush");
    brush->Place();
    brush->Move(position);
  } else if (button == kLeftButton) {
    if (!OnPlaceMiss(position, false)) {
      BaseBlock* block = board ? board->GetBlockAtPos(position) : nullptr;
      BaseDecoration* decoration = block ? nullptr : edited->FindDecorationAt(position);
      if (block) {
        DropBrush();
        brush = new BlockBrush(this, block->GetKindName(), position);
        brush->Move(position);
        copyMode = 3;
        Log("Copy block");
      } else if (decoration) {
        const std::string image = decoration->imageName;
        DropBrush();
        // Only the image is copied; the layer is the editor's and the rotation starts at 0.
        brush = new DecalBrush(this, image, position, brushLayer);
        brush->Move(position);
        copyMode = 2;
        Log("Copy brush");
      } else if (!OnPlaceMiss(position, true)) {
        // Nothing was hit and the derived editor declined too, so AfterLeftClick is skipped.
        return;
      }
    }
    AfterLeftClick();
  } else if (button == kRightButton) {
    Erase(position, true);
  }
}

void WellEditor::OnKey(int32_t key) {
  const bool ctrl = CtrlHeld();
  switch (key) {
    case kCtrl:
      if (brush) brush->OnCtrl();
      break;
    case kPageUp:
      if (ctrl) {
        Log("Load Prev level");
        LoadNeighbour(false);
      }
      break;
    case kPageDown:
      if (ctrl) {
        Log("Load Next level");
        LoadNeighbour(true);
      }
      break;
    case kLeft: if (brush) brush->OnHorizontal(-1); break;
    case kRight: if (brush) brush->OnHorizontal(1); break;
    case kUp: if (brush) brush->OnVertical(1); break;
    case kDown: if (brush) brush->OnVertical(-1); break;
    case kSlashKey:
    case kSlashKeyAlt:
      paintMode = !paintMode;
      // The cell under the pointer counts as new in the other mode.
      lastColumn = lastRow = -1;
      break;
    case kKeyB:
      Log("Edit background");
      EditBackground();
      break;
    case kKeyD:
      Log("Edit decals");
      EditDecals();
      break;
    case kKeyK:
      Log("Edit blocks");
      EditBlocks();
      break;
    case kKeyX:
      // Ctrl decides between wiping the level and only dropping the brush.
      if (ctrl) {
        Log("Clear all");
        ClearAll();
      } else if (brush) {
        Log("Clear brush");
        DropBrush();
      }
      break;
    case kF7:
      Log("Load level");
      LoadLevel();
      break;
    case kF8:
      Log("Save level");
      Save(ctrl);
      break;
    case kF9:
      Log("Exit Editor");
      Exit();
      break;
    case kComma:
      // Stops at 0, the same floor DecalBrush applies; there is no upper limit.
      brushLayer = std::max(brushLayer - 1, 0);
      if (brush) brush->SetLayer(brushLayer);
      break;
    case kPeriod:
      ++brushLayer;
      if (brush) brush->SetLayer(brushLayer);
      break;
    default: break;
  }
}

void WellEditor::SelectDecalBrush(const std::string& image, const std::string& kind) {
  Log("Decal selected");
  DropBrush();
  brush = new DecalBrush(this, image, pointer_, brushLayer);
  // The constructor does not line the preview up with the pointer; this does.
  brush->Move(pointer_);
  if (!kind.empty()) {
    Log("Add decal to type: [" + kind + "]");
    lastDecalKind = kind;
    brush->kind = kind;
  } else {
    // An empty kind reuses the last one given: after "a", a selection with "" is still attached to
    // "a". Blocks and decorations remember theirs separately.
    brush->kind = lastDecalKind;
  }
}

void WellEditor::SelectBlockBrush(const std::string& kindName, const std::string& kind) {
  Log("Block selected");
  DropBrush();
  brush = new BlockBrush(this, kindName, pointer_);
  brush->Move(pointer_);
  if (!kind.empty()) {
    Log("Add block to type: [" + kind + "]");
    lastBlockKind = kind;
    brush->kind = kind;
  } else {
    brush->kind = lastBlockKind;
  }
}

void WellEditor::RenderHelp() {
  std::string text = helpText.empty() ? kDefaultHelp : helpText;
  if (!extraHelp.empty()) text += "\n" + extraHelp;
  // Passed through "%s", so a percent sign in the text is printed and not read as a format.
  FontManager::Printf(helpPosition, "%s", text.c_str());
}

// Relies on LogText ending exactly kLogSize - 1 entries with a line break; change the two
// together.
void WellEditor::RenderLog() {
  const float h = DebugLineHeight();
  const std::string text = LogText();
  math::Vec2 at = logPosition;
  size_t start = 0;
  // One entry a line; the prompt keeps its own line break.
  for (int32_t i = 0; i < kLogSize - 1; ++i) {
    const size_t end = text.find('\n', start);
    FontManager::Printf(at, "%s", text.substr(start, end - start).c_str());
    at.y += h;
    start = end + 1;
  }
  FontManager::Printf(at, "%s", text.substr(start).c_str());
}

void WellEditor::RenderFileName() {
  const float h = DebugLineHeight();
  // Two lines above the bottom edge: with a line height of 0.025 the text starts at (0.025, 0.95).
  FontManager::Printf({h, 1.0f - 2.0f * h}, "%s", FileNameText().c_str());
}

void WellEditor::RenderCross() {
  dd::DdMan& dd = dd::DdMan::Instance();
  dd.AddBox2D({0.5f - 0.0003125f, 0.0f}, {0.5f + 0.0003125f, 1.0f}, kCrossColour, true);
  const float halfPixel = 0.5f / 600.0f;
  // Half of halfPixel goes to each side of the middle, so the line is 0.5 / 600 thick in all.
  dd.AddBox2D({0.0f, 0.5f - halfPixel * 0.5f}, {1.0f, 0.5f + halfPixel * 0.5f}, kCrossColour, true);
}

}  // namespace well
