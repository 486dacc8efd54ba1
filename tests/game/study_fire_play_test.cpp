// The study as a player walks in: its fireplace is a background scene layer
// whose flames burn from the first frame and keep burning, drawn between the
// wall and the chest; the study's instruction layers have given the lamp
// its pivot and the chest its drop points and are gone.

#include <algorithm>
#include <cstdint>

#include "anim/bg_anim_elements.h"
#include "anim/bg_scene.h"
#include "anim/part2d_group.h"
#include "anim/part2d_system.h"
#include "game/played_room.h"
#include "hom/play/item/hom_item_scene.h"

namespace {

using played_game::PlayedRoom;

class StudyFirePlay : public PlayedRoom {
 protected:
  static int32_t LiveFlames(part2d::Part2DSystem* system) {
    int32_t live = 0;
    for (int32_t i = 0; i < system->GetGroupCount(); ++i) live += system->GetGroup(i)->GetLiveCount();
    return live;
  }
  // The largest red-over-blue of the window's pixels in a rectangle of the
  // design screen (1366 x 768): flames are orange, stone and wall are not.
  int32_t Warmest(const gfx_test::Picture& screen, int x0, int y0, int x1, int y1) const {
    const float s = static_cast<float>(width_) / 1366.0f;
    int32_t best = -255;
    for (int y = static_cast<int>(static_cast<float>(y0) * s); y < static_cast<int>(static_cast<float>(y1) * s); ++y)
      for (int x = static_cast<int>(static_cast<float>(x0) * s); x < static_cast<int>(static_cast<float>(x1) * s); ++x) {
        const uint32_t p = screen[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
        best = std::max(best, static_cast<int32_t>((p >> 16) & 0xFFu) - static_cast<int32_t>(p & 0xFFu));
      }
    return best;
  }
};

TEST_F(StudyFirePlay, TheFireplaceBurnsFromTheFirstFrameAndTheInstructionLayersHaveDoneTheirWork) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));

    auto* fireplace = dynamic_cast<hom::HOMItemBGScene*>(Room()->FindItem("study_fireplace"));
    ASSERT_NE(fireplace, nullptr);
    ASSERT_NE(fireplace->scene, nullptr);
    EXPECT_EQ(fireplace->scene->GetName(), "backgrounds/study_fireplace.lua");
    const auto& scenes = Room()->GetBackgroundScenes();
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), fireplace->scene), scenes.end());
    background::BGPartSys* flames = nullptr;
    for (const auto& element : fireplace->scene->GetBackList())
      if (element->id == "flames") flames = dynamic_cast<background::BGPartSys*>(element.get());
    ASSERT_NE(flames, nullptr);
    ASSERT_NE(flames->system, nullptr);
    // Warmed up before the first frame, and alive frame after frame.
    const int32_t first = LiveFlames(flames->system);
    EXPECT_GT(first, 20);
    Frames(30);
    EXPECT_GT(LiveFlames(flames->system), 20);

    // Drawn: orange in the fireplace's opening, none on the wall beside it.
    const gfx_test::Picture screen = Shot();
    ASSERT_EQ(screen.size(), static_cast<size_t>(width_) * static_cast<size_t>(height_));
    EXPECT_GT(Warmest(screen, 990, 420, 1070, 500), 90);
    EXPECT_LT(Warmest(screen, 760, 250, 880, 330), 60);

    // The instruction layers applied themselves and went.
    EXPECT_EQ(Room()->FindItem("lamp_axis"), nullptr);
    EXPECT_EQ(Room()->FindItem("chest_lid"), nullptr);
    hom::HOMItem* lamp = Room()->FindItem("lighthouse_lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_TRUE(lamp->HasPivot);
    EXPECT_NEAR(lamp->Pivot.x, 1195.0f / 1366.0f, 1e-3f);
    hom::HOMItem* chest = Room()->FindItem("sea_chest");
    ASSERT_NE(chest, nullptr);
    EXPECT_FALSE(chest->AttachedPoints.empty());
  });
}

}  // namespace
