// The boss fight: the aiming rule's narrowing knob, its good and bad aims,
// reloads and slides on a fake clock; the animation tables' picks by round;
// and the fight's item list, rune slots, key group, state machine and
// rounds, each driven by explicit frame times.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "base/log.h"
#include "common/log_capture.h"
#include "core/random.h"
#include "cutscene/video.h"
#include "game/minigames/pz2_bossfight_anim.h"
#include "game/minigames/pz2_bossfight_rule.h"
#include "game/app/pz2_data.h"
#include "game/fx/pz2_item_anims.h"
#include "game/minigames/pz2_minigame_bossfight.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/item/hom_item.h"
#include "ui/widgets/ui_slider.h"

namespace {

using testing_util::LogCapture;

// The effects the rule spawns: name, centre and layer, none made.
class ShotFx : public hom::HOMFxServices {
 public:
  // One recorded spawn, in the argument order the override receives it, which the brace list in
  // push_back relies on.
  struct Shot {
    std::string name;
    math::Vec2 position;
    int32_t layer = 0;
  };
  // Records the call and makes nothing: the size and the item are dropped, and the null return
  // means the code under test has to work without an effect to hold on to.
  hom::HOMEffect* CreateItemEffect(const std::string& name, const math::Vec2& position, const math::Vec2&,
                                   int32_t layer, hom::HOMItem*) override {
    shots.push_back({name, position, layer});
    return nullptr;
  }
  // Kept in spawn order and not emptied between calls, so tests index from the front or take
  // back() for the latest.
  std::vector<Shot> shots;
};

// An item whose picture names a clip of a set length.
class ClipItem : public room_test::TestItem {
 public:
  using TestItem::TestItem;
  // Looks the length up by the item's current picture, so changing Image changes the clip. Without
  // an entry it returns false and leaves both outputs as they were. A null output is skipped, and
  // the clip's time reads 0.
  bool GetAnimTime(float* length, float* time) override {
    auto found = lengths.find(Image);
    if (found == lengths.end()) return false;
    if (length) *length = found->second;
    if (time) *time = 0.0f;
    return true;
  }
  // Shared by all items of this class and living on between tests, so TearDown empties it. A test
  // that changes a length does so before making its fight, because the boss's cast takes its
  // length when the fight starts.
  static inline std::map<std::string, float> lengths;
};

// The slider spans 0.1 .. 0.5 of the screen and its green zone 0.28 ..
// 0.32: green 0.45 .. 0.55.
constexpr const char* kPanel = R"(System = { AssetWidth = 1366, AssetHeight = 768 }
Panel = { Name = "bossfight", Pos = { 0.0, 0.0 }, Size = { 0.6, 0.2 }, Children = {
  { Name = "target_size", Pos = { 0.2, 0.05 }, Size = { 0.1, 0.1 } },
  { Name = "target_timer_slider", Type = "Slider", Pos = { 0.1, 0.16 }, Size = { 0.4, 0.02 } },
  { Name = "target_timer_greenzone", Pos = { 0.28, 0.16 }, Size = { 0.04, 0.02 } },
} })";

// Half a second: 15 frames at 30 per second.
constexpr const char* kReloadScene = R"(VideoSettings = { NativeWidth = 1366, NativeHeight = 768, Looping = false }
VideoObjects = { { Type = "sprite", Name = "lamp", ID = 0, Pos = { 0.5, 0.9 }, Vis = "sprite",
  Timeline = { { Frame = 0, Pos = { 0.5, 0.9 } }, { Frame = 14, Pos = { 0.5, 0.8 } } } } })";
// The lamp stands still for frames 0 to 29, a second at 30 per second, and the scene loops, so
// unlike the reload it has no end to wait for.
constexpr const char* kIdleScene = R"(VideoSettings = { NativeWidth = 1366, NativeHeight = 768, Looping = true }
VideoObjects = { { Type = "sprite", Name = "lamp", ID = 0, Pos = { 0.5, 0.9 }, Vis = "sprite",
  Timeline = { { Frame = 0, Pos = { 0.5, 0.9 } }, { Frame = 29, Pos = { 0.5, 0.9 } } } } })";

// Base for the rule, table and fight tests: it puts the records, scenes and panel in place,
// catches the spawned effects, and leaves the clock to the test through Run.
class BossfightTest : public minigame_base_test::MinigameTest {
 protected:
  // The base fixture comes first because the rest writes into what it prepares. Both random
  // generators get a fixed seed so that draws repeat from run to run, and the kinds are registered
  // before any test creates one through the factory.
  void SetUp() override {
    MinigameTest::SetUp();
    num::CRandom::Seed(7);
    num::Random::Global().Seed(7);
    hom::HOMFxServices::Install(&fx);
    pz2::RegisterBossfight();
    pz2::RegisterItemAnims();
    // "fight" has every knob set; "none" and "full" are the ends of RangeFactor; "even" keeps one
    // speed over the whole range; "novideo" has no scenes, and so no reload to wait for.
    Write("infos/bossfight.lua", R"(Bossfight = {
      { Name = "fight", HitFX = "hit", MissFX = "miss", IdleVideo = "t_idle", ReloadVideo = "t_reload",
        Duration = 2, MinSpeed = 0.5, MaxSpeed = 2, RangeFactor = 0.5 },
      { Name = "none", RangeFactor = 0 }, { Name = "full", RangeFactor = 1, MinSpeed = 0.5, MaxSpeed = 2, Duration = 2 },
      { Name = "even", RangeFactor = 0, MinSpeed = 2, MaxSpeed = 2 },
      { Name = "novideo", MissFX = "miss" },
    })");
    Write("cutscenes/t_idle.lua", kIdleScene);
    Write("cutscenes/t_reload.lua", kReloadScene);
    Write("ui/bossfight.ui", kPanel);
    Minigames("{ Name = 'm', Type = 'test_kind' }");
    // The mouse is one shared object, so its position is set here instead of being inherited from
    // the test before.
    Rest({0.5f, 0.5f});
  }
  // The effect service is taken out while fx still exists, and the static clip lengths are cleared
  // by hand because they outlive the fixture. The base is torn down last, the reverse of SetUp.
  void TearDown() override {
    hom::HOMFxServices::Uninstall(&fx);
    ClipItem::lengths.clear();
    MinigameTest::TearDown();
  }
  static void Rest(const math::Vec2& at) { input::Mouse::Instance().OnMove(at); }
  // The game is made by the first call and shared by later ones. The rule gets a bare pointer to
  // it, so the fixture keeps it while the test's local rule goes first. The record is looked up
  // during construction, so a log capture has to be open before this call.
  std::unique_ptr<PZ2MinigameRuleBossfight> Rule(const std::string& record) {
    if (!game) game = Make("m");
    return std::make_unique<PZ2MinigameRuleBossfight>("bossfight", record, game.get());
  }
  // Ticks in steps of a 30th of a second.
  static void Run(hom::HOMMinigameRule& rule, float seconds) {
    // The last step is cut to what is left: 0.25 s runs as seven full ticks and one of about
    // 0.0167 s. The 1e-5 margin keeps rounding in t from adding a tiny extra tick.
    for (float t = 0.0f; t < seconds - 1e-5f; t += 1.0f / 30.0f) rule.Tick(std::min(1.0f / 30.0f, seconds - t));
  }
  // Past the entry slide and the opening reload.
  static void Ready(PZ2MinigameRuleBossfight& rule) {
    // The 1.05 s outlasts both the entry slide of 1 s and the reload of 0.5 s. A failed assertion
    // here leaves this helper, not the test that called it.
    rule.Start();
    Run(rule, 1.05f);
    ASSERT_TRUE(rule.CanShoot());
  }

  // Declared before the game, so it is destroyed after it.
  ShotFx fx;
  std::unique_ptr<minigame_base_test::TestKind> game;
};

// With e the share of Duration spent at rest, the low limit is greenLow * r * e, the high one 1 +
// (greenHigh - 1) * r * e, and the speed falls evenly from MaxSpeed to MinSpeed. The three records
// try r at 0, 1/2 and 1.
TEST_F(BossfightTest, TheKnobsTravelNarrowsTowardTheGreenZoneAndSlowsWhileThePointerRests) {
  struct Case {
    const char* record;
    float r;
  } cases[] = {{"none", 0.0f}, {"fight", 0.5f}, {"full", 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    auto rule = Rule(c.record);
    rule->Start();
    // The zone measured along the slider: (0.28 - 0.1) / 0.4 = 0.45 and (0.32 - 0.1) / 0.4 = 0.55.
    EXPECT_NEAR(rule->greenLow, 0.45f, 1e-5f);
    EXPECT_NEAR(rule->greenHigh, 0.55f, 1e-5f);
    // Speeds and duration are read back from the loaded record, because "none" sets no more than
    // RangeFactor and runs on the defaults.
    const PZ2BossfightInfo* info = rule->record;
    ASSERT_NE(info, nullptr);
    // e = 0: the whole slider at full speed.
    EXPECT_FLOAT_EQ(rule->aimLow, 0.0f);
    EXPECT_FLOAT_EQ(rule->aimHigh, 1.0f);
    EXPECT_FLOAT_EQ(rule->speed, info->maxSpeed);
    // e = 1/2 and e = 1.
    Run(*rule, info->duration * 0.5f);
    // For "fight" this is 0.45 * 0.5 * 0.5 = 0.1125, with the high limit at 0.8875 and the speed
    // at (2 + 0.5) / 2 = 1.25.
    EXPECT_NEAR(rule->aimLow, 0.45f * c.r * 0.5f, 1e-4f);
    // The 0.45 here is 1 - greenHigh; it equals greenLow because the zone sits in the middle of
    // the slider.
    EXPECT_NEAR(rule->aimHigh, 1.0f - 0.45f * c.r * 0.5f, 1e-4f);
    EXPECT_NEAR(rule->speed, (info->maxSpeed + info->minSpeed) * 0.5f, 1e-3f);
    // A tenth of a second past the duration, so the exact values below also show that the
    // narrowing stops at e = 1. For "fight" the limits end at 0.225 and 0.775.
    Run(*rule, info->duration * 0.5f + 0.1f);
    EXPECT_NEAR(rule->aimLow, 0.45f * c.r, 1e-5f);
    EXPECT_NEAR(rule->aimHigh, 1.0f + (0.55f - 1.0f) * c.r, 1e-5f);
    EXPECT_FLOAT_EQ(rule->speed, info->minSpeed);
    // The knob has to stay inside the limits even as they close in on it.
    EXPECT_GE(rule->slider->GetValue(), rule->aimLow - 1e-5f);
    EXPECT_LE(rule->slider->GetValue(), rule->aimHigh + 1e-5f);
  }
}

// The rule compares the squared distance the pointer moved with 0.00001. A move of 0.0032 gives
// 0.00001024 and restarts the aim; one of 0.003 gives 0.000009 and counts as rest.
TEST_F(BossfightTest, AMoveAboveTheRestDistanceStartsTheNarrowingOverAndASmallerOneDoesNot) {
  auto rule = Rule("fight");
  rule->Start();
  Run(*rule, 1.0f);
  ASSERT_GT(rule->aimLow, 0.0f);
  Rest({0.5f, 0.5032f});  // 0.0032 squared is above 0.00001
  // The tick that notices the move spends none of its own 0.01 s on the new aim, which is why the
  // limits and the remaining time match the start exactly.
  rule->Tick(0.01f);
  EXPECT_FLOAT_EQ(rule->aimLow, 0.0f);
  EXPECT_FLOAT_EQ(rule->aimHigh, 1.0f);
  EXPECT_FLOAT_EQ(rule->speed, 2.0f);
  EXPECT_FLOAT_EQ(rule->aim.remaining, rule->aim.start);
  // Half a second of the 2 s gives e = 0.25 and a low limit of 0.05625. The further 0.1 s below
  // raises it to 0.0675, while a restart would put it back to 0.
  Run(*rule, 0.5f);
  const float narrowed = rule->aimLow;
  Rest({0.5f, 0.5062f});  // 0.003: a rest
  rule->Tick(0.1f);
  EXPECT_GT(rule->aimLow, narrowed);
}

// "even" has equal speeds and no narrowing, so the knob moves 2 * dt over the full range 0 to 1
// however long the pointer has rested.
TEST_F(BossfightTest, TheKnobReversesExactlyAtTheEndsOfItsRange) {
  auto rule = Rule("even");
  rule->Start();
  ASSERT_NE(rule->slider, nullptr);
  // 0.9 + 2 * 0.1 overshoots to 1.1. The knob stops at 1.0 and the excess is dropped, not
  // reflected to 0.9, so the next tick goes from 1.0 to 0.8.
  rule->slider->SetValue(0.9f);
  rule->direction = 1.0f;
  rule->Tick(0.1f);
  EXPECT_FLOAT_EQ(rule->slider->GetValue(), 1.0f);
  EXPECT_FLOAT_EQ(rule->direction, -1.0f);
  rule->Tick(0.1f);
  EXPECT_NEAR(rule->slider->GetValue(), 0.8f, 1e-5f);
  // The direction is still -1 from the turn above: 0.05 - 0.2 is held at 0.
  rule->slider->SetValue(0.05f);
  rule->Tick(0.1f);
  EXPECT_FLOAT_EQ(rule->slider->GetValue(), 0.0f);
  EXPECT_FLOAT_EQ(rule->direction, 1.0f);
  // Steps of 0.074 do not divide the range evenly, so the knob meets the ends at changing
  // distances.
  for (int i = 0; i < 200; ++i) {
    rule->Tick(0.037f);
    ASSERT_GE(rule->slider->GetValue(), 0.0f);
    ASSERT_LE(rule->slider->GetValue(), 1.0f);
  }
}

// HandleItemClick returns false to let the click go on to the item and true when the rule has used
// it up, so a good aim shows here as false with no effect spawned.
TEST_F(BossfightTest, AClickOnAGreenEndCountsAndABadAimIsAMissWithAReload) {
  auto rule = Rule("fight");
  Ready(*rule);
  room_test::TestItem* rune = Item("rune", 5, {0.3f, 0.3f}, {0.1f, 0.1f});
  // Both ends belong to the green zone; the comparison is inclusive.
  for (float value : {rule->greenLow, rule->greenHigh, 0.5f}) {
    rule->slider->SetValue(value);
    EXPECT_FALSE(rule->HandleItemClick(rune)) << value << " counts";
  }
  EXPECT_TRUE(fx.shots.empty());
  rule->slider->SetValue(rule->greenLow - 0.01f);
  // Raised by hand so that the 0 expected after the miss can be told apart from an aim that was
  // left alone.
  rule->aimLow = 0.3f;
  EXPECT_TRUE(rule->HandleItemClick(rune)) << "a miss uses the click up";
  // An assertion rather than an expectation, because the next line indexes the first shot.
  ASSERT_EQ(fx.shots.size(), 1u);
  EXPECT_EQ(fx.shots[0].name, "miss");
  EXPECT_EQ(rule->currentVideo, 1) << "reloading";
  EXPECT_FLOAT_EQ(rule->aimLow, 0.0f) << "the aim starts over";
  EXPECT_FALSE(rule->AllowItemClick(rune));
  EXPECT_TRUE(rule->IsItemBusy(rune));
  // An empty click while reloading spawns nothing and restarts nothing.
  Run(*rule, 0.25f);
  const float at = rule->reloadVideo->time;
  rule->OnEmptyClick();
  EXPECT_EQ(fx.shots.size(), 1u);
  EXPECT_FLOAT_EQ(rule->reloadVideo->time, at);
  // 0.25 + 0.4 = 0.65 s is past the end of the reload, and the rule goes back to video 0, the idle
  // one.
  Run(*rule, 0.4f);
  EXPECT_EQ(rule->currentVideo, 0) << "the reload ended";
  EXPECT_TRUE(rule->AllowItemClick(rune));
  // A hit spawns the hit effect over the item, one layer above it.
  rule->OnItemCorrect(rune);
  ASSERT_EQ(fx.shots.size(), 2u);
  EXPECT_EQ(fx.shots[1].name, "hit");
  // The item's corner plus half its size: 0.3 + 0.05.
  EXPECT_NEAR(fx.shots[1].position.x, 0.35f, 1e-3f);
  // The item is on layer 5; a smaller number lies nearer the front.
  EXPECT_EQ(fx.shots[1].layer, 4);
  // A hit costs a reload just as a miss does.
  EXPECT_EQ(rule->currentVideo, 1);
}

TEST_F(BossfightTest, ClicksAreRefusedWhileTheWeaponEntersAndLeavesAndAWinAfterAForceChangesNothing) {
  auto rule = Rule("fight");
  rule->Start();
  // A null item makes the answer depend on the state of the weapon alone.
  hom::HOMItem* any = nullptr;
  Run(*rule, 0.9f);
  EXPECT_FALSE(rule->AllowItemClick(any)) << "entering for 1 s";
  // The first 0.05 is the offset at rest, cursor y 0.5 * 0.1; the second is the least that the
  // slide must still add 0.1 s before its end.
  EXPECT_GT(rule->WeaponOffset().y, 0.05f + 0.05f) << "still sliding up";
  Run(*rule, 0.15f);
  EXPECT_TRUE(rule->AllowItemClick(any));
  EXPECT_NEAR(rule->WeaponOffset().y, 0.05f, 1e-5f) << "in place: cursor y * 0.1";
  rule->OnForced();
  EXPECT_FALSE(rule->AllowItemClick(any));
  Run(*rule, 0.125f);
  // 0.125 s of the 0.5 s exit is a quarter, and the full way is one screen height, hence 0.25 on
  // top of the resting offset.
  EXPECT_NEAR(rule->WeaponOffset().y, 0.05f + 0.25f, 0.02f) << "a quarter of the way down";
  // About 0.375 s is left here; a second start of the slide would set it back to 0.5.
  const float left = rule->slide.remaining;
  rule->OnWon();
  EXPECT_FLOAT_EQ(rule->slide.remaining, left) << "the second end restarts nothing";
  // 0.125 + 0.4 = 0.525 s, just past the exit. Clicks stay refused once the weapon has gone.
  Run(*rule, 0.4f);
  EXPECT_TRUE(rule->slide.IsExpired()) << "the exit slide lasts 0.5 s";
  EXPECT_FALSE(rule->AllowItemClick(any));
}

TEST_F(BossfightTest, WithoutAPanelTheAimIsAlwaysGoodAndAMissLandsATenthOfTheScreenAway) {
  // The empty file replaces the fixture's panel before any rule looks for it.
  Write("ui/bossfight.ui", "");
  // The miss offset is drawn at random, so twenty rules sample its range. The shots pile up over
  // the turns, which is why the check reads the last one.
  for (int i = 0; i < 20; ++i) {
    auto rule = Rule("novideo");
    rule->Start();
    EXPECT_EQ(rule->panel, nullptr);
    Run(*rule, 1.05f);
    EXPECT_TRUE(rule->CanShoot()) << "without a reload scene nothing blocks but the slide";
    // The room outlives the loop, so the rune is added on the first turn and found by name
    // afterwards; from the second turn this pointer is null.
    room_test::TestItem* rune = room.FindItem("rune") ? nullptr : Item("rune", 5);
    (void)rune;
    EXPECT_FALSE(rule->HandleItemClick(room.FindItem("rune")));
    rule->OnEmptyClick();
    ASSERT_FALSE(fx.shots.empty());
    // The offset is taken from the resting pointer. On each axis it lies between 0.05 and 0.1 in
    // either direction, so a miss does not land on the pointer itself.
    const math::Vec2 d = fx.shots.back().position - math::Vec2(0.5f, 0.5f);
    EXPECT_GE(std::fabs(d.x), 0.05f - 1e-5f);
    EXPECT_LE(std::fabs(d.x), 0.1f + 1e-5f);
    EXPECT_GE(std::fabs(d.y), 0.05f - 1e-5f);
    EXPECT_LE(std::fabs(d.y), 0.1f + 1e-5f);
  }
}

// A rule without a record may still be called before the list drops it, so each entry point used
// here has to do nothing and leave clicks to the game.
TEST_F(BossfightTest, ARuleNamingNoBossFightStandsAsideAndLeavesTheList) {
  LogCapture log;
  auto rule = Rule("kraken");
  EXPECT_TRUE(log.Contains("no boss fight 'kraken'"));
  EXPECT_TRUE(rule->finished) << "the list deletes it at its next tick";
  rule->Start();
  rule->Tick(0.1f);
  rule->OnEmptyClick();
  rule->OnWon();
  EXPECT_TRUE(rule->AllowItemClick(nullptr));
  EXPECT_FALSE(rule->HandleItemClick(nullptr));
  EXPECT_TRUE(fx.shots.empty());
}

// ---- the animation tables

class BossAnimTablesTest : public BossfightTest {};

// A missing MinRound or MaxRound leaves that side open. An entry whose minimum is above its
// maximum, such as "never", fits no round, not even the 3 or 4 it names.
TEST_F(BossAnimTablesTest, PicksFitTheRoundWithInclusiveBoundsAndFallBackToTheFirstWithALine) {
  Write("infos/bossfight_anim.lua", R"(
    BossIdle = { { Name = "late_a", MinRound = 3 }, { Name = "late_b", MinRound = 3 } }
    BossAttack = { { Name = "a", MinRound = 1, MaxRound = 2 }, { Name = "b", MinRound = 2 },
                   { Name = "c", MaxRound = 1 }, { Name = "never", MinRound = 4, MaxRound = 3 } }
    BossHit = { { Name = "slow", Speed = 0 }, { Name = "fast", Speed = 10 }, { Name = "" }, { Speed = 2 } }
    HeroIdle = { }
  )");
  {
    LogCapture log;
    // Both entries begin at round 3, so rounds 1 and 2 fit neither and get the first in the table.
    for (int round : {1, 2}) {
      EXPECT_EQ(PZ2BossAnimIdleData::Instance()->PickForRound(round)->name, "late_a") << round;
      EXPECT_TRUE(log.Contains("Could not get proper anim from table 'BossIdle' for round " + std::to_string(round)));
    }
  }
  std::set<std::string> round3;
  for (int i = 0; i < 50; ++i) round3.insert(PZ2BossAnimIdleData::Instance()->PickForRound(3)->name);
  EXPECT_EQ(round3, (std::set<std::string>{"late_a", "late_b"}));
  // "a" covers rounds 1 to 2, "b" runs from 2 upward and "c" up to 1. That leaves "b" alone from
  // round 3 on.
  const std::map<int, std::set<std::string>> expected = {{1, {"a", "c"}}, {2, {"a", "b"}}, {3, {"b"}}, {4, {"b"}}};
  for (const auto& [round, names] : expected) {
    std::set<std::string> seen;
    // Sixty draws give each fitting entry ample chance to turn up; the set then shows both what is
    // drawn and what is not.
    for (int i = 0; i < 60; ++i) seen.insert(PZ2BossAnimAttackData::Instance()->PickForRound(round)->name);
    EXPECT_EQ(seen, names) << "round " << round;
  }
  const auto& hits = PZ2BossAnimHitData::Instance()->GetOrdered();
  ASSERT_EQ(hits.size(), 2u) << "entries without a name are dropped";
  // Speeds are held within 0.2 to 5: 0 is raised and 10 is lowered.
  EXPECT_FLOAT_EQ(hits[0]->speed, 0.2f);
  EXPECT_FLOAT_EQ(hits[1]->speed, 5.0f);
  LogCapture log;
  // With no first entry to fall back on, the pick is null, so callers have to check it.
  EXPECT_EQ(PZ2HeroAnimIdleData::Instance()->PickForRound(1), nullptr) << "an empty table";
  EXPECT_EQ(PZ2HeroAnimHitData::Instance()->PickForRound(1), nullptr) << "a missing table";
  EXPECT_TRUE(log.Contains("Could not get proper anim from table 'HeroIdle' for round 1"));
}

// ---- the fight

class BossfightGameTest : public BossfightTest {
 protected:
  void SetUp() override {
    BossfightTest::SetUp();
    Write("infos/bossfight_anim.lua", R"(
      BossIdle = { { Name = "cast" } }  BossAttack = { { Name = "strike" } }  BossHit = { { Name = "struck" } }
      HeroIdle = { { Name = "wait" } }  HeroAttack = { { Name = "spell" } }  HeroHit = { { Name = "hurt" } }
    )");
    // These lengths time the fight: the boss casts for 10 s, and the hero's attack lasts 1.5 s,
    // which is why tests wait 1.4 s to be before its end and 1.6 s to be after it. "spell" here is
    // a clip the hero plays, apart from the item of the same name.
    ClipItem::lengths = {{"cast", 10.0f}, {"strike", 1.0f}, {"struck", 1.0f},
                         {"wait", 2.0f},  {"spell", 1.5f},  {"hurt", 1.0f}};
    Clip("boss", {0.4f, 0.05f});
    Clip("hero", {0.05f, 0.7f});
    Clip("spell", {0.2f, 0.7f});
    Clip("key", {0.8f, 0.05f});
    // Nine slots in a 3 x 3 grid round (0.5, 0.5); the groups run down the columns.
    const char* groups[3] = {"wave", "star", "moon"};
    std::string entries =
        "{ Name = 'f', Item = 'boss', AppData = 'boss' }, { Name = 'f', Item = 'hero', AppData = 'Hero' },"
        " { Name = 'f', Item = 'spell', AppData = 'spell' }, { Name = 'f', Item = 'key', AppData = 'slot[key]' },";
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 3; ++column) {
        // Row first, then column: "rune01" is the top row's middle slot.
        const std::string name = "rune" + std::to_string(row) + std::to_string(column);
        // Corners at 0.35, 0.45 and 0.55 with a size of 0.1 put the centres at 0.4, 0.5 and 0.6.
        Clip(name, {0.35f + 0.1f * static_cast<float>(column), 0.35f + 0.1f * static_cast<float>(row)})->Image =
            "r_" + std::string(groups[column]);
        entries += "{ Name = 'f', Item = '" + name + "', AppData = 'slot[rune]', CustomData = '" + groups[column] + "' },";
      }
    Write("infos/itemlist.lua", "ItemList = { " + entries + " }");
    // Has to follow the write. Tests that replace the list load it again before making a fight.
    hom::ItemListData::Instance()->Load();
  }
  // The current and home values are set alike, so the item starts at rest in its own place.
  ClipItem* Clip(const std::string& name, math::Vec2 at) {
    auto* item = new ClipItem(&room);
    item->Name = name;
    item->Layer = item->BaseLayer = 10;
    item->Position = item->HomePosition = at;
    item->Size = item->HomeSize = {0.1f, 0.1f};
    room.GetItems().Add(item);
    return item;
  }
  // The options are pasted inside the record's braces after other fields, so a non-empty string
  // starts with a comma. The fight comes back already started, or empty when the factory gives no
  // such fight, which callers check first.
  std::unique_ptr<PZ2MinigameBossfight> Fight(const std::string& options) {
    Minigames("{ Name = 'fight', Type = 'pz_bossfight', ItemList = 'f', ItemAnim = 'runestart' " + options + " }");
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create("pz_bossfight", Record("fight"), &room, nullptr);
    auto fight = std::unique_ptr<PZ2MinigameBossfight>(dynamic_cast<PZ2MinigameBossfight*>(made));
    if (fight) fight->Start();
    return fight;
  }
  // Returns the fight's own answer: 1 for a click it took, right or wrong, 0 for an item outside
  // the filled slots, and 3 while it is shuffling.
  int32_t Click(PZ2MinigameBossfight& fight, hom::HOMItem* item) {
    hom::HOMGameItem wrapper(nullptr, item);
    return fight.OnItemClick(&wrapper);
  }
  static void Run(PZ2MinigameBossfight& fight, float seconds) {
    // Steps of 0.05 s with a shortened last one, so a state change can come up to one step after
    // its exact time.
    for (float t = 0.0f; t < seconds - 1e-5f; t += 0.05f) fight.Tick(std::min(0.05f, seconds - t));
  }
  // Collects the items in the order of currentRunes. The copy stays as it was when a later click
  // or shuffle changes the fight's own list.
  static std::vector<hom::HOMItem*> KeyRunes(const PZ2MinigameBossfight& fight) {
    std::vector<hom::HOMItem*> out;
    for (const auto* rune : fight.currentRunes)
      if (hom::EqualsNoCase(rune->group, fight.keyGroup)) out.push_back(rune->item);
    return out;
  }
  // Gives the first rune outside the key group, or null when the key group fills all the
  // positions.
  static hom::HOMItem* OtherRune(const PZ2MinigameBossfight& fight) {
    for (const auto* rune : fight.currentRunes)
      if (!hom::EqualsNoCase(rune->group, fight.keyGroup)) return rune->item;
    return nullptr;
  }
  // The list is built once before the first click, so the loop does not depend on what the clicks
  // do to the fight. The last click starts the hero's attack.
  void ShootKeys(PZ2MinigameBossfight& fight) {
    for (hom::HOMItem* rune : KeyRunes(fight)) ASSERT_EQ(Click(fight, rune), 1);
  }
};

TEST_F(BossfightGameTest, TheItemListMakesTheActorsAndOrdersTheSlotsFromTheCentreOutward) {
  auto fight = Fight(", Param1 = 'StartRunesC', Value1 = 4");
  ASSERT_NE(fight, nullptr);
  ASSERT_NE(fight->boss, nullptr);
  EXPECT_EQ(fight->boss->item->Name, "boss");
  EXPECT_EQ(fight->hero->item->Name, "hero") << "the kind's case does not matter";
  EXPECT_EQ(fight->runeSlotCount, 9);
  EXPECT_EQ(fight->runeGroups, (std::vector<std::string>{"wave", "star", "moon"}));
  // The centre, then its four neighbours in item order, then the corners.
  std::vector<std::string> order;
  // Turns a centre back into its row and column digits: (0.5 - 0.4) * 10 is 1. Rounding absorbs
  // the float error that a plain cast would cut down to the digit below.
  for (const auto& slot : fight->runeSlots) {
    const math::Vec2 c = slot.centre;
    order.push_back(std::to_string(static_cast<int>(std::lround((c.y - 0.4f) * 10.0f))) +
                    std::to_string(static_cast<int>(std::lround((c.x - 0.4f) * 10.0f))));
  }
  // The neighbours lie 0.1 from the middle and the corners about 0.141. Equal distances keep the
  // order of the item list.
  EXPECT_EQ(order, (std::vector<std::string>{"11", "01", "10", "12", "21", "00", "02", "20", "22"}));
  EXPECT_EQ(fight->activePositions, 4);
  std::set<std::string> filled;
  // Slots fill from the front of that order, so with four positions the runes stand in 11, 01, 10
  // and 12.
  for (size_t i = 0; i < fight->runeSlots.size(); ++i) {
    EXPECT_EQ(fight->runeSlots[i].occupant != nullptr, i < 4) << "slot " << order[i];
  }
  EXPECT_EQ(fight->state, PZ2MinigameBossfight::kCasting);
  EXPECT_FLOAT_EQ(fight->bossCounter.start, 10.0f) << "the boss casts for its clip's length";
  EXPECT_EQ(room.FindItem("key")->Image, "r_" + fight->keyGroup) << "the key shows its group";
}

TEST_F(BossfightGameTest, BadItemListEntriesAreReportedAndSkipped) {
  // Each entry after the first breaks one rule. The last is a proper rune slot without a group, so
  // it counts as a slot but leaves no group to choose a key from.
  Write("infos/itemlist.lua", R"(ItemList = {
    { Name = 'f', Item = 'boss', AppData = 'boss' }, { Name = 'f', Item = 'hero', AppData = 'boss' },
    { Name = 'f', Item = 'spell' }, { Name = 'f', Item = 'ghost', AppData = 'hero' },
    { Name = 'f', Item = 'key', AppData = 'slot' }, { Name = 'f', Item = 'rune00', AppData = 'slot[gem]' },
    { Name = 'f', Item = 'rune01', AppData = 'dragon' }, { Name = 'f', Item = 'rune02', AppData = 'slot[rune]' } })");
  hom::ItemListData::Instance()->Load();
  LogCapture log;
  auto fight = Fight(", Param1 = 'RoundC', Value1 = 0");
  ASSERT_NE(fight, nullptr);
  for (const char* line :
       {"Second copy of boss in ItemList!", "Itemlist entry 'spell' does not have any valid AppData entry!",
        "Could not find item 'ghost' in bossfight level!", "Rune item 'key' does not contain any rune data!",
        "Unknown rune type 'gem'!", "Unrecognized ItemList entry 'rune01' with AppData 'dragon'",
        "Rune item rune02has no group data", "No valid groups of runes found to setup runes!", "RoundC 0"})
    EXPECT_TRUE(log.Contains(line)) << line;
  EXPECT_EQ(fight->roundCount, 1) << "a fight of no rounds would never end";
  EXPECT_EQ(fight->runeSlotCount, 1);
}

TEST_F(BossfightGameTest, AnItemListThatIsNotThereIsNamedOnceAsEveryKindNamesIt) {
  LogCapture log;
  Minigames("{ Name = 'fight', Type = 'pz_bossfight', ItemList = 'nowhere', ItemAnim = 'runestart' }");
  std::unique_ptr<hom::HOMMinigameBase> made(
      hom::HOMMinigameFactory::Instance().Create("pz_bossfight", Record("fight"), &room, nullptr));
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(log.Contains("Warning! Could not find itemlist nowhere for minigame fight !!!", MSG_BADDATA));
  // The message appears once for the whole creation, not again from the fight's own reading of the
  // list.
  EXPECT_EQ(log.Count("Could not find itemlist"), 1u);
}

TEST_F(BossfightGameTest, StartRunesAreCappedByTheSlotsInEveryRound) {
  // Twelve asked for, nine slots there. A new round adds a position, so round two tries the cap a
  // second time.
  auto fight = Fight(", Param1 = 'StartRunesC', Value1 = 12, Param2 = 'RoundC', Value2 = 2");
  ASSERT_NE(fight, nullptr);
  EXPECT_EQ(fight->activePositions, 9);
  EXPECT_EQ(fight->currentRunes.size(), 9u);
  ShootKeys(*fight);
  Run(*fight, 1.6f);
  EXPECT_EQ(fight->currentRound, 2);
  EXPECT_EQ(fight->activePositions, 9);
}

TEST_F(BossfightGameTest, AKeyGroupLargerThanThePositionsFillsThemAndASmallerOneIsToppedUp) {
  // Five "wave" runes, two "star", two "moon".
  std::string entries;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      // Column 0 and the top two of column 1 are "wave", five in all. "star" gets the bottom of
      // column 1 and the top of column 2, and "moon" the two below that.
      const std::string group = column == 0 || (column == 1 && row < 2) ? "wave" : column == 1 ? "star" : row == 0 ? "star" : "moon";
      entries += "{ Name = 'f', Item = 'rune" + std::to_string(row) + std::to_string(column) +
                 "', AppData = 'slot[rune]', CustomData = '" + group + "' },";
    }
  Write("infos/itemlist.lua", "ItemList = { { Name = 'f', Item = 'key', AppData = 'slot[key]' }, " + entries + " }");
  hom::ItemListData::Instance()->Load();
  std::set<std::string> keys;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    // A new seed for each fight varies the key group, so thirty fights reach all three.
    num::CRandom::Seed(seed);
    auto fight = Fight(", Param1 = 'StartRunesC', Value1 = 4");
    ASSERT_NE(fight, nullptr);
    keys.insert(fight->keyGroup);
    // With four positions, a "wave" key fills them with four of its five runes; a "star" or "moon"
    // key places its two and takes two runes from other groups.
    const size_t inGroup = fight->keyGroup == "wave" ? 5u : 2u;
    ASSERT_EQ(fight->currentRunes.size(), 4u);
    EXPECT_EQ(KeyRunes(*fight).size(), std::min<size_t>(inGroup, 4u)) << fight->keyGroup;
    for (size_t i = 0; i < KeyRunes(*fight).size(); ++i)
      EXPECT_TRUE(hom::EqualsNoCase(fight->currentRunes[i]->group, fight->keyGroup)) << "the key runes come first";
  }
  EXPECT_EQ(keys.size(), 3u) << "every group is drawn now and then";
}

TEST_F(BossfightGameTest, RoundOneIsWonWhenTheHerosAttackEnds) {
  auto fight = Fight("");
  ASSERT_NE(fight, nullptr);
  std::vector<hom::HOMItem*> keys = KeyRunes(*fight);
  ASSERT_FALSE(keys.empty());
  // Stops before the last key; i + 1 < size also holds up for an empty list, where size - 1 would
  // wrap round.
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    EXPECT_EQ(Click(*fight, keys[i]), 1);
    EXPECT_TRUE(keys[i]->IsSelected());
  }
  // The boss goes on casting until the last key rune is found.
  EXPECT_EQ(fight->state, PZ2MinigameBossfight::kCasting);
  EXPECT_EQ(Click(*fight, keys.back()), 1);
  EXPECT_EQ(fight->state, PZ2MinigameBossfight::kAttack);
  EXPECT_FALSE(room.FindItem("spell")->IsVisible());
  EXPECT_EQ(room.FindItem("hero")->Image, "spell");
  EXPECT_EQ(room.FindItem("boss")->Image, "struck");
  // 1.4 s is short of the 1.5 s "spell" clip and the 0.2 s after it goes past the end, so the win
  // is tied to the clip and not to the click.
  Run(*fight, 1.4f);
  EXPECT_FALSE(fight->over);
  EXPECT_FALSE(fight->CheckFinished());
  Run(*fight, 0.2f);
  EXPECT_TRUE(fight->over);
  EXPECT_TRUE(fight->won);
  bool finished = false;
  // Polls for up to 10 s of fight time, since the length of the end effect is not fixed here.
  for (int i = 0; i < 100 && !finished; ++i) {
    finished = fight->CheckFinished();
    Run(*fight, 0.1f);
  }
  EXPECT_TRUE(finished) << "the holder may close a won fight once its end effect is over";
}

TEST_F(BossfightGameTest, AWrongRuneReshufflesAndClearsTheRunesFound) {
  auto fight = Fight(", Param1 = 'StartRunesC', Value1 = 7");
  ASSERT_NE(fight, nullptr);
  std::vector<hom::HOMItem*> keys = KeyRunes(*fight);
  // Seven positions have room for the whole key group of three and four others, so there is a
  // wrong rune to click.
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(Click(*fight, keys[0]), 1);
  EXPECT_EQ(Click(*fight, keys[1]), 1);
  hom::HOMItem* wrong = OtherRune(*fight);
  ASSERT_NE(wrong, nullptr);
  // A wrong rune is still a handled click; the penalty shows in the state, not in the return
  // value.
  EXPECT_EQ(Click(*fight, wrong), 1);
  EXPECT_EQ(fight->state, PZ2MinigameBossfight::kShuffling);
  EXPECT_EQ(Click(*fight, keys[2]), 3) << "no shots while shuffling";
  Run(*fight, 0.1f);
  EXPECT_EQ(fight->state, PZ2MinigameBossfight::kCasting);
  // The pointers were taken before the shuffle, so these are the very items that had been
  // selected.
  for (hom::HOMItem* key : keys) {
    EXPECT_FALSE(key->IsSelected());
    EXPECT_FALSE(key->Glowing);
  }
  EXPECT_FALSE(fight->AllKeyRunesSelected());
}

TEST_F(BossfightGameTest, AClickOffTheSlotsIsNotHandled) {
  auto fight = Fight("");
  ASSERT_NE(fight, nullptr);
  EXPECT_EQ(Click(*fight, room.FindItem("boss")), 0);
  hom::HOMItem* unused = nullptr;
  // Finds a rune that was listed but got no position this round. It is a rune actor all the same,
  // so it shows that the slots decide, not the kind.
  for (const auto& actor : fight->actors)
    if (actor->kind == PZ2BossfightActor::kRune && !fight->SlotOccupantOf(actor->item)) unused = actor->item;
  ASSERT_NE(unused, nullptr);
  // It does not count as a wrong shot either: no shuffle starts.
  EXPECT_EQ(Click(*fight, unused), 0);
  EXPECT_EQ(fight->state, PZ2MinigameBossfight::kCasting);
}

TEST_F(BossfightGameTest, SolveInTheFirstOfThreeRoundsWinsAfterTheLastAttack) {
  auto fight = Fight(", Param1 = 'RoundC', Value1 = 3");
  ASSERT_NE(fight, nullptr);
  // Solve skips the rounds between and goes straight to the last one's attack; the win still waits
  // for the 1.5 s clip.
  fight->Solve();
  EXPECT_EQ(fight->currentRound, 3);
  EXPECT_EQ(fight->state, PZ2MinigameBossfight::kAttack);
  Run(*fight, 1.6f);
  EXPECT_TRUE(fight->won);
}

TEST_F(BossfightGameTest, ACastEndingDuringAShuffleStrikesAfterIt) {
  // Set before the fight is made, since the cast counter takes its length at the start.
  ClipItem::lengths["cast"] = 0.3f;
  auto fight = Fight(", Param1 = 'StartRunesC', Value1 = 6");
  ASSERT_NE(fight, nullptr);
  // A flight added by hand keeps the item animation busy, so the shuffle lasts beyond the 0.3 s
  // cast.
  fight->itemAnim->AddItem(fight->currentRunes.front()->item, 0, room.FindItem("boss"));
  EXPECT_EQ(Click(*fight, OtherRune(*fight)), 1);
  // At 0.4 s the cast has run out, but the strike is held back until the runes have landed.
  Run(*fight, 0.4f);
  EXPECT_TRUE(fight->bossCounter.IsExpired());
  EXPECT_EQ(fight->state, PZ2MinigameBossfight::kShuffling) << "the runes are still flying";
  // By 0.9 s the flight is over and the delayed strike has hit the hero.
  Run(*fight, 0.5f);
  EXPECT_EQ(fight->state, PZ2MinigameBossfight::kDefeat);
  EXPECT_EQ(room.FindItem("hero")->Image, "hurt");
}

TEST_F(BossfightGameTest, RoundTwosRunesFlyOutOfTheBossAndTheDebugLinesTellTheState) {
  auto fight = Fight(", Param1 = 'RoundC', Value1 = 2, Param2 = 'StartRunesC', Value2 = 4");
  ASSERT_NE(fight, nullptr);
  // Half of the 10 s cast, which gives the 50% in the last line.
  Run(*fight, 5.0f);
  EXPECT_EQ(fight->DebugLines(), (std::vector<std::string>{"Round: 1/2", "Key rune: " + fight->keyGroup,
                                                           "Current state: CASTING (50%)"}));
  ShootKeys(*fight);
  EXPECT_EQ(fight->DebugLines()[2], "Current state: ATTACK");
  // Just past the 1.5 s attack, so round two has begun and its runes have hardly left the boss.
  Run(*fight, 1.55f);
  EXPECT_EQ(fight->currentRound, 2);
  // Round one had four positions; the next round adds one.
  EXPECT_EQ(fight->activePositions, 5);
  EXPECT_EQ(fight->state, PZ2MinigameBossfight::kCasting);
  // Every rune of the round leaves the boss's centre.
  const math::Vec2 bossCentre = room.FindItem("boss")->GetCenter(true);
  hom::HOMItem* first = fight->currentRunes.front()->item;
  EXPECT_NEAR(first->GetCenter(true).x, bossCentre.x, 1e-4f);
  // Long enough for the flight to end, after which the rune has to stand on the centre of the slot
  // that holds it.
  Run(*fight, 1.2f);
  const PZ2BossfightActor* placed = fight->SlotOccupantOf(first);
  ASSERT_NE(placed, nullptr);
  for (const auto& slot : fight->runeSlots)
    if (slot.occupant == placed) {
      EXPECT_NEAR(first->GetCenter(true).x, slot.centre.x, 1e-4f);
    }
  EXPECT_FALSE(fight->won);
}

}  // namespace
