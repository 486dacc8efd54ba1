// The map screen as a player meets it: the map button on the in-game panel
// opens the cottage map, the rooms the player has been to are open on it,
// and clicking the study's picture walks into the study. The room cache
// holds the shipped room links from the start.

#include <cstdlib>
#include <functional>
#include <vector>

#include "game/played_game.h"
#include "game/ui/pz2_game_ui.h"
#include "game/states/pz2_map_state.h"
#include "game/app/pz2_profile.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/map_data.h"
#include "hom/data/room_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_room_crawler.h"

namespace {

using played_game::PlayedGame;

class MapPlay : public PlayedGame {
 protected:
  void ClickWidget(ui::UIWidget* widget) {
    ASSERT_NE(widget, nullptr);
    const math::Vec2 at = widget->GetPosition() + widget->GetSize() * 0.5f;
    Click(at.x, at.y);
  }
  // Play into the hall, the keeper's greeting played out, and on to the
  // map by the in-game panel's map button.
  pz2::PZ2MapState* OpenMapFromTheHall(const std::function<void()>& beforeTheMap = {}) {
    ClickPlay();
    HOMGameState* game = HOMGameState::Current();
    if (!game || !game->GetRoom()) return nullptr;
    MoveTo(0.5f, 0.5f);
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(game->GetRoom()); ++i) Frame();
    if (beforeTheMap) beforeTheMap();
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("game_screen");
    if (!panel) return nullptr;
    // The map button shows once the map is the player's: seeded here.
    PZ2SetProfileValue(kValueMapEnabled, 1);
    pz2::PZ2GameUI::Instance().UpdateMapButton(true);
    ClickWidget(panel->FindChild("MapBtn"));
    for (int i = 0; i < 600 && !Settled(pz2::PZ2MapState::kName); ++i) Frame();
    return InState(pz2::PZ2MapState::kName) ? dynamic_cast<pz2::PZ2MapState*>(HOMGameState::Current()) : nullptr;
  }
  // A pixel of the frame at a point of the design screen (1366 x 768).
  uint32_t PixelAtDesign(const gfx_test::Picture& shot, int x, int y) const {
    const int px = x * width_ / 1366, py = y * height_ / 768;
    return shot[static_cast<size_t>(py) * static_cast<size_t>(width_) + static_cast<size_t>(px)] & 0xFFFFFFu;
  }
  static bool Near(uint32_t pixel, uint32_t colour, int tolerance = 24) {
    for (int shift : {0, 8, 16})
      if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF)) > tolerance)
        return false;
    return true;
  }
};

TEST_F(MapPlay, TheMapButtonOpensTheMapAndTheStudysAreaEntersTheStudy) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* game = HOMGameState::Current();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->GetRoom(), nullptr);
    EXPECT_EQ(game->GetRoom()->GetName(), "hall");
    // The sample's room-link file, read at start: the hall leads to the
    // study and the garden, which is what the hall precaches, and opens the
    // frosted window's, the sea painting's, the clock's, the rug's, the
    // flags', the rope's, the bottles', the window's, the torn map's, the
    // album's and the ship model's puzzles, the window seat's ship of shapes,
    // the keeper's letter and the harbour cards.
    const hom::HOMRoomCache::RoomLinkSet* links = hom::HOMRoomCache::Instance().FindLinkSet("main");
    ASSERT_NE(links, nullptr) << Log();
    ASSERT_EQ(links->graphs.size(), 1u);
    EXPECT_EQ(links->graphs[0]->GetLinksPath(), "precache/room_links_main.lua");
    std::vector<std::string> linked;
    hom::HOMRoomCache::Instance().CollectLinkedRooms(game->GetRoom()->GetRoomInfo(), linked);
    EXPECT_EQ(linked, (std::vector<std::string>{"mg_window_frost", "study", "garden", "mg_sea_painting", "mg_clock_face",
                                                "mg_rug_match", "mg_chess_problem", "mg_flag_pile", "mg_rope_knots",
                                                "mg_bottle_pick", "mg_tonic_mix", "mg_hall_window", "mg_torn_map",
                                                "mg_album_photos",
                                                "mg_ship_build",
                                                "mg_seat_tangram", "mg_keeper_letter", "mg_harbour_cards",
                                                "mg_pantry_orders"}));
    MoveTo(0.5f, 0.5f);
    // The greeting cutscene of the first visit plays out first.
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(game->GetRoom()); ++i) Frame();
    // The player has been in the study before.
    ASSERT_NE(HOMGameRMS::Instance(), nullptr);
    HOMGameRMS::Instance()->SetKeywordList("visited_study", false, nullptr, true);
    PZ2SetMapAreaState("study", true, true);

    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("game_screen");
    ASSERT_NE(panel, nullptr);
    // The map button shows once the map is the player's: seeded here.
    PZ2SetProfileValue(kValueMapEnabled, 1);
    pz2::PZ2GameUI::Instance().UpdateMapButton(true);
    ASSERT_NO_FATAL_FAILURE(ClickWidget(panel->FindChild("MapBtn")));
    for (int i = 0; i < 600 && !Settled(pz2::PZ2MapState::kName); ++i) Frame();
    ASSERT_TRUE(InState(pz2::PZ2MapState::kName)) << Log();
    auto* map = dynamic_cast<pz2::PZ2MapState*>(HOMGameState::Current());
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->GetRoom(), nullptr);
    EXPECT_EQ(map->GetRoom()->GetName(), "map");
    ASSERT_EQ(map->areas.size(), 3u);
    // The hall is where the player is, the study is open, the garden not
    // visited yet.
    EXPECT_EQ(map->areas[0].state, hom::MapAreaRecord::kCurrent);
    EXPECT_EQ(map->areas[1].state, hom::MapAreaRecord::kOpen);
    EXPECT_EQ(map->areas[2].state, hom::MapAreaRecord::kLocked);
    hom::HOMItem* study = map->areas[1].main;
    ASSERT_NE(study, nullptr);
    EXPECT_TRUE(study->Visible);
    EXPECT_FALSE(map->areas[2].main->Visible);

    // The pointer over the study names it.
    const math::Vec2 at = study->GetWorldPosition(true) + study->Size * 0.5f;
    MoveTo(at.x, at.y);
    Frames(5);
    ASSERT_NE(map->locationText, nullptr);
    EXPECT_EQ(map->locationText->GetText(), "The study");

    // The whole map is in view, as the zoom into the study starts from.
    const math::Vec2 wholeAt = map->GetRoom()->position;
    ASSERT_EQ(map->GetRoom()->zoom, 1.0f);
    Click(at.x, at.y);
    for (int i = 0; i < 600 && !Settled("game"); ++i) Frame();
    ASSERT_TRUE(InState("game")) << Log();
    ASSERT_NE(HOMGameState::Current(), nullptr);
    ASSERT_NE(HOMGameState::Current()->GetRoom(), nullptr);
    EXPECT_EQ(HOMGameState::Current()->GetRoom()->GetName(), "study");

    // Opened again from the study, the map shows whole, not still zoomed
    // into the study's corner.
    ASSERT_NO_FATAL_FAILURE(ClickWidget(panel->FindChild("MapBtn")));
    for (int i = 0; i < 600 && !Settled(pz2::PZ2MapState::kName); ++i) Frame();
    ASSERT_TRUE(InState(pz2::PZ2MapState::kName)) << Log();
    map = dynamic_cast<pz2::PZ2MapState*>(HOMGameState::Current());
    ASSERT_TRUE(map && map->GetRoom());
    EXPECT_EQ(map->GetRoom()->zoom, 1.0f);
    EXPECT_NEAR(map->GetRoom()->position.x, wholeAt.x, 1e-4f);
    EXPECT_NEAR(map->GetRoom()->position.y, wholeAt.y, 1e-4f);
  });
}

// The map as the player sees it: the keeper's chart whole over the screen
// (not its picture repeated in tiles with black between), the open garden's
// plan where the main menu's showcase used to cover it, the lantern in the
// hall where the player is, and nothing of the showcase on top. Loading the
// map logs no warning.
TEST_F(MapPlay, TheMapShowsTheWholeChartWithItsAreasAndNothingOfTheMainMenu) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    size_t logBefore = 0;
    pz2::PZ2MapState* map = OpenMapFromTheHall([&] {
      ASSERT_NE(HOMGameRMS::Instance(), nullptr);
      HOMGameRMS::Instance()->SetKeywordList("visited_garden", false, nullptr, true);
      PZ2SetMapAreaState("garden", true, true);
      logBefore = Log().size();
    });
    ASSERT_NE(map, nullptr) << Log();
    ui::UIWidget* showcase = ui::UIManager::Instance().FindPanel("Showcase");
    ASSERT_NE(showcase, nullptr) << "the main menu's showcase was loaded with the menu";
    EXPECT_FALSE(showcase->IsVisible()) << "the showcase belongs to the main menu";
    ASSERT_EQ(map->areas.size(), 3u);
    EXPECT_EQ(map->areas[2].state, hom::MapAreaRecord::kOpen) << "the garden";

    const gfx_test::Picture shot = Shot();
    ASSERT_EQ(shot.size(), static_cast<size_t>(width_) * static_cast<size_t>(height_));
    // Bare chart between the areas: parchment, where a picture repeated in
    // tiles of 128 pixels left its gaps.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{120, 100}, {250, 120}, {500, 150}, {760, 560}}) {
      const uint32_t p = PixelAtDesign(shot, x, y);
      const int r = static_cast<int>(p >> 16), g = static_cast<int>((p >> 8) & 0xFF), b = static_cast<int>(p & 0xFF);
      EXPECT_TRUE(r > 190 && g > 160 && b > 110 && r > b + 30)
          << "parchment at " << x << ", " << y << ": " << std::hex << p;
    }
    EXPECT_TRUE(Near(PixelAtDesign(shot, 1230, 210), 0x4E8A3Cu)) << "the garden's lawn, where the menu's clip was";
    EXPECT_TRUE(Near(PixelAtDesign(shot, 300, 383), 0xFFE8A0u)) << "the lantern where the player is";
    const std::string log = Log().substr(logBefore);
    for (const char* level : {"[MSG_WARNING]", "[MSG_ERROR]", "[MSG_BADDATA]", "[MSG_FATAL]"})
      EXPECT_EQ(log.find(level), std::string::npos) << log;
  });
}

// A room not visited yet is rolled up on the map: its area shows no seal of
// an open task, and a click on it enters
// nothing; the player stays on the map, which names it as not visited.
TEST_F(MapPlay, ALockedAreaShowsNoTaskSealAndAClickOnItEntersNothing) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    pz2::PZ2MapState* map = OpenMapFromTheHall();
    ASSERT_NE(map, nullptr) << Log();
    ASSERT_EQ(map->areas.size(), 3u);
    const hom::MapAreaRecord& study = map->areas[1];
    ASSERT_EQ(study.state, hom::MapAreaRecord::kLocked);
    ASSERT_NE(study.locked, nullptr);
    ASSERT_NE(study.tasks, nullptr);
    EXPECT_TRUE(study.locked->Visible);
    EXPECT_FALSE(study.tasks->Visible) << "a locked area shows no task seal";
    // The hall, where the player is, has its open task sealed.
    ASSERT_NE(map->areas[0].tasks, nullptr);
    EXPECT_TRUE(map->areas[0].tasks->Visible);

    const math::Vec2 at = study.locked->GetWorldPosition(true) + study.locked->Size * 0.5f;
    Click(at.x, at.y);
    Frames(120);
    EXPECT_TRUE(InState(pz2::PZ2MapState::kName)) << "still on the map";
    ASSERT_NE(HOMGameState::Current(), nullptr);
    ASSERT_NE(HOMGameState::Current()->GetRoom(), nullptr);
    EXPECT_EQ(HOMGameState::Current()->GetRoom()->GetName(), "map");
    ASSERT_NE(map->locationText, nullptr);
    EXPECT_EQ(map->locationText->GetText(), "Not yet visited");
  });
}

// A new game opens the hall, where the player starts, as visited: open and
// not new. An area that the story opens before the player went there shows
// open on the map with the sparks of a new area over its picture; once the
// player has been there the map shows it open without them.
TEST_F(MapPlay, AnAreaOpenedBeforeAVisitSparklesAsNewUntilThePlayerHasBeenThere) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    pz2::PZ2MapState* map = OpenMapFromTheHall([&] {
      EXPECT_TRUE(PZ2IsMapAreaOpen("hall")) << "a new game opens the hall";
      EXPECT_FALSE(PZ2IsMapAreaNew("hall")) << "the player starts there";
      EXPECT_FALSE(PZ2IsMapAreaOpen("study"));
      // The story opens the study before the player went there.
      PZ2SetMapAreaState("study", true, false);
    });
    ASSERT_NE(map, nullptr) << Log();
    ASSERT_EQ(map->areas.size(), 3u);
    EXPECT_EQ(map->areas[0].state, hom::MapAreaRecord::kCurrent);
    EXPECT_EQ(map->areas[1].state, hom::MapAreaRecord::kOpen) << "the study is open";
    EXPECT_EQ(map->areas[2].state, hom::MapAreaRecord::kLocked) << "the garden is not";
    hom::HOMItem* study = map->areas[1].main;
    ASSERT_NE(study, nullptr);
    const auto sparks = [&] {
      std::vector<hom::HOMItem*> effects;
      map->GetRoom()->CollectItemsByType("effect", &effects, false);
      math::Vec2 place, size;
      study->GetPosition(&place, &size);
      int over = 0;
      for (hom::HOMItem* effect : effects)
        if (!effect->Deleted && effect->Position.x == place.x && effect->Position.y == place.y) ++over;
      return over;
    };
    EXPECT_EQ(sparks(), 1) << "the new area sparkles";

    // Into the study, and back onto the map.
    const math::Vec2 at = study->GetWorldPosition(true) + study->Size * 0.5f;
    MoveTo(at.x, at.y);
    Frames(5);
    ASSERT_NE(map->locationText, nullptr);
    EXPECT_EQ(map->locationText->GetText(), "The study");
    Click(at.x, at.y);
    for (int i = 0; i < 600 && !Settled("game"); ++i) Frame();
    ASSERT_TRUE(InState("game")) << Log().substr(Log().size() > 3000 ? Log().size() - 3000 : 0);
    ASSERT_NE(HOMGameState::Current()->GetRoom(), nullptr);
    EXPECT_EQ(HOMGameState::Current()->GetRoom()->GetName(), "study");
    EXPECT_TRUE(PZ2IsMapAreaOpen("study"));
    EXPECT_FALSE(PZ2IsMapAreaNew("study")) << "visited";
    HOMGameState::Current()->SetNextState(pz2::PZ2MapState::kName);
    for (int i = 0; i < 600 && !Settled(pz2::PZ2MapState::kName); ++i) Frame();
    map = dynamic_cast<pz2::PZ2MapState*>(HOMGameState::Current());
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->areas.size(), 3u);
    EXPECT_EQ(map->areas[1].state, hom::MapAreaRecord::kCurrent);
    study = map->areas[1].main;
    ASSERT_NE(study, nullptr);
    EXPECT_EQ(sparks(), 0) << "a visited area is not new";
    EXPECT_EQ(map->areas[0].state, hom::MapAreaRecord::kOpen) << "the hall stays open";
  });
}

}  // namespace
