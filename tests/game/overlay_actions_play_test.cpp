// The boxes the sample game's actions open, played as a player plays: the
// keeper's note in the hall opens his dialog, and the garden's door asks in
// the stock yes/no box before the player leaves with the flower bed whole,
// each answer running its own list. The game's achievements are the
// framework's, which hold their notifications behind dialogs and stories.

#include "game/played_room.h"
#include "game/play/pz2_room.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/action/hom_achievements.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace {

using played_game::PlayedRoom;

class OverlayActionsPlay : public PlayedRoom {
 protected:
  // A click on the centre of the current room's item, as a player makes it.
  void ClickItem(const char* name) {
    hom::HOMItem* item = Room()->FindItem(name);
    ASSERT_NE(item, nullptr) << name;
    const math::Vec2 at = item->Position + item->Size * 0.5f;
    Click(at.x, at.y);
  }
  // The popups settle: shown ones have moved in, hidden ones out.
  void Settle() {
    for (int i = 0; i < 600 && gameflow::UIPopupManager::Instance().CountAnimating(true, nullptr) > 0; ++i) Frame();
  }
  static std::string TextOf(const char* popup, const char* widget) {
    gameflow::UIPopup* p = gameflow::UIPopupManager::Instance().FindPopup(popup);
    ui::UIWidget* w = p ? p->FindWidget(widget) : nullptr;
    return w ? w->GetTextString() : "(none)";
  }
};

TEST_F(OverlayActionsPlay, TheHallsNoteOpensTheKeepersDialogAndTheGardenDoorAsksFirst) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    EXPECT_NE(dynamic_cast<hom::HOMAchievements*>(app_->GetAchievements()), nullptr)
        << "the game's achievements are the framework's";
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    hom::HOMRoom* hall = Room();
    ASSERT_NE(hall, nullptr);
    ASSERT_EQ(hall->GetName(), "hall");
    for (int i = 0; i < 1800 && !hall->GetRoomEffects().empty(); ++i) Frame();

    // The note: the keeper's dialog opens (its play is the dialog screens'
    // own test); closed, it sends him off and goes.
    ASSERT_NO_FATAL_FAILURE(ClickItem("hall_note"));
    HOMPopupManager& overlays = HOMPopupManager::Instance();
    hom::HOMOverlay* dialog = overlays.FindOverlay("keeper_note", hom::HOMOverlay::kTypeDialog);
    ASSERT_NE(dialog, nullptr) << Log();
    EXPECT_FALSE(Shown("Prompt")) << "the stock box is no longer the note's";
    Frames(60);
    dialog->Close("");
    for (int i = 0; i < 600 && overlays.FindOverlay("keeper_note", hom::HOMOverlay::kTypeDialog); ++i) Frame();
    ASSERT_EQ(overlays.FindOverlay("keeper_note", hom::HOMOverlay::kTypeDialog), nullptr);

    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    // The door asks while the flower bed is whole; No stays, with a pointer
    // at the bed.
    ASSERT_NO_FATAL_FAILURE(ClickItem("garden_door"));
    Settle();
    ASSERT_TRUE(Shown("Yesno")) << Log();
    EXPECT_EQ(TextOf("Yesno", "YesNoText"), "The flower bed is not dug up yet. Go back to the hall anyway?");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("Yesno", "NoWidget"));
    Settle();
    EXPECT_FALSE(Shown("Yesno"));
    Frames(60);
    ASSERT_EQ(Room()->GetName(), "garden") << "No stays";
    auto* garden = dynamic_cast<pz2::PZ2Room*>(Room());
    ASSERT_NE(garden, nullptr);
    EXPECT_EQ(garden->GetMessage(), "MSG_GARDEN_STAY") << "and runs its own list";
    // Yes goes to the hall.
    ASSERT_NO_FATAL_FAILURE(ClickItem("garden_door"));
    Settle();
    ASSERT_TRUE(Shown("Yesno"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("Yesno", "YesWidget"));
    for (int i = 0; i < 300 && !(Room() && Room()->GetName() == "hall" && !Room()->IsLoading()); ++i) Frame();
    ASSERT_EQ(Room()->GetName(), "hall") << Log();
  });
}

}  // namespace
