// A row's Delay: every kind waits it out in every holder and then starts,
// whatever its own Update does, and what still waits when its room is left is
// never lost: the room keeps it with its saved delayed actions and runs it
// when it is entered again, and an item's queue and a room out of play run it
// at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "data_fixture.h"
#include "hom/data/action_data.h"
#include "hom/data/item_data.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/item/hom_interaction_queue.h"
#include "room_fixture.h"

namespace room_test {

namespace {

using testing_util::LogCapture;

class ActionDelayTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    hom::HOMActionFactory::Instance().Register("NOTE", &NoteAction::Create, true);
    hom::HOMActionRegistry::trace = false;
    hom::HOMInteractionQueue::Instance().Clear();
    Write("infos/items.lua",
          R"(Items = { { Name = "lamp", IsVisible = true, IsActive = true },
                       { Name = "door", IsVisible = true, IsActive = true } })");
  }
  void TearDown() override {
    hom::HOMActionRegistry::trace = false;
    hom::HOMInteractionQueue::Instance().Clear();
    RoomTest::TearDown();
  }
  void Actions(const std::string& rows) {
    Write("infos/actions.lua", "Actions = {" + rows + "}");
    hom::DestroyTable<hom::ActionData>();
  }
  QueueItem* Add(hom::HOMRoom& room, const std::string& name, math::Vec2 at) {
    auto* item = new QueueItem(&room);
    item->Name = name;
    item->Position = item->HomePosition = at;
    item->Size = item->HomeSize = {0.1f, 0.1f};
    item->Info = hom::ItemData::Instance()->Find(name);
    room.GetItems().Add(item);
    return item;
  }
  // A loaded, active room "hall" with a lamp, in a profile that keeps the
  // room's delayed actions.
  void Hall(TestRoom& room) {
    Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }");
    Write("rooms/hall.lua", "Layers = {}");
    ASSERT_TRUE(room.Load("hall"));
    room.Activate();
    Add(room, "lamp", {0.2f, 0.2f});
  }
  std::string Saved(const char* room) {
    std::string text;
    store_.GetStringData().GetString("delayed_actions", room, text, nullptr, nullptr, 2);
    return text;
  }

  testing_util::TempDir folder_;
  data_test::KeywordStore store_{folder_.Path()};
};

// Each kind that waits for something of its own (a click, an answer, a
// story, an animation's end, a glide) is given a delay, in the room's list
// and in an item's queue: none starts before 0.5 s have been spent and each
// starts in the first frame after.
TEST_F(ActionDelayTest, EveryWaitingKindStartsOnceItsDelayIsSpent) {
  Actions(R"(
    { Name = "later", Action = "TRIGGER_ITEM", Var1 = "door", Delay = 0.5 },
    { Name = "later", Action = "START_YESNO", Var1 = "QUIT_YES_NO", Delay = 0.5 },
    { Name = "later", Action = "START_STORY", Var1 = "prologue", Delay = 0.5 },
    { Name = "later", Action = "SET_ANIMATION", ItemID = "lamp", Var1 = "flicker", Delay = 0.5 },
    { Name = "later", Action = "MOVE_ITEM", ItemID = "lamp", Var1 = "100", Var2 = "100", Delay = 0.5 },
    { Name = "later", Action = "MOVE_ITEM_RELATIVE", ItemID = "lamp", Var1 = "0", Var2 = "-60", Delay = 0.5 },
    { Name = "later", Action = "MOVE_ITEM_WAYPOINT", ItemID = "lamp", Var1 = "door", Delay = 0.5 },
    { Name = "later", Action = "MOVE_ITEM_WAYPOINTSET", ItemID = "lamp", Var1 = "1", Delay = 0.5 },
    { Name = "later", Action = "PLACE_ITEM", ItemID = "lamp", Var1 = "door", Delay = 0.5 },
    { Name = "queued", Action = "TRIGGER_ITEM", ItemID = "lamp", Var1 = "door", Delay = 0.5 })");
  hom::ItemData::Instance()->Load();
  const char* const kinds[] = {"TRIGGER_ITEM", "START_YESNO",        "START_STORY",        "SET_ANIMATION",
                               "MOVE_ITEM",    "MOVE_ITEM_RELATIVE", "MOVE_ITEM_WAYPOINT", "MOVE_ITEM_WAYPOINTSET",
                               "PLACE_ITEM"};
  TestRoom room;
  QueueItem* lamp = Add(room, "lamp", {0.2f, 0.2f});
  Add(room, "door", {0.6f, 0.2f});
  hom::HOMActionRegistry::trace = true;
  LogCapture log;
  room.RunActions("later", "", false);
  lamp->RunActions("queued");
  ASSERT_EQ(room.GetRunningActions().size(), 3u) << "the trigger, the question and the story wait in the room";
  ASSERT_EQ(lamp->ActionQueue.size(), 7u);
  for (int frame = 1; frame <= 2; ++frame) {
    room.Tick(0.2f);
    EXPECT_EQ(log.Count("[STARTED]"), 0u) << "nothing starts within its delay, frame " << frame;
  }
  room.Tick(0.2f);
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(log.Count(std::string("   * Action: later (") + kind + ") [STARTED]"), 1u);
  }
  EXPECT_EQ(log.Count("   * Action: queued (TRIGGER_ITEM) [STARTED]"), 1u) << "also in an item's queue";
  EXPECT_TRUE(hom::HOMInteractionQueue::Instance().IsQueued(room.FindItem("door")))
      << "the delayed trigger queued its click";
}

// A room left while an action of its list waits: the action is kept with the
// room's delayed actions and runs when the room is entered again, exactly
// once; its row is written in the inline form, so a list of several rows
// gives each its own entry.
TEST_F(ActionDelayTest, AnActionWaitingAsItsRoomIsLeftRunsWhenTheRoomIsEnteredAgain) {
  Actions(R"(
    { Name = "give", Action = "SET_KEYWORD", Var1 = "trowel_given", Delay = 3 },
    { Name = "give", Action = "NOTE", Var1 = "pots, rakes", Var2 = "NOTE[a b]", Delay = 3 },
    { Name = "give", Action = "NOTE", Var1 = "now" })");
  hom::ItemData::Instance()->Load();
  TestRoom room;
  ASSERT_NO_FATAL_FAILURE(Hall(room));
  room.RunActions("give", "", false);
  room.Tick(1.0f);
  EXPECT_EQ(Lines("note"), std::vector<std::string>{"note now"});
  room.Deactivate();
  EXPECT_FALSE(store_.TestKeywords("trowel_given", false, nullptr)) << "not yet: its delay had not run out";
  EXPECT_EQ(Lines("note"), std::vector<std::string>{"note now"});
  EXPECT_EQ(Saved("hall"), "SET_KEYWORD[trowel_given]@NOTE[pots, rakes|NOTE[a b]]");

  room.Activate();
  room.Tick(0.02f);
  EXPECT_TRUE(store_.TestKeywords("trowel_given", false, nullptr));
  EXPECT_EQ(Lines("note"), (std::vector<std::string>{"note now", "note pots, rakes"}));
  room.Tick(0.02f);
  room.Deactivate();
  room.Activate();
  room.Tick(0.02f);
  EXPECT_EQ(Lines("note").size(), 2u) << "run once";
}

// Where the waiting action cannot be kept it runs as the room is left: a
// row the inline form cannot hold, a room without a record store; and an
// item's queue, which is flushed to its end, runs what waits in it.
TEST_F(ActionDelayTest, WhatCannotBeKeptRunsAsTheRoomIsLeft) {
  Actions(R"(
    { Name = "odd", Action = "NOTE", Var1 = "a|b", Delay = 3 },
    { Name = "lamp", Action = "SET_KEYWORD", ItemID = "lamp", Var1 = "lamp_lit", Delay = 3 })");
  hom::ItemData::Instance()->Load();
  TestRoom room;
  ASSERT_NO_FATAL_FAILURE(Hall(room));
  room.RunActions("odd", "", false);
  room.RunActions("lamp", "", false);
  room.Tick(1.0f);
  EXPECT_TRUE(Lines("note").empty());
  room.Deactivate();
  EXPECT_EQ(Lines("note"), std::vector<std::string>{"note a|b"});
  EXPECT_TRUE(store_.TestKeywords("lamp_lit", false, nullptr)) << "the lamp's queue ran it";
  EXPECT_EQ(Saved("hall"), "");

  // A room without its record has nowhere to keep it: it runs too.
  Journal().clear();
  Actions(R"({ Name = "later", Action = "NOTE", Var1 = "kept", Delay = 3 })");
  TestRoom bare;
  bare.RunActions("later", "", false);
  EXPECT_TRUE(Lines("note").empty());
  bare.Deactivate();
  EXPECT_EQ(Lines("note"), std::vector<std::string>{"note kept"});

  // A room out of play completes what it is given at once, delay or not.
  Journal().clear();
  bare.RunActions("later", "", false);
  EXPECT_EQ(Lines("note"), std::vector<std::string>{"note kept"});
  EXPECT_TRUE(bare.GetRunningActions().empty());
}

TEST_F(ActionDelayTest, TheInlineFormGivesTheRowBackOrSaysItCannot) {
  struct Case {
    hom::ActionInfo row;
    const char* text;  // null: cannot be written inline
  };
  auto row = [](const char* action, const char* item, const char* v1, const char* v2, const char* v3) {
    hom::ActionInfo r;
    r.action = action;
    r.itemID = item;
    r.var1 = v1;
    r.var2 = v2;
    r.var3 = v3;
    r.delay = 2.0f;
    return r;
  };
  const Case cases[] = {
      {row("CLEAR_MOUSE", "", "", "", ""), "CLEAR_MOUSE"},
      {row("SHOW_ITEM", "door", "0.5", "", ""), "SHOW_ITEM[$door|0.5]"},
      {row("HIDE_ITEM", "door", "", "x", ""), "HIDE_ITEM[$door||x]"},
      {row("TRIGGER_ITEM", "", "lamp", "NOTE[clicked]", "NOTE[a, b]"), "TRIGGER_ITEM[lamp|NOTE[clicked]|NOTE[a, b]]"},
      {row("COMPLEX_LOGIC", "", "keyword[a] & !found[key]", "yes", ""), "COMPLEX_LOGIC[keyword[a] & !found[key]|yes]"},
      {row("SET_KEYWORD", "", "$me", "", ""), nullptr},
      {row("NOTE", "", "a|b", "", ""), nullptr},
      {row("NOTE", "", " padded", "", ""), nullptr},
      {row("NOTE", "", "half]", "", ""), nullptr},
      {row("NOTE", "", "many@rooms", "", ""), nullptr},
      {row("COMPLEX_LOGIC", "", "name{arg}", "yes", ""), nullptr},
      {row("TWO WORDS", "", "", "", ""), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.action + "/" + c.row.var1);
    std::string text;
    const bool written = hom::HOMActionFactory::FormatInlineAction(c.row, text);
    ASSERT_EQ(written, c.text != nullptr) << text;
    if (!written) continue;
    EXPECT_EQ(text, c.text);
    std::unique_ptr<hom::ActionInfo> back(hom::HOMActionFactory::ParseInlineAction(text));
    EXPECT_EQ(back->action, c.row.action);
    EXPECT_EQ(back->itemID, c.row.itemID);
    EXPECT_EQ(back->var1, c.row.var1);
    EXPECT_EQ(back->var2, c.row.var2);
    EXPECT_EQ(back->var3, c.row.var3);
  }
}

}  // namespace

}  // namespace room_test
