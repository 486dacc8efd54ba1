#pragma once
// The game's first state, registered as "loading". After the splash pages it
// shows its frame while the units load: the design area in one colour with
// the sample game's picture at its centre, and over it the main menu's
// background scene
// ("backgrounds/main_menu.lua"): drifting clouds, a ground with a stream, a
// glow, a bobbing lantern and a turning star, sparks rising above the
// picture, a flag waving on its pole and a figure walking in place. The
// scene's back pass lies over the frame, its front pass over the panels.
// Over the back pass stand the game's title, above the picture in the title
// bitmap font, and a localised line of text below it; the loading panel
// ("ui/loading.ui") lies over them, and beside the picture the options panel
// ("ui/options.ui"), framed by a skin of the skin file it loads first.
//
// Before the loading screen shows, a video plays (the Theora clip
// "distro/preloading.ogv", else the keyframed scene "distro/preloading.lua"),
// with any music stopped for it and resumed after; the loading panel's
// container then slides in from below. The units load on the main thread,
// one a frame, with "theme_main" playing. Once the game has registered its
// content, the container slides out (or waits for "continue_btn"), the
// post-loading scene "distro/postloading.lua" plays, and the main menu
// follows. Left out with the splash pages, the videos do not play.

#include <cstdint>
#include <memory>
#include <string>

#include "app/input_keyboard.h"
#include "game/states/pz2_boot_loader.h"
#include "gameflow/loading_state.h"
#include "ui/widgets/ui_sliding_panel.h"
#include "ui/widgets/ui_text.h"

class Image;

namespace background {
class BGScene;
}

class PZ2LoadingState : public gameflow::LoadingState {
 public:
  // The picture drawn at the centre of the loading frame.
  static constexpr const char* kCentreImage = "images/sample.png";
  // The texts of the frame: localisation keys and the fonts they are drawn in.
  static constexpr const char* kTitleKey = "GAME_TITLE";
  static constexpr const char* kTitleFont = "Title";
  static constexpr const char* kCaptionKey = "IDS_LOADING";
  static constexpr const char* kCaptionFont = "Default";
  // The main menu's background scene: loading stands on the picture the
  // menu then opens on.
  static constexpr const char* kBackgroundScene = "backgrounds/main_menu.lua";
  // The panels' skins, and the options panel shown beside the picture.
  static constexpr const char* kSkinFile = "ui_img/skins.lua";
  static constexpr const char* kOptionsPanel = "ui/options.ui";

  // The colour of the design area under the picture.
  static constexpr uint32_t kBackgroundColour = 0xFF1C3A5Eu;
  // The state entered once loading is complete.
  static constexpr const char* kNextState = "main_menu";
  // Escape, Enter and Space skip a splash page.
  static constexpr int32_t kSkipKeys[] = {27, 13, 32};

  // The videos around loading, and the loading panel's parts they use.
  static constexpr const char* kPreloadingClip = "distro/preloading.ogv";
  static constexpr const char* kPreloadingScene = "distro/preloading.lua";
  static constexpr const char* kPostloadingScene = "distro/postloading.lua";
  static constexpr float kClipFadeIn = 1.0f;
  static constexpr float kSceneFadeIn = 0.5f;
  static constexpr const char* kContainer = "LoadingContainer";
  static constexpr const char* kFrame = "LoadingFrame";
  static constexpr const char* kContinueButton = "continue_btn";
  static constexpr const char* kMusic = "theme_main";
  // The loading screen's black fade-in when no video came before it.
  static constexpr float kFadeIn = 0.5f;
  // While the game registers its content, the loading screen draws a frame
  // at most this often, and only after this long of loading since its last
  // frame was drawn, with a step of at most kPumpMaxStep.
  static constexpr float kPumpInterval = 0.02f;
  static constexpr float kPumpMinStep = 0.001f;
  static constexpr float kPumpMaxStep = 0.1f;
  // The loading step loads units back to back until they have taken this
  // long (a frame of 60 a second): a frame of the loading screen is drawn
  // only after units that outlast a frame, not after every quick one.
  static constexpr double kUnitsFrameTime = 1.0 / 60.0;
  static constexpr const char* kFadeTransition = "fade_state";

  // Whether the splash pages and the videos around loading play (on unless
  // the command line leaves them out).
  static void SetSplashPages(bool on);

  explicit PZ2LoadingState(camera::AbstractCamera* camera);
  ~PZ2LoadingState() override;
  std::string GetTypeName() const override { return "pz2_loading_state"; }

  // The loading bar's real length: the loading screen's pumps so far, the
  // units of the loading configuration, the design tables the policy object
  // reads while the game registers its content, and the files that
  // registration reads (kRegistrationLoads, and the achievements' toast
  // panel with bonus content), and the scene after loading. Known once the units are
  // listed; each pump then moves the bar by the same step.
  int32_t ExpectedUnits() override;
  void EnterStage2() override;
  // What the game's registration at the end of loading reads besides the
  // design tables, each advancing the loading screen once: the twelve
  // panels of the main menu and its popups, the menu's showcase panel, the
  // game screen's panel, the map screen's panel, the bonus screen's panel,
  // the end scene's story panel, the dialogs' scene and animation files, the
  // dialogs' panel, the strategy guide's four panels and its entries, the
  // game's four popup panels (the two prompts, collectibles and difficulty;
  // the pause's is one of the menu's), and the end of the finishing step
  // itself.
  static constexpr int32_t kRegistrationLoads = 30;

  bool Enter() override;
  bool Exit() override;
  void RefreshLocalizedContent() override;
  bool SplashNeedsRenderer() override { return false; }
  // Left out with the splash pages too.
  float FadeInTime() override { return fadeInOn_ && SplashPagesOn() ? kFadeIn : 0.0f; }
  static bool SplashPagesOn();
  bool UseThreads() override { return false; }
  // Loading goes on while the window is in the background; the other
  // stages wait for it to come back.
  bool LoadsWhenUnfocused() override { return stage_ == 2; }
  void OnStageFive() override;
  bool TickSplash(float dt) override;
  bool TickUnits(float dt) override;
  void EnterStage1() override;
  void EnterStage3() override;
  bool Tick(float frameDelta) override;
  bool Render() override;
  bool RenderScene() override;
  bool RenderOverlay() override;
  // The application hides its loading panel once the first state is
  // entered; the frame shows it again over the picture from its first tick.
  void OnShown() override;

  // The loading screen's pump while the game registers its content: the
  // engine's own in the other stages.
  static void ProgressPump(void* state);

  const ui::UIText& GetTitle() const { return title_; }
  const ui::UIText& GetCaption() const { return caption_; }
  const background::BGScene* GetScene() const { return scene_; }
  PZ2BootLoaderState* GetPlayer() const { return player_.get(); }
  const ui::UIStdSlidingPanel& GetSlide() const { return slide_; }
  ui::UIStdSlidingPanel& GetSlide() { return slide_; }
  ui::UIWidget* GetContinueButton() const { return continueButton_; }
  bool IsWaitingForContinue() const { return waitingForContinue_; }
  bool IsLeaving() const { return leaving_; }
  int32_t GetSavedMusic() const { return savedMusic_; }

 private:
  // Hands the keys to the scene (its editor key) while the state runs.
  class SceneKeys : public input::KeyboardListener {
   public:
    explicit SceneKeys(PZ2LoadingState& state) : state_(state) {}
    void OnKeyDown(const input::KeyState& key) override;

   private:
    PZ2LoadingState& state_;
  };

  // The pre-loading video, tried once, played to its end: false while it plays.
  bool TickPreloadingVideo(float dt);
  void StartPostloadingVideo();
  bool Sliding() const;
  bool PlayerShows() const;
  // The state's panels hide while a video has the screen.
  void ShowPanels(bool show);

  background::BGScene* scene_ = nullptr;  // from the scene cache
  ui::UIStdSlidingPanel slide_;
  std::unique_ptr<PZ2BootLoaderState> player_;
  ui::UIWidget* continueButton_ = nullptr;
  bool waitingForContinue_ = true;
  bool preloadingStarted_ = false;
  bool fadeInOn_ = true;
  int32_t savedMusic_ = -1;
  // The music the pre-loading video stopped has been played again.
  bool musicResumed_ = false;
  std::unique_ptr<Image> centreImage_;
  bool imageTried_ = false;
  bool leaving_ = false;
  std::unique_ptr<SceneKeys> keys_;
  ui::UIText title_;
  ui::UIText caption_;
};
