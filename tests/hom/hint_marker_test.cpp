// The tutorial's hint marker moved to a room item, through the room's view,
// or to a widget.

#include <gtest/gtest.h>

#include "core/vec.h"
#include "hom/progress/hom_hint_marker.h"
#include "room_fixture.h"
#include "ui/ui_widget.h"

namespace hint_marker_test {
namespace {

// Checks where the hint marker lands and how large it is, using a marker that records the calls
// instead of drawing. The two placing functions are expected to ask Measure about the target's
// size on screen and to pass its answer to Place with the centre. Measure returns width plus
// height, a sum that shows in the placed extent. The records are overwritten by each call while
// places keeps counting, so the checks follow each placement directly.
class TestMarker : public hom::HOMHintMarker {
 public:
  void Place(const math::Vec2& centre, float extent, bool inRoom) override {
    placed = centre;
    placedExtent = extent;
    room = inRoom;
    ++places;
  }
  float Measure(const math::Vec2& size) override {
    measured = size;
    return size.x + size.y;
  }
  math::Vec2 placed, measured;
  float placedExtent = 0.0f;
  bool room = false;
  int places = 0;
};

class HintMarkerTest : public room_test::RoomTest {};

TEST_F(HintMarkerTest, AnItemIsMarkedAtItsUnscaledCentreThroughTheRoomsViewAndAWidgetAtItsOwn) {
  room_test::TestRoom room;
  room.position = {100.0f, 50.0f};
  room.zoom = 2.0f;
  room_test::TestItem* item = AddItem(room, "chest", 10, {150.0f, 80.0f}, {40.0f, 20.0f});
  item->Scale = 3.0f;
  TestMarker marker;
  hom::PlaceHintMarkerAtItem(&marker, item);
  EXPECT_EQ(marker.places, 1);
  // Size times zoom, with the item's Scale of 3 left out: 40 x 2 = 80 and 20 x 2 = 40.
  EXPECT_FLOAT_EQ(marker.measured.x, 80.0f);
  EXPECT_FLOAT_EQ(marker.measured.y, 40.0f);
  // The item's centre is (150 + 20, 80 + 10) = (170, 90); less the room's position that is (70,
  // 40), and zoom 2 makes it (140, 80).
  EXPECT_FLOAT_EQ(marker.placed.x, 140.0f);
  EXPECT_FLOAT_EQ(marker.placed.y, 80.0f);
  EXPECT_FLOAT_EQ(marker.placedExtent, 120.0f) << "the measure handed back";
  EXPECT_TRUE(marker.room);

  ui::UIWidget widget;
  widget.SetAbsPos({10.0f, 20.0f});
  widget.SetSize({30.0f, 40.0f});
  hom::PlaceHintMarkerAtWidget(&marker, &widget);
  EXPECT_FLOAT_EQ(marker.measured.x, 30.0f);
  EXPECT_FLOAT_EQ(marker.measured.y, 40.0f);
  // A widget's centre takes no room view: 10 + 30 / 2 = 25 and 20 + 40 / 2 = 40.
  EXPECT_FLOAT_EQ(marker.placed.x, 25.0f);
  EXPECT_FLOAT_EQ(marker.placed.y, 40.0f);
  EXPECT_FALSE(marker.room);

  hom::PlaceHintMarkerAtItem(&marker, nullptr);
  hom::PlaceHintMarkerAtWidget(&marker, nullptr);
  hom::PlaceHintMarkerAtItem(nullptr, item);
  // The count stays at the two earlier placements, one for the item and one for the widget.
  EXPECT_EQ(marker.places, 2) << "nothing to mark, nothing placed";
}

}  // namespace
}  // namespace hint_marker_test
