// The game's trigger swap: levers cycling any number of places named by id,
// groups of places any of which a group's piece may stand in, the doubled
// or unknown ids reported, the scramble pulling levers regardless of moving
// pieces, and the hint making one corrective exchange outside the
// "NoHintAtGroup" group.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "core/random.h"
#include "gfx/dd_man.h"
#include "game/minigames/pz2_minigame_kinds.h"
#include "game/minigames/pz2_minigame_triggerswap.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_minigame_save_data.h"
#include "ui/fonts/font_manager.h"

namespace {

using testing_util::LogCapture;

// Answers the listed items as busy.
class ItemBusyAnim : public hom::HOMMinigameItemAnim {
 public:
  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  static inline std::set<hom::HOMItem*> busy;
  void Init() override {}
  void Stop() override {}
  bool IsBusy() override { return false; }
  bool IsItemBusy(hom::HOMItem* item, int32_t) override { return busy.count(item) != 0; }
  static hom::HOMMinigameItemAnim* Create(hom::HOMMinigameBase* minigame) { return new ItemBusyAnim(minigame); }
};

// Counts the levers pulled, to see the scramble's and how it pulls them.
class CountingTriggerSwap : public PZ2MinigameTriggerSwap {
 public:
  using PZ2MinigameTriggerSwap::PZ2MinigameTriggerSwap;
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new CountingTriggerSwap(room); }
  bool FireTrigger(const TRIGGER& trigger) override {
    ++fired;
    if (scrambling) ++scrambled;
    return PZ2MinigameTriggerSwap::FireTrigger(trigger);
  }
  int fired = 0;
  int scrambled = 0;
};

class GameTriggerSwapTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    num::CRandom::Seed(11);
    pz2::RegisterMinigameKinds();
    hom::HOMMinigameFactory::Instance().Add("test_counting_triggerswap", &CountingTriggerSwap::Create, true);
    hom::HOMMinigameItemAnim::Factory().Set("test_item_busy", &ItemBusyAnim::Create);
    ItemBusyAnim::busy.clear();
    for (int i = 1; i <= 5; ++i) Item("p" + std::to_string(i), 10 + i, {0.1f * static_cast<float>(i - 1), 0.1f}, {0.1f, 0.1f});
    for (const char* name : {"t1", "t2", "t3"}) Item(name, 5, {0.5f, 0.6f}, {0.05f, 0.05f});
  }
  void TearDown() override {
    hom::HOMMinigameItemAnim::Factory().Set("test_item_busy", nullptr);
    ItemBusyAnim::busy.clear();
    hom::HOMMinigameSaveData::Instance().Reset();
    MinigameTest::TearDown();
  }
  // Five places a .. e, b and c forming the group "inner"; the levers'
  // Params as given.
  void Data(const std::string& levers, const std::string& fields = std::string()) {
    std::string entries;
    const char* ids = "abcde";
    for (int i = 1; i <= 5; ++i) {
      std::string params = std::string("id[") + ids[i - 1] + "]";
      if (i == 2 || i == 3) params += ", group[inner]";
      entries += "{ Name = 'pieces', Item = 'p" + std::to_string(i) + "', Params = '" + params + "' },";
    }
    Write("infos/itemlist.lua", "ItemList = { " + entries + levers + " }");
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'm', Type = 'test_counting_triggerswap', ItemList = 'pieces'" + fields + " }");
  }
  std::unique_ptr<CountingTriggerSwap> Make() {
    hom::HOMMinigameBase* made =
        hom::HOMMinigameFactory::Instance().Create("test_counting_triggerswap", Record("m"), &room, nullptr);
    return std::unique_ptr<CountingTriggerSwap>(dynamic_cast<CountingTriggerSwap*>(made));
  }
  int32_t Click(hom::HOMMinigameBase& game, const std::string& name) {
    hom::HOMGameItem wrapper(nullptr, room.FindItem(name));
    return game.OnItemClick(&wrapper);
  }
  // The place each of the five pieces stands in.
  static std::vector<int32_t> Places(const PZ2MinigameTriggerSwap& game) {
    std::vector<int32_t> out;
    for (size_t i = 0; i < 5; ++i) out.push_back(game.pieces[i]->currentSlot);
    return out;
  }
  static PZ2MinigameTriggerSwap::TRIGGER_PIECE* At(PZ2MinigameTriggerSwap& game, size_t i) {
    return PZ2MinigameTriggerSwap::AsTrigger(game.pieces[i].get());
  }
};

TEST_F(GameTriggerSwapTest, TheGameKindIsRegisteredOverTheFactory) {
  Write("infos/itemlist.lua", "ItemList = { { Name = 'pieces', Item = 'p1' } }");
  hom::ItemListData::Instance()->Load();
  Minigames("{ Name = 'm', Type = 'pz_triggerswap', ItemList = 'pieces' }");
  std::unique_ptr<hom::HOMMinigameBase> made(
      hom::HOMMinigameFactory::Instance().Create("pz_triggerswap", Record("m"), &room, nullptr));
  EXPECT_NE(dynamic_cast<PZ2MinigameTriggerSwap*>(made.get()), nullptr);
}

TEST_F(GameTriggerSwapTest, ALeverCyclesItsPlacesInOrderAndTheIdsAndGroupsTravelWithThePlaces) {
  Data("{ Name = 'pieces', Item = 't1', Params = 'trigger[a,b,c]' }");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->multiTriggers.size(), 1u);
  EXPECT_EQ(game->multiTriggers[0].slots, (std::vector<int32_t>{0, 1, 2}));
  ASSERT_EQ(game->groups.size(), 1u);
  EXPECT_EQ(game->groups[0]->slots, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Click(*game, "p1"), 0) << "a piece takes no click";
  EXPECT_EQ(Click(*game, "t1"), 1);
  // a -> b, b -> c, c -> a.
  EXPECT_EQ(Places(*game), (std::vector<int32_t>{1, 2, 0, 3, 4}));
  EXPECT_EQ(At(*game, 0)->id, "b");
  EXPECT_EQ(At(*game, 0)->group, "inner");
  EXPECT_EQ(At(*game, 2)->id, "a");
  EXPECT_EQ(At(*game, 2)->group, "");
  // The piece of b now stands in c, a place of its own group: placed.
  EXPECT_TRUE(game->IsPieceCorrect(game->pieces[1].get()));
  EXPECT_FALSE(game->IsPieceCorrect(game->pieces[0].get())) << "a's piece in b, outside its own place";
  EXPECT_FALSE(game->IsPieceCorrect(game->pieces[2].get()));
  EXPECT_FALSE(game->IsBoardSolved());
  EXPECT_EQ(Click(*game, "t1"), 1);
  EXPECT_EQ(Click(*game, "t1"), 1);
  EXPECT_EQ(Places(*game), (std::vector<int32_t>{0, 1, 2, 3, 4})) << "three pulls bring a 3-cycle home";
  EXPECT_TRUE(game->IsBoardSolved());
}

// The in-game state's item debug view, as the test sets it.
class TriggerSwapDebugView : public hom::HOMStateServices {
 public:
  TriggerSwapDebugView() { Install(this); }
  ~TriggerSwapDebugView() override { Uninstall(this); }
  bool IsItemDebugOn(HOMGameState*) override { return on; }
  bool on = false;
};

TEST_F(GameTriggerSwapTest, WithItemDebuggingEachLeversPlacesShowTheirIdAndGroupWhereTheyNowStand) {
  Data("{ Name = 'pieces', Item = 't1', Params = 'trigger[a,b,c]' }");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  TriggerSwapDebugView debug;
  FontManager& fonts = FontManager::Instance();
  dd::DdMan& draw = dd::DdMan::Instance();
  const auto texts = [&] {
    std::vector<std::pair<std::string, math::Vec2>> out;
    for (const auto& text : fonts.GetDebugTexts()) out.emplace_back(text.text, text.position);
    return out;
  };
  const auto shows = [&](const std::string& text, const math::Vec2& at) {
    for (const auto& [t, p] : texts())
      if (t == text && std::fabs(p.x - at.x) < 1e-5f && std::fabs(p.y - at.y) < 1e-5f) return true;
    return false;
  };
  fonts.ClearDebugTexts();
  draw.Clear();
  game->RenderAnimOverlay({0.0f, 0.0f}, 1.0f);
  EXPECT_TRUE(texts().empty()) << "item debugging off";
  EXPECT_EQ(draw.Queued(dd::DdMan::kLine), 0);
  debug.on = true;
  // Before a pull and after one: the texts go with the places.
  for (const char* ids : {"abc", "bca"}) {
    fonts.ClearDebugTexts();
    draw.Clear();
    game->RenderAnimOverlay({0.0f, 0.0f}, 1.0f);
    EXPECT_EQ(draw.Queued(dd::DdMan::kLine), 3) << ids;
    EXPECT_EQ(texts().size(), 6u) << ids;
    for (int i = 0; i < 3; ++i) {
      const math::Vec2 at = room.FindItem("p" + std::to_string(i + 1))->GetWorldPosition(true);
      const std::string id(1, ids[i]);
      EXPECT_TRUE(shows(id, at)) << "p" << i + 1 << " shows " << id;
      EXPECT_TRUE(shows(id == "a" ? "" : "inner", at + math::Vec2(0.0f, 0.01f))) << "its group below, p" << i + 1;
    }
    EXPECT_EQ(Click(*game, "t1"), 1);
  }
  fonts.ClearDebugTexts();
  draw.Clear();
}

TEST_F(GameTriggerSwapTest, TheGroupsPiecesExchangedCountAsPlaced) {
  Data("{ Name = 'pieces', Item = 't1', Params = 'trigger[b,c]' }");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(Click(*game, "t1"), 1);
  EXPECT_EQ(Places(*game), (std::vector<int32_t>{0, 2, 1, 3, 4}));
  EXPECT_TRUE(game->IsPieceCorrect(game->pieces[1].get()));
  EXPECT_TRUE(game->IsPieceCorrect(game->pieces[2].get()));
  EXPECT_TRUE(game->IsBoardSolved()) << "any place of the group will do";
  EXPECT_TRUE(game->IsPieceCorrect(game->pieces[1].get(), 2));
  EXPECT_FALSE(game->IsPieceCorrect(game->pieces[1].get(), 3));
}

TEST_F(GameTriggerSwapTest, DoubledUnknownAndTooFewIdsAreReported) {
  LogCapture log;
  Data("{ Name = 'pieces', Item = 't1', Params = 'trigger[a,A,c]' },"
       " { Name = 'pieces', Item = 't2', Params = 'trigger[a]' },"
       " { Name = 'pieces', Item = 't3', Params = 'trigger[d,zz]' }");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(log.Contains("Warning! Trigger item t1 contains incorrect parameters!!!"));
  EXPECT_TRUE(log.Contains("Warning! Trigger item t2 contains invalid CustomData!!!"));
  EXPECT_TRUE(log.Contains("Warning! Trigger item t3 contains incorrect parameters!!!"));
  ASSERT_EQ(game->multiTriggers.size(), 2u) << "t2 makes no lever; t3 is kept with one place";
  EXPECT_EQ(game->multiTriggers[0].slots, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(game->multiTriggers[1].slots, (std::vector<int32_t>{3}));
  EXPECT_EQ(Click(*game, "t3"), 1);
  EXPECT_EQ(Places(*game), (std::vector<int32_t>{0, 1, 2, 3, 4})) << "one place cycles nothing";
}

TEST_F(GameTriggerSwapTest, NoLeversIsReported) {
  LogCapture log;
  Data("");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(log.Contains("Warning! No triggers found in minigame m !!!"));
  game->Scramble();
  EXPECT_EQ(game->fired, 0);
}

TEST_F(GameTriggerSwapTest, TheScramblePullsTwentyFiveLeversEvenOverBusyPieces) {
  Data("{ Name = 'pieces', Item = 't1', Params = 'trigger[a,b,c]' }, { Name = 'pieces', Item = 't2', Params = 'trigger[c,d,e]' }",
       ", ItemAnim = 'test_item_busy'");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  ItemBusyAnim::busy.insert(room.FindItem("p1"));
  game->Scramble();
  EXPECT_EQ(game->fired, 25);
  EXPECT_EQ(game->scrambled, 25);
  EXPECT_FALSE(game->scrambling);
  for (const auto& piece : game->pieces) EXPECT_FALSE(piece->correctPending) << "nothing signalled while scrambling";
  // Outside the scramble a moving piece holds the lever.
  const std::vector<int32_t> before = Places(*game);
  EXPECT_EQ(Click(*game, "t1"), 1) << "clicked while p1 moves: taken";
  EXPECT_EQ(Places(*game), before) << "but nothing moves";
  for (const char* name : {"p2", "p3", "p4", "p5"}) ItemBusyAnim::busy.insert(room.FindItem(name));
  ItemBusyAnim::busy.erase(room.FindItem("p1"));
  EXPECT_FALSE(game->FireTrigger(game->multiTriggers[0]));
  EXPECT_EQ(Places(*game), before);
  ItemBusyAnim::busy.clear();
}

// A group makes placings other than the start count as solved; a scramble
// must not end on one, or the puzzle is won before the first pull.
TEST_F(GameTriggerSwapTest, AScrambleNeverEndsOnAPlacingTheGroupsCountAsSolved) {
  Data("{ Name = 'pieces', Item = 't1', Params = 'trigger[b,c]' }, { Name = 'pieces', Item = 't2', Params = 'trigger[a,b]' }");
  int longer = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    num::CRandom::Seed(seed);
    auto game = Make();
    ASSERT_NE(game, nullptr);
    game->Scramble();
    EXPECT_FALSE(game->IsBoardSolved()) << "seed " << seed;
    EXPECT_GE(game->fired, 25);
    EXPECT_LE(game->fired, 50);
    if (game->fired > 25) ++longer;
  }
  EXPECT_GT(longer, 0) << "some of the scrambles went on";
  // Levers that only move pieces within their group: the puzzle stays
  // solved, and the scramble still ends.
  Data("{ Name = 'pieces', Item = 't1', Params = 'trigger[b,c]' }");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  game->Scramble();
  EXPECT_EQ(game->fired, 50);
  EXPECT_TRUE(game->IsBoardSolved());
}

// The family's solve looks for a misplaced piece's partner among the
// pieces not placed; a group's piece standing in another place of its group
// counts as placed, and the solve would wait for good.
TEST_F(GameTriggerSwapTest, TheSolveBringsEveryPieceHomePastAGroupsPlacedPiece) {
  Data("{ Name = 'pieces', Item = 't1', Params = 'trigger[a,b,c]' }");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(Click(*game, "t1"), 1);
  // a's piece in b, b's in c (placed: the group's), c's in a.
  ASSERT_EQ(Places(*game), (std::vector<int32_t>{1, 2, 0, 3, 4}));
  ASSERT_TRUE(game->IsPieceCorrect(game->pieces[1].get()));
  game->Solve();
  ASSERT_TRUE(game->autoSolving);
  for (int i = 0; i < 10 && !game->IsBoardSolved(); ++i) game->Tick(0.1f);
  EXPECT_TRUE(game->IsBoardSolved()) << "places " << ::testing::PrintToString(Places(*game));
  EXPECT_EQ(game->pieces[0]->currentSlot, 0);
  const int32_t c = game->pieces[2]->currentSlot;
  EXPECT_TRUE(c == 1 || c == 2) << "c's piece home, or in b: either is its group";
}

TEST_F(GameTriggerSwapTest, TheHintMakesOneCorrectiveExchangeOutsideTheNoHintGroup) {
  Data("{ Name = 'pieces', Item = 't1', Params = 'trigger[a,d]' }, { Name = 'pieces', Item = 't2', Params = 'trigger[b,e]' }");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GiveHint(0), 0) << "all placed";
  Click(*game, "t1");
  EXPECT_EQ(Places(*game), (std::vector<int32_t>{3, 1, 2, 0, 4}));
  EXPECT_EQ(game->GiveHint(0), 2);
  EXPECT_EQ(Places(*game), (std::vector<int32_t>{0, 1, 2, 3, 4})) << "the exchange brings both home";
  EXPECT_TRUE(game->pieces[0]->correctPending);
  EXPECT_TRUE(game->pieces[3]->correctPending);
}

TEST_F(GameTriggerSwapTest, OnlyTheNoHintGroupWrongGivesNoHint) {
  Data("{ Name = 'pieces', Item = 't1', Params = 'trigger[b,d]' }, { Name = 'pieces', Item = 't2', Params = 'trigger[a,c]' }",
       ", Parameters = \"NoHintAtGroup['Inner']\"");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->noHintGroup, "Inner");
  // b's piece into d and d's into b: d's piece stands in the group.
  Click(*game, "t1");
  EXPECT_EQ(Places(*game), (std::vector<int32_t>{0, 3, 2, 1, 4}));
  EXPECT_EQ(game->GiveHint(0), 2) << "b's piece stands in d, outside the group: hinted";
  EXPECT_EQ(Places(*game), (std::vector<int32_t>{0, 1, 2, 3, 4}));
  // a's piece into c and c's into a: only c's piece is outside the group.
  Click(*game, "t2");
  EXPECT_EQ(Places(*game), (std::vector<int32_t>{2, 1, 0, 3, 4}));
  EXPECT_EQ(game->GiveHint(0), 2) << "c's piece stands in a";
  EXPECT_EQ(Places(*game), (std::vector<int32_t>{0, 1, 2, 3, 4}));
  // Only pieces standing in places of the group wrong: a's and d's pieces
  // exchanged, each place marked as one of the group's.
  game->pieces[0]->currentSlot = 3;
  game->pieces[3]->currentSlot = 0;
  At(*game, 0)->group = "inner";
  At(*game, 3)->group = "inner";
  EXPECT_FALSE(game->IsPieceCorrect(game->pieces[0].get()));
  EXPECT_FALSE(game->IsPieceCorrect(game->pieces[3].get()));
  EXPECT_EQ(game->GiveHint(0), 0);
  EXPECT_EQ(game->pieces[0]->currentSlot, 3) << "nothing exchanged";
}

}  // namespace
