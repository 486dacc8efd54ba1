#pragma once
// The full-screen videos around loading: one before the loading screen
// shows and one after it. A player plays one video with a black fade-in
// and an optional skip button ("skip_btn" of "ui/video_splash.ui"); the
// loading state owns at most one, ticks and draws it each frame and deletes
// it once it has finished. The Theora kind plays a clip (".ogv") through the
// renderer's video stream, the video kind a keyframed scene (".lua").

#include <memory>
#include <string>

#include "core/counter.h"

class TheoraStream;

namespace cutscene {
class Video;
}

namespace ui {
class UIWidget;
}

class PZ2BootLoaderState {
 public:
  static constexpr const char* kSkipPanel = "ui/video_splash.ui";
  static constexpr const char* kSkipButton = "skip_btn";

  PZ2BootLoaderState() = default;
  virtual ~PZ2BootLoaderState();
  PZ2BootLoaderState(const PZ2BootLoaderState&) = delete;
  PZ2BootLoaderState& operator=(const PZ2BootLoaderState&) = delete;

  // Counts the fade down while it runs.
  virtual void Tick(float dt);
  virtual void Render() = 0;
  virtual bool CanSkip() = 0;
  virtual bool Load(const std::string& fileName, bool unused) = 0;

  // Sets the fade to the fade-in time and the play time to a second, then
  // loads the file; a file that does not load leaves the player finished.
  bool Start(const std::string& fileName, float fadeIn);
  bool IsFinished() const { return play_.remaining < 0.0f; }
  // Ends the fade and the video at once and takes the skip button away.
  void Skip();
  // Shows the skip panel (loaded on first use) with its button bound to
  // Skip, or hides it and unbinds the button; the panel stays loaded.
  void ShowSkipPanel(bool show);
  // A black veil over the screen that lifts over the fade-in time.
  void RenderFade();

  const math::Counter& GetFade() const { return fade_; }
  const math::Counter& GetPlay() const { return play_; }
  ui::UIWidget* GetSkipPanel() const { return skipPanel_; }

 protected:
  ui::UIWidget* skipPanel_ = nullptr;  // the UI manager's
  ui::UIWidget* skipButton_ = nullptr;
  math::Counter fade_{0.5f, 0.5f};
  math::Counter play_{1.0f, 1.0f};
};

// A keyframed video scene from the effect cache.
class PZ2BootLoaderVideo : public PZ2BootLoaderState {
 public:
  ~PZ2BootLoaderVideo() override;
  void Tick(float dt) override;
  void Render() override;
  // The scene's own setting; true without a scene.
  bool CanSkip() override;
  // The play time becomes the scene's length. A file that is not there is
  // no video, quietly: the loading state then goes on without one.
  bool Load(const std::string& fileName, bool unused) override;

  cutscene::Video* GetScene() const { return scene_; }

 private:
  cutscene::Video* scene_ = nullptr;
};

// A Theora clip through the renderer's video stream (owned).
class PZ2BootLoaderTheora : public PZ2BootLoaderState {
 public:
  PZ2BootLoaderTheora();
  ~PZ2BootLoaderTheora() override;
  void Tick(float dt) override;
  void Render() override;
  bool CanSkip() override { return true; }
  // The play time becomes the clip's length; the clip is held paused on
  // its first frame until the first tick.
  bool Load(const std::string& fileName, bool unused) override;

  TheoraStream* GetStream() const { return stream_.get(); }

 private:
  std::unique_ptr<TheoraStream> stream_;
};
