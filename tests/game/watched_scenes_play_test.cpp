// The scenes the player only watches, as a player meets them: the study's
// glint, started by tipping the red book, comes up with the game screen
// still there, draws no bars of its own, and ends at once on Escape or on a
// click, long before it would have ended by itself. The HUD's tooltip fits a
// long label into its box instead of growing past it.

#include <string>

#include "game/played_minigame.h"
#include "cutscene/video.h"
#include "game/ui/pz2_game_ui.h"
#include "hom/core/hom_game_ui.h"
#include "hom/play/item/hom_item_vfxentry.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_cutscene_bars.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using played_game::PlayedMinigame;

class WatchedScenesPlay : public PlayedMinigame {
 protected:
  // The red book tipped, as the player pulls it, and the frames until its
  // glint holds the bars fully up.
  void TipTheBook(hom::HOMItemVideo* glint) {
    hom::HOMCutsceneBars& bars = hom::HOMCutsceneBars::Instance();
    ASSERT_FALSE(bars.IsActive());
    Click(512.0f / 1366.0f, 216.0f / 768.0f, {.after = 0});
    for (int i = 0; i < 240 && !bars.IsActive(); ++i) Frame();
    ASSERT_TRUE(bars.IsActive()) << "the glint holds the bars\n" << Log();
    ASSERT_TRUE(glint->IsVisible());
    // Twice the framework's speed: a quarter of a second is half way.
    Frames(14);
    EXPECT_NEAR(bars.GetProgress(), 0.5f, 0.07f);
    for (int i = 0; i < 60 && bars.GetProgress() < 1.0f; ++i) Frame();
    ASSERT_FLOAT_EQ(bars.GetProgress(), 1.0f);
    EXPECT_FALSE(bars.drawBars) << "the scene is its own frame";
    EXPECT_TRUE(ui::UIManager::Instance().uiEnabled) << "the game screen stays while the scene plays";
    Frames(2);
  }
  // Frames until the glint is over; its length is two seconds.
  int UntilOver(hom::HOMItem* glint) {
    hom::HOMCutsceneBars& bars = hom::HOMCutsceneBars::Instance();
    int frames = 0;
    for (; frames < 400 && (glint->IsVisible() || bars.IsActive()); ++frames) Frame();
    return frames;
  }
};

// A table of the two ways a player ends the scene: Escape, or a click
// anywhere; each takes the scene to its end at once, from less than half
// way, after which its layer hides and the bars go.
TEST_F(WatchedScenesPlay, TheGlintKeepsTheScreenAndEndsOnEscapeOrAClick) {
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "a click");
    UseFreshUserFolder();
    Play([&] {
      ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
      auto* glint = dynamic_cast<hom::HOMItemVideo*>(Room()->FindItem("study_glint"));
      ASSERT_NE(glint, nullptr);
      ASSERT_NO_FATAL_FAILURE(TipTheBook(glint));
      ASSERT_NE(glint->GetVideo(), nullptr);
      const int32_t before = glint->GetVideo()->GetCurrentFrame();
      EXPECT_LT(before, glint->GetVideo()->frameCount / 2) << "well over half the scene still to play";
      if (escape) {
        Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
      } else {
        MoveTo(0.5f, 0.5f);
        Button(SDL_MOUSEBUTTONDOWN);
        Frames(2);
        Button(SDL_MOUSEBUTTONUP);
        Frames(2);
      }
      EXPECT_TRUE(glint->GetVideo()->IsAtEnd()) << "the scene ended at once";
      EXPECT_LT(UntilOver(glint), 90) << "its layer hid and the bars went";
      EXPECT_FALSE(glint->IsVisible());
      EXPECT_FALSE(hom::HOMCutsceneBars::Instance().IsActive());
      EXPECT_FALSE(played_game::PlayedGame::Shown("pause")) << "the scene took the Escape, not the pause";
      // The book's pull goes on to the keeper's memory three seconds after
      // it; the play ends once that has come and gone.
      auto memory = [] { return HOMPopupManager::Instance().FindOverlay("", hom::HOMOverlay::kTypeVideo); };
      for (int i = 0; i < 600 && !memory(); ++i) Frame();
      EXPECT_NE(memory(), nullptr) << "the pull's memory follows";
      for (int i = 0; i < 3000 && memory(); ++i) Frame();
      EXPECT_EQ(memory(), nullptr);
    });
  }
}

TEST_F(WatchedScenesPlay, ALongTooltipFitsItsBoxWithoutGrowingIt) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    auto* hud = dynamic_cast<pz2::PZ2GameUI*>(hom::HOMGameUI::Instance());
    ASSERT_NE(hud, nullptr);
    ui::UIWidget* screen = hud->GetPanelWidget();
    ASSERT_NE(screen, nullptr);
    ui::UIWidget* text = screen->FindChild("invtip_text");
    ui::UIWidget* tip = screen->FindChild("panel_invtip");
    ui::UIWidget* journal = screen->FindChild("JournalBtn");
    ASSERT_TRUE(text && tip && journal);
    const math::Vec2 box = text->GetSize();
    hud->ShowWidgetTooltip(journal, "A label far too long for the little box that the tooltip has on the screen");
    EXPECT_FLOAT_EQ(text->GetSize().x, box.x) << "the box keeps its width";
    EXPECT_FLOAT_EQ(text->GetSize().y, box.y) << "and its height";
    EXPECT_LT(text->GetTextScale(), 1.0f) << "the text shrinks into it";
    const math::Vec2 needed = text->GetTextBlock().textSize;
    EXPECT_LE(needed.x, box.x + 0.0001f);
    EXPECT_FLOAT_EQ(tip->GetSize().x, box.x) << "the panel is the text's size";
    // A short one shows at its own size again.
    hud->ShowWidgetTooltip(screen, "Map");
    EXPECT_FLOAT_EQ(text->GetTextScale(), 1.0f);
    EXPECT_FLOAT_EQ(text->GetSize().x, box.x);
  });
}

}  // namespace
