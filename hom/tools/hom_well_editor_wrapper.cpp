/*
 * Connects a well minigame's editor shell to the editor that the board itself creates. Open
 * switches the board to editing and borrows its editor, events then reach the shell's base class
 * first and the board's editor second, and OnClose gives the pointer up before switching editing
 * off.
 */
#include "hom/tools/hom_well_editor_wrapper.h"

#include "hom/minigame/well/hom_minigame_well.h"
#include "puzzle/well_editor.h"

namespace hom {

HOMWellEditorWrapper::HOMWellEditorWrapper(HOMMinigameWell* game) : HOMMinigameEditorBase(game), game_(game) {
  // The well editor prints its own help; the shell's would tell of dialogs
  // this wrapper does not open.
  SetHelpShown(false);
}

HOMWellEditorWrapper::~HOMWellEditorWrapper() = default;

HOMWell* HOMWellEditorWrapper::Board() const { return game_ ? game_->GetWell() : nullptr; }

void HOMWellEditorWrapper::Open() {
  HOMMinigameEditorBase::Open();
  if (HOMWell* board = Board()) {
    board->SetEditing(true);
    // The editor is asked for only after the switch is on, because turning it on is what makes the
    // board open one.
    inner_ = board->GetEditor();
  }
  if (!inner_) RequestClose();
}

void HOMWellEditorWrapper::OnClose() {
  HOMMinigameEditorBase::OnClose();
  // Cleared first, since the board deletes its editor and the pointer would otherwise dangle.
  inner_ = nullptr;
  if (HOMWell* board = Board()) board->SetEditing(false);
}

void HOMWellEditorWrapper::Tick(float dt) {
  HOMMinigameEditorBase::Tick(dt);
  // Passing() is tested after the base call here and in the handlers below, so a close requested
  // by the base takes effect at once.
  if (Passing()) inner_->Tick(dt);
}

void HOMWellEditorWrapper::Render(const math::Vec2& view, float scale) {
  HOMMinigameEditorBase::Render(view, scale);
  if (Passing()) inner_->Render();
}

bool HOMWellEditorWrapper::OnKeyDown(int32_t key) {
  if (IsJustOpened()) return false;
  if (key == kCloseKey && !IsCloseRequested()) {
    RequestClose();
    return true;
  }
  if (IsCloseRequested()) return false;
  // The base sees the key before the board's editor does, which lets the shell's own editor key
  // close the wrapper.
  const bool taken = HOMMinigameEditorBase::OnKeyDown(key);
  if (!Passing()) return taken;
  inner_->OnKey(key);
  return true;
}

void HOMWellEditorWrapper::OnMouseMove(const math::Vec2& from, const math::Vec2& to) {
  HOMMinigameEditorBase::OnMouseMove(from, to);
  // The board's editor is given only the new position.
  if (Passing()) inner_->OnMouseMove(to);
}

bool HOMWellEditorWrapper::OnMouseRepeat(int32_t button, const math::Vec2& point) {
  const bool taken = HOMMinigameEditorBase::OnMouseRepeat(button, point);
  if (!Passing()) return taken;
  inner_->OnMouseHeld(button, point);
  return true;
}

bool HOMWellEditorWrapper::OnMouseDown(int32_t button, const math::Vec2& point) {
  const bool taken = HOMMinigameEditorBase::OnMouseDown(button, point);
  if (!Passing()) return taken;
  inner_->OnMouseDown(button, point);
  return true;
}

bool HOMWellEditorWrapper::OnMouseUp(int32_t button, const math::Vec2& point) {
  const bool taken = HOMMinigameEditorBase::OnMouseUp(button, point);
  if (!Passing()) return taken;
  inner_->OnMouseUp(button, point);
  return true;
}

bool HOMWellEditorWrapper::OnMouseWheel(int32_t delta) {
  const bool taken = HOMMinigameEditorBase::OnMouseWheel(delta);
  if (!Passing()) return taken;
  // A wheel event carries no point, so the current mouse position is supplied.
  inner_->OnMouseWheel(delta, GetMousePosition());
  return true;
}

}  // namespace hom
