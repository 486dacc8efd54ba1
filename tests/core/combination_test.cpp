/*
 * Pins down the rules of a combination dial: a turn moves the position around the ring, and a
 * digit is accepted by reversing direction while resting on it. Table-driven turns check status,
 * position and index after each step, and separate tests cover initialising, resetting, clamping,
 * naming and the set that holds the dials. A dial needs Init before Reset or Turn can move it.
 * Tests of random starts seed the generator where exact values matter, and otherwise check only
 * range and variety.
 */
#include "core/combination.h"

#include <gtest/gtest.h>

#include <set>

#include "common/log_capture.h"
#include "core/random.h"

namespace {

using Status = num::Combination::Status;

// One turn and what the dial must report after it; index is the place in the sequence, or -1
// without one.
struct Step {
  int32_t steps;
  Status status;
  int32_t position;
  int32_t index;
};

struct DialCase {
  const char* what;
  int32_t positions;
  std::vector<int32_t> sequence;
  int32_t start;
  std::vector<Step> steps;
};

// In the first case the dial goes from 0 up to 3, then 6 down: 3 - 6 = -3, which wraps to 7 on ten
// positions. The reversal on 3 moves the index to 1, and landing on the last digit solves the
// dial. In the second case the reversal on 3 is accepted at once, although the turn ends on 5;
// reversing there, off the digit 7, is wrong and sends the index back to 0.
TEST(CombinationTest, TurnsFollowTheDialRules) {
  const DialCase cases[] = {
      {"turn up onto 3, reverse down onto 7", 10, {3, 7}, 0,
       {{3, Status::kOnDigit, 3, 0}, {-6, Status::kSolved, 7, 1}}},
      {"direction forgotten before the first digit, then a wrong reversal", 10, {3, 7}, 0,
       {{5, Status::kMoved, 5, 0}, {-2, Status::kOnDigit, 3, 0}, {2, Status::kAccepted, 5, 1},
        {-1, Status::kWrong, 4, 0}}},
      {"one digit: up onto it, then down is wrong", 10, {3}, 0,
       {{3, Status::kSolved, 3, 0}, {-1, Status::kWrong, 2, 0}}},
      {"one digit: up onto it, up again all the way round", 10, {3}, 0,
       {{3, Status::kSolved, 3, 0}, {10, Status::kSolved, 3, 0}}},
      {"one digit: down onto it, then up is no reversal", 10, {3}, 5,
       {{-2, Status::kSolved, 3, 0}, {1, Status::kMoved, 4, 0}}},
      {"large turns wrap both ways", 10, {3, 7}, 0,
       {{-27, Status::kOnDigit, 3, 0}, {1000000004, Status::kSolved, 7, 1}}},
      {"three digits", 10, {3, 7, 1}, 0,
       {{3, Status::kOnDigit, 3, 0}, {-6, Status::kAccepted, 7, 1}, {4, Status::kSolved, 1, 2}}},
      {"three digits: overshoot and a wrong reversal", 10, {3, 7, 1}, 0,
       {{3, Status::kOnDigit, 3, 0}, {-6, Status::kAccepted, 7, 1}, {-1, Status::kMoved, 6, 1},
        {2, Status::kWrong, 8, 0}}},
      {"no turn", 10, {3, 7}, 2, {{0, Status::kMoved, 2, 0}}},
      {"no sequence", 10, {}, 0, {{3, Status::kMoved, 0, -1}}},
  };
  for (const DialCase& c : cases) {
    num::Combination dial(c.positions, "dial");
    // The case without a sequence skips Init and Reset, so its turn of 3 leaves the position at 0
    // and the index at -1.
    if (!c.sequence.empty()) {
      dial.Init(c.sequence);
      dial.Reset(c.start);
    }
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      EXPECT_EQ(dial.Turn(s.steps), s.status) << c.what << ", step " << i;
      EXPECT_EQ(dial.GetPosition(), s.position) << c.what << ", step " << i;
      EXPECT_EQ(dial.GetIndex(), s.index) << c.what << ", step " << i;
      // Being solved is not sticky: it must agree with the status of the latest turn.
      EXPECT_EQ(dial.IsSolved(), s.status == Status::kSolved) << c.what << ", step " << i;
    }
  }
}

TEST(CombinationTest, AWrongReversalResetsAtTheNewPosition) {
  num::Combination dial(10, "dial");
  dial.Init({3, 7});
  dial.Reset(0);
  dial.Turn(3);
  dial.Turn(-6);  // solved
  ASSERT_TRUE(dial.IsSolved());
  // A wrong reversal still completes its move, 7 + 1 = 8. Progress and direction are dropped, so
  // the target is the first digit again, but the dial does not go back to its start.
  EXPECT_EQ(dial.Turn(1), Status::kWrong);  // reversal on the last digit
  EXPECT_FALSE(dial.IsSolved());
  EXPECT_EQ(dial.GetDirection(), 0);
  EXPECT_EQ(dial.GetPosition(), 8);
  EXPECT_EQ(dial.GetTarget(), 3);
}

TEST(CombinationTest, InitOnlyOnceAndNeverEmpty) {
  testing_util::LogCapture log;
  num::Combination dial(10, "dial");
  EXPECT_EQ(dial.GetTarget(), -1);
  EXPECT_EQ(dial.GetIndex(), -1);
  // The refused empty sequence leaves the dial uninitialised, which is why the next Init is still
  // accepted.
  dial.Init({});
  EXPECT_TRUE(log.Contains("Empty combination set!!", MSG_WARNING));
  EXPECT_FALSE(dial.HasSequence());

  dial.Init({4, 5});
  // Refused with a warning, and the sequence 4, 5 stays in force.
  dial.Init({1});
  EXPECT_TRUE(log.Contains("Combination already init!!", MSG_WARNING));
  EXPECT_EQ(dial.GetLength(), 2);
  EXPECT_EQ(dial.GetTarget(), 4);
  EXPECT_EQ(dial.GetIndex(), 0);
}

TEST(CombinationTest, ResetTakesAValidStartOrDrawsOne) {
  num::Combination dial(6, "dial");
  dial.Reset(4);
  EXPECT_EQ(dial.GetPosition(), 0);  // no sequence: stays at 0

  dial.Init({1, 2});
  dial.Reset(4);
  EXPECT_EQ(dial.GetPosition(), 4);

  num::CRandom::Seed(1234);
  std::set<int32_t> drawn;
  // Six positions allow starts from 0 to 5, so each value in this list is out of range and makes
  // Reset draw one.
  for (int32_t start : {-1, 6, 100, -100, -1, -1, -1, -1, -1, -1, -1, -1}) {
    dial.Reset(start);
    ASSERT_GE(dial.GetPosition(), 0);
    ASSERT_LT(dial.GetPosition(), 6);
    drawn.insert(dial.GetPosition());
  }
  EXPECT_GT(drawn.size(), 1u);

  // The draw is the C library's: rand() modulo the positions. Seed 1 gives
  // 41, 18467 and 6334, so 5, 5 and 4 of six positions.
  num::CRandom::Seed(1);
  num::Random::Global().Seed(77);
  for (int32_t expected : {5, 5, 4}) {
    dial.Reset(-1);
    EXPECT_EQ(dial.GetPosition(), expected);
  }
  // A twin with the same seed gives the same next value only if the three resets took nothing from
  // the global generator.
  num::Random twin(77);
  EXPECT_EQ(num::Random::Global().Next(), twin.Next()) << "the twister is not drawn from";
}

TEST(CombinationTest, PositionsAndTargets) {
  num::Combination dial(10, "dial");
  dial.Init({2, 9, 5});
  dial.Reset(9);

  dial.SetPositions(1);  // ignored
  EXPECT_EQ(dial.GetPositions(), 10);
  // The position drops from 9 to 5 and the digits 2, 9, 5 become 2, 5, 5. Asking for a digit
  // outside the sequence gives 0.
  dial.SetPositions(6);  // clamps the position and the digits
  EXPECT_EQ(dial.GetPosition(), 5);
  EXPECT_EQ(dial.GetDigit(0), 2);
  EXPECT_EQ(dial.GetDigit(1), 5);
  EXPECT_EQ(dial.GetDigit(2), 5);
  EXPECT_EQ(dial.GetDigit(3), 0);
  EXPECT_EQ(dial.GetDigit(-1), 0);

  // SetPosition clamps to the ends, unlike Turn, which wraps: -3 becomes 0 and 7 becomes 5.
  dial.SetPosition(-3);
  EXPECT_EQ(dial.GetPosition(), 0);
  dial.SetPosition(7);
  EXPECT_EQ(dial.GetPosition(), 5);

  // Next target: the current digit, or the following one when resting on it.
  num::Combination lock(10, "lock");
  lock.Init({2, 9, 5});
  lock.Reset(0);
  EXPECT_EQ(lock.GetNextTarget(), 2);
  lock.SetPosition(2);
  EXPECT_EQ(lock.GetNextTarget(), 9);
  // Back to 0 so that real turns follow: up 2 onto the digit 2, then 3 down, where 2 - 3 = -1
  // wraps to 9.
  lock.SetPosition(0);
  lock.Turn(2);
  ASSERT_EQ(lock.Turn(-3), Status::kAccepted);  // rests on 9
  EXPECT_EQ(lock.GetNextTarget(), 5);
  ASSERT_EQ(lock.Turn(6), Status::kSolved);  // rests on the last digit
  // No digit follows the last one, so the next target remains 5.
  EXPECT_EQ(lock.GetNextTarget(), 5);
  num::Combination none(10, "none");
  EXPECT_EQ(none.GetNextTarget(), 0);
}

TEST(CombinationTest, UnnamedDialsGetGeneratedNames) {
  num::Combination first(10, "");
  num::Combination second(10, "");
  const std::string prefix = "combination_item_";
  ASSERT_EQ(first.GetName().rfind(prefix, 0), 0u);
  ASSERT_EQ(second.GetName().rfind(prefix, 0), 0u);
  // Only the difference is checked, because the counter behind the names is shared and earlier
  // dials may have advanced it.
  EXPECT_EQ(std::stoi(second.GetName().substr(prefix.size())),
            std::stoi(first.GetName().substr(prefix.size())) + 1);
  EXPECT_EQ(num::Combination(10, "named").GetName(), "named");
}

// Fewer than two positions, a negative count or a name already taken gives null and adds nothing,
// so the count ends at 3. Dials keep the order they were added in, and a generated name can be
// looked up like a given one.
TEST(CombinationSetTest, AddFindAndOrder) {
  num::CombinationSet set;
  EXPECT_EQ(set.Add(1, "small"), nullptr);
  EXPECT_EQ(set.Add(-5, "negative"), nullptr);
  num::Combination* a = set.Add(10, "Left");
  num::Combination* b = set.Add(4, "right");
  num::Combination* c = set.Add(3, "");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(set.Add(8, "LEFT"), nullptr);  // the name is taken, ignoring case
  EXPECT_EQ(set.Find("left"), a);
  EXPECT_EQ(set.Find(c->GetName()), c);
  EXPECT_EQ(set.Find("missing"), nullptr);
  ASSERT_EQ(set.GetCount(), 3);
  EXPECT_EQ(set.GetAt(0), a);
  EXPECT_EQ(set.GetAt(2), c);
  EXPECT_EQ(set.GetAt(3), nullptr);
  EXPECT_EQ(set.GetAt(-1), nullptr);
}

TEST(CombinationSetTest, ResetAllAndSetAllSolved) {
  num::CombinationSet set;
  num::Combination* kept = set.Add(10, "kept");
  num::Combination* bare = set.Add(10, "bare");
  kept->Init({3, 7});
  kept->Reset(6);
  kept->Turn(-3);  // on 3
  // A position other than 0 makes the later reset of this dial visible.
  bare->SetPosition(5);

  set.SetAllSolved();
  EXPECT_TRUE(kept->IsSolved());
  // Even a dial without a sequence can be marked solved this way.
  EXPECT_TRUE(bare->IsSolved());

  // With true, a dial that has a sequence keeps its position, here 6 - 3 = 3, and loses only its
  // progress, direction and solved mark. With false it draws a new start.
  set.ResetAll(true);
  EXPECT_EQ(kept->GetPosition(), 3);
  EXPECT_EQ(kept->GetIndex(), 0);
  EXPECT_EQ(kept->GetDirection(), 0);
  EXPECT_FALSE(kept->IsSolved());
  EXPECT_EQ(bare->GetPosition(), 0);  // without a sequence a dial goes to 0
  EXPECT_FALSE(bare->IsSolved());

  std::set<int32_t> drawn;
  for (int i = 0; i < 20; ++i) {
    set.ResetAll(false);
    ASSERT_GE(kept->GetPosition(), 0);
    ASSERT_LT(kept->GetPosition(), 10);
    drawn.insert(kept->GetPosition());
  }
  EXPECT_GT(drawn.size(), 1u);
}

}  // namespace
