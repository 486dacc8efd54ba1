// The named and room-wide effects in the running game, played with window
// events: the hint button's hint on the key closes a ring of sparks round
// it, a shake jolts the hall and ends after its time, and at night sea mist
// drifts through the garden, the study is dark but round the pointer and the
// hall dark but where the lit lantern is carried.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "anim/part2d_group.h"
#include "anim/part2d_system.h"
#include "app/console.h"
#include "core/random.h"
#include "game/pz2_game_ui.h"
#include "game/pz2_hint.h"
#include "game/played_game.h"
#include "game/played_room.h"
#include "game/pz2_room.h"
#include "gfx/golden_picture.h"
#include "hom/fx/hom_effect_part.h"
#include "hom/fx/hom_room_fx_kinds.h"
#include "hom/fx/hom_smoke.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_effect.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_fx.h"
#include "hom/progress/hom_inventory.h"
#include "res/game_rms.h"
#include "vfx/vfx_snow.h"
#include "vfx/vfx_vert_grid.h"

namespace {

const std::filesystem::path kEffectsGoldenFolder = std::filesystem::path(PZ_TEST_SOURCE) / "game/golden";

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
    num::Random::Global().Seed(20261218);
    num::CRandom::Seed(18);
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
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
      // The next hint waits for the charge.
      for (int i = 0; i < 60 * 40 && !pz2::PZ2GameUI::Instance().GetHint().IsCharged(); ++i) Frame();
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

    // A click on the map looks closer at it through a lens, the room
    // blurring behind, and back.
    hom::HOMItem* map = hall->FindItem("map_scroll");
    ASSERT_NE(map, nullptr);
    const math::Vec2 onMap = map->GetWorldPosition(true) + map->Size * 0.5f;
    MoveTo(onMap.x, onMap.y);
    Frames(5);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(2);
    Button(SDL_MOUSEBUTTONUP);
    Frame();
    auto* zoom = dynamic_cast<hom::HOMRoomZoomTo*>(hall->FindRoomFX("zoomto"));
    ASSERT_NE(zoom, nullptr) << "the map zooms";
    EXPECT_FLOAT_EQ(zoom->GetMaxZoom(), 2.5f);
    EXPECT_TRUE(zoom->IsMasked()) << "through the lens";
    // The lens round the map's centre, a quarter and three quarters of the
    // way in, against golden pictures: the map grows in the lens while the
    // room round it blurs.
    const auto lensAt = [&](float progress, const char* golden) {
      for (int i = 0; i < 600 && zoom->GetProgress() < progress - 0.001f; ++i) Frame();
      ASSERT_NEAR(zoom->GetProgress(), progress, 0.02f);
      const gfx_test::Picture shot = Shot();
      const auto x = static_cast<uint32_t>(onMap.x * static_cast<float>(width_)) - 80u;
      const auto y = static_cast<uint32_t>(onMap.y * static_cast<float>(height_)) - 80u;
      EXPECT_TRUE(gfx_test::CropMatchesGolden(shot, static_cast<uint32_t>(width_), x, y, 160, 160,
                                              kEffectsGoldenFolder / golden, 16, 160))
          << golden;
      if (const char* dump = std::getenv("PZ_DUMP_SHOTS"))
        gfx_test::WritePicture(std::string(dump) + "/" + golden, static_cast<uint32_t>(width_),
                               static_cast<uint32_t>(height_), shot);
    };
    ASSERT_NO_FATAL_FAILURE(lensAt(0.25f, "hall_map_lens_quarter.png"));
    ASSERT_NO_FATAL_FAILURE(lensAt(0.75f, "hall_map_lens_three_quarters.png"));
    for (int i = 0; i < 600 && zoom->GetProgress() < 0.999f; ++i) Frame();
    ASSERT_GE(zoom->GetProgress(), 0.999f) << "all the way in";
    for (int i = 0; i < 600 && hall->FindRoomFX("zoomto"); ++i) Frame();
    EXPECT_EQ(hall->FindRoomFX("zoomto"), nullptr) << "out again";
    MoveTo(0.02f, 0.02f);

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
    // The night's card holds the garden's scripts, its mist among them.
    ASSERT_NO_FATAL_FAILURE(ClickChapterCardAway());
    Frames(30);
    auto* mist = dynamic_cast<hom::HOMRoomSnowFX*>(Room()->FindRoomFX("snow"));
    ASSERT_NE(mist, nullptr) << "the night garden starts its mist";
    ASSERT_NE(mist->GetSnow(), nullptr);
    EXPECT_EQ(mist->GetSnow()->GetLayers().size(), 3u);
    EXPECT_EQ(mist->GetWarmUpSteps(), 50) << "warmed up over its five seconds";
    // The lamp burns again: the chimney's smoke billows.
    auto* chimney = dynamic_cast<hom::HOMItemSmoke*>(Room()->FindItem("chimney_smoke"));
    ASSERT_NE(chimney, nullptr);
    ASSERT_NE(chimney->GetSmoke(), nullptr);
    for (int i = 0; i < 300 && !(chimney->GetSmoke()->GetCurrent() &&
                                 chimney->GetSmoke()->GetCurrent()->GetState()->name == "billow");
         ++i)
      Frame();
    ASSERT_NE(chimney->GetSmoke()->GetCurrent(), nullptr);
    EXPECT_EQ(chimney->GetSmoke()->GetCurrent()->GetState()->name, "billow");
    EXPECT_TRUE(chimney->IsVisible());

    // The night study: dark but for a hole round the pointer.
    MoveTo(0.3f, 0.5f);
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    Frames(10);
    auto* dark = dynamic_cast<hom::HOMRoomAlphaGrid*>(Room()->FindRoomFX("alphagrid"));
    ASSERT_NE(dark, nullptr) << "the night study is dark";
    ASSERT_NE(dark->GetHole(), nullptr);
    EXPECT_FLOAT_EQ(dark->GetHole()->radius, 0.15f);
    MoveTo(0.5f, 0.5f);
    Frames(5);
    EXPECT_NEAR(dark->GetHole()->position.x, 0.5f, 0.01f) << "the hole follows the pointer";
    const gfx_test::Picture study = Shot();
    ASSERT_EQ(study.size(), 1366u * 768u);
    const auto light = [](const gfx_test::Picture& p, int x, int y) {
      const uint32_t c = p[static_cast<size_t>(y) * 1366u + static_cast<size_t>(x)];
      return ((c >> 16) & 0xFFu) + ((c >> 8) & 0xFFu) + (c & 0xFFu);
    };
    EXPECT_EQ(light(study, 60, 700), 0u) << "black far from the pointer";
    EXPECT_GT(light(study, 683, 384), 60u) << "the room shows at the pointer";
    if (const char* dump = std::getenv("PZ_DUMP_SHOTS")) gfx_test::WritePicture(std::string(dump) + "/night_study.png", 1366, 768, study);

    // The night hall: dark, lit only while the lit lantern is held.
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_hall", "hall"));
    Frames(10);
    auto* lantern = dynamic_cast<hom::HOMRoomLighting*>(Room()->FindRoomFX("lighting"));
    ASSERT_NE(lantern, nullptr) << "the night hall is dark";
    EXPECT_EQ(lantern->GetSprite(), "decals/spr_glow_007.png");
    EXPECT_EQ(lantern->GetItem(), "lit_lantern");
    EXPECT_FALSE(lantern->IsLit()) << "nothing held";
    const gfx_test::Picture hall = Shot();
    if (const char* dump = std::getenv("PZ_DUMP_SHOTS")) gfx_test::WritePicture(std::string(dump) + "/night_hall.png", 1366, 768, hall);
    EXPECT_EQ(Log().find("Unable to start room effect"), std::string::npos);
  });
}

TEST_F(EffectsPlay, ByDayTheChimneySmokesCalmly) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    MoveTo(0.99f, 0.99f);
    Frames(120);
    // By day the chimney's smoke is calm, and clicks pass through it.
    auto* chimney = dynamic_cast<hom::HOMItemSmoke*>(Room()->FindItem("chimney_smoke"));
    ASSERT_NE(chimney, nullptr);
    ASSERT_NE(chimney->GetSmoke(), nullptr);
    ASSERT_NE(chimney->GetSmoke()->GetCurrent(), nullptr);
    EXPECT_EQ(chimney->GetSmoke()->GetCurrent()->GetState()->name, "calm");
    EXPECT_FALSE(chimney->GetSmoke()->GetCurrent()->GetPuffs().empty()) << "puffs rise";
    EXPECT_FALSE(chimney->HitTest(chimney->GetCenter(true)));

    EXPECT_EQ(Log().find("Unable to start room effect"), std::string::npos);
  });
}

}  // namespace
