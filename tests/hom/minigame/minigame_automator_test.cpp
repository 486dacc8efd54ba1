// The automators: clicks at their pace through the minigame's own click
// handling (retries, waits, the cursor lock, the immediate form), and
// pieces gliding to their places in the squared distance's time.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hom/core/hom_interaction_manager.h"
#include "hom/minigame/hom_minigame_automator.h"
#include "hom/minigame/hom_minigame_item.h"
#include "minigame_base_fixture.h"

namespace minigame_base_test {

namespace {

// A kind that writes down each click with the time it came at and answers
// what the test set for the item (1 when nothing was set).
class ClickedKind : public TestKind {
 public:
  using TestKind::TestKind;
  int32_t OnItemClick(hom::HOMGameItem* wrapper) override {
    const std::string name = NameOf(wrapper ? wrapper->item : nullptr);
    clicks.push_back({name, now});
    auto answer = answers.find(name);
    if (answer == answers.end() || answer->second.empty()) return 1;
    const int32_t value = answer->second.front();
    if (answer->second.size() > 1) answer->second.erase(answer->second.begin());
    return value;
  }
  struct Click {
    std::string item;
    float at;
  };
  std::vector<Click> clicks;
  // Per item, the answers in turn; the last one stays.
  std::map<std::string, std::vector<int32_t>> answers;
  float now = 0.0f;
};

class AutomatorTest : public MinigameTest {
 protected:
  void TearDown() override {
    HOMInteractionManager::Instance().ResetLocks();
    MinigameTest::TearDown();
  }
  std::vector<hom::HOMItem*> Pieces(std::initializer_list<const char*> names) {
    std::vector<hom::HOMItem*> out;
    for (const char* name : names) out.push_back(Item(name));
    return out;
  }
  // Ticks the automator in steps of dt until it is done or the time is up;
  // the time it took.
  static float RunUntilDone(ClickedKind& kind, hom::HOMMinigameAutomator& automator, float limit, float dt = 0.01f) {
    while (!automator.done && kind.now < limit) {
      kind.now += dt;
      automator.Tick(dt);
    }
    return kind.now;
  }
  static std::vector<std::string> Order(const ClickedKind& kind) {
    std::vector<std::string> out;
    for (const ClickedKind::Click& click : kind.clicks) out.push_back(click.item);
    return out;
  }
};

// ================================================================ clicks

TEST_F(AutomatorTest, ThreeClicksAtTheDefaultIntervalTakeThreeQuartersOfASecond) {
  ClickedKind kind(&room);
  std::unique_ptr<hom::HOMMinigameAutomateClicks> clicks(
      hom::HOMMinigameAutomateClicks::Create(&kind, Pieces({"a", "b", "c"}), 0.0f, false));
  EXPECT_FLOAT_EQ(clicks->interval.start, 0.25f);
  clicks->Start();
  RunUntilDone(kind, *clicks, 2.0f);
  ASSERT_EQ(Order(kind), (std::vector<std::string>{"a", "b", "c"}));
  const float expected[] = {0.25f, 0.5f, 0.75f};
  // Each click comes on the first tick after its interval ran out: at most
  // one tick late.
  for (size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(kind.clicks[i].at, expected[i], 0.011f * static_cast<float>(i + 1)) << "click " << i;
  EXPECT_TRUE(clicks->done);
  EXPECT_TRUE(clicks->IsInterruptible()) << "no click is being made between ticks";
}

TEST_F(AutomatorTest, AnIntervalAboveZeroSetsThePace) {
  ClickedKind kind(&room);
  std::unique_ptr<hom::HOMMinigameAutomateClicks> clicks(
      hom::HOMMinigameAutomateClicks::Create(&kind, Pieces({"a", "b"}), 0.1f, false));
  RunUntilDone(kind, *clicks, 2.0f);
  ASSERT_EQ(kind.clicks.size(), 2u);
  EXPECT_NEAR(kind.clicks[1].at, 0.2f, 0.022f);
}

// A blocked click (3) waits an interval and is tried again without counting;
// a click not handled (0) counts and is tried again three times, then the
// next item follows.
TEST_F(AutomatorTest, ABlockedClickWaitsWithoutCountingAndAnUnhandledOneIsSkippedAfterThreeRetries) {
  ClickedKind kind(&room);
  // Four blocked clicks, then never handled: four more tries.
  kind.answers["blocked"] = {3, 3, 3, 3, 0};
  kind.answers["waiting"] = {3, 3, 1};
  std::unique_ptr<hom::HOMMinigameAutomateClicks> clicks(
      hom::HOMMinigameAutomateClicks::Create(&kind, Pieces({"blocked", "waiting", "last"}), 0.0f, false));
  RunUntilDone(kind, *clicks, 10.0f);
  EXPECT_EQ(Order(kind), (std::vector<std::string>{"blocked", "blocked", "blocked", "blocked", "blocked", "blocked",
                                                   "blocked", "blocked", "waiting", "waiting", "waiting", "last"}));
  // Each try comes an interval after the one before.
  for (size_t i = 1; i < kind.clicks.size(); ++i)
    EXPECT_NEAR(kind.clicks[i].at - kind.clicks[i - 1].at, 0.25f, 0.011f) << "try " << i;
  EXPECT_TRUE(clicks->done);
  EXPECT_EQ(clicks->failures, 0);
}

TEST_F(AutomatorTest, CursorLockSixFreezesTheClicksAndTheirCountdown) {
  ClickedKind kind(&room);
  std::unique_ptr<hom::HOMMinigameAutomateClicks> clicks(
      hom::HOMMinigameAutomateClicks::Create(&kind, Pieces({"a"}), 0.0f, false));
  HOMInteractionManager& locks = HOMInteractionManager::Instance();
  clicks->Tick(0.2f);
  locks.PushCursorLock(6);
  for (int i = 0; i < 100; ++i) clicks->Tick(0.1f);
  EXPECT_TRUE(kind.clicks.empty());
  EXPECT_NEAR(clicks->interval.remaining, 0.05f, 1e-5f) << "the countdown stood still";
  locks.PopCursorLock(6);
  clicks->Tick(0.04f);
  EXPECT_TRUE(kind.clicks.empty());
  clicks->Tick(0.02f);
  EXPECT_EQ(Order(kind), std::vector<std::string>{"a"});
}

TEST_F(AutomatorTest, ImmediateClicksEverythingHandledInOneTickAndNoItemsIsDoneAtOnce) {
  ClickedKind kind(&room);
  kind.answers["b"] = {0, 1};
  std::unique_ptr<hom::HOMMinigameAutomateClicks> clicks(
      hom::HOMMinigameAutomateClicks::Create(&kind, Pieces({"a", "b", "c"}), 0.0f, true));
  clicks->Tick(0.01f);
  EXPECT_EQ(Order(kind), (std::vector<std::string>{"a", "b"})) << "the unhandled click ends the tick";
  clicks->Tick(0.01f);
  EXPECT_EQ(Order(kind), (std::vector<std::string>{"a", "b", "b", "c"}));
  EXPECT_TRUE(clicks->done);

  std::unique_ptr<hom::HOMMinigameAutomateClicks> none(hom::HOMMinigameAutomateClicks::Create(&kind, {}, 0.0f, false));
  none->Tick(0.0f);
  EXPECT_TRUE(none->done);
}

// The minigame's queue: the first automator starts at once, holds the
// minigame busy, and the next one starts when it is done.
TEST_F(AutomatorTest, TheMinigamesQueueRunsItsAutomatorsOneAfterAnother) {
  ClickedKind kind(&room);
  auto* first = hom::HOMMinigameAutomateClicks::Create(&kind, Pieces({"a"}), 0.0f, false);
  auto* second = hom::HOMMinigameAutomateClicks::Create(&kind, Pieces({"b"}), 0.0f, false);
  kind.AddAutomator(first);
  kind.AddAutomator(second);
  EXPECT_TRUE(first->running);
  EXPECT_FALSE(second->running);
  EXPECT_TRUE(kind.IsBusy());
  for (int i = 0; i < 100 && !kind.GetAutomators().empty(); ++i) {
    kind.now += 0.05f;
    kind.Tick(0.05f);
  }
  EXPECT_EQ(Order(kind), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(kind.GetAutomators().empty());
  EXPECT_FALSE(kind.IsBusy());
  Take();
}

// ================================================================ pieces

// Half a screen width is a quarter of a second (the squared distance);
// sampled at a quarter and three quarters of it.
TEST_F(AutomatorTest, APieceGlidesHalfAScreenInAQuarterSecond) {
  ClickedKind kind(&room);
  room_test::TestItem* piece = Item("piece", 1, {0.1f, 0.2f});
  room_test::TestItem* still = Item("still", 1, {0.7f, 0.7f});
  hom::HOMMinigameAutomateJigsaw::Move move;
  move.item = piece;
  move.from = {0.1f, 0.2f};
  move.to = {0.6f, 0.2f};
  hom::HOMMinigameAutomateJigsaw::Move far;
  far.from = {0.0f, 0.0f};
  far.to = {2.0f, 0.0f};
  std::unique_ptr<hom::HOMMinigameAutomateJigsaw> glide(hom::HOMMinigameAutomateJigsaw::Create(&kind, {move}));
  EXPECT_FLOAT_EQ(glide->moves[0]->countdown.start, 0.25f);
  std::unique_ptr<hom::HOMMinigameAutomateJigsaw> longest(hom::HOMMinigameAutomateJigsaw::Create(&kind, {far}));
  EXPECT_FLOAT_EQ(longest->moves[0]->countdown.start, 3.0f) << "no move takes longer than 3 s";

  glide->Tick(0.1f);
  EXPECT_NEAR(piece->GetWorldPosition(true).x, 0.1f, 1e-6f) << "nothing moves before it starts";
  glide->Start();
  glide->Tick(0.0625f);
  EXPECT_NEAR(piece->GetWorldPosition(true).x, 0.225f, 1e-4f);
  EXPECT_TRUE(glide->IsItemBusy(piece));
  EXPECT_FALSE(glide->IsItemBusy(still));
  glide->Tick(0.125f);
  EXPECT_NEAR(piece->GetWorldPosition(true).x, 0.475f, 1e-4f);
  EXPECT_FALSE(glide->done);
  glide->Tick(0.07f);
  EXPECT_NEAR(piece->GetWorldPosition(true).x, 0.6f, 1e-6f);
  EXPECT_NEAR(piece->GetWorldPosition(true).y, 0.2f, 1e-6f);
  EXPECT_TRUE(glide->done);
  EXPECT_FALSE(glide->IsItemBusy(piece));
}

TEST_F(AutomatorTest, AMoveOfNoLengthAndNoMovesAtAllAreDoneOnTheFirstTick) {
  ClickedKind kind(&room);
  room_test::TestItem* piece = Item("piece", 1, {0.3f, 0.3f});
  hom::HOMMinigameAutomateJigsaw::Move stay;
  stay.item = piece;
  stay.from = stay.to = {0.4f, 0.4f};
  std::unique_ptr<hom::HOMMinigameAutomateJigsaw> zero(hom::HOMMinigameAutomateJigsaw::Create(&kind, {stay}));
  zero->Start();
  zero->Tick(0.016f);
  EXPECT_TRUE(zero->done);
  EXPECT_NEAR(piece->GetWorldPosition(true).x, 0.4f, 1e-6f);

  std::unique_ptr<hom::HOMMinigameAutomateJigsaw> none(hom::HOMMinigameAutomateJigsaw::Create(&kind, {}));
  none->Start();
  none->Tick(0.016f);
  EXPECT_TRUE(none->done);
  EXPECT_TRUE(none->IsInterruptible());
}

}  // namespace

}  // namespace minigame_base_test
