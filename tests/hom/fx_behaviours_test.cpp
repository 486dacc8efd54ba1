// The cursor effects (the same name kept, a switch's end and begin bursts, a
// name the table lacks, the button's press, release and drag), the trail
// system falling back to the move system without a drag system, the
// animated sprites' flee and spline behaviours on a seeded layout, the
// eyes' glances at a minigame's items, object edges of an item and a
// rectangle, the map's zoom (sampled at a quarter and three quarters) and
// the journal's page flips.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "anim/part2d_cache.h"
#include "anim/part2d_group.h"
#include "anim/part2d_system.h"
#include "app/input_mouse.h"
#include "core/random.h"
#include "hom/data/presentation_data.h"
#include "hom/fx/hom_cursor_fx.h"
#include "hom/fx/hom_fx_behaviours.h"
#include "hom/fx/hom_map_fx.h"
#include "hom/fx/hom_object_edge.h"
#include "hom/play/hom_minigame_services.h"
#include "hom/play/item/hom_item_anim_sprite.h"
#include "hom/play/item/hom_item_eyes.h"
#include "hom/play/room/hom_layout.h"
#include "room_fixture.h"
#include "vfx/vfx_book.h"

namespace fx_behaviours_test {

namespace {

using room_test::Journal;
using room_test::TestRoom;

// A cursor effect that writes down what the manager asks of it.
class Recorder : public hom::HOMCursorFXObj {
 public:
  using HOMCursorFXObj::HOMCursorFXObj;
  // Silent while emitting, so frames of the current effect leave the journal alone. Only an effect
  // ticked with emitting false, as a retired one is, writes its "fade" line.
  void Tick(float, bool emitting) override {
    if (!emitting) Journal().push_back("fade " + info->name);
  }
  void Render() override {}
  // The test sets done by hand, which lets it decide on which Update the manager drops a retired
  // effect.
  bool IsDone() const override { return done; }
  void Begin() override { Journal().push_back("begin " + info->name); }
  void End() override { Journal().push_back("end " + info->name); }
  void OnMouseDown(float, const math::Vec2&) override { Journal().push_back("down " + info->name); }
  void OnMouseUp(float, const math::Vec2&) override { Journal().push_back("up " + info->name); }
  // The dragging flag picks the word, so one journal line shows both that the manager saw movement
  // and whether it took the button as held.
  void OnMove(float, const math::Vec2&, const math::Vec2&, bool dragging) override {
    Journal().push_back(std::string(dragging ? "drag " : "move ") + info->name);
  }
  bool done = false;
};

// Replaces the manager's two links to the outside, the making of effects and the state of the
// button, so that its own logic for switching and for movement can be driven step by step.
class RecordingCursorFX : public hom::HOMCursorFXManager {
 public:
  hom::HOMCursorFXObj* CreateEffect(const hom::CursorFXInfo* record) override { return new Recorder(this, record); }
  // Read from a plain field, so a press in the test is just down = true, and the shared mouse
  // plays no part in it.
  bool IsButtonDown() const override { return down; }
  bool down = false;
};

// Gives each test a fresh room fixture, a mouse in its reset state and a two-row cursor table. The
// mouse is a process-wide instance, so it is reset on both sides of a test to keep one test's
// pointer out of the next.
class FxTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    input::Mouse::Instance().ResetState();
    // The rows differ on purpose: cursor_01 has no DragPart and cursor_04 has one, which is the
    // difference the drag fallback test turns on.
    Write("infos/cursorfx.lua", R"(CursorFX = {
      { Name = "cursor_01", MovePart = "trail", MouseDownPart = "burst[5]" },
      { Name = "cursor_04", MovePart = "trail", DragPart = "drag" },
    })");
    // Must follow Write, since the rows are looked up in what this call loads.
    hom::CursorFXData::Instance()->Load();
  }
  void TearDown() override {
    input::Mouse::Instance().ResetState();
    RoomTest::TearDown();
  }
};

// ---------------------------------------------------------------- cursor effects

TEST_F(FxTest, TheCursorEffectKeepsItsNameSwitchesWithEndAndBeginBurstsAndIgnoresUnknownNames) {
  RecordingCursorFX fx;
  fx.Start();
  ASSERT_NE(fx.SetEffect("cursor_01"), nullptr);
  EXPECT_EQ(Journal(), std::vector<std::string>{"begin cursor_01"});
  hom::HOMCursorFXObj* first = fx.Current();
  // The name differs only in case, so the lookup has to ignore case and find the same record. The
  // unchanged pointer and the journal still at one line show that nothing was ended or begun
  // again.
  EXPECT_EQ(fx.SetEffect("CURSOR_01"), first) << "the same record stays, without a second begin burst";
  EXPECT_EQ(Journal().size(), 1u);

  EXPECT_EQ(fx.SetEffect("sea_spray"), nullptr) << "no such row";
  EXPECT_EQ(fx.Current(), first) << "the running effect goes on";
  // The requested name is stored even though no row was found, so effectName and Current() may
  // disagree after a failed switch.
  EXPECT_EQ(fx.effectName, "sea_spray");

  Journal().clear();
  // The old effect must get its end burst before the new one begins. It is then moved to the
  // retired list rather than deleted, because its particles are still in flight.
  fx.SetEffect("cursor_04");
  EXPECT_EQ(Journal(), (std::vector<std::string>{"end cursor_01", "begin cursor_04"}));
  EXPECT_EQ(fx.RetiredCount(), 1u);
  Journal().clear();
  fx.Update(0.1f, true);
  EXPECT_EQ(Journal(), std::vector<std::string>{"fade cursor_01"}) << "the old one lives on, not emitting";
  // The cast holds because CreateEffect above makes nothing but Recorders. The flag takes effect
  // on the next Update, which asks IsDone and removes the effect.
  static_cast<Recorder*>(fx.retired[0].get())->done = true;
  fx.Update(0.1f, true);
  EXPECT_EQ(fx.RetiredCount(), 0u) << "gone once its particles have died out";
}

TEST_F(FxTest, PressesReleasesMovesAndDragsReachTheRunningEffect) {
  RecordingCursorFX fx;
  fx.Start();
  fx.SetEffect("cursor_01");
  Journal().clear();
  // Two updates at one position give a single "move" line: once the pointer has been seen at 0.2
  // there is no step left to report.
  fx.SetPosition({0.2f, 0.2f});
  fx.Update(0.01f, true);
  fx.Update(0.01f, true);
  // The position stays the same here, so this update may write "down" and nothing else.
  fx.down = true;
  fx.Update(0.01f, true);
  // A step of 0.1 with the button held is reported as "drag". The second update at 0.3 adds no
  // line, as the pointer rests again.
  fx.SetPosition({0.3f, 0.2f});
  fx.Update(0.01f, true);
  fx.Update(0.01f, true);
  fx.down = false;
  fx.Update(0.01f, true);
  // The step from 0.3 to 0.3001 would show as a fifth line, "move cursor_01", if the manager
  // passed on movements this small.
  fx.SetPosition({0.3001f, 0.2f});
  fx.Update(0.01f, true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"move cursor_01", "down cursor_01", "drag cursor_01",
                                                 "up cursor_01"}))
      << "a press and a release are not moves; a step of 0.0001 is below the threshold";
}

// The particle effect, noting which of its systems emits.
class NotedTrail : public hom::HOMCursorPart2D {
 public:
  using HOMCursorPart2D::HOMCursorPart2D;
  // Writes the system's number instead of emitting particles, so the tests can tell the systems
  // apart: 1 is kMove and 2 is kDrag.
  void Emit(System which, float, const math::Vec2&) override { Journal().push_back("emit " + std::to_string(which)); }
};

// Makes NotedTrail effects, which load real particle files but only journal their emission.
class NotedTrails : public hom::HOMCursorFXManager {
 public:
  hom::HOMCursorFXObj* CreateEffect(const hom::CursorFXInfo* record) override { return new NotedTrail(this, record); }
};

TEST_F(FxTest, WithoutADragSystemDraggingEmitsFromTheMoveSystem) {
  // Two small particle files: the trail and the drag.
  std::filesystem::create_directories(root_ / "effects");
  // The file names match the MovePart and DragPart of the table's rows. No burst file is written
  // although cursor_01 names one; this test does not ask for that system.
  for (const char* name : {"trail", "drag"}) {
    part2d::Part2DSystem system;
    system.AddGroup()->SetCapacity(50);
    ASSERT_TRUE(system.Save(root_ / (std::string("effects/") + name + ".p2d")));
  }
  NotedTrails fx;
  fx.SetEffect("cursor_01");
  auto* trail = dynamic_cast<hom::HOMCursorPart2D*>(fx.Current());
  ASSERT_NE(trail, nullptr);
  ASSERT_NE(trail->Get(hom::HOMCursorPart2D::kMove), nullptr) << "loaded from effects/trail.p2d";
  // A part the row does not name leaves its system null, and that null is what OnMove has to fall
  // back from.
  EXPECT_EQ(trail->Get(hom::HOMCursorPart2D::kDrag), nullptr) << "the row has no DragPart";
  Journal().clear();
  // Calls the effect directly, past the manager's button tracking; the last argument alone says
  // that this is a drag.
  trail->OnMove(0.1f, {0.1f, 0.1f}, {0.2f, 0.2f}, true);
  EXPECT_EQ(Journal(), std::vector<std::string>{"emit 1"}) << "the move system";

  fx.SetEffect("cursor_04");
  auto* hand = dynamic_cast<hom::HOMCursorPart2D*>(fx.Current());
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(hand->Get(hom::HOMCursorPart2D::kDrag), nullptr);
  Journal().clear();
  hand->OnMove(0.1f, {0.1f, 0.1f}, {0.2f, 0.2f}, true);
  hand->OnMove(0.1f, {0.2f, 0.2f}, {0.3f, 0.2f}, false);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"emit 2", "emit 1"})) << "with one, the drag system while dragging";
  // The effects are stopped before the cache is flushed. The cache is a process-wide instance, so
  // without the flush the small systems of this test's folder could be found by a later test.
  fx.Stop();
  part2d::Part2DCache::Instance().Flush();
}

// ---------------------------------------------------------------- sprite behaviours

// An animated-sprite item with one object, for the behaviours.
class Critter : public hom::HOMAnimSprite {
 public:
  using HOMAnimSprite::HOMAnimSprite;
};

// Sets up one sprite of 0.05 by 0.05 at (0.5, 0.5) on an empty layout. The tests add their own
// waypoints and call the behaviours by hand, without running the item.
class BehaviourTest : public FxTest {
 protected:
  void SetUp() override {
    FxTest::SetUp();
    owner_ = std::make_unique<hom::HOMItemAnimSprite>(&room_);
    // Held by a raw pointer that both the fixture and the item know; TearDown deletes it, so the
    // item must not be left pointing at it.
    layout_ = new hom::HOMLayout(&room_, false);
    owner_->layout = layout_;
    object_ = std::make_unique<Critter>(owner_.get());
    object_->size = {0.05f, 0.05f};
    object_->position = {0.5f, 0.5f};
    // The behaviours pick among waypoints at random, and a fixed seed makes the picks the same in
    // each run.
    num::Random::Global().Seed(7);
  }
  // The order matters: the sprite was built on owner_ and goes first, then the layout is detached
  // from the item before it is deleted, so that the item's destructor finds null instead of freed
  // memory.
  void TearDown() override {
    object_.reset();
    owner_->layout = nullptr;
    delete layout_;
    owner_.reset();
    FxTest::TearDown();
  }
  // Declared before the members built on it, and therefore destroyed after them.
  TestRoom room_;
  std::unique_ptr<hom::HOMItemAnimSprite> owner_;
  hom::HOMLayout* layout_ = nullptr;
  std::unique_ptr<Critter> object_;
};

TEST_F(BehaviourTest, AFleeingSpriteRunsToAFarWaypointAwayFromThePointerOrKeepsItsOwnTarget) {
  hom::HOMASB_FleeMouse flee(object_.get(), false);
  input::Mouse::Instance().OnMove({0.45f, 0.5f});
  // Every waypoint within the sprite's size of it: none qualifies.
  layout_->CreateWaypoint({0.52f, 0.5f}, 0, 0.0f, 0, -1);
  // The two waypoints lie 0.02 and 0.03 from the sprite, both under its size of 0.05, so running
  // to either would hardly move it.
  layout_->CreateWaypoint({0.5f, 0.53f}, 0, 0.0f, 0, -1);
  math::Vec2 target{-1.0f, -1.0f};
  // A failed choice must leave target as it was, which the impossible value -1 makes visible; the
  // sprite then keeps the target it had.
  EXPECT_FALSE(flee.ChooseTarget(*object_, layout_, target));
  EXPECT_FLOAT_EQ(target.x, -1.0f);
  // This one is 0.4 away and on the other side of the sprite from the pointer at x = 0.45, so it
  // meets both conditions.
  hom::WaypointInfo* far = layout_->CreateWaypoint({0.9f, 0.5f}, 0, 0.0f, 0, -1);
  EXPECT_TRUE(flee.ChooseTarget(*object_, layout_, target));
  // The target is the waypoint's placement for a sprite of this size, so the expected value is
  // asked from the waypoint and not taken from its raw position.
  const math::Vec2 placement = far->GetPlacement(object_->size);
  EXPECT_FLOAT_EQ(target.x, placement.x);
  EXPECT_FLOAT_EQ(target.y, placement.y);

  // The pointer entering its box sends it off at once.
  float idle = 0.0f;
  object_->target = {0.1f, 0.5f};
  input::Mouse::Instance().OnMove({0.2f, 0.2f});
  EXPECT_FALSE(flee.OnIdleTick(0.1f, idle));
  EXPECT_FLOAT_EQ(idle, 0.0f);
  // The point (0.51, 0.51) is inside the sprite's 0.05 box whether its position is read as a
  // centre or as a corner. The idle value passed by reference then goes from 0 to 0.05.
  input::Mouse::Instance().OnMove({0.51f, 0.51f});
  flee.OnIdleTick(0.1f, idle);
  EXPECT_FLOAT_EQ(idle, 0.05f);
}

TEST_F(BehaviourTest, ASplineMovingSpriteTakesLinkedWaypointsAndStopsWithoutAnUnvisitedOne) {
  hom::HOMASB_DynamicSplineMove spline(object_.get());
  hom::WaypointInfo* a = layout_->CreateWaypoint({0.2f, 0.2f}, 0, 0.0f, 0, -1);
  hom::WaypointInfo* b = layout_->CreateWaypoint({0.6f, 0.2f}, 0, 0.0f, 0, -1);
  hom::WaypointInfo* c = layout_->CreateWaypoint({0.6f, 0.7f}, 0, 0.0f, 0, -1);
  // The only link in the layout. Since c has none, it can be chosen as a first node but not as a
  // follower of a or b.
  layout_->AddLink(a, b, false);
  // NextNode hands over a new node that the caller owns, hence the unique_ptr. This one is never
  // added to the spline and is freed by the reset below.
  std::unique_ptr<math::NodeInfo> first(spline.NextNode());
  ASSERT_NE(first, nullptr) << "without a last node every waypoint is smooth";
  EXPECT_TRUE(first->object == a || first->object == b || first->object == c);
  first.reset();

  // With a as its last node only b (linked) may follow; once b is in,
  // nothing linked is left unvisited.
  auto* start = new math::NodeInfo;
  start->x = a->Pos.x;
  start->y = a->Pos.y;
  // The object ties the node to its waypoint, and that waypoint's links decide what may follow;
  // the coordinates alone would not identify it.
  start->object = a;
  // Set before the first AddNode, so that the spline holds just the nodes the test adds and the
  // visited set stays known.
  spline.spline.autoExtend = false;
  ASSERT_TRUE(spline.spline.AddNode(start));
  std::unique_ptr<math::NodeInfo> next(spline.NextNode());
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->object, b);
  EXPECT_FLOAT_EQ(next->x, 0.6f) << "at the waypoint's position";
  // The release passes ownership to the spline. From here b is the last node and its only
  // neighbour, a, has been visited.
  ASSERT_TRUE(spline.spline.AddNode(next.release()));
  EXPECT_EQ(spline.NextNode(), nullptr) << "c is not linked to b: the spline ends";
}

// ---------------------------------------------------------------- eyes

class MinigameRooms : public hom::HOMMinigameServices {
 public:
  // Answers the same room for any minigame but null, so a behaviour whose eyes stand in that room
  // takes the minigame as its own.
  hom::HOMRoom* MinigameRoom(hom::HOMMinigameBase* minigame) override { return minigame ? room : nullptr; }
  // Keeps a single subscriber and its two callbacks. Nothing is fired here; the test calls
  // activated and gone itself to open and close a minigame.
  void WatchMinigames(void* owner, MinigameWatch on, MinigameWatch off) override {
    watcher = owner;
    activated = on;
    gone = off;
  }
  // Clears the entry only for the owner that subscribed, so a null watcher later proves that the
  // behaviour signed off under its own address.
  void UnwatchMinigames(void* owner) override {
    if (owner == watcher) watcher = nullptr;
  }
  hom::HOMRoom* room = nullptr;
  void* watcher = nullptr;
  MinigameWatch activated = nullptr;
  MinigameWatch gone = nullptr;
};

class GlanceItems : public hom::HOMFxEyeCalls {
 public:
  void MinigameItems(hom::HOMMinigameBase*, std::vector<hom::HOMItem*>& out) override { out = items; }
  std::vector<hom::HOMItem*> items;
};

TEST_F(FxTest, TheEyesGlanceAtTheOpenMinigamesItemsAtTheirRateAndStopWhenItCloses) {
  MinigameRooms minigames;
  GlanceItems items;
  // Both fakes have to be installed before the behaviour is attached, because attaching is what
  // subscribes it.
  hom::HOMMinigameServices::Install(&minigames);
  hom::HOMFxEyeCalls::Install(&items);
  TestRoom room;
  minigames.room = &room;
  auto* owl = new hom::HOMItemEyes(&room);
  owl->Name = "owl_eyes";
  room.GetItems().Add(owl);
  // A box at 0.2 that is 0.1 wide has its centre at 0.25, the x by which the loop below recognises
  // a glance at the pen.
  room_test::TestItem* pen = AddItem(room, "pen", 10, {0.2f, 0.2f}, {0.1f, 0.1f});
  // The factory knows "minigame_items" only after this registration.
  hom::RegisterFxBehaviours();
  {
    auto behaviour = std::unique_ptr<vfx::VFXEyeBehavior>(
        vfx::VFXEyeBehaviorFactory::Instance().Create("minigame_items[rate[0.5]]"));
    auto* glance = dynamic_cast<hom::HOMEyeBehaviorMinigameItems*>(behaviour.get());
    ASSERT_NE(glance, nullptr);
    glance->Attach(&owl->eyes);
    EXPECT_FLOAT_EQ(glance->timer.start, 0.5f) << "the rate";
    ASSERT_EQ(minigames.watcher, glance);

    const math::Vec2 before = owl->eyes.target;
    // A full second is twice the rate, so a glance would be due; it is held back only because no
    // minigame is open.
    glance->Update(1.0f);
    EXPECT_EQ(owl->eyes.target.x, before.x) << "no minigame open: no glances";

    // The address serves as a non-null token. The two fakes either compare it with null or ignore
    // it, and the test compares it for identity.
    auto* minigame = reinterpret_cast<hom::HOMMinigameBase*>(&items);
    minigames.activated(minigame, glance, 0);
    ASSERT_EQ(glance->minigame, minigame) << "the room of the eyes' item";
    items.items = {pen};
    num::Random::Global().Seed(3);
    int atPen = 0, atMouse = 0;
    input::Mouse::Instance().OnMove({0.9f, 0.9f});
    // Each pass lasts 0.25 + 0.26 = 0.51 seconds and must glance once, in its second step. The
    // surplus of 0.01 may not carry over: after 25 passes it would add up to 0.25 and make the
    // first step glance too early.
    for (int i = 0; i < 40; ++i) {
      owl->eyes.target = {-1.0f, -1.0f};
      glance->Update(0.25f);
      EXPECT_FLOAT_EQ(owl->eyes.target.x, -1.0f) << "half a second between glances";
      glance->Update(0.26f);
      if (std::fabs(owl->eyes.target.x - 0.25f) < 1e-5f) ++atPen;
      if (std::fabs(owl->eyes.target.x - 0.9f) < 1e-5f) ++atMouse;
    }
    // With one item the random index is 0 for the pen or 1 for the pointer, so the two counts must
    // cover all 40 passes. The lower bounds of 5 are loose, as an even split would be 20 each.
    EXPECT_EQ(atPen + atMouse, 40);
    EXPECT_GT(atPen, 5);
    EXPECT_GT(atMouse, 5) << "the index equal to the count is the pointer";

    // With a count of 0 the index 0 already equals the count, so the same rule leads to the
    // pointer without a special item.
    items.items.clear();
    owl->eyes.target = {-1.0f, -1.0f};
    glance->Update(0.6f);
    EXPECT_FLOAT_EQ(owl->eyes.target.x, 0.9f) << "no items: the pointer";

    minigames.gone(minigame, glance, 0);
    owl->eyes.target = {-1.0f, -1.0f};
    glance->Update(0.6f);
    EXPECT_FLOAT_EQ(owl->eyes.target.x, -1.0f) << "closed: the glances stop";
    minigames.activated(minigame, glance, 0);
    glance->Update(0.6f);
    EXPECT_FLOAT_EQ(owl->eyes.target.x, 0.9f) << "opened again: they resume";
  }
  EXPECT_EQ(minigames.watcher, nullptr) << "unsubscribed on destruction";
  // The installed fakes are locals of this test, so they are taken out before they go out of
  // scope.
  hom::HOMFxEyeCalls::Uninstall(&items);
  hom::HOMMinigameServices::Uninstall(&minigames);
}

// ---------------------------------------------------------------- object edges

TEST_F(FxTest, AnItemsEdgeRunsAlongItsOutlineAsARectanglesDoes) {
  TestRoom room;
  room_test::TestItem* box = AddItem(room, "box", 10, {0.2f, 0.3f}, {0.1f, 0.1f});
  hom::HOMObjectEdge edge;
  edge.BuildFromItem(box, 4.0f, 0.0f, true, math::ObjectEdge::kEdge);
  ASSERT_FALSE(edge.Points().empty());
  // The box spans 0 to 0.1 in its own coordinates. A point at x = 0.005 counts as border, while
  // one at (0.05, 0.05) would fail, as would points left in room coordinates near (0.25, 0.35).
  for (const math::Vec2& p : edge.Points()) {
    // Relative to the item's position, on or near its border.
    const bool onBorder = p.x < 0.01f || p.x > 0.09f || p.y < 0.01f || p.y > 0.09f;
    EXPECT_TRUE(onBorder) << p.x << ", " << p.y;
  }
  hom::HOMObjectEdge rect;
  rect.BuildFromRect({0.2f, 0.3f}, {0.1f, 0.1f}, 4.0f, 0.0f, true);
  EXPECT_FALSE(rect.Points().empty());
  hom::HOMObjectEdge none;
  // A null item must leave an empty edge rather than be read.
  none.BuildFromItem(nullptr, 4.0f, 0.0f, true, math::ObjectEdge::kEdge);
  EXPECT_TRUE(none.Points().empty());
}

// ---------------------------------------------------------------- the map's zoom

class MapView : public math::Scrolling, public hom::HOMMapFXHost {
 public:
  void GetScrollBounds(math::Vec2& min, math::Vec2& max) override {
    min = {0.0f, 0.0f};
    max = {1.0f, 1.0f};
  }
  // The view is its own host, so the effect writes into the same position and zoom that the test
  // reads.
  math::Scrolling* GetMapView() override { return this; }
};

// Journals the value given to Start, which shows both that the callback ran and that its argument
// arrived unchanged.
void NoteDone(hom::HOMMapFXHost*, intptr_t value) { Journal().push_back("done " + std::to_string(value)); }

TEST_F(FxTest, TheMapZoomsFromItsViewToTheTargetSampledAtAQuarterAndThreeQuarters) {
  MapView view;
  view.position = {0.0f, 0.0f};
  view.zoom = 1.0f;
  std::unique_ptr<hom::HOMMapFX> fx(hom::HOMMapFX::Create("no_such_effect", &view));
  ASSERT_NE(dynamic_cast<hom::HOMMapZoomFX*>(fx.get()), nullptr) << "the default";
  fx->Start({0.7f, 0.6f}, 2.0f, &NoteDone, 9);
  // At zoom 1 the view is 1 wide, so its centre is 0 + 0.5 / 1 = 0.5. The effect moves this
  // centre, and the position follows from it and the zoom.
  EXPECT_FLOAT_EQ(fx->fromCentre.x, 0.5f);
  EXPECT_TRUE(fx->IsRunning());
  for (float t : {0.25f, 0.75f}) {
    // Ticks just the time missing to progress t of a 0.33 second run: 0.0825 for the first
    // quarter, then 0.165 up to three quarters.
    fx->Tick(0.33f * (t - fx->timer.GetProgress()));
    const float z = 1.0f + t;
    // At t = 0.25 the zoom is 1.25 and the centre (0.55, 0.525), which puts the corner at 0.55 -
    // 0.4 = 0.15 and 0.525 - 0.4 = 0.125.
    const math::Vec2 c{0.5f + 0.2f * t, 0.5f + 0.1f * t};
    EXPECT_NEAR(view.zoom, z, 1e-4f) << t;
    EXPECT_NEAR(view.position.x, c.x - 0.5f / z, 1e-4f) << t;
    EXPECT_NEAR(view.position.y, c.y - 0.5f / z, 1e-4f) << t;
  }
  EXPECT_TRUE(Journal().empty());
  // Only 0.0825 seconds are left, so this tick overshoots the end. The view must still land on the
  // target itself, and the callback must run once.
  fx->Tick(0.2f);
  EXPECT_FALSE(fx->IsRunning());
  EXPECT_NEAR(view.position.x, 0.7f - 0.25f, 1e-5f);
  EXPECT_FLOAT_EQ(view.zoom, 2.0f);
  EXPECT_EQ(Journal(), std::vector<std::string>{"done 9"});

  // The callback is null here, and the tick below ends the run, so finishing has to cope with
  // having nobody to tell.
  fx->Start({0.5f, 0.5f}, 0.0f, nullptr, 0);
  EXPECT_FLOAT_EQ(fx->toZoom, 1.0f) << "a target zoom of 0 zooms to 1";
  fx->Tick(1.0f);
  EXPECT_FLOAT_EQ(view.zoom, 1.0f);
}

// ---------------------------------------------------------------- page flips

TEST_F(FxTest, DefaultAndBookTurnAlikeAndTheSwipeTurnsTheOtherWay) {
  std::unique_ptr<hom::HOMJournalPageFlip> byDefault(hom::HOMJournalPageFlip::Kinds().Create("default", nullptr));
  std::unique_ptr<hom::HOMJournalPageFlip> book(hom::HOMJournalPageFlip::Kinds().Create("book", nullptr));
  std::unique_ptr<hom::HOMJournalPageFlip> swipe(hom::HOMJournalPageFlip::Kinds().Create("swipe", nullptr));
  for (auto* flip : {byDefault.get(), book.get(), swipe.get()}) {
    ASSERT_NE(flip, nullptr);
    // Starting before CreateEffect must be refused, since there is no book yet to turn.
    EXPECT_FALSE(flip->Start(true, 1.0f)) << "no effect yet";
    flip->CreateEffect();
    flip->SetArea({0.1f, 0.1f}, {0.8f, 0.8f});
  }
  // All three kinds are the same flip class and differ in the book they create, so the test looks
  // at book and not at the flip's own type.
  auto* a = static_cast<hom::HOMJournalBookFlip*>(byDefault.get());
  auto* b = static_cast<hom::HOMJournalBookFlip*>(book.get());
  auto* s = static_cast<hom::HOMJournalBookFlip*>(swipe.get());
  ASSERT_TRUE(a->book && b->book && s->book);
  // Bound to references so that typeid gets a plain polymorphic object and reports its dynamic
  // type, not the declared type of the pointer.
  const auto& first = *a->book;
  const auto& second = *b->book;
  EXPECT_EQ(typeid(first), typeid(second));
  EXPECT_EQ(typeid(second), typeid(vfx::VFXBook)) << "the plain curl";
  EXPECT_NE(dynamic_cast<vfx::VFXBookNaturalSwipe*>(s->book.get()), nullptr);
  EXPECT_FLOAT_EQ(b->book->pos.x, 0.1f) << "the area";
  EXPECT_TRUE(b->Start(true, 1.0f));
  EXPECT_TRUE(s->Start(true, 1.0f));
  EXPECT_TRUE(b->IsRunning());
  EXPECT_NE(b->book->reverse, s->book->reverse) << "started forward, the swipe turns the other way";
  EXPECT_FALSE(b->book->reverse);
  EXPECT_FALSE(b->DrawFirstPage(nullptr, "journal")) << "no tab";
  b->Stop();
  EXPECT_FALSE(b->IsRunning());
  // Unlike the map effects, which fall back to the zoom for an unknown name, this factory returns
  // null, so a caller has to check the result.
  std::unique_ptr<hom::HOMJournalPageFlip> unknown(hom::HOMJournalPageFlip::Kinds().Create("curl", nullptr));
  EXPECT_EQ(unknown, nullptr);
}

}  // namespace

}  // namespace fx_behaviours_test
