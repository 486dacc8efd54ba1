#pragma once
// A storyboard: illustrated pages read from a Lua file ("Storyboard"), each
// a background scene (or a single picture) that pans and zooms while its
// text and title show, with voice-over, sound and music, fades between
// pages and buttons to go forwards and backwards. The owner ticks and
// draws it and binds the panel's buttons.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/bg_scene.h"
#include "audio/audio.h"
#include "core/counter.h"
#include "core/state_holder.h"
#include "core/vec.h"

class Image;
namespace ui {
class UIWidget;
}

namespace gameflow {

struct StoryboardPage {
  std::string name;
  std::string title;
  std::string bgScene;
  std::string text;
  // View positions as screen fractions (read in pixels).
  math::Vec2 from;
  math::Vec2 to;
  float panDuration = 1.0f;
  std::string enterEffect = "none";
  std::string exitEffect = "none";
  std::string next;
  std::string prev;
  float scaleDuration = 0.5f;
  float scaleFrom = 1.2f;
  float scaleTo = 1.2f;
  int32_t autoAdvance = 0;
  bool showUI = true;
  std::string voiceover;
  std::string sound;
  std::string music;
};

// A full-screen fade between pages.
class StoryboardTransition {
 public:
  static constexpr float kDuration = 0.4f;
  enum Type : int32_t { kNone = 0, kFadeIn = 1, kFadeOut = 2 };

  explicit StoryboardTransition(bool fadeIn) : counter(kDuration, kDuration), fadeIn(fadeIn) {}
  virtual ~StoryboardTransition() = default;
  static Type ParseType(const std::string& name);
  // A fade of the named kind, or null for "none" and unknown names.
  static std::unique_ptr<StoryboardTransition> Create(const std::string& name);

  virtual void Render() {}
  virtual bool IsDone() const { return counter.IsExpired(); }
  virtual void OnReserved() {}
  virtual void OnFinished() {}
  virtual bool Tick(float dt);
  // The black quad's alpha now (0..255).
  int32_t Alpha() const;

  math::Counter counter;
  bool fadeIn;
};

class StoryboardTransitionFade : public StoryboardTransition {
 public:
  using StoryboardTransition::StoryboardTransition;
  void Render() override;
};

class Storyboard : public script::StateHolder {
 public:
  Storyboard();
  ~Storyboard() override;

  // The holder's own reload stays callable beside the load of a file.
  using script::StateHolder::Load;
  virtual bool Load(const std::string& file);
  virtual void Start();
  virtual void Tick(float dt);
  virtual void Render();
  virtual void Reset();
  virtual bool GoToPage(const std::string& name);
  virtual void Next();
  virtual void Prev();
  virtual void End();
  virtual void ShowPage(bool reloadScene);
  virtual void DrawPageImage(Image* image, float x, float y, bool switchBlend);
  virtual void SetTexts(const std::string& text, const std::string& title);
  virtual void SetView(float x, float y);
  virtual void OnReserved(int32_t /*value*/) {}
  virtual void OnTransitionFinished(StoryboardTransition* /*transition*/) {}
  virtual std::string GetBlankImage() { return "ui_img/blank_Storyboard.jpg"; }

  bool IsFinished() const { return finished; }
  bool IsBusy() const { return enterTransition_ || exitTransition_ || pendingPage_; }
  const StoryboardPage* GetCurrentPage() const { return currentPage_; }
  const StoryboardPage* GetPendingPage() const { return pendingPage_; }
  const std::vector<std::unique_ptr<StoryboardPage>>& GetPages() const { return pages_; }
  background::BGScene& GetScene() { return scene_; }
  const math::Vec2& GetZoom() const { return zoom_; }
  const StoryboardTransition* GetEnterTransition() const { return enterTransition_.get(); }
  const StoryboardTransition* GetExitTransition() const { return exitTransition_.get(); }
  ui::UIWidget* GetPanel() const { return panel_; }

  bool finished = false;
  // Pages show their picture at one texel per screen pixel, cropped to the frame.
  bool frameMode = false;

 protected:
  ui::UIWidget* Child(const char* name) const;
  void SetControlsEnabled(bool on);
  void StopChannels();

  std::vector<std::unique_ptr<StoryboardPage>> pages_;
  ui::UIWidget* panel_ = nullptr;
  ui::UIWidget* textContainer_ = nullptr;
  ui::UIWidget* text_ = nullptr;
  ui::UIWidget* title_ = nullptr;
  ui::UIWidget* controls_ = nullptr;
  ui::UIWidget* frame_ = nullptr;
  ui::UIWidget* btnLeft_ = nullptr;
  ui::UIWidget* btnSkip_ = nullptr;
  ui::UIWidget* btnRight_ = nullptr;
  background::BGScene scene_;
  StoryboardPage* currentPage_ = nullptr;
  StoryboardPage* pendingPage_ = nullptr;
  std::unique_ptr<StoryboardTransition> enterTransition_;
  std::unique_ptr<StoryboardTransition> exitTransition_;
  float elapsed_ = 0.0f;
  math::Vec2 zoom_{1.2f, 1.2f};
  audio::ChannelHandle voiceChannel_ = kNoChannel;
  audio::ChannelHandle soundChannel_ = kNoChannel;
  static constexpr audio::ChannelHandle kNoChannel = static_cast<audio::ChannelHandle>(-1);
};

}  // namespace gameflow
