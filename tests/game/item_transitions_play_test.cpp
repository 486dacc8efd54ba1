// The game's item flights in the hall of the played game. The kinds are
// made from the game's registry and stepped by hand in fixed steps (a fake
// clock): the registration table and its fallback, the HUD flights with and
// without their record, the journal flights (hiding or leaving their item,
// from a record at the pointer), the found flights' bow and the gem's
// shatter, the collectible's three phases with its burst and its end
// action, and the flight into the inventory with its start clamp, icon
// scale, outline trace and the unit it adds once. Then, with window events,
// the hall's feather is clicked and its show is played to the counter.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "anim/part2d_system.h"
#include "common/log_capture.h"
#include "game/played_room.h"
#include "gfx/golden_picture.h"
#include "game/ui/pz2_game_ui.h"
#include "game/fx/pz2_item_transitions.h"
#include "game/app/pz2_profile.h"
#include "game/play/pz2_room.h"
#include "game/fx/pz2_room_transitions.h"
#include "app/game_application.h"
#include "gameflow/achievements.h"
#include "hom/data/item_data.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/fx/hom_item_transition_kinds.h"
#include "hom/play/hom_fx_services.h"
#include "hom/data/effect_data.h"
#include "hom/play/item/hom_item_sprite.h"
#include "hom/progress/hom_inventory.h"
#include "vfx/vfx_shatter.h"

namespace item_transitions_play {

using played_game::PlayedRoom;
using pz2::PZ2ItemTransitionCollectible;
using pz2::PZ2ItemTransitionGoInv;

// One hand-made step. Half a second is 30 of them, but 0.125 s is seven and a half, so the tests
// read a timer back after stepping instead of assuming it stands at the time asked for.
constexpr float kDt = 1.0f / 60.0f;

::Achievements* TheAchievements() {
  // Null when there is no application or when its achievements object is of another type; the
  // tests that count assert on the result before using it.
  GameApp* app = GameApp::Instance();
  return app ? dynamic_cast<::Achievements*>(app->GetAchievements()) : nullptr;
}

// The flights come about in two ways. Those from Make and MakeFromRecord belong to the test, which
// steps them itself with Run or Tick; those found in or started through the transition manager
// move on with the game's own frames.
class ItemTransitionsPlay : public PlayedRoom {
 protected:
  // Leaves the game in the hall with its opening scene over. A failed ASSERT only returns from the
  // function it stands in, so callers wrap this in ASSERT_NO_FATAL_FAILURE to stop as well.
  void IntoTheHall() {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(Room(), nullptr);
    ASSERT_EQ(Room()->GetName(), "hall");
    // The frame limit keeps a scene that never ends from hanging the test; the loop then simply
    // falls through, and the checks that follow have to notice.
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(Room()); ++i) Frame();
  }
  static hom::HOMTransitionFactory& Factory() { return hom::HOMTransitionFactory::Instance(); }
  // Creates a flight through the registry, as the game's data would name it, and returns it as the
  // expected kind, or null if the name made another kind. The flight is not started, so a test can
  // still change it first.
  template <class Kind>
  static std::unique_ptr<Kind> Make(const std::string& name, hom::HOMItem* item, const std::string& params = "") {
    // The base pointer owns the flight until the cast has succeeded, so a flight of the wrong kind
    // is deleted on the early return. The release comes before the second unique_ptr is built, as
    // two owners would delete the flight twice.
    std::unique_ptr<hom::HOMItemTransition> made(Factory().CreateForItem(name, item, Room()));
    auto* kind = dynamic_cast<Kind*>(made.get());
    if (!kind) return nullptr;
    made.release();
    // Set between creation and Start, because the kinds read their parameters from Start onwards:
    // an action for the collectible, a picture name for the inventory flight.
    kind->params = params;
    return std::unique_ptr<Kind>(kind);
  }
  // The same for a flight made from an item's record, with no room item behind it. Null means that
  // either the record is unknown or the name made another kind.
  template <class Kind>
  static std::unique_ptr<Kind> MakeFromRecord(const std::string& name, const std::string& record) {
    const hom::ItemInfo* info = hom::ItemData::Instance()->Find(record);
    if (!info) return nullptr;
    std::unique_ptr<hom::HOMItemTransition> made(Factory().CreateForInfo(name, info, Room()));
    auto* kind = dynamic_cast<Kind*>(made.get());
    if (!kind) return nullptr;
    made.release();
    return std::unique_ptr<Kind>(kind);
  }
  // Steps the transition until the time has passed (it may finish first).
  static void Run(hom::HOMItemTransition& t, float seconds) {
    // The small margin absorbs rounding: 0.5 s takes 30 steps, not a 31st because the sum came out
    // a hair short. Other times are rounded up, so 0.125 s takes 8 steps and ends at about 0.133
    // s. A time of zero or less takes no step.
    for (float elapsed = 0.0f; elapsed + 0.0001f < seconds && !t.finished; elapsed += kDt) t.Tick(kDt);
  }
  // Most flights hide the item they start from, and the tests use the same key several times over,
  // so it is shown again between flights. Null is accepted.
  static void RestoreItem(hom::HOMItem* item) {
    if (item) item->SetVisible(true);
  }
};

TEST_F(ItemTransitionsPlay, TheRegistryMakesTheGameKindsAndFallsBackToTheInventoryFlight) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHall());
    hom::HOMItem* key = Room()->FindItem("key");
    ASSERT_NE(key, nullptr);
    // The lambdas capture nothing and so convert to plain function pointers, which lets each row
    // carry its own type test.
    struct Row {
      const char* name;
      bool (*is)(hom::HOMItemTransition*);
    };
    const Row rows[] = {
        {"go_map", [](hom::HOMItemTransition* t) { return dynamic_cast<pz2::PZ2ItemTransitionGoMap*>(t) != nullptr; }},
        {"go_hint", [](hom::HOMItemTransition* t) { return dynamic_cast<pz2::PZ2ItemTransitionGoHint*>(t) != nullptr; }},
        {"go_locket",
         [](hom::HOMItemTransition* t) { return dynamic_cast<pz2::PZ2ItemTransitionGoLocket*>(t) != nullptr; }},
        {"found_gem",
         [](hom::HOMItemTransition* t) { return dynamic_cast<pz2::PZ2ItemTransitionFoundGem*>(t) != nullptr; }},
        {"collectible", [](hom::HOMItemTransition* t) { return dynamic_cast<PZ2ItemTransitionCollectible*>(t) != nullptr; }},
        {"found_item_ui",
         [](hom::HOMItemTransition* t) { return dynamic_cast<pz2::PZ2ItemTransitionFoundToUI*>(t) != nullptr; }},
        {"go_to_journal",
         [](hom::HOMItemTransition* t) {
           // Two names share this class, so the type alone does not tell them apart; hideSource
           // does.
           auto* j = dynamic_cast<pz2::PZ2ItemTransitionGoToJournal*>(t);
           return j && j->hideSource;
         }},
        {"add_to_journal",
         [](hom::HOMItemTransition* t) {
           auto* j = dynamic_cast<pz2::PZ2ItemTransitionGoToJournal*>(t);
           return j && !j->hideSource;
         }},
        {"go_inv", [](hom::HOMItemTransition* t) { return dynamic_cast<PZ2ItemTransitionGoInv*>(t) != nullptr; }},
        {"default", [](hom::HOMItemTransition* t) { return dynamic_cast<PZ2ItemTransitionGoInv*>(t) != nullptr; }},
        {"no_such_flight",
         [](hom::HOMItemTransition* t) { return dynamic_cast<PZ2ItemTransitionGoInv*>(t) != nullptr; }},
    };
    // The flights here are created but never started, and each is deleted before the next name is
    // tried. The last row proves the fallback: an unknown name still gives a flight, the same kind
    // as "default".
    for (const Row& row : rows) {
      std::unique_ptr<hom::HOMItemTransition> t(Factory().CreateForItem(row.name, key, Room()));
      ASSERT_NE(t, nullptr) << row.name;
      EXPECT_TRUE(row.is(t.get())) << row.name;
    }
    // The journal and inventory kinds have record creators; the HUD kinds
    // make nothing without a visible room item of the record.
    const hom::ItemInfo* record = hom::ItemData::Instance()->Find("key");
    ASSERT_NE(record, nullptr);
    std::unique_ptr<hom::HOMItemTransition> fromRecord(Factory().CreateForInfo("add_to_journal", record, Room()));
    ASSERT_NE(fromRecord, nullptr);
    EXPECT_EQ(fromRecord->item, nullptr) << "a record's flight has no source item";

    // A second registration keeps the names that do not replace.
    pz2::PZ2ItemTransitions::Register();
    // Asked for after the second registration: the name must still give the map flight, neither
    // nothing nor the inventory fallback.
    std::unique_ptr<hom::HOMItemTransition> again(Factory().CreateForItem("go_map", key, Room()));
    EXPECT_NE(dynamic_cast<pz2::PZ2ItemTransitionGoMap*>(again.get()), nullptr);
    EXPECT_FLOAT_EQ(pz2::PZ2ItemTransitions::MaxIconScale(), 1.0f) << "no design constant: never enlarged";
  });
}

TEST_F(ItemTransitionsPlay, HudFlightsGoToTheirButtonsAndWithoutARecordEndAtOnce) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHall());
    hom::HOMItem* key = Room()->FindItem("key");
    ASSERT_NE(key, nullptr);
    // Read before any flight starts, so the expected point does not depend on what a flight does
    // to its item.
    const math::Vec2 centre = hom::ItemCentre(key);

    auto map = Make<pz2::PZ2ItemTransitionGoMap>("go_map", key);
    ASSERT_NE(map, nullptr);
    map->Start();
    math::Vec2 button;
    // The button's position is used if the interface has one, else the fixed fallback point, so
    // the test holds in both cases.
    const bool hasButton = pz2::PZ2GameUI::Instance().GetMapButtonPos(button, true);
    const math::Vec2 expected = hasButton ? button : math::Vec2{0.95f, 0.95f};
    EXPECT_NEAR(map->FindTarget().x, expected.x, 1e-5f);
    EXPECT_NEAR(map->FindTarget().y, expected.y, 1e-5f);
    EXPECT_TRUE(map->sprite.HasImage()) << "the key's large icon";
    EXPECT_FALSE(key->IsVisible()) << "the source is hidden";
    // The flight keeps its start relative to the room, while the item's centre is in screen terms;
    // adding the room's position makes the two comparable.
    EXPECT_NEAR(map->startPos.x + (Room()->position.x), centre.x, 1e-4f);
    EXPECT_FLOAT_EQ(map->delayTimer.start, 0.9f);
    EXPECT_FLOAT_EQ(map->timer.start, 0.33f);
    EXPECT_EQ(map->GetSpinCount(), 1);
    // The wait of 0.9 s and the flight of 0.33 s, plus a margin of a few steps. Run stops at the
    // finish, so the margin costs nothing.
    Run(*map, 0.9f + 0.33f + 0.1f);
    EXPECT_TRUE(map->finished);
    RestoreItem(key);

    // The locket flies to its button, else the bottom's middle.
    auto locket = Make<pz2::PZ2ItemTransitionGoLocket>("go_locket", key);
    ASSERT_NE(locket, nullptr);
    // The target can be asked for without Start. It is compared only when there is no locket
    // button; with a button this part checks nothing further.
    const math::Vec2 lt = locket->FindTarget();
    if (!pz2::PZ2GameUI::Instance().GetLocketButtonPos(button, true)) {
      EXPECT_FLOAT_EQ(lt.x, 0.5f);
      EXPECT_FLOAT_EQ(lt.y, 0.95f);
    }

    // An item without its record: nothing shows, nothing hides, the first
    // tick ends it.
    hom::HOMItemSprite bare(nullptr);
    bare.Name = "bare";
    bare.SetVisible(true);
    // Declared after the bare item and so destroyed before it; the flight's pointer to its item
    // stays valid for the flight's whole life.
    auto hint = Make<pz2::PZ2ItemTransitionGoHint>("go_hint", &bare);
    ASSERT_NE(hint, nullptr);
    hint->Start();
    EXPECT_FALSE(hint->sprite.HasImage());
    EXPECT_TRUE(bare.Visible);
    hint->Tick(kDt);
    EXPECT_TRUE(hint->finished);
  });
}

TEST_F(ItemTransitionsPlay, JournalFlightsHideOrLeaveTheirItemAndARecordsStartsAtThePointer) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHall());
    hom::HOMItem* key = Room()->FindItem("key");
    ASSERT_NE(key, nullptr);
    auto add = Make<pz2::PZ2ItemTransitionGoToJournal>("add_to_journal", key);
    ASSERT_NE(add, nullptr);
    add->Start();
    EXPECT_TRUE(key->IsVisible()) << "add_to_journal leaves its item";
    ASSERT_NE(add->trail, nullptr) << "the vfx_add_journal trail";
    math::Vec2 button;
    const math::Vec2 target =
        pz2::PZ2GameUI::Instance().GetJournalButtonPos(button, true) ? button : math::Vec2{0.5f, 0.9f};
    EXPECT_NEAR(add->endPos.x, target.x, 0.2f);
    // The trail waits at the start during the pop, then follows the flight.
    Run(*add, 0.5f);
    // The trail's position is its corner and its target is its size, so half the size is taken off
    // to compare its centre with the flight's point.
    const math::Vec2 half = add->trail->target * 0.5f;
    EXPECT_NEAR(add->trail->position.x, add->startPos.x - half.x, 1e-4f);
    // Together with the 0.5 s before, this passes the 0.9 s wait and goes about halfway into the
    // 0.33 s flight: 64 steps are about 1.067 s, and 0.167 of 0.33 is a progress near one half.
    Run(*add, 0.4f + 0.33f * 0.5f);
    const float p = add->timer.GetProgress();
    EXPECT_GT(p, 0.2f);
    // The trail must lie on the straight line between start and end at the timer's own progress,
    // not at a progress worked out from the steps.
    EXPECT_NEAR(add->trail->position.x, add->startPos.x + (add->endPos.x - add->startPos.x) * p - half.x, 1e-4f);
    Run(*add, 1.0f);
    EXPECT_TRUE(add->finished);
    EXPECT_EQ(add->trail, nullptr) << "the trail goes with the flight";

    auto go = Make<pz2::PZ2ItemTransitionGoToJournal>("go_to_journal", key);
    ASSERT_NE(go, nullptr);
    go->Start();
    // The flight itself is not ticked here; the game's frames are run until the item is gone. The
    // limit turns an item that never hides into a failed check instead of an endless loop.
    for (int i = 0; i < 120 && key->IsVisible(); ++i) Frame();
    EXPECT_FALSE(key->IsVisible()) << "go_to_journal hides its item first";
    go->Finish();
    RestoreItem(key);

    // The pointer is moved first and two frames are run so that the game has taken in its new
    // place before the flight reads it in Start.
    MoveTo(0.3f, 0.4f);
    Frames(2);
    auto fromRecord = MakeFromRecord<pz2::PZ2ItemTransitionGoToJournal>("go_to_journal", "key");
    ASSERT_NE(fromRecord, nullptr);
    fromRecord->Start();
    EXPECT_NEAR(fromRecord->startPos.x, 0.3f, 0.01f) << "a record's flight starts at the pointer";
    EXPECT_NEAR(fromRecord->startPos.y, 0.4f, 0.01f);
    // The same name hid the key above. Made from a record the flight has no source item, so the
    // key in the room must be left alone.
    EXPECT_TRUE(key->IsVisible());
    fromRecord->Finish();
  });
}

TEST_F(ItemTransitionsPlay, FoundFlightsBowTowardsTheMiddleAndTheGemShattersOnItsTarget) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHall());
    struct Row {
      float x;
      float w;
      float arc;
    };
    // The item's centre against the centre line; exactly on it bends left.
    for (const Row& row : {Row{0.1f, 0.2f, -0.1f}, Row{0.4f, 0.2f, -0.1f}, Row{0.41f, 0.2f, 0.1f},
                           Row{0.8f, 0.1f, 0.1f}}) {
      hom::HOMItemSprite probe(nullptr);
      probe.Position = {row.x, 0.3f};
      probe.Size = {row.w, 0.1f};
      pz2::PZ2ItemTransitionFoundToUI found(&probe);
      // The sign comes from x + w / 2 against 0.5: 0.1 + 0.1 = 0.2 and 0.4 + 0.1 = 0.5 give -0.1,
      // while 0.41 + 0.1 = 0.51 and 0.8 + 0.05 = 0.85 give 0.1. The flight is not started; the
      // item's rectangle is enough.
      EXPECT_FLOAT_EQ(found.GetArcHeight(), row.arc) << row.x;
      EXPECT_EQ(found.GetSpinCount(), 1);
    }
    hom::HOMItem* key = Room()->FindItem("key");
    ASSERT_NE(key, nullptr);
    auto gem = Make<pz2::PZ2ItemTransitionFoundGem>("found_gem", key);
    ASSERT_NE(gem, nullptr);
    EXPECT_FLOAT_EQ(gem->GetArcHeight(), 0.1f);
    gem->Start();
    ASSERT_TRUE(gem->sprite.HasImage());
    testing_util::LogCapture log;
    // The shatter the gem leaves, listed with the effects and drawn over
    // the scene: centred where the picture was last drawn, at its size.
    const auto shatterOf = [](const std::string& picture) -> hom::HOMEffect* {
      // Effects are matched by type and by the exact parameter text that names the picture. The
      // search runs to the end of the list, so the last match wins if there are several.
      hom::HOMEffect* found = nullptr;
      for (hom::HOMEffect* effect : hom::HOMEffectFactory::Instance().GetEffects())
        if (effect && effect->record && effect->record->type == "shatter" &&
            effect->parameters == "image['" + picture + "']")
          found = effect;
      return found;
    };
    // Looks up the shatter of the gem's picture, compares its centre and size, then removes it.
    // The effect's position is its corner: a position of 0.4 with a size of 0.2 would mean a
    // centre of 0.5.
    const auto centredOn = [&](pz2::PZ2ItemTransitionFoundGem& g, const math::Vec2& centre) {
      hom::HOMEffect* shards = shatterOf(g.sprite.name);
      ASSERT_NE(shards, nullptr) << "the gem shatters";
      EXPECT_GE(shards->layer, 0) << "over the scene and its popups";
      EXPECT_NEAR(shards->position.x + shards->target.x * 0.5f, centre.x, 1e-4f);
      EXPECT_NEAR(shards->position.y + shards->target.y * 0.5f, centre.y, 1e-4f);
      EXPECT_NEAR(shards->target.x, g.imageSize.x, 1e-5f);
      EXPECT_NEAR(shards->target.y, g.imageSize.y, 1e-5f);
      // Both gems below show the key's picture. If the first shatter stayed in the list, the
      // second lookup could find it and pass or fail on the wrong effect.
      hom::HOMEffectFactory::Instance().Remove(shards, true);
    };
    // No list in the hall to fly to: it pops in place and breaks there.
    EXPECT_FALSE(gem->hasFlight);
    // Three seconds are only an upper limit; Run ends as soon as the gem has finished.
    Run(*gem, 3.0f);
    EXPECT_TRUE(gem->finished);
    EXPECT_EQ(log.Count("Unable"), 0u);
    ASSERT_NO_FATAL_FAILURE(centredOn(*gem, gem->startPos));
    // With a line to fly to, it breaks on the line's centre.
    RestoreItem(key);
    auto flown = Make<pz2::PZ2ItemTransitionFoundGem>("found_gem", key);
    ASSERT_NE(flown, nullptr);
    // SetUp stands in for Start and is handed the target directly, so the flight no longer depends
    // on the hall having a list.
    flown->SetUp(flown->ImageName(), hom::ItemCentre(key), {0.3f, 0.85f}, 0.5f, 0.5f);
    ASSERT_TRUE(flown->hasFlight);
    Run(*flown, 3.0f);
    EXPECT_TRUE(flown->finished);
    ASSERT_NO_FATAL_FAILURE(centredOn(*flown, flown->endPos));
    // If start and end shared the same x, the check of the centre would prove little, as a gem
    // that broke at its start would nearly pass it too.
    EXPECT_GT(std::fabs(flown->endPos.x - flown->startPos.x), 0.05f) << "the two cases differ";
    RestoreItem(key);
  });
}

TEST_F(ItemTransitionsPlay, TheCollectiblesPhasesTurnAt0Point5And2SecondsWithOneBurstAndItsAction) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHall());
    hom::HOMItem* feather = Room()->FindItem("gull_feather_hall");
    ASSERT_NE(feather, nullptr);
    // Shown by hand, so that the test need not wait for the hall to reveal it.
    feather->SetVisible(true);
    ::Achievements* achievements = TheAchievements();
    ASSERT_NE(achievements, nullptr);
    // Later checks compare with this value and not with a fixed number, so what the profile has
    // already counted does not matter.
    const int32_t before = achievements->GetCounter("Collectible_Count");

    auto show = Make<PZ2ItemTransitionCollectible>("collectible", feather, "INC_ACHIEV_COUNTER[Collectible_Count]");
    ASSERT_NE(show, nullptr);
    show->Start();
    // A show whose picture cannot be loaded is finished as soon as Start returns, as the last part
    // of this test shows; nothing after this would mean anything then.
    ASSERT_FALSE(show->finished);
    EXPECT_FALSE(feather->IsVisible());
    EXPECT_EQ(show->phase, 1);
    EXPECT_NE(show->burst, nullptr) << "effects/collectibles_burst.p2d";
    // Phase 1 for half a second, sampled at two points of its move.
    for (float at : {0.125f, 0.375f}) {
      // Runs the time still missing to the sample point. The steps overshoot, to about 0.133 s and
      // 0.383 s, so the expected place is worked out from the timer's elapsed time.
      Run(*show, at - show->timer.GetElapsed());
      math::Vec2 pos;
      float s = 0.0f, r = 0.0f;
      show->ComputeSprite(pos, s, r);
      const float f = show->timer.GetElapsed() / 0.5f;
      const math::Vec2 c = hom::ItemCentre(feather);
      EXPECT_NEAR(pos.x, c.x + (0.5f - c.x) * f, 1e-3f) << at;
      EXPECT_FLOAT_EQ(s, 1.0f);
      EXPECT_EQ(show->shards, nullptr) << "no shards before phase 2";
      EXPECT_EQ(show->burstSpawned, 0);
    }
    // The extra millisecond makes sure the step across the half-second is taken, even where
    // rounding would leave the timer just short of it.
    Run(*show, 0.5f - show->timer.GetElapsed() + 0.001f);
    ASSERT_EQ(show->phase, 2) << show->timer.GetElapsed();
    ASSERT_NE(show->shards, nullptr);
    EXPECT_TRUE(show->shards->IsExploded());
    EXPECT_EQ(show->sprite.name, "collectible_icon");
    // Kept to show later that the burst came in one go: the number must not grow while phase 2
    // runs on.
    const int32_t spawned = show->burstSpawned;
    EXPECT_GT(spawned, 0) << "the burst traces the icon's outline";
    // Growing with two turns, then shrinking from 1.25 to 1.
    Run(*show, 0.375f);
    math::Vec2 pos;
    float s = 0.0f, r = 0.0f;
    show->ComputeSprite(pos, s, r);
    // The share of phase 2's 1.5 s. At about 0.9 s it is 0.4 / 1.5 = 0.267, still in the growing
    // half, which gives a scale of 0.267 * 2 * 1.25 = 0.667 and a turn of 0.267 * 1440 = 384
    // degrees.
    const float f1 = (show->timer.GetElapsed() - 0.5f) / 1.5f;
    EXPECT_NEAR(s, f1 * 2.0f * 1.25f, 1e-3f);
    EXPECT_NEAR(r, f1 * 2.0f * 720.0f, 0.5f);
    Run(*show, 0.75f);
    show->ComputeSprite(pos, s, r);
    // At about 1.65 s the share is 1.15 / 1.5 = 0.767, in the second half: the scale is 1.25 -
    // 0.267 * 0.5 = 1.117 and the turning is over.
    const float f2 = (show->timer.GetElapsed() - 0.5f) / 1.5f;
    EXPECT_NEAR(s, 1.25f - (f2 - 0.5f) * 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(r, 0.0f);
    EXPECT_EQ(show->burstSpawned, spawned) << "only on entering phase 2";
    Run(*show, 2.0f - show->timer.GetElapsed() + 0.001f);
    EXPECT_EQ(show->phase, 3);
    EXPECT_FLOAT_EQ(show->to.y, 0.0f) << "off the top";
    EXPECT_EQ(achievements->GetCounter("Collectible_Count"), before) << "counted at the end";
    Run(*show, 1.0f);
    EXPECT_TRUE(show->finished);
    EXPECT_EQ(achievements->GetCounter("Collectible_Count"), before + 1);
    show.reset();

    // One step from phase 1 to 3 leaves out the shards and the burst.
    feather->SetVisible(true);
    auto jump = Make<PZ2ItemTransitionCollectible>("collectible", feather, "");
    ASSERT_NE(jump, nullptr);
    jump->Start();
    // A single step past both limits, 0.5 s and 2 s. The shards and the burst belong to entering
    // phase 2, which such a step never stops in.
    jump->Tick(2.1f);
    EXPECT_EQ(jump->phase, 3);
    EXPECT_EQ(jump->shards, nullptr);
    EXPECT_EQ(jump->burstSpawned, 0);
    {
      testing_util::LogCapture log;
      // The show has no action in its parameters, so its end must say so once in the log and still
      // finish.
      jump->Tick(1.0f);
      EXPECT_TRUE(jump->finished);
      EXPECT_EQ(log.Count("ended without executing any achievement action"), 1u);
    }
    jump.reset();

    // A picture that cannot be loaded ends at once without its action; an
    // action with neither item nor room is lost with a fatal line.
    {
      testing_util::LogCapture log;
      hom::HOMItemSprite bare(nullptr);
      bare.Name = "bare";
      // Built directly, without the registry, and so without a room. The item has no record and
      // therefore no picture to load.
      PZ2ItemTransitionCollectible none;
      none.item = &bare;
      none.params = "INC_ACHIEV_COUNTER[Collectible_Count]";
      none.Start();
      EXPECT_TRUE(none.finished);
      EXPECT_EQ(log.Count("Collectible transition failed to create image"), 1u);
      PZ2ItemTransitionCollectible lost;
      lost.params = "INC_ACHIEV_COUNTER[Collectible_Count]";
      lost.Start();
      EXPECT_EQ(log.Count("Collectible transition has no valid item!!"), 1u);
      // Called by hand, since this flight has no item and cannot be stepped to a normal end. It
      // must report the lost action and leave the counter as it was.
      lost.OnFinish();
      bool fatal = false;
      for (const auto& line : log.Lines())
        if (line.level == MSG_FATAL && line.text.find("Unable to add action 'INC_ACHIEV_COUNTER") != std::string::npos)
          fatal = true;
      EXPECT_TRUE(fatal);
      // Still only the one unit from the first full show: the show without an action, the one
      // without a picture and the lost one added nothing.
      EXPECT_EQ(achievements->GetCounter("Collectible_Count"), before + 1);
    }
    feather->SetVisible(false);
  });
}

TEST_F(ItemTransitionsPlay, TheInventoryFlightRevealsTracesFliesAndAddsItsUnitOnce) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHall());
    hom::HOMItem* key = Room()->FindItem("key");
    ASSERT_NE(key, nullptr);
    hom::HOMInventory& inventory = *hom::HOMInventory::Instance();
    // The key must not be in the inventory yet, otherwise the count of 1 below would not show that
    // this flight brought it.
    ASSERT_EQ(inventory.FindEntry("key"), nullptr);
    auto flight = Make<PZ2ItemTransitionGoInv>("go_inv", key);
    ASSERT_NE(flight, nullptr);
    flight->Start();
    EXPECT_FALSE(key->IsVisible());
    EXPECT_NEAR(flight->startPos.x, hom::ItemCentre(key).x, 1e-4f);
    // The unit is entered at Start and marked as arriving. Landing only clears that mark, which is
    // why count is 1 both before and after the flight while arriving goes from 1 to 0.
    const hom::InventoryEntry* entry = inventory.FindEntry("key");
    ASSERT_NE(entry, nullptr) << "the inventory took it";
    EXPECT_EQ(entry->count, 1);
    EXPECT_EQ(entry->arriving, 1) << "neither shown nor spare before the landing";
    EXPECT_EQ(inventory.GetCount("key", true), 0);
    math::Vec2 slot;
    ASSERT_TRUE(inventory.GetSlotRectForItem(slot, entry->item, true, nullptr));
    EXPECT_NEAR(flight->endPos.x, slot.x, 1e-4f) << "to its slot";
    EXPECT_NEAR(flight->endPos.y, slot.y, 1e-4f);
    ASSERT_TRUE(flight->icon.HasImage());
    EXPECT_EQ(flight->GetName(), "icon_key_lg");
    EXPECT_TRUE(flight->endIcon.HasImage());
    EXPECT_FLOAT_EQ(flight->endScale, 1.05f);
    EXPECT_FLOAT_EQ(flight->scale, 1.0f) << "by default icons are never enlarged";
    // Fewer than two points would leave no line to trace, and the comparisons of the spawned
    // number with the outline's size would say little.
    ASSERT_GE(flight->outlinePoints.size(), 2u);
    // The outline is traced once, in its first 80 %.
    Run(*flight, 0.9f * 0.8f + 0.01f);
    EXPECT_EQ(flight->outlineSpawned, static_cast<int32_t>(flight->outlinePoints.size()));
    // The rest of the 0.9 s. Another 11 steps end at about 0.917 s, so the flight to the slot has
    // begun.
    Run(*flight, 0.9f - 0.73f);
    EXPECT_EQ(flight->outlineSpawned, static_cast<int32_t>(flight->outlinePoints.size())) << "once";
    ASSERT_TRUE(flight->Flying());
    // Flying: sampled at two points, the icon spinning towards the slot.
    for (float share : {0.25f, 0.75f}) {
      while (flight->Flying() && flight->flightTimer.GetProgress() < share) flight->Tick(kDt);
      // The loop stops at the first step at or past the wanted share, so the real progress is read
      // back and used for the expected values.
      const float t = flight->flightTimer.GetProgress();
      math::Vec2 at;
      float s = 0.0f, rot = 0.0f;
      flight->FlightFrame(t, at, s, rot);
      EXPECT_NEAR(at.x, flight->startPos.x + (flight->endPos.x - flight->startPos.x) * t, 1e-5f);
      // The scale runs from 1 to the 1.05 of endScale and the turn from 0 to 720 degrees, both
      // evenly: halfway they would be 1.025 and 360.
      EXPECT_NEAR(s, 1.0f + 0.05f * t, 1e-5f);
      EXPECT_NEAR(rot, 720.0f * t, 1e-3f);
      EXPECT_EQ(entry->arriving, 1) << share;
    }
    Run(*flight, 0.5f);
    ASSERT_TRUE(flight->finished);
    // Looked up afresh, since landing changes the inventory and the earlier pointer should not be
    // relied on across it.
    entry = inventory.FindEntry("key");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->count, 1) << "the unit was added once";
    EXPECT_EQ(entry->arriving, 0);
    flight.reset();

    // A record's flight without a room item starts at the pointer, an edge
    // coordinate moved to the middle; the scale rule follows the maximum.
    MoveTo(0.1f, 0.6f);
    Frames(2);
    auto fromRecord = MakeFromRecord<PZ2ItemTransitionGoInv>("go_inv", "trowel");
    ASSERT_NE(fromRecord, nullptr);
    fromRecord->Start();
    // The pointer's x of 0.1 counts as an edge and becomes 0.5, while its y of 0.6 is kept: each
    // coordinate is judged by itself.
    EXPECT_NEAR(fromRecord->startPos.x, 0.5f, 1e-5f);
    EXPECT_NEAR(fromRecord->startPos.y, 0.6f, 0.01f);
    fromRecord->Finish();
    fromRecord.reset();
    // This maximum is shared by all inventory flights and outlives the one tested here, so it is
    // put back to 1 at the end; other tests expect the default.
    pz2::PZ2ItemTransitions::SetMaxIconScale(10.0f);
    auto enlarged = MakeFromRecord<PZ2ItemTransitionGoInv>("go_inv", "trowel");
    enlarged->params = "icon_trowel_sm";
    enlarged->Start();
    math::Vec2 size;
    enlarged->icon.GetImageSize(size, 1.0f);
    // The rule goes by the icon's diagonal at its natural size. A diagonal of 0.11 would give a
    // scale of 0.33 / 0.11 = 3, well under the maximum of 10 set above; from 0.33 upwards the icon
    // keeps its size.
    const float d = std::sqrt(size.x * size.x + size.y * size.y);
    ASSERT_GT(d, 0.0f);
    if (d < 0.33f) EXPECT_NEAR(enlarged->scale, 0.33f / d, 1e-4f) << "a tiny icon grows to a third's diagonal";
    else EXPECT_FLOAT_EQ(enlarged->scale, 1.0f);
    EXPECT_EQ(enlarged->GetName(), "icon_trowel_sm") << "the parameter picture";
    enlarged->Finish();
    pz2::PZ2ItemTransitions::SetMaxIconScale(1.0f);
  });
}

TEST_F(ItemTransitionsPlay, ClickingTheHallsFeatherPlaysItsShowAndCountsItAtTheEnd) {
  // Set before Play, as this test compares a shot of the screen with a stored picture.
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHall());
    auto* hall = dynamic_cast<pz2::PZ2Room*>(Room());
    ASSERT_NE(hall, nullptr);
    hom::HOMItem* feather = hall->FindItem("gull_feather_hall");
    ASSERT_NE(feather, nullptr);
    // Here the hall has to reveal the feather itself; it is not shown by hand, because the test
    // follows the player's way from the click to the counter.
    for (int i = 0; i < 600 && !feather->IsVisible(); ++i) Frame();
    ASSERT_TRUE(feather->IsVisible());
    ::Achievements* achievements = TheAchievements();
    ASSERT_NE(achievements, nullptr);
    const int32_t before = achievements->GetCounter("Collectible_Count");
    // The collectibles' word on easy would cover the room and hold the show.
    PZ2SetProfileValue(kValueCollectibleTutorial, 1);
    const math::Vec2 at = feather->GetCenter(true);
    Click(at.x, at.y);
    // The flight belongs to the manager. The pointer is used only while the show is known to be
    // running, up to the shot; its end is watched through the list instead.
    PZ2ItemTransitionCollectible* show = nullptr;
    for (int i = 0; i < 30 && !show; ++i) {
      for (hom::HOMItemTransition* t : hom::HOMItemTransitionManager::Instance().Running())
        if (auto* c = dynamic_cast<PZ2ItemTransitionCollectible*>(t)) show = c;
      // The list is searched before each frame is run, so a flight started by the click itself is
      // found without letting any of its time pass.
      if (!show) Frame();
    }
    ASSERT_NE(show, nullptr) << "the feather flies \"collectible\"";
    EXPECT_EQ(show->params, "INC_ACHIEV_COUNTER[Collectible_Count]");
    for (int i = 0; i < 300 && show->phase < 2; ++i) Frame();
    EXPECT_EQ(show->phase, 2);
    EXPECT_NE(show->shards, nullptr) << "the feather shatters in the middle";
    EXPECT_GT(show->burstSpawned, 0);
    // Past its spin the icon settles in the middle, at 1.2 of its size; the
    // shards have flown out of the picture, a few sparks are still about.
    for (int i = 0; i < 300 && show->timer.GetElapsed() < 1.4f; ++i) Frame();
    {
      // At 1.4 s the share of phase 2 is 0.9 / 1.5 = 0.6, which gives the scale 1.25 - 0.1 * 0.5 =
      // 1.2.
      const gfx_test::Picture shot = Shot();
      ASSERT_EQ(shot.size(), static_cast<size_t>(width_) * height_);
      // The 200 by 200 crop from 583, 284 has its centre at 683, 384, the middle of the 1366 by
      // 768 window, where the icon stands in this phase.
      EXPECT_TRUE(gfx_test::CropMatchesGolden(shot, static_cast<uint32_t>(width_), 583, 284, 200, 200,
                                              played_game::kGoldenFolder / "collectible_phase_two.png", 40, 4000));
    }
    EXPECT_EQ(achievements->GetCounter("Collectible_Count"), before);
    bool running = true;
    for (int i = 0; i < 400 && running; ++i) {
      Frame();
      // Cleared in each round and set again only if a collectible flight is still listed, so the
      // loop ends on the first frame without one.
      running = false;
      for (hom::HOMItemTransition* t : hom::HOMItemTransitionManager::Instance().Running())
        if (dynamic_cast<PZ2ItemTransitionCollectible*>(t)) running = true;
    }
    EXPECT_FALSE(running);
    EXPECT_EQ(achievements->GetCounter("Collectible_Count"), before + 1) << "counted when the show is over";
  });
}

TEST(FromItemMover, TheWidgetsPictureGrowsTo110PercentAndSettlesBack) {
  struct Row {
    float p, scale;
  };
  // The scale climbs evenly to 1.1 at nine tenths, so 0.45 gives 0.45 / 0.9 * 1.1 = 0.55, and then
  // falls by 0.1 over the last tenth, so 0.95 gives 1.05.
  for (const Row& r : {Row{0.0f, 0.0f}, Row{0.45f, 0.55f}, Row{0.9f, 1.1f}, Row{0.95f, 1.05f}, Row{1.0f, 1.0f}})
    EXPECT_NEAR(pz2::PZ2UIFromItemMover::WidgetScale(r.p), r.scale, 1e-5f) << r.p;
}

TEST_F(ItemTransitionsPlay, TheFromItemMoverWaitsForTheItemsFlightThenPopsIn) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHall());
    ui::UIWidget* button = pz2::PZ2GameUI::Instance().GetJournalButton();
    ASSERT_NE(button, nullptr);
    const hom::ItemInfo* key = hom::ItemData::Instance()->Find("key");
    ASSERT_NE(key, nullptr);
    // No flight: the pop-in starts after the 0.1 s delay.
    {
      // The block destroys this mover before a second one is made for the same button.
      pz2::PZ2UIFromItemMover mover(button, key, nullptr);
      EXPECT_FALSE(mover.drawImages) << "the widget draws none of its own meanwhile";
      // Six steps are just the 0.1 s of the delay, so the mover is prepared but has made no
      // progress. The twelve after them run into the pop-in, and the last ninety, 1.5 s, carry it
      // past its end.
      for (int i = 0; i < 6; ++i) mover.Update(kDt);
      EXPECT_TRUE(mover.prepared);
      EXPECT_FALSE(mover.Awaiting());
      EXPECT_FLOAT_EQ(mover.duration.GetProgress(), 0.0f) << "still in its delay";
      for (int i = 0; i < 12; ++i) mover.Update(kDt);
      EXPECT_GT(mover.duration.GetProgress(), 0.05f);
      EXPECT_TRUE(mover.iconSprite.HasImage()) << "the key's small icon";
      for (int i = 0; i < 90; ++i) mover.Update(kDt);
      EXPECT_TRUE(mover.drawImages) << "switched on again at the end";
    }
    // A running flight of the record holds the pop-in until it has landed.
    hom::ItemTransitionRequest request;
    request.spec = "go_inv";
    request.info = key;
    request.owner = Room();
    // Started through the manager and not with Make, because the mover is given only the record
    // and has to find the running flight by itself.
    hom::HOMItemTransition* flight = hom::HOMItemTransitionManager::Instance().Start(request);
    ASSERT_NE(flight, nullptr);
    pz2::PZ2UIFromItemMover mover(button, key, nullptr);
    mover.Update(kDt);
    EXPECT_TRUE(mover.Awaiting());
    // Only the mover is updated here, without any game frame, so the flight stands still and is
    // sure to be running throughout these 0.5 s.
    for (int i = 0; i < 30; ++i) {
      mover.Update(kDt);
      EXPECT_FLOAT_EQ(mover.duration.remaining, mover.duration.start) << "held full while it flies";
    }
    // Now the game's frames bring the flight to its end while the mover is left alone. The
    // flight's pointer is only handed to the manager as a question and not followed, since the
    // flight may be gone by then.
    for (int i = 0; i < 200 && hom::HOMItemTransitionManager::Instance().IsActiveFor(flight); ++i) Frame();
    // Twenty steps are about 0.33 s, enough to notice the landing, pass the 0.1 s delay and make
    // some progress.
    for (int i = 0; i < 20; ++i) mover.Update(kDt);
    EXPECT_FALSE(mover.Awaiting());
    EXPECT_GT(mover.duration.GetProgress(), 0.0f) << "pops in once the flight has landed";
  });
}

}  // namespace item_transitions_play
