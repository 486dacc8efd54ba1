// The sample game's first minigames, played as a player plays them, with
// window events: the close-up of the study's wall compartment (the chart
// taken, a click outside leaves), the hall window's panes (paint picked and
// put on, a right pane keeping its colour, the panes as painted when the
// window is opened again, the window mended), the sundial's chain of stones,
// levers and rings (each won opening the next, or all of it skipped from
// the developer menu on the first), and the torn map (pieces turned and
// dragged home, the scrap left, a hint gliding a piece home, the scatter
// button).

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "anim/part2d_group.h"
#include "anim/part2d_system.h"
#include "app/console.h"
#include "app/debug_menu.h"
#include "game/played_room.h"
#include "gfx/golden_picture.h"
#include "game/ui/pz2_game_ui.h"
#include "game/fx/pz2_item_transitions.h"
#include "game/app/pz2_profile.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/item_data.h"
#include "hom/data/effect_data.h"
#include "hom/data/minigame_data.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/fx/hom_video_overlay.h"
#include "hom/minigame/hom_cuberot_overlay_anim.h"
#include "hom/minigame/ui/hom_flexui_homodules.h"
#include "hom/minigame/ui/hom_flexui_inventory.h"
#include "hom/minigame/ui/hom_flexui_modules.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/combi/hom_minigame_combi.h"
#include "hom/minigame/combi/hom_minigame_combi_switch.h"
#include "hom/minigame/ui/hom_minigame_counter_ui.h"
#include "hom/minigame/closeup/hom_minigame_cu.h"
#include "hom/minigame/drop/hom_minigame_drop.h"
#include "hom/minigame/ui/hom_minigame_genflexui.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/ui/hom_minigame_hosprite_ui.h"
#include "hom/minigame/jigsaw/hom_minigame_jigsaw.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/hom_minigame_overlay_anim.h"
#include "hom/minigame/hom_minigame_overlay_anim_pageflip.h"
#include "hom/minigame/ui/hom_minigame_zoom_ui.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_res_man.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_inventory.h"
#include "hom/state/hom_game_state.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_roller.h"
#include "ui/widgets/ui_scroll_list.h"

namespace {

using played_game::kGoldenFolder;
using played_game::PlayedRoom;

// The list cell showing the entry of that name, or null.
const ui::ListCell* CellOf(ui::UIListWidget* list, const std::string& name) {
  if (!list) return nullptr;
  for (const auto& row : list->GetRows()) {
    if (row->data && static_cast<hom::HOListEntry*>(row->data)->name == name) return row.get();
    for (const auto& cell : row->cells)
      if (cell->data && static_cast<hom::HOListEntry*>(cell->data)->name == name) return cell.get();
  }
  return nullptr;
}

int CountCells(ui::UIListWidget* list) {
  int n = 0;
  if (!list) return n;
  for (const auto& row : list->GetRows()) {
    if (row->data) ++n;
    for (const auto& cell : row->cells)
      if (cell->data) ++n;
  }
  return n;
}

// The names of the entries a scrolling list holds, in its order.
std::vector<std::string> ListedNames(ui::UIScrollList* list) {
  std::vector<std::string> names;
  for (int32_t i = 0; list && i < list->GetItemCount(); ++i)
    if (auto* entry = static_cast<hom::HOListEntry*>(list->GetItemData(i))) names.push_back(entry->name);
  return names;
}

// The number the rollers are turning to, the units on the last.
int RollersShow(const std::vector<ui::UIWidget*>& rollers) {
  int value = 0;
  for (ui::UIWidget* widget : rollers) {
    auto* roller = static_cast<ui::UIRollerWidget*>(widget);
    value = value * 10 + (roller->GetTarget() >= 0 ? roller->GetTarget() : roller->GetCurrent());
  }
  return value;
}

class SampleMinigamesPlay : public PlayedRoom {
 protected:
  // In the room, the hall's greeting over; the profile may use the console.
  void ToRoom(const char* name) {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_TRUE(app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", ""));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    UntilRoomTakesInput();
    if (std::string(name) != "hall") {
      console::Console::Instance().Execute(std::string(":room ") + name);
      for (int i = 0; i < 600 && !(Room() && Room()->GetName() == name && !Room()->IsLoading()); ++i) Frame();
    }
    ASSERT_NE(Room(), nullptr);
    ASSERT_EQ(Room()->GetName(), name);
    UntilRoomTakesInput();
    Frames(30);
  }
  static math::Vec2 CentreOf(hom::HOMItem* item) {
    return item ? item->Position + item->Size * 0.5f : math::Vec2{0.0f, 0.0f};
  }
  // A piece's click, and a couple of frames for the game to take it.
  static constexpr played_game::ClickWaits kClick{.before = 2, .after = 2};
  void ClickItem(hom::HOMItem* item, uint8_t button = SDL_BUTTON_LEFT) {
    ASSERT_NE(item, nullptr);
    Click(CentreOf(item), kClick, button);
  }
  static hom::HOMMinigameOverlay* Shown() {
    hom::HOMMinigameOverlay* found = nullptr;
    for (const auto& entry : HOMPopupManager::Instance().GetOverlays())
      if (auto* overlay = dynamic_cast<hom::HOMMinigameOverlay*>(entry.overlay)) found = overlay;
    return found;
  }
  // The overlay of the named minigame, wherever it stands, or null.
  static hom::HOMMinigameOverlay* OverlayOf(const char* name) {
    for (const auto& entry : HOMPopupManager::Instance().GetOverlays())
      if (auto* overlay = dynamic_cast<hom::HOMMinigameOverlay*>(entry.overlay))
        if (overlay->GetHolder() && overlay->GetHolder()->GetData() && overlay->GetHolder()->GetData()->name == name)
          return overlay;
    return nullptr;
  }
  // The centre of a widget of the minigame's panel.
  static math::Vec2 CentreOfWidget(ui::UIWidget* widget) {
    return widget ? widget->GetPosition() + widget->GetSize() * 0.5f : math::Vec2{0.0f, 0.0f};
  }
  // The game runs until the named minigame's overlay is open and still.
  hom::HOMMinigameHolder* UntilOpen(const char* name) {
    for (int i = 0; i < 600; ++i) {
      hom::HOMMinigameOverlay* overlay = Shown();
      if (overlay && overlay->opened && !overlay->IsAnimating() && overlay->GetHolder()->GetData() &&
          overlay->GetHolder()->GetData()->name == name && overlay->GetHolder()->GetMinigame())
        return overlay->GetHolder();
      Frame();
    }
    ADD_FAILURE() << name << " did not open\n" << Log();
    return nullptr;
  }
  // The map's pieces fly in as it opens; a player's hand waits for them to
  // land.
  void UntilLanded(hom::HOMMinigameHolder* holder) {
    const auto flying = [holder] {
      hom::HOMMinigameBase* game = holder ? holder->GetMinigame() : nullptr;
      return game && game->GetItemAnim() && game->GetItemAnim()->IsBusy();
    };
    for (int i = 0; i < 600 && flying(); ++i) Frame();
    EXPECT_FALSE(flying()) << "the pieces land";
  }
  void UntilClosed() {
    for (int i = 0; i < 600 && Shown(); ++i) Frame();
    ASSERT_EQ(Shown(), nullptr) << Log();
  }
  static bool Holds(const char* keyword) {
    HOMGameRMS* store = HOMGameRMS::Instance();
    return store && store->TestKeywords(keyword, false, nullptr);
  }
  // The first module of the flexible UI of that kind, or null.
  template <class T>
  static T* ModuleOf(hom::HOMMinigameUIBase* ui) {
    auto* flex = dynamic_cast<hom::HOMMinigameFlexUI*>(ui);
    if (!flex) return nullptr;
    for (hom::HOMFlexUIModule* module : flex->GetModules())
      if (auto* found = dynamic_cast<T*>(module)) return found;
    return nullptr;
  }
  // With PZ_KEEP_SHOTS naming a folder, the frame is kept there to look at.
  void Keep(const char* name) {
    const char* folder = std::getenv("PZ_KEEP_SHOTS");
    if (!folder) return;
    gfx_test::WritePicture(std::filesystem::path(folder) / (std::string(name) + ".png"), static_cast<uint32_t>(width_),
                           static_cast<uint32_t>(height_), Shot());
  }
};

TEST_F(SampleMinigamesPlay, TheCompartmentsCloseUpIsLeftByAClickOutsideAndClosesOnceTheChartIsTaken) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToRoom("study"));
    console::Console::Instance().Execute(":action SET_KEYWORD[study_lever_turned]");
    Frames(60);
    hom::HOMItem* compartment = Room()->FindItem("study_compartment");
    // Opened, and left by a click beside it.
    ASSERT_NO_FATAL_FAILURE(ClickItem(compartment));
    hom::HOMMinigameHolder* holder = UntilOpen("study_compartment_cu");
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(dynamic_cast<hom::HOMMinigameCU*>(holder->GetMinigame()), nullptr);
    EXPECT_FALSE(holder->GetMinigame()->IsFullScreen()) << "the close-up covers the middle only";
    Keep("closeup_open");
    Click({0.03f, 0.05f}, kClick);
    ASSERT_NO_FATAL_FAILURE(UntilClosed());
    EXPECT_FALSE(Holds("chart_taken"));
    // Opened again, the chart taken: the close-up is done and closes, and
    // its room's pictures may go at the next room load.
    ASSERT_NO_FATAL_FAILURE(ClickItem(compartment));
    holder = UntilOpen("study_compartment_cu");
    ASSERT_NE(holder, nullptr);
    // The chart is the player's map: taken, it flies to the interface's map
    // button, which comes out for it once the chart has landed.
    EXPECT_EQ(PZ2GetProfileValue(kValueMapEnabled), 0);
    ui::UIWidget* mapButton = pz2::PZ2GameUI::Instance().GetPanelWidget()->FindChild("MapBtn");
    ASSERT_NE(mapButton, nullptr);
    EXPECT_FALSE(mapButton->IsVisible());
    hom::HOMItem* chart = holder->GetRoom()->FindItem("sea_chart");
    ASSERT_NO_FATAL_FAILURE(ClickItem(chart));
    hom::HOMItemTransitionManager& flights = hom::HOMItemTransitionManager::Instance();
    pz2::PZ2ItemTransitionGoMap* toMap = nullptr;
    for (int i = 0; i < 60 && !toMap; ++i) {
      for (hom::HOMItemTransition* t : flights.Running())
        if (auto* kind = dynamic_cast<pz2::PZ2ItemTransitionGoMap*>(t)) toMap = kind;
      if (!toMap) Frame();
    }
    ASSERT_NE(toMap, nullptr) << "the chart's flight to the map button\n" << Log();
    EXPECT_EQ(toMap->item, chart);
    EXPECT_TRUE(toMap->sprite.HasImage()) << "the chart's large icon";
    EXPECT_FALSE(chart->IsVisible()) << "gone from the niche";
    EXPECT_EQ(PZ2GetProfileValue(kValueMapEnabled), 1);
    math::Vec2 button;
    ASSERT_TRUE(pz2::PZ2GameUI::Instance().GetMapButtonPos(button, true));
    EXPECT_NEAR(toMap->FindTarget().x, button.x, 1e-5f) << "to the button's centre";
    EXPECT_NEAR(toMap->FindTarget().y, button.y, 1e-5f);
    for (int i = 0; i < 600 && flights.IsActiveFor(toMap); ++i) Frame();
    EXPECT_FALSE(flights.IsActiveFor(toMap)) << "it lands";
    for (int i = 0; i < 300 && (!mapButton->IsVisibleInTree() || mapButton->HasMovers()); ++i) Frame();
    EXPECT_TRUE(mapButton->IsVisibleInTree()) << "the map button is out";
    for (int i = 0; i < 120 && !Holds("chart_taken"); ++i) Frame();
    EXPECT_TRUE(Holds("chart_taken")) << Log();
    hom::HOMInventory* inventory = hom::HOMInventory::Instance();
    ASSERT_NE(inventory, nullptr);
    EXPECT_NE(inventory->FindEntry("sea_chart"), nullptr);
    ASSERT_NO_FATAL_FAILURE(UntilClosed());
    Keep("closeup_taken");
    EXPECT_EQ(Room()->GetName(), "study");
    const hom::HOMRoomResMan::ROOM_DATA* aged = hom::HOMRoomResMan::Instance().FindRoom("cu_study_compartment");
    ASSERT_NE(aged, nullptr);
    EXPECT_EQ(aged->age, hom::HOMRoomResMan::kExpiredAge);
  });
}

TEST_F(SampleMinigamesPlay, TheHallWindowIsPaintedPaneByPaneLeftHalfDoneAndMended) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToRoom("hall"));
    hom::HOMItem* glass = Room()->FindItem("hall_window_glass");
    ASSERT_NO_FATAL_FAILURE(ClickItem(glass));
    hom::HOMMinigameHolder* holder = UntilOpen("hall_window_glass");
    ASSERT_NE(holder, nullptr);
    auto* window = dynamic_cast<hom::HOMMinigameColorDropper*>(holder->GetMinigame());
    ASSERT_NE(window, nullptr);
    hom::HOMRoom* panes = holder->GetRoom();
    const auto set = [&](const char* name) -> hom::HOMMinigameDropBase::DROP_ITEMSET* {
      return window->FindSet(panes->FindItem(name));
    };
    ASSERT_NE(set("pane1_red"), nullptr);
    EXPECT_EQ(set("pane1_red")->current, "blue") << "the first pane starts blue";
    for (const char* pane : {"pane2_blue", "pane3_yellow", "pane4_red", "pane5_blue"})
      EXPECT_FALSE(set(pane)->isCorrect) << pane;
    // The red pot picked up, the first pane painted red.
    ASSERT_NO_FATAL_FAILURE(ClickItem(panes->FindItem("pot_red")));
    EXPECT_EQ(window->selected, set("pot_red"));
    ASSERT_NO_FATAL_FAILURE(ClickItem(panes->FindItem("pane1_red")));
    EXPECT_TRUE(set("pane1_red")->isCorrect);
    EXPECT_EQ(panes->FindItem("pane1_red")->Color, (math::Vec4{1.0f, 0.0f, 0.0f, 1.0f}));
    // Blue: the right pane keeps its red, the second pane turns blue.
    ASSERT_NO_FATAL_FAILURE(ClickItem(panes->FindItem("pot_blue")));
    ASSERT_NO_FATAL_FAILURE(ClickItem(panes->FindItem("pane1_red")));
    EXPECT_EQ(set("pane1_red")->current, "red") << "a right pane takes no other paint";
    ASSERT_NO_FATAL_FAILURE(ClickItem(panes->FindItem("pane2_blue")));
    EXPECT_TRUE(set("pane2_blue")->isCorrect);
    Keep("window_half");
    // Left half done, and opened again: the panes as they were painted.
    Click({0.03f, 0.05f}, kClick);
    ASSERT_NO_FATAL_FAILURE(UntilClosed());
    ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("hall_stepladder")));
    for (int i = 0; i < 120 && !Holds("stepladder_set"); ++i) Frame();
    ASSERT_TRUE(Holds("stepladder_set"));
    ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("hall_window_glass")));
    holder = UntilOpen("hall_window_glass");
    ASSERT_NE(holder, nullptr);
    window = dynamic_cast<hom::HOMMinigameColorDropper*>(holder->GetMinigame());
    ASSERT_NE(window, nullptr);
    panes = holder->GetRoom();
    EXPECT_TRUE(set("pane1_red")->isCorrect) << "resumed";
    EXPECT_TRUE(set("pane2_blue")->isCorrect);
    EXPECT_EQ(panes->FindItem("pane2_blue")->Color, (math::Vec4{0.0f, 0.0f, 1.0f, 1.0f}));
    // The rest painted: the window is mended.
    const char* rest[][2] = {{"pot_yellow", "pane3_yellow"}, {"pot_red", "pane4_red"}, {"pot_blue", "pane5_blue"}};
    for (const auto& [pot, pane] : rest) {
      ASSERT_NO_FATAL_FAILURE(ClickItem(panes->FindItem(pot)));
      ASSERT_NO_FATAL_FAILURE(ClickItem(panes->FindItem(pane)));
    }
    // The fanlight above is reached from the hall's stepladder, brought
    // while the window was left.
    ASSERT_NO_FATAL_FAILURE(ClickItem(panes->FindItem("pot_yellow")));
    ASSERT_NO_FATAL_FAILURE(ClickItem(panes->FindItem("pane_high_yellow")));
    Keep("window_done");
    for (int i = 0; i < 600 && !Holds("window_mended"); ++i) Frame();
    EXPECT_TRUE(Holds("window_mended")) << Log();
    ASSERT_NO_FATAL_FAILURE(UntilClosed());
    hom::HOMItem* broken = Room()->FindItem("hall_window_glass");
    EXPECT_TRUE(!broken || !broken->IsVisible()) << "the broken glass is gone";
  });
}

TEST_F(SampleMinigamesPlay, AClickWhosePressAndReleaseArriveInOneFrameTurnsAMapPiece) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToRoom("hall"));
    ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("torn_map")));
    hom::HOMMinigameHolder* holder = UntilOpen("torn_map");
    ASSERT_NE(holder, nullptr);
    UntilLanded(holder);
    auto* map = dynamic_cast<hom::HOMMinigameJigsaw*>(holder->GetMinigame());
    ASSERT_NE(map, nullptr);
    hom::HOMMinigameJigsaw::JIGSAW_PIECE* turned = nullptr;
    for (const auto& piece : map->pieces)
      if (!piece->decoy && !piece->placed && piece->rotation != 0) turned = piece.get();
    ASSERT_NE(turned, nullptr) << "a piece lies turned";
    const int32_t before = turned->rotation;
    const math::Vec2 at = CentreOf(turned->item);
    MoveTo(at.x, at.y);
    Frames(3);
    // A quick click: both halves are in the queue before the next frame.
    Button(SDL_MOUSEBUTTONDOWN);
    Button(SDL_MOUSEBUTTONUP);
    Frames(5);
    EXPECT_NE(turned->rotation, before);
  });
}

TEST_F(SampleMinigamesPlay, AMapPieceLaidHomeGlintsAlongItsEdgeOverTheMinigame) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToRoom("hall"));
    ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("torn_map")));
    hom::HOMMinigameHolder* holder = UntilOpen("torn_map");
    ASSERT_NE(holder, nullptr);
    UntilLanded(holder);
    auto* map = dynamic_cast<hom::HOMMinigameJigsaw*>(holder->GetMinigame());
    ASSERT_NE(map, nullptr);
    hom::HOMMinigameJigsaw::JIGSAW_PIECE* piece = nullptr;
    for (const auto& owned : map->pieces)
      if (!owned->decoy && !owned->placed && !piece) piece = owned.get();
    ASSERT_NE(piece, nullptr);
    for (int n = 0; n < 4 && piece->rotation != 0; ++n) {
      ASSERT_NO_FATAL_FAILURE(ClickItem(piece->item));
      Frames(3);
    }
    ASSERT_EQ(piece->rotation, 0);
    hom::HOMEffectFactory& effects = hom::HOMEffectFactory::Instance();
    const auto glint = [&]() -> hom::HOMEffect* {
      for (hom::HOMEffect* effect : effects.GetEffects())
        if (effect->record && effect->record->name == "torn_map_oncorrect") return effect;
      return nullptr;
    };
    EXPECT_EQ(glint(), nullptr);
    const math::Vec2 from = CentreOf(piece->item);
    const math::Vec2 to = piece->homePos + piece->item->Size * 0.5f;
    MoveTo(from.x, from.y);
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(3);
    for (int step = 1; step <= 10; ++step) {
      const float t = static_cast<float>(step) / 10.0f;
      MoveTo(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    Frames(20);
    Button(SDL_MOUSEBUTTONUP);
    // The piece is told right once it has settled.
    for (int i = 0; i < 120 && !glint(); ++i) Frame();
    ASSERT_TRUE(piece->placed);
    hom::HOMEffect* edge = glint();
    ASSERT_NE(edge, nullptr) << "the piece laid home glints\n" << Log();
    EXPECT_EQ(edge->ownerItem, piece->item);
    EXPECT_NEAR(edge->position.x, piece->homePos.x, 0.02f) << "on the piece where it lies home";
    EXPECT_NEAR(edge->position.y, piece->homePos.y, 0.02f);
    // It runs over the minigame's overlay: its sparks show round the piece
    // and die out, and the piece lies as before.
    Frames(5);
    Keep("torn_map_piece_glint");
    const gfx_test::Picture sparks = Shot();
    for (int i = 0; i < 600 && glint(); ++i) Frame();
    EXPECT_EQ(glint(), nullptr) << "the glint is over";
    Frames(60);
    Keep("torn_map_piece_home");
    const gfx_test::Picture after = Shot();
    ASSERT_EQ(sparks.size(), after.size());
    const auto column = [&](float x) { return std::clamp(static_cast<int>(x * static_cast<float>(width_)), 0, width_); };
    const auto row = [&](float y) { return std::clamp(static_cast<int>(y * static_cast<float>(height_)), 0, height_); };
    const math::Vec2 low = piece->homePos - math::Vec2(0.02f, 0.02f);
    const math::Vec2 high = piece->homePos + piece->item->Size + math::Vec2(0.02f, 0.02f);
    int changed = 0;
    for (int y = row(low.y); y < row(high.y); ++y)
      for (int x = column(low.x); x < column(high.x); ++x) {
        const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
        int most = 0;
        for (int shift : {0, 8, 16})
          most = std::max(most, std::abs(static_cast<int>((sparks[at] >> shift) & 0xFF) -
                                         static_cast<int>((after[at] >> shift) & 0xFF)));
        if (most > 40) ++changed;
      }
    EXPECT_GT(changed, 20) << "sparks drawn round the piece over the minigame";
  });
}

TEST_F(SampleMinigamesPlay, TheSundialsStonesLeversAndRingsOpenOneAfterTheOther) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToRoom("garden"));
    ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("sundial")));
    hom::HOMMinigameHolder* holder = UntilOpen("sundial_stones");
    ASSERT_NE(holder, nullptr);
    auto* stones = dynamic_cast<hom::HOMMinigameCombi*>(holder->GetMinigame());
    ASSERT_NE(stones, nullptr);
    Keep("stones");
    // Each stone clicked round to one mark; the second and fourth step
    // backwards, so the secondary button steps them forwards.
    for (size_t i = 0; i < stones->pieces.size(); ++i) {
      hom::HOMMinigameCombi::COMBI_ITEM& stone = *stones->pieces[i];
      for (int n = 0; n < 4 && stone.current != stone.target; ++n) {
        ASSERT_NO_FATAL_FAILURE(ClickItem(stone.item, i % 2 == 1 ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT));
      }
      EXPECT_EQ(stone.current, 0) << stone.name;
    }
    // Won: the stones turn over like a page to the levers. The page is
    // taken from the stones while they wait out their closing page.
    bool turning = false;
    for (int i = 0; i < 600 && !turning; ++i, Frame())
      if (hom::HOMMinigameOverlay* levers = OverlayOf("sundial_levers"))
        if (auto* flip = dynamic_cast<hom::HOMMinigameOverlayAnimPageflip*>(levers->GetAnimation())) {
          turning = flip->IsOpening() && flip->IsTurning();
          hom::HOMMinigameOverlay* stones = OverlayOf("sundial_stones");
          EXPECT_TRUE(stones && dynamic_cast<hom::HOMMinigameOverlayAnimPageflip*>(stones->GetAnimation()))
              << "the stones close with their page";
          if (turning) {
            for (int f = 0; f < 60 && flip->GetBook()->clock.GetProgress() < 0.25f; ++f) Frame();
            Keep("stones_to_levers_quarter");
            for (int f = 0; f < 60 && flip->GetBook()->clock.GetProgress() < 0.75f; ++f) Frame();
            Keep("stones_to_levers_three_quarters");
          }
        }
    EXPECT_TRUE(turning) << "the levers open with a page turned over from the stones";
    holder = UntilOpen("sundial_levers");
    ASSERT_NE(holder, nullptr) << Log();
    EXPECT_TRUE(Holds("sundial_stones_done"));
    EXPECT_EQ(holder->GetOpenAnim(), "pageflipstart_f") << "the levers open with the chain's page";
    EXPECT_EQ(OverlayOf("sundial_stones"), nullptr) << "the stones' page has gone";
    ASSERT_NE(holder, nullptr);
    auto* levers = dynamic_cast<hom::HOMMinigameCombiSwitch*>(holder->GetMinigame());
    ASSERT_NE(levers, nullptr);
    Keep("levers");
    // The scramble tries a few times for a start with no mark right; what
    // it must give is a dial still to solve.
    EXPECT_FALSE(levers->AreAllCorrect());
    // Each lever pressed round to its start: the marks follow.
    for (size_t i = 0; i < levers->triggers.size(); ++i) {
      hom::HOMMinigameCombiSwitch::COMBI_TRIGGER& lever = levers->triggers[i];
      const int32_t presses = lever.current == 0 ? 0 : levers->StepsToTarget(lever, i % 2 == 1);
      for (int n = 0; n < presses; ++n) {
        // Each press sweeps the lever's picture over; the next waits for it.
        for (int f = 0; f < 120 && levers->IsBusy(); ++f) Frame();
        ASSERT_NO_FATAL_FAILURE(ClickItem(lever.item));
      }
    }
    for (int f = 0; f < 120 && levers->IsBusy(); ++f) Frame();
    EXPECT_TRUE(levers->AreAllCorrect()) << "every lever at its mark";
    // The levers turn away like a cube's face as the rings turn in with
    // them, on the levers' clock.
    bool cube = false;
    for (int i = 0; i < 600 && !cube; ++i, Frame())
      if (hom::HOMMinigameOverlay* next = OverlayOf("sundial_rings"))
        if (auto* turn = dynamic_cast<hom::HOMCubeRotOverlayAnim*>(next->GetAnimation()))
          if ((cube = turn->GetPartner() != nullptr)) {
            EXPECT_TRUE(turn->IsOpening());
            EXPECT_FALSE(turn->GetPartner()->IsOpening()) << "it follows the levers' closing turn";
            for (int f = 0; f < 60 && turn->GetPartner() && turn->DrawnProgress() < 0.25f; ++f) Frame();
            Keep("levers_to_rings_quarter");
            for (int f = 0; f < 60 && turn->GetPartner() && turn->DrawnProgress() < 0.75f; ++f) Frame();
            Keep("levers_to_rings_three_quarters");
          }
    EXPECT_TRUE(cube) << "the rings turn in with the levers";
    holder = UntilOpen("sundial_rings");
    ASSERT_NE(holder, nullptr) << "the levers won open the rings";
    EXPECT_TRUE(Holds("sundial_levers_done"));
    EXPECT_EQ(holder->GetOpenAnim(), "cubestart_r");
    auto* rings = dynamic_cast<hom::HOMMinigameCombiSwitchRot*>(holder->GetMinigame());
    ASSERT_NE(rings, nullptr);
    Keep("rings");
    for (size_t i = 0; i < rings->triggers.size(); ++i) {
      hom::HOMMinigameCombiSwitch::COMBI_TRIGGER& knob = rings->triggers[i];
      const int32_t presses = knob.current == 0 ? 0 : rings->StepsToTarget(knob, i % 2 == 1);
      for (int n = 0; n < presses; ++n) {
        ASSERT_NO_FATAL_FAILURE(ClickItem(knob.item));
        for (int f = 0; f < 120 && !rings->turns.empty(); ++f) Frame();
      }
    }
    Keep("rings_turned");
    for (int i = 0; i < 600 && !Holds("sundial_aligned"); ++i) Frame();
    EXPECT_TRUE(Holds("sundial_aligned")) << Log();
    ASSERT_NO_FATAL_FAILURE(UntilClosed());
  });
}

TEST_F(SampleMinigamesPlay, SkippingTheSundialsStonesCompletesTheChainAndOpensNothing) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToRoom("garden"));
    ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("sundial")));
    hom::HOMMinigameHolder* holder = UntilOpen("sundial_stones");
    ASSERT_NE(holder, nullptr);
    dd::DebugMenu::Entry* skip = dd::DebugMenu::Instance().FindEntry("Skip Game", "sundial_stones");
    ASSERT_NE(skip, nullptr) << "the developer menu offers the skip";
    skip->action(skip->userData, skip->argument);
    for (int i = 0; i < 600 && !Holds("sundial_aligned"); ++i) Frame();
    EXPECT_TRUE(Holds("sundial_stones_done"));
    EXPECT_TRUE(Holds("sundial_levers_done"));
    EXPECT_TRUE(Holds("sundial_aligned")) << Log();
    ASSERT_NO_FATAL_FAILURE(UntilClosed());
    Frames(30);
    EXPECT_EQ(Shown(), nullptr) << "nothing more opens";
  });
}

TEST_F(SampleMinigamesPlay, TheTornMapsPiecesAreTurnedAndDraggedHome) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToRoom("hall"));
    Keep("hall");
    ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("torn_map")));
    hom::HOMMinigameHolder* holder = UntilOpen("torn_map");
    ASSERT_NE(holder, nullptr);
    UntilLanded(holder);
    auto* map = dynamic_cast<hom::HOMMinigameJigsaw*>(holder->GetMinigame());
    ASSERT_NE(map, nullptr);
    Keep("torn_map_scattered");
    ASSERT_EQ(map->pieces.size(), 7u);
    hom::HOMMinigameJigsaw::JIGSAW_PIECE* decoy = map->FindPiece(holder->GetRoom()->FindItem("map_decoy"));
    ASSERT_NE(decoy, nullptr);
    EXPECT_TRUE(decoy->decoy);
    // A hint plays the map's hint video over it: the pieces glide into
    // their places, and the video ends by itself.
    HOMGameState::Current()->RequestHint(HOMGameState::kHintExplicit);
    Frames(2);
    auto* video = dynamic_cast<hom::HOMVideoOverlay*>(
        HOMPopupManager::Instance().FindOverlay(std::string(), hom::HOMOverlay::kTypeVideo));
    ASSERT_NE(video, nullptr) << "the hint plays a video\n" << Log();
    EXPECT_EQ(video->GetVideoName(), "torn_map_hint");
    EXPECT_NE(video->GetEntry(), nullptr) << "its keyframed scene";
    EXPECT_EQ(holder->GetMinigame()->hintsUsed, 1) << "the video counts as the hint";
    // A quarter and three quarters of the pieces' two seconds of gliding.
    Frames(28);
    Keep("torn_map_hint_video_quarter");
    Frames(60);
    Keep("torn_map_hint_video_three_quarters");
    for (int i = 0; i < 600 && HOMPopupManager::Instance().FindOverlay(std::string(), hom::HOMOverlay::kTypeVideo); ++i)
      Frame();
    EXPECT_EQ(HOMPopupManager::Instance().FindOverlay(std::string(), hom::HOMOverlay::kTypeVideo), nullptr)
        << "the video ended by itself";
    EXPECT_FALSE(map->hintPiece) << "the video is the whole hint";
    // The map's own hint glides a piece home.
    map->GiveHint(0);
    for (int i = 0; i < 400 && (map->hintPiece || !map->GetAutomators().empty()); ++i) Frame();
    Frames(5);
    hom::HOMMinigameJigsaw::JIGSAW_PIECE* hinted = nullptr;
    for (const auto& piece : map->pieces)
      if (piece->placed) hinted = piece.get();
    ASSERT_NE(hinted, nullptr) << "the hint placed a piece";
    EXPECT_EQ(hinted->item->Position, hinted->homePos);
    // The scatter button puts it back where it lay loose.
    ASSERT_NO_FATAL_FAILURE(ClickItem(holder->GetRoom()->FindItem("torn_map_reset")));
    EXPECT_FALSE(hinted->placed);
    EXPECT_EQ(hinted->item->Position, hinted->startPos);
    // The rest: each turned right by clicks (a click turns a piece back a
    // step where it lies), then dragged home.
    for (const auto& owned : map->pieces) {
      hom::HOMMinigameJigsaw::JIGSAW_PIECE* piece = owned.get();
      if (piece->decoy || piece->placed) continue;
      SCOPED_TRACE(piece->item->Name);
      for (int n = 0; n < 4 && piece->rotation != 0; ++n) {
        ASSERT_NO_FATAL_FAILURE(ClickItem(piece->item));
        Frames(3);
      }
      EXPECT_EQ(piece->rotation, 0);
      const math::Vec2 from = CentreOf(piece->item);
      const math::Vec2 to = piece->homePos + piece->item->Size * 0.5f;
      MoveTo(from.x, from.y);
      Frames(3);
      Button(SDL_MOUSEBUTTONDOWN);
      Frames(3);
      for (int step = 1; step <= 10; ++step) {
        const float t = static_cast<float>(step) / 10.0f;
        MoveTo(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
      }
      Frames(20);
      Button(SDL_MOUSEBUTTONUP);
      Frames(5);
      EXPECT_TRUE(piece->placed);
    }
    Keep("torn_map_done");
    EXPECT_FALSE(decoy->placed) << "the scrap stays where it lies";
    for (int i = 0; i < 600 && !Holds("torn_map_done"); ++i) Frame();
    EXPECT_TRUE(Holds("torn_map_done")) << Log();
    ASSERT_NO_FATAL_FAILURE(UntilClosed());
  });
}

TEST_F(SampleMinigamesPlay, TheHallWindowsPanelGreysAPaintedPaneAndItsRollersCountUp) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToRoom("hall"));
    ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("hall_window_glass")));
    hom::HOMMinigameHolder* holder = UntilOpen("hall_window_glass");
    ASSERT_NE(holder, nullptr);
    auto* ui = dynamic_cast<hom::HOMCounterHOUI*>(holder->GetUI());
    ASSERT_NE(ui, nullptr) << "the window's panel is the counting list";
    ASSERT_NE(ui->panel, nullptr);
    EXPECT_TRUE(ui->panel->IsVisible());
    ui::UIListWidget* list = ui->listWidget;
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(ui->widgets.size(), 3u) << "three rollers";
    Frames(30);
    EXPECT_EQ(CountCells(list), 6) << "the five panes and the fanlight";
    ASSERT_NE(CellOf(list, "pane1_red"), nullptr);
    EXPECT_EQ(CellOf(list, "pane1_red")->colour, 0xFFFFFFFFu) << "still to colour";
    EXPECT_EQ(RollersShow(ui->widgets), 0);
    Keep("window_panel_start");
    // The pointer rests away from the plate, so that no button is lit.
    MoveTo(0.5f, 0.4f);
    Frames(10);
    const gfx_test::Picture screen = Shot();
    const auto left = static_cast<uint32_t>(list->GetPosition().x * static_cast<float>(width_));
    const auto top = static_cast<uint32_t>(list->GetPosition().y * static_cast<float>(height_));
    const auto width = static_cast<uint32_t>(list->GetSize().x * static_cast<float>(width_));
    const auto height = static_cast<uint32_t>(list->GetSize().y * static_cast<float>(height_));
    EXPECT_TRUE(gfx_test::CropMatchesGolden(screen, static_cast<uint32_t>(width_), left, top, width, height,
                                            kGoldenFolder / "hall_window_list.png", 24, 40));
    // The first pane painted red: it greys in the list, the rollers count 1.
    hom::HOMRoom* panes = holder->GetRoom();
    ASSERT_NO_FATAL_FAILURE(ClickItem(panes->FindItem("pot_red")));
    ASSERT_NO_FATAL_FAILURE(ClickItem(panes->FindItem("pane1_red")));
    Frames(30);
    EXPECT_EQ(CellOf(list, "pane1_red")->colour, 0xFF808080u) << "done";
    EXPECT_EQ(CellOf(list, "pane2_blue")->colour, 0xFFFFFFFFu);
    EXPECT_EQ(RollersShow(ui->widgets), 1);
    ASSERT_NO_FATAL_FAILURE(ClickItem(panes->FindItem("pot_blue")));
    ASSERT_NO_FATAL_FAILURE(ClickItem(panes->FindItem("pane2_blue")));
    Frames(30);
    EXPECT_EQ(RollersShow(ui->widgets), 2);
    Keep("window_panel_two");
    // The window is no full-screen minigame: no leave button, a click
    // beside it leaves.
    ASSERT_NE(ui->leaveButton, nullptr);
    EXPECT_FALSE(ui->leaveButton->IsVisible());
    Click({0.03f, 0.05f}, kClick);
    ASSERT_NO_FATAL_FAILURE(UntilClosed());
    EXPECT_FALSE(Holds("window_mended"));
  });
}

TEST_F(SampleMinigamesPlay, TheSundialStonesPanelFollowsTheStonesClosesAndSkips) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToRoom("garden"));
    ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("sundial")));
    hom::HOMMinigameHolder* holder = UntilOpen("sundial_stones");
    ASSERT_NE(holder, nullptr);
    auto* stones = dynamic_cast<hom::HOMMinigameCombi*>(holder->GetMinigame());
    ASSERT_NE(stones, nullptr);
    auto* ui = dynamic_cast<hom::HOMGenUI*>(holder->GetUI());
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->progressBar, nullptr);
    EXPECT_TRUE(ui->panel->IsVisible());
    Keep("stones_panel");
    // Each stone turned right moves the bar on, to the minigame's progress.
    float last = ui->progressBar->GetProgress(false);
    for (size_t i = 0; i + 1 < stones->pieces.size(); ++i) {
      hom::HOMMinigameCombi::COMBI_ITEM& stone = *stones->pieces[i];
      if (stone.current == stone.target) continue;
      for (int n = 0; n < 4 && stone.current != stone.target; ++n)
        ASSERT_NO_FATAL_FAILURE(ClickItem(stone.item, i % 2 == 1 ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT));
      Frames(5);
      const float now = ui->progressBar->GetProgress(false);
      EXPECT_GT(now, last) << stone.name;
      EXPECT_FLOAT_EQ(now, stones->GetProgress(nullptr, nullptr)) << stone.name;
      last = now;
    }
    // The close button leaves the stones unsolved.
    ASSERT_NE(ui->closeButton, nullptr);
    Click(CentreOfWidget(ui->closeButton), kClick);
    ASSERT_NO_FATAL_FAILURE(UntilClosed());
    EXPECT_FALSE(Holds("sundial_stones_done"));
    // Opened again, skipped: the stones are done, and the chain with them.
    ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("sundial")));
    holder = UntilOpen("sundial_stones");
    ASSERT_NE(holder, nullptr);
    ui = dynamic_cast<hom::HOMGenUI*>(holder->GetUI());
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->skipButton, nullptr);
    // The skip waits out its recharge (two skip times, 30 s on easy) first.
    EXPECT_FALSE(ui->skipButton->IsActive());
    for (int i = 0; i < 2400 && !ui->skipButton->IsActive(); ++i) Frame();
    ASSERT_TRUE(ui->skipButton->IsActive()) << "recharged";
    Click(CentreOfWidget(ui->skipButton), kClick);
    for (int i = 0; i < 600 && !Holds("sundial_stones_done"); ++i) Frame();
    EXPECT_TRUE(Holds("sundial_stones_done")) << Log();
  });
}

TEST_F(SampleMinigamesPlay, TheRingsMagnifierFollowsThePointer) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToRoom("garden"));
    console::Console::Instance().Execute(":action START_MINIGAME[sundial_rings]");
    hom::HOMMinigameHolder* holder = UntilOpen("sundial_rings");
    ASSERT_NE(holder, nullptr);
    auto* ui = dynamic_cast<hom::HOMZoomUIObj*>(holder->GetUI());
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->mouseLayer, nullptr) << "the room's magnifier follows the pointer";
    hom::HOMItem* lens = ui->mouseLayer;
    MoveTo(0.3f, 0.3f);
    Frames(90);
    const math::Vec2 first = lens->Position + lens->Size * 0.5f;
    EXPECT_NEAR(first.x, 0.3f, 0.02f);
    EXPECT_NEAR(first.y, 0.3f, 0.02f);
    Keep("rings_lens_left");
    MoveTo(0.7f, 0.5f);
    Frame();
    Frame();
    const math::Vec2 moving = lens->Position + lens->Size * 0.5f;
    EXPECT_GT(moving.x, first.x) << "on its way";
    EXPECT_LT(moving.x, 0.69f) << "gliding, not jumping";
    Frames(90);
    const math::Vec2 there = lens->Position + lens->Size * 0.5f;
    EXPECT_NEAR(there.x, 0.7f, 0.02f);
    EXPECT_NEAR(there.y, 0.5f, 0.02f);
    Keep("rings_lens_right");
  });
}

TEST_F(SampleMinigamesPlay, TheTornMapsIconRowDropsAPlacedPiece) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToRoom("hall"));
    ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("torn_map")));
    hom::HOMMinigameHolder* holder = UntilOpen("torn_map");
    ASSERT_NE(holder, nullptr);
    UntilLanded(holder);
    auto* map = dynamic_cast<hom::HOMMinigameJigsaw*>(holder->GetMinigame());
    ASSERT_NE(map, nullptr);
    auto* ui = dynamic_cast<hom::HOMHOSpriteUI*>(holder->GetUI());
    ASSERT_NE(ui, nullptr);
    ui::UIListWidget* row = ui->listWidget;
    ASSERT_NE(row, nullptr);
    Frames(10);
    // Every piece lying loose has its icon (the scrap too: it is not told
    // apart).
    int unplaced = 0;
    for (const auto& piece : map->pieces)
      if (!piece->placed) ++unplaced;
    EXPECT_EQ(CountCells(row), unplaced);
    ASSERT_NE(CellOf(row, "map_1"), nullptr);
    EXPECT_EQ(CellOf(row, "map_1")->imageName, "icon_map_1_sm");
    EXPECT_TRUE(CellOf(row, "map_1")->image.HasImage());
    Keep("torn_map_icons");
    // A piece turned right and dragged home leaves the row.
    hom::HOMMinigameJigsaw::JIGSAW_PIECE* piece = nullptr;
    for (const auto& owned : map->pieces)
      if (!owned->decoy && !owned->placed) piece = owned.get();
    ASSERT_NE(piece, nullptr);
    for (int n = 0; n < 4 && piece->rotation != 0; ++n) {
      ASSERT_NO_FATAL_FAILURE(ClickItem(piece->item));
      Frames(3);
    }
    const math::Vec2 from = CentreOf(piece->item);
    const math::Vec2 to = piece->homePos + piece->item->Size * 0.5f;
    MoveTo(from.x, from.y);
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(3);
    for (int step = 1; step <= 10; ++step) {
      const float t = static_cast<float>(step) / 10.0f;
      MoveTo(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    Frames(20);
    Button(SDL_MOUSEBUTTONUP);
    Frames(30);
    ASSERT_TRUE(piece->placed);
    EXPECT_EQ(CountCells(row), unplaced - 1);
    EXPECT_EQ(CellOf(row, piece->item->Info ? piece->item->Info->name : piece->item->Name), nullptr);
    Keep("torn_map_icon_dropped");
  });
}

TEST_F(SampleMinigamesPlay, TheSundialLeversPanelListsTheWrongGnomonsCountsTheRightAndWaitsOutItsSkip) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToRoom("garden"));
    console::Console::Instance().Execute(":action START_MINIGAME[sundial_levers]");
    hom::HOMMinigameHolder* holder = UntilOpen("sundial_levers");
    ASSERT_NE(holder, nullptr);
    auto* levers = dynamic_cast<hom::HOMMinigameCombiSwitch*>(holder->GetMinigame());
    ASSERT_NE(levers, nullptr);
    auto* ui = dynamic_cast<hom::HOMMinigameGenFlexUI*>(holder->GetUI());
    ASSERT_NE(ui, nullptr) << "the levers' panel is the flexible one";
    EXPECT_EQ(ui->GetModules().size(), 8u) << Log();
    ASSERT_NE(ui->panel, nullptr);
    EXPECT_TRUE(ui->panel->IsVisible());
    // The panel is one of the in-game interface's flex panels.
    ui::UIWidget* base = ui->panel->FindChild(ui->panel->GetName() + "_flexbase");
    ASSERT_NE(base, nullptr);
    EXPECT_NE(base->FindChild("flex_levers"), nullptr) << "the record's panel sits in the flex panel's flexbase";
    auto* skip = ModuleOf<hom::HOMFlexUISkipModule>(ui);
    auto* list = ModuleOf<hom::HOMFlexUIHOModule>(ui);
    auto* counter = ModuleOf<hom::HOMFlexUICounterModule>(ui);
    auto* close = ModuleOf<hom::HOMFlexUICloseModule>(ui);
    ASSERT_TRUE(skip && list && counter && close);
    ASSERT_TRUE(skip->button && skip->progress && list->scrollList && close->button);
    ASSERT_EQ(counter->widgets.size(), 2u) << "two rollers";
    ASSERT_EQ(levers->pieces.size(), 2u);
    hom::HOMMinigameCombi::COMBI_ITEM& morning = *levers->pieces[0];
    hom::HOMMinigameCombi::COMBI_ITEM& dusk = *levers->pieces[1];
    ASSERT_EQ(levers->triggers.size(), 2u);
    hom::HOMItem* bothLever = levers->triggers[0].item;
    hom::HOMItem* duskLever = levers->triggers[1].item;
    // Both gnomons wrong to begin with (the scramble may leave one right).
    // Each turn sweeps the gnomon's picture round before the next pull.
    auto settle = [&] {
      for (int i = 0; i < 120 && levers->IsBusy(); ++i) Frame();
    };
    for (int n = 0; n < 6 && (levers->IsPieceCorrect(morning) || levers->IsPieceCorrect(dusk)); ++n) {
      ASSERT_NO_FATAL_FAILURE(ClickItem(levers->IsPieceCorrect(morning) ? bothLever : duskLever));
      settle();
    }
    Frames(10);
    ASSERT_FALSE(levers->IsPieceCorrect(morning) || levers->IsPieceCorrect(dusk));
    EXPECT_EQ(ListedNames(list->scrollList), (std::vector<std::string>{"gnomon_b_001", "gnomon_a_001"}))
        << "the shorter name (\"Dusk gnomon\") first";
    EXPECT_EQ(RollersShow(counter->widgets), 0);
    // The dusk lever turns its gnomon round until it is right: the gnomon
    // leaves the list, the rollers count it.
    for (int n = 0; n < 3 && !levers->IsPieceCorrect(dusk); ++n) {
      ASSERT_NO_FATAL_FAILURE(ClickItem(duskLever));
      settle();
    }
    Frames(30);
    ASSERT_TRUE(levers->IsPieceCorrect(dusk));
    EXPECT_EQ(ListedNames(list->scrollList), std::vector<std::string>{"gnomon_a_001"});
    EXPECT_EQ(RollersShow(counter->widgets), 1);
    Keep("levers_flex_panel");
    // The skip counts down: the button waits, the bar below it fills.
    EXPECT_FALSE(skip->button->IsActive());
    EXPECT_TRUE(skip->progress->IsVisible());
    // The wait is the easy skip time, 15 s, with no skips before.
    EXPECT_FLOAT_EQ(skip->countdown.start, 15.0f);
    const float first = skip->countdown.remaining;
    EXPECT_GT(first, 10.0f);
    Frames(300);
    EXPECT_NEAR(skip->countdown.remaining, first - 5.0f, 1.0f);
    EXPECT_NEAR(skip->progress->GetProgress(false), 1.0f - skip->countdown.remaining / 15.0f, 0.02f);
    EXPECT_FALSE(skip->button->IsActive());
    const float kept = skip->countdown.remaining;
    // Left by the close button and opened again: the countdown goes on
    // from where it was.
    Click(CentreOfWidget(close->button), kClick);
    ASSERT_NO_FATAL_FAILURE(UntilClosed());
    EXPECT_FALSE(Holds("sundial_levers_done"));
    Frames(120);
    console::Console::Instance().Execute(":action START_MINIGAME[sundial_levers]");
    holder = UntilOpen("sundial_levers");
    ASSERT_NE(holder, nullptr);
    skip = ModuleOf<hom::HOMFlexUISkipModule>(holder->GetUI());
    ASSERT_TRUE(skip && skip->button && skip->progress);
    EXPECT_NEAR(skip->countdown.remaining, kept, 0.5f) << "kept in the profile";
    EXPECT_FALSE(skip->button->IsActive());
    // Waited out: the button wakes, its bar goes and sparks run round it.
    for (int i = 0; i < 60 * 30 && !skip->button->IsActive(); ++i) Frame();
    EXPECT_TRUE(skip->button->IsActive());
    EXPECT_FALSE(skip->progress->IsVisible());
    ASSERT_NE(skip->outline, nullptr) << "effects/fx_hint.p2d";
    ASSERT_NE(skip->outline->GetGroup(0), nullptr);
    EXPECT_GT(skip->outline->GetGroup(0)->GetLiveCount(), 0);
    Frames(10);
    Keep("levers_skip_ready");
    // Skipped: the levers are done and the rings open next.
    Click(CentreOfWidget(skip->button), kClick);
    for (int i = 0; i < 600 && !Holds("sundial_levers_done"); ++i) {
      Frame();
      if (played_game::PlayedGame::Shown("Yesno") &&
          !gameflow::UIPopupManager::Instance().CountAnimating(true, nullptr)) {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("Yesno", "YesWidget"));
      }
    }
    EXPECT_TRUE(Holds("sundial_levers_done")) << Log();
    EXPECT_NE(UntilOpen("sundial_rings"), nullptr);
  });
}

TEST_F(SampleMinigamesPlay, TheCompartmentsStripShowsThePlayersItemsAndTheChartTakenThere) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToRoom("study"));
    console::Console::Instance().Execute(":action SET_KEYWORD[study_lever_turned]");
    console::Console::Instance().Execute(":action ADD_INVENTORY_INSTANT[lantern]");
    console::Console::Instance().Execute(":action ADD_INVENTORY_INSTANT[trowel]");
    Frames(60);
    hom::HOMInventory* player = hom::HOMInventory::Instance();
    ASSERT_NE(player, nullptr);
    hom::ItemData* items = hom::ItemData::Instance();
    ASSERT_NE(items, nullptr);
    const hom::ItemInfo* lantern = items->Find("lantern");
    const hom::ItemInfo* trowel = items->Find("trowel");
    const hom::ItemInfo* chart = items->Find("sea_chart");
    ASSERT_TRUE(lantern && trowel && chart);
    ASSERT_NE(player->FindEntry("lantern"), nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("study_compartment")));
    hom::HOMMinigameHolder* holder = UntilOpen("study_compartment_cu");
    ASSERT_NE(holder, nullptr);
    auto* ui = dynamic_cast<hom::HOMMinigameGenFlexUI*>(holder->GetUI());
    ASSERT_NE(ui, nullptr) << "the close-up's panel is the flexible one";
    EXPECT_EQ(ui->GetModules().size(), 2u) << Log();
    auto* strip = ModuleOf<hom::HOMFlexUIInventoryModule>(ui);
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(strip->inventory, nullptr);
    EXPECT_EQ(hom::HOMInventory::Instance(), strip->inventory) << "the player's inventory hands on to the strip";
    EXPECT_TRUE(ui->panel && ui->panel->IsVisible());
    Frames(10);
    // The player's items show in the strip.
    EXPECT_TRUE(strip->inventory->IsItemInSlot(lantern));
    EXPECT_TRUE(strip->inventory->IsItemInSlot(trowel));
    EXPECT_FALSE(strip->inventory->IsItemInSlot(chart));
    math::Vec2 slot;
    ASSERT_TRUE(strip->inventory->GetSlotRectForItem(slot, lantern, true, nullptr));
    EXPECT_GT(slot.y, 0.75f) << "on the close-up's plate";
    Keep("compartment_strip");
    // The lantern taken onto the cursor from its slot, and put back there.
    ASSERT_NO_FATAL_FAILURE(Click(slot, kClick));
    Frames(10);
    EXPECT_EQ(hom::HOMDragItem::Instance()->GetHeld(), lantern) << Log();
    Keep("compartment_lantern_held");
    ASSERT_NO_FATAL_FAILURE(Click(slot, kClick));
    for (int i = 0; i < 120 && hom::HOMDragItem::Instance()->GetHeld(); ++i) Frame();
    EXPECT_EQ(hom::HOMDragItem::Instance()->GetHeld(), nullptr);
    Frames(30);
    ASSERT_NE(OverlayOf("study_compartment_cu"), nullptr) << "still open";
    EXPECT_TRUE(strip->inventory->IsItemInSlot(lantern));
    // The chart taken in the close-up joins them in the strip while the
    // close-up, done, closes.
    const math::Vec2 at = CentreOf(holder->GetRoom()->FindItem("sea_chart"));
    Click(at, {.before = 2, .after = 0});
    bool shown = false;
    for (int i = 0; i < 120 && !shown; ++i) {
      hom::HOMMinigameOverlay* overlay = OverlayOf("study_compartment_cu");
      if (!overlay || !overlay->GetHolder()) break;
      strip = ModuleOf<hom::HOMFlexUIInventoryModule>(overlay->GetHolder()->GetUI());
      shown = strip && strip->inventory && strip->inventory->IsItemInSlot(chart);
      if (shown) Keep("compartment_chart_in_strip");
      else Frame();
    }
    EXPECT_TRUE(shown) << Log();
    // Closed (the chart was what it held): the player's own row has it.
    ASSERT_NO_FATAL_FAILURE(UntilClosed());
    EXPECT_EQ(hom::HOMInventory::Instance(), player) << "the player's inventory is his own again";
    Frames(30);
    EXPECT_TRUE(player->IsItemInSlot(chart));
    EXPECT_TRUE(player->IsItemInSlot(lantern));
    ASSERT_TRUE(player->GetSlotRectForItem(slot, chart, true, nullptr));
    EXPECT_GT(slot.y, 0.85f) << "in the game screen's row";
    Keep("compartment_closed");
  });
}

}  // namespace
