// The garden's pond and sky, as a player walking in from the hall sees
// them: a magnifying glass lies over the pond and shows, enlarged, a frog
// that the pond alone does not show; lightning strikes over the sea now and
// then, the sky's pale wash flashing exactly while a bolt is up. The glass,
// the pond and the storm are checked against a golden picture through the
// real OpenGL path, on seeded random generators.

#include <cstdlib>
#include <vector>

#include "core/random.h"
#include "game/ui/pz2_game_ui.h"
#include "game/played_room.h"
#include "gfx/golden_picture.h"
#include "gfx/image_cache.h"
#include "hom/fx/hom_room_water.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/hom_minigame_services.h"
#include "hom/play/item/hom_item_graph.h"
#include "hom/play/item/hom_item_links.h"
#include "hom/play/item/hom_item_zoom.h"
#include "hom/state/hom_game_state.h"

namespace {

using played_game::PlayedRoom;

const std::filesystem::path kGardenGoldenFolder = std::filesystem::path(PZ_TEST_SOURCE) / "game/golden";

class GardenLensPlay : public PlayedRoom {
 protected:
  // Pixels near the frog's green in the box (pixels of the window).
  static int FrogIn(const gfx_test::Picture& picture, int width, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint32_t c = picture[static_cast<size_t>(y * width + x)];
        const int r = static_cast<int>((c >> 16) & 0xFF), g = static_cast<int>((c >> 8) & 0xFF),
                  b = static_cast<int>(c & 0xFF);
        if (std::abs(r - 0x5A) < 14 && std::abs(g - 0xA0) < 14 && std::abs(b - 0x32) < 14) ++count;
      }
    return count;
  }
  // The summed brightness of the box.
  static long Brightness(const gfx_test::Picture& picture, int width, int x0, int y0, int x1, int y1) {
    long sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint32_t c = picture[static_cast<size_t>(y * width + x)];
        sum += static_cast<long>(((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF));
      }
    return sum;
  }
};

TEST_F(GardenLensPlay, TheGlassShowsTheFrogInThePondAndLightningFlashesTheSky) {
  draws_ = true;
  Play([&] {
    num::Random::Global().Seed(20261217);
    num::CRandom::Seed(17);
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    MoveTo(0.99f, 0.99f);
    // The way in fades up from black.
    Frames(120);

    auto* lens = dynamic_cast<hom::HOMItemZoom*>(Room()->FindItem("pond_lens"));
    ASSERT_NE(lens, nullptr) << "the glass's layer made a lens";
    ASSERT_NE(lens->zoom, nullptr) << "its record was found";
    EXPECT_TRUE(lens->renderTargets);
    ASSERT_NE(lens->zoom->GetCapture(), nullptr) << "it captures into a render target";
    hom::HOMItem* frog = Room()->FindItem("pond_frog");
    ASSERT_NE(frog, nullptr);
    ASSERT_EQ(lens->hiddenItems, std::vector<hom::HOMItem*>{frog});
    EXPECT_TRUE(frog->TempInvisible) << "the pond alone does not show the frog";
    EXPECT_TRUE(frog->Borrowed);

    auto* storm = dynamic_cast<hom::HOMItemLightning*>(Room()->FindItem("garden_storm"));
    ASSERT_NE(storm, nullptr) << "the sky's layer made a lightning item";
    ASSERT_NE(storm->bolt, nullptr);
    ASSERT_NE(storm->bolt->effect, nullptr) << "effects/garden_storm.lua was read";
    EXPECT_EQ(storm->bolt->bolts.size(), 3u);
    hom::HOMItem* flash = Room()->FindItem("garden_flash");
    ASSERT_EQ(storm->bolt->flashItem, flash);

    // The scene's rope from the cottage to the tree: one link of three
    // points, drawn with the rope's picture.
    auto* rope = dynamic_cast<hom::HOMItemLinks*>(Room()->FindItem("garden_rope"));
    ASSERT_NE(rope, nullptr) << "the scene's Links table made a links item";
    ASSERT_NE(rope->mainStyle, nullptr) << "its picture loaded";
    ASSERT_EQ(rope->linkOrder.size(), 1u);
    EXPECT_EQ(rope->linkOrder[0]->points.size(), 3u);
    EXPECT_NEAR(rope->linkOrder[0]->points[1].x * 1366.0f, 620.0f, 0.5f);

    // Creatures that wander, the chimney's smoke the wind blows about, and
    // the drifting clouds (how far they have gone depends on how long the
    // walk into the garden took) are left out of the pictures.
    for (const char* name :
         {"butterflies", "butterflies_wander", "bird", "cat", "chimney_smoke", "garden_clouds", "garden_sky",
          "garden_air_back", "garden_air_front"})
      if (hom::HOMItem* item = Room()->FindItem(name)) item->SetVisible(false);
    // A goal started on the way in shows its objective over the sky for a
    // few seconds; the pictures wait until it has faded out.
    const pz2::PZ2GameUI& hud = pz2::PZ2GameUI::Instance();
    for (int i = 0; i < 900 && !(hud.GetObjectiveDelay().IsExpired() && hud.GetObjectiveShow().IsExpired()); ++i)
      Frame();
    ASSERT_TRUE(hud.GetObjectiveShow().IsExpired()) << "the objective is over";
    Frames(2);
    // The storm's next strike is due now, on seeded generators, once the
    // shake of an earlier strike is over.
    while (!storm->bolt->effect->GetBolts().empty() || Room()->FindRoomFX("shake")) Frame();
    Frames(2);
    EXPECT_FALSE(flash->IsVisible()) << "no flash without a bolt";
    const gfx_test::Picture calm = Shot();
    num::Random::Global().Seed(99);
    num::CRandom::Seed(5);
    storm->bolt->repeatsLeft = 0;
    storm->bolt->interval.remaining = 0.001f;
    for (int i = 0; i < 10 && storm->bolt->effect->GetBolts().empty(); ++i) Frame();
    ASSERT_FALSE(storm->bolt->effect->GetBolts().empty()) << "a bolt is up";
    Frames(2);
    ASSERT_FALSE(storm->bolt->effect->GetBolts().empty());
    EXPECT_TRUE(flash->IsVisible()) << "the sky flashes while the bolt is up";
    // Held still for the picture, its shape drawn anew from a known seed.
    storm->Paused = true;
    // The strike shakes the garden; the pictures are of the garden at rest.
    Room()->StopRoomFX("shake", false);
    Frame();
    num::Random::Global().Seed(7);
    num::CRandom::Seed(7);
    for (const auto& bolt : storm->bolt->effect->GetBolts()) {
      bolt->segments.clear();
      bolt->pending.clear();
      storm->bolt->effect->Generate(*bolt);
    }
    num::Random::Global().Seed(8);
    const gfx_test::Picture struck = Shot();
    ASSERT_EQ(struck.size(), 683u * 384u);
    // The sky (scene 0..1366 x 0..400) is brighter with the bolt and flash.
    EXPECT_GT(Brightness(struck, 683, 0, 0, 683, 200), Brightness(calm, 683, 0, 0, 683, 200) + 683L * 200L * 4L);

    // The frog shows, enlarged, inside the glass (scene 365..515 x
    // 435..585) and nowhere without it.
    const int inGlass = FrogIn(struck, 683, 182, 217, 258, 293);
    EXPECT_GT(inGlass, 150) << "an enlarged frog: " << inGlass << " green pixels";
    lens->SetVisible(false);
    Frames(1);
    const gfx_test::Picture bare = Shot();
    EXPECT_EQ(FrogIn(bare, 683, 150, 200, 300, 320), 0) << "the pond alone hides the frog";
    lens->SetVisible(true);

    // The glass over the pond, and the struck sky, against their golden
    // pictures (scene 310..570 x 410..600, and 300..960 x 0..280).
    EXPECT_TRUE(gfx_test::CropMatchesGolden(struck, 683, 155, 205, 130, 95, kGardenGoldenFolder / "garden_lens.png",
                                            16, 30));
    // The bolt's thin branches can land a pixel or two apart from run to
    // run; the flash over the whole sky is what this picture holds.
    EXPECT_TRUE(gfx_test::CropMatchesGolden(struck, 683, 150, 0, 330, 140, kGardenGoldenFolder / "garden_storm.png",
                                            16, 1200));

    // A minigame over the whole garden hides it: the glass's view and the
    // pond's picture of what lies behind it wait, and the first frame that
    // shows the garden again draws both anew.
    auto* pond = dynamic_cast<hom::HOMRoomWater*>(Room()->FindRoomFX("water"));
    ASSERT_NE(pond, nullptr);
    EXPECT_FALSE(pond->DrawsRoomUnder()) << "the pond's picture is drawn while the garden shows";
    const auto frogInGlass = [&] {
      uint32_t* pixels = lens->zoom->GetCapture()->ReadPixels();
      if (!pixels) return -1;
      const int w = static_cast<int>(lens->zoom->GetCapture()->width);
      const int h = static_cast<int>(lens->zoom->GetCapture()->height);
      const int frogs = FrogIn(gfx_test::Picture(pixels, pixels + static_cast<size_t>(w) * h), w, 0, 0, w, h);
      delete[] pixels;
      return frogs;
    };
    ASSERT_GT(frogInGlass(), 0) << "the glass's view holds the frog";
    ASSERT_TRUE(hom::HOMMinigameServices::Get().StartMinigame(Room(), "toll_coins", "", ""));
    hom::HOMOverlay* toll = nullptr;
    for (int i = 0; i < 1800 && !(toll && toll->opened && !toll->IsAnimating()); ++i) {
      Frame();
      toll = HOMPopupManager::Instance().FindOverlay(std::string(), hom::HOMOverlay::kTypeMinigame);
    }
    ASSERT_TRUE(toll && toll->opened) << "the toll's board opened";
    Frames(2);
    ASSERT_FALSE(HOMGameState::Current()->IsRoomVisible()) << "the board hides the whole garden";
    EXPECT_TRUE(pond->DrawsRoomUnder()) << "no picture of what lies behind the pond while it is hidden";
    frog->SetVisible(false);
    Frames(2);
    EXPECT_GT(frogInGlass(), 0) << "the glass's view is not drawn again while the garden is hidden";
    hom::HOMMinigameServices::Get().CloseMinigame(Room(), nullptr, "toll_coins", true);
    for (int i = 0; i < 600 && HOMPopupManager::Instance().FindOverlay(std::string(), hom::HOMOverlay::kTypeMinigame);
         ++i)
      Frame();
    ASSERT_EQ(HOMPopupManager::Instance().FindOverlay(std::string(), hom::HOMOverlay::kTypeMinigame), nullptr);
    ASSERT_TRUE(HOMGameState::Current()->IsRoomVisible());
    EXPECT_FALSE(pond->DrawsRoomUnder()) << "the first frame that shows the garden has the pond's picture";
    EXPECT_EQ(frogInGlass(), 0) << "and the glass's view as the garden is now";
    frog->SetVisible(true);
  });
}

}  // namespace
