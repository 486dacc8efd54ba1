/*
 * Runs the board editor's input: keys pick a brush, and with no brush active a click picks up an
 * object or opens a volume, while a right click marks an object dead. Brushes hold plain pointers
 * to elements the board owns and change them in place, so SetBoard drops the brush before it swaps
 * boards. Deletion is mostly by mark: the board's next Tick detaches and removes what died. Help
 * text is a stored string, so brushes whose text varies rebuild it after a change. The image brush
 * shares its edited state and default pictures with later brushes through function statics.
 */
#include "puzzle/puzzle_editor.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/file_list.h"
#include "core/timer.h"
#include "editor/ui_selection.h"
#include "gfx/dd_man.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_kinds.h"
#include "puzzle/puzzle_object.h"
#include "puzzle/puzzle_visual.h"
#include "puzzle/puzzle_volume.h"

namespace puzzle {

namespace {

constexpr uint32_t kYellow = 0xFFFFFF00u;
constexpr uint32_t kRed = 0xFFFF0000u;
// Half the side of the pointer's square, in virtual-screen units at view
// scale 1 (5 pixels of 800 and of 600).
constexpr float kCursorHalfX = 5.0f / 800.0f;
constexpr float kCursorHalfY = 5.0f / 600.0f;

// The cast is unchecked. It rests on the factories below being handed the editor that registered
// them, which is a PuzzleEditor.
PuzzleEditor& Owner(editor::EditorMain& e) { return static_cast<PuzzleEditor&>(e); }

editor::EditorBrush* MakeCreateObject(editor::EditorMain& e) { return new PuzCreateObjectBrush(Owner(e)); }
editor::EditorBrush* MakePath(editor::EditorMain& e) { return new PuzPathBrush(Owner(e)); }
// Starts with no volume selected, whereas a click in PuzzleEditor::OnMouseUp passes in the volume
// it hit.
editor::EditorBrush* MakeVolume(editor::EditorMain& e) { return new PuzzleVolumeBrush(Owner(e), nullptr); }
editor::EditorBrush* MakeAssign(editor::EditorMain& e) { return new PuzAssignVolumesBrush(Owner(e)); }
editor::EditorBrush* MakePivot(editor::EditorMain& e) { return new PuzSetPivotBrush(Owner(e)); }
editor::EditorBrush* MakeRotation(editor::EditorMain& e) { return new PuzSetRotationBrush(Owner(e)); }
editor::EditorBrush* MakeImage(editor::EditorMain& e) { return new PuzSetImageBrush(Owner(e)); }

float FrameDelta() { return util::Timer::Instance().GetFrameDelta(); }

math::Vec2 ScreenOf(const math::Vec2& p, const math::Vec2& offset, float scale) { return (p - offset) * scale; }

// Compares without regard to case, so "Biped" and "biped" name the same kind.
bool SameText(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// Gives an empty string for a null object or one without a visual; the image brush treats that as
// a sprite.
std::string KindOf(const PuzObjBase* object) {
  const PuzzleVisBase* visual = object ? object->GetVisual() : nullptr;
  return visual ? visual->GetKindName() : std::string();
}

}  // namespace

// ---------------------------------------------------------------- editor

PuzzleEditor::PuzzleEditor(editor::EditorMain* parent, Puzzle* board) : EditorPlugin(parent, board), board_(board) {
  SetHelpText(kHelp);
  SetDefaultExtension("lua");
  // The keys are also spelled out in kHelp, so a change here needs the same change there.
  RegisterBrush("PuzCreateObjectBrush", '1', &MakeCreateObject);
  RegisterBrush("CreatePath", '2', &MakePath);
  RegisterBrush("PuzzleVolumeBrush", '3', &MakeVolume);
  RegisterBrush("PuzAssignVolumesBrush", '4', &MakeAssign);
  RegisterBrush("PuzObjectPivot", '5', &MakePivot);
  RegisterBrush("PuzSetRotationBrush", '6', &MakeRotation);
  RegisterBrush("PuzSetImageBrush", '7', &MakeImage);
}

PuzzleEditor::~PuzzleEditor() {
  // The comparison matters because the board may have forgotten this editor already, as it does
  // before deleting one that asked to close. A hosted editor whose board died first has a null
  // board_ here.
  if (board_ && board_->editor == this) board_->ForgetEditor();
}

void PuzzleEditor::SetBoard(Puzzle* board) {
  // A brush keeps pointers into the old board's lists.
  SetBrush(nullptr);
  board_ = board;
}

// Searches from the bottom of the list, direction 1, while play uses -1 and takes the topmost.
// Where two objects overlap, the editor therefore picks the lower one.
PuzObjBase* PuzzleEditor::ObjectAt(const math::Vec2& point) const {
  return board_ ? board_->objects.HitTest(point, 1) : nullptr;
}

bool PuzzleEditor::OnMouseUp(int32_t button, const math::Vec2& point) {
  // The shell handles the release first; the board is tried only when no brush is active
  // afterwards.
  const bool taken = EditorMain::OnMouseUp(button, point);
  if (GetBrush() || button != kLeftButton || !board_) return taken;
  // Undoes the view of the last Draw. With scale 2 and offset (1, 0), screen point (4, 2) becomes
  // puzzle point (3, 1).
  const math::Vec2 p = point / board_->viewScale + board_->viewOffset;
  // Objects are tried before volumes, so an object lying inside a volume can still be picked up.
  if (PuzObjBase* object = ObjectAt(p)) {
    SetBrush(new PuzSetPosBrush(*this, object));
    return true;
  }
  if (PuzzleVolume* volume = board_->VolumeAt(p)) {
    SetBrush(new PuzzleVolumeBrush(*this, volume));
    return true;
  }
  return taken;
}

bool PuzzleEditor::OnRightClick(const math::Vec2& point) {
  if (GetBrush() || !board_) return false;
  PuzObjBase* object = ObjectAt(point / board_->viewScale + board_->viewOffset);
  if (!object) return false;
  // Only marks the object. The board's Tick removes it, after dropping it as the held one if need
  // be, so no list changes during input handling.
  object->dead = true;
  return true;
}

bool PuzzleEditor::OnKey(int32_t key) {
  if (key != kCloseKey) return false;
  // Only a request: a board that owns this editor checks for it after ticking the editor and
  // deletes it there, not inside this key handler.
  RequestClose();
  return true;
}

void PuzzleEditor::OnSplineFinished(const math::Spline2D& spline) {
  if (!board_) return;
  // The board's path list takes over the new path at Add; without a board nothing is allocated.
  PuzzlePath* path = new PuzzlePath(board_);
  path->AssignNewId();
  path->SetSpline(spline);
  board_->paths.Add(path);
}

// ---------------------------------------------------------------- object brush base

Puzzle* PuzObjectBrush::Board() const { return static_cast<PuzzleEditor*>(editor)->GetBoard(); }

PuzObjBase* PuzObjectBrush::ObjectUnderPointer() {
  return static_cast<PuzzleEditor*>(editor)->ObjectAt(GetMouseWorldPos());
}

void PuzObjectBrush::Render(const math::Vec2& viewOffset, float viewScale) {
  if (selected) selected->DrawDebug(viewOffset, viewScale);
}

// ---------------------------------------------------------------- volumes

PuzzleVolumeBrush::PuzzleVolumeBrush(PuzzleEditor& owner, PuzzleVolume* volume)
    : EditorBrush(&owner), selected(volume), board_(owner.GetBoard()) {
  helpText = kHelp;
}

void PuzzleVolumeBrush::OnPress() {
  // The new volume is selected before the drag begins, so the box drawn by this same drag goes
  // into it on release.
  if (editor::IsCtrlDown() && board_) {
    PuzzleVolume* volume = new PuzzleVolume(board_);
    volume->AssignNewId();
    board_->volumes.Add(volume);
    selected = volume;
  }
  dragStart = GetMouseWorldPos();
  dragging = true;
}

void PuzzleVolumeBrush::OnRelease() {
  const math::Vec2 p = GetMouseWorldPos();
  // Both axes must exceed kMinDrag. A drag from (0.20, 0.30) to (0.35, 0.305) spans only 0.005 in
  // y, so it counts as a click and selects the volume under the release point. A click on empty
  // ground keeps the current selection.
  if (selected && std::fabs(dragStart.x - p.x) > kMinDrag && std::fabs(dragStart.y - p.y) > kMinDrag) {
    selected->AddBox(dragStart, p);
  } else if (board_) {
    if (PuzzleVolume* under = board_->VolumeAt(p)) selected = under;
  }
  dragging = false;
}

bool PuzzleVolumeBrush::OnRightClick(const math::Vec2& /*pointer*/) {
  if (selected) {
    // The volume dies with its last box and its objects let go of it.
    if (const PuzzleBox* box = selected->BoxAt(GetMouseWorldPos())) selected->RemoveBox(box);
  }
  // Cleared whether or not a box was hit, since the volume may have just died and the board would
  // delete it under this pointer.
  selected = nullptr;
  return true;
}

// Ctrl is read at each step, so the same arrow switches between moving and resizing as the key
// goes down or up.
void PuzzleVolumeBrush::Step(const math::Vec2& delta) {
  if (!selected) return;
  if (editor::IsCtrlDown()) selected->Move(delta);
  else selected->Grow(delta);
}

// Steps are a fixed distance, not scaled by frame time: a step of 3 gives 0.0003 in puzzle space.
void PuzzleVolumeBrush::OnUpDown(int32_t step) { Step({0.0f, static_cast<float>(step) * kArrowStep}); }
void PuzzleVolumeBrush::OnLeftRight(int32_t step) { Step({static_cast<float>(step) * kArrowStep, 0.0f}); }

void PuzzleVolumeBrush::Render(const math::Vec2& o, float s) {
  dd::DdMan& dd = dd::DdMan::Instance();
  if (board_) board_->volumes.DrawDebugAll(o, s);
  if (selected)
    dd.AddBox2D(ScreenOf({selected->bounds[0], selected->bounds[1]}, o, s),
                ScreenOf({selected->bounds[2], selected->bounds[3]}, o, s), kYellow);
  const math::Vec2 p = GetMouseWorldPos();
  if (dragging) dd.AddBox2D(ScreenOf(dragStart, o, s), ScreenOf(p, o, s), kRed);
  const math::Vec2 c = ScreenOf(p, o, s);
  // The square scales with the view and so covers a constant area of puzzle space: at scale 2 its
  // half width is 0.0125 instead of 0.00625.
  const math::Vec2 half{kCursorHalfX * s, kCursorHalfY * s};
  dd.AddBox2D(c - half, c + half, kRed);
}

// ---------------------------------------------------------------- moving

PuzSetPosBrush::PuzSetPosBrush(PuzzleEditor& owner, PuzObjBase* object) : PuzObjectBrush(owner, object) {
  helpText = kHelp;
}

void PuzSetPosBrush::Tick(float /*dt*/) {
  // The brush is created on a mouse release, so the object follows the pointer with the button up
  // until the next release ends the move.
  if (selected) selected->SetPosition(GetMouseWorldPos());
}

void PuzSetPosBrush::OnRelease() {
  // Only kinds that use a path attach, and only when one passes near the pointer; otherwise the
  // object stays where it was last put.
  if (selected && selected->UsesPath() && Board()) {
    const math::Vec2 p = GetMouseWorldPos();
    if (PuzzlePath* path = Board()->PathAt(p)) selected->AttachToPath(path, p);
  }
  finished = true;
}

void PuzSetPosBrush::Render(const math::Vec2& o, float s) {
  if (!selected) return;
  selected->DrawDebug(o, s);
  if (selected->UsesPath() && Board()) Board()->paths.DrawDebugAll(o, s);
}

// ---------------------------------------------------------------- assigning volumes

PuzAssignVolumesBrush::PuzAssignVolumesBrush(PuzzleEditor& owner) : PuzObjectBrush(owner) { RefreshHelp(); }

// Must follow each change of selected, or the help would describe the other step.
void PuzAssignVolumesBrush::RefreshHelp() { helpText = selected ? kAssignHelp : kSelectHelp; }

void PuzAssignVolumesBrush::OnRelease() {
  // The first click only selects and returns, so it cannot also assign a volume lying under the
  // object.
  if (!selected) {
    selected = ObjectUnderPointer();
    RefreshHelp();
    return;
  }
  // Ctrl passes true, which marks the volume as a correct one rather than an optional one.
  if (PuzzleVolume* volume = Board() ? Board()->VolumeAt(GetMouseWorldPos()) : nullptr)
    selected->AssignVolume(volume, editor::IsCtrlDown());
}

bool PuzAssignVolumesBrush::OnRightClick(const math::Vec2& /*pointer*/) {
  if (selected && Board())
    if (PuzzleVolume* volume = Board()->VolumeAt(GetMouseWorldPos())) selected->UnassignVolume(volume);
  return true;
}

void PuzAssignVolumesBrush::Render(const math::Vec2& o, float s) {
  // Whether the object takes volumes is tested here, not when it is clicked. An unsuitable pick
  // lasts until the next draw, when the brush goes back to its selecting step.
  if (selected && !selected->AcceptsVolumes()) {
    selected = nullptr;
    RefreshHelp();
  }
  if (selected) selected->DrawDebug(o, s);
  if (Board()) Board()->volumes.DrawDebugAll(o, s);
  if (selected) selected->DrawVolumeLinks(o, s);
}

// ---------------------------------------------------------------- pivots

PuzSetPivotBrush::PuzSetPivotBrush(PuzzleEditor& owner) : PuzObjectBrush(owner) { helpText = kHelp; }

void PuzSetPivotBrush::OnRelease() {
  PuzObjBase* hit = ObjectUnderPointer();
  // A click on empty ground or on an object without a pivot keeps the earlier selection.
  if (hit && hit->UsesPivot()) selected = hit;
}

void PuzSetPivotBrush::OnUpDown(int32_t step) {
  // The change follows frame time, so a held key moves at an even rate: step 1 with a frame delta
  // of 0.05 adds 0.02. The clamp stops 0.99 at 1.
  if (selected) selected->Pivot.y = std::clamp(selected->Pivot.y + static_cast<float>(step) * FrameDelta() * 0.4f, 0.0f, 1.0f);
}

void PuzSetPivotBrush::OnLeftRight(int32_t step) {
  if (selected) selected->Pivot.x = std::clamp(selected->Pivot.x + static_cast<float>(step) * FrameDelta() * 0.4f, 0.0f, 1.0f);
}

void PuzSetPivotBrush::OnCtrl() {
  if (selected) selected->Pivot = selected->Pos;
}

// ---------------------------------------------------------------- rotations

PuzSetRotationBrush::PuzSetRotationBrush(PuzzleEditor& owner) : PuzObjectBrush(owner) { RefreshHelp(); }

void PuzSetRotationBrush::RefreshHelp() {
  if (!selected || !selected->GetVisual()) {
    helpText = kSelectHelp;
    return;
  }
  char line[160];
  helpText = "Position/Rotation\n";
  helpText += "Note that bipeds can't be rotated, and that only pivot joints have a target rotation\n";
  // Shown cut to a whole number, the same way the pivot's rotations are stored: 47.8 reads as 47.
  std::snprintf(line, sizeof line, "Left/Right to change rotation : %i\n", static_cast<int>(angleValue));
  helpText += line;
  if (isPivot) {
    helpText += "CTRL : Toggle between Initial and Target rotation :  ";
    helpText += editingInitial ? "initial" : "destination";
    helpText += "\n";
    std::snprintf(line, sizeof line, "UP/DOWN: Setup snap to nearest degree : %i\n", static_cast<int>(snapValue));
    helpText += line;
  }
}

// Needs a selected object; the callers check. Current and target are set together so the object
// shows the angle with no turn left between them.
void PuzSetRotationBrush::ApplyAngle() {
  selected->rotation.current = selected->rotation.target = angleValue;
}

void PuzSetRotationBrush::OnRelease() {
  if (PuzObjBase* hit = ObjectUnderPointer()) selected = hit;
  if (selected && selected->GetVisual()) {
    // The casts to PuzObjPivot throughout this brush rest on this flag.
    isPivot = SameText(selected->GetTypeName(), "pivot");
    if (isPivot) {
      auto* pivot = static_cast<PuzObjPivot*>(selected);
      snapValue = pivot->SnapAngle;
      angleValue = editingInitial ? pivot->InitialRotation : pivot->TargetRotation;
      ApplyAngle();
    }
    // Bipeds are dropped because they can't be rotated; the help then returns to its selecting
    // text.
    if (SameText(KindOf(selected), "biped")) selected = nullptr;
    else editingInitial = true;
  }
  RefreshHelp();
}

void PuzSetRotationBrush::OnCtrl() {
  if (selected && isPivot) {
    auto* pivot = static_cast<PuzObjPivot*>(selected);
    editingInitial = !editingInitial;
    // Loads the rotation just switched to, so the next arrow step continues from that value and
    // not from the other one.
    angleValue = editingInitial ? pivot->InitialRotation : pivot->TargetRotation;
    ApplyAngle();
  } else {
    editingInitial = true;
  }
  RefreshHelp();
}

void PuzSetRotationBrush::OnUpDown(int32_t step) {
  if (selected && isPivot) {
    snapValue = std::clamp(snapValue - static_cast<float>(step) * FrameDelta() * 10.0f, 0.0f, 180.0f);
    // snapValue keeps its fraction and only the stored angle is cut. If the fraction were lost,
    // rising by 0.5 a frame from 30 would stay at 30 for good. A positive step lowers the value.
    static_cast<PuzObjPivot*>(selected)->SnapAngle = static_cast<float>(static_cast<int>(snapValue));
  }
  RefreshHelp();
}

void PuzSetRotationBrush::OnLeftRight(int32_t step) {
  if (selected) {
    angleValue += static_cast<float>(step) * FrameDelta() * 10.0f;
    // Wraps once, enough for steps below a full turn: 359.8 plus 0.5 becomes 0.3, and 0.2 minus
    // 0.5 becomes 359.7, stored as 359. Exactly 360 is left as it is.
    if (angleValue < 0.0f) angleValue += 360.0f;
    else if (angleValue > 360.0f) angleValue -= 360.0f;
    ApplyAngle();
    if (isPivot) {
      auto* pivot = static_cast<PuzObjPivot*>(selected);
      const float whole = static_cast<float>(static_cast<int>(angleValue));
      (editingInitial ? pivot->InitialRotation : pivot->TargetRotation) = whole;
    }
  }
  RefreshHelp();
}

// ---------------------------------------------------------------- pictures

int32_t& PuzSetImageBrush::EditedState() {
  static int32_t state = 0;
  return state;
}

// Names other than biped and item, the empty one included, get the sprite picture.
std::string& PuzSetImageBrush::RememberedImage(const std::string& kind) {
  static std::string sprite = "default_puzzle_image";
  static std::string biped = "dog_active_idle";
  static std::string item = "default_item";
  if (SameText(kind, "biped")) return biped;
  if (SameText(kind, "item")) return item;
  return sprite;
}

PuzSetImageBrush::PuzSetImageBrush(PuzzleEditor& owner) : PuzObjectBrush(owner) { RefreshHelp(); }

void PuzSetImageBrush::RefreshHelp() {
  const PuzzleVisBase* visual = selected ? selected->GetVisual() : nullptr;
  if (!visual) {
    helpText = "Select an Object using the LMB. \n";
    return;
  }
  helpText = "Updating image:\n";
  helpText += "CTRL : Toggle between Biped Animation and Sprite  : " + visual->GetKindName() + "\n";
  helpText += std::string("SHIFT : Toggle which animation you're currently setting: ") +
              PuzzleVisBase::GetStateName(EditedState()) + "\n";
  helpText += "Enter to set Image/Animation\n\n";
  for (int32_t i = 0; i < kStates; ++i)
    helpText += std::string(PuzzleVisBase::GetStateName(i)) + " : " + visual->GetImageName(i) + "\n";
}

void PuzSetImageBrush::OnRelease() {
  if (PuzObjBase* hit = ObjectUnderPointer()) selected = hit;
  RefreshHelp();
  // Puts the object in the edited state, so the picture being changed is the one on view.
  if (selected) selected->SetState(EditedState());
}

void PuzSetImageBrush::OnShift() {
  int32_t& state = EditedState();
  // Runs from 0 to 5 and back to 0, keeping the index inside the kStates images the help lists.
  state = state >= kStates - 1 ? 0 : state + 1;
  if (selected) selected->SetState(state);
  RefreshHelp();
}

void PuzSetImageBrush::OnCtrl() {
  if (!selected) return;
  const std::string kind = KindOf(selected);
  std::string next;
  // Cycles sprite, biped, item and back to sprite; an object without a visual counts as a sprite
  // and becomes a biped.
  if (kind.empty() || SameText(kind, "sprite")) next = "biped";
  else if (SameText(kind, "biped")) next = "item";
  else next = "sprite";
  selected->SetVisual(next);
  // Comes after SetVisual so the picture goes to the new kind. Only state 0 is filled.
  selected->SetVisualImage(0, RememberedImage(next));
  RefreshHelp();
}

void PuzSetImageBrush::OnEnter() {
  if (!selected) return;
  const std::string kind = KindOf(selected);
  // The kind decides which picker opens; a kind outside these three opens none. The choice comes
  // back later through OnPicked.
  if (kind.empty() || SameText(kind, "sprite")) {
    editor::UISpriteSet* picker = editor->OpenSpriteSelect(this, "Sprite");
    if (!picker) return;
    picker->LoadSprites("sprites/sprites.lua", true);
    for (const char* file : {"img/sprites.lua", "ui_img/sprites.lua", "decals/sprites.lua", "swap/sprites.lua",
                             "puzzle/sprites.lua"})
      picker->LoadSprites(file, false);
  } else if (SameText(kind, "biped")) {
    editor::TextSelect* picker = editor->OpenTextSelect(this, "Bipeds");
    if (!picker) return;
    std::vector<std::string> names;
    for (const char* pattern : {"bganim/*.sbp", "anim/*.sbp"}) {
      util::FileList list;
      list.Scan(pattern);
      for (int32_t i = 0; i < list.GetCount(); ++i)
        if (!list.IsFolder(i)) names.push_back(list.GetTitle(i));
    }
    picker->SetEntries(names, false);
  } else if (SameText(kind, "item")) {
    editor::UISpriteSet* picker = editor->OpenSpriteSelect(this, "Items");
    if (!picker) return;
    picker->LoadSprites("puzzle/sprites.lua", true);
    picker->LoadSprites("swap/sprites.lua", false);
    picker->LoadSprites("ui_img/sprites.lua", false);
  }
}

void PuzSetImageBrush::OnPicked(const std::string& name) {
  // The state is read when the pick arrives, not when the picker opened, so a Shift in between
  // changes which picture is set.
  if (selected) selected->SetVisualImage(EditedState(), name);
}

// ---------------------------------------------------------------- creating objects

PuzCreateObjectBrush::PuzCreateObjectBrush(PuzzleEditor& owner) : PuzObjectBrush(owner) {
  // No object exists until a kind is picked; if the picker can't open, the brush has nothing to
  // place.
  if (editor::TextSelect* picker = owner.OpenTextSelect(this, kPickerTitle)) {
    std::vector<std::string> kinds;
    PuzzleObjFactory::Instance().ListKinds(kinds);
    picker->SetEntries(kinds, false);
  }
}

void PuzCreateObjectBrush::OnPicked(const std::string& kind) {
  Puzzle* board = Board();
  if (!board) return;
  PuzObjBase* object = PuzzleObjFactory::Instance().Create(kind, board);
  // A kind the factory can't create leaves the board as it was.
  if (!object) return;
  object->SetPosition(GetMouseWorldPos());
  object->SetVisual("sprite");
  object->SetVisualImage(0, PuzSetImageBrush::RememberedImage("sprite"));
  object->AssignNewId();
  // The board owns the object from here on; selected merely points at it.
  board->objects.Add(object);
  selected = object;
}

void PuzCreateObjectBrush::Render(const math::Vec2& /*viewOffset*/, float /*viewScale*/) {
  // Placement happens while drawing: this override draws nothing itself and keeps the new object
  // at the pointer each frame.
  if (selected) selected->SetPosition(GetMouseWorldPos());
}

void PuzCreateObjectBrush::OnRelease() {
  // A release before a kind is picked must not finish the brush.
  if (!selected) return;
  if (PuzObjBase* hit = ObjectUnderPointer()) selected = hit;
  if (selected->UsesPath() && Board()) {
    const math::Vec2 p = GetMouseWorldPos();
    if (PuzzlePath* path = Board()->PathAt(p)) selected->AttachToPath(path, p);
  }
  finished = true;
}

// ---------------------------------------------------------------- paths

void PuzPathBrush::Render(const math::Vec2& viewOffset, float viewScale) {
  SplineBrush::Render(viewOffset, viewScale);
  if (board_) board_->paths.DrawDebugAll(viewOffset, viewScale);
}

bool PuzPathBrush::OnRightClick(const math::Vec2& pointer) {
  if (board_)
    if (PuzzlePath* path = board_->PathAt(GetMouseWorldPos())) {
      // The path is only marked. On its next Tick the board tells its objects to let go of it and
      // then removes it. With no path near the pointer, the click goes to the spline being drawn.
      path->MarkDead();
      return true;
    }
  return SplineBrush::OnRightClick(pointer);
}

}  // namespace puzzle
