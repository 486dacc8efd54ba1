// The action engine: the inline grammar and the factory's lists, the life
// of one action in its holders, the live-action registry's limit and trace,
// macros, buffers, and the room and list actions.

#include <gtest/gtest.h>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "core/random.h"
#include "hom/data/action_data.h"
#include "hom/data/item_data.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_answers.h"
#include "hom/play/action/hom_action_buffer.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/action/hom_action_macro.h"
#include "data_fixture.h"
#include "room_fixture.h"

namespace room_test {

namespace {

using testing_util::LogCapture;

// A kind that writes down its life: "run", "finish".
class Recorder : public hom::HOMAction {
 public:
  using hom::HOMAction::HOMAction;
  // The instant kind sets done inside Run, so it ends in the same call that starts it. A timed one
  // leaves done alone and stays live until its timer, a stop or a forced completion ends it.
  void Run() override {
    Journal().push_back("run " + groupName + (item ? " on " + item->Name : ""));
    if (instant) done = true;
  }
  void OnFinish() override { Journal().push_back("finish " + groupName); }
  bool IsBlocking() const override { return blocking; }
  bool IsPersistent() const override { return persistent; }
  // The Make functions below change these flags after construction and before the start, so one
  // class covers an instant kind, a timed kind and a non-blocking kind.
  bool instant = true;
  bool blocking = true;
  bool persistent = false;
};

// Returns a raw pointer that the receiver must delete or hand on to a holder.
hom::HOMAction* MakeRecorder(hom::HOMItem* t, hom::ActionInfo* r, hom::HOMRoom* m) { return new Recorder(t, r, m); }
hom::HOMAction* MakeTimed(hom::HOMItem* t, hom::ActionInfo* r, hom::HOMRoom* m) {
  auto* action = new Recorder(t, r, m);
  action->instant = false;
  return action;
}
// Must be timed as well as non-blocking: an instant action would be gone before a busy check could
// see it.
hom::HOMAction* MakeNonBlocking(hom::HOMItem* t, hom::ActionInfo* r, hom::HOMRoom* m) {
  auto* action = new Recorder(t, r, m);
  action->instant = false;
  action->blocking = false;
  return action;
}

// The captured lines, one a line, for a failure's message.
std::string CapturedText(const LogCapture& log) {
  std::string text;
  for (const auto& line : log.Lines()) text += line.text + "\n";
  return text;
}

class ActionTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    hom::HOMActionFactory& factory = hom::HOMActionFactory::Instance();
    factory.Register("RECORD", &MakeRecorder, true);
    factory.Register("RECORD_TIMED", &MakeTimed, true);
    factory.Register("RECORD_QUIET", &MakeNonBlocking, true);
    // The buffer and the trace flag are shared by the whole process, so a list buffered in one
    // test could otherwise turn up in a room that a later test loads.
    hom::HOMActionBuffer::Instance().ClearAll();
    hom::HOMActionRegistry::trace = false;
  }
  void TearDown() override {
    hom::HOMActionBuffer::Instance().ClearAll();
    RoomTest::TearDown();
  }
  // Replaces the action table for this test. The table already in memory has to be dropped after
  // the write, or the next lookup could still answer from the old rows. The order of the rows
  // matters, because log lines quote it as "row 2".
  void Actions(const std::string& rows) {
    Write("infos/actions.lua", "Actions = {" + rows + "}");
    hom::DestroyTable<hom::ActionData>();
  }
  // The actions come back unstarted and belong to the test, which either deletes them with
  // DeleteAll or hands them to a queue or a starter. The room may be null; an ItemID then finds no
  // item.
  std::vector<hom::HOMAction*> Create(const std::string& name, hom::HOMRoom* room, hom::HOMItem* target = nullptr) {
    std::vector<hom::HOMAction*> out;
    hom::HOMActionFactory::Instance().CreateActions(out, name, room, target);
    return out;
  }
  // Clears the vector too, so that the same variable can take the next batch without holding dead
  // pointers.
  static void DeleteAll(std::vector<hom::HOMAction*>& actions) {
    for (hom::HOMAction* a : actions) delete a;
    actions.clear();
  }
};

// ---------------------------------------------------------------- the inline grammar

TEST_F(ActionTest, TheInlineGrammar) {
  struct Case {
    const char* text;
    const char* action;
    const char* item;
    const char* var1;
    const char* var2;
    const char* var3;
  };
  // A first field of "$" plus a name is the item, and the fields after it move down:
  // "A[$it|1|2|3|4]" gives item "it" and 1, 2, 3, and the 4 is dropped. A lone "$" is plain text
  // and stays in var1. Blanks around a field and text after the closing bracket are cut. Without a
  // name before an opening bracket, or with the brackets the wrong way round, the whole text is
  // the action.
  const Case cases[] = {
      {"SHOW_ITEM[$door|0.5]", "SHOW_ITEM", "door", "0.5", "", ""},
      {"SET_KEYWORD[door_open]", "SET_KEYWORD", "", "door_open", "", ""},
      {"HIDE_ITEM[$door||x]", "HIDE_ITEM", "door", "", "x", ""},
      {"CLEAR_MOUSE", "CLEAR_MOUSE", "", "", "", ""},
      {"[X]", "[X]", "", "", "", ""},
      {"GO_ROOM[ hall ]", "GO_ROOM", "", "hall", "", ""},
      {"GO_ROOM[$|hall]", "GO_ROOM", "", "$", "hall", ""},
      {"A[1|2]tail", "A", "", "1", "2", ""},
      {"A[$it|1|2|3|4]", "A", "it", "1", "2", "3"},
      {"A[1|2|3|4]", "A", "", "1", "2", "3"},
      {"A]x[", "A]x[", "", "", "", ""},
  };
  for (const Case& c : cases) {
    // The parser hands over a heap row, so the test must free it. The row's name keeps the full
    // text, which is why inline actions show up in logs and in groupName as, say, "RECORD[x]".
    std::unique_ptr<hom::ActionInfo> row(hom::HOMActionFactory::ParseInlineAction(c.text));
    EXPECT_EQ(row->name, c.text);
    EXPECT_EQ(row->action, c.action) << c.text;
    EXPECT_EQ(row->itemID, c.item) << c.text;
    EXPECT_EQ(row->var1, c.var1) << c.text;
    EXPECT_EQ(row->var2, c.var2) << c.text;
    EXPECT_EQ(row->var3, c.var3) << c.text;
    EXPECT_EQ(row->delay, -1.0f) << "an inline action never has a delay";
  }
}

TEST_F(ActionTest, CreateActionsMakesGroupsAndInlineActionsAndSkipsWhatItCannotMake) {
  // Each row checks one rule: its own item with a delay, an unknown kind, a kind in another case
  // with a zero delay, and a kind that makes nothing.
  Actions(R"({ Name = "open", Action = "RECORD", ItemID = "door", Delay = 2 },
             { Name = "open", Action = "Frobnicate" },
             { Name = "open", Action = "record", Delay = 0 },
             { Name = "quiet", Action = "NONE" })");
  TestRoom room;
  TestItem* door = AddItem(room, "door", 1);
  TestItem* lamp = AddItem(room, "lamp", 2);
  LogCapture log;
  // The lamp is only the default target. The first row names the door and gets it; the third names
  // nothing and falls back to the lamp.
  std::vector<hom::HOMAction*> made = Create("open", &room, lamp);
  ASSERT_EQ(made.size(), 2u) << "the bad middle row is skipped";
  EXPECT_EQ(made[0]->item, door);
  EXPECT_EQ(made[0]->delay.remaining, 2.0f);
  EXPECT_EQ(made[1]->item, lamp) << "no ItemID: the default target";
  EXPECT_LT(made[1]->delay.remaining, 0.0f) << "Delay 0 is no delay";
  EXPECT_EQ(made[1]->typeName, "RECORD") << "written as registered";
  EXPECT_EQ(made[1]->groupName, "open");
  // This row belongs to the action table, so the action must not own it. The inline action further
  // down is the sole holder of its parsed row and does own it.
  EXPECT_FALSE(made[0]->ownsInfo);
  EXPECT_EQ(log.Count("Unrecognized action type 'Frobnicate' !!"), 1u);
  // The line names the list and where its row was read.
  EXPECT_EQ(log.Count("Unrecognized action type 'Frobnicate' !! in the list 'open' (infos/actions.lua, row 2)"), 1u)
      << CapturedText(log);
  DeleteAll(made);
  // "quiet" is a list whose single row is NONE; the other three are given directly in place of a
  // list name.
  for (const char* nothing : {"quiet", "none", "NONE", "nil"}) {
    EXPECT_TRUE(Create(nothing, &room).empty());
  }
  EXPECT_EQ(log.Count("Unrecognized action type"), 1u) << "none and nil make nothing silently";

  // An inline action has no row in a file: its line names who runs it.
  EXPECT_TRUE(Create("BOGUS[1]", &room, lamp).empty());
  EXPECT_TRUE(log.Contains("Unrecognized action type 'BOGUS' !! in the list 'BOGUS[1]' (run by item 'lamp')"))
      << CapturedText(log);
  // The lower-case kind is still found. A missing item is logged but does not stop the action from
  // being made, and the lamp is not put in its place.
  made = Create("record[$ghost|1]", &room, lamp);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_TRUE(log.Contains("record[$ghost|1] could not find ItemID ghost (run by item 'lamp')")) << CapturedText(log);
  EXPECT_EQ(made[0]->item, nullptr) << "an ItemID that names no item: no target";
  EXPECT_TRUE(made[0]->ownsInfo);
  EXPECT_EQ(made[0]->Var1(), "1");
  EXPECT_TRUE(log.Contains("record[$ghost|1] could not find ItemID ghost", MSG_BADDATA));
  DeleteAll(made);
  // Without a room an ItemID is the same as one that names no item.
  made = Create("RECORD[$door]", nullptr, lamp);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->item, nullptr);
  DeleteAll(made);

  std::vector<hom::ActionInfo> rows;
  // Expanding only collects rows and does not check their kinds, so "open" counts 3 here although
  // just two actions could be made from it.
  EXPECT_EQ(hom::HOMActionFactory::Instance().ExpandGroup("open", rows), 3);
  EXPECT_EQ(hom::HOMActionFactory::Instance().ExpandGroup("SHOW_ITEM[$door]", rows), 1);
  EXPECT_EQ(rows.back().itemID, "door");
}

// ---------------------------------------------------------------- life cycle

TEST_F(ActionTest, ADelayedActionStartsInTheFirstFramePastItsDelay) {
  Actions(R"({ Name = "later", Action = "RECORD", Delay = 2.5 })");
  TestRoom room;
  room.RunActions("later", "", false);
  ASSERT_EQ(room.GetRunningActions().size(), 1u) << "waiting for its delay";
  for (int frame = 1; frame <= 5; ++frame) {
    // Five frames of 0.5 spend exactly 2.5 seconds and nothing has run yet: the delay has to be
    // passed, not just reached.
    room.Tick(0.5f);
    EXPECT_EQ(Lines("run").size(), frame < 6 ? 0u : 1u) << frame;
  }
  // The action starts, runs and leaves the running list within this one Tick, because it is
  // instant.
  room.Tick(0.01f);  // 2.51 s in all
  EXPECT_EQ(Lines("run"), (std::vector<std::string>{"run later"}));
  EXPECT_TRUE(room.GetRunningActions().empty());
}

TEST_F(ActionTest, TheDefaultTimerEndsFourSecondsAfterTheStartAndForceCompleteFinishesOnce) {
  TestRoom room;
  TestItem* lamp = AddItem(room, "lamp", 1);
  std::vector<hom::HOMAction*> made = Create("RECORD_TIMED", &room, lamp);
  ASSERT_EQ(made.size(), 1u);
  // From here the lamp's queue holds the action, so the test does not delete it.
  lamp->QueueAction(made[0], false, false);
  // The frame that starts the action also counts towards its time: 8 times 0.5 is exactly 4.0, and
  // the action is still queued because the timer must be passed.
  for (int i = 0; i < 8; ++i) lamp->TickQueuedActions(0.5f);  // started in the first, 4 s spent
  EXPECT_EQ(lamp->ActionQueue.size(), 1u);
  lamp->TickQueuedActions(0.01f);
  EXPECT_TRUE(lamp->ActionQueue.empty());
  EXPECT_EQ(Lines("finish"), (std::vector<std::string>{"finish RECORD_TIMED"}));

  // The first half left a "finish" line behind, which would spoil the check for none below.
  Journal().clear();
  made = Create("RECORD_TIMED", &room, lamp);
  made[0]->Start();
  // Marking the action done does not itself write "finish", and once it is done ForceComplete
  // leaves OnFinish uncalled.
  made[0]->SetDone();
  made[0]->ForceComplete(1);
  EXPECT_TRUE(Lines("finish").empty()) << "a done action is not finished again";
  DeleteAll(made);
}

TEST_F(ActionTest, TheRegistryRefusesTheFiveHundredthLiveActionWithOneLine) {
  hom::HOMActionRegistry& registry = hom::HOMActionRegistry::Instance();
  const int32_t before = registry.Count();
  // The sums below need an empty registry. One action left alive by an earlier test would move the
  // limit, so the test stops here instead of failing further on.
  ASSERT_EQ(before, 0);
  std::vector<std::unique_ptr<hom::HOMAction>> others;
  // Constructing an action is enough to count it; none of these is started. Item, row and room may
  // all be null.
  for (int i = 0; i < 498; ++i) others.push_back(std::make_unique<Recorder>(nullptr, nullptr, nullptr));
  {
    // Lives in its own block so that its destructor takes the count back from 499 to 498 before
    // the second half.
    Recorder fits(nullptr, nullptr, nullptr);  // 499 in all
    LogCapture log;
    EXPECT_TRUE(fits.Start());
    EXPECT_FALSE(log.Contains("More than"));
  }
  // The action that fitted did run and wrote its line; without this the check that the refused one
  // never ran would fail.
  Journal().clear();
  // Brings the count to 499 again, so the next one is the 500th.
  others.push_back(std::make_unique<Recorder>(nullptr, nullptr, nullptr));
  Recorder refused(nullptr, nullptr, nullptr);  // 500 in all
  LogCapture log;
  // The limit acts in Start, not in the constructor: the 500th action exists, but its start
  // returns false and marks it done.
  EXPECT_FALSE(refused.Start());
  EXPECT_TRUE(refused.IsDone());
  EXPECT_EQ(log.Count("More than 500 actions added! Check your data for possible recursions."), 1u);
  EXPECT_TRUE(log.Contains("More than 500 actions added!", MSG_BADDATA));
  EXPECT_TRUE(Lines("run").empty()) << "a refused action never runs";
}

TEST_F(ActionTest, TheTraceWritesInitStartedAndStopped) {
  TestRoom room;
  hom::HOMActionRegistry::trace = true;
  LogCapture log;
  int removed = 0;
  // The address of the counter is both the key of the subscription and the object handed back to
  // the callback. It must be unsubscribed before the counter goes out of scope, as the registry
  // outlives this test.
  hom::HOMActionRegistry::Instance().OnActionRemoved.Subscribe(
      &removed, [](hom::HOMAction*, void* o, intptr_t) { ++*static_cast<int*>(o); });
  // RECORD is instant, so the init, start, stop and removal all happen inside this call, and the
  // trace can be switched off straight after it.
  room.RunActions("RECORD[x]", "", false);
  hom::HOMActionRegistry::trace = false;
  hom::HOMActionRegistry::Instance().OnActionRemoved.Unsubscribe(&removed);
  EXPECT_TRUE(log.Contains(" *** ACTION: RECORD[x] [INIT]", MSG_COMMENT));
  EXPECT_TRUE(log.Contains("   * Action: RECORD[x] (RECORD) [STARTED]"));
  EXPECT_TRUE(log.Contains("   * Action: RECORD[x] (RECORD) [STOPPED]"));
  EXPECT_EQ(removed, 1);
}

// ---------------------------------------------------------------- macros

TEST_F(ActionTest, TheMacroTable) {
  // The last three rows must be rejected: one has no placeholder, one has a two-digit number, and
  // one has a placeholder without a default after one that has a default.
  Write("infos/action_macros.lua", R"(ActionMacros = {
      { Name = "OPEN", Macro = "SHOW_ITEM[%p1%],HIDE_ITEM[%p2:lock%]" },
      { Name = "TWICE", Macro = "A[%p1%] B[%p1%]" },
      { Name = "NEST", Macro = "OPEN[%p1%]" },
      { Name = "CAPS", Macro = "A[%P1%|%p1%]" },
      { Name = "DEFS", Macro = "A[%p1:x%|%p1:y%|%p2:nil%]" },
      { Name = "BAD", Macro = "no placeholders" },
      { Name = "BAD2", Macro = "A[%p10%]" },
      { Name = "BAD3", Macro = "A[%p1:d%|%p2%]" },
  })");
  // Has to stand before the first Instance() call, since that is when the table is read and the
  // parse failures are logged.
  LogCapture log;
  hom::ActionMacroData& macros = *hom::ActionMacroData::Instance();
  EXPECT_EQ(log.Count("Failed to parse macro string: "), 3u);
  using V = std::vector<std::string>;
  // The one argument fills %p1%, and %p2% falls back to its default "lock".
  EXPECT_EQ(macros.Expand("OPEN[door]", "me"), (V{"SHOW_ITEM[door]", "HIDE_ITEM[lock]"}));
  // A call that fits no definition is logged and comes back unchanged as a single entry.
  EXPECT_EQ(macros.Expand("OPEN[door,bolt]", "me"), (V{"OPEN[door,bolt]"})) << "no definition takes two";
  EXPECT_TRUE(log.Contains("Could not find matching macro for action 'OPEN' with parameters 'door,bolt' !!"));
  // $ME stands for the second parameter of Expand, here "lamp".
  EXPECT_EQ(macros.Expand("TWICE[$ME]", "lamp"), (V{"A[lamp]", "B[lamp]"}));
  EXPECT_EQ(macros.Expand("TWICE[a+b]", ""), (V{"TWICE[a+b]"})) << "a+b is two arguments";
  EXPECT_EQ(macros.Expand("NEST[x]", ""), (V{"OPEN[x]"})) << "macros do not nest";
  EXPECT_EQ(macros.Expand("CAPS[v]", ""), (V{"A[%P1%|v]"})) << "a capital placeholder stays";
  // %p1% has two defaults, x and then y, and x is used in both places. The default "nil" becomes
  // an empty field, which leaves "A[x|x|]".
  EXPECT_EQ(macros.Expand("DEFS", ""), (V{"A[x|x|]"})) << "the first default holds";
  // Commas, semicolons and blanks all split a list, and a run of them makes no empty entries.
  // Inside brackets a blank does not split, so "W[a b]" stays whole.
  EXPECT_EQ(macros.Expand("X Y,Z;  W[a b]", ""), (V{"X", "Y", "Z", "W[a b]"}));
}

// With no macros defined, a bracketed name is not treated as a failed macro call but passed
// through as it is.
TEST_F(ActionTest, AnEmptyMacroTableOnlySplitsLists) {
  Write("infos/action_macros.lua", "ActionMacros = {}");
  EXPECT_EQ(hom::ActionMacroData::Instance()->Expand("OPEN[door] b", ""),
            (std::vector<std::string>{"OPEN[door]", "b"}));
}

// ---------------------------------------------------------------- the room

TEST_F(ActionTest, DelayedListsAreSavedWithoutTheEnterListAndReadBackOnce) {
  // Declared before the store that uses its path, so the folder is removed only after the store is
  // gone.
  testing_util::TempDir folder;
  data_test::KeywordStore store(folder.Path());
  Rooms("{ Name = 'hall', File = 'rooms/hall.lua', OnEnter = 'enter_hall' }");
  Write("rooms/hall.lua", "Layers = {}");
  TestRoom room;
  ASSERT_TRUE(room.Load("hall"));
  room.Activate();
  // The last argument defers the list: it waits in the delayed actions instead of running now, so
  // it is still pending when the room is deactivated.
  room.RunActions("a", "", true);
  room.RunActions("b", "door", true);
  room.Deactivate();
  std::string saved;
  ASSERT_TRUE(store.GetStringData().GetString("delayed_actions", "hall", saved, nullptr, nullptr, 2));
  // Lists are joined with "@" and an item follows its list in braces, so list "b" run for the door
  // becomes "b{door}".
  EXPECT_EQ(saved, "a@b{door}") << "the pending OnEnter list is never saved";
  EXPECT_TRUE(room.GetDelayedActions().empty());
  room.Activate();
  ASSERT_EQ(room.GetDelayedActions().size(), 2u);
  EXPECT_EQ(room.GetDelayedActions()[1].actions, "b");
  EXPECT_EQ(room.GetDelayedActions()[1].item, "door");
  EXPECT_FALSE(room.GetDelayedActions()[1].keepDeferred);
  // Activates again without a Deactivate in between. If the saved text were still stored, the two
  // lists would be read a second time and make four.
  room.Activate();
  EXPECT_EQ(room.GetDelayedActions().size(), 2u) << "the saved text went when it was read";
}

TEST_F(ActionTest, RunActionsNowAndOnADeactivatedRoom) {
  TestRoom room;
  TestItem* lamp = AddItem(room, "lamp", 1);
  room.RunActions("RECORD_TIMED[x]", "", false);
  room.RunActions("RECORD[y]", "lamp", false);
  EXPECT_EQ(Lines("run"), (std::vector<std::string>{"run RECORD_TIMED[x]", "run RECORD[y] on lamp"}));
  EXPECT_EQ(room.GetRunningActions().size(), 1u) << "the instant one went at once";
  EXPECT_TRUE(lamp->ActionQueue.empty());
  // Stops by kind and not by list name, in either case: "record_timed" matches the action whose
  // group is "RECORD_TIMED[x]". The result is checked after a Tick.
  room.StopActions("record_timed");
  room.Tick(0.01f);
  EXPECT_TRUE(room.GetRunningActions().empty());
  room.Deactivate();
  Journal().clear();
  room.RunActions("RECORD_TIMED[z]", "", false);
  // The empty filter returns run and finish lines together, so their order is checked as well.
  EXPECT_EQ(Lines(""), (std::vector<std::string>{"run RECORD_TIMED[z]", "finish RECORD_TIMED[z]"}));
  EXPECT_TRUE(room.GetRunningActions().empty()) << "a deactivated room completes its work at once";
}

// IsBusy(true) counts only blocking actions, while IsBusy(false) also counts non-blocking ones.
// HasRunningWork(true) looks at running actions of both sorts, and with false it includes lists
// that are still delayed.
TEST_F(ActionTest, BusyWithAndWithoutBlocking) {
  TestRoom room;
  EXPECT_FALSE(room.IsBusy(false));
  room.RunActions("RECORD_QUIET[glow]", "", false);
  EXPECT_TRUE(room.IsBusy(false)) << "not persistent";
  EXPECT_FALSE(room.IsBusy(true)) << "not blocking";
  EXPECT_TRUE(room.HasRunningWork(true));
  room.RunActions("RECORD_TIMED[fade]", "", false);
  EXPECT_TRUE(room.IsBusy(true));
  EXPECT_FALSE(room.FinishAllActions()) << "neither may complete early";
  // Left pending on purpose: after both running actions are stopped it is the only work left,
  // which separates the two forms of HasRunningWork at the end.
  room.RunActions("x", "", true);
  room.StopActions("RECORD_QUIET");
  room.StopActions("RECORD_TIMED");
  room.Tick(0.0f);
  EXPECT_FALSE(room.IsBusy(false));
  EXPECT_FALSE(room.HasRunningWork(true));
  EXPECT_TRUE(room.HasRunningWork(false)) << "the delayed list counts only here";
}

TEST_F(ActionTest, PickRandomItems) {
  Write("infos/items.lua", R"(Items = { { Name = "a", Group = "gem" }, { Name = "b", Group = "gem" },
                                        { Name = "c", Group = "stone" } })");
  TestRoom room;
  for (const char* name : {"a", "b", "c"}) {
    TestItem* item = AddItem(room, name, 1);
    // Picking by group reads the item's Info, so each item needs its table row attached first.
    item->Info = hom::ItemData::Instance()->Find(name);
  }
  std::vector<hom::HOMItem*> out;
  EXPECT_EQ(room.PickRandomItems("gem", out, 3, false, 0), 2);
  EXPECT_EQ(out.size(), 2u) << "three asked, two there: both";
  out.clear();
  EXPECT_EQ(room.PickRandomItems("gem", out, 0, false, 0), 0);
  // The group text may name several groups split by ";". Here the pool is a, b and c, and two
  // different ones are drawn from it.
  EXPECT_EQ(room.PickRandomItems("gem;stone", out, 2, false, 0), 2);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NE(out[0], out[1]) << "distinct items";
  room.FindItem("a")->Visible = false;
  // With the flag true the hidden item is left out, so only b remains of the two gems. A null
  // output list is allowed when just the count is wanted.
  EXPECT_EQ(room.CollectItemsByMetaData("gem", nullptr, true, 0, false), 1);
  // The hidden item still counts here, because the last argument is false.
  EXPECT_EQ(room.CollectItemsByType("TEST", nullptr, false), 3);
  EXPECT_EQ(room.CollectItemsByInfo(hom::ItemData::Instance()->Find("c"), nullptr, false), 1);
}

// Neither popup exists in this test, so the error line is what shows which one was chosen: an
// empty image name asks for basic_popup, any other for image_popup.
TEST_F(ActionTest, ShowPopupUsesTheBasicPopupWithoutAnImage) {
  TestRoom room;
  LogCapture log;
  room.ShowPopup("t", "b", "");
  EXPECT_TRUE(log.Contains("Unable to find popup UI basic_popup", MSG_BADDATA));
  room.ShowPopup("t", "b", "pic.png");
  EXPECT_TRUE(log.Contains("Unable to find popup UI image_popup", MSG_BADDATA));
}

// ---------------------------------------------------------------- room and list actions

TEST_F(ActionTest, GoRoomAsksTheRoomAndAnEmptyNameAsksNothing) {
  Rooms("{ Name = 'garden', File = 'rooms/hall.lua' }");
  TestRoom room;
  LogCapture log;
  // An empty name is ignored without a log line; the later check that "Go_room" was not logged
  // covers this call and the valid one.
  room.RunActions("GO_ROOM[]", "", false);
  EXPECT_TRUE(room.GetRequestedRoom().empty());
  room.RunActions("GO_ROOM[ garden ]", "", false);
  EXPECT_EQ(room.GetRequestedRoom(), "garden");
  EXPECT_FALSE(log.Contains("Go_room"));
  // Made without a room, so there is nothing to ask for the change: the start returns false and
  // logs an error.
  std::vector<hom::HOMAction*> made = Create("GO_ROOM[study]", nullptr);
  ASSERT_TRUE(hom::StartHandedAction(made[0]) == false);
  EXPECT_TRUE(log.Contains("No valid room passed to Go_room study", MSG_ERROR));
}

// A room the room table does not hold is never asked for (the change would
// leave the player nowhere); the one line about it names the row's place.
TEST_F(ActionTest, GoRoomToARoomTheTableDoesNotHoldSaysWhereAndAsksNothing) {
  Rooms("{ Name = 'garden', File = 'rooms/hall.lua' }");
  Actions(R"({ Name = "go_garden", Action = "GO_ROOM", Var1 = "garden" },
             { Name = "go_nowhere", Action = "GO_ROOM", Var1 = "cellar" })");
  TestRoom room;
  TestItem* hatch = AddItem(room, "hatch", 1);
  LogCapture log;
  room.RunActions("go_nowhere", "", false);
  EXPECT_TRUE(room.GetRequestedRoom().empty());
  EXPECT_EQ(log.Count("go_nowhere Go_room to 'cellar', a room the room table does not hold "
                      "(infos/actions.lua, row 2)"),
            1u)
      << CapturedText(log);
  // An inline action run by an item has no table row to point at, so the line ends with the item's
  // name instead.
  hatch->RunActions("GO_ROOM[attic]");
  EXPECT_TRUE(room.GetRequestedRoom().empty());
  EXPECT_TRUE(log.Contains(
      "GO_ROOM[attic] Go_room to 'attic', a room the room table does not hold (run by item 'hatch')", MSG_BADDATA))
      << CapturedText(log);
  // The valid row comes last to show that the two refusals did not stop the room from taking a
  // good request.
  room.RunActions("go_garden", "", false);
  EXPECT_EQ(room.GetRequestedRoom(), "garden");
}

TEST_F(ActionTest, RoomActionIsBufferedForAClosedRoomAndDeliveredInOrderOnce) {
  Rooms("{ Name = 'Hall', File = 'rooms/hall.lua' }, { Name = 'garden', File = 'rooms/hall.lua' }");
  Write("rooms/hall.lua", "Layers = {}");
  TestRoom garden;
  ASSERT_TRUE(garden.Load("garden"));
  LogCapture log;
  // Buffers are matched without regard to case: "HALL" here reaches the room loaded as "Hall".
  garden.RunActions("ROOM_ACTION[HALL|first]", "", false);
  // The "$lamp" field goes to the item, so Var1 is still the room and Var2 the list. This room
  // holds no lamp, yet the list is delivered.
  garden.RunActions("ROOM_ACTION[$lamp|hall|second]", "", false);
  // Lacks a list to deliver, so it is logged and adds nothing, which is why the hall receives two
  // lists and not three.
  garden.RunActions("ROOM_ACTION[hall]", "", false);
  EXPECT_TRUE(log.Contains("ROOM_ACTION[hall] Room action need at Var1 and Var2 set!", MSG_BADDATA));
  TestRoom hall;
  // Loading the room is what collects its buffered lists: they move into the delayed actions in
  // the order they were sent and leave the buffer.
  ASSERT_TRUE(hall.Load("Hall"));
  ASSERT_EQ(hall.GetDelayedActions().size(), 2u);
  EXPECT_EQ(hall.GetDelayedActions()[0].actions, "first");
  EXPECT_EQ(hall.GetDelayedActions()[1].actions, "second");
  hall.Unload();
  ASSERT_TRUE(hall.Load("Hall"));
  EXPECT_TRUE(hall.GetDelayedActions().empty()) << "delivered once";
  // A room in the cache takes the list at once, deferred when Var3 says so.
  hom::HOMRoom* cached = hom::HOMRoomCache::Instance().AcquireRoom(nullptr, false);
  ASSERT_TRUE(cached->Load("Hall"));
  // Var3 is 1, so the list is deferred and can be counted in the delayed actions instead of having
  // run already.
  garden.RunActions("ROOM_ACTION[hall|later|1]", "", false);
  ASSERT_EQ(cached->GetDelayedActions().size(), 1u);
  // The cache is shared by the whole process, so the room taken from it has to be given back
  // before the test ends.
  hom::HOMRoomCache::Instance().ReleaseRoom(cached);
}

TEST_F(ActionTest, ChoosingAProfileDropsTheBuffers) {
  hom::HOMActionAnswers answers;
  // Must come before the store is made, because creating the store is what signals the chosen
  // profile and the installed answers respond by clearing the buffers. It is uninstalled below
  // while the answers object still exists.
  hom::HOMActionHooks::Install(&answers);
  hom::HOMActionBuffer::Instance().Add("study", "x", "", true);
  {
    testing_util::TempDir folder;
    data_test::KeywordStore store(folder.Path());  // a profile is chosen
  }
  hom::HOMActionHooks::Uninstall(&answers);
  EXPECT_EQ(hom::HOMActionBuffer::Instance().Find("study"), nullptr);
}

// Works out the expected pick by drawing from the same generator first, then seeding it again so
// that the action gets the same number. The action must make that draw first after the seeding, or
// the two would differ.
TEST_F(ActionTest, RandomActionPicksWithTheSeededCGenerator) {
  TestRoom room;
  LogCapture log;
  room.RunActions("RANDOM_ACTION[a]", "", false);
  EXPECT_TRUE(log.Contains("RANDOM_ACTION[a] Random action needs at least VAR1 and VAR2 to work!"));
  std::vector<std::string> picks;
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    num::CRandom::Seed(seed);
    // The 3 matches the number of choices in the list below. A remainder of 1, for example, means
    // the second choice, "RECORD[b]".
    const int32_t expected = num::CRandom::Next() % 3;
    num::CRandom::Seed(seed);
    Journal().clear();
    // Each choice is itself an inline action with brackets, so the parser has to keep the inner
    // brackets whole while it splits at "|".
    room.RunActions("RANDOM_ACTION[RECORD[a]|RECORD[b]|RECORD[c]]", "", false);
    const char* names[] = {"run RECORD[a]", "run RECORD[b]", "run RECORD[c]"};
    EXPECT_EQ(Lines("run"), (std::vector<std::string>{names[expected]})) << seed;
  }
}

TEST_F(ActionTest, StartAndCloseMinigameSayWhyNothingOpens) {
  TestRoom room;
  LogCapture log;
  room.RunActions("START_MINIGAME", "", false);
  EXPECT_TRUE(log.Contains("START_MINIGAME Minigames need at least Var1 set!"));
  // No minigame called "lock" is set up, so the start fails, but only with a comment-level line,
  // as the minigame might simply be finished. Closing an unknown one is logged as bad data.
  room.RunActions("START_MINIGAME[lock]", "", false);
  EXPECT_TRUE(log.Contains("START_MINIGAME[lock] Start minigame failed -- bad data, could have been completed or empty?",
                           MSG_COMMENT));
  room.RunActions("CLOSE_MINIGAME[lock]", "", false);
  EXPECT_TRUE(log.Contains("Could not find minigame 'lock' to close!!", MSG_BADDATA));
}

}  // namespace

}  // namespace room_test
