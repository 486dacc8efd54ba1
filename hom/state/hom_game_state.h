#pragma once
// HOMGameState: the base of every in-game screen, the game-flow state in
// which the player walks through rooms. It owns the current room through
// the room cache, runs one room change, state change or chapter start at a
// time with its delay and room transition, ticks the popup and overlay
// manager (which it asks before every input and whose modal overlays freeze
// the room), routes mouse and keyboard input in a fixed order of precedence
// (editors, its own UI, the top overlay, the locks, the input block, then
// the room), answers hint requests and applies the save level. It is
// abstract: the game derives its game screen from it and supplies the room
// change (ChangeRoom) and the per-frame content (TickContent). One
// process-wide pointer names the current in-game state: Enter sets it, Exit
// and the destructor clear it.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/notify_event.h"
#include "cutscene/vfx_effects.h"
#include "vfx/vfx_part_grid.h"

namespace background {
class BGScene;
}
#include "gameflow/game_state.h"
#include "hom/core/hom_types.h"
#include "hom/fx/hom_room_transition.h"

namespace gameflow {
class GameTransition;
}
namespace hom {
class LayoutEditorView;
struct GlobalHintInfo;
class HOMTutorial;
class HOMTutorialTrigger;
}

class Image;

class HOMGameState : public gameflow::UIState, public hom::HOMRoomTransitionHost {
 public:
  // inputBlock values: the room ticked freely, something runs in front of
  // the room, the tutorial blocks, entered, left, constructed.
  static constexpr int32_t kInputFree = 0;
  static constexpr int32_t kInputFront = 1;
  static constexpr int32_t kInputTutorial = 2;
  static constexpr int32_t kInputEntered = 3;
  static constexpr int32_t kInputExited = 4;
  static constexpr int32_t kInputConstructed = 5;
  // Hint request kinds and answers.
  static constexpr int32_t kHintExplicit = 1;
  enum HintAnswer : int32_t { kHintNone = 0, kHintShown = 1, kHintElsewhere = 2, kHintBusy = 3 };

  HOMGameState(camera::AbstractCamera* camera, const std::string& uiFile);
  ~HOMGameState() override;

  // --- Operations of the UI state it replaces --------------------------------------
  void RefreshLocalizedContent() override;
  bool Enter() override;
  bool Exit() override;
  bool Tick(float frameDelta) override;
  bool TickInTransition(float frameDelta) override;
  std::string GetTypeName() const override { return "hom_game_state"; }
  void OnFocusLost() override;
  bool RenderScene() override;
  // What the room transitions ask of the state that runs them.
  hom::HOMRoom* GetTransitionRoom() override { return room_; }
  float GetTransitionViewScale() override { return viewFactor; }
  void RenderTransitionScene() override;
  bool RenderOverlay() override;

  // Input, in the order of precedence of the in-game state.
  void OnMouseDown(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnMouseUp(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnPointerUp(int32_t index, const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnMouseClick(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnMouseMove(const math::Vec2& previous, const math::Vec2& position) override;
  void OnMouseWheel(int32_t step, const input::PointerState& pointer) override;
  void OnKeyDown(const input::KeyState& key) override;
  void OnKeyHeld(const input::KeyState& key) override;

  // --- Its own operations -----------------------------------------------------------
  // Releases the room to the room cache.
  virtual void UnloadRoom();
  virtual bool GiveHint(int32_t kind) { return RequestHint(kind) == kHintShown; }
  virtual int32_t RequestHint(int32_t kind);
  virtual bool CustomHint(int32_t kind) {
    (void)kind;
    return false;
  }
  virtual bool ShowCheckpointHint(int32_t kind);
  virtual bool TestCheckpointHint(int32_t kind);
  virtual bool ShowGlobalHint(int32_t kind, hom::HOMRoom* room);
  virtual hom::GlobalHintInfo* PickGlobalHint();
  virtual bool IsGlobalHintValid(hom::GlobalHintInfo* record);
  // Loads the named room into the state's room (the game supplies it).
  virtual bool ChangeRoom(const std::string& name) = 0;
  virtual bool IsInputBlocked() { return inputBlock_ >= kInputFront; }
  virtual bool IsRoomFrozen() { return false; }
  virtual bool IsInteractionBlocked();
  virtual std::string GetMusicSetName() { return ""; }
  virtual std::string GetMusicName() { return ""; }
  virtual std::string GetMusicTransition() { return ""; }
  // An empty name picks a random screen transition.
  virtual std::string GetLeaveTransitionName() { return ""; }
  virtual std::string GetLeaveTransitionFor(const std::string& state) {
    (void)state;
    return GetLeaveTransitionName();
  }
  virtual std::string GetFocusLostPopupName() { return ""; }
  virtual bool ShowsPopupOnFocusLost() { return true; }
  virtual bool TicksRoomInBackground() { return true; }
  // Whether the item-usability watcher follows this state's rooms.
  virtual bool WatchesItemUsability() { return true; }
  // The checkpoints are refreshed on entry and ticked with the room.
  virtual bool UsesCheckpoints() { return true; }
  virtual bool ReleasesCaches() { return false; }
  virtual bool ReleasesCachesOnExit() { return true; }
  virtual void ReleaseCaches();
  // The game's per-frame content, on the ticks on which the room ticks freely.
  virtual void TickContent(float dt, bool flag) = 0;
  // On the ticks on which TickContent does not run.
  virtual void TickWhileHeld(float dt) { (void)dt; }
  virtual void AddPlayTime(float dt);
  virtual bool ShowCustomGlobalHint(hom::GlobalHintInfo* record, int32_t kind, hom::HOMRoom* room) {
    (void)record;
    (void)kind;
    (void)room;
    return false;
  }
  // True while the out-transition or a screen transition runs.
  virtual bool IsTransitionBusy();
  // Hooks after the room got a press or a release.
  virtual void OnRoomMouseDown() {}
  virtual void OnRoomMouseUp() {}
  virtual void OnUIMouseUp() {}
  virtual void ApplyRoomMusic(bool entering);
  // The developer keys of the save level; true when the key was taken.
  virtual bool HandleSaveLevelKey(const input::KeyState& key);
  virtual void StartRoomTransition(const std::string& from, const std::string& to);
  virtual bool IsInteractive() { return !IsInteractionBlocked(); }
  // The state ticks the application's achievements (their timers and
  // notifications) with its own ticks.
  virtual bool TicksAchievements() { return true; }
  // Whether an achievement notification may show now: not while the state
  // is left or a counted popup is up, nor in front of a dialog, story,
  // tutorial, chapter or interaction overlay.
  virtual bool CanShowAchievement();

  // --- The tutorial ----------------------------------------------------------------
  // A new tutorial from the policy object, started at the named step (the
  // table's first for an empty name); the trigger comes with it when the
  // policy object uses one and the table has trigger data.
  virtual void StartTutorial(const std::string& name);
  // Ends the running tutorial and takes up this state's saved one (its step
  // and its trigger), if any.
  virtual void RestartTutorial();
  // Ends and deletes the trigger and the tutorial (the saved record stays).
  virtual void EndTutorial();
  // Whether a tutorial that blocks navigation drops the pending state change.
  virtual bool DropsPendingStateForTutorial(const std::string& name) {
    (void)name;
    return true;
  }
  virtual bool RestartsTutorialOnEnter() { return false; }
  virtual bool EndsTutorialOnExit() { return false; }
  virtual void OnTutorialFinished() {}
  // After a chapter moved the profile to another sub-game; the game's state
  // refreshes what shows the sub-game's things.
  virtual void OnProfileModeChanged() {}
  virtual void OnTutorialTriggerFinished() {}
  hom::HOMTutorial* GetTutorial() const { return tutorial_.get(); }
  hom::HOMTutorialTrigger* GetTutorialTrigger() const { return tutorialTrigger_.get(); }

  // --- The active hint and the letterbox bars -------------------------------------
  // A hint that leads to the room and there points at one of the items (a
  // list); the previous one goes, and the new one too when it finds no way.
  virtual void StartActiveHint(const std::string& room, const std::string& items);
  virtual void EndActiveHint();
  hom::HOMActiveHint* GetActiveHint() const { return activeHint_.get(); }
  // The state ticks and draws the letterbox bars, which take skips.
  virtual bool UsesCutsceneBars() { return true; }

  // --- Requests -------------------------------------------------------------------
  // A delay of -1: none. With closePopups every popup closes at once. The
  // source says who asked, for the log when the room cannot be entered.
  void SetEntryRoom(const std::string& name, float delay = -1.0f, bool closePopups = false,
                    const std::string& source = std::string());
  void SetNextState(const std::string& name, float delay = -1.0f, bool closePopups = false);
  void StartChapterLater(const std::string& name, float delay = -1.0f, bool closePopups = false, bool flag = true);
  // A room transition, a state change, a room change or a chapter start is
  // pending, or a story plays.
  bool IsBusy() const;

  const std::string& GetEntryRoom() const { return entryRoom_; }
  const std::string& GetEntrySource() const { return entrySource_; }
  // 2 keeps the ambient loops and the music playing when the state is left;
  // leaving clears it first, so only what closes on the way sets it.
  void SetMusicOnExit(int32_t value) { musicOnExit_ = value; }
  int32_t GetMusicOnExit() const { return musicOnExit_; }
  const std::string& GetNextState() const { return nextState_; }
  const std::string& GetChapterToStart() const { return chapterToStart_; }
  float GetDelay() const { return delay_; }
  hom::HOMRoom* GetRoom() const { return room_; }
  // The free-standing particle editor the room's F3 opened (editing switch
  // on), or null.
  cutscene::ParticleEditorLink* GetParticleEditor() const { return particleEditor_.get(); }
  // Closes it; the empty system it started with goes with it.
  void CloseParticleEditor();
  // The particle-grid editor F5 opened on the state's grid set (editing
  // switch on), or null; the set plays while it is open.
  background::SceneEditor* GetGridEditor() const { return gridEditor_.get(); }
  vfx::VFXGridSet& GetGridSet() { return gridSet_; }
  // The room's editable background the developer keys pick (Page Up or "."
  // the next, Page Down or "," the previous, editing switch on), or null.
  background::BGScene* GetSelectedBackground() const;
  int32_t GetInputBlock() const { return inputBlock_; }
  bool IsRoomVisible() const { return roomVisible_; }
  float GetPlayTime() const { return playTime_; }
  float GetCountedPlayTime() const { return countedPlayTime_; }
  gameflow::GameTransition* GetOutTransition() const { return outTransition_.get(); }
  gameflow::GameTransition* GetInTransition() const { return inTransition_.get(); }
  void SetSkipPopupHints(bool on) { skipPopupHints_ = on; }

  // The current in-game state, or null.
  static HOMGameState* Current();
  // Sets the save level (kept within 0 to 5) and logs its text.
  static void AnnounceSaveLevel(int32_t level);
  // On while a hint request runs (rooms prefer hint texts meant for hints).
  static bool IsHintInProgress();

  // --- Developer tools -------------------------------------------------------------
  // The debug-flag bits: room items, widgets, room hints, play time.
  static constexpr uint32_t kDebugRoomItems = 1;
  static constexpr uint32_t kDebugWidgets = 2;
  static constexpr uint32_t kDebugRoomHints = 4;
  static constexpr uint32_t kDebugPlayTime = 8;
  // Screenshot request states.
  static constexpr int32_t kScreenshotNone = 0;
  static constexpr int32_t kScreenshotRequested = 1;
  static constexpr int32_t kScreenshotSaving = 3;
  // The first order number of the state's debug-menu entries.
  static constexpr int32_t kDebugMenuOrder = 9001;

  // The debug-menu entries, added on entry and removed on exit while the
  // policy object shows the developer menu.
  virtual void BuildDebugMenu();
  virtual void RemoveDebugMenu();
  // The developer hotkeys, registered on entry and removed on exit while
  // this answers true.
  virtual bool CheatHotkeysAllowed() { return false; }
  virtual void RegisterCheatHotkeys();
  virtual void UnregisterCheatHotkeys();
  // The developer keys of a key press; true when one was taken.
  virtual bool HandleDeveloperKey(const input::KeyState& key);
  // The layout-editor key (F1) while editing is allowed: opens the editor
  // on the room's layout, and closes it again, reloading the room's layout
  // from its file. True when the key was taken.
  bool HandleLayoutEditorKey(const input::KeyState& key);
  // The room's layout editor while one is open, else null.
  hom::LayoutEditorView* GetLayoutEditor() const;
  // Ignored while a request is pending; with noUI the UI is left out of the
  // captured frame.
  void RequestScreenshot(bool noUI);
  // Run at the end of every tick while a request exists.
  void TakeScreenshot();
  virtual void OnScreenshotStarted(const std::string& name) { (void)name; }
  virtual void OnScreenshotDone() {}
  int32_t GetScreenshotState() const { return screenshotState_; }
  bool IsScreenshotNoUI() const { return screenshotNoUI_; }
  // The folder screenshots go to: "screenshots" in the save folder.
  static std::string ScreenshotFolder();
  // The process-wide screenshot counter; it only grows.
  static int32_t& ScreenshotCounter();
  void WriteDebugLog();
  virtual void WriteDebugLogExtra() {}
  void WriteMemoryReport();
  void LogPositionInfo();
  // The guide lines are always drawn when this answers true.
  virtual bool ForcesGuideLines() { return false; }
  void SetDebugFlags(uint32_t flags);
  uint32_t GetDebugFlags() const { return debugFlags_; }
  void SetDebugDraw(bool on) { debugDraw_ = on; }
  bool GetDebugDraw() const { return debugDraw_; }
  // What the rooms read as the state's debug drawing: the flags while
  // debug drawing is on.
  uint32_t GetDebugDrawMask() const { return debugDraw_ ? debugFlags_ : 0u; }
  void SetGuideLines(bool on) { guideLines_ = on; }
  bool GetGuideLines() const { return guideLines_; }
  // The developer overlays of RenderOverlay.
  void RenderDeveloperOverlay();

  num::NotifyEvent<HOMGameState> OnEnteredEvent;
  num::NotifyEvent<HOMGameState> OnExitedEvent;
  num::NotifyEvent<HOMGameState> OnStoryFinishedEvent;

  // The scale the scene is drawn at; blurred backgrounds lower it while
  // they capture the scene into their smaller picture.
  float viewFactor = 1.0f;

 protected:
  // The room's own input operations, handed to the current room. Derived
  // states and tests see here what reached the room.
  virtual void RoomMouseDown(int32_t button, const math::Vec2& position);
  virtual void RoomMouseUp(int32_t button, const math::Vec2& position, int32_t pointer);
  virtual void RoomUIMouseUp(int32_t button, const math::Vec2& position);
  virtual void RoomMouseClick(int32_t button, const math::Vec2& position) {
    (void)button;
    (void)position;
  }
  virtual void RoomMouseMove(const math::Vec2& position) { (void)position; }
  virtual void RoomMouseWheel(int32_t step) { (void)step; }
  virtual void RoomKey(uint32_t code) { (void)code; }
  // The room is told that a room transition starts, and that it ended.
  virtual void OnRoomTransitionStarted() {}
  virtual void OnRoomTransitionEnded() {}
  // Whether the room asks for a room change (its actions' GO_ROOM), and its
  // name: taken once, the room's request is cleared (its source becomes the
  // entry source).
  virtual bool TakeRoomRequest(std::string& name);
  // The room is busy (it runs a story or actions that hold hints).
  virtual bool IsRoomBusy();
  // The room's own hint search; true when it showed one (or, with nothing
  // of the story's next step in this room, led the way to where it lies).
  virtual bool RoomHint(int32_t kind);
  // With no item of the story's due step in this room, the way to the room
  // where it lies comes before the room's optional items.
  bool LeadToDueStepElsewhere(int32_t kind);
  // The chapter start through the chapter manager.
  virtual void StartChapterNow(const std::string& name, bool flag, bool noRoom);

  hom::HOMRoom* room_ = nullptr;
  std::string entryRoom_;
  std::string entrySource_;

 private:
  // F3 opens or closes the particle editor; while it is open it hears every
  // key. True when the key stops here.
  bool HandleParticleEditorKey(uint32_t code, bool held);
  // F5 opens or closes the grid editor, which then hears every key.
  bool HandleGridEditorKey(uint32_t code, bool held);
  // The developer editor that takes the pointer: the particle editor, else
  // the grid editor.
  background::SceneEditor* PointerEditor() const;
  // The current room's developer keys (its editable backgrounds).
  bool HandleBackgroundKey(uint32_t code, bool held);
  // The picked background while its editor is open: it takes the pointer.
  background::BGScene* EditedBackground() const;
  std::unique_ptr<cutscene::ParticleEditorLink> particleEditor_;
  vfx::VFXGridSet gridSet_;
  std::unique_ptr<background::SceneEditor> gridEditor_;
  // The button release of the routing (mouse or pointer).
  void ButtonRelease(int32_t button, const math::Vec2& position, bool fromPointer, int32_t index);
  bool TopOverlayTakesInput() const;
  // The letterbox bars hold a scene and take the click as a skip.
  bool BarsTakeClick();
  // Step 9 of the tick; true when the tick ends there.
  bool RunPendingRequests(float dt);
  void TickAchievements(float dt, bool heldByTutorial);
  void ChangeRoomNow();
  // While the old room's half of a transition runs, the next room's
  // pictures are made a few a frame, so that its first frames do not make
  // them all at once; those the background loader is still to decode are
  // left for a later frame while more are to come, else to the room's
  // first drawing. The frame's budget counts from `since` (the frame's
  // start where the frame did other such work before), else from now.
  void WarmNextRoom(bool moreFrames = true, std::chrono::steady_clock::time_point since = {});
  void LetReadAheadGoBut(const std::string& next);
  // ChangeRoom; when the room cannot be entered the failure is logged with
  // who asked, and the player stays in the room they were in.
  bool EnterRoom(const std::string& name, const std::string& source);
  // Whether one of the checkpoints passes for a global hint.
  bool GlobalHintCheckpointPasses(const std::vector<std::string>& checkpoints);
  bool TransitionHoldsInput() const;
  // A click waits while checkpoint events are still queued, unless the
  // policy lets clicks through.
  bool CheckpointsHoldClick();
  // Step 5 of the tick; true when the tutorial blocks play this tick.
  bool TickTutorial(float dt);
  void CreateTutorialTrigger();

  std::unique_ptr<gameflow::GameTransition> outTransition_;
  std::unique_ptr<gameflow::GameTransition> inTransition_;
  // The next room's pictures still to decode (last first), and those made,
  // held until the room's own load holds them.
  std::vector<std::string> warmNames_;
  std::vector<std::unique_ptr<Image>> warmed_;
  // Set by the frame that starts a room transition: an old half that ends
  // in it too (a page turn skips its own) leaves this frame and the loading
  // one to make the next room's pictures in.
  bool transitionJustStarted_ = false;
  std::unique_ptr<hom::HOMTutorial> tutorial_;
  std::unique_ptr<hom::HOMTutorialTrigger> tutorialTrigger_;
  std::unique_ptr<hom::HOMActiveHint> activeHint_;
  std::string nextState_;
  std::string chapterToStart_;
  float delay_ = -1.0f;
  bool chapterFlag_ = true;
  int32_t inputBlock_ = kInputConstructed;
  bool roomVisible_ = true;
  bool pressOnUI_ = false;
  bool pressBlocked_ = false;
  bool releaseSeen_ = false;
  bool uiCapture_ = false;
  bool entered_ = false;
  bool hintGuard_ = false;
  bool hintLedElsewhere_ = false;
  bool paused_ = false;
  bool skipPopupHints_ = false;
  int32_t musicOnExit_ = 0;
  float playTime_ = 0.0f;
  float countedPlayTime_ = 0.0f;
  // Developer tools.
  uint32_t debugFlags_ = 0;
  bool debugDraw_ = false;
  bool guideLines_ = false;
  bool memoryDisplay_ = false;
  bool debugMenuBuilt_ = false;
  bool hotkeysRegistered_ = false;
  int32_t screenshotState_ = kScreenshotNone;
  bool screenshotNoUI_ = false;
};
