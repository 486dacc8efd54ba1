/*
 * Feeds raw mouse and keyboard events into the two process-wide input hubs and checks which
 * listeners hear what, and in which order. Recording listeners register by being constructed,
 * unregister by being destroyed, and append to a journal of strings that the tests compare.
 * Presses, releases and wheel steps are delivered at once, while clicks, holds, hovers and drags
 * come out of the mouse hub's frame update, so those tests alternate events with frames on a fake
 * clock. The hubs outlive every test, so each fixture resets hub state before its test runs. The
 * closing test reads modifier keys and the clipboard through SDL.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/input_keyboard.h"
#include "app/input_mouse.h"
#include "common/wait.h"
#include "core/timer.h"
#include "platform/clock.h"

namespace {

using math::Vec2;

// Writes every event it receives into a shared journal as "name:event".
class Recorder : public input::MouseListener {
 public:
  // The journal is kept by reference and must outlive the recorder. Tests that compare order share
  // one journal between several recorders.
  Recorder(std::string name, std::vector<std::string>& journal, int32_t priority = 0)
      : name_(std::move(name)), journal_(journal), priority_(priority) {}

  // The note is written before the callback runs, since name_ and journal_ are gone once the
  // callback has destroyed this object.
  void OnMouseDown(const input::ButtonState& b, const input::PointerState&) override {
    Note("down" + std::to_string(b.button));
    // A copy, as the call may destroy this listener.
    if (auto fn = onDown) fn();
  }
  // Counted instead of journalled, so a press leaves one journal entry per listener and a test can
  // still tell whether the pointer form arrived.
  void OnPointerDown(int32_t, const input::ButtonState&, const input::PointerState&) override { ++pointerForms; }
  void OnMouseUp(const input::ButtonState& b, const input::PointerState&) override {
    Note("up" + std::to_string(b.button));
  }
  // Pointer 0 also produces the mouse form, so it is left out here to avoid a second entry for one
  // release. Button 2 released on pointer 3 gives "pointer-up3/2".
  void OnPointerUp(int32_t index, const input::ButtonState& b, const input::PointerState&) override {
    if (index != 0) Note("pointer-up" + std::to_string(index) + "/" + std::to_string(b.button));
  }
  void OnMouseClick(const input::ButtonState& b, const input::PointerState&) override {
    Note("click" + std::to_string(b.button));
  }
  void OnMouseHeld(const input::ButtonState& b, const input::PointerState&) override {
    Note("held" + std::to_string(b.button));
  }
  void OnMouseWheel(int32_t step, const input::PointerState&) override { Note("wheel" + std::to_string(step)); }
  void OnMouseHover(const input::PointerState&) override { Note("hover"); }
  void OnMouseMove(const Vec2&, const Vec2&) override { Note("move"); }
  void OnMouseDrag(const Vec2&, const input::PointerState&) override { Note("drag"); }
  void OnMouseDrop(const Vec2&, const input::PointerState&) override { Note("drop"); }
  void OnMouseEnter(const input::PointerState&) override { Note("enter"); }
  void OnMouseLeave(const input::PointerState&) override { Note("leave"); }
  void OnMouseDoubleClick(const input::ButtonState&, const Vec2&) override { Note("double"); }
  int32_t GetPriority() override { return priority_; }

  // Changes only the stored number. The hub is not told, so the delivery order stays as it was
  // until the next sort.
  void SetPriority(int32_t p) { priority_ = p; }
  int pointerForms = 0;
  std::function<void()> onDown;

 private:
  void Note(const std::string& what) { journal_.push_back(name_ + ":" + what); }
  std::string name_;
  std::vector<std::string>& journal_;
  int32_t priority_;
};

// Recorders are locals of the test bodies, so they unregister before TearDown runs and before the
// journal they write to is destroyed.
class MouseHubTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClock(&clock);
    // Buttons, positions and timers left by an earlier test would otherwise leak into this one
    // through the shared hub.
    input::Mouse::Instance().ResetState();
    // Listeners of earlier tests left empty entries; one dispatch sorts them away.
    input::Mouse::Instance().Dispatch(0.0f);
  }
  void TearDown() override {
    // Clears a query that a test may have left set, which would silence the hub for the tests that
    // follow.
    input::Mouse::SetCanRenderQuery(nullptr);
    // The fake clock is a member of the fixture, so it must be uninstalled before the fixture goes
    // away.
    platform::SetClock(nullptr);
  }
  // One frame: the clock and the frame timer move on, then the hub updates.
  void Frame(float dt) {
    // The order matters: the clock moves first so that the timer's tick sees the new time, and the
    // hub updates last.
    clock.Advance(dt);
    util::Timer::Instance().Tick();
    hub().Dispatch(dt);
  }
  static input::Mouse& hub() { return input::Mouse::Instance(); }
  size_t Count(const std::string& entry) const {
    size_t n = 0;
    for (const std::string& e : journal)
      if (e == entry) ++n;
    return n;
  }

  platform::FakeClock clock;
  std::vector<std::string> journal;
};

TEST_F(MouseHubTest, PriorityThenLaterConstructionFirst) {
  Recorder a("a", journal);
  Recorder b("b", journal);
  Recorder menu("menu", journal, 2);
  Recorder c("c", journal);
  Frame(0.01f);  // the frame update sorts the list
  journal.clear();
  // Only the sign of the wheel distance is reported, so 240 arrives as step 1. The menu leads by
  // its priority of 2; the others share priority 0 and run from the newest to the oldest.
  hub().OnWheel(240);
  EXPECT_EQ(journal, (std::vector<std::string>{"menu:wheel1", "c:wheel1", "b:wheel1", "a:wheel1"}));
  EXPECT_EQ(a.pointerForms, 0);

  // A priority change takes effect at the next sort, which only a new
  // registration asks for.
  a.SetPriority(5);
  journal.clear();
  hub().OnWheel(-120);
  // The priority of a is already 5 here, yet menu still leads, because nothing has asked for a
  // sort.
  EXPECT_EQ(journal.front(), "menu:wheel-1");
  { Recorder d("d", journal); }
  Frame(0.01f);
  journal.clear();
  hub().OnWheel(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:wheel0", "menu:wheel0", "c:wheel0", "b:wheel0"}));
}

TEST_F(MouseHubTest, StopFlagEndsOneEventOnly) {
  Recorder first("first", journal);
  Recorder second("second", journal);
  Frame(0.01f);
  // second was constructed later, so it is asked first.
  second.onDown = [] { input::Mouse::Instance().StopDispatch(); };
  // Stopping keeps the event from the listeners behind second, but second itself still gets the
  // pointer form of the same press. The release that follows is a new event and reaches both.
  hub().OnButtonDown(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"second:down0"}));
  EXPECT_EQ(second.pointerForms, 1);
  EXPECT_EQ(first.pointerForms, 0);
  journal.clear();
  hub().OnButtonUp(0, 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"second:up0", "first:up0"}));
}

// The frame update looks at the button as it stands at that moment. A press and release between
// two frames are delivered as events, but no frame sees the button down, so nothing that builds on
// a held button starts, even over the 5 seconds run here.
TEST_F(MouseHubTest, PressAndReleaseBetweenFramesGiveNoClickHoldOrDrag) {
  Recorder r("r", journal);
  hub().OnMove(Vec2(0.5f, 0.5f));
  hub().OnButtonDown(0);
  hub().OnMove(Vec2(0.6f, 0.5f));
  hub().OnButtonUp(0, 0);
  for (int i = 0; i < 100; ++i) Frame(0.05f);
  EXPECT_EQ(Count("r:down0"), 1u);
  EXPECT_EQ(Count("r:up0"), 1u);
  EXPECT_EQ(Count("r:click0"), 0u);
  EXPECT_EQ(Count("r:held0"), 0u);
  EXPECT_EQ(Count("r:drag"), 0u);
  EXPECT_EQ(Count("r:drop"), 0u);
  EXPECT_EQ(Count("r:double"), 0u);
}

// The step of 0.125 is exact in binary, so eight frames add up to exactly 1.0 with no rounding to
// blur the comparison with the delay.
TEST_F(MouseHubTest, ExactlyOneHoldAfterOneSecondStill) {
  Recorder r("r", journal);
  hub().OnMove(Vec2(0.3f, 0.3f));
  Frame(0.125f);
  hub().OnButtonDown(0);
  Frame(0.125f);  // the press is seen: the hold timer starts at 0
  for (int i = 0; i < 8; ++i) Frame(0.125f);
  EXPECT_EQ(Count("r:held0"), 0u) << "1.0 s is not yet more than the delay";
  // The timer now stands at 1.125, the first value beyond the delay.
  Frame(0.125f);
  EXPECT_EQ(Count("r:held0"), 1u);
  for (int i = 0; i < 30; ++i) Frame(0.125f);
  EXPECT_EQ(Count("r:held0"), 1u);
  // The frames with the button down are 1 that sees the press, 8 up to the delay, 1 that fires the
  // hold and 30 after it, 40 in all.
  EXPECT_EQ(Count("r:click0"), 40u) << "a click on every frame the button is down";
  hub().OnButtonUp(0, 0);

  // Moving once during the press cancels the hold for the rest of it.
  journal.clear();
  hub().OnButtonDown(0);
  Frame(0.125f);
  Frame(0.125f);
  hub().OnMove(Vec2(0.3f, 0.302f));
  Frame(0.125f);
  // These 30 frames add 3.75 seconds at rest, well past the delay, so a timer merely restarted by
  // the move would have fired.
  for (int i = 0; i < 30; ++i) Frame(0.125f);
  EXPECT_EQ(Count("r:held0"), 0u);
  hub().OnButtonUp(0, 0);
}

TEST_F(MouseHubTest, HoverOnEveryFrameAfterTheDelay) {
  Recorder r("r", journal);
  hub().OnMove(Vec2(0.2f, 0.2f));
  Frame(0.0625f);  // the move itself resets the hover time
  for (int i = 0; i < 3; ++i) Frame(0.0625f);
  EXPECT_EQ(Count("r:hover"), 0u);  // 0.1875 s
  // The resting time reaches 0.25 and then 0.3125. Both frames report a hover, so unlike the hold
  // it repeats.
  Frame(0.0625f);
  Frame(0.0625f);
  EXPECT_EQ(Count("r:hover"), 2u);
  hub().OnButtonDown(1);  // a held button does not stop it
  Frame(0.0625f);
  EXPECT_EQ(Count("r:hover"), 3u);
  hub().OnButtonUp(1, 0);
  // The next frame sees the movement and starts the hover time again, so the count stays at 3.
  hub().OnMove(Vec2(0.4f, 0.2f));
  Frame(0.0625f);
  EXPECT_EQ(Count("r:hover"), 3u);
}

TEST_F(MouseHubTest, DragStartsAtTheThresholdAndDropsOnce) {
  Recorder r("r", journal);
  // Starting at zero makes the later move to 0.001 a distance of exactly the threshold, with no
  // rounding from a subtraction.
  hub().OnMove(Vec2(0.0f, 0.0f));
  Frame(0.02f);
  hub().OnButtonDown(0);
  Frame(0.02f);  // armed at the press position
  hub().OnMove(Vec2(0.0f, 0.001f));
  Frame(0.02f);  // exactly the threshold: dragging from now on, no event yet
  EXPECT_EQ(Count("r:drag"), 0u);
  hub().OnMove(Vec2(0.5f, 0.6f));
  Frame(0.02f);
  EXPECT_EQ(Count("r:drag"), 1u);
  Frame(0.02f);  // resting: no drag event
  EXPECT_EQ(Count("r:drag"), 1u);
  hub().OnButtonUp(0, 0);
  Frame(0.02f);
  // A second frame after the release shows that the drop is not repeated.
  Frame(0.02f);
  EXPECT_EQ(Count("r:drop"), 1u);

  // Released below the threshold: no drag and no drop.
  journal.clear();
  // The pointer rests at (0.5, 0.6), so the move below covers 0.0005, half the threshold.
  hub().OnButtonDown(0);
  Frame(0.02f);
  hub().OnMove(Vec2(0.5f, 0.6005f));
  Frame(0.02f);
  hub().OnButtonUp(0, 0);
  Frame(0.02f);
  EXPECT_EQ(Count("r:drag"), 0u);
  EXPECT_EQ(Count("r:drop"), 0u);
}

TEST_F(MouseHubTest, WheelStepsAndOtherPointers) {
  Recorder r("r", journal);
  // The size of the step is dropped: 1 counts as much as 240, -360 gives -1, and 0 is still
  // delivered as step 0.
  for (int32_t d : {240, 120, 1, 0, -1, -360}) hub().OnWheel(d);
  EXPECT_EQ(journal, (std::vector<std::string>{"r:wheel1", "r:wheel1", "r:wheel1", "r:wheel0", "r:wheel-1",
                                                "r:wheel-1"}));
  // A release of another pointer reaches only the pointer form.
  journal.clear();
  hub().OnButtonUp(2, 3);
  EXPECT_EQ(journal, (std::vector<std::string>{"r:pointer-up3/2"}));
}

TEST_F(MouseHubTest, NothingHappensWhileTheRendererCannotDraw) {
  Recorder r("r", journal);
  // Sets a known position while events are still accepted, to compare with after the blocked ones.
  hub().OnMove(Vec2(0.1f, 0.1f));
  input::Mouse::SetCanRenderQuery([] { return false; });
  journal.clear();
  hub().OnMove(Vec2(0.9f, 0.9f));
  hub().OnButtonDown(0);
  hub().OnWheel(120);
  hub().OnLeaveWindow();
  Frame(0.5f);
  EXPECT_TRUE(journal.empty());
  // The blocked events are discarded as well as unheard: the position is still the one from
  // before, and the press left no button down.
  EXPECT_EQ(hub().GetPointer(0).position, Vec2(0.1f, 0.1f));
  EXPECT_FALSE(hub().GetPointer(0).buttons[0].down);
  input::Mouse::SetCanRenderQuery(nullptr);
}

TEST_F(MouseHubTest, ListenersAddedOrRemovedDuringDelivery) {
  std::unique_ptr<Recorder> late;
  auto victim = std::make_unique<Recorder>("victim", journal);
  Recorder remover("remover", journal);
  // An emptied entry ahead of the others (the sort puts empties first), so
  // the listener added below takes a place the walk has passed.
  auto spare = std::make_unique<Recorder>("spare", journal);
  // Sorts the list to spare, remover, victim, so emptying spare next leaves a free entry right at
  // the front.
  Frame(0.01f);
  spare.reset();
  // remover comes first (constructed later); it removes victim and adds a
  // new listener while the press is delivered.
  remover.onDown = [&] {
    victim.reset();
    late = std::make_unique<Recorder>("late", journal);
  };
  // The walk passes the empty front entry and calls remover. Victim is then gone before its turn,
  // and late sits in the front entry behind the walk, so neither hears this press.
  hub().OnButtonDown(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"remover:down0"}));
  journal.clear();
  // Without this the next press would run the callback again and replace late.
  remover.onDown = nullptr;
  hub().OnButtonUp(0, 0);
  Frame(0.01f);
  journal.clear();
  hub().OnWheel(120);
  EXPECT_EQ(journal, (std::vector<std::string>{"late:wheel1", "remover:wheel1"}));

  // A listener that destroys itself in the mouse form gets no pointer form.
  auto self = std::make_unique<Recorder>("self", journal);
  Frame(0.01f);
  self->onDown = [&] { self.reset(); };
  journal.clear();
  hub().OnButtonDown(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"self:down1", "late:down1", "remover:down1"}));
  hub().OnButtonUp(1, 0);
}

// Destroying a listener empties its entry without shrinking the list, and the next one constructed
// moves in. A disabled listener keeps its entry but is passed over.
TEST_F(MouseHubTest, DisabledListenersAndEmptySlotsAreSkipped) {
  Recorder a("a", journal);
  auto gone = std::make_unique<Recorder>("gone", journal);
  const size_t slots = hub().ListenerSlots();
  gone.reset();
  Recorder reuse("reuse", journal);
  EXPECT_EQ(hub().ListenerSlots(), slots) << "an emptied entry is taken again";
  a.SetEnabled(false);
  hub().OnEnterWindow();
  EXPECT_EQ(journal, (std::vector<std::string>{"reuse:enter"}));
}

// Records keyboard events as text.
class KeyRecorder : public input::KeyboardListener {
 public:
  KeyRecorder(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
  void OnKeyDown(const input::KeyState& k) override {
    journal_.push_back(name_ + ":down" + std::to_string(k.code));
    if (auto fn = onDown) fn();
  }
  void OnKeyUp(const input::KeyState& k) override { journal_.push_back(name_ + ":up" + std::to_string(k.code)); }
  void OnChar(uint32_t c) override { journal_.push_back(name_ + ":char" + std::to_string(c)); }
  void OnKeyHeld(const input::KeyState& k) override { journal_.push_back(name_ + ":held" + std::to_string(k.code)); }
  std::function<void()> onDown;

 private:
  std::string name_;
  std::vector<std::string>& journal_;
};

// No clock is needed here, as the keyboard hub is given the elapsed time directly by each Update
// call.
class KeyboardHubTest : public ::testing::Test {
 protected:
  void SetUp() override { input::Keyboard::Instance().ResetState(); }
  static input::Keyboard& hub() { return input::Keyboard::Instance(); }
  std::vector<std::string> journal;
};

// A repeated key-down for a key already held gives no second down event, but its character is
// delivered again. The held event comes from Update, once for each call while the key is down, so
// the Update after the release adds nothing.
TEST_F(KeyboardHubTest, HoldingAKey) {
  KeyRecorder r("r", journal);
  hub().OnKeyDown(65);
  hub().OnChar('a');
  hub().Update(0.1f);
  hub().OnKeyDown(65);  // auto-repeat
  hub().OnChar('a');
  hub().Update(0.1f);
  hub().OnKeyUp(65);
  hub().Update(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"r:down65", "r:char97", "r:held65", "r:char97", "r:held65",
                                                "r:up65"}));
  EXPECT_FALSE(hub().IsKeyDown(65));
}

// Key codes run from 0 to 511. Code 512 is the first one refused: its events are dropped, and
// looking it up gives null. The control characters 13 and 31 are not delivered as text.
TEST_F(KeyboardHubTest, CodesOutOfRangeAndControlCharacters) {
  KeyRecorder r("r", journal);
  hub().OnKeyDown(512);
  hub().OnKeyUp(600);
  hub().OnChar(13);
  hub().OnChar(31);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(hub().IsKeyDown(512));
  EXPECT_EQ(hub().GetKey(512), nullptr);
  ASSERT_NE(hub().GetKey(511), nullptr);
  EXPECT_EQ(hub().GetKey(511)->code, 511u);
  hub().OnKeyUp(70);  // a key that was not down tells no one
  EXPECT_TRUE(journal.empty());
}

// Keyboard listeners are called oldest first, the reverse of the mouse hub at equal priority. One
// added during delivery goes to the end of the walk, so it still hears the key that caused it to
// be made.
TEST_F(KeyboardHubTest, RegistrationOrderAndChangesDuringDelivery) {
  auto first = std::make_unique<KeyRecorder>("first", journal);
  KeyRecorder second("second", journal);
  KeyRecorder third("third", journal);
  std::unique_ptr<KeyRecorder> added;
  // first removes itself and adds a listener while the key is delivered;
  // nobody already registered is skipped.
  first->onDown = [&] {
    first.reset();
    added = std::make_unique<KeyRecorder>("added", journal);
  };
  hub().OnKeyDown(40);
  EXPECT_EQ(journal, (std::vector<std::string>{"first:down40", "second:down40", "third:down40", "added:down40"}));
  journal.clear();
  second.SetEnabled(false);
  hub().OnKeyUp(40);
  EXPECT_EQ(journal, (std::vector<std::string>{"third:up40", "added:up40"}));
}

TEST_F(KeyboardHubTest, LockedHubsLetListenersComeAndGoDuringDelivery) {
  // The loading screen locks both hubs around its worker threads; a listener
  // may still make or drop listeners while it is called.
  hub().SetLocking(true);
  input::Mouse::Instance().SetLocking(true);
  KeyRecorder r("r", journal);
  std::unique_ptr<KeyRecorder> made;
  r.onDown = [&] { made = std::make_unique<KeyRecorder>("made", journal); };
  // The callback registers a listener while this thread is already delivering under the lock, so
  // the same thread must be able to enter the lock again or the call would hang.
  hub().OnKeyDown(13);
  made.reset();
  hub().OnKeyUp(13);
  EXPECT_EQ(journal, (std::vector<std::string>{"r:down13", "made:down13", "r:up13"}));
  {
    std::vector<std::string> clicks;
    Recorder mouse("mouse", clicks);
    // The listener is made and destroyed inside the callback, so both changes to the list happen
    // during one delivery and it records nothing.
    mouse.onDown = [&] { Recorder passing("passing", clicks); };
    input::Mouse::Instance().OnButtonDown(1);
    input::Mouse::Instance().OnButtonUp(1, 0);
    EXPECT_EQ(clicks, (std::vector<std::string>{"mouse:down1", "mouse:up1"}));
  }

  // Switching a lock off waits for a holder on another thread.
  std::atomic<bool> inside{false}, release{false};
  // Keeps the worker inside its delivery, and so holding the hub's lock, until the test sets
  // release.
  r.onDown = [&] {
    inside = true;
    testing_util::WaitUntil([&] { return release.load(); });
  };
  std::thread worker([&] { hub().OnKeyDown(14); });
  if (!testing_util::WaitUntil([&] { return inside.load(); })) {
    // The worker must be let go and joined before leaving, since destroying a thread that is still
    // joinable ends the program.
    release = true;
    worker.join();
    FAIL() << "the key never reached the listener on the other thread";
  }
  std::atomic<bool> switchedOff{false};
  std::thread off([&] {
    hub().SetLocking(false);
    switchedOff = true;
  });
  // Gives the other thread time to reach the lock. If it has not started by then, the flag is
  // false as well and the check below still holds.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(switchedOff) << "the holder finishes first";
  release = true;
  worker.join();
  off.join();
  EXPECT_TRUE(switchedOff);
  input::Mouse::Instance().SetLocking(false);
  hub().OnKeyUp(14);
}

TEST(InputServices, LiveModifiersAndTheClipboard) {
  // The last argument of 0 keeps a video driver already chosen in the environment; otherwise the
  // offscreen one lets this run without a display.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_FAIL() << "no video subsystem: " << SDL_GetError();
  struct Case {
    SDL_Keymod mod;
    bool ctrl, shift, alt;
  };
  // Left and right keys count alike, and a combination sets each of its modifiers.
  const Case cases[] = {{KMOD_NONE, false, false, false}, {KMOD_LCTRL, true, false, false},
                        {KMOD_RCTRL, true, false, false}, {KMOD_RSHIFT, false, true, false},
                        {KMOD_LALT, false, false, true},  {KMOD_RALT, false, false, true},
                        {static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_LSHIFT), true, true, false}};
  for (const Case& c : cases) {
    SDL_SetModState(c.mod);
    EXPECT_EQ(input::IsCtrlDown(), c.ctrl) << c.mod;
    EXPECT_EQ(input::IsShiftDown(), c.shift) << c.mod;
    EXPECT_EQ(input::IsAltDown(), c.alt) << c.mod;
  }
  SDL_SetModState(KMOD_NONE);

  // The text goes in as UTF-16 and comes back as UTF-8: U+00E9 becomes the bytes C3 A9 and U+20AC
  // becomes E2 82 AC.
  ASSERT_TRUE(input::SetClipboardText(u"Caf\u00e9 \u20ac"));
  std::string text;
  EXPECT_TRUE(input::GetClipboardText(text));
  EXPECT_EQ(text, "Caf\xC3\xA9 \xE2\x82\xAC");
  ASSERT_TRUE(input::SetClipboardText(u""));
  EXPECT_FALSE(input::GetClipboardText(text)) << "an empty clipboard answers false";
  // The string still held the earlier text before the failed read, so this shows that the output
  // is emptied even when the answer is false.
  EXPECT_TRUE(text.empty());
}

}  // namespace
