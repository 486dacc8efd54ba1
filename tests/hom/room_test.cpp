// The room object: its life cycle (keyword notifications, Unload,
// Deactivate, Activate, ResetRoom), loading from the room table and the
// scene file, the tick in its fixed order with and without time, the stack
// of room effects, and the draw order in both drawing modes.

#include <gtest/gtest.h>

#include "common/log_capture.h"
#include "gfx/dx9_graphics.h"
#include "gfx/dx9_surface.h"
#include "gfx/graphics_host.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_profile_data.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/room_data.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room_calls.h"
#include "platform/gfx/recording_device.h"
#include "res/resman.h"
#include "ui/ui_manager.h"
#include "room_fixture.h"
#include "data_fixture.h"

namespace room_test {

namespace {

using testing_util::LogCapture;
namespace pg = platform::gfx;

// The action lists the room runs now, written down: each list name is an
// action keyword whose action writes "run <list>" (and " on <item>" for its
// target) when it runs; the item registry's removed event is written down
// too.
class JournalAction : public hom::HOMAction {
 public:
  using hom::HOMAction::HOMAction;
  void Run() override {
    // The target is named only if there is one, so a list run without an item gives just run and
    // its name. Setting done ends the action within the same run.
    Journal().push_back("run " + typeName + (item ? " on " + item->Name : ""));
    done = true;
  }
};

// Takes the room's outside calls while it lives. Tests declare it before their room, so it is
// destroyed after the room, and the room's end still finds the calls and the removed event in
// place. The action names stay registered, as the destructor takes back only the subscription and
// the installation.
class RecordingCalls : public hom::HOMRoomCalls {
 public:
  RecordingCalls() {
    Install(this);
    for (const char* list : {"a", "b", "now", "later", "kept"})
      hom::HOMActionFactory::Instance().Register(
          list, [](hom::HOMItem* t, hom::ActionInfo* r, hom::HOMRoom* m) -> hom::HOMAction* {
            return new JournalAction(t, r, m);
          },
          true);
    // The this pointer serves as the subscription's key, and the destructor unsubscribes with the
    // same one. The registry is shared, so a handler left behind would go on writing to the
    // journal in later tests.
    hom::HOMItemRegistry::Instance().GetEvent(hom::HOMItemRegistry::kRemoved).Subscribe(this, [](hom::HOMItem* item,
                                                                                                  void*, intptr_t) {
      Journal().push_back("removed " + item->Name);
    });
  }
  ~RecordingCalls() override {
    hom::HOMItemRegistry::Instance().GetEvent(hom::HOMItemRegistry::kRemoved).Unsubscribe(this);
    Uninstall(this);
  }
  void EvaluateTriggers(hom::HOMRoom*, bool, bool active) override {
    Journal().push_back(active ? "triggers" : "triggers 0");
  }
};

// ---------------------------------------------------------------- life cycle

TEST_F(RoomTest, AKeywordChangeReachesEveryRoomObjectAtOnce) {
  testing_util::TempDir folder;
  data_test::KeywordStore store(folder.Path());
  TestRoom loaded;
  TestRoom idle;  // never loaded: still told
  EXPECT_FALSE(idle.IsGoalsPending());
  store.SetKeywordList("door_open", false, nullptr, true);
  EXPECT_TRUE(loaded.IsGoalsPending());
  EXPECT_TRUE(idle.IsGoalsPending());
  EXPECT_FALSE(idle.AreKeywordsDirty());
}

TEST_F(RoomTest, UnloadEmptiesTheRoomButKeepsItsRecord) {
  Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }");
  Write("rooms/hall.lua", "Layers = { { Name = 'chest[test]', X = 10, Y = 10, Width = 100, Height = 100 } }");
  TestRoom room;
  ASSERT_TRUE(room.Load("hall"));
  hom::HOMItem* chest = room.FindItem("CHEST");
  ASSERT_NE(chest, nullptr);
  room.SetHoveredItem(0, chest);
  room.RunActions("later", "", true);
  room.AddRoomEffect(new TestEffect(&room, "water"));
  room.Unload();
  EXPECT_EQ(room.FindItem("chest"), nullptr);
  // The chest has left the room, so the old pointer only asks whether a hover slot still holds its
  // address.
  EXPECT_FALSE(room.IsHovered(chest));
  EXPECT_TRUE(room.GetDelayedActions().empty());
  EXPECT_TRUE(room.GetRoomEffects().empty());
  ASSERT_NE(room.GetRoomInfo(), nullptr);
  EXPECT_EQ(room.GetRoomInfo()->name, "hall");
}

TEST_F(RoomTest, DeactivateAndActivateTellTheCacheAndFlipTheFlag) {
  std::vector<std::string> events;
  hom::HOMRoomCache& cache = hom::HOMRoomCache::Instance();
  // The cache is shared and the vector is local, so both subscriptions have to be taken back
  // before the test returns. The vector's address is the key for that.
  cache.activated.Subscribe(&events, [](hom::HOMRoom*, void* o, intptr_t) {
    static_cast<std::vector<std::string>*>(o)->push_back("activated");
  });
  cache.deactivated.Subscribe(&events, [](hom::HOMRoom*, void* o, intptr_t) {
    static_cast<std::vector<std::string>*>(o)->push_back("deactivated");
  });
  TestRoom room;
  room.Deactivate();
  EXPECT_TRUE(room.IsDeactivated());
  room.Activate();
  EXPECT_FALSE(room.IsDeactivated());
  // Suspending counts as deactivating: the flag is set and the cache tells its listeners, which
  // gives the third event.
  room.Suspend();
  EXPECT_TRUE(room.IsDeactivated());
  EXPECT_EQ(events, (std::vector<std::string>{"deactivated", "activated", "deactivated"}));
  cache.activated.Unsubscribe(&events);
  cache.deactivated.Unsubscribe(&events);
}

TEST_F(RoomTest, ResetRoomBringsBackDeletedItemsUnlessTheirKindKeepsTheDeletion) {
  RecordingCalls calls;
  TestRoom room;
  TestItem* vase = AddItem(room, "vase", 5);
  TestItem* key = AddItem(room, "key", 3);
  key->keepDeleted = true;
  AddItem(room, "wall", 9);
  // Setting the flag moves nothing by itself. The next tick takes both items out of the list, puts
  // them among the removed ones and raises the removed event for each.
  vase->Deleted = true;
  key->Deleted = true;
  room.Tick(0.1f);
  EXPECT_EQ(Names(room.GetItems()), (std::vector<std::string>{"wall"}));
  EXPECT_EQ(Lines("removed"), (std::vector<std::string>{"removed key", "removed vase"}));
  EXPECT_TRUE(room.IsChanged());
  room.GetHintMemory()["hall"] = "vase";
  room.ResetRoom();
  EXPECT_EQ(Names(room.GetItems()), (std::vector<std::string>{"wall", "vase"}));  // sorted: higher layers first
  EXPECT_EQ(Names(room.GetRemovedItems()), (std::vector<std::string>{"key"}));
  EXPECT_TRUE(room.GetHintMemory().empty());
  EXPECT_TRUE(room.AreKeywordsDirty());
}

TEST_F(RoomTest, LinksAndLookupsThroughLinkedRooms) {
  TestRoom below, above, other;
  AddItem(below, "shelf", 1);
  AddItem(above, "piece", 1);
  // One call sets both directions: above links down to below, and below remembers above as the
  // room over it.
  above.SetLinkedRoom(&below);
  EXPECT_EQ(below.GetLinkedRoomAbove(), &above);
  EXPECT_EQ(above.FindItem("shelf"), nullptr);
  EXPECT_NE(above.FindItem("shelf", true), nullptr);
  EXPECT_NE(below.FindItem("piece", true), nullptr);
  // The two rooms lead to each other, so a name found in neither also shows that the search comes
  // to an end.
  EXPECT_EQ(below.FindItem("nothing", true), nullptr);
  // Linking elsewhere clears the old back link only where it points here.
  other.SetLinkedRoom(&below);
  // By now other is the room over below. When above unlinks, the back link no longer points to it,
  // so the link has to be left alone.
  above.SetLinkedRoom(nullptr);
  EXPECT_EQ(below.GetLinkedRoomAbove(), &other);
  // Hover slots and the waypoint table.
  EXPECT_EQ(below.GetHoveredItemAt(11), nullptr);
  hom::HOMItem* shelf = below.FindItem("shelf");
  below.SetTouchItem(0, shelf);
  // A negative index reads as slot 0, so -5 gives the shelf. An index of 40 gives null.
  EXPECT_EQ(below.GetTouchItem(-5), shelf);
  EXPECT_EQ(below.GetTouchItem(40), nullptr);
  // Key -1 holds the value for keys without one of their own. With 4 stored there, key 5 gives 4
  // and key 3 still gives its own 8. A key of -2 is not stored, so the caller's 99 comes back.
  // Writing -9999 to key -1 takes the fallback away again.
  below.SetWaypointValue(-2, 7);
  EXPECT_EQ(below.GetWaypointValue(-2, 99), 99);
  below.SetWaypointValue(-1, 4);
  below.SetWaypointValue(3, 8);
  EXPECT_EQ(below.GetWaypointValue(3, 99), 8);
  EXPECT_EQ(below.GetWaypointValue(5, 99), 4);
  below.SetWaypointValue(-1, -9999);
  EXPECT_EQ(below.GetWaypointValue(5, 99), 99);
}

// ---------------------------------------------------------------- loading

TEST_F(RoomTest, AnUnknownRoomIsRefusedWithOneLogLine) {
  Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }");
  TestRoom room;
  LogCapture log;
  EXPECT_FALSE(room.Load("cellar"));
  EXPECT_FALSE(room.Load(""));
  EXPECT_EQ(log.Count("Unable to load room cellar"), 1u);
  EXPECT_EQ(room.GetRoomInfo(), nullptr);
  EXPECT_FALSE(room.IsLoading());
  // A record whose scene is missing keeps the record and the name.
  EXPECT_FALSE(room.Load("hall"));
  // No scene file was written for hall. Its record is found before the scene is read, so a failed
  // load still leaves the room with a record and a name.
  ASSERT_NE(room.GetRoomInfo(), nullptr);
  EXPECT_EQ(room.GetName(), "hall");
}

TEST_F(RoomTest, LoadMakesTheLayersIntoItemsSortedWithTheSceneSize) {
  Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }");
  Write("rooms/hall.lua", R"(Info = { Width = 1366, Height = 768 }
    Layers = {
      { Name = "wall[test]", X = 0, Y = 0, Width = 1366, Height = 768, LayerID = 100 },
      { Name = "glow[test]", X = 10, Y = 10, Width = 10, Height = 10, LayerID = 20, BlendMode = "BlendMode.MULTIPLY" },
      { Name = "lamp[test]", X = 683, Y = 384, Width = 137, Height = 77, LayerID = 50, BlendMode = "BlendMode.SCREEN" },
    })");
  TestRoom room;
  LogCapture log;
  ASSERT_TRUE(room.Load("hall"));
  // The file lists the layers as 100, 20, 50. After the load they stand from the highest LayerID
  // to the lowest, so lamp moves ahead of glow.
  EXPECT_EQ(Names(room.GetItems()), (std::vector<std::string>{"wall", "lamp", "glow"}));
  EXPECT_EQ(room.GetWidth(), 1366);
  EXPECT_EQ(room.GetHeight(), 768);
  EXPECT_EQ(room.FindItem("glow")->BlendMode, 1);
  EXPECT_EQ(room.FindItem("lamp")->BlendMode, 0);  // an unknown mode keeps the default
  EXPECT_TRUE(room.FindItem("lamp")->LayerFlagA);  // made from the scene file
  EXPECT_TRUE(log.Contains("Loaded room: hall"));
  EXPECT_FALSE(room.IsLoading());
  EXPECT_FALSE(room.IsDeactivated());
  // The whole scene counts for the bounds; the view takes the back layer.
  math::Vec2 min, max;
  // The wall's 1366 by 768 pixels are the scene size, so it reaches from 0 to 1 on both axes. The
  // lamp ends at 683 + 137 = 820 pixels and lies inside it, so it widens nothing.
  room.GetScrollBoundsConst(min, max);
  EXPECT_NEAR(min.x, 0.0f, 1e-4f);
  EXPECT_NEAR(max.x, 1.0f, 1e-4f);
  EXPECT_NEAR(max.y, 1.0f, 1e-4f);
}

TEST_F(RoomTest, ALocalizedRoomFallsBackToItsBaseFolder) {
  Rooms("{ Name = 'hall', File = 'rooms/hall.lua', Localized = true }");
  Write("rooms/hall.lua", "Layers = { { Name = 'sign[test]', Width = 10, Height = 10 } }");
  // German has no scene yet at this point, so the load takes the base folder, logs the fallback
  // and still succeeds. Once german/hall.lua exists, the next load uses it: the folder is the
  // language name in lower case.
  ui::UIManager::Instance().SetLanguage("German");
  TestRoom room;
  LogCapture log;
  EXPECT_TRUE(room.Load("hall"));
  EXPECT_TRUE(log.Contains("Failed to load localized room, falling back to original base path 'rooms'...", MSG_ERROR));
  EXPECT_EQ(room.GetSceneFolder(), "rooms");
  room.Unload();
  Write("german/hall.lua", "Layers = { { Name = 'schild[test]', Width = 10, Height = 10 } }");
  log.Clear();
  EXPECT_TRUE(room.Load("hall"));
  EXPECT_FALSE(log.Contains("falling back"));
  EXPECT_EQ(room.GetSceneFolder(), "german");
  EXPECT_NE(room.FindItem("schild"), nullptr);
  // The language belongs to the shared UI manager, so it is set back by hand, or later tests would
  // look for German scenes.
  ui::UIManager::Instance().SetLanguage("");
}

TEST_F(RoomTest, ALanguageChangeReplacesTheRectanglesTheLanguagesSceneGives) {
  Rooms("{ Name = 'hall', File = 'rooms/hall.lua', Localized = true }");
  Write("rooms/hall.lua", R"(Layers = {
      { Name = "sign[test]", X = 10, Y = 10, Width = 100, Height = 50 },
      { Name = "plank[test]", X = 10, Y = 10, Width = 100, Height = 50 } })");
  TestRoom room;
  ASSERT_TRUE(room.Load("hall"));
  const math::Vec2 signBefore = room.FindItem("sign")->Position;
  Write("german/hall.lua", R"(Layers = {
      { Name = "sign[test]", X = 300, Y = 200, Width = 0, Height = 50 },
      { Name = "plank[test]", X = 683, Y = 384, Width = 137, Height = 77 } })");
  ui::UIManager::Instance().SetLanguage("German");
  // Works on the loaded items without a new load. The sign's width of 0 skips its rectangle,
  // including the X of 300. The plank moves to 683 / 1366 = 0.5 and gets the width 137 / 1366,
  // about 0.1.
  room.RefreshLocalizedLayers();
  EXPECT_EQ(room.GetSceneFolder(), "german");
  EXPECT_EQ(room.FindItem("sign")->Position.x, signBefore.x);  // a width of 0 changes nothing
  EXPECT_NEAR(room.FindItem("plank")->Position.x, 0.5f, 1e-3f);
  EXPECT_NEAR(room.FindItem("plank")->Size.x, 137.0f / 1366.0f, 1e-3f);
  ui::UIManager::Instance().SetLanguage("");
}

TEST_F(RoomTest, TheLayoutPathRule) {
  // A name without a folder gets layouts/ in front, and one without an extension gets .lua at the
  // end. The dot in .hall is its first character and does not count as an extension, so .lua is
  // still added.
  const std::pair<const char*, const char*> cases[] = {
      {"hall", "layouts/hall.lua"},
      {"extra/hall.lua", "extra/hall.lua"},
      {"hall.txt", "layouts/hall.txt"},
      {"/hall", "layouts//hall.lua"},  // a leading "/" is no folder
      {".hall", "layouts/.hall.lua"},
  };
  for (const auto& [name, path] : cases) EXPECT_EQ(hom::LayoutPath(name), path) << name;
  Rooms("{ Name = 'hall', File = 'rooms/hall.lua', Layout = 'hall' }");
  Write("rooms/hall.lua", "Layers = {}");
  TestRoom room;
  LogCapture log;
  EXPECT_TRUE(room.Load("hall"));
  EXPECT_TRUE(log.Contains("Room could not load layout hall from layouts/hall.lua !!", MSG_BADDATA));
}

TEST_F(RoomTest, OnlyTheFirstFrameLayerCounts) {
  // The text after the colon, brass or wood, arrives as the second argument. The item made does
  // not use it, yet the load below still knows the frame by that name.
  hom::HOMItemFactory::Instance().RegisterWithParam("framemarker", "", [](hom::HOMRoom* room, const std::string&) {
    return static_cast<hom::HOMItem*>(new TestItem(room));
  });
  // The frame tried in the end is brass, not this plain_frame: the parameter of the first marker
  // goes before the table's value.
  Rooms("{ Name = 'desk', File = 'rooms/desk.lua', Frame = 'plain_frame' }");
  Write("rooms/desk.lua", R"(Layers = {
      { Name = "f1[framemarker:brass]", Width = 10, Height = 10 },
      { Name = "f2[framemarker:wood]", Width = 10, Height = 10 } })");
  TestRoom room;
  LogCapture log;
  ASSERT_TRUE(room.Load("desk"));
  EXPECT_EQ(log.Count("Room has more than one frame layer!!"), 1u);
  // The second marker is deleted and, at the end of the load, out of play.
  EXPECT_EQ(room.FindItem("f2"), nullptr);
  hom::HOMItem* second = room.GetRemovedItems().FindByName("f2");
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->Deleted);
  // No frame subsystem yet makes the frame: the room says so and goes on.
  EXPECT_TRUE(log.Contains("Failed to load room frame brass", MSG_WARNING));
  EXPECT_EQ(room.GetFrame(), nullptr);
}

TEST_F(RoomTest, WithoutBoundCountingItemsTheBoundsAreTheScreen) {
  TestRoom room;
  room.ComputeBounds();
  math::Vec2 min, max;
  room.GetScrollBoundsConst(min, max);
  EXPECT_EQ(min.x, 0.0f);
  EXPECT_EQ(max.y, 1.0f);
  room.GetViewBounds(min, max);
  EXPECT_EQ(max.x, 1.0f);
  // This item reaches from -0.5 to -0.5 + 2.0 = 1.5 and sets the scroll bounds alone, since front
  // lies from 0.2 to 0.3 inside it.
  AddItem(room, "back", 9, {-0.5f, 0.0f}, {2.0f, 1.0f});
  AddItem(room, "front", 1, {0.2f, 0.3f}, {0.1f, 0.1f});
  room.ComputeBounds();
  room.GetScrollBoundsConst(min, max);
  EXPECT_FLOAT_EQ(min.x, -0.5f);
  EXPECT_FLOAT_EQ(max.x, 1.5f);
  room.GetViewBounds(min, max);  // the back item clipped to the viewport
  EXPECT_FLOAT_EQ(min.x, 0.0f);
  EXPECT_FLOAT_EQ(max.x, 1.0f);
}

class SubgamePolicy : public hom::HOMSysOpt {
 public:
  // Turns on the subgame switch at room entry. Making the object is all the test does to put it in
  // force.
  bool SwitchesSubgameOnEnter() override { return true; }
};

TEST_F(RoomTest, EnteringARoomOfAnotherSubgameSwitchesBeforeAnyItemIsMade) {
  testing_util::TempDir folder;
  data_test::KeywordStore store(folder.Path());
  SubgamePolicy policy;
  Rooms("{ Name = 'bonus_hall', File = 'rooms/hall.lua', Subgame = 'bonus' }");
  Write("rooms/hall.lua", "Layers = { { Name = 'wall[test]', Width = 10, Height = 10 } }");
  TestRoom room;
  LogCapture log;
  ASSERT_TRUE(room.Load("bonus_hall"));
  // The line carries the item count at the time of the switch. The scene has one layer, so 0 means
  // that the switch came before the wall was made.
  EXPECT_EQ(Lines("subgame"), (std::vector<std::string>{"subgame changed with 0 items"}));
  EXPECT_TRUE(log.Contains("Changing profile mode from 'main' to 'bonus' when entering room 'bonus_hall' ..."));
  hom::ProfileInfo* profile = hom::HOMProfileData::Instance().GetCurrent();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->GetActive()->name, "bonus");
  room.Unload();
  Journal().clear();
  ASSERT_TRUE(room.Load("bonus_hall"));  // already there: no switch
  EXPECT_TRUE(Lines("subgame").empty());
}

TEST_F(RoomTest, FirstEnterActionsComeBeforeEnterActionsAndRunAtTheFirstActiveTick) {
  testing_util::TempDir folder;
  data_test::KeywordStore store(folder.Path());
  RecordingCalls calls;
  // OnEnter stands before OnFirstEnter in the record, so the order b, a in the delayed list comes
  // from the load and not from the table.
  Rooms("{ Name = 'hall', File = 'rooms/hall.lua', OnEnter = 'a', OnFirstEnter = 'b', EnterKeyword = 'seen_hall' }");
  Write("rooms/hall.lua", "Layers = {}");
  TestRoom room;
  ASSERT_TRUE(room.Load("hall"));
  ASSERT_EQ(room.GetDelayedActions().size(), 2u);
  EXPECT_EQ(room.GetDelayedActions()[0].actions, "b");
  EXPECT_EQ(room.GetDelayedActions()[1].actions, "a");
  EXPECT_EQ(store.GetKeywordLevel("seen_hall"), 1);
  room.Activate();
  room.Tick(0.0f);
  EXPECT_TRUE(Lines("run").empty());
  room.Tick(0.016f);
  EXPECT_EQ(Lines("run"), (std::vector<std::string>{"run b", "run a"}));
  EXPECT_TRUE(room.GetDelayedActions().empty());
}

// ---------------------------------------------------------------- tick

TEST_F(RoomTest, ATickWithoutTimeUpdatesItemsButRunsNothingAndAppliesNoKeywords) {
  RecordingCalls calls;
  Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }");
  Write("rooms/hall.lua", "Layers = { { Name = 'lamp[test]', Width = 10, Height = 10 } }");
  TestRoom room;
  ASSERT_TRUE(room.Load("hall"));
  // The fourth argument marks the list as deferred: it stays in the delayed actions through active
  // ticks as well, while the plain delayed list after it runs once.
  room.RunActions("kept", "", true, true);
  room.RunActions("now", "lamp", true);
  room.SetHoveredItem(0, room.FindItem("lamp"));
  room.SetDirty(false);
  Journal().clear();
  room.Tick(0.0f);
  EXPECT_TRUE(room.IsTicked());
  EXPECT_EQ(Lines("tick"), (std::vector<std::string>{"tick lamp 0"}));
  EXPECT_TRUE(Lines("run").empty());
  EXPECT_TRUE(room.AreKeywordsDirty());   // only an active tick applies them
  EXPECT_FALSE(room.AreItemStatesDirty());  // every tick updates the items
  EXPECT_EQ(room.GetHoveredItem(), nullptr);
  EXPECT_EQ(room.GetDelayedActions().size(), 2u);
  // An active tick runs the due list and keeps the deferred one, however often.
  for (int i = 0; i < 3; ++i) room.Tick(0.016f);
  EXPECT_EQ(Lines("run"), (std::vector<std::string>{"run now on lamp"}));
  ASSERT_EQ(room.GetDelayedActions().size(), 1u);
  EXPECT_EQ(room.GetDelayedActions()[0].actions, "kept");
  EXPECT_FALSE(room.AreKeywordsDirty());
  // The first evaluation after the journal was cleared belongs to the tick of no time, which
  // passes active as false.
  EXPECT_EQ(Lines("triggers").front(), "triggers 0");
}

TEST_F(RoomTest, ItemsAddedDuringTheTickJoinAfterIt) {
  TestRoom room;
  TestItem* spawner = AddItem(room, "spawner", 1);
  static TestRoom* current = nullptr;
  current = &room;
  spawner->onTick = [](TestItem* self) {
    auto* child = new TestItem(current);
    child->Name = "child";
    // The list is locked while the items tick, so this Add waits. The child joins after the pass
    // and has no tick line of its own.
    current->GetItems().Add(child);
    self->onTick = nullptr;
  };
  room.Tick(0.1f);
  EXPECT_EQ(Lines("tick"), (std::vector<std::string>{"tick spawner"}));
  EXPECT_EQ(Names(room.GetItems()), (std::vector<std::string>{"spawner", "child"}));
  EXPECT_FALSE(room.GetItems().IsLocked());
}

TEST_F(RoomTest, TheEffectStackTicksNewestFirstAndStopsWhereAnEffectSaysSo) {
  TestRoom room;
  AddItem(room, "lamp", 1);
  auto* older = new TestEffect(&room, "older");
  auto* newer = new TestEffect(&room, "newer");
  // The room takes the effects over and destroys them. They are ticked from the newest down and
  // drawn from the oldest up, so the newest has the first say and ends on top.
  room.AddRoomEffect(older);
  room.AddRoomEffect(newer);
  room.Tick(0.1f);
  EXPECT_EQ(Lines("fx tick"), (std::vector<std::string>{"fx tick newer", "fx tick older"}));
  // A newer effect that lets no lower effect run: the older neither ticks
  // nor draws.
  newer->lowerRun = false;
  Journal().clear();
  room.Tick(0.1f);
  room.Render({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(Lines("fx"), (std::vector<std::string>{"fx tick newer", "fx draw newer"}));
  // An effect that pauses the room stops the items but not the item update.
  newer->lowerRun = true;
  newer->pauses = true;
  Journal().clear();
  room.Tick(0.1f);
  EXPECT_TRUE(Lines("tick ").empty());
  // One that draws no room under it: the items are not drawn.
  newer->pauses = false;
  newer->roomUnder = false;
  Journal().clear();
  room.Render({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(Lines("draw"), std::vector<std::string>{});
  EXPECT_EQ(Lines("fx draw"), (std::vector<std::string>{"fx draw older", "fx draw newer"}));
  // A finished effect goes at once, and the room says it changed.
  older->finishOnTick = true;
  Journal().clear();
  // The older effect is destroyed inside this tick, so its pointer must not be used afterwards.
  room.Tick(0.1f);
  EXPECT_EQ(Lines("delete"), (std::vector<std::string>{"delete older"}));
  EXPECT_EQ(room.GetRoomEffects().size(), 1u);
  EXPECT_TRUE(room.IsChanged());
}

// ---------------------------------------------------------------- drawing

class RoomDrawTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // Host, resources and registered formats are process-wide, so each test starts by setting them
    // back. graphics_ is handed to Graphics here, and TearDown ends it through Graphics::Destroy,
    // not with a delete.
    Graphics::SetHost(&host_);
    res::ResMan::Instance().Clear();
    DX9Surface::ForgetFormatsRegistered();
    auto system = pg::CreateRecordingSystem({});
    graphics_ = new Dx9Graphics(std::move(system));
    Graphics::SetInstance(graphics_);
    ASSERT_TRUE(graphics_->Init());
    ASSERT_TRUE(graphics_->OpenDisplay(1366, 768, false));
    graphics_->ResetRenderStates();
  }
  void TearDown() override {
    // The resources are let go while the graphics object still exists, since what they hold may
    // belong to its device.
    res::ResMan::Instance().Clear();
    Graphics::Destroy();
    DX9Surface::ForgetFormatsRegistered();
    Graphics::SetHost(nullptr);
    RoomTest::TearDown();
  }
  pg::RecordingDevice& Device() { return *static_cast<pg::RecordingDevice*>(graphics_->Device()); }
  // The colour-write masks set, in order.
  std::vector<uint32_t> Masks() {
    std::vector<uint32_t> out;
    for (const auto& call : Device().Calls())
      if (call.kind == pg::CallKind::kSetRenderState && call.a == static_cast<uint32_t>(pg::RenderState::kColorWriteEnable))
        out.push_back(call.b);
    return out;
  }

  // A window of the hall's size.
  class Host : public gfx::GraphicsHost {
   public:
    int32_t BaseWidth() override { return 1366; }
    int32_t BaseHeight() override { return 768; }
  } host_;
  Dx9Graphics* graphics_ = nullptr;
};

TEST_F(RoomDrawTest, ItemsDrawBackToFrontAndIntoAnImageInTwoPasses) {
  TestRoom room;
  AddItem(room, "front", 1);
  AddItem(room, "back", 9);
  TestItem* middle = AddItem(room, "middle", 5);
  AddItem(room, "hidden", 3)->Visible = false;
  room.SortItemsByLayer(true);
  EXPECT_EQ(Names(room.GetItems()), (std::vector<std::string>{"back", "middle", "hidden", "front"}));
  // The draw index runs against the list: of four items the first, at the back, gets 3 and the
  // last gets 0. The hidden item is sorted and counted too, though it is not drawn.
  EXPECT_EQ(room.FindItem("back")->DrawIndex, 3);
  EXPECT_EQ(room.FindItem("front")->DrawIndex, 0);
  // The room's own position is added to the offset passed in: 0.25 + 0.5 = 0.75. The scale of 2
  // does not touch the sum.
  room.position = {0.25f, 0.0f};
  room.Render({0.5f, 0.0f}, 2.0f);
  EXPECT_EQ(Lines("draw"), (std::vector<std::string>{"draw back", "draw middle", "draw front"}));
  EXPECT_FLOAT_EQ(room.GetLastDrawOffset().x, 0.75f);
  EXPECT_FLOAT_EQ(room.GetLastDrawScale(), 2.0f);
  EXPECT_TRUE(Masks().empty());

  // Into an image: alpha front to back, colour back to front; an item with
  // a pass of its own (it writes every channel) has the mask set again
  // after it.
  middle->ownPass = true;
  room.SetRenderToCache(true);
  Journal().clear();
  Device().ClearRecord();
  room.Render({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(Lines("draw"), (std::vector<std::string>{"draw front", "draw middle", "draw back", "draw back",
                                                     "draw middle", "draw front"}));
  // Bit 8 is alpha and 7 is the three colours. The first pass sets 8, middle's own pass sets 15,
  // and 8 is set again for back. The second pass sets 7, middle again makes it 15, and 7 follows
  // for front. The last 15 opens all channels again for whatever draws next.
  EXPECT_EQ(Masks(), (std::vector<uint32_t>{8, 15, 8, 7, 15, 7, 15}));
  EXPECT_FLOAT_EQ(room.GetLastDrawOffset().x, 0.75f);  // kept from the normal draw
  // An empty list draws nothing and leaves the mask alone.
  Device().ClearRecord();
  hom::HOMRoom::ItemList empty;
  room.RenderItemsToCache(empty, {0.0f, 0.0f}, 1.0f);
  EXPECT_TRUE(Masks().empty());
}

}  // namespace

}  // namespace room_test
