// The found-item flights and the cursor's trail, played with window events:
// a click on the hall's key fades its picture into its icon, traced by
// sparks, which spins into the key's inventory slot, where the slot shows it
// on arrival (sampled a quarter and three quarters into the flight); the sea spray trails the
// pointer, bursts on a press and gives way to the hand's sparkles when the
// hand shows over the study door with the key at hand; a butterfly resting
// under the pointer flies off while the wandering ones keep to their ring;
// the brass key dug from the flower bed rises in its own scene; the map
// zooms into the study's place before the study is entered.

#include <algorithm>
#include <cmath>
#include <vector>

#include "anim/part2d_system.h"
#include "app/window_cursor.h"
#include "cutscene/video.h"
#include "cutscene/vidobj_base.h"
#include "game/played_room.h"
#include "game/ui/pz2_game_ui.h"
#include "game/fx/pz2_item_transitions.h"
#include "game/states/pz2_map_state.h"
#include "game/app/pz2_profile.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/item_data.h"
#include "hom/data/presentation_data.h"
#include "hom/fx/hom_cursor_fx.h"
#include "hom/fx/hom_fx_answers.h"
#include "hom/fx/hom_fx_behaviours.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/fx/hom_item_transition_kinds.h"
#include "hom/fx/hom_map_fx.h"
#include "hom/play/hom_progress_services.h"
#include "hom/play/item/hom_item_anim_sprite.h"
#include "hom/progress/hom_inventory.h"
#include "ui/ui_manager.h"

namespace {

using played_game::PlayedRoom;

class ItemFlightPlay : public PlayedRoom {
 protected:
  ItemFlightPlay() { keepCursorTrail_ = true; }
  static hom::HOMItemTransitionManager& Flights() { return hom::HOMItemTransitionManager::Instance(); }
  void IntoTheHall() {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(Room(), nullptr);
    ASSERT_EQ(Room()->GetName(), "hall");
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(Room()); ++i) Frame();
  }
  void ClickWidget(ui::UIWidget* widget) {
    ASSERT_NE(widget, nullptr);
    const math::Vec2 at = widget->GetPosition() + widget->GetSize() * 0.5f;
    Click(at.x, at.y);
  }
  static bool Live(const hom::HOMCursorPart2D* fx, hom::HOMCursorPart2D::System which) {
    return fx && fx->Get(which) && fx->Get(which)->HasLiveParticles();
  }
};

TEST_F(ItemFlightPlay, TheKeysPictureFadesIntoItsIconWhichSpinsIntoItsSlotWhichShowsItOnArrival) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHall());
    hom::HOMItem* key = Room()->FindItem("key");
    ASSERT_NE(key, nullptr);
    const math::Vec2 at = key->GetCenter(true);
    MoveTo(at.x, at.y);
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(1);
    Button(SDL_MOUSEBUTTONUP);
    for (int i = 0; i < 10 && !Flights().IsBusy(); ++i) Frame();
    ASSERT_EQ(Flights().Running().size(), 1u);
    auto* flight = dynamic_cast<pz2::PZ2ItemTransitionGoInv*>(Flights().Running()[0]);
    ASSERT_NE(flight, nullptr) << "the key's FlyInFX is the game's inventory flight";
    EXPECT_EQ(flight->item, key);

    // Counted at once as arriving, shown on arrival; it flies to its own slot.
    hom::HOMInventory& inventory = *hom::HOMInventory::Instance();
    const hom::InventoryEntry* entry = inventory.FindEntry("key");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->count, 1);
    EXPECT_EQ(entry->arriving, 1);
    math::Vec2 slot;
    ASSERT_TRUE(inventory.GetSlotRectForItem(slot, entry->item, true, nullptr));
    EXPECT_NEAR(flight->endPos.x, slot.x, 1e-4f);
    EXPECT_NEAR(flight->endPos.y, slot.y, 1e-4f);
    EXPECT_NEAR(flight->startPos.x, at.x, 1e-4f) << "it starts at the key";
    EXPECT_TRUE(flight->icon.HasImage()) << "the key's large icon";
    EXPECT_TRUE(flight->itemImage.HasImage()) << "the key's own picture fades where it lay";
    EXPECT_FALSE(Flights().IsBlockingInput()) << "the player may click on meanwhile";
    EXPECT_FALSE(key->IsVisible()) << "gone from the rug";

    // The reveal traces the icon's outline with sparks.
    while (flight->Revealing() && flight->revealTimer.GetProgress() < 0.5f) Frame();
    EXPECT_GT(flight->outlineSpawned, 0);
    ASSERT_NE(flight->outlineParticles, nullptr);
    EXPECT_TRUE(flight->outlineParticles->HasLiveParticles());

    // The flight, sampled a quarter and three quarters of the way.
    for (float share : {0.25f, 0.75f}) {
      for (int i = 0; i < 200 && !(flight->Flying() && flight->flightTimer.GetProgress() >= share); ++i) Frame();
      ASSERT_TRUE(flight->Flying()) << share;
      const float t = flight->flightTimer.GetProgress();
      ASSERT_LT(t, share + 0.1f);
      math::Vec2 p;
      float s = 0.0f, r = 0.0f;
      flight->FlightFrame(t, p, s, r);
      const math::Vec2 expected = flight->startPos + (flight->endPos - flight->startPos) * t;
      EXPECT_NEAR(p.x, expected.x, 1e-4f) << share;
      EXPECT_NEAR(p.y, expected.y, 1e-4f) << share;
      EXPECT_NEAR(r, 720.0f * t, 1e-2f) << "two full turns";
      EXPECT_EQ(entry->arriving, 1) << "not shown before it lands";
    }
    for (int i = 0; i < 60 && Flights().IsBusy(); ++i) Frame();
    EXPECT_FALSE(Flights().IsBusy());
    EXPECT_EQ(entry->arriving, 0) << "the slot shows it now";
    EXPECT_EQ(entry->count, 1) << "one unit for one key";
  });
}

TEST_F(ItemFlightPlay, TheSeaSprayTrailsThePointerBurstsOnAPressAndGivesWayToTheHandsSparkles) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHall());
    hom::HOMCursorFXManager* cursorFx = hom::HOMFxHookAnswers::InstalledCursorFX();
    ASSERT_NE(cursorFx, nullptr) << "the cursor-effect table has rows: the custom cursor has its effects";
    MoveTo(0.3f, 0.1f);
    Frames(2);
    ASSERT_NE(cursorFx->Current(), nullptr);
    EXPECT_EQ(cursorFx->Current()->info->name, "cursor_01") << "the pointer's own";
    auto* spray = dynamic_cast<hom::HOMCursorPart2D*>(cursorFx->Current());
    ASSERT_NE(spray, nullptr);
    for (float x = 0.3f; x < 0.5f; x += 0.02f) MoveTo(x, 0.1f);
    EXPECT_TRUE(Live(spray, hom::HOMCursorPart2D::kMove)) << "the trail follows the pointer";
    EXPECT_NEAR(cursorFx->position.x, 0.48f, 0.02f);
    EXPECT_FALSE(Live(spray, hom::HOMCursorPart2D::kPress));
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(1);
    EXPECT_TRUE(Live(spray, hom::HOMCursorPart2D::kPress)) << "a burst on the press";
    Button(SDL_MOUSEBUTTONUP);
    Frames(1);
    EXPECT_TRUE(Live(spray, hom::HOMCursorPart2D::kRelease)) << "and drops on the release";

    // The hand shows over the study door once the key is at hand (the
    // key works on the door) and brings its sparkles; the spray's
    // particles die out on their own.
    hom::HOMItem* key = Room()->FindItem("key");
    hom::HOMItem* door = Room()->FindItem("study_door");
    ASSERT_NE(key, nullptr);
    ASSERT_NE(door, nullptr);
    const math::Vec2 onKey = key->GetCenter(true);
    Click(onKey.x, onKey.y);
    for (int i = 0; i < 120 && !hom::HOMInventory::Instance()->FindEntry("key"); ++i) Frame();
    ASSERT_NE(hom::HOMInventory::Instance()->FindEntry("key"), nullptr) << "the key is taken";
    for (int i = 0; i < 240 && Flights().IsBusy(); ++i) Frame();
    for (int i = 0; i < 240 && cursorFx->RetiredCount() > 0; ++i) Frame();
    EXPECT_EQ(cursorFx->Current()->info->name, "cursor_01") << "still the pointer's own";
    const math::Vec2 onDoor = door->GetCenter(true);
    MoveTo(onDoor.x, onDoor.y);
    Frames(10);
    ASSERT_NE(HOMInteractionManager::Instance().GetCurrent(), nullptr);
    ASSERT_EQ(HOMInteractionManager::Instance().GetCurrent()->cursorName, "cursor_04") << "the hand shows";
    ASSERT_NE(cursorFx->Current(), nullptr);
    EXPECT_EQ(cursorFx->Current()->info->name, "cursor_04");
    EXPECT_EQ(cursorFx->RetiredCount(), 1u) << "the spray ends with its last drops";
    for (int i = 0; i < 240 && cursorFx->RetiredCount() > 0; ++i) Frame();
    EXPECT_EQ(cursorFx->RetiredCount(), 0u) << "and is gone once they have died out";
  });
}

TEST_F(ItemFlightPlay, AButterflyRestingUnderThePointerFliesOffAtOnce) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHall());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    auto* flock = dynamic_cast<hom::HOMItemAnimSprite*>(Room()->FindItem("butterflies"));
    ASSERT_NE(flock, nullptr);
    ASSERT_FALSE(flock->objects.empty());
    MoveTo(0.99f, 0.01f);
    // One at rest, with more than half a second of its rest left.
    hom::HOMAnimSpriteObj* resting = nullptr;
    for (int i = 0; i < 600 && !resting; ++i) {
      Frame();
      for (hom::HOMAnimSpriteObj* b : flock->objects)
        if (b->idleTimer > 0.6f && (b->target - b->position).LengthSquared() <= 0.0f) resting = b;
    }
    ASSERT_NE(resting, nullptr);
    ASSERT_NE(dynamic_cast<hom::HOMASB_FleeMouse*>(resting->behaviour), nullptr) << "the flock's Behaviour";
    const math::Vec2 at = resting->position;
    MoveTo(at.x, at.y);
    Frames(2);
    EXPECT_GT((resting->target - at).LengthSquared(), 0.0f) << "it has somewhere else to be";
    EXPECT_LE(resting->idleTimer, 0.0f) << "its rest cut short";
  });
}

// Two more butterflies never rest: they wander the ring of waypoints about
// the flower bed on a smooth curve, moving every frame and keeping to the
// ring.
TEST_F(ItemFlightPlay, TheWanderingButterfliesFollowTheirRingAboutTheFlowerBedWithoutRest) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHall());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    auto* wanderers = dynamic_cast<hom::HOMItemAnimSprite*>(Room()->FindItem("butterflies_wander"));
    ASSERT_NE(wanderers, nullptr) << "their layer made an animated-sprite item";
    ASSERT_EQ(wanderers->objects.size(), 2u);
    for (const hom::HOMAnimSpriteObj* b : wanderers->objects)
      ASSERT_NE(dynamic_cast<hom::HOMASB_DynamicSplineMove*>(b->behaviour), nullptr) << "the flock's Behaviour";
    MoveTo(0.99f, 0.01f);
    Frames(30);
    // The ring: centre (0.36, 0.58), half-axes 0.16 and 0.12.
    const auto ring = [](math::Vec2 p) { return std::hypot((p.x - 0.36f) / 0.16f, (p.y - 0.58f) / 0.12f); };
    float least = 10.0f, most = 0.0f;
    int still = 0;
    math::Vec2 lowest{1.0f, 1.0f}, highest{0.0f, 0.0f};
    for (int frame = 0; frame < 300; ++frame) {
      std::vector<math::Vec2> before;
      for (const hom::HOMAnimSpriteObj* b : wanderers->objects) before.push_back(b->position);
      Frame();
      for (size_t i = 0; i < before.size(); ++i) {
        const math::Vec2 now = wanderers->objects[i]->position;
        if (now == before[i]) ++still;
        least = std::min(least, ring(now));
        most = std::max(most, ring(now));
        lowest = {std::min(lowest.x, now.x), std::min(lowest.y, now.y)};
        highest = {std::max(highest.x, now.x), std::max(highest.y, now.y)};
      }
    }
    EXPECT_EQ(still, 0) << "they never rest";
    EXPECT_GT(least, 0.5f) << "they keep to the ring, not its middle";
    EXPECT_LT(most, 1.4f) << "nor far outside it";
    EXPECT_GT(highest.x - lowest.x, 0.16f) << "they go round it";
    EXPECT_GT(highest.y - lowest.y, 0.12f);
  });
}

// The trowel on the flower bed digs out the brass key, which rises from the
// bed in its own scene (sampled a quarter and three quarters into it) and
// is announced in the inventory once the scene is over.
TEST_F(ItemFlightPlay, TheBrassKeyDugFromTheFlowerBedRisesInItsSceneBeforeItIsAnnounced) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHall());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    hom::HOMItem* bed = Room()->FindItem("flower_bed");
    ASSERT_NE(bed, nullptr);
    hom::HOMInventory::Instance()->AddItem("trowel", true, 1);
    hom::Progress().PickUpHeldItem(hom::ItemData::Instance()->Find("trowel"));
    ASSERT_NE(hom::Progress().HeldItem(), nullptr);
    const math::Vec2 onBed = bed->GetCenter(true);
    Click(onBed.x, onBed.y);
    hom::HOMItemTransitionVideo* rise = nullptr;
    for (int i = 0; i < 120 && !rise; ++i) {
      Frame();
      for (hom::HOMItemTransition* t : Flights().Running())
        if (auto* v = dynamic_cast<hom::HOMItemTransitionVideo*>(t)) rise = v;
    }
    ASSERT_NE(rise, nullptr) << "the brass key's FlyInFX started";
    EXPECT_EQ(rise->sceneName, "cutscenes/brass_key_rise.lua");
    ASSERT_NE(rise->scene, nullptr) << "the scene loaded";
    ASSERT_NE(hom::HOMInventory::Instance()->FindEntry("brass_key"), nullptr) << "in the inventory from the start";
    EXPECT_EQ(hom::HOMInventory::Instance()->FindEntry("brass_key")->arriving, 1) << "but not shown yet";
    cutscene::VidObjBase* key = rise->scene->FindObject("brass_key");
    ASSERT_NE(key, nullptr);
    // 36 frames of 1/30 s: a quarter is frame 9, three quarters frame 27.
    for (int i = 0; i < 60 && rise->scene->GetCurrentFrame() < 9; ++i) Frame();
    ASSERT_TRUE(Flights().IsActiveFor(rise));
    const float early = key->pos.y;
    for (int i = 0; i < 60 && rise->scene->GetCurrentFrame() < 27; ++i) Frame();
    ASSERT_TRUE(Flights().IsActiveFor(rise));
    const float late = key->pos.y;
    EXPECT_GT(early, late + 0.05f) << "it rises from the bed";
    EXPECT_LT(early, 0.78f) << "already above the bed a quarter in";
    for (int i = 0; i < 120 && Flights().IsActiveFor(rise); ++i) Frame();
    EXPECT_FALSE(Flights().IsActiveFor(rise)) << "the scene ends";
    EXPECT_EQ(hom::HOMInventory::Instance()->FindEntry("brass_key")->arriving, 0) << "announced on arrival";
    // The dig gives the key once: nothing tries to add a second.
    Frames(60);
    EXPECT_EQ(hom::HOMInventory::Instance()->FindEntry("brass_key")->count, 1);
    EXPECT_EQ(Log().find("Already full"), std::string::npos) << Log();
  });
}

TEST_F(ItemFlightPlay, TheMapZoomsIntoTheStudysPlaceBeforeEnteringIt) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHall());
    ASSERT_NE(HOMGameRMS::Instance(), nullptr);
    HOMGameRMS::Instance()->SetKeywordList("visited_study", false, nullptr, true);
    PZ2SetMapAreaState("study", true, true);
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("game_screen");
    ASSERT_NE(panel, nullptr);
    // The map button shows once the map is the player's: seeded here.
    PZ2SetProfileValue(kValueMapEnabled, 1);
    pz2::PZ2GameUI::Instance().UpdateMapButton(true);
    ASSERT_NO_FATAL_FAILURE(ClickWidget(panel->FindChild("MapBtn")));
    for (int i = 0; i < 600 && !Settled(pz2::PZ2MapState::kName); ++i) Frame();
    auto* map = dynamic_cast<pz2::PZ2MapState*>(HOMGameState::Current());
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->areas.size(), 3u);
    hom::HOMItem* study = map->areas[1].main;
    ASSERT_NE(study, nullptr);
    hom::HOMRoom* chart = map->GetRoom();
    ASSERT_NE(chart, nullptr);
    const math::Vec2 at = study->GetWorldPosition(true) + study->Size * 0.5f;
    Click(at, {.before = 5, .after = 0});
    for (int i = 0; i < 10 && !(map->GetMapFX() && map->GetMapFX()->IsRunning()); ++i) Frame();
    hom::HOMMapFX* zoom = map->GetMapFX();
    ASSERT_NE(zoom, nullptr);
    ASSERT_TRUE(zoom->IsRunning()) << "the area is not entered at once";
    EXPECT_TRUE(InState(pz2::PZ2MapState::kName));
    const float end = map->GetAreaZoom();
    for (float share : {0.25f, 0.75f}) {
      for (int i = 0; i < 60 && zoom->IsRunning() && zoom->timer.GetProgress() < share; ++i) Frame();
      ASSERT_TRUE(zoom->IsRunning());
      const float t = zoom->timer.GetProgress();
      const float z = 1.0f + (end - 1.0f) * t;
      EXPECT_NEAR(chart->zoom, z, 1e-4f) << share;
      const math::Vec2 centre = zoom->fromCentre + (at - zoom->fromCentre) * t;
      EXPECT_NEAR(chart->position.x, centre.x - 0.5f / z, 1e-4f) << share;
      EXPECT_NEAR(chart->position.y, centre.y - 0.5f / z, 1e-4f) << share;
    }
    for (int i = 0; i < 600 && !Settled("game"); ++i) Frame();
    ASSERT_TRUE(InState("game")) << Log();
    ASSERT_NE(HOMGameState::Current()->GetRoom(), nullptr);
    EXPECT_EQ(HOMGameState::Current()->GetRoom()->GetName(), "study");
  });
}

}  // namespace
