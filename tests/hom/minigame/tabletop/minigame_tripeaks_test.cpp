// Tri-peaks: card values, faces and the rank rule; flights with a delay
// and turns; the stock of two decks; the deal onto three piles; covered
// cards, hints and a card whose flight is missing; the board item hit only
// over its cards; and a stuck board dealt again from its file.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/input_mouse.h"
#include "common/log_capture.h"
#include "core/random.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/tabletop/hom_minigame_tripeaks.h"
#include "hom/minigame/tabletop/hom_tripeaks.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using hom::HOMMinigameTripeaks;
using hom::HOMTripeaksTable;
using hom::HOMTripeaksTile;
using minigame_base_test::MinigameTest;
using testing_util::LogCapture;

// One entry for each flight the game looks up by name. The numbers are what the flight test
// reckons with: a deal flies 0.2 s after its delay, and a slide makes two turns, 720 degrees, in
// 0.4 s.
constexpr const char* kAllAnims =
    "Anim = { { Name = 'deal', Duration = 0.2, Delay = 0.2 }, { Name = 'undeal', Duration = 0.2 },"
    " { Name = 'deal_stack', Duration = 0.2 }, { Name = 'slide', Duration = 0.4, RotateC = 2 } }";

class TripeaksTest : public MinigameTest {
 protected:
  // Each file is written before the singleton that reads it is reloaded, and the random seed is
  // fixed before any deal so that the cards come out the same on every run.
  void SetUp() override {
    MinigameTest::SetUp();
    num::CRandom::Seed(5);
    input::Mouse::Instance().ResetState();
    // Two cards on the table and one over both; three piles from column 1
    // on the bottom row; the stock at the right.
    Write("tripeaks/board.lua",
          "TableTop = { Width = 20, Height = 12, Layers = {"
          " { LayerID = 0, Tiles = { { X = 2, Y = 2, Name = 'card', Value = 1 }, { X = 4, Y = 2, Name = 'card', Value = 1 } } },"
          " { LayerID = 1, Tiles = { { X = 3, Y = 3, Name = 'card', Value = 1 } } } } }");
    // With PileOffsetX 1 and PileSpacing 1 the three piles stand in columns 1, 4 and 7. The second
    // layout differs by its two decks and names no piles or pictures.
    Write("infos/tripeaks.lua",
          "Tripeaks = { { Name = 'harbour', File = 'tripeaks/board.lua', PileC = 3, PileOffsetX = 1,"
          " PileSpacing = 1, CardFace = 'cards/face_', CardBack = 'cards/back' },"
          " { Name = 'two', File = 'tripeaks/board.lua', DeckC = 2 } }");
    hom::TripeaksData::Instance()->Reload();
    Anims(kAllAnims);
    Minigames("{ Name = 'cards', Type = 'tripeaks', CustomData = 'harbour' },"
              " { Name = 'twice', Type = 'tripeaks', CustomData = 'two' },"
              " { Name = 'none', Type = 'tripeaks', CustomData = 'nowhere' }");
  }
  // The mouse is one object shared by all tests, so a position set here must not reach the next
  // one.
  void TearDown() override {
    input::Mouse::Instance().ResetState();
    MinigameTest::TearDown();
  }
  // Replaces the whole animation file, so a name left out of the text is missing afterwards, even
  // if SetUp had given it.
  void Anims(const std::string& text) {
    Write("tripeaks/anim.lua", text);
    hom::TripeaksAnimData::Instance()->Reload();
  }
  std::unique_ptr<HOMMinigameTripeaks> Make(const std::string& name) {
    auto game = std::unique_ptr<HOMMinigameTripeaks>(static_cast<HOMMinigameTripeaks*>(
        hom::HOMMinigameFactory::Instance().Create("tripeaks", Record(name), &room, nullptr)));
    // The tests' cards have no pictures to take their size from; the board
    // is dealt again at a card size of their own.
    if (game && game->Table() && game->layout) {
      // The size must be set before Load, which lays the cards out again; a game without a layout,
      // such as 'none', is left as it is.
      game->Table()->tileSize = {0.08f, 0.15f};
      game->Table()->Load(game->layout->file, tabletop::TableBase::kPartAll);
    }
    return game;
  }
  // Ticks the board until nothing moves and the count is done.
  static void Settle(HOMMinigameTripeaks& game) {
    HOMTripeaksTable* table = game.Table();
    // Bounded at 400 ticks of 0.05, 20 seconds, so a board that never comes to rest cannot hang a
    // test. One more tick follows even when the board was idle from the start.
    for (int i = 0; i < 400 && (!table->IsIdle() || table->recountPending || !table->moving.empty()); ++i)
      game.boardItem->Tick(0.05f);
    game.boardItem->Tick(0.05f);
  }
  static HOMTripeaksTile* At(HOMTripeaksTable& table, int32_t layer, int32_t column, int32_t row) {
    tabletop::TableLayer* at = table.GetLayer(layer);
    // Null when the layer is missing, the cell is empty or the tile is not a card, so callers
    // assert before they use it.
    return at ? dynamic_cast<HOMTripeaksTile*>(at->GetTile(column, row)) : nullptr;
  }
};

TEST(TripeaksCards, ValuesFacesAndTheRankRule) {
  hom::TripeaksInfo layout;
  layout.cardFace = "cards/face_";
  layout.cardBack = "cards/back";
  struct Case {
    int32_t value, suit, rank;
    // Values run from 1 to 52 by suit: 52 less 1 is 51, which gives suit 3 and rank 13. The face
    // name counts suits from one, hence 004_013.
    const char* face;
  } cases[] = {{1, 0, 1, "cards/face_001_001"}, {52, 3, 13, "cards/face_004_013"}, {14, 1, 1, "cards/face_002_001"}};
  for (const Case& c : cases) {
    HOMTripeaksTile card(nullptr, "card", c.value);
    EXPECT_EQ(card.suit, c.suit) << c.value;
    EXPECT_EQ(card.rank, c.rank) << c.value;
    EXPECT_EQ(card.FaceImageName(&layout), c.face);
  }
  EXPECT_EQ(hom::HOMTripeaksTileDeck(nullptr).FaceImageName(&layout), "cards/back");
  const auto fits = [](int32_t a, int32_t b) {
    HOMTripeaksTile x(nullptr, "card", a);
    HOMTripeaksTile y(nullptr, "card", b);
    // Ranks must be neighbours on a ring, so 13 meets 1. Value 26 is a king of the second suit and
    // fits the ace as well, while 20 is another seven and does not fit 7.
    return x.AcceptsOnTop(&y);
  };
  EXPECT_TRUE(fits(12, 13)) << "queen on king";
  EXPECT_TRUE(fits(12, 11)) << "queen on jack";
  EXPECT_TRUE(fits(13, 1)) << "king on ace";
  EXPECT_TRUE(fits(13 + 13, 1)) << "suits do not matter";
  EXPECT_FALSE(fits(7, 7 + 13)) << "seven on seven";
  EXPECT_FALSE(fits(5, 8));
}

TEST_F(TripeaksTest, TheDealFliesAfterItsDelayAndTheSlideTurnsTwice) {
  auto game = Make("cards");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetFamilyCode(), hom::HOMMinigameBase::kFamilyTabletop);
  HOMTripeaksTable* table = game->Table();
  ASSERT_NE(table, nullptr);
  HOMTripeaksTile* second = At(*table, 0, 4, 2);
  ASSERT_NE(second, nullptr);
  // The second card of the deal waits 0.2 s, drawn nowhere.
  ASSERT_TRUE(second->IsFlying());
  EXPECT_TRUE(second->IsHiddenWaiting());
  // After 0.15 s the card still waits out its 0.2 s; at 0.25 s it is on its way, and at 0.35 s it
  // has 0.05 s left to fly.
  game->boardItem->Tick(0.15f);
  EXPECT_TRUE(second->IsHiddenWaiting());
  game->boardItem->Tick(0.1f);
  EXPECT_FALSE(second->IsHiddenWaiting());
  game->boardItem->Tick(0.1f);
  EXPECT_TRUE(second->IsFlying());
  EXPECT_GT((second->flight.current - second->flight.start).Length(), 0.0f) << "then it flies";
  Settle(*game);
  EXPECT_FALSE(second->IsFlying());

  // The free card over the two slides with two turns.
  HOMTripeaksTile* top = At(*table, 1, 3, 3);
  ASSERT_NE(top, nullptr);
  ASSERT_EQ(table->piles.size(), 3u);
  // The dealt cards are random, so they are overwritten: 6 is next to 5 but not to 9, which leaves
  // the first pile as the only one that can take the card.
  table->piles[0]->SetCard(5);
  table->piles[1]->SetCard(9);
  table->piles[2]->SetCard(9);
  top->SetCard(6);
  table->PlayCard(top);
  ASSERT_EQ(table->moving.size(), 1u);
  game->boardItem->Tick(0.1f);
  // 0.1 s of 0.4 s is a quarter of 720 degrees, 180; after 0.3 s it is three quarters, 540.
  EXPECT_NEAR(top->rotation, 180.0f, 1.0f) << "a quarter of the way, half a turn";
  game->boardItem->Tick(0.2f);
  EXPECT_NEAR(top->rotation, 540.0f, 1.0f);
  Settle(*game);
  EXPECT_FLOAT_EQ(top->rotation, 0.0f) << "and ends unrotated";
  // The played card itself becomes the pile's entry, so a pointer taken from piles before the move
  // no longer names the pile's top.
  EXPECT_EQ(table->piles[0], top);
  EXPECT_EQ(table->plays, 1);
  game->Stop();
}

TEST_F(TripeaksTest, PilesCoveredCardsHintsAndTheBoardItemsHitTest) {
  auto game = Make("cards");
  ASSERT_NE(game, nullptr);
  HOMTripeaksTable* table = game->Table();
  game->Start();
  Settle(*game);
  ASSERT_EQ(table->piles.size(), 3u);
  const int32_t columns[] = {1, 4, 7};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(table->piles[i]->column, columns[i]);
    EXPECT_EQ(table->piles[i]->row, table->rows - 1);
  }
  // Counts the cards on the table only; the three on the piles are not among them.
  EXPECT_EQ(table->cardsLeft, 3);
  // A covered card that fits is refused.
  HOMTripeaksTile* covered = At(*table, 0, 2, 2);
  ASSERT_NE(covered, nullptr);
  // The 6 would fit every pile, so only the card lying over it can be the reason for the refusal.
  // That card gets a 10, which fits nowhere.
  for (HOMTripeaksTile* pile : table->piles) pile->SetCard(5);
  covered->SetCard(6);
  At(*table, 1, 3, 3)->SetCard(10);
  table->PlayCard(covered);
  EXPECT_EQ(table->plays, 0);
  EXPECT_TRUE(table->moving.empty());
  // A click on a pile card makes it the current pile.
  table->PlayCard(table->piles[2]);
  EXPECT_EQ(table->currentPile, table->piles[2]) << table->busy << table->wasBusy << table->IsCardFree(table->piles[2]);
  // Nothing to play: the hint gives none (and draws no card).
  table->Recount();
  EXPECT_EQ(game->GiveHint(0), 0);
  const int32_t stockBefore = table->StockLeft();
  // 4 is next to 5, so the uncovered card can now be played. The two below it do not count while
  // they are covered, whatever their values are. Recount brings playableCount up to date after a
  // value was set by hand.
  At(*table, 1, 3, 3)->SetCard(4);
  table->Recount();
  EXPECT_EQ(table->playableCount, 1);
  EXPECT_EQ(game->GiveHint(0), 2);
  EXPECT_EQ(table->plays, 1) << "the hint plays the card";
  EXPECT_EQ(table->StockLeft(), stockBefore);
  Settle(*game);

  // The board item is hit only over a card: beside them the click reaches
  // the room.
  input::Mouse::Instance().OnMove(table->GridToPos(2, 2) + table->tileSize * 0.25f);
  game->boardItem->Tick(0.01f);
  // The answer follows the mouse as of the last tick and not the point passed in, so each move is
  // followed by a tick before the hit is tested.
  EXPECT_TRUE(game->boardItem->HitTest({0.0f, 0.0f})) << "over the left card";
  input::Mouse::Instance().OnMove({0.5f, 0.35f});
  game->boardItem->Tick(0.01f);
  EXPECT_FALSE(game->boardItem->HitTest({0.5f, 0.35f}));
  hom::HOMGameItem click(nullptr, game->boardItem);
  EXPECT_EQ(game->OnItemClick(&click), 1);
  game->Stop();
}

TEST_F(TripeaksTest, AMissingFlightLandsAtOnceAndEachMissingNameIsLogged) {
  // Must exist before the reload, as the missing names are logged while the animation file is
  // read.
  LogCapture log;
  Anims("Anim = { { Name = 'deal', Duration = 0.1 } }");
  // The comma ends the name, so 'deal,' does not also count the line for 'deal_stack'.
  EXPECT_EQ(log.Count("no animation undeal,"), 1u);
  EXPECT_EQ(log.Count("no animation slide,"), 1u);
  EXPECT_EQ(log.Count("no animation deal_stack,"), 1u);
  EXPECT_EQ(log.Count("no animation deal,"), 0u);
  auto game = Make("cards");
  ASSERT_NE(game, nullptr);
  HOMTripeaksTable* table = game->Table();
  Settle(*game);
  HOMTripeaksTile* top = At(*table, 1, 3, 3);
  ASSERT_NE(top, nullptr);
  for (HOMTripeaksTile* pile : table->piles) pile->SetCard(5);
  top->SetCard(6);
  table->PlayCard(top);
  // Checked without a tick in between: with no 'slide' to fly, PlayCard puts the card on a pile
  // before it returns. All piles show 5, so any of them may be the one.
  EXPECT_TRUE(table->moving.empty());
  EXPECT_NE(std::find(table->piles.begin(), table->piles.end(), top), table->piles.end()) << "on its pile at once";
  Settle(*game);
  EXPECT_EQ(table->cardsLeft, 2);
  game->Stop();
}

TEST_F(TripeaksTest, TwoDecksRefillAfterAHundredAndFourDraws) {
  auto game = Make("twice");
  ASSERT_NE(game, nullptr);
  HOMTripeaksTable* table = game->Table();
  ASSERT_NE(table->stock, nullptr);
  // The deal in Make has already drawn from this stock, so it is reset to count from a full one.
  table->stock->Reset();
  for (int i = 0; i < 104; ++i) table->stock->Draw();
  // Two decks of 52 make 104 draws, in which every value must come up exactly twice, in whatever
  // order.
  for (int32_t v = 1; v <= 52; ++v) ASSERT_EQ(table->stock->GetCount(v), 2) << v;
  EXPECT_EQ(table->StockLeft(), 0);
  table->stock->Draw();
  EXPECT_EQ(table->stock->GetDrawn(), 1) << "the 105th draw starts the decks over";
  game->Stop();

  LogCapture log;
  auto none = Make("none");
  ASSERT_NE(none, nullptr);
  // The 'nowhere' in its custom data names no layout. The game is still created, and a board that
  // was never laid out does not count as won.
  EXPECT_EQ(none->layout, nullptr);
  EXPECT_TRUE(log.Contains("none has no valid tripeaks layout in custom data"));
  EXPECT_FALSE(none->IsBoardSolved());
}

TEST_F(TripeaksTest, AStuckBoardIsDealtAgainFromItsFile) {
  auto game = Make("cards");
  ASSERT_NE(game, nullptr);
  HOMTripeaksTable* table = game->Table();
  game->Start();
  Settle(*game);
  // Nothing fits and the stock is empty.
  for (HOMTripeaksTile* pile : table->piles) pile->SetCard(5);
  At(*table, 0, 2, 2)->SetCard(10);
  At(*table, 0, 4, 2)->SetCard(10);
  At(*table, 1, 3, 3)->SetCard(10);
  // Stops right at zero, since one more draw would start the deck over and leave the board with
  // cards to draw. The guard ends the loop if the stock never empties.
  for (int32_t guard = 0; guard < 200 && table->StockLeft() > 0; ++guard) table->stock->Draw();
  table->Recount();
  ASSERT_EQ(table->playableCount, 0);
  ASSERT_EQ(table->cardsLeft, 3);
  EXPECT_FALSE(game->IsBoardSolved()) << "stuck is not lost";
  Settle(*game);
  EXPECT_EQ(table->cardsLeft, 3) << "the file's three cards again";
  EXPECT_EQ(table->piles.size(), 3u);
  // The stock was empty before, so 46 cards left show that a new deal took place: 52 less three on
  // the board and three on the piles. The count of three cards was the same before it.
  EXPECT_EQ(table->StockLeft(), 52 - 6) << "a fresh stock dealt the board and the piles";
  game->Stop();
}

}  // namespace
