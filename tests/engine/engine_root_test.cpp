// The composition root: what it plugs into the shell, the size scale it
// hands the animations when the window shrinks to fit, and the clean shell
// it leaves when it goes.

#include <gtest/gtest.h>

#include "anim/bg_scene_cache.h"
#include "anim/biped_instance.h"
#include "anim/vanim_instance.h"
#include "app/shell_services.h"
#include "app_fixture.h"
#include "core/service_hooks.h"
#include "engine/engine_hooks.h"
#include "gameflow/game_settings.h"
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
