// The interaction locks and the framework's cursors, and the in-game
// interface base's one current interface.

#include <gtest/gtest.h>

#include <string>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "hom/core/hom_game_ui.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom_fakes.h"
#include "platform/window/cursor.h"
#include "ui/ui_manager.h"

using hom_testing::Calls;
using hom_testing::FrameworkFixture;
using testing_util::LogCapture;

namespace {

// Drives the one shared interaction manager through its lock counters, its interaction checks and
// its cursor table, and then a small interface class through the current-interface pointer. The
// manager outlives each test, so the fixture drops locks and cursors both before and after; the
// tests count on counters at 0 and an empty table. Locks reach outward, as class 0 turns the UI
// manager's input off and on. Cursor tests register the eight standard cursors first, because
// later entries are numbered after them and may name them as system cursors.
class InteractionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager.ResetLocks();
    manager.Clear();
    Calls().clear();
  }
  void TearDown() override {
    manager.ResetLocks();
    manager.Clear();
  }
  // Declared before the manager reference, so the framework is built before Instance() is called
  // here, and it is destroyed only after TearDown has run.
  FrameworkFixture framework;
  HOMInteractionManager& manager = HOMInteractionManager::Instance();
};

// The UI manager takes pointer and key input.
bool UIInputOn() {
  ui::UIManager& ui = ui::UIManager::Instance();
  // The casts ask each listener base for its own flag; input counts as on only when both say so.
  return static_cast<input::MouseListener&>(ui).IsEnabled() && static_cast<input::KeyboardListener&>(ui).IsEnabled();
}

TEST_F(InteractionTest, LockCountersNestAndClassZeroDrivesTheUIInput) {
  // Sets a known starting state, since the checks below tell the lock's effect only by the input
  // going off and on.
  ui::UIManager::Instance().SetInputEnabled(true);
  manager.PushCursorLock(0);
  manager.PushCursorLock(0);
  EXPECT_FALSE(UIInputOn());
  manager.PopCursorLock(0);
  EXPECT_FALSE(UIInputOn()) << "one holder is left";
  // Two pushes less one pop leave 1, and the input returns only when the count reaches 0.
  EXPECT_EQ(manager.GetLockCount(0), 1);
  manager.PopCursorLock(0);
  EXPECT_TRUE(UIInputOn());
  manager.PushCursorLock(0);
  EXPECT_FALSE(UIInputOn());
  manager.ResetLocks();
  EXPECT_TRUE(UIInputOn()) << "a fresh start gives the input back";

  // A pop without a push stays at 0; classes outside 0..7 are ignored.
  manager.PopCursorLock(3);
  EXPECT_EQ(manager.GetLockCount(3), 0);
  // Both sides of the valid range are tried; an ignored push leaves no count behind, so no pop has
  // to match it.
  manager.PushCursorLock(8);
  manager.PushCursorLock(-1);
  EXPECT_EQ(manager.GetLockCount(8), 0);
  // The locks are not released inside the loop, so by its end classes 1 to 7 are held together and
  // the UI input must still be on.
  for (int c = 1; c < 8; ++c) {
    manager.PushCursorLock(c);
    EXPECT_TRUE(manager.IsLocked(c));
  }
  EXPECT_TRUE(UIInputOn()) << "only class 0 switches the UI input";
  for (int c = 1; c < 8; ++c) manager.PopCursorLock(c);
  for (int c = 0; c < 8; ++c) EXPECT_FALSE(manager.IsLocked(c));
}

TEST_F(InteractionTest, InteractionIsBlockedByLocksTheTutorialAndTheInteractionPopup) {
  // None of these three pointers leads to a real item: they serve as identities only. Code on this
  // path that read through address 1 or 2 would crash.
  auto* item = reinterpret_cast<const hom::HOMItem*>(&manager);
  auto* tutorialRefuses = reinterpret_cast<const hom::HOMItem*>(1);
  auto* popupRefuses = reinterpret_cast<const hom::HOMItem*>(2);
  EXPECT_FALSE(manager.IsInteractionBlocked(nullptr, false));
  EXPECT_FALSE(manager.IsInteractionBlocked(item, false));
  // Passing true as the second argument does not get past a refusal by the tutorial or the popup,
  // although it does get past a class 3 lock further down.
  EXPECT_TRUE(manager.IsInteractionBlocked(tutorialRefuses, true));
  EXPECT_TRUE(manager.IsInteractionBlocked(popupRefuses, true));
  manager.PushCursorLock(3);
  EXPECT_TRUE(manager.IsInteractionBlocked(item, false));
  EXPECT_FALSE(manager.IsInteractionBlocked(item, true)) << "a forced request passes class 3";
  manager.PopCursorLock(3);
  manager.PushCursorLock(6);
  EXPECT_TRUE(manager.IsInteractionBlocked(item, true));
  // Class 6 holds even a forced request for an item, but a forced request without an item passes.
  EXPECT_FALSE(manager.IsInteractionBlocked(nullptr, true));
  manager.PopCursorLock(6);
}

TEST_F(InteractionTest, StandardCursorsAndTheGamesCursorTable) {
  testing_util::DataRoot data;
  // Of the six rows two are taken. The first and last repeat a name, the last in other case; the
  // third has no name and the fourth no cursor file.
  data.Write("infos/cursors.lua", R"(
Cursors = {
  { Name = "hand", Cursor = "cursor_99" },
  { Name = "pick", Cursor = "cursor_20", System = "hand" },
  { Name = "", Cursor = "cursor_21" },
  { Name = "nofile" },
  { Name = "loop", Cursor = "cursor_22", System = "pick" },
  { Name = "PICK", Cursor = "cursor_23" },
}
)");
  LogCapture log;
  manager.RegisterStandardCursors();
  ASSERT_EQ(manager.GetEntryCount(), 8u);
  const char* names[] = {"normal", "magnify", "up", "down", "left", "right", "text", "hand"};
  const char* files[] = {"cursor_01", "cursor_02", "cursor_05", "cursor_03",
                         "cursor_06", "cursor_07", "cursor_12", "cursor_04"};
  // The three arrays are read side by side, and this one gives the place in the manager's list:
  // "up" at index 2 is number 3, and "text" at index 6 is number 2.
  const int kinds[] = {0, 1, 3, 4, 5, 6, 2, 7};
  // The engine's manager keeps its cursors in number order.
  for (size_t i = 0; i < 8; ++i) {
    const WindowCursorMap* c = manager.GetEntry(static_cast<size_t>(kinds[i]));
    EXPECT_EQ(c->name, names[i]);
    EXPECT_EQ(c->cursorName, files[i]);
    EXPECT_EQ(c->key, kinds[i]);
    EXPECT_EQ(c->order, kinds[i]);
    EXPECT_TRUE(c->systemName.empty());
  }

  manager.LoadCursorTable("infos/cursors.lua");
  EXPECT_TRUE(log.Contains("Warning!! Cursor hand already exists!! Ignoring..", MSG_WARNING));
  EXPECT_TRUE(log.Contains("Warning!! Cursor PICK already exists!! Ignoring..", MSG_WARNING));
  // Eight standard cursors plus pick and loop. Rejected rows use up no number, so loop, the fifth
  // row, gets 9 right after pick's 8.
  ASSERT_EQ(manager.GetEntryCount(), 10u);
  EXPECT_EQ(manager.GetEntry(8)->name, "pick");
  EXPECT_EQ(manager.GetEntry(8)->key, 8);
  EXPECT_EQ(manager.GetEntry(8)->systemName, "hand");
  EXPECT_EQ(manager.GetEntry(9)->name, "loop");
  EXPECT_EQ(manager.GetEntry(9)->key, 9);

  log.Clear();
  manager.LoadCursorTable("infos/missing.lua");
  EXPECT_TRUE(log.Contains("Unable to load script infos/missing.lua!", MSG_ERROR));
}

// A manager of its own that notes the system cursors it shows.
class ShownCursors : public HOMInteractionManager {
 public:
  // Resets the locks of the shared manager, not those of this object.
  ~ShownCursors() override { HOMInteractionManager::Instance().ResetLocks(); }
  // Notes the kind instead of passing it on, so the order of calls can be compared and the real
  // cursor is left alone.
  void ShowSystemCursor(platform::SystemCursor kind) override { shown.push_back(static_cast<int>(kind)); }
  std::vector<int> shown;
};

int Kind(platform::SystemCursor kind) { return static_cast<int>(kind); }

TEST_F(InteractionTest, SystemCursorsByKindWithTheHookAndTheRecursionGuard) {
  ShownCursors cursors;
  cursors.RegisterStandardCursors();
  // The keys 8 to 11 are also the indexes by which these four are fetched below.
  cursors.AddCursor("pick", "cursor_20", 8, "hand", -1);
  cursors.AddCursor("loop", "cursor_22", 9, "pick", -1);
  cursors.AddCursor("other", "cursor_23", 10, "size_vert", -1);
  cursors.AddCursor("mine", "cursor_24", 11, "", -1);
  LogCapture log;

  using platform::SystemCursor;
  for (size_t i = 0; i < 8; ++i) cursors.GetSystemCursor(cursors.GetEntry(i));
  // Kinds 0 to 7: normal, magnify, text, up, down, left, right, hand.
  EXPECT_EQ(cursors.shown, (std::vector<int>{Kind(SystemCursor::kArrow), Kind(SystemCursor::kHelp),
                                             Kind(SystemCursor::kHelp), Kind(SystemCursor::kUpArrow),
                                             Kind(SystemCursor::kSizeNS), Kind(SystemCursor::kSizeWE),
                                             Kind(SystemCursor::kSizeWE), Kind(SystemCursor::kHand)}));

  // A table cursor mapped to a standard one shows that one.
  cursors.shown.clear();
  cursors.GetSystemCursor(cursors.GetEntry(8));
  EXPECT_EQ(cursors.shown, (std::vector<int>{Kind(SystemCursor::kHand)}));
  // Mapped to another table cursor: refused, no recursion.
  cursors.shown.clear();
  // loop maps to pick, which itself maps on to hand. Only one step of mapping is followed, so
  // nothing is shown, not even the hand.
  cursors.GetSystemCursor(cursors.GetEntry(9));
  EXPECT_TRUE(log.Contains("Bad system cursor mapping: may cause soft lock due to infinite recursion!!", MSG_BADDATA));
  EXPECT_TRUE(cursors.shown.empty());
  // A mapping to no registered cursor goes to the engine's manager.
  cursors.GetSystemCursor(cursors.GetEntry(10));
  EXPECT_TRUE(cursors.shown.empty());

  // The hook applies kinds the manager does not know.
  static int hooked = 0;
  cursors.SetCursorHook(
      [](const WindowCursorMap* c, void* user) {
        // The cursor's key is 11 and the user pointer leads to hooked itself, holding 100, so the
        // sum 111 proves that both arguments arrived.
        hooked = c->key + *static_cast<int*>(user);
        return true;
      },
      &hooked);
  hooked = 100;
  cursors.GetSystemCursor(cursors.GetEntry(11));
  EXPECT_EQ(hooked, 111);
  hooked = 100;
  cursors.GetSystemCursor(cursors.GetEntry(0));
  EXPECT_EQ(hooked, 100) << "known kinds never reach the hook";

  // A null cursor is reported in the log and the call returns.
  cursors.GetSystemCursor(nullptr);
  EXPECT_TRUE(log.Contains("--- PROGRAMMER ASSERT!!! ---", MSG_FATAL));
}

// ---------------------------------------------------------------- game UI

class TestGameUI : public hom::HOMGameUI {
 public:
  // The virtual call made in this constructor reaches the class's own Setup. The member
  // initialisers have run by then, so setUp goes from false to true and is not reset.
  TestGameUI() { Setup(); }
  void Show() override { ++shows; }
  void Tick(float dt) override { ticked += dt; }
  void Setup() override { setUp = true; }
  int shows = 0;
  float ticked = 0.0f;
  bool setUp = false;
};

TEST(GameUI, TheNewestInterfaceIsCurrentAndDestroyingOneLeavesNone) {
  EXPECT_EQ(hom::HOMGameUI::Instance(), nullptr);
  {
    TestGameUI first;
    EXPECT_TRUE(first.setUp);
    EXPECT_EQ(hom::HOMGameUI::Instance(), &first);
    hom::HOMGameUI::Instance()->Show();
    hom::HOMGameUI::Instance()->Tick(0.5f);
    // TestGameUI does not override Hide, so this runs the inherited one and must leave the
    // counters as they are.
    hom::HOMGameUI::Instance()->Hide();
    EXPECT_EQ(first.shows, 1);
    EXPECT_FLOAT_EQ(first.ticked, 0.5f);
    {
      TestGameUI second;
      EXPECT_EQ(hom::HOMGameUI::Instance(), &second);
    }
    // The first interface is still alive here but does not become current again; a caller has to
    // expect null once an interface has been destroyed.
    EXPECT_EQ(hom::HOMGameUI::Instance(), nullptr) << "destroying any interface clears the pointer";
  }
  EXPECT_EQ(hom::HOMGameUI::Instance(), nullptr);
}

}  // namespace
