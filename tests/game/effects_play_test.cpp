// The named and room-wide effects in the running game, played with window
// events: the hint button's hint on the key closes a ring of sparks round
// it, a shake jolts the hall and ends after its time, and at night sea mist
// drifts through the garden.

#include <cmath>
#include <string>

#include "anim/part2d_group.h"
#include "anim/part2d_system.h"
#include "app/console.h"
#include "game/played_game.h"
#include "game/played_room.h"
#include "game/pz2_room.h"
#include "hom/fx/hom_effect_part.h"
#include "hom/fx/hom_room_fx_kinds.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_effect.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_fx.h"
#include "hom/progress/hom_inventory.h"
#include "res/game_rms.h"
#include "vfx/vfx_snow.h"

namespace {

class EffectsPlay : public played_game::PlayedRoom {
 protected:
  void ClickWidget(ui::UIWidget* widget) {
    ASSERT_NE(widget, nullptr);
    const math::Vec2 at = widget->GetPosition() + widget->GetSize() * 0.5f;
    Click(at.x, at.y);
  }
  // The hint effect the room plays on the item, or null.
  static hom::HOMEffectHint* HintOn(hom::HOMRoom* room, hom::HOMItem* item) {
    for (hom::HOMItem* i : room->GetItems().items) {
      auto* effect = dynamic_cast<hom::HOMItemEffect*>(i);
      if (effect && effect->WatchedItem == item)
        if (auto* hint = dynamic_cast<hom::HOMEffectHint*>(effect->Effect)) return hint;
    }
    return nullptr;
  }
  static int32_t LiveParticles(const part2d::Part2DSystem* system, math::Vec2* mean) {
    int32_t live = 0;
    math::Vec2 sum{0.0f, 0.0f};
    for (int32_t g = 0; system && g < system->GetGroupCount(); ++g) {
      const part2d::Part2DGroup* group = system->GetGroup(g);
      for (int32_t i = 0; group && i < group->GetCapacity(); ++i) {
        const part2d::Particle& p = group->GetParticles()[i];
        if (!p.alive) continue;
        sum = sum + p.position;
        ++live;
      }
    }
    if (mean && live > 0) *mean = sum * (1.0f / static_cast<float>(live));
    return live;
  }
};

TEST_F(EffectsPlay, TheKeysHintOrbitsItAndAShakeJoltsTheHallForItsTime) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    auto* hall = dynamic_cast<pz2::PZ2Room*>(Room());
    ASSERT_NE(hall, nullptr);
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(hall); ++i) Frame();
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("GameScreen");
    ASSERT_NE(panel, nullptr);
    MoveTo(0.02f, 0.02f);
    Frames(60);
    hom::HOMItem* key = hall->FindItem("key");
    ASSERT_NE(key, nullptr);
    // The hint button points at the key or the lantern first.
    hom::HOMEffectHint* hint = nullptr;
    for (int click = 0; click < 2 && !hint; ++click) {
      ASSERT_NO_FATAL_FAILURE(ClickWidget(panel->FindChild("hintbtn")));
      hint = HintOn(hall, key);
    }
    ASSERT_NE(hint, nullptr) << "a hint on the key plays its HintFX";
    EXPECT_TRUE(hint->IsRunning());
    const math::Vec2 centre = key->GetWorldPosition(true) + key->Size * 0.5f;
    // Closing in: the ring shrinks towards its target and sparks circle
    // the key's centre.
    const float wide = hint->GetRadius();
    Frames(20);
    ASSERT_EQ(HintOn(hall, key), hint);
    EXPECT_LT(hint->GetRadius(), wide);
    EXPECT_GE(hint->GetRadius(), hint->GetTargetRadius());
    // Closed in: a ring of its smallest radius whose sparks lie about the
    // key's centre.
    Frames(40);
    EXPECT_NEAR(hint->GetRadius(), hint->GetTargetRadius(), 0.001f);
    math::Vec2 mean;
    EXPECT_GT(LiveParticles(hint->GetSystem(), &mean), 6);
    EXPECT_LT(std::abs(mean.x - centre.x), 0.06f);
    EXPECT_LT(std::abs(mean.y - centre.y), 0.06f);

    // A storm's jolt: the hall shakes for its second and is still again.
    hom::HOMRoomFX* shake = hall->StartRoomFX("shake[time[1],amp[6]]");
    ASSERT_NE(shake, nullptr);
    ASSERT_NE(dynamic_cast<hom::HOMRoomShake*>(shake), nullptr);
    Frames(30);
    EXPECT_EQ(hall->FindRoomFX("shake"), shake) << "shaking after half a second";
    Frames(45);
    EXPECT_EQ(hall->FindRoomFX("shake"), nullptr) << "still after a second";
  });
}

TEST_F(EffectsPlay, AtNightSeaMistDriftsThroughTheGarden) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    // A cheat profile, for the console.
    ASSERT_TRUE(app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", ""));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    for (int i = 0; i < 1800 && Room() && played_game::IsPlayingScene(Room()); ++i) Frame();
    hom::HOMInventory::Instance()->AddItem("oil_flask", true, 1);
    hom::HOMInventory::Instance()->AddItem("wick", true, 1);
    console::Console::Instance().Execute(":chapter night");
    for (int i = 0; i < 600 && (!Room() || Room()->GetName() != "garden" || Room()->IsLoading()); ++i) Frame();
    ASSERT_NE(Room(), nullptr);
    ASSERT_EQ(Room()->GetName(), "garden");
    Frames(30);
    auto* mist = dynamic_cast<hom::HOMRoomSnowFX*>(Room()->FindRoomFX("snow"));
    ASSERT_NE(mist, nullptr) << "the night garden starts its mist";
    ASSERT_NE(mist->GetSnow(), nullptr);
    EXPECT_EQ(mist->GetSnow()->GetLayers().size(), 3u);
    EXPECT_EQ(mist->GetWarmUpSteps(), 50) << "warmed up over its five seconds";
    EXPECT_EQ(Log().find("Unable to start room effect"), std::string::npos);
  });
}

}  // namespace
