#pragma once
// editor::EditorMain: the shell every in-game editor is built on. It works
// on one edited object (an editor::GameBase) and turns the opener's key and
// mouse events into calls on the current brush; it offers a table of
// brushes chosen by hot key, hosts one child editor (a plug-in) and one
// picker panel, shows a help text, snaps the pointer to a 10-pixel grid,
// keeps numbered edit snapshots for undo and redo, and saves and loads the
// object through the application's file dialogs (F9 and F10).
//
// The shell is not an input listener: its opener constructs it, calls Tick
// every frame and Render after drawing the object, forwards the events in
// screen fractions, and calls OnClose before deleting it.
//
// Each shell keeps its own level name and snapshot counters: a plug-in
// writing its own object's snapshots must never make the parent's undo load
// a file of another format into the parent's object.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "anim/bg_scene_editor.h"
#include "anim/game_base.h"
#include "core/counter.h"
#include "core/spline.h"
#include "core/vec.h"
#include "editor/editor_brush.h"

namespace editor {

class EditorPlugin;
class UISelection;
class UISpriteSet;
class TextSelect;

// Virtual-key codes the shell and its brushes answer to.
namespace keys {
constexpr int32_t kEnter = 13;
constexpr int32_t kShift = 16;
constexpr int32_t kCtrl = 17;
constexpr int32_t kEscape = 27;
constexpr int32_t kSpace = 32;
constexpr int32_t kPageUp = 33;
constexpr int32_t kPageDown = 34;
constexpr int32_t kLeft = 37;
constexpr int32_t kUp = 38;
constexpr int32_t kRight = 39;
constexpr int32_t kDown = 40;
constexpr int32_t kInsert = 45;
constexpr int32_t kDelete = 46;
constexpr int32_t kD = 'D';
constexpr int32_t kG = 'G';
constexpr int32_t kH = 'H';
constexpr int32_t kU = 'U';
constexpr int32_t kV = 'V';
constexpr int32_t kX = 'X';
constexpr int32_t kZ = 'Z';
constexpr int32_t kF9 = 120;
constexpr int32_t kF10 = 121;
}  // namespace keys

class EditorMain {
 public:
  // Mouse buttons as the opener numbers them.
  static constexpr int32_t kLeftButton = 0;
  static constexpr int32_t kRightButton = 1;
  // The brush's strength moves this much a second while Insert or Delete
  // is held.
  static constexpr float kStrengthRate = 0.2f;
  static constexpr const char* kDefaultHelp =
      "Editor Help [H]:\t\t\t\t\t\t\n(F9): Save\t\t\t\t\t\t\t\t\n(F10): Load\t\t\t\t\t\t\t\n";
  // The folder the snapshots go to, inside the save folder.
  static constexpr const char* kSnapshotFolder = "autosave";
  // The visible-area frame's colour.
  static constexpr uint32_t kFrameColour = 0xC80000FFu;

  struct CreateBrushData {
    std::string name;
    int32_t hotKey = 0;
    BrushCreator creator = nullptr;
  };

  // target may be null (a shell with nothing to save: no snapshot is taken).
  explicit EditorMain(GameBase* target = nullptr);
  virtual ~EditorMain();
  EditorMain(const EditorMain&) = delete;
  EditorMain& operator=(const EditorMain&) = delete;

  // ---- the opener's events; each answers whether the editor took the event
  virtual void Tick(float dt);
  virtual void Render(const math::Vec2& view, float scale);
  virtual bool OnKeyDown(int32_t key);
  virtual bool OnKeyRepeat(int32_t key);
  // The pointer moved from the opener's previous position to its new one;
  // a drag with Shift moves the brush by the difference. Answers nothing:
  // no opener needs to know whether a move was taken.
  virtual void OnMouseMove(const math::Vec2& from, const math::Vec2& to);
  virtual bool OnMouseRepeat(int32_t button, const math::Vec2& point);
  virtual bool OnMouseDown(int32_t button, const math::Vec2& point);
  virtual bool OnMouseUp(int32_t button, const math::Vec2& point);
  virtual bool OnMouseWheel(int32_t delta);
  virtual void ResetKeyRepeat();

  // ---- hooks for derived editors
  // The editor opens over its object, and closes again (the shell calls
  // OnClose on a plug-in before deleting it; openers do the same).
  // Restarts the autosave countdown and offers back the autosave of an
  // earlier run that ended without a save.
  virtual void Open();
  virtual void OnClose() {}
  // After a finished brush was dropped.
  virtual void OnBrushFinished() {}
  virtual void SaveDialog();
  virtual void LoadDialog();
  // A spline brush handing over a spline of two nodes or more.
  virtual void OnSplineFinished(const math::Spline2D& /*spline*/) {}
  virtual bool CanSave(const std::string& /*path*/) { return true; }
  virtual bool CanLoad(const std::string& /*path*/) { return true; }
  virtual void OnSaved() {}
  virtual void OnLoaded() {}
  // A right click no brush took; true when handled.
  virtual bool OnRightClick(const math::Vec2& /*point*/) { return false; }
  // A left release while no brush is current.
  virtual bool OnLeftClick(const math::Vec2& /*point*/) { return false; }
  // The shell's own key hook, after the brush and the plug-in; true
  // consumes the key.
  virtual bool OnKey(int32_t /*key*/) { return false; }
  virtual void RenderBelow(const math::Vec2& /*view*/, float /*scale*/) {}
  virtual void RenderAbove(const math::Vec2& /*view*/, float /*scale*/) {}
  // Above 0, held keys act at most once an interval (seconds).
  virtual float KeyRepeatInterval() { return -1.0f; }

  // ---- brushes
  // Makes the brush the one in use (owned); null drops the brush in use.
  void SetBrush(EditorBrush* brush);
  EditorBrush* GetBrush() const { return brush_.get(); }
  // The first registration of a name wins; false for a name registered.
  bool RegisterBrush(const std::string& name, int32_t hotKey, BrushCreator creator);
  bool HasBrush(const std::string& name) const;
  size_t GetBrushCount() const { return brushes_.size(); }
  // The first record of the hot key that has a creator decides, even when
  // it makes none.
  EditorBrush* CreateBrushForKey(int32_t key);

  // ---- plug-ins
  EditorPlugin* OpenPlugin(const std::string& name);
  void SetPlugin(EditorPlugin* plugin);
  void ClosePlugin(bool force);
  EditorPlugin* GetPlugin() const { return plugin_.get(); }

  // ---- pickers: a new picker owned by the brush, shown; the caller fills it
  UISpriteSet* OpenSpriteSelect(EditorBrush* brush, const std::string& title);
  TextSelect* OpenTextSelect(EditorBrush* brush, const std::string& title);
  UISelection* GetPicker() const { return picker_.get(); }
  void DeletePicker();
  // V: the picker's panel shown or hidden.
  void TogglePicker();

  // ---- snapshots (this shell's own level name and counters)
  std::string SnapshotPath() const;
  void SaveSnapshot();
  void Undo();
  void Redo();
  const std::string& GetLevelName() const { return levelName_; }
  // A new name starts the snapshots again under it, slot 0 holding the
  // object as it is: the slots written under the old name would otherwise
  // never be found by undo.
  void SetLevelName(const std::string& name);
  int32_t GetSnapshotIndex() const { return snapshotIndex_; }
  int32_t GetSnapshotCount() const { return snapshotCount_; }
  // Where the snapshots are written (the save folder's "autosave", or the
  // working directory's without a record store); tests point it elsewhere.
  static std::string SnapshotFolder();
  static void SetSnapshotFolderOverride(const std::string& folder);

  // ---- autosave: above 0 seconds, the object is written to AutosavePath
  // each time the countdown runs out (it restarts on Open and on a new
  // brush). A save through F9 removes the file, so one that is still there
  // when the editor opens is the work of a run that ended unsaved.
  void SetAutosaveInterval(float seconds);
  float GetAutosaveInterval() const { return autosaveInterval_; }
  float GetAutosaveRemaining() const { return autosaveRemaining_; }
  void ResetAutosaveTimer();
  std::string AutosavePath() const;
  void WriteAutosave();
  // The autosave of an unsaved run becomes the redo step after the object
  // as it opened: one redo brings the work back, and an undo leaves it
  // again. False when there is none.
  bool OfferAutosave();

  // ---- queries and switches
  // False while a picker exists; a plug-in's own answer while one is open
  // (false when it hides the parent's render); otherwise the D switch.
  bool IsOverlayShown() const;
  bool IsPickerVisible() const;
  // Whether the editor's own marks and labels may draw now: not while a
  // picker or a file dialog shows, which they would otherwise cover.
  bool DrawsOwnMarks() const;
  void SetOverlay(bool on) { overlay_ = on; }
  bool IsHelpShown() const { return helpShown_; }
  void SetHelpShown(bool on) { helpShown_ = on; }
  const std::string& GetHelpText() const { return helpText_; }
  void SetHelpText(const std::string& text) { helpText_ = text; }
  bool IsSnapping() const { return snapping_; }
  void SetSnapping(bool on) { snapping_ = on; }
  void SetSnapOrigin(const math::Vec2& origin) { snapOrigin_ = origin; }
  void SetPixelStep(const math::Vec2& step) { pixelStep_ = step; }
  const math::Vec2& GetPixelStep() const { return pixelStep_; }
  bool IsFrameShown() const { return frameShown_; }
  bool GetRepeatPresses() const { return repeatPresses_; }
  void SetSnapshotAfterBrush(bool on) { snapshotAfterBrush_ = on; }
  const std::string& GetDefaultExtension() const { return defaultExtension_; }
  void SetDefaultExtension(const std::string& ext) { defaultExtension_ = ext; }
  const std::string& GetInitialFolder() const { return initialFolder_; }
  void SetInitialFolder(const std::string& folder) { initialFolder_ = folder; }
  GameBase* GetTarget() const { return target_; }
  // The object F9, F10 and the snapshots work on from now on.
  void SetTarget(GameBase* target) { target_ = target; }
  const math::Counter& GetKeyRepeatCounter() const { return keyRepeat_; }

  // The pointer of the last mouse event, in screen fractions (snapped).
  const math::Vec2& GetMousePosition() const { return mousePosition_; }
  void SetMousePosition(const math::Vec2& point) { mousePosition_ = point; }
  void SnapMouse();
  // The view the shell was last drawn with.
  const math::Vec2& GetViewOffset() const { return viewOffset_; }
  float GetViewScale() const { return viewScale_; }
  void SetView(const math::Vec2& offset, float scale) {
    viewOffset_ = offset;
    viewScale_ = scale;
  }

 private:
  // The plug-in rule of the mouse events: true when the event stops here.
  bool OfferMouse(const std::function<void(EditorMain&)>& deliver);
  // Space, F9 and F10 drop the picker and the brush without SetBrush.
  void DropPickerAndBrush();
  bool PickerPanelVisible() const;

  std::unique_ptr<EditorBrush> brush_;
  GameBase* target_;
  std::unique_ptr<EditorPlugin> plugin_;
  math::Vec2 mousePosition_;
  bool snapping_ = false;
  math::Vec2 snapOrigin_;
  math::Vec2 pixelStep_;
  std::string helpText_ = kDefaultHelp;
  bool helpShown_ = true;
  bool repeatPresses_ = true;
  bool overlay_ = true;
  bool frameShown_ = false;
  std::unique_ptr<UISelection> picker_;
  math::Vec2 viewOffset_;
  float viewScale_ = 1.0f;
  std::vector<CreateBrushData> brushes_;
  std::string defaultExtension_ = "lua";
  std::string initialFolder_;
  bool snapshotAfterBrush_ = false;
  math::Counter keyRepeat_;
  std::string levelName_ = "auto";
  int32_t snapshotIndex_ = 0;
  int32_t snapshotCount_ = 0;
  float autosaveInterval_ = 0.0f;
  float autosaveRemaining_ = 0.0f;
};

// An editor that runs as another's child: the parent drives it as an opener
// drives a shell, and offers it every event first.
class EditorPlugin : public EditorMain {
 public:
  EditorPlugin(EditorMain* parent, GameBase* target) : EditorMain(target), parent_(parent) {}

  virtual bool PausesParent() { return false; }
  virtual bool HidesParentRender() { return false; }
  virtual bool ConsumesInput() { return true; }
  virtual bool HandlesSaveLoad() { return false; }
  virtual bool IgnoresMouse() { return false; }
  virtual bool IgnoresKeys() { return false; }
  virtual void OnOpen() {}

  EditorMain* GetParent() const { return parent_; }
  bool IsCloseRequested() const { return closeRequested_; }
  void RequestClose() { closeRequested_ = true; }

 private:
  EditorMain* parent_;
  bool closeRequested_ = false;
};

// The process-wide registry of plug-in creators by name.
class EditorPluginFactory {
 public:
  using Creator = EditorPlugin* (*)(EditorMain& parent, GameBase* target);
  static EditorPluginFactory& Instance();
  // The first registration of a name wins.
  bool Register(const std::string& name, Creator creator);
  Creator Find(const std::string& name) const;
  void Remove(const std::string& name);

 private:
  struct Record {
    std::string name;
    Creator creator;
  };
  std::vector<Record> records_;
};

}  // namespace editor
