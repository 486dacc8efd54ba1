// The commands that point the player at something: HINT_ITEM with its item
// lists, SHOW_HINT, the tooltip commands with their times and the clearing
// number, HINT_WIDGET ending when its panel goes or its widget is used, and
// SET_CURSOR, which outlives the room; the tutorial hints move the
// tutorial's marker, the plain ones never.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "data_fixture.h"
#include "dialog/tutorial.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/data/action_data.h"
#include "hom/data/item_data.h"
#include "hom/play/action/hom_action_hint.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/item/hom_item_save_data.h"
#include "hom/progress/hom_hint_marker.h"
#include "hom/progress/hom_progress_answers.h"
#include "hom/progress/hom_tutorial.h"
#include "room_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace room_test {

namespace {

using testing_util::LogCapture;

// Starts the hint, tooltip and cursor actions by hand against a room and an effect service that
// only record what they are asked for. The room and the tutorial's marker write text lines into
// the shared Journal(), which a test clears just before the action starts and compares afterwards.
// The fixture's Run builds the data row, creates the action and starts it; the test itself then
// calls Update or Finish where time or clean-up matters. Effects are kept by the fixture, so a
// test can end one or look at it after the action has let go of it.
class TimedPolicy : public data_test::Policy {
 public:
  // Differs from the 2, 3 and 5 seconds used in the rows, so a 6 in the journal can only be this
  // fallback time.
  float GetMessageTime() override { return 6.0f; }
};

// A room that writes down the hints and messages it is asked for.
class HintRoom : public TestRoom {
 public:
  // One item and several items arrive through different calls, and the written line tells which
  // was used: "item vase" against "items lamp vase".
  void HintItem(hom::HOMItem* item, int32_t) override { Journal().push_back("item " + item->Name); }
  void HintItems(const std::vector<hom::HOMItem*>& items) override {
    std::string line = "items";
    for (hom::HOMItem* item : items) line += " " + item->Name;
    Journal().push_back(line);
  }
  void HintItemFwd(hom::HOMItem* item) override { Journal().push_back("fwd " + item->Name); }
  // Writes just the count, so the order of forwarded items is not compared.
  void HintItemsFwd(const std::vector<hom::HOMItem*>& items) override {
    Journal().push_back("fwd items " + std::to_string(items.size()));
  }
  // Seconds are cut to a whole number, so 6.0 is written as 6: "message 'HINT_LAMP' 6 0".
  void ShowMessage(const std::string& key, float seconds, int32_t number) override {
    Journal().push_back("message '" + key + "' " + std::to_string(static_cast<int>(seconds)) + " " +
                        std::to_string(number));
  }
};

// The effect registry's effects, running until a test ends them.
class FakeEffect : public hom::HOMEffect {
 public:
  // Ended by the test through its finished flag.
  void End() { finished = true; }
};

// Owns the effects it hands out until the fixture goes, so the raw pointer an action holds stays
// valid even after the effect is released. Names and effects are added together, so the last entry
// of each list belongs to the same request.
class FakeEffects : public hom::HOMFxServices {
 public:
  hom::HOMEffect* CreateEffectByName(const std::string& name, const math::Vec2&, const math::Vec2&) override {
    made.push_back(name);
    effects.push_back(std::make_unique<FakeEffect>());
    return effects.back().get();
  }
  // Counts the call whatever it is given, but ends the effect only if it came from this object.
  // Nothing is erased, so a test can still read a released effect.
  void ReleaseEffect(hom::HOMEffect* effect) override {
    ++released;
    for (auto& e : effects)
      if (e.get() == effect) static_cast<FakeEffect*>(effect)->End();
  }
  std::vector<std::string> made;
  std::vector<std::unique_ptr<FakeEffect>> effects;
  int released = 0;
};

class HintActionTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // The lamp has a HintID and the vase has none, which gives SHOW_HINT one item with a text and
    // one without.
    Write("infos/items.lua", R"(Items = {
      { Name = "lamp", IsVisible = true, IsActive = true, HintID = "HINT_LAMP", Cursor = "cursor_inspect" },
      { Name = "vase", IsVisible = true, IsActive = true },
    })");
    hom::HOMFxServices::Install(&effects_);
  }
  // The service is uninstalled while effects_ still exists. The UI manager is a singleton, so a
  // "Hud" panel left behind would still be there when the next test creates its own.
  void TearDown() override {
    hom::HOMFxServices::Uninstall(&effects_);
    ui::UIManager::Instance().DeleteAllPanels();
    RoomTest::TearDown();
  }
  TestItem* Item(hom::HOMRoom& room, const std::string& name) {
    TestItem* item = AddItem(room, name, 10);
    // Ties the item to its table row, the source of the lamp's HintID.
    item->Info = hom::ItemData::Instance()->Find(name);
    return item;
  }
  // Starts an action of the kind on the target with the row's variables.
  template <class Action, class... Extra>
  std::unique_ptr<Action> Run(hom::HOMRoom* room, hom::HOMItem* target, const char* v1, const char* v2 = "",
                              const char* v3 = "", Extra... extra) {
    // The action is given the row's address and outlives this call, so the fixture keeps the row.
    // Each row has its own allocation, so a growing vector does not move it.
    rows_.push_back(std::make_unique<hom::ActionInfo>());
    hom::ActionInfo& row = *rows_.back();
    // The logged messages begin with this name, as in "row Show hint need a valid item!".
    row.name = "row";
    row.var1 = v1;
    row.var2 = v2;
    row.var3 = v3;
    // The extra arguments go last to the constructor: the tutorial flag of the hints or the force
    // flag of the tooltips.
    auto action = std::make_unique<Action>(target, &row, room, extra...);
    // Started before it is returned, so the caller can check the journal, the log and IsDone
    // straight away.
    action->Start();
    return action;
  }

  FakeEffects effects_;
  TimedPolicy policy_;
  std::vector<std::unique_ptr<hom::ActionInfo>> rows_;
};

TEST_F(HintActionTest, HintItemHintsTheListedItemsOrTheTargetAndWaitsOutItsTimerOnFailure) {
  struct Case {
    const char* var1;
    bool tutorial;
    bool withTarget;
    std::vector<std::string> journal;
    std::vector<std::string> logged;
    bool done;
  };
  // Names may be split by ',', ';' or '|', with spaces around them ignored; a name not in the room
  // is logged and skipped while the rest are still hinted. The target is used only when Var1 is
  // empty: "ghost" with the lamp as target hints nothing.
  const std::vector<Case> cases = {
      {"lamp;vase|door", false, false, {"items lamp vase door"}, {}, true},
      {" lamp , ghost ;vase", false, false, {"items lamp vase"}, {": could not find in room: ghost"}, true},
      {"vase", false, false, {"item vase"}, {}, true},
      {"", false, true, {"item lamp"}, {}, true},
      {"", false, false, {}, {"No valid item to hint!"}, false},
      {"ghost", false, true, {}, {": could not find in room: ghost", "No valid item to hint!"}, false},
      {"vase", true, false, {"fwd vase"}, {}, true},
      {"vase,lamp", true, false, {"fwd items 2"}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.var1);
    HintRoom room;
    TestItem* lamp = Item(room, "lamp");
    Item(room, "vase");
    Item(room, "door");
    // Cleared after the items are added, so the comparison sees only what the action causes.
    Journal().clear();
    LogCapture log;
    auto action = Run<hom::HOMActionItemHint>(&room, c.withTarget ? lamp : nullptr, c.var1, "", "", c.tutorial);
    EXPECT_EQ(Journal(), c.journal);
    for (const std::string& line : c.logged) EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_EQ(action->IsDone(), c.done);
    EXPECT_FALSE(action->IsBlocking());
    if (!c.done) {
      // 3.9 seconds leave the action running and 0.2 more, 4.1 in all, end it, so the default
      // timer must run out between the two.
      action->Update(3.9f);
      EXPECT_FALSE(action->IsDone()) << "a failed hint stays for its default timer";
      action->Update(0.2f);
      EXPECT_TRUE(action->IsDone());
    }
  }
  LogCapture log;
  // Without a room the action is not done at once either, like the hints that found no item.
  auto orphan = Run<hom::HOMActionItemHint>(nullptr, nullptr, "lamp", "", "", false);
  EXPECT_TRUE(log.Contains("No valid room to hint item!"));
  EXPECT_FALSE(orphan->IsDone());
}

TEST_F(HintActionTest, ShowHintAndTheTooltipCommandsShowTheirTextsForTheirTimes) {
  HintRoom room;
  TestItem* lamp = Item(room, "lamp");
  TestItem* vase = Item(room, "vase");
  struct Case {
    const char* name;
    std::function<std::unique_ptr<hom::HOMAction>()> run;
    std::vector<std::string> journal;
  };
  // Each entry is a function because the action kinds are different types; it runs later, after
  // the journal is cleared. Without a number in the row SHOW_HINT sends 0 and the tooltip commands
  // send -1. Clearing is a message with an empty key, 0 seconds and the number 9999, and
  // FORCE_TOOLTIP sends that same message before its own.
  const std::vector<Case> cases = {
      {"SHOW_HINT with the policy's time", [&] { return Run<hom::HOMActionShowHint>(&room, lamp, ""); },
       {"message 'HINT_LAMP' 6 0"}},
      {"SHOW_HINT for Var1 seconds, Var2's number",
       [&] { return Run<hom::HOMActionShowHint>(&room, lamp, "3", "2"); }, {"message 'HINT_LAMP' 3 2"}},
      {"SHOW_HINT without a HintID", [&] { return Run<hom::HOMActionShowHint>(&room, vase, "3"); }, {}},
      {"SET_TOOLTIP for Var2 seconds",
       [&] { return Run<hom::HOMActionSetTooltip>(&room, nullptr, "MSG_A", "5", "", false); },
       {"message 'MSG_A' 5 -1"}},
      {"SET_TOOLTIP for the policy's time",
       [&] { return Run<hom::HOMActionSetTooltip>(&room, nullptr, "MSG_A", "", "", false); },
       {"message 'MSG_A' 6 -1"}},
      {"SET_TOOLTIP with Var3's number",
       [&] { return Run<hom::HOMActionSetTooltip>(&room, nullptr, "MSG_A", "2", "7", false); },
       {"message 'MSG_A' 2 7"}},
      {"FORCE_TOOLTIP clears first",
       [&] { return Run<hom::HOMActionSetTooltip>(&room, nullptr, "MSG_B", "5", "", true); },
       {"message '' 0 9999", "message 'MSG_B' 5 -1"}},
      {"CLEAR_TOOLTIP", [&] { return Run<hom::HOMActionClearTooltip>(&room, nullptr, ""); }, {"message '' 0 9999"}},
      {"SET_TOOLTIP without Var1",
       [&] { return Run<hom::HOMActionSetTooltip>(&room, nullptr, "", "5", "", false); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Journal().clear();
    LogCapture log;
    std::unique_ptr<hom::HOMAction> action = c.run();
    EXPECT_EQ(Journal(), c.journal);
    EXPECT_TRUE(action->IsDone()) << "ends in the frame it starts";
    // An item without a HintID is an ordinary case and must not be logged, unlike the missing
    // item, room or text checked below.
    if (std::string(c.name) == "SHOW_HINT without a HintID") {
      EXPECT_TRUE(log.Lines().empty()) << "and says nothing";
    }
  }
  LogCapture log;
  // These four run into one log, each failing for a different reason. Each action is destroyed at
  // the end of its own statement.
  Run<hom::HOMActionShowHint>(&room, nullptr, "");
  Run<hom::HOMActionShowHint>(nullptr, lamp, "");
  Run<hom::HOMActionSetTooltip>(nullptr, nullptr, "MSG_A", "", "", false);
  Run<hom::HOMActionSetTooltip>(&room, nullptr, "", "", "", false);
  EXPECT_TRUE(log.Contains("row Show hint need a valid item!"));
  EXPECT_TRUE(log.Contains("row Show hint need a valid room!"));
  EXPECT_TRUE(log.Contains("row Set tooltip needs a valid room!"));
  EXPECT_TRUE(log.Contains("row Set tooltip need at least Var1 set!"));
}

TEST_F(HintActionTest, AWidgetHintLastsUntilItsPanelHidesOrItsWidgetIsUsed) {
  ui::UIManager& ui = ui::UIManager::Instance();
  ui::UIWidget* panel = ui.CreatePanel("Hud");
  auto* button = new ui::UIWidget(panel, "journal_btn");
  ASSERT_TRUE(panel->AddChild(button));
  auto* hidden = new ui::UIWidget(panel, "map_btn");
  ASSERT_TRUE(panel->AddChild(hidden));
  // Hidden throughout, so it serves twice: as another widget whose click must not end the hint,
  // and as the invisible widget of the last failure row.
  hidden->SetVisible(false);

  struct Case {
    const char* name;
    std::function<void()> end;  // null: the effect itself ends
  };
  // Three of these change something the action has to notice in its next Update; the click and the
  // release reach it as widget events. The loop gives all five one short Update before it expects
  // the action to be done.
  const std::vector<Case> cases = {
      {"the panel hides", [&] { panel->SetVisible(false); }},
      {"the widget hides", [&] { button->SetVisible(false); }},
      {"the widget is clicked", [&] { ui.FireWidgetEvent(ui::UIWidget::kEventLmbClick, button); }},
      {"the widget is released", [&] { ui.FireWidgetEvent(ui::UIWidget::kEventLmbRelease, button); }},
      {"the effect ends", [&] { effects_.effects.back()->End(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier cases hide the panel or the button; without showing them again the next hint would
    // start on something invisible.
    panel->SetVisible(true);
    button->SetVisible(true);
    effects_.released = 0;
    // The names differ in case from those the panel and the button were created with, so finding
    // them must ignore case.
    auto action = Run<hom::HOMActionHintWidget>(nullptr, nullptr, "hud", "JOURNAL_BTN", "", false);
    ASSERT_NE(action->effect, nullptr);
    EXPECT_EQ(effects_.made.back(), "vfx_hint") << "the default effect";
    EXPECT_EQ(effects_.effects.back()->targetWidget, button);
    EXPECT_TRUE(effects_.effects.back()->followOwner) << "it follows the widget";
    EXPECT_FALSE(action->IsBlocking());
    EXPECT_TRUE(action->IsWidgetHint());
    action->Update(0.5f);
    // An event from a different widget must be ignored although the action is listening at this
    // point.
    ui.FireWidgetEvent(ui::UIWidget::kEventLmbClick, hidden);
    // Brings the total to 5.5 seconds, past the time at which a failed item hint gives up.
    action->Update(5.0f);
    EXPECT_FALSE(action->IsDone()) << "it outlasts the default timer while shown";
    c.end();
    action->Update(0.016f);
    EXPECT_TRUE(action->IsDone());
    // Being done does not by itself return the effect; the checks after Finish expect exactly one
    // release and a cleared pointer.
    action->Finish();
    EXPECT_EQ(effects_.released, 1) << "the effect goes back to the registry";
    EXPECT_EQ(action->effect, nullptr);
  }

  // The last case ended only the effect, so the panel and the button are still shown and this hint
  // can start. Var3 replaces the default effect name.
  auto named = Run<hom::HOMActionHintWidget>(nullptr, nullptr, "Hud", "journal_btn", "ring", true);
  EXPECT_EQ(effects_.made.back(), "ring");
  // Destroyed while still running, without Finish, so the destructor has to drop the event
  // subscriptions. If it did not, the click below would reach a deleted action.
  named.reset();
  ui.FireWidgetEvent(ui::UIWidget::kEventLmbClick, button);  // no subscriber left behind

  struct Failure {
    const char* var1;
    const char* var2;
    const char* text;
  };
  // A widget hint that cannot start is done at once, whereas a failed item hint waits out its
  // timer. An empty Var1 and an empty Var2 give the same message.
  for (const Failure& f : std::vector<Failure>{
           {"", "journal_btn", "row HINT_WIDGET action needs Var1 for panel name AND Var2 for widget name!"},
           {"Hud", "", "row HINT_WIDGET action needs Var1 for panel name AND Var2 for widget name!"},
           {"Journal", "journal_btn", "row HINT_WIDGET cannot find panel Journal!"},
           {"Hud", "diary_btn", "row HINT_WIDGET cannot find widget diary_btn!"},
           {"Hud", "map_btn", "row HINT_WIDGET - invisible widget map_btn!"}}) {
    SCOPED_TRACE(f.text);
    // Taken before the run, so an equal count afterwards proves that no effect was requested.
    const size_t made = effects_.made.size();
    LogCapture log;
    auto action = Run<hom::HOMActionHintWidget>(nullptr, nullptr, f.var1, f.var2, "", false);
    EXPECT_TRUE(log.Contains(f.text));
    EXPECT_TRUE(action->IsDone());
    EXPECT_EQ(effects_.made.size(), made);
  }
}

// A tutorial kind whose marker writes down where it is put.
class NotingMarker : public hom::HOMHintMarker {
 public:
  // Fixed to three decimals so that float rounding does not upset the text comparison; the last
  // word tells room coordinates from UI ones.
  void Place(const math::Vec2& centre, float extent, bool inRoom) override {
    char line[96];
    std::snprintf(line, sizeof line, "marker %.3f %.3f %.3f %s", centre.x, centre.y, extent, inRoom ? "room" : "ui");
    Journal().push_back(line);
  }
  // Returns the width, which is the extent seen in the expected lines: 0.200 for the lamp and
  // 0.300 for the button.
  float Measure(const math::Vec2& size) override { return size.x; }
};

class MarkingTutorial : public hom::HOMTutorial {
 public:
  using HOMTutorial::HOMTutorial;
  // Puts the noting marker in place of the usual one; the test checks that GetHintMarker is not
  // null after Start before it relies on it.
  hom::HOMHintMarker* CreateCompanion() override { return new NotingMarker; }
};

TEST_F(HintActionTest, TheTutorialHintsMoveTheMarkerToTheActionsOwnItemOrTheWidgetAndThePlainHintsNever) {
  // Dropped before the file is written, so the table is loaded from the new rows; dropped again at
  // the end so that 'look' does not stay for later tests.
  tutorial::TutorialData::Destroy();
  Write("infos/tutorial.lua", "Tutorial = { { Name = 'look', Type = 'wait' } }\n");
  hom::HOMTutorial::RegisterKinds();
  gameflow::UIPopupManager::Instance().Reset();
  // The hooks and the answers are locals installed into global slots, so both must be uninstalled
  // before this function returns.
  hom::HOMProgressHookAnswers hooks;
  hom::HOMProgressHooks::Install(&hooks);
  hom::HOMProgressAnswers answers;
  hom::HOMProgressServices::Install(&answers);
  ui::UIManager& ui = ui::UIManager::Instance();
  ui::UIWidget* panel = ui.CreatePanel("Hud");
  auto* button = new ui::UIWidget(panel, "journal_btn");
  ASSERT_TRUE(panel->AddChild(button));
  {
    // The inner block destroys the tutorial and the room while the hooks and answers are still
    // installed.
    MarkingTutorial tutorial(nullptr, "game");
    tutorial.Start("look");
    ASSERT_NE(tutorial.GetHintMarker(), nullptr);
    HintRoom room;
    TestItem* lamp = Item(room, "lamp");
    // Position is a corner and the marker goes to the centre: 0.3 + 0.2 / 2 = 0.400 and 0.2 + 0.1
    // / 2 = 0.250, with the width 0.2 as extent.
    lamp->Position = {0.3f, 0.2f};
    lamp->Size = {0.2f, 0.1f};
    Item(room, "vase");
    struct Case {
      const char* name;
      bool tutorial;
      bool withTarget;
      const char* var1;
      std::vector<std::string> journal;
    };
    // The first row lists the vase but targets the lamp: the hint goes to the vase and the marker
    // to the lamp. With no target the marker stays where it is, even though the listed item is
    // hinted.
    const std::vector<Case> cases = {
        {"the tutorial hint marks its own item, not the listed one", true, true, "vase",
         {"fwd vase", "marker 0.400 0.250 0.200 room"}},
        {"the tutorial hint of its own item", true, true, "", {"fwd lamp", "marker 0.400 0.250 0.200 room"}},
        {"a tutorial hint without an item of its own marks nothing", true, false, "vase", {"fwd vase"}},
        {"the plain hint never marks", false, true, "vase", {"item vase"}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Journal().clear();
      auto action = Run<hom::HOMActionItemHint>(&room, c.withTarget ? lamp : nullptr, c.var1, "", "", c.tutorial);
      EXPECT_EQ(Journal(), c.journal);
    }
    // Centre 0.1 + 0.3 / 2 = 0.250 and 0.2 + 0.4 / 2 = 0.400, with extent 0.3, written as "ui"
    // because a widget does not lie in the room.
    button->SetAbsPos({0.1f, 0.2f});
    button->SetSize({0.3f, 0.4f});
    // Both kinds must create their effect; the flag decides only whether the marker moves.
    for (const bool marking : {true, false}) {
      SCOPED_TRACE(marking ? "HINT_WIDGET_TUTORIAL" : "HINT_WIDGET");
      Journal().clear();
      auto action = Run<hom::HOMActionHintWidget>(nullptr, nullptr, "Hud", "journal_btn", "", marking);
      ASSERT_NE(action->effect, nullptr);
      EXPECT_EQ(Journal(), marking ? std::vector<std::string>{"marker 0.250 0.400 0.300 ui"}
                                   : std::vector<std::string>{});
      action->Finish();
    }
  }
  // Taken out in the reverse of the order they were installed in, once the tutorial is gone.
  hom::HOMProgressServices::Uninstall(&answers);
  hom::HOMProgressHooks::Uninstall(&hooks);
  gameflow::UIPopupManager::Instance().Reset();
  tutorial::TutorialData::Destroy();
}

TEST_F(HintActionTest, SetCursorChangesTheItemsCursorAlsoAfterTheRoomIsEnteredAgain) {
  {
    TestRoom room;
    TestItem* lamp = Item(room, "lamp");
    lamp->CursorName = "cursor_inspect";
    auto action = Run<hom::HOMActionSetItemCursor>(&room, lamp, "cursor_use");
    EXPECT_TRUE(action->IsDone());
    EXPECT_FALSE(action->IsBlocking());
    EXPECT_EQ(lamp->GetCursor(0), "cursor_use");
    LogCapture log;
    // An empty Var1 is logged and leaves the cursor set just before, rather than clearing it.
    Run<hom::HOMActionSetItemCursor>(&room, lamp, "");
    EXPECT_TRUE(log.Contains("row SET_CURSOR action need Var1 for cursor name!"));
    EXPECT_EQ(lamp->GetCursor(0), "cursor_use");
    Run<hom::HOMActionSetItemCursor>(&room, nullptr, "cursor_use");
    // The two spaces are part of the text: with no target there is no item name between them.
    EXPECT_TRUE(log.Contains("row Item  doesn't exists"));
  }
  // The room is left (its items go) and entered again: the new lamp takes
  // its saved record.
  TestRoom again;
  TestItem* lamp = Item(again, "lamp");
  // Set back to the first cursor before the record is applied, so "cursor_use" can come only from
  // the saved data.
  lamp->CursorName = "cursor_inspect";
  hom::HOMItemSaveData::Instance()->ApplyToItem(lamp);
  EXPECT_EQ(lamp->GetCursor(0), "cursor_use");
  // The save data is a singleton that outlives this test, so the record is removed to keep it from
  // changing another test's lamp.
  hom::HOMItemSaveData::Instance()->ForgetItem(lamp);
}

}  // namespace

}  // namespace room_test
