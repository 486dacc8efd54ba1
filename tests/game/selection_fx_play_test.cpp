// The items' motion effects and the study's clocks in the real game: the
// hall's key lifts off the rug under the pointer and when selected, and
// sinks back when left; the study's two pendulum clocks play on one clock,
// a drifted one is pulled back into step at the next frame. One run of the
// game for both keeps the program tests short.

#include <cmath>

#include "app/console.h"
#include "core/random.h"
#include "game/played_game.h"
#include "game/states/pz2_game_state.h"
#include "res/game_rms.h"
#include "hom/data/effect_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/item/hom_item_effect.h"
#include "hom/play/item/hom_item_selection_fx.h"
#include "hom/play/item/hom_item_sprite.h"
#include "hom/play/room/hom_anim_sync_set.h"
#include "hom/play/room/hom_room.h"

namespace selection_fx_play_test {

using played_game::PlayedGame;

using played_game::kGoldenFolder;

class SelectionFxPlay : public PlayedGame {
 protected:
  // The game screen with the first room in play and its greeting over.
  // The player is a cheat profile (named with config.ini's access code),
  // who can walk with the console.
  hom::HOMRoom* EnterHall() {
    Start(1366, 768);
    if (!app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", "")) return nullptr;
    ClickPlay();
    HOMGameState* state = HOMGameState::Current();
    if (!state || !state->GetRoom()) return nullptr;
    for (int i = 0; i < 1800 && (state->GetInputBlock() != 0 || !state->GetRoom()->GetRoomEffects().empty()); ++i)
      Frame();
    return state->GetRoom();
  }
  // A point of the scene (pixels of 1366 x 768) as a window fraction.
  static float X(float px) { return px / 1366.0f; }
  static float Y(float py) { return py / 768.0f; }
  uint32_t Px(float px) const { return static_cast<uint32_t>(px / 1366.0f * static_cast<float>(width_)); }
  uint32_t Py(float py) const { return static_cast<uint32_t>(py / 768.0f * static_cast<float>(height_)); }
};

TEST_F(SelectionFxPlay, TheKeyFloatsWhenPointedAtOrSelectedAndTheStudysClocksStayInStep) {
  draws_ = true;
  Play([&] {
    hom::HOMRoom* hall = EnterHall();
    ASSERT_NE(hall, nullptr);
    ASSERT_EQ(hall->GetName(), "hall");
    hom::HOMItem* key = hall->FindItem("key");
    ASSERT_NE(key, nullptr);
    auto* lift = dynamic_cast<hom::HOMItemFloat*>(key->Glow);
    ASSERT_NE(lift, nullptr) << "the key's glow is the float";

    // The key lies at 470, 636 (48 x 24). The pointer over it: up in a
    // quarter of a second (15 frames).
    MoveTo(X(494), Y(650));
    Frames(6);
    EXPECT_EQ(key->CurrentGlow, key->Glow);
    EXPECT_GT(lift->intensity, 0.0f);
    EXPECT_LT(lift->intensity, 1.0f) << "still rising";
    Frames(15);
    EXPECT_FLOAT_EQ(lift->intensity, 1.0f);
    // Left: down twice as fast.
    MoveTo(0.02f, 0.02f);
    Frames(10);
    EXPECT_FLOAT_EQ(lift->intensity, 0.0f);
    EXPECT_FALSE(lift->IsActive());

    // Selected, away from the pointer: the key floats as well, and its
    // picture shows it lifted over its shadow.
    key->SetSelected(true);
    Frames(30);
    EXPECT_TRUE(lift->IsActive());
    EXPECT_FLOAT_EQ(lift->intensity, 1.0f);
    const gfx_test::Picture screen = Shot();
    ASSERT_EQ(screen.size(), static_cast<size_t>(width_) * height_);
    EXPECT_TRUE(gfx_test::CropMatchesGolden(screen, static_cast<uint32_t>(width_), Px(440), Py(610),
                                            Px(540) - Px(440), Py(680) - Py(610),
                                            kGoldenFolder / "hall_key_floating.png", 16, 20));
    key->SetSelected(false);
    Frames(10);
    EXPECT_FALSE(lift->IsActive()) << "deselected, it is back on the rug";

    // The study (walked to with the console) and its clocks.
    HOMGameState* state = HOMGameState::Current();
    // The fire's sparks draw from the process-wide generator: a known seed
    // makes the picture below repeatable.
    num::Random::Global().Seed(20261217);
    console::Console::Instance().Execute(":room study");
    for (int i = 0; i < 600 && (!state->GetRoom() || state->GetRoom()->GetName() != "study"); ++i) Frame();
    // The hall cross-fades into the study; the clocks are read once it is over.
    for (int i = 0; i < 600 && (state->GetOutTransition() || state->GetInTransition()); ++i) Frame();
    hom::HOMRoom* study = state->GetRoom();
    ASSERT_NE(study, nullptr);
    ASSERT_EQ(study->GetName(), "study");
    Frames(10);
    auto* a = dynamic_cast<hom::HOMItemSprite*>(study->FindItem("study_clock_a"));
    auto* b = dynamic_cast<hom::HOMItemSprite*>(study->FindItem("study_clock_b"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(a->IsAnimated()) << "the clock plays its pendulum strip, not " << a->sprite.name;
    ASSERT_NE(study->GetSyncSet(), nullptr);
    hom::HOMAnimSyncSet::SyncGroup* group = study->GetSyncSet()->FindGroup("study_clocks");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->items.size(), 2u);

    // A clock knocked out of step is pulled back by the next frame.
    float length = 0.0f, ta = 0.0f, tb = 0.0f;
    ASSERT_TRUE(a->GetAnimTime(&length, &ta));
    EXPECT_FLOAT_EQ(length, 1.0f) << "eight frames at eight a second";
    b->SetAnimTime(std::fmod(ta + 0.5f, length));
    Frame();
    a->GetAnimTime(&length, &ta);
    b->GetAnimTime(&length, &tb);
    EXPECT_NEAR(ta, tb, 1.0f / 30.0f);
    Frames(45);
    a->GetAnimTime(&length, &ta);
    b->GetAnimTime(&length, &tb);
    EXPECT_NEAR(ta, tb, 1.0f / 30.0f) << "and both keep swinging together";
    EXPECT_EQ(a->sprite.GetFrameIndex(), b->sprite.GetFrameIndex());

    // The study against its golden picture, the pointer in the top-left
    // corner left out. The sparks over the fire (the chimney's and the
    // hearth's) fly where the frame times of a loaded machine send them, so
    // they are hidden for the picture.
    MoveTo(0.02f, 0.02f);
    Frames(20);
    for (hom::HOMItem* item : state->GetRoom()->GetItems().items) {
      auto* effect = dynamic_cast<hom::HOMItemEffect*>(item);
      if (effect && effect->Effect && effect->Effect->record && effect->Effect->record->name == "chimney_sparks")
        effect->SetVisible(false);
    }
    if (hom::HOMItem* hearth = state->GetRoom()->FindItem("study_hearth_sparks")) hearth->SetVisible(false);
    Frames(1);
    const gfx_test::Picture room = Shot();
    ASSERT_EQ(room.size(), static_cast<size_t>(width_) * height_);
    const auto left = static_cast<uint32_t>(0.05f * static_cast<float>(width_));
    EXPECT_TRUE(gfx_test::CropMatchesGolden(room, static_cast<uint32_t>(width_), left, 0,
                                            static_cast<uint32_t>(width_) - left, static_cast<uint32_t>(height_),
                                            kGoldenFolder / "study.png", 16, 60));
  });
}

}  // namespace selection_fx_play_test
