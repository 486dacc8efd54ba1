// The named and room-wide effects in the running game, played with window
// events: the hint button's hint on the key closes a ring of sparks round
// it, a shake jolts the hall and ends after its time, and at night sea mist
// drifts through the garden, the study is dark but round the pointer and the
// hall dark but where the lit lantern is carried.

#include <algorithm>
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
#include "hom/data/effect_data.h"
#include "hom/data/item_data.h"
#include "hom/data/room_dressing_data.h"
#include "hom/fx/hom_effect_part.h"
#include "hom/fx/hom_room_fx_kinds.h"
#include "hom/fx/hom_room_water.h"
#include "hom/fx/hom_smoke.h"
#include "hom/play/hom_progress_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_effect.h"
#include "hom/play/item/hom_item_graph.h"
#include "hom/play/item/hom_item_scene.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_fx.h"
#include "hom/progress/hom_inventory.h"
#include "res/game_rms.h"
#include "vfx/vfx_snow.h"
#include "vfx/vfx_vert_grid.h"
#include "vfx/vfx_water.h"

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
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("game_screen");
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

// The garden's pond water lies over the whole garden: what lies behind it
// is drawn into its surface, still until the player presses on it, and the
// garden plays on under it (it is how the garden looks, not a scene that
// ends). A press on the pond ripples it; a press on something in front of
// the water does not.
TEST_F(EffectsPlay, ThePondRipplesUnderAPressButNotUnderWhatLiesInFrontOfIt) {
  Play([&] {
    num::Random::Global().Seed(20261219);
    num::CRandom::Seed(19);
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    MoveTo(0.99f, 0.99f);
    Frames(120);
    auto* pond = dynamic_cast<hom::HOMItemWaterFX*>(Room()->FindItem("pond_water"));
    ASSERT_NE(pond, nullptr) << "the pond's water layer";
    auto* water = dynamic_cast<hom::HOMRoomWater*>(Room()->FindRoomFX("water"));
    ASSERT_NE(water, nullptr) << "it runs the room's water";
    ASSERT_NE(water->GetSurface(), nullptr);
    ASSERT_NE(water->GetSurface()->GetRecord(), nullptr);
    EXPECT_EQ(water->GetSurface()->GetRecord()->name, "garden_pond");
    ASSERT_TRUE(water->GetSurface()->IsSupported());
    ASSERT_TRUE(water->GetSurface()->IsValid());
    EXPECT_EQ(water->GetSurface()->layer, 64) << "just in front of the pond";
    EXPECT_FALSE(water->DrawsRoomUnder()) << "the water draws the garden through its surface";
    EXPECT_FALSE(water->GetSurface()->GetRecord()->randomWave) << "still until touched";

    // Creatures that wander, the smoke the wind blows about and the drifting
    // clouds are left out of the pictures, and the storm holds off.
    for (const char* name :
         {"butterflies", "butterflies_wander", "bird", "cat", "chimney_smoke", "garden_clouds", "garden_sky"})
      if (hom::HOMItem* item = Room()->FindItem(name)) item->SetVisible(false);
    auto* storm = dynamic_cast<hom::HOMItemLightning*>(Room()->FindItem("garden_storm"));
    ASSERT_NE(storm, nullptr);
    storm->Paused = true;
    Room()->StopRoomFX("shake", false);
    Frames(2);
    EXPECT_FALSE(played_game::IsPlayingScene(Room())) << "the water lasts as long as the garden";

    // How far the water is stirred round a point (the butterflies stir it
    // too, where they take off, so a press is judged where it was made).
    vfx::VFXWater* surface = water->GetSurface()->GetEffect();
    ASSERT_NE(surface, nullptr);
    const auto stirredAt = [&](const math::Vec2& p) {
      const auto column = static_cast<int32_t>(std::floor(p.x / surface->GetCellWidth() + 0.5f));
      const auto row = static_cast<int32_t>(std::floor(p.y / surface->GetCellHeight() + 0.5f));
      int32_t sum = 0;
      for (int32_t r = row - 1; r <= row + 1; ++r)
        for (int32_t c = column - 1; c <= column + 1; ++c)
          sum += std::abs(surface->GetHeight(c, r)) + std::abs(surface->GetPreviousHeight(c, r));
      return sum;
    };

    // A press on the flower bed, in front of the water, makes no wave.
    hom::HOMItem* bed = Room()->FindItem("flower_bed");
    ASSERT_NE(bed, nullptr);
    ASSERT_LT(bed->Layer, water->GetSurface()->layer);
    const math::Vec2 onBed = bed->GetCenter(true);
    ASSERT_EQ(Room()->HitTestItems(onBed), bed);
    MoveTo(onBed.x, onBed.y);
    Frames(3);
    ASSERT_EQ(stirredAt(onBed), 0);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(2);
    EXPECT_EQ(stirredAt(onBed), 0) << "the bed lies in front of the water";
    Button(SDL_MOUSEBUTTONUP);
    Frames(3);

    // A press on the pond's rim, clear of the glass in front of the water,
    // ripples what lies behind: the pond's picture moves there.
    const float rimX = 345.0f / 1366.0f, rimY = 505.0f / 768.0f;
    MoveTo(rimX, rimY);
    Frames(3);
    const gfx_test::Picture still = Shot();
    const int32_t before = water->GetSurface()->GetWaveCount();
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(2);
    EXPECT_GT(stirredAt({rimX, rimY}), 0) << "the pond lies behind the water";
    Frames(4);
    const gfx_test::Picture rippled = Shot();
    Button(SDL_MOUSEBUTTONUP);
    EXPECT_GT(water->GetSurface()->GetWaveCount(), before) << "the press made a wave";
    int changed = 0;
    const int cx = static_cast<int>(rimX * static_cast<float>(width_)),
              cy = static_cast<int>(rimY * static_cast<float>(height_));
    for (int y = cy - 20; y < cy + 20; ++y)
      for (int x = cx - 20; x < cx + 20; ++x) {
        const size_t at = static_cast<size_t>(y * width_ + x);
        if (still[at] != rippled[at]) ++changed;
      }
    EXPECT_GT(changed, 40) << "the pond ripples round the press";
    // The pond's rim and the cottage's corner against their golden picture
    // a third of a second after the press, the rings spreading over them
    // (the glass, whose view trails behind it, left out).
    Frames(14);
    const gfx_test::Picture spread = Shot();
    EXPECT_TRUE(gfx_test::CropMatchesGolden(spread, static_cast<uint32_t>(width_), 120, 205, 62, 80,
                                            kEffectsGoldenFolder / "garden_pond_rings.png", 16, 40));
    if (const char* dump = std::getenv("PZ_DUMP_SHOTS")) {
      gfx_test::WritePicture(std::string(dump) + "/pond_rippled.png", static_cast<uint32_t>(width_),
                             static_cast<uint32_t>(height_), rippled);
      gfx_test::WritePicture(std::string(dump) + "/pond_spread.png", static_cast<uint32_t>(width_),
                             static_cast<uint32_t>(height_), spread);
    }
    EXPECT_EQ(Log().find("Unable to start room effect"), std::string::npos);
  });
}

// Each strike of the storm over the garden's sea shakes the garden for its
// second, with its thunder, and the garden is still again after it.
TEST_F(EffectsPlay, TheStormsStrikeShakesTheGardenForASecond) {
  Play([&] {
    num::Random::Global().Seed(20261220);
    num::CRandom::Seed(20);
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    MoveTo(0.99f, 0.99f);
    Frames(60);
    auto* storm = dynamic_cast<hom::HOMItemLightning*>(Room()->FindItem("garden_storm"));
    ASSERT_NE(storm, nullptr);
    ASSERT_NE(storm->bolt, nullptr);
    ASSERT_NE(storm->bolt->effect, nullptr);
    // Between strikes, and with no shake left from an earlier one.
    for (int i = 0; i < 600 && (!storm->bolt->effect->GetBolts().empty() || Room()->FindRoomFX("shake")); ++i) Frame();
    ASSERT_EQ(Room()->FindRoomFX("shake"), nullptr);
    // The next strike is due now.
    storm->bolt->repeatsLeft = 0;
    storm->bolt->interval.remaining = 0.001f;
    for (int i = 0; i < 10 && storm->bolt->effect->GetBolts().empty(); ++i) Frame();
    ASSERT_FALSE(storm->bolt->effect->GetBolts().empty()) << "a bolt is up";
    Frame();
    auto* shake = dynamic_cast<hom::HOMRoomShake*>(Room()->FindRoomFX("shake"));
    ASSERT_NE(shake, nullptr) << "the strike shakes the garden";
    EXPECT_FLOAT_EQ(shake->GetDuration(), 1.0f);
    EXPECT_NEAR(shake->GetAmplitude() * 1366.0f, 6.0f, 0.01f);
    EXPECT_EQ(shake->GetSound(), "thunder");
    // The garden is drawn off its place while it shakes: a quarter and
    // three quarters into the second.
    storm->Paused = true;
    float furthest = 0.0f;
    for (int i = 0; i < 15; ++i) {
      Frame();
      const math::Vec2 off = shake->GetShakeOffset();
      furthest = std::max(furthest, std::abs(off.x) + std::abs(off.y));
    }
    EXPECT_EQ(Room()->FindRoomFX("shake"), shake) << "still shaking a quarter into its second";
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(Room()->FindRoomFX("shake"), shake) << "still shaking three quarters into its second";
    EXPECT_GT(furthest, 0.0f) << "the garden moved";
    Frames(30);
    EXPECT_EQ(Room()->FindRoomFX("shake"), nullptr) << "still again after its second";
    EXPECT_EQ(Log().find("Unable to start room effect"), std::string::npos);
  });
}

// The trowel on the flower bed throws up a puff of earth from the bed: its
// particles fly about the bed a quarter and three quarters into its first
// second.
TEST_F(EffectsPlay, DiggingTheFlowerBedThrowsUpAPuffOfEarth) {
  Play([&] {
    num::Random::Global().Seed(20261221);
    num::CRandom::Seed(21);
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    Frames(30);
    hom::HOMItem* bed = Room()->FindItem("flower_bed");
    ASSERT_NE(bed, nullptr);
    hom::HOMInventory::Instance()->AddItem("trowel", true, 1);
    hom::Progress().PickUpHeldItem(hom::ItemData::Instance()->Find("trowel"));
    ASSERT_NE(hom::Progress().HeldItem(), nullptr);
    const math::Vec2 onBed = bed->GetCenter(true);
    Click(onBed.x, onBed.y);
    const auto puffItem = [&]() -> hom::HOMItemEffect* {
      for (hom::HOMItem* item : Room()->GetItems().items) {
        auto* effect = dynamic_cast<hom::HOMItemEffect*>(item);
        if (effect && effect->Effect && effect->Effect->record && effect->Effect->record->name == "dust_puff")
          return effect;
      }
      return nullptr;
    };
    hom::HOMItemEffect* holder = nullptr;
    for (int i = 0; i < 30 && !(holder = puffItem()); ++i) Frame();
    ASSERT_NE(holder, nullptr) << "digging puffs earth";
    auto* puff = dynamic_cast<hom::HOMEffectPart2D*>(holder->Effect);
    ASSERT_NE(puff, nullptr) << "of particles";
    EXPECT_EQ(holder->WatchedItem, bed) << "from the bed";
    // A quarter and three quarters into the puff's first second, earth
    // flies about the bed.
    const math::Vec2 low = bed->GetWorldPosition(true) - bed->Size * 0.5f;
    const math::Vec2 high = bed->GetWorldPosition(true) + bed->Size * 1.5f;
    for (const int frames : {15, 30}) {
      Frames(frames);
      ASSERT_EQ(puffItem(), holder);
      math::Vec2 at;
      EXPECT_GT(LiveParticles(puff->GetSystem(), &at), 0) << "earth flies";
      EXPECT_TRUE(at.x > low.x && at.x < high.x && at.y > low.y && at.y < high.y)
          << "about the bed: " << at.x << ", " << at.y;
    }
  });
}

}  // namespace
