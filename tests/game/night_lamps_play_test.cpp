// The night garden's lamps and the hall's ship's wheel, played with window
// events: the garden is dark round the pointer, while the boat on the
// horizon carries its masthead lamp; the lit lantern used on the lamp post
// lights its flame and a click on the cottage window its glow, and the dark
// then fades away; in the hall a click on the wheel turns it and its cogs
// in ticked steps until the brake holds it, and a click on the calendar
// turns its leaf.

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/console.h"
#include "game/played_game.h"
#include "game/played_room.h"
#include "gfx/golden_picture.h"
#include "hom/core/hom_game_rms.h"
#include "hom/fx/hom_complex_gears.h"
#include "hom/fx/hom_complex_light.h"
#include "hom/fx/hom_room_fx_kinds.h"
#include "hom/progress/hom_drag_item.h"
#include "cutscene/video.h"
#include "cutscene/vidobj_base.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_effect.h"
#include "hom/play/item/hom_item_graph.h"
#include "hom/play/item/hom_item_sprite.h"
#include "hom/play/item/hom_item_vfxentry.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_inventory.h"
#include "res/game_rms.h"
#include "ui/ui_widget.h"
#include "vfx/vfx_light_scene.h"

namespace {

class NightLampsPlay : public played_game::PlayedRoom {
 protected:
  static hom::HOMInventory& Inventory() { return *hom::HOMInventory::Instance(); }
  static hom::HOMDragItem& Held() { return *hom::HOMDragItem::Instance(); }
  bool RunUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  void ClickHere() {
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(2);
    Button(SDL_MOUSEBUTTONUP);
    Frame();
  }
  void ClickItem(const char* name) {
    hom::HOMItem* item = Room()->FindItem(name);
    ASSERT_NE(item, nullptr) << name;
    const math::Vec2 at = item->GetCenter(true);
    MoveTo(at.x, at.y);
    ClickHere();
  }
  template <class Kind>
  static Kind* Running() {
    for (hom::HOMAction* action : Room()->GetRunningActions())
      if (auto* kind = dynamic_cast<Kind*>(action); kind && !kind->IsDone()) return kind;
    return nullptr;
  }
  // The night: the lamp burns again and the lit lantern is at hand.
  void ToTheNightGarden() {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_TRUE(app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", ""));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    // The greeting's scene is not waited for: the night's room replaces
    // the room it plays in.
    Frames(5);
    console::Console::Instance().Execute(":chapter night");
    for (int i = 0; i < 600 && (!Room() || Room()->GetName() != "garden" || Room()->IsLoading()); ++i) Frame();
    ASSERT_NE(Room(), nullptr);
    ASSERT_EQ(Room()->GetName(), "garden");
    ASSERT_NO_FATAL_FAILURE(ClickChapterCardAway());
    Frames(30);
  }
  // The lit lantern the night brings, taken up from the inventory.
  void TakeTheLantern() {
    const hom::InventoryEntry* lantern = Inventory().FindEntry("lit_lantern");
    ASSERT_NE(lantern, nullptr) << "the night brings the lit lantern";
    ui::UIWidget* slot = Inventory().GetSlotWidget(lantern);
    ASSERT_NE(slot, nullptr);
    const math::Vec2 slotAt = slot->GetPosition() + slot->GetSize() * 0.5f;
    MoveTo(slotAt.x, slotAt.y);
    ClickHere();
    ASSERT_TRUE(RunUntil([&] { return Held().GetHeld() == lantern->item; }, 60)) << "the lantern is held";
  }
  static uint32_t Light(const gfx_test::Picture& p, int x, int y) {
    const uint32_t c = p[static_cast<size_t>(y) * 1366u + static_cast<size_t>(x)];
    return ((c >> 16) & 0xFFu) + ((c >> 8) & 0xFFu) + (c & 0xFFu);
  }
};

TEST_F(NightLampsPlay, TheNightGardenIsDarkButRoundTheCarriedLanternAndTheBoatCarriesItsLamp) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToTheNightGarden());
    auto* lights = Running<hom::HOMComplexLight>();
    ASSERT_NE(lights, nullptr) << "the night garden's lamps run\n" << Log();
    ASSERT_NE(lights->GetScene(), nullptr);
    auto* dark = dynamic_cast<hom::HOMRoomLightScene*>(Room()->FindRoomFX("lightscene"));
    ASSERT_NE(dark, nullptr) << "the garden is dark";
    EXPECT_EQ(dark->GetItem(), "lit_lantern");
    EXPECT_FLOAT_EQ(lights->GetScene()->darkness, 1.0f);
    EXPECT_TRUE(lights->IsCursorApplied());
    ASSERT_EQ(lights->GetLamps().size(), 4u) << "the two lamps and the two marks of what can be lit";

    // The boat drifting on the horizon carries its masthead lamp, from the
    // scene's tenth frame on.
    auto* boat = dynamic_cast<hom::HOMItemVideo*>(Room()->FindItem("harbour_boat"));
    hom::HOMItem* boatLamp = Room()->FindItem("boat_lamp");
    ASSERT_NE(boat, nullptr);
    ASSERT_NE(boatLamp, nullptr);
    ASSERT_TRUE(RunUntil([&] { return boat->GetVideo() && boat->CurrentFrame() > 12; }, 120)) << Log();
    ASSERT_NE(boat->videoSync, nullptr) << "the boat's image " << boat->Image;
    ASSERT_EQ(boat->videoSync->GetLinks().size(), 1u);
    for (const int frames : {20, 60}) {
      Frames(frames);
      cutscene::VidObjBase* hull = boat->GetVideo()->FindObject("boat");
      ASSERT_NE(hull, nullptr);
      const math::Vec2 at = hull->GetScreenPos();
      EXPECT_NEAR(boatLamp->Position.x + boatLamp->Size.x * 0.5f, at.x + hull->size.x * 0.5f, 0.002f)
          << "on the masthead, frame " << boat->CurrentFrame();
      EXPECT_NEAR(boatLamp->Position.y + boatLamp->Size.y, at.y, 0.002f);
      EXPECT_NEAR(boatLamp->Rotation, hull->rotation, 0.01f);
      EXPECT_FLOAT_EQ(boatLamp->Alpha, static_cast<float>((hull->colour >> 24) & 0xFFu) / 255.0f);
    }
    EXPECT_EQ(lights->GetLamps()[0]->light, nullptr) << "the post unlit";
    EXPECT_EQ(lights->GetLamps()[1]->light, nullptr) << "the window unlit";
    // What can be lit glimmers in the dark, so that it can be found.
    EXPECT_NE(lights->GetLamps()[2]->light, nullptr) << "the post marked";
    EXPECT_NE(lights->GetLamps()[3]->light, nullptr) << "the window marked";

    // The lit lantern taken up: its light goes with the pointer.
    ASSERT_NO_FATAL_FAILURE(TakeTheLantern());
    EXPECT_TRUE(dark->IsLit());
    MoveTo(0.45f, 0.4f);
    Frames(10);
    const gfx_test::Picture carried = Shot();
    ASSERT_EQ(carried.size(), 1366u * 768u);
    EXPECT_LT(Light(carried, 60, 120), 30u) << "dark far from the pointer";
    EXPECT_GT(Light(carried, 615, 307), 60u) << "lit round the pointer";
    // The lantern's light is broad enough to search by: well beyond its
    // own icon (64 pixels) on either side, and it fades out further on.
    EXPECT_GT(Light(carried, 615 + 90, 307), 60u) << "lit 90 pixels right of the pointer";
    EXPECT_GT(Light(carried, 615, 307 - 90), 60u) << "lit 90 pixels above the pointer";
    EXPECT_LT(Light(carried, 615 + 300, 307), 30u) << "dark 300 pixels away";
    // The window, which the dark hid, glimmers where it stands.
    EXPECT_GT(Light(carried, 230, 276), Light(carried, 60, 120) + 15u) << "the cottage window marked";
  });
}

TEST_F(NightLampsPlay, TheLitLanternUsedOnTheLampPostLightsItsFlameAndItsLamp) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToTheNightGarden());
    auto* lights = Running<hom::HOMComplexLight>();
    ASSERT_NE(lights, nullptr) << "the night garden's lamps run\n" << Log();
    ASSERT_NE(lights->GetScene(), nullptr);
    ASSERT_EQ(lights->GetLamps().size(), 4u) << "the two lamps and the two marks of what can be lit";
    ASSERT_NO_FATAL_FAILURE(TakeTheLantern());

    // Used on the lamp post, the lantern lights its flame and the lamp
    // over it.
    // The fireflies' trail the garden queues on the post comes first.
    hom::HOMItem* postItem = Room()->FindItem("lamp_post");
    ASSERT_NE(postItem, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !postItem->HasBlockingAction(); }, 600));
    ASSERT_NO_FATAL_FAILURE(ClickItem("lamp_post"));
    hom::HOMItem* flame = Room()->FindItem("post_flame");
    ASSERT_NE(flame, nullptr);
    ASSERT_TRUE(RunUntil([&] { return flame->IsVisible(); }, 120)) << "the post's flame shows, hovered "
        << (Room()->GetHoveredItemAt(0) ? Room()->GetHoveredItemAt(0)->Name : "none") << "\n" << Log().substr(Log().size() > 4000 ? Log().size() - 4000 : 0);
    ASSERT_TRUE(RunUntil([&] { return lights->GetLamps()[0]->light != nullptr; }, 10)) << "its lamp comes on";
    // Put back: a right click.
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    Frames(2);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
    ASSERT_TRUE(RunUntil([&] { return Held().GetHeld() == nullptr; }, 60));
    Frames(60);
    const gfx_test::Picture post = Shot();
    const math::Vec2 postAt = flame->GetCenter(true);
    MoveTo(0.02f, 0.98f);
    Frames(5);
    EXPECT_GT(Light(post, static_cast<int>(postAt.x * 1366.0f), static_cast<int>(postAt.y * 768.0f)), 60u)
        << "the post stands in its lamp's light";

  });
}

TEST_F(NightLampsPlay, AClickOnTheCottageWindowLightsItsGlowAndTheDarkThenFades) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToTheNightGarden());
    auto* lights = Running<hom::HOMComplexLight>();
    ASSERT_NE(lights, nullptr) << "the night garden's lamps run\n" << Log();
    ASSERT_NE(lights->GetScene(), nullptr);
    ASSERT_EQ(lights->GetLamps().size(), 4u) << "the two lamps and the two marks of what can be lit";
    // The post lit as the lantern lights it (played above).
    console::Console::Instance().Execute(":action light_post_flame");
    hom::HOMItem* flame = Room()->FindItem("post_flame");
    ASSERT_NE(flame, nullptr);
    ASSERT_TRUE(RunUntil([&] { return flame->IsVisible(); }, 60)) << Log();
    ASSERT_TRUE(RunUntil([&] { return lights->GetLamps()[0]->light != nullptr; }, 10)) << "the post's lamp comes on";

    // A click on the window lights its glow; a second and a half later the
    // garden is lit and the dark fades over two seconds.
    ASSERT_NO_FATAL_FAILURE(ClickItem("cottage_window"));
    hom::HOMItem* glow = Room()->FindItem("cottage_glow");
    ASSERT_NE(glow, nullptr);
    ASSERT_TRUE(RunUntil([&] { return glow->IsVisible(); }, 120)) << "the window glows\n" << Log();
    ASSERT_TRUE(RunUntil([&] { return lights->GetLamps()[1]->light != nullptr; }, 10));
    // Shown over its fade, well before the garden is lit. The drifting
    // fireflies and moths, the falling snow, the chimney's smoke, the
    // creatures that wander and the sparks of effects are left out of the
    // picture, and the storm, whose flashes and shakes come at random,
    // holds off.
    for (const char* name :
         {"butterflies", "butterflies_wander", "bird", "cat", "chimney_smoke", "garden_air_back", "garden_air_front"})
      if (hom::HOMItem* item = Room()->FindItem(name)) item->SetVisible(false);
    if (auto* storm = dynamic_cast<hom::HOMItemLightning*>(Room()->FindItem("garden_storm"))) storm->Paused = true;
    Room()->StopRoomFX("shake", false);
    Room()->StopRoomFX("snow", false);
    MoveTo(0.02f, 0.98f);
    Frames(50);
    // The idle glint may have picked the window meanwhile.
    for (hom::HOMItem* item : Room()->GetItems().items)
      if (dynamic_cast<hom::HOMItemEffect*>(item)) item->SetVisible(false);
    Frame();
    const gfx_test::Picture lamps = Shot();
    if (const char* dump = std::getenv("PZ_DUMP_SHOTS"))
      gfx_test::WritePicture(std::string(dump) + "/night_garden_lamps.png", 1366, 768, lamps);
    EXPECT_GT(Light(lamps, 230, 276), 60u) << "the window in its lamp's light";
    // The garden's two lamps: the window's and the post's.
    EXPECT_TRUE(gfx_test::CropMatchesGolden(lamps, 1366, 180, 220, 100, 110,
                                            played_game::kGoldenFolder / "night_garden_window_lamp.png", 16, 60));
    EXPECT_TRUE(gfx_test::CropMatchesGolden(lamps, 1366, 846, 270, 100, 110,
                                            played_game::kGoldenFolder / "night_garden_post_lamp.png", 16, 60));
    EXPECT_LT(Light(lamps, 600, 120), 30u) << "the sky still dark";
    ASSERT_TRUE(RunUntil([&] { return lights->IsFading(); }, 150)) << "the garden is lit";
    EXPECT_TRUE(HOMGameRMS::Instance()->TestKeywords("garden_lit", false, nullptr));
    Frames(30);
    const float quarter = lights->GetScene()->darkness;
    Frames(60);
    const float threeQuarters = lights->GetScene()->darkness;
    EXPECT_NEAR(quarter, 0.75f, 0.06f) << "a quarter of the way";
    EXPECT_NEAR(threeQuarters, 0.25f, 0.06f) << "three quarters of the way";
    ASSERT_TRUE(RunUntil([&] { return Room()->FindRoomFX("lightscene") == nullptr; }, 90)) << "the dark is gone";
    EXPECT_EQ(Running<hom::HOMComplexLight>(), nullptr);
    EXPECT_FALSE(lights == nullptr);
    EXPECT_EQ(Log().find("for complex light"), std::string::npos);
    // Lit, the garden is still a night: a dusk over it, its sky dim, never
    // the day's.
    ASSERT_NE(Room()->FindRoomFX("alphagrid"), nullptr) << "the lit night's dusk";
    Frames(10);
    const gfx_test::Picture lit = Shot();
    if (const char* dump = std::getenv("PZ_DUMP_SHOTS"))
      gfx_test::WritePicture(std::string(dump) + "/night_garden_lit.png", 1366, 768, lit);
    EXPECT_GT(Light(lit, 600, 120), 20u) << "the sky no longer black";
    EXPECT_LT(Light(lit, 600, 120), 250u) << "nor the day's";
    EXPECT_TRUE(gfx_test::CropMatchesGolden(lit, 1366, 180, 220, 100, 110,
                                            played_game::kGoldenFolder / "night_garden_lit_window.png", 16, 60));
  });
}

TEST_F(NightLampsPlay, TheHallsWheelTurnsItsCogsInTickedStepsUntilBraked) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToTheNightGarden());
    MoveTo(0.3f, 0.5f);
    ASSERT_NO_FATAL_FAILURE(Through("garden_door", "hall"));
    Frames(10);
    auto* gears = Running<hom::HOMComplexGears>();
    ASSERT_NE(gears, nullptr) << "the hall's gears are set up\n" << Log();
    EXPECT_TRUE(gears->IsStepMode());
    hom::HOMItem* wheel = Room()->FindItem("hall_wheel");
    hom::HOMItem* cog = Room()->FindItem("hall_cog");
    hom::HOMItem* pinion = Room()->FindItem("hall_pinion");
    ASSERT_TRUE(wheel && cog && pinion);
    ASSERT_TRUE(wheel->IsVisible()) << "brought out at night";
    Frames(60);
    EXPECT_FLOAT_EQ(wheel->Rotation, 0.0f) << "still until clicked";
    ASSERT_NO_FATAL_FAILURE(ClickItem("hall_wheel"));
    ASSERT_TRUE(RunUntil([&] { return gears->GetRoots()[0]->running; }, 120)) << "the wheel turns";
    // Whole steps of an eighth of a turn, the cog a quarter the other way
    // and the pinion an eighth with it; each step ticks once.
    const int sounds = gears->GetStepSoundsPlayed();
    EXPECT_GE(sounds, 1);
    ASSERT_TRUE(RunUntil([&] { return gears->GetStepSoundsPlayed() == sounds + 2; }, 200));
    Frames(30);
    const auto onStep = [](float degrees, float step) {
      const float steps = degrees / step;
      return std::fabs(steps - std::round(steps)) < 0.01f;
    };
    const float w = wheel->Rotation;
    EXPECT_TRUE(onStep(w, 45.0f)) << "resting between steps at " << w;
    EXPECT_GT(w, 0.0f);
    EXPECT_NEAR(std::fmod(cog->Rotation + 2.0f * w, 360.0f), 0.0f, 0.01f) << cog->Rotation;
    EXPECT_NEAR(std::fmod(pinion->Rotation + 360.0f - 0.5f * w, 360.0f), 0.0f, 0.01f) << pinion->Rotation;
    // The brake: the wheel stops at the end of its step and the train ends.
    ASSERT_NO_FATAL_FAILURE(ClickItem("hall_brake"));
    // Done, the train is finished and deleted by the room.
    ASSERT_TRUE(RunUntil([&] { return hom::HOMComplexGears::LiveTrains().empty(); }, 120)) << "braked";
    EXPECT_TRUE(HOMGameRMS::Instance()->TestKeywords("gears_wound", false, nullptr));
    const float braked = wheel->Rotation;
    Frames(120);
    EXPECT_FLOAT_EQ(wheel->Rotation, braked) << "held";
  });
}

TEST_F(NightLampsPlay, AClickOnTheHallsCalendarTurnsItsLeafAsAPage) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToTheNightGarden());
    MoveTo(0.3f, 0.5f);
    ASSERT_NO_FATAL_FAILURE(Through("garden_door", "hall"));
    Frames(10);
    // A click turns the leaf, half way after half a second.
    hom::HOMItem* calendar = Room()->FindItem("hall_calendar");
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->IsVisible());
    EXPECT_EQ(calendar->Image, "hall/calendar_1.png");
    // How light the calendar's leaf is in the dark hall, the pointer away.
    const auto leafLight = [&](const gfx_test::Picture& p) {
      const math::Vec2 at = calendar->GetWorldPosition(true), size = calendar->Size;
      uint64_t sum = 0, n = 0;
      for (int y = static_cast<int>(at.y * 768.0f) + 4; y < static_cast<int>((at.y + size.y) * 768.0f) - 4; ++y)
        for (int x = static_cast<int>(at.x * 1366.0f) + 4; x < static_cast<int>((at.x + size.x) * 1366.0f) - 4; ++x) {
          sum += Light(p, x, y);
          ++n;
        }
      return n ? static_cast<double>(sum) / static_cast<double>(n) : 0.0;
    };
    MoveTo(0.5f, 0.9f);
    Frames(3);
    const double darkLeaf = leafLight(Shot());
    ASSERT_NO_FATAL_FAILURE(ClickItem("hall_calendar"));
    hom::HOMRoomFX* flip = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (flip = Room()->FindRoomFX("pageflip")) != nullptr; }, 30)) << Log();
    EXPECT_EQ(calendar->Image, "hall/calendar_2.png") << "the new leaf under the turning page";
    MoveTo(0.5f, 0.9f);
    Frames(22);
    const gfx_test::Picture half = Shot();
    if (const char* dump = std::getenv("PZ_DUMP_SHOTS"))
      gfx_test::WritePicture(std::string(dump) + "/hall_calendar_half.png", 1366, 768, half);
    ASSERT_EQ(Room()->FindRoomFX("pageflip"), flip) << "still turning";
    // The turning page lies in the hall's dark as the leaf did.
    EXPECT_LT(leafLight(half), darkLeaf * 1.5 + 12.0) << "dark leaf " << darkLeaf;
    EXPECT_TRUE(gfx_test::CropMatchesGolden(half, 1366, 806, 212, 80, 84,
                                            played_game::kGoldenFolder / "hall_calendar_half.png", 16, 40));
    ASSERT_TRUE(RunUntil([&] { return Room()->FindRoomFX("pageflip") == nullptr; }, 60)) << "turned within its second";
  });
}

// The turned leaf is the calendar's for good: closed and started again, the
// hall shows the second leaf.
TEST_F(NightLampsPlay, TheCalendarsTurnedLeafOutlastsARestart) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToTheNightGarden());
    MoveTo(0.3f, 0.5f);
    ASSERT_NO_FATAL_FAILURE(Through("garden_door", "hall"));
    Frames(10);
    hom::HOMItem* calendar = Room()->FindItem("hall_calendar");
    ASSERT_NE(calendar, nullptr);
    ASSERT_EQ(calendar->Image, "hall/calendar_1.png");
    ASSERT_NO_FATAL_FAILURE(ClickItem("hall_calendar"));
    ASSERT_TRUE(RunUntil([&] { return Room()->FindRoomFX("pageflip") != nullptr; }, 30)) << Log();
    ASSERT_TRUE(RunUntil([&] { return Room()->FindRoomFX("pageflip") == nullptr; }, 90));
    EXPECT_EQ(calendar->Image, "hall/calendar_2.png");

    ASSERT_NO_FATAL_FAILURE(CloseWindow());
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(ClickChapterCardAway());
    for (int i = 0; i < 600 && (!Room() || Room()->IsLoading()); ++i) Frame();
    ASSERT_NE(Room(), nullptr);
    if (Room()->GetName() != "hall") {
      MoveTo(0.3f, 0.5f);
      ASSERT_NO_FATAL_FAILURE(Through("garden_door", "hall"));
    }
    Frames(10);
    calendar = Room()->FindItem("hall_calendar");
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->Image, "hall/calendar_2.png") << "the leaf turned before the restart\n" << Log();
    auto* sprite = dynamic_cast<hom::HOMItemSprite*>(calendar);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->sprite.HasImage()) << "and it shows";
  });
}

// A flip to a picture the game does not have ends at once: the calendar
// keeps the leaf it shows, and the log says which flip wanted which file.
TEST_F(NightLampsPlay, AFlipToAMissingPictureEndsAtOnceAndKeepsTheLeaf) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToTheNightGarden());
    MoveTo(0.3f, 0.5f);
    ASSERT_NO_FATAL_FAILURE(Through("garden_door", "hall"));
    Frames(10);
    auto* calendar = dynamic_cast<hom::HOMItemSprite*>(Room()->FindItem("hall_calendar"));
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->sprite.HasImage());
    EXPECT_EQ(Room()->StartRoomFX("pageflip[hall_calendar,hall/calendar_9.png]"), nullptr) << "ended at once";
    Frames(3);
    EXPECT_EQ(Room()->FindRoomFX("pageflip"), nullptr);
    EXPECT_EQ(calendar->Image, "hall/calendar_1.png");
    EXPECT_TRUE(calendar->sprite.HasImage()) << "the old leaf still shows";
    EXPECT_TRUE(calendar->KeptImage.empty());
    const std::string log = Log();
    const size_t line = log.find("pageflip[hall_calendar,hall/calendar_9.png]: there is no picture");
    ASSERT_NE(line, std::string::npos) << log;
    EXPECT_NE(log.find("hall/calendar_9.png", line + 50), std::string::npos) << "the file is named";
  });
}

}  // namespace
