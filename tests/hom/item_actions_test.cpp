// An item's action queue and keyword rules, the look actions (fades, scales,
// glows, flags) as they run on it, and the item registry with its hooks.

#include <gtest/gtest.h>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "data_fixture.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/item_data.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/hom_progress_services.h"
#include "hom/play/item/hom_item_answers.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_save_data.h"
#include "room_fixture.h"

namespace room_test {

namespace {

using testing_util::LogCapture;

// An alpha and a scale that hold until the test says done.
class Holds : public hom::HOMAction {
 public:
  // Run and Update do nothing, so both values stay at a and the action never finishes by itself. A
  // test ends it with SetDone or through CancelAlphaActions.
  Holds(hom::HOMItem* target, float a) : HOMAction(target, nullptr, nullptr) { alpha = scale = a; }
  void Run() override {}
  void Update(float) override {}
  bool AffectsAlpha() const override { return true; }
  bool AffectsScale() const override { return true; }
};

// Tests reach a queue in two ways: QueueAction with a Holds for exact control of the values, or
// RunActions with a text list that names its target as $name. The name given to Add is therefore
// what the lists must use.
class ItemActionTest : public RoomTest {
 protected:
  // The item goes into the room's own list and the pointer is returned for checks only.
  // Remove(item, true) destroys the item, so the pointer must not be used after that.
  QueueItem* Add(hom::HOMRoom& room, const std::string& name) {
    auto* item = new QueueItem(&room);
    item->Name = name;
    room.GetItems().Add(item);
    return item;
  }
  // Runs the list on the item and ticks the room n frames of dt.
  static void Frames(hom::HOMRoom& room, int n, float dt) {
    // Durations in the tests count in these steps: four frames of 0.5 make up a fade of 2 seconds.
    for (int i = 0; i < n; ++i) room.Tick(dt);
  }
};

// ---------------------------------------------------------------- queues

TEST_F(ItemActionTest, TheQueueMultipliesAlphasAndScalesAndClampsAlpha) {
  TestRoom room;
  QueueItem* lamp = Add(room, "lamp");
  // No tick runs before the first expectations, so queueing alone has to combine the values: 0.5 *
  // 0.5 = 0.25 for both alpha and scale.
  lamp->QueueAction(new Holds(lamp, 0.5f), true, false);
  lamp->QueueAction(new Holds(lamp, 0.5f), true, true);
  EXPECT_FLOAT_EQ(lamp->Alpha, 0.25f);
  EXPECT_FLOAT_EQ(lamp->Scale, 0.25f);
  // SetDone only marks an action; the tick, even with a step of zero, takes it off the queue. Both
  // must be gone before the next Holds, or 1.3 would be multiplied by 0.25 and never reach the
  // clamp.
  for (hom::HOMAction* a : lamp->ActionQueue) a->SetDone();
  lamp->TickQueuedActions(0.0f);
  lamp->QueueAction(new Holds(lamp, 1.3f), true, true);
  EXPECT_FLOAT_EQ(lamp->Alpha, 1.0f) << "alpha is clamped";
  EXPECT_FLOAT_EQ(lamp->Scale, 1.3f) << "scale is not";
  EXPECT_TRUE(lamp->HasBlockingAction());
  // Cancelling reports whether there was anything to cancel. The action leaves the queue by the
  // following tick, and a second call on the empty queue returns false.
  EXPECT_TRUE(lamp->CancelAlphaActions());
  lamp->TickQueuedActions(0.0f);
  EXPECT_TRUE(lamp->ActionQueue.empty());
  EXPECT_FALSE(lamp->CancelAlphaActions());
}

TEST_F(ItemActionTest, AnActionForATargetRunsInTheTargetsQueueAndADeactivatedRoomCompletesIt) {
  TestRoom room;
  QueueItem* lever = Add(room, "lever");
  QueueItem* door = Add(room, "door");
  // The list runs on the lever but names the door, so the action lands in the door's queue and the
  // lever's stays empty.
  lever->RunActions("HIDE_ITEM[$door|2]");
  EXPECT_TRUE(lever->ActionQueue.empty());
  ASSERT_EQ(door->ActionQueue.size(), 1u);
  EXPECT_FLOAT_EQ(door->Alpha, 1.0f) << "applied in the same frame";
  // The door's hide is still pending here. Deactivating has to finish it, not drop it, which is
  // why the door ends up hidden without a single tick.
  room.Deactivate();
  lever->RunActions("HIDE_ITEM[$lever|2]");
  EXPECT_TRUE(lever->ActionQueue.empty());
  EXPECT_FALSE(lever->Visible) << "completed at once";
  EXPECT_TRUE(door->ActionQueue.empty()) << "deactivating flushed the door's queue";
  EXPECT_FALSE(door->Visible);
}

// ---------------------------------------------------------------- fades and scales

TEST_F(ItemActionTest, ShowItemFadesInFromZeroAndTheSaveHasItVisibleFromTheStart) {
  TestRoom room;
  QueueItem* lamp = Add(room, "lamp");
  lamp->Visible = false;
  // The fade adds dt / 2 per frame: 0.5 / 2 = 0.25 after one frame and 0.75 after three.
  lamp->RunActions("SHOW_ITEM[$lamp|2]");
  EXPECT_TRUE(lamp->Visible);
  EXPECT_FLOAT_EQ(lamp->Alpha, 0.0f);
  const hom::ItemSave* saved = hom::HOMItemSaveData::Instance()->FindRecord("", "lamp");
  ASSERT_NE(saved, nullptr);
  EXPECT_TRUE(saved->visible);
  Frames(room, 1, 0.5f);
  EXPECT_NEAR(lamp->Alpha, 0.25f, 1e-5f);
  Frames(room, 2, 0.5f);
  EXPECT_NEAR(lamp->Alpha, 0.75f, 1e-5f);
  // The fifth frame brings the total to 2.5 seconds, past the end of the fade, so alpha must stop
  // at 1 and the action must leave the queue.
  Frames(room, 2, 0.5f);
  EXPECT_FLOAT_EQ(lamp->Alpha, 1.0f);
  EXPECT_TRUE(lamp->ActionQueue.empty());
}

// The inventory's slots follow its items in the room: an inventory item
// shown or hidden, or one whose last blocking action ends, has the slots
// laid out again; other items leave them alone.
TEST_F(ItemActionTest, AnInventoryItemShownHiddenOrFreedLaysTheSlotsOutAgain) {
  struct CountingInventory : hom::HOMProgressServices {
    void InventoryRelayout() override { ++layouts; }
    int layouts = 0;
  } inventory;
  hom::HOMProgressServices::Install(&inventory);
  // The guard is declared after inventory and before the room. It is destroyed in reverse order,
  // so the services are uninstalled after the room is gone and while the counter still exists,
  // even when a test returns early.
  struct Uninstall {
    CountingInventory* services;
    ~Uninstall() { hom::HOMProgressServices::Uninstall(services); }
  } uninstall{&inventory};
  Write("infos/items.lua", R"(Items = { { Name = "coin", IsInventory = true }, { Name = "vase" } })");
  TestRoom room;
  QueueItem* coin = Add(room, "coin");
  // Whether an item belongs to the inventory comes from its Info record, so each item must be tied
  // to its record before the hooks are called.
  coin->Info = hom::ItemData::Instance()->Find("coin");
  QueueItem* vase = Add(room, "vase");
  vase->Info = hom::ItemData::Instance()->Find("vase");

  vase->OnShow();
  EXPECT_EQ(inventory.layouts, 0) << "not an inventory item";
  coin->OnShow();
  EXPECT_EQ(inventory.layouts, 1);

  // The count starts afresh so that the checks below see only what the queue causes, not the
  // OnShow above.
  inventory.layouts = 0;
  // A value of 1 leaves alpha and scale unchanged, so the blocking state is all that these actions
  // alter.
  auto* first = new Holds(coin, 1.0f);
  auto* second = new Holds(coin, 1.0f);
  coin->QueueAction(first, true, false);
  coin->QueueAction(second, true, false);
  first->SetDone();
  coin->TickQueuedActions(0.1f);
  EXPECT_EQ(inventory.layouts, 0) << "another blocking action still runs";
  second->SetDone();
  coin->TickQueuedActions(0.1f);
  EXPECT_EQ(inventory.layouts, 1) << "the last one ended";
  auto* held = new Holds(vase, 1.0f);
  vase->QueueAction(held, true, false);
  held->SetDone();
  vase->TickQueuedActions(0.1f);
  EXPECT_EQ(inventory.layouts, 1) << "not for an item of the room alone";
}

TEST_F(ItemActionTest, HideItemFadesOutAndRestoresTheAlphaItWasMadeWith) {
  TestRoom room;
  QueueItem* lamp = Add(room, "lamp");
  // A starting alpha other than 1 tells the fade and the restore apart. The fade itself runs from
  // 1: after 0.5 of 2 seconds alpha is 0.75, not 0.8 * 0.75 = 0.6. Once the item is hidden, 0.8 is
  // put back for the next time it is shown.
  lamp->Alpha = 0.8f;
  lamp->RunActions("HIDE_ITEM[$lamp|2]");
  EXPECT_FALSE(hom::HOMItemSaveData::Instance()->FindRecord("", "lamp")->visible) << "saved hidden at once";
  Frames(room, 1, 0.5f);
  EXPECT_NEAR(lamp->Alpha, 0.75f, 1e-5f);
  Frames(room, 2, 0.5f);
  EXPECT_NEAR(lamp->Alpha, 0.25f, 1e-5f);
  // The save already has the item hidden, while the live item stays visible until the fade ends.
  EXPECT_TRUE(lamp->Visible);
  Frames(room, 2, 0.5f);
  EXPECT_FALSE(lamp->Visible);
  EXPECT_FLOAT_EQ(lamp->Alpha, 0.8f);
}

TEST_F(ItemActionTest, AHideWithVar2ReversesAShowHalfWay) {
  TestRoom room;
  QueueItem* lamp = Add(room, "lamp");
  lamp->Visible = false;
  lamp->RunActions("SHOW_ITEM[$lamp|2]");
  Frames(room, 2, 0.5f);
  EXPECT_NEAR(lamp->Alpha, 0.5f, 1e-5f);
  // The third parameter makes the hide pick up at the current alpha of 0.5 where a plain hide
  // would start from 1. At 0.25 per half second, one second is left.
  lamp->RunActions("HIDE_ITEM[$lamp|2|x]");
  EXPECT_NEAR(lamp->Alpha, 0.5f, 1e-5f);
  Frames(room, 1, 0.5f);
  EXPECT_NEAR(lamp->Alpha, 0.25f, 1e-5f);
  EXPECT_TRUE(lamp->Visible);
  // The frame is slightly longer than 0.5, so the total of 1.01 seconds is surely past the end and
  // rounding cannot leave a trace of alpha.
  Frames(room, 1, 0.51f);
  EXPECT_FALSE(lamp->Visible) << "half the way in half the time";
}

TEST_F(ItemActionTest, ImmediateFadesAndScalesEndInTheFrameTheyStart) {
  TestRoom room;
  QueueItem* lamp = Add(room, "lamp");
  // A duration of zero or below means at once. No tick runs in this test, so each list must finish
  // inside RunActions and leave the queue empty.
  lamp->RunActions("HIDE_ITEM[$lamp|0]");
  EXPECT_FALSE(lamp->Visible);
  EXPECT_TRUE(lamp->ActionQueue.empty()) << "nothing left to block the item";
  lamp->RunActions("SHOW_ITEM[$lamp|-1]");
  EXPECT_TRUE(lamp->Visible);
  EXPECT_FLOAT_EQ(lamp->Alpha, 1.0f);
  EXPECT_TRUE(lamp->ActionQueue.empty());
  // Deleting also hides, and both flags have to reach the save record as well as the live item.
  lamp->RunActions("DELETE_ITEM[$lamp|0]");
  EXPECT_FALSE(lamp->Visible);
  EXPECT_TRUE(lamp->Deleted);
  const hom::ItemSave* saved = hom::HOMItemSaveData::Instance()->FindRecord("", "lamp");
  ASSERT_NE(saved, nullptr);
  EXPECT_TRUE(saved->deleted);
  EXPECT_FALSE(saved->visible);
}

TEST_F(ItemActionTest, ShrinkLeavesTheScaleAndGrowShowsFromZero) {
  TestRoom room;
  QueueItem* lamp = Add(room, "lamp");
  lamp->RunActions("SHRINK_ITEM[$lamp|1]");
  Frames(room, 1, 0.25f);
  EXPECT_NEAR(lamp->Scale, 0.75f, 1e-5f);
  Frames(room, 2, 0.25f);
  EXPECT_NEAR(lamp->Scale, 0.25f, 1e-5f);
  // Five frames of 0.25 pass the one-second end. The shrink then hides the item but, unlike the
  // alpha of a hide, keeps the small scale.
  Frames(room, 2, 0.25f);
  EXPECT_FALSE(lamp->Visible);
  lamp->RunActions("SHOW_ITEM[$lamp|0]");
  EXPECT_TRUE(lamp->Visible);
  // Only an upper bound is checked, because the exact scale of the last frame is not fixed here;
  // it was 0.25 after three frames.
  EXPECT_LT(lamp->Scale, 0.3f) << "the scale is not restored";
  // Growing starts by setting the scale to 0 at once, so the leftover from the shrink does not
  // matter: half a second of one gives 0.5.
  lamp->RunActions("GROW_ITEM[$lamp|1]");
  EXPECT_FLOAT_EQ(lamp->Scale, 0.0f);
  Frames(room, 1, 0.5f);
  EXPECT_NEAR(lamp->Scale, 0.5f, 1e-5f);
  LogCapture log;
  // No item is called ghost. The scale action reports that as an error, the show action as bad
  // data that quotes the whole action text.
  room.RunActions("GROW_ITEM[$ghost|1]", "", false);
  EXPECT_TRUE(log.Contains("No valid item passed to Action_Scale 1", MSG_ERROR));
  room.RunActions("SHOW_ITEM[$ghost]", "", false);
  EXPECT_TRUE(log.Contains("SHOW_ITEM[$ghost] Invalid item passed to SHOW_ITEM: ghost", MSG_BADDATA));
}

TEST_F(ItemActionTest, GlowsHoldTheForcedGlowForTheirWholeSeconds) {
  TestRoom room;
  QueueItem* lamp = Add(room, "lamp");
  struct Case {
    const char* list;
    float seconds;
  };
  // Zero and negative durations fall back to 4 seconds, a fraction is dropped so 2.5 becomes 2,
  // and DEMO_GLOW without a duration lasts 1. Each case is checked 0.05 before and 0.05 after its
  // end, for 2.5 at 1.95 and 2.05 seconds.
  for (const Case& c : {Case{"GLOW_ITEM[$lamp|0]", 4.0f}, Case{"GLOW_ITEM[$lamp|-3]", 4.0f},
                        Case{"GLOW_ITEM[$lamp|2.5]", 2.0f}, Case{"DEMO_GLOW[$lamp]", 1.0f}}) {
    lamp->RunActions(c.list);
    EXPECT_TRUE(lamp->ForcedGlow) << c.list;
    EXPECT_FALSE(lamp->HasBlockingAction()) << c.list;
    Frames(room, 1, c.seconds - 0.05f);
    EXPECT_TRUE(lamp->ForcedGlow) << c.list;
    Frames(room, 1, 0.1f);
    EXPECT_FALSE(lamp->ForcedGlow) << c.list;
    EXPECT_TRUE(lamp->ActionQueue.empty()) << c.list;
  }
}

TEST_F(ItemActionTest, TheFlagActions) {
  TestRoom room;
  QueueItem* lamp = Add(room, "lamp");
  struct Case {
    const char* list;
    // A pointer to member lets one loop check a different flag in each case.
    bool hom::HOMItem::*flag;
    bool expected;
  };
  // The cases share one lamp and build on each other, so their order counts. The third leaves the
  // lamp hidden, which the save check below relies on. A word such as yes counts as true, a
  // missing value as false, and KILL_ITEM deletes even with 0.
  const Case cases[] = {
      {"SET_VISIBLE[$lamp|0]", &hom::HOMItem::Visible, false}, {"SET_VISIBLE[$lamp|yes]", &hom::HOMItem::Visible, true},
      {"SET_VISIBLE[$lamp]", &hom::HOMItem::Visible, false},   {"SET_ACTIVE[$lamp|0]", &hom::HOMItem::Active, false},
      {"SET_ACTIVE[$lamp|1]", &hom::HOMItem::Active, true},    {"ENABLE_HINTING[$lamp|1]", &hom::HOMItem::Hint, true},
      {"ENABLE_SPARKLING[$lamp|1]", &hom::HOMItem::Sparkle, true},
      {"ENABLE_GLOWING[$lamp|1]", &hom::HOMItem::Glowing, true}, {"KILL_ITEM[$lamp|0]", &hom::HOMItem::Deleted, true},
  };
  for (const Case& c : cases) {
    lamp->RunActions(c.list);
    EXPECT_EQ(lamp->*c.flag, c.expected) << c.list;
    EXPECT_TRUE(lamp->ActionQueue.empty()) << c.list;
  }
  const hom::ItemSave* saved = hom::HOMItemSaveData::Instance()->FindRecord("", "lamp");
  ASSERT_NE(saved, nullptr);
  EXPECT_TRUE(saved->deleted && saved->hint && saved->glowing && !saved->visible);
  LogCapture log;
  room.RunActions("SET_ACTIVE[$ghost|1]", "", false);
  EXPECT_TRUE(log.Contains("SET_ACTIVE[$ghost|1] Set Item Attribute cannot find item ghost!", MSG_BADDATA));
}

// ---------------------------------------------------------------- keyword rules

TEST_F(ItemActionTest, TheKeywordPairTruthTable) {
  testing_util::TempDir folder;
  data_test::KeywordStore store(folder.Path());
  store.Set("on,off");
  struct Case {
    const char* on;
    const char* off;
    bool current;
    bool byDefault;
    int mode;
    bool expected;
  };
  // With both keywords raised at the same level, off wins. With both named but neither raised, the
  // default decides. With both empty, the current value stays. With only an unraised off, mode 0
  // gives true here, as current does, and mode 1 gives false, as the default does.
  const Case cases[] = {
      {"on", "", false, false, 0, true},     {"missing", "", true, false, 0, false},
      {"missing", "", true, false, 1, false}, {"", "off", true, true, 0, false},
      {"on", "off", false, false, 0, false}, {"on", "missing", false, true, 0, true},
      {"missing", "missing", true, false, 0, false}, {"", "missing", true, false, 0, true},
      {"", "missing", true, false, 1, false},
      {"", "", true, false, 0, true},         {"missing", "missing", false, true, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hom::HOMItem::ResolveKeywordPair(c.on, c.off, c.current, c.byDefault, c.mode, nullptr), c.expected)
        << c.on << "/" << c.off << " current " << c.current << " default " << c.byDefault << " mode " << c.mode;
  }
  // Raised more than once, the higher level decides.
  store.Set("on[3],off[2]");
  EXPECT_TRUE(hom::HOMItem::ResolveKeywordPair("on", "off", false, false, 0, nullptr));
  store.Set("off[5]");
  // Off at level 5 wins although both the current and the default value are true.
  EXPECT_FALSE(hom::HOMItem::ResolveKeywordPair("on", "off", true, true, 0, nullptr));
}

TEST_F(ItemActionTest, ApplyKeywordsDeletesFirstAndElseSwitchesVisibilityHintAndSparkle) {
  testing_util::TempDir folder;
  data_test::KeywordStore store(folder.Path());
  data_test::Policy policy;
  hom::HOMItemAnswers answers;  // the policy object's item-done reaches the item
  hom::HOMItemHooks::Install(&answers);
  Write("infos/items.lua", R"(Items = {
      { Name = "door", IsVisible = false, IsActive = true, Keyword_Visible = "found", Keyword_Hide = "gone",
        Keyword_Hint = "found", Keyword_Delete = "burnt" },
      { Name = "key", IsVisible = true, IsActive = true, Keyword_Done = "used", ShowHint = true },
  })");
  TestRoom room;
  QueueItem* door = Add(room, "door");
  QueueItem* key = Add(room, "key");
  door->Info = hom::ItemData::Instance()->Find("door");
  key->Info = hom::ItemData::Instance()->Find("key");
  // The record is attached after the item was created, so its IsVisible = false is copied to the
  // item by hand.
  door->Visible = false;
  door->ApplyKeywords();
  EXPECT_FALSE(door->Visible);
  // One keyword serves two rules of the door: it makes it visible and turns its hint on.
  store.Set("found");
  door->ApplyKeywords();
  EXPECT_TRUE(door->Visible);
  EXPECT_TRUE(door->Hint);
  ASSERT_NE(hom::HOMItemSaveData::Instance()->FindRecord("", "door"), nullptr) << "a change is recorded";
  store.Set("gone");
  door->ApplyKeywords();
  EXPECT_FALSE(door->Visible);
  // The keyword found is raised together with burnt, so the hint rule would fire if it ran. Hint
  // is cleared first to make that visible: it stays false only if deletion ends the work early.
  store.Set("burnt,found[2]");
  door->Hint = false;
  door->ApplyKeywords();
  EXPECT_TRUE(door->Deleted);
  EXPECT_FALSE(door->Hint) << "a deleted item's other rules are not applied";
  store.Set("used");
  key->ApplyKeywords();
  // The key's record asks for a hint through ShowHint, yet being done comes first: the item turns
  // inactive and gets no hint.
  EXPECT_FALSE(key->Active);
  EXPECT_FALSE(key->Hint) << "done: the hint rule is skipped";
  hom::HOMItemHooks::Uninstall(&answers);
}

// ---------------------------------------------------------------- registry

TEST_F(ItemActionTest, TheRegistryFiresSelectionOnceAndForgetsADestroyedItemQuietly) {
  hom::HOMItemRegistry& registry = hom::HOMItemRegistry::Instance();
  std::vector<std::string> events;
  const char* names[] = {"created", "destroyed", "initialised", "selected", "deselected"};
  // The index serves as event number and as the value handed to the callback, so the names must be
  // in the order of the enum. The address of events is both the callback's target and the key for
  // unsubscribing.
  for (int e = 0; e < 5; ++e)
    registry.GetEvent(static_cast<hom::HOMItemRegistry::Event>(e))
        .Subscribe(&events, [](hom::HOMItem*, void* o, intptr_t v) {
          static const char* n[] = {"created", "destroyed", "initialised", "selected", "deselected"};
          static_cast<std::vector<std::string>*>(o)->push_back(n[v]);
        }, e);
  (void)names;
  // The rooms and items come after the subscriptions, so that the created events are caught.
  TestRoom hall, study;
  QueueItem* lamp = Add(hall, "lamp");
  QueueItem* book = Add(study, "book");
  lamp->SetSelected(true);
  // Selecting an item that is already selected must not fire a second event.
  lamp->SetSelected(true);
  book->SetSelected(true);
  EXPECT_TRUE(lamp->IsSelected());
  registry.ClearSelection(&study, true);
  EXPECT_TRUE(lamp->IsSelected()) << "another room's selection stays";
  EXPECT_FALSE(book->IsSelected());
  // The lamp is still selected when it is destroyed. It drops out of the selection with a
  // destroyed event alone, without a deselected one before it.
  hall.GetItems().Remove(lamp, true);
  // The registry outlives this test, so it must let go of the local vector. Doing it here also
  // keeps the book's end, when its room is destroyed, out of the expected list.
  for (int e = 0; e < 5; ++e) registry.GetEvent(static_cast<hom::HOMItemRegistry::Event>(e)).Unsubscribe(&events);
  EXPECT_EQ(events, (std::vector<std::string>{"created", "created", "selected", "selected", "deselected", "destroyed"}));
  EXPECT_TRUE(registry.GetSelectedItems().empty());
}

TEST_F(ItemActionTest, FindingByDataNameTheInterceptAndTheMapPreview) {
  Write("infos/items.lua", R"(Items = { { Name = "brass_key" } })");
  TestRoom room;
  QueueItem* key = Add(room, "key_layer");
  key->Info = hom::ItemData::Instance()->Find("brass_key");
  const std::vector<hom::HOMItem*> list{key};
  // The item is named key_layer and only its record is called brass_key. With true the record's
  // name is searched too, ignoring case; with false it is not, and nothing is found.
  EXPECT_EQ(hom::HOMItemRegistry::FindItemByName(list, "BRASS_KEY", true), key);
  EXPECT_EQ(hom::HOMItemRegistry::FindItemByName(list, "brass_key", false), nullptr);
  EXPECT_FALSE(hom::HOMItemRegistry::ContainsPointer(list, nullptr));

  EXPECT_EQ(hom::HOMIntercept::Instance(), nullptr) << "none installed: clicks go on";
  // Only the info click is overridden. The item click reaches it through the item's record, and
  // with no item it answers false without asking.
  struct Takes : hom::HOMIntercept {
    bool InterceptInfoClick(const hom::ItemInfo*, int32_t) override { return true; }
  };
  {
    // Constructing an intercept installs it and destroying it clears the instance, so the block's
    // end is part of the test.
    Takes intercept;
    EXPECT_EQ(hom::HOMIntercept::Instance(), &intercept);
    EXPECT_TRUE(intercept.InterceptItemClick(key, 0));
    EXPECT_FALSE(intercept.InterceptItemClick(nullptr, 0));
  }
  EXPECT_EQ(hom::HOMIntercept::Instance(), nullptr);

  struct Preview : hom::HOMMapPreview {
    using hom::HOMMapPreview::HOMMapPreview;
    void Refresh() override { ++refreshes; }
    int refreshes = 0;
  } preview(nullptr);
  // Setting the same target again refreshes only when forced: the counts go 1, 1, 2.
  preview.SetTarget(3, false);
  preview.SetTarget(3, false);
  EXPECT_EQ(preview.refreshes, 1);
  preview.SetTarget(3, true);
  EXPECT_EQ(preview.refreshes, 2);
  preview.SetTarget(5, false);
  // The repeated calls with 3 do not matter here; the previous target is the one that 5 replaced.
  EXPECT_EQ(preview.GetPreviousTarget(), 3);
}

}  // namespace

}  // namespace room_test
