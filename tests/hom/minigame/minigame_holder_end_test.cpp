// The minigame holder's end: the end actions in their order (deferred with
// "@"), the rewards, won against skipped, the profile save by save level,
// the next game with its animations or a transition row, and the skip along
// the chain of next games.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/log_capture.h"
#include "hom/data/minigame_transition_data.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "minigame_holder_fixture.h"

namespace minigame_holder_test {

namespace {

using testing_util::LogCapture;

class HolderEndTest : public HolderTest {
 protected:
  // Writes the rows as a table file and then drops the loaded table, so that the next lookup reads
  // these rows and not earlier ones.
  void Transitions(const std::string& rows) {
    Write("infos/minigame_transition.lua", "MinigameTransitions = {" + rows + "}");
    hom::DestroyTable<hom::MinigameTransitionData>();
  }
  // The minigame won and its end seen by the next tick.
  static void Win(hom::HOMMinigameHolder& holder) {
    auto* kind = static_cast<HolderKind*>(holder.GetMinigame());
    kind->won = true;
    kind->answers.finished = true;
    holder.Tick(0.1f);
  }
  // The minigame skipped (forced, not by the developer's win command) and
  // its end seen by the next tick.
  static void Skip(hom::HOMMinigameHolder& holder) {
    holder.GetMinigame()->ForceComplete();
    holder.Tick(0.1f);
  }
  // The holder of the topmost minigame, or null when none is registered. After an end that opens
  // nothing, this is still the holder that ended.
  static hom::HOMMinigameHolder* TopHolder() {
    hom::HOMMinigameBase* top = hom::MinigameRegistry::Instance().GetTop();
    return top ? top->GetHolder() : nullptr;
  }
  std::vector<std::string> Delayed(hom::HOMRoom* room) {
    std::vector<std::string> out;
    for (const auto& entry : room->GetDelayedActions()) out.push_back(entry.actions);
    return out;
  }
  int32_t Count(const std::string& item) {
    hom::InventoryEntry* entry = hom::HOMInventory::Instance()->FindEntry(item);
    return entry ? entry->count : 0;
  }
};

TEST_F(HolderEndTest, AWonMinigameRunsItsEndActionsInOrderAndHandsOutItsRewards) {
  // A number in brackets after a reward is its count, and a reward without one counts as 1:
  // 'coin[3];key' gives three coins and one key.
  Minigames(
      "{ Name = 'm', Type = 'holder_kind', Room = 'desk', CompletedKeyword = 'm_done', RewardItem = 'coin[3];key',"
      "  OnWinGame = 'NAMED[won]', OnWinNoHint = 'NAMED[without a hint]', OnComplete = '@NAMED[complete]' },"
      "{ Name = 'hinted', Type = 'holder_kind', Room = 'desk', OnWinGame = 'NAMED[won]',"
      "  OnWinNoHint = 'NAMED[without a hint]', OnComplete = '@' },"
      "{ Name = 'bare', Type = 'holder_kind', Room = 'desk', OnWinNoHint = 'NAMED[without a hint]' }");
  std::vector<std::string> ended;
  // The vector's address serves both as the subscriber's identity and as the handler's target, so
  // it has to be unsubscribed before the vector goes out of scope.
  hom::MinigameRegistry::Instance().Ended.Subscribe(&ended, [](hom::HOMMinigameBase* m, void* owner, intptr_t) {
    static_cast<std::vector<std::string>*>(owner)->push_back("ended " + m->GetName());
  });
  LogCapture log;
  auto holder = Opened("m");
  Win(*holder);
  // The state is saved before the win actions run. The lines end in "study", not "desk": the
  // actions run outside the minigame's own room.
  ExpectInOrder(Take(), {"save state m", "won study", "without a hint study"});
  EXPECT_EQ(ended, std::vector<std::string>{"ended m"});
  EXPECT_EQ(Delayed(parent_), std::vector<std::string>{"NAMED[complete]"}) << "\"@\" defers the list, without it";
  EXPECT_EQ(store_->GetKeywordLevel("m_done"), 1);
  EXPECT_EQ(Count("coin"), 3);
  EXPECT_EQ(Count("key"), 1);
  EXPECT_TRUE(log.Contains("No reward popup to show coin [3]: it goes to the inventory", MSG_COMMENT));
  EXPECT_TRUE(log.Contains("No reward popup to show key [1]: it goes to the inventory", MSG_COMMENT));
  EXPECT_TRUE(holder->IsCloseRequested());
  EXPECT_TRUE(holder->endHandled);
  // Take has emptied the journal, so a "save state m" found now could only come from a second save
  // on closing.
  holder->Deactivate();
  EXPECT_FALSE(Has(Take(), "save state m")) << "the end saved already";

  // A lone "@" is the name of a list like any other, run at once.
  Actions("{ Name = '@', Action = 'NAMED', Var1 = 'a lone at' }");
  auto hinted = Opened("hinted");
  // One used hint is enough to drop OnWinNoHint; OnWinGame runs all the same.
  hinted->GetMinigame()->hintsUsed = 1;
  Win(*hinted);
  const std::vector<std::string> lines = Take();
  EXPECT_TRUE(Has(lines, "won study"));
  EXPECT_FALSE(Has(lines, "without a hint study"));
  EXPECT_TRUE(Has(lines, "a lone at study"));
  // The one entry is the list deferred by the first minigame, still waiting in the parent room.
  EXPECT_EQ(Delayed(parent_).size(), 1u) << "a lone \"@\" is no deferred list";

  auto bare = Opened("bare");
  Win(*bare);
  EXPECT_FALSE(Has(Take(), "without a hint study")) << "only together with OnWinGame";
  hom::MinigameRegistry::Instance().Ended.Unsubscribe(&ended);
}

TEST_F(HolderEndTest, AMinigameCompletedWhileOpenGivesItsRewardsAsItCloses) {
  Minigames(
      "{ Name = 'm', Type = 'holder_kind', Room = 'desk', CompletionKeyword = 'm_done', RewardItem = 'coin[3]; key',"
      "  OnComplete = 'NAMED[complete]' }");
  LogCapture log;
  auto holder = Opened("m");
  // The keyword is set from outside while the minigame is open. No win and no tick follow, so
  // Deactivate itself has to notice the completion and hand out the rewards.
  store_->Set("m_done");
  holder->Deactivate();
  EXPECT_EQ(Count("coin"), 3);
  EXPECT_EQ(Count("key"), 1);
  EXPECT_FALSE(log.Contains("No reward popup")) << "straight into the inventory";
  // The reverse of the order after a win: here the completion actions run first and the state is
  // saved after them.
  ExpectInOrder(Take(), {"complete study", "save state m"});
}

TEST_F(HolderEndTest, ASkippedMinigameRunsItsSkipActionsAndTheDevelopersWinItsWinActions) {
  Minigames("{ Name = 'm', Type = 'holder_kind', Room = 'desk', OnWinGame = 'NAMED[won]', OnSkipGame = 'NAMED[skipped]' }");
  struct Case {
    const char* label;
    bool forced;
    bool cheat;
    const char* ran;
    const char* notRan;
  } cases[] = {
      {"won", false, false, "won study", "skipped study"},
      {"skipped", true, false, "skipped study", "won study"},
      {"the developer's win", true, true, "won study", "skipped study"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto holder = Opened("m");
    hom::HOMMinigameBase* minigame = holder->GetMinigame();
    if (c.forced) {
      // Has to be set before Skip, whose tick chooses between the win and the skip actions. With
      // the flag set, a forced completion counts as a win.
      minigame->forcedByCheat = c.cheat;
      Skip(*holder);
    } else {
      Win(*holder);
    }
    const std::vector<std::string> lines = Take();
    EXPECT_TRUE(Has(lines, c.ran));
    EXPECT_FALSE(Has(lines, c.notRan));
  }
}

TEST_F(HolderEndTest, AWonMinigameSavesTheProfileFromSaveLevelThree) {
  Minigames("{ Name = 'm', Type = 'holder_kind', Room = 'desk' }");
  for (int32_t level : {2, 3}) {
    SCOPED_TRACE(level);
    hom::SetSaveLevel(level);
    auto holder = Opened("m");
    // Read after opening, so only saves made by the win are counted: none at level 2, one at level
    // 3.
    const int before = store_->saves;
    Win(*holder);
    EXPECT_EQ(store_->saves - before, level >= 3 ? 1 : 0);
  }
}

TEST_F(HolderEndTest, TheNextGameOpensWithTheAnimationsItsEntryOrATransitionRowNames) {
  // The brackets after the next game name its opening animation and then the closing animation of
  // the game being left. 'b[z, f]' gives z and f, while a single name as in 'b[z]' serves for
  // both.
  Minigames(
      "{ Name = 'both', Type = 'holder_kind', Room = 'desk', NextGame = 'b[z, f]' },"
      "{ Name = 'one', Type = 'holder_kind', Room = 'desk', NextGame = 'b[z]' },"
      "{ Name = 'row', Type = 'holder_kind', Room = 'desk', NextGame = 'b[z, f]' },"
      "{ Name = 'plain', Type = 'holder_kind', Room = 'desk', NextGame = 'b' },"
      "{ Name = 'b', Type = 'holder_kind', Room = 'bench' }, { Name = 'other', Type = 'holder_kind' }");
  // A matching row replaces the animations in the entry's brackets, even with an empty name: the
  // empty StartAnim turns into "none", not into the z of 'b[z, f]'. Without row or brackets the
  // names stay empty.
  Transitions("{ From = 'row', To = 'b', StartAnim = '', CloseAnim = 'slide' }");
  struct Case {
    const char* name;
    const char* override;
    const char* next;
    const char* open;
    const char* close;
  } cases[] = {
      {"both", "", "b", "z", "f"},        {"one", "", "b", "z", "z"},        {"row", "", "b", "none", "slide"},
      {"plain", "", "b", "", ""},         {"plain", "other", "other", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.override);
    auto holder = Opened(c.name);
    // Set before Win, because the tick there already opens the next game. An empty name leaves the
    // entry's NextGame in force; "other" takes the place of b.
    holder->SetNextGame(c.override);
    Win(*holder);
    hom::HOMMinigameHolder* next = TopHolder();
    ASSERT_NE(next, nullptr);
    // Were nothing opened, the top would still be the holder that just ended, so a null check
    // alone would not do.
    ASSERT_NE(next, holder.get());
    EXPECT_EQ(next->GetData()->name, c.next);
    EXPECT_EQ(next->previousData, Record(c.name));
    EXPECT_EQ(next->openAnim, c.open);
    EXPECT_EQ(holder->closeAnim, c.close);
    EXPECT_EQ(HOMPopupManager::Instance().QueuedCount(), 1u) << "its overlay waits to be shown";
    // Starts each case with an empty queue, which the count of one above depends on.
    HOMPopupManager::Destroy();
  }
}

TEST_F(HolderEndTest, AForcedCloseRowClosesTheMinigameItLeaves) {
  Minigames("{ Name = 'a', Type = 'holder_kind', Room = 'desk' }, { Name = 'b', Type = 'holder_kind', Room = 'bench' }");
  Transitions("{ From = 'a', To = 'b', StartAnim = 'in', CloseAnim = '', ForceClose = true, IsTwoWay = true }");
  auto a = Opened("a");
  auto b = Opened("b");
  // The opening animation goes to the holder being entered and the closing one to the holder being
  // left, with the empty CloseAnim again becoming "none".
  EXPECT_TRUE(hom::HOMMinigameHolder::ApplyTransition(a.get(), b.get()));
  EXPECT_EQ(b->openAnim, "in");
  EXPECT_EQ(a->closeAnim, "none");
  EXPECT_TRUE(a->IsCloseRequested());
  EXPECT_TRUE(a->GetMinigame()->closing);
  // The row is written only from a to b; IsTwoWay makes it match the way back too.
  EXPECT_TRUE(hom::HOMMinigameHolder::ApplyTransition(b.get(), a.get())) << "both ways";
  EXPECT_FALSE(hom::HOMMinigameHolder::ApplyTransition(a.get(), nullptr));
}

TEST_F(HolderEndTest, ASkipAlongTheChainCompletesEveryMinigameOnTheWayOnce) {
  // The walk follows NextGame from b to c to d and takes just the name from 'c[gamestart]'.
  // MultiSkip names the game to stop at, or 'end' to go through to the last one.
  Minigames(
      "{ Name = 'a', Type = 'holder_kind', Room = 'desk', NextGame = 'b', MultiSkip = 'd' },"
      "{ Name = 'a_end', Type = 'holder_kind', Room = 'desk', NextGame = 'b', MultiSkip = 'end' },"
      "{ Name = 'a_far', Type = 'holder_kind', Room = 'desk', NextGame = 'b', MultiSkip = 'x' },"
      "{ Name = 'a_odd', Type = 'holder_kind', Room = 'desk', NextGame = 'b', MultiSkip = 'nowhere' },"
      "{ Name = 'b', Type = 'holder_kind', NextGame = 'c[gamestart]', OnSkipGame = 'NAMED[skipped b]',"
      "  RewardItem = 'coin' },"
      "{ Name = 'c', Type = 'holder_kind', NextGame = 'd', OnSkipGame = 'NAMED[skipped c]',"
      "  CompletionKeyword = 'c_done' },"
      "{ Name = 'd', Type = 'holder_kind', OnSkipGame = 'NAMED[skipped d]' },"
      "{ Name = 'x', Type = 'holder_kind', NextGame = 'y', MultiSkip = 'end' },"
      "{ Name = 'y', Type = 'holder_kind', NextGame = 'x', OnSkipGame = 'NAMED[skipped y]', RewardItem = 'key' }");
  // Set for all cases: c counts as completed already, so the walk passes through it without
  // running its skip actions.
  store_->Set("c_done");
  struct Case {
    const char* name;
    std::vector<std::string> ran;
    std::vector<std::string> notRan;
    const char* opened;  // "" nothing opens
    const char* line;
  } cases[] = {
      {"a", {"skipped b"}, {"skipped c", "skipped d"}, "d", ""},
      {"a_end", {"skipped b", "skipped d"}, {"skipped c"}, "", ""},
      {"a_far", {"skipped b", "skipped d"}, {}, "", "Didn't skip to minigame 'x', it wasn't in the NextGame chain!!"},
      {"a_odd", {}, {"skipped b"}, "b", "Unrecognized MultiSkip: nowhere"},
      {"x", {"skipped y"}, {}, "", "the NextGame chain comes back to x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    auto holder = Opened(c.name);
    // The inventory carries over from case to case, and several cases pass b with its coin, so the
    // checks compare against the counts before the skip.
    const int32_t coins = Count("coin");
    const int32_t keys = Count("key");
    Skip(*holder);
    const std::vector<std::string> lines = Take();
    for (const std::string& name : c.ran)
      EXPECT_EQ(std::count(lines.begin(), lines.end(), name + " study"), 1) << name;
    for (const std::string& name : c.notRan) EXPECT_FALSE(Has(lines, name + " study")) << name;
    hom::HOMMinigameHolder* top = TopHolder();
    if (*c.opened) {
      ASSERT_NE(top, holder.get());
      EXPECT_EQ(top->GetData()->name, c.opened);
    } else {
      EXPECT_EQ(top, holder.get());
    }
    if (*c.line) {
      EXPECT_TRUE(log.Contains(c.line, MSG_BADDATA));
    }
    if (std::string(c.name) == "x") {
      EXPECT_EQ(Count("key"), keys + 1) << "the reward is given once";
    }
    if (std::string(c.name) == "a") {
      // b gives its coin although it was skipped on the way and never opened.
      EXPECT_EQ(Count("coin"), coins + 1);
    }
    HOMPopupManager::Destroy();
  }
}

}  // namespace

}  // namespace minigame_holder_test
