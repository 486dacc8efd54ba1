// The minigame holder: opening by name (the completion chain, the room,
// the special items, the kind), switching data and closing; activation and
// deactivation; the tick with its rounds, trigger and completion watch.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "dialog/checkpoint.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/progress/hom_checkpoint_manager.h"
#include "hom/root/hom_kind_check.h"
#include "minigame_holder_fixture.h"

namespace minigame_holder_test {

namespace {

using testing_util::LogCapture;

// ================================================================ opening

TEST_F(HolderTest, ACompletedMinigameOpensTheFirstOpenOneDownItsChain) {
  // Three shapes of chain: a to b to c ends in a record without NextGame, x and y point at each
  // other, and n points at a name with no record. The brackets after b and x are not part of the
  // looked-up name: with a_done set, opening a lands on b.
  Minigames(
      "{ Name = 'a', Type = 'holder_kind', CompletionKeyword = 'a_done', NextGame = 'b[gamestart|gameend]',"
      "  CompletedMessage = 'MSG_A' },"
      "{ Name = 'b', Type = 'holder_kind', CompletionKeyword = 'b_done', NextGame = 'c' },"
      "{ Name = 'c', Type = 'holder_kind', CompletionKeyword = 'c_done' },"
      "{ Name = 'x', Type = 'holder_kind', CompletionKeyword = 'x_done', NextGame = 'y', CompletedMessage = 'MSG_X' },"
      "{ Name = 'y', Type = 'holder_kind', CompletionKeyword = 'y_done', NextGame = 'x[zoomin]' },"
      "{ Name = 'n', Type = 'holder_kind', CompletionKeyword = 'n_done', NextGame = 'gone', CompletedMessage = 'MSG_N' "
      "}");
  // One opening per row: set holds the keywords stored beforehand, name is what is asked for, and
  // opened is the record that must end up in the holder, which may lie further down the chain.
  struct Case {
    const char* label;
    const char* set;
    const char* name;
    bool developer;
    bool asNext;
    const char* opened;  // "" nothing opens
    const char* message;
  } cases[] = {
      {"nothing completed", "", "a", false, false, "a", ""},
      {"a completed", "a_done", "a", false, false, "b", ""},
      {"a and b completed", "a_done, b_done", "a", false, false, "c", ""},
      {"all completed", "a_done, b_done, c_done", "a", false, false, "", "message 'MSG_A' in study for 4 s, -1"},
      {"all completed, as a next game", "a_done, b_done, c_done", "a", false, true, "", ""},
      {"a developer opens it anyway", "a_done, b_done, c_done", "a", true, false, "a", ""},
      {"x to y and back", "x_done, y_done", "x", false, false, "", "message 'MSG_X' in study for 4 s, -1"},
      {"a name missing from the data", "n_done", "n", false, false, "", "message 'MSG_N' in study for 4 s, -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The rows share one store, so every keyword goes back to 0 first. Otherwise c_done from one
    // row would still count as completed in the next.
    store_->Set("a_done[0], b_done[0], c_done[0], x_done[0], y_done[0], n_done[0]");
    if (*c.set) store_->Set(c.set);
    LogCapture log;
    auto holder = Holder();
    holder->developerOpen = c.developer;
    // Any previous record marks the opening as a follow-up to another minigame. The refusal is
    // then silent: the row above has the same keywords and expects MSG_A, this one expects no
    // message.
    if (c.asNext) holder->previousData = Record("c");
    // Empties the recorded lines, so the messages read below come from this opening alone.
    Take();
    // With a_done and b_done set, a is completed and leads to b, b is completed and leads to c,
    // and c is open, so the call returns true with c as the data. When the whole chain is
    // completed it returns false and creates no minigame.
    const bool opened = holder->OpenMinigame(c.name);
    EXPECT_EQ(opened, *c.opened != 0);
    if (opened) {
      ASSERT_NE(holder->GetData(), nullptr);
      EXPECT_EQ(holder->GetData()->name, c.opened);
      EXPECT_EQ(holder->GetMinigame()->GetName(), c.opened);
    } else {
      // The log names the minigame that was asked for, not the one where the walk stopped.
      EXPECT_TRUE(log.Contains(std::string("Not opening minigame ") + c.name + " because it was already completed.",
                               MSG_COMMENT));
      EXPECT_EQ(holder->GetMinigame(), nullptr);
    }
    const std::vector<std::string> messages = Lines("message");
    if (*c.message) EXPECT_EQ(messages, std::vector<std::string>{c.message});
    else EXPECT_TRUE(messages.empty());
    // Both x and y are completed here, so following NextGame alone would circle without end. The
    // walk has to notice that it is back at x, report the data and count the chain as completed.
    if (std::string(c.name) == "x") {
      EXPECT_TRUE(log.Contains("the NextGame chain comes back to x", MSG_BADDATA));
    }
  }
}

TEST_F(HolderTest, WhatKeepsAMinigameFromOpening) {
  Minigames(
      "{ Name = 'm', Type = 'holder_kind' }, { Name = 'lost', Type = 'holder_kind', Room = 'nowhere' },"
      "{ Name = 'odd', Type = 'no_such_kind' }");
  // This holder has to outlive the loop: it is what makes the second row find m already open.
  auto open = Holder();
  ASSERT_TRUE(open->OpenMinigame("m"));
  struct Case {
    const char* name;
    const char* line;
    int level;
  } cases[] = {
      {"ghost", "Could not find minigame data ghost !!!", MSG_BADDATA},
      {"m", "Minigame m is already open!!!", MSG_WARNING},
      {"lost", "Could not load room for minigame lost !!!", MSG_BADDATA},
      {"odd", "Could not create minigame type no_such_kind !!!", MSG_BADDATA},
  };
  for (const Case& c : cases) {
    LogCapture log;
    auto holder = Holder();
    EXPECT_FALSE(holder->OpenMinigame(c.name)) << c.name;
    EXPECT_TRUE(log.Contains(c.line, c.level)) << c.name;
    EXPECT_EQ(holder->GetMinigame(), nullptr);
  }
  // An empty name is refused as well; only the result is checked, not a log line.
  EXPECT_FALSE(Holder()->OpenMinigame(""));
  // One reference is the fixture's, the other belongs to the holder of m. The record odd names no
  // Room and so falls back on the parent room; a failed opening that kept its reference would make
  // this 3.
  EXPECT_EQ(Refs(parent_), 2) << "only the open minigame holds the parent room";
}

// A UI kind nobody registered leaves the minigame without its panel: the
// record and the kind are named when it opens and in the start's check.
TEST_F(HolderTest, AMistypedUIKindIsNamedWithItsRecord) {
  Minigames(
      "{ Name = 'typo', Type = 'holder_kind', UIType = 'ui_genric[x]' },"
      " { Name = 'plain', Type = 'holder_kind' }");
  // The kind is quoted whole, brackets included, and the same sentence is expected from both the
  // opening and the record check.
  const std::string said = "UIType 'ui_genric[x]' is no minigame UI kind; the minigame runs without its panel";
  {
    LogCapture log;
    auto holder = Holder();
    // A bad UI kind is reported but does not refuse the opening; GetUI() stays null, so code using
    // the panel must allow for that.
    ASSERT_TRUE(holder->OpenMinigame("typo"));
    EXPECT_EQ(holder->GetUI(), nullptr);
    EXPECT_TRUE(log.Contains("Minigame 'typo'", MSG_BADDATA));
    EXPECT_TRUE(log.Contains(said, MSG_BADDATA));
  }
  {
    LogCapture log;
    auto holder = Holder();
    ASSERT_TRUE(holder->OpenMinigame("plain"));
    EXPECT_FALSE(log.Contains("UIType", MSG_BADDATA)) << "no kind asked for is no mistake";
  }
  // A fresh capture, as the ones above ended with their blocks: the line found below must come
  // from the record check and not from an opening.
  LogCapture log;
  // The result counts the faulty records: typo is one, and plain with no UIType adds nothing.
  EXPECT_EQ(hom::CheckRecordKinds(), 1);
  EXPECT_TRUE(log.Contains("'typo': " + said, MSG_BADDATA));
}

TEST_F(HolderTest, TheDataCheckOpensEachMinigameInAHolderOfItsOwnAndLetsItGo) {
  Minigames("{ Name = 'm', Type = 'holder_kind', Room = 'desk' }");
  hom::HOMMinigameBase::ValidateAll("m", parent_);
  // The check goes through a whole life in this order: validate, start, save, stop, destroy.
  // Take() also empties the record, so the look for a second validation further down cannot match
  // this one.
  ExpectInOrder(Take(), {"kind validated", "kind start", "save state m", "kind stop", "kind gone"});
  EXPECT_EQ(hom::MinigameRegistry::Instance().GetTop(), nullptr);
  EXPECT_EQ(hom::HOMRoomCache::Instance().GetEntries().size(), 1u) << "only the parent room is left";
  // A name without a record validates nothing.
  hom::HOMMinigameBase::ValidateAll("ghost", parent_);
  EXPECT_FALSE(Has(Take(), "kind validated"));
}

TEST_F(HolderTest, AMinigameWithoutARoomHoldsTheParentRoomUntilItCloses) {
  Minigames("{ Name = 'here', Type = 'holder_kind' }, { Name = 'there', Type = 'holder_kind', Room = 'desk' }");
  auto holder = Holder();
  ASSERT_TRUE(holder->OpenMinigame("here"));
  EXPECT_EQ(holder->GetRoom(), parent_);
  // The fixture's own reference plus the holder's; Close() gives the second one back and clears
  // both the room and the minigame.
  EXPECT_EQ(Refs(parent_), 2);
  holder->Close();
  EXPECT_EQ(Refs(parent_), 1);
  EXPECT_EQ(holder->GetRoom(), nullptr);
  EXPECT_EQ(holder->GetMinigame(), nullptr);

  auto own = Holder();
  ASSERT_TRUE(own->OpenMinigame("there"));
  hom::HOMRoom* desk = own->GetRoom();
  ASSERT_NE(desk, parent_);
  EXPECT_EQ(desk->GetName(), "desk");
  EXPECT_EQ(desk->GetLinkedRoomBelow(), parent_) << "the minigame room knows its parent";
  // Being linked below desk adds no reference to the parent, so the count stays at the fixture's 1
  // while desk is held by its holder alone.
  EXPECT_EQ(Refs(parent_), 1);
  EXPECT_EQ(Refs(desk), 1);
  // Destroying the holder without Close() must release as much as closing does. After this, desk
  // serves only as a value to look up in the cache and must not be dereferenced.
  own.reset();
  EXPECT_FALSE(hom::HOMRoomCache::Instance().Contains(desk));
  // The link has to be cleared from the parent's side too, or the parent would go on pointing at a
  // room that has left the cache.
  EXPECT_EQ(parent_->GetLinkedRoomAbove(), nullptr);
}

TEST_F(HolderTest, ResetItemsAreSplitOnBarsAndSemicolonsWithParametersOnTheFirst) {
  // Four names go in and three records come out: ghost is not found, so it is logged and dropped
  // while the others stay in their written order.
  Minigames(
      "{ Name = 'r', Type = 'holder_kind', Room = 'desk', ResetItem = \"knob_a[speed[2]]|knob_b;knob_c, ghost\" }");
  // The settings in next are taken up by the kind an opening creates, so they have to be set
  // before OpenMinigame.
  HolderKind::next.resetEnabled = true;
  LogCapture log;
  auto holder = Holder();
  ASSERT_TRUE(holder->OpenMinigame("r"));
  ASSERT_EQ(holder->resetItems.size(), 3u);
  const char* names[] = {"knob_a", "knob_b", "knob_c"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(holder->resetItems[i]->item->Name, names[i]);
    EXPECT_FALSE(holder->resetItems[i]->item->Active) << "a reset item waits for the activation";
  }
  // The nested brackets belong to knob_a alone: speed[2] is read as the integer 2, and knob_b gets
  // an empty parameter list.
  EXPECT_EQ(holder->resetItems[0]->params.GetInt("speed", 0), 2);
  EXPECT_EQ(holder->resetItems[1]->params.Count(), 0);
  EXPECT_TRUE(log.Contains("Reset item doesn't have gamedata entry.", MSG_BADDATA));
  holder->Activate();
  for (const auto& record : holder->resetItems) EXPECT_TRUE(record->item->Active);
  // Being in the room is not enough: quill is an item of desk too, but the record does not list
  // it.
  EXPECT_TRUE(holder->IsResetItem(holder->GetRoom()->FindItem("knob_b")));
  EXPECT_FALSE(holder->IsResetItem(holder->GetRoom()->FindItem("quill")));

  HolderKind::next.resetEnabled = false;
  auto plain = Holder();
  // The first holder has r open, and a minigame that is open cannot be opened a second time, so it
  // must go before plain tries.
  holder.reset();
  ASSERT_TRUE(plain->OpenMinigame("r"));
  EXPECT_TRUE(plain->resetItems.empty()) << "a kind without reset has no reset items";
}

TEST_F(HolderTest, ChangingDataToTheSameNameReopensAndToAnotherKeepsTheRoomAndItsItems) {
  // a and b share desk while c lies in bench, which separates a change that keeps the room from
  // one that loads another. b leaves out TriggerItem and ExitCursor to show what carries over from
  // a.
  Minigames(
      "{ Name = 'a', Type = 'holder_kind', Room = 'desk', TriggerItem = 'lever', ExitCursor = 'left' },"
      "{ Name = 'b', Type = 'holder_kind', Room = 'desk', ForceCursor = 'hand' },"
      "{ Name = 'c', Type = 'holder_kind', Room = 'bench' }");
  auto holder = Holder();
  ASSERT_TRUE(holder->OpenMinigame("a"));
  hom::HOMRoom* desk = holder->GetRoom();
  hom::HOMItem* lever = holder->triggerItem;
  ASSERT_NE(lever, nullptr);
  hom::HOMMinigameBase* first = holder->GetMinigame();
  Take();

  ASSERT_TRUE(holder->ChangeData("b", false));
  EXPECT_EQ(holder->GetData(), Record("b"));
  EXPECT_EQ(holder->GetRoom(), desk);
  EXPECT_EQ(holder->triggerItem, lever) << "the special items are not searched again";
  // The minigame itself is replaced even though the room stays. first is only compared as an
  // address here, since its object is already gone.
  EXPECT_NE(holder->GetMinigame(), first);
  EXPECT_EQ(holder->GetMinigame()->GetName(), "b");
  EXPECT_EQ(holder->exitCursor, "left") << "an empty cursor keeps the old one";
  EXPECT_EQ(holder->forceCursor, "hand");
  EXPECT_TRUE(Has(Take(), "kind gone"));

  // Set by hand, so that the check below can show that reopening clears it. Left true, it would
  // carry the end of the previous run into the new one.
  holder->endHandled = true;
  ASSERT_TRUE(holder->ChangeData("b", false));
  EXPECT_TRUE(Has(Take(), "kind gone")) << "the same name closes and opens again";
  EXPECT_FALSE(holder->endHandled);
  EXPECT_TRUE(hom::MinigameRegistry::Instance().IsOpen(Record("b")));
  EXPECT_EQ(holder->GetRoom()->GetName(), "desk");

  // With true as the second argument the holder is active once the change is done.
  ASSERT_TRUE(holder->ChangeData("c", true));
  EXPECT_EQ(holder->GetRoom()->GetName(), "bench") << "another room loads";
  EXPECT_TRUE(holder->IsActive());

  LogCapture log;
  hom::HOMMinigameBase* current = holder->GetMinigame();
  // The unknown name is refused before anything is torn down, so the running minigame is still the
  // same object.
  EXPECT_FALSE(holder->ChangeData("ghost", false));
  EXPECT_TRUE(log.Contains("Warning!!! Could not change to data ghost because it doesn't exist!!!", MSG_WARNING));
  EXPECT_EQ(holder->GetMinigame(), current);
}

TEST_F(HolderTest, ASpecialItemThatGoesIsForgotten) {
  // The status item carries its pictures as parameters: win for a won minigame, default otherwise.
  // The record bad names the item without them.
  Minigames(
      "{ Name = 's', Type = 'holder_kind', Room = 'desk', StatusItem = \"lamp[win['lamp_on'], default['lamp_off']]\","
      "  ExitItem = 'door', TriggerItem = 'lever' },"
      "{ Name = 'bad', Type = 'holder_kind', Room = 'bench', StatusItem = 'lamp' }");
  auto holder = Opened("s");
  ASSERT_NE(holder->statusItem, nullptr);
  EXPECT_EQ(holder->statusItem->Image, "lamp_off") << "the default picture";
  // The picture follows the kind's won state, but only when UpdateStatusItem is called.
  Kind(*holder)->won = true;
  holder->UpdateStatusItem(true);
  EXPECT_EQ(holder->statusItem->Image, "lamp_on");

  hom::HOMRoom* desk = holder->GetRoom();
  // The room owns its items and the holder keeps plain pointers to them, so a removal has to reach
  // the holder and null the matching pointer. The trigger item, which was not removed, keeps its
  // pointer.
  desk->GetItems().Remove(holder->statusItem, true);
  EXPECT_EQ(holder->statusItem, nullptr);
  holder->UpdateStatusItem(true);  // nothing to update
  desk->GetItems().Remove(holder->exitItem, true);
  EXPECT_EQ(holder->exitItem, nullptr);
  EXPECT_NE(holder->triggerItem, nullptr);

  LogCapture log;
  auto bad = Holder();
  // A status item without pictures is logged and left null, yet the minigame still opens.
  ASSERT_TRUE(bad->OpenMinigame("bad"));
  EXPECT_EQ(bad->statusItem, nullptr);
  EXPECT_TRUE(log.Contains("Status item 'lamp' does not have any valid parameters!!", MSG_BADDATA));
}

// ================================================================ activation

TEST_F(HolderTest, AnItemLockedOnTheCursorIsKeptOrTakenInItsPlace) {
  Minigames("{ Name = 'l', Type = 'holder_kind', Room = 'desk', LockMouseItem = 'key' }");
  hom::HOMInventory& inventory = *hom::HOMInventory::Instance();
  inventory.AddItem("key", true, 1);
  inventory.AddItem("coin", true, 1);
  hom::HOMDragItem& held = *hom::HOMDragItem::Instance();
  // The three states the cursor can be in at the start: already holding the wanted item, holding
  // another one, or empty. All of them must end with key.
  struct Case {
    const char* holding;
  } cases[] = {{"key"}, {"coin"}, {""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holding);
    // The drag item is shared by every pass, so the cursor is emptied before the row's own item is
    // picked up.
    held.Release(true, false);
    if (*c.holding) held.PickUp(inventory.FindEntry(c.holding)->item);
    auto holder = Opened("l");
    ASSERT_NE(held.GetHeld(), nullptr);
    EXPECT_EQ(held.GetHeld()->name, "key");
    // Put back (a click on its slot, on the room) while the minigame runs,
    // it stays on the cursor.
    held.Release(true, true);
    held.Tick(0.1f);
    ASSERT_NE(held.GetHeld(), nullptr) << "the minigame's item is locked on the cursor";
    EXPECT_EQ(held.GetHeld()->name, "key");
    holder->Deactivate();
    EXPECT_EQ(held.GetHeld(), nullptr) << "the locked item is put down as the minigame goes";
  }
  // A holder that goes while still active (its overlay deleted unclosed)
  // leaves the item free to be put back.
  {
    // The block ends without Deactivate(), so the destructor alone has to undo the lock. The drag
    // item outlives the holder and would otherwise stay locked.
    auto holder = Opened("l");
    ASSERT_TRUE(held.locked);
  }
  EXPECT_FALSE(held.locked);
  held.Release(true, false);
  EXPECT_EQ(held.GetHeld(), nullptr);
}

TEST_F(HolderTest, StartActionsRunOnTheFirstRunningTickAndCloseActionsOnTheParent) {
  Minigames(
      "{ Name = 'm', Type = 'holder_kind', Room = 'desk', OnStart = 'NAMED[started]', OnClose = 'NAMED[closed]',"
      "  ClearTooltip = 7 }");
  // Each checkpoint has a group of its own and waits for one event of m, written as the event name
  // with the minigame in brackets.
  Write("infos/checkpoints.lua",
        "Checkpoints = { { Name = 's', Group = 'one', Events = 'minigame_start[m]', Actions = 'NAMED[reached start]' },"
        " { Name = 'e', Group = 'two', Events = 'minigame_end[m]', Actions = 'NAMED[reached end]' } }");
  // Order matters: the file is written first, then the loaded data is dropped, and only then is
  // the manager started again, so that it works from this test's checkpoints.
  checkpoint::CheckpointData::Destroy();
  // A manager an earlier test of the same process left running starts over.
  hom::HOMCheckpointManager::Instance().Shutdown();
  hom::HOMCheckpointManager::Instance().Init();
  hom::HOMCheckpointManager::Instance().RefreshFromProfile();
  auto holder = Holder();
  // Opening and activation are kept apart so that the lines of the opening can be dropped and
  // those below belong to Activate().
  ASSERT_TRUE(holder->OpenMinigame("m"));
  Take();
  holder->Activate();
  std::vector<std::string> lines = Take();
  EXPECT_TRUE(Has(lines, "kind start"));
  EXPECT_TRUE(Has(lines, "reached start desk")) << "minigame_start reached its checkpoint in the minigame room";
  // Activation starts the kind and raises minigame_start, but OnStart is still waiting for a tick
  // in which time passes.
  EXPECT_FALSE(Has(lines, "started desk"));
  holder->Tick(0.0f);
  EXPECT_FALSE(Has(Take(), "started desk")) << "a paused tick does not start the minigame";
  holder->Tick(0.1f);
  EXPECT_TRUE(Has(Take(), "started desk"));
  holder->Tick(0.1f);
  EXPECT_FALSE(Has(Take(), "started desk")) << "once";

  holder->Deactivate();
  lines = Take();
  EXPECT_TRUE(Has(lines, "save state m"));
  EXPECT_TRUE(Has(lines, "kind stop"));
  EXPECT_TRUE(Has(lines, "closed study")) << "OnClose runs on the parent room";
  // ClearTooltip = 7 shows up as the last number of an empty message, sent to the minigame's room
  // and not to the parent.
  EXPECT_TRUE(Has(lines, "message '' in desk for 4 s, 7"));
  EXPECT_TRUE(holder->endHandled);
  EXPECT_FALSE(holder->IsActive());
  // The manager is a single shared instance, so it is stopped here to keep these checkpoints out
  // of later tests.
  hom::HOMCheckpointManager::Instance().Shutdown();
}

TEST_F(HolderTest, ARoomChangeInsideTheMinigameClosesItAndGoesToTheParent) {
  Minigames("{ Name = 'm', Type = 'holder_kind', Room = 'desk' }");
  auto holder = Opened("m");
  // A room the room table holds: a change to any other is refused.
  holder->GetRoom()->RunActions("GO_ROOM[bench]", "", false);
  // The tick finds the room change requested on desk and turns it into a request to close; the
  // change itself waits for the deactivation.
  holder->Tick(0.1f);
  EXPECT_TRUE(holder->IsCloseRequested());
  EXPECT_TRUE(holder->GetMinigame()->closing);
  holder->Deactivate();
  EXPECT_EQ(parent_->GetRequestedRoom(), "bench");
  // The request is moved rather than copied: the parent now holds bench and the minigame's room
  // has none left to act on.
  EXPECT_TRUE(holder->GetRoom()->GetRequestedRoom().empty());
}

// ================================================================ the tick

TEST_F(HolderTest, APausedTickTicksOnlyTheRoomTheUIAndThePause) {
  Minigames("{ Name = 'm', Type = 'holder_kind', Room = 'desk' }");
  auto holder = Opened("m");
  holder->Tick(0.0f);
  const std::vector<std::string> lines = Take();
  // The room's items are still ticked during a pause, with a time step of 0.
  EXPECT_TRUE(Has(lines, "tick quill 0"));
  EXPECT_TRUE(Has(lines, "kind paused"));
  EXPECT_FALSE(Has(lines, "kind tick"));
  holder->Tick(0.1f);
  EXPECT_TRUE(Has(Take(), "kind tick"));
}

TEST_F(HolderTest, ThreeRoundsShowTheirBackgroundItemsThenTheMinigameEnds) {
  Minigames("{ Name = 'r3', Type = 'holder_kind', Room = 'desk', Rounds = 3, BGItems = 'bg' }");
  // Both item actions are redefined to record their name, so hiding or showing an item leaves a
  // line such as 'hide bg_001_001'.
  Actions(
      "{ Name = 'hide_item', Action = 'NAMED', Var1 = 'hide' }, { Name = 'show_item', Action = 'NAMED', Var1 = 'show' "
      "}");
  std::vector<std::string> events;
  hom::MinigameRegistry::Instance().RoundAdvanced.Subscribe(
      &events, [](hom::HOMMinigameBase* m, void* owner, intptr_t) {
        static_cast<std::vector<std::string>*>(owner)->push_back("round of " + m->GetName());
      });
  auto holder = Opened("r3");
  // Three rounds with two items each, named bg, then the round counted from 001, then the item
  // within it.
  ASSERT_EQ(holder->roundItems.size(), 6u);
  hom::HOMRoom* desk = holder->GetRoom();
  EXPECT_TRUE(desk->FindItem("bg_001_002")->IsVisible());
  EXPECT_FALSE(desk->FindItem("bg_002_001")->IsVisible());
  EXPECT_FALSE(desk->FindItem("bg_003_001")->IsVisible());

  Kind(*holder)->answers.finished = true;
  holder->Tick(0.1f);
  std::vector<std::string> lines = Take();
  EXPECT_TRUE(Has(lines, "start round 1"));
  for (const char* line : {"hide bg_001_001", "hide bg_001_002", "show bg_002_001", "show bg_002_002"})
    EXPECT_TRUE(Has(lines, line)) << line;
  EXPECT_FALSE(Has(lines, "show bg_003_001"));
  // roundIndex counts from 0 while the item names count from 1: index 1 is the second round and
  // shows the bg_002 items.
  EXPECT_EQ(holder->roundIndex, 1);
  EXPECT_EQ(events, std::vector<std::string>{"round of r3"});
  EXPECT_FALSE(holder->IsCloseRequested());

  Kind(*holder)->answers.finished = true;
  holder->Tick(0.1f);
  EXPECT_TRUE(Has(Take(), "start round 2"));
  Kind(*holder)->answers.finished = true;
  holder->Tick(0.1f);
  lines = Take();
  EXPECT_FALSE(Has(lines, "start round 3"));
  EXPECT_TRUE(Has(lines, "save state r3")) << "the third round ends the minigame";
  EXPECT_TRUE(holder->IsCloseRequested());
  // Three finished rounds raise only two events, because the last one ends the minigame instead of
  // advancing it.
  EXPECT_EQ(events.size(), 2u);
  // The subscription is keyed by the address of events, a local of this test, so it must end
  // before that vector does.
  hom::MinigameRegistry::Instance().RoundAdvanced.Unsubscribe(&events);
}

TEST_F(HolderTest, AForcedMinigameJumpsToItsLastRoundAndEnds) {
  Minigames("{ Name = 'r3', Type = 'holder_kind', Room = 'desk', Rounds = 3, OnSkipGame = 'NAMED[skipped]' }");
  auto holder = Opened("r3");
  Kind(*holder)->ForceComplete();
  holder->Tick(0.1f);
  const std::vector<std::string> lines = Take();
  // The index goes straight to Rounds, one past the last valid index of 2, and no round in between
  // is started.
  EXPECT_EQ(holder->roundIndex, 3);
  EXPECT_FALSE(Has(lines, "start round 1"));
  EXPECT_TRUE(Has(lines, "skipped study"));
  EXPECT_TRUE(holder->IsCloseRequested());
}

TEST_F(HolderTest, TheFinishCheckWaitsForTheTriggerAndARefusedTriggerFailsOnce) {
  Minigames("{ Name = 't', Type = 'holder_kind', Room = 'desk', TriggerItem = 'lever' }");
  auto holder = Opened("t");
  ASSERT_NE(holder->triggerItem, nullptr);
  EXPECT_TRUE(holder->triggerItem->Active);
  // The kind already says it is finished, but with a trigger item in the data that answer counts
  // only after a click.
  Kind(*holder)->answers.finished = true;
  holder->Tick(0.1f);
  EXPECT_FALSE(holder->IsCloseRequested()) << "the trigger was not clicked";

  Kind(*holder)->answers.finished = false;
  holder->OnClick(At(*holder, "lever"), false);
  EXPECT_TRUE(holder->triggerClicked);
  Take();
  // The first tick uses up the click and reports the failure; the second has no click to judge, so
  // one line is expected, not two.
  holder->Tick(0.1f);
  holder->Tick(0.1f);
  EXPECT_EQ(Lines("trigger failed"), std::vector<std::string>{"trigger failed lever"});
  EXPECT_FALSE(holder->triggerClicked);

  // The refused click was spent, so a new one is needed before the finished answer can end the
  // minigame.
  holder->OnClick(At(*holder, "lever"), false);
  Kind(*holder)->answers.finished = true;
  holder->Tick(0.1f);
  EXPECT_TRUE(holder->IsCloseRequested());
}

TEST_F(HolderTest, TheCompletionWatchEndsAMinigameCompletedFromOutside) {
  Minigames(
      "{ Name = 'w', Type = 'holder_kind', Room = 'desk', CompletionKeyword = 'w_done', OnComplete = 'NAMED[done]' }");
  auto holder = Opened("w");
  holder->Tick(0.1f);
  EXPECT_FALSE(holder->IsCloseRequested());
  // The kind's own answer stays unfinished throughout; the keyword alone, set from outside, makes
  // the next tick end the minigame.
  store_->Set("w_done");
  holder->Tick(0.1f);
  EXPECT_TRUE(holder->IsCloseRequested());
  EXPECT_TRUE(Has(Take(), "done study")) << "ended as finished, its end actions run";

  // A developer's minigame keeps running.
  store_->Set("w_done[0]");
  // w must no longer be open when the developer's holder asks for it, and its keyword is back at 0
  // so that the minigame starts uncompleted.
  holder.reset();
  auto dev = Holder();
  dev->developerOpen = true;
  ASSERT_TRUE(dev->OpenMinigame("w"));
  dev->Activate();
  store_->Set("w_done");
  dev->Tick(0.1f);
  EXPECT_FALSE(dev->IsCloseRequested());
}

TEST_F(HolderTest, AClosingMinigameBelowTheTopStillAsksToClose) {
  Minigames("{ Name = 'low', Type = 'holder_kind', Room = 'desk' }, { Name = 'top', Type = 'holder_kind' }");
  // The order of opening decides which one is on top: low comes first, so top lies above it.
  auto low = Opened("low");
  auto top = Opened("top");
  Kind(*low)->answers.finished = true;
  low->Tick(0.1f);
  EXPECT_FALSE(low->IsCloseRequested()) << "only the top minigame checks its finish";
  // The closing flag is honoured at any depth, unlike the finished answer, which was already true
  // in the tick before and changed nothing.
  Kind(*low)->closing = true;
  low->Tick(0.1f);
  EXPECT_TRUE(low->IsCloseRequested());
}

}  // namespace

}  // namespace minigame_holder_test
