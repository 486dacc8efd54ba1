// The game's popup fades on the recording renderer: the hooks installed on
// every popup but the excluded ones, a fade-in drawing its snapshot with
// the alpha sampled at a quarter and three quarters, a full-screen popup
// without sparkles, two popups sharing their particle file's budget, the
// fade-out holding the popup open until the hide, sparkles that never die
// removed after 10 s, and a refused render target drawing nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "anim/part2d_cache.h"
#include "anim/part2d_group.h"
#include "anim/part2d_system.h"
#include "common/data_root.h"
#include "core/random.h"
#include "game/fx/pz2_popup_animations.h"
#include "gameflow/ui_popup_manager.h"
#include "gfx/gfx_fixture.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "platform/gfx/recording_device.h"
#include "tools/png_file.h"
#include "ui/ui_manager.h"
#include "ui/ui_sprite.h"
#include "ui/ui_widget.h"

namespace {

using pz2::PZ2PopupAnimations;
using pz2::PZ2PopupAnimFX;
using pz2::PZ2UIFade;

// Builds the text of a panel file whose one child, close_btn, covers the whole panel and is the
// button named at registration. std::to_string writes six decimals, so 0.3 becomes 0.300000.
std::string PanelFile(const std::string& name, float x, float y, float w, float h) {
  return "Panel = { Name = '" + name + "', Pos = { " + std::to_string(x) + ", " + std::to_string(y) +
         " }, Size = { " + std::to_string(w) + ", " + std::to_string(h) +
         " }, Children = { { Name = 'close_btn', Pos = { 0.0, 0.0 }, Size = { " + std::to_string(w) + ", " +
         std::to_string(h) + " } } } }\n";
}

// Sparkles of one group of 100 that live the given seconds.
std::string Sparkles(float life) {
  // Lowest and highest lifespan are the same and the speeds are zero, so all particles of a burst
  // die at the same age. MaxC is the capacity of 100 that the budget tests count against.
  return "Part2D = { { Image = 'effects/p.png', MaxC = 100, GenRate = 0, Lifespan = { " + std::to_string(life) +
         ", " + std::to_string(life) + " }, MinSpeed = { 0, 0 }, MaxSpeed = { 0, 0 } } }\n";
}

// Fixture with a window, four registered popups and two short effects. The animations, the popup
// and UI managers and the particle cache are shared instances, so they are reset both before and
// after each test.
class PopupFades : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    gfx_test::RendererTest::SetUp();
    // The texture scale expected in the snapshot test follows from this window size.
    Open(800, 600);
    PZ2PopupAnimations::Destroy();
    part2d::Part2DCache::Instance().Flush();
    ui::UIManager::Instance().Reset();
    gameflow::UIPopupManager::Instance().Reset();
    ui::UISprite::SkipImageLoading = false;
    std::filesystem::create_directories("effects");
    // 16 opaque white pixels, a 4 x 4 image for the particles of both effects.
    ASSERT_TRUE(tools::WritePng("effects/p.png", std::vector<uint32_t>(16, 0xFFFFFFFFu), 4, 4));
    data_.Write(PZ2PopupAnimations::kFadeInEffect, Sparkles(0.5f));
    data_.Write(PZ2PopupAnimations::kFadeOutEffect, Sparkles(0.5f));
    // The tests depend on these sizes: small leaves a wide margin, other is big enough to ask for
    // more particles than the group holds, and whole touches every edge.
    data_.Write("ui/small.ui", PanelFile("small", 0.3f, 0.3f, 0.4f, 0.4f));
    data_.Write("ui/other.ui", PanelFile("other", 0.1f, 0.1f, 0.8f, 0.8f));
    data_.Write("ui/whole.ui", PanelFile("whole", 0.0f, 0.0f, 1.0f, 1.0f));
    data_.Write("ui/focus_lost.ui", PanelFile("focus_lost", 0.3f, 0.3f, 0.4f, 0.4f));
    for (const char* name : {"small", "other", "whole", "focus_lost"})
      ASSERT_NE(gameflow::UIPopupManager::Instance().RegisterPopup(std::string("ui/") + name + ".ui", "close_btn"),
                nullptr)
          << name;
    // A fixed seed makes the random numbers the same in every run.
    num::Random::Global().Seed(5);
  }
  void TearDown() override {
    // The animations go first, while the popups and the panels their sparkle entries point to
    // still exist.
    PZ2PopupAnimations::Destroy();
    gameflow::UIPopupManager::Instance().Reset();
    ui::UIManager::Instance().Reset();
    part2d::Part2DCache::Instance().Flush();
  }
  static gameflow::UIPopup* Popup(const char* name) { return gameflow::UIPopupManager::Instance().FindPopup(name); }
  static PZ2PopupAnimations& Anims() { return PZ2PopupAnimations::Instance(); }
  // Frames of the UI manager and of the animations.
  static void Run(float seconds, float step = 0.05f) {
    // The small slack absorbs rounding in the sum of steps: 0.15 in steps of 0.05 has to give
    // three frames, and without it a sum just below 0.15 would add a fourth.
    for (float t = 0.0f; t < seconds - 1e-4f; t += step) {
      ui::UIManager::Instance().Tick(step);
      Anims().Update(step);
    }
  }
  // Looks only at the panel's first mover and gives null if that is not a fade, so callers check
  // the result before using it.
  static PZ2UIFade* FadeOf(gameflow::UIPopup* popup) {
    return popup->panel ? dynamic_cast<PZ2UIFade*>(popup->panel->GetMover(0)) : nullptr;
  }

  // Declared before the data root, so it is set up earlier and taken down later.
  gfx_test::WorkingFolder folder_;
  testing_util::DataRoot data_;
};

TEST_F(PopupFades, EveryPopupButTheExcludedOnesGetsTheHooks) {
  Anims().ExcludePopup("FOCUS_LOST");
  // The same name again in another case, so a duplicate exclusion is covered too.
  Anims().ExcludePopup("focus_lost");
  EXPECT_TRUE(Anims().IsExcluded("Focus_Lost")) << "names compare without regard to case";
  // The exclusions are made beforehand, so that this pass over the popups leaves focus_lost alone.
  Anims().InstallPopupHooks();
  for (const char* name : {"small", "other", "whole"}) {
    EXPECT_EQ(Popup(name)->startHook, &PZ2PopupAnimations::FadeIn) << name;
    EXPECT_EQ(Popup(name)->endHook, &PZ2PopupAnimations::FadeOut) << name;
    // The same pointer that the tests below hand to FadeIn and FadeOut as the second argument.
    EXPECT_EQ(Popup(name)->startValue, &Anims()) << name;
  }
  EXPECT_EQ(Popup("focus_lost")->startHook, nullptr) << "the excluded popup keeps its own show";
  EXPECT_EQ(Popup("focus_lost")->endHook, nullptr);
  // Without a popup there is nothing to fade, and the hook answers false.
  EXPECT_FALSE(PZ2PopupAnimations::FadeIn(nullptr, &Anims()));
}

TEST_F(PopupFades, AFadeInDrawsTheSnapshotWithItsAlphaAndThenThePanelItself) {
  gameflow::UIPopup* popup = Popup("small");
  popup->panel->SetVisible(true);
  ASSERT_TRUE(PZ2PopupAnimations::FadeIn(popup, &Anims()));
  PZ2UIFade* fade = FadeOf(popup);
  ASSERT_NE(fade, nullptr);
  ASSERT_TRUE(fade->DrawsFromSnapshot());
  EXPECT_FALSE(popup->panel->IsActive()) << "no clicks while it fades";
  // The 800 x 600 screen fills only part of a 1024 x 1024 texture, so the scale is the used share:
  // about 0.78 across and 0.59 down.
  EXPECT_FLOAT_EQ(fade->GetTextureScale().x, 800.0f / 1024.0f);
  EXPECT_FLOAT_EQ(fade->GetTextureScale().y, 600.0f / 1024.0f);
  // 0.25 s by default: a quarter and three quarters of the way.
  const struct {
    // Seconds added since the previous sample, so the second one is taken at 0.0625 + 0.125 =
    // 0.1875.
    float run;
    // The share of the fade times 255, cut to a whole number: 0.0625 / 0.25 x 255 = 63.75 gives
    // 63, and 0.1875 / 0.25 x 255 = 191.25 gives 191.
    uint32_t alpha;
  } samples[] = {{0.0625f, 63u}, {0.125f, 191u}};
  ui::UIManager::Instance().Tick(0.01f);  // the mover's delay of 0 takes a frame
  for (const auto& s : samples) {
    ui::UIManager::Instance().Tick(s.run);
    // Drops what was recorded earlier, so the single draw counted next is the fade's own.
    Device().ClearRecord();
    fade->RenderAfter();
    ASSERT_EQ(Device().Draws().size(), 1u);
    const platform::gfx::RecordedDraw& d = Device().Draws()[0];
    EXPECT_EQ(d.vertexCount, 6u);
    // The alpha is in the top byte of the vertex colour and the other three bytes hold the colour
    // itself.
    EXPECT_EQ(d.Vertex(0).color >> 24, s.alpha);
    EXPECT_EQ(d.Vertex(0).color & 0xFFFFFFu, 0xFFFFFFu) << "white";
    EXPECT_NE(d.state.texture[0], 0u) << "the snapshot is bound";
  }
  Run(0.3f);
  EXPECT_EQ(popup->panel->GetMoverCount(), 0u);
  EXPECT_TRUE(popup->panel->IsActive()) << "active again once faded in";
  EXPECT_TRUE(popup->panel->IsVisible());
}

TEST_F(PopupFades, AFullScreenPopupFadesWithoutSparklesASmallOneWithThem) {
  // The hook still answers true, since the popup does fade and only the sparkles are left out.
  ASSERT_TRUE(PZ2PopupAnimations::FadeIn(Popup("whole"), &Anims()));
  EXPECT_TRUE(Anims().GetSparkles().empty()) << "within 2 % and 3 % of the edges: no sparkles";
  ASSERT_TRUE(PZ2PopupAnimations::FadeIn(Popup("small"), &Anims()));
  ASSERT_EQ(Anims().GetSparkles().size(), 1u);
  PZ2PopupAnimFX* fx = Anims().GetSparkles()[0].panel;
  // The number is still 0 after two fades, because the full-screen one made no panel.
  EXPECT_EQ(fx->GetName(), "popup_anim_code_panel_0");
  ui::UIManager& ui = ui::UIManager::Instance();
  EXPECT_EQ(ui.GetPanelIndex(fx), ui.GetPanelIndex(Popup("small")->panel) + 1) << "just above the popup";
  EXPECT_FALSE(fx->OnMouseDown({0.5f, 0.5f}, 0)) << "never a target of the pointer";
  EXPECT_FALSE(fx->ContainsPoint({0.5f, 0.5f})) << "clicks go through to the popup";
  EXPECT_NE(fx->GetSystem(), nullptr);
}

TEST_F(PopupFades, TwoPopupsOpeningTogetherShareTheirFilesBudget) {
  // 0.8 x 0.8 wants 1.28 x 100 particles, cut to the 100 the group holds.
  ASSERT_TRUE(PZ2PopupAnimations::FadeIn(Popup("other"), &Anims()));
  // The order matters: both popups use the fade-in file, and the larger one has to claim its
  // particles first.
  ASSERT_TRUE(PZ2PopupAnimations::FadeIn(Popup("small"), &Anims()));
  ASSERT_EQ(Anims().GetSparkles().size(), 2u);
  PZ2PopupAnimFX* first = Anims().GetSparkles()[0].panel;
  PZ2PopupAnimFX* second = Anims().GetSparkles()[1].panel;
  Run(0.05f);
  EXPECT_EQ(first->GetOwnCounts()[0], 100);
  // Alone this popup would get 32 particles, but the first has taken all 100.
  EXPECT_EQ(second->GetOwnCounts()[0], 0) << "the second gets what the first left free";
  // Read again after both panels are gone, so the budget has to outlast the sparkles that draw on
  // it.
  const PZ2PopupAnimations::Budget* budget = Anims().GetBudgets()[0].get();
  EXPECT_EQ(budget->live[0], 100);
  // Once they died the budget is free again, and the panels go.
  Run(1.0f);
  EXPECT_EQ(budget->live[0], 0);
  EXPECT_TRUE(Anims().GetSparkles().empty());
  EXPECT_EQ(ui::UIManager::Instance().FindPanel("popup_anim_code_panel_0"), nullptr);
  // A popup alone: 0.4 x 0.4 x 2 = 0.32 of the capacity.
  Popup("small")->panel->DeleteMovers();
  ASSERT_TRUE(PZ2PopupAnimations::FadeIn(Popup("small"), &Anims()));
  Run(0.05f);
  ASSERT_EQ(Anims().GetSparkles().size(), 1u);
  EXPECT_EQ(Anims().GetSparkles()[0].panel->GetOwnCounts()[0], 32);
}

TEST_F(PopupFades, AFadeOutHoldsThePopupOpenUntilTheHideGivesItsFlagBack) {
  gameflow::UIPopup* popup = Popup("small");
  popup->panel->SetVisible(true);
  // Set to the opposite of what the fade-out needs, so that both the change and the return to the
  // popup's own value can be seen.
  popup->countsAsOpen = false;
  ASSERT_TRUE(PZ2PopupAnimations::FadeOut(popup, &Anims()));
  EXPECT_TRUE(popup->countsAsOpen) << "modal while it fades out";
  // Besides the fade there is a second mover, the hide that closes the popup at the end.
  ASSERT_EQ(popup->panel->GetMoverCount(), 2u);
  EXPECT_EQ(Anims().GetSparkles()[0].panel->GetSystem(),
            Anims().GetSparkles()[0].panel->GetSystem());
  Run(0.15f);
  EXPECT_TRUE(popup->panel->IsVisible());
  EXPECT_TRUE(popup->countsAsOpen);
  // 0.55 seconds in all, by which time both the fade and the hide are over.
  Run(0.4f);
  EXPECT_FALSE(popup->panel->IsVisible()) << "hidden at the end";
  EXPECT_FALSE(popup->countsAsOpen) << "its own flag back";
  EXPECT_TRUE(popup->panel->IsActive()) << "the fade gave the active state back";
}

TEST_F(PopupFades, SparklesThatNeverDieAreRemovedAfterTenSeconds) {
  data_.Write(PZ2PopupAnimations::kFadeInEffect, Sparkles(1000.0f));
  // The file has just been rewritten, and an effect cached with the old lifespan would let the
  // sparkles die by themselves.
  part2d::Part2DCache::Instance().Flush();
  ASSERT_TRUE(PZ2PopupAnimations::FadeIn(Popup("small"), &Anims()));
  // 99 frames, which stops just short of the limit. The next run goes on to 10.1 seconds and
  // crosses it.
  Run(9.9f, 0.1f);
  ASSERT_EQ(Anims().GetSparkles().size(), 1u);
  // The particles are still alive here, so the removal that follows comes from the time limit and
  // not from the effect ending.
  EXPECT_FALSE(Anims().GetSparkles()[0].panel->IsFinished());
  Run(0.2f, 0.1f);
  EXPECT_TRUE(Anims().GetSparkles().empty());
  EXPECT_EQ(ui::UIManager::Instance().FindPanel("popup_anim_code_panel_0"), nullptr);
  // These particles were removed while alive. If they stayed counted, later sparkles from the same
  // file would find no room for them.
  EXPECT_EQ(Anims().GetBudgets()[0]->live[0], 0) << "its particles taken out of the budget";
}

TEST_F(PopupFades, ARefusedRenderTargetDrawsNothingAndTheFadeStillEnds) {
  // The pool refuses: one cache out and a threshold of one byte.
  ImageCachePool* pool = graphics_->GetImageCachePool();
  ASSERT_NE(pool, nullptr);
  // Taken before the threshold is lowered, so this request itself is not refused. At 32 bits a
  // pixel it holds 64 bytes, well over the threshold of 1.
  ImageCache* held = AllocateImageCache(4, 4, 32, "test", "refused", __LINE__);
  ASSERT_NE(held, nullptr);
  pool->memoryThreshold = 1;
  pool->continuePastThreshold = false;
  gameflow::UIPopup* popup = Popup("small");
  popup->panel->SetVisible(true);
  // The fade starts even though it gets no snapshot, so the popup's show still runs its course.
  ASSERT_TRUE(PZ2PopupAnimations::FadeIn(popup, &Anims()));
  PZ2UIFade* fade = FadeOf(popup);
  ASSERT_NE(fade, nullptr);
  EXPECT_FALSE(fade->DrawsFromSnapshot());
  Device().ClearRecord();
  // Still inside the fade of 0.25 seconds, so both draws below are tried while it runs.
  ui::UIManager::Instance().Tick(0.1f);
  fade->RenderAfter();
  // The panel must stay undrawn as well, or the popup would appear at full strength in the middle
  // of its fade.
  popup->panel->Render(false);
  EXPECT_TRUE(Device().Draws().empty()) << "neither the snapshot nor the panel";
  Run(0.5f);
  EXPECT_EQ(popup->panel->GetMoverCount(), 0u);
  EXPECT_TRUE(popup->panel->IsActive());
  // The threshold goes back and the held cache is released before the fixture is taken down.
  pool->memoryThreshold = 0;
  ReleaseImageCache(held);
}

}  // namespace
