// The help screen and the desk scene's frame as a player meets them, with
// window events: the pause's help opens the help screen on its first topic
// and its arrow pages to the last; Escape closes the strategy guide's
// picture, then its page; the desk scene shows inside its frame,
// whose exit lights under the pointer and leads back to the study.

#include <string>

#include "game/played_minigame.h"
#include "gameflow/ui_popup_manager.h"
#include "gfx/golden_picture.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_strategy_guide.h"
#include "hom/ui/hom_help_ui.h"
#include "hom/ui/hom_room_frame.h"
#include "ui/ui_layouts.h"
#include "ui/ui_widget.h"

namespace {

using played_game::PlayedMinigame;

const std::filesystem::path kGoldenFolder = std::filesystem::path(PZ_TEST_SOURCE) / "game/golden";

class HelpAndFramePlay : public PlayedMinigame {
 protected:
  static bool Up(const char* popup) { return played_game::PlayedGame::Shown(popup); }
  static ui::UIWidget* Widget(const char* popup, const char* name) {
    gameflow::UIPopup* p = gameflow::UIPopupManager::Instance().FindPopup(popup);
    return p ? p->FindWidget(name) : nullptr;
  }
  void UntilUp(const char* popup, bool shown = true) {
    for (int i = 0; i < 200 && Up(popup) != shown; ++i) Frame();
    ASSERT_EQ(Up(popup), shown) << popup << "\n" << Log();
  }
  void Escape() {
    Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    Frames(30);
  }
  // The pixel of the screen at a point (screen fractions).
  uint32_t PixelAt(const gfx_test::Picture& shot, math::Vec2 at) {
    const auto x = static_cast<size_t>(at.x * static_cast<float>(width_));
    const auto y = static_cast<size_t>(at.y * static_cast<float>(height_));
    return shot[y * static_cast<size_t>(width_) + x] & 0x00FFFFFFu;
  }
};

TEST_F(HelpAndFramePlay, ThePausesHelpPagesToTheLastTopic) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    Escape();
    ASSERT_NO_FATAL_FAILURE(UntilUp("pause"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("pause", "help"));
    ASSERT_NO_FATAL_FAILURE(UntilUp("help"));
    ASSERT_NO_FATAL_FAILURE(UntilUp("pause", false));
    hom::HOMHelpUI* help = hom::HOMHelpUI::Instance();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->GetCurrentIndex(), 0) << "the first topic";
    Keep("help_first");
    ui::UIWidget* title = Widget("help", "title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetTextString(), "Playing");
    ui::UIWidget* back = Widget("help", "leftarrow");
    ui::UIWidget* next = Widget("help", "rightarrow");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(back->IsVisible());
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(next->IsVisible()) << i;
      ASSERT_NO_FATAL_FAILURE(ClickWidget("help", "rightarrow"));
      Frames(10);
    }
    EXPECT_EQ(help->GetCurrentIndex(), 3);
    EXPECT_EQ(title->GetTextString(), "Hints");
    EXPECT_FALSE(next->IsVisible()) << "the last topic";
    Keep("help_last");
    EXPECT_TRUE(back->IsVisible());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("help", "close_button"));
    ASSERT_NO_FATAL_FAILURE(UntilUp("help", false));

    // The strategy guide's picture closes on Escape, back to its page, and
    // the page on the next Escape, as their close buttons would.
    ui::UIWidget* hud = ui::UIManager::Instance().FindPanel("game_screen");
    ui::UIWidget* guideButton = hud ? hud->FindChild("GuideBtn") : nullptr;
    ASSERT_NE(guideButton, nullptr);
    Click(guideButton->GetPosition().x + guideButton->GetSize().x * 0.5f,
          guideButton->GetPosition().y + guideButton->GetSize().y * 0.5f);
    ASSERT_NO_FATAL_FAILURE(UntilUp("guide_page"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("guide_page", "thumbnail_1"));
    ASSERT_NO_FATAL_FAILURE(UntilUp("guide_popup"));
    Escape();
    ASSERT_NO_FATAL_FAILURE(UntilUp("guide_popup", false));
    EXPECT_TRUE(Up("guide_page")) << "the picture's Escape leaves its page";
    hom::HOMStrategyGuide* guide = hom::HOMStrategyGuide::Instance();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->FindPanel("guide_popup") && guide->IsOpen(guide->FindPanel("guide_popup")), false)
        << "the guide heard the picture close";
    Escape();
    ASSERT_NO_FATAL_FAILURE(UntilUp("guide_page", false));
    Frames(10);
    EXPECT_FALSE(guide->HasOpenPanels()) << "Escape on the page closes the guide";
    EXPECT_FALSE(Up("pause")) << "the Escape that closed the guide opened nothing else";
  });
}

// The first two topics share the picture layout: the second has one page,
// so the places of the first topic's second page show nothing.
TEST_F(HelpAndFramePlay, ATopicSharingALayoutShowsOnlyItsOwnTextsAndPictures) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    Escape();
    ASSERT_NO_FATAL_FAILURE(UntilUp("pause"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("pause", "help"));
    ASSERT_NO_FATAL_FAILURE(UntilUp("help"));
    hom::HOMHelpUI* help = hom::HOMHelpUI::Instance();
    ASSERT_NE(help, nullptr);
    ASSERT_NE(help->GetLayouts(), nullptr);
    ui::UIWidget* text2 = help->GetLayouts()->FindWidget("text2");
    ui::UIWidget* image2 = help->GetLayouts()->FindWidget("image2");
    ASSERT_NE(text2, nullptr);
    ASSERT_NE(image2, nullptr);
    EXPECT_FALSE(text2->GetTextString().empty()) << "the first topic fills its second page";
    EXPECT_TRUE(image2->HasStateImage(ui::UIWidget::kStateNormal));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("help", "rightarrow"));
    Frames(10);
    ASSERT_EQ(help->GetCurrentIndex(), 1);
    ui::UIWidget* text1 = help->GetLayouts()->FindWidget("text1");
    ASSERT_NE(text1, nullptr);
    EXPECT_FALSE(text1->GetTextString().empty());
    EXPECT_TRUE(text2->GetTextString().empty()) << "the inventory topic has no second page";
    EXPECT_FALSE(image2->HasStateImage(ui::UIWidget::kStateNormal));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("help", "leftarrow"));
    Frames(10);
    EXPECT_FALSE(text2->GetTextString().empty()) << "back on the first topic, its second page again";
  });
}

TEST_F(HelpAndFramePlay, TheDeskSceneShowsInItsFrameWhoseExitLeadsBackToTheStudy) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    hom::HOMRoom* study = Room();
    hom::HOMItem* desk = study->FindItem("study_desk");
    ASSERT_NE(desk, nullptr);
    // The hearth's sparks fly where a loaded machine's frame times send
    // them, and the study shows around the frame.
    if (hom::HOMItem* hearth = study->FindItem("study_hearth_sparks")) hearth->SetVisible(false);
    // The desk's top (between its pedestals the wall shows through).
    const math::Vec2 top = desk->Position + math::Vec2{desk->Size.x * 0.5f, desk->Size.y * 0.1f};
    Click(top, {.after = 3});
    ASSERT_NE(UntilOpen<hom::HOMMinigameBase>("study_ho", "study_ho_done"), nullptr);
    hom::HOMMinigameOverlay* overlay = Shown();
    ASSERT_NE(overlay, nullptr);
    hom::HOMRoom* scene = overlay->GetHolder()->GetRoom();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Log().find("Failed to load room frame"), std::string::npos);
    hom::HOMRoomFrame* frame = scene->GetFrame();
    ASSERT_NE(frame, nullptr) << Log();
    hom::HOMItem* exit = frame->GetExitItem();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->Name, "desk_exit");
    Frames(10);
    Keep("desk_frame");
    const gfx_test::Picture framed = Shot();
    EXPECT_TRUE(gfx_test::CropMatchesGolden(framed, static_cast<uint32_t>(width_), 0, 0,
                                            static_cast<uint32_t>(width_), static_cast<uint32_t>(height_),
                                            kGoldenFolder / "desk_frame.png", 16, 400));
    // The way back's plate, away from its arrow: brass, lit under the pointer.
    // The pointer rests on the plate's right end, its left end is looked at.
    const math::Vec2 plate = exit->Position + math::Vec2{exit->Size.x * 0.05f, exit->Size.y * 0.5f};
    const math::Vec2 pointer = exit->Position + math::Vec2{exit->Size.x * 0.9f, exit->Size.y * 0.2f};
    EXPECT_EQ(PixelAt(framed, plate), 0xC89B4Au);
    MoveTo(pointer.x, pointer.y);
    Frames(5);
    EXPECT_EQ(scene->GetHoveredItem(), exit);
    Keep("desk_frame_exit_lit");
    EXPECT_EQ(PixelAt(Shot(), plate), 0xF2D27Au) << "the exit's over picture";
    ClickItem(exit);
    Keep("desk_frame_left");
    for (int i = 0; i < 300 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << "the scene closed\n" << Log();
    EXPECT_EQ(Room(), study);
  });
}

}  // namespace
