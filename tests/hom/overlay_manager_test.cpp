// The popup and overlay manager: the overlay stack's ticking, opening,
// closing and removal rules as one table of scenarios, the input routing,
// drawing, and the registry of engine popups over small panel files.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/overlay/hom_overlay_anim.h"
#include "hom/overlay/hom_popup_manager.h"
#include "overlay_fakes.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using overlay_test::ListOf;
using overlay_test::Take;
using overlay_test::TestOverlay;

// The name goes into the text unescaped, so it must not contain a single quote.
std::string Panel(const std::string& name) {
  return "Panel = { Name = '" + name +
         "', Pos = { 0.3, 0.3 }, Size = { 0.4, 0.4 }, Children = { { Name = 'close_btn', Pos = { 0.01, 0.01 }, "
         "Size = { 0.1, 0.05 } } } }\n";
}

// An overlay whose own tick closes every overlay at once, as a won
// minigame's actions do when they start a chapter in another room.
class ClosingOverlay : public TestOverlay {
 public:
  using TestOverlay::TestOverlay;
  // The step of 0 is let through without closing anything. After CloseAll the body still reads its
  // own name and finished flag, so it relies on the manager not deleting an overlay whose tick is
  // still running.
  void Tick(float dt) override {
    TestOverlay::Tick(dt);
    if (dt <= 0.0f) return;
    HOMPopupManager::Instance().CloseAll(false);
    overlay_test::Journal().push_back("after " + GetName() + (finished ? " finished" : ""));
  }
};

class OverlayManagerTest : public ::testing::Test {
 protected:
  // The managers are singletons that outlive a test, so they are reset both before and after. The
  // journal is cleared last, because overlays deleted during the reset still write their "delete"
  // entries.
  void SetUp() override {
    HOMPopupManager::Destroy();
    gameflow::UIPopupManager::Instance().Reset();
    ui::UIManager::Instance().Reset();
    overlay_test::Journal().clear();
  }
  void TearDown() override {
    HOMPopupManager::Destroy();
    gameflow::UIPopupManager::Instance().Reset();
    ui::UIManager::Instance().Reset();
    overlay_test::Journal().clear();
  }
  static HOMPopupManager& M() { return HOMPopupManager::Instance(); }
  // Adds at the back without names.
  static TestOverlay* Add(const std::string& name, bool front = false) {
    // The manager takes over the object and deletes it after its close, so the returned pointer
    // may be used only as long as the overlay is listed, queued or kept aside.
    auto* o = new TestOverlay(name);
    M().AddOverlay(o, front, "", "", "");
    return o;
  }

  testing_util::DataRoot data_;
};

// One row of the table: run builds a text from the journal, the list and the counters, and that
// text must equal expected. The lambdas capture nothing; they reach M and Add because both are
// static.
struct Scenario {
  const char* what;
  std::function<std::string()> run;
  const char* expected;
};

TEST_F(OverlayManagerTest, TheStackFollowsItsRulesScenarioByScenario) {
  const std::vector<Scenario> table = {
      {"a frame time of 0 only refreshes, removes nothing and serves no request",
       [] {
         TestOverlay* a = Add("A");
         M().Tick(0.1f);
         Add("B");
         // A is due for removal and B is due to enter, so a normal frame would have work to do on
         // both. The expected text starts empty: a finished overlay does not even get a refresh
         // entry.
         a->finished = true;
         Take();
         M().Tick(0.0f);
         return Take() + " | " + ListOf(M()) + " | queued " + std::to_string(M().QueuedCount());
       },
       " | A | queued 1"},
      {"an overlay added behind an open modal one stays unopened until that one closes",
       [] {
         TestOverlay* a = Add("A");
         M().Tick(0.1f);
         Add("B");
         // This tick takes B into the list. From the next one on B is there but unopened, and it
         // is ticked with a step of 0, which shows as "refresh B".
         M().Tick(0.1f);
         Take();
         M().Tick(0.1f);
         std::string s = Take();
         // The request is served inside the next tick: A is ticked once more, closed, and deleted
         // at the end, while B is still only refreshed. B opens one tick later and gets its first
         // real step in that same call.
         a->closeRequested = true;
         M().Tick(0.1f);
         s += " / " + Take();
         M().Tick(0.1f);
         return s + " / " + Take() + " | " + ListOf(M());
       },
       "tick A, refresh B / tick A, close A, refresh B, delete A / open B, tick B | B"},
      {"one that keeps running opens at once behind a modal one",
       [] {
         Add("A");
         M().Tick(0.1f);
         auto* b = new TestOverlay("B");
         b->keepsRunning = true;
         M().AddOverlay(b, false, "", "", "");
         Take();
         // A has been ticked by the time B comes out of the queue, so B is opened in this call but
         // has no tick entry of its own yet.
         M().Tick(0.1f);
         return Take();
       },
       "tick A, open B"},
      {"an exclusive overlay closes the open ones, finishes the unopened and enters after they left",
       [] {
         Add("A");
         M().Tick(0.1f);
         Add("B");
         M().Tick(0.1f);
         auto* c = new TestOverlay("C");
         c->closesAll = true;
         M().AddOverlay(c, false, "", "", "");
         Take();
         // B was never opened, so it gets no "close" entry and is merely finished. Both are still
         // listed after this tick; the next one deletes them from the back, B before A, and only
         // then opens C.
         M().Tick(0.1f);
         std::string s = Take() + " | " + ListOf(M());
         M().Tick(0.1f);
         return s + " / " + Take() + " | " + ListOf(M());
       },
       "tick A, refresh B, close A | A B / delete B, delete A, open C | C"},
      {"while an exclusive overlay is ticked no request enters; after it entered the rest wait a tick",
       [] {
         auto* x = new TestOverlay("X");
         x->closesAll = true;
         M().AddOverlay(x, false, "", "", "");
         Add("Y");
         // Two requests are waiting. This tick takes in X and stops there, so the queue goes from
         // 2 to 1; the second tick finds X in the list and leaves Y where it is.
         M().Tick(0.1f);
         std::string s = ListOf(M()) + " queued " + std::to_string(M().QueuedCount());
         M().Tick(0.1f);
         return s + " / " + ListOf(M()) + " queued " + std::to_string(M().QueuedCount());
       },
       "X queued 1 / X queued 1"},
      {"an overlay of the same type is closed first for one that closes its type",
       [] {
         M().AddOverlay(new TestOverlay("A", 2), false, "", "", "");
         M().AddOverlay(new TestOverlay("B", 3), true, "", "", "");
         M().Tick(0.1f);
         auto* c = new TestOverlay("C", 2);
         // C shares type 2 with A, so A has to go, while B with type 3 stays. C is added at the
         // front, which gives "C B" once two ticks have passed.
         c->closesSame = true;
         M().AddOverlay(c, true, "", "", "");
         Take();
         M().Tick(0.1f);
         M().Tick(0.1f);
         return ListOf(M());
       },
       "C B"},
      {"an overlay that may not be deleted yet is kept aside until it may",
       [] {
         TestOverlay* a = Add("A");
         a->deleteOnClose = false;
         M().Tick(0.1f);
         a->closeRequested = true;
         M().Tick(0.1f);
         M().Tick(0.1f);
         std::string s = ListOf(M()) + " kept " + std::to_string(M().KeptCount());
         Take();
         // Neither frame of 0 deletes A, not even the second one, which comes after permission was
         // given; hence the empty part between the slashes. The deletion waits for the tick of
         // 0.1.
         M().Tick(0.0f);
         a->deleteOnClose = true;
         M().Tick(0.0f);
         s += " / " + Take();
         M().Tick(0.1f);
         return s + " / " + Take() + " kept " + std::to_string(M().KeptCount());
       },
       " kept 1 /  / delete A kept 0"},
      {"closing everything without animation deletes every overlay at once",
       [] {
         Add("A");
         Add("B", true);
         M().Tick(0.1f);
         int closed = 0;
         // The address of the counter is both the key for unsubscribing and the pointer that the
         // callback counts through. It is a local variable, so the subscription has to end before
         // the lambda returns.
         M().OnOverlayClosed.Subscribe(&closed, [](hom::HOMOverlay*, void* n, intptr_t) { ++*static_cast<int*>(n); });
         Take();
         // No tick follows: closing and deleting both happen within this call, in two passes from
         // the front, so each overlay is closed before the first one is deleted.
         M().CloseAll(false);
         M().OnOverlayClosed.Unsubscribe(&closed);
         return Take() + " | " + ListOf(M()) + " closed " + std::to_string(closed);
       },
       "close B, close A, delete B, delete A |  closed 2"},
      {"closing everything from an overlay's own tick deletes them all once the tick has left them",
       [] {
         Add("B");
         M().Tick(0.1f);
         M().AddOverlay(new ClosingOverlay("A"), true, "", "", "");
         // This tick only lets A in and opens it. Its first real tick, the one that closes
         // everything, comes after the journal has been emptied.
         M().Tick(0.1f);
         int closed = 0;
         M().OnOverlayClosed.Subscribe(&closed, [](hom::HOMOverlay*, void* n, intptr_t) { ++*static_cast<int*>(n); });
         Take();
         // A stands in front and is ticked first. Its CloseAll closes B as well, so B gets no tick
         // in this frame, and the two deletions come after A's "after" entry, when its Tick has
         // returned.
         M().Tick(0.1f);
         M().OnOverlayClosed.Unsubscribe(&closed);
         return Take() + " | " + ListOf(M()) + " closed " + std::to_string(closed);
       },
       "tick A, close A, close B, after A finished, delete A, delete B |  closed 2"},
      {"with animation they stay until their close animations end",
       [] {
         auto* a = new TestOverlay("A");
         // The second of the three names is the animation used for closing, so CloseAll(true) has
         // something to play and A stays listed until it has run out.
         M().AddOverlay(a, false, "", "crossfadeout", "");
         M().Tick(0.1f);
         M().CloseAll(true);
         std::string s = ListOf(M()) + (a->IsAnimating() ? " animating" : "");
         M().Tick(0.1f);
         M().Tick(0.1f);
         return s + " / " + ListOf(M());
       },
       "A animating / "},
      {"an overlay that stays on top returns to the front above one added in front",
       [] {
         auto* t = new TestOverlay("T");
         t->onTop = true;
         t->modal = false;
         M().AddOverlay(t, false, "", "", "");
         M().Tick(0.1f);
         Add("F", true);
         // F is placed in front as asked, and T moves ahead of it only in the following tick, so
         // for one tick the overlay that stays on top is second.
         M().Tick(0.1f);
         std::string s = ListOf(M());
         M().Tick(0.1f);
         return s + " / " + ListOf(M());
       },
       "F T / T F"},
  };
  // A failed row does not stop the others, since EXPECT_EQ goes on. The manager is destroyed after
  // each row so that no overlay, queued request or kept one reaches the next.
  for (const Scenario& s : table) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(s.run(), s.expected);
    HOMPopupManager::Destroy();
    overlay_test::Journal().clear();
  }
}

TEST_F(OverlayManagerTest, InputGoesTopDownAndAnimatingOverlaysSkipOnAClick) {
  TestOverlay* back = Add("back");
  M().Tick(0.1f);
  Take();
  TestOverlay* front = Add("front", true);
  front->takesInput = false;
  // A queued request swallows every input; a hint gets no answer.
  EXPECT_TRUE(M().OnClick({0.5f, 0.5f}, false));
  EXPECT_EQ(M().OnHint(0), HOMPopupManager::kHintNone);
  EXPECT_EQ(Take(), "");
  M().Tick(0.1f);
  Take();
  // The front overlay sees the click first and declines it, so it travels on to the back one,
  // which takes it.
  EXPECT_TRUE(M().OnClick({0.5f, 0.5f}, false));
  EXPECT_EQ(Take(), "click front, click back");
  back->takesInput = false;
  // Both overlays have declined, so the manager reports the move as not consumed.
  EXPECT_FALSE(M().OnMouseMove(0.1f, 0.2f));
  EXPECT_EQ(Take(), "move front, move back");
  front->hint = 0;
  back->hint = 2;
  EXPECT_EQ(M().OnHint(7), HOMPopupManager::kHintElsewhere);

  // An animating overlay: a click skips its animation, a key or move is
  // consumed without skipping, a hint is refused as busy.
  front->inAnimation = true;
  front->StartAnimation("crossfadeout", false);
  ASSERT_TRUE(front->IsAnimating());
  EXPECT_TRUE(M().OnKey({65}));
  EXPECT_TRUE(M().OnMouseMove(0.0f, 0.0f));
  EXPECT_FALSE(front->GetAnimation()->skip);
  EXPECT_EQ(M().OnHint(0), HOMPopupManager::kHintBusy);
  EXPECT_TRUE(M().OnClick({0.5f, 0.5f}, true));
  EXPECT_TRUE(front->GetAnimation()->skip);
  // The empty journal covers all the inputs sent since the animation started: neither the
  // animating front overlay nor the one behind it was asked.
  EXPECT_EQ(Take(), "");
}

TEST_F(OverlayManagerTest, DrawingStartsAtTheTopmostOpaqueOverlay) {
  TestOverlay* bottom = Add("bottom");
  M().Tick(0.1f);
  TestOverlay* middle = Add("middle", true);
  Add("top", true);
  // Both requests enter in this one tick in the order in which they were added, each at the front,
  // so top ends up ahead of middle.
  M().Tick(0.1f);
  Take();
  M().Render({0.0f, 0.0f}, {1.0f, 1.0f});
  EXPECT_EQ(Take(), "background bottom, draw bottom, background middle, draw middle, background top, draw top");
  EXPECT_TRUE(M().IsSceneVisible());
  // The middle overlay now hides what lies behind it, so drawing starts there and bottom gets
  // neither a background nor a draw.
  middle->covers = true;
  M().Render({0.0f, 0.0f}, {1.0f, 1.0f});
  EXPECT_EQ(Take(), "background middle, draw middle, background top, draw top");
  EXPECT_FALSE(M().IsSceneVisible());
  // The result is the same as before for another reason: nothing covers the screen any more, but
  // bottom itself is switched off.
  bottom->drawn = false;
  middle->covers = false;
  M().Render({0.0f, 0.0f}, {1.0f, 1.0f});
  EXPECT_EQ(Take(), "background middle, draw middle, background top, draw top");
}

TEST_F(OverlayManagerTest, FindsAndAnswersAboutItsOverlays) {
  M().AddOverlay(new TestOverlay("Intro", 3), false, "", "", "");
  M().AddOverlay(new TestOverlay("Game", 1), true, "", "", "");
  M().Tick(0.1f);
  // Names are compared without regard to case. An empty name in the next line leaves only the type
  // to decide.
  EXPECT_EQ(M().FindOverlay("intro")->GetName(), "Intro");
  EXPECT_EQ(M().FindOverlay("", 1)->GetName(), "Game");
  // Passing Game as the third argument rules it out as a result, and no other overlay has type 1.
  EXPECT_EQ(M().FindOverlay("", 1, M().FindOverlay("game")), nullptr);
  EXPECT_TRUE(M().IsOverlayOpen("GAME", true));
  EXPECT_TRUE(M().HasOverlayOfTypes({5, 3}, nullptr));
  // The bit number is the type: 1u << 1 is 2 and matches Game with type 1, while 1u << 4 is 16 and
  // matches neither type 1 nor type 3.
  EXPECT_TRUE(M().HasOverlayOfTypeMask(1u << 1, nullptr));
  EXPECT_FALSE(M().HasOverlayOfTypeMask(1u << 4, nullptr));
  EXPECT_TRUE(M().IsBlocked(false));
  EXPECT_FALSE(M().AllAllowHUD());
  EXPECT_TRUE(M().AllShowHUD());
  EXPECT_EQ(M().GetOverlayCount(), 2);
}

TEST_F(OverlayManagerTest, EnginePopupsRegisterUnderTheirBareNameAndBlockInput) {
  data_.Write("ui/pause.ui", Panel("pause"));
  int opened = 0, closed = 0;
  // One callback serves every counter; the pointer given at registration decides which number goes
  // up.
  auto count = [](gameflow::UIPopup*, void* n) { ++*static_cast<int*>(n); };
  gameflow::UIPopup* popup = M().RegisterPopup("ui/pause.ui", nullptr, count, nullptr, &opened);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(M().GetRegistered().front()->name, "pause");
  EXPECT_FALSE(popup->closable) << "popups registered here never close with Escape";
  // Registering again replaces the callbacks.
  EXPECT_EQ(M().RegisterPopup("ui/pause.ui", nullptr, count, count, &closed), popup);
  EXPECT_EQ(M().FindPopup("PAUSE"), popup);
  EXPECT_EQ(M().OpenPopup("pause", true, false), popup);
  // After the second registration both callbacks count into closed, so this 1 comes from the
  // opening and the close further down makes it 2.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(M().GetBlockingEnginePopups(), 1);

  // With a blocking engine popup only overlays that update under popups
  // tick and get input, and every input is consumed.
  TestOverlay* plain = Add("plain");
  auto* under = new TestOverlay("under");
  under->underPopup = true;
  under->modal = false;
  M().AddOverlay(under, true, "", "", "");
  gameflow::UIPopupManager::Instance().Update();
  // Two ticks bring both overlays in and open under, so that the measured tick below holds no
  // "open" entry.
  M().Tick(0.1f);
  M().Tick(0.1f);
  Take();
  M().Tick(0.1f);
  EXPECT_EQ(Take(), "tick under, refresh plain");
  under->takesInput = false;
  under->hint = 0;
  // The click counts as consumed although under declined it, because the popup blocks; plain is
  // not asked at all.
  EXPECT_TRUE(M().OnClick({0.5f, 0.5f}, false));
  EXPECT_EQ(Take(), "click under");
  // No overlay is animating here: a blocking engine popup leads to the same busy answer.
  EXPECT_EQ(M().OnHint(0), HOMPopupManager::kHintBusy);
  (void)plain;

  EXPECT_TRUE(M().ClosePopup("pause", true));
  EXPECT_EQ(closed, 2);
  gameflow::UIPopupManager::Instance().Update();
  M().Tick(0.1f);
  EXPECT_EQ(M().GetBlockingEnginePopups(), 0);
  // A bare name registers under itself.
  data_.Write("note", Panel("note"));
  if (M().RegisterPopup("note", nullptr, nullptr, nullptr, nullptr)) {
    EXPECT_EQ(M().GetRegistered().back()->name, "note");
  }
}

TEST_F(OverlayManagerTest, EscapeFirstClosesTheEnginesTopPopup) {
  data_.Write("ui/pause.ui", Panel("pause"));
  gameflow::UIPopup* popup = gameflow::UIPopupManager::Instance().RegisterPopup("ui/pause.ui", "");
  ASSERT_NE(popup, nullptr);
  // Set by hand because Escape acts only on a closable popup.
  popup->closable = true;
  gameflow::UIPopupManager::Instance().ShowPopup("pause", true);
  gameflow::UIPopupManager::Instance().Update();
  TestOverlay* o = Add("o");
  // Without this the overlay would be passed over under a popup anyway, and the empty journal
  // below would prove nothing about Escape.
  o->underPopup = true;
  M().Tick(0.1f);
  Take();
  EXPECT_TRUE(M().OnKey({27}));
  EXPECT_EQ(Take(), "") << "the overlay never saw the key";
  gameflow::UIPopupManager::Instance().Update();
  EXPECT_FALSE(popup->IsShown());
}

TEST_F(OverlayManagerTest, DebugDumpListsEveryOverlay) {
  M().AddOverlay(new TestOverlay("A", 4), false, "", "", "");
  M().Tick(0.1f);
  // The capture starts after the tick, so it holds the lines of the dump and nothing from the
  // set-up.
  testing_util::LogCapture log;
  M().DebugDump();
  EXPECT_TRUE(log.Contains("ACTIVE OVERLAYS : 1"));
  EXPECT_TRUE(log.Contains("OVERLAY TYPE : Tutorial"));
}

}  // namespace
