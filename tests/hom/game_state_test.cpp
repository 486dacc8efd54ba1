// The in-game state over the room cache and the popup manager: its input
// block through entry, ticks and exit, the order of precedence of its input,
// room changes with their delay and fade, hint answers and the save level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input_keyboard.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "data_fixture.h"
#include "dialog/checkpoint.h"
#include "gameflow/transition.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_save_level.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/effect_data.h"
#include "hom/data/room_dressing_data.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/fx/hom_room_transition.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/action/hom_action_complexlogic.h"
#include "hom/play/room/hom_usability_watcher.h"
#include "hom/progress/hom_checkpoint_manager.h"
#include "hom/root/hom_root_rooms.h"
#include "hom/state/hom_game_state.h"
#include "overlay_fakes.h"
#include "room_fixture.h"

namespace {

using overlay_test::TestOverlay;
using room_test::Journal;

// Stands in for the game's state: each room hook writes a line to the journal instead of reaching
// a room, so a test can read both whether and in which order the state called them. The public
// fields are the answers the state gets when it asks its hooks.
class TestState : public HOMGameState {
 public:
  TestState() : HOMGameState(nullptr, "") {}
  // Many tests drop the state without calling Exit, so the destructor gives up the room itself.
  ~TestState() override { UnloadRoom(); }
  // The line is written before the load, so the journal shows the attempt even if it fails. The
  // old room goes first, and room_ is set only once the new one has loaded; a room that fails to
  // load goes back to the cache and the caller gets false. The room is not activated here.
  bool ChangeRoom(const std::string& name) override {
    Journal().push_back("change " + name);
    UnloadRoom();
    hom::HOMRoomCache& cache = hom::HOMRoomCache::Instance();
    hom::HOMRoom* room = cache.AcquireRoom(this, false);
    if (!room->Load(name)) {
      cache.ReleaseRoom(room);
      return false;
    }
    room_ = room;
    return true;
  }
  void TickContent(float, bool) override { Journal().push_back("content"); }
  bool CustomHint(int32_t) override { return custom; }
  void OnRoomTransitionEnded() override { Journal().push_back("room told"); }

  void RoomMouseDown(int32_t, const math::Vec2&) override { Journal().push_back("room down"); }
  // The index goes into the journal because the state passes it on: a plain mouse release arrives
  // as "room up 0".
  void RoomMouseUp(int32_t, const math::Vec2&, int32_t index) override {
    Journal().push_back("room up " + std::to_string(index));
  }
  void RoomUIMouseUp(int32_t, const math::Vec2&) override { Journal().push_back("room ui up"); }
  void RoomMouseClick(int32_t, const math::Vec2&) override { Journal().push_back("room click"); }
  void RoomMouseMove(const math::Vec2&) override { Journal().push_back("room move"); }
  void RoomKey(uint32_t) override { Journal().push_back("room key"); }
  // Hands a request over once: the text is cleared as it is taken, so the next call returns false
  // with an empty name and the same change cannot start twice.
  bool TakeRoomRequest(std::string& name) override {
    name = request;
    request.clear();
    return !name.empty();
  }
  bool IsRoomBusy() override { return roomBusy; }

  bool custom = false;
  bool roomBusy = false;
  std::string request;
};

// Each test starts with a fresh popup manager, save level 1 and two empty rooms, 'hall' and
// 'study', that can be loaded from the test's own files.
class GameStateTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    HOMPopupManager::Destroy();
    overlay_test::Journal().clear();
    Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }, { Name = 'study', File = 'rooms/study.lua' }");
    Write("rooms/hall.lua", "Layers = { }");
    Write("rooms/study.lua", "Layers = { }");
    hom::SetSaveLevel(1);
  }
  // The state goes first, while the popup manager and the room fixture it works with still exist.
  // Cursor locks and the save level live outside the state, so they are put back here even when a
  // failed ASSERT has cut the test short.
  void TearDown() override {
    state_.reset();
    HOMPopupManager::Destroy();
    HOMInteractionManager::Instance().ResetLocks();
    hom::SetSaveLevel(1);
    overlay_test::Journal().clear();
    RoomTest::TearDown();
  }
  // Returns a state that has entered 'hall' but has not ticked yet, so it still ignores input; a
  // test that clicks must tick first. The "change hall" line from entering is dropped. In a loop,
  // reset state_ before calling this again, because the new state is built before the assignment
  // destroys the old one.
  TestState& Entered() {
    state_ = std::make_unique<TestState>();
    state_->SetEntryRoom("hall");
    state_->Enter();
    Journal().clear();
    return *state_;
  }
  // Joins the room journal into one string and empties it, so each call shows just what happened
  // since the one before. An empty string means no hook was called.
  static std::string Take() {
    std::string s;
    for (const auto& line : Journal()) s += (s.empty() ? "" : ", ") + line;
    Journal().clear();
    return s;
  }
  static input::PointerState At(float x, float y) {
    input::PointerState p;
    p.position = {x, y};
    return p;
  }

  std::unique_ptr<TestState> state_;
};

// Follows one state through its whole life by the block's value: 5 before entry, 3 once entered, 0
// after the first free tick, 1 under a modal overlay and 4 after exit.
TEST_F(GameStateTest, TheInputBlockFollowsEntryTicksAndExit) {
  state_ = std::make_unique<TestState>();
  TestState& s = *state_;
  EXPECT_EQ(s.GetInputBlock(), 5);
  s.SetEntryRoom("hall");
  ASSERT_TRUE(s.Enter());
  EXPECT_EQ(HOMGameState::Current(), &s);
  EXPECT_EQ(s.GetInputBlock(), 3);
  EXPECT_EQ(Take(), "change hall");
  s.Tick(0.1f);
  EXPECT_EQ(s.GetInputBlock(), 0);
  EXPECT_EQ(Take(), "content");

  // A modal overlay freezes the room: no content, and a pending room change waits.
  auto* modal = new TestOverlay("modal");
  // The overlay is handed to the manager and not deleted here; the pointer must not be used once
  // the overlay has been asked to close and the state has ticked.
  HOMPopupManager::Instance().AddOverlay(modal, false, "", "", "");
  s.SetEntryRoom("study");
  s.Tick(0.1f);
  EXPECT_EQ(s.GetInputBlock(), 1);
  // An empty journal proves both halves at once: neither "content" nor "change study" was written.
  EXPECT_EQ(Take(), "");
  modal->closeRequested = true;
  s.Tick(0.1f);
  s.Tick(0.1f);
  EXPECT_EQ(Take(), "") << "the room change starts its fade once the overlay is gone";
  ASSERT_NE(s.GetOutTransition(), nullptr);

  // A pending state change lets the room run out its delay, then ends the tick.
  s.SetNextState("nowhere", 0.15f);
  s.Tick(0.1f);
  EXPECT_EQ(s.GetNextState(), "nowhere");
  // Two ticks make 0.2 s, which is past the 0.15 s delay, so what still holds the request back is
  // the room transition that is running.
  s.Tick(0.1f);
  EXPECT_EQ(s.GetNextState(), "nowhere") << "it waits for the room transition to be gone";
  ASSERT_TRUE(s.Exit());
  EXPECT_EQ(s.GetInputBlock(), 4);
  EXPECT_EQ(HOMGameState::Current(), nullptr);
  // Exit drops the request that was still waiting, and the delay goes back to -1.
  EXPECT_EQ(s.GetNextState(), "");
  EXPECT_EQ(s.GetDelay(), -1.0f);
}

// The same 0.15 s delay with no room transition in the way. After the first tick 0.05 s are left
// and the content runs; the second tick uses them up, takes the request and stops before the
// content.
TEST_F(GameStateTest, APendingStateChangeEndsTheTick) {
  TestState& s = Entered();
  s.SetNextState("nowhere", 0.15f);
  s.Tick(0.1f);
  EXPECT_EQ(Take(), "content");
  EXPECT_EQ(s.GetInputBlock(), 0);
  s.Tick(0.1f);
  EXPECT_EQ(Take(), "") << "nothing after the requests ran on that frame";
  EXPECT_EQ(s.GetNextState(), "");
}

TEST_F(GameStateTest, ARoomChangeFadesOutChangesTheRoomAndFadesIn) {
  TestState& s = Entered();
  // A delay of 0.25 s is not over after two ticks (0.2 s) but is after three (0.3 s), which is why
  // the transition is looked for after the second tick and again after the fourth.
  s.SetEntryRoom("study", 0.25f);
  s.Tick(0.1f);
  s.Tick(0.1f);
  EXPECT_EQ(s.GetOutTransition(), nullptr) << "the delay comes first; the room runs meanwhile";
  s.Tick(0.1f);
  s.Tick(0.1f);
  ASSERT_NE(s.GetOutTransition(), nullptr);
  ASSERT_NE(s.GetInTransition(), nullptr);
  EXPECT_EQ(s.GetOutTransition()->kindName, "fade") << "no room-transition table yet: the game flow's fade";
  // Three contents in four ticks: the room runs through the delay and freezes once the fade has
  // begun.
  EXPECT_EQ(Take(), "content, content, content");
  // The out-half runs over the frozen old room.
  int ticks = 0;
  // The limit of 100 ticks turns a transition that never ends into a failed check instead of a
  // test that hangs.
  while (s.GetOutTransition() && ticks < 100) {
    s.Tick(0.1f);
    ++ticks;
  }
  EXPECT_GE(ticks, 8);
  // The out half is already gone, yet the old room is still current; the change itself takes the
  // next tick, which runs no content.
  EXPECT_EQ(s.GetRoom()->GetName(), "hall");
  EXPECT_EQ(Take(), "");
  s.Tick(0.1f);
  EXPECT_EQ(Take(), "change study");
  EXPECT_EQ(s.GetRoom()->GetName(), "study");
  // The in-half plays over the running new room; the room is told at its end.
  ticks = 0;
  while (s.GetInTransition() && ticks < 100) {
    s.Tick(0.1f);
    ++ticks;
  }
  EXPECT_GE(ticks, 8);
  const std::string after = Take();
  // "room told" is nine characters long, so this reads the last entry: nothing else reaches the
  // room after it is told.
  EXPECT_EQ(after.substr(after.size() - 9), "room told");
  EXPECT_NE(after.find("content"), std::string::npos);
  s.Tick(0.1f);
  EXPECT_EQ(s.GetInputBlock(), 0);
}

// The record is looked up by both room names, so hall to study and study to hall can differ. The
// table is loaded before the state enters, and with no delay given the pair exists after a single
// tick.
TEST_F(GameStateTest, ARoomChangeMakesItsPairFromTheTwoRoomsRecordAndFadesWithoutOne) {
  Write("infos/transitions.lua",
        "Transitions = { { RoomFrom = 'hall', RoomTo = 'study', CustomTransitionName = 'blackout', Duration = 0.5 },"
        " { RoomFrom = 'study', RoomTo = 'hall', CustomTransitionName = 'xfade', Duration = 0.5 } }");
  hom::RoomTransitionData::Instance()->Load();
  TestState& s = Entered();
  s.SetEntryRoom("study");
  s.Tick(0.1f);
  auto* out = dynamic_cast<hom::HOMRoomTransitionBlackout*>(s.GetOutTransition());
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->kindName, "blackout");
  // The phase starts at the record's Duration of 0.5.
  EXPECT_FLOAT_EQ(out->phase.start, 0.5f);
  // Each half belongs to one room: the out half to the room being left, the in half to the one
  // being entered.
  EXPECT_EQ(out->roomName, "hall");
  auto* in = dynamic_cast<hom::HOMRoomTransitionBlackout*>(s.GetInTransition());
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->roomName, "study");

  // Deleting the out half hands over while the old room is current; the
  // in half then waits for the new room.
  int ticks = 0;
  while (s.GetOutTransition() && ticks < 100) {
    s.Tick(0.1f);
    ++ticks;
  }
  // Still the object made together with the out half, not a new one made at the handover.
  ASSERT_EQ(s.GetInTransition(), in);
  EXPECT_TRUE(in->IsWaitingForRoom());
  EXPECT_EQ(s.GetRoom()->GetName(), "hall");
  s.Tick(0.1f);
  EXPECT_EQ(s.GetRoom()->GetName(), "study");
  ticks = 0;
  while (s.GetInTransition() && ticks < 100) {
    s.Tick(0.1f);
    ++ticks;
  }
  EXPECT_EQ(s.GetInTransition(), nullptr);

  // The way back names a kind nobody registered: the engine's fade.
  s.SetEntryRoom("hall");
  s.Tick(0.1f);
  ASSERT_NE(s.GetOutTransition(), nullptr);
  // The engine's fade is not a HOMRoomTransition, so the cast gives null; the check before it
  // makes sure that a transition exists at all.
  EXPECT_EQ(dynamic_cast<hom::HOMRoomTransition*>(s.GetOutTransition()), nullptr);
  EXPECT_EQ(s.GetOutTransition()->kindName, "fade");
}

// Enter is called without an entry room, so there is no old room to fade out. The name comes
// through TakeRoomRequest, and the change happens within that same tick.
TEST_F(GameStateTest, WithoutARoomTheChangeHappensOnTheNextFreeTick) {
  state_ = std::make_unique<TestState>();
  state_->Enter();
  state_->request = "study";
  state_->Tick(0.1f);
  EXPECT_EQ(Take(), "change study");
  EXPECT_EQ(state_->GetOutTransition(), nullptr);
}

// One row of the input table: what stands in front of the room, how the button is released, and
// the joined journals expected afterwards.
struct Route {
  const char* what;
  bool mouseLock;
  bool overlay;
  bool overlayTakes;
  int32_t pointer;  // -1: a mouse release
  const char* expected;
};

TEST_F(GameStateTest, InputReachesTheRoomOnlyPastEverythingInFrontOfIt) {
  const std::vector<Route> table = {
      {"a free click", false, false, false, -1, "room down, room up 0"},
      {"a mouse lock stops press and release", true, false, false, -1, ""},
      // Presses are not passed to overlays; releases are offered to them first.
      {"an overlay that takes the click", false, true, true, -1, "room down, click o"},
      {"an overlay that lets it through", false, true, false, -1, "room down, room up 0, click o"},
      {"a pointer release with index 0 never reaches the room", false, false, false, 0, "room down"},
  };
  for (const Route& r : table) {
    SCOPED_TRACE(r.what);
    TestState& s = Entered();
    TestOverlay* o = nullptr;
    if (r.overlay) {
      o = new TestOverlay("o");
      o->takesInput = r.overlayTakes;
      // A modal overlay would freeze the room as a whole; a non-modal one leaves takesInput as the
      // only thing that decides.
      o->modal = false;
      HOMPopupManager::Instance().AddOverlay(o, false, "", "", "");
    }
    // Without a free tick after entry the state would drop the click, and rows that expect silence
    // would pass for the wrong reason.
    s.Tick(0.1f);
    s.Tick(0.1f);
    Take();
    overlay_test::Journal().clear();
    // The lock is pushed after the ticks and affects just the click that follows. It belongs to
    // the interaction manager, not to the state, so it is reset at the end of the row.
    if (r.mouseLock) HOMInteractionManager::Instance().PushCursorLock(1);
    input::ButtonState left;
    s.OnMouseDown(left, At(0.5f, 0.5f));
    if (r.pointer < 0)
      s.OnMouseUp(left, At(0.5f, 0.5f));
    else
      s.OnPointerUp(r.pointer, left, At(0.5f, 0.5f));
    std::string got = Take();
    const std::string seen = overlay_test::Take();
    // The overlay's lines are put after the room's, so the string tells who heard of the click but
    // not in which order room and overlay were asked.
    if (!seen.empty()) got += (got.empty() ? "" : ", ") + seen;
    EXPECT_EQ(got, r.expected);
    HOMInteractionManager::Instance().ResetLocks();
    state_.reset();
    HOMPopupManager::Destroy();
  }
}

// Press, release and key are dropped for good, not kept for later: after the first tick the
// journal holds the new input alone.
TEST_F(GameStateTest, ClicksAreIgnoredUntilTheRoomTickedFreelyOnce) {
  state_ = std::make_unique<TestState>();
  state_->SetEntryRoom("hall");
  state_->Enter();
  Take();
  input::ButtonState left;
  state_->OnMouseDown(left, At(0.5f, 0.5f));
  state_->OnMouseUp(left, At(0.5f, 0.5f));
  state_->OnKeyDown({65});
  EXPECT_EQ(Take(), "");
  state_->Tick(0.1f);
  Take();
  state_->OnMouseDown(left, At(0.5f, 0.5f));
  state_->OnKeyDown({65});
  state_->OnMouseMove({0.0f, 0.0f}, {0.4f, 0.4f});
  EXPECT_EQ(Take(), "room down, room key, room move");
}

// A keyword change queues a checkpoint event that may still change the
// room; the framework's click waits for it, a policy that skips the test
// lets the click through at once.
TEST_F(GameStateTest, AClickWaitsForAQueuedCheckpointEventUnlessThePolicySkipsTheTest) {
  struct ClickPolicy : hom::HOMSysOpt {
    bool skips = false;
    bool SkipsCheckpointOnClick() override { return skips; }
  };
  // No line here installs the policy; the test relies on its construction to make it the current
  // one, so none may be current beforehand.
  ASSERT_EQ(hom::HOMSysOpt::Instance(), nullptr);
  Write("infos/checkpoints.lua", "Checkpoints = { { Name = 'lit', Group = 'one', Events = 'keyword[lamp_lit]' } }");
  // The old table is dropped and the manager restarted after the file is written, so that Init
  // works from the new checkpoint.
  checkpoint::CheckpointData::Destroy();
  hom::HOMCheckpointManager& checkpoints = hom::HOMCheckpointManager::Instance();
  checkpoints.Shutdown();
  checkpoints.Init();
  ASSERT_TRUE(checkpoints.IsInitialised());
  for (const bool skips : {false, true}) {
    SCOPED_TRACE(skips ? "the game's answer" : "the framework's answer");
    ClickPolicy policy;
    policy.skips = skips;
    TestState& s = Entered();
    s.Tick(0.1f);
    Take();
    input::ButtonState left;
    // Posted after the tick, so the event is still in the queue when the click arrives.
    checkpoints.PostEvent("keyword", "lamp_lit", nullptr, nullptr, true);
    ASSERT_EQ(checkpoints.GetPendingCount(), 1u);
    s.OnMouseClick(left, At(0.5f, 0.5f));
    EXPECT_EQ(Take(), skips ? "room click" : "");
    // Updating the checkpoints directly empties the queue without ticking the state.
    checkpoints.Update(0.1f);
    ASSERT_EQ(checkpoints.GetPendingCount(), 0u);
    s.OnMouseClick(left, At(0.5f, 0.5f));
    // One line, not two: the click that was held back is lost and is not replayed beside the new
    // one.
    EXPECT_EQ(Take(), "room click") << "the event was handled: nothing holds the click";
    // The state must go before the policy, which dies at the end of this pass.
    state_.reset();
  }
  checkpoints.Shutdown();
  checkpoint::CheckpointData::Destroy();
}

// The answers are stacked one at a time without taking the earlier ones away, so each new result
// shows what outranks what: a popup's answer beats a busy room, and a busy room beats the game's
// own hint.
TEST_F(GameStateTest, HintAnswersComeFromThePopupsTheRoomAndTheGameInOrder) {
  TestState& s = Entered();
  s.Tick(0.1f);
  EXPECT_EQ(s.RequestHint(0), HOMGameState::kHintNone);
  s.custom = true;
  EXPECT_EQ(s.RequestHint(0), HOMGameState::kHintShown);
  EXPECT_TRUE(s.GiveHint(0));
  s.roomBusy = true;
  EXPECT_EQ(s.RequestHint(0), HOMGameState::kHintBusy);
  auto* o = new TestOverlay("o");
  o->hint = 2;
  HOMPopupManager::Instance().AddOverlay(o, false, "", "", "");
  s.Tick(0.1f);
  EXPECT_EQ(s.RequestHint(0), HOMGameState::kHintElsewhere);
  s.SetSkipPopupHints(true);
  // The custom hint, the busy room and the overlay are all still set, yet with the skip on none of
  // them answers.
  EXPECT_EQ(s.RequestHint(0), HOMGameState::kHintNone) << "straight to the global hints";
  s.SetEntryRoom("study");
  // A pending room change still answers busy, even with the skip on.
  EXPECT_EQ(s.RequestHint(0), HOMGameState::kHintBusy);
}

// Complex logic's "globalhint" is answered by the global hint the current
// in-game state picks, through the framework's calls on the state.
TEST_F(GameStateTest, ComplexLogicAsksTheCurrentStateForItsGlobalHint) {
  // HINT_DIG needs a keyword that is not set, so it is passed over and the state picks
  // HINT_UNLOCK, the second record. That is why "globalhint = 2" holds and asking for HINT_DIG by
  // name does not.
  Write("infos/globalhints.lua", R"(GlobalHints = { { Hint = "HINT_DIG", IncludeKeywords = "never_set" },
                                                  { Hint = "HINT_UNLOCK" } })");
  testing_util::TempDir folder;
  data_test::KeywordStore store(folder.Path());
  hom::FrameworkStateServices states;
  hom::HOMStateServices::Install(&states);
  EXPECT_FALSE(hom::HOMActionComplexLogic::Evaluate("globalhint", nullptr)) << "no state is current";
  Entered();
  EXPECT_TRUE(hom::HOMActionComplexLogic::Evaluate("globalhint = 2", nullptr));
  EXPECT_TRUE(hom::HOMActionComplexLogic::Evaluate("globalhint[HINT_UNLOCK] = HINT_UNLOCK", nullptr));
  EXPECT_FALSE(hom::HOMActionComplexLogic::Evaluate("globalhint[HINT_DIG]", nullptr));
  // The services are a local object, so they must be taken out before the test returns.
  hom::HOMStateServices::Uninstall(&states);
}

TEST_F(GameStateTest, TheSaveLevelKeysNeedCtrlAltAndCheats) {
  TestState& s = Entered();
  // Without the modifiers the key is not taken.
  EXPECT_FALSE(s.HandleSaveLevelKey({'3'}));
  // Still the level that SetUp chose.
  EXPECT_EQ(hom::GetSaveLevel(), 1);
}

struct Level {
  int32_t level;
  const char* text;
};

TEST_F(GameStateTest, SaveLevelsAnnounceThemselves) {
  const std::vector<Level> table = {{0, "Save level set to default"},
                                    {1, "Save level set to per main room load"},
                                    {2, "Save level set to per room load"},
                                    {3, "Save level set to minigame completion mode"},
                                    {4, "Save level set to per inventory mode"},
                                    {5, "Save level set to paranoid mode"}};
  for (const Level& l : table) {
    // A new capture for each row, so the message of an earlier level cannot satisfy the check.
    testing_util::LogCapture log;
    HOMGameState::AnnounceSaveLevel(l.level);
    EXPECT_EQ(hom::GetSaveLevel(), l.level);
    EXPECT_TRUE(log.Contains(l.text)) << l.level;
  }
  HOMGameState::AnnounceSaveLevel(7);
  EXPECT_EQ(hom::GetSaveLevel(), 5) << "out of range is kept at the last level";
}

}  // namespace

namespace {

// The in-game state binds the usability watcher on entry (before its room
// loads), updates it every tick and unbinds it on exit; a state that does
// not watch leaves it unsubscribed.
TEST_F(GameStateTest, TheUsabilityWatcherIsBoundOnEntryUpdatedEachTickAndReleasedOnExit) {
  hom::FrameworkStateServices services;
  // The services are in place before the first Enter and are taken out after the last Exit, so
  // binding and unbinding both run with them installed.
  hom::HOMStateServices::Install(&services);
  hom::ItemUsabilityWatcher& watcher = hom::ItemUsabilityWatcher::Instance();
  TestState& s = Entered();
  EXPECT_EQ(watcher.GetBoundState(), &s);
  EXPECT_TRUE(watcher.IsSubscribed());
  watcher.RaiseDirty(hom::ItemUsabilityWatcher::kKeyword);
  s.Tick(0.1f);
  EXPECT_EQ(watcher.GetDirtyFlags(), 0) << "the tick updated it";
  ASSERT_TRUE(s.Exit());
  EXPECT_EQ(watcher.GetBoundState(), nullptr);
  EXPECT_FALSE(watcher.IsSubscribed());

  // A state that answers false is still bound as the watcher's state, but the watcher does not
  // subscribe. It lives on the stack and is exited by hand before the services are uninstalled.
  struct Cutscene : TestState {
    bool WatchesItemUsability() override { return false; }
  } cutscene;
  cutscene.Enter();
  EXPECT_EQ(watcher.GetBoundState(), &cutscene);
  EXPECT_FALSE(watcher.IsSubscribed());
  cutscene.Exit();
  hom::HOMStateServices::Uninstall(&services);
}

}  // namespace

namespace {

// An effect that adds up the time it is given.
class StateTimedEffect : public hom::HOMEffect {
 public:
  // A held effect gets no time, so the growth of this sum between two frames tells whether it was
  // running.
  void Tick(float dt) override { given += dt; }
  float given = 0.0f;
};

hom::HOMEffect* MakeStateTimedEffect(const hom::EffectInfo*) { return new StateTimedEffect; }

TEST_F(GameStateTest, TheStateHoldsTheEffectsOverThePopupsForAnOpenPopupAndThoseUnderThemForADimmedOne) {
  hom::HOMEffectFactory::GetRegistry().Register("state_timed", &MakeStateTimedEffect);
  hom::EffectInfo record;
  record.name = "timed";
  record.type = "state_timed";
  hom::HOMEffectFactory& manager = hom::HOMEffectFactory::Instance();
  // The two effects differ only in the layer argument: -1 puts one under the popups and 1 puts the
  // other over them. The cast is valid because the type "state_timed" was registered with the
  // maker above.
  auto* under = static_cast<StateTimedEffect*>(
      manager.CreateFromInfo(&record, {0.0f, 0.0f}, {0.1f, 0.1f}, "", true, -1, nullptr, false));
  auto* over = static_cast<StateTimedEffect*>(
      manager.CreateFromInfo(&record, {0.0f, 0.0f}, {0.1f, 0.1f}, "", true, 1, nullptr, false));
  ASSERT_NE(under, nullptr);
  ASSERT_NE(over, nullptr);
  // The shared tail of both panel files; it begins with the quote that closes the name written in
  // front of it.
  const std::string panel =
      "', Pos = { 0.3, 0.3 }, Size = { 0.4, 0.4 }, Children = { { Name = 'close_btn', Pos = { 0.01, 0.01 }, "
      "Size = { 0.1, 0.05 } } } }\n";
  Write("ui/note.ui", "Panel = { Name = 'note" + panel);
  Write("ui/ask.ui", "Panel = { Name = 'ask" + panel);
  HOMPopupManager& popups = HOMPopupManager::Instance();
  // A popup that counts as open but dims nothing, and a dimmed one that
  // does not count as open.
  gameflow::UIPopup* note = popups.RegisterPopup("ui/note.ui", nullptr, nullptr, nullptr, nullptr);
  gameflow::UIPopup* ask = popups.RegisterPopup("ui/ask.ui", nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(note, nullptr);
  ASSERT_NE(ask, nullptr);
  // Together with the untouched 'ask' popup this separates the two conditions: 'note' can only
  // hold effects by counting as open, 'ask' only by its dimmer.
  note->countsAsOpen = true;
  note->noDimmer = true;
  TestState& s = Entered();
  // How far each went over two frames.
  const auto run = [&](float& underStep, float& overStep) {
    s.Tick(0.1f);
    const float u = under->given, o = over->given;
    s.Tick(0.1f);
    underStep = under->given - u;
    overStep = over->given - o;
  };
  float u = 0.0f, o = 0.0f;
  run(u, o);
  EXPECT_GT(u, 0.0f);
  EXPECT_FLOAT_EQ(o, u);

  // A modal overlay (a minigame) holds neither: what plays over it runs.
  auto* modal = new TestOverlay("modal");
  popups.AddOverlay(modal, false, "", "", "");
  run(u, o);
  EXPECT_GT(u, 0.0f) << "a modal overlay";
  EXPECT_GT(o, 0.0f) << "a modal overlay";
  modal->closeRequested = true;
  // Closing takes some ticks, so the overlay is looked up by name and its pointer is left alone
  // from here on.
  for (int i = 0; i < 10 && popups.FindOverlay("modal"); ++i) s.Tick(0.1f);

  ASSERT_NE(popups.OpenPopup("note", true, false), nullptr);
  // The popup manager is updated by hand after each opening and closing, before the next
  // measurement.
  gameflow::UIPopupManager::Instance().Update();
  run(u, o);
  EXPECT_GT(u, 0.0f) << "under the popups: running on under one that counts as open";
  EXPECT_FLOAT_EQ(o, 0.0f) << "over the popups: held while one that counts as open shows";
  // Closed before the other popup opens, so that just one of the two conditions applies at a time.
  popups.ClosePopup("note", true);
  gameflow::UIPopupManager::Instance().Update();

  ASSERT_NE(popups.OpenPopup("ask", true, false), nullptr);
  gameflow::UIPopupManager::Instance().Update();
  run(u, o);
  EXPECT_FLOAT_EQ(u, 0.0f) << "under the popups: held while a dimmed one shows";
  EXPECT_GT(o, 0.0f) << "over the popups: running on over a dimmed one";
  popups.ClosePopup("ask", true);
  gameflow::UIPopupManager::Instance().Update();
  run(u, o);
  EXPECT_GT(u, 0.0f);
  EXPECT_GT(o, 0.0f);
  // The factory outlives the test, so its effects are removed here; both effect pointers are dead
  // afterwards.
  manager.Clear();
}

}  // namespace
