#pragma once
// hom::HOMChapterManager: starts the story's chapters. A start records the
// chapter as the profile's current one, may load the chapter's room at once,
// brings the global hints, the goals, the inventory and the keywords up to
// what the chapter expects (a shortfall is logged when play led there, and
// repaired either way), runs the chapter's actions, and then announces the
// chapter: the room change, the chapter overlay, the cutscene over it and
// the end actions, each once, chained through the popup manager's and the
// room cache's events rather than called in a row. While one chapter is
// being announced no other starts.

#include <string>

#include "core/notify_event.h"
#include "hom/core/hom_types.h"
#include "hom/data/chapter_data.h"

namespace hom {

class HOMChapterOverlay;
class HOMOverlay;

class HOMChapterManager {
 public:
  static HOMChapterManager& Instance();
  ~HOMChapterManager();
  HOMChapterManager(const HOMChapterManager&) = delete;
  HOMChapterManager& operator=(const HOMChapterManager&) = delete;

  // reached: play led to the chapter (the script action) rather than a jump
  // (the console); forceRoom: load the chapter's room at once. False
  // (logged) for an unknown chapter or while another is being announced.
  bool StartChapter(const std::string& name, bool reached, bool forceRoom);
  void Reset();
  // The chapter's end actions in the active room (the chapter overlay's end).
  void RunEndActions();
  void Shutdown();

  ChapterInfo* GetChapter() const { return chapter_; }
  bool IsRoomChangeDone() const { return roomChangeDone_; }
  bool IsOverlayShown() const { return overlayShown_; }
  bool IsCutsceneStarted() const { return cutsceneStarted_; }

  // The chapter overlay's settings.
  float OverlayTime = 5.0f;
  float FadeSpeed = 1.0f;
  float SkipFadeSpeed = 4.0f;
  bool FadeOutTextWithPanel = false;
  bool FadeOutResetsFadeIn = false;
  bool FadeInFromBlack = false;
  bool ClickSpeedsFade = false;
  bool NoChapterPanel = false;

  // Fired by the chapter overlay.
  num::NotifyEventEx<HOMChapterOverlay, ChapterInfo> OverlayOpened;
  num::NotifyEventEx<HOMChapterOverlay, ChapterInfo> PanelShown;
  num::NotifyEventEx<HOMChapterOverlay, ChapterInfo> FadeOutStarted;
  num::NotifyEventEx<HOMChapterOverlay, ChapterInfo> OverlayFinished;
  // Fired by the manager, offered to the game.
  num::NotifyEvent<ChapterInfo> ChapterStarting;
  num::NotifyEvent<ChapterInfo> ProfileModeChanging;
  num::NotifyEvent<ChapterInfo> ChapterStarted;

 private:
  HOMChapterManager();
  void Subscribe();
  void ChangeToChapterRoom();
  void ShowChapterOverlay();
  void StartChapterCutscene();
  void ApplyGlobalHint();
  void ApplyGoal();
  // Runs a chapter's action list in the active room, or logs what is missing.
  void RunInActiveRoom(const std::string& actions, const char* what);
  // With sub-games on, a chapter whose room belongs to another sub-game
  // moves the profile there before anything is given or taken.
  void SwitchProfileMode(ChapterInfo& chapter);
  static void OnOverlayOpening(HOMOverlay* overlay, void* self, intptr_t value);
  static void OnOverlayClosing(HOMOverlay* overlay, void* self, intptr_t value);
  static void OnRoomArrived(HOMRoom* room, void* self, intptr_t value);

  ChapterInfo* chapter_ = nullptr;
  bool roomChangeDone_ = false;
  bool overlayShown_ = false;
  bool cutsceneStarted_ = false;
  bool forcingRoom_ = false;
  bool subscribed_ = false;
};

}  // namespace hom
