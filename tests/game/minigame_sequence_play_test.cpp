// The hall's torn map as a player opens and leaves it: a click on the map
// raises its puzzle from below the screen through the keyframes of its
// node set, fading in as it rises; the panel's leave button sends it away
// above the screen, shrinking and fading out, before the hall is the
// player's again.

#include <string>

#include "game/played_room.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/hom_minigame_overlay_anim_seq.h"
#include "hom/overlay/hom_popup_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using played_game::PlayedRoom;
using Sequence = hom::HOMMinigameOverlayAnimSequence;

class MinigameSequencePlay : public PlayedRoom {
 protected:
  static hom::HOMMinigameOverlay* Shown() {
    hom::HOMMinigameOverlay* found = nullptr;
    for (const auto& entry : HOMPopupManager::Instance().GetOverlays())
      if (auto* overlay = dynamic_cast<hom::HOMMinigameOverlay*>(entry.overlay)) found = overlay;
    return found;
  }
  // The pose of the running sequence once its first move is at least the
  // mark through: (centre y, alpha), the move's progress in t.
  void PoseAt(hom::HOMMinigameOverlay* overlay, float mark, float& y, float& alpha, float& t) {
    y = alpha = t = -1.0f;
    for (int i = 0; i < 120; ++i) {
      auto* anim = dynamic_cast<Sequence*>(overlay->GetAnimation());
      ASSERT_NE(anim, nullptr) << "still moving at " << mark;
      t = anim->GetKeyframe(1).countdown.GetProgress();
      if (anim->GetCurrent() == 1 && t >= mark) {
        math::Vec2 centre, size;
        float angle = 0.0f;
        ASSERT_TRUE(anim->CurrentPose(centre, size, alpha, angle));
        y = centre.y;
        return;
      }
      Frame();
    }
    FAIL() << "the move never reached " << mark;
  }
};

TEST_F(MinigameSequencePlay, TheTornMapRisesInFromBelowAndLeavesAboveTheScreen) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    UntilRoomTakesInput();
    ASSERT_EQ(Room()->GetName(), "hall");
    Frames(30);
    hom::HOMItem* map = Room()->FindItem("torn_map");
    ASSERT_NE(map, nullptr);
    Click(map->Position + map->Size * 0.5f, {.before = 2, .after = 0});
    hom::HOMMinigameOverlay* overlay = nullptr;
    for (int i = 0; i < 120 && !(overlay = Shown()); ++i) Frame();
    ASSERT_NE(overlay, nullptr) << Log();
    for (int i = 0; i < 10 && !dynamic_cast<Sequence*>(overlay->GetAnimation()); ++i) Frame();
    auto* rise = dynamic_cast<Sequence*>(overlay->GetAnimation());
    ASSERT_NE(rise, nullptr) << "the map opens with its keyframes";
    EXPECT_EQ(rise->parameter, "slide_in");
    EXPECT_TRUE(rise->opening);
    EXPECT_TRUE(rise->IsCaptured());
    // From (0.5, 1.5), unseen, to the middle in 0.4 s: a quarter and three
    // quarters of the way.
    float y = 0.0f, alpha = 0.0f, t = 0.0f;
    ASSERT_NO_FATAL_FAILURE(PoseAt(overlay, 0.25f, y, alpha, t));
    EXPECT_LT(t, 0.5f);
    EXPECT_NEAR(y, 1.5f - t, 1e-3f);
    EXPECT_NEAR(alpha, t, 1e-3f);
    ASSERT_NO_FATAL_FAILURE(PoseAt(overlay, 0.75f, y, alpha, t));
    EXPECT_NEAR(y, 1.5f - t, 1e-3f);
    EXPECT_NEAR(alpha, t, 1e-3f);
    for (int i = 0; i < 120 && overlay->IsAnimating(); ++i) Frame();
    ASSERT_FALSE(overlay->IsAnimating());
    ASSERT_NE(overlay->GetHolder()->GetMinigame(), nullptr);
    Frames(10);

    // The leave button: the map goes up and away, shrinking and fading.
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("ho_panel");
    ui::UIWidget* leave = panel ? panel->FindChild("ho_leave") : nullptr;
    ASSERT_NE(leave, nullptr);
    Click(leave->GetPosition() + leave->GetSize() * 0.5f, {.before = 2, .after = 0});
    Sequence* away = nullptr;
    for (int i = 0; i < 60 && Shown() == overlay && !(away = dynamic_cast<Sequence*>(overlay->GetAnimation())); ++i)
      Frame();
    ASSERT_NE(away, nullptr) << "the map leaves with its keyframes\n" << Log();
    EXPECT_EQ(away->parameter, "slide_out");
    EXPECT_FALSE(away->opening);
    // To (0.5, -0.5) at 0.8 of its size, from where it stood.
    ASSERT_NO_FATAL_FAILURE(PoseAt(overlay, 0.25f, y, alpha, t));
    EXPECT_NEAR(alpha, 1.0f - t, 1e-3f);
    EXPECT_LT(y, away->GetKeyframe(0).position.y);
    ASSERT_NO_FATAL_FAILURE(PoseAt(overlay, 0.75f, y, alpha, t));
    EXPECT_NEAR(alpha, 1.0f - t, 1e-3f);
    const float from = away->GetKeyframe(0).position.y;
    EXPECT_NEAR(y, from + (-0.5f - from) * t, 1e-3f);
    for (int i = 0; i < 120 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << "the map closed once it had gone";
  });
}

}  // namespace
