// The room's input: the click road with its vetoes, touch rings, the held
// inventory item, inventory clicks, found messages, combinations between
// room items and with the held item, the interaction queue, hover with
// tooltips, and the actions that change the inventory, the held item, the
// keywords and the journal.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/input_mouse.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "data_fixture.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/combination_data.h"
#include "hom/data/item_data.h"
#include "hom/play/item/hom_combination.h"
#include "hom/play/item/hom_interaction_queue.h"
#include "hom/play/item/hom_item_answers.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room_calls.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_inventory.h"
#include "hom/play/hom_progress_services.h"
#include "hom/progress/hom_progress_answers.h"
#include "hom/root/hom_root_rooms.h"
#include "room_fixture.h"
#include "ui/ui_widget.h"

namespace room_test {

namespace {

using testing_util::LogCapture;

// The switches the tests turn.
class InputPolicy : public data_test::Policy {
 public:
  // As the values start out, there is no touch, an empty click sends the held item back, and a
  // held item cannot be used on another inventory item. The tolerance has an effect only once
  // touch is on.
  bool IsTouchInput() override { return touch; }
  float GetHitTolerance() override { return tolerance; }
  bool DropsHeldItemOnEmptyClick() override { return emptyClick; }
  bool CanUseItemOn(int32_t kind) override { return kind == 0 || (kind == 2 && inventoryCombos); }
  bool ShowsItemTooltip() override { return true; }
  bool touch = false;
  float tolerance = 20.0f;
  bool emptyClick = true;
  bool inventoryCombos = false;
};

// A room that writes down its messages.
class MessageRoom : public TestRoom {
 public:
  // Messages are kept in a list instead of the journal and not passed to the base class. The
  // number is dropped; the tests compare the key and the seconds.
  void ShowMessage(const std::string& key, float seconds, int32_t) override {
    messages.emplace_back(key, seconds);
  }
  std::vector<std::pair<std::string, float>> messages;
  // Gives an empty string when nothing was shown, so comparing with "" checks that there was no
  // message.
  std::string Last() const { return messages.empty() ? std::string() : messages.back().first; }
};

// An item that defers its clicks until told it is ready.
class WaitingItem : public TestItem {
 public:
  using TestItem::TestItem;
  // The three answers steer the interaction queue: an interactive item that can queue but is not
  // ready has its click stored. A click that does arrive is written as "click " and the name,
  // apart from the "event click" line the registry event writes.
  bool IsInteractive() override { return interactive; }
  bool CanQueueInteraction() override { return true; }
  bool IsInteractionReady() override { return ready; }
  void Click(const math::Vec2&) override { Journal().push_back("click " + Name); }
  bool interactive = true;
  bool ready = false;
};

// An item whose tick runs its action queue.
class TickingItem : public TestItem {
 public:
  using TestItem::TestItem;
  // Calls HOMItem's Tick directly, past TestItem. Tests use this type where a queued action or a
  // change of state has to be carried out by ticking the item.
  void Tick(float dt) override { HOMItem::Tick(dt); }
};

// What a record leaves out matters as much as what it has. The key, oil, coin, lamp and stove have
// no CombineFailed, so a failed use can fall through to the other item's text or the room's
// default, and the oil has no ShowFindMessage, so finding it stays silent.
constexpr const char* kInputRoomItems = R"(Items = {
  { Name = "key", Description = "ITEM_KEY", IsInventory = true, IsVisible = true, IsActive = true,
    ShowFindMessage = true, OnPickup = "ADD_INVENTORY_INSTANT[key] HIDE_ITEM[$key|0.3]" },
  { Name = "oil", IsInventory = true, ReuseQuantity = 3 },
  { Name = "rag", IsInventory = true, CombineFailed = "RAG_FAILED" },
  { Name = "bead", IsInventory = true, MaxQuantity = 3, ShowFindMessage = true },
  { Name = "box", IsInventory = true, ContainerSize = 2 },
  { Name = "coin", IsInventory = true },
  { Name = "note", IsInventory = true, IsVisible = true, IsActive = true, OnPickup = "ADD_INVENTORY_INSTANT[note]" },
  { Name = "door", Description = "ITEM_DOOR", IsVisible = true, IsActive = true, CombineFailed = "DOOR_FAILED",
    Cursor = "peek" },
  { Name = "lamp", IsVisible = true, IsActive = true, Cursor = "peek" },
  { Name = "stove", IsVisible = true, IsActive = true, CombinationClickThru = true },
  { Name = "vase", IsVisible = true, IsActive = true, CombineFailed = "VASE_FAILED" },
})";

// The pairs cover the ways a use can end: used up, one-way, waiting for a keyword, wrong with a
// text, wrong in silence, and a prerequisite, "never", that no test here sets. Rows in the
// combination matrix rely on these exact records, so a change here has to be traced through it.
constexpr const char* kCombinations = R"(Combinations = {
  { ItemA = "key", ItemB = "door", DeleteA = true, Action = "SET_KEYWORD[door_unlocked]", Cursor = "turn" },
  { ItemA = "oil", ItemB = "lamp", DeleteA = true, OneWay = true },
  { ItemA = "rag", ItemB = "lamp", Prerequisite = "lamp_cold", RequisiteString = "TOO_HOT", Cursor = "wipe" },
  { ItemA = "rag", ItemB = "door", IsWrong = true, RequisiteString = "NOT_THE_RAG" },
  { ItemA = "coin", ItemB = "door", IsWrong = true, DisableFailMsg = true },
  { ItemA = "coin", ItemB = "vase", Prerequisite = "never" },
})";

class RoomInputTest : public RoomTest {
 protected:
  // The mouse is reset before a test starts, because it is shared and would otherwise bring along
  // the position an earlier test left. The two subscriptions use the fixture itself as their key,
  // which TearDown needs to remove them.
  void SetUp() override {
    RoomTest::SetUp();
    store_ = std::make_unique<data_test::KeywordStore>(folder_.Path());
    hom::HOMProgressServices::Install(&progress_);
    hom::HOMProgressHooks::Install(&progressHooks_);
    Write("infos/items.lua", kInputRoomItems);
    Write("infos/combinations.lua", kCombinations);
    input::Mouse::Instance().ResetState();
    hom::HOMItemRegistry::Instance().GetEvent(hom::HOMItemRegistry::kClicked).Subscribe(this, &OnClicked);
    hom::HOMItemRegistry::Instance().GetEvent(hom::HOMItemRegistry::kAltClicked).Subscribe(this, &OnAltClicked);
  }
  // The registry, queue, held item, inventory and interaction manager are shared instances that
  // outlast a test. The subscriptions go first, since the registry holds this fixture's address,
  // and the held item goes before the inventory it came from.
  void TearDown() override {
    hom::HOMItemRegistry::Instance().GetEvent(hom::HOMItemRegistry::kClicked).Unsubscribe(this);
    hom::HOMItemRegistry::Instance().GetEvent(hom::HOMItemRegistry::kAltClicked).Unsubscribe(this);
    hom::HOMInteractionQueue::Instance().Clear();
    hom::HOMDragItem::Destroy();
    hom::HOMInventory::ResetDefault();
    hom::HOMProgressHooks::Uninstall(&progressHooks_);
    hom::HOMProgressServices::Uninstall(&progress_);
    // Frees locks a test leaves behind; the hover test, for one, pushes its cursor lock and does
    // not pop it.
    HOMInteractionManager::Instance().ResetLocks();
    input::Mouse::Instance().ResetState();
    // The slots counted on a case's own panel are not the next panel's.
    hom::HOMInventory::ForgetSlotCount();
    store_.reset();
    RoomTest::TearDown();
  }
  // The registry calls this for a click that got past the vetoes, so an "event click" line shows
  // that the click was let through, whether or not the item's own Click did anything.
  static void OnClicked(hom::HOMItem* item, void*, intptr_t) { Journal().push_back("event click " + item->Name); }
  static void OnAltClicked(hom::HOMItem* item, void*, intptr_t) { Journal().push_back("event alt " + item->Name); }

  // A room item with its design record.
  TestItem* Item(hom::HOMRoom& room, const std::string& name, math::Vec2 pos, math::Vec2 size = {0.1f, 0.1f},
                 int32_t layer = 10) {
    // The position is the upper left corner. With the default size an item at (0.4, 0.4) reaches
    // to (0.5, 0.5), so the clicks at (0.45, 0.45) used in the tests below land in its middle.
    TestItem* item = AddItem(room, name, layer, pos, size);
    item->Info = hom::ItemData::Instance()->Find(name);
    return item;
  }
  hom::HOMInventory& Inventory() { return *hom::HOMInventory::Instance(); }
  hom::HOMDragItem& Drag() { return *hom::HOMDragItem::Instance(); }
  const hom::ItemInfo* Info(const std::string& name) { return hom::ItemData::Instance()->Find(name); }
  // The item picked up on the cursor from the inventory.
  void Hold(const std::string& name, int32_t count = 1) {
    // The item must be in the inventory before it can be picked up from there. Its entry keeps its
    // unit while the item is on the cursor, so Count() still gives 1 for a key that is held.
    Inventory().AddItem(name, true, count);
    Drag().PickUp(Info(name));
  }
  int32_t Count(const std::string& name) {
    hom::InventoryEntry* entry = Inventory().FindEntry(name);
    // No entry and an entry with no units left both count as 0; tests that care about the
    // difference look at FindEntry.
    return entry ? entry->count : 0;
  }

  testing_util::TempDir folder_;
  std::unique_ptr<data_test::KeywordStore> store_;
  InputPolicy policy_;
  hom::HOMProgressAnswers progress_;
  hom::HOMProgressHookAnswers progressHooks_;
};

// ---------------------------------------------------------------- the click road

TEST_F(RoomInputTest, TheClickRoadsVetoesEndTheClickBeforeTheItemHearsOfIt) {
  MessageRoom room;
  TestItem* lamp = Item(room, "lamp", {0.4f, 0.4f});
  room.Click(0, {0.45f, 0.45f}, false);
  EXPECT_EQ(Lines("event"), std::vector<std::string>{"event click lamp"});
  EXPECT_EQ(room.GetHoveredItemAt(0), lamp) << "the click's hit is the pointer's hovered item";

  Journal().clear();
  MessageRoom above;
  room.SetLinkedRoom(nullptr);
  // The link runs from the upper room to the lower one, while the click is still given to the
  // lower room, which has to find out by itself that something is stacked above it.
  above.SetLinkedRoom(&room);
  room.Click(0, {0.45f, 0.45f}, false);
  EXPECT_TRUE(Lines("event").empty()) << "a room stacked above that does not pass input takes the click";
  above.SetPassesInput(true);
  room.Click(0, {0.45f, 0.45f}, false);
  EXPECT_EQ(Lines("event").size(), 1u) << "one that passes input lets it through";
  // The upper room is unlinked so that the checks below depend on the locks and the item alone.
  above.SetLinkedRoom(nullptr);

  Journal().clear();
  // Two locks at different depths: 7 stops the room from taking the click, 6 lets the room look
  // but has the item refused. Each is popped before the next check, so one veto at a time is at
  // work.
  HOMInteractionManager::Instance().PushCursorLock(7);
  room.Click(0, {0.45f, 0.45f}, false);
  EXPECT_TRUE(Lines("event").empty()) << "the room-click lock";
  HOMInteractionManager::Instance().PopCursorLock(7);
  HOMInteractionManager::Instance().PushCursorLock(6);
  room.Click(0, {0.45f, 0.45f}, false);
  EXPECT_TRUE(Lines("event").empty()) << "an item the interaction manager refuses is dropped";
  HOMInteractionManager::Instance().PopCursorLock(6);

  lamp->Active = false;
  room.Click(0, {0.45f, 0.45f}, false);
  EXPECT_TRUE(Lines("event").empty()) << "an inactive item is not hit";
}

TEST_F(RoomInputTest, TouchRingsFindAnItemTwentyPixelsRightWithTheSecondRingsFifthPoint) {
  policy_.touch = true;
  policy_.tolerance = 10.0f;
  MessageRoom room;
  const float px = 1.0f / 1366.0f;
  const math::Vec2 tap{0.5f, 0.5f};
  // 8 pixels wide, its centre 20 pixels right of the tap.
  TestItem* item = Item(room, "lamp", {tap.x + 16.0f * px, tap.y - 0.01f}, {8.0f * px, 0.02f});
  room.Click(0, tap, false);
  EXPECT_EQ(Lines("event"), std::vector<std::string>{"event click lamp"});
  EXPECT_EQ(room.GetHoveredItemAt(0), item);

  Journal().clear();
  policy_.touch = false;
  room.Click(0, tap, false);
  EXPECT_TRUE(Lines("event").empty()) << "without touch no ring is tried";
  policy_.touch = true;
  // The outer ring is twice the tolerance, here 10 pixels, which is still short of the item's left
  // edge at 16.
  policy_.tolerance = 5.0f;
  room.Click(0, tap, false);
  EXPECT_TRUE(Lines("event").empty()) << "rings of 5 and 10 pixels miss it";
}

TEST_F(RoomInputTest, TheHeldItemGoesBackOnAnAlternateClickAndOnAnEmptyClickWithTheMessage) {
  MessageRoom room;
  Item(room, "lamp", {0.4f, 0.4f});
  Hold("key");
  room.Click(0, {0.45f, 0.45f}, true);
  EXPECT_EQ(Lines("event"), std::vector<std::string>{"event alt lamp"}) << "the alternate-click event fires";
  EXPECT_EQ(Drag().GetHeld(), nullptr);
  EXPECT_EQ(Count("key"), 1) << "back in the inventory";

  // PickUp alone is enough, as the key went back to its entry; Hold would add a second one first.
  Drag().PickUp(Info("key"));
  room.Click(0, {0.05f, 0.9f}, true);
  EXPECT_EQ(Drag().GetHeld(), nullptr) << "also with nothing under the pointer";

  Drag().PickUp(Info("key"));
  room.Click(0, {0.05f, 0.9f}, false);
  EXPECT_EQ(Drag().GetHeld(), nullptr);
  // One message after three returns: the two alternate clicks sent the key back without a word,
  // and the plain click on nothing is the one that reports a failure.
  ASSERT_EQ(room.messages.size(), 1u);
  EXPECT_EQ(room.messages[0].first, "DEFAULT_COMBINE_FAILED");
  EXPECT_FLOAT_EQ(room.messages[0].second, 4.0f);

  policy_.emptyClick = false;
  Drag().PickUp(Info("key"));
  room.Click(0, {0.05f, 0.9f}, false);
  EXPECT_EQ(Drag().GetHeld(), Info("key")) << "without the empty-click switch the item stays held";
}

TEST_F(RoomInputTest, AHeldItemUsedUpOnTheDoorLeavesTheCursorAndRunsTheAction) {
  MessageRoom room;
  Item(room, "door", {0.4f, 0.4f});
  Hold("key");
  // The click goes through the whole road: the room finds the door, sees the held key and tries
  // the pair. The record has DeleteA and the key no ReuseQuantity, so a single use takes its last
  // unit and clears the cursor before the test looks.
  room.Click(0, {0.45f, 0.45f}, false);
  EXPECT_EQ(Drag().GetHeld(), nullptr);
  EXPECT_EQ(Count("key"), 0) << "DeleteA used it up";
  EXPECT_TRUE(store_->TestKeywords("door_unlocked", false, nullptr));
  EXPECT_TRUE(room.messages.empty());
}

TEST_F(RoomInputTest, ClickThroughPassesAFailedUseOnToTheItem) {
  MessageRoom room;
  // No record pairs the key with the stove, so the use fails. CombinationClickThru changes what
  // follows: the failure is quiet, the key is not sent back and the click carries on to the stove.
  Item(room, "stove", {0.4f, 0.4f});
  Hold("key");
  room.Click(0, {0.45f, 0.45f}, false);
  EXPECT_EQ(Lines("click stove").size(), 0u);
  EXPECT_EQ(Drag().GetHeld(), Info("key")) << "a quiet failure keeps the item on the cursor";
  EXPECT_TRUE(room.messages.empty()) << "and shows nothing";
  // The stove's own click ran as if nothing were held: TestItem's base Click
  // does nothing, so the registry event is what shows.
  EXPECT_EQ(Lines("event"), std::vector<std::string>{"event click stove"});
}

TEST_F(RoomInputTest, AnInventoryItemInTheSceneRunsItsOnPickupAndShowsItsFoundText) {
  MessageRoom room;
  // Built by hand because the HIDE_ITEM in its OnPickup is a queued action that works over time,
  // and the items AddItem makes do not run their queue when ticked.
  auto* key = new TickingItem(&room);
  key->Name = "key";
  key->Position = key->HomePosition = {0.4f, 0.4f};
  key->Size = key->HomeSize = {0.1f, 0.1f};
  key->Info = Info("key");
  room.GetItems().Add(key);
  room.Click(0, {0.45f, 0.45f}, false);
  EXPECT_EQ(Count("key"), 1);
  EXPECT_EQ(room.Last(), "FOUND_ALL_key");
  // Four ticks of 0.1 make 0.4 seconds, past the 0.3 that HIDE_ITEM was given.
  for (int i = 0; i < 4; ++i) key->Tick(0.1f);
  EXPECT_FALSE(key->Visible) << "HIDE_ITEM ran on it";
  // Shown again with full alpha, since the hiding has run and a hidden item would not be hit. The
  // refusal below is then due to the inventory, which already has its one key.
  key->Visible = true;
  key->Alpha = 1.0f;
  room.Click(0, {0.45f, 0.45f}, false);
  EXPECT_EQ(Count("key"), 1) << "an inventory at its maximum refuses the pick-up";
}

// An inventory item with a state machine hears the click as other items do:
// pinned (a state that is not passive) its OnLeftClick runs, its LeftClick
// state follows and it stays in the room; loose (a passive state) the click
// runs that state's OnLeftClick and picks it up.
TEST_F(RoomInputTest, AnInventoryItemsStateMachineHearsTheClickBeforeItIsPickedUp) {
  // The state table names this action, so it has to be known to the factory before the first click
  // runs a state's OnLeftClick.
  hom::HOMActionFactory::Instance().Register("NOTE", &NoteAction::Create, true);
  Write("infos/itemstates.lua", R"(ItemStates = {
    { Name = "pinned", OnLeftClick = "NOTE[lift]", LeftClick = "loose" },
    { Name = "loose", PassiveState = true, OnLeftClick = "NOTE[take]" },
  })");
  MessageRoom room;
  auto* note = new TickingItem(&room);
  note->Name = "note";
  note->Position = note->HomePosition = {0.4f, 0.4f};
  note->Size = note->HomeSize = {0.1f, 0.1f};
  note->Info = Info("note");
  room.GetItems().Add(note);
  // The starting state is set by hand, as the note's record names none.
  note->SetState("pinned", 1);

  room.Click(0, {0.45f, 0.45f}, false);
  EXPECT_EQ(Lines("note "), std::vector<std::string>{"note lift"}) << "the state's OnLeftClick ran";
  EXPECT_EQ(Count("note"), 0) << "a state that is not passive keeps the item in the room";
  // The click runs the action at once, but the state is looked at after a tick, which carries the
  // change to "loose". The second click needs that change, or it would lift the note again instead
  // of taking it.
  note->Tick(0.02f);
  EXPECT_EQ(note->State->GetStateName(), "loose") << "its LeftClick state followed";

  room.Click(0, {0.45f, 0.45f}, false);
  EXPECT_EQ(Lines("note "), (std::vector<std::string>{"note lift", "note take"}));
  EXPECT_EQ(Count("note"), 1) << "loose, the click picks it up";
}

// ---------------------------------------------------------------- inventory clicks

TEST_F(RoomInputTest, InventoryClicksPickUpExchangeRefuseIncompleteSetsAndToggleContainers) {
  // Three slots side by side along the bottom, each with its icon.
  ui::UIWidget panel("panel");
  // The inventory is given a panel whose children are named inv_slot1 and inv_slot1_icon and so
  // on, counted from 1. Slot and icon share the same rectangle, so a click on one is a click on
  // the other.
  for (int i = 1; i <= 3; ++i) {
    auto* slot = new ui::UIWidget("inv_slot" + std::to_string(i));
    panel.AddChild(slot);
    slot->SetAbsPos({0.1f * static_cast<float>(i), 0.9f});
    slot->SetSize({0.08f, 0.08f});
    auto* icon = new ui::UIWidget("inv_slot" + std::to_string(i) + "_icon");
    slot->AddChild(icon);
    icon->SetAbsPos({0.1f * static_cast<float>(i), 0.9f});
    icon->SetSize({0.08f, 0.08f});
  }
  Inventory().Init(&panel, 0);
  // The middle of a slot: for slot 2 that is (0.24, 0.94), half of 0.08 in from its corner at
  // (0.2, 0.9).
  auto slotPoint = [](int i) { return math::Vec2(0.1f * static_cast<float>(i) + 0.04f, 0.94f); };
  // Slots are counted from 1 in this test, as in the widget names, but from 0 by GetSlot.
  auto shown = [&](int i) { return hom::InventorySlot::ShownCount(Inventory().GetSlot(i - 1)->entry); };
  MessageRoom room;
  Inventory().AddItem("key", true, 1);
  Inventory().AddItem("bead", true, 2);
  Inventory().AddItem("box", true, 1);
  ASSERT_EQ(Inventory().GetNormalList().size(), 3u);

  room.ClickInventory(slotPoint(1), false);
  EXPECT_EQ(Drag().GetHeld(), Info("key")) << "a click on a slot picks its item up";
  EXPECT_EQ(shown(1), 0) << "its slot shows nothing while it is held";
  room.ClickInventory(slotPoint(1), true);
  EXPECT_EQ(Drag().GetHeld(), nullptr) << "an alternate click sends it back";
  // Forty ticks of 0.02 are 0.8 seconds, enough for the key to travel back; its slot shows the
  // unit again once it has arrived.
  for (int i = 0; i < 40; ++i) Drag().Tick(0.02f);
  EXPECT_EQ(shown(1), 1);

  room.ClickInventory(slotPoint(2), false);
  EXPECT_EQ(room.Last(), "NEED_COMPLETE_SET") << "2 of 3 beads";
  EXPECT_EQ(Drag().GetHeld(), nullptr);

  EXPECT_EQ(Inventory().GetOpenContainer(), nullptr);
  // Opening the box moves it to the first slot, so the click that closes it goes to slot 1 and not
  // to slot 3.
  room.ClickInventory(slotPoint(3), false);
  EXPECT_EQ(Inventory().GetOpenContainer(), Inventory().FindEntry("box")) << "a container opens";
  EXPECT_EQ(Inventory().GetSlot(0)->entry, Inventory().FindEntry("box")) << "and shows first";
  room.ClickInventory(slotPoint(1), false);
  EXPECT_EQ(Inventory().GetOpenContainer(), nullptr) << "and closes";

  // With the box closed the order is key, bead, box again: slot 1 picks up the key and slot 3 puts
  // it into the box.
  room.ClickInventory(slotPoint(1), false);
  room.ClickInventory(slotPoint(3), false);
  EXPECT_EQ(Drag().GetHeld(), nullptr) << "a held item goes into a container";
  EXPECT_EQ(Inventory().FindEntry("key")->container, Inventory().FindEntry("box"));
  // A tick of no length is enough to have the list built again. The key keeps its entry but is
  // left out, so the bead and the box remain.
  Inventory().Tick(0.0f);
  EXPECT_EQ(Inventory().GetNormalList().size(), 2u) << "a closed container hides what it holds";

  Inventory().AddItem("coin", true, 1);
  // The key's absence moves the others up: the bead is in slot 1, the box in slot 2 and the coin
  // in slot 3. The coin is then clicked onto the bead, which the policy does not allow, so it
  // returns.
  room.ClickInventory(slotPoint(3), false);
  EXPECT_EQ(Drag().GetHeld(), Info("coin"));
  room.ClickInventory(slotPoint(1), false);
  EXPECT_EQ(Drag().GetHeld(), nullptr) << "without inventory combinations a held item goes back";
  // The panel is a local object, so the inventory has to let go of it before the test ends and the
  // panel is destroyed.
  Inventory().Init(nullptr, 0);
}

TEST_F(RoomInputTest, ShowFoundTextTellsPartialMoreAndAll) {
  MessageRoom room;
  Inventory().AddItem("bead", true, 2);
  // The set has 3 beads and 2 are in the inventory. While a bead is still visible in the room the
  // text says there are more to find; with that one hidden it reports a partial set.
  TestItem* other = Item(room, "bead", {0.1f, 0.1f});
  room.ShowFoundText("bead");
  EXPECT_EQ(room.Last(), "FIND_MORE_bead");
  other->Visible = false;
  room.ShowFoundText("bead");
  EXPECT_EQ(room.Last(), "FOUND_PARTIAL_bead");
  Inventory().AddItem("bead", true, 1);
  room.ShowFoundText("bead");
  EXPECT_EQ(room.Last(), "FOUND_ALL_bead");
  EXPECT_FLOAT_EQ(room.messages.back().second, 4.0f);
  const size_t shown = room.messages.size();
  room.ShowFoundText("oil");
  EXPECT_EQ(room.messages.size(), shown) << "an item without ShowFindMessage shows nothing";
}

// ---------------------------------------------------------------- combinations

TEST_F(RoomInputTest, CanCombineFindsAOneWayRecordOnlyWithTheOtherNameFirst) {
  // The record names the ring as ItemA. CanCombine takes the second argument as the item being
  // used, so the ring on the box fits the written order while the box on the ring would reverse
  // it. A null item is answered with false.
  Write("infos/combinations.lua", R"(Combinations = { { ItemA = "ring", ItemB = "box", OneWay = true } })");
  Write("infos/items.lua", R"(Items = { { Name = "ring" }, { Name = "box" } })");
  MessageRoom room;
  TestItem* box = Item(room, "box", {0.1f, 0.1f});
  TestItem* ring = Item(room, "ring", {0.3f, 0.1f});
  EXPECT_TRUE(room.CanCombine(box, "ring"));
  EXPECT_FALSE(room.CanCombine(ring, "box"));
  EXPECT_FALSE(room.CanCombine(nullptr, "ring"));
}

TEST_F(RoomInputTest, TheCombinationMatrix) {
  struct Case {
    const char* held;
    const char* target;
    const char* keywords;
    bool combines;
    const char* message;  // empty: none
    bool stillHeld;
  };
  // The last column says whether the cursor still holds the item. A failed use sends it back even
  // when it shows no message; a successful one keeps it unless DeleteA takes the last unit, and
  // the oil, with a ReuseQuantity of 3, survives its first use.
  const Case cases[] = {
      {"oil", "lamp", "", true, "", true},                    // OneWay in its written order
      {"rag", "lamp", "", false, "TOO_HOT", false},           // failed prerequisite: RequisiteString
      {"rag", "lamp", "lamp_cold", true, "", true},           // prerequisite holds; no DeleteA
      {"rag", "door", "", false, "NOT_THE_RAG", false},       // a wrong pair with its RequisiteString
      {"coin", "door", "", false, "", false},                 // DisableFailMsg
      {"coin", "vase", "", false, "VASE_FAILED", false},      // no RequisiteString: B's CombineFailed
      {"rag", "stove", "", false, "RAG_FAILED", false},       // no record: B's, else A's CombineFailed
      {"key", "lamp", "", false, "DEFAULT_COMBINE_FAILED", false},  // none: the room's key
  };
  for (const Case& c : cases) {
    MessageRoom room;
    TestItem* target = Item(room, c.target, {0.4f, 0.4f});
    // A row without keywords sets one that no record asks for, so the call is made for every row
    // alike.
    store_->Set(*c.keywords ? c.keywords : "unrelated");
    Hold(c.held);
    // Called directly with no flags, past the room's click. That is why the rag on the stove shows
    // RAG_FAILED and goes back, although a click on the stove would have failed quietly and kept
    // it.
    const bool combined = hom::TryUseItemOn(Info(c.held), target, &room, 0);
    EXPECT_EQ(combined, c.combines) << c.held << " on " << c.target;
    EXPECT_EQ(room.Last(), c.message) << c.held << " on " << c.target;
    EXPECT_EQ(Drag().GetHeld() != nullptr, c.stillHeld) << c.held << " on " << c.target;
    // The next row must start with an empty cursor and inventory. lamp_cold goes back to level 0,
    // or its row would leave the prerequisite met for any later one with the rag and the lamp.
    hom::HOMDragItem::Destroy();
    hom::HOMInventory::ResetDefault();
    store_->ExpireTemporaryKeywords(nullptr, false, true, false);
    store_->SetKeywordList("lamp_cold[0]", false, nullptr, false);
  }
}

TEST_F(RoomInputTest, OneWayAndWrongPairsBetweenRoomItemsAndQuietDrops) {
  MessageRoom room;
  TestItem* lamp = Item(room, "lamp", {0.4f, 0.4f});
  TestItem* door = Item(room, "door", {0.6f, 0.4f});
  Inventory().AddItem("oil", true, 1);
  EXPECT_FALSE(hom::TryUseItemOn(Info("lamp"), door, &room, 0)) << "a room item's record is not in the inventory";
  TestItem* oilItem = Item(room, "oil", {0.1f, 0.1f});
  // Unlike TryUseItemOn, this works on two items in the room, so the oil need not be in the
  // inventory; the first item takes the part of the held one.
  EXPECT_TRUE(hom::TryCombineItems(oilItem, lamp, &room, hom::kCombineTest));
  EXPECT_FALSE(hom::TryCombineItems(lamp, oilItem, &room, hom::kCombineTest)) << "OneWay: only oil first";
  TestItem* rag = Item(room, "rag", {0.2f, 0.1f});
  // Quiet mutes the failure of a pair that has no record, as with the lamp and the door below. A
  // pair recorded as wrong is something the design has a text for, and that text still shows.
  EXPECT_FALSE(hom::TryCombineItems(rag, door, &room, hom::kCombineQuiet));
  EXPECT_EQ(room.Last(), "NOT_THE_RAG") << "a wrong pair is reported even by a quiet drop";
  room.messages.clear();
  EXPECT_FALSE(hom::TryCombineItems(lamp, door, &room, hom::kCombineQuiet));
  EXPECT_TRUE(room.messages.empty()) << "no record, quiet: nothing shown";
}

TEST_F(RoomInputTest, DeleteAWithReuseQuantityThreeKeepsTheItemForTwoUses) {
  MessageRoom room;
  TestItem* lamp = Item(room, "lamp", {0.4f, 0.4f});
  Hold("oil");
  // The oil on the lamp has DeleteA, but a ReuseQuantity of 3 puts the deletion off: uses one and
  // two raise useCount to 1 and 2, and the third takes the unit and clears the cursor.
  for (int use = 1; use <= 2; ++use) {
    EXPECT_TRUE(hom::TryUseItemOn(Info("oil"), lamp, &room, 0));
    EXPECT_EQ(Drag().GetHeld(), Info("oil")) << "use " << use;
    ASSERT_NE(Inventory().FindEntry("oil"), nullptr);
    EXPECT_EQ(Inventory().FindEntry("oil")->useCount, use);
  }
  EXPECT_TRUE(hom::TryUseItemOn(Info("oil"), lamp, &room, 0));
  EXPECT_EQ(Drag().GetHeld(), nullptr);
  EXPECT_EQ(Count("oil"), 0) << "used up, the entry stays with no unit";
}

TEST_F(RoomInputTest, TestCallsChangeNothing) {
  MessageRoom room;
  TestItem* door = Item(room, "door", {0.4f, 0.4f});
  Hold("key");
  // kCombineTest asks whether the use would work and changes nothing: the unit, the cursor, the
  // messages and the keyword are all checked below. It still requires the item to be in the
  // inventory.
  EXPECT_TRUE(hom::TryUseItemOn(Info("key"), door, &room, hom::kCombineTest));
  EXPECT_FALSE(hom::TryUseItemOn(Info("coin"), door, &room, hom::kCombineTest)) << "coin is not in the inventory";
  Inventory().AddItem("coin", true, 1);
  EXPECT_FALSE(hom::TryUseItemOn(Info("coin"), door, &room, hom::kCombineTest)) << "a wrong pair is not valid";
  // The flags can be joined. kCombineAnyEntry accepts a record that is marked as wrong, so the
  // same pair that was refused a line earlier is now found.
  EXPECT_TRUE(hom::TryUseItemOn(Info("coin"), door, &room, hom::kCombineTest | hom::kCombineAnyEntry));
  EXPECT_EQ(Count("key"), 1);
  EXPECT_EQ(Drag().GetHeld(), Info("key"));
  EXPECT_TRUE(room.messages.empty());
  EXPECT_FALSE(store_->TestKeywords("door_unlocked", false, nullptr));
}

TEST_F(RoomInputTest, ARefusingAllowCombinationAnswersTrueAndKeepsTheHeldItem) {
  struct Refusing : MessageRoom {
    // The room's last word on a pair that has a valid record. The caller still gets true, so true
    // means that the pair was dealt with, not that its effects were applied; the key would
    // otherwise have been used up by DeleteA.
    bool AllowCombination(hom::HOMItem*, const hom::CombinationInfo*) override { return false; }
  } room;
  TestItem* door = Item(room, "door", {0.4f, 0.4f});
  Hold("key");
  EXPECT_TRUE(hom::TryUseItemOn(Info("key"), door, &room, 0));
  EXPECT_EQ(Drag().GetHeld(), Info("key")) << "nothing was applied: the key stays on the cursor";
  EXPECT_EQ(Count("key"), 1);
}

// ---------------------------------------------------------------- the interaction queue

TEST_F(RoomInputTest, TheQueueReplaysClicksInOrderOneAtATime) {
  // Only items with a design record take clicks: the waiting items borrow
  // the lamp's.
  MessageRoom room;
  // Neither item is ready, so a click on one goes into the queue instead of reaching it. They
  // stand apart, at 0.1 and 0.5, so the two clicks cannot hit the same item.
  auto* first = new WaitingItem(&room);
  first->Name = "first";
  first->Position = first->HomePosition = {0.1f, 0.1f};
  first->Size = first->HomeSize = {0.1f, 0.1f};
  first->Info = Info("lamp");
  auto* second = new WaitingItem(&room);
  second->Name = "second";
  second->Position = second->HomePosition = {0.5f, 0.1f};
  second->Size = second->HomeSize = {0.1f, 0.1f};
  second->Info = Info("lamp");
  room.GetItems().Add(first);
  room.GetItems().Add(second);
  hom::HOMInteractionQueue& queue = hom::HOMInteractionQueue::Instance();

  room.Click(0, {0.15f, 0.15f}, false);
  room.Click(0, {0.55f, 0.15f}, false);
  // The first item is already in the queue, so the queue turns this click down and it reaches the
  // item's Click at once. The count stays at 2 and one "click first" line appears before any tick.
  room.Click(0, {0.15f, 0.15f}, false);
  EXPECT_EQ(queue.GetQueuedCount(), 2u) << "a second click on a queued item is not queued again";
  EXPECT_EQ(Lines("click first").size(), 1u) << "the room then handles that click normally";

  Journal().clear();
  // The second item is made ready although the first was clicked earlier: an entry that is not
  // ready does not block the ones behind it, and keeps its place until its own turn comes.
  second->ready = true;
  queue.Tick();
  EXPECT_EQ(Lines("click"), std::vector<std::string>{"click second"}) << "the first ready entry runs";
  first->ready = true;
  queue.Tick();
  EXPECT_EQ(Lines("click"), (std::vector<std::string>{"click second", "click first"}));
  EXPECT_EQ(queue.GetQueuedCount(), 0u);
  EXPECT_EQ(queue.GetRunning(), nullptr);
}

TEST_F(RoomInputTest, TheReplayReachesTheQueuedItemEvenWhenAnotherNowCoversThePoint) {
  MessageRoom room;
  auto* chest = new WaitingItem(&room);
  chest->Name = "chest";
  chest->Position = chest->HomePosition = {0.1f, 0.1f};
  chest->Size = chest->HomeSize = {0.1f, 0.1f};
  chest->Info = Info("lamp");
  room.GetItems().Add(chest);
  room.Click(0, {0.15f, 0.15f}, false);
  // Added later on the very same spot and not ready. If the replay searched for the item under the
  // stored point again it could end up here; the entry remembers the item itself.
  auto* cover = new WaitingItem(&room);
  cover->Name = "cover";
  cover->Position = cover->HomePosition = {0.1f, 0.1f};
  cover->Size = cover->HomeSize = {0.1f, 0.1f};
  cover->Info = Info("lamp");
  room.GetItems().Add(cover);
  Journal().clear();
  chest->ready = true;
  hom::HOMInteractionQueue::Instance().Tick();
  EXPECT_EQ(Lines("click"), std::vector<std::string>{"click chest"});
}

TEST_F(RoomInputTest, QueueEntriesOfDeletedHiddenOrNonInteractiveItemsAndClear) {
  MessageRoom room;
  hom::HOMInteractionQueue& queue = hom::HOMInteractionQueue::Instance();
  // These items have neither a record nor a place, so they are handed to the queue directly,
  // without the room's search for what was hit.
  auto* a = new WaitingItem(&room);
  a->Name = "a";
  room.GetItems().Add(a);
  auto* b = new WaitingItem(&room);
  b->Name = "b";
  room.GetItems().Add(b);
  ASSERT_TRUE(queue.OnItemClicked(a, {0.0f, 0.0f}, 0, false));
  ASSERT_TRUE(queue.OnItemClicked(b, {0.0f, 0.0f}, 0, false));
  a->Deleted = true;
  b->Visible = false;
  // Both are ready, so their missing clicks can be put down to the deleted and hidden flags and
  // not to waiting.
  a->ready = b->ready = true;
  queue.Tick();
  EXPECT_EQ(queue.GetQueuedCount(), 0u) << "deleted and hidden items are dropped silently";
  EXPECT_TRUE(Lines("click").empty());

  a->Deleted = false;
  b->Visible = true;
  a->interactive = false;
  EXPECT_FALSE(queue.OnItemClicked(a, {0.0f, 0.0f}, 0, false)) << "not interactive: only when forced";
  // The last argument forces the entry in for an item that is not interactive at the moment. It
  // lifts that one condition; the call before it, without force, was refused.
  EXPECT_TRUE(queue.OnItemClicked(a, {0.0f, 0.0f}, 0, true));
  EXPECT_TRUE(queue.OnItemClicked(b, {0.0f, 0.0f}, 0, false));
  queue.Clear();
  EXPECT_EQ(queue.GetQueuedCount(), 0u);
  EXPECT_FALSE(queue.IsQueued(b));
}

// ---------------------------------------------------------------- hover

// A sequence's step that is not passive holds the room's clicks and hover
// (the room's own answer to the sequences), and so does an effect that
// pauses the room: no click event, no hovered item, no tooltip.
TEST_F(RoomInputTest, ABusySequenceOrAPausingEffectHoldsClicksHoverAndTooltips) {
  struct BusyCalls : hom::HOMRoomCalls {
    bool HasBusySequence(const hom::HOMRoom*) override { return busy; }
    bool busy = false;
  } calls;
  hom::HOMRoomCalls::Install(&calls);
  // The calls object is local, so it must be uninstalled before it goes. The guard does this even
  // when the assertion on Load ends the test early.
  struct Uninstall {
    hom::HOMRoomCalls* calls;
    ~Uninstall() { hom::HOMRoomCalls::Uninstall(calls); }
  } uninstall{&calls};
  Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }");
  Write("rooms/hall.lua", "Layers = {}");
  MessageRoom room;
  // The room is loaded because this test drives its full Tick and not just TickHover; the file has
  // no layers, so the door added next is the only item.
  ASSERT_TRUE(room.Load("hall"));
  TestItem* door = Item(room, "door", {0.4f, 0.4f});
  // The pointer rests on the door for the whole test, so a missing hovered item is the work of the
  // hold and not of the mouse.
  input::Mouse::Instance().OnMove({0.45f, 0.45f});

  calls.busy = true;
  room.Click(0, {0.45f, 0.45f}, false);
  EXPECT_TRUE(Lines("event").empty()) << "the click waits for the step";
  room.Tick(0.1f);
  EXPECT_EQ(room.GetHoveredItemAt(0), nullptr);
  EXPECT_TRUE(room.messages.empty());

  calls.busy = false;
  room.Tick(0.1f);
  EXPECT_EQ(room.GetHoveredItemAt(0), door);
  EXPECT_EQ(room.Last(), "ITEM_DOOR");
  room.Click(0, {0.45f, 0.45f}, false);
  EXPECT_EQ(Lines("event"), std::vector<std::string>{"event click door"});

  // The effect pauses the room from its next tick on; while it runs the
  // hovered item is cleared and no tooltip shows.
  auto* pause = new TestEffect(&room, "pause");
  pause->pauses = true;
  room.AddRoomEffect(pause);
  // Emptied so that the check after the tick covers the paused time alone; the description of the
  // door is already in the list.
  room.messages.clear();
  room.Tick(0.1f);
  EXPECT_TRUE(room.IsPausedByEffect());
  EXPECT_EQ(room.GetHoveredItemAt(0), nullptr);
  EXPECT_TRUE(room.messages.empty());
  pause->pauses = false;
  room.Tick(0.1f);
  EXPECT_FALSE(room.IsPausedByEffect());
  EXPECT_EQ(room.GetHoveredItemAt(0), door);
  // Unloaded while the calls are still installed, as the guard runs at the end of the test.
  room.Unload();
}

TEST_F(RoomInputTest, HoverShowsTheDescriptionOfTheItemUnderThePointer) {
  MessageRoom room;
  TestItem* door = Item(room, "door", {0.4f, 0.4f});
  // The position is set on the shared mouse and TickHover reads it from there; the room is not
  // given the pointer as an argument, as it is with Click.
  input::Mouse::Instance().OnMove({0.45f, 0.45f});
  room.TickHover();
  EXPECT_EQ(room.GetHoveredItemAt(0), door);
  EXPECT_EQ(room.Last(), "ITEM_DOOR");
  room.messages.clear();
  input::Mouse::Instance().OnMove({0.05f, 0.95f});
  room.TickHover();
  EXPECT_EQ(room.GetHoveredItemAt(0), nullptr);
  EXPECT_TRUE(room.messages.empty());
  // Pushed and not popped here: the test ends on it and TearDown resets the locks. The pointer is
  // moved back onto the door first, so the lock alone explains the empty hover.
  HOMInteractionManager::Instance().PushCursorLock(7);
  input::Mouse::Instance().OnMove({0.45f, 0.45f});
  room.TickHover();
  EXPECT_EQ(room.GetHoveredItemAt(0), nullptr) << "the hover lock";
}

// The pointer on an item shows the item's cursor, or, when something at hand
// in the inventory would combine with it, that combination's own cursor.
TEST_F(RoomInputTest, AnItemUnderThePointerShowsTheCursorOfACombinationAtHand) {
  HOMInteractionManager& cursors = HOMInteractionManager::Instance();
  cursors.RegisterStandardCursors();
  int32_t key = 40;
  // The standard cursors are registered first, then the three named in the tables are added, each
  // under a number of its own.
  for (const char* name : {"peek", "turn", "wipe"}) cursors.AddCursor(name, std::string("pic_") + name, key++, "", -1);
  MessageRoom room;
  // Made from its record, as the room makes it: its combinations with a
  // cursor are gathered then.
  auto* door = new TestItem(&room);
  room.GetItems().Add(door);
  door->Init("door", "door.png", 80, 60, 80, 60, 10, "");
  auto* lamp = new TestItem(&room);
  room.GetItems().Add(lamp);
  lamp->Init("lamp", "lamp.png", 400, 60, 80, 60, 10, "");
  // Hovering the item asks for its cursor and Update makes it the current one, so the name is read
  // after both. Calling it again for the same item works the answer out anew, which lets the test
  // change the inventory in between.
  const auto shown = [&](hom::HOMItem* item) {
    item->OnHover(true);
    cursors.Update(false);
    return cursors.GetCurrent() ? cursors.GetCurrent()->name : std::string("(none)");
  };
  EXPECT_EQ(shown(door), "peek") << "nothing at hand";
  EXPECT_EQ(shown(lamp), "peek");
  // The key and the rag serve different items. The door also has a record with the rag, but that
  // one is a wrong pair and has no cursor, so "turn" comes from the key.
  Inventory().AddItem("key", true, 1);
  Inventory().AddItem("rag", true, 1);
  EXPECT_EQ(shown(door), "turn") << "the key at hand turns in the door";
  EXPECT_EQ(shown(lamp), "peek") << "the rag's combination waits for its prerequisite";
  store_->Set("lamp_cold");
  EXPECT_EQ(shown(lamp), "wipe");
  // The unit is used up, so the key is no longer at hand and the door falls back to the cursor of
  // its own record.
  Inventory().UseItem("key", true, true);
  EXPECT_EQ(shown(door), "peek") << "the key used up";
}

// An item the player may not use yet: the pointer resting on it only asks,
// quietly; the click is refused with the failure tooltip.
TEST_F(RoomInputTest, AnUnmetPrerequisiteRefusesTheClickWithItsTooltipButNotTheHover) {
  Write("infos/prerequisites.lua", R"(Prerequisites = {
    { Item = "door", Inventory = "key", FailTooltip = "DOOR_LOCKED" },
  })");
  // The framework's item and room answers: the prerequisite finds the item's
  // name and room, and its tooltip reaches the room.
  hom::HOMItemAnswers items;
  hom::FrameworkRoomHooks rooms;
  hom::HOMItemHooks::Install(&items);
  hom::HOMRoomHooks::Install(&rooms);
  // Takes both off again in the reverse order of their installation, and after the room is gone,
  // as the room is declared later.
  struct Uninstall {
    hom::HOMItemAnswers* items;
    hom::FrameworkRoomHooks* rooms;
    ~Uninstall() {
      hom::HOMRoomHooks::Uninstall(rooms);
      hom::HOMItemHooks::Uninstall(items);
    }
  } uninstall{&items, &rooms};
  MessageRoom room;
  TestItem* door = Item(room, "door", {0.4f, 0.4f});
  input::Mouse::Instance().OnMove({0.45f, 0.45f});
  // Three frames, so that a refusal shown with a delay of a frame or two would be noticed as well
  // as one shown at once.
  for (int frame = 0; frame < 3; ++frame) room.TickHover();
  EXPECT_TRUE(room.messages.empty()) << "neither the description nor the refusal while only hovered";
  room.Click(0, {0.45f, 0.45f}, false);
  EXPECT_TRUE(Lines("event").empty());
  // Exactly one message in the list: the click brings the refusal once, and the hovering before it
  // has added nothing.
  ASSERT_EQ(room.messages.size(), 1u);
  EXPECT_EQ(room.Last(), "DOOR_LOCKED");

  room.messages.clear();
  // The key only needs to be in the inventory, not on the cursor, so the click that follows is an
  // ordinary one and fires the door's event.
  Inventory().AddItem("key", true, 1);
  room.TickHover();
  EXPECT_EQ(room.GetHoveredItemAt(0), door);
  EXPECT_EQ(room.Last(), "ITEM_DOOR") << "with the key at hand the door is described";
  room.Click(0, {0.45f, 0.45f}, false);
  EXPECT_EQ(Lines("event"), std::vector<std::string>{"event click door"});
}

// ---------------------------------------------------------------- actions

// The progress actions end in the frame they start: run on an item, none
// stays in its queue to hold the item's clicks.
TEST_F(RoomInputTest, ProgressActionsOnAnItemEndInTheFrameTheyStart) {
  MessageRoom room;
  auto* door = new TickingItem(&room);
  door->Name = "door";
  door->Info = Info("door");
  room.GetItems().Add(door);
  Inventory().AddItem("rag", true, 1);
  // The part before the first bar names the item the action belongs to and the rest are its
  // values, so SET_KEYWORD[$door|door_open] sets door_open. Seven different actions stand in one
  // queue, some with nothing to do, such as CLEAR_MOUSE with an empty cursor.
  door->RunActions(
      "SET_KEYWORD[$door|door_open] COMMIT_KEYWORDS[$door] ADD_INVENTORY_INSTANT[$door|coin] "
      "ADD_INVENTORY[$door|oil] REMOVE_INVENTORY[$door|rag] CLEAR_MOUSE[$door] ADD_JOURNAL[$door|entry]");
  // One short tick has to empty the whole queue. An action left in it could count as blocking, and
  // the door would stop taking clicks.
  door->Tick(0.02f);
  EXPECT_TRUE(door->ActionQueue.empty());
  EXPECT_FALSE(door->HasBlockingAction());
  EXPECT_TRUE(store_->TestKeywords("door_open", false, nullptr));
  EXPECT_EQ(Count("coin"), 1);
  EXPECT_EQ(Count("rag"), 0);
}

TEST_F(RoomInputTest, InventoryHeldItemKeywordAndJournalActions) {
  MessageRoom room;
  LogCapture log;
  // Keywords separated by commas are set one by one, so both are checked.
  room.RunActions("SET_KEYWORD[door_open,key_used]", "", false);
  EXPECT_TRUE(store_->TestKeywords("door_open", false, nullptr));
  EXPECT_TRUE(store_->TestKeywords("key_used", false, nullptr));
  // The second value holds the keyword pending. CLEAR_KEYWORDS drops what is pending and
  // COMMIT_KEYWORDS makes it permanent, so the same clear removes lamp_lit the first time and
  // leaves it the second.
  room.RunActions("SET_KEYWORD[lamp_lit|1]", "", false);
  room.RunActions("CLEAR_KEYWORDS", "", false);
  EXPECT_FALSE(store_->TestKeywords("lamp_lit", false, nullptr)) << "held pending: cleared again";
  room.RunActions("SET_KEYWORD[lamp_lit|1]", "", false);
  room.RunActions("COMMIT_KEYWORDS", "", false);
  room.RunActions("CLEAR_KEYWORDS", "", false);
  EXPECT_TRUE(store_->TestKeywords("lamp_lit", false, nullptr)) << "committed: it stays";

  // Two names in one action, the second without a record. The unknown one is logged and skipped
  // and does not keep the key from being added.
  room.RunActions("ADD_INVENTORY[key|ghost]", "", false);
  EXPECT_EQ(Count("key"), 1) << "no transition can start: added at once";
  EXPECT_TRUE(log.Contains("Can't add ghost to inventory because item data doesn't exist!!!", MSG_BADDATA));
  room.RunActions("REMOVE_INVENTORY[rag]", "", false);
  EXPECT_TRUE(log.Contains("Inv remove cannot find item rag!", MSG_BADDATA));
  room.RunActions("REMOVE_INVENTORY[key]", "", false);
  EXPECT_EQ(Count("key"), 0);

  room.RunActions("CLEAR_MOUSE", "", false);
  EXPECT_TRUE(log.Contains("Clear mouse item called but nothing to clear", MSG_COMMENT));
  // The coin goes back to its entry instead of being lost: the cursor is empty and the count is
  // still 1. With nothing held, as just before, the action merely logs a comment.
  Hold("coin");
  room.RunActions("CLEAR_MOUSE", "", false);
  EXPECT_EQ(Drag().GetHeld(), nullptr);
  EXPECT_EQ(Count("coin"), 1);

  // Without its first value an action logs what it needs and does nothing more, so a row with a
  // gap in it does not stop the room.
  room.RunActions("ADD_JOURNAL", "", false);
  EXPECT_TRUE(log.Contains(" Add Journal needs at least Var1 to be set!", MSG_BADDATA));
  room.RunActions("ADD_INVENTORY_INSTANT", "", false);
  EXPECT_TRUE(log.Contains(" AddInventoryInstant needs a Var1", MSG_BADDATA));
}

// A room that keeps the journal flights asked of it, and a journal that is
// switched on and gives a page to every entry but "lost".
class JournalRoom : public MessageRoom {
 public:
  // Written as name, text and item with bars between them, and "-" for no item, so a flight with
  // nothing known about it reads "||-".
  void StartJournalTransition(const std::string& itemName, const std::string& text, hom::HOMItem* item) override {
    flights.push_back(itemName + "|" + text + "|" + (item ? item->Name : std::string("-")));
  }
  std::vector<std::string> flights;
};
class JournalProgress : public hom::HOMProgressAnswers {
 public:
  bool JournalOn() override { return on; }
  int32_t AddJournalEntry(const std::string& entry, const std::string& text, bool flag) override {
    (void)text;
    (void)flag;
    added.push_back(entry);
    // -1 tells the caller that the entry got no page. The entry is put on the list before that, so
    // the list shows what was asked for and not what was accepted.
    return entry == "lost" ? -1 : 1;
  }
  bool on = true;
  std::vector<std::string> added;
};

TEST_F(RoomInputTest, AnAddedJournalEntryAsksTheRoomForItsJournalFlight) {
  JournalProgress progress;
  // Installed in addition to the fixture's own progress answers, so that these hear about the
  // journal. The guard takes it off before TearDown removes the fixture's.
  hom::HOMProgressServices::Install(&progress);
  struct Uninstall {
    JournalProgress& progress;
    ~Uninstall() { hom::HOMProgressServices::Uninstall(&progress); }
  } uninstall{progress};
  JournalRoom room;
  auto* note = new TickingItem(&room);
  note->Name = "note";
  room.GetItems().Add(note);
  // The row's ItemID, Var3 and the item the action runs on.
  note->RunActions("ADD_JOURNAL[$note|journal_note||add_to_journal]");
  note->Tick(0.02f);
  // Run on the room with neither an item nor a text. The flight is still asked for, with empty
  // fields, and it is up to the room what to do with it.
  room.RunActions("ADD_JOURNAL[journal_plain]", "", false);
  EXPECT_EQ(progress.added, (std::vector<std::string>{"journal_note", "journal_plain"}));
  EXPECT_EQ(room.flights, (std::vector<std::string>{"note|add_to_journal|note", "||-"}));
  // No page for the entry, or the journal switched off: nothing flies.
  room.flights.clear();
  // The two ways to get no flight are tried one after the other: first an entry that is answered
  // with -1, then a good entry with the journal off.
  room.RunActions("ADD_JOURNAL[$note|lost]", "", false);
  progress.on = false;
  room.RunActions("ADD_JOURNAL[$note|journal_note]", "", false);
  EXPECT_TRUE(room.flights.empty());
  // The framework's own room has no journal flight.
  MessageRoom plain;
  progress.on = true;
  plain.RunActions("ADD_JOURNAL[$note|journal_note]", "", false);
  EXPECT_EQ(progress.added.back(), "journal_note");
}

}  // namespace

}  // namespace room_test
