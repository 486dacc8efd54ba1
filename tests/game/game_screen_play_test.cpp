// The game screen as a player meets it: Play on the main menu starts the
// story's first chapter, which enters the hall; overlays open over the hall
// with their animation and background, drawn through the real OpenGL path.

#include <chrono>
#include <cmath>
#include <thread>

#include "game/played_game.h"
#include "game/play/pz2_room.h"
#include "game/states/pz2_game_state.h"
#include "gfx/graphics.h"
#include "gfx/theora_stream.h"
#include "gfx/screen_vertex.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/chapter_data.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_stream.h"
#include "hom/play/room/hom_room.h"
#include "platform/video/clip.h"

namespace {

using played_game::PlayedGame;

const std::filesystem::path kScreenGoldenFolder = std::filesystem::path(PZ_TEST_SOURCE) / "game/golden";

// An overlay that draws a plate in the middle of the screen.
class PlateOverlay : public hom::HOMOverlay {
 public:
  explicit PlateOverlay(bool plate) : HOMOverlay("plate", nullptr), plate_(plate) {}
  bool IsModal() override { return false; }
  void Render(const math::Vec2& position, const math::Vec2& scale) override {
    if (RenderAnimation(position, scale) || !plate_) return;
    Graphics* g = Graphics::Instance();
    ScreenVertex* v = Graphics::GetScratchVertices();
    g->SetTexture(0, nullptr);
    BuildScreenQuad({0.3f, 0.25f}, {0.4f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, 0xFFD08020u, v);
    g->DrawArray(v, 6, Graphics::kTriangleList);
    BuildScreenQuad({0.35f, 0.3f}, {0.3f, 0.1f}, {0.0f, 0.0f}, {1.0f, 1.0f}, 0xFF203060u, v);
    g->DrawArray(v, 6, Graphics::kTriangleList);
  }

 private:
  bool plate_;
};

class GameScreenPlay : public PlayedGame {
 protected:
  // The screen but the top-left corner, where the pointer rests.
  ::testing::AssertionResult Matches(const char* golden) {
    const gfx_test::Picture screen = Shot();
    const auto left = static_cast<uint32_t>(0.05f * static_cast<float>(width_));
    return gfx_test::CropMatchesGolden(screen, static_cast<uint32_t>(width_), left, 0,
                                       static_cast<uint32_t>(width_) - left, static_cast<uint32_t>(height_),
                                       kScreenGoldenFolder / golden, 16, 60);
  }
};

TEST_F(GameScreenPlay, PlayStartsTheFirstChapterInTheHallAndOverlaysOpenOverIt) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    ASSERT_NE(state->GetRoom(), nullptr);
    EXPECT_EQ(state->GetRoom()->GetName(), "hall");
    const hom::ChapterInfo* chapter = hom::ChapterData::Instance()->GetCurrentChapter();
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->name, "cottage") << "the first chapter was started";
    // Clicks reach the room once it ticked freely.
    MoveTo(0.02f, 0.02f);
    Frames(2);
    // The flames the hall lights on entering are up before the overlays come.
    hom::HOMItem* flame = state->GetRoom()->FindItem("flame_04");
    ASSERT_NE(flame, nullptr);
    for (int i = 0; i < 400 && !flame->ActionQueue.empty(); ++i) Frame();
    // And the greeting cutscene of the first visit has played.
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(state->GetRoom()); ++i) Frame();
    EXPECT_EQ(state->GetInputBlock(), 0);
    // The candle on the bookshelf plays a clip; it is held at a known time.
    auto* candle = dynamic_cast<hom::HOMItemStream*>(state->GetRoom()->FindItem("candle_light"));
    ASSERT_NE(candle, nullptr);
    // What changes with the frames it takes to hold the clip is left out:
    // the greeting's sparkle on the lantern ends, and the feather that
    // glints now and then is found.
    if (auto* game = dynamic_cast<pz2::PZ2Room*>(state->GetRoom())) game->StopHintEffect(game->FindItem("lantern"), true);
    HOMGameRMS::Instance()->SetKeywordList("feather_hall_found", false, state->GetRoom(), true);
    ASSERT_NO_FATAL_FAILURE(HoldClipAt(candle, 0.5f));

    // A plate opening with "zoomfadein" (half a second), half-way through.
    HOMPopupManager::Instance().AddOverlay(new PlateOverlay(true), false, "zoomfadein", "", "");
    Frames(15);
    EXPECT_TRUE(Matches("overlay_zoomfadein_half.png"));
    Frames(30);
    HOMPopupManager::Instance().CloseAll(false);
    Frames(2);

    // An overlay over "fadetoblack", which reaches full black in one second.
    HOMPopupManager::Instance().AddOverlay(new PlateOverlay(false), false, "", "", "fadetoblack");
    Frames(30);
    EXPECT_TRUE(Matches("overlay_fadetoblack_half.png"));
    HOMPopupManager::Instance().CloseAll(false);
  });
}

}  // namespace
