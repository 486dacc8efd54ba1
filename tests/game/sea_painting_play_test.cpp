// The swap puzzles of the sample game, played as a player plays them with
// window events. The hall's sea painting: pieces dragged onto each other
// trade places and a click turns one; half of it put right, the game
// closed and started again, the painting is as it was left, and putting
// the rest right mends it. The garden's pump house: its pipes (tiles
// exchanged and turned by clicks), its sluices (gates clicked and the
// wheel), its valves (the levers) and its floor tiles, one opening the
// next, until the pump runs. The hall's tonics: bottles poured into their
// flask, heaviest lowest, the flask drained, and the bottles put back in
// their places.

#include <unistd.h>
#include <cstdlib>

#include <algorithm>
#include <cmath>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "game/played_levers.h"
#include "game/played_minigame.h"
#include "game/fx/pz2_item_anims.h"
#include "game/minigames/pz2_minigame_pathswap.h"
#include "game/minigames/pz2_minigame_potionswap.h"
#include "game/minigames/pz2_minigame_triggerswap.h"
#include "gfx/golden_picture.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/effect_data.h"
#include "hom/data/minigame_data.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/swap/hom_minigame_swap.h"
#include "hom/minigame/swap/hom_minigame_swap_kinds.h"
#include "hom/minigame/swap/hom_minigame_swap_links.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/state/hom_game_state.h"

namespace {

using hom::HOMMinigameSwapBase;

class SeaPaintingPlay : public played_game::LeverMoves<played_game::PlayedMinigame> {
 protected:
  void ToHall() { ASSERT_NO_FATAL_FAILURE(WalkInto("hall")); }
  // The painting opened from the hall, its overlay still.
  HOMMinigameSwapBase* OpenPainting() {
    hom::HOMItem* painting = Room()->FindItem("sea_painting");
    EXPECT_NE(painting, nullptr);
    if (!painting) return nullptr;
    const math::Vec2 at = CentreOf(painting);
    Click(at, {.before = 2, .after = 0});
    for (int i = 0; i < 600; ++i) {
      hom::HOMMinigameOverlay* overlay = Shown();
      if (overlay && overlay->opened && !overlay->IsAnimating() && overlay->GetHolder()->GetMinigame())
        return dynamic_cast<HOMMinigameSwapBase*>(overlay->GetHolder()->GetMinigame());
      Frame();
    }
    ADD_FAILURE() << "the painting did not open\n" << Log();
    return nullptr;
  }
  // A press and release on the piece without moving: it turns a step.
  void Turn(const hom::HOMItem* item) {
    const math::Vec2 at = CentreOf(item);
    Click(at, {.after = 3});
  }
  // The piece dragged with the button held onto the other one.
  void Drag(const hom::HOMItem* item, const hom::HOMItem* onto) {
    const math::Vec2 from = CentreOf(item);
    const math::Vec2 to = CentreOf(onto);
    MoveTo(from.x, from.y);
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(3);
    for (int step = 1; step <= 10; ++step) {
      const float t = static_cast<float>(step) / 10.0f;
      MoveTo(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
      Frames(1);
    }
    Frames(10);
    Button(SDL_MOUSEBUTTONUP);
    Frames(5);
  }
  // The piece whose home is the index put there (dragged onto the piece in
  // its slot) and turned upright by clicks.
  void PutRight(size_t index) {
    HOMMinigameSwapBase* game = Live<HOMMinigameSwapBase>("sea_painting");
    ASSERT_NE(game, nullptr);
    HOMMinigameSwapBase::SWAP_PIECE* piece = game->pieces[index].get();
    const std::string name = piece->item->Name;
    if (piece->currentSlot != static_cast<int32_t>(index)) {
      HOMMinigameSwapBase::SWAP_PIECE* occupant = nullptr;
      for (const auto& other : game->pieces)
        if (other->currentSlot == static_cast<int32_t>(index)) occupant = other.get();
      ASSERT_NE(occupant, nullptr);
      Drag(piece->item, occupant->item);
      // A drop swings the pair along their arcs: a turn waits for them.
      for (int i = 0; i < 240 && (game = Live<HOMMinigameSwapBase>("sea_painting")) &&
                      (game->IsBusy() || (game->GetItemAnim() && game->GetItemAnim()->IsBusy()));
           ++i)
        Frame();
      Frames(10);
      if (!(game = Live<HOMMinigameSwapBase>("sea_painting"))) return;
      ASSERT_EQ(piece->currentSlot, static_cast<int32_t>(index)) << name << "\n" << Log();
    }
    // Up to two rounds: a turn that lands in the frame a swing settles may
    // go unseen.
    for (int n = 0; n < 8 && piece->rotation != 0; ++n) {
      Turn(piece->item);
      if (!(game = Live<HOMMinigameSwapBase>("sea_painting")) || game->IsBoardSolved()) return;
    }
    ASSERT_EQ(piece->rotation, 0) << name;
  }

  static int32_t SlotHolder(const HOMMinigameSwapBase& game, int32_t slot) {
    for (size_t i = 0; i < game.pieces.size(); ++i)
      if (game.pieces[i]->item && game.pieces[i]->currentSlot == slot) return static_cast<int32_t>(i);
    return -1;
  }
};

TEST_F(SeaPaintingPlay, APieceTakenUpPuffsAndOneLaidInItsPlaceSparkles) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToHall());
    // The scramble is seeded so that it leaves an upright piece away from
    // its place, which the test needs.
    num::CRandom::Seed(7u);
    HOMMinigameSwapBase* game = OpenPainting();
    ASSERT_NE(game, nullptr);
    // A piece upright but away from its place, dragged onto the piece
    // lying there.
    HOMMinigameSwapBase::SWAP_PIECE* piece = nullptr;
    int32_t home = -1;
    for (size_t i = 0; i < game->pieces.size() && !piece; ++i)
      if (game->pieces[i]->item && game->pieces[i]->rotation == 0 &&
          game->pieces[i]->currentSlot != static_cast<int32_t>(i)) {
        piece = game->pieces[i].get();
        home = static_cast<int32_t>(i);
      }
    ASSERT_NE(piece, nullptr) << "an upright piece out of its place";
    const int32_t occupant = SlotHolder(*game, home);
    ASSERT_GE(occupant, 0);
    std::set<std::string> seen;
    const auto look = [&] {
      for (hom::HOMEffect* effect : hom::HOMEffectFactory::Instance().GetEffects())
        if (effect->record && effect->ownerItem == piece->item) seen.insert(effect->record->name);
    };
    Drag(piece->item, game->pieces[static_cast<size_t>(occupant)]->item);
    look();
    EXPECT_TRUE(seen.count("sea_painting_onswapstart")) << "a puff as the pieces trade places\n" << Log();
    for (int i = 0; i < 240 && !seen.count("sea_painting_oncorrect"); ++i) {
      Frame();
      look();
    }
    EXPECT_EQ(piece->currentSlot, home);
    EXPECT_TRUE(seen.count("sea_painting_oncorrect")) << "a sparkle once it lies right";
    EXPECT_FALSE(seen.count("sea_painting_onwrong"));
  });
}

TEST_F(SeaPaintingPlay, TwoPiecesTradePlacesAlongHalfCirclesAndLandExactlyInTheirSlots) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToHall());
    HOMMinigameSwapBase* game = OpenPainting();
    ASSERT_NE(game, nullptr);
    auto* arcs = dynamic_cast<pz2::PZ2MultiSwapAnim*>(game->GetItemAnim());
    ASSERT_NE(arcs, nullptr) << "the painting's ItemAnim is \"multiswap\"";
    // Two pieces traded by the board's own swap (a drag moves the dragged
    // piece under the pointer instead): the partner comes the other way
    // along an arc.
    HOMMinigameSwapBase::SWAP_PIECE* piece = game->pieces[0].get();
    const int32_t away = piece->currentSlot == 4 ? 1 : 4;
    const int32_t holder = SlotHolder(*game, away);
    ASSERT_GE(holder, 0);
    hom::HOMItem* other = game->pieces[static_cast<size_t>(holder)]->item;
    const math::Vec2 otherFrom = other->Position;
    const math::Vec2 pieceFrom = piece->item->Position;
    game->SwapAndNotify(piece, game->pieces[static_cast<size_t>(holder)].get());
    bool swung = false;
    float offLine = 0.0f;
    for (int i = 0; i < 240 && (arcs->IsBusy() || !swung); ++i) {
      if (arcs->IsItemBusy(other, 0)) {
        swung = true;
        // How far it strays from the straight way between the two places.
        const math::Vec2 d = pieceFrom - otherFrom;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        const math::Vec2 o = other->Position - otherFrom;
        if (length > 0.0f) offLine = std::max(offLine, std::fabs((o.x * d.y - o.y * d.x) / length));
      }
      Frame();
    }
    EXPECT_TRUE(swung) << "the partner swings\n" << Log();
    EXPECT_GT(offLine, 0.01f) << "along an arc, not a line";
    EXPECT_FALSE(arcs->IsBusy());
    EXPECT_NEAR(other->Position.x, pieceFrom.x, 1e-4f) << "exactly in the piece's old place";
    EXPECT_NEAR(other->Position.y, pieceFrom.y, 1e-4f);

    // The player's drag: the piece let go over another sends that one along
    // a half circle back to where the drag began, while the dragged one
    // settles from where it was let go into the other's slot; both land
    // exactly.
    for (int i = 0; i < 240 && game->IsBusy(); ++i) Frame();
    HOMMinigameSwapBase::SWAP_PIECE* dragged = game->pieces[0].get();
    HOMMinigameSwapBase::SWAP_PIECE* partner = nullptr;
    float farthest = 0.0f;
    for (const auto& candidate : game->pieces) {
      if (candidate.get() == dragged || !candidate->item) continue;
      const math::Vec2 d = candidate->item->Position - dragged->item->Position;
      if (d.x * d.x + d.y * d.y > farthest) {
        farthest = d.x * d.x + d.y * d.y;
        partner = candidate.get();
      }
    }
    ASSERT_NE(partner, nullptr);
    const math::Vec2 dragFrom = dragged->item->Position;
    const math::Vec2 partnerFrom = partner->item->Position;
    const math::Vec2 grab = CentreOf(dragged->item);
    const math::Vec2 drop = CentreOf(partner->item);
    MoveTo(grab.x, grab.y);
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(3);
    for (int step = 1; step <= 10; ++step) {
      const float t = static_cast<float>(step) / 10.0f;
      MoveTo(grab.x + (drop.x - grab.x) * t, grab.y + (drop.y - grab.y) * t);
      Frames(1);
    }
    Frames(10);
    Button(SDL_MOUSEBUTTONUP);
    bool partnerSwung = false, draggedSettling = false;
    float partnerOffLine = 0.0f;
    for (int i = 0; i < 300 && (arcs->IsBusy() || !partnerSwung); ++i) {
      Frame();
      if (arcs->IsItemBusy(dragged->item, 0)) draggedSettling = true;
      if (!arcs->IsItemBusy(partner->item, 0)) continue;
      partnerSwung = true;
      const math::Vec2 d = dragFrom - partnerFrom;
      const float length = std::sqrt(d.x * d.x + d.y * d.y);
      const math::Vec2 o = partner->item->Position - partnerFrom;
      if (length > 0.0f) partnerOffLine = std::max(partnerOffLine, std::fabs((o.x * d.y - o.y * d.x) / length));
    }
    EXPECT_TRUE(partnerSwung) << "the partner of a drop swings\n" << Log();
    EXPECT_TRUE(draggedSettling) << "and the dragged piece settles with it";
    EXPECT_GT(partnerOffLine, 0.01f) << "along an arc, not a line";
    EXPECT_FALSE(arcs->IsBusy());
    EXPECT_NEAR(partner->item->Position.x, dragFrom.x, 1e-4f) << "exactly where the drag began";
    EXPECT_NEAR(partner->item->Position.y, dragFrom.y, 1e-4f);
    EXPECT_NEAR(dragged->item->Position.x, partnerFrom.x, 1e-4f) << "exactly in the partner's slot";
    EXPECT_NEAR(dragged->item->Position.y, partnerFrom.y, 1e-4f);
  });
}

TEST_F(SeaPaintingPlay, HalfPutRightTheGameRestartedTheRestPutRightTheSeaPaintingIsMended) {
  // Each play runs in a process of its own: the board as left goes
  // through a file.
  const std::string board = ::testing::TempDir() + "sea_painting_board_" + std::to_string(getpid()) + ".txt";
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToHall());
    Keep("sea_hall");
    HOMMinigameSwapBase* game = OpenPainting();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->pieces.size(), 9u);
    EXPECT_FALSE(game->IsBoardSolved()) << "the pieces are jumbled";
    Keep("sea_jumbled");
    for (size_t i = 0; i < 4; ++i) ASSERT_NO_FATAL_FAILURE(PutRight(i));
    Frames(10);
    game = Live<HOMMinigameSwapBase>("sea_painting");
    ASSERT_NE(game, nullptr);
    Keep("sea_half");
    std::ofstream out(board);
    for (const auto& piece : game->pieces) out << piece->currentSlot << ' ' << piece->rotation << '\n';
    out.close();
    EXPECT_FALSE(Holds("painting_mended"));
    // Left by a click beside the pieces.
    Click(0.03f, 0.05f, {.before = 2, .after = 0});
    for (int i = 0; i < 600 && Shown(); ++i) Frame();
    ASSERT_EQ(Shown(), nullptr) << Log();
  });
  // The game closed with the painting half done, and started again.
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToHall());
    HOMMinigameSwapBase* game = OpenPainting();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->pieces.size(), 9u);
    std::vector<int32_t> slots;
    std::vector<int32_t> turns;
    std::ifstream in(board);
    for (int32_t slot = 0, turn = 0; in >> slot >> turn;) {
      slots.push_back(slot);
      turns.push_back(turn);
    }
    ASSERT_EQ(slots.size(), 9u);
    std::vector<int32_t> nowSlots;
    std::vector<int32_t> nowTurns;
    for (const auto& piece : game->pieces) {
      nowSlots.push_back(piece->currentSlot);
      nowTurns.push_back(piece->rotation);
    }
    EXPECT_EQ(nowSlots, slots) << "the pieces lie as they were left";
    EXPECT_EQ(nowTurns, turns);
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(game->IsPieceCorrect(game->pieces[i].get())) << i;
    for (size_t i = 4; i < 9 && Live<HOMMinigameSwapBase>("sea_painting"); ++i) ASSERT_NO_FATAL_FAILURE(PutRight(i));
    Keep("sea_done");
    for (int i = 0; i < 600 && !Holds("painting_mended"); ++i) Frame();
    EXPECT_TRUE(Holds("painting_mended")) << Log();
    for (int i = 0; i < 600 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << "the painting closes once mended";
  });
}

TEST_F(SeaPaintingPlay, ThePumpHousesPipesSluicesValvesAndTilesSetThePumpRunning) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToHall());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    Frames(30);
    ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("garden_pump")));

    // The pipes: each tile of the water's way exchanged into its cell (a
    // click picks it, a click on the tile in that cell exchanges them), then
    // turned by clicks on it.
    auto* pipes = UntilOpen<hom::HOMMinigameSwapLinks>("pump_pipes", "pump_pipes_done");
    ASSERT_NE(pipes, nullptr);
    ASSERT_EQ(pipes->pieces.size(), 20u);
    EXPECT_FALSE(pipes->IsBoardSolved()) << "the tiles are jumbled";
    Keep("pump_pipes");
    using Tile = hom::HOMMinigameSwapLinks::LINK_PIECE;
    const auto cellOf = [&](const Tile* tile) { return pipes->grid->FindCellOfItem(tile->item); };
    // A tile turns in its own motion; the next click waits for it.
    const auto settle = [&] {
      for (int i = 0; i < 120 && (pipes = Live<hom::HOMMinigameSwapLinks>("pump_pipes")) && pipes->IsBusy(); ++i)
        Frame();
    };
    for (int round = 0;
         round < 40 && (pipes = Live<hom::HOMMinigameSwapLinks>("pump_pipes")) && !pipes->IsBoardSolved(); ++round) {
      Tile* misplaced = nullptr;
      Tile* occupant = nullptr;
      for (const auto& owned : pipes->pieces) {
        Tile* tile = hom::HOMMinigameSwapLinks::AsLink(owned.get());
        const hom::ItemGridCell* cell = cellOf(tile);
        ASSERT_NE(cell, nullptr);
        if (tile->nodeType == hom::HOMMinigameSwapLinks::kBlock || tile->locked) continue;
        if (cell->column == tile->solutionColumn && cell->row == tile->solutionRow) continue;
        misplaced = tile;
        for (const auto& other : pipes->pieces) {
          const hom::ItemGridCell* at = cellOf(hom::HOMMinigameSwapLinks::AsLink(other.get()));
          if (at && at->column == tile->solutionColumn && at->row == tile->solutionRow)
            occupant = hom::HOMMinigameSwapLinks::AsLink(other.get());
        }
        break;
      }
      if (misplaced) {
        ASSERT_NE(occupant, nullptr);
        hom::HOMItem* second = occupant->item;
        ASSERT_NO_FATAL_FAILURE(ClickItem(misplaced->item));
        ASSERT_NO_FATAL_FAILURE(ClickItem(second));
        settle();
        continue;
      }
      for (const auto& owned : pipes->pieces) {
        Tile* tile = hom::HOMMinigameSwapLinks::AsLink(owned.get());
        if (tile->nodeType == hom::HOMMinigameSwapLinks::kBlock || tile->locked) continue;
        bool gone = false;
        for (int n = 0; n < 12 && tile->rotation != tile->solutionRotation; ++n) {
          ASSERT_NO_FATAL_FAILURE(ClickItem(tile->item));
          settle();
          if ((gone = !Live<hom::HOMMinigameSwapLinks>("pump_pipes") || pipes->IsBoardSolved())) break;
        }
        if (gone) break;
        EXPECT_EQ(tile->rotation, tile->solutionRotation);
      }
    }
    Keep("pump_pipes_done");

    // The sluices: the gate that belongs in a place is moved one place at a
    // time toward it, by a click on the first gate, the wheel or a click on
    // the last gate.
    auto* sluices = UntilOpen<PZ2MinigamePathSwap>("pump_sluices", "pump_sluices_done");
    EXPECT_TRUE(Holds("pump_pipes_done"));
    ASSERT_NE(sluices, nullptr);
    ASSERT_EQ(sluices->pieces.size(), 4u);
    ASSERT_EQ(sluices->switches.size(), 2u);
    ASSERT_NE(sluices->active, nullptr) << "one switch is chosen from the start";
    EXPECT_EQ(sluices->active->item->Name, "sluice_switch_outer");
    EXPECT_FALSE(sluices->GetRoom()->FindItem("sluice_lamp_middle")->IsVisible()) << "the other lamp dark";
    {
      // The wheel does nothing while the outer switch is chosen.
      std::vector<int32_t> before;
      for (const auto& piece : sluices->pieces) before.push_back(piece->currentSlot);
      ClickItem(sluices->GetRoom()->FindItem("pump_wheel"));
      Frames(30);
      std::vector<int32_t> after;
      for (const auto& piece : sluices->pieces) after.push_back(piece->currentSlot);
      EXPECT_EQ(after, before) << "the wheel's path waits for its switch";
    }
    Keep("pump_sluices");
    for (int round = 0;
         round < 20 && (sluices = Live<PZ2MinigamePathSwap>("pump_sluices")) && !sluices->IsBoardSolved();
         ++round) {
      int32_t slot = 0;
      while (slot < 4 && SlotHolder(*sluices, slot) == slot) ++slot;
      const int32_t at = sluices->pieces[static_cast<size_t>(slot)]->currentSlot;
      ASSERT_GT(at, slot);
      // The pair (at - 1, at), its switch chosen first: the outer lever for
      // the end pairs, the middle one for the wheel's.
      const char* lever = at == 2 ? "sluice_switch_middle" : "sluice_switch_outer";
      if (!sluices->active || sluices->active->item->Name != lever) {
        ClickItem(sluices->GetRoom()->FindItem(lever));
        if (!(sluices = Live<PZ2MinigamePathSwap>("pump_sluices"))) break;
        ASSERT_NE(sluices->active, nullptr);
        EXPECT_EQ(sluices->active->item->Name, lever);
        EXPECT_TRUE(sluices->active->items.front()->IsVisible()) << "its lamp lit";
      }
      if (at == 1) ClickItem(sluices->pieces[static_cast<size_t>(SlotHolder(*sluices, 0))]->item);
      else if (at == 2) ClickItem(sluices->GetRoom()->FindItem("pump_wheel"));
      else ClickItem(sluices->pieces[static_cast<size_t>(SlotHolder(*sluices, 3))]->item);
      if ((sluices = Live<PZ2MinigamePathSwap>("pump_sluices"))) {
        EXPECT_EQ(sluices->pieces[static_cast<size_t>(slot)]->currentSlot, at - 1);
      }
    }

    // The valves, by the shortest pulls from the scramble.
    auto* levers = UntilOpen<hom::HOMMinigameTriggerSwap>("pump_levers", "pump_levers_done");
    EXPECT_TRUE(Holds("pump_sluices_done"));
    EXPECT_NE(dynamic_cast<PZ2MinigameTriggerSwap*>(levers), nullptr) << "the game's own trigger swap";
    if (levers) {
      Keep("pump_levers");
      ASSERT_GE(levers->pieces.size(), 4u);
      EXPECT_FALSE(levers->IsBoardSolved()) << "the scramble leaves something to do";
      EXPECT_GT(PullLevers("pump_levers"), 0u) << "the shortest pulls from the scramble";
    }

    // The floor: each tile picked and exchanged with the one on its place.
    auto* tiles = UntilOpen<hom::HOMMinigameSwapUnique>("pump_tiles", "pump_running");
    EXPECT_TRUE(Holds("pump_levers_done"));
    ASSERT_NE(tiles, nullptr);
    ASSERT_EQ(tiles->pieces.size(), 16u);
    Keep("pump_tiles");
    for (size_t i = 0; i < 16 && (tiles = Live<hom::HOMMinigameSwapUnique>("pump_tiles")) && !tiles->IsBoardSolved();
         ++i) {
      HOMMinigameSwapBase::SWAP_PIECE* piece = tiles->pieces[i].get();
      if (!piece->item || piece->currentSlot == static_cast<int32_t>(i)) continue;
      const int32_t holder = SlotHolder(*tiles, static_cast<int32_t>(i));
      ASSERT_GE(holder, 0);
      hom::HOMItem* second = tiles->pieces[static_cast<size_t>(holder)]->item;
      // The last exchange's tiles settle before the next pick.
      for (int f = 0; f < 120 && (tiles = Live<hom::HOMMinigameSwapUnique>("pump_tiles")) && tiles->IsBusy(); ++f)
        Frame();
      ASSERT_NO_FATAL_FAILURE(ClickItem(piece->item));
      ASSERT_NO_FATAL_FAILURE(ClickItem(second));
      if (Live<hom::HOMMinigameSwapUnique>("pump_tiles")) {
        EXPECT_EQ(piece->currentSlot, static_cast<int32_t>(i));
      }
    }
    Keep("pump_tiles_done");
    for (int i = 0; i < 900 && !Holds("pump_running"); ++i) Frame();
    EXPECT_TRUE(Holds("pump_running")) << Log();
    for (int i = 0; i < 600 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << "the last puzzle closes";
  });
}

TEST_F(SeaPaintingPlay, TheHallsTonicsArePouredIntoTheFlaskDrainedAndPutBackInTheirPlaces) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToHall());
    hom::HOMItem* bottle = Room()->FindItem("hall_tonic");
    ASSERT_NE(bottle, nullptr);
    ClickItem(bottle);
    auto* game = UntilOpen<PZ2MinigamePotionSwap>("tonic_mix", "tonic_mixed");
    ASSERT_NE(game, nullptr) << "the game's own potion swap";
    ASSERT_EQ(game->pieces.size(), 6u) << "the flask's entries make no pieces";
    hom::HOMRoom* board = game->GetRoom();
    hom::HOMItem* flask = board->FindItem("tonic_flask");
    ASSERT_NE(flask, nullptr);
    const auto layer = [&](int i) -> std::string {
      hom::HOMItem* item = board->FindItem(("tonic_layer" + std::to_string(i)).c_str());
      return item && item->IsVisible() ? item->Image : std::string();
    };
    // A light bottle, then a heavy one: the heavy one lies lowest.
    Drag(game->pieces[0]->item, flask);
    ASSERT_NE((game = Live<PZ2MinigamePotionSwap>("tonic_mix")), nullptr);
    EXPECT_EQ(layer(3), "tonic_layer3_1") << Log();
    EXPECT_EQ(layer(2), "");
    Drag(game->pieces[5]->item, flask);
    Drag(game->pieces[2]->item, flask);
    EXPECT_EQ(layer(3), "tonic_layer3_3");
    EXPECT_EQ(layer(2), "tonic_layer2_2");
    EXPECT_EQ(layer(1), "tonic_layer1_1");
    Frames(10);
    Keep("tonic_mix_poured");
    ClickItem(board->FindItem("tonic_drain"));
    EXPECT_EQ(layer(1) + layer(2) + layer(3), "") << "the tap drains the flask";
    // Each bottle dragged onto the one standing in its place.
    for (size_t index = 0; index < 6; ++index) {
      if (!(game = Live<PZ2MinigamePotionSwap>("tonic_mix")) || game->IsBoardSolved()) break;
      HOMMinigameSwapBase::SWAP_PIECE* piece = game->pieces[index].get();
      if (piece->currentSlot == static_cast<int32_t>(index)) continue;
      const int32_t occupant = SlotHolder(*game, static_cast<int32_t>(index));
      ASSERT_GE(occupant, 0);
      Drag(piece->item, game->pieces[static_cast<size_t>(occupant)]->item);
      for (int i = 0; i < 120 && (game = Live<PZ2MinigamePotionSwap>("tonic_mix")) && game->IsBusy(); ++i) Frame();
    }
    for (int i = 0; i < 900 && !Holds("tonic_mixed"); ++i) Frame();
    EXPECT_TRUE(Holds("tonic_mixed")) << Log();
    for (int i = 0; i < 900 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << "the tonics close once in their places";
  });
}

}  // namespace
