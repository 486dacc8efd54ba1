// The map screen as a player meets it: the map button on the in-game panel
// opens the cottage map, the rooms the player has been to are open on it,
// and clicking the study's picture walks into the study. The room cache
// holds the shipped room links from the start.

#include "game/played_game.h"
#include "game/pz2_map_state.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/map_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/data/room_data.h"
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
    // study and the garden, which is what the hall precaches.
    const hom::HOMRoomCache::RoomLinkSet* links = hom::HOMRoomCache::Instance().FindLinkSet("main");
    ASSERT_NE(links, nullptr) << Log();
    ASSERT_EQ(links->graphs.size(), 1u);
    EXPECT_EQ(links->graphs[0]->GetLinksPath(), "precache/room_links_main.lua");
    std::vector<std::string> linked;
    hom::HOMRoomCache::Instance().CollectLinkedRooms(game->GetRoom()->GetRoomInfo(), linked);
    EXPECT_EQ(linked, (std::vector<std::string>{"study", "garden"}));
    MoveTo(0.5f, 0.5f);
    // The greeting cutscene of the first visit plays out first.
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(game->GetRoom()); ++i) Frame();
    // The player has been in the study before.
    ASSERT_NE(HOMGameRMS::Instance(), nullptr);
    HOMGameRMS::Instance()->SetKeywordList("visited_study", false, nullptr, true);

    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("GameScreen");
    ASSERT_NE(panel, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickWidget(panel->FindChild("map_btn")));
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

    Click(at.x, at.y);
    for (int i = 0; i < 600 && !Settled("game"); ++i) Frame();
    ASSERT_TRUE(InState("game")) << Log();
    ASSERT_NE(HOMGameState::Current(), nullptr);
    ASSERT_NE(HOMGameState::Current()->GetRoom(), nullptr);
    EXPECT_EQ(HOMGameState::Current()->GetRoom()->GetName(), "study");
  });
}

}  // namespace
