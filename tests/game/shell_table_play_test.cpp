// The garden's shell table, played as a player plays it with window events:
// its six collection games (all pairs over two rounds ending on the pearl,
// the odd one out three times, the only pair twice, the memory, the memory
// whose wrong cards trade places, and shells and stars sorted group by group
// among driftwood), opened by the console's ":game" over the garden and
// followed through the games each leads to once won; and the whole table
// from the basket on the garden bench, each game after the memory reached
// by winning the one before.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/console.h"
#include "game/played_minigame.h"
#include "hom/minigame/anim/hom_item_anim_video.h"
#include "hom/minigame/collection/hom_minigame_col_grouppair.h"
#include "hom/minigame/collection/hom_minigame_col_memory.h"
#include "hom/minigame/collection/hom_minigame_col_pairs.h"
#include "hom/minigame/collection/hom_minigame_collection.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_vfxentry.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"

namespace {

// A keyword no shell game sets: the games are waited for until they show.
constexpr const char* kNever = "shell_table_never";

class ShellTablePlay : public played_game::PlayedMinigame {
 protected:
  // Into the garden with the tester's profile, whose cheats let the
  // console open games.
  void IntoTheGarden() {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_TRUE(app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", ""));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    UntilRoomTakesInput();
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    UntilRoomTakesInput();
    ASSERT_EQ(Room()->GetName(), "garden");
    Frames(30);
  }
  template <class Kind>
  Kind* OpenByConsole(const char* name) {
    console::Console::Instance().Execute(std::string(":game ") + name);
    Kind* game = UntilOpen<Kind>(name, kNever);
    if (game) Frames(10);
    return game;
  }
  // Frames until the board stands still and can be clicked.
  void UntilIdle(hom::HOMMinigameCollection* game) {
    for (int i = 0; i < 300 && (game->IsBusy() || game->roundOver); ++i) Frame();
  }
  static std::vector<hom::CollectionPiece*> WithKey(const hom::HOMMinigameCollection* game, int32_t key) {
    std::vector<hom::CollectionPiece*> out;
    for (hom::CollectionPiece* piece : game->pieces)
      if (piece->key == key && !piece->done && piece->item) out.push_back(piece);
    return out;
  }
  // Both pieces of the pair clicked, one after the other.
  void ClickPair(hom::HOMMinigameCollection* game, int32_t key) {
    const auto pair = WithKey(game, key);
    ASSERT_EQ(pair.size(), 2u) << "key " << key;
    hom::HOMItem* second = pair[1]->item;
    // The pair found before may still be flying to its place, and the
    // table takes no click until it lands: a player waits for it.
    UntilIdle(game);
    ASSERT_NO_FATAL_FAILURE(ClickPiece(game, pair[0]->item));
    // A card turning over keeps the table busy: a player waits for it.
    UntilIdle(game);
    ASSERT_NO_FATAL_FAILURE(ClickPiece(game, second));
  }
  // The game's overlay closes once it is won.
  void UntilClosed(const char* name) {
    for (int i = 0; i < 900 && Shown(); ++i) Frame();
    std::string state;
    if (hom::HOMMinigameOverlay* overlay = Shown())
      if (auto* game = dynamic_cast<hom::HOMMinigameCollection*>(overlay->GetHolder()->GetMinigame()))
        state = "found " + std::to_string(game->foundCount) + " of " + std::to_string(game->requiredCount) + ", won " +
                std::to_string(game->won) + ", busy " + std::to_string(game->IsBusy()) + ", selected " +
                std::to_string(game->selected ? game->selected->key : 0);
    EXPECT_EQ(Shown(), nullptr) << name << " closes once won; " << state << "\n" << Log();
  }
  // The won game gives way, to the next game of the table or to the garden.
  void UntilGone(const char* name) {
    for (int i = 0; i < 900 && Live<hom::HOMMinigameCollection>(name); ++i) Frame();
    EXPECT_EQ(Live<hom::HOMMinigameCollection>(name), nullptr) << name << " gives way once won\n" << Log();
  }
  // The game the one before leads to, once it is open and still.
  template <class Kind>
  Kind* Next(const char* name) {
    Kind* game = UntilOpen<Kind>(name, kNever);
    if (game) Frames(10);
    return game;
  }
  // A card of the trading memory turning up through its shell's scene,
  // looked at twice: while the card fades out before the scene shows, and
  // while the scene plays over the table with the card away.
  void SceneOfTheTurn(hom::HOMMinigameColMemory* game, hom::HOMItem* card) {
    auto* anim = dynamic_cast<hom::HOMMinigameItemAnimChangeVideo*>(game->GetItemAnim());
    ASSERT_NE(anim, nullptr) << "the trading memory turns its cards through scenes\n" << Log();
    ASSERT_EQ(anim->records.size(), 1u) << "the click turns the card";
    const std::string face = anim->records.front()->imageName;
    EXPECT_EQ(face.find("_back"), std::string::npos) << "turning up: " << face;
    auto* scene = dynamic_cast<hom::HOMItemVFXEntry*>(anim->records.front()->videoItem);
    ASSERT_NE(scene, nullptr) << face << "_anim is the card's scene\n" << Log();
    EXPECT_EQ(scene->Name, face + "_anim");
    // First look: the card fading out, its scene not yet shown.
    for (int i = 0; i < 60 && card->Alpha > 0.6f; ++i) Frame();
    EXPECT_LE(card->Alpha, 0.6f);
    EXPECT_GT(card->Alpha, 0.0f);
    EXPECT_FALSE(scene->IsVisible());
    EXPECT_TRUE(game->IsBusy()) << "the table waits for the turn";
    EXPECT_TRUE(game->IsItemBusy(card, 0));
    // Second look: the scene playing over the table, the card away.
    for (int i = 0; i < 120 && !(scene->IsVisible() && scene->CurrentFrame() >= 6); ++i) Frame();
    ASSERT_TRUE(scene->IsVisible()) << Log();
    EXPECT_GE(scene->CurrentFrame(), 6);
    EXPECT_TRUE(scene->IsAnimated()) << "still playing at frame " << scene->CurrentFrame();
    EXPECT_FALSE(card->IsVisible()) << "the card is away while its scene plays";
    EXPECT_NE(card->Image, face) << "the face shows once the scene is over";
    EXPECT_TRUE(game->IsBusy());
    Keep("shell_swap_scene");
    // The scene ends hidden, and the card shows its face.
    UntilIdle(game);
    EXPECT_FALSE(scene->IsVisible()) << "the scene goes once it has played";
    EXPECT_EQ(card->Image, face);
    EXPECT_TRUE(card->IsVisible());
  }
  void PlayMemory(hom::HOMMinigameColMemory* game, const char* name, bool swaps, const std::string& shot) {
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->setupFailed);
    ASSERT_GE(game->requiredCount, 3);
    // Two cards of different pairs: both turn up, then back.
    hom::CollectionPiece* a = WithKey(game, 1)[0];
    hom::CollectionPiece* b = WithKey(game, 2)[0];
    const std::string back = a->item->Image;
    EXPECT_NE(back.find("_back"), std::string::npos) << "the cards lie face down";
    hom::WaypointInfo* placeOfA = a->slot;
    ASSERT_NO_FATAL_FAILURE(ClickPiece(game, a->item));
    if (swaps) {
      ASSERT_NO_FATAL_FAILURE(SceneOfTheTurn(game, a->item));
    }
    // The card's turn may be animated: it shows its face once it is done.
    UntilIdle(game);
    EXPECT_EQ(a->item->Image.find("_back"), std::string::npos) << "turned up";
    // Still once the table is: a click on it now is taken.
    EXPECT_FALSE(a->item->HasBlockingAction()) << "the table is still, the card still fades in";
    EXPECT_FLOAT_EQ(a->item->Alpha, 1.0f);
    Keep((shot + "_one_card").c_str());
    ASSERT_NO_FATAL_FAILURE(ClickPiece(game, b->item));
    if (swaps) {
      EXPECT_EQ(b->slot, placeOfA) << "a wrong pair trades places";
      EXPECT_EQ(game->GetLayout()->GetWaypointOf(b->item), placeOfA);
    } else {
      EXPECT_EQ(a->slot, placeOfA);
    }
    for (int i = 0; i < 120 && !game->openCards.empty(); ++i) Frame();
    EXPECT_TRUE(game->openCards.empty()) << "unequal cards turn back";
    UntilIdle(game);
    EXPECT_NE(a->item->Image.find("_back"), std::string::npos);
    // The second card was closed while its own turn still ran: it ends
    // face down too, as the table holds it.
    EXPECT_NE(b->item->Image.find("_back"), std::string::npos) << "face down again: " << b->item->Image;
    EXPECT_FALSE(a->item->HasBlockingAction() || b->item->HasBlockingAction()) << "both may be clicked again";
    for (int key = 1; key <= game->requiredCount; ++key) {
      SCOPED_TRACE(key);
      ASSERT_EQ(Live<hom::HOMMinigameColMemory>(name), game);
      // The cards turn over before the next is taken.
      UntilIdle(game);
      ASSERT_NO_FATAL_FAILURE(ClickPair(game, key));
      Frames(5);
      if (key == 1) Keep((shot + "_pair").c_str());
    }
    for (int i = 0; i < 300 && Live<hom::HOMMinigameColMemory>(name) && !game->won; ++i) Frame();
    UntilGone(name);
  }
  void PlayPairs(hom::HOMMinigameColAllPair* first) {
    // All pairs: two boards, the second ending on the pearl left over.
    auto* game = first;
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->setupFailed);
    Keep("shell_pairs_start");
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      game = Live<hom::HOMMinigameColAllPair>("shell_pairs");
      ASSERT_NE(game, nullptr);
      for (int i = 0;
           i < 300 && (game->pieces.empty() || game->foundCount != 0 || game->GetHolder()->roundIndex != round); ++i) {
        Frame();
        game = Live<hom::HOMMinigameColAllPair>("shell_pairs");
        ASSERT_NE(game, nullptr);
      }
      UntilIdle(game);
      ASSERT_EQ(game->requiredCount, 4);
      EXPECT_EQ(game->oddPiece != nullptr, round == 1)
          << "the pearl is on the last board only; round " << game->GetHolder()->roundIndex << " of "
          << game->GetRecord()->rounds << ", pieces " << game->pieces.size() << ", odd " << WithKey(game, -1).size();
      for (int key = 1; key <= 4; ++key) ASSERT_NO_FATAL_FAILURE(ClickPair(game, key));
      Frames(5);
      EXPECT_EQ(game->foundCount, 4) << "over " << game->over << " won " << game->won << " end "
                                     << game->IsEndEffectRunning(false) << " busy " << game->IsBusy();
      Keep(round == 0 ? "shell_pairs_round1" : "shell_pairs_round2");
      if (round == 1) {
        ASSERT_NE(game->oddPiece, nullptr);
        EXPECT_EQ(game->oddPiece->item->Name, "shell_pearl");
        Keep("shell_pairs_pearl");
        ASSERT_NO_FATAL_FAILURE(ClickPiece(game, game->oddPiece->item));
      }
      for (int i = 0; i < 120 && game->IsBusy(); ++i) Frame();
    }
    UntilGone("shell_pairs");
  }
  void PlayOdd(hom::HOMMinigameColOddOne* game) {
    // The odd one out, three times.
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->requiredCount, 3);
    Keep("shell_odd_start");
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(round);
      UntilIdle(game);
      // The shells spin in over a second, and the game does not wait for
      // them: a player does.
      const auto spinning = [&] {
        for (hom::CollectionPiece* piece : game->pieces)
          if (piece->item && piece->item->IsVisible() && piece->item->Scale < 1.0f) return true;
        return false;
      };
      for (int i = 0; i < 180 && spinning(); ++i) Frame();
      ASSERT_EQ(WithKey(game, 0).size(), static_cast<size_t>(5 + round)) << "one more copy each round";
      ASSERT_NO_FATAL_FAILURE(ClickPiece(game, WithKey(game, 0)[0]->item));
      EXPECT_EQ(game->foundCount, round) << "a copy is no find";
      const auto odd = WithKey(game, -1);
      ASSERT_EQ(odd.size(), 1u);
      ASSERT_NO_FATAL_FAILURE(ClickPiece(game, odd[0]->item));
      if (round < 2) {
        EXPECT_EQ(game->foundCount, round + 1);
      }
    }
    UntilGone("shell_odd");
  }
  void PlayOnly(hom::HOMMinigameColOnlyPair* game) {
    // The only pair, twice.
    ASSERT_NE(game, nullptr);
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      UntilIdle(game);
      ASSERT_NO_FATAL_FAILURE(ClickPair(game, -1));
    }
    UntilGone("shell_only");
  }
  void PlaySort(hom::HOMMinigameColGroupPair* game) {
    // Shells and stars, group by group: a pair of the other group first is
    // refused.
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->requiredCount, 4);
    const auto decoys = WithKey(game, hom::HOMMinigameColGroupPair::kDecoyKey);
    EXPECT_TRUE(decoys.size() == 1 || decoys.size() == 2) << decoys.size();
    EXPECT_EQ(game->CurrentGroupName(), "shells");
    Keep("shell_sort_start");
    int32_t starKey = -1;
    for (hom::CollectionPiece* piece : game->pieces)
      if (piece->key > 0 && !game->InCurrentGroup(piece)) starKey = piece->key;
    ASSERT_GT(starKey, 0);
    ASSERT_NO_FATAL_FAILURE(ClickPair(game, starKey));
    EXPECT_EQ(game->foundCount, 0) << "the stars wait for the shells";
    Keep("shell_sort_wrong_pair");
    // Whatever is picked now is let go by clicking it again.
    if (game->selected) {
      ASSERT_NO_FATAL_FAILURE(ClickPiece(game, game->selected->item));
    }
    for (int step = 0; step < 2; ++step) {
      SCOPED_TRACE(step);
      ASSERT_GE(game->currentGroup, 0);
      const std::string group = game->CurrentGroupName();
      const std::vector<int32_t> keys = game->plans[static_cast<size_t>(game->currentGroup)].keys;
      for (int32_t key : keys) {
        const auto pair = WithKey(game, key);
        ASSERT_NO_FATAL_FAILURE(ClickPair(game, key));
        // A pair clicked but not found is clicked again, as a player does,
        // once whatever was picked is let go; what lay under each of its
        // pieces is printed, since a click a still table does not take is
        // worth knowing about. (A group that has not moved on would hand
        // its own keys out again.)
        for (int again = 0; again < 2 && !(pair[0]->done && pair[1]->done); ++again) {
          std::string seen;
          for (hom::CollectionPiece* piece : pair) {
            hom::HOMItem* top = game->GetRoom()->HitTestItems(CentreOf(piece->item));
            seen += piece->item->Name + (piece->done ? " done" : "") +
                    (piece->item->IsVisible() ? " shown" : " hidden") +
                    (piece->item->Active ? " active" : " inactive") +
                    (game->IsItemBusy(piece->item, 0) ? " busy" : "") + ", under its middle " +
                    (top ? top->Name + (top->Active ? "" : " (inactive)") : std::string("nothing")) + "; ";
          }
          std::printf("%s pair %d clicked but not found (selected %d, found %d): %s\n", group.c_str(), key,
                      game->selected ? game->selected->key : 0, game->foundCount, seen.c_str());
          std::fflush(stdout);
          UntilIdle(game);
          if (game->selected) {
            ASSERT_NO_FATAL_FAILURE(ClickPiece(game, game->selected->item));
          }
          ASSERT_NO_FATAL_FAILURE(ClickPair(game, key));
        }
        ASSERT_TRUE(pair[0]->done && pair[1]->done)
            << group << " pair " << key << " clicked three times but not found; found " << game->foundCount << "\n"
            << Log();
      }
    }
    UntilClosed("shell_sort");
  }
};

TEST_F(ShellTablePlay, ThePairsTheOddOneOutAndTheOnlyPairAreWonWithClicks) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheGarden());
    ASSERT_NO_FATAL_FAILURE(PlayPairs(OpenByConsole<hom::HOMMinigameColAllPair>("shell_pairs")));
    ASSERT_NO_FATAL_FAILURE(PlayOdd(Next<hom::HOMMinigameColOddOne>("shell_odd")));
    ASSERT_NO_FATAL_FAILURE(PlayOnly(Next<hom::HOMMinigameColOnlyPair>("shell_only")));
    EXPECT_NE(Next<hom::HOMMinigameColGroupPair>("shell_sort"), nullptr) << "the only pair leads to the sort";
  });
}

TEST_F(ShellTablePlay, TheTwoMemoriesAreWonWithClicks) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheGarden());

    // The two memories.
    ASSERT_NO_FATAL_FAILURE(
        PlayMemory(OpenByConsole<hom::HOMMinigameColMemory>("shell_memory"), "shell_memory", false, "shell_memory"));
    ASSERT_NO_FATAL_FAILURE(
        PlayMemory(Next<hom::HOMMinigameColMemorySwap>("shell_swap"), "shell_swap", true, "shell_swap"));
  });
}

TEST_F(ShellTablePlay, TheSortIsWonGroupByGroup) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheGarden());
    ASSERT_NO_FATAL_FAILURE(PlaySort(OpenByConsole<hom::HOMMinigameColGroupPair>("shell_sort")));
  });
}

// The basket at the bench's end opens the memory, and each game won opens
// the next, to the sort, after which the garden shows again.
TEST_F(ShellTablePlay, TheBasketLeadsThroughEveryGameOfTheTable) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheGarden());
    hom::HOMItem* basket = Room()->FindItem("shell_basket");
    ASSERT_NE(basket, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickItem(basket));
    auto* memory = UntilOpen<hom::HOMMinigameColMemory>("shell_memory", kNever);
    ASSERT_NO_FATAL_FAILURE(PlayMemory(memory, "shell_memory", false, "shell_memory_basket"));
    ASSERT_NO_FATAL_FAILURE(
        PlayMemory(Next<hom::HOMMinigameColMemorySwap>("shell_swap"), "shell_swap", true, "shell_swap_basket"));
    ASSERT_NO_FATAL_FAILURE(PlayPairs(Next<hom::HOMMinigameColAllPair>("shell_pairs")));
    ASSERT_NO_FATAL_FAILURE(PlayOdd(Next<hom::HOMMinigameColOddOne>("shell_odd")));
    ASSERT_NO_FATAL_FAILURE(PlayOnly(Next<hom::HOMMinigameColOnlyPair>("shell_only")));
    ASSERT_NO_FATAL_FAILURE(PlaySort(Next<hom::HOMMinigameColGroupPair>("shell_sort")));
    EXPECT_EQ(Room()->GetName(), "garden");
  });
}

}  // namespace
