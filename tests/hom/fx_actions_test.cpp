// The commands that add something to be seen or heard: effects on an item
// or at the pointer (their layers, the second item, the failure line),
// room-wide effects from their names with parameters (started once, stopped by
// name), every kind of TRIGGER_SOUND heard on the loopback device, and
// START_CUTSCENE's cutscene item over its item or the whole screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "audio_fixture.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/item/hom_item_cutscene.h"
#include "hom/play/item/hom_item_effect.h"
#include "room_fixture.h"

namespace fx_actions_test {
namespace {

using testing_util::LogCapture;

using room_test::RunAction;

// The effects subsystem as far as effect items need it: only "glint" exists.
class GlintEffect : public hom::HOMEffect {};

class GlintFx : public hom::HOMFxServices {
 public:
  hom::HOMEffect* CreateItemEffect(const std::string& name, const math::Vec2&, const math::Vec2&, int32_t,
                                   hom::HOMItem*) override {
    return name == "glint" ? new GlintEffect : nullptr;
  }
};

class Rain : public hom::HOMRoomFX {
 public:
  explicit Rain(hom::HOMRoom* room) : HOMRoomFX(room) {}
  void Start() override { room_test::Journal().push_back("rain starts [" + param + "]"); }
  void Finish() override {
    room_test::Journal().push_back("rain stops");
    HOMRoomFX::Finish();
  }
  static hom::HOMRoomFX* Make(hom::HOMRoom* room) { return new Rain(room); }
};

// An effect that is over as soon as it starts.
class Flash : public hom::HOMRoomFX {
 public:
  explicit Flash(hom::HOMRoom* room) : HOMRoomFX(room) {}
  void Start() override { finished = true; }
  static hom::HOMRoomFX* Make(hom::HOMRoom* room) { return new Flash(room); }
};

class FxActionTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    hom::HOMRoomFXRegistry::Instance().Register("test_rain", &Rain::Make);
    hom::HOMRoomFXRegistry::Instance().Register("test_flash", &Flash::Make);
  }
};

TEST_F(FxActionTest, EffectsOnAnItemOrAtThePointerGetTheirLayersAndSecondItem) {
  GlintFx fx;
  hom::HOMFxServices::Install(&fx);
  {
    room_test::TestRoom room;
    room_test::TestItem* door = AddItem(room, "door", 30, {0.2f, 0.2f}, {0.1f, 0.2f});
    room_test::TestItem* key = AddItem(room, "key", 20);
    input::Mouse::Instance().OnMove({0.5f, 0.5f});
    struct Case {
      const char* text;
      int32_t layer;
      hom::HOMItem* owner;    // handed to the effect
      hom::HOMItem* watched;  // followed by the effect item
      bool atPointer;
    };
    const Case cases[] = {
        {"CREATE_EFFECT[$door|glint]", 29, nullptr, door, false},
        {"CREATE_EFFECT[$door|glint|key]", 29, key, door, false},
        {"CREATE_EFFECT[$door|glint|nobody|front]", 30 - 9999, nullptr, door, false},
        {"CREATE_EFFECT_CURSOR[$door|glint]", 29, nullptr, nullptr, true},
        {"CREATE_EFFECT_CURSOR[$door|glint|KEY|1]", 30 - 9999, nullptr, key, true},
    };
    for (const Case& c : cases) {
      LogCapture log;
      const size_t before = room.GetItems().Size();
      EXPECT_TRUE(RunAction(c.text, &room)->done) << c.text;
      ASSERT_EQ(room.GetItems().Size(), before + 1) << c.text;
      auto* made = dynamic_cast<hom::HOMItemEffect*>(room.GetItems().items.back());
      ASSERT_NE(made, nullptr) << c.text;
      EXPECT_EQ(made->Layer, c.layer) << c.text;
      EXPECT_EQ(made->EffectOwner, c.owner) << c.text;
      EXPECT_EQ(made->WatchedItem, c.watched) << c.text;
      // At the pointer: centred on it, the item's size; else over the item.
      const math::Vec2 at = c.atPointer ? math::Vec2(0.45f, 0.4f) : door->Position;
      EXPECT_NEAR(made->Position.x, at.x, 1e-5f) << c.text;
      EXPECT_NEAR(made->Position.y, at.y, 1e-5f) << c.text;
      EXPECT_NEAR(made->Size.y, 0.2f, 1e-5f) << c.text;
      EXPECT_EQ(log.Count("Create effect"), 0u) << c.text;
      room.GetItems().Remove(made, true);
    }
  }
  hom::HOMFxServices::Uninstall(&fx);
}

TEST_F(FxActionTest, EffectRowsThatCannotMakeAnEffectSaySo) {
  room_test::TestRoom room;
  room_test::TestItem* door = AddItem(room, "door", 30);
  // Until the effects subsystem comes, no name makes an effect.
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"CREATE_EFFECT[glint]", "CREATE_EFFECT[glint] Create effect needs a valid item!"},
      {"CREATE_EFFECT[$door]", "CREATE_EFFECT[$door] Create effect need at least Var1 set!"},
      {"CREATE_EFFECT[$door|glint]", "CREATE_EFFECT[$door|glint] Create effect failed, glint does not exist!!!"},
      {"CREATE_EFFECT_CURSOR[$door|glint]",
       "CREATE_EFFECT_CURSOR[$door|glint] Create effect failed, glint does not exist!!!"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_TRUE(RunAction(c.text, &room)->done) << c.text;
    EXPECT_EQ(log.Count(c.message), 1u) << c.text;
  }
  EXPECT_EQ(room.GetItems().Size(), 1u) << "no effect item stays";
  LogCapture log;
  EXPECT_TRUE(RunAction("CREATE_EFFECT[glint]", nullptr, door)->done);
  EXPECT_EQ(log.Count("CREATE_EFFECT[glint] Create effect needs a valid room!"), 1u);
}

TEST_F(FxActionTest, RoomEffectsStartOnceFromTheirNameWithParametersAndStopByName) {
  room_test::TestRoom room;
  LogCapture log;
  RunAction("ADD_ROOMFX[test_rain|0.5]", &room);
  RunAction("ADD_ROOMFX[test_rain]", &room);
  EXPECT_EQ(log.Count("Room effect test_rain already exists!!!"), 1u);
  ASSERT_EQ(room.GetRoomEffects().size(), 1u);
  hom::HOMRoomFX* rain = room.GetRoomEffects()[0];
  EXPECT_EQ(rain->name, "test_rain");
  EXPECT_EQ(rain->param, "0.5");
  EXPECT_EQ(room.FindRoomFX("TEST_RAIN"), rain);
  // Stopped by its name with parameters, or by its kind's name in any case; one
  // that is ending is no longer found, so it can be started again.
  RunAction("REMOVE_ROOMFX[test_rain|0.5]", &room);
  EXPECT_TRUE(rain->finished);
  EXPECT_EQ(room.FindRoomFX("test_rain"), nullptr);
  RunAction("ADD_ROOMFX[test_rain]", &room);
  ASSERT_EQ(room.GetRoomEffects().size(), 2u);
  hom::HOMRoomFX* again = room.GetRoomEffects()[1];
  RunAction("REMOVE_ROOMFX[Test_Rain]", &room);
  EXPECT_TRUE(again->finished);
  EXPECT_EQ(Lines("rain"), (std::vector<std::string>{"rain starts [0.5]", "rain stops", "rain starts []", "rain stops"}));
  room.Tick(0.1f);
  EXPECT_TRUE(room.GetRoomEffects().empty()) << "the tick removes them";
  // Over as it starts, or no such kind: nothing is kept.
  RunAction("ADD_ROOMFX[test_flash]", &room);
  EXPECT_EQ(log.Count("Unable to start room effect test_flash"), 1u);
  RunAction("ADD_ROOMFX[hail]", &room);
  EXPECT_TRUE(room.GetRoomEffects().empty());
  struct Case {
    const char* text;
    hom::HOMRoom* room;
    const char* message;
  };
  const Case cases[] = {
      {"ADD_ROOMFX[test_rain]", nullptr, "ADD_ROOMFX[test_rain] Room effect needs a valid room!"},
      {"REMOVE_ROOMFX", &room, "REMOVE_ROOMFX Room effect need at least Var1 set!"},
  };
  for (const Case& c : cases) {
    LogCapture rowLog;
    RunAction(c.text, c.room);
    EXPECT_EQ(rowLog.Count(c.message), 1u) << c.text;
  }
}

TEST_F(FxActionTest, StartCutscenePlaysOverTheItemOrTheWholeScreen) {
  Write("cutscenes/talk.lua", "Cutscene = { Actors = {} }");
  room_test::TestRoom room;
  room_test::TestItem* door = AddItem(room, "door", 30, {0.2f, 0.25f}, {0.1f, 0.3f});
  AddItem(room, "back", 100);
  struct Case {
    const char* text;
    hom::HOMItem* target;
    int32_t x, y, w, h, layer;
  };
  // 1366 x 768: the door's rectangle is truncated to whole pixels.
  const Case cases[] = {
      {"START_CUTSCENE[$door|talk]", nullptr, 273, 192, 136, 230, 29},
      {"START_CUTSCENE[talk|0.5]", door, 273, 192, 136, 230, 29},
      {"START_CUTSCENE[talk|1]", door, 0, 0, 1366, 768, -2},
      {"START_CUTSCENE[talk]", nullptr, 0, 0, 1366, 768, -2},
  };
  for (const Case& c : cases) {
    LogCapture log;
    const size_t before = room.GetItems().Size();
    EXPECT_TRUE(RunAction(c.text, &room, c.target)->done) << c.text;
    ASSERT_EQ(room.GetItems().Size(), before + 1) << c.text;
    hom::HOMItemCutscene* scene = nullptr;
    for (hom::HOMItem* item : room.GetItems().items)
      if (auto* made = dynamic_cast<hom::HOMItemCutscene*>(item); made && made->Layer == c.layer) scene = made;
    ASSERT_NE(scene, nullptr) << c.text;
    EXPECT_EQ(scene->Name, "talk");
    EXPECT_EQ(scene->cutscene.path, "cutscenes/talk.lua");
    EXPECT_FALSE(scene->SavesState);
    EXPECT_FALSE(scene->RestoresState);
    EXPECT_NEAR(scene->Position.x * 1366.0f, static_cast<float>(c.x), 1e-2f) << c.text;
    EXPECT_NEAR(scene->Position.y * 768.0f, static_cast<float>(c.y), 1e-2f) << c.text;
    EXPECT_NEAR(scene->Size.x * 1366.0f, static_cast<float>(c.w), 1e-2f) << c.text;
    EXPECT_NEAR(scene->Size.y * 768.0f, static_cast<float>(c.h), 1e-2f) << c.text;
    EXPECT_EQ(log.Count("cutscene data"), 0u) << c.text;
    // Sorted at once: the back layer first, the full-screen scenes last.
    EXPECT_EQ(room.GetItems().At(0)->Name, "back");
    EXPECT_LT(room.GetItems().items.back()->Layer, 30);
    room.GetItems().Remove(scene, true);
  }
  LogCapture log;
  RunAction("START_CUTSCENE[talk]", nullptr);
  RunAction("START_CUTSCENE", &room);
  EXPECT_EQ(log.Count("START_CUTSCENE[talk] Start cutscene needs valid room!"), 1u);
  EXPECT_EQ(log.Count("START_CUTSCENE Start cutscene need at least Var1 set!"), 1u);
}

// ---- TRIGGER_SOUND on the loopback device

class TriggerSoundTest : public hom_audio_test::FrameworkAudioTest {
 protected:
  void SetUp() override {
    FrameworkAudioTest::SetUp();
    std::string bank;
    int16_t level = 1000;
    for (const char* name : {"chime", "bell", "rain"}) {
      WriteLevel(std::string("sounds/") + name + ".wav", level, 2.0f);
      bank += std::string("{ Name = \"") + name + "\", Filename = \"sounds/" + name + ".wav\" },\n";
      level = static_cast<int16_t>(level + 1000);
    }
    WriteBank(bank);
    for (const char* music : {"calm_a", "calm_b", "theme", "fanfare"}) {
      WriteLevel(std::string("music/") + music + ".ogg", level, 20.0f);
      level = static_cast<int16_t>(level + 1000);
    }
    WriteMap(R"({ Name = "rain", Type = "loop" }, { Name = "theme", Type = "music" },
      { Name = "fanfare", Type = "sting" },
      { Name = "calm_a", Type = "music", Set = "calm" }, { Name = "calm_b", Type = "music", Set = "calm" },)");
    WriteSounds(R"({ Name = "doorbell", Type = "event", OnActivate = "bell" },)");
    ASSERT_TRUE(Start());
  }
};

TEST_F(TriggerSoundTest, EachKindGoesToItsPartOfTheAudio) {
  // A sound once: no kind, "instant", or a word that names no kind.
  for (const char* text : {"TRIGGER_SOUND[chime]", "TRIGGER_SOUND[chime|instant]", "TRIGGER_SOUND[chime|whoosh]"}) {
    Quiet();
    EXPECT_TRUE(RunAction(text, nullptr)->done);
    EXPECT_TRUE(Asked("chime")) << text;
  }
  // The sound map's event of the name.
  Quiet();
  RunAction("TRIGGER_SOUND[doorbell|EVENT]", nullptr);
  EXPECT_TRUE(Asked("bell"));
  // A loop, with the warning (any case).
  LogCapture log;
  RunAction("TRIGGER_SOUND[rain|Loop]", nullptr);
  EXPECT_EQ(log.Count("You are using TRIGGER_SOUND to start a loop -- are you sure you know what you are doing?"), 1u);
  Step(0.1f);
  EXPECT_TRUE(LoopPlays("rain"));
  // Music: the current music, a music set, a sting at once.
  RunAction("TRIGGER_SOUND[theme|music]", nullptr);
  EXPECT_EQ(CurrentMusic(), "theme");
  RunAction("TRIGGER_SOUND[calm|set]", nullptr);
  ASSERT_NE(description().GetCurrentSet(), nullptr);
  EXPECT_EQ(description().GetCurrentSet()->name, "calm");
  const std::string inSet = CurrentMusic();
  EXPECT_TRUE(inSet == "calm_a" || inSet == "calm_b") << inSet;
  RunAction("TRIGGER_SOUND[fanfare|sting]", nullptr);
  EXPECT_TRUE(engine().IsStingPlaying());
  // Nothing to play.
  RunAction("TRIGGER_SOUND", nullptr);
  EXPECT_EQ(log.Count("TRIGGER_SOUND Sound need at least Var1 set!"), 1u);
}

}  // namespace
}  // namespace fx_actions_test
