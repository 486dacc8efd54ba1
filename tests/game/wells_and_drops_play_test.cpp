// The hall's rug, flags and rope and the garden's flower boxes and potting
// bench, played with window events to their wins. The rug: blocks swapped
// by two clicks into lines over its tiles until none is left. The flags:
// clicked under the pile colour by colour. The rope: paths drawn through
// touching knots of one colour, both rounds. The flower boxes: a hint
// marks a flower whose box still wants a change, then the packets'
// colours are dropped on each box's flowers. The bench: a wrong pair swept off
// as it lands, then pot and soil, the seed and water, step by step. The garden's old
// well: its mossy stones swapped into lines, then two rounds of pebbles
// drawn into paths until no sand is left.

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "game/app/pz2_data.h"
#include "game/played_wells.h"
#include "game/wells/pz2_match3_well.h"
#include "game/wells/pz2_match_wells.h"
#include "game/wells/pz2_matchpath_well.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/minigame/drop/hom_minigame_drop_combi.h"
#include "hom/minigame/drop/hom_minigame_drop_group.h"
#include "hom/minigame/layer/hom_minigame_layer.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_effect.h"
#include "hom/play/room/hom_room.h"

namespace {

using pz2::PZ2MinigameMatch3;
using pz2::PZ2MinigameMatchPath;
using pz2::PZ2MinigameRopePath;

class WellsAndDropsPlay : public played_game::PlayedWells {
 protected:
  template <class Kind>
  Kind* Open(const char* trigger, const char* name) {
    hom::HOMItem* item = Room()->FindItem(trigger);
    EXPECT_NE(item, nullptr) << trigger;
    if (!item) return nullptr;
    Click(CentreOf(item), played_game::kBriefClick);
    for (int i = 0; i < 900; ++i) {
      hom::HOMMinigameOverlay* overlay = Shown();
      if (overlay && overlay->opened && !overlay->IsAnimating() && Live<Kind>(name)) return Live<Kind>(name);
      Frame();
    }
    hom::HOMItem* hit = Room() ? Room()->HitTestItems(CentreOf(item)) : nullptr;
    ADD_FAILURE() << name << " did not open; the click met " << (hit ? hit->Name : std::string("nothing")) << "\n"
                  << Log();
    return nullptr;
  }
  void UntilClosed(const char* keyword) {
    for (int i = 0; i < 1800 && !Holds(keyword); ++i) Frame();
    EXPECT_TRUE(Holds(keyword)) << keyword << "\n" << Log();
    for (int i = 0; i < 900 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << "the minigame closes once won";
  }
  // A point of the item where it is the topmost item of its room.
  math::Vec2 OpenSpotOf(hom::HOMItem* item) {
    for (float v = 0.1f; v < 1.0f; v += 0.1f)
      for (float u = 0.1f; u < 1.0f; u += 0.1f) {
        const math::Vec2 at = item->Position + math::Vec2(item->Size.x * u, item->Size.y * v);
        if (item->Room && item->Room->HitTestItems(at) == item) return at;
      }
    return CentreOf(item);
  }
};

TEST_F(WellsAndDropsPlay, TheRugIsMatchedUntilNoTileIsLeft) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    // The deal and the refills come from the generator the game seeds with
    // the time; a known seed keeps the number of swaps within the bound.
    num::CRandom::Seed(20261219);
    auto* game = Open<PZ2MinigameMatch3>("hall_rug", "rug_match");
    ASSERT_NE(game, nullptr);
    hom::HOMMatch3Well* board = game->GetMatchWell();
    ASSERT_NE(board, nullptr);
    // 48-pixel cells cover the 1366 x 768 screen.
    ASSERT_EQ(board->columns, 29) << Log();
    ASSERT_EQ(board->rows, 17);
    EXPECT_EQ(TileAt(*board, 3, 3), 2) << "the well file's tiles";
    EXPECT_NE(board->GetBlock(7, 7), nullptr) << "and its blocks";
    for (int i = 0; i < 300 && !Settled(*board); ++i) Frame();
    Keep("rug_dealt");
    SwapUntilDone(*board, "rug_match", 300, false);
    Keep("rug_matched");
    UntilClosed("rug_matched");
    // The refills are drawn from the generator the game seeds with the
    // time: a run may take many swaps.
  });
}

TEST_F(WellsAndDropsPlay, TheGardensOldWellIsClearedOfItsMossyStones) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("garden"));
    // What wanders over the garden could take the click meant for the well.
    for (const char* name : {"butterflies", "butterflies_wander", "bird", "cat"})
      if (hom::HOMItem* item = Room()->FindItem(name)) item->SetVisible(false);
    num::CRandom::Seed(20261220);
    num::Random::Global().Seed(20261220);
    auto* game = Open<PZ2MinigameMatch3>("garden_old_well", "well_match");
    ASSERT_NE(game, nullptr);
    auto* board = dynamic_cast<pz2::PZ2Match3Well*>(game->GetMatchWell());
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->GetInfo(), nullptr) << Log();
    EXPECT_EQ(board->GetInfo()->name, "well_stones");
    EXPECT_TRUE(board->bombsEnabled) << "UseBomb[1]";
    EXPECT_EQ(TileAt(*board, 2, 6), 2) << "the well file's moss";

    EXPECT_NE(board->GetBlock(7, 7), nullptr);
    for (int i = 0; i < 300 && !Settled(*board); ++i) Frame();
    // The first swap is dragged from one stone onto the other.
    SwapUntilDone(*board, "well_match", 200, true);
    for (int i = 0; i < 1800 && !Holds("well_stones_done"); ++i) Frame();
    EXPECT_TRUE(Holds("well_stones_done")) << Log();
    EXPECT_FALSE(Holds("well_cleared")) << "the pebbles are still under the moss";
    // The stones' board hands over to the pebbles.
    auto* pebbles = UntilOpen<PZ2MinigameMatchPath>("well_pebbles", "well_cleared");
    ASSERT_NE(pebbles, nullptr) << Log();
    ASSERT_NE(pebbles->GetBoard(), nullptr);
    ASSERT_NE(pebbles->GetBoard()->GetInfo(), nullptr) << Log();
    EXPECT_EQ(pebbles->GetBoard()->GetInfo()->name, "pebbles_001");
    EXPECT_FALSE(Holds("well_cleared"));
  });
}

TEST_F(WellsAndDropsPlay, TheGardensOldWellIsClearedOfItsPebblesInTwoRounds) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("garden"));
    for (const char* name : {"butterflies", "butterflies_wander", "bird", "cat"})
      if (hom::HOMItem* item = Room()->FindItem(name)) item->SetVisible(false);
    num::CRandom::Seed(20261221);
    num::Random::Global().Seed(20261221);
    // The stones were matched before: the well opens on its pebbles.
    ASSERT_NE(HOMGameRMS::Instance(), nullptr);
    HOMGameRMS::Instance()->SetKeywordsWithFlags("well_stones_done", 0, nullptr);
    ASSERT_NE((Open<PZ2MinigameMatchPath>("garden_old_well", "well_pebbles")), nullptr) << Log();
    // The hint shows a path of pebbles and spends its charge.
    ASSERT_NO_FATAL_FAILURE(ClickHint());
    EXPECT_FALSE(Hint().IsCharged()) << "the pebbles' hint\n" << Log();
    std::set<std::string> records;
    std::set<int32_t> rounds;
    const int paths = ClearPebbles("well_pebbles", "well_cleared", records, rounds);
    EXPECT_EQ(records, (std::set<std::string>{"pebbles_001", "pebbles_002"})) << "after " << paths << " paths\n"
                                                                              << Log();
    EXPECT_EQ(rounds, (std::set<int32_t>{1, 2}));
    UntilClosed("well_cleared");
  });
}

TEST_F(WellsAndDropsPlay, TheFlagsAreClickedUnderThePileColourByColour) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    auto* game = Open<hom::HOMMinigameLayerGroup>("hall_flags", "flag_pile");
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->entries.size(), 6u);
    Keep("flags_scrambled");
    for (const char* colour : {"red", "blue", "yellow"})
      for (const char* n : {"1", "2"}) {
        auto* live = Live<hom::HOMMinigameLayerGroup>("flag_pile");
        if (!live || live->over) break;
        hom::HOMItem* flag = live->room->FindItem(std::string("flag_") + colour + "_" + n);
        ASSERT_NE(flag, nullptr);
        if (flag->Layer == live->GetMinLayer()) continue;
        Click(OpenSpotOf(flag), played_game::kBriefClick);
        Frames(10);
      }
    Keep("flags_sorted");
    UntilClosed("flags_sorted");
  });
}

TEST_F(WellsAndDropsPlay, TheRopeIsUntiedInTwoRounds) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    auto* game = Open<PZ2MinigameRopePath>("hall_rope", "rope_knots");
    ASSERT_NE(game, nullptr);
    int drawn = 0;
    const std::set<int32_t> rounds = UntieRope("rope_knots", "rope_untied", &drawn, "rope_path");
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(rounds, (std::set<int32_t>{1, 2})) << "both rounds played\n" << Log();
    UntilClosed("rope_untied");
  });
}

TEST_F(WellsAndDropsPlay, TheFlowerBoxesShowTheirColours) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    Frames(30);
    auto* game = Open<hom::HOMMinigameColorDropperGroup>("garden_flowerboxes", "flower_boxes");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->groups.Count(), 3);
    // The hint click asks the boxes for the flower to change, shown as the
    // room marks any hinted item; the packets are left unmarked.
    const auto marked = [&](const char* effect) {
      std::vector<hom::HOMItem*> found;
      for (hom::HOMItem* item : game->room->GetItems().items)
        if (auto* mark = dynamic_cast<hom::HOMItemEffect*>(item); mark && mark->Name == effect && mark->WatchedItem)
          found.push_back(mark->WatchedItem);
      return found;
    };
    ASSERT_TRUE(marked("vfx_hint_indirect").empty());
    num::CRandom::Seed(20261230);
    ASSERT_NO_FATAL_FAILURE(ClickHint());
    const std::vector<hom::HOMItem*> lit = marked("vfx_hint_indirect");
    ASSERT_EQ(lit.size(), 1u) << Log();
    hom::HOMMinigameDropBase::DROP_ITEMSET* flower = game->FindSet(lit.front());
    ASSERT_NE(flower, nullptr) << lit.front()->Name;
    EXPECT_FALSE(flower->isSource) << "a flower, not a packet: " << lit.front()->Name;
    ASSERT_NE(game->GetGroupOf(flower), nullptr) << lit.front()->Name;
    EXPECT_FALSE(game->GetGroupOf(flower)->complete) << "its box still wants a change";
    EXPECT_TRUE(marked("vfx_hint").empty()) << "no packet is marked";
    EXPECT_EQ(game->hintsUsed, 1);
    const std::vector<std::pair<const char*, const char*>> drops = {
        {"box_a_1", "red"},  {"box_a_2", "red"},    {"box_a_3", "white"},  {"box_b_1", "blue"}, {"box_b_2", "blue"},
        {"box_b_3", "blue"}, {"box_c_1", "yellow"}, {"box_c_2", "yellow"}, {"box_c_3", "red"}};
    for (const auto& [flower, colour] : drops) {
      auto* live = Live<hom::HOMMinigameColorDropperGroup>("flower_boxes");
      if (!live || live->over) break;
      Click(CentreOf(live->room->FindItem(std::string("packet_") + colour)), played_game::kBriefClick);
      Click(CentreOf(live->room->FindItem(flower)), played_game::kBriefClick);
    }
    Keep("flowers_coloured");
    UntilClosed("flowers_coloured");
  });
}

// Each thing put on the bench is looked at as it lands: a pair that can
// grow into nothing is swept off at once; pot and soil become the potted
// pot, the seed sows it and water on the sown pot grows the seedling.
TEST_F(WellsAndDropsPlay, TheBenchSweepsAWrongSetAndGrowsTheSeedling) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    Frames(30);
    auto* game = Open<hom::HOMMinigameDropCombi>("potting_bench", "potting_bench");
    ASSERT_NE(game, nullptr);
    hom::HOMRoom* room = game->room;
    const auto put = [&](const char* thing) {
      Click(CentreOf(room->FindItem(std::string("shelf_") + thing)), played_game::kBriefClick);
      Click(CentreOf(room->FindItem("bench_top")), played_game::kBriefClick);
      for (int i = 0; i < 300 && !game->pending.empty(); ++i) Frame();
    };
    const auto shown = [&](const char* item) { return room->FindItem(item)->Visible; };
    put("pot");
    EXPECT_TRUE(shown("bench_pot")) << "the pot alone waits for what goes with it\n" << Log();
    put("seed");
    EXPECT_FALSE(shown("bench_pot")) << "pot and seed grow into nothing: swept off\n" << Log();
    EXPECT_FALSE(shown("bench_seed"));
    EXPECT_FALSE(game->over);
    Keep("bench_swept");
    put("pot");
    put("soil");
    EXPECT_TRUE(shown("bench_potted")) << "pot and soil make the potted pot\n" << Log();
    EXPECT_FALSE(shown("bench_pot") || shown("bench_soil")) << "in their place";
    put("seed");
    EXPECT_TRUE(shown("bench_seeded")) << "the seed sows it\n" << Log();
    EXPECT_FALSE(shown("bench_potted") || shown("bench_seed"));
    EXPECT_FALSE(game->over);
    Keep("bench_sown");
    put("water");
    EXPECT_TRUE(shown("seedling")) << Log();
    UntilClosed("seedling_grown");
  });
}

}  // namespace
