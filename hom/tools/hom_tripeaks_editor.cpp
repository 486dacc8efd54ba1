/*
 * Lets a developer edit a tri-peaks board in two layers. The table's own editor lays cards and
 * saves or loads the board file, while the wrapper opened by the minigame borrows that editor
 * through a raw pointer and passes input on to it. The pointer is taken in Attach and dropped in
 * OnClose, and Passing() guards the mouse calls in between.
 */
#include "hom/tools/hom_tripeaks_editor.h"

#include <string>

#include "app/file_dialog_path.h"
#include "app/game_script.h"
#include "hom/minigame/tabletop/hom_minigame_tripeaks.h"
#include "hom/minigame/tabletop/hom_tripeaks.h"

namespace hom {

namespace {

constexpr int32_t kTripeaksKeyC = 'C';
constexpr int32_t kTripeaksKeyF9 = 120;
constexpr int32_t kTripeaksKeyF10 = 121;
// Every part of the board file.
constexpr uint32_t kEveryPart = ~0u;

}  // namespace

// ---------------------------------------------------------------- editor

HOMTripeaksEditor::HOMTripeaksEditor(HOMTripeaksTable* table) : TableEditor(table), table_(table) {
  SetHelpText(kHelp);
  SetInitialFolder(kFolder);
  SetDefaultExtension("lua");
}

HOMTripeaksEditor::~HOMTripeaksEditor() = default;

bool HOMTripeaksEditor::OnKeyDown(int32_t key) {
  switch (key) {
    case kTripeaksKeyC:
      SelectTileBrush(kCardKind, 0);
      // The cast covers both a missing brush and one of another type. Setting the pointer here
      // gives the new brush a position before the mouse next moves.
      if (auto* brush = dynamic_cast<tabletop::TableEditorBrush*>(GetBrush())) brush->SetPointer(GetMousePosition());
      return true;
    case kTripeaksKeyF9: {
      const std::string path = ::SaveFileDialog("lua", "", kFolder);
      // A path under four characters, such as an empty one, counts as no file chosen; the key is
      // still reported as handled.
      if (path.size() < 4 || !table_) return true;
      // The folder has to exist before the file is written, so nothing is saved when it cannot be
      // made.
      if (app::MakeFolderOf(path)) table_->SaveFile(path, kEveryPart);
      return true;
    }
    case kTripeaksKeyF10: {
      const std::string path = ::LoadFileDialog("lua", "", kFolder);
      if (path.size() >= 4 && table_) table_->Load(path, kEveryPart);
      return true;
    }
    default: return TableEditor::OnKeyDown(key);
  }
}

// ---------------------------------------------------------------- wrapper

HOMTripeaksEditWrapper::HOMTripeaksEditWrapper(HOMMinigameTripeaks* game) : HOMMinigameEditorBase(game), game_(game) {
  SetHelpText(kHelp);
}

HOMTripeaksEditWrapper::~HOMTripeaksEditWrapper() = default;

HOMTripeaksTable* HOMTripeaksEditWrapper::Table() const { return game_ ? game_->Table() : nullptr; }

void HOMTripeaksEditWrapper::Attach() {
  // Cleared first, so that an attach that finds no table leaves null behind and Passing() turns
  // false.
  inner_ = nullptr;
  HOMTripeaksTable* table = Table();
  if (!table) return;
  table->OpenTableEditor(false);
  // Read only after OpenTableEditor, which is asked to provide the editor; the table keeps
  // ownership.
  inner_ = table->editor;
}

void HOMTripeaksEditWrapper::Open() {
  HOMMinigameEditorBase::Open();
  Attach();
  if (!inner_) RequestClose();
}

void HOMTripeaksEditWrapper::OnClose() {
  HOMMinigameEditorBase::OnClose();
  // The borrowed pointer goes before the table closes its editor, so it never points at a closed
  // one.
  inner_ = nullptr;
  if (HOMTripeaksTable* table = Table()) table->CloseTableEditor();
}

bool HOMTripeaksEditWrapper::OnKeyDown(int32_t key) {
  if (IsJustOpened()) return false;
  if (key == kCloseKey && !IsCloseRequested()) {
    RequestClose();
    return true;
  }
  if (IsCloseRequested() || !inner_) return false;
  // The keys are all the table editor's: the policy's editor key does not
  // close this one.
  inner_->OnKeyDown(key);
  // A load may replace the table's editor, so the pointer is fetched again before the next event
  // uses it.
  if (key == kTripeaksKeyF10) Attach();
  return true;
}

void HOMTripeaksEditWrapper::OnMouseMove(const math::Vec2& from, const math::Vec2& to) {
  HOMMinigameEditorBase::OnMouseMove(from, to);
  if (Passing()) inner_->OnMouseMove(from, to);
}

bool HOMTripeaksEditWrapper::OnMouseRepeat(int32_t button, const math::Vec2& point) {
  const bool taken = HOMMinigameEditorBase::OnMouseRepeat(button, point);
  // Asked after the base call, so that a close requested there already keeps the event from the
  // table's editor.
  if (!Passing()) return taken;
  inner_->OnMouseRepeat(button, point);
  return true;
}

bool HOMTripeaksEditWrapper::OnMouseDown(int32_t button, const math::Vec2& point) {
  const bool taken = HOMMinigameEditorBase::OnMouseDown(button, point);
  if (!Passing()) return taken;
  inner_->OnMouseDown(button, point);
  return true;
}

bool HOMTripeaksEditWrapper::OnMouseUp(int32_t button, const math::Vec2& point) {
  const bool taken = HOMMinigameEditorBase::OnMouseUp(button, point);
  if (!Passing()) return taken;
  inner_->OnMouseUp(button, point);
  return true;
}

bool HOMTripeaksEditWrapper::OnMouseWheel(int32_t delta) {
  const bool taken = HOMMinigameEditorBase::OnMouseWheel(delta);
  if (!Passing()) return taken;
  inner_->OnMouseWheel(delta);
  return true;
}

}  // namespace hom
