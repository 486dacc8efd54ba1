// The stock boxes the sample game's actions open, played as a player plays:
// the keeper's note in the hall opens the message box with its title (and
// its dialog row says in the log that the dialog cannot open yet), and the
// garden's door asks before the player leaves with the flower bed whole,
// each answer running its own list. The game's achievements are the
// framework's, which hold their notifications behind dialogs and stories.

#include "game/played_room.h"
#include "game/pz2_room.h"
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

TEST_F(OverlayActionsPlay, TheHallsNoteShowsTheStockPromptAndTheGardenDoorAsksFirst) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    EXPECT_NE(dynamic_cast<hom::HOMAchievements*>(app_->GetAchievements()), nullptr)
        << "the game's achievements are the framework's";
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    hom::HOMRoom* hall = Room();
    ASSERT_NE(hall, nullptr);
    ASSERT_EQ(hall->GetName(), "hall");
    for (int i = 0; i < 1800 && !hall->GetRoomEffects().empty(); ++i) Frame();

    // The note: the message box with the note's title and text.
    ASSERT_NO_FATAL_FAILURE(ClickItem("hall_note"));
    Settle();
    ASSERT_TRUE(Shown("Prompt")) << Log();
    EXPECT_EQ(TextOf("Prompt", "namebox"), "From the keeper");
    EXPECT_EQ(TextOf("Prompt", "messagebox"), "Gone to tend the light. The study key lies somewhere in this hall.");
    EXPECT_NE(Log().find("read_hall_note Start dialog could not make the dialog keeper_note!"), std::string::npos)
        << "the keeper's dialog row says it cannot open yet";
    ASSERT_NO_FATAL_FAILURE(ClickWidget("Prompt", "btn_ok"));
    Settle();
    EXPECT_FALSE(Shown("Prompt"));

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
