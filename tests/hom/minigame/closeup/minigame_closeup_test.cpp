// The close-up: no puzzle of its own, left by a click outside unless its
// data says otherwise, closed by Solve, hints going to the parent room.

#include <gtest/gtest.h>

#include <memory>

#include "hom/minigame/closeup/hom_minigame_cu.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using minigame_base_test::MinigameTest;

// Each case is built by row name through the factory with no holder behind it, so the test itself
// calls Start and Stop, and nothing else drives the game between the checks.
class CloseUpTest : public MinigameTest {
 protected:
  std::unique_ptr<hom::HOMMinigameBase> Make(const std::string& name) {
    return std::unique_ptr<hom::HOMMinigameBase>(
        hom::HOMMinigameFactory::Instance().Create("closeup", Record(name), &room, nullptr));
  }
};

TEST_F(CloseUpTest, OnlySolveClosesACloseUpThatClicksMayNotLeave) {
  Minigames(
      "{ Name = 'fixed', Type = 'closeup', Parameters = 'DisableClickClose' },"
      " { Name = 'open', Type = 'CloseUp' }");
  Item("chart");
  auto fixed = Make("fixed");
  ASSERT_NE(fixed, nullptr);
  EXPECT_TRUE(fixed->IsCloseUp());
  EXPECT_TRUE(fixed->HintToParent());
  EXPECT_FALSE(fixed->TracksPlayTime());
  EXPECT_FALSE(fixed->CanForceWin());
  EXPECT_EQ(fixed->GetFamilyCode(), hom::HOMMinigameBase::kFamilyCloseUp);
  fixed->Start();
  EXPECT_FALSE(fixed->CheckFinished());
  // RequestLeave answers and acts in one call. With DisableClickClose it returns false and closing
  // stays unset; for the row without that parameter it returns true and sets closing at once.
  // Solve goes around the refusal, which is why it can still close the fixed one.
  EXPECT_FALSE(fixed->RequestLeave());
  EXPECT_FALSE(fixed->closing);
  fixed->Solve();
  EXPECT_TRUE(fixed->closing);
  EXPECT_FALSE(fixed->over) << "closed, not won";
  fixed->Stop();

  auto open = Make("open");
  ASSERT_NE(open, nullptr) << "kind names ignore case";
  open->Start();
  EXPECT_TRUE(open->RequestLeave());
  EXPECT_TRUE(open->closing);
  open->Stop();
}

}  // namespace
