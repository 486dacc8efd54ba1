// The teleport hint, played as a player plays: in the study the locked sea
// chest rattles before its code is known and offers the garden, where the
// flower bed waits; the popup shows the garden's name and pictures, and
// "go" walks there.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/console.h"
#include "game/played_room.h"
#include "gameflow/ui_popup_manager.h"
#include "gfx/golden_picture.h"
#include "hom/data/room_data.h"
#include "hom/fx/hom_teleport_hint.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/state/hom_game_state.h"
#include "ui/ui_widget.h"

namespace {

using played_game::PlayedRoom;

class TeleportHintPlay : public PlayedRoom {
 protected:
  // With PZ_KEEP_SHOTS naming a folder, the frame is kept there to look at.
  void Keep(const char* name) {
    const char* folder = std::getenv("PZ_KEEP_SHOTS");
    if (!folder) return;
    gfx_test::WritePicture(std::filesystem::path(folder) / (std::string(name) + ".png"), static_cast<uint32_t>(width_),
                           static_cast<uint32_t>(height_), Shot());
  }
  static ui::UIWidget* Widget(const char* name) {
    gameflow::UIPopup* popup = gameflow::UIPopupManager::Instance().FindPopup(hom::HOMTeleportHintUI::kName);
    return popup ? popup->FindWidget(name) : nullptr;
  }
  void Settle() {
    for (int i = 0; i < 600 && gameflow::UIPopupManager::Instance().CountAnimating(true, nullptr) > 0; ++i) Frame();
  }
};

TEST_F(TeleportHintPlay, TheLockedChestOffersTheGardenAndGoWalksThere) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_TRUE(app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", ""));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    UntilRoomTakesInput();
    console::Console::Instance().Execute(":room study");
    for (int i = 0; i < 600 && !(Room() && Room()->GetName() == "study" && !Room()->IsLoading()); ++i) Frame();
    ASSERT_EQ(Room()->GetName(), "study");
    UntilRoomTakesInput();
    Frames(30);

    // The chest's code is not known yet: a click rattles it, and the
    // rattle offers the garden.
    hom::HOMItem* chest = Room()->FindItem("sea_chest");
    ASSERT_NE(chest, nullptr);
    const math::Vec2 at = chest->Position + chest->Size * 0.5f;
    Click(at.x, at.y);
    Settle();
    ASSERT_TRUE(Shown(hom::HOMTeleportHintUI::kName)) << Log();
    hom::HOMTeleportHintUI* popup = hom::HOMTeleportHintUI::Find();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetHint().room, nullptr);
    EXPECT_EQ(popup->GetHint().room->name, "garden");
    EXPECT_EQ(popup->GetHint().items, "flower_bed");
    ASSERT_NE(Widget("hint_title"), nullptr);
    EXPECT_EQ(Widget("hint_title")->GetTextString(), "The garden") << "the room by its name, never its id";
    ASSERT_NE(Widget("hint_preview"), nullptr);
    EXPECT_TRUE(Widget("hint_preview")->HasStateImage(0)) << "the garden's preview";
    EXPECT_TRUE(Widget("hint_icon")->HasStateImage(0)) << "the garden's badge";
    EXPECT_TRUE(Widget("hint_thumbnail")->HasStateImage(0)) << "the garden's small picture";
    Keep("teleport_hint");

    ASSERT_NO_FATAL_FAILURE(ClickWidget(hom::HOMTeleportHintUI::kName, "go_btn"));
    for (int i = 0; i < 600 && !(Room() && Room()->GetName() == "garden" && !Room()->IsLoading()); ++i) Frame();
    ASSERT_EQ(Room()->GetName(), "garden") << Log();
    Settle();
    EXPECT_FALSE(Shown(hom::HOMTeleportHintUI::kName));
    Keep("teleport_hint_garden");
  });
}

}  // namespace
