// The framework's checkpoint manager: events posted while one is handled
// wait for the next frames in order, keyword events never run in the call
// that posts them, a released room's waiting event runs in the top room,
// the goals follow a reached checkpoint on the next frame, the trailing
// bonus chapters' checkpoints are out of play without the bonus archive
// (a boundary of 0 included), and the debug list's rows around the
// current checkpoint.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data_fixture.h"
#include "dialog/checkpoint.h"
#include "hom/core/hom_room_hooks.h"
#include "hom/data/chapter_data.h"
#include "hom/data/goal_data.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/progress/hom_checkpoint_hooks.h"
#include "hom/progress/hom_checkpoint_manager.h"
#include "hom/progress/hom_goal_manager.h"

namespace framework_checkpoint_test {

using hom::HOMCheckpointManager;

// Stand-in rooms: only compared, never entered.
hom::HOMRoom* FakeRoom(int& slot) { return reinterpret_cast<hom::HOMRoom*>(&slot); }

// Top room the manager sees while these hooks are installed. It stays null until a test sets
// `top`, so a room seen during handling must otherwise come from the posted event.
class TopRoomHooks : public hom::HOMRoomHooks {
 public:
  hom::HOMRoom* top = nullptr;
  hom::HOMRoom* TopRoom() override { return top; }
};

class CountingStates : public hom::HOMStateServices {
 public:
  int picks = 0;
  // A non-null token only: the object is not a HOMGameState, so the pointer must never be
  // dereferenced.
  HOMGameState* CurrentState() override { return reinterpret_cast<HOMGameState*>(this); }
  // Counts the request and picks no hint, so a test can tell how often the manager asked without
  // needing hint data.
  const hom::GlobalHintInfo* PickGlobalHint(HOMGameState*) override {
    ++picks;
    return nullptr;
  }
};

class BonusPolicy : public data_test::Policy {
 public:
  bool bonus = false;
  bool HasBonusContent() override { return bonus; }
};

class FrameworkCheckpointTest : public data_test::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    Manager().Shutdown();
    hom::HOMRoomHooks::Install(&rooms_);
    hom::HOMStateServices::Install(&states_);
    // Checkpoint rows name these chapters as their Group. Only the last one carries IsCE, which
    // makes its checkpoints depend on the bonus policy.
    Write("infos/chapters.lua", "Chapters = { { Name = 'c1' }, { Name = 'c2' }, { Name = 'bonus', IsCE = true } }\n");
  }
  void TearDown() override {
    // The subscription is keyed by `this` and has to go before the fixture does. Tests that never
    // called Watch pass through here as well.
    Manager().ReachedEvent().Unsubscribe(this);
    Manager().Shutdown();
    hom::HOMGoalManager::Destroy();
    hom::HOMStateServices::Uninstall(&states_);
    hom::HOMRoomHooks::Uninstall(&rooms_);
    TableTest::TearDown();
  }
  static HOMCheckpointManager& Manager() { return HOMCheckpointManager::Instance(); }
  // The table, read and built for the profile, and the manager connected.
  void Checkpoints(const std::string& rows) {
    Write("infos/checkpoints.lua", "Checkpoints = {\n" + rows + "}\n");
    // Both the manager's built state and the loaded table are dropped first, so Refresh works from
    // the rows just written and not from an earlier call's.
    Manager().Unbuild();
    checkpoint::CheckpointData::Destroy();
    Manager().Refresh(true);
    Manager().Init();
  }
  // Builds one Lua row ending in a comma and newline, so rows can simply be joined with +. The
  // values go in unescaped and must not contain a single quote.
  static std::string Row(const char* name, const char* group, const char* events) {
    return std::string("{ Name = '") + name + "', Group = '" + group + "', Events = '" + events + "' },\n";
  }
  // Each reached checkpoint with the room its actions would run in.
  void Watch() {
    // The callback captures nothing and gets the fixture back through `self`. It has to read the
    // active room here, because that room is cleared once the event has been handled.
    Manager().ReachedEvent().Subscribe(this, [](checkpoint::CheckpointInfo* c, void* self, intptr_t) {
      auto* test = static_cast<FrameworkCheckpointTest*>(self);
      test->reached_.push_back(c->Name);
      test->rooms_seen_.push_back(Manager().GetActiveRoom());
      // Runs after the name and room are recorded, still inside the handling of the event, which
      // lets a test post further events from there. Empty unless a test sets it.
      if (test->onReached_) test->onReached_(c->Name);
    });
  }

  // Must stay declared before store_, which is built from this folder's path; members are
  // initialised in declaration order.
  testing_util::TempDir folder_;
  data_test::KeywordStore store_{folder_.Path()};
  BonusPolicy policy_;
  TopRoomHooks rooms_;
  CountingStates states_;
  std::vector<std::string> reached_;
  std::vector<hom::HOMRoom*> rooms_seen_;
  std::function<void(const std::string&)> onReached_;
  // Only the addresses matter: each one gives FakeRoom a distinct pointer to compare, and the
  // values are never read.
  int roomA_ = 0, roomB_ = 0, top_ = 0;
};

TEST_F(FrameworkCheckpointTest, EventsPostedWhileOneIsHandledRunOnTheNextFramesOldestFirst) {
  Checkpoints(Row("a", "c1", "room[hall]") + Row("b", "c1", "room[study]") + Row("c", "c1", "room[garden]"));
  Watch();
  onReached_ = [&](const std::string& name) {
    // Without this check the handling of b and c would post the two events again.
    if (name != "a") return;
    Manager().PostEvent("room", "study", nullptr, FakeRoom(roomB_), false);
    Manager().PostEvent("room", "garden", nullptr, FakeRoom(roomB_), false);
  };
  // Nothing else is being handled, so this event runs inside the call: "a" is recorded before any
  // Update.
  Manager().PostEvent("room", "hall", nullptr, FakeRoom(roomA_), false);
  EXPECT_EQ(reached_, (std::vector<std::string>{"a"}));
  EXPECT_EQ(rooms_seen_[0], FakeRoom(roomA_));
  EXPECT_EQ(Manager().GetActiveRoom(), nullptr) << "the context lasts only while the event is handled";
  // One waiting event is handled per Update: study was posted first and gives "b", garden has to
  // wait for the second frame.
  Manager().Update(0.1f);
  EXPECT_EQ(reached_, (std::vector<std::string>{"a", "b"}));
  Manager().Update(0.1f);
  EXPECT_EQ(reached_, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(FrameworkCheckpointTest, AKeywordEventWaitsForTheNextFrameAndAReleasedRoomsEventRunsInTheTopRoom) {
  Checkpoints(Row("lit", "c1", "keyword[lamp_lit]") + Row("b", "c1", "room[study]"));
  Watch();
  hom::HOMCheckpointHooks hooks;
  store_.Set("lamp_lit");
  hooks.PostCheckpointEvent("keyword", "lamp_lit");
  EXPECT_TRUE(reached_.empty()) << "never in the posting call";
  Manager().Update(0.1f);
  EXPECT_EQ(reached_, (std::vector<std::string>{"lit"}));

  rooms_.top = FakeRoom(top_);
  // Posted with true as the last argument, the event is still waiting when its room is released on
  // the next line. Handling it then has to fall back from roomB_ to the top room.
  Manager().PostEvent("room", "study", nullptr, FakeRoom(roomB_), true);
  // Only announces the release to the subscribers; there is no real room to free.
  hom::HOMRoomCache::Instance().released.Fire(FakeRoom(roomB_));
  Manager().Update(0.1f);
  ASSERT_EQ(reached_.size(), 2u);
  EXPECT_EQ(rooms_seen_[1], FakeRoom(top_)) << "the room that went is not used";
}

TEST_F(FrameworkCheckpointTest, TheGoalsAndTheGlobalHintFollowAReachedCheckpointOnTheNextFrame) {
  Write("infos/goals.lua", "Goals = { { GroupName = 's', Name = 'reach_a', CheckpointDone = 'a' } }\n");
  Checkpoints(Row("a", "c1", "room[hall]"));
  hom::HOMGoalManager& goals = *hom::HOMGoalManager::Instance();
  goals.Reset();
  hom::GoalInfo* goal = hom::GoalData::Instance()->FindGoal("reach_a");
  ASSERT_EQ(goal->state, hom::GoalInfo::kStarted);
  Manager().PostEvent("room", "hall", nullptr, FakeRoom(roomA_), false);
  // Checkpoint "a" has been reached by now, but the goal and the hint are left alone until Update.
  EXPECT_EQ(goal->state, hom::GoalInfo::kStarted);
  EXPECT_EQ(states_.picks, 0);
  Manager().Update(0.1f);
  EXPECT_EQ(goal->state, hom::GoalInfo::kDone);
  EXPECT_EQ(states_.picks, 1);
  Manager().Update(0.1f);
  EXPECT_EQ(states_.picks, 1) << "only after a reached checkpoint";
}

// Each case is a list of group:name pairs in table order. The boundary is the index of the last
// checkpoint before the trailing bonus group, or -1 when nothing is cut off, either because the
// bonus content is there or because no bonus chapter is listed.
TEST_F(FrameworkCheckpointTest, TrailingBonusChaptersAreOutOfPlayWithoutTheBonusArchiveEvenFromIndexOne) {
  struct Case {
    const char* rows;
    bool bonus;
    int32_t boundary;
    std::vector<bool> inPlay;
  } cases[] = {
      // The bonus group starts at index 1: a boundary of 0 still counts.
      {"c1:a bonus:x bonus:y", false, 0, {true, false, false}},
      {"c1:a c2:b bonus:x", false, 1, {true, true, false}},
      {"c1:a bonus:x", true, -1, {true, true}},
      {"c1:a c2:b", false, -1, {true, true}},
  };
  for (const Case& c : cases) {
    // Set before Checkpoints builds the list, since the build decides which entries are enabled.
    policy_.bonus = c.bonus;
    std::string rows;
    std::string spec = c.rows;
    for (size_t at = 0; at < spec.size();) {
      // For the last pair find returns npos, which min turns into the length of the text. In "c1:a
      // c2:b" the first pair ends at 4 and the next starts at 5; the second ends at 9, so `at`
      // becomes 10 and the loop stops.
      const size_t end = std::min(spec.find(' ', at), spec.size());
      const std::string pair = spec.substr(at, end - at);
      const size_t colon = pair.find(':');
      // All rows can share one event because this test posts none.
      rows += Row(pair.substr(colon + 1).c_str(), pair.substr(0, colon).c_str(), "room[r]");
      at = end + 1;
    }
    Manager().Shutdown();
    Checkpoints(rows);
    EXPECT_EQ(Manager().GetBonusBoundary(), c.boundary) << c.rows;
    for (size_t i = 0; i < c.inPlay.size(); ++i)
      EXPECT_EQ(Manager().GetEntry(static_cast<int32_t>(i))->enabled, c.inPlay[i]) << c.rows << " #" << i;
  }
}

TEST_F(FrameworkCheckpointTest, TheDebugListShowsTheFirstThreeRowsForTheFirstOfThree) {
  store_.GetStringData().SetString(hom::ChapterData::kStringSet, hom::ChapterData::kStringEntry, "c1");
  Checkpoints(Row("a", "c1", "room[hall]") + Row("b", "c1", "room[study]") + Row("c", "c1", "room[garden]"));
  std::vector<std::string> rows;
  for (const HOMCheckpointManager::DebugRow& row : Manager().GetDebugRows()) rows.push_back(row.text);
  // Parentheses mark the current checkpoint and [x] a reached one. With the first row current
  // there is nothing above it, so the list shows it and the two that follow.
  EXPECT_EQ(rows, (std::vector<std::string>{"[o] (a)", "[o]  b", "[o]  c"}));
  Manager().PostEvent("room", "hall", nullptr, FakeRoom(roomA_), false);
  rows.clear();
  for (const HOMCheckpointManager::DebugRow& row : Manager().GetDebugRows()) rows.push_back(row.text);
  EXPECT_EQ(rows, (std::vector<std::string>{"[x]  a", "[o] (b)", "[o]  c"}))
      << "the current checkpoint is looked up again after one is reached";
}

}  // namespace framework_checkpoint_test
