// The map's preview as a player meets it: the map button opens the cottage
// map, the pointer over the study shows the study's picture on its plate
// with its title, moving on to the garden not visited yet shows the closed
// picture and title, and leaving every area keeps the last one a moment
// before the plate fades away.

#include <functional>

#include "game/played_game.h"
#include "game/ui/pz2_game_ui.h"
#include "game/ui/pz2_map_preview.h"
#include "game/states/pz2_map_state.h"
#include "game/app/pz2_profile.h"
#include "hom/core/hom_game_rms.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace {

using played_game::PlayedGame;

class MapPreviewPlay : public PlayedGame {
 protected:
  void ClickWidget(ui::UIWidget* widget) {
    ASSERT_NE(widget, nullptr);
    const math::Vec2 at = widget->GetPosition() + widget->GetSize() * 0.5f;
    Click(at.x, at.y);
  }
  void PointAt(hom::HOMItem* item) {
    ASSERT_NE(item, nullptr);
    const math::Vec2 at = item->GetWorldPosition(true) + item->Size * 0.5f;
    MoveTo(at.x, at.y);
  }
  // Frames until the title shows the value, at most three seconds of them.
  bool WaitForTitle(pz2::PZ2MapPreview* preview, const std::string& title) {
    for (int i = 0; i < 180; ++i) {
      if (preview->GetTitle() && preview->GetTitle()->GetCurrent() == title && !preview->GetTitle()->IsFading())
        return true;
      Frame();
    }
    return false;
  }
  static float PlateAlpha(ui::UIWidget* plate) { return static_cast<float>(plate->GetColor() >> 24) / 255.0f; }
};

TEST_F(MapPreviewPlay, PointingAtAreasShowsTheirPictureAndTitleAndLeavingThemFadesThePlate) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* game = HOMGameState::Current();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->GetRoom(), nullptr);
    MoveTo(0.5f, 0.5f);
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(game->GetRoom()); ++i) Frame();
    // The player has been in the study; the garden is still to come.
    ASSERT_NE(HOMGameRMS::Instance(), nullptr);
    HOMGameRMS::Instance()->SetKeywordList("visited_study", false, nullptr, true);
    PZ2SetMapAreaState("study", true, true);
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("game_screen");
    ASSERT_NE(panel, nullptr);
    PZ2SetProfileValue(kValueMapEnabled, 1);
    pz2::PZ2GameUI::Instance().UpdateMapButton(true);
    ASSERT_NO_FATAL_FAILURE(ClickWidget(panel->FindChild("MapBtn")));
    for (int i = 0; i < 600 && !Settled(pz2::PZ2MapState::kName); ++i) Frame();
    ASSERT_TRUE(InState(pz2::PZ2MapState::kName)) << Log();
    auto* map = dynamic_cast<pz2::PZ2MapState*>(HOMGameState::Current());
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->areas.size(), 3u);
    auto* preview = dynamic_cast<pz2::PZ2MapPreview*>(map->preview);
    ASSERT_NE(preview, nullptr) << "the map state makes the game's preview";
    ASSERT_NE(preview->GetImage(), nullptr);
    ASSERT_NE(preview->GetFrame(), nullptr);
    ASSERT_NE(preview->GetTitle(), nullptr);
    ui::UIWidget* plate = preview->GetFrame()->GetParent();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->GetName(), "map_preview_frame");

    // Away from every area the plate is not seen.
    MoveTo(0.5f, 0.85f);
    Frames(10);
    EXPECT_FLOAT_EQ(PlateAlpha(plate), 0.0f);
    const gfx_test::Picture before = Shot();

    ASSERT_EQ(map->areas[1].state, hom::MapAreaRecord::kOpen);
    ASSERT_NO_FATAL_FAILURE(PointAt(map->areas[1].main));
    ASSERT_TRUE(WaitForTitle(preview, "study")) << Log();
    Frames(2);
    EXPECT_FLOAT_EQ(PlateAlpha(plate), 1.0f);
    EXPECT_EQ(preview->GetImage()->GetCurrent().GetImageName(), "ui_img/hint_study_preview.png");
    const gfx_test::Picture study = Shot();
    // The picture stands where bare chart was: the middle of the preview.
    const int px = static_cast<int>(0.84f * static_cast<float>(width_));
    const int py = static_cast<int>(0.84f * static_cast<float>(height_));
    const size_t at = static_cast<size_t>(py) * static_cast<size_t>(width_) + static_cast<size_t>(px);
    EXPECT_NE(before[at] & 0xFFFFFFu, study[at] & 0xFFFFFFu) << "the study's picture on the plate";

    // On to the garden, not visited yet: the closed picture and title.
    ASSERT_EQ(map->areas[2].state, hom::MapAreaRecord::kLocked);
    ASSERT_NO_FATAL_FAILURE(PointAt(map->areas[2].locked));
    ASSERT_TRUE(WaitForTitle(preview, "MAP_LOCKED_TITLE")) << Log();
    EXPECT_EQ(preview->GetImage()->GetCurrent().GetImageName(), "ui_img/ui_hint_locked.png");
    EXPECT_FLOAT_EQ(PlateAlpha(plate), 1.0f);

    // Off every area: half a second on, the garden's preview still stands.
    MoveTo(0.5f, 0.85f);
    Frames(30);
    EXPECT_EQ(preview->GetTitle()->GetCurrent(), "MAP_LOCKED_TITLE");
    EXPECT_FLOAT_EQ(PlateAlpha(plate), 1.0f);
    ASSERT_TRUE(WaitForTitle(preview, "")) << Log();
    Frames(2);
    EXPECT_FLOAT_EQ(PlateAlpha(plate), 0.0f);
    EXPECT_FALSE(preview->GetImage()->GetCurrent().HasImage());
  });
}

}  // namespace
