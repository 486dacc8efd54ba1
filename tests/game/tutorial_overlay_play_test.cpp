// The tutorial's messages in the framework's message box, played as a new
// player plays: the tutorial taken, the first visit to the garden brings its
// word about digging in the tutorial's plate (its text, the close and end
// buttons, the skip box), which holds the scripts while it shows; a click on
// its close button takes it away and the step is over.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "dialog/tutorial_event.h"
#include "game/played_room.h"
#include "gameflow/ui_popup_manager.h"
#include "gfx/golden_picture.h"
#include "hom/fx/hom_tutorial_ui.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_tutorial.h"
#include "hom/state/hom_game_state.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_checkbox.h"

namespace {

using played_game::PlayedRoom;

class TutorialOverlayPlay : public PlayedRoom {
 protected:
  // With PZ_KEEP_SHOTS naming a folder, the frame is kept there to look at.
  void Keep(const char* name) {
    const char* folder = std::getenv("PZ_KEEP_SHOTS");
    if (!folder) return;
    gfx_test::WritePicture(std::filesystem::path(folder) / (std::string(name) + ".png"), static_cast<uint32_t>(width_),
                           static_cast<uint32_t>(height_), Shot());
  }
  static hom::HOMTutorialUI* Message() {
    return dynamic_cast<hom::HOMTutorialUI*>(
        HOMPopupManager::Instance().FindOverlay(std::string(), hom::HOMOverlay::kTypeTutorial));
  }
  static std::string Step() {
    HOMGameState* state = HOMGameState::Current();
    hom::HOMTutorial* tutorial = state ? state->GetTutorial() : nullptr;
    return tutorial && tutorial->GetCurrent() ? tutorial->GetCurrent()->GetName() : std::string("(none)");
  }
};

TEST_F(TutorialOverlayPlay, TheGardensFirstTipShowsInTheTutorialsPlateAndItsButtonClosesIt) {
  offerTutorial_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    for (int i = 0; i < 1200 && !Shown("Yesno"); ++i) Frame();
    ASSERT_TRUE(Shown("Yesno")) << "the tutorial is offered\n" << Log();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("Yesno", "YesWidget"));
    for (int i = 0; i < 300 && Shown("Yesno"); ++i) Frame();
    // The key on the rug taken, the door's word read: the first part is over.
    hom::HOMItem* key = Room()->FindItem("key");
    ASSERT_NE(key, nullptr);
    const math::Vec2 keyAt = key->Position + key->Size * 0.5f;
    Click(keyAt.x, keyAt.y);
    for (int i = 0; i < 600 && !Shown("Prompt"); ++i) Frame();
    ASSERT_TRUE(Shown("Prompt")) << Step() << "\n" << Log();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("Prompt", "btn_ok"));
    for (int i = 0; i < 300 && (Shown("Prompt") || Step() != "(none)"); ++i) Frame();
    ASSERT_EQ(Step(), "(none)");
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));

    hom::HOMTutorialUI* message = nullptr;
    for (int i = 0; i < 900 && !((message = Message()) && message->opened && message->GetPanel() &&
                                 message->GetPanel()->IsVisible() && !message->setupPending);
         ++i)
      Frame();
    ASSERT_NE(message, nullptr) << "the garden's tip in the tutorial's plate\n" << Log();
    EXPECT_EQ(message->GetName(), "TUTORIAL_GARDEN");
    EXPECT_EQ(Step(), "TUTORIAL_GARDEN");
    EXPECT_FALSE(Shown("Prompt")) << "not in the engine's box";
    EXPECT_TRUE(message->HoldsScripts());
    ASSERT_NE(message->text, nullptr);
    EXPECT_EQ(message->text->GetTextString(), "The garden is yours to search. Dig where the earth is soft.");
    ASSERT_NE(message->abortButton, nullptr);
    EXPECT_TRUE(message->abortButton->IsVisible()) << "the step may end the tutorial";
    ASSERT_NE(message->skipBox, nullptr);
    EXPECT_FALSE(message->skipBox->IsChecked());
    Frames(20);
    Keep("tutorial_garden_tip");

    // The close button takes it away; the step is over.
    ASSERT_NE(message->closeButton, nullptr);
    const math::Vec2 at = message->closeButton->GetPosition() + message->closeButton->GetSize() * 0.5f;
    Click(at.x, at.y);
    for (int i = 0; i < 300 && Message(); ++i) Frame();
    EXPECT_EQ(Message(), nullptr) << Log();
    for (int i = 0; i < 300 && Step() == "TUTORIAL_GARDEN"; ++i) Frame();
    EXPECT_NE(Step(), "TUTORIAL_GARDEN");
  });
}

}  // namespace
