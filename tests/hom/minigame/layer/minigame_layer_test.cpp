// The layer minigames: a click sends an item to the bottom of the pile,
// the items it passes move up one place; the layer groups are solved when
// each group lies in one unbroken run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "common/log_capture.h"
#include "core/random.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/layer/hom_minigame_layer.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using hom::HOMMinigameLayerGroup;
using testing_util::LogCapture;

class LayerTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    num::CRandom::Seed(4);
    input::Mouse::Instance().ResetState();
  }
  // The game works on items of the fixture's room, so it goes before the base class clears up.
  void TearDown() override {
    game.reset();
    input::Mouse::Instance().ResetState();
    MinigameTest::TearDown();
  }
  // Items named by the pairs (name, group), on layers from the count down
  // to 1, listed in that order.
  void Make(const std::vector<std::pair<std::string, std::string>>& items) {
    std::string rows;
    // The first item named gets the highest layer: of five, the first lies on 5 and the last on 1.
    // Layer 0 stays free beneath them.
    auto layer = static_cast<int32_t>(items.size());
    float x = 0.0f;
    for (const auto& [name, group] : items) {
      // An empty group leaves CustomData out of the entry altogether, which is not the same as
      // writing an empty string.
      rows += "{ Name = 'l', Item = '" + name + "'" + (group.empty() ? "" : ", CustomData = '" + group + "'") + " },";
      AddItem(room, name, layer--, {x, 0.2f}, {0.1f, 0.1f});
      x += 0.12f;
    }
    Write("infos/itemlist.lua", "ItemList = { " + rows + " }");
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'lg', Type = 'layergroup', ItemList = 'l' }");
    game.reset(dynamic_cast<HOMMinigameLayerGroup*>(
        hom::HOMMinigameFactory::Instance().Create("layergroup", Record("lg"), &room, nullptr)));
    ASSERT_NE(game, nullptr);
  }
  int32_t Click(const std::string& name) {
    hom::HOMGameItem wrapper(nullptr, room.FindItem(name));
    return game->OnItemClick(&wrapper);
  }
  int32_t LayerOf(const std::string& name) { return room.FindItem(name)->Layer; }

  std::unique_ptr<HOMMinigameLayerGroup> game;
};

TEST_F(LayerTest, AClickSendsTheItemUnderTheOnesBehindIt) {
  // i3 goes from layer 3 to 0. The two below it rise by one, i2 to 3 and i1 to 2, while i5 and i4
  // above it stay.
  Make({{"i5", "a"}, {"i4", "a"}, {"i3", "b"}, {"i2", "b"}, {"i1", "c"}});
  EXPECT_EQ(game->GetFamilyCode(), hom::HOMMinigameBase::kFamilyLayer);
  ASSERT_EQ(game->entries.size(), 5u);
  EXPECT_EQ(game->GetMinLayer(), 0);
  EXPECT_EQ(Click("i3"), 1);
  EXPECT_EQ(LayerOf("i5"), 5);
  EXPECT_EQ(LayerOf("i4"), 4);
  EXPECT_EQ(LayerOf("i2"), 3);
  EXPECT_EQ(LayerOf("i1"), 2);
  EXPECT_EQ(LayerOf("i3"), 0);
  EXPECT_TRUE(game->moved);
  // From the top the groups now read a, a, b, c, b: c splits b, so i3 is wrong, while i5 lies in
  // the unbroken run of a.
  EXPECT_FALSE(game->IsEntryCorrect(*game->FindEntry(room.FindItem("i3"))));
  EXPECT_TRUE(game->IsEntryCorrect(*game->FindEntry(room.FindItem("i5"))));
  EXPECT_EQ(Click("i3"), 0) << "already on the lowest layer: not handled";
  EXPECT_EQ(LayerOf("i3"), 0);
}

TEST_F(LayerTest, GroupsMustEachLieInOneRun) {
  // "a" and "A" count as one group; otherwise this would not show that case is ignored.
  Make({{"a1", "a"}, {"a2", "A"}, {"b1", "b"}, {"b2", "b"}});
  EXPECT_FALSE(game->IsSolved()) << "nothing moved yet";
  // Set by hand in place of a click, as a click would change the order under test. IsSolved clears
  // it again.
  game->moved = true;
  EXPECT_TRUE(game->IsSolved());
  EXPECT_FALSE(game->moved) << "one test per move";
  game.reset();
  // From the top a, b, a, b: neither group lies in one run.
  Make({{"x1", "a"}, {"x2", "b"}, {"x3", "a"}, {"x4", "b"}});
  game->moved = true;
  EXPECT_FALSE(game->IsSolved()) << "group a is split";
}

TEST_F(LayerTest, PlayingToTheWinAndSolvingPutsTheStartBack) {
  Make({{"p1", "a"}, {"p2", "b"}, {"p3", "a"}});
  // b sent to the bottom: a, a, b from the top.
  EXPECT_EQ(Click("p2"), 1);
  EXPECT_TRUE(game->IsSolved());
  game->Solve();
  // The click had left p1 on 3, p3 on 2 and p2 on 0. Solve brings back the starting layers, not
  // the winning order.
  EXPECT_EQ(LayerOf("p1"), 3);
  EXPECT_EQ(LayerOf("p2"), 2);
  EXPECT_EQ(LayerOf("p3"), 1);
}

TEST_F(LayerTest, EntriesWithoutCustomDataAreLeftOut) {
  // The warning comes while the game is made, so the capture has to start before Make.
  LogCapture log;
  Make({{"q1", "a"}, {"q2", ""}, {"q3", "a"}});
  EXPECT_EQ(game->entries.size(), 2u);
  EXPECT_TRUE(log.Contains("Warning! layergroup minigame lg requires item q2 to have CustomData!!!"));
}

TEST_F(LayerTest, TheItemUnderThePointerGlows) {
  Make({{"g1", "a"}, {"g2", "b"}});
  // Position is the top-left corner and the items are 0.1 wide, so the added 0.05 puts the pointer
  // in the middle of g2. The hovered entry changes only with the next tick.
  input::Mouse::Instance().OnMove(room.FindItem("g2")->Position + math::Vec2(0.05f, 0.05f));
  game->Tick(0.01f);
  ASSERT_NE(game->hovered, nullptr);
  EXPECT_EQ(game->hovered->item, room.FindItem("g2"));
  input::Mouse::Instance().OnMove({0.9f, 0.9f});
  game->Tick(0.01f);
  EXPECT_EQ(game->hovered, nullptr);
}

}  // namespace
