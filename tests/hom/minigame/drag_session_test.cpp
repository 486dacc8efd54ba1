// The drag-session registry over the real mouse hub and a fake clock: the
// press that turns into a drag by time or by distance, the click, the
// click-to-pick style, the pick filter and its refusal countdown, the cuts
// (an item on the cursor, a cursor lock, a panel taking the input, a second
// room session, a dragged item destroyed), touch with two fingers, BeginDrag,
// the drag offset for drawing, the walk over the sessions and the drag
// sounds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "hom/audio_fixture.h"
#include "common/fake_clock.h"
#include "common/log_capture.h"
#include "common/stub_window_handler.h"
#include "core/timer.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/minigame/hom_drag_session.h"
#include "hom/minigame/hom_minigame_answers.h"
#include "hom/play/hom_progress_services.h"
#include "hom/play/item/hom_item_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/room_fixture.h"
#include "ui/ui_manager.h"

namespace room_test {

namespace {

using hom::DragSessionRegistry;
using hom::HOMDragSession;
using testing_util::LogCapture;

constexpr int32_t kClick = DragSessionRegistry::kClickToPick;

// The policy's switches that choose a new session's mode.
class ModePolicy : public hom::HOMSysOpt {
 public:
  bool touch = false;
  bool mouseDrag = false;
  bool IsTouchInput() override { return touch; }
  bool UsesMultiTouch() override { return touch; }
  bool UsesMouseDragSessions() override { return mouseDrag; }
};

// An item held on the cursor while the test says so.
class HeldItemProgress : public hom::HOMProgressServices {
 public:
  const hom::ItemInfo* HeldItem() override { return holding ? &held : nullptr; }
  bool holding = false;
  hom::ItemInfo held;
};

// A window whose pointer the test puts inside or outside.
class TestWindow : public testing_util::StubWindowHandler {
 public:
  void SetInside(bool on) { mouseInside_ = on; }
};

// The room scrolled: room points lie a fixed step from screen points.
class ScrolledRooms : public hom::HOMItemRoomCalls {
 public:
  math::Vec2 ToRoomPoint(const hom::HOMRoom*, const math::Vec2& point) override { return point + scroll; }
  math::Vec2 scroll;
};

// Puts the frame timer's smoothing back when the test ends.
class SmoothingScope {
 public:
  explicit SmoothingScope(float smoothing) : saved_(util::Timer::Instance().GetSmoothing()) {
    util::Timer::Instance().SetSmoothing(smoothing);
  }
  ~SmoothingScope() { util::Timer::Instance().SetSmoothing(saved_); }
  SmoothingScope(const SmoothingScope&) = delete;
  SmoothingScope& operator=(const SmoothingScope&) = delete;

 private:
  float saved_;
};

bool refuseAll = false;
bool RefuseWhileAsked(hom::HOMItem*, hom::HOMMinigameBase*) { return !refuseAll; }

// Drives the registry's updates the way a minigame does once a frame.
class DragDriver {
 public:
  DragDriver() {
    util::Timer::Instance().Tick();  // takes up the test clock
  }
  ~DragDriver() {
    DragSessionRegistry::Instance().DeleteAll();
    input::Mouse::Instance().ResetState();
  }
  // Time moves on by one frame.
  void Frame(double seconds = 1.0 / 60.0) {
    clock_.Advance(seconds);
    util::Timer::Instance().Tick();
  }
  int32_t Poll(int32_t id, int32_t flags = 0, int32_t pointer = 0, DragSessionRegistry::PickFilter filter = nullptr) {
    at = math::Vec2(-1.0f, -1.0f);
    item = nullptr;
    return DragSessionRegistry::Instance().UpdateSession(id, at, item, flags, filter, nullptr, pointer);
  }
  // A frame, then the update.
  int32_t Next(int32_t id, int32_t flags = 0, int32_t pointer = 0, DragSessionRegistry::PickFilter filter = nullptr) {
    Frame();
    return Poll(id, flags, pointer, filter);
  }
  std::string ItemName() const { return item ? item->Name : "none"; }

  math::Vec2 at;
  hom::HOMItem* item = nullptr;

 private:
  testing_util::FakeClockScope clock_{100.0};
  SmoothingScope unsmoothed_{0.0f};
};

class DragSessionTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    refuseAll = false;
    input::Mouse::Instance().ResetState();
    hom::HOMProgressServices::Install(&progress_);
    HOMInteractionManager::Instance().ResetLocks();
    gem = AddItem(room, "gem", 1, {0.4f, 0.4f}, {0.1f, 0.1f});
    key = AddItem(room, "key", 1, {0.7f, 0.4f}, {0.1f, 0.1f});
  }
  void TearDown() override {
    driver.reset();
    DragSessionRegistry::Instance().Unsubscribe();
    HOMInteractionManager::Instance().ResetLocks();
    hom::HOMProgressServices::Uninstall(&progress_);
    RoomTest::TearDown();
  }
  static input::Mouse& mouse() { return input::Mouse::Instance(); }
  static DragSessionRegistry& registry() { return DragSessionRegistry::Instance(); }
  // The pointer onto the item: the room's hover pass found it there.
  void Rest(hom::HOMItem* item, int32_t pointer = 0) {
    const math::Vec2 at = item->Position + math::Vec2(0.05f, 0.05f);
    if (pointer == 0) mouse().OnMove(at);
    else mouse().OnTouchMove(pointer, at);
    room.SetHoveredItem(pointer, item);
  }
  // Presses on the item in the session's mode (the mouse modes; touch has
  // its own): answers the state of the update that reports the press.
  int32_t PressOn(int32_t id, hom::HOMItem* item) {
    Rest(item);
    d().Next(id);
    mouse().OnButtonDown(0);
    int32_t state = d().Next(id);
    // Dragging with the button held: the first update with the button down
    // only finds the piece under it.
    if (state == 0) state = d().Next(id);
    return state;
  }
  // Presses on the item and moves the pointer past the distance threshold.
  void DragAway(int32_t id, hom::HOMItem* item) {
    ASSERT_EQ(PressOn(id, item), 1);
    mouse().OnMove(mouse().GetPosition(0) + math::Vec2(6.0f / kW, 0.0f));
    ASSERT_EQ(d().Next(id), 2);
    ASSERT_EQ(d().Next(id), 3);
  }
  DragDriver& d() {
    if (!driver) driver = std::make_unique<DragDriver>();
    return *driver;
  }

  TestRoom room;
  TestItem* gem = nullptr;
  TestItem* key = nullptr;

 public:
  HeldItemProgress progress_;

 protected:
  std::unique_ptr<DragDriver> driver;
};

// ================================================== press, drag and click

// A press becomes a drag after half a second held still, or after a move of
// more than four pixels; short of both it stays a press.
TEST_F(DragSessionTest, APressBecomesADragByTimeOrByDistance) {
  struct Case {
    const char* what;
    double held;
    float pixels;
    int32_t state;
  } cases[] = {
      {"held still 0.49 s", 0.49, 0.0f, DragSessionRegistry::kPressed},
      {"held still 0.51 s", 0.51, 0.0f, DragSessionRegistry::kDragBegan},
      {"moved 3 px", 0.0, 3.0f, DragSessionRegistry::kPressed},
      {"moved 5 px", 0.0, 5.0f, DragSessionRegistry::kDragBegan},
  };
  for (const Case& c : cases) {
    const int32_t id = registry().StartSession(&room, false);
    ASSERT_EQ(PressOn(id, gem), 1) << c.what;
    EXPECT_EQ(d().ItemName(), "gem") << c.what;
    const math::Vec2 pressed = mouse().GetPosition(0);
    mouse().OnMove(pressed + math::Vec2(c.pixels / kW, 0.0f));
    d().Frame(c.held);
    EXPECT_EQ(d().Poll(id), c.state) << c.what;
    EXPECT_EQ(d().ItemName(), "gem") << c.what;
    // Reported where the piece goes: the pointer plus the grab offset.
    EXPECT_NEAR(d().at.x, 0.4f + c.pixels / kW, 1e-5f) << c.what;
    EXPECT_NEAR(d().at.y, 0.4f, 1e-5f) << c.what;
    mouse().OnButtonUp(0, 0);
    const int32_t release = d().Next(id);
    EXPECT_EQ(release, c.state == DragSessionRegistry::kDragBegan ? DragSessionRegistry::kDropped
                                                                  : DragSessionRegistry::kClicked)
        << c.what;
    registry().Remove(id);
    driver.reset();
  }
}

// A quick press and release is a click at the press position; the drag
// states follow a moved press until the release drops the piece.
TEST_F(DragSessionTest, AQuickPressAndReleaseIsAClickAndAMoveADragUntilTheRelease) {
  const int32_t id = registry().StartSession(&room, false);
  Rest(gem);
  EXPECT_EQ(d().Next(id), 0);
  EXPECT_EQ(d().ItemName(), "gem") << "the piece under the pointer is offered";
  mouse().OnButtonDown(0);
  EXPECT_EQ(d().Next(id), 1);
  EXPECT_TRUE(registry().IsPointerActive(0));
  EXPECT_TRUE(registry().IsAnyActive());
  EXPECT_FALSE(registry().IsPointerActive(1));
  mouse().OnButtonUp(0, 0);
  EXPECT_EQ(d().Next(id), DragSessionRegistry::kClicked);
  EXPECT_EQ(d().ItemName(), "gem");
  EXPECT_NEAR(d().at.x, 0.45f, 1e-5f) << "a click is reported where it pressed";
  EXPECT_FALSE(registry().IsAnyActive());

  DragAway(id, gem);
  mouse().OnMove({0.2f, 0.3f});
  EXPECT_EQ(d().Next(id), 3);
  EXPECT_NEAR(d().at.x, 0.2f - 0.05f, 1e-5f) << "the piece keeps its grab offset";
  EXPECT_NEAR(d().at.y, 0.3f - 0.05f, 1e-5f);
  mouse().OnButtonUp(0, 0);
  EXPECT_EQ(d().Next(id), DragSessionRegistry::kDropped);
  EXPECT_EQ(d().ItemName(), "gem");
  EXPECT_EQ(d().Next(id), 0);

  // The raw position instead of the piece's.
  DragAway(id, gem);
  mouse().OnMove({0.2f, 0.3f});
  EXPECT_EQ(d().Next(id, DragSessionRegistry::kRawPosition), 3);
  EXPECT_NEAR(d().at.x, 0.2f, 1e-5f);
  mouse().OnButtonUp(0, 0);
  d().Next(id);

  math::Vec2 at;
  hom::HOMItem* item = nullptr;
  EXPECT_EQ(registry().UpdateSession(9999, at, item, 0), DragSessionRegistry::kUnknown);
}

// A press on the bare room presses nothing; sliding onto a piece with the
// button held does not pick it up in the hover mode.
TEST_F(DragSessionTest, APressBesideThePiecesTakesNothing) {
  const int32_t id = registry().StartSession(&room, false);
  mouse().OnMove({0.05f, 0.05f});
  EXPECT_EQ(d().Next(id), 0);
  mouse().OnButtonDown(0);
  EXPECT_EQ(d().Next(id), 0);
  Rest(gem);
  EXPECT_EQ(d().Next(id), 0);
  EXPECT_EQ(d().Next(id), 0);
  EXPECT_EQ(d().item, nullptr) << "the hover of a held button offers nothing";
  d().Frame(0.6);
  EXPECT_EQ(d().Poll(id), 0) << "and never starts a drag";
}

// In the mouse-drag mode the piece under the held button counts; an item
// session presses on its item wherever the room reports it hovered.
TEST_F(DragSessionTest, TheMouseDragModeTakesThePieceUnderTheHeldButton) {
  ModePolicy policy;
  policy.mouseDrag = true;
  const int32_t id = registry().StartSession(&room, false);
  EXPECT_EQ(registry().Find(id)->mode, HOMDragSession::kMouseDrag);
  Rest(gem);
  EXPECT_EQ(d().Next(id), 0);
  EXPECT_EQ(d().item, nullptr) << "no hover offers in this mode";
  mouse().OnButtonDown(0);
  EXPECT_EQ(d().Next(id), 0);
  EXPECT_EQ(d().Next(id), 1);
  room.SetTouchItem(0, gem);
  mouse().OnButtonUp(0, 0);
  EXPECT_EQ(d().Next(id), DragSessionRegistry::kClicked);
  registry().Remove(id);

  const int32_t keyOnly = registry().StartItemSession(key, false);
  Rest(gem);
  mouse().OnButtonDown(0);
  d().Next(keyOnly);
  EXPECT_EQ(d().Next(keyOnly), 0) << "another piece is not the session's";
  mouse().OnButtonUp(0, 0);
  d().Next(keyOnly);
  Rest(key);
  mouse().OnButtonDown(0);
  d().Next(keyOnly);
  EXPECT_EQ(d().Next(keyOnly), 1);
  EXPECT_EQ(d().ItemName(), "key");
}

// ============================================================ click to pick

TEST_F(DragSessionTest, ClickToPickPicksUpWithOneReleaseAndPutsDownWithTheNext) {
  const int32_t id = registry().StartSession(&room, false);
  Rest(gem);
  EXPECT_EQ(d().Next(id, kClick), 0);
  EXPECT_EQ(d().ItemName(), "gem");
  mouse().OnButtonDown(0);
  EXPECT_EQ(d().Next(id, kClick), 0) << "the press alone does nothing";
  mouse().OnButtonUp(0, 0);
  EXPECT_EQ(d().Next(id, kClick), DragSessionRegistry::kDragBegan);
  EXPECT_EQ(d().ItemName(), "gem");
  mouse().OnMove({0.2f, 0.2f});
  EXPECT_EQ(d().Next(id, kClick), DragSessionRegistry::kDragging);
  EXPECT_NEAR(d().at.x, 0.2f - 0.05f, 1e-5f) << "the piece follows the pointer";
  mouse().OnButtonDown(0);
  EXPECT_EQ(d().Next(id, kClick), DragSessionRegistry::kDragging);
  mouse().OnButtonUp(0, 0);
  EXPECT_EQ(d().Next(id, kClick), DragSessionRegistry::kDropped);
  EXPECT_EQ(d().ItemName(), "gem");
  EXPECT_EQ(d().Next(id, kClick), 0);
}

// ================================================ the pick filter's refusal

// A refused piece is not offered again until the pointer's half-second
// refusal countdown runs out, even once the filter would take it.
TEST_F(DragSessionTest, ARefusedPieceIsOfferedAgainOnlyAfterHalfASecond) {
  const int32_t id = registry().StartSession(&room, false);
  Rest(gem);
  refuseAll = true;
  d().Frame(0.1);
  EXPECT_EQ(d().Poll(id, 0, 0, &RefuseWhileAsked), 0);
  EXPECT_EQ(d().item, nullptr);
  refuseAll = false;
  for (int i = 0; i < 3; ++i) {
    d().Frame(0.1);
    EXPECT_EQ(d().Poll(id, 0, 0, &RefuseWhileAsked), 0);
    EXPECT_EQ(d().item, nullptr) << "still refused after " << (i + 1) * 0.1 << " s";
  }
  mouse().OnButtonDown(0);
  d().Frame(0.05);
  EXPECT_EQ(d().Poll(id, 0, 0, &RefuseWhileAsked), 0) << "no press on a refused piece";
  mouse().OnButtonUp(0, 0);
  for (int i = 0; i < 2; ++i) {
    d().Frame(0.1);
    d().Poll(id, 0, 0, &RefuseWhileAsked);
  }
  EXPECT_EQ(d().ItemName(), "gem") << "offered again once the countdown ran out";
  mouse().OnButtonDown(0);
  EXPECT_EQ(d().Next(id, 0, 0, &RefuseWhileAsked), 1);
}

// ================================================================ the cuts

// An item put on the cursor cuts the drag (dropped, with the piece) and
// stops any new one; a cursor lock does the same; so does a panel taking
// the pointer.
TEST_F(DragSessionTest, AHeldItemACursorLockOrAPanelCutsTheDrag) {
  registry().Subscribe();
  struct Case {
    const char* what;
    void (*cut)(DragSessionTest& t);
    void (*lift)(DragSessionTest& t);
    bool stopsPresses;
  } cases[] = {
      {"an item on the cursor", [](DragSessionTest& t) { t.progress_.holding = true; },
       [](DragSessionTest& t) { t.progress_.holding = false; }, true},
      {"cursor lock 6", [](DragSessionTest&) { HOMInteractionManager::Instance().PushCursorLock(6); },
       [](DragSessionTest&) { HOMInteractionManager::Instance().PopCursorLock(6); }, true},
      {"cursor lock 1", [](DragSessionTest&) { HOMInteractionManager::Instance().PushCursorLock(1); },
       [](DragSessionTest&) { HOMInteractionManager::Instance().PopCursorLock(1); }, true},
      {"a panel takes the pointer", [](DragSessionTest&) { ui::UIManager::Instance().inputEvent.Fire(nullptr); },
       [](DragSessionTest&) {}, false},
  };
  for (const Case& c : cases) {
    const int32_t id = registry().StartSession(&room, false);
    DragAway(id, gem);
    c.cut(*this);
    EXPECT_TRUE(registry().IsBlocked(id) || c.stopsPresses) << c.what;
    EXPECT_EQ(d().Next(id), DragSessionRegistry::kDropped) << c.what;
    EXPECT_EQ(d().ItemName(), "gem") << c.what;
    EXPECT_FALSE(registry().IsBlocked(id)) << c.what;
    EXPECT_FALSE(registry().IsAnyActive()) << c.what;
    mouse().OnButtonUp(0, 0);
    d().Next(id);
    if (c.stopsPresses) {
      Rest(gem);
      mouse().OnButtonDown(0);
      for (int i = 0; i < 3; ++i) EXPECT_EQ(d().Next(id), 0) << c.what << ": nothing can be pressed";
      d().Frame(0.6);
      EXPECT_EQ(d().Poll(id), 0) << c.what;
      mouse().OnButtonUp(0, 0);
      d().Next(id);
    }
    c.lift(*this);
    EXPECT_EQ(PressOn(id, gem), 1) << c.what << ": lifted, pieces are pressed again";
    mouse().OnButtonUp(0, 0);
    registry().Remove(id);
    driver.reset();
  }
}

// A hidden piece stops its drag.
TEST_F(DragSessionTest, AHiddenPieceIsDropped) {
  const int32_t id = registry().StartSession(&room, false);
  DragAway(id, gem);
  gem->Visible = false;
  EXPECT_EQ(d().Next(id), DragSessionRegistry::kDropped);
  gem->Visible = true;
  gem->Active = false;
  mouse().OnButtonUp(0, 0);
  d().Next(id);
  gem->Active = true;
  DragAway(id, gem);
  gem->Active = false;
  EXPECT_EQ(d().Next(id), DragSessionRegistry::kDropped);
}

// A new room session cuts the drags of every other session but the item
// sessions of its own room.
TEST_F(DragSessionTest, ASecondRoomSessionCutsTheFirstButNotAnItemSessionOfItsRoom) {
  TestRoom other;
  const int32_t keySession = registry().StartItemSession(key, false);
  const int32_t first = registry().StartSession(&room, false);
  DragAway(keySession, key);
  registry().BeginDrag(first, gem, 0.0f, 0.0f, 0);
  EXPECT_EQ(d().Next(first), DragSessionRegistry::kDragging);

  const int32_t second = registry().StartSession(&room, false);
  EXPECT_NE(second, first);
  EXPECT_TRUE(registry().IsBlocked(first));
  EXPECT_FALSE(registry().IsBlocked(keySession));
  d().Frame();
  EXPECT_EQ(d().Poll(first), DragSessionRegistry::kDropped);
  EXPECT_EQ(d().ItemName(), "gem");
  EXPECT_EQ(d().Poll(keySession), DragSessionRegistry::kDragging) << "the item session keeps its drag";

  // A session of another room cuts the item session too.
  const int32_t elsewhere = registry().StartSession(&other, false);
  (void)elsewhere;
  EXPECT_EQ(d().Next(keySession), DragSessionRegistry::kDropped);
  EXPECT_EQ(d().ItemName(), "key");
}

// Cleaning up: a dragged item destroyed ends its drag (dropped, without the
// item); its own session goes; a released room takes its sessions along.
TEST_F(DragSessionTest, ADestroyedItemEndsItsDragAndAReleasedRoomItsSessions) {
  registry().Subscribe();
  const int32_t keySession = registry().StartItemSession(key, false);
  const int32_t id = registry().StartSession(&room, false);
  DragAway(id, gem);
  room.GetItems().Remove(gem, true);
  gem = nullptr;
  room.SetHoveredItem(0, nullptr);
  EXPECT_TRUE(registry().IsBlocked(id));
  EXPECT_EQ(d().Next(id), DragSessionRegistry::kDropped);
  EXPECT_EQ(d().item, nullptr);
  EXPECT_EQ(d().Next(id), 0);
  room.GetItems().Remove(key, true);
  key = nullptr;
  EXPECT_EQ(registry().Find(keySession), nullptr);
  EXPECT_EQ(d().Next(keySession), DragSessionRegistry::kUnknown);

  hom::HOMRoomCache& cache = hom::HOMRoomCache::Instance();
  hom::HOMRoom* acquired = cache.AcquireRoom(nullptr, false);
  const int32_t roomSession = registry().StartSession(acquired, false);
  const size_t before = registry().Count();
  cache.ReleaseRoom(acquired);
  EXPECT_EQ(registry().Count(), before - 1);
  EXPECT_EQ(registry().Find(roomSession), nullptr);
  EXPECT_NE(registry().Find(id), nullptr);

  registry().Unsubscribe();
  EXPECT_EQ(registry().Count(), 0u) << "the shut-down deletes every session";
}

// ===================================================================== touch

// Two fingers drag two pieces independently; the mouse modes answer for the
// first pointer only.
TEST_F(DragSessionTest, TwoFingersDragTwoPiecesAndTheMouseModesAnswerPointerZeroOnly) {
  ModePolicy policy;
  policy.touch = true;
  const int32_t id = registry().StartSession(&room, false);
  ASSERT_EQ(registry().Find(id)->pointerCount, HOMDragSession::kPointers);
  Rest(gem, 0);
  Rest(key, 1);
  mouse().OnTouchDown(0, mouse().GetPosition(0));
  mouse().OnTouchDown(1, key->Position + math::Vec2(0.05f, 0.05f));
  d().Frame();
  EXPECT_EQ(d().Poll(id, 0, 0), 0);
  EXPECT_EQ(d().Poll(id, 0, 1), 0);
  d().Frame();
  EXPECT_EQ(d().Poll(id, 0, 0), 1);
  EXPECT_EQ(d().ItemName(), "gem");
  EXPECT_EQ(d().Poll(id, 0, 1), 1);
  EXPECT_EQ(d().ItemName(), "key");
  mouse().OnTouchMove(0, {0.2f, 0.2f});
  mouse().OnTouchMove(1, {0.8f, 0.8f});
  d().Frame();
  EXPECT_EQ(d().Poll(id, 0, 0), 2);
  EXPECT_EQ(d().ItemName(), "gem");
  EXPECT_EQ(d().Poll(id, 0, 1), 2);
  EXPECT_EQ(d().ItemName(), "key");
  EXPECT_NEAR(d().at.x, 0.8f - 0.05f, 1e-5f);
  EXPECT_TRUE(registry().IsPointerActive(1));
  mouse().OnTouchUp(1, {0.8f, 0.8f});
  d().Frame();
  EXPECT_EQ(d().Poll(id, 0, 0), 3) << "the first finger still drags";
  EXPECT_EQ(d().Poll(id, 0, 1), 4);
  EXPECT_EQ(d().ItemName(), "key");
  EXPECT_FALSE(registry().IsPointerActive(1));
  EXPECT_TRUE(registry().IsPointerActive(0));
  registry().Remove(id);

  for (bool mouseDrag : {false, true}) {
    policy.touch = false;
    policy.mouseDrag = mouseDrag;
    const int32_t mouseSession = registry().StartSession(&room, false);
    EXPECT_EQ(registry().Find(mouseSession)->pointerCount, 1);
    mouse().OnTouchDown(1, key->Position + math::Vec2(0.05f, 0.05f));
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(d().Next(mouseSession, 0, 1), 0) << "mode " << mouseDrag;
      EXPECT_EQ(d().item, nullptr);
    }
    mouse().OnTouchUp(1, {0.8f, 0.8f});
    registry().Remove(mouseSession);
  }
}

// ============================================ BeginDrag, reset, drag offsets

// BeginDrag hands the pointer a piece at once, with the given offset; the
// drawing offset is how far the pointer went since the session looked, only
// while the pointer is inside the window (or the window fills the screen)
// and the session is on.
TEST_F(DragSessionTest, BeginDragAndTheDrawingOffsetWhileThePointerIsInside) {
  TestWindow window;
  ScrolledRooms rooms;
  rooms.scroll = {0.25f, 0.0f};
  hom::HOMItemRoomCalls::Install(&rooms);
  const int32_t id = registry().StartSession(&room, false);
  mouse().OnMove({0.5f, 0.5f});
  mouse().OnButtonDown(0);
  registry().BeginDrag(id, gem, 0.01f, 0.02f, 0);
  EXPECT_TRUE(registry().IsPointerActive(0));
  math::Vec2 delta;
  window.SetInside(true);
  mouse().OnMove({0.6f, 0.5f});
  ASSERT_TRUE(registry().GetDragDelta(gem, delta));
  EXPECT_NEAR(delta.x, 0.1f, 1e-5f) << "measured on the screen, not in the scrolled room";
  EXPECT_NEAR(delta.y, 0.0f, 1e-5f);

  EXPECT_EQ(d().Next(id), DragSessionRegistry::kDragging);
  EXPECT_NEAR(d().at.x, 0.6f + 0.25f + 0.01f, 1e-5f) << "the room point plus the given offset";
  EXPECT_NEAR(d().at.y, 0.52f, 1e-5f);
  ASSERT_TRUE(registry().GetDragDelta(gem, delta));
  EXPECT_NEAR(delta.x, 0.0f, 1e-5f) << "nothing since the update";
  mouse().OnMove({0.7f, 0.6f});
  ASSERT_TRUE(registry().GetDragDelta(gem, delta));
  EXPECT_NEAR(delta.x, 0.1f, 1e-5f);
  EXPECT_NEAR(delta.y, 0.1f, 1e-5f);
  EXPECT_FALSE(registry().GetDragDelta(key, delta)) << "a piece nobody drags";

  window.SetInside(false);
  EXPECT_FALSE(registry().GetDragDelta(gem, delta)) << "the pointer left the window";
  window.SetFullscreenFlag(true);
  EXPECT_TRUE(registry().GetDragDelta(gem, delta)) << "a full screen has no outside";
  registry().SetSessionEnabled(id, false);
  EXPECT_FALSE(registry().GetDragDelta(gem, delta)) << "a session switched off";
  registry().SetSessionEnabled(id, true);

  registry().ResetSession(id);
  EXPECT_FALSE(registry().IsAnyActive());
  EXPECT_FALSE(registry().GetDragDelta(gem, delta));
  registry().BeginDrag(id, nullptr, 0.0f, 0.0f, 0);
  EXPECT_FALSE(registry().IsAnyActive()) << "nothing to drag";
  mouse().OnButtonUp(0, 0);
  hom::HOMItemRoomCalls::Uninstall(&rooms);
}

// A piece that writes down where it is drawn.
class PlacedItem : public TestItem {
 public:
  using TestItem::TestItem;
  void Draw(const math::Vec2& at, const math::Vec2&, float) override { drawnAt = at; }
  math::Vec2 drawnAt{-1.0f, -1.0f};
};

// The room draws a dragged piece where the pointer is now: its place plus
// how far the pointer went since the session last looked.
TEST_F(DragSessionTest, ADraggedPieceIsDrawnWhereThePointerIsNow) {
  TestWindow window;
  window.SetInside(true);
  hom::HOMMinigameAnswers answers;
  hom::HOMMinigameServices::Install(&answers);
  auto* piece = new PlacedItem(&room);
  piece->Name = "piece";
  piece->Position = {0.2f, 0.2f};
  piece->Size = {0.1f, 0.1f};
  room.GetItems().Add(piece);
  const int32_t id = registry().StartSession(&room, false);
  DragAway(id, piece);
  piece->Render({0.0f, 0.0f}, 1.0f);
  EXPECT_NEAR(piece->drawnAt.x, 0.2f, 1e-5f) << "nothing moved since the update";
  mouse().OnMove(mouse().GetPosition(0) + math::Vec2(0.1f, 0.05f));
  piece->Render({0.0f, 0.0f}, 1.0f);
  EXPECT_NEAR(piece->drawnAt.x, 0.3f, 1e-5f);
  EXPECT_NEAR(piece->drawnAt.y, 0.25f, 1e-5f);
  EXPECT_NEAR(piece->Position.x, 0.2f, 1e-5f) << "its place itself is the kind's to move";
  window.SetInside(false);
  piece->Render({0.0f, 0.0f}, 1.0f);
  EXPECT_NEAR(piece->drawnAt.x, 0.2f, 1e-5f) << "the pointer outside the window";
  hom::HOMMinigameServices::Uninstall(&answers);
}

// ========================================================== the registry

// Ids count up from 1; a room or item is required; a walk queues removals
// until it ends and refuses a walk inside it.
TEST_F(DragSessionTest, SessionsNeedARoomAndAWalkQueuesItsRemovals) {
  EXPECT_EQ(registry().StartSession(nullptr, false), 0);
  EXPECT_EQ(registry().StartItemSession(nullptr, false), 0);
  TestItem loose(nullptr);
  EXPECT_EQ(registry().StartItemSession(&loose, false), 0) << "an item outside any room";
  const int32_t a = registry().StartSession(&room, false);
  const int32_t b = registry().StartSession(&room, true);
  EXPECT_EQ(b, a + 1);
  EXPECT_TRUE(registry().Find(b)->fixedPick);

  struct Walk {
    std::vector<int32_t> seen;
    bool nested = false;
  } walk;
  static Walk* current;
  current = &walk;
  LogCapture log;
  registry().ForEach(
      [](HOMDragSession* session, intptr_t value) {
        current->seen.push_back(session->id);
        DragSessionRegistry::Instance().Remove(session->id);
        EXPECT_NE(DragSessionRegistry::Instance().Find(session->id), nullptr) << "removed after the walk";
        if (value == 7 && !current->nested) {
          current->nested = true;
          DragSessionRegistry::Instance().ForEach([](HOMDragSession*, intptr_t) { ADD_FAILURE(); }, 0);
        }
      },
      7);
  EXPECT_EQ(walk.seen, (std::vector<int32_t>{a, b}));
  EXPECT_EQ(registry().Count(), 0u);
  EXPECT_TRUE(log.Contains("inside another", MSG_ERROR));
}

// ================================================================ the sounds

// The drag sounds are the piece's own: "DragStart" when a drag starts,
// "DragRelease" at the drop, "DragClick" for a click; the press and the
// drag itself are silent.
class DragSoundTest : public hom_audio_test::FrameworkAudioTest {
 protected:
  void SetUp() override {
    FrameworkAudioTest::SetUp();
    util::ScreenMetrics::Instance().Update(1366, 768);
    int16_t level = 1000;
    std::string bank;
    for (const char* name : {"lift", "drop", "tap"}) {
      WriteLevel(std::string("sounds/") + name + ".wav", level, 1.0f);
      bank += std::string("{ Name = \"") + name + "\", Filename = \"sounds/" + name + ".wav\" },\n";
      level = static_cast<int16_t>(level + 1000);
    }
    WriteBank(bank);
    WriteMap("");
    WriteSounds(R"({ Name = "gem", DragStart = "lift", DragRelease = "drop", DragClick = "tap" },)");
    ASSERT_TRUE(Start());
    input::Mouse::Instance().ResetState();
    gem_ = new TestItem(&room_);
    gem_->Name = "gem";
    gem_->Position = {0.4f, 0.4f};
    gem_->Size = {0.1f, 0.1f};
    room_.GetItems().Add(gem_);
  }
  void TearDown() override {
    driver_.reset();
    util::ScreenMetrics::Instance().Reset();
    FrameworkAudioTest::TearDown();
  }
  std::vector<std::string> Heard() {
    std::vector<std::string> out;
    for (const char* name : {"lift", "drop", "tap"})
      if (Asked(name)) out.push_back(name);
    Quiet();
    return out;
  }

  TestRoom room_;
  TestItem* gem_ = nullptr;
  std::unique_ptr<DragDriver> driver_ = std::make_unique<DragDriver>();
};

TEST_F(DragSoundTest, ThePiecePlaysItsOwnStartReleaseAndClickSounds) {
  DragDriver& d = *driver_;
  input::Mouse& mouse = input::Mouse::Instance();
  const int32_t id = DragSessionRegistry::Instance().StartSession(&room_, false);
  mouse.OnMove({0.45f, 0.45f});
  room_.SetHoveredItem(0, gem_);
  d.Next(id);
  mouse.OnButtonDown(0);
  EXPECT_EQ(d.Next(id), 1);
  EXPECT_EQ(Heard(), std::vector<std::string>{});
  mouse.OnButtonUp(0, 0);
  EXPECT_EQ(d.Next(id), DragSessionRegistry::kClicked);
  EXPECT_EQ(Heard(), std::vector<std::string>{"tap"});

  // A frame with the button up offers the piece for the next press.
  d.Next(id);
  mouse.OnButtonDown(0);
  EXPECT_EQ(d.Next(id), 1);
  mouse.OnMove({0.5f, 0.45f});
  EXPECT_EQ(d.Next(id), 2);
  EXPECT_EQ(Heard(), std::vector<std::string>{"lift"});
  EXPECT_EQ(d.Next(id), 3);
  EXPECT_EQ(Heard(), std::vector<std::string>{});
  mouse.OnButtonUp(0, 0);
  EXPECT_EQ(d.Next(id), 4);
  EXPECT_EQ(Heard(), std::vector<std::string>{"drop"});
}

}  // namespace

}  // namespace room_test
