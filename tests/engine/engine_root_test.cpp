// The composition root: what it plugs into the shell, the size scale it
// hands the animations when the window shrinks to fit, and the clean shell
// it leaves when it goes.

#include <gtest/gtest.h>

#include <cmath>

#include "anim/bg_scene_cache.h"
#include "anim/biped_instance.h"
#include "anim/vanim_instance.h"
#include "app/game_script.h"
#include "app/shell_services.h"
#include "app/shell_subsystems.h"
#include "app_fixture.h"
#include "audio/bass_audio.h"
#include "common/loopback_audio.h"
#include "core/service_hooks.h"
#include "engine/anim_subsystem.h"
#include "engine/audio_subsystem.h"
#include "engine/background_subsystem.h"
#include "engine/cutscene_subsystem.h"
#include "engine/engine_hooks.h"
#include "engine/gameflow_subsystem.h"
#include "engine/ui_subsystem.h"
#include "gameflow/game_settings.h"
#include "gameflow/ui_popup_manager.h"
#include "ui/widgets/ui_effects.h"

namespace app_test {
namespace {

class EngineRootTest : public AppFixture {};

TEST_F(EngineRootTest, TheRootFillsTheListAndTheFrontEndAndTakesThemOutAgain) {
  TestApp& app = MakeApp();
  EXPECT_EQ(app.Subsystems().Count(), 11u);
  std::unique_ptr<AppSettings> settings(app.NewSettings());
  EXPECT_NE(dynamic_cast<GameSettings*>(settings.get()), nullptr) << "the game flow's settings object";
  EXPECT_NE(dynamic_cast<ShellScriptHooks*>(&GetScriptServiceHooks()), nullptr);
  EXPECT_NE(hooks::GetApplication(), nullptr);
  EXPECT_NE(dynamic_cast<engine::EngineUIServices*>(&ui::GetUIServices()), nullptr) << "the widgets' sounds";

  // The root goes first: the application is left with the shell alone.
  engine_.reset();
  EXPECT_EQ(app.Subsystems().Count(), 0u);
  EXPECT_EQ(std::unique_ptr<AppSettings>(app.NewSettings()), nullptr);
  EXPECT_EQ(dynamic_cast<ShellScriptHooks*>(&GetScriptServiceHooks()), nullptr);
  EXPECT_EQ(hooks::GetApplication(), nullptr);
  EXPECT_EQ(dynamic_cast<engine::EngineUIServices*>(&ui::GetUIServices()), nullptr);
  ASSERT_TRUE(OpenWindow());
  EXPECT_FALSE(app.Start()) << "without the root's window hooks no renderer starts";
}

// The place of the one entry of a kind in the list.
template <typename Kind>
size_t PlaceOf(const AppSubsystems& list) {
  size_t place = list.Count();
  int found = 0;
  for (size_t i = 0; i < list.Count(); ++i)
    if (dynamic_cast<Kind*>(&list.At(i))) {
      place = i;
      ++found;
    }
  EXPECT_EQ(found, 1) << typeid(Kind).name();
  return place;
}

// The list runs in the shut-down's order, as the root's comment gives it:
// the music stops before the screens close; the fonts, the console and the
// camera go before the panels; the background scenes go after the states
// that showed them and before the particle systems they hold; the sprite
// sets outlive the panels, cutscene effects, scenes and particle systems
// that draw them; the audio back end is released last.
TEST_F(EngineRootTest, TheListRunsInTheShutDownsOrder) {
  const AppSubsystems& list = MakeApp().Subsystems();
  const size_t music = PlaceOf<engine::AudioManagerSubsystem>(list);
  const size_t flow = PlaceOf<engine::GameFlowSubsystem>(list);
  const size_t panels = PlaceOf<engine::UiSubsystem>(list);
  const size_t cutscenes = PlaceOf<engine::CutsceneSubsystem>(list);
  const size_t scenes = PlaceOf<engine::BackgroundSubsystem>(list);
  const size_t particles = PlaceOf<engine::AnimSubsystem>(list);
  const size_t sprites = PlaceOf<engine::SpriteSetSubsystem>(list);
  EXPECT_LT(music, flow);
  for (size_t before : {PlaceOf<engine::FontSubsystem>(list), PlaceOf<ConsoleSubsystem>(list),
                        PlaceOf<CameraSubsystem>(list)})
    EXPECT_LT(before, panels);
  EXPECT_LT(flow, scenes);
  EXPECT_LT(scenes, particles);
  for (size_t drawn : {panels, cutscenes, scenes, particles}) EXPECT_LT(drawn, sprites);
  EXPECT_EQ(PlaceOf<engine::AudioSubsystem>(list), list.Count() - 1);
}

// A back end on the loopback device, the process-wide one while it lives.
class LoopbackAudio : public audio::BassAudio {
 public:
  LoopbackAudio() : BassAudio(platform::audio::CreateLoopbackSoundSystem()) { audio::Audio::SetInstance(this); }
  ~LoopbackAudio() override { audio::Audio::SetInstance(nullptr); }
  LoopbackAudio(const LoopbackAudio&) = delete;
  LoopbackAudio& operator=(const LoopbackAudio&) = delete;
};

// The running game switches its language: the root tells every subsystem,
// so the panels show the new table's texts, the states refresh their
// localised content, and a localised sound played before is read again from
// the new language's folder.
TEST_F(EngineRootTest, ALanguageChangeReachesThePanelTextsTheStatesAndTheLocalisedSounds) {
  WriteTable("german", {{u"GAME_TITLE", u"Das Testspiel"}, {u"OK_TXT", u"OK"}});
  root_.Write("english/hello.wav", testing_util::LevelWav(1000, 1000, 4410));
  root_.Write("german/hello.wav", testing_util::LevelWav(2000, 2000, 4410));
  root_.Write("sounds/soundbank.lua",
              R"(SoundBank = { { Name = "hello", Filename = "sounds/vo/hello.wav", Localized = true } })");
  TestApp& app = MakeApp();
  ASSERT_TRUE(OpenWindow());
  ASSERT_TRUE(app.Start());
  LoopbackAudio sound;
  ASSERT_TRUE(sound.Init("sounds/soundbank.lua", false));
  auto* panel = new ui::UIWidget("title_panel");
  ui::UIWidget* title = panel->AddChild(std::make_unique<ui::UIWidget>("title"));
  title->SetText("GAME_TITLE");
  ui::UIManager::Instance().AddPanel(panel);
  ASSERT_EQ(title->GetTextString(), "The Test Game");
  auto heard = [&] {
    const audio::ChannelHandle c = sound.PlaySoundEvent("hello", 1.0f, -1);
    return c ? static_cast<int>(std::lround(sound.GetChannelLevel(c) * 32768.0f)) : -1;
  };
  ASSERT_EQ(heard(), 1000);

  Record().clear();
  ApplyLanguage("german");
  EXPECT_EQ(app.GetStore()->GetLanguage(), "german");
  EXPECT_EQ(title->GetTextString(), "Das Testspiel");
  EXPECT_EQ(CountOf(Record(), "refresh localised content"), 1u);
  EXPECT_EQ(heard(), 2000) << "the sample is read again in the new language";
}

// A reload tears the game down and starts it again: no popup of the old
// game survives it, shown, registered or asked for, and a popup the new game
// asks for loads afresh. While a popup that counts as open is up, the
// application's warnings wait for it.
TEST_F(EngineRootTest, AReloadLeavesNoPopupOfTheOldGame) {
  root_.Write("ui/note.ui", "Panel = { Name = 'note', Pos = {0.3, 0.3}, Size = {0.4, 0.4} }");
  root_.Write("ui/plain.ui", "Panel = { Name = 'plain', Pos = {0.3, 0.3}, Size = {0.4, 0.4} }");
  TestApp& app = MakeApp();
  ASSERT_TRUE(OpenWindow());
  ASSERT_TRUE(app.Start());
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  gameflow::UIPopup* note = popups.RegisterPopup("ui/note.ui", "");
  ASSERT_NE(note, nullptr);
  note->countsAsOpen = true;
  popups.ShowPopup("note", true);
  ASSERT_TRUE(app.Tick());
  ASSERT_TRUE(note->IsShown());
  EXPECT_EQ(popups.CountOpen(), 1);
  app.AddAppWarning(GameApp::kWarningNoSound);
  app.ShowAppWarning();
  EXPECT_TRUE(app.HasAppWarnings()) << "the warning waits while the popup is open";
  ASSERT_NE(popups.RegisterPopup("ui/plain.ui", ""), nullptr);
  popups.ShowPopup("plain", true);
  ASSERT_EQ(popups.GetShowRequests().Count(), 1);

  app.RequestReload();
  ASSERT_TRUE(app.Tick());
  EXPECT_TRUE(popups.GetPopups().empty());
  EXPECT_EQ(popups.FindPopup("note"), nullptr);
  EXPECT_EQ(popups.GetShowRequests().Count(), 0);
  EXPECT_EQ(popups.CountOpen(), 0);
  ASSERT_TRUE(app.Tick());
  EXPECT_EQ(ui::UIManager::Instance().FindPanel("plain"), nullptr) << "the request did not outlive the reload";
  EXPECT_EQ(ui::UIManager::Instance().FindPanel("note"), nullptr);

  gameflow::UIPopup* again = popups.ShowPopup("note", true);
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again->panel, nullptr) << "loaded afresh";
  ASSERT_TRUE(app.Tick());
  EXPECT_TRUE(again->IsShown());
  EXPECT_EQ(popups.CountOpen(), 0) << "not open for the warnings until its owner says so";
}

// The scenes learn the visual effects' kinds at start-up, the banners their
// named fades, and a reload leaves no scene of the old game in the cache.
TEST_F(EngineRootTest, TheScenesGetTheirKindsAtStartUpAndTheirCacheEmptiesAtAReload) {
  TestApp& app = MakeApp();
  ASSERT_TRUE(OpenWindow());
  ASSERT_TRUE(app.Start());
  EXPECT_NE(CustomComponentFactory::Instance().Find("VFXDrop"), nullptr);
  EXPECT_EQ(ui::GetFadeCount(), 38);
  EXPECT_NE(ui::FindFade("CurtainRight"), nullptr);
  background::BGSceneCache& cache = background::BGSceneCache::Instance();
  EXPECT_EQ(cache.Acquire("backgrounds/none.lua"), nullptr);
  EXPECT_NE(cache.FindRecord("backgrounds/none.lua"), nullptr) << "a file that failed is remembered";
  app.Teardown();
  EXPECT_EQ(cache.GetRecordCount(), 0);
}

TEST_F(EngineRootTest, AWindowShrunkToFitTheDesktopShrinksTheCharacters) {
  struct FittingHandler : WindowHandlerNative {
    using WindowHandlerNative::WindowHandlerNative;
    bool ShouldFitWindow() override { return true; }
  };
  auto window = std::make_unique<platform::ScriptedWindow>();
  window->desktop = {1280, 720, 32};
  window_ = window.get();
  handler_ = new FittingHandler(std::move(window));
  Attach(new TestApp(handler_, "", root_ / "pz2.log"));
  ASSERT_TRUE(OpenWindow());
  EXPECT_EQ(handler_->GetClientWidth(), 1024);
  EXPECT_EQ(handler_->GetClientHeight(), 600);
  EXPECT_FLOAT_EQ(bones::BipedInstance::sizeScale, 1024.0f / 1280.0f);
  EXPECT_FLOAT_EQ(bones::VAnimInstance::sizeScale, 600.0f / 720.0f);
  bones::BipedInstance::sizeScale = 1.0f;
  bones::VAnimInstance::sizeScale = 1.0f;
}

}  // namespace
}  // namespace app_test
