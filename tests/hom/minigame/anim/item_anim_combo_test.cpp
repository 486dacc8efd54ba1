// The combo animation: its parts from a design set or from "+"-joined
// kind names, the last part asked first, the piece filters (lists, tags,
// the skip flag) and a part that finishes itself leaving the others
// renumbered.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/data/item_data.h"
#include "hom/minigame/anim/hom_item_anim_combo.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/minigame_fakes.h"
#include "hom/room_fixture.h"

namespace item_anim_combo_test {

using hom::HOMMinigameItemAnim;

// One list shared by all parts, which is how the order of calls between different parts can be
// compared. It outlives a single test, so SetUp empties it.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// A part that writes down what it is asked and takes every show over.
class Part : public HOMMinigameItemAnim {
 public:
  Part(hom::HOMMinigameBase* minigame, std::string n) : HOMMinigameItemAnim(minigame), name(std::move(n)) {}
  void Init() override {}
  void Stop() override { Calls().push_back(name + " stop"); }
  bool IsBusy() override { return false; }
  // The text in brackets after the kind name arrives as params, so "part_a[finish]" makes a part
  // that ends itself on its first tick and a plain "part_a" never does.
  void Tick(float) override {
    if (params == "finish") finished = 1;
  }
  // Reads the piece's name, so it must not be called with null. The answer decides whether the
  // combo stops here or goes on to the part before it.
  bool ShowItem(hom::HOMItem* item, int32_t) override {
    Calls().push_back(name + " show " + item->Name);
    return answer;
  }
  // The part called "b" is the one that says no, which lets a combo of both show that a single
  // refusal decides for the whole.
  bool KeepsItemPositions() override { return name != "b"; }
  static HOMMinigameItemAnim* A(hom::HOMMinigameBase* m) { return new Part(m, "a"); }
  static HOMMinigameItemAnim* B(hom::HOMMinigameBase* m) { return new Part(m, "b"); }
  std::string name;
  bool answer = true;
};

class ComboAnimTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    Calls().clear();
    // The kinds have to be known to the factory before a combo is made, since the combo creates
    // its parts by these names.
    HOMMinigameItemAnim::Factory().Set("part_a", &Part::A);
    HOMMinigameItemAnim::Factory().Set("part_b", &Part::B);
    // Three sets: "shells" filters by white list, "skips" by skip flag and black list, and "ends"
    // has a part that finishes itself and a kind the factory doesn't know.
    Write("infos/combo_itemanims.lua", R"(ComboItemAnims = {
      { Name = "shells", ItemAnim = "part_a", AllowGroups = true, WhiteList = "shells" },
      { Name = "shells", ItemAnim = "part_b", WhiteList = "driftwood" },
      { Name = "skips", ItemAnim = "part_a", SkipFlag = 1 },
      { Name = "skips", ItemAnim = "part_b", SkipFlag = 0, BlackList = "driftwood" },
      { Name = "ends", ItemAnim = "part_a[finish]" },
      { Name = "ends", ItemAnim = "unknown_kind" },
      { Name = "ends", ItemAnim = "part_b" },
    })");
    shellInfo.name = "cockle";
    // The tag is what links the cockle to the "shells" white list, as its name doesn't match. The
    // driftwood gets no record here and can be matched by name alone.
    shellInfo.groups = {"shells"};
    cockle = AddItem(room, "cockle", 1);
    cockle->Info = &shellInfo;
    driftwood = AddItem(room, "driftwood", 1);
  }
  void TearDown() override {
    // The piece points at a record that belongs to the fixture, so the link is cut before the base
    // class takes the room apart.
    cockle->Info = nullptr;
    // The factory is shared by the whole test program. Setting null takes the two kinds out again,
    // so they don't stay behind for later tests.
    for (const char* name : {"part_a", "part_b"}) HOMMinigameItemAnim::Factory().Set(name, nullptr);
    RoomTest::TearDown();
  }
  std::unique_ptr<hom::HOMMinigameComboItemAnim> Made(const std::string& spec) {
    auto* anim = dynamic_cast<hom::HOMMinigameComboItemAnim*>(HOMMinigameItemAnim::Create(spec, &game));
    EXPECT_NE(anim, nullptr) << spec;
    if (anim) anim->Init();
    return std::unique_ptr<hom::HOMMinigameComboItemAnim>(anim);
  }
  hom::ItemInfo shellInfo;
  room_test::TestRoom room;
  minigame_testing::FakeMinigame game{&room};
  hom::HOMItem* cockle = nullptr;
  hom::HOMItem* driftwood = nullptr;
};

TEST_F(ComboAnimTest, JoinedKindNamesMakeUnfilteredPartsAskedLastFirst) {
  // Spaces around the plus sign don't matter. Two of the three names are known, so two parts
  // remain, numbered 0 and 1 without a gap.
  auto combo = Made("combo[part_a + part_b+nothing_such]");
  ASSERT_EQ(combo->parts.size(), 2u) << "an unknown kind is skipped";
  EXPECT_EQ(combo->parts[0].anim->comboIndex, 0);
  EXPECT_EQ(combo->parts[1].anim->comboIndex, 1);
  EXPECT_TRUE(combo->ShowItem(cockle, 0));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"b show cockle"})) << "the last part first, and it took it";
  Calls().clear();
  // With the last part declining, the question moves on to the one before it, and the combo's
  // answer is then that of the first part.
  static_cast<Part*>(combo->parts[1].anim.get())->answer = false;
  EXPECT_TRUE(combo->ShowItem(driftwood, 0));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"b show driftwood", "a show driftwood"}));
  EXPECT_FALSE(combo->KeepsItemPositions()) << "one part carries pieces away";
  combo->Stop();
  EXPECT_EQ(Calls().back(), "a stop") << "stopped last to first";
  // No parts: the defaults.
  auto empty = Made("combo");
  EXPECT_TRUE(empty->parts.empty());
  EXPECT_FALSE(empty->ShowItem(cockle, 0));
  EXPECT_TRUE(empty->KeepsItemPositions());
}

TEST_F(ComboAnimTest, ASetsFiltersAdmitByNameTagAndSkipFlag) {
  // Part b is asked first in both cases. Its list names only the driftwood, so the cockle passes
  // on to part a, which lets it in through its tag because AllowGroups is set.
  auto shells = Made("combo[shells]");
  ASSERT_EQ(shells->parts.size(), 2u);
  EXPECT_TRUE(shells->ShowItem(cockle, 0));
  EXPECT_TRUE(shells->ShowItem(driftwood, 0));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a show cockle", "b show driftwood"})) << "the tag and the name";
  EXPECT_FALSE(shells->ShowItem(nullptr, 0)) << "a listed part takes no missing piece";

  Calls().clear();
  // SkipFlag 0 admits pieces while the minigame is not being skipped and SkipFlag 1 while it is.
  // Without a skip, b takes the cockle and refuses the driftwood by its black list, and a refuses
  // both.
  auto skips = Made("combo[skips]");
  EXPECT_TRUE(skips->ShowItem(cockle, 0));
  EXPECT_FALSE(skips->ShowItem(driftwood, 0)) << "black-listed, and the other part waits for a skip";
  EXPECT_EQ(Calls(), (std::vector<std::string>{"b show cockle"}));
  Calls().clear();
  // Now the flags turn round: b drops out for every piece, and a, which has no list, takes both.
  game.forced = true;
  EXPECT_TRUE(skips->ShowItem(driftwood, 0));
  EXPECT_TRUE(skips->ShowItem(cockle, 0));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a show driftwood", "a show cockle"})) << "only once skipped";
}

TEST_F(ComboAnimTest, APartThatFinishesIsDroppedAndTheRestRenumbered) {
  auto combo = Made("combo[ends]");
  ASSERT_EQ(combo->parts.size(), 2u);
  EXPECT_EQ(combo->parts[1].anim->comboIndex, 1);
  // Part a sets finished during this tick. The combo then stops and removes it, and part b moves
  // from index 1 to 0, so its comboIndex has to follow.
  combo->Tick(0.016f);
  ASSERT_EQ(combo->parts.size(), 1u);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a stop"})) << "stopped as it goes";
  EXPECT_EQ(static_cast<Part*>(combo->parts[0].anim.get())->name, "b");
  EXPECT_EQ(combo->parts[0].anim->comboIndex, 0);
}

}  // namespace item_anim_combo_test
