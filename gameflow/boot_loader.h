#pragma once
// The splash pages shown while the game starts: logos as still images,
// keyframed videos and movies, each fading in from black, staying and
// fading out, optionally with a sound, optionally skipped by a key or a
// mouse button. The loading state owns one BootLoader, fills it from a page
// file ("Pages"), updates and draws it every frame until it has finished.
// Each page is played by one splash state, made by kind name through the
// factory ("sprite", "video", "theora").

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/input_keyboard.h"
#include "app/input_mouse.h"
#include "audio/audio.h"
#include "core/counter.h"
#include "core/meta_factory.h"
#include "ui/ui_sprite.h"

class TheoraStream;
namespace ui {
class UIWidget;
}

namespace gameflow {

class BootLoader;

// One page of the page file.
struct BootLoaderPage {
  std::string type = "sprite";
  std::string image;
  float stayTime = -1.0f;
  float fadeIn = -1.0f;
  float fadeOut = -1.0f;
  bool allowSkip = true;
  std::string sound;
  float soundTime = -1.0f;
  bool playDuringFadeIn = false;
  bool fullscreen = false;
};

// The base of the splash kinds: fade-in, stay and fade-out countdowns, a
// delayed sound, the skip.
class BootLoaderState {
 public:
  explicit BootLoaderState(BootLoader* owner);
  // Stops the page's sound when it plays.
  virtual ~BootLoaderState();
  BootLoaderState(const BootLoaderState&) = delete;
  BootLoaderState& operator=(const BootLoaderState&) = delete;

  virtual void SetTimes(float stay, float fadeInTime, float fadeOutTime);
  // Keeps the name as the name shown.
  virtual bool Load(const std::string& name);
  // A delay below 0 (or not a number) waits for the fade-in.
  virtual void SetSound(const std::string& name, float delay);
  virtual void Render() = 0;
  virtual void Tick(float dt);
  virtual bool IsValid() const { return true; }
  virtual void Start() {}
  virtual void Stop() {}

  // The page's times (the kind's own where the page gives none), sound and switches.
  void ApplyPage(BootLoaderPage* page);
  // 0..1: the fade-in's progress, 1 in the stay, falling in the fade-out.
  float Brightness() const;
  // To the fade-out at once, from the brightness reached.
  void Skip();
  // Skip unless the page forbids it.
  bool TrySkip();
  // The black quad over the picture while it fades (alpha 1 - brightness).
  void DrawFade() const;

  math::Counter fadeIn{1.0f, 1.0f};
  math::Counter stay{1.0f, 1.0f};
  math::Counter fadeOut{1.0f, 1.0f};
  math::Counter soundDelay{0.0f, 0.0f};
  std::string shownName;
  std::string soundName;
  audio::ChannelHandle channel = 0;
  bool allowSkip = true;
  bool playDuringFadeIn = false;
  bool fullscreen = false;
  bool done = false;
  BootLoader* owner = nullptr;
  BootLoaderPage* page = nullptr;
};

// A sprite of the sprite sets, or an image, centred at its own size; it
// fades by darkening against the black frame.
class BootLoaderSprite : public BootLoaderState {
 public:
  explicit BootLoaderSprite(BootLoader* owner) : BootLoaderState(owner) {}
  bool Load(const std::string& name) override;
  void Tick(float dt) override;
  void Render() override;
  bool IsValid() const override { return sprite_.HasImage(); }
  const ui::UISprite& GetSprite() const { return sprite_; }

 private:
  ui::UISprite sprite_;
};

// A movie, stretched over the screen or centred at its size, with the skip
// panel "ui/video_splash.ui" over it.
class BootLoaderTheora : public BootLoaderState {
 public:
  static constexpr const char* kSkipPanel = "ui/video_splash.ui";

  explicit BootLoaderTheora(BootLoader* owner);
  ~BootLoaderTheora() override;
  bool Load(const std::string& name) override;
  void Tick(float dt) override;
  void Render() override;
  bool IsValid() const override { return stream_ != nullptr; }
  void Start() override;
  void Stop() override;
  TheoraStream* GetStream() const { return stream_.get(); }
  ui::UIWidget* GetSkipPanel() const { return panel_; }

 private:
  std::unique_ptr<TheoraStream> stream_;
  ui::UIWidget* panel_ = nullptr;
  bool uiWasEnabled_ = true;
};

using BootStateFactory = num::MetaFactory1<BootLoaderState, BootLoader*>;
// The kinds by name, built on first use with the engine's kinds.
BootStateFactory& GetBootStateFactory();
// A splash state of the kind, or null (logged).
BootLoaderState* CreateBootState(const std::string& type, BootLoader* owner);

class BootLoader : public input::KeyboardListener, public input::MouseListener {
 public:
  using PreRenderCallback = void (*)(void* data);

  // inputSkip: keys and mouse buttons may skip a page.
  explicit BootLoader(bool inputSkip);
  ~BootLoader() override;

  // Reads the pages of a page file; false (logged) when it cannot be read.
  bool LoadPages(const std::string& fileName);
  void SetPreRenderCallback(PreRenderCallback callback, void* data) {
    preRender_ = callback;
    preRenderData_ = data;
  }
  // Once a frame: the audio, the page's tick, the window's sleep and messages.
  void Update();
  // Once a frame: the page over a black frame, in a scene of its own.
  void Render();
  // Once per page.
  void RequestSkip();
  // Plays the page at the index, dropping pages that cannot be played;
  // finished when none is left.
  void GoToPage(int32_t index);

  void OnKeyUp(const input::KeyState& key) override;
  void OnMouseUp(const input::ButtonState& button, const input::PointerState& pointer) override;
  int32_t GetPriority() override { return 0; }

  std::vector<std::unique_ptr<BootLoaderPage>> pages;
  std::unique_ptr<BootLoaderState> current;
  int32_t pageIndex = -1;
  bool finished = false;
  bool inputSkip;
  bool skipRequested = false;
  std::vector<int32_t> skipKeys;
  float firstUpdate = -1.0f;

 private:
  void Listen(bool on);

  PreRenderCallback preRender_ = nullptr;
  void* preRenderData_ = nullptr;
};

}  // namespace gameflow
