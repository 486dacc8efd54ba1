// The commands that move items and switch their animations: gliding to a
// point or onto a layout waypoint, placing on another item, and playing an
// animation once before the previous picture comes back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "common/log_capture.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/item/hom_item_animation.h"
#include "hom/play/room/hom_layout.h"
#include "room_fixture.h"

namespace room_test {

namespace {

using testing_util::LogCapture;

// An item that plays something with an end, as a biped, a video or a
// character does.
class PlayingItem : public TestItem, public hom::HOMAnimatedItem {
 public:
  PlayingItem(hom::HOMRoom* room, std::string kind) : TestItem(room), kind_(std::move(kind)) {}
  std::string GetTypeName() const override { return kind_; }
  void SetImage(const std::string& path) override {
    Image = path;
    if (kind_ != "character") Param = path;
  }
  bool HasAnimationPlayer() const override { return true; }
  void NotifyAnimationEnd(hom::HOMAction* action) override { listener = action; }
  void SetAnimationLooping(bool on) override { looping = on; }
  float GetAnimationLength() const override { return length; }
  void EndAnimation() {
    if (listener) listener->SetDone();
  }
  hom::HOMAction* listener = nullptr;
  bool looping = true;
  float length = -1.0f;

 private:
  std::string kind_;
};

class MoveActionTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    util::ScreenMetrics::Instance().Update(800, 600);
  }
  // Runs the inline action on the item's queue.
  void Run(TestItem* item, const std::string& action) { item->RunActions(action); }
  void Tick(TestItem* item, float dt, int times = 1) {
    for (int i = 0; i < times; ++i) item->TickQueuedActions(dt);
  }
  // A layout for the room with tagged waypoints of two types.
  hom::HOMLayout* GiveLayout(TestRoom& room) {
    Write("layouts/moves.lua", R"(
Waypoints = {
  { UID = 1, Pos = { 0.25, 0.5 }, Type = 0, Tag = "door", Layer = 40 },
  { UID = 2, Pos = { 0.75, 0.5 }, Type = 0, Tag = "window", Alignment = 1 },
  { UID = 3, Pos = { 0.5, 0.1 }, Type = 2, Tag = "roof" },
})");
    EXPECT_TRUE(room.LoadLayout("moves"));
    return room.GetLayout();
  }
};

TEST_F(MoveActionTest, MoveItemGlidesToAPixelPointOverItsTime) {
  TestRoom room;
  TestItem* box = AddItem(room, "box", 10, {0.0f, 0.0f}, {0.1f, 0.1f});
  Run(box, "MOVE_ITEM[$box|400|300]");
  Tick(box, 1.0f);
  EXPECT_NEAR(box->GetWorldPosition(true).x, 0.5f * 0.25f, 1e-5f);
  Tick(box, 2.0f);
  EXPECT_NEAR(box->GetWorldPosition(true).y, 0.5f * 0.75f, 1e-5f);
  Tick(box, 1.5f);
  EXPECT_TRUE(box->ActionQueue.empty());
  EXPECT_FLOAT_EQ(box->GetWorldPosition(true).x, 0.5f);
  EXPECT_FLOAT_EQ(box->GetWorldPosition(true).y, 0.5f);

  // With Var3 1 the move takes one second; relative moves go from where it is.
  Run(box, "MOVE_ITEM_RELATIVE[$box|0|-60|1]");
  Tick(box, 0.5f);
  EXPECT_NEAR(box->GetWorldPosition(true).y, 0.5f - 0.05f, 1e-5f);
  Tick(box, 0.6f);
  EXPECT_TRUE(box->ActionQueue.empty());
  EXPECT_NEAR(box->GetWorldPosition(true).y, 0.4f, 1e-5f);
  room.GetItems().Clear();
}

TEST_F(MoveActionTest, MoveItemRefusesMissingOrPlaceholderCoordinates) {
  TestRoom room;
  TestItem* box = AddItem(room, "box", 10, {0.1f, 0.1f}, {0.1f, 0.1f});
  struct Case {
    const char* action;
    const char* line;
  } cases[] = {
      {"MOVE_ITEM[$box|-9999|300]", " Mover action needs valid coordinates in Var1 and Var2!!!"},
      {"MOVE_ITEM[$box|400]", " Mover action need at least Var1 and Var2 set!"},
      {"MOVE_ITEM_WAYPOINT[$box]", " Mover action need at least Var1 set!"},
      {"MOVE_ITEM_WAYPOINT[$box|door]", " Mover action needs a valid room layout!"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    Run(box, c.action);
    Tick(box, 0.1f);
    EXPECT_TRUE(log.Contains(c.line)) << c.action;
    EXPECT_TRUE(box->ActionQueue.empty()) << c.action;
    EXPECT_FLOAT_EQ(box->GetWorldPosition(true).x, 0.1f) << c.action;
  }
  room.GetItems().Clear();
}

TEST_F(MoveActionTest, WaypointMovesPickATaggedWaypointOrOneOfAType) {
  TestRoom room;
  GiveLayout(room);
  TestItem* bird = AddItem(room, "bird", 10, {0.0f, 0.0f}, {0.1f, 0.2f});
  // Each of the two tags comes up over several seeds.
  std::set<float> ends;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    std::srand(seed);
    bird->SetPosition({0.0f, 0.0f}, true);
    Run(bird, "MOVE_ITEM_WAYPOINT[$bird|door,window|1]");
    Tick(bird, 1.5f);
    ends.insert(bird->GetWorldPosition(true).x);
  }
  EXPECT_EQ(ends, (std::set<float>{0.2f, 0.7f}));
  // One tag missing: always the other; the window aligns by the bottom.
  for (unsigned seed = 1; seed <= 4; ++seed) {
    std::srand(seed);
    Run(bird, "MOVE_ITEM_WAYPOINT[$bird|chimney, window|0.5]");
    Tick(bird, 1.0f);
    EXPECT_FLOAT_EQ(bird->GetWorldPosition(true).x, 0.7f);
    EXPECT_FLOAT_EQ(bird->GetWorldPosition(true).y, 0.3f);
  }
  // By type: "3" means type 2, the roof.
  Run(bird, "MOVE_ITEM_WAYPOINTSET[$bird|3|0.5]");
  Tick(bird, 1.0f);
  EXPECT_FLOAT_EQ(bird->GetWorldPosition(true).y, 0.0f);
  LogCapture log;
  Run(bird, "MOVE_ITEM_WAYPOINTSET[$bird|9]");
  Tick(bird, 0.1f);
  EXPECT_TRUE(log.Contains(" Mover action found no valid waypoints!!!"));
  room.GetItems().Clear();
}

TEST_F(MoveActionTest, AWaypointMoveWithVar3ChangesTheLayerOnTheWay) {
  TestRoom room;
  GiveLayout(room);
  TestItem* bird = AddItem(room, "bird", 10, {0.0f, 0.0f}, {0.1f, 0.2f});
  Run(bird, "MOVE_ITEM_WAYPOINT[$bird|door|2|1]");
  Tick(bird, 0.5f);
  EXPECT_EQ(bird->Layer, 18);  // a quarter of the way from 10 to 40
  Tick(bird, 1.0f);
  EXPECT_EQ(bird->Layer, 33);
  EXPECT_EQ(bird->BaseLayer, 10);
  Tick(bird, 1.0f);
  EXPECT_EQ(bird->Layer, 40);
  EXPECT_TRUE(bird->ActionQueue.empty());
  room.GetItems().Clear();
}

TEST_F(MoveActionTest, PlaceItemPutsTheTargetOnAnotherItemOfTheRoom) {
  TestRoom room;
  TestItem* cup = AddItem(room, "cup", 10, {0.1f, 0.1f});
  TestItem* shelf = AddItem(room, "shelf", 10, {0.6f, 0.2f});
  shelf->SetPosition({0.7f, 0.3f}, true);
  Run(cup, "PLACE_ITEM[$cup|shelf]");
  EXPECT_FLOAT_EQ(cup->GetWorldPosition(true).x, 0.6f);  // where the shelf started
  Run(cup, "PLACE_ITEM[$cup|shelf|now]");
  EXPECT_FLOAT_EQ(cup->GetWorldPosition(true).x, 0.7f);
  LogCapture log;
  Run(cup, "PLACE_ITEM[$cup|nothing]");
  EXPECT_TRUE(log.Contains(" Item nothing doesn't exist!"));
  EXPECT_TRUE(cup->ActionQueue.empty());
  room.GetItems().Clear();
}

TEST_F(MoveActionTest, SetAnimationPlaysOnceAndRestoresWhileChangeAnimationKeepsTheNewOne) {
  TestRoom room;
  auto* keeper = new PlayingItem(&room, "biped");
  keeper->Name = "keeper";
  keeper->Image = keeper->Param = "idle";
  room.GetItems().Add(keeper);
  Run(keeper, "SET_ANIMATION[$keeper|wave]");
  EXPECT_EQ(keeper->Image, "wave");
  EXPECT_FALSE(keeper->looping);
  // The default timer ends a long animation after 4 seconds.
  Tick(keeper, 1.0f);
  Tick(keeper, 2.9f);
  EXPECT_EQ(keeper->Image, "wave");
  Tick(keeper, 0.6f);
  EXPECT_EQ(keeper->Image, "idle");
  EXPECT_TRUE(keeper->looping);
  EXPECT_EQ(keeper->listener, nullptr);

  // The animation's own end finishes it sooner.
  Run(keeper, "SET_ANIMATION[$keeper|bow]");
  keeper->EndAnimation();
  Tick(keeper, 0.01f);
  EXPECT_EQ(keeper->Image, "idle");

  // Switched away by a later command: it ends without restoring.
  Run(keeper, "SET_ANIMATION[$keeper|bow]");
  keeper->SetImage("sit");
  Tick(keeper, 0.01f);
  EXPECT_EQ(keeper->Image, "sit");

  Run(keeper, "CHANGE_ANIMATION[$keeper|walk]");
  Tick(keeper, 5.0f);
  EXPECT_EQ(keeper->Image, "walk");

  LogCapture log;
  Run(keeper, "SET_ANIMATION[$keeper]");
  Tick(keeper, 0.01f);
  EXPECT_TRUE(log.Contains("Set animation action need at least Var1 set!"));
  EXPECT_EQ(keeper->Image, "walk") << "an empty name leaves the picture alone";
  room.GetItems().Clear();
}

TEST_F(MoveActionTest, AVideoRunsForItsLengthAndComesBack) {
  TestRoom room;
  auto* screen = new PlayingItem(&room, "video");
  screen->Name = "screen";
  screen->Image = screen->Param = "loop.ogv";
  screen->length = 2.0f;
  room.GetItems().Add(screen);
  Run(screen, "SET_ANIMATION[$screen|clip.ogv]");
  EXPECT_EQ(screen->Image, "clip.ogv");
  Tick(screen, 1.5f);
  EXPECT_EQ(screen->Image, "clip.ogv");
  Tick(screen, 0.6f);
  EXPECT_EQ(screen->Image, "loop.ogv");
  room.GetItems().Clear();
}

}  // namespace

}  // namespace room_test
