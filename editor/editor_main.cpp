/*
 * Runs the in-game editor shell around one edited object: it passes input, ticks and drawing to an
 * optional plug-in, the current brush and a picker, in an order that lets an earlier one consume
 * what it handles. A plug-in is itself driven as an editor, through the same key and mouse calls.
 * Tick drops a finished brush and may take a snapshot after it. Snapshots are numbered files:
 * snapshotIndex_ is the current slot and snapshotCount_ bounds redo, and undo, redo and the
 * autosave offer all work through these two numbers.
 */
#include "editor/editor_main.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/file_dialog_path.h"
#include "app/game_application.h"
#include "app/game_script.h"
#include "app/window_handler.h"
#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/timer.h"
#include "editor/ui_selection.h"
#include "gfx/dd_man.h"
#include "res/game_rms.h"
#include "res/vfs.h"
#include "ui/fonts/font_manager.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"

namespace editor {

namespace {

std::string gSnapshotFolderOverride;

float ScreenW() { return static_cast<float>(util::ScreenMetrics::Instance().width); }
float ScreenH() { return static_cast<float>(util::ScreenMetrics::Instance().height); }

bool WindowIsExtreme() {
  const WindowHandler* handler = GameApp::Instance() ? WindowHandler::Current() : nullptr;
  return handler && handler->IsWindowWide();
}

}  // namespace

// ---------------------------------------------------------------- life

EditorMain::EditorMain(GameBase* target)
    : target_(target), pixelStep_(10.0f / ScreenW(), 10.0f / ScreenH()), frameShown_(WindowIsExtreme()) {
  SaveSnapshot();
  // Without a UI manager there is no text focus to clear (and none is made).
  if (ui::UIManagerAlive) ui::UIManager::Instance().SetTextFocus(nullptr);
}

EditorMain::~EditorMain() {
  plugin_.reset();
  brush_.reset();
  picker_.reset();
  GameApp* app = GameApp::Instance();
  if (!app || !app->IsShuttingDown()) ui::SpriteSet::Instance().ReleaseUnused(false);
}

// ---------------------------------------------------------------- brushes

void EditorMain::SetBrush(EditorBrush* brush) {
  repeatPresses_ = false;
  brush_.reset(brush);
  // The old brush is deleted by now, so the picker is pointed at the new one, or at none.
  if (picker_) picker_->SetOwner(brush);
  if (KeyRepeatInterval() > 0.0f) keyRepeat_.remaining = -1.0f;
  ResetAutosaveTimer();
}

// Names are compared without case, so "Move" is refused once "move" exists, and the first
// registration stays.
bool EditorMain::RegisterBrush(const std::string& name, int32_t hotKey, BrushCreator creator) {
  if (HasBrush(name)) return false;
  brushes_.push_back({name, hotKey, creator});
  return true;
}

bool EditorMain::HasBrush(const std::string& name) const {
  for (const CreateBrushData& entry : brushes_)
    if (strcasecmp(entry.name.c_str(), name.c_str()) == 0) return true;
  return false;
}

// The first entry with this key wins, and entries without a creator are skipped. The caller owns
// the result; null means no entry or a creator that made nothing.
EditorBrush* EditorMain::CreateBrushForKey(int32_t key) {
  for (const CreateBrushData& entry : brushes_) {
    if (!entry.creator || entry.hotKey != key) continue;
    EditorBrush* made = entry.creator(*this);
    if (made) made->name = entry.name;
    return made;
  }
  return nullptr;
}

// ---------------------------------------------------------------- plug-ins

EditorPluginFactory& EditorPluginFactory::Instance() {
  static EditorPluginFactory factory;
  return factory;
}

bool EditorPluginFactory::Register(const std::string& name, Creator creator) {
  if (Find(name)) return false;
  records_.push_back({name, creator});
  return true;
}

EditorPluginFactory::Creator EditorPluginFactory::Find(const std::string& name) const {
  for (const Record& r : records_)
    if (strcasecmp(r.name.c_str(), name.c_str()) == 0) return r.creator;
  return nullptr;
}

void EditorPluginFactory::Remove(const std::string& name) {
  for (auto it = records_.begin(); it != records_.end(); ++it)
    if (strcasecmp(it->name.c_str(), name.c_str()) == 0) {
      records_.erase(it);
      return;
    }
}

// An unknown name still closes the open plug-in, as SetPlugin gets null. The returned pointer is
// owned by plugin_ and ends with the next close.
EditorPlugin* EditorMain::OpenPlugin(const std::string& name) {
  EditorPluginFactory::Creator creator = EditorPluginFactory::Instance().Find(name);
  SetPlugin(creator ? creator(*this, target_) : nullptr);
  return plugin_.get();
}

void EditorMain::SetPlugin(EditorPlugin* plugin) {
  ClosePlugin(true);
  plugin_.reset(plugin);
  if (plugin_) {
    plugin_->OnOpen();
    plugin_->ResetKeyRepeat();
  }
}

// Closing takes two steps unless forced: the first call only asks, and the plug-in stays until
// Tick sees the request or another call comes. OnClose runs while plugin_ still owns the plug-in.
void EditorMain::ClosePlugin(bool force) {
  if (!plugin_) return;
  if (force || plugin_->IsCloseRequested()) {
    plugin_->OnClose();
    plugin_.reset();
    return;
  }
  plugin_->RequestClose();
}

// ---------------------------------------------------------------- pickers

UISpriteSet* EditorMain::OpenSpriteSelect(EditorBrush* brush, const std::string& title) {
  // Destroys the old picker before the new one is built; reset alone would build first and destroy
  // after, leaving two alive for a moment. The caller gets a borrowed pointer.
  DeletePicker();
  auto* picker = new UISpriteSet(brush, title);
  picker_.reset(picker);
  picker->Show(true);
  return picker;
}

TextSelect* EditorMain::OpenTextSelect(EditorBrush* brush, const std::string& title) {
  DeletePicker();
  auto* picker = new TextSelect(brush, title);
  picker_.reset(picker);
  picker->Show(true);
  return picker;
}

void EditorMain::DeletePicker() { picker_.reset(); }

void EditorMain::TogglePicker() {
  if (!picker_ || !picker_->GetPanel()) return;
  ui::UIWidget* panel = picker_->GetPanel();
  const bool shown = !panel->IsVisible();
  panel->SetVisible(shown);
  ui::UIManager::Instance().SetInputEnabled(shown ? true : picker_->GetRememberedInput());
}

bool EditorMain::PickerPanelVisible() const {
  return picker_ && picker_->GetPanel() && picker_->GetPanel()->IsVisible();
}

bool EditorMain::IsPickerVisible() const { return PickerPanelVisible(); }

bool EditorMain::DrawsOwnMarks() const {
  return !(picker_ && picker_->IsShown()) && !PickerPanelVisible() && !::IsFileDialogOpen();
}

void EditorMain::DropPickerAndBrush() {
  picker_.reset();
  brush_.reset();
}

// ---------------------------------------------------------------- snapshots

void EditorMain::SetSnapshotFolderOverride(const std::string& folder) { gSnapshotFolderOverride = folder; }

// The override comes first, then a subfolder of the save folder, then the bare relative name when
// no save folder is known. The slash is added only when missing, so "save" and "save/" give the
// same path.
std::string EditorMain::SnapshotFolder() {
  if (!gSnapshotFolderOverride.empty()) return gSnapshotFolderOverride;
  const GameRMS* store = GameRMS::Instance();
  if (store && !store->GetSaveFolder().empty()) {
    std::string folder = store->GetSaveFolder();
    if (folder.back() != '/') folder += '/';
    return folder + kSnapshotFolder;
  }
  return kSnapshotFolder;
}

std::string EditorMain::SnapshotPath() const {
  char name[300];
  std::snprintf(name, sizeof name, "%s_%03i", levelName_.c_str(), snapshotIndex_);
  return SnapshotFolder() + "/" + name;
}

void EditorMain::SaveSnapshot() {
  if (target_) {
    std::error_code error;
    const std::string folder = SnapshotFolder();
    std::filesystem::create_directories(folder, error);
    // Undo reads the slots back through the data files, which read nothing
    // outside the game folder unless told.
    if (!folder.empty() && folder[0] == '/') vfs::FileSystem::AllowReadsUnder(folder);
    target_->Save(SnapshotPath());
  }
  // After writing slot n both numbers are n + 1, so a save made after an undo ends the redo range
  // there: at index 1 of 3 the new slot is 1 and the count becomes 2.
  snapshotCount_ = snapshotIndex_ = snapshotIndex_ + 1;
}

void EditorMain::SetLevelName(const std::string& name) {
  if (name == levelName_) return;
  levelName_ = name;
  // Slot names contain the level name, so the numbering starts again and the object is written as
  // slot 0 under the new name.
  snapshotIndex_ = snapshotCount_ = 0;
  SaveSnapshot();
}

void EditorMain::Undo() {
  // With slots 0 and 1 written the index is 2: Undo loads slot 1, then slot 0, then does nothing.
  if (snapshotIndex_ <= 0) return;
  --snapshotIndex_;
  // Loaders append: the object is emptied first or undo doubles it.
  if (target_) {
    target_->Clear();
    target_->Load(SnapshotPath());
  }
}

void EditorMain::Redo() {
  if (snapshotIndex_ >= snapshotCount_ - 1) return;
  ++snapshotIndex_;
  if (target_) {
    target_->Clear();
    target_->Load(SnapshotPath());
  }
}

// ---------------------------------------------------------------- autosave

void EditorMain::Open() {
  ResetAutosaveTimer();
  OfferAutosave();
}

void EditorMain::SetAutosaveInterval(float seconds) {
  autosaveInterval_ = seconds > 0.0f ? seconds : 0.0f;
  ResetAutosaveTimer();
}

void EditorMain::ResetAutosaveTimer() {
  if (autosaveInterval_ > 0.0f) autosaveRemaining_ = autosaveInterval_;
}

// The level name without a slot number, so each write replaces the last one and OfferAutosave
// finds it under a known path.
std::string EditorMain::AutosavePath() const { return SnapshotFolder() + "/" + levelName_; }

void EditorMain::WriteAutosave() {
  if (!target_) return;
  std::error_code error;
  std::filesystem::create_directories(SnapshotFolder(), error);
  target_->Save(AutosavePath());
}

// Puts a left-over autosave one step ahead of the opened object without loading it. With index 1
// the object is saved as slot 1, the autosave is copied to slot 2 and the count becomes 3, so Redo
// loads 2 and Undo returns to 1.
bool EditorMain::OfferAutosave() {
  const std::string from = AutosavePath();
  std::error_code error;
  if (!target_ || !std::filesystem::is_regular_file(from, error)) return false;
  // The object as it opened goes in the free slot, so an undo after the
  // redo comes back to it.
  target_->Save(SnapshotPath());
  const int32_t slot = snapshotIndex_;
  ++snapshotIndex_;
  const std::string to = SnapshotPath();
  snapshotIndex_ = slot;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
  if (error) {
    LOG(MSG_WARNING) << "Editor: the autosave \"" << from << "\" could not be offered back: " << error.message();
    return false;
  }
  const std::string folder = SnapshotFolder();
  if (!folder.empty() && folder[0] == '/') vfs::FileSystem::AllowReadsUnder(folder);
  snapshotCount_ = slot + 2;
  LOG(MSG_COMMENT) << "Editor: the last run of \"" << levelName_ << "\" ended unsaved; redo brings its autosave back";
  return true;
}

// ---------------------------------------------------------------- dialogs

void EditorMain::SaveDialog() {
  if (plugin_ && plugin_->HandlesSaveLoad()) {
    plugin_->SaveDialog();
    return;
  }
  // A path of three characters or fewer counts as no choice. The tests below run left to right, so
  // no folder is made for a path that CanSave refuses.
  const std::string path = ::SaveFileDialog(defaultExtension_, "Save level File", initialFolder_);
  // The dialog may name a folder that is not there yet: a file saved into
  // it would otherwise be lost without a word.
  if (path.size() <= 3 || !CanSave(path) || !app::MakeFolderOf(path)) return;
  if (target_) target_->Save(path);
  std::error_code error;
  // Removing the autosave keeps OfferAutosave from bringing it up at the next opening; a missing
  // file is no error here.
  std::filesystem::remove(AutosavePath(), error);
  OnSaved();
}

void EditorMain::LoadDialog() {
  if (plugin_ && plugin_->HandlesSaveLoad()) {
    plugin_->LoadDialog();
    return;
  }
  const std::string path = ::LoadFileDialog(defaultExtension_, "Load level File", initialFolder_);
  if (path.size() <= 3 || !CanLoad(path)) return;
  if (target_) {
    target_->Clear();
    target_->Load(path);
  }
  OnLoaded();
  // The old slots belong to what was just replaced: with both numbers at 0, Undo and Redo return
  // at once until a slot is written.
  snapshotIndex_ = snapshotCount_ = 0;
}

// ---------------------------------------------------------------- queries

bool EditorMain::IsOverlayShown() const {
  if (picker_) return false;
  if (plugin_) return plugin_->IsOverlayShown() && !plugin_->HidesParentRender();
  return overlay_;
}

void EditorMain::SnapMouse() {
  if (!snapping_) return;
  // Adds the view offset, snaps to the grid around the snap origin and takes the offset off again.
  // With a step of 0.01 and origin and offset 0, 0.037 becomes 0.03. trunc rounds toward the
  // origin from both sides, so -0.037 becomes -0.03. A zero step would divide by zero and leaves
  // the value alone.
  const auto axis = [](float p, float o, float s, float d) {
    if (d == 0.0f) return p;
    return s + d * std::trunc((p + o - s) / d) - o;
  };
  mousePosition_.x = axis(mousePosition_.x, viewOffset_.x, snapOrigin_.x, pixelStep_.x);
  mousePosition_.y = axis(mousePosition_.y, viewOffset_.y, snapOrigin_.y, pixelStep_.y);
}

// ---------------------------------------------------------------- frame

void EditorMain::Tick(float dt) {
  if (KeyRepeatInterval() > 0.0f) keyRepeat_.Tick(dt);
  // Stands before the plug-in part, which can return early, so autosaves go on while a plug-in
  // pauses its parent.
  if (autosaveInterval_ > 0.0f) {
    autosaveRemaining_ -= dt;
    if (autosaveRemaining_ <= 0.0f) {
      WriteAutosave();
      autosaveRemaining_ = autosaveInterval_;
    }
  }
  if (plugin_) {
    plugin_->Tick(dt);
    if (plugin_->IsCloseRequested()) {
      ClosePlugin(true);
      return;
    }
    if (plugin_->PausesParent()) return;
  }
  if (brush_) {
    brush_->Tick(dt);
    // brush_ is tested again because its Tick may have dropped it. The finished brush goes before
    // the snapshot and OnBrushFinished, so a brush set in that hook is kept.
    if (brush_ && brush_->IsFinished()) {
      SetBrush(nullptr);
      if (snapshotAfterBrush_) SaveSnapshot();
      OnBrushFinished();
    }
  }
  if (picker_) {
    picker_->Tick(dt);
    if (picker_ && (!picker_->GetPanel() || !picker_->GetPanel()->IsVisible() || picker_->IsFinished()))
      picker_.reset();
  }
}

void EditorMain::Render(const math::Vec2& view, float scale) {
  if (::IsFileDialogOpen()) return;
  if (plugin_) {
    plugin_->Render(view, scale);
    if (plugin_->HidesParentRender()) return;
  }
  if (PickerPanelVisible()) return;
  // Stored before the editor and brush draw, because brushes ask the editor for the offset and
  // scale in GetViewOffset and GetMouseWorldPos.
  SetView(view, scale);
  RenderBelow(view, scale);
  if (brush_) brush_->Render(view, scale);
  if (helpShown_) {
    if (brush_) {
      // The text goes through "%s" so that a percent sign in it is printed as it is. A brush
      // without help text shows none; the editor's own is not used instead.
      if (!brush_->helpText.empty()) FontManager::Printf({0.5f, 0.1f}, "%s", brush_->helpText.c_str());
    } else {
      FontManager::Printf({0.01f, 0.1f}, "%s", helpText_.c_str());
    }
  }
  // The part of the virtual screen the window shows: a wide or tall window
  // crops the rest, and what is placed there is seen by no player.
  if (GameApp* app = GameApp::Instance(); frameShown_ && app && app->GetHandler()) {
    float left = 0.0f, top = 0.0f, right = 1.0f, bottom = 1.0f;
    app->GetHandler()->GetViewportRect(left, top, right, bottom);
    dd::DdMan::Instance().AddBox2D({left, top}, {right, bottom}, kFrameColour);
  }
  RenderAbove(view, scale);
}

// ---------------------------------------------------------------- keys

bool EditorMain::OnKeyDown(int32_t key) {
  // Keys belong to a focused text field first. After that the order is brush, plug-in, the
  // editor's own OnKey, then the fixed keys and the brush hot keys, and the first to take a key
  // ends the search.
  if (ui::UIManagerAlive && ui::UIManager::Instance().HasTextFocus()) return false;
  if (brush_ && brush_->OnKey(key)) return true;
  if (plugin_) {
    if (!plugin_->IgnoresKeys()) plugin_->OnKeyDown(key);
    if (plugin_ && plugin_->ConsumesInput()) return true;
  }
  if (OnKey(key)) return true;
  // Undo and redo are reached only with no brush active, since they empty and reload the object a
  // brush may be working on.
  if (!brush_ && IsCtrlDown()) {
    if (key == keys::kX) {
      Redo();
      return true;
    }
    if (key == keys::kZ) {
      Undo();
      return true;
    }
  }
  switch (key) {
    case keys::kEnter:
      if (brush_) brush_->OnEnter();
      return true;
    case keys::kShift:
      if (brush_) brush_->OnShift();
      return true;
    case keys::kCtrl:
      if (brush_) brush_->OnCtrl();
      return true;
    case keys::kSpace:
      DropPickerAndBrush();
      if (snapshotAfterBrush_) SaveSnapshot();
      return true;
    case keys::kD:
      overlay_ = !overlay_;
      return true;
    case keys::kG:
      if (IsCtrlDown()) frameShown_ = !frameShown_;
      else snapping_ = !snapping_;
      return true;
    case keys::kH:
      helpShown_ = !helpShown_;
      return true;
    case keys::kU: {
      ui::UIManager& ui = ui::UIManager::Instance();
      ui.SetInputEnabled(!ui.input::KeyboardListener::IsEnabled());
      return true;
    }
    case keys::kV:
      if (picker_) TogglePicker();
      return true;
    case keys::kF9:
      DropPickerAndBrush();
      SaveDialog();
      return true;
    case keys::kF10:
      DropPickerAndBrush();
      LoadDialog();
      return true;
    default: break;
  }
  if (EditorBrush* made = CreateBrushForKey(key)) {
    SetBrush(made);
    return true;
  }
  // A hot key counts as handled even when its creator returned null; the current brush then stays.
  const bool hotKey = std::any_of(brushes_.begin(), brushes_.end(),
                                  [key](const CreateBrushData& r) { return r.creator && r.hotKey == key; });
  const bool taken = brush_ && brush_->OnKey(key);
  return taken || hotKey;
}

bool EditorMain::OnKeyRepeat(int32_t key) {
  if (ui::UIManagerAlive && ui::UIManager::Instance().HasTextFocus()) return false;
  if (plugin_) {
    if (!plugin_->IgnoresKeys()) plugin_->OnKeyRepeat(key);
    if (plugin_ && plugin_->ConsumesInput()) return true;
  }
  const bool throttled = KeyRepeatInterval() > 0.0f;
  // While the wait runs, repeats are refused. Only a key handled below restarts it, so an unknown
  // key does not delay the next one.
  if (throttled && keyRepeat_.remaining >= 0.0f) return false;
  const float strengthStep = kStrengthRate * util::Timer::Instance().GetFrameDelta();
  switch (key) {
    case keys::kLeft: if (brush_) brush_->OnLeftRight(-1); break;
    case keys::kRight: if (brush_) brush_->OnLeftRight(1); break;
    case keys::kUp: if (brush_) brush_->OnUpDown(-1); break;
    case keys::kDown: if (brush_) brush_->OnUpDown(1); break;
    case keys::kPageUp: if (brush_) brush_->OnUpDown(-10); break;
    case keys::kPageDown: if (brush_) brush_->OnUpDown(10); break;
    case keys::kInsert: if (brush_) brush_->AdjustStrength(strengthStep); break;
    case keys::kDelete: if (brush_) brush_->AdjustStrength(-strengthStep); break;
    default: return false;
  }
  if (throttled) keyRepeat_.remaining = keyRepeat_.start;
  return true;
}

void EditorMain::ResetKeyRepeat() {
  const float interval = KeyRepeatInterval();
  if (interval <= 0.0f) return;
  keyRepeat_.start = keyRepeat_.remaining = interval;
  keyRepeat_.remaining = -1.0f;
}

// ---------------------------------------------------------------- mouse

bool EditorMain::OfferMouse(const std::function<void(EditorMain&)>& deliver) {
  // True means the caller must stop. A plug-in that ignores the mouse is not called but may still
  // consume the event, and plugin_ is tested again afterwards because the handler may have closed
  // it.
  if (!plugin_) return false;
  if (!plugin_->IgnoresMouse()) deliver(*plugin_);
  return plugin_ && plugin_->ConsumesInput();
}

void EditorMain::OnMouseMove(const math::Vec2& from, const math::Vec2& to) {
  mousePosition_ = to;
  SnapMouse();
  if (OfferMouse([&](EditorMain& p) { p.OnMouseMove(from, to); })) return;
  if (!brush_) return;
  brush_->OnMouseMove();
  if (IsShiftDown()) brush_->OnDrag(to - from);
}

bool EditorMain::OnMouseDown(int32_t button, const math::Vec2& point) {
  mousePosition_ = point;
  SnapMouse();
  if (OfferMouse([&](EditorMain& p) { p.OnMouseDown(button, point); })) return true;
  if (button != kLeftButton || PickerPanelVisible() || !brush_) return false;
  brush_->OnPress();
  return true;
}

bool EditorMain::OnMouseRepeat(int32_t button, const math::Vec2& point) {
  if (OfferMouse([&](EditorMain& p) { p.OnMouseRepeat(button, point); })) return true;
  // A continuous brush gets held right clicks here; if it declines, OnMouseDown does not pass that
  // button to the brush. Held left presses repeat for a continuous brush or while repeatPresses_
  // is set.
  if (brush_ && brush_->IsContinuous() && button == kRightButton && brush_->OnRightClick(point)) return true;
  if (!repeatPresses_ && !(brush_ && brush_->IsContinuous())) return false;
  return OnMouseDown(button, point);
}

bool EditorMain::OnMouseUp(int32_t button, const math::Vec2& point) {
  mousePosition_ = point;
  SnapMouse();
  if (OfferMouse([&](EditorMain& p) { p.OnMouseUp(button, point); })) return true;
  // A release over the UI is left to the UI, though a plug-in has had its offer by then.
  if (ui::UIManagerAlive && ui::UIManager::Instance().IsPointerOverUI(point, true)) return false;
  if (button == kRightButton) {
    if (brush_ && brush_->OnRightClick(mousePosition_)) return true;
    return OnRightClick(mousePosition_);
  }
  if (button != kLeftButton || PickerPanelVisible()) return false;
  if (brush_) {
    brush_->OnRelease();
    return true;
  }
  return OnLeftClick(mousePosition_);
}

bool EditorMain::OnMouseWheel(int32_t delta) {
  if (OfferMouse([&](EditorMain& p) { p.OnMouseWheel(delta); })) return true;
  if (PickerPanelVisible()) {
    picker_->Scroll(-delta);
    return true;
  }
  if (!brush_) return false;
  // One notch counts as five Left or Right steps: delta 2 gives 10.
  brush_->OnLeftRight(delta * 5);
  return true;
}

}  // namespace editor
