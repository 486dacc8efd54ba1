// The minigame item animation: its registry and how an animation entry names a
// kind and its parameters, and the base's answers that leave every change
// to the minigame.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hom/core/hom_sys_opt.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "minigame_fakes.h"
#include "hom/room_fixture.h"

namespace item_anim_test {

using hom::HOMMinigameItemAnim;

// A kind that takes nothing over: the base's behaviour throughout.
class PlainAnim : public HOMMinigameItemAnim {
 public:
  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  void Init() override {}
  void Stop() override {}
  bool IsBusy() override { return false; }
  static HOMMinigameItemAnim* Create(hom::HOMMinigameBase* minigame) { return new PlainAnim(minigame); }
  // The 99 in comboIndex, against the base's -1, shows afterwards which of the two creators made
  // an animation.
  static HOMMinigameItemAnim* CreateGame(hom::HOMMinigameBase* minigame) {
    auto* anim = new PlainAnim(minigame);
    anim->comboIndex = 99;
    return anim;
  }
};

// A registered creator may still give null; Create() then hands on the null, just as it does for
// an unknown name.
HOMMinigameItemAnim* Nothing(hom::HOMMinigameBase*) { return nullptr; }

class ItemAnimTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // The registry is reached through a static call and not held by the fixture, so both names set
    // here are taken out again in TearDown().
    HOMMinigameItemAnim::Factory().Set("test_move", &PlainAnim::Create);
    HOMMinigameItemAnim::Factory().Set("test_broken", &Nothing);
  }
  void TearDown() override {
    for (const char* name : {"test_move", "test_broken"}) HOMMinigameItemAnim::Factory().Set(name, nullptr);
    RoomTest::TearDown();
  }
  // The caller owns the result. It points back at the fixture's game and so must go before it, as
  // a local of a test body does.
  std::unique_ptr<HOMMinigameItemAnim> Made(const std::string& spec) {
    return std::unique_ptr<HOMMinigameItemAnim>(HOMMinigameItemAnim::Create(spec, &game));
  }
  minigame_testing::FakeMinigame game;
};

TEST_F(ItemAnimTest, AnEntryNamesAKindInAnyCaseWithItsBracketedParameters) {
  struct Case {
    const char* spec;
    bool made;
    const char* params;
  } cases[] = {{"test_move", true, ""},
               {"Test_Move", true, ""},
               {"test_move[fast, 2]", true, "fast, 2"},
               {"test_move[a[b]c]", true, "a[b]c"},
               {"test_move[open", false, ""},  // no closing bracket: all of it is the name
               {"unknown[x]", false, ""},
               {"test_broken", false, ""},
               {"", false, ""}};
  // Parameters run from the first opening bracket to the closing one at the end, so "a[b]c" keeps
  // its inner pair. An entry that makes nothing has no parameters to compare.
  for (const Case& c : cases) {
    auto anim = Made(c.spec);
    EXPECT_EQ(anim != nullptr, c.made) << c.spec;
    if (anim) {
      EXPECT_EQ(anim->params, c.params) << c.spec;
      EXPECT_EQ(anim->minigame, &game);
    }
  }
}

TEST_F(ItemAnimTest, TheGameReplacesAKindButRegisteringTheFrameworksNeverDoes) {
  ASSERT_TRUE(HOMMinigameItemAnim::Factory().AddOrReplace("test_move", &PlainAnim::CreateGame, true));
  // Runs after the replacement, so the 99 below would be lost if registering the framework's kinds
  // put the game's creator out.
  HOMMinigameItemAnim::RegisterKinds();
  EXPECT_EQ(Made("test_move")->comboIndex, 99);
  // Names match in any case, so this one counts as taken: Register() answers false and the creator
  // in place stays.
  EXPECT_FALSE(HOMMinigameItemAnim::Factory().Register("TEST_MOVE", &PlainAnim::Create));
  EXPECT_EQ(Made("test_move")->comboIndex, 99);
}

TEST_F(ItemAnimTest, TheBaseDeclinesEveryChangeUnlessChangesAreInstant) {
  room_test::TestRoom room;
  hom::HOMItem* a = AddItem(room, "a", 1, {0.1f, 0.1f});
  hom::HOMItem* b = AddItem(room, "b", 1, {0.5f, 0.5f});
  auto anim = Made("test_move");
  EXPECT_EQ(anim->clampToArea, 1);
  EXPECT_EQ(anim->comboIndex, -1);
  EXPECT_FALSE(anim->ShowItem(a, 0));
  EXPECT_FALSE(anim->MoveItem(a, 0.3f, 0.3f, nullptr, nullptr));
  EXPECT_FALSE(anim->SwapItems(a, b, 0, 0, {0.5f, 0.5f}, {0.1f, 0.1f}, 0, 0));
  EXPECT_FALSE(anim->ToggleItem(a, "on.png", true, 0, nullptr));
  EXPECT_TRUE(anim->KeepsItemPositions());
  EXPECT_EQ(anim->GetEvent(nullptr), nullptr);
  EXPECT_EQ(a->Position, (math::Vec2{0.1f, 0.1f}));

  struct Instant : hom::HOMSysOpt {
    bool InstantItemAnimChanges() override { return true; }
  } policy;
  // Made only once the policy exists, since its answer is what sets instantChanges to 1; the
  // animation made before it declined the same swap.
  auto instant = Made("test_move");
  EXPECT_EQ(instant->instantChanges, 1);
  // An instant swap needs no tick: a stands at 0.5 and b at 0.1 as soon as the call returns.
  ASSERT_TRUE(instant->SwapItems(a, b, 0, 0, {0.5f, 0.5f}, {0.1f, 0.1f}, 0, 0));
  EXPECT_EQ(a->GetWorldPosition(true), (math::Vec2{0.5f, 0.5f}));
  EXPECT_EQ(b->GetWorldPosition(true), (math::Vec2{0.1f, 0.1f}));
  // Instant changes still answer false when a piece is missing: the second item, the image's name
  // or the item itself.
  EXPECT_FALSE(instant->SwapItems(a, nullptr, 0, 0, {}, {}, 0, 0));
  EXPECT_FALSE(instant->ToggleItem(a, "", true, 0, nullptr));
  EXPECT_FALSE(instant->ChangeImage(nullptr, "x.png", 0, nullptr));
  // Without the layouts' placement, slots give no destination.
  EXPECT_FALSE(instant->SwapAtSlots(a, b, 0, 0, nullptr, nullptr, {}, {}, 0, 0));
}

}  // namespace item_anim_test
