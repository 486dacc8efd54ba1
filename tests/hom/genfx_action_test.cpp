// GEN_FX: the generated wave (sine and triangle, full and half waves,
// damping per cycle, growing damping), the wiggle and jiggle engines driven
// frame by frame, items unclickable while they move and given their active
// flag back, home values shared by overlapping effects, targets destroyed
// during the effect, the spinner's wind-down, a spinner whose wave stays 0,
// the rows that cannot run; and the framework's keyword table in its order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/ends_within.h"
#include "hom/data/action_data.h"
#include "hom/fx/hom_complex_light.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/action/hom_action_genfx.h"
#include "room_fixture.h"

namespace genfx_action_test {
namespace {

using testing_util::LogCapture;

class GenFXTest : public room_test::RoomTest {
 protected:
  void Effects(const std::string& rows) {
    Write("infos/action_effects.lua", "ActionEffects = {" + rows + "}");
    hom::ActionEffectData::Instance()->Load();
  }
  // The action made from the inline text, started, in a holder's list.
  hom::HOMActionGenFX* Start(const std::string& text, hom::HOMRoom* room) {
    std::vector<hom::HOMAction*> made;
    hom::HOMActionFactory::Instance().CreateActions(made, text, room, nullptr);
    EXPECT_EQ(made.size(), 1u) << text;
    if (made.empty()) return nullptr;
    auto* fx = dynamic_cast<hom::HOMActionGenFX*>(made[0]);
    EXPECT_NE(fx, nullptr) << text;
    list_.push_back(made[0]);
    made[0]->Start();
    return fx;
  }
  void Tick(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) hom::TickActionList(list_, dt);
  }
  void TearDown() override {
    for (hom::HOMAction* a : list_) delete a;
    list_.clear();
    RoomTest::TearDown();
  }
  // The wave at a share of the run time.
  static float ValueAt(hom::HOMActionGenFX* fx, float progress) {
    fx->timer.remaining = fx->timer.start * (1.0f - progress);
    return fx->WaveValue();
  }

  std::vector<hom::HOMAction*> list_;
};

TEST_F(GenFXTest, WaveShapesDampingAndHalfWaves) {
  Effects(R"(
    { Name = "sine2", Magnitude = 1, Duration = 1, CycleCount = 2, DampingFactor = 0.5 },
    { Name = "tri", Magnitude = 2, Duration = 1, IsLinear = true },
    { Name = "halftri", Magnitude = 1, Duration = 2, IsLinear = true, NonZeroSum = true },
    { Name = "halfsine", Magnitude = 1, Duration = 1, NonZeroSum = true },
    { Name = "grow", Magnitude = 1, Duration = 1, CycleCount = 2, DampingFactor = 0.5, ReverseDamping = true },
  )");
  room_test::TestRoom room;
  AddItem(room, "door", 10);
  struct Case {
    const char* record;
    float progress;
    float value;
  };
  const Case cases[] = {
      // Two cycles: the second at half the first's amplitude.
      {"sine2", 0.125f, 1.0f},
      {"sine2", 0.375f, -1.0f},
      {"sine2", 0.625f, 0.5f},
      {"sine2", 0.875f, -0.5f},
      // A triangle rises to the peak, falls through 0 to the trough, rises.
      {"tri", 0.125f, 1.0f},
      {"tri", 0.25f, 2.0f},
      {"tri", 0.5f, 0.0f},
      {"tri", 0.875f, -1.0f},
      // Half waves keep one sign.
      {"halftri", 0.25f, 0.5f},
      {"halftri", 0.75f, 0.5f},
      {"halfsine", 0.25f, std::sin(3.14159f * 0.25f)},
      {"halfsine", 0.75f, std::sin(3.14159f * 0.75f)},
      // Growing damping starts at the factor and adds it per cycle.
      {"grow", 0.125f, 0.5f},
      {"grow", 0.625f, 1.0f},
  };
  for (const Case& c : cases) {
    hom::HOMActionGenFX* fx = Start(std::string("GEN_FX[$door||wiggle_lr|") + c.record + "]", &room);
    ASSERT_NE(fx, nullptr);
    EXPECT_NEAR(ValueAt(fx, c.progress), c.value, 1e-3f) << c.record << " at " << c.progress;
    fx->Finish();
  }
}

// However many cycles a row gives, the wave's value at any moment costs the
// same: the cycles done are taken off at once, with the damping of each,
// as one at a time would.
TEST_F(GenFXTest, AnyCycleCountGivesTheWaveAtOnce) {
  Effects(R"(
    { Name = "seven", Magnitude = 1, Duration = 1, CycleCount = 7, DampingFactor = 0.1 },
    { Name = "sevenup", Magnitude = 1, Duration = 1, CycleCount = 7, DampingFactor = 0.1, ReverseDamping = true },
    { Name = "countless", Magnitude = 1, Duration = 1, CycleCount = 2000000000, DampingFactor = 0.5 },
    { Name = "countlessup", Magnitude = 1, Duration = 1, CycleCount = 2000000000, DampingFactor = 0.5,
      ReverseDamping = true },
  )");
  room_test::TestRoom room;
  AddItem(room, "door", 10);
  // A quarter into the fourth cycle: three cycles' damping.
  hom::HOMActionGenFX* seven = Start("GEN_FX[$door||wiggle_lr|seven]", &room);
  ASSERT_NE(seven, nullptr);
  EXPECT_NEAR(ValueAt(seven, 3.25f / 7.0f), std::pow(0.9f, 3.0f), 1e-3f);
  seven->Finish();
  hom::HOMActionGenFX* up = Start("GEN_FX[$door||wiggle_lr|sevenup]", &room);
  EXPECT_NEAR(ValueAt(up, 3.25f / 7.0f), 0.1f + 3.0f * 0.1f, 1e-3f);
  up->Finish();
  for (const char* record : {"countless", "countlessup"}) {
    hom::HOMActionGenFX* fx = Start(std::string("GEN_FX[$door||wiggle_lr|") + record + "]", &room);
    ASSERT_NE(fx, nullptr);
    ASSERT_TRUE(testing_util::EndsWithin([&] { ValueAt(fx, 0.999f); })) << record;
    EXPECT_TRUE(std::isfinite(ValueAt(fx, 0.999f))) << record;
    fx->Finish();
  }
}

TEST_F(GenFXTest, WiggleAndJiggleMoveTheItemsWhileUnclickableAndPutThemBack) {
  Effects(R"({ Name = "shake", Magnitude = 0.1, Duration = 1 }, { Name = "rock", Magnitude = 10, Duration = 1 })");
  room_test::TestRoom room;
  room_test::TestItem* door = AddItem(room, "door", 10, {0.3f, 0.4f});
  room_test::TestItem* gate = AddItem(room, "gate", 10, {0.5f, 0.5f});
  gate->Active = false;

  Start("GEN_FX[door, gate|wiggle_lr|shake]", &room);
  EXPECT_FALSE(door->Active);
  EXPECT_FALSE(gate->Active);
  Tick(0.25f);  // a quarter of the sine: the peak to the right
  EXPECT_NEAR(door->Position.x, 0.4f, 1e-4f);
  EXPECT_NEAR(door->Position.y, 0.4f, 1e-5f);
  EXPECT_NEAR(gate->Position.x, 0.6f, 1e-4f);
  Tick(0.5f);  // three quarters: the trough to the left
  EXPECT_NEAR(door->Position.x, 0.2f, 1e-4f);
  EXPECT_FALSE(door->Active);
  Tick(0.3f);
  EXPECT_TRUE(list_.empty());
  EXPECT_NEAR(door->Position.x, 0.3f, 1e-6f);
  EXPECT_NEAR(gate->Position.x, 0.5f, 1e-6f);
  EXPECT_TRUE(door->Active);
  EXPECT_FALSE(gate->Active);  // it was inactive before

  door->Rotation = 355.0f;
  Start("GEN_FX[$door||jiggle|rock]", &room);
  Tick(0.25f);
  EXPECT_NEAR(door->Rotation, 5.0f, 1e-3f);  // wrapped into [0, 360)
  Tick(0.5f);
  EXPECT_NEAR(door->Rotation, 345.0f, 1e-3f);
  Tick(0.3f);
  EXPECT_NEAR(door->Rotation, 355.0f, 1e-4f);
  EXPECT_TRUE(door->Active);
}

TEST_F(GenFXTest, OverlappingEffectsShareTheUndisturbedHomeValues) {
  Effects(R"({ Name = "shake", Magnitude = 0.1, Duration = 1 })");
  room_test::TestRoom room;
  room_test::TestItem* door = AddItem(room, "door", 10, {0.3f, 0.4f});
  Start("GEN_FX[$door||wiggle_ud|shake]", &room);
  Tick(0.25f);
  EXPECT_NEAR(door->Position.y, 0.5f, 1e-4f);
  hom::HOMActionGenFX* second = Start("GEN_FX[$door||wiggle_lr|shake]", &room);
  ASSERT_EQ(second->Targets().size(), 1u);
  EXPECT_NEAR(second->Targets()[0]->homePosition.y, 0.4f, 1e-6f);
  EXPECT_TRUE(second->Targets()[0]->wasActive);
  Tick(0.8f);  // the first ends; the second still runs
  EXPECT_EQ(list_.size(), 1u);
  Tick(0.3f);
  EXPECT_TRUE(list_.empty());
  EXPECT_NEAR(door->Position.x, 0.3f, 1e-6f);
  EXPECT_NEAR(door->Position.y, 0.4f, 1e-6f);
  EXPECT_TRUE(door->Active);
}

TEST_F(GenFXTest, ADestroyedTargetLeavesTheOthersToFinish) {
  Effects(R"({ Name = "shake", Magnitude = 0.1, Duration = 1 })");
  room_test::TestRoom room;
  room_test::TestItem* door = AddItem(room, "door", 10, {0.3f, 0.4f});
  room_test::TestItem* vase = AddItem(room, "vase", 10, {0.6f, 0.4f});
  hom::HOMActionGenFX* fx = Start("GEN_FX[door; vase|wiggle_lr|shake]", &room);
  ASSERT_EQ(fx->Targets().size(), 2u);
  Tick(0.25f);
  room.GetItems().Remove(vase, true);
  ASSERT_EQ(fx->Targets().size(), 1u);
  EXPECT_EQ(fx->Targets()[0]->item, door);
  Tick(0.25f, 4);
  EXPECT_TRUE(list_.empty());
  EXPECT_NEAR(door->Position.x, 0.3f, 1e-6f);
  EXPECT_TRUE(door->Active);
}

TEST_F(GenFXTest, SpinnerTurnsWindsDownAndStopsAtAFullTurn) {
  Effects(R"({ Name = "kick", Magnitude = 720, Duration = 1 },
             { Name = "back", Magnitude = -720, Duration = 1 },
             { Name = "still", Magnitude = 0, Duration = 1 })");
  room_test::TestRoom room;
  room_test::TestItem* wheel = AddItem(room, "wheel", 10);
  wheel->Rotation = 30.0f;
  const float dt = 1.0f / 60.0f;
  for (const char* record : {"kick", "back"}) {
    hom::HOMActionGenFX* fx = Start(std::string("GEN_FX[$wheel||spinner|") + record + "]", &room);
    auto* spinner = dynamic_cast<hom::HOMActionFXSpinner*>(fx->Engine());
    ASSERT_NE(spinner, nullptr);
    Tick(dt);  // the kick: no turn yet
    EXPECT_TRUE(spinner->spinning) << record;
    EXPECT_FLOAT_EQ(wheel->Rotation, 30.0f) << record;
    Tick(dt, 20);
    EXPECT_NE(wheel->Rotation, 30.0f) << record;
    EXPECT_EQ(spinner->direction, record[0] == 'k' ? 1.0f : -1.0f) << record;
    // Once the wave dies down the wheel winds down, unclickable, at no less
    // than a tenth of its peak speed, and stops at its next full turn, past
    // the wave's second if need be.
    bool woundDown = false;
    int frames = 21;
    while (!list_.empty() && frames < 60 * 30) {
      if (spinner->spinning && spinner->speed < spinner->peak) {
        woundDown = true;
        EXPECT_GE(spinner->speed, 0.1f * spinner->peak - 1e-3f) << record;
        EXPECT_FALSE(wheel->Active) << record;
      }
      Tick(dt);
      ++frames;
    }
    EXPECT_TRUE(woundDown) << record;
    EXPECT_TRUE(list_.empty()) << record;
    EXPECT_GE(frames, 60) << record;
    EXPECT_FLOAT_EQ(wheel->Rotation, 30.0f) << record;
    EXPECT_TRUE(wheel->Active) << record;
  }
  // A wave that stays 0 never kicks: the effect ends with its run time.
  Start("GEN_FX[$wheel||spinner|still]", &room);
  Tick(0.5f);
  EXPECT_FALSE(wheel->Active);
  Tick(0.6f);
  EXPECT_TRUE(list_.empty());
  EXPECT_TRUE(wheel->Active);
  EXPECT_FLOAT_EQ(wheel->Rotation, 30.0f);
}

TEST_F(GenFXTest, RowsThatCannotRunSaySoAndGiveTheItemsBack) {
  Effects(R"({ Name = "shake", Magnitude = 0.1, Duration = 1 })");
  room_test::TestRoom room;
  room_test::TestItem* door = AddItem(room, "door", 10);
  struct Case {
    const char* text;
    std::vector<const char*> lines;
  };
  const Case cases[] = {
      {"GEN_FX[$door|||shake]", {" GenFX action needs valid VAR2 and VAR3!!", " could not create effect type '' !!"}},
      {"GEN_FX[$door||wiggle_lr]", {" GenFX action needs valid VAR2 and VAR3!!", " could not find data '' !!"}},
      {"GEN_FX[door, ghost|wiggle_lr|shake]", {" could not find item 'ghost' in room!!"}},
      {"GEN_FX[|wiggle_lr|shake]", {" GenFX action requires VAR1 or Item to be set!!"}},
      {"GEN_FX[$door||wobble|shake]", {" could not create effect type 'wobble' !!"}},
      {"GEN_FX[$door||wiggle_lr|nothing]", {" could not find data 'nothing' !!"}},
  };
  for (const Case& c : cases) {
    LogCapture log;
    hom::HOMActionGenFX* fx = Start(c.text, &room);
    ASSERT_NE(fx, nullptr);
    for (const char* line : c.lines) EXPECT_TRUE(log.Contains(std::string(c.text) + line)) << c.text << line;
    const bool ran = std::string(c.text).find("ghost") != std::string::npos;
    EXPECT_EQ(fx->IsDone(), !ran) << c.text;
    Tick(0.6f, 2);
    EXPECT_TRUE(list_.empty()) << c.text;
    EXPECT_TRUE(door->Active) << c.text;
  }
  // Without a room nothing is collected.
  LogCapture log;
  Start("GEN_FX[$door||wiggle_lr|shake]", nullptr);
  EXPECT_TRUE(log.Contains(" GenFX action requires a valid room!!"));
}

TEST_F(GenFXTest, TheKeywordTableIsRegisteredInItsOrder) {
  // The framework's keywords as the table lists them but for the complex
  // mechanisms' four (COMPLEX_LIGHT, COMPLEX_GEARS, START_GEAR, STOP_GEAR),
  // which the effects layer registers. Then the logic tests, then the
  // complex logic.
  const std::vector<std::string> expected = {
      "GO_ROOM", "SHOW_ITEM", "HIDE_ITEM", "DELETE_ITEM", "GLOW_ITEM", "DEMO_GLOW", "HINT_ITEM",
      "HINT_ITEM_TUTORIAL", "START_MINIGAME", "SET_KEYWORD", "COMMIT_KEYWORDS", "CLEAR_KEYWORDS", "ADD_INVENTORY",
      "ADD_INVENTORY_INSTANT", "REMOVE_INVENTORY", "TEMP_REMOVE_INVENTORY", "SHOW_HINT", "CLOSE_MINIGAME",
      "SET_ANIMATION", "CHANGE_ANIMATION", "START_DIALOG", "START_DIALOG_HIDE", "END_DIALOG", "START_STORY",
      "START_STORY_FADE", "START_STORY_FADEOUT", "ADD_JOURNAL", "SHOW_JOURNAL", "SET_ACTIVE", "SET_VISIBLE",
      "KILL_ITEM", "ENABLE_HINTING", "ENABLE_SPARKLING", "ENABLE_GLOWING", "RANDOM_ACTION", "SET_TOOLTIP",
      "FORCE_TOOLTIP", "CREATE_EFFECT", "CREATE_EFFECT_CURSOR", "ADD_ROOMFX", "REMOVE_ROOMFX", "TRIGGER_SOUND",
      "START_CUTSCENE", "CLEAR_MOUSE", "ROOM_ACTION", "GROW_ITEM", "SHRINK_ITEM", "CLEAR_TOOLTIP", "MOVE_ITEM",
      "MOVE_ITEM_RELATIVE", "MOVE_ITEM_WAYPOINT", "MOVE_ITEM_WAYPOINTSET", "ADD_REWARD", "SET_CURSOR",
      "HINT_WIDGET", "HINT_WIDGET_TUTORIAL", "PLACE_ITEM", "START_SCROLL", "STOP_SCROLL", "RESET_SCROLL",
      "START_PROMPT", "START_YESNO", "SET_STATE", "START_GENPOPUP", "SET_ACHIEV_KEYWORD", "DROP_ACHIEV_KEYWORD",
      "START_ACHIEV_TIMER", "STOP_ACHIEV_TIMER", "INC_ACHIEV_COUNTER", "DEC_ACHIEV_COUNTER", "SET_ACHIEV_COUNTER",
      "START_CHAPTER", "ADD_TRIGGER", "REMOVE_TRIGGER", "FORCE_TRIGGER", "SEND_STATE_SIGNAL", "PLAY_VIDEO",
      "SYNC_TO_VIDEO", "START_VIDEO_OVERLAY", "TRIGGER_ITEM", "SET_CHECKPOINT", "ACTION_MACRO", "SET_AMBIENT",
      "CLEAR_AMBIENT", "SET_ENVIRONMENT", "CLEAR_ENVIRONMENT", "TELEPORT_HINT", "START_INTERACT",
      "MINIGAME_SIGNAL", "GEN_FX", "ADD_SEQUENCE", "START_FUNCTION",
      // the logic tests
      "TEST_KEYWORD", "TEST_KEYWORD_OR", "TEST_ITEM", "TEST_ITEM_OR", "TEST_INVENTORY", "TEST_INVENTORY_OR",
      "TEST_PUZZLE", "TEST_STATE", "TEST_STATE_VOLUME", "TEST_VOLUME", "TEST_ACHIEV", "TEST_VISIBLE",
      "TEST_VISIBLE_OR", "TEST_ROTATION", "TEST_CE", "TEST_TUTORIAL", "TEST_VERSION", "TEST_CHECKPOINT_DONE",
      "TEST_CHECKPOINT_COMPLETE", "COMPLEX_LOGIC"};
  hom::HOMActionFactory& factory = hom::HOMActionFactory::Instance();
  std::vector<std::string> wanted = expected;
  // The video actions come with the video state; until they are registered
  // both of their slots stay empty, and the rest keeps its order.
  if (!factory.IsRegistered("PLAY_VIDEO") && !factory.IsRegistered("SYNC_TO_VIDEO"))
    std::erase_if(wanted, [](const std::string& k) { return k == "PLAY_VIDEO" || k == "SYNC_TO_VIDEO"; });
  std::vector<std::string> framework = factory.GetKeywords();
  // Tests and other programs may add keywords of their own after the
  // framework's: only the first ones are the table.
  ASSERT_GE(framework.size(), wanted.size());
  framework.resize(wanted.size());
  EXPECT_EQ(framework, wanted);
  EXPECT_EQ(hom::HOMActionFactory::kKeywordTableSize, 96u);
  // The effects layer registers the complex mechanisms' four after the
  // framework's kinds.
  hom::RegisterComplexMechanisms(factory);
  for (const char* later : {"COMPLEX_LIGHT", "COMPLEX_GEARS", "START_GEAR", "STOP_GEAR"}) {
    EXPECT_TRUE(factory.IsRegistered(later)) << later;
    std::vector<hom::HOMAction*> made;
    factory.CreateActions(made, std::string(later) + "[x]", nullptr, nullptr);
    EXPECT_EQ(made.size(), 1u) << later;
    for (hom::HOMAction* action : made) delete action;
  }
}

}  // namespace
}  // namespace genfx_action_test
