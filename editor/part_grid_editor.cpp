/*
 * Edits a set of particle grids in place: the editor holds the set by reference and keeps one of
 * its grids as current. One brush draws, drags and deletes that grid's lines and tunes its
 * duration and delay, the other sets its head image. The brushes hold no grid themselves; they ask
 * their shell for the current one at each event and do nothing to it when there is none. Keys
 * change the selection and settings at once, while Tick carries the selection marks and the spawn
 * rate into the set. The current index and grid pointer describe the same grid, so they have to
 * change together.
 */
#include "editor/part_grid_editor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/game_script.h"
#include "app/input_mouse.h"
#include "core/math_util.h"
#include "core/screen_metrics.h"
#include "core/timer.h"
#include "editor/ui_selection.h"
#include "gfx/dd_man.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "vfx/vfx_part_grid.h"

namespace vfx {

namespace {

constexpr const char* kSprites = "effects/sprites.lua";

float FrameTime() { return util::Timer::Instance().GetFrameDelta(); }
// Pick radius of ten pixels, expressed as a fraction of the screen height.
float Reach() { return 10.0f * util::ScreenMetrics::Instance().inverseHeight; }

editor::EditorBrush* MakeLines(editor::EditorMain& owner) { return new VFXPartGridBrush(&owner); }

// Null when the brush has no editor or sits in another kind of shell, so callers test the result
// before use.
VFXPartGridEditor* GridEditorOf(const editor::EditorBrush& brush) {
  return dynamic_cast<VFXPartGridEditor*>(brush.editor);
}

// Direction does not matter: a line from A to B equals one from B to A.
bool SameLine(const PartGridLine& line, const math::Vec2& a, const math::Vec2& b) {
  return (line.from == a && line.to == b) || (line.from == b && line.to == a);
}

}  // namespace

// ---------------------------------------------------------------- editor

VFXPartGridEditor::VFXPartGridEditor(VFXGridSet& set) : SceneShell(&set), set_(set) {
  SetHelpText(kHelp);
  EditorMain::RegisterBrush("NewGrid", '1', &MakeLines);
  EditorMain::RegisterBrush("SetSprite", '2', &VFXPartGridSpriteBrush::Create);
  SetLevelName("Part Grid");
  SetInitialFolder("effects");
  // An empty set gets a grid first, so that index 0 exists for the selection below.
  if (set_.GetGridCount() == 0) set_.AddGrid();
  group_ = set_.GetGrid(0);
}

VFXPartGridEditor::~VFXPartGridEditor() {
  // The flag is tested first because the editor can be destroyed after the UI manager during
  // shutdown.
  if (ui::UIManagerAlive) ui::UIManager::Instance().SetInputEnabled(true);
  background_.Release();
  // The set outlives the editor, so the continuous rate and the selection are withdrawn from it
  // here.
  set_.spawnContinuous = -1;
  set_.SelectGrid(nullptr);
}

void VFXPartGridEditor::Install() { SetGridEditorMaker(&VFXPartGridEditor::Open); }

std::unique_ptr<background::SceneEditor> VFXPartGridEditor::Open(VFXGridSet& set) {
  return std::make_unique<VFXPartGridEditor>(set);
}

// Loading can replace the grids, which would leave the old pointer dangling; the selection
// restarts at the first grid.
void VFXPartGridEditor::OnLoaded() {
  group_ = set_.GetGrid(0);
  index_ = 0;
}

// Dropping the brush keeps a line begun on the previous grid from being finished on the new one.
void VFXPartGridEditor::Select(int32_t index) {
  index_ = index;
  group_ = set_.GetGrid(index_);
  SetBrush(nullptr);
}

// Keeps the last folder and the file name, with forward slashes: "C:\data\effects\fire.p2d"
// becomes "effects/fire.p2d", and a bare "fire.p2d" stays as it is. Paths under four characters
// give an empty name, which the caller takes as no choice.
std::string VFXPartGridEditor::SystemName(const std::string& path) {
  if (path.size() < 4) return "";
  std::string clean = path;
  std::replace(clean.begin(), clean.end(), '\\', '/');
  const size_t slash = clean.find_last_of('/');
  if (slash == std::string::npos) return clean;
  const std::string file = clean.substr(slash + 1);
  const std::string dir = clean.substr(0, slash);
  const size_t up = dir.find_last_of('/');
  return (up == std::string::npos ? dir : dir.substr(up + 1)) + "/" + file;
}

void VFXPartGridEditor::Tick(float dt) {
  EditorMain::Tick(dt);
  // Marks are rewritten each tick, so code that changes the current grid need not clear the old
  // mark.
  for (int32_t i = 0; i < set_.GetGridCount(); ++i) set_.GetGrid(i)->selected = set_.GetGrid(i) == group_;
  if (continuous_) {
    FontManager::Printf({0.5f, 0.0f}, "Continuous Mode : %i / sec", static_cast<int>(rate_));
    set_.spawnContinuous = static_cast<int32_t>(rate_);
  } else {
    set_.spawnContinuous = -1;
  }
}

void VFXPartGridEditor::Render(const math::Vec2& view, float scale) {
  // Drawn first so that the editor's own drawing and the grid lines lie on top.
  if (background_.HasImage()) background_.Draw();
  EditorMain::Render(view, scale);
  if (IsOverlayShown()) set_.DrawDebug(view, scale);
}

bool VFXPartGridEditor::OnKeyDown(int32_t key) {
  // The base shell sees the key first; its answer is returned only for keys not handled below.
  const bool handled = EditorMain::OnKeyDown(key);
  const int32_t count = set_.GetGridCount();
  if (count == 0) return handled;
  switch (key) {
    case editor::keys::kDelete:
      // The last grid cannot be deleted. Select must follow the removal at once, as the current
      // pointer refers to the removed grid: deleting index 2 selects 1, deleting index 0 selects
      // the new 0.
      if (count >= 2) {
        set_.RemoveGrid(index_);
        Select(std::max(index_ - 1, 0));
      }
      return true;
    case '0':
      set_.AddGrid();
      Select(set_.GetGridCount() - 1);
      return true;
    case '8':
      if (group_)
        for (int32_t i = 0; i < count; ++i)
          if (VFXPartGrid* other = set_.GetGrid(i); other != group_) other->CopySettings(*group_);
      return true;
    case '9':
      if (group_) {
        const std::string name = SystemName(::LoadFileDialog("p2d", "Select Particle system", "effects"));
        if (!name.empty()) group_->SetParticles(name);
      }
      return true;
    case kC:
      continuous_ = !continuous_;
      set_.Restart();
      return true;
    case kR:
      set_.Restart();
      return true;
    case kL:
      set_.looping = !set_.looping;
      return true;
    case kNumpadPlus:
      // Both directions wrap: with three grids, plus goes from 2 to 0 and minus from 0 to 2.
      Select((index_ + 1) % count);
      return true;
    case kNumpadMinus:
      Select(index_ > 0 ? index_ - 1 : count - 1);
      return true;
    case kF8: {
      const std::string path = ::LoadFileDialog("JPG", "Select BG", "");
      if (path.size() > 3) background_.Load(path, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
      return true;
    }
    default:
      return handled;
  }
}

void VFXPartGridEditor::StepRate(int32_t direction, float dt) {
  if (!continuous_ || set_.GetGridCount() == 0) return;
  // Changes by ten per second of holding the key. The rate stays a float because a single frame
  // adds a fraction, such as 0.16 at 16 ms; Tick truncates it for the set. The lower bound of -1
  // equals the value that stands for continuous mode being off.
  rate_ = std::clamp(rate_ + static_cast<float>(direction) * 10.0f * dt, -1.0f, kMaxRate);
}

bool VFXPartGridEditor::OnKeyRepeat(int32_t key) {
  const bool handled = EditorMain::OnKeyRepeat(key);
  if (key == editor::keys::kUp) StepRate(1, FrameTime());
  if (key == editor::keys::kDown) StepRate(-1, FrameTime());
  return handled;
}

// ---------------------------------------------------------------- lines

VFXPartGridBrush::VFXPartGridBrush(editor::EditorMain* owner) : EditorBrush(owner) { helpText = kPartGridBrushHelp; }

void VFXPartGridBrush::Render(const math::Vec2& viewOffset, float viewScale) {
  if (!editor) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const math::Vec2 p = editor->GetMousePosition();
  // Width and height are scaled separately so the cursor box is square in pixels on a wide screen.
  const math::Vec2 half{5.0f * m.inverseWidth * viewScale, 5.0f * m.inverseHeight * viewScale};
  dd::DdMan& dd = dd::DdMan::Instance();
  dd.AddBox2D(p - half, p + half, kCursorColour);
  // The start is a world point and needs the view transform; the mouse position is used as it is.
  if (!noStart) dd.AddLine2D((start - viewOffset) * viewScale, p, 0xFFFF0000u);
}

void VFXPartGridBrush::OnPress() {
  VFXPartGridEditor* owner = GridEditorOf(*this);
  if (owner && owner->GetGroup() && editor::IsShiftDown()) dragging = true;
}

void VFXPartGridBrush::OnDrag(const math::Vec2& /*delta*/) {
  VFXPartGridEditor* owner = GridEditorOf(*this);
  if (!dragging || !owner || !owner->GetGroup()) return;
  const math::Vec2 pointer = input::Mouse::Instance().GetPosition(0);
  const math::Vec2 target = owner->GetMousePosition();
  // All lines with an end in reach move together, so joined corners stay joined. The else moves at
  // most one end per line, which keeps a short line from collapsing into a point.
  for (PartGridLine& line : owner->GetGroup()->lines) {
    if ((line.from - pointer).Length() <= Reach())
      line.from = target;
    else if ((line.to - pointer).Length() <= Reach())
      line.to = target;
  }
  // Lengths derive from the end points, so each edit of the lines has to be followed by this call.
  owner->GetGroup()->RecomputeLengths();
}

void VFXPartGridBrush::OnRelease() {
  // The release that ends a drag must not also place a point.
  if (dragging) {
    dragging = false;
    return;
  }
  const math::Vec2 pointer = GetMouseWorldPos();
  if (noStart) {
    start = pointer;
    noStart = false;
    return;
  }
  VFXPartGridEditor* owner = GridEditorOf(*this);
  VFXPartGrid* group = owner ? owner->GetGroup() : nullptr;
  if (!group) return;
  // Checked only in chained mode, where the path may run back over itself. Clicking A, B, C, B
  // stores A-B and B-C; the last click adds nothing, yet the start still moves on to B.
  const bool duplicate =
      chained && std::any_of(group->lines.begin(), group->lines.end(),
                             [&](const PartGridLine& line) { return SameLine(line, start, pointer); });
  if (!duplicate) {
    PartGridLine line;
    line.from = start;
    line.to = pointer;
    group->lines.push_back(line);
    group->RecomputeLengths();
  }
  if (chained)
    start = pointer;
  else
    noStart = true;
}

bool VFXPartGridBrush::OnRightClick(const math::Vec2& /*pointer*/) {
  VFXPartGridEditor* owner = GridEditorOf(*this);
  VFXPartGrid* group = owner ? owner->GetGroup() : nullptr;
  if (!group) return false;
  // Deleting comes first; only a click that hits no line drops the pending start point.
  if (group->DeleteLinesNear(GetMouseWorldPos())) {
    group->RecomputeLengths();
    return true;
  }
  noStart = true;
  return false;
}

void VFXPartGridBrush::OnCtrl() {
  // The pending start is dropped too, so no line spans the change of mode.
  chained = !chained;
  noStart = true;
}

void VFXPartGridBrush::OnUpDown(int32_t direction) {
  VFXPartGridEditor* owner = GridEditorOf(*this);
  VFXPartGrid* group = owner ? owner->GetGroup() : nullptr;
  if (!group) return;
  // A positive direction shortens the duration: from 2.0 with a 0.02 s frame, one step gives 1.8.
  // Setting the remaining time as well makes the new value count at once.
  const float value =
      std::clamp(group->duration.start - static_cast<float>(direction) * FrameTime() * 10.0f, 0.5f, 20.0f);
  group->duration.start = group->duration.remaining = value;
}

void VFXPartGridBrush::OnWheel(int32_t steps) {
  VFXPartGridEditor* owner = GridEditorOf(*this);
  VFXPartGrid* group = owner ? owner->GetGroup() : nullptr;
  if (!group) return;
  // Here positive steps raise the value, and zero is allowed, unlike for the duration.
  const float value = std::clamp(group->delay.start + static_cast<float>(steps) * FrameTime() * 10.0f, 0.0f, 20.0f);
  group->delay.start = group->delay.remaining = value;
}

// ---------------------------------------------------------------- sprite

editor::EditorBrush* VFXPartGridSpriteBrush::Create(editor::EditorMain& owner) {
  auto* brush = new VFXPartGridSpriteBrush(&owner);
  // Without a picker the brush is still returned, just with nothing to pick from.
  if (editor::UISpriteSet* picker = owner.OpenSpriteSelect(brush, "Sprites")) {
    picker->LoadSprites(kSprites, true);
    picker->Show(true);
  }
  return brush;
}

void VFXPartGridSpriteBrush::OnPicked(const std::string& pickedName) {
  VFXPartGridEditor* owner = GridEditorOf(*this);
  if (owner && owner->GetGroup()) owner->GetGroup()->SetHeadImage(pickedName);
  // Set even when there is no grid to change, so a pick always ends the brush.
  finished = true;
}

bool VFXPartGridSpriteBrush::OnRightClick(const math::Vec2& /*pointer*/) {
  VFXPartGridEditor* owner = GridEditorOf(*this);
  if (owner && owner->GetGroup()) owner->GetGroup()->SetHeadImage("");
  // The call is a toggle, so visibility is tested first; otherwise it would open a hidden picker.
  if (editor && editor->GetPicker() && editor->IsPickerVisible()) editor->TogglePicker();
  finished = true;
  return true;
}

}  // namespace vfx
