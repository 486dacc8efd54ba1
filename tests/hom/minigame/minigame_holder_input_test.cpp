// The minigame holder's input and hints: the ladder a click goes down
// (outside the minigame, on nothing, on items claimed, refused, dropped on,
// on the special items and on the others), keys, hover, and the answers to
// a hint request.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "hom/data/item_state_data.h"
#include "hom/data/prerequisite_data.h"
#include "hom/data/room_dressing_data.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item_answers.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/ui/hom_framework_ui_answers.h"
#include "hom/ui/hom_room_frame.h"
#include "minigame_holder_fixture.h"

namespace minigame_holder_test {

namespace {

using testing_util::LogCapture;

// The in-game state as the holder sees it: its view of the screen and the
// hints it gives for a minigame.
class FakeStates : public hom::HOMStateServices {
 public:
  // Hands out its own address as the current state. The fake's other methods ignore the pointer
  // they get, so it only has to be non-null; code that reads it as a real HOMGameState would read
  // garbage.
  HOMGameState* CurrentState() override { return reinterpret_cast<HOMGameState*>(this); }
  bool IsCurrentScreen(HOMGameState*) override { return current; }
  // The holder puts a click through this view before testing it against the minigame's area. The
  // view position is added and the zoom divides: with view x 0.3, a click at x 0.6 is tested as
  // 0.9, and with zoom 2, a click at 0.9 is tested as 0.45.
  void GetView(HOMGameState*, math::Vec2& position, float& zoomOut) override {
    position = view;
    zoomOut = zoom;
  }
  // The two hint methods log the request before answering, so a test can tell a parent that was
  // asked and had nothing from one that was not asked.
  bool ShowCheckpointHint(HOMGameState*, int32_t) override {
    Journal().push_back("checkpoint hint");
    return checkpointHint;
  }
  bool ShowGlobalHint(HOMGameState*, int32_t, hom::HOMRoom* room) override {
    Journal().push_back("global hint in " + (room ? room->GetName() : std::string("none")));
    return globalHint;
  }
  // These defaults leave a point where it is and give no hint. The tables assign a new FakeStates
  // to states_ before each case, so a case sets only what it needs and nothing carries over.
  bool current = true;
  math::Vec2 view{0.0f, 0.0f};
  float zoom = 1.0f;
  bool checkpointHint = false;
  bool globalHint = false;
};

// An action that runs until it is stopped: the room is busy meanwhile.
class HoldAction : public hom::HOMAction {
 public:
  using hom::HOMAction::HOMAction;
  static hom::HOMAction* Create(hom::HOMItem* t, hom::ActionInfo* r, hom::HOMRoom* m) {
    return new HoldAction(t, r, m);
  }
};

// Making one is all a case has to do to put it in the way of clicks, and destroying it takes it
// out again. The click table therefore resets intercept_ after each case; one left alive would
// claim the item clicks of the cases that follow.
class ClaimingIntercept : public hom::HOMIntercept {
 public:
  bool InterceptItemClick(hom::HOMItem* item, int32_t) override {
    Journal().push_back("intercept " + item->Name);
    return true;
  }
};

// Adds to the holder fixture what the input tests need: item rows whose actions leave a line in
// the journal, two minigames, a stocked inventory and the fake state. The fake is not installed in
// SetUp; a case that depends on view, zoom or parent hints installs it.
class HolderInputTest : public HolderTest {
 protected:
  // Replaces the base rows rather than adding to them. The quill's OnMinigameClick writes
  // "minigame click quill", which shows that the holder ran the item's own action after the kind
  // accepted the click. The shell starts in the state that MoreData defines.
  std::string ItemRows() override {
    return "{ Name = 'quill', IsVisible = true, IsActive = true, OnMinigameClick = 'NAMED[minigame click]' },"
           " { Name = 'shell', IsVisible = true, IsActive = true, State = 'shell_open' },"
           " { Name = 'lever', IsVisible = true, IsActive = true },"
           " { Name = 'door', IsVisible = true, IsActive = true },"
           " { Name = 'lamp', IsVisible = true, IsActive = true },"
           " { Name = 'knob_a', IsVisible = true, IsActive = true },"
           " { Name = 'coin', IsVisible = true, IsActive = true },"
           " { Name = 'key', IsVisible = true, IsActive = true }";
  }
  // The base SetUp calls this before it reads the item records, so the state named in the shell's
  // row already exists by then. Dropping the table makes the next lookup read the file just
  // written instead of rows loaded earlier.
  void MoreData() override {
    Write("infos/itemstates.lua",
          "ItemStates = { { Name = 'shell_open', AllowMinigameClick = true, OnLeftClick = 'NAMED[own click]' } }");
    hom::DestroyTable<hom::ItemStateData>();
  }
  void SetUp() override {
    HolderTest::SetUp();
    // The framework's item answers: prerequisites find the item's name.
    hom::HOMItemHooks::Install(&itemAnswers_);
    // In "c" each special role falls to a different item, so one click tests one role. In "locked"
    // the key is put on the cursor when the minigame opens, so its cases need no pick-up step.
    Minigames(
        "{ Name = 'c', Type = 'holder_kind', Room = 'desk', TriggerItem = 'lever', ExitItem = 'door',"
        "  StatusItem = \"lamp[default['lamp_off']]\", ResetItem = 'knob_a' },"
        "{ Name = 'locked', Type = 'holder_kind', Room = 'desk', LockMouseItem = 'key' }");
    // Both items must be in the inventory before a case runs: holdCoin follows the result of
    // FindEntry("coin") without checking it.
    hom::HOMInventory::Instance()->AddItem("coin", true, 1);
    hom::HOMInventory::Instance()->AddItem("key", true, 1);
  }
  void TearDown() override {
    // The answers, the fake state and the intercept are members of this fixture, so they are
    // withdrawn while it still exists and before the base class takes the rooms and singletons
    // apart.
    hom::HOMItemHooks::Uninstall(&itemAnswers_);
    Write("infos/itemstates.lua", "ItemStates = { }");
    hom::HOMStateServices::Uninstall(&states_);
    intercept_.reset();
    HolderTest::TearDown();
  }
  // The point of the screen at design pixels.
  static math::Vec2 Px(float x, float y) { return {x / room_test::kW, y / room_test::kH}; }

 public:
  // What the cases of the tables set.
  using HolderTest::policy;
  using RoomTest::Write;
  // Public because the table's lambdas receive the fixture as a HolderInputTest&. A test class
  // derives from it, and C++ does not let a derived class reach a protected member through a
  // reference to its base. The using lines above open policy and Write for the same reason.
  FakeStates states_;
  std::unique_ptr<ClaimingIntercept> intercept_;
  hom::HOMItemAnswers itemAnswers_;
};

// ================================================================ clicks

TEST_F(HolderInputTest, AClickGoesDownTheLadder) {
  // One click and what must come of it. The setup runs on the minigame after it is opened and
  // active, and may be null, as may check. The wanted lines may have others between them, but each
  // is compared whole: "invalid quill" does not match "invalid quill wrong".
  struct Case {
    const char* label;
    const char* minigame;
    std::function<void(HolderInputTest&, hom::HOMMinigameHolder&)> setup;
    math::Vec2 point;
    bool secondary;
    bool answer;
    std::vector<std::string> want;      // in this order among the lines
    std::vector<std::string> unwanted;  // none of these
    std::function<void(hom::HOMMinigameHolder&)> check;
  };
  // Nothing is outside a full-screen minigame, so the flag has to go before the area counts. With
  // the far corner at 0.8, the point (0.9, 0.9) is outside and (0.5, 0.5) is inside.
  const auto smaller = [](HolderInputTest&, hom::HOMMinigameHolder& h) {
    h.GetMinigame()->fullScreen = false;
    h.GetMinigame()->areaMax = {0.8f, 0.8f};
  };
  const auto holdCoin = [](HolderInputTest&, hom::HOMMinigameHolder&) {
    hom::HOMDragItem::Instance()->PickUp(hom::HOMInventory::Instance()->FindEntry("coin")->item);
  };
  // Points are fractions of the screen, which is why Px divides design pixels by its width and
  // height. The quill covers 100 to 200 both ways, so (150, 150) is its centre. At (600, 600),
  // used for a click on nothing, only the backdrop desk_bg lies under the point.
  const math::Vec2 outside{0.9f, 0.9f};
  const math::Vec2 quill = Px(150, 150);
  const std::vector<Case> cases = {
      {"outside with a button held in the room",
       "c",
       [&](HolderInputTest& t, hom::HOMMinigameHolder& h) {
         // The button is held in the minigame's own room, not in the parent. The click is
         // consumed, but it neither reaches the minigame nor asks it to leave, so a drag that ends
         // outside does not close it.
         smaller(t, h);
         static_cast<MessageRoom*>(h.GetRoom())->HoldButton(true);
       },
       outside,
       false,
       true,
       {},
       {"leave asked", "hide items"},
       nullptr},
      {"outside with an item held",
       "c",
       [&](HolderInputTest& t, hom::HOMMinigameHolder& h) {
         // A freely held item makes an outside click harmless: it is consumed, the coin stays on
         // the cursor and the minigame stays open. A locked item, in the next case, does not hold
         // the minigame open like this.
         smaller(t, h);
         holdCoin(t, h);
       },
       outside,
       false,
       true,
       {},
       {"leave asked"},
       [](hom::HOMMinigameHolder&) { EXPECT_NE(hom::HOMDragItem::Instance()->GetHeld(), nullptr); }},
      {"outside with an item locked on the cursor: it stays and the minigame is asked to leave",
       "locked",
       smaller,
       outside,
       false,
       true,
       {"leave asked"},
       {"hide items"},
       [](hom::HOMMinigameHolder& h) {
         // The key cannot be put down by the player, so it must not block the way out. The check
         // for a held item is an assertion because the line after it follows the pointer.
         EXPECT_TRUE(h.GetMinigame()->closing);
         ASSERT_NE(hom::HOMDragItem::Instance()->GetHeld(), nullptr);
         EXPECT_EQ(hom::HOMDragItem::Instance()->GetHeld()->name, "key");
       }},
      {"outside: the minigame is asked to leave",
       "c",
       smaller,
       outside,
       false,
       true,
       {"leave asked"},
       {"hide items"},
       [](hom::HOMMinigameHolder& h) {
         EXPECT_TRUE(h.GetMinigame()->closing);
         EXPECT_TRUE(h.statusRefreshPending);
       }},
      {"outside a click-through minigame: the click goes on",
       "c",
       [&](HolderInputTest& t, hom::HOMMinigameHolder& h) {
         smaller(t, h);
         // Click-through changes only the answer. The minigame is still asked to leave, but
         // OnClick returns false, so the caller can pass the same click on to what lies below.
         static_cast<HolderKind*>(h.GetMinigame())->answers.clickThrough = true;
       },
       outside,
       false,
       false,
       {"leave asked"},
       {},
       nullptr},
      {"on nothing",
       "c",
       nullptr,
       Px(600, 600),
       false,
       true,
       {"hide items", "empty click", "show items"},
       {"room click in desk"},
       nullptr},
      {"on an item the intercept claims",
       "c",
       [](HolderInputTest& t, hom::HOMMinigameHolder&) { t.intercept_ = std::make_unique<ClaimingIntercept>(); },
       quill,
       false,
       true,
       {"hide items", "intercept quill", "show items"},
       {"click quill", "room click in desk"},
       nullptr},
      {"on an item whose prerequisites fail",
       "c",
       [](HolderInputTest& t, hom::HOMMinigameHolder&) {
         // The keyword is one the test never records, so the prerequisite fails. With ReturnFail
         // the kind is told of a wrong click ("invalid quill wrong"); the FailAction rows further
         // down give the plain "invalid quill". The table is dropped so that the new row is read.
         t.Write("infos/prerequisites.lua",
                 "Prerequisites = { { Item = 'quill', Keyword = 'never', ReturnFail = true } }");
         hom::DestroyTable<hom::PrerequisiteData>();
       },
       quill,
       false,
       true,
       {"hide items", "invalid quill wrong", "show items"},
       {"click quill"},
       nullptr},
      {"the secondary button",
       "c",
       nullptr,
       quill,
       true,
       true,
       {"release quill"},
       {"click quill", "room click in desk alternate"},
       nullptr},
      {"with an item held",
       "c",
       holdCoin,
       quill,
       false,
       true,
       {"drop on quill", "minigame click quill"},
       {"click quill"},
       nullptr},
      {"with an item held that is refused",
       "c",
       [&](HolderInputTest& t, hom::HOMMinigameHolder& h) {
         holdCoin(t, h);
         // A refused drop goes on to the room as an ordinary room click. The kind does not get it
         // a second time as a click on the quill, unlike with a locked item.
         static_cast<HolderKind*>(h.GetMinigame())->answers.dropAnswer = 0;
       },
       quill,
       false,
       true,
       {"drop on quill", "room click in desk"},
       {"click quill"},
       nullptr},
      {"with a locked item that is refused: as if nothing were held",
       "locked",
       [](HolderInputTest&, hom::HOMMinigameHolder& h) {
         // A locked item is on the cursor for as long as the minigame lasts. If its refusal ended
         // the click, as it does for the coin, nothing else could be clicked, so the click goes on
         // to the kind as a bare one.
         static_cast<HolderKind*>(h.GetMinigame())->answers.dropAnswer = 0;
       },
       quill,
       false,
       true,
       {"drop on quill", "click quill", "minigame click quill"},
       {"room click in desk"},
       nullptr},
      {"on the trigger",
       "c",
       nullptr,
       Px(550, 150),
       false,
       true,
       {"hide items", "show items"},
       {"click lever", "room click in desk"},
       [](hom::HOMMinigameHolder& h) { EXPECT_TRUE(h.triggerClicked); }},
      {"on the exit",
       "c",
       nullptr,
       Px(750, 150),
       false,
       true,
       {},
       {"click door", "room click in desk"},
       [](hom::HOMMinigameHolder& h) { EXPECT_TRUE(h.GetMinigame()->closing); }},
      {"on the reset item",
       "c",
       nullptr,
       Px(125, 425),
       false,
       true,
       {"kind reset"},
       {"click knob_a", "room click in desk"},
       nullptr},
      {"on the status item",
       "c",
       nullptr,
       Px(950, 150),
       false,
       true,
       {},
       {"click lamp", "room click in desk"},
       nullptr},
      {"on another item",
       "c",
       nullptr,
       quill,
       false,
       true,
       {"hide items", "click quill", "minigame click quill", "show items"},
       {"room click in desk"},
       nullptr},
      {"on another item the minigame passes on",
       "c",
       [](HolderInputTest&, hom::HOMMinigameHolder& h) {
         // An answer of 0 means that the kind did not use the click. It then goes to the room, and
         // the quill's OnMinigameClick does not run, since that action belongs to clicks the kind
         // accepts.
         static_cast<HolderKind*>(h.GetMinigame())->answers.clickAnswer = 0;
       },
       quill,
       false,
       true,
       {"click quill", "room click in desk"},
       {"minigame click quill"},
       nullptr},
      {"on an item whose state allows minigame clicks",
       "c",
       [](HolderInputTest&, hom::HOMMinigameHolder& h) { h.Tick(0.0f); },
       Px(350, 150),
       false,
       true,
       {"click shell", "own click shell"},
       {"room click in desk"},
       nullptr},
      // The in-game state's view decides what lies inside the minigame.
      {"a zoom of 0 reads as 1",
       "c",
       [&](HolderInputTest& t, hom::HOMMinigameHolder& h) {
         smaller(t, h);
         // Since the zoom divides the point, 0 cannot be used as it stands. Read as 1, it leaves
         // (0.5, 0.5) where it is, inside the area.
         t.states_.zoom = 0.0f;
         hom::HOMStateServices::Install(&t.states_);
       },
       {0.5f, 0.5f},
       false,
       true,
       {"hide items"},
       {"leave asked"},
       nullptr},
      {"a zoom of 2 halves the point",
       "c",
       [&](HolderInputTest& t, hom::HOMMinigameHolder& h) {
         smaller(t, h);
         // Untouched, the point (0.9, 0.9) is outside the 0.8 corner. Halved it is (0.45, 0.45),
         // so the click counts as inside and nobody is asked to leave.
         t.states_.zoom = 2.0f;
         hom::HOMStateServices::Install(&t.states_);
       },
       outside,
       false,
       true,
       {"hide items"},
       {"leave asked"},
       nullptr},
      {"a view moved right moves the point",
       "c",
       [&](HolderInputTest& t, hom::HOMMinigameHolder& h) {
         smaller(t, h);
         // The reverse of the zoom case: (0.6, 0.5) is inside by itself, but the view moves it to
         // (0.9, 0.5), past the edge at 0.8.
         t.states_.view = {0.3f, 0.0f};
         hom::HOMStateServices::Install(&t.states_);
       },
       {0.6f, 0.5f},
       false,
       true,
       {"leave asked"},
       {"hide items"},
       nullptr},
      // A held item aims with its tip: the grab offset moves the point.
      {"the held item's grab offset moves the point inside",
       "c",
       [&](HolderInputTest& t, hom::HOMMinigameHolder& h) {
         smaller(t, h);
         holdCoin(t, h);
         // The point 0.85 lies just past the edge at 0.8, so the grab offset has to move it by at
         // least 0.05 on both axes to bring it inside. The policy flag, the anchor mode and the
         // distance are all set for this; the next case leaves out only the flag.
         t.policy.dragOffset = true;
         hom::HOMDragItem::Instance()->anchorMode = 2;
         hom::HOMDragItem::Instance()->grabDistance = 0.15f;
         hom::HOMStateServices::Install(&t.states_);
       },
       {0.85f, 0.85f},
       false,
       true,
       {"hide items"},
       {},
       nullptr},
      {"without the policy's drag offset the same point is outside",
       "c",
       [&](HolderInputTest& t, hom::HOMMinigameHolder& h) {
         smaller(t, h);
         holdCoin(t, h);
         hom::HOMDragItem::Instance()->anchorMode = 2;
         hom::HOMDragItem::Instance()->grabDistance = 0.15f;
         // Without the offset the point stays at 0.85 and is outside. As the coin is held, the
         // click is simply swallowed, so the missing "hide items" is what shows that the minigame
         // was not reached.
         hom::HOMStateServices::Install(&t.states_);
       },
       {0.85f, 0.85f},
       false,
       true,
       {},
       {"hide items"},
       nullptr},
      // The failure tooltip and action of a prerequisite are for items the
      // minigame asks for; a listed item that is not wanted fails quietly.
      {"an unwanted item whose prerequisites fail says nothing",
       "c",
       [](HolderInputTest& t, hom::HOMMinigameHolder& h) {
         t.Write("infos/prerequisites.lua",
                 "Prerequisites = { { Item = 'quill', Keyword = 'never', FailAction = 'NAMED[refused]' } }");
         hom::DestroyTable<hom::PrerequisiteData>();
         // The kind still hears of the invalid click, so only the explanation to the player is
         // held back. The wanted flag decides this; the prerequisite row is the same as in the
         // next case.
         static_cast<HolderKind*>(h.GetMinigame())->answers.wanted = false;
       },
       quill,
       false,
       true,
       {"invalid quill"},
       {"refused quill", "click quill"},
       nullptr},
      {"a wanted item whose prerequisites fail says why",
       "c",
       [](HolderInputTest& t, hom::HOMMinigameHolder&) {
         // The kind wants items by default, so nothing else is set. The fail action runs first and
         // the kind is told afterwards, and the order of the wanted lines holds the holder to
         // that.
         t.Write("infos/prerequisites.lua",
                 "Prerequisites = { { Item = 'quill', Keyword = 'never', FailAction = 'NAMED[refused]' } }");
         hom::DestroyTable<hom::PrerequisiteData>();
       },
       quill,
       false,
       true,
       {"refused quill", "invalid quill"},
       {"click quill"},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The drag item is a singleton, and a "locked" case leaves the key on it. The lock is cleared
    // first so that Release deals with an ordinary held item; otherwise the key could still be on
    // the cursor in the next case.
    hom::HOMDragItem::Instance()->locked = false;
    hom::HOMDragItem::Instance()->Release(true, false);
    hom::HOMDragItem::Instance()->anchorMode = 0;
    hom::HOMDragItem::Instance()->grabDistance = 0.0f;
    policy.dragOffset = false;
    states_ = FakeStates();
    // The kind copies its answers from next when it is made, so this has to be set before Opened.
    // The reset item's case depends on it.
    HolderKind::next.resetEnabled = true;
    auto holder = Opened(c.minigame);
    if (c.setup) c.setup(*this, *holder);
    // Drops the lines the setup wrote, such as those of a Tick, so that only the click's own lines
    // are compared.
    Take();
    EXPECT_EQ(holder->OnClick(c.point, c.secondary), c.answer);
    const std::vector<std::string> lines = Take();
    ExpectInOrder(lines, c.want);
    for (const std::string& unwanted : c.unwanted) EXPECT_FALSE(Has(lines, unwanted)) << unwanted;
    // A failed assertion inside check returns from that lambda alone, so the clean-up below still
    // runs and the next case starts with no fake, no intercept and no prerequisites.
    if (c.check) c.check(*holder);
    hom::HOMStateServices::Uninstall(&states_);
    intercept_.reset();
    Write("infos/prerequisites.lua", "Prerequisites = { }");
    hom::DestroyTable<hom::PrerequisiteData>();
  }
}

// The exit of the minigame room's frame leaves as the record's exit item
// does, rather than reaching the kind as one more item.
TEST_F(HolderInputTest, TheExitOfTheRoomsFrameLeavesTheMinigame) {
  // The quill is an ordinary item in "c", so without the frame this click would reach the kind.
  // Naming it as the frame's exit is the only thing that changes its role.
  Write("infos/room_frame.lua", "RoomFrame = { { Name = 'edge', ExitName = 'quill' } }");
  hom::DestroyTable<hom::RoomFrameData>();
  hom::HOMFrameworkUIAnswers answers;
  hom::HOMFrameworkUIServices::Install(&answers);
  {
    // The inner block destroys the holder before the framework answers are uninstalled below, so
    // the services are in place for as long as the room is in use.
    auto holder = Opened("c");
    hom::HOMRoom* desk = holder->GetRoom();
    ASSERT_TRUE(desk->CreateRoomFrame("edge"));
    ASSERT_NE(desk->GetFrame(), nullptr);
    ASSERT_EQ(desk->GetFrame()->GetExitItem(), desk->FindItem("quill"));
    Take();
    EXPECT_TRUE(holder->OnClick(Px(150, 150), false));
    const std::vector<std::string> lines = Take();
    EXPECT_FALSE(Has(lines, "click quill")) << "the kind does not see the frame's exit";
    EXPECT_TRUE(holder->GetMinigame()->closing);
    // An empty name takes the frame off again. The room belongs to the cache, and a frame left on
    // it would point at rows that are about to be emptied.
    desk->CreateRoomFrame("");
  }
  hom::HOMFrameworkUIServices::Uninstall(&answers);
  Write("infos/room_frame.lua", "RoomFrame = { }");
  hom::DestroyTable<hom::RoomFrameData>();
}

TEST_F(HolderInputTest, APointerClickReachesTheKindWithItsPointer) {
  auto holder = Opened("c");
  EXPECT_TRUE(holder->OnAltClick(3, Px(150, 150), false));
  EXPECT_TRUE(Has(Take(), "pointer click 3 quill"));
}

TEST_F(HolderInputTest, InputIsConsumedWithoutEffectWhileTheMinigameRoomIsBusy) {
  hom::HOMActionFactory::Instance().Register("HOLD", &HoldAction::Create, true);
  auto holder = Opened("c");
  holder->GetRoom()->RunActions("HOLD", "", false);
  // Guards the test itself: if the held action did not make the room busy, the checks below would
  // be testing an ordinary click.
  ASSERT_TRUE(holder->GetRoom()->IsBusy(true));
  // Busy input is answered with true, not refused, so the caller does not offer it to the room
  // underneath. The journal then shows that the kind heard none of it.
  EXPECT_TRUE(holder->OnClick(Px(150, 150), false));
  EXPECT_TRUE(holder->OnHover(0, Px(150, 150)));
  EXPECT_TRUE(holder->OnKey(input::KeyState{32, true, true, 0.0f}));
  EXPECT_EQ(holder->Hint(0), hom::HOMMinigameHolder::kHintHandled);
  const std::vector<std::string> lines = Take();
  EXPECT_FALSE(Has(lines, "click quill"));
  EXPECT_FALSE(Has(lines, "hover quill"));
  EXPECT_FALSE(Has(lines, "key 32"));
  EXPECT_FALSE(Has(lines, "give hint"));
}

TEST_F(HolderInputTest, HoverAndKeysReachTheKind) {
  auto holder = Opened("c");
  EXPECT_TRUE(holder->OnHover(0, Px(150, 150)));
  // The second hover is over no item. It is consumed as well, but adds no line, so the comparison
  // below finds exactly one hover.
  EXPECT_TRUE(holder->OnHover(0, Px(600, 600)));
  EXPECT_EQ(Lines("hover"), std::vector<std::string>{"hover quill"});
  // Cheats are off: the win key is an ordinary key.
  EXPECT_TRUE(holder->OnKey(input::KeyState{32, true, true, 0.0f}));
  EXPECT_TRUE(Has(Take(), "key 32"));
  EXPECT_FALSE(holder->GetMinigame()->forced);
  policy.cheats = true;
  // With cheats on, the same key forces the win and is kept from the kind. With cheats off it had
  // no such effect, so the policy alone makes the difference.
  EXPECT_TRUE(holder->OnKey(input::KeyState{32, true, true, 0.0f}));
  EXPECT_TRUE(holder->GetMinigame()->forced) << "the developer's win key";
  EXPECT_FALSE(Has(Take(), "key 32"));
}

// The developer's keys of the minigame's room, Page Up among them, come
// after the minigame: only a key it does not use reaches the room, and only
// while the minigame takes input.
TEST_F(HolderInputTest, AKeyTheMinigameDoesNotUseIsItsRoomsKey) {
  constexpr uint32_t kPageUp = 33;
  // Taken is the kind's answer to the key, editing switches the cheats policy, and index is how
  // far the room's selected background moves. The room can hear the key and still do nothing: with
  // editing off it is logged but the index stays.
  struct Case {
    const char* what;
    bool taken;
    bool interactive;
    bool editing;
    bool roomHears;
    int32_t index;
  };
  const Case cases[] = {
      {"declined, editing allowed", false, true, true, true, 1},
      {"declined, editing off", false, true, false, true, 0},
      {"used by the minigame", true, true, true, false, 0},
      {"declined while the minigame takes no input", false, false, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HolderKind::next.keyTaken = c.taken;
    HolderKind::next.interactive = c.interactive;
    policy.cheats = c.editing;
    auto holder = Opened("c");
    hom::HOMRoom* desk = holder->GetRoom();
    ASSERT_NE(desk, nullptr);
    // Only the change is compared, so the test does not depend on where the selection starts in a
    // room that the cache may hand out again.
    const int32_t before = desk->GetSelectedBackgroundIndex();
    Take();
    EXPECT_TRUE(holder->OnKey(input::KeyState{kPageUp, true, true, 0.0f}));
    const std::vector<std::string> lines = Take();
    // Holds in every case, even when the minigame takes no input: the kind is always offered the
    // key first, and being interactive decides only whether a declined key goes on to the room.
    EXPECT_TRUE(Has(lines, "key 33"));
    EXPECT_EQ(Has(lines, "room key 33 in desk"), c.roomHears);
    EXPECT_EQ(desk->GetSelectedBackgroundIndex() - before, c.index) << "the room's own Page Up";
    holder.reset();
    Take();
  }
  HolderKind::next = KindAnswers{};
  policy.cheats = false;
}

// ================================================================ hints

TEST_F(HolderInputTest, HintAnswers) {
  Minigames(
      "{ Name = 'plain', Type = 'holder_kind', Room = 'desk' },"
      "{ Name = 'on_hint', Type = 'holder_kind', Room = 'desk', OnHint = 'NAMED[hinted]' },"
      "{ Name = 'passive', Type = 'holder_kind', Room = 'desk', OnHint = 'NAMED[hinted]', Parameters = "
      "'PassiveHint[1]' },"
      "{ Name = 'deferred', Type = 'holder_kind', Room = 'desk', OnHint = 'NAMED[hinted]', Parameters = "
      "'DeferredHint[1]' },"
      "{ Name = 'video', Type = 'holder_kind', Room = 'desk', HintVideo = 'clip' }");
  // This is a reference to shared hooks, not a copy, so the assignments below replace them for the
  // whole program. The saved copy is put back at the end of the test.
  hom::HOMMinigameBase::HintVideoPlayer& video = hom::HOMMinigameBase::HintVideo();
  const hom::HOMMinigameBase::HintVideoPlayer saved = video;
  video.play = [](hom::HOMMinigameBase*, const std::string& name, const std::string&) -> hom::HOMVideoOverlay* {
    Journal().push_back("video " + name);
    // The address of a static serves as a non-null overlay that stands for a video that started.
    // Nothing may look inside it, which is why stop and name are replaced too.
    static int token;
    return reinterpret_cast<hom::HOMVideoOverlay*>(&token);
  };
  video.stop = [](hom::HOMVideoOverlay*) {};
  video.name = [](const hom::HOMVideoOverlay*) { return std::string(); };
  // In these cases 1 is a hint given, 2 a checkpoint hint, 3 a request dealt with and 0 one left
  // to the room below. Only hints from the minigame or its room count as used: the parent's global
  // hint answers 1 but uses none, and a passive OnHint runs yet answers 3.
  struct Case {
    const char* label;
    const char* minigame;
    std::function<void(HolderInputTest&, hom::HOMMinigameHolder&)> setup;
    int32_t answer;
    int32_t hintsUsed;
    std::vector<std::string> want;
    std::vector<std::string> unwanted;
  };
  const auto kindAnswers = [](std::function<void(KindAnswers&)> set) {
    return
        [set](HolderInputTest&, hom::HOMMinigameHolder& h) { set(static_cast<HolderKind*>(h.GetMinigame())->answers); };
  };
  const auto roomFinds = [](HolderInputTest&, hom::HOMMinigameHolder& h) {
    static_cast<MessageRoom*>(h.GetRoom())->findsHint = true;
  };
  const std::vector<Case> cases = {
      {"a hint video", "video", nullptr, 1, 1, {"video clip"}, {"give hint"}},
      {"OnHint", "on_hint", nullptr, 1, 1, {"hinted desk"}, {"give hint"}},
      {"a passive OnHint", "passive", nullptr, 3, 0, {"hinted desk"}, {}},
      {"a deferred OnHint after the room's own hint",
       "deferred",
       roomFinds,
       1,
       1,
       {"room hint search in desk"},
       {"hinted desk"}},
      {"a deferred OnHint when the room finds none",
       "deferred",
       nullptr,
       1,
       1,
       {"give hint", "room hint search in desk", "hinted desk"},
       {}},
      {"the kind's hint",
       "plain",
       kindAnswers([](KindAnswers& a) { a.hintAnswer = 1; }),
       1,
       1,
       {"give hint"},
       {"room hint search in desk"}},
      {"the kind's hint handed back as its target: the holder marks it",
       "plain",
       kindAnswers([](KindAnswers& a) {
         // The kind's 2 is not passed on: once the kind hands back an item, the holder marks it in
         // the room, answers 1 and counts one hint. As lines are compared whole, "give hint
         // target" does not trip the unwanted "give hint".
         a.hintAnswer = 2;
         a.hintTarget = "shell";
       }),
       1,
       1,
       {"give hint target", "room marks shell"},
       {"give hint", "room hint search in desk"}},
      {"the kind's hint handled without a hint",
       "plain",
       kindAnswers([](KindAnswers& a) { a.hintAnswer = 3; }),
       3,
       0,
       {"give hint"},
       {"room hint search in desk"}},
      {"the room's hint", "plain", roomFinds, 1, 1, {"give hint", "room hint search in desk"}, {}},
      {"the checkpoint hint of the parent",
       "plain",
       [&](HolderInputTest& t, hom::HOMMinigameHolder& h) {
         // Asked first, the parent's checkpoint hint settles the request, so the global hint is
         // not tried and no hint of the minigame is used.
         kindAnswers([](KindAnswers& a) { a.toParentFirst = true; })(t, h);
         t.states_.checkpointHint = true;
         hom::HOMStateServices::Install(&t.states_);
       },
       2,
       0,
       {"checkpoint hint"},
       {"global hint in desk"}},
      {"the global hint of the parent",
       "plain",
       [&](HolderInputTest& t, hom::HOMMinigameHolder& h) {
         kindAnswers([](KindAnswers& a) { a.toParent = true; })(t, h);
         t.states_.globalHint = true;
         hom::HOMStateServices::Install(&t.states_);
       },
       1,
       0,
       {"global hint in desk"},
       {}},
      {"the parent gives none",
       "plain",
       [&](HolderInputTest& t, hom::HOMMinigameHolder& h) {
         kindAnswers([](KindAnswers& a) { a.toParent = true; })(t, h);
         // The fake is installed with both hints off. The parent is asked and has nothing, and the
         // answer is 3 rather than 0, so the request ends here.
         hom::HOMStateServices::Install(&t.states_);
       },
       3,
       0,
       {"global hint in desk"},
       {}},
      {"nothing, click-through: the room below may",
       "plain",
       kindAnswers([](KindAnswers& a) { a.clickThrough = true; }),
       0,
       0,
       {"room hint search in desk"},
       {}},
      {"nothing", "plain", nullptr, 3, 0, {"room hint search in desk"}, {}},
      {"not active",
       "plain",
       [](HolderInputTest&, hom::HOMMinigameHolder& h) { h.active = false; },
       3,
       0,
       {},
       {"give hint"}},
      {"over",
       "plain",
       [](HolderInputTest&, hom::HOMMinigameHolder& h) { h.GetMinigame()->over = true; },
       3,
       0,
       {},
       {"give hint"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    states_ = FakeStates();
    // Each case opens its own holder, so hintsUsed is the count of this one request and not a
    // running total.
    auto holder = Opened(c.minigame);
    if (c.setup) c.setup(*this, *holder);
    Take();
    EXPECT_EQ(holder->Hint(0), c.answer);
    EXPECT_EQ(holder->GetMinigame()->hintsUsed, c.hintsUsed);
    const std::vector<std::string> lines = Take();
    ExpectInOrder(lines, c.want);
    for (const std::string& unwanted : c.unwanted) EXPECT_FALSE(Has(lines, unwanted)) << unwanted;
    hom::HOMStateServices::Uninstall(&states_);
  }
  video = saved;
}

TEST_F(HolderInputTest, ARoomHintSparklesUnlessTheKindHasHintsWaiting) {
  auto holder = Opened("c");
  EXPECT_TRUE(holder->RoomHint());
  EXPECT_TRUE(Has(Take(), "sparkle in desk"));
}

}  // namespace

}  // namespace minigame_holder_test
