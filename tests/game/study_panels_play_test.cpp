// Panels and gauges standing in the rooms as a player meets them: the
// study's barometer (a widget item whose face lights under the pointer) and
// the lamp's oil gauge (an indicator whose level the study's actions set,
// drawn filling from the bottom), and the warmer-or-colder gauge of the
// hidden-object scene on the desk, hot with the pointer on a hidden object
// and cold far from them all.

#include <algorithm>
#include <cstdint>

#include "game/played_room.h"
#include "hom/play/item/hom_item_proximity_indicator.h"
#include "hom/play/item/hom_item_widget.h"
#include "ui/widgets/ui_progress.h"

namespace {

using played_game::PlayedRoom;

class StudyPanelsPlay : public PlayedRoom {
 protected:
  // The pixel of the window at a point of the design screen (1366 x 768).
  uint32_t At(const gfx_test::Picture& screen, int x, int y) const {
    const float s = static_cast<float>(width_) / 1366.0f;
    const auto px = static_cast<size_t>(static_cast<float>(x) * s);
    const auto py = static_cast<size_t>(static_cast<float>(y) * s);
    return screen[py * static_cast<size_t>(width_) + px];
  }
  static int Red(uint32_t p) { return static_cast<int>((p >> 16) & 0xFFu); }
  static int Green(uint32_t p) { return static_cast<int>((p >> 8) & 0xFFu); }
  static int Blue(uint32_t p) { return static_cast<int>(p & 0xFFu); }
  // Amber oil: much more red than blue.
  static bool Oil(uint32_t p) { return Red(p) > 180 && Blue(p) < 90; }
};

TEST_F(StudyPanelsPlay, TheStudysGaugesShowAndTheDesksGaugeFollowsThePointer) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));

    auto* barometer = dynamic_cast<hom::HOMItemWidget*>(Room()->FindItem("study_barometer"));
    ASSERT_NE(barometer, nullptr);
    ASSERT_NE(barometer->widget, nullptr) << "ui/study_barometer.ui loaded";
    EXPECT_EQ(barometer->GetTypeName(), "widget");
    auto* gauge = dynamic_cast<hom::HOMItemIndicator*>(Room()->FindItem("lamp_gauge"));
    ASSERT_NE(gauge, nullptr);
    auto* tube = dynamic_cast<ui::UIProgress*>(gauge->indicator);
    ASSERT_NE(tube, nullptr) << "its gauge is the panel's progress bar";
    // The study's entry actions set the level of the oil left.
    EXPECT_FLOAT_EQ(tube->GetProgress(false), 0.3f);
    Frames(60);
    EXPECT_FLOAT_EQ(tube->GetProgress(true), 0.3f) << "the bar glided there";

    // Drawn: the oil's amber in the tube's bottom, none at its top (the
    // tube runs from y 252 to 368 inside its brass rim at x 1178 to 1210).
    gfx_test::Picture screen = Shot();
    ASSERT_EQ(screen.size(), static_cast<size_t>(width_) * static_cast<size_t>(height_));
    EXPECT_TRUE(Oil(At(screen, 1194, 360))) << std::hex << At(screen, 1194, 360);
    EXPECT_FALSE(Oil(At(screen, 1194, 265))) << std::hex << At(screen, 1194, 265);
    // The barometer's cream face on the wall, the wall's blue-grey beside.
    const uint32_t face = At(screen, 640, 280);
    EXPECT_GT(Red(face), 200) << std::hex << face;
    EXPECT_GT(Green(face), 200);
    EXPECT_LT(Red(At(screen, 600, 280)), 120);

    // An action fills the gauge.
    Room()->RunActions("oil_gauge_full", "", false);
    Frames(5);
    EXPECT_FLOAT_EQ(tube->GetProgress(false), 1.0f);
    Frames(120);
    screen = Shot();
    EXPECT_TRUE(Oil(At(screen, 1194, 265))) << "full to the top";

    // Under the pointer the barometer's face lights up (its panel hears the
    // pointer through the item).
    MoveTo(674.0f / 1366.0f, 294.0f / 768.0f);
    Frames(5);
    EXPECT_EQ(barometer->widget->GetState(), ui::UIWidget::kStateOver);
    MoveTo(0.5f, 0.9f);
    Frames(5);
    EXPECT_EQ(barometer->widget->GetState(), ui::UIWidget::kStateNormal);

    // The hidden-object scene on the desk.
    Room()->RunActions("GO_ROOM[study_desk]", "", false);
    for (int i = 0; i < 300 && !(Room() && Room()->GetName() == "study_desk" && !Room()->IsLoading()); ++i) Frame();
    ASSERT_EQ(Room()->GetName(), "study_desk") << Log();
    // The fade into the scene is over.
    Frames(90);
    auto* warmth = dynamic_cast<hom::HOMItemProximityIndicator*>(Room()->FindItem("desk_warmth"));
    ASSERT_NE(warmth, nullptr);
    ASSERT_NE(warmth->record, nullptr);
    EXPECT_EQ(warmth->tracked.size(), 6u) << "every object of the scene's list on the desk (the watch lies in the drawer)";
    // On the compass (centre 925, 505): hot.
    MoveTo(925.0f / 1366.0f, 505.0f / 768.0f);
    Frames(3);
    EXPECT_EQ(warmth->sprite.name, "rooms/study_desk/warmth_0.png");
    screen = Shot();
    const uint32_t hot = At(screen, 1288, 78);
    // In the desk's top left corner, far from everything: cold.
    MoveTo(0.01f, 0.01f);
    Frames(3);
    EXPECT_EQ(warmth->sprite.name, "rooms/study_desk/warmth_4.png");
    screen = Shot();
    const uint32_t cold = At(screen, 1288, 78);
    EXPECT_GT(Red(hot), Blue(hot) + 80) << std::hex << hot;
    EXPECT_GT(Blue(cold), Red(cold) + 40) << std::hex << cold;
  });
}

}  // namespace
