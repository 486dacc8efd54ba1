// The item-usability watcher over real rooms and items: which items it
// keeps, which events make it test which items again (and how often), what
// the room is told, and how binding to a state starts and ends its watch.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "data_fixture.h"
#include "hom/data/prerequisite_data.h"
#include "hom/minigame/hom_minigame_answers.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/play/hom_minigame_services.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item_answers.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_usability_watcher.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_progress_answers.h"
#include "hom/root/hom_root_rooms.h"
#include "room_fixture.h"

namespace {

using hom::ItemUsabilityWatcher;
using room_test::TestItem;

// Counts the prerequisite tests per item: each asks the item's name once.
class CountingItems : public hom::HOMItemAnswers {
 public:
  std::string ItemName(const hom::HOMItem* item) override {
    if (item) ++asked[item->Name];
    return HOMItemAnswers::ItemName(item);
  }
  std::map<std::string, int> asked;
};

// Which states watch: a state pointer of 1 watches, 2 does not.
class WatchingStates : public hom::HOMStateServices {
 public:
  bool WatchesItemUsability(HOMGameState* state) override { return state == Watching(); }
  static HOMGameState* Watching() { return reinterpret_cast<HOMGameState*>(1); }
  static HOMGameState* Other() { return reinterpret_cast<HOMGameState*>(3); }
  static HOMGameState* NotWatching() { return reinterpret_cast<HOMGameState*>(2); }
};

// The minigames' own answers, whose watch goes to the registry of open
// minigames, with the room of the one test minigame.
class Minigames : public hom::HOMMinigameAnswers {
 public:
  hom::HOMRoom* MinigameRoom(hom::HOMMinigameBase* minigame) override {
    return minigame == Game() ? room : nullptr;
  }
  void RefreshMinigameUI(hom::HOMMinigameBase*) override { room_test::Journal().push_back("minigame ui"); }
  static hom::HOMMinigameBase* Game() { return reinterpret_cast<hom::HOMMinigameBase*>(7); }
  hom::HOMRoom* room = nullptr;
};

// A room that writes down what the watcher tells it.
class HookedRoom : public room_test::TestRoom {
 public:
  void OnItemHook(const std::vector<ItemUsabilityWatcher::ITEM_WATCH*>& changed) override {
    std::string line = "hook";
    for (const ItemUsabilityWatcher::ITEM_WATCH* w : changed)
      line += " " + w->item->Name + (w->usable ? "+" : "-");
    room_test::Journal().push_back(line);
  }
};

class UsabilityWatcher : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    hom::HOMItemHooks::Install(&items_);
    hom::HOMRoomHooks::Install(&rooms_);
    hom::HOMStateServices::Install(&states_);
    hom::HOMMinigameServices::Install(&minigames_);
    Write("infos/prerequisites.lua", R"(Prerequisites = {
      { Item = "door", Keyword = "door_unlocked" },
      { Item = "painting", MouseItem = "knife" },
      { Item = "chest", ItemVisible = "lamp" },
      { Item = "safe", Keyword = "code", ItemHidden = "lamp" },
      { Item = "lamp" },
    })");
    hom::PrerequisiteData::Instance()->Load();
  }
  void TearDown() override {
    Watcher().Release(Watcher().GetBoundState());
    hom::HOMMinigameServices::Uninstall(&minigames_);
    hom::HOMStateServices::Uninstall(&states_);
    hom::HOMRoomHooks::Uninstall(&rooms_);
    hom::HOMItemHooks::Uninstall(&items_);
    RoomTest::TearDown();
  }
  static ItemUsabilityWatcher& Watcher() { return ItemUsabilityWatcher::Instance(); }
  // The hall with its items, announced as loaded.
  void LoadHall() {
    for (const char* name : {"door", "lamp", "painting", "chest", "safe", "vase"})
      AddItem(hall_, name, 1)->UpdateVisibility(true);
    hom::HOMRoomCache::Instance().loaded.Fire(&hall_);
  }
  hom::HOMItem* Item(const std::string& name) {
    for (hom::HOMItem* item : hall_.GetItems().items)
      if (item->Name == name) return item;
    return nullptr;
  }
  void SetKeyword(const char* name) { store_->SetKeywordList(name, false, nullptr, true); }

  CountingItems items_;
  hom::FrameworkRoomHooks rooms_;
  WatchingStates states_;
  Minigames minigames_;
  HookedRoom hall_;
  testing_util::TempDir saves_;
  std::unique_ptr<data_test::KeywordStore> store_ = std::make_unique<data_test::KeywordStore>(saves_.Path());
};

TEST(UsabilityConditions, EachPrerequisiteKeyGivesItsConditionKind) {
  struct Case {
    hom::PrerequisiteInfo info;
    int32_t flags;
  };
  std::vector<Case> cases(8);
  cases[0].info.inventory = "key", cases[0].flags = 1;
  cases[1].info.mouseItem = "knife", cases[1].flags = 2;
  cases[2].info.keyword = "k", cases[2].flags = 4;
  cases[3].info.itemVisible = {"a"}, cases[3].flags = 8;
  cases[4].info.itemHidden = {"a"}, cases[4].flags = 8;
  cases[5].info.itemState = {"a"}, cases[5].flags = 16;
  cases[6].info.itemVolume = {"a"}, cases[6].flags = 32;
  cases[7].info.failTooltip = "MSG", cases[7].info.blockDrag = true, cases[7].flags = 0;
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(ItemUsabilityWatcher::ConditionsOf(cases[i].info), cases[i].flags) << "case " << i;
}

// Only items with conditions are kept, each with its first answer; a frame
// without an event tests nothing; two keyword changes test the keyword items
// once; a visibility change tests only the visibility items; the room hears
// of the changed ones together.
TEST_F(UsabilityWatcher, EventsOfAKindTestOnlyTheItemsOfThatKindOnceAFrame) {
  Watcher().SetGameState(WatchingStates::Watching());
  ASSERT_TRUE(Watcher().IsSubscribed());
  LoadHall();
  ASSERT_EQ(Watcher().GetEntries().size(), 1u);
  const ItemUsabilityWatcher::WATCH_ENTRY& entry = Watcher().GetEntries()[0];
  std::vector<std::string> kept;
  for (const auto& w : entry.items) kept.push_back(w.item->Name + (w.usable ? "+" : "-"));
  EXPECT_EQ(kept, (std::vector<std::string>{"door-", "painting-", "chest+", "safe-"}))
      << "lamp's record has no condition, the vase none at all";
  EXPECT_EQ(entry.flags, 4 | 2 | 8);

  // The items' first visibility came in as the room loaded: tested again,
  // with the same answers, so the room hears nothing.
  room_test::Journal().clear();
  EXPECT_FALSE(Watcher().Update());
  EXPECT_TRUE(room_test::Journal().empty());
  items_.asked.clear();
  EXPECT_FALSE(Watcher().Update());
  EXPECT_TRUE(items_.asked.empty()) << "no event, no test";

  SetKeyword("door_unlocked");
  SetKeyword("code");
  room_test::Journal().clear();
  EXPECT_TRUE(Watcher().Update());
  EXPECT_EQ(items_.asked, (std::map<std::string, int>{{"door", 1}, {"safe", 1}}));
  EXPECT_EQ(room_test::Journal(), (std::vector<std::string>{"hook door+"})) << "the safe still needs the lamp hidden";

  items_.asked.clear();
  room_test::Journal().clear();
  Item("lamp")->SetVisible(false);
  Item("lamp")->UpdateVisibility(true);  // as the room's next update does
  EXPECT_TRUE(Watcher().Update());
  EXPECT_EQ(items_.asked["painting"], 0) << "held-item conditions are never tested again";
  EXPECT_EQ(items_.asked["door"], 0);
  EXPECT_EQ(room_test::Journal(), (std::vector<std::string>{"hook chest- safe+"}));
  EXPECT_EQ(Watcher().GetDirtyFlags(), 0);
}

// An inventory condition is tested again when the framework's inventory
// changes: the item taken makes the drawer usable, the item used up makes
// it unusable again, and a change of another item asks again but tells the
// room nothing.
TEST_F(UsabilityWatcher, TheInventorysChangesTestTheInventoryItemsAgain) {
  Write("infos/items.lua", R"(Items = {
    { Name = "key", IsInventory = true }, { Name = "coin", IsInventory = true },
  })");
  Write("infos/prerequisites.lua", "Prerequisites = { { Item = 'drawer', Inventory = 'key' } }");
  hom::PrerequisiteData::Instance()->Load();
  hom::HOMProgressHookAnswers inventoryAnswers;
  hom::HOMProgressHooks::Install(&inventoryAnswers);
  struct Uninstall {
    hom::HOMProgressHookAnswers* answers;
    ~Uninstall() {
      hom::HOMInventory::ResetDefault();
      hom::HOMProgressHooks::Uninstall(answers);
    }
  } uninstall{&inventoryAnswers};
  Watcher().SetGameState(WatchingStates::Watching());
  AddItem(hall_, "drawer", 1);
  hom::HOMRoomCache::Instance().loaded.Fire(&hall_);
  ASSERT_EQ(Watcher().GetEntries().size(), 1u);
  EXPECT_FALSE(Watcher().GetEntries()[0].items[0].usable);

  hom::HOMInventory& inventory = *hom::HOMInventory::Instance();
  room_test::Journal().clear();
  inventory.AddItem("key", true, 1);
  EXPECT_TRUE(Watcher().Update());
  EXPECT_EQ(room_test::Journal(), (std::vector<std::string>{"hook drawer+"}));

  room_test::Journal().clear();
  items_.asked.clear();
  inventory.AddItem("coin", true, 1);
  EXPECT_FALSE(Watcher().Update());
  EXPECT_EQ(items_.asked["drawer"], 1) << "any change of the inventory asks again";
  EXPECT_TRUE(room_test::Journal().empty());

  ASSERT_TRUE(inventory.UseItem("key", true, true));
  EXPECT_TRUE(Watcher().Update());
  EXPECT_EQ(room_test::Journal(), (std::vector<std::string>{"hook drawer-"}));

  Watcher().Release(WatchingStates::Watching());
  items_.asked.clear();
  inventory.AddItem("key", true, 1);
  EXPECT_FALSE(Watcher().Update());
  EXPECT_TRUE(items_.asked.empty()) << "released, the watcher hears nothing";
}

// Removal by the item registry's events and by the room's release; a room
// without conditions gets no entry, and a minigame there stays unattached;
// in a watched room the minigame refreshes before the room hears.
TEST_F(UsabilityWatcher, RoomsAndItemsLeaveWithTheirEventsAndMinigamesRefreshFirst) {
  Watcher().SetGameState(WatchingStates::Watching());
  HookedRoom bare;
  AddItem(bare, "vase", 1);
  hom::HOMRoomCache::Instance().loaded.Fire(&bare);
  EXPECT_TRUE(Watcher().GetEntries().empty());
  minigames_.room = &bare;
  Watcher().AttachMinigame(Minigames::Game());
  EXPECT_TRUE(Watcher().GetEntries().empty());

  LoadHall();
  minigames_.room = &hall_;
  Watcher().AttachMinigame(Minigames::Game());
  ASSERT_EQ(Watcher().GetEntries().size(), 1u);
  EXPECT_EQ(Watcher().GetEntries()[0].minigame, Minigames::Game());
  SetKeyword("door_unlocked");
  room_test::Journal().clear();
  Watcher().Update();
  EXPECT_EQ(room_test::Journal(), (std::vector<std::string>{"minigame ui", "hook door+"}));
  Watcher().DetachMinigame(Minigames::Game());
  EXPECT_EQ(Watcher().GetEntries()[0].minigame, nullptr);

  hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kRemoved, Item("chest"));
  hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kDestroyed, Item("lamp"));
  EXPECT_EQ(Watcher().GetEntries()[0].items.size(), 3u) << "the chest left; the lamp was never kept";
  hom::HOMRoomCache::Instance().released.Fire(&hall_);
  EXPECT_TRUE(Watcher().GetEntries().empty());
}

// Binding to another watching state drops the first binding's entries; a
// state that does not watch is bound but hears nothing; Release of a state
// that is not bound changes nothing.
TEST_F(UsabilityWatcher, BindingAnotherStateStartsEmptyAndANonWatchingStateHearsNothing) {
  Watcher().SetGameState(WatchingStates::Watching());
  LoadHall();
  ASSERT_EQ(Watcher().GetEntries().size(), 1u);
  Watcher().Release(WatchingStates::Other());
  EXPECT_EQ(Watcher().GetEntries().size(), 1u) << "not the bound state";

  Watcher().SetGameState(WatchingStates::NotWatching());
  EXPECT_EQ(Watcher().GetBoundState(), WatchingStates::NotWatching());
  EXPECT_TRUE(Watcher().GetEntries().empty());
  EXPECT_FALSE(Watcher().IsSubscribed());
  SetKeyword("door_unlocked");
  hom::HOMRoomCache::Instance().loaded.Fire(&hall_);
  EXPECT_FALSE(Watcher().Update());
  EXPECT_TRUE(Watcher().GetEntries().empty());

  Watcher().Release(WatchingStates::NotWatching());
  EXPECT_EQ(Watcher().GetBoundState(), nullptr);
}

// The registry of open minigames tells the watcher which minigame runs in a
// watched room, and when it ends or closes; unbound, it hears nothing.
TEST_F(UsabilityWatcher, TheMinigameRegistrysEventsAttachAndDetachTheRoomsMinigame) {
  hom::MinigameRegistry& registry = hom::MinigameRegistry::Instance();
  Watcher().SetGameState(WatchingStates::Watching());
  // The hall was loaded before the watch began.
  for (const char* name : {"door", "lamp", "painting"}) AddItem(hall_, name, 1)->UpdateVisibility(true);
  minigames_.room = &hall_;
  registry.Activated.Fire(Minigames::Game(), nullptr);
  ASSERT_EQ(Watcher().GetEntries().size(), 1u) << "activating a minigame adds its room";
  EXPECT_EQ(Watcher().GetEntries()[0].minigame, Minigames::Game());
  SetKeyword("door_unlocked");
  room_test::Journal().clear();
  Watcher().Update();
  EXPECT_EQ(room_test::Journal(), (std::vector<std::string>{"minigame ui", "hook door+"}));

  for (hom::MinigameRegistry::MinigameEvent* gone : {&registry.Ended, &registry.Closed}) {
    registry.Activated.Fire(Minigames::Game(), nullptr);
    EXPECT_EQ(Watcher().GetEntries()[0].minigame, Minigames::Game());
    gone->Fire(Minigames::Game(), nullptr);
    EXPECT_EQ(Watcher().GetEntries()[0].minigame, nullptr);
  }

  Watcher().Release(WatchingStates::Watching());
  registry.Activated.Fire(Minigames::Game(), nullptr);
  EXPECT_TRUE(Watcher().GetEntries().empty()) << "a released watcher no longer listens";
  EXPECT_FALSE(registry.Activated.IsSubscribed(&Watcher()));
}

// The hooks as a bit table: each raises only its own bit whatever it is
// called with, several calls raise it once, none raises the held-item bit,
// and a bit no record depends on is cleared by the tick without a test.
TEST_F(UsabilityWatcher, EachHookRaisesOnlyItsBitAndTheTickConsumesThem) {
  ItemUsabilityWatcher& w = Watcher();
  w.SetGameState(WatchingStates::Watching());
  void* owner = &w;
  struct Case {
    const char* hook;
    void (*call)(void* owner);
    int32_t bit;
  };
  const Case cases[] = {
      {"OnInventoryChanged", [](void* o) { ItemUsabilityWatcher::OnInventoryChanged(o); }, 0x01},
      {"OnKeywordChanged", [](void* o) { ItemUsabilityWatcher::OnKeywordChanged(o, "anything", 5); }, 0x04},
      {"OnItemVisibilityChanged", [](void* o) { ItemUsabilityWatcher::OnItemVisibilityChanged(nullptr, o, 99); },
       0x08},
      {"OnItemStateLoaded", [](void* o) { ItemUsabilityWatcher::OnItemStateLoaded(nullptr, o, 99); }, 0x10},
      {"OnItemDragEnded", [](void* o) { ItemUsabilityWatcher::OnItemDragEnded(nullptr, o, 99); }, 0x20},
  };
  int32_t all = 0;
  for (const Case& c : cases) {
    w.Update();
    ASSERT_EQ(w.GetDirtyFlags(), 0);
    c.call(owner);
    c.call(owner);
    EXPECT_EQ(w.GetDirtyFlags(), c.bit) << c.hook;
    all |= c.bit;
  }
  w.Update();
  for (const Case& c : cases) c.call(owner);
  EXPECT_EQ(w.GetDirtyFlags(), all);
  EXPECT_EQ(all & ItemUsabilityWatcher::kMouseItem, 0) << "no hook raises the held-item bit";

  // No loaded record asks about item states: the bit goes without a test.
  LoadHall();
  w.Update();
  items_.asked.clear();
  room_test::Journal().clear();
  ItemUsabilityWatcher::OnItemStateLoaded(Item("door"), owner, 0);
  EXPECT_FALSE(w.Update());
  EXPECT_EQ(w.GetDirtyFlags(), 0);
  EXPECT_TRUE(items_.asked.empty());
  EXPECT_TRUE(room_test::Journal().empty());
}

// A minigame named by two entries is forgotten by the first alone; a
// second call, or one for a minigame no entry names, changes nothing.
TEST_F(UsabilityWatcher, AGoneMinigameIsForgottenByTheFirstEntryNamingIt) {
  ItemUsabilityWatcher& w = Watcher();
  w.SetGameState(WatchingStates::Watching());
  HookedRoom study;
  for (const char* name : {"door", "lamp"}) AddItem(hall_, name, 1)->UpdateVisibility(true);
  AddItem(study, "safe", 1)->UpdateVisibility(true);
  minigames_.room = &hall_;
  w.AttachMinigame(Minigames::Game());
  minigames_.room = &study;
  w.AttachMinigame(Minigames::Game());
  ASSERT_EQ(w.GetEntries().size(), 2u);
  ASSERT_EQ(w.GetEntries()[0].minigame, Minigames::Game());
  ASSERT_EQ(w.GetEntries()[1].minigame, Minigames::Game());
  w.Update();
  ItemUsabilityWatcher::OnKeywordChanged(&w, "k", 1);
  ItemUsabilityWatcher::OnMinigameGone(reinterpret_cast<hom::HOMMinigameBase*>(9), &w, 0);
  EXPECT_EQ(w.GetEntries()[0].minigame, Minigames::Game()) << "a minigame no entry names";
  ItemUsabilityWatcher::OnMinigameGone(Minigames::Game(), &w, 0);
  EXPECT_EQ(w.GetEntries()[0].minigame, nullptr);
  EXPECT_EQ(w.GetEntries()[1].minigame, Minigames::Game());
  EXPECT_EQ(w.GetDirtyFlags(), ItemUsabilityWatcher::kKeyword) << "the flags are not touched";
  w.RemoveRoom(&study);
}

}  // namespace
