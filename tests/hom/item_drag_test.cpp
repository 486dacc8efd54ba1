// Dragging an item by its state: the drag session's answers fed by hand,
// dials with their range, direction and steps, free drags with their
// clamps, shaking, the drop on layout volumes, a press without movement,
// the drag effect, the loop sound, the drop combination and the session
// registry over the real mouse.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "core/math_util.h"
#include "data_fixture.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/item_data.h"
#include "hom/minigame/hom_drag_session.h"
#include "hom/minigame/hom_minigame_answers.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_room.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_layout.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_progress_answers.h"
#include "room_fixture.h"

namespace room_test {

namespace {

using testing_util::LogCapture;

// The drag session's answers, set by the test before each tick.
class ScriptedSessions : public hom::HOMMinigameServices {
 public:
  // Ids run from 1 upward, so started is both the count of sessions opened and the last id given.
  // A null item gets 0 and opens nothing.
  int32_t StartItemDragSession(hom::HOMItem* item) override { return item ? ++started : 0; }
  void RemoveDragSession(int32_t id) override { removed.push_back(id); }
  // The id is ignored, so whichever item is ticked gets the scripted answer. Two items stay
  // independent because Feed ticks just the one it is given.
  int32_t UpdateDragSession(int32_t id, math::Vec2& position, hom::HOMItem*& item, int32_t flags,
                            int32_t pointer) override {
    (void)id;
    (void)pointer;
    // Kept so that a test can check which polling mode the item's state asked for.
    lastFlags = flags;
    position = pointerAt;
    item = nullptr;
    return state;
  }
  // Answers true when either part of the displacement is non-zero. With the default of zero an
  // item is drawn at its own place.
  bool DragDelta(const hom::HOMItem*, math::Vec2& out) override {
    out = displaced;
    return displaced.x != 0.0f || displaced.y != 0.0f;
  }
  int32_t started = 0;
  math::Vec2 displaced{0.0f, 0.0f};
  std::vector<int32_t> removed;
  int32_t state = 0;
  int32_t lastFlags = 0;
  math::Vec2 pointerAt;
};

// The room as the dragged item sees it: whether the item is hovered, the
// room's scroll bounds and the view.
class DragRooms : public hom::HOMItemRoomCalls {
 public:
  bool IsHovered(const hom::HOMRoom*, const hom::HOMItem*) override { return hovered; }
  // The default bounds make the room two screens wide and one high, so without scrolling the
  // screen is the tighter clamp along x.
  bool ScrollBounds(const hom::HOMRoom*, math::Vec2& min, math::Vec2& max) override {
    min = boundsMin;
    max = boundsMax;
    return true;
  }
  // The scroll is added to a screen point: with scroll {0.5, 0} the screen's left edge 0 becomes
  // 0.5 in the room and its right edge 1 becomes 1.5.
  math::Vec2 ToRoomPoint(const hom::HOMRoom*, const math::Vec2& point) override { return point + scroll; }
  bool ShowsFloatingDraggedItems(const hom::HOMRoom*) override { return showsFloating; }
  bool hovered = true;
  bool showsFloating = false;
  math::Vec2 boundsMin{0.0f, 0.0f};
  math::Vec2 boundsMax{2.0f, 1.0f};
  math::Vec2 scroll;
};

// An effect that writes down what is done to it.
class TrailEffect : public hom::HOMEffect {
 public:
  explicit TrailEffect(bool limitedDuration) : limited(limitedDuration) {}
  // Journalled apart from the stop, so a test can tell an effect that was ended but kept from one
  // that was destroyed.
  ~TrailEffect() override { Journal().push_back("effect deleted"); }
  void Start() override { Journal().push_back("effect start"); }
  void Render(const math::Vec2&, float) override { Journal().push_back("effect drawn"); }
  // Kill and Expire write the same line, so the tests hold whichever way the drag chooses to end
  // its effect.
  void Kill() override { Journal().push_back("effect stop"); }
  void Expire() override { Journal().push_back("effect stop"); }
  // Only an untimed effect lasts as long as a drag.
  bool IsUntimed() const override { return !limited; }
  bool limited;
};

// Makes journalling effects. The name "burst" is the one that yields an effect of limited
// duration, and a size of zero width is noted as an effect at the cursor.
class TrailFx : public hom::HOMFxServices {
 public:
  hom::HOMEffect* CreateItemEffect(const std::string& name, const math::Vec2&, const math::Vec2& size, int32_t,
                                   hom::HOMItem*) override {
    Journal().push_back("effect made " + name + (size.x == 0.0f ? " at the cursor" : ""));
    // A new object is handed out on each call and the receiver has to delete it. The refused
    // "burst" effect shows this by its "effect deleted" line.
    return new TrailEffect(name == "burst");
  }
};

// Room items may be used on one another.
class DropPolicy : public data_test::Policy {
 public:
  // Kind 0 is allowed whatever the flag says; kind 1 follows roomItems, which the combination test
  // switches off.
  bool CanUseItemOn(int32_t kind) override { return kind == 0 || (kind == 1 && roomItems); }
  bool HidesFloatingDraggedItems() override { return hidesFloating; }
  bool roomItems = true;
  bool hidesFloating = false;
};

// An item that notes where it is drawn.
class PlacedItem : public QueueItem {
 public:
  using QueueItem::QueueItem;
  // Notes the position first and then passes the call on, because the base class's Draw still has
  // to write its line in the journal.
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override {
    drawnAt = drawPos;
    QueueItem::Draw(drawPos, offset, zoom);
  }
  // Starts off the screen, so an item that was not drawn cannot pass for one drawn at its place.
  math::Vec2 drawnAt{-1.0f, -1.0f};
};

// Holds the scripted services as members and installs them for one test. A test makes an item with
// Item, drives it with Grab, Feed and Release, and then reads the journal or the item's fields.
class ItemDragTest : public RoomTest {
 protected:
  // The design files are written here because Item looks up each item and its state by name, and
  // both have to be on disk before the first lookup.
  void SetUp() override {
    RoomTest::SetUp();
    hom::HOMActionFactory::Instance().Register("NOTE", &NoteAction::Create, true);
    hom::HOMMinigameServices::Install(&sessions_);
    hom::HOMItemRoomCalls::Install(&rooms_);
    hom::HOMFxServices::Install(&fx_);
    Write("infos/items.lua", R"(Items = {
      { Name = "dial", IsVisible = true, IsActive = true },
      { Name = "crate", IsVisible = true, IsActive = true },
      { Name = "lid", IsVisible = true, IsActive = true },
      { Name = "jar", IsVisible = true, IsActive = true, ReturnOnCombineFail = true },
      { Name = "tin", IsVisible = true, IsActive = true, ReturnOnCombineSuccess = true },
    })");
    // Each state isolates one drag feature, so a test picks its behaviour by name. With min 30,
    // max 120 and 4 steps, one step is (120 - 30) / 4 = 22.5 degrees.
    Write("infos/itemstates.lua", R"(ItemStates = {
      { Name = "range", CanDragRotate = "min[30], max[120]" },
      { Name = "inverted", CanDragRotate = "min[90], max[270], invert" },
      { Name = "forward", CanDragRotate = "dir[1]" },
      { Name = "stepped", CanDragRotate = "min[30], max[120], steps[4], snap", OnDragDone = "NOTE[done]" },
      { Name = "lever", Rotation = 30, CanDragRotate = "min[30], max[120], steps[4], snap" },
      { Name = "stepping", CanDragRotate = "min[30], max[120], steps[4]" },
      { Name = "spinning", CanDragRotate = "speed[1]", OnDragRotate = "NOTE[turn]" },
      { Name = "free", CanDragX = true, CanDragY = true, OnDragDone = "NOTE[done]" },
      { Name = "across", CanDragX = true },
      { Name = "unbounded", CanDragX = true, CanDragY = true, DragConstrains = "noroom, noscreen" },
      { Name = "inparent", CanDragX = true, CanDragY = true, DragConstrains = "parent, noroom, noscreen" },
      { Name = "boxed", CanDragX = true, CanDragY = true, DragConstrains = "vol[3]" },
      { Name = "shaken", CanDragX = true, CanDragY = true,
        CanShake = "count[3], time[0.5], mag[0.02], action['NOTE[shaken]']" },
      { Name = "dropped", CanDragX = true, CanDragY = true,
        OnDragToVolumeDone = "2['NOTE[two]'], 3['NOTE[three]'], 5['NOTE[five]']" },
      { Name = "trailing", CanDragX = true, DragParams = "effect['sparks']" },
      { Name = "cursored", CanDragX = true, DragParams = "effect_cursor['sparks']" },
      { Name = "bursting", CanDragX = true, DragParams = "effect['burst']" },
      { Name = "humming", CanDragX = true, DragParams = "loop['hum']" },
      { Name = "floating", CanDragX = true, DragParams = "float" },
      { Name = "clicked", CanDragX = true, DragParams = "click_drag" },
      { Name = "knocking", OnLeftClick = "NOTE[knock]" },
    })");
  }
  // The audio manager outlives the test, so loops are dropped first. The services are then
  // uninstalled while the members they point to still exist, and the base class is torn down last.
  void TearDown() override {
    hom::HOMAudioManager::Instance().ClearLoops(false);
    hom::HOMFxServices::Uninstall(&fx_);
    hom::HOMItemRoomCalls::Uninstall(&rooms_);
    hom::HOMMinigameServices::Uninstall(&sessions_);
    RoomTest::TearDown();
  }

  // A square item of 100 x 100 pixels.
  QueueItem* Item(hom::HOMRoom& room, const std::string& name, math::Vec2 pos, const std::string& state) {
    auto* item = new QueueItem(&room);
    item->Name = name;
    // Home and position start equal, so a later check can tell "went home" from "stayed where it
    // was dropped".
    item->Position = item->HomePosition = pos;
    item->Size = item->HomeSize = {100.0f / kW, 100.0f / kH};
    item->Info = hom::ItemData::Instance()->Find(name);
    room.GetItems().Add(item);
    // With 1 the state is in place on return, and the tests read item->State at once. With 0, used
    // for the restored dial further down, it waits for the first tick.
    item->SetState(state, 1);
    return item;
  }
  // Position is the top left corner, so half the size is added to reach the centre.
  static math::Vec2 Centre(const hom::HOMItem* item) { return item->GetWorldPosition(true) + item->Size * 0.5f; }
  // The point 80 pixels from the item's centre in the direction of the
  // angle (0 up, 90 left, 180 down, 270 right).
  static math::Vec2 At(const hom::HOMItem* item, float degrees) {
    // The offset is taken in pixels and scaled by width and height separately, otherwise the angle
    // would be skewed on a screen that is not square. For 90 degrees sin is 1 and cos 0, which
    // gives 80 pixels to the left.
    const float r = degrees * 3.14159265f / 180.0f;
    return Centre(item) + math::Vec2(-std::sin(r) * 80.0f / kW, -std::cos(r) * 80.0f / kH);
  }
  // One tick with the session answering state at the point.
  void Feed(hom::HOMItem* item, int32_t state, const math::Vec2& point, float dt = 0.02f) {
    // The answers, as the session test at the end shows them: 0 nothing, 1 pressed, 2 the drag
    // begins, 3 it goes on, 4 let go, 5 a click. They must be set before Tick, which polls them.
    sessions_.state = state;
    sessions_.pointerAt = point;
    item->Tick(dt);
  }
  // Press, begin the drag, then move through the points.
  void Grab(hom::HOMItem* item, const math::Vec2& at) {
    // Both answers come at the same point, so the grab offset is fixed before any movement. An
    // item at 0.4 grabbed at 0.45 keeps its corner 0.05 behind the pointer from then on.
    Feed(item, 1, at);
    Feed(item, 2, at);
  }
  // Answers 0 at the last point fed, so the release adds no movement of its own.
  void Release(hom::HOMItem* item) { Feed(item, 0, sessions_.pointerAt); }
  std::vector<std::string> Notes() { return Lines("note "); }

  // The folder must be declared before the store, which is built from its path; being destroyed in
  // reverse order, the store also goes first.
  testing_util::TempDir folder_;
  data_test::KeywordStore store_{folder_.Path()};
  DropPolicy policy_;
  ScriptedSessions sessions_;
  DragRooms rooms_;
  TrailFx fx_;
};

// ---------------------------------------------------------------- dials

TEST_F(ItemDragTest, ADialKeepsToItsRangeAndAnInvertedOneToItsEnds) {
  TestRoom room;
  QueueItem* dial = Item(room, "dial", {0.4f, 0.4f}, "range");
  ASSERT_EQ(sessions_.started, 1) << "a draggable state opens a session";
  // Rotation and grab angle are made equal, so the dial's angle matches the pointer's and the
  // table below can be read directly.
  dial->SetRotation(30.0f, false);
  Grab(dial, At(dial, 30.0f));
  ASSERT_TRUE(dial->State->dragging);
  EXPECT_EQ(sessions_.lastFlags, 1) << "polled for the raw pointer position";
  struct Case {
    float pointer;
    float rotation;
  };
  // Middle 75, opposite point 255.
  for (const Case& c : {Case{60.0f, 60.0f}, Case{10.0f, 30.0f}, Case{100.0f, 100.0f}, Case{130.0f, 120.0f},
                        Case{250.0f, 120.0f}, Case{300.0f, 30.0f}}) {
    // The pointer at 10 is below the minimum and gives 30. At 250 it is still short of the
    // opposite point 255 and nearer to 120; at 300 it has passed that point and is nearer to 30.
    Feed(dial, 3, At(dial, c.pointer));
    EXPECT_NEAR(dial->Rotation, c.rotation, 0.05f) << "pointer at " << c.pointer;
  }
  Release(dial);
  EXPECT_FALSE(dial->State->dragging);

  QueueItem* knob = Item(room, "dial", {0.1f, 0.1f}, "inverted");
  knob->SetRotation(270.0f, false);
  Grab(knob, At(knob, 270.0f));
  // With invert the span from 90 to 270 is the forbidden one. 200 lies past its middle, 180, and
  // goes to 270, 150 goes to 90, while 40 and 300 are outside the span and are followed freely.
  for (const Case& c : {Case{200.0f, 270.0f}, Case{150.0f, 90.0f}, Case{40.0f, 40.0f}, Case{300.0f, 300.0f}}) {
    Feed(knob, 3, At(knob, c.pointer));
    EXPECT_NEAR(knob->Rotation, c.rotation, 0.05f) << "inverted, pointer at " << c.pointer;
  }
}

TEST_F(ItemDragTest, AForwardDialRefusesToTurnBackAndDoesNotJumpWhenTurnedOnAgain) {
  TestRoom room;
  QueueItem* dial = Item(room, "dial", {0.4f, 0.4f}, "forward");
  dial->SetRotation(100.0f, false);
  Grab(dial, At(dial, 100.0f));
  Feed(dial, 3, At(dial, 120.0f));
  EXPECT_NEAR(dial->Rotation, 120.0f, 0.05f);
  Feed(dial, 3, At(dial, 90.0f));
  EXPECT_NEAR(dial->Rotation, 120.0f, 0.05f) << "turning back is refused";
  EXPECT_EQ(dial->State->GetTurnDirection(), 1);
  // Measured from the first grab, the pointer at 100 would still be behind 120 and be refused.
  // Measured from the refused point 90 it is 10 degrees forward, so 120 + 10 = 130.
  Feed(dial, 3, At(dial, 100.0f));
  EXPECT_NEAR(dial->Rotation, 130.0f, 0.05f) << "the grab followed the pointer: 10 more degrees, no jump";
}

TEST_F(ItemDragTest, StepsSnapWhileDraggedOrAtTheReleaseWithSnap) {
  TestRoom room;
  // Steps of 22.5 degrees from 30 to 120.
  QueueItem* loose = Item(room, "dial", {0.1f, 0.1f}, "stepping");
  loose->SetRotation(30.0f, false);
  Grab(loose, At(loose, 30.0f));
  // The pointer is 30 degrees past the minimum, which is 1.33 steps. That rounds to one step: 30 +
  // 22.5 = 52.5.
  Feed(loose, 3, At(loose, 60.0f));
  EXPECT_NEAR(loose->Rotation, 52.5f, 0.05f) << "without snap every update snaps";

  QueueItem* dial = Item(room, "dial", {0.4f, 0.4f}, "stepped");
  dial->SetRotation(30.0f, false);
  Grab(dial, At(dial, 30.0f));
  // 59 degrees past the minimum is 2.62 steps, so the release rounds up to three: 30 + 67.5 =
  // 97.5.
  Feed(dial, 3, At(dial, 89.0f));
  EXPECT_NEAR(dial->Rotation, 89.0f, 0.05f) << "with snap the dial turns freely while dragged";
  Release(dial);
  EXPECT_NEAR(dial->Rotation, 97.5f, 0.05f) << "and snaps to the nearest step at the release";
  // The snap at the release does not run OnDragDone a second time.
  EXPECT_EQ(Notes(), std::vector<std::string>{"note done"});
}

// A dial's state sets its first angle; the player's turn is saved with the
// item, and the item made again from its record (the room entered anew, the
// game started again) comes back turned, not at the state's first angle.
TEST_F(ItemDragTest, ADialTurnedAndLetGoComesBackTurnedFromItsRecord) {
  TestRoom room;
  QueueItem* lever = Item(room, "dial", {0.4f, 0.4f}, "lever");
  EXPECT_NEAR(lever->Rotation, 30.0f, 0.01f) << "the state's own angle";
  Grab(lever, At(lever, 30.0f));
  // The pointer goes on to 165 but the dial stops at its maximum. 120 is also the fourth step (30
  // + 4 x 22.5), so the snap at the release leaves it there.
  for (float a = 45.0f; a <= 165.0f; a += 15.0f) Feed(lever, 3, At(lever, a));
  Release(lever);
  ASSERT_NEAR(lever->Rotation, 120.0f, 0.01f);
  const hom::ItemSave* saved = hom::HOMItemSaveData::Instance()->GetRecords().Find(lever->GetSaveKey());
  ASSERT_NE(saved, nullptr);
  EXPECT_NEAR(saved->rotation, 120.0f, 0.01f);
  EXPECT_EQ(saved->state, "lever");

  // Made again as Init makes it: the record's state waits for the first
  // tick, the record applied meanwhile.
  auto* again = new QueueItem(&room);
  // The same name in the same room leads to the same save record, which is how the second item
  // finds what the first one left.
  again->Name = "dial";
  again->Position = again->HomePosition = {0.4f, 0.4f};
  again->Size = again->HomeSize = {100.0f / kW, 100.0f / kH};
  again->Info = hom::ItemData::Instance()->Find("dial");
  room.GetItems().Add(again);
  again->SetState("lever", 0);
  // The record must be applied while the state is still pending. That is the case under test: the
  // state, loading later with Rotation = 30, must not undo the 120 just restored.
  hom::HOMItemSaveData::Instance()->ApplyToItem(again);
  EXPECT_NEAR(again->Rotation, 120.0f, 0.01f) << "the record's angle is applied";
  // Several ticks rather than one, so that an angle reset a little after the state has loaded
  // would show up too.
  for (int i = 0; i < 5; ++i) again->Tick(0.02f);
  ASSERT_NE(again->State, nullptr);
  EXPECT_EQ(again->State->GetStateName(), "lever");
  EXPECT_NEAR(again->Rotation, 120.0f, 0.01f) << "and kept when the restored state loads";
  EXPECT_NEAR(hom::HOMItemSaveData::Instance()->GetRecords().Find(again->GetSaveKey())->rotation, 120.0f, 0.01f)
      << "nor is the record overwritten with the state's first angle";
  EXPECT_TRUE(again->State->canDrag) << "it can still be turned";

  // A state set by play, not restored, still starts at its own angle.
  auto* fresh = new QueueItem(&room);
  fresh->Name = "crate";
  // An angle that is neither the state's 30 nor the record's 120, so a result of 30 can come from
  // the state alone. No record is applied to this item before its first tick.
  fresh->Rotation = 75.0f;
  room.GetItems().Add(fresh);
  fresh->SetState("lever", 0);
  fresh->Tick(0.02f);
  EXPECT_NEAR(fresh->Rotation, 30.0f, 0.01f);
}

TEST_F(ItemDragTest, OnDragRotateRunsOncePerFullTurnInEitherSense) {
  TestRoom room;
  QueueItem* dial = Item(room, "dial", {0.4f, 0.4f}, "spinning");
  Grab(dial, At(dial, 0.0f));
  float angle = 0.0f;
  // Moves of 30 degrees stay far below half a turn, so the sense of each one is unambiguous.
  // Angles of 360 and more are fine, as At puts them through sine and cosine.
  for (int i = 0; i < 11; ++i) Feed(dial, 3, At(dial, angle += 30.0f));  // 330 degrees
  EXPECT_TRUE(Notes().empty());
  Feed(dial, 3, At(dial, angle += 30.0f));
  EXPECT_EQ(Notes().size(), 1u) << "one full turn";
  for (int i = 0; i < 11; ++i) Feed(dial, 3, At(dial, angle -= 30.0f));
  EXPECT_EQ(Notes().size(), 1u) << "330 degrees back";
  // The last note came at 360, so the way back is measured from there: 330 + 45 = 375 degrees,
  // which is past a full turn.
  Feed(dial, 3, At(dial, angle -= 45.0f));
  EXPECT_EQ(Notes().size(), 2u) << "a turn back counts as well";
  Release(dial);
}

// ---------------------------------------------------------------- free drags

TEST_F(ItemDragTest, FreeDragsKeepToTheScreenTheRoomAndTheParent) {
  TestRoom room;
  const float w = 100.0f / kW;
  QueueItem* crate = Item(room, "crate", {0.4f, 0.4f}, "free");
  Grab(crate, {0.45f, 0.45f});
  // Less the grab offset of 0.05, the pointer at (0.55, 0.35) puts the corner at (0.5, 0.3).
  Feed(crate, 3, {0.55f, 0.35f});
  EXPECT_NEAR(crate->Position.x, 0.5f, 1e-5f) << "follows with the grab offset";
  EXPECT_NEAR(crate->Position.y, 0.3f, 1e-5f);
  // The corner would come to 1.25, so the right edge is held at 1 and the corner at 1 less the
  // item's width.
  Feed(crate, 3, {1.3f, 0.35f});
  EXPECT_NEAR(crate->Position.x, 1.0f - w, 1e-5f) << "kept on the screen";
  // The screen now shows 0.5 to 1.5 of the room, so the same pointer that was clamped a moment ago
  // may put the corner at 1.25.
  rooms_.scroll = {0.5f, 0.0f};
  Feed(crate, 3, {1.3f, 0.35f});
  EXPECT_NEAR(crate->Position.x, 1.25f, 1e-5f) << "the screen as the scrolled room shows it";
  rooms_.boundsMax = {1.2f, 1.0f};
  // Unclamped the corner would be at 1.26. The scrolled screen reaches to 1.5, but the room now
  // ends at 1.2, and the tighter of the two limits wins.
  Feed(crate, 3, {1.31f, 0.35f});
  EXPECT_NEAR(crate->Position.x, 1.2f - w, 1e-5f) << "and inside the room's bounds";
  Feed(crate, 3, {-0.2f, 0.35f});
  EXPECT_NEAR(crate->Position.x, 0.5f, 1e-5f) << "the scrolled screen's left edge";
  Release(crate);
  // The items below share these room answers and expect an unscrolled screen. The narrower bounds
  // stay as they are.
  rooms_.scroll = {};

  QueueItem* along = Item(room, "crate", {0.2f, 0.2f}, "across");
  Grab(along, {0.25f, 0.25f});
  Feed(along, 3, {0.35f, 0.6f});
  EXPECT_NEAR(along->Position.x, 0.3f, 1e-5f);
  EXPECT_NEAR(along->Position.y, 0.2f, 1e-5f) << "only along x";
  Release(along);

  QueueItem* loose = Item(room, "crate", {0.2f, 0.2f}, "unbounded");
  Grab(loose, {0.25f, 0.25f});
  // Less the offset this is (-0.5, 1.5), outside both the screen and the room's bounds, so either
  // clamp still at work would show.
  Feed(loose, 3, {-0.45f, 1.55f});
  EXPECT_NEAR(loose->Position.x, -0.5f, 1e-5f) << "noscreen and noroom lift both clamps";
  EXPECT_NEAR(loose->Position.y, 1.5f, 1e-5f);
  Release(loose);

  QueueItem* box = Item(room, "lid", {0.1f, 0.1f}, "free");
  box->Size = {0.3f, 0.3f};
  QueueItem* inner = Item(room, "crate", {0.15f, 0.15f}, "inparent");
  // Called on the parent with the child as its argument: box becomes the parent of inner, as the
  // next line confirms.
  box->SetParent(inner);
  ASSERT_EQ(inner->Parent, box);
  Grab(inner, {0.16f, 0.16f});
  // The box spans 0.1 to 0.4. The corner would be at (0.89, 0.04), so x is held at 0.4 less the
  // item's width and y at the box's top, 0.1.
  Feed(inner, 3, {0.9f, 0.05f});
  EXPECT_NEAR(inner->GetWorldPosition(true).x, 0.4f - w, 1e-5f) << "kept inside the parent";
  EXPECT_NEAR(inner->GetWorldPosition(true).y, 0.1f, 1e-5f);
  Release(inner);
}

// While an item is held, whatever records it keeps the position its drag
// started at: a save taken then would otherwise leave it hanging where the
// pointer was. The release records where it was put down.
TEST_F(ItemDragTest, ARecordTakenDuringADragKeepsTheDragsStart) {
  TestRoom room;
  QueueItem* crate = Item(room, "crate", {0.4f, 0.4f}, "free");
  const math::Vec2 start = crate->Position;
  Grab(crate, Centre(crate));
  Feed(crate, 3, Centre(crate) + math::Vec2(0.1f, 0.05f));
  ASSERT_GT(crate->Position.x, start.x + 0.05f) << "the crate follows the pointer";
  // Setting the visibility makes the item record itself in the middle of the drag, the moment at
  // which the pointer's position must not leak into the save.
  crate->SetVisible(true);
  const hom::ItemSave* saved = hom::HOMItemSaveData::Instance()->GetRecords().Find(crate->GetSaveKey());
  ASSERT_NE(saved, nullptr);
  EXPECT_NEAR(saved->position.x, start.x, 1e-6f) << "recorded where the drag began";
  EXPECT_NEAR(saved->position.y, start.y, 1e-6f);
  Release(crate);
  // The same record is read again through the old pointer: the release updates it in place.
  EXPECT_NEAR(saved->position.x, crate->Position.x, 1e-6f) << "the release records where it was put down";
  EXPECT_NEAR(saved->position.y, crate->Position.y, 1e-6f);
}

TEST_F(ItemDragTest, APressWithoutMovementEndsWithoutActionsAndLeavesTheSlotFree) {
  TestRoom room;
  QueueItem* crate = Item(room, "crate", {0.4f, 0.4f}, "free");
  int starts = 0, ends = 0;
  auto& registry = hom::HOMItemRegistry::Instance();
  // The address of the counter is both what the callback increments and the key for Unsubscribe.
  // The counters are locals, so both have to be unsubscribed before the test returns.
  registry.GetEvent(hom::HOMItemRegistry::kDragStart)
      .Subscribe(&starts, [](hom::HOMItem*, void* n, intptr_t) { ++*static_cast<int*>(n); });
  registry.GetEvent(hom::HOMItemRegistry::kDragEnd)
      .Subscribe(&ends, [](hom::HOMItem*, void* n, intptr_t) { ++*static_cast<int*>(n); });

  // Made first: a new state machine empties the table of held items.
  QueueItem* door = Item(room, "lid", {0.1f, 0.1f}, "knocking");
  rooms_.hovered = false;
  Feed(crate, 1, {0.45f, 0.45f});
  EXPECT_FALSE(crate->State->IsDragged()) << "a press the room does not see on the item grabs nothing";
  rooms_.hovered = true;
  Feed(crate, 1, {0.45f, 0.45f});
  EXPECT_TRUE(crate->State->IsDragged());
  // With false the lookup also finds an item that is merely pressed; with true it wants a drag
  // that has begun.
  EXPECT_EQ(hom::HOMItemState::GetDraggedItem(false, nullptr, 0), crate);
  EXPECT_EQ(hom::HOMItemState::GetDraggedItem(true, nullptr, 0), nullptr) << "pressed, not started";
  EXPECT_FALSE(hom::HOMItemState::IsSlotBusy(nullptr, 0));
  door->State->Click({0.15f, 0.15f}, true);
  EXPECT_TRUE(Notes().empty()) << "a pointer that holds an item clicks no other";
  // The answer is false because no drag had begun, yet the press is dropped all the same, as the
  // next line checks.
  EXPECT_FALSE(crate->State->EndDrag(true)) << "a press alone ends no drag";
  EXPECT_FALSE(crate->State->IsDragged());
  Feed(crate, 5, {0.45f, 0.45f});
  EXPECT_TRUE(Notes().empty()) << "no OnDragDone";
  door->State->Click({0.15f, 0.15f}, true);
  EXPECT_EQ(Notes(), std::vector<std::string>{"note knock"}) << "the pointer is free again";
  // Emptied so that the counts of notes below start from nothing.
  Journal().clear();
  EXPECT_EQ(starts + ends, 0);

  Grab(crate, {0.45f, 0.45f});
  EXPECT_TRUE(hom::HOMItemState::IsSlotBusy(nullptr, 0));
  TestRoom other;
  EXPECT_FALSE(hom::HOMItemState::IsSlotBusy(&other, 0)) << "asked for another room, the pointer is free";
  // One complete drag: the action and both events come exactly once each.
  Feed(crate, 3, {0.5f, 0.45f});
  Release(crate);
  EXPECT_EQ(Notes(), std::vector<std::string>{"note done"});
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
  registry.GetEvent(hom::HOMItemRegistry::kDragStart).Unsubscribe(&starts);
  registry.GetEvent(hom::HOMItemRegistry::kDragEnd).Unsubscribe(&ends);

  // A state change ends a drag without its actions and opens a new session.
  Grab(crate, {0.55f, 0.45f});
  crate->SetState("across", 1);
  EXPECT_FALSE(crate->State->IsDragged());
  // The one note is still that of the finished drag above; the cut drag added none.
  EXPECT_EQ(Notes().size(), 1u);
  EXPECT_EQ(sessions_.removed.size(), 1u);
  // One session for "free" and one for "across". The door opened none, as its state has no drag.
  EXPECT_EQ(sessions_.started, 2);
}

// ---------------------------------------------------------------- shaking, volumes

TEST_F(ItemDragTest, ShakingRunsItsActionAfterEnoughStrokes) {
  TestRoom room;
  QueueItem* crate = Item(room, "crate", {0.4f, 0.4f}, "shaken");
  Grab(crate, {0.45f, 0.45f});
  // Seven strokes of 0.05, each well above the magnitude of 0.02. At 0.02 seconds a tick they take
  // 0.14 seconds, within the 0.5 allowed, and they satisfy the count of 3 once, not twice.
  const float xs[] = {0.50f, 0.45f, 0.50f, 0.45f, 0.50f, 0.45f, 0.50f};
  for (float x : xs) Feed(crate, 3, {x, 0.45f});
  EXPECT_EQ(Notes(), std::vector<std::string>{"note shaken"});

  // Small strokes do not count.
  Journal().clear();
  // The first move, from 0.50 back to 0.45, is still a large one but not enough alone. The others
  // are 0.005, below the magnitude.
  for (int i = 0; i < 8; ++i) Feed(crate, 3, {0.45f + (i % 2 ? 0.005f : 0.0f), 0.45f});
  EXPECT_TRUE(Notes().empty());
  Release(crate);
}

TEST_F(ItemDragTest, ADropOverVolumesRunsEachNumbersListOnceAndVolumesConstrainAndAnswer) {
  TestRoom room;
  // Numbered from 1: type 1 is volume 2, type 4 volume 5 (twice).
  Write("layouts/drops.lua", R"(Settings = { OrigWidth = 1366, OrigHeight = 768 }
Volumes = {
  { From = { 0.0, 0.0 }, To = { 0.5, 0.5 }, Type = 1 },
  { From = { 0.45, 0.0 }, To = { 1.0, 0.5 }, Type = 4 },
  { From = { 0.4, 0.4 }, To = { 1.0, 1.0 }, Type = 4 },
  { From = { 0.7, 0.7 }, To = { 0.9, 0.9 }, Type = 2 },
})");
  ASSERT_TRUE(room.LoadLayout("drops"));
  QueueItem* crate = Item(room, "crate", {0.1f, 0.6f}, "dropped");
  Grab(crate, {0.15f, 0.65f});
  // The grab offset puts the corner at (0.42, 0.4). The item overlaps volume 2 and both volumes
  // numbered 5 but not volume 3, and the list for 5 still runs once.
  Feed(crate, 3, {0.47f, 0.45f});
  Release(crate);
  EXPECT_EQ(Notes(), (std::vector<std::string>{"note two", "note five"}));
  // Counting as in a volume takes the whole item. The volume from 0.4 to 1.0 holds it entirely,
  // which is enough even though its twin with the same number does not.
  EXPECT_TRUE(crate->State->IsInVolume(5));
  EXPECT_FALSE(crate->State->IsInVolume(2)) << "only partly inside volume 2";

  // "vol[3]" keeps the item inside volume 3.
  QueueItem* boxed = Item(room, "crate", {0.75f, 0.75f}, "boxed");
  Grab(boxed, {0.76f, 0.76f});
  // The corner would go to 0.19 on both axes and is held at 0.7, the near edge of volume 3.
  Feed(boxed, 3, {0.2f, 0.2f});
  EXPECT_TRUE(boxed->State->IsInVolume(3)) << "pulled back into its volume";
  EXPECT_NEAR(boxed->Position.x, 0.7f, 1e-5f);
  Release(boxed);
}

TEST_F(ItemDragTest, APathDragFollowsThePathJumpsAtAJunctionAndSnapsToAWaypoint) {
  TestRoom room;
  // A line across with a branch down from its middle waypoint.
  Write("layouts/rails.lua", R"(Settings = { OrigWidth = 1366, OrigHeight = 768 }
Waypoints = {
  { UID = 1, Pos = { 0.2, 0.3 } }, { UID = 2, Pos = { 0.5, 0.3 } }, { UID = 3, Pos = { 0.8, 0.3 } },
  { UID = 4, Pos = { 0.5, 0.8 } },
}
Paths = { { Linear = 1, PathPoints = { 1, 2, 3 } }, { Linear = 1, PathPoints = { 2, 4 } } })");
  ASSERT_TRUE(room.LoadLayout("rails"));
  Write("infos/itemstates.lua", R"(ItemStates = {
    { Name = "railed", CanDragPath = "jump, snap" },
    { Name = "stuck", CanDragPath = "snap" },
  })");
  // Drops the loaded tables so that the next lookup reads the file just written. Without this the
  // two new states might not be found, which the check of info below would catch.
  hom::DestroyDesignTables();
  // Items ride a path by their centre, so half the size is taken off a waypoint to get the corner.
  const math::Vec2 half(50.0f / kW, 50.0f / kH);
  for (const bool jumps : {true, false}) {
    QueueItem* cart = Item(room, "crate", math::Vec2(0.2f, 0.3f) - half, jumps ? "railed" : "stuck");
    ASSERT_NE(cart->State->info, nullptr);
    Grab(cart, {0.2f, 0.3f});
    // Along the line to the junction, a little at a time.
    for (float x = 0.24f; x <= 0.5f; x += 0.02f) Feed(cart, 3, {x, 0.3f});
    // Adding 0.02 in floats may end just short of 0.5 or just past it, so the junction itself is
    // fed explicitly.
    Feed(cart, 3, {0.5f, 0.3f});
    EXPECT_NEAR(Centre(cart).x, 0.5f, 0.005f);
    EXPECT_NEAR(Centre(cart).y, 0.3f, 0.005f) << "held on the line";
    // Then down the branch.
    for (float y = 0.33f; y <= 0.6f; y += 0.03f) Feed(cart, 3, {0.5f, y});
    if (jumps) {
      EXPECT_NEAR(Centre(cart).x, 0.5f, 0.005f);
      EXPECT_GT(Centre(cart).y, 0.5f) << "jumped to the branch";
    } else {
      EXPECT_NEAR(Centre(cart).y, 0.3f, 0.005f) << "without jump it stays on its path";
    }
    Release(cart);
    // The cart that jumped ends beyond the branch's middle at y 0.55, so the waypoint at 0.8 is
    // nearer than the one at 0.3. The other cart never left the junction.
    const math::Vec2 end = jumps ? math::Vec2(0.5f, 0.8f) : math::Vec2(0.5f, 0.3f);
    EXPECT_NEAR(Centre(cart).x, end.x, 1e-4f) << "snapped to the nearest waypoint";
    EXPECT_NEAR(Centre(cart).y, end.y, 1e-4f);
    // Deleted, not just taken out, so the second cart starts on an empty line.
    room.GetItems().Remove(cart, true);
  }
}

TEST_F(ItemDragTest, ADropCombinesWithTheItemUnderItAndReturnsHomeAsItsRecordSays) {
  Write("infos/combinations.lua", R"(Combinations = {
    { ItemA = "jar", ItemB = "lid", Action = "NOTE[jar on lid]" },
    { ItemA = "tin", ItemB = "lid", Action = "NOTE[tin on lid]" },
  })");
  hom::HOMProgressAnswers progress;
  hom::HOMProgressServices::Install(&progress);
  hom::HOMInventory::Instance();
  // The mouse is shared by the whole process, so it is reset before use and again at the end.
  input::Mouse::Instance().ResetState();
  TestRoom room;
  // The lid has combinations with both the jar and the tin. The dial has none and is there to be
  // dropped on in vain.
  Item(room, "lid", {0.6f, 0.6f}, "range");
  Item(room, "dial", {0.1f, 0.6f}, "range");
  // Each item is grabbed at its corner and let go with the pointer at the
  // drop point; the room looks under the pointer.
  auto drop = [&](hom::HOMItem* item, const math::Vec2& at) {
    // Grabbed at the corner the offset is zero, so after the drop the item's Position equals the
    // pointer's point.
    const math::Vec2 from = item->GetWorldPosition(true);
    Grab(item, from);
    Feed(item, 3, at);
    // The scripted session moves the item, but the search for what lies under the drop asks the
    // real mouse. It must be at the drop point before the release, when that search runs.
    input::Mouse::Instance().OnMove(at);
    Release(item);
  };
  struct Case {
    const char* name;
    math::Vec2 at;
    const char* note;  // empty: no combination
    bool home;
  };
  const Case cases[] = {
      {"jar", {0.62f, 0.62f}, "note jar on lid", false},  // combined: stays
      {"jar", {0.12f, 0.62f}, "", true},                  // no combination: ReturnOnCombineFail
      {"tin", {0.62f, 0.62f}, "note tin on lid", true},   // combined: ReturnOnCombineSuccess
      {"tin", {0.4f, 0.2f}, "", false},                   // nothing under it: stays
      {"jar", {0.4f, 0.2f}, "", true},                    // bare floor is no combination: home
  };
  for (const Case& c : cases) {
    Journal().clear();
    QueueItem* item = Item(room, c.name, {0.3f, 0.3f}, "free");
    drop(item, c.at);
    // OnDragDone of the "free" state comes first, the combination after it, and the comparison
    // holds that order.
    std::vector<std::string> expected{"note done"};
    if (*c.note) expected.push_back(c.note);
    EXPECT_EQ(Lines("note "), expected) << c.name << " at " << c.at.x;
    if (c.home) {
      EXPECT_NEAR(item->Position.x, 0.3f, 1e-5f) << c.name << " goes home";
    } else {
      EXPECT_NEAR(item->Position.x, c.at.x, 1e-5f) << c.name << " stays where it was let go";
    }
    // An item left lying at the drop point could be found under the next drop.
    room.GetItems().Remove(item, true);
  }

  // A policy that lets no room item combine with another (the framework's,
  // and the sample's): nothing ever combines, and a jar goes home wherever
  // it is let go.
  policy_.roomItems = false;
  // The first point is on the lid, where a jar combined a moment ago; now the policy refuses kind
  // 1 and the jar is treated as a failed drop.
  for (const math::Vec2& at : {math::Vec2(0.62f, 0.62f), math::Vec2(0.4f, 0.2f)}) {
    Journal().clear();
    QueueItem* jar = Item(room, "jar", {0.3f, 0.3f}, "free");
    drop(jar, at);
    EXPECT_EQ(Lines("note "), std::vector<std::string>{"note done"}) << "no combination at " << at.x;
    EXPECT_NEAR(jar->Position.x, 0.3f, 1e-5f) << "the jar goes home from " << at.x;
    room.GetItems().Remove(jar, true);
  }
  hom::HOMInventory::ResetDefault();
  hom::HOMProgressServices::Uninstall(&progress);
  input::Mouse::Instance().ResetState();
}

// ---------------------------------------------------------------- effect, loop, layer

TEST_F(ItemDragTest, TheDragEffectRunsWithTheDragAndALimitedOneIsRefusedOnce) {
  TestRoom room;
  QueueItem* crate = Item(room, "crate", {0.4f, 0.4f}, "trailing");
  Grab(crate, {0.45f, 0.45f});
  // The effect is made and started as the drag begins, before any movement.
  EXPECT_EQ(Lines("effect"), (std::vector<std::string>{"effect made sparks", "effect start"}));
  Feed(crate, 3, {0.5f, 0.45f});
  ASSERT_NE(crate->State->dragEffect, nullptr);
  // The pointer at 0.5 less the grab offset of 0.05: the effect sits at the item's Position, not
  // under the pointer.
  EXPECT_NEAR(crate->State->dragEffect->position.x, 0.45f, 1e-5f) << "it follows the item";
  Release(crate);
  // Stopped but not deleted. The state keeps the effect, which is why the next grab starts it
  // again without asking for a new one.
  EXPECT_EQ(Lines("effect").back(), "effect stop");
  Grab(crate, {0.5f, 0.45f});
  EXPECT_EQ(Lines("effect").back(), "effect start") << "a live effect is restarted, not made anew";
  Release(crate);

  Journal().clear();
  QueueItem* cursor = Item(room, "crate", {0.1f, 0.1f}, "cursored");
  Grab(cursor, {0.15f, 0.15f});
  EXPECT_EQ(Lines("effect made"), std::vector<std::string>{"effect made sparks at the cursor"});
  EXPECT_TRUE(cursor->State->dragEffect->followMouse);
  Release(cursor);

  Journal().clear();
  LogCapture log;
  QueueItem* burst = Item(room, "crate", {0.1f, 0.5f}, "bursting");
  Grab(burst, {0.15f, 0.55f});
  EXPECT_TRUE(log.Contains("Only effects without limited duration can be used as drag effects!"));
  EXPECT_EQ(burst->State->dragEffect, nullptr);
  // Refused before it was started, and deleted by the state that had asked for it.
  EXPECT_EQ(Lines("effect"), (std::vector<std::string>{"effect made burst", "effect deleted"}));
  Feed(burst, 3, {0.2f, 0.55f});
  EXPECT_NEAR(burst->Position.x, 0.15f, 1e-5f) << "the drag goes on without it";
  Release(burst);
  Grab(burst, {0.2f, 0.55f});
  // The refusal is remembered, so a second grab neither asks for the effect nor makes another one
  // to throw away.
  EXPECT_EQ(Lines("effect made").size(), 1u) << "not tried again";
  Release(burst);
}

TEST_F(ItemDragTest, TheLoopSoundIsOwnedByTheItemWhileItIsHeld) {
  TestRoom room;
  hom::HOMAudioManager& audio = hom::HOMAudioManager::Instance();
  QueueItem* crate = Item(room, "crate", {0.4f, 0.4f}, "humming");
  Grab(crate, {0.45f, 0.45f});
  ASSERT_NE(audio.FindLoop("hum"), nullptr);
  EXPECT_TRUE(audio.FindLoop("hum")->owners.Contains(crate));
  Feed(crate, 3, {0.5f, 0.45f});
  // The item claims the loop again on later ticks without being entered twice.
  EXPECT_EQ(audio.FindLoop("hum")->owners.Count(), 1);
  Release(crate);
  // Ownership is given up on a tick after the release, so one more tick is fed before the check.
  Feed(crate, 0, {0.5f, 0.45f});
  EXPECT_FALSE(audio.FindLoop("hum")->owners.Contains(crate)) << "given up after the release";

  Grab(crate, {0.5f, 0.45f});
  EXPECT_TRUE(audio.FindLoop("hum")->owners.Contains(crate));
  // Kept because the item is about to be deleted; from then on the address is compared and not
  // dereferenced. The item is held at this moment, so its end must clear the ownership without a
  // release.
  const void* owner = crate;
  room.GetItems().Remove(crate, true);
  EXPECT_FALSE(audio.FindLoop("hum")->owners.Contains(owner)) << "the item's end gives up its ownership";
}

// Drawing a held item: a floating one is not drawn while the policy hides
// floating dragged items (unless its room shows them), the drag sessions'
// displacement moves its drawing, and its state's drag effect is drawn over
// it.
TEST_F(ItemDragTest, AHeldItemIsDrawnAsItsDragAsks) {
  TestRoom room;
  // Built by hand because Item makes a QueueItem, and this test needs the one that notes its
  // drawing position.
  auto* crate = new PlacedItem(&room);
  crate->Name = "crate";
  crate->Position = crate->HomePosition = {0.4f, 0.4f};
  crate->Size = crate->HomeSize = {100.0f / kW, 100.0f / kH};
  room.GetItems().Add(crate);
  crate->SetState("floating", 1);
  // Empties the journal, renders once and tells whether the crate's own draw line appeared, so
  // each call stands alone.
  const auto drawn = [&] {
    Journal().clear();
    crate->Render({0.0f, 0.0f}, 1.0f);
    return !Lines("draw crate").empty();
  };
  EXPECT_TRUE(drawn());
  Grab(crate, {0.45f, 0.45f});
  ASSERT_TRUE(crate->State->IsDragged());
  EXPECT_TRUE(drawn()) << "the policy does not hide floating dragged items";
  // Three things together hide the item: it is held, it floats, and the policy says so. The lines
  // below lift one of them at a time.
  policy_.hidesFloating = true;
  EXPECT_FALSE(drawn()) << "hidden while held";
  rooms_.showsFloating = true;
  EXPECT_TRUE(drawn()) << "the room shows them";
  rooms_.showsFloating = false;
  Release(crate);
  EXPECT_TRUE(drawn()) << "let go, it shows again";
  policy_.hidesFloating = false;

  // The crate is no longer held, yet the scripted answer still moves its drawing. Position itself
  // stays unchanged, so the displacement affects the drawing alone.
  sessions_.displaced = {0.05f, -0.02f};
  EXPECT_TRUE(drawn());
  EXPECT_NEAR(crate->drawnAt.x, crate->Position.x + 0.05f, 1e-6f) << "drawn where the session shows it";
  EXPECT_NEAR(crate->drawnAt.y, crate->Position.y - 0.02f, 1e-6f);
  sessions_.displaced = {0.0f, 0.0f};

  crate->SetState("trailing", 1);
  Feed(crate, 0, Centre(crate));  // the change into the state settles
  Grab(crate, Centre(crate));
  ASSERT_NE(crate->State->dragEffect, nullptr);
  Journal().clear();
  crate->Render({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"draw crate", "effect drawn"})) << "the drag effect over the item";
  Release(crate);
}

TEST_F(ItemDragTest, AFloatingDragRaisesTheItemAndAClickDragPicksUpOnTheBeginning) {
  TestRoom room;
  // Lower layers lie nearer the front. The frontmost item is at -3, so a floating drag takes the
  // crate to -4.
  AddItem(room, "front", -3);
  QueueItem* crate = Item(room, "crate", {0.4f, 0.4f}, "floating");
  crate->Layer = 5;
  // The state already exists and puts savedLayer back at the release, so it is set along with
  // Layer; otherwise the crate would return to its layer from before this change.
  crate->State->savedLayer = 5;
  Grab(crate, {0.45f, 0.45f});
  EXPECT_EQ(crate->Layer, -4) << "in front of the frontmost item";
  Release(crate);
  EXPECT_EQ(crate->Layer, 5);

  QueueItem* picked = Item(room, "crate", {0.1f, 0.1f}, "clicked");
  // There is no answer 1 beforehand: when picking up with a click, the first thing the item hears
  // is that the drag has begun. The flag for this mode adds 4 to the usual 1, which makes 5.
  Feed(picked, 2, {0.15f, 0.15f});
  EXPECT_EQ(sessions_.lastFlags, 5) << "polled with click-to-pick";
  EXPECT_TRUE(picked->State->dragging) << "grabbed and begun on the same answer";
  Feed(picked, 3, {0.25f, 0.15f});
  EXPECT_NEAR(picked->Position.x, 0.2f, 1e-5f);
  // A click on the item while it is dragged puts it down.
  picked->State->Click({0.25f, 0.15f}, true);
  EXPECT_FALSE(picked->State->IsDragged());
}

// ---------------------------------------------------------------- the session over the mouse

TEST_F(ItemDragTest, TheSessionTurnsAPressAMoveAndAReleaseIntoTheFourStates) {
  hom::HOMMinigameAnswers answers;
  // Takes the place of the scripted sessions. It must be installed before the item is made,
  // because the item's state opens its session as it is set.
  hom::HOMMinigameServices::Install(&answers);
  input::Mouse& mouse = input::Mouse::Instance();
  mouse.ResetState();
  TestRoom room;
  QueueItem* crate = Item(room, "crate", {0.4f, 0.4f}, "free");
  ASSERT_NE(crate->State->dragSession, 0);
  // The pointer rests on the crate: the room's hover pass found it.
  room.SetHoveredItem(0, crate);
  hom::DragSessionRegistry& registry = hom::DragSessionRegistry::Instance();
  // Polls the registry directly without ticking the item. Each call moves the session on by one
  // frame, so the number and order of the calls are part of what is tested.
  auto poll = [&](int32_t flags = 1) {
    math::Vec2 at;
    hom::HOMItem* which = nullptr;
    return registry.UpdateSession(crate->State->dragSession, at, which, flags, 0);
  };
  mouse.OnMove({0.45f, 0.45f});
  EXPECT_EQ(poll(), 0);
  mouse.OnButtonDown(0);
  EXPECT_EQ(poll(), 1) << "pressed on the item";
  mouse.OnMove({0.45f + 2.0f / kW, 0.45f});
  EXPECT_EQ(poll(), 1) << "two pixels are not a drag";
  // A hundredth of the screen's width from the press is far enough. The beginning is answered
  // once, and every later poll of the running drag gives 3.
  mouse.OnMove({0.46f, 0.45f});
  EXPECT_EQ(poll(), 2);
  EXPECT_EQ(poll(), 3);
  mouse.OnButtonUp(0, 0);
  // The end, too, is answered once, and then the session is back at 0.
  EXPECT_EQ(poll(), 4);
  EXPECT_EQ(poll(), 0);
  mouse.OnButtonDown(0);
  EXPECT_EQ(poll(), 1);
  mouse.OnButtonUp(0, 0);
  EXPECT_EQ(poll(), 5) << "released before the thresholds: a click";
  // No pointer holds the crate now: its drawing is where it is.
  math::Vec2 delta;
  EXPECT_FALSE(answers.DragDelta(crate, delta));

  // Pick up with a click, put down with the next.
  mouse.OnButtonDown(0);
  // In this mode the press alone says nothing and the drag begins as the button comes up. The
  // second press still answers 3, and its release ends the drag.
  EXPECT_EQ(poll(5), 0);
  mouse.OnButtonUp(0, 0);
  EXPECT_EQ(poll(5), 2);
  EXPECT_EQ(poll(5), 3);
  mouse.OnButtonDown(0);
  EXPECT_EQ(poll(5), 3);
  mouse.OnButtonUp(0, 0);
  EXPECT_EQ(poll(5), 4);

  // Hidden while dragged: the drag is cut. A frame with the button up
  // passes between the put-down and the press.
  EXPECT_EQ(poll(), 0);
  mouse.OnButtonDown(0);
  // This poll lets the session see the press at the old point; the move after it is then measured
  // from there.
  poll();
  mouse.OnMove({0.5f, 0.45f});
  EXPECT_EQ(poll(), 2);
  crate->Visible = false;
  // The button is still down, so the end comes from the item's visibility and not from the mouse.
  EXPECT_EQ(poll(), 4);
  mouse.OnButtonUp(0, 0);
  math::Vec2 at;
  hom::HOMItem* which = nullptr;
  // An id that was never given out is answered with -1, distinct from the 0 of a session at rest.
  EXPECT_EQ(registry.UpdateSession(9999, at, which, 1, 0), -1) << "an unknown id";

  const size_t before = registry.Count();
  room.GetItems().Remove(crate, true);
  EXPECT_EQ(registry.Count(), before - 1) << "the item's end removes its session";
  // The answers are a local object, so they are uninstalled before the test returns and the
  // installed pointer would dangle.
  hom::HOMMinigameServices::Uninstall(&answers);
  mouse.ResetState();
}

}  // namespace

}  // namespace room_test
