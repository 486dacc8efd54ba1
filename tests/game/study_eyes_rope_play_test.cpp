// The study's keeper portrait and ship's rope in the running game: the
// portrait's eyes are an eyes item that glances at the pointer, the rope a
// rope item hung between the two hooks over the window; the portrait,
// looking down to the right at the pointer, against its golden picture.

#include <cmath>

#include "app/console.h"
#include "game/played_game.h"
#include "game/states/pz2_game_state.h"
#include "gfx/golden_picture.h"
#include "hom/data/effect_data.h"
#include "hom/play/item/hom_item_eyes.h"
#include "hom/play/item/hom_item_softbody.h"
#include "hom/play/room/hom_room.h"
#include "res/game_rms.h"

namespace {

using played_game::PlayedGame;

const std::filesystem::path kPortraitGoldenFolder = std::filesystem::path(PZ_TEST_SOURCE) / "game/golden";

class StudyEyesRopePlay : public PlayedGame {
 protected:
  // Into the study with the console, as a cheat profile (named with
  // config.ini's access code).
  hom::HOMRoom* EnterStudy() {
    Start(1366, 768);
    if (!app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", "")) return nullptr;
    ClickPlay();
    HOMGameState* state = HOMGameState::Current();
    if (!state || !state->GetRoom()) return nullptr;
    for (int i = 0; i < 1800 && (state->GetInputBlock() != 0 || !state->GetRoom()->GetRoomEffects().empty()); ++i)
      Frame();
    console::Console::Instance().Execute(":room study");
    for (int i = 0; i < 600 && (!state->GetRoom() || state->GetRoom()->GetName() != "study"); ++i) Frame();
    // The hall cross-fades into the study; the study answers the pointer after.
    for (int i = 0; i < 600 && (state->GetOutTransition() || state->GetInTransition()); ++i) Frame();
    Frames(10);
    return state->GetRoom();
  }
  uint32_t Px(float px) const { return static_cast<uint32_t>(px / 1366.0f * static_cast<float>(width_)); }
  uint32_t Py(float py) const { return static_cast<uint32_t>(py / 768.0f * static_cast<float>(height_)); }
};

TEST_F(StudyEyesRopePlay, ThePortraitWatchesThePointerAndTheRopeHangsBetweenItsHooks) {
  draws_ = true;
  Play([&] {
    hom::HOMRoom* study = EnterStudy();
    ASSERT_NE(study, nullptr);
    ASSERT_EQ(study->GetName(), "study");

    // The rope: fitted on its first tick between the two hooks, the left
    // one carrying it.
    auto* rope = dynamic_cast<hom::HOMItemRope*>(study->FindItem("study_window_rope"));
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->KindName, "rope");
    ASSERT_TRUE(rope->softbody.IsLoaded());
    hom::HOMItem* left = study->FindItem("study_hook_left");
    hom::HOMItem* right = study->FindItem("study_hook_right");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(rope->startItem, left);
    EXPECT_EQ(rope->endItem, right);
    EXPECT_EQ(rope->Parent, left);
    const vfx::SFXSoftbody& body = rope->softbody;
    const math::Vec2 last = rope->Position + math::Vec2(body.restPositions.back().x * body.scaleXY.x,
                                                        body.restPositions.back().y * body.scaleXY.y);
    const math::Vec2 end = right->Position + right->Size * 0.5f;
    EXPECT_NEAR(last.x, end.x, 1e-3f);
    EXPECT_NEAR(last.y, end.y, 1e-3f);

    // The eyes: two, at the portrait's face, glancing at the pointer.
    auto* eyes = dynamic_cast<hom::HOMItemEyes*>(study->FindItem("study_portrait_eyes"));
    ASSERT_NE(eyes, nullptr);
    ASSERT_NE(eyes->info, nullptr);
    EXPECT_EQ(eyes->info->name, "portrait_eyes");
    EXPECT_EQ(eyes->eyes.eyeOffsets.size(), 2u);
    MoveTo(0.6f, 0.9f);
    Frames(60);
    EXPECT_GT(eyes->eyes.pupilOffset.x, 0.0f) << "looking right";
    EXPECT_GT(eyes->eyes.pupilOffset.y, 0.0f) << "and down";
    const math::Vec2 looked = eyes->eyes.pupilOffset;
    MoveTo(0.02f, 0.3f);
    Frames(60);
    EXPECT_LT(eyes->eyes.pupilOffset.x, 0.0f) << "now to the left";
    MoveTo(0.6f, 0.9f);
    Frames(60);
    EXPECT_FLOAT_EQ(eyes->eyes.pupilOffset.x, looked.x);

    // The portrait looking at the pointer, drawn by the game.
    const gfx_test::Picture screen = Shot();
    ASSERT_EQ(screen.size(), static_cast<size_t>(width_) * height_);
    EXPECT_TRUE(gfx_test::CropMatchesGolden(screen, static_cast<uint32_t>(width_), Px(130), Py(40),
                                            Px(234) - Px(130), Py(160) - Py(40),
                                            kPortraitGoldenFolder / "study_portrait_eyes.png", 16, 10));
  });
}

}  // namespace
