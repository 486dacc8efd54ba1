// The hall's pantry shelf as a player meets it, with window events: stocked
// once the lamp is lit, it opens the picky customers' orders. One customer
// is served at a time: the clue of what is wanted shows once the last find
// has landed, a thing another customer wants is no find yet, the rollers
// count the customers still waiting, and the last customer served wins the
// orders.

#include <string>

#include "core/string_util.h"
#include "core/utf.h"
#include "game/played_minigame.h"
#include "game/minigames/pz2_hoguess_ui.h"
#include "game/minigames/pz2_minigame_hoguess.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_roller.h"

namespace {

using pz2::PZ2MinigameHOGuess;

// The helpers accept a null game or panel, and each wait in the test is a loop with a frame limit,
// so a stalled game ends in a failed check instead of a hang.
class PantryOrdersPlay : public played_game::PlayedMinigame {
 protected:
  static pz2::PZ2HOGuessVOUI* PanelOf(PZ2MinigameHOGuess* game) {
    return game ? dynamic_cast<pz2::PZ2HOGuessVOUI*>(game->GetUI()) : nullptr;
  }
  // A null panel or label reads as an empty clue, which lets the polling below treat it as text
  // that has not arrived yet.
  static std::string Clue(pz2::PZ2HOGuessVOUI* ui) {
    return ui && ui->clueText ? util::ToUtf8(ui->clueText->GetDisplayedText()) : std::string();
  }
  // The clue must match the whole text. The check after the loop repeats the comparison, so
  // running out of the 600 frames is reported along with the log.
  void UntilClue(pz2::PZ2HOGuessVOUI* ui, const std::string& text) {
    for (int i = 0; i < 600 && Clue(ui) != text; ++i) Frame();
    EXPECT_EQ(Clue(ui), text) << Log();
  }
};

TEST_F(PantryOrdersPlay, ThePantrysCustomersAreServedOneAfterTheOtherByTheirClues) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    hom::HOMItem* shelf = Room()->FindItem("hall_pantry_shelf");
    ASSERT_NE(shelf, nullptr);
    EXPECT_FALSE(shelf->IsVisible()) << "bare until the lamp is lit";
    // Setting the keyword through the room's actions stands in for lighting the lamp by play; the
    // shelf then gets up to 300 frames to appear.
    Room()->RunActions("SET_KEYWORD[lamp_lit]", "", false);
    for (int i = 0; i < 300 && !shelf->IsVisible(); ++i) Frame();
    ASSERT_TRUE(shelf->IsVisible()) << Log();

    ClickItem(shelf);
    auto* orders = UntilOpen<PZ2MinigameHOGuess>("pantry_orders", "pantry_orders_done");
    ASSERT_NE(orders, nullptr) << Log();
    EXPECT_FALSE(orders->setupFailed);
    pz2::PZ2HOGuessVOUI* ui = PanelOf(orders);
    ASSERT_NE(ui, nullptr) << "the orders' panel reads the clues out";
    ASSERT_NE(ui->clueText, nullptr);
    ASSERT_NE(ui->customerDigits[1], nullptr);
    hom::HOMRoom* pantry = orders->GetRoom();
    ASSERT_NE(pantry, nullptr);

    // Both arrays are indexed by the customer being served, so their entries must stay paired and
    // in the order the game serves them.
    const char* wanted[] = {"honey_jar", "bread_loaf", "tea_tin"};
    const char* told[] = {"Something sweet for my bread, please.", "A fresh loaf for the keeper's supper.",
                          "Leaves to brew against the night's cold."};
    // With served at 0, three customers are left, the roller must reach 3 and the honey jar brings
    // the count to 2. With served at 2, one is left and the tea tin ends the orders.
    for (int served = 0; served < 3; ++served) {
      SCOPED_TRACE(wanted[served]);
      ASSERT_NO_FATAL_FAILURE(UntilClue(ui, told[served]));
      EXPECT_EQ(orders->SubsetsLeft(), 3 - served);
      // The roller is polled apart from the count, as it may reach the new digit some frames
      // later.
      for (int i = 0; i < 120 && ui->customerDigits[1]->GetCurrent() != 3 - served; ++i) Frame();
      EXPECT_EQ(ui->customerDigits[1]->GetCurrent(), 3 - served) << "the customers still waiting";
      Keep((std::string("pantry_orders_") + wanted[served]).c_str());
      // The last customer has no successor, and wanted[3] would lie past the array's end.
      if (served + 1 < 3) {
        hom::HOMItem* later = pantry->FindItem(wanted[served + 1]);
        ASSERT_NE(later, nullptr);
        // This click has to come before the right one, while the item still belongs to the next
        // customer; afterwards it would be a proper find.
        ClickItem(later);
        EXPECT_TRUE(later->IsVisible()) << "wanted by a later customer: no find yet";
        EXPECT_EQ(orders->SubsetsLeft(), 3 - served);
      }
      hom::HOMItem* thing = pantry->FindItem(wanted[served]);
      ASSERT_NE(thing, nullptr);
      ClickItem(thing);
      for (int i = 0; i < 60 && orders->SubsetsLeft() != 2 - served && Live<PZ2MinigameHOGuess>("pantry_orders"); ++i)
        Frame();
      // The last find wins the orders, so the count and the panel's item are checked only while
      // another customer is to come.
      if (served + 1 < 3) {
        EXPECT_EQ(orders->SubsetsLeft(), 2 - served) << "served: the next customer comes";
        EXPECT_EQ(ui->currentItem, wanted[served + 1]);
      }
    }
    // The keyword is awaited first and the closing second, each with its own frame limit, so a
    // failure tells which of the two did not happen.
    for (int i = 0; i < 1200 && !Holds("pantry_orders_done"); ++i) Frame();
    EXPECT_TRUE(Holds("pantry_orders_done")) << Log();
    for (int i = 0; i < 900 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << "the orders close once all are served";
  });
}

}  // namespace
