// The study's workbench as a player meets it, with window events: once the
// lantern is at hand and the chest's oil and wick are out, a click on the
// dark lamp opens the bench. The three lamp parts are picked from among the
// bench's clutter; a rag picked with them keeps the lantern dark (its recipe
// wants exactly the three), and once the rag is put back the recipe holds,
// the bench's lantern glows, the game is won, the lamp is lit and the night
// begins, announced by one chapter card; back in the study the lamp burns.

#include <string>

#include "game/played_minigame.h"
#include "hom/progress/hom_inventory.h"
#include "hom/minigame/anim/hom_item_anim_recipe.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/selection/hom_minigame_selection.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_effect.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_inventory.h"
#include "hom/state/hom_game_state.h"

namespace {

class LampWorkbenchPlay : public played_game::PlayedMinigame {
 protected:
  // The chapter cards opened since the count began.
  static int& Cards() {
    static int cards = 0;
    return cards;
  }
  static void CountCards() {
    HOMPopupManager::Instance().OnOverlayOpened.Subscribe(&Cards(), [](hom::HOMOverlay* overlay, void*, intptr_t) {
      if (overlay && overlay->type == hom::HOMOverlay::kTypeChapter) ++Cards();
    });
  }
  static hom::HOMItem* Piece(hom::HOMMinigameBase* game, const char* name) {
    return game && game->GetRoom() ? game->GetRoom()->FindItem(name) : nullptr;
  }
  // Waits until the input is free: no scene playing, no block.
  void UntilFree() {
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    UntilRoomTakesInput();
  }
  // The lamp's glow the recipe's result puts on the item, following it.
  static bool GlowsOn(hom::HOMMinigameBase* game, const hom::HOMItem* item) {
    for (hom::HOMItem* other : game->GetRoom()->GetItems().items) {
      auto* effect = dynamic_cast<hom::HOMItemEffect*>(other);
      if (effect && effect->Name == "lamp_glow" && effect->WatchedItem == item) return true;
    }
    return false;
  }
  static std::string StateOf(const hom::HOMItem* item) {
    return item && item->State ? item->State->GetStateName() : std::string("(none)");
  }
};

TEST_F(LampWorkbenchPlay, TheLampPartsPickedFromTheBenchLightTheLanternAndTheStudysLamp) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(UntilFree());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    ASSERT_NO_FATAL_FAILURE(UntilFree());
    hom::HOMRoom* study = Room();
    ASSERT_EQ(study->GetName(), "study");
    hom::HOMItem* lamp = study->FindItem("lighthouse_lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(StateOf(lamp), "lighthouse_lamp_dark");

    // What the story brings first: the study's door open, the lantern found,
    // the chest's lock opened and its oil and wick taken.
    study->RunActions(
        "SET_KEYWORD[study_door_open] ADD_INVENTORY_INSTANT[lantern] ADD_INVENTORY_INSTANT[oil_flask] "
        "ADD_INVENTORY_INSTANT[wick] SET_KEYWORD[chest_lock_done]",
        "", false);
    hom::HOMItem* chest = study->FindItem("sea_chest");
    ASSERT_NE(chest, nullptr);
    for (int i = 0; i < 300 && StateOf(chest) != "sea_chest_open"; ++i) Frame();
    ASSERT_EQ(StateOf(chest), "sea_chest_open");
    Frames(90);
    ASSERT_NO_FATAL_FAILURE(UntilFree());

    // A click on the dark lamp opens the bench.
    ClickItem(lamp);
    auto* bench = UntilOpen<hom::HOMMinigameSelection>("lamp_workbench", "lamp_lit");
    ASSERT_NE(bench, nullptr) << Log();
    Keep("lamp_workbench_open");
    auto* recipe = dynamic_cast<hom::HOMMinigameRecipeSelectAnim*>(bench->GetItemAnim());
    ASSERT_NE(recipe, nullptr) << "the data's recipe_sel";
    EXPECT_FALSE(recipe->addMode);
    EXPECT_FALSE(recipe->resetMode);
    ASSERT_EQ(bench->correctSet.size(), 3u) << "the three lamp parts, the clutter never";
    hom::HOMItem* lantern = Piece(bench, "bench_lantern");
    hom::HOMItem* flask = Piece(bench, "bench_oil_flask");
    hom::HOMItem* wick = Piece(bench, "bench_wick");
    hom::HOMItem* rag = Piece(bench, "bench_rag");
    ASSERT_TRUE(lantern && flask && wick && rag);
    for (hom::SELECTION_ENTRY* entry : bench->correctSet) ASSERT_FALSE(entry->decoy) << entry->item->Name;

    // The rag and two parts: ingredients all, and nothing holds yet.
    ClickItem(rag);
    ClickItem(lantern);
    ClickItem(wick);
    Frames(2);
    EXPECT_TRUE(recipe->Holds(rag)) << "a piece of clutter picked is an ingredient too\n" << Log();
    EXPECT_TRUE(recipe->Holds(lantern));
    EXPECT_TRUE(recipe->Holds(wick));
    EXPECT_TRUE(recipe->applied.empty());

    // The flask makes the three, but the rag spoils the exact match: the
    // lantern stays dark and the game goes on.
    ClickItem(flask);
    Frames(2);
    EXPECT_TRUE(recipe->Holds(flask));
    EXPECT_TRUE(recipe->applied.empty()) << "exactly the three parts, nothing more";
    EXPECT_EQ(bench->selected.size(), 4u);
    EXPECT_FALSE(bench->won);
    EXPECT_FALSE(Holds("lamp_lit"));

    // The rag put back: the recipe holds, the bench's lantern glows and the
    // round is won, while the overlay still shows the bench.
    ClickItem(rag);
    ASSERT_EQ(Live<hom::HOMMinigameSelection>("lamp_workbench"), bench);
    Frames(2);
    EXPECT_FALSE(recipe->Holds(rag)) << "taken back, no longer an ingredient";
    ASSERT_EQ(recipe->applied.size(), 1u) << Log();
    EXPECT_EQ(recipe->applied[0]->resultTarget, "bench_lantern");
    EXPECT_TRUE(GlowsOn(bench, lantern)) << "the lantern glows as it catches";
    Keep("lamp_workbench_lit");

    // Won: the lamp is lit, the night begins in the garden.
    CountCards();
    for (int i = 0; i < 900 && !Holds("lamp_lit"); ++i) Frame();
    ASSERT_TRUE(Holds("lamp_lit")) << Log();
    for (int i = 0; i < 1800 && (Shown() || !Room() || Room()->GetName() != "garden" || Room()->IsLoading()); ++i)
      Frame();
    EXPECT_EQ(Shown(), nullptr) << "the bench closes once won";
    ASSERT_NE(Room(), nullptr);
    EXPECT_EQ(Room()->GetName(), "garden") << "the night begins in the garden";
    // The oil and the wick went into the lantern: the night finds nothing
    // left of them, and says nothing of them.
    for (const char* used : {"oil_flask", "wick"}) {
      const hom::InventoryEntry* entry = hom::HOMInventory::Instance()->FindEntry(used);
      EXPECT_TRUE(entry == nullptr || entry->count <= 0) << used << " is used up";
    }
    const hom::InventoryEntry* lit = hom::HOMInventory::Instance()->FindEntry("lit_lantern");
    EXPECT_TRUE(lit && lit->count == 1) << "the lit lantern is at hand, once";
    EXPECT_EQ(Log().find("Reached chapter 'night'"), std::string::npos) << Log();
    // The lantern lit is the lit lantern: the dark one is used up.
    hom::HOMInventory* inventory = hom::HOMInventory::Instance();
    ASSERT_NE(inventory, nullptr);
    EXPECT_FALSE(inventory->HasItem("lantern", true, false)) << "the dark lantern is gone";
    EXPECT_TRUE(inventory->HasItem("lit_lantern", true, false)) << "the lit one is carried";
    ASSERT_NO_FATAL_FAILURE(UntilFree());

    EXPECT_EQ(Cards(), 1) << "the night is announced by one card";

    // Back in the study the lamp burns.
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    ASSERT_NO_FATAL_FAILURE(UntilFree());
    hom::HOMItem* litLamp = Room()->FindItem("lighthouse_lamp");
    ASSERT_NE(litLamp, nullptr);
    for (int i = 0; i < 120 && StateOf(litLamp) != "lighthouse_lamp_lit"; ++i) Frame();
    EXPECT_EQ(StateOf(litLamp), "lighthouse_lamp_lit");
    Keep("study_lamp_lit");
    EXPECT_EQ(Cards(), 1) << "coming back shows the night's card no more";
  });
}

}  // namespace
