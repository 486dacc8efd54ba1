#pragma once
// The storyboard player: a chain of story steps shown one after the other in
// a story panel. Each step plays a media (a keyframed scene or a video
// stream, by kind), sets the story text (or a subtitle of that name), title
// and caption, and starts a voice-over, a sound, a synced sound and music;
// the player moves on with the panel's next, previous and skip buttons or,
// for some steps, by itself. Two kinds: VideoStoryboard plays the steps of
// "infos/video_storyboard.lua" as keyframed scenes, fading in from and out
// to black; StreamStoryboard plays those of "infos/stream_storyboard.lua"
// as video streams fitted to the screen and advances when a stream ends.
//
// A step whose media cannot start is passed over with a log line (the
// player moves on to the next step), so the player is never left on a
// frozen screen without buttons.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio/vo_helper.h"
#include "core/counter.h"
#include "core/state_data.h"
#include "core/vec.h"
#include "cutscene/cutscene_subtitle.h"

class TheoraStream;
namespace ui {
class UIWidget;
}

namespace cutscene {

class Video;

struct StoryboardData {
  virtual ~StoryboardData() = default;

  std::string name;
  std::string next;
  std::string video;
  std::string text;
  std::string title;
  std::string caption;
  std::string voiceover;
  std::string sound;
  std::string music;
  std::string syncSound;
  std::string uiPanel;
  float navDelay = -1.0f;
  bool showUI = true;
  bool loopSound = false;
  // The video kind's own.
  bool autoAdvance = true;
  float fadeIn = 0.5f;
  float fadeOut = 0.5f;
  float duration = -1.0f;

  // The keys both kinds share.
  void ReadCommon(const script::LuaObject& entry);
};

struct StreamStoryboardData : StoryboardData {
  float fadeTime = 2.0f;
  bool fitToScreen = false;
  bool fadeInOn = false;
  bool fadeOutOn = false;
};

// The video steps ("infos/video_storyboard.lua", table "VideoStoryboard").
class StoryboardDataHolder : public script::StateDataAbstract<StoryboardData> {
 public:
  static constexpr const char* kFile = "infos/video_storyboard.lua";
  static StoryboardDataHolder& Instance();
  static void Shutdown();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;
};

// The stream steps ("infos/stream_storyboard.lua", table "StreamStoryboard").
class StreamStoryboardDataHolder : public script::StateDataAbstract<StreamStoryboardData> {
 public:
  static constexpr const char* kFile = "infos/stream_storyboard.lua";
  static StreamStoryboardDataHolder& Instance();
  static void Shutdown();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;
};

class CutsceneStoryboard {
 public:
  static constexpr int32_t kWidgetCount = 9;

  CutsceneStoryboard();
  virtual ~CutsceneStoryboard();
  CutsceneStoryboard(const CutsceneStoryboard&) = delete;
  CutsceneStoryboard& operator=(const CutsceneStoryboard&) = delete;

  virtual void Render(const math::Vec2& viewPos, float viewScale) = 0;
  virtual void RenderDebug(const math::Vec2& viewPos, float viewScale);
  virtual bool SetupUI(StoryboardData* step);
  virtual void UpdateNavButtons();
  virtual void SetPaused(bool on);
  virtual std::string GetTypeName() const = 0;
  virtual float GetTime() = 0;
  virtual void* GetMedia() = 0;
  virtual StoryboardData* FindStep(const std::string& stepName) = 0;
  virtual bool StartMedia(const std::string& media) = 0;
  virtual bool UpdateStep(float dt) = 0;
  virtual void OnStepShown() {}
  virtual void OnNext() {}
  virtual void OnPrevious() {}
  virtual void OnSkip() {}
  virtual void Finish();

  // Builds the chain from the named step and shows its first step; true
  // when the chain is not empty.
  bool Start(const std::string& stepName);
  void ShowPanel(bool show);
  // False when no media plays.
  bool Update(float dt);
  bool Next();
  bool Previous();
  void Skip();
  std::string GetCurrentText() const;
  bool IsFinished() const { return current >= static_cast<int32_t>(steps.size()); }

  std::string name;
  std::vector<StoryboardData*> steps;
  int32_t current = 0;
  StoryboardData* currentStep = nullptr;
  bool skipped = false;
  bool paused = false;
  audio::ChannelHandle soundChannel = kNoChannel;
  audio::VOHelper voice;
  audio::SyncSound syncSound{"", 0.1f};
  std::unique_ptr<CutsceneSubtitle> subtitle;
  ui::UIWidget* panel = nullptr;
  ui::UIWidget* storyTextContainer = nullptr;
  ui::UIWidget* storyText = nullptr;
  ui::UIWidget* storyTitle = nullptr;
  ui::UIWidget* storyFrame = nullptr;
  ui::UIWidget* btnRight = nullptr;
  ui::UIWidget* btnLeft = nullptr;
  ui::UIWidget* btnSkip = nullptr;
  ui::UIWidget* captionBg = nullptr;
  ui::UIWidget* captionText = nullptr;
  math::Counter navTimer{0.0f, -1.0f};
  float startTime = -1.0f;
  bool needUI = true;

  static constexpr audio::ChannelHandle kNoChannel = static_cast<audio::ChannelHandle>(-1);

 protected:
  void ShowCurrentStep();
  // The panel is still the UI's (a panel deleted under the player is not
  // touched again).
  bool PanelAlive() const;
  void ClearHandlers();

  std::string panelName_;
};

class VideoStoryboard : public CutsceneStoryboard {
 public:
  VideoStoryboard();
  ~VideoStoryboard() override;

  void Render(const math::Vec2& viewPos, float viewScale) override;
  void RenderDebug(const math::Vec2& viewPos, float viewScale) override;
  std::string GetTypeName() const override { return "video"; }
  float GetTime() override;
  void* GetMedia() override { return video; }
  StoryboardData* FindStep(const std::string& stepName) override;
  bool StartMedia(const std::string& media) override;
  bool UpdateStep(float dt) override;
  void OnStepShown() override;
  void OnNext() override { StopSounds(); }
  void OnPrevious() override { StopSounds(); }
  void OnSkip() override { StopSounds(); }

  math::Counter fadeInTimer{2.0f, 2.0f};
  math::Counter fadeOutTimer{2.0f, 2.0f};
  math::Counter durationTimer;
  Video* video = nullptr;

 private:
  void StopSounds();
};

class StreamStoryboard : public CutsceneStoryboard {
 public:
  StreamStoryboard();
  ~StreamStoryboard() override;

  void Render(const math::Vec2& viewPos, float viewScale) override;
  std::string GetTypeName() const override { return "stream"; }
  float GetTime() override { return time; }
  void* GetMedia() override { return stream.get(); }
  StoryboardData* FindStep(const std::string& stepName) override;
  bool StartMedia(const std::string& media) override;
  bool UpdateStep(float dt) override;

  // Where a stream of that pixel size is drawn (fractions of the virtual
  // screen), fitted or not.
  static void Fit(float pixelWidth, float pixelHeight, bool fitToScreen, math::Vec2& pos, math::Vec2& size);

  std::unique_ptr<TheoraStream> stream;
  math::Vec2 pos{0.0f, 0.0f};
  math::Vec2 size{0.0f, 0.0f};
  float uvMax[2] = {1.0f, 1.0f};
  float time = 0.0f;
  float duration = 0.0f;
};

}  // namespace cutscene
