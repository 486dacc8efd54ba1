// The lamps and dark of a complex light and the turning of a gear train:
// lamps lit by visibility or keyword and put out only when toggling, a
// light that has already ended, the fade of the dark, the lamp cursor given
// up for another room; gears turning continuously or in ticked steps, links
// declared too late, START_GEAR and STOP_GEAR on roots only, a stop keyword
// of a higher level, hidden gears and the roots set back when the train
// is cleared.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/fake_clock.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "core/screen_metrics.h"
#include "data_fixture.h"
#include "gfx/dx9_graphics.h"
#include "gfx/dx9_surface.h"
#include "gfx/gfx_fixture.h"
#include "hom/fx/hom_complex_gears.h"
#include "hom/fx/hom_complex_light.h"
#include "hom/fx/hom_item_page_flip.h"
#include "hom/fx/hom_room_fx_kinds.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room_cache.h"
#include "platform/gfx/recording_device.h"
#include "res/resman.h"
#include "room_fixture.h"
#include "tools/png_file.h"
#include "vfx/vfx_light_scene.h"

namespace complex_mechanisms_test {
namespace {

using testing_util::LogCapture;

// Runs actions against real rooms and a recording graphics device, with a fake clock and a keyword
// store of its own. One action at a time is held in action_, and the helpers below work on that
// one.
class ComplexMechanismsTest : public room_test::RoomTest {
 protected:
  // The order counts: clock and host are in place before the graphics object is made, and the
  // display is open before the room fixture starts. Registered formats are forgotten first, so
  // that this graphics object registers them anew.
  void SetUp() override {
    gfx_test::ResetRendererState();
    platform::SetClock(&clock_);
    Graphics::SetHost(&host_);
    res::ResMan::Instance().Clear();
    DX9Surface::ForgetFormatsRegistered();
    graphics_ = new Dx9Graphics(platform::gfx::CreateRecordingSystem({}));
    Graphics::SetInstance(graphics_);
    graphics_->RegisterImageFormats();
    ASSERT_TRUE(graphics_->Init());
    ASSERT_TRUE(graphics_->OpenDisplay(800, 600, false));
    RoomTest::SetUp();
    hom::RegisterRoomFXKinds();
    hom::RegisterComplexMechanisms(hom::HOMActionFactory::Instance());
    store_ = std::make_unique<data_test::KeywordStore>(folder_.Path());
  }
  // Takes things down roughly in reverse: the keyword store and the room fixture go first, and
  // resources are cleared while the graphics object still exists. The raw graphics_ pointer is
  // never deleted here; Graphics::Destroy() ends the instance.
  void TearDown() override {
    store_.reset();
    RoomTest::TearDown();
    res::ResMan::Instance().Clear();
    Graphics::Destroy();
    DX9Surface::ForgetFormatsRegistered();
    Graphics::SetHost(nullptr);
    platform::SetClock(nullptr);
    gfx_test::ResetRendererState();
  }
  // Sets the keywords as a script would, telling the watchers.
  void Keywords(const std::string& list) { store_->SetKeywordList(list, false, nullptr, true); }
  // Runs the action text and keeps the result in action_, which owns it. The returned pointer is a
  // typed view, null if the action is missing or of another class, and it ends with
  // action_.reset() or the next Begin.
  template <class Kind>
  Kind* Begin(const std::string& text, hom::HOMRoom& room) {
    action_ = Run(text, &room);
    return dynamic_cast<Kind*>(action_.get());
  }
  // Advances the action alone: neither the room nor the fake clock moves. Needs a Begin before it.
  void Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) action_->Advance(dt);
  }
  // Frames until the gear runs (a step at most); false when it never does.
  bool UntilRunning(const hom::HOMComplexGears::GearNode& node) {
    // Forty frames of 1/16 s are 2.5 s, more than two of the one-second steps used below. The loop
    // ends on the very frame in which the gear starts, so that frame's turning is already done on
    // return.
    for (int i = 0; i < 40 && !node.running; ++i) action_->Advance(0.0625f);
    return node.running;
  }
  // Null when the room has no such effect, since a dynamic_cast of null gives null; the tests use
  // that to ask whether the room is dark.
  static hom::HOMRoomLightScene* Dark(hom::HOMRoom& room) {
    return dynamic_cast<hom::HOMRoomLightScene*>(room.FindRoomFX("lightscene"));
  }

  platform::FakeClock clock_;
  gfx_test::TestHost host_;
  Dx9Graphics* graphics_ = nullptr;
  testing_util::TempDir folder_;
  std::unique_ptr<data_test::KeywordStore> store_;
  std::unique_ptr<hom::HOMAction> action_;
};

// ---------------------------------------------------------------- lights

constexpr const char* kLights = R"(
night = {
  LightImg = "glow.png", LightCursor = "lantern", KeywordDone = "lit_all", FadeOutTime = 2,
  Lights = {
    { Item = "flame", Image = "flame_glow.png" },
    { Item = "window", Keyword = "window_on", Image = "window_glow.png" },
    { Item = "nowhere", Image = "x.png" },
  },
}
toggled = {
  LightImg = "glow.png", ToggleLights = true,
  Lights = { { Item = "flame" }, { Item = "window", Keyword = "window_on" } },
}
held = { LightImg = "glow.png", LightItem = "lit_lantern", LightCursor = "lantern", PersistentCursor = true }
)";

TEST_F(ComplexMechanismsTest, ALampLightsAsItsItemShowsOrItsKeywordIsSetAndGoesOutOnlyWhenToggling) {
  Write(hom::HOMComplexLight::kDataFile, kLights);
  for (const bool toggling : {false, true}) {
    SCOPED_TRACE(toggling ? "toggled" : "kept");
    // The store lives across both rounds, so the keyword left by the round before is cleared
    // first.
    store_->Set("window_on[0]");
    room_test::TestRoom room;
    room_test::TestItem* flame = AddItem(room, "flame", 10, {0.1f, 0.2f}, {0.2f, 0.1f});
    AddItem(room, "window", 10, {0.5f, 0.5f}, {0.1f, 0.1f});
    // The two lamps have different conditions: "flame" has no keyword and follows its item's
    // visibility, while "window" is visible all along and waits for its keyword.
    flame->Visible = false;
    LogCapture log;
    auto* light = Begin<hom::HOMComplexLight>(toggling ? "COMPLEX_LIGHT[toggled]" : "COMPLEX_LIGHT[night]", room);
    ASSERT_NE(light, nullptr);
    ASSERT_FALSE(light->IsDone());
    EXPECT_EQ(light->IsBlocking(), false);
    EXPECT_EQ(light->IsPersistent(), true);
    ASSERT_NE(Dark(room), nullptr) << "the room goes dark";
    EXPECT_EQ(Dark(room)->GetScene(), light->GetScene());
    EXPECT_EQ(Dark(room)->GetSprite(), "glow.png");
    EXPECT_EQ(light->GetLamps().size(), 2u) << "the lamp of a missing item is dropped";
    // Only the "night" entry lists the missing item, so the warning is expected in the round
    // without toggling.
    EXPECT_EQ(log.Contains("Warning!!! Could not find item nowhere for complex light!!!"), !toggling);
    // The number of lights before any lamp is lit. "night" has a lamp cursor and "toggled" has
    // none, so counting from here lets the same sums hold for both.
    const size_t pointer = light->GetScene()->Lights().size();
    Frames(1, 0.1f);
    EXPECT_EQ(light->GetLamps()[0]->light, nullptr) << "hidden: unlit";
    EXPECT_EQ(light->GetLamps()[1]->light, nullptr) << "its keyword unset: unlit";
    flame->Visible = true;
    Keywords("window_on");
    Frames(1, 0.1f);
    ASSERT_NE(light->GetLamps()[0]->light, nullptr) << "shown: lit";
    ASSERT_NE(light->GetLamps()[1]->light, nullptr) << "keyword set: lit";
    EXPECT_EQ(light->GetScene()->Lights().size(), pointer + 2);
    // The lamp shines over the item's centre.
    vfx::VFXLightObj* lamp = light->GetLamps()[0]->light;
    // The handle is untyped and its real type depends on the kind of light scene in use, so the
    // cast must follow the kind.
    const bool grid = vfx::GetAutomaticLightSceneKind() == vfx::VFXLightScene::kAlphaGrid;
    const math::Vec2 at = grid ? static_cast<const vfx::VFXAlphaBrush*>(lamp->GetHandle())->position
                               : static_cast<const vfx::SceneLight*>(lamp->GetHandle())->position;
    // The centre is the corner plus half the size: 0.1 + 0.2 / 2 = 0.2 across and 0.2 + 0.1 / 2 =
    // 0.25 down.
    EXPECT_FLOAT_EQ(at.x, 0.2f);
    EXPECT_FLOAT_EQ(at.y, 0.25f);
    flame->Visible = false;
    Keywords("window_on[0]");
    Frames(1, 0.1f);
    // Compares two truths: the lamp must be gone when toggling and must still be there when not.
    EXPECT_EQ(light->GetLamps()[0]->light == nullptr, toggling) << "the hidden item's lamp";
    EXPECT_EQ(light->GetLamps()[1]->light == nullptr, toggling) << "the cleared keyword's lamp";
    EXPECT_EQ(light->GetScene()->Lights().size(), pointer + (toggling ? 0 : 2));
    // The action goes before the room it runs in, which leaves scope at the end of the round.
    action_.reset();
  }
}

TEST_F(ComplexMechanismsTest, ALightThatHasEndedOrCannotLoadShowsNoDark) {
  Write(hom::HOMComplexLight::kDataFile, kLights);
  struct Case {
    const char* text;
    bool withRoom;
    const char* line;
  } cases[] = {
      {"COMPLEX_LIGHT[night]", true, "Complex light night already ended; not loading again"},
      {"COMPLEX_LIGHT[nothing]", true, "Unable to find entry nothing in complex light data!!!"},
      {"COMPLEX_LIGHT", true, "Warning!!! Complex light needs VAR1 to be set!!!"},
      {"COMPLEX_LIGHT[night]", false, "Warning!!! Complex light requires a valid room!!!"},
  };
  // This is the KeywordDone of "night", so that light counts as ended before it begins. The other
  // rows fail for reasons of their own; without a room, the missing room is what gets reported.
  store_->Set("lit_all");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    room_test::TestRoom room;
    LogCapture log;
    action_ = Run(c.text, c.withRoom ? &room : nullptr);
    // A refused light still gives an action, one that is done from the start, so callers need not
    // handle null.
    ASSERT_NE(action_, nullptr);
    EXPECT_TRUE(action_->IsDone());
    EXPECT_TRUE(log.Contains(c.line));
    EXPECT_EQ(Dark(room), nullptr);
    action_.reset();
  }
}

TEST_F(ComplexMechanismsTest, TheDarkFadesOverItsTimeOnceTheDoneKeywordHoldsAndTheSceneGoesAtTheEnd) {
  Write(hom::HOMComplexLight::kDataFile, kLights);
  room_test::TestRoom room;
  AddItem(room, "flame", 10);
  AddItem(room, "window", 10);
  auto* light = Begin<hom::HOMComplexLight>("COMPLEX_LIGHT[night]", room);
  ASSERT_NE(light, nullptr);
  vfx::VFXLightScene* scene = light->GetScene();
  ASSERT_NE(scene, nullptr);
  // Two and a half seconds, longer than the two-second fade: time spent before the done keyword
  // must not count towards it.
  Frames(10, 0.25f);
  EXPECT_FLOAT_EQ(scene->darkness, 1.0f) << "dark while not done";
  Keywords("lit_all");
  // The frame that notices the keyword only starts the fade and uses up none of it. From there
  // darkness is 1 - elapsed / 2, so 0.5 s gives 0.75 and 1.5 s gives 0.25.
  Frames(1, 0.25f);
  EXPECT_TRUE(light->IsFading());
  EXPECT_FLOAT_EQ(scene->darkness, 1.0f) << "the fade starts full";
  Frames(2, 0.25f);
  EXPECT_NEAR(scene->darkness, 0.75f, 1e-5f) << "half a second of two";
  Frames(4, 0.25f);
  EXPECT_NEAR(scene->darkness, 0.25f, 1e-5f) << "a second and a half of two";
  // These two frames bring the elapsed time to exactly 2 s. Reaching zero darkness and then being
  // done take one further frame each.
  Frames(2, 0.25f);
  EXPECT_FALSE(light->IsDone()) << "the timer has just run out";
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(scene->darkness, 0.0f);
  Frames(1, 0.25f);
  EXPECT_TRUE(light->IsDone()) << "done the frame after";
  // The scene pointer taken above is not used after this call, because finishing removes the scene
  // from the room.
  light->Finish();
  EXPECT_EQ(Dark(room), nullptr) << "the scene's effect stopped at once";
  EXPECT_TRUE(light->GetLamps().empty());
}

TEST_F(ComplexMechanismsTest, TheLampCursorIsDroppedForAnotherRoomUnlessPersistentAndComesBackWithItsOwn) {
  Write(hom::HOMComplexLight::kDataFile, kLights);
  // "night" has a plain lamp cursor and "held" a persistent one; the two go through the same
  // changes of room.
  for (const char* name : {"night", "held"}) {
    SCOPED_TRACE(name);
    const bool persistent = std::string(name) == "held";
    room_test::TestRoom room;
    room_test::TestRoom other;
    auto* light = Begin<hom::HOMComplexLight>(std::string("COMPLEX_LIGHT[") + name + "]", room);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetCursorName(), "lantern");
    EXPECT_TRUE(light->IsCursorApplied());
    if (persistent) {
      EXPECT_EQ(Dark(room)->GetItem(), "") << "an item the table does not know is dropped";
    }
    // Announces the other room as activated without moving anything there, which is all the light
    // needs to react.
    hom::HOMRoomCache::Instance().FireActivated(&other);
    EXPECT_EQ(light->IsCursorApplied(), persistent);
    hom::HOMRoomCache::Instance().FireActivated(&room);
    // The cursor is checked after one more frame, so the light may take it back either on the
    // activation or on its next Advance.
    Frames(1, 0.1f);
    EXPECT_TRUE(light->IsCursorApplied()) << "back in its room";
    // Finishing gives the cursor up even when it is persistent; persistence covers changes of
    // room, not the end of the light.
    light->Finish();
    EXPECT_FALSE(light->IsCursorApplied()) << "given up at the end";
    action_.reset();
  }
}

// ---------------------------------------------------------------- gears

constexpr const char* kGears = R"(
smooth = {
  RotateSpeed = 90, RotateTime = 2,
  Gears = {
    { Item = "wheel", AutoStart = true },
    { Item = "cog", Link = "wheel", GearRatio = -2 },
  },
}
ticked = {
  RotateSpeed = 90, RotateTime = 1, StepC = 2, StepRatio = 0.25, StepSound = "gear_tick", KeywordDone = "wound",
  Gears = {
    { Item = "pinion", Link = "cog", GearRatio = 0.5 },
    { Item = "wheel", KeywordStart = "wind", KeywordStop = "brake" },
    { Item = "cog", Link = "wheel", GearRatio = -2 },
    { Item = "ghost" },
    { Item = "spoke", Link = "ghost" },
  },
}
)";

TEST_F(ComplexMechanismsTest, AContinuousTrainTurnsEachGearAtItsRatio) {
  Write(hom::HOMComplexGears::kDataFile, kGears);
  room_test::TestRoom room;
  room_test::TestItem* wheel = AddItem(room, "wheel", 10);
  room_test::TestItem* cog = AddItem(room, "cog", 10);
  auto* train = Begin<hom::HOMComplexGears>("COMPLEX_GEARS[smooth]", room);
  ASSERT_NE(train, nullptr);
  EXPECT_FALSE(train->IsStepMode());
  ASSERT_EQ(train->GetRoots().size(), 1u);
  ASSERT_EQ(train->GetRoots()[0]->children.size(), 1u);
  // 90 degrees in 2 s are 45 a second. Four frames of 0.125 s make half a second: 22.5 for the
  // wheel, and -2 times that for the cog, -45, kept in the range of a full circle as 315.
  Frames(4, 0.125f);
  EXPECT_NEAR(wheel->Rotation, 22.5f, 1e-3f) << "45 degrees a second";
  EXPECT_NEAR(cog->Rotation, 360.0f - 45.0f, 1e-3f) << "90 degrees a second backwards";
  Frames(4, 0.125f);
  EXPECT_NEAR(wheel->Rotation, 45.0f, 1e-3f);
  EXPECT_NEAR(cog->Rotation, 270.0f, 1e-3f);
  // This entry sets no step values, so the train never ticks and plays no step sound.
  EXPECT_EQ(train->GetStepSoundsPlayed(), 0);
}

TEST_F(ComplexMechanismsTest, ASteppedTrainTurnsInTheFirstQuarterOfEachStepWithOneSoundAStep) {
  Write(hom::HOMComplexGears::kDataFile, kGears);
  room_test::TestRoom room;
  room_test::TestItem* wheel = AddItem(room, "wheel", 10);
  room_test::TestItem* cog = AddItem(room, "cog", 10);
  room_test::TestItem* pinion = AddItem(room, "pinion", 10);
  // The pinion has an item here but is listed before the cog it links to; "ghost" has no item at
  // all, and "spoke" links to it.
  AddItem(room, "spoke", 10);
  LogCapture log;
  auto* train = Begin<hom::HOMComplexGears>("COMPLEX_GEARS[ticked]", room);
  ASSERT_NE(train, nullptr);
  EXPECT_TRUE(train->IsStepMode());
  EXPECT_TRUE(log.Contains("Link item 'cog' not found or not yet declared!!")) << "the pinion came first";
  EXPECT_TRUE(log.Contains("Could not find gear item 'ghost' in room!!"));
  EXPECT_TRUE(log.Contains("Could not find link item 'ghost' in room!!"));
  // pinion and spoke became roots beside the wheel.
  ASSERT_EQ(train->GetRoots().size(), 3u);
  // Roots keep the order of the table: pinion 0, wheel 1, spoke 2. This is why the wheel is read
  // as GetRoots()[1] from here on.
  EXPECT_EQ(train->GetRoots()[0]->item, pinion);
  EXPECT_EQ(train->FindNode(cog)->parent, train->FindNode(wheel));
  Frames(4, 0.0625f);
  EXPECT_FLOAT_EQ(wheel->Rotation, 0.0f) << "nothing started it";
  // A START_GEAR naming a child does nothing; naming the root starts it.
  Run("START_GEAR[cog]", &room);
  // Twenty frames are 1.25 s, longer than a step, so a gear that had been started would have moved
  // by now.
  Frames(20, 0.0625f);
  EXPECT_FLOAT_EQ(wheel->Rotation, 0.0f);
  // The step timer runs on its own: a started gear waits for the next
  // step. In 1/16 s frames a step is the start frame and sixteen more.
  Keywords("wind");
  ASSERT_TRUE(UntilRunning(*train->GetRoots()[1]));
  // A step turns 90 degrees within its first quarter second, which is four frames of 22.5. The
  // frame that starts the gear is the first of them.
  EXPECT_NEAR(wheel->Rotation, 22.5f, 1e-3f) << "a quarter of the turn a sixteenth of a second in";
  EXPECT_NEAR(cog->Rotation, 315.0f, 1e-3f) << "the cog twice as far, backwards";
  // Wheel and cog both turn, yet the train plays a single sound for the step.
  EXPECT_EQ(train->GetStepSoundsPlayed(), 1);
  Frames(1, 0.0625f);
  EXPECT_NEAR(wheel->Rotation, 45.0f, 1e-3f);
  Frames(2, 0.0625f);
  EXPECT_NEAR(wheel->Rotation, 90.0f, 1e-3f) << "the whole turn in the first quarter second";
  EXPECT_NEAR(cog->Rotation, 180.0f, 1e-3f);
  EXPECT_NEAR(pinion->Rotation, 0.0f, 1e-3f) << "a root of its own, never started";
  // One start frame, three more of turning and these thirteen make seventeen, the full length of
  // the step.
  Frames(13, 0.0625f);
  EXPECT_NEAR(wheel->Rotation, 90.0f, 1e-3f) << "resting for the rest of the second";
  EXPECT_EQ(train->GetStepSoundsPlayed(), 1);
  // The next step starts in this frame: the sound plays again and the wheel takes its first 22.5
  // degrees beyond 90.
  Frames(1, 0.0625f);
  EXPECT_EQ(train->GetStepSoundsPlayed(), 2) << "one sound a step";
  EXPECT_NEAR(wheel->Rotation, 112.5f, 1e-3f);
  // A stop keyword above the start keyword's level stops at the step's end.
  Keywords("brake[2]");
  Frames(2, 0.0625f);
  EXPECT_TRUE(train->GetRoots()[1]->running) << "the step goes on";
  // With the first frame of this step and the two above, these fourteen reach the seventeenth,
  // where the pending stop is carried out. The turn itself was complete long before: 90 + 90 =
  // 180.
  Frames(14, 0.0625f);
  EXPECT_FALSE(train->GetRoots()[1]->running);
  EXPECT_NEAR(wheel->Rotation, 180.0f, 1e-3f) << "stopped where the step ended";
  Frames(40, 0.0625f);
  EXPECT_NEAR(wheel->Rotation, 180.0f, 1e-3f);
  EXPECT_EQ(train->GetStepSoundsPlayed(), 2);
  // START_GEAR and STOP_GEAR on the root.
  Run("START_GEAR[wheel]", &room);
  ASSERT_TRUE(UntilRunning(*train->GetRoots()[1]));
  Frames(16, 0.0625f);
  EXPECT_NEAR(wheel->Rotation, 270.0f, 1e-3f);
  // Four frames of the following step add 90 to 270; the resulting 360 is stored as 0.
  Frames(4, 0.0625f);
  EXPECT_NEAR(wheel->Rotation, 0.0f, 1e-3f) << "a full turn, wrapped";
  Run("STOP_GEAR[wheel]", &room);
  Frames(40, 0.0625f);
  EXPECT_NEAR(wheel->Rotation, 0.0f, 1e-3f);
  EXPECT_FALSE(train->GetRoots()[1]->running);
  {
    // A capture of its own, so the complaint must come from this one call and not from anything
    // logged before.
    LogCapture none;
    Run("STOP_GEAR", &room);
    EXPECT_TRUE(none.Contains("Start/stop gears action requires at least one VAR set!!"));
  }
}

// The higher of the two keywords wins, and a stop keyword at the start
// keyword's own level stops the gear too.
TEST_F(ComplexMechanismsTest, AStopKeywordAtOrAboveTheStartKeywordsLevelStopsTheGearAndOneBelowDoesNot) {
  Write(hom::HOMComplexGears::kDataFile, kGears);
  // One row gives the level of the stop keyword, set against wind[2], and whether the wheel should
  // still run a step later.
  struct Case {
    const char* brake;
    bool running;
  };
  for (const Case& c : {Case{"brake[1]", true}, Case{"brake[2]", false}, Case{"brake[3]", false}}) {
    SCOPED_TRACE(c.brake);
    room_test::TestRoom room;
    AddItem(room, "wheel", 10);
    AddItem(room, "cog", 10);
    AddItem(room, "pinion", 10);
    auto* train = Begin<hom::HOMComplexGears>("COMPLEX_GEARS[ticked]", room);
    ASSERT_NE(train, nullptr);
    // Levels stay in the store from round to round, so the brake of the round before is cleared in
    // the same list that starts the wheel.
    Keywords("brake[0], wind[2]");
    const hom::HOMComplexGears::GearNode& wheel = *train->GetRoots()[1];
    ASSERT_TRUE(UntilRunning(wheel));
    Keywords(c.brake);
    // Past the end of the step under way (sixteen frames and its start).
    Frames(20, 0.0625f);
    EXPECT_EQ(wheel.running, c.running);
    // False in each case: either no stop was asked for, or it has been carried out and is no
    // longer waiting.
    EXPECT_EQ(wheel.stopPending, false);
    action_.reset();
  }
}

TEST_F(ComplexMechanismsTest, AHiddenGearStopsAtItsStepsEndAndTheRootsGoBackWhenTheTrainIsCleared) {
  Write(hom::HOMComplexGears::kDataFile, kGears);
  room_test::TestRoom room;
  room_test::TestItem* wheel = AddItem(room, "wheel", 10);
  room_test::TestItem* cog = AddItem(room, "cog", 10);
  AddItem(room, "pinion", 10);
  // A first angle other than 0 shows that turning adds to it and that the clearing at the end
  // restores this value instead of setting zero.
  wheel->Rotation = 30.0f;
  auto* train = Begin<hom::HOMComplexGears>("COMPLEX_GEARS[ticked]", room);
  ASSERT_NE(train, nullptr);
  wheel->Visible = false;
  Keywords("wind");
  // The start keyword holds for more than a whole step here, so it is the hidden item that keeps
  // the gear still.
  Frames(20, 0.0625f);
  EXPECT_FLOAT_EQ(wheel->Rotation, 30.0f) << "hidden, it does not start";
  wheel->Visible = true;
  ASSERT_TRUE(UntilRunning(*train->GetRoots()[1]));
  wheel->Visible = false;
  // The start frame and these fifteen make sixteen; the next one ends the step. Hiding the item
  // does not cut the turn short, so the wheel gets from 30 to 120.
  Frames(15, 0.0625f);
  EXPECT_TRUE(train->GetRoots()[1]->running) << "the step goes on";
  Frames(1, 0.0625f);
  EXPECT_FALSE(train->GetRoots()[1]->running) << "stopped at the step's end";
  EXPECT_NEAR(wheel->Rotation, 120.0f, 1e-3f);
  wheel->Visible = true;
  Keywords("brake[0], wind[3]");
  ASSERT_TRUE(UntilRunning(*train->GetRoots()[1]));
  // The start frame and three more complete the quarter second of turning: 120 + 90 = 210.
  Frames(3, 0.0625f);
  EXPECT_NEAR(wheel->Rotation, 210.0f, 1e-3f);
  // The done keyword finishes the train at the end of the step under way.
  Keywords("wound");
  // Six frames into a step of seventeen the train must still be at work; twenty more take it past
  // the end.
  Frames(2, 0.0625f);
  EXPECT_FALSE(train->IsDone());
  Frames(20, 0.0625f);
  EXPECT_TRUE(train->IsDone());
  // Read before Finish, which sets back the roots and leaves the children where they are.
  const float cogAt = cog->Rotation;
  train->Finish();
  EXPECT_FLOAT_EQ(wheel->Rotation, 30.0f) << "the root has its first rotation back";
  EXPECT_FLOAT_EQ(cog->Rotation, cogAt) << "the child keeps its own";
  EXPECT_TRUE(train->GetRoots().empty());
}

TEST_F(ComplexMechanismsTest, AGearWhoseItemGoesLeavesTheTrainAndTheTrainsLeaveTheLiveListWithTheirActions) {
  Write(hom::HOMComplexGears::kDataFile, kGears);
  room_test::TestRoom room;
  AddItem(room, "wheel", 10);
  room_test::TestItem* cog = AddItem(room, "cog", 10);
  auto* train = Begin<hom::HOMComplexGears>("COMPLEX_GEARS[smooth]", room);
  ASSERT_NE(train, nullptr);
  // The list of live trains is shared by the whole program, so a size of 1 also means that no
  // earlier train was left in it.
  EXPECT_EQ(hom::HOMComplexGears::LiveTrains().size(), 1u);
  // Sends the removal notice by hand; the item itself still exists in the room. The train must
  // drop the gear on the notice alone.
  hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kRemoved, cog);
  EXPECT_EQ(train->FindNode(cog), nullptr);
  EXPECT_TRUE(train->GetRoots()[0]->children.empty());
  // The train has to go on turning without the child it has lost.
  Frames(2, 0.1f);
  // The train pointer ends here; what follows asks the shared list and not the train.
  action_.reset();
  EXPECT_TRUE(hom::HOMComplexGears::LiveTrains().empty());
}

// ---------------------------------------------------------------- page flip

TEST_F(ComplexMechanismsTest, AnItemsPageHoldsItAndTheVisibleItemsListedAfterItAndTurnsToItsNewImage) {
  room_test::TestRoom room;
  // A higher level lies further back: "under" at 30 is drawn before the leaf at 20, and "hidden"
  // and "pin" at 10 come after it.
  AddItem(room, "under", 30, {0.1f, 0.1f}, {0.4f, 0.4f});
  room_test::TestItem* leaf = AddItem(room, "leaf", 20, {0.2f, 0.2f}, {0.2f, 0.3f});
  room_test::TestItem* hidden = AddItem(room, "hidden", 10, {0.25f, 0.25f}, {0.05f, 0.05f});
  AddItem(room, "pin", 10, {0.3f, 0.3f}, {0.05f, 0.05f});
  hidden->Visible = false;
  leaf->SetImage("hall/old.png");
  // A flip turns only to a picture that exists; pictures load from the
  // working folder, one of this test's own so that copies of the program
  // running at once never read a picture another is writing.
  gfx_test::WorkingFolder folder;
  ASSERT_TRUE(tools::WritePng("page_flip_test/new.png", std::vector<uint32_t>(4, 0xffffffffu), 2, 2));
  // Emptied just before the effect starts, so the draw lines counted below are those of the flip.
  room_test::Journal().clear();
  auto* flip = dynamic_cast<hom::HOMRoomPageFlip*>(room.StartRoomFX("pageflip[leaf,page_flip_test/new.png]"));
  ASSERT_NE(flip, nullptr);
  ASSERT_NE(flip->GetFlip(), nullptr);
  EXPECT_EQ(Lines("draw"), (std::vector<std::string>{"draw leaf", "draw pin", "draw leaf", "draw pin"}))
      << "two captures of the leaf and what lies over it, and nothing under it or hidden";
  EXPECT_EQ(leaf->Image, "page_flip_test/new.png") << "the new image at once";
  vfx::VFXBook* book = flip->GetFlip()->GetBook();
  ASSERT_NE(book, nullptr);
  // The book takes its place and size from the leaf: left edge 0.2, height 0.3.
  EXPECT_FLOAT_EQ(book->pos.x, 0.2f);
  EXPECT_FLOAT_EQ(book->size.y, 0.3f);
  EXPECT_FLOAT_EQ(book->clock.start, 1.0f);
  EXPECT_FALSE(book->reverse);
  room.Tick(0.5f);
  EXPECT_FALSE(flip->finished) << "half turned";
  // 0.5 + 0.6 = 1.1 s, past the one-second turn. The room has dropped the effect by then, so it is
  // looked up by name and the flip pointer is no longer used.
  room.Tick(0.6f);
  EXPECT_EQ(room.FindRoomFX("pageflip"), nullptr) << "turned after its second";
  // Without an item of the room or an image, nothing turns.
  for (const char* spec : {"pageflip[leaf]", "pageflip[nobody,hall/new.png]", "pageflip[leaf,]", "pageflip"}) {
    LogCapture log;
    EXPECT_EQ(room.StartRoomFX(spec), nullptr) << spec;
  }
  // The path is relative, so it is removed while the test's own working folder is still in force.
  std::filesystem::remove_all("page_flip_test");
}

}  // namespace
}  // namespace complex_mechanisms_test
