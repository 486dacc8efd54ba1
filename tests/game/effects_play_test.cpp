// The named and room-wide effects in the running game, played with window
// events: the hint button's hint on the key closes a ring of sparks round
// it, a shake jolts the hall and ends after its time, and at night sea mist
// drifts through the garden, the study is dark but round the pointer and the
// hall dark but where the lit lantern is carried.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "anim/part2d_group.h"
#include "anim/part2d_system.h"
#include "app/console.h"
#include "core/random.h"
#include "game/played_game.h"
#include "game/played_room.h"
#include "game/ui/pz2_game_ui.h"
#include "game/play/pz2_hint.h"
#include "game/play/pz2_room.h"
#include "gfx/golden_picture.h"
#include "hom/data/effect_data.h"
#include "hom/data/item_data.h"
#include "hom/data/room_dressing_data.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/fx/hom_effect_part.h"
#include "hom/fx/hom_effect_visual.h"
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
#include "vfx/vfx_shatter.h"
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
  // The live effect item of the room playing the named effect, or null.
  static hom::HOMItemEffect* EffectNamed(hom::HOMRoom* room, const char* name) {
    for (hom::HOMItem* item : room->GetItems().items) {
      auto* effect = dynamic_cast<hom::HOMItemEffect*>(item);
      if (effect && !effect->Deleted && effect->Effect && effect->Effect->record &&
          effect->Effect->record->name == name)
        return effect;
    }
    return nullptr;
  }
  // A click with the game run no further after the release.
  static constexpr played_game::ClickWaits kPress{.after = 0};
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
  draws_ = true;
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
    Click(onMap, {.before = 5, .after = 1});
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
  draws_ = true;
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
    EXPECT_EQ(lantern->GetSprite(), "decals/lantern_light.png") << "the lantern's broad light";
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
  draws_ = true;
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
         {"butterflies", "butterflies_wander", "bird", "cat", "chimney_smoke", "garden_clouds", "garden_sky",
          "garden_air_back", "garden_air_front"})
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

// The pond's water lies only where the pond is: a press on the sky or the
// lawn, with nothing in front of the water there, starts no wave, and a
// press on the pond does.
TEST_F(EffectsPlay, OnlyAPressOnThePondRipplesItNotOneOnTheSkyOrTheLawn) {
  Play([&] {
    num::Random::Global().Seed(20261230);
    num::CRandom::Seed(23);
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    MoveTo(0.99f, 0.99f);
    Frames(60);
    auto* water = dynamic_cast<hom::HOMRoomWater*>(Room()->FindRoomFX("water"));
    ASSERT_NE(water, nullptr);
    ASSERT_NE(water->GetSurface(), nullptr);
    ASSERT_TRUE(water->GetSurface()->IsValid());
    for (const char* name : {"butterflies", "butterflies_wander", "bird", "cat", "chimney_smoke", "garden_air_back",
                             "garden_air_front"})
      if (hom::HOMItem* item = Room()->FindItem(name)) item->SetVisible(false);
    if (auto* storm = dynamic_cast<hom::HOMItemLightning*>(Room()->FindItem("garden_storm"))) storm->Paused = true;
    Frames(2);
    const auto pressAt = [&](float x, float y) {
      MoveTo(x / 1366.0f, y / 768.0f);
      Frames(3);
      const int32_t before = water->GetSurface()->GetWaveCount();
      Button(SDL_MOUSEBUTTONDOWN);
      Frames(2);
      Button(SDL_MOUSEBUTTONUP);
      Frames(2);
      return water->GetSurface()->GetWaveCount() - before;
    };
    struct Place {
      const char* what;
      float x, y;
      bool ripples;
    };
    for (const Place& place : {Place{"the sky", 200.0f, 90.0f, false}, Place{"the lawn", 262.0f, 730.0f, false},
                               Place{"the pond", 360.0f, 500.0f, true},
                               Place{"the pond's far side", 535.0f, 485.0f, true}}) {
      // The idle glint may have picked an item there meanwhile.
      for (hom::HOMItem* item : Room()->GetItems().items)
        if (dynamic_cast<hom::HOMItemEffect*>(item)) item->SetVisible(false);
      const math::Vec2 at(place.x / 1366.0f, place.y / 768.0f);
      hom::HOMItem* top = Room()->HitTestItems(at);
      ASSERT_TRUE(top == nullptr || top->Layer > water->GetSurface()->layer)
          << place.what << ": nothing lies in front of the water there (" << (top ? top->Name : "") << ")";
      EXPECT_EQ(pressAt(place.x, place.y) > 0, place.ripples) << place.what;
    }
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
// particles fly about the bed a quarter and three quarters into their life,
// and the puff is over with them.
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
    // Pressed and let go, the puff watched from its first frame.
    Click(onBed, {.after = 0});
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
    // A quarter and three quarters into the puff's longest particle life
    // (0.6 s), earth flies about the bed.
    const math::Vec2 low = bed->GetWorldPosition(true) - bed->Size * 0.5f;
    const math::Vec2 high = bed->GetWorldPosition(true) + bed->Size * 1.5f;
    for (const int frames : {9, 18}) {
      Frames(frames);
      ASSERT_EQ(puffItem(), holder);
      math::Vec2 at;
      EXPECT_GT(LiveParticles(puff->GetSystem(), &at), 0) << "earth flies";
      EXPECT_TRUE(at.x > low.x && at.x < high.x && at.y > low.y && at.y < high.y)
          << "about the bed: " << at.x << ", " << at.y;
    }
    // The earth settles: within two seconds the puff has gone, and nothing
    // of it is left flying, neither in the room nor with the effect manager.
    for (int i = 0; i < 60 * 2 && puffItem(); ++i) Frame();
    EXPECT_EQ(puffItem(), nullptr) << "the puff ends";
    Frames(60 * 8);
    EXPECT_EQ(puffItem(), nullptr);
    int32_t flying = 0;
    for (const auto& adopted : hom::HOMEffectFactory::Instance().GetParticles())
      flying += LiveParticles(adopted.system, nullptr);
    EXPECT_EQ(flying, 0) << "ten seconds on, no earth still flies";
  });
}

// The study's window lets the sea fog in: the room blurs behind a rising
// veil while the game asks whether to open the window, and clears again
// with the answer.
TEST_F(EffectsPlay, TheStudyWindowFogsTheRoomUntilTheWindowIsOpened) {
  draws_ = true;
  Play([&] {
    num::Random::Global().Seed(20261222);
    num::CRandom::Seed(22);
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(Room()); ++i) Frame();
    // The candle on the desk: a click shows its scene, the next one its
    // movie, one of its two clips.
    hom::HOMItem* candle = Room()->FindItem("study_candle");
    ASSERT_NE(candle, nullptr);
    ASSERT_EQ(Room()->HitTestItems(candle->GetCenter(true)), candle);
    Click(candle->GetCenter(true), kPress);
    hom::HOMItemEffect* scene = nullptr;
    for (int i = 0; i < 20 && !(scene = EffectNamed(Room(), "candle_scene")); ++i) Frame();
    ASSERT_NE(scene, nullptr) << "the candle's scene";
    ASSERT_NE(dynamic_cast<hom::HOMEffectVideo*>(scene->Effect), nullptr);
    Frames(10);
    Click(candle->GetCenter(true), kPress);
    hom::HOMItemEffect* movie = nullptr;
    for (int i = 0; i < 20 && !(movie = EffectNamed(Room(), "candle_stream")); ++i) Frame();
    ASSERT_NE(movie, nullptr) << "the candle's movie";
    auto* stream = dynamic_cast<hom::HOMEffectStream*>(movie->Effect);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->GetMovie() == "candle" || stream->GetMovie() == "intro") << stream->GetMovie();
    // The movie ends when its clip has played out, which its decoder, on a
    // thread of its own, decides: the frames go on, with a short yield to
    // it, until both effects are over; only the play's hang bound ends a
    // clip that never is.
    while (EffectNamed(Room(), "candle_scene") || EffectNamed(Room(), "candle_stream")) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    hom::HOMItem* window = Room()->FindItem("study_window");
    ASSERT_NE(window, nullptr);
    const math::Vec2 onWindow = window->GetCenter(true);
    ASSERT_EQ(Room()->HitTestItems(onWindow), window);
    Click(onWindow, {.after = 0});
    // The pointer rests at the right edge, out of the pictures.
    MoveTo(0.99f, 0.5f);
    hom::HOMRoomBlur* fog = nullptr;
    for (int i = 0; i < 10 && !(fog = dynamic_cast<hom::HOMRoomBlur*>(Room()->FindRoomFX("blur"))); ++i) Frame();
    ASSERT_NE(fog, nullptr) << "the window blurs the study";
    EXPECT_EQ(fog->GetPreset().passes, 5);
    EXPECT_FLOAT_EQ(fog->GetPreset().targetAlpha, 0.88f) << "the strong veil";
    // The veil rises by a second's worth a second to its strength: a quarter
    // and three quarters of the way, against golden pictures of the window
    // (the question's box in the middle of the screen, the fire's
    // flickering flames below the window and the rope swaying over it left
    // out).
    const auto veilAt = [&](float part, const char* golden) {
      for (int i = 0; i < 120 && fog->GetAlpha() < 0.88f * part - 0.001f; ++i) Frame();
      ASSERT_NEAR(fog->GetAlpha(), 0.88f * part, 0.02f);
      EXPECT_TRUE(Room()->IsPausedByEffect()) << "the study stands still beneath";
      const gfx_test::Picture shot = Shot();
      EXPECT_TRUE(gfx_test::CropMatchesGolden(shot, static_cast<uint32_t>(width_), 482, 46, 96, 124,
                                              kEffectsGoldenFolder / golden, 16, 60))
          << golden;
      if (const char* dump = std::getenv("PZ_DUMP_SHOTS"))
        gfx_test::WritePicture(std::string(dump) + "/" + golden, static_cast<uint32_t>(width_),
                               static_cast<uint32_t>(height_), shot);
    };
    ASSERT_NO_FATAL_FAILURE(veilAt(0.25f, "study_fog_quarter.png"));
    ASSERT_NO_FATAL_FAILURE(veilAt(0.75f, "study_fog_three_quarters.png"));
    // Yes opens the window: the veil falls and the study moves again.
    for (int i = 0; i < 120 && !(Shown("Yesno") && !gameflow::UIPopupManager::Instance().CountAnimating(true, nullptr));
         ++i)
      Frame();
    ASSERT_TRUE(Shown("Yesno")) << "the game asks whether to open the window";
    ASSERT_NO_FATAL_FAILURE(PlayedRoom::ClickWidget("Yesno", "YesWidget"));
    for (int i = 0; i < 120 && Room()->FindRoomFX("blur"); ++i) Frame();
    EXPECT_EQ(Room()->FindRoomFX("blur"), nullptr) << "the fog cleared";
    Frames(2);
    EXPECT_FALSE(Room()->IsPausedByEffect());
    EXPECT_EQ(Log().find("Unable to start room effect"), std::string::npos);
  });
}

// The old photograph in the hall fades the hall to black, opens the story
// of the arrival over it, and once that is closed the hall comes back three
// times as fast as it went.
TEST_F(EffectsPlay, TheHallsPhotographFadesIntoTheArrivalsStoryAndBack) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    hom::HOMRoom* hall = Room();
    ASSERT_NE(hall, nullptr);
    ASSERT_EQ(hall->GetName(), "hall");
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(hall); ++i) Frame();
    hom::HOMItem* photograph = hall->FindItem("hall_photograph");
    ASSERT_NE(photograph, nullptr);
    const math::Vec2 onPhotograph = photograph->GetCenter(true);
    ASSERT_EQ(hall->HitTestItems(onPhotograph), photograph);
    Click(onPhotograph, {.after = 0});
    hom::HOMRoomFadeToStory* fade = nullptr;
    for (int i = 0; i < 10 && !(fade = dynamic_cast<hom::HOMRoomFadeToStory*>(hall->FindRoomFX("fadestory"))); ++i)
      Frame();
    ASSERT_NE(fade, nullptr) << "the photograph fades the hall";
    // Black rises over the hall in a second: a quarter and three quarters
    // of the way, the hall darker at the second.
    const auto light = [&] {
      const gfx_test::Picture shot = Shot();
      uint64_t sum = 0;
      for (const uint32_t c : shot) sum += ((c >> 16) & 0xFFu) + ((c >> 8) & 0xFFu) + (c & 0xFFu);
      return sum / shot.size();
    };
    for (int i = 0; i < 120 && fade->GetAlpha() < 0.25f; ++i) Frame();
    EXPECT_NEAR(fade->GetAlpha(), 0.25f, 0.02f);
    const uint64_t quarter = light();
    for (int i = 0; i < 120 && fade->GetAlpha() < 0.75f; ++i) Frame();
    EXPECT_NEAR(fade->GetAlpha(), 0.75f, 0.02f);
    const uint64_t threeQuarters = light();
    EXPECT_LT(threeQuarters * 2, quarter) << "the hall darkens";
    EXPECT_TRUE(hall->IsPausedByEffect());
    // Black: the arrival's story opens over it.
    for (int i = 0; i < 120 && !fade->GetOverlay(); ++i) Frame();
    ASSERT_NE(fade->GetOverlay(), nullptr) << "the story opened";
    auto* story = dynamic_cast<hom::HOMStoryOverlay*>(fade->GetOverlay());
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->GetStoryName(), "arrival");
    ASSERT_NO_FATAL_FAILURE(SkipStory());
    ASSERT_EQ(hall->FindRoomFX("fadestory"), fade) << "the hall is still black";
    EXPECT_FALSE(fade->IsFadingIn());
    // Back three times as fast: from black to the hall in a third of a
    // second.
    for (int i = 0; i < 60 && hall->FindRoomFX("fadestory"); ++i) Frame();
    EXPECT_EQ(hall->FindRoomFX("fadestory"), nullptr) << "the hall is back";
    Frames(2);
    EXPECT_FALSE(hall->IsPausedByEffect());
    EXPECT_EQ(Log().find("Unable to start room effect"), std::string::npos);
  });
}

// The lighthouse over the garden: the first click lights its beam, which
// glows along the sea and circles over it; every click sweeps it along its
// path once and throws a spark on it. The sweep's particles follow the path
// and end with it.
TEST_F(EffectsPlay, TheLighthousesClicksSendItsBeamAlongTheSea) {
  Play([&] {
    num::Random::Global().Seed(20261223);
    num::CRandom::Seed(23);
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden", false));
    // The pond glimmers as the player comes in, inside its own shape, and
    // half a second on splashes as the frog jumps in.
    hom::HOMItemEffect* glimmer = nullptr;
    for (int i = 0; i < 120 && !(glimmer = EffectNamed(Room(), "pond_glimmer")); ++i) Frame();
    ASSERT_NE(glimmer, nullptr) << "the pond glimmers";
    ASSERT_NE(dynamic_cast<hom::HOMEffectPartInside*>(glimmer->Effect), nullptr);
    EXPECT_EQ(glimmer->WatchedItem, Room()->FindItem("garden_pond"));
    hom::HOMItemEffect* splash = nullptr;
    for (int i = 0; i < 120 && !(splash = EffectNamed(Room(), "pond_splash")); ++i) Frame();
    ASSERT_NE(splash, nullptr) << "the frog splashes";
    auto* drops = dynamic_cast<hom::HOMEffectPartInside*>(splash->Effect);
    ASSERT_NE(drops, nullptr);
    EXPECT_GT(LiveParticles(drops->GetSystem(), nullptr), 0) << "drops fly";
    for (int i = 0; i < 120 && EffectNamed(Room(), "pond_splash"); ++i) Frame();
    EXPECT_EQ(EffectNamed(Room(), "pond_splash"), nullptr) << "and fall back";
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(Room()); ++i) Frame();
    hom::HOMItem* lighthouse = Room()->FindItem("garden_lighthouse");
    ASSERT_NE(lighthouse, nullptr);
    const math::Vec2 onTower =
        lighthouse->GetWorldPosition(true) + math::Vec2(lighthouse->Size.x * 0.5f, lighthouse->Size.y * 0.3f);
    ASSERT_EQ(Room()->HitTestItems(onTower), lighthouse);
    const auto beams = [&](const char* name) {
      std::vector<hom::HOMEffectPart2DLine*> found;
      for (hom::HOMItem* item : Room()->GetItems().items) {
        auto* effect = dynamic_cast<hom::HOMItemEffect*>(item);
        if (effect && !effect->Deleted && effect->Effect && effect->Effect->record &&
            effect->Effect->record->name == name)
          if (auto* line = dynamic_cast<hom::HOMEffectPart2DLine*>(effect->Effect)) found.push_back(line);
      }
      return found;
    };
    const auto press = [&] {
      Click(onTower, {.after = 0});
      for (int i = 0; i < 10 && beams("beam_sweep").empty(); ++i) Frame();
    };
    ASSERT_NO_FATAL_FAILURE(press());
    ASSERT_EQ(beams("beam_sweep").size(), 1u) << "the beam sweeps";
    EXPECT_EQ(beams("beam_spark").size(), 1u) << "a spark on the beam";
    EXPECT_EQ(beams("beam_glow").size(), 1u) << "the beam glows";
    EXPECT_EQ(beams("beam_loop").size(), 1u) << "the beam circles";
    hom::HOMEffectPart2DLine* sweep = beams("beam_sweep").front();
    ASSERT_EQ(sweep->GetPath().GetNodeCount(), 3);
    // A quarter and three quarters along its path the sweep's particles lie
    // on the beam's stretch of sky, the later ones further along.
    const float along = sweep->counter.start;
    ASSERT_GT(along, 0.1f);
    float lastX = 0.0f;
    for (const float part : {0.25f, 0.75f}) {
      for (int i = 0; i < 120 && sweep->counter.GetProgress() < part; ++i) Frame();
      ASSERT_EQ(beams("beam_sweep").size(), 1u);
      math::Vec2 at;
      EXPECT_GT(LiveParticles(sweep->GetSystem(), &at), 0);
      EXPECT_TRUE(at.x > 0.5f && at.x < 0.9f && at.y > 0.1f && at.y < 0.35f) << at.x << ", " << at.y;
      EXPECT_GT(at.x, lastX) << "on along the beam at " << part;
      lastX = at.x;
    }
    // Its path run, the sweep ends with its particles; the glow and the
    // circling beam go on.
    for (int i = 0; i < 180 && !beams("beam_sweep").empty(); ++i) Frame();
    EXPECT_TRUE(beams("beam_sweep").empty()) << "the sweep is over";
    EXPECT_TRUE(beams("beam_spark").empty()) << "the spark is over";
    EXPECT_EQ(beams("beam_glow").size(), 1u);
    ASSERT_EQ(beams("beam_loop").size(), 1u);
    EXPECT_GT(LiveParticles(beams("beam_loop").front()->GetSystem(), nullptr), 0) << "still circling";
    // A second click sweeps again, and lights nothing twice.
    ASSERT_NO_FATAL_FAILURE(press());
    EXPECT_EQ(beams("beam_sweep").size(), 1u);
    EXPECT_EQ(beams("beam_spark").size(), 1u);
    EXPECT_EQ(beams("beam_glow").size(), 1u);
    EXPECT_EQ(beams("beam_loop").size(), 1u);
  });
}

// In the hall: a click breaks the mug into shards that fly apart and fade,
// a lens shard picked up shows its name rising where it lay, and the key
// used on the study door swells and fades over it.
TEST_F(EffectsPlay, TheMugShattersAShardShowsItsNameAndTheKeyFadesOverTheDoor) {
  Play([&] {
    num::Random::Global().Seed(20261224);
    num::CRandom::Seed(24);
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    hom::HOMRoom* hall = Room();
    ASSERT_NE(hall, nullptr);
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(hall); ++i) Frame();
    hom::HOMItem* mug = hall->FindItem("mug");
    ASSERT_NE(mug, nullptr);
    const math::Vec2 onMug = mug->GetCenter(true);
    ASSERT_EQ(hall->HitTestItems(onMug), mug);
    Click(onMug, kPress);
    hom::HOMItemEffect* holder = nullptr;
    for (int i = 0; i < 10 && !(holder = EffectNamed(hall, "shatter")); ++i) Frame();
    ASSERT_NE(holder, nullptr) << "the mug shatters";
    auto* shatter = dynamic_cast<hom::HOMEffectShatter*>(holder->Effect);
    ASSERT_NE(shatter, nullptr);
    ASSERT_NE(shatter->GetShatter(), nullptr) << "the mug's picture is cut";
    EXPECT_EQ(shatter->GetCut().columns * shatter->GetCut().rows, 20);
    // A quarter and three quarters into its second and a half the shards
    // fly further and further from where the mug stood.
    float spreadBefore = 0.0f;
    for (const int frames : {22, 45}) {
      Frames(frames);
      ASSERT_EQ(EffectNamed(hall, "shatter"), holder);
      float furthest = 0.0f;
      const math::Vec2 centre = shatter->GetShatter()->position + mug->Size * 0.5f;
      for (const vfx::ShatterShard& shard : shatter->GetShatter()->Shards())
        if (shard.alive)
          furthest = std::max(furthest, (shatter->GetShatter()->position + shard.centre - centre).Length());
      EXPECT_GT(shatter->GetShatter()->GetLiveCount(), 0) << frames;
      EXPECT_GT(furthest, spreadBefore) << "the shards fly apart";
      spreadBefore = furthest;
    }
    for (int i = 0; i < 120 && EffectNamed(hall, "shatter"); ++i) Frame();
    EXPECT_EQ(EffectNamed(hall, "shatter"), nullptr) << "the shards are gone";
    EXPECT_FALSE(mug->IsVisible()) << "and the whole mug with them";

    // The lens shard by the bookshelf: its name rises where it lay.
    hom::HOMItem* shard = hall->FindItem("lens_shard");
    ASSERT_NE(shard, nullptr);
    const math::Vec2 onShard = shard->GetCenter(true);
    ASSERT_EQ(hall->HitTestItems(onShard), shard);
    Click(onShard, kPress);
    hom::HOMItemEffect* count = nullptr;
    for (int i = 0; i < 20 && !(count = EffectNamed(hall, "shard_found")); ++i) Frame();
    ASSERT_NE(count, nullptr) << "the shard shows its name";
    auto* text = dynamic_cast<hom::HOMEffectText*>(count->Effect);
    ASSERT_NE(text, nullptr);
    EXPECT_NEAR(count->Position.x + count->Size.x * 0.5f, onShard.x, 0.02f) << "where it lay";
    for (int i = 0; i < 150 && EffectNamed(hall, "shard_found"); ++i) Frame();
    EXPECT_EQ(EffectNamed(hall, "shard_found"), nullptr) << "and goes";

    // The hall's key used on the study door: its picture over the door.
    hom::HOMItem* door = hall->FindItem("study_door");
    ASSERT_NE(door, nullptr);
    hom::HOMInventory::Instance()->AddItem("key", true, 1);
    hom::Progress().PickUpHeldItem(hom::ItemData::Instance()->Find("key"));
    ASSERT_NE(hom::Progress().HeldItem(), nullptr);
    Click(door->GetCenter(true), kPress);
    hom::HOMItemEffect* fade = nullptr;
    for (int i = 0; i < 20 && !(fade = EffectNamed(hall, "key_used")); ++i) Frame();
    ASSERT_NE(fade, nullptr) << "the key fades over the door";
    auto* image = dynamic_cast<hom::HOMEffectFadeImage*>(fade->Effect);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->GetSprite().HasImage()) << "the key's picture";
    EXPECT_FLOAT_EQ(image->GetDuration(), 0.8f);
    // The door's journal page leaves a trail of sparks where the key was
    // used.
    hom::HOMItemEffect* page = EffectNamed(hall, "vfx_add_journal");
    ASSERT_NE(page, nullptr) << "a page for the journal";
    auto* trail = dynamic_cast<hom::HOMEffectPart2D*>(page->Effect);
    ASSERT_NE(trail, nullptr);
    Frames(10);
    math::Vec2 sparks;
    EXPECT_GT(LiveParticles(trail->GetSystem(), &sparks), 0);
    EXPECT_NEAR(sparks.x, door->GetCenter(true).x, 0.05f) << "where the key was used";
    for (int i = 0; i < 90 && EffectNamed(hall, "key_used"); ++i) Frame();
    EXPECT_EQ(EffectNamed(hall, "key_used"), nullptr);
    for (int i = 0; i < 120 && EffectNamed(hall, "vfx_add_journal"); ++i) Frame();
    EXPECT_EQ(EffectNamed(hall, "vfx_add_journal"), nullptr);

    // The keeper's portrait waves: its clip plays over the portrait.
    hom::HOMItem* portrait = hall->FindItem("painting_portrait");
    ASSERT_NE(portrait, nullptr);
    ASSERT_EQ(hall->HitTestItems(portrait->GetCenter(true)), portrait);
    Click(portrait->GetCenter(true), kPress);
    hom::HOMItemEffect* wave = nullptr;
    for (int i = 0; i < 20 && !(wave = EffectNamed(hall, "keeper_wave")); ++i) Frame();
    ASSERT_NE(wave, nullptr) << "the keeper waves";
    auto* clip = dynamic_cast<hom::HOMEffectVideo*>(wave->Effect);
    ASSERT_NE(clip, nullptr);
    EXPECT_NE(clip->GetScene(), nullptr) << "its clip plays";
    EXPECT_EQ(Log().find("Create effect"), std::string::npos) << "every effect was made";
  });
}

}  // namespace

namespace {

// The study's fire sends a few small sparks up over it for as long as the
// player stays, watched a quarter and three quarters into a spark's life.
TEST_F(EffectsPlay, SparksRiseOverTheStudysFire) {
  Play([&] {
    num::Random::Global().Seed(20261223);
    num::CRandom::Seed(23);
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    hom::HOMItem* fire = Room()->FindItem("study_fireplace");
    ASSERT_NE(fire, nullptr);
    hom::HOMItemEffect* holder = nullptr;
    for (int i = 0; i < 60 && !(holder = EffectNamed(Room(), "chimney_sparks")); ++i) Frame();
    ASSERT_NE(holder, nullptr) << "sparks over the fire";
    EXPECT_EQ(holder->WatchedItem, fire);
    auto* sparks = dynamic_cast<hom::HOMEffectPart2D*>(holder->Effect);
    ASSERT_NE(sparks, nullptr) << "of particles";
    // A spark lives at most 1.2 s: a quarter (18 frames) and three quarters
    // (54 frames) of that on, a few sparks fly above the fire's middle and
    // within its width.
    const math::Vec2 centre = fire->GetCenter(true);
    const math::Vec2 half = fire->Size * 0.5f;
    float previous = 0.0f;
    for (const int frames : {18, 36}) {
      Frames(frames);
      ASSERT_EQ(EffectNamed(Room(), "chimney_sparks"), holder) << "the sparks keep rising";
      math::Vec2 at;
      const int32_t live = LiveParticles(sparks->GetSystem(), &at);
      EXPECT_GT(live, 0) << "sparks fly";
      EXPECT_LE(live, 14) << "a few small sparks, not a second fire";
      EXPECT_TRUE(at.x > centre.x - half.x && at.x < centre.x + half.x) << "over the fire: " << at.x;
      EXPECT_TRUE(at.y < centre.y && at.y > centre.y - half.y - 200.0f) << "rising above it: " << at.y;
      EXPECT_NE(at.y, previous) << "and moving";
      previous = at.y;
    }
    // Still burning ten seconds on.
    Frames(600);
    EXPECT_EQ(EffectNamed(Room(), "chimney_sparks"), holder);
    EXPECT_GT(LiveParticles(sparks->GetSystem(), nullptr), 0);
  });
}

}  // namespace

namespace {

// Fireflies dance round the garden's lamp post, born all over it, and a
// few seconds after the player comes in one darts off with a short trail.
TEST_F(EffectsPlay, FirefliesDanceRoundTheGardensLampPost) {
  Play([&] {
    num::Random::Global().Seed(20261224);
    num::CRandom::Seed(24);
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    hom::HOMItem* post = Room()->FindItem("lamp_post");
    ASSERT_NE(post, nullptr) << "the garden has a lamp post";
    hom::HOMItemEffect* dance = nullptr;
    for (int i = 0; i < 60 && !(dance = EffectNamed(Room(), "firefly")); ++i) Frame();
    ASSERT_NE(dance, nullptr) << "fireflies round the lamp post";
    EXPECT_EQ(dance->WatchedItem, post);
    auto* flies = dynamic_cast<hom::HOMEffectFuzzyPart2D*>(dance->Effect);
    ASSERT_NE(flies, nullptr) << "born all over the post";
    const math::Vec2 centre = post->GetCenter(true);
    const math::Vec2 reach = post->Size * 0.5f + math::Vec2(40.0f, 40.0f);
    const auto near = [&](const math::Vec2& at) {
      return std::fabs(at.x - centre.x) < reach.x && std::fabs(at.y - centre.y) < reach.y;
    };
    // A firefly lives at most 0.6 s: a quarter (9 frames) and three
    // quarters (27 frames) of that on, they fly about the post.
    for (const int frames : {9, 18}) {
      Frames(frames);
      math::Vec2 at;
      EXPECT_GT(LiveParticles(flies->GetSystem(), &at), 0) << "fireflies fly";
      EXPECT_TRUE(near(at)) << "about the post: " << at.x << ", " << at.y;
    }
    // The trail: two seconds long, watched a quarter and three quarters in,
    // then gone while the dance goes on.
    hom::HOMItemEffect* trail = nullptr;
    for (int i = 0; i < 240 && !(trail = EffectNamed(Room(), "firefly_trail")); ++i) Frame();
    ASSERT_NE(trail, nullptr) << "a firefly darts off with a trail";
    EXPECT_EQ(trail->WatchedItem, post);
    auto* streak = dynamic_cast<hom::HOMEffectFuzzyPart2D*>(trail->Effect);
    ASSERT_NE(streak, nullptr);
    for (const int frames : {30, 60}) {
      Frames(frames);
      ASSERT_EQ(EffectNamed(Room(), "firefly_trail"), trail) << "the trail lasts two seconds";
      math::Vec2 at;
      EXPECT_GT(LiveParticles(streak->GetSystem(), &at), 0) << "the trail shines";
      EXPECT_TRUE(near(at)) << "from the post: " << at.x << ", " << at.y;
    }
    for (int i = 0; i < 120 && EffectNamed(Room(), "firefly_trail"); ++i) Frame();
    EXPECT_EQ(EffectNamed(Room(), "firefly_trail"), nullptr) << "the trail fades";
    EXPECT_EQ(EffectNamed(Room(), "firefly"), dance) << "while the fireflies dance on";
  });
}

}  // namespace
