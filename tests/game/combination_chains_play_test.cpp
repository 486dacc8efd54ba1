// The sea chart's and the lighthouse door's chains of combination puzzles,
// played as a player plays them, with window events: the chart's symbols
// (each tile clicked round to its symbol), its compass dials (the first
// dialled 3, back to 1, on to 4, its windows following), its rose and its
// ships, to "chart_read"; the door's code, lanterns, lamps, gears and
// works (a wrong third switch first playing its jammed scene), to
// "lighthouse_open".

#include <cstdlib>
#include <string>
#include <vector>

#include "app/console.h"
#include "game/played_combi.h"
#include "game/played_room.h"
#include "game/minigames/pz2_minigame_combi_unique.h"
#include "game/minigames/pz2_minigame_combi_video.h"
#include "gfx/golden_picture.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/combi/hom_combination_set.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/combi/hom_minigame_combi.h"
#include "hom/minigame/combi/hom_minigame_combi_flip.h"
#include "hom/minigame/combi/hom_minigame_combi_rotate.h"
#include "hom/minigame/combi/hom_minigame_combi_switchmove.h"
#include "hom/minigame/combi/hom_minigame_combi_unique.h"
#include "hom/minigame/combi/hom_minigame_combi_vari.h"
#include "hom/minigame/combi/hom_minigame_combi_video.h"
#include "hom/minigame/combi/hom_minigame_combi_xtrig.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/state/hom_game_state.h"

namespace {

using played_game::PlayedRoom;
using Piece = hom::HOMMinigameCombi::COMBI_ITEM;

class CombinationChainsPlay : public played_game::CombiClicks<PlayedRoom> {
 protected:
  // In the room, the hall's greeting over.
  void ToRoom(const char* name) {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_TRUE(app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", ""));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    UntilRoomTakesInput();
    console::Console::Instance().Execute(std::string(":room ") + name);
    for (int i = 0; i < 600 && !(Room() && Room()->GetName() == name && !Room()->IsLoading()); ++i) Frame();
    ASSERT_NE(Room(), nullptr);
    ASSERT_EQ(Room()->GetName(), name);
    UntilRoomTakesInput();
    Frames(30);
  }
  static hom::HOMMinigameOverlay* Shown() {
    hom::HOMMinigameOverlay* found = nullptr;
    for (const auto& entry : HOMPopupManager::Instance().GetOverlays())
      if (auto* overlay = dynamic_cast<hom::HOMMinigameOverlay*>(entry.overlay)) found = overlay;
    return found;
  }
  // The game runs until the named minigame's overlay is open and still.
  template <class Kind>
  Kind* UntilOpen(const char* name) {
    for (int i = 0; i < 900; ++i) {
      hom::HOMMinigameOverlay* overlay = Shown();
      if (overlay && overlay->opened && !overlay->IsAnimating() && overlay->GetHolder()->GetData() &&
          overlay->GetHolder()->GetData()->name == name && overlay->GetHolder()->GetMinigame())
        return dynamic_cast<Kind*>(overlay->GetHolder()->GetMinigame());
      Frame();
    }
    ADD_FAILURE() << name << " did not open\n" << Log();
    return nullptr;
  }
  // Frames until the minigame stops turning or playing.
  void UntilIdle(hom::HOMMinigameBase* game) {
    for (int i = 0; i < 600 && game->IsBusy(); ++i) Frame();
  }
  static bool Holds(const char* keyword) {
    HOMGameRMS* store = HOMGameRMS::Instance();
    return store && store->TestKeywords(keyword, false, nullptr);
  }
  // With PZ_KEEP_SHOTS naming a folder, the frame is kept there to look at.
  void Keep(const char* name) {
    const char* folder = std::getenv("PZ_KEEP_SHOTS");
    if (!folder) return;
    gfx_test::WritePicture(std::filesystem::path(folder) / (std::string(name) + ".png"), static_cast<uint32_t>(width_),
                           static_cast<uint32_t>(height_), Shot());
  }
  // The smallest set of clicks (each piece at most `most` times) that
  // brings every piece to its target, found by trying every combination:
  // a click on piece i steps the pieces of steps(i) by one.
  template <class Steps>
  static std::vector<int> Solve(const hom::HOMMinigameCombi& game, int most, Steps steps) {
    const size_t count = game.pieces.size();
    std::vector<int> clicks(count, 0);
    for (;;) {
      std::vector<int32_t> now;
      for (const auto& piece : game.pieces) now.push_back(piece->current);
      for (size_t i = 0; i < count; ++i)
        for (int n = 0; n < clicks[i]; ++n)
          for (size_t j : steps(i)) now[j] = (now[j] + 1) % game.pieces[j]->variations;
      bool solved = true;
      for (size_t j = 0; j < count; ++j) solved = solved && now[j] == game.pieces[j]->target;
      if (solved) return clicks;
      size_t at = 0;
      while (at < count && ++clicks[at] > most) clicks[at++] = 0;
      if (at == count) return {};
    }
  }
  static size_t IndexOf(const hom::HOMMinigameCombi& game, const Piece* piece) {
    for (size_t i = 0; i < game.pieces.size(); ++i)
      if (game.pieces[i].get() == piece) return i;
    return game.pieces.size();
  }
};

TEST_F(CombinationChainsPlay, TheSeaChartIsReadSymbolsCompassRoseAndShips) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToRoom("study"));
    ASSERT_NO_FATAL_FAILURE(ClickPiece(Room()->FindItem("study_chart")));
    auto* symbols = UntilOpen<PZ2MinigameCombiUnique>("chart_symbols");
    ASSERT_NE(symbols, nullptr);
    ASSERT_EQ(symbols->pieces.size(), 12u);
    EXPECT_EQ(symbols->fixedItems.size(), 4u);
    ASSERT_EQ(symbols->indicators.size(), 8u) << "a mark for each row and column";
    // From the first frame each mark shows whether its line is right.
    for (const auto& mark : symbols->indicators)
      EXPECT_EQ(mark.item->IsVisible(), mark.isRow ? symbols->grid->IsRowUnique(mark.index)
                                                     : symbols->grid->IsColumnUnique(mark.index))
          << mark.item->Name;
    ASSERT_NE(symbols->grid, nullptr);
    EXPECT_EQ(symbols->gridW, 4);
    Keep("chart_symbols");
    // Each tile clicked round to its place's symbol, until the rows and
    // columns hold each symbol once.
    for (size_t i = 0; i < symbols->pieces.size() && !symbols->over; ++i) {
      Piece& tile = *symbols->pieces[i];
      for (int n = 0; n < 4 && tile.current != tile.target && !symbols->over; ++n)
        ASSERT_NO_FATAL_FAILURE(ClickPiece(tile.item));
    }
    EXPECT_TRUE(symbols->won);
    for (const auto& mark : symbols->indicators) EXPECT_TRUE(mark.item->IsVisible()) << mark.item->Name << " lit";
    Keep("chart_symbols_marks");

    auto* compass = UntilOpen<hom::HOMMinigameCombiRotate>("chart_compass");
    ASSERT_NE(compass, nullptr) << Log();
    EXPECT_TRUE(Holds("chart_symbols_done"));
    ASSERT_NE(compass->combinationSet, nullptr);
    EXPECT_FLOAT_EQ(compass->rotateSpeed, 90.0f);
    hom::HOMRoom* dials = compass->GetRoom();
    const auto windows = [&] {
      std::string out;
      for (const char* name : {"compass_digit1", "compass_digit2", "compass_digit3"})
        out += dials->FindItem(name)->Image + " ";
      return out;
    };
    Piece& first = *compass->pieces[0];
    EXPECT_EQ(windows(),
              "compass_num" + std::to_string(compass->DialOf(first)->GetPosition()) + " compass_blank compass_blank ");
    ASSERT_NO_FATAL_FAILURE(TurnTo(compass, first, 3, true));
    ASSERT_NO_FATAL_FAILURE(TurnTo(compass, first, 1, false));
    EXPECT_EQ(windows(), "compass_num3 compass_num1 compass_blank ") << "3 entered, the dial on 1";
    Keep("chart_compass");
    ASSERT_NO_FATAL_FAILURE(TurnTo(compass, first, 4, true));
    EXPECT_TRUE(compass->IsPieceCorrect(first));
    EXPECT_EQ(windows(), "compass_num3 compass_num1 compass_num4 ");
    ASSERT_NO_FATAL_FAILURE(TurnTo(compass, *compass->pieces[1], 2, true));
    ASSERT_NO_FATAL_FAILURE(TurnTo(compass, *compass->pieces[2], 6, true));

    auto* rose = UntilOpen<hom::HOMMinigameCombiDragRotate>("chart_rose");
    ASSERT_NE(rose, nullptr) << Log();
    // The rose turns by dragging, not by clicks: pressed near its rim at
    // its angle (0 up, counting toward the left), carried round to north
    // and let go, it settles on north.
    Piece& needle = *rose->pieces[0];
    ASSERT_NE(needle.item->State, nullptr);
    const int32_t before = needle.current;
    ASSERT_NO_FATAL_FAILURE(ClickPiece(needle.item));
    EXPECT_EQ(needle.current, before) << "a click does not turn it";
    const math::Vec2 hub = needle.item->GetCenter(true);
    for (int attempt = 0; attempt < 3 && needle.current != needle.target; ++attempt)
      DragRound(hub, 60.0f, needle.item->Rotation, 360.0f, [&] { Keep("chart_rose_dragged"); });
    EXPECT_EQ(needle.current, needle.target) << "turned to north, rotation " << needle.item->Rotation;

    auto* ships = UntilOpen<hom::HOMMinigameCombiSwitchMove>("chart_ships");
    ASSERT_NE(ships, nullptr) << Log();
    EXPECT_FALSE(ships->AreAllCorrect());
    for (size_t i = 0; i < ships->triggers.size(); ++i) {
      hom::HOMMinigameCombiSwitch::COMBI_TRIGGER& wind = ships->triggers[i];
      const int32_t presses = wind.current == 0 ? 0 : ships->StepsToTarget(wind, i % 2 == 1);
      for (int n = 0; n < presses; ++n) ASSERT_NO_FATAL_FAILURE(ClickPiece(wind.item));
    }
    Keep("chart_ships");
    for (int i = 0; i < 600 && !Holds("chart_read"); ++i) Frame();
    EXPECT_TRUE(Holds("chart_read")) << Log();
  });
}

TEST_F(CombinationChainsPlay, TheLighthouseDoorOpensByCodeLanternsLampsGearsAndWorks) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToRoom("garden"));
    ASSERT_NO_FATAL_FAILURE(ClickPiece(Room()->FindItem("lighthouse_door")));
    auto* code = UntilOpen<hom::HOMMinigameCombiVariSwitch>("lighthouse_code");
    ASSERT_NE(code, nullptr);
    ASSERT_EQ(code->pieces.size(), 4u);
    ASSERT_EQ(code->triggers.size(), 6u);
    Keep("lighthouse_code");
    // The key of each window's sign, one after the other.
    for (const auto& place : code->pieces)
      for (const auto& key : code->triggers)
        if (key.index == place->target) {
          ASSERT_NO_FATAL_FAILURE(ClickPiece(key.item));
          break;
        }
    EXPECT_EQ(code->entered, 4);

    auto* lamps = UntilOpen<hom::HOMMinigameCombiFlip>("lighthouse_lamps");
    ASSERT_NE(lamps, nullptr) << Log();
    EXPECT_TRUE(Holds("lighthouse_code_done"));
    EXPECT_EQ(lamps->NeighboursOf(*lamps->pieces[4]).size(), 4u);
    const std::vector<int> lampClicks = Solve(*lamps, 1, [&](size_t i) {
      std::vector<size_t> stepped{i};
      for (const Piece* n : lamps->NeighboursOf(*lamps->pieces[i])) stepped.push_back(IndexOf(*lamps, n));
      return stepped;
    });
    ASSERT_EQ(lampClicks.size(), lamps->pieces.size()) << "the lanterns can be lit";
    Keep("lighthouse_lamps");
    for (size_t i = 0; i < lampClicks.size() && !lamps->over; ++i)
      if (lampClicks[i]) {
        ASSERT_NO_FATAL_FAILURE(ClickPiece(lamps->pieces[i]->item));
      }

    auto* lights = UntilOpen<hom::HOMMinigameCombiXTrig>("lighthouse_lights");
    ASSERT_NE(lights, nullptr) << Log();
    const auto groups = [](auto* game) {
      return [game](size_t i) {
        std::vector<size_t> stepped;
        for (const Piece* p : game->GroupOf(*game->pieces[i])) stepped.push_back(IndexOf(*game, p));
        return stepped;
      };
    };
    const std::vector<int> lightClicks = Solve(*lights, 1, groups(lights));
    ASSERT_EQ(lightClicks.size(), lights->pieces.size());
    Keep("lighthouse_lights");
    for (size_t i = 0; i < lightClicks.size() && !lights->over; ++i)
      if (lightClicks[i]) {
        ASSERT_NO_FATAL_FAILURE(ClickPiece(lights->pieces[i]->item));
      }

    auto* gears = UntilOpen<hom::HOMMinigameCombiXTrigRot>("lighthouse_gears");
    ASSERT_NE(gears, nullptr) << Log();
    const std::vector<int> gearClicks = Solve(*gears, 3, groups(gears));
    ASSERT_EQ(gearClicks.size(), gears->pieces.size());
    Keep("lighthouse_gears");
    for (size_t i = 0; i < gearClicks.size(); ++i)
      for (int n = 0; n < gearClicks[i] && !gears->over; ++n) {
        ASSERT_NO_FATAL_FAILURE(ClickPiece(gears->pieces[i]->item));
        UntilIdle(gears);
      }

    auto* works = UntilOpen<PZ2MinigameCombiVideo>("lighthouse_works");
    ASSERT_NE(works, nullptr) << Log();
    ASSERT_EQ(works->steps.size(), 3u);
    ASSERT_NE(works->starter, nullptr);
    // The first two switches right, the third wrong: the works run two
    // steps, then the third jams and the sequence stops.
    const auto setSwitch = [&](size_t i, bool right) {
      Piece& sw = *works->pieces[i];
      for (int n = 0; n < 2 && (sw.current == sw.target) != right; ++n) ASSERT_NO_FATAL_FAILURE(ClickPiece(sw.item));
      ASSERT_EQ(sw.current == sw.target, right);
    };
    ASSERT_NO_FATAL_FAILURE(setSwitch(0, true));
    ASSERT_NO_FATAL_FAILURE(setSwitch(1, true));
    ASSERT_NO_FATAL_FAILURE(setSwitch(2, false));
    ASSERT_NO_FATAL_FAILURE(ClickPiece(works->starter));
    EXPECT_EQ(works->currentStep, 0);
    bool jammed = false;
    hom::HOMItem* third = works->steps[2].videoItem;
    for (int i = 0; i < 900 && works->IsRunning(); ++i, Frame())
      if (!jammed && third->Visible && third->Image == "works_c_bad") {
        jammed = true;
        Keep("lighthouse_works_jammed");
      }
    EXPECT_TRUE(jammed) << "the third step played its jammed scene\n" << Log();
    EXPECT_FALSE(works->IsRunning());
    EXPECT_FALSE(works->finished);
    EXPECT_FALSE(third->Visible);
    // The third switch set right, the lever again: all three run.
    ASSERT_NO_FATAL_FAILURE(setSwitch(2, true));
    ASSERT_NO_FATAL_FAILURE(ClickPiece(works->starter));
    for (int i = 0; i < 1200 && !Holds("lighthouse_open"); ++i) Frame();
    EXPECT_TRUE(Holds("lighthouse_open")) << Log();
  });
}

}  // namespace
