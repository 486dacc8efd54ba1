// Each of the game's own sample minigames met a second time in the same
// profile, with window events: opened, a first move made on it, left half
// done by its close button (a close-up by a click beside it), opened
// again, and won. Opened again it must still be to play: not over, no
// error logged, and it can be left again. Then each is won by play, as its
// own played test wins it: the rug and the well's stones swapped, the
// rope's knots and the pebbles drawn into paths, the pantry's customers
// served, the toll paid, the tonics and the torn page's scraps put back,
// the paving laid, the combination boards set, the gate boards worked,
// the valves' levers pulled, the chess figures walked to their corners,
// the maze's lanterns and the plate's lenses led home, the star lines
// switched and the serpent's runes shot. The scrapbook alone is won by
// the developer menu's skip, which runs the kind's own solve on the state
// the second opening laid out, since play never finishes it.

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/console.h"
#include "app/debug_menu.h"
#include "base/log.h"
#include "common/log_capture.h"
#include "core/random.h"
#include "game/played_chess.h"
#include "game/played_levers.h"
#include "game/played_links.h"
#include "game/played_paving.h"
#include "game/played_serpent.h"
#include "game/played_wells.h"
#include "hom/data/minigame_data.h"
#include "game/minigames/pz2_minigame_bossfight.h"
#include "game/minigames/pz2_minigame_combi_video.h"
#include "game/minigames/pz2_minigame_linksweb.h"
#include "game/minigames/pz2_minigame_pathswap.h"
#include "hom/minigame/combi/hom_minigame_combi.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/jigsaw/hom_minigame_jigsaw.h"
#include "hom/minigame/links/hom_minigame_link_slider.h"
#include "hom/minigame/selection/hom_minigame_selection.h"
#include "hom/minigame/swap/hom_minigame_swap.h"
#include "hom/minigame/ui/hom_minigame_houi.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/state/hom_game_state.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// How the second opening is won.
enum class Win { kSkip, kSwaps, kRope, kPebbles, kClicks, kPicks, kHomes, kScraps, kPaving, kCombi, kPaths, kChess, kMaze, kLines, kLenses, kLevers, kFight };

// How a gate board moves the gate of a place one place toward it: for the
// pair of places at - 1 and at (at from 1), the lever to choose and the
// click, on the gate in a place or on an item of the board.
struct PairMove {
  const char* lever;
  int32_t slot;
  const char* item;
};

struct Reopened {
  const char* minigame;
  const char* room;
  Win by = Win::kSkip;
  // The generators' seed for a board won by play.
  uint32_t seed = 0;
  // The items clicked in turn, each while it still shows, ended by null.
  const char* const* clicks = nullptr;
  // The moves of a gate board, for the pairs ending at places 1, 2 and 3.
  const PairMove* moves = nullptr;
};

// The pantry's customers served in the order they come, as its own played
// test serves them.
const char* const kPantryOrder[] = {"honey_jar", "bread_loaf", "tea_tin", nullptr};
// The sluices' and the canal locks' gates, as their own played tests work
// them.
const PairMove kSluiceMoves[] = {
    {"sluice_switch_outer", 0, nullptr}, {"sluice_switch_middle", -1, "pump_wheel"}, {"sluice_switch_outer", 3, nullptr}};
const PairMove kLockMoves[] = {
    {"canal_switch_upper", 0, nullptr}, {"canal_switch_upper", 2, nullptr}, {"canal_switch_lower", 3, nullptr}};

class MinigamesReopenedPlay : public played_game::SerpentMoves<played_game::LeverMoves<
                                  played_game::LinkMoves<played_game::ChessMoves<played_game::PavingMoves<played_game::PlayedWells>>>>>,
                              public testing::WithParamInterface<Reopened> {
 protected:
  // The game started under the developers' profile, whose console moves
  // the player and opens minigames.
  void Enter(const char* name) {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_TRUE(app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", ""));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(HOMGameState::Current(), nullptr);
    UntilRoomTakesInput();
    if (std::string(name) != "hall") {
      console::Console::Instance().Execute(std::string(":room ") + name);
      for (int i = 0; i < 600 && !(Room() && Room()->GetName() == name && !Room()->IsLoading()); ++i) Frame();
    }
    ASSERT_NE(Room(), nullptr);
    ASSERT_EQ(Room()->GetName(), name);
    // What wanders over the garden could take a click meant for a board.
    for (const char* critter : {"butterflies", "butterflies_wander", "bird", "cat"})
      if (hom::HOMItem* item = Room()->FindItem(critter)) item->SetVisible(false);
    UntilRoomTakesInput();
    Frames(30);
  }
  hom::HOMMinigameBase* Open(const char* name) {
    console::Console::Instance().Execute(std::string(":action START_MINIGAME[") + name + "]");
    hom::HOMMinigameBase* game = UntilOpen<hom::HOMMinigameBase>(name, "reopened_play_never_done");
    if (game) Frames(60);
    return Live<hom::HOMMinigameBase>(name);
  }
  // A player's first move: a click on the first piece that shows, or on
  // the middle of the play area for a board drawn without items.
  void FirstMove(hom::HOMMinigameBase* game) {
    for (hom::HOMItem* item : game->GetRoom()->GetItems().items) {
      if (!item || !item->IsVisible() || !item->Active || item->Name.empty() || item->Name[0] == '#') continue;
      const math::Vec2 at = CentreOf(item);
      if (at.x < 0.05f || at.x > 0.95f || at.y < 0.05f || at.y > 0.85f) continue;
      ClickItem(item);
      Frames(30);
      return;
    }
    Click(0.5f, 0.45f);
    Frames(30);
  }
  // The close button the minigame's interface shows, else null.
  static ui::UIWidget* CloseButton(hom::HOMMinigameBase* game) {
    if (auto* ho = dynamic_cast<hom::HOMHOUI*>(game->GetUI()))
      if (ho->leaveButton && ho->leaveButton->IsVisible()) return ho->leaveButton;
    const hom::MinigameInfo* record = game->GetRecord();
    const std::string panel = record && !record->uiPanel.empty() ? record->uiPanel : "minigame_panel";
    ui::UIWidget* host = ui::UIManager::Instance().FindPanel(panel);
    ui::UIWidget* close = host ? host->FindChild("minigame_close") : nullptr;
    return close && close->IsVisible() ? close : nullptr;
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
  // The board of the second opening played to its win as its own played
  // test plays it.
  void PlayToWin(const Reopened& c, const std::string& keyword) {
    switch (c.by) {
      case Win::kSwaps: {
        auto* game = Live<PZ2MinigameMatch3>(c.minigame);
        ASSERT_NE(game, nullptr);
        hom::HOMMatch3Well* board = game->GetMatchWell();
        ASSERT_NE(board, nullptr);
        for (int i = 0; i < 300 && !Settled(*board); ++i) Frame();
        SwapUntilDone(*board, c.minigame, 300, false);
        break;
      }
      case Win::kRope:
        UntieRope(c.minigame, keyword.c_str());
        break;
      case Win::kPebbles: {
        std::set<std::string> records;
        std::set<int32_t> rounds;
        ClearPebbles(c.minigame, keyword.c_str(), records, rounds);
        break;
      }
      case Win::kClicks:
        for (const char* const* name = c.clicks; name && *name; ++name)
          for (int attempt = 0; attempt < 3; ++attempt) {
            hom::HOMMinigameBase* live = Live<hom::HOMMinigameBase>(c.minigame);
            hom::HOMItem* item = live ? live->GetRoom()->FindItem(*name) : nullptr;
            if (!item || !item->IsVisible()) break;
            // Each find lands before the next one counts.
            for (int i = 0; i < 300 && (live = Live<hom::HOMMinigameBase>(c.minigame)) && live->IsBusy(); ++i) Frame();
            ClickItem(item);
            for (int i = 0; i < 120 && item->IsVisible() && Live<hom::HOMMinigameBase>(c.minigame); ++i) Frame();
          }
        break;
      case Win::kPicks:
        // The right entries picked first, then the wrong ones taken back,
        // as the toll box's own played test pays its coins.
        for (const bool wanted : {true, false}) {
          auto* live = Live<hom::HOMMinigameSelectionBase>(c.minigame);
          ASSERT_NE(live, nullptr);
          const std::vector<hom::SELECTION_ENTRY*> entries = live->entries;
          for (hom::SELECTION_ENTRY* entry : entries) {
            if (!(live = Live<hom::HOMMinigameSelectionBase>(c.minigame))) return;
            const bool right =
                std::find(live->correctSet.begin(), live->correctSet.end(), entry) != live->correctSet.end();
            if (right != wanted || right == live->IsSelected(entry) || !entry->item) continue;
            ClickItem(entry->item);
            Frames(5);
          }
        }
        break;
      case Win::kHomes:
        // Each piece dragged onto the one standing in its place.
        for (size_t index = 0;; ++index) {
          auto* live = Live<hom::HOMMinigameSwapBase>(c.minigame);
          if (!live || live->IsBoardSolved() || index >= live->pieces.size()) break;
          hom::HOMMinigameSwapBase::SWAP_PIECE* piece = live->pieces[index].get();
          if (!piece->item || piece->currentSlot == static_cast<int32_t>(index)) continue;
          hom::HOMItem* occupant = nullptr;
          for (const auto& other : live->pieces)
            if (other->item && other->currentSlot == static_cast<int32_t>(index)) occupant = other->item;
          ASSERT_NE(occupant, nullptr);
          Drag(piece->item, occupant);
          for (int i = 0; i < 120 && (live = Live<hom::HOMMinigameSwapBase>(c.minigame)) && live->IsBusy(); ++i)
            Frame();
        }
        break;
      case Win::kScraps:
        // Each scrap dragged onto its home, as the torn page's own played
        // test lays them.
        for (size_t i = 0;; ++i) {
          auto* live = Live<hom::HOMMinigameJigsaw>(c.minigame);
          for (int n = 0; n < 600 && live && live->IsBusy(); ++n, live = Live<hom::HOMMinigameJigsaw>(c.minigame))
            Frame();
          if (!live || i >= live->pieces.size()) break;
          hom::HOMMinigameJigsaw::JIGSAW_PIECE* scrap = live->pieces[i].get();
          if (!scrap->item || scrap->placed) continue;
          ASSERT_NO_FATAL_FAILURE(DragTo(scrap->item, scrap->homePos + scrap->item->Size * 0.5f));
          for (int n = 0; n < 300 && Live<hom::HOMMinigameJigsaw>(c.minigame) && !scrap->placed; ++n) Frame();
        }
        break;
      case Win::kPaving:
        // Both rounds laid as the paving's own played tests lay them.
        ASSERT_NE(UntilRound(1, 16), nullptr);
        ASSERT_NO_FATAL_FAILURE(LayFirstRound());
        ASSERT_NE(UntilRound(2, 20), nullptr);
        ASSERT_NO_FATAL_FAILURE(LaySecondRound());
        break;
      case Win::kCombi: {
        // Each piece clicked round to its target, then the starter of a
        // board that plays its scenes turned, as the chart's, the
        // lighthouse's and the canal's own played tests set them.
        const auto idle = [&] {
          for (int i = 0; i < 600; ++i) {
            hom::HOMMinigameBase* live = Live<hom::HOMMinigameBase>(c.minigame);
            if (!live || !live->IsBusy()) return;
            Frame();
          }
        };
        for (size_t i = 0;; ++i) {
          auto* live = Live<hom::HOMMinigameCombi>(c.minigame);
          if (!live || live->over || i >= live->pieces.size()) break;
          for (int n = 0; n < 8; ++n) {
            if (!(live = Live<hom::HOMMinigameCombi>(c.minigame)) || live->over) break;
            hom::HOMMinigameCombi::COMBI_ITEM& piece = *live->pieces[i];
            if (piece.current == piece.target || !piece.item) break;
            ASSERT_NO_FATAL_FAILURE(ClickItem(piece.item));
            idle();
          }
        }
        auto* video = Live<PZ2MinigameCombiVideo>(c.minigame);
        if (video && !video->over && video->starter) {
          ASSERT_NO_FATAL_FAILURE(ClickItem(video->starter));
        }
        break;
      }
      case Win::kPaths: {
        const auto slotHolder = [](const hom::HOMMinigameSwapBase& game, int32_t slot) -> hom::HOMItem* {
          for (const auto& piece : game.pieces)
            if (piece->item && piece->currentSlot == slot) return piece->item;
          return nullptr;
        };
        const auto idle = [&] {
          for (int i = 0; i < 600; ++i) {
            hom::HOMMinigameBase* live = Live<hom::HOMMinigameBase>(c.minigame);
            if (!live || !live->IsBusy()) return;
            Frame();
          }
        };
        for (int round = 0; round < 20; ++round) {
          auto* live = Live<PZ2MinigamePathSwap>(c.minigame);
          if (!live || live->IsBoardSolved()) break;
          int32_t slot = 0;
          while (slot < 4 && live->pieces[static_cast<size_t>(slot)]->currentSlot == slot) ++slot;
          ASSERT_LT(slot, 4);
          const int32_t at = live->pieces[static_cast<size_t>(slot)]->currentSlot;
          ASSERT_GT(at, slot);
          ASSERT_LE(at, 3);
          const PairMove& move = c.moves[at - 1];
          if (!live->active || live->active->item->Name != move.lever) {
            ASSERT_NO_FATAL_FAILURE(ClickItem(live->GetRoom()->FindItem(move.lever)));
            idle();
            if (!(live = Live<PZ2MinigamePathSwap>(c.minigame))) break;
          }
          hom::HOMItem* target = move.item ? live->GetRoom()->FindItem(move.item) : slotHolder(*live, move.slot);
          ASSERT_NE(target, nullptr);
          ASSERT_NO_FATAL_FAILURE(ClickItem(target));
          idle();
        }
        break;
      }
      case Win::kChess: {
        // Each figure walked to its corner, as the chess problem's own
        // played test walks them.
        auto* chess = Live<Chess>(c.minigame);
        ASSERT_NE(chess, nullptr);
        ASSERT_GE(WalkFigureTo(chess, "chess_knight", {4, 4}), 1u);
        if ((chess = Live<Chess>(c.minigame))) {
          ASSERT_GE(WalkFigureTo(chess, "chess_king", {0, 4}), 1u);
        }
        break;
      }
      case Win::kMaze: {
        // The blue lantern first, as the maze's own played test leads
        // them: the red one's way crosses its cell.
        for (const char* token : {"maze_lantern_blue", "maze_lantern_red"}) {
          auto* maze = Live<hom::HOMMinigameLinkMaze>(c.minigame);
          if (!maze) break;
          ASSERT_NO_FATAL_FAILURE(WalkToken(maze, token, -1, false));
        }
        break;
      }
      case Win::kLines: {
        auto* web = Live<PZ2MinigameLinksWeb>(c.minigame);
        ASSERT_NE(web, nullptr);
        ASSERT_NO_FATAL_FAILURE(SwitchStarLines(web));
        break;
      }
      case Win::kLenses:
        // The blue lens into the first star's focus, the amber one into
        // the second's, as the lens plate's own played test slides them.
        for (const auto& [lens, socket] : {std::pair{"star_lens_blue", 7}, std::pair{"star_lens_amber", 12}}) {
          auto* plate = Live<hom::HOMMinigameLinkMaze>(c.minigame);
          if (!plate) break;
          ASSERT_NO_FATAL_FAILURE(WalkToken(plate, lens, socket, false));
        }
        break;
      case Win::kLevers:
        PullLevers(c.minigame);
        break;
      case Win::kFight: {
        // Every round's key runes shot, as the fight's own played test
        // wins it.
        PZ2MinigameBossfight* fight = UntilAiming("reopened_play_never_done");
        ASSERT_NE(fight, nullptr);
        ASSERT_NO_FATAL_FAILURE(WinFight(fight));
        break;
      }
      case Win::kSkip:
        break;
    }
  }
  // Left by its close button, or, a close-up over the middle of the room,
  // by a click beside it.
  void Leave(hom::HOMMinigameBase* game) {
    if (ui::UIWidget* close = CloseButton(game)) {
      ASSERT_NO_FATAL_FAILURE(ClickWidget(close));
    } else {
      ASSERT_FALSE(game->IsFullScreen()) << game->GetName() << " shows no close button";
      MoveTo(0.03f, 0.05f);
      Frames(2);
      Click(0.03f, 0.05f);
    }
    for (int i = 0; i < 900 && Shown(); ++i) Frame();
    ASSERT_EQ(Shown(), nullptr) << "left";
  }
};

TEST_P(MinigamesReopenedPlay, LeftHalfDoneItIsPlayableWhenOpenedAgainAndIsWon) {
  const Reopened& c = GetParam();
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Enter(c.room));
    hom::HOMMinigameBase* game = Open(c.minigame);
    ASSERT_NE(game, nullptr) << Log();
    ASSERT_NO_FATAL_FAILURE(FirstMove(game));
    game = Live<hom::HOMMinigameBase>(c.minigame);
    ASSERT_NE(game, nullptr) << "one move does not end it";
    ASSERT_FALSE(game->over);
    ASSERT_NO_FATAL_FAILURE(Leave(game));
    Frames(30);

    testing_util::LogCapture log;
    if (c.seed) {
      num::CRandom::Seed(c.seed);
      num::Random::Global().Seed(c.seed);
    }
    game = Open(c.minigame);
    ASSERT_NE(game, nullptr) << Log();
    EXPECT_FALSE(game->over) << "opened again, it is still to be played";
    EXPECT_FALSE(game->won);
    for (const auto& line : log.Lines())
      EXPECT_GT(line.level, static_cast<uint32_t>(MSG_ERROR)) << line.text;
    EXPECT_TRUE(CloseButton(game) || !game->IsFullScreen()) << "it can be left again";
    Frames(30);
    const hom::MinigameInfo* record = game->GetRecord();
    const std::string keyword = record ? record->completionKeyword : std::string();
    if (c.by == Win::kSkip) {
      dd::DebugMenu::Entry* skip = dd::DebugMenu::Instance().FindEntry("Skip Game", c.minigame);
      ASSERT_NE(skip, nullptr) << "the developer menu offers the skip";
      skip->action(skip->userData, skip->argument);
    } else {
      ASSERT_FALSE(keyword.empty()) << "a board won by play names its keyword";
      ASSERT_NO_FATAL_FAILURE(PlayToWin(c, keyword));
    }
    bool won = false;
    hom::HOMMinigameBase* live = game;
    for (int i = 0; i < 2400 && !won; ++i) {
      live = Live<hom::HOMMinigameBase>(c.minigame);
      won = keyword.empty() ? (live && live->won) || !live : Holds(keyword.c_str());
      if (!won) Frame();
    }
    EXPECT_TRUE(won) << c.minigame << " is not won: " << (live ? "open" : "closed") << ", over "
                     << (live && live->over) << ", won " << (live && live->won) << "\n"
                     << Log();
  });
}

// The game layer's own kinds, each by the room it is opened from.
const Reopened kSample[] = {
    {"pump_sluices", "garden", Win::kPaths, 0, nullptr, kSluiceMoves},  {"pump_levers", "garden", Win::kLevers},      {"chart_symbols", "study", Win::kCombi},
    {"lighthouse_works", "garden", Win::kCombi}, {"hedge_maze", "garden", Win::kMaze},     {"rug_match", "hall", Win::kSwaps, 20261219},
    {"rope_knots", "hall", Win::kRope},      {"pantry_orders", "hall", Win::kClicks, 0, kPantryOrder},      {"chess_problem", "hall", Win::kChess},
    {"star_lines", "study", Win::kLines},     {"tonic_mix", "hall", Win::kHomes},          {"toll_coins", "garden", Win::kPicks},
    {"star_lenses", "study", Win::kLenses},    {"scrapbook", "study"},         {"well_match", "garden", Win::kSwaps, 20261220},
    {"well_pebbles", "garden", Win::kPebbles, 20261221},  {"canal_locks", "garden", Win::kPaths, 106, nullptr, kLockMoves},      {"canal_tiles", "garden", Win::kCombi, 106},
    {"canal_fountain", "garden", Win::kCombi}, {"torn_page", "study", Win::kScraps},        {"serpent_fight", "garden", Win::kFight, 11},
    {"paving_fill", "garden", Win::kPaving},
};

INSTANTIATE_TEST_SUITE_P(Sample, MinigamesReopenedPlay, testing::ValuesIn(kSample),
                         [](const testing::TestParamInfo<Reopened>& info) { return std::string(info.param.minigame); });

}  // namespace
