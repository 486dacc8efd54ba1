#pragma once
// HOMVideoState: the in-game state that plays one full-screen video and
// then goes back to the state it came from. The text "name[kind]" chooses
// the player (hom_video_wrapper.h; "default" without a kind). The state's
// first panel may hold "subtitles_text", "skip_btn" and "video_area"; a
// skip may show the video's story summary (game popup "story_summary")
// before the state leaves. The play-video action loads the video, records
// the state to return to and switches here; the game derives its video
// screen from this class.

#include <cstdint>
#include <memory>
#include <string>

#include "hom/state/hom_game_state.h"
#include "hom/state/hom_video_wrapper.h"

namespace cutscene {
class CutsceneSubtitle;
}
namespace ui {
class UIWidget;
}

class HOMVideoState : public HOMGameState {
 public:
  HOMVideoState(camera::AbstractCamera* camera, const std::string& uiFile);
  ~HOMVideoState() override;

  bool Enter() override;
  bool Exit() override;
  bool RenderScene() override;
  // Loads the video the text names (LoadVideo).
  bool ChangeRoom(const std::string& video) override { return LoadVideo(video); }
  void TickContent(float dt, bool flag) override;
  std::string GetTypeName() const override { return "hom_video_state"; }
  bool TicksAchievements() override { return false; }
  bool CanShowAchievement() override { return false; }
  bool TicksRoomInBackground() override { return false; }
  bool UsesCheckpoints() override { return false; }
  bool WatchesItemUsability() override { return false; }
  // The letterbox bars of story scenes are never shown over a video.
  bool UsesCutsceneBars() override { return false; }

  // --- Its own operations, in order ---------------------------------------------------
  // Event 14 ("lmb_release") of the skip button.
  virtual void OnSkip(int32_t event);
  virtual void GoToNextState();
  virtual void HookUI();
  virtual bool ShowStorySummary();
  virtual void OnVideoLoaded() {}
  virtual bool MutesMusic() { return true; }
  virtual bool HasSubtitleText() { return subtitlesText != nullptr; }
  // Whether a popup is open (the story summary is waited for while one is).
  virtual bool IsPopupOpen();

  // A text "name" or "name[kind]"; false for a kind that is not registered
  // (failed stays clear) or a video that does not load (failed is set).
  bool LoadVideo(const std::string& video);
  void Unload();

  std::unique_ptr<HOMVideoWrapper> wrapper;
  ui::UIWidget* subtitlesText = nullptr;
  ui::UIWidget* skipButton = nullptr;
  ui::UIWidget* videoArea = nullptr;
  float time = -1.0f;
  bool done = false;
  bool skipRequested = false;
  bool uiPending = true;
  bool failed = false;
  bool waitingForSummary = false;
  std::string videoName;
  std::string nextState;
  std::unique_ptr<cutscene::CutsceneSubtitle> subtitles;

 private:
  // The end of a played, skipped or failed video.
  void Finish();
  void StopSubtitles();
};
