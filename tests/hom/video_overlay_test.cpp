// The video overlay: a record's panel whose edge widgets slide in while the
// video plays and out at its end (the overlay finishes once they stopped),
// a record that forbids skipping, and embedding in the room at an item's
// layer or, for an item without one, at the record's layer.

#include <gtest/gtest.h>

#include <string>

#include "common/log_capture.h"
#include "cutscene/vfx_entry.h"
#include "hom/data/design_tables.h"
#include "hom/fx/hom_video_overlay.h"
#include "hom/play/item/hom_item_render_helper.h"
#include "room_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace video_overlay_test {

class VideoOverlayTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    Write("cutscenes/memo.lua",
          "VideoSettings = { NativeWidth = 800, NativeHeight = 600, Looping = false, CanSkip = true }\n"
          "VideoObjects = { { Type = 'sprite', Name = 'sky', ID = 0, Pos = { 0.5, 0.5 }, Vis = 'sprite',"
          " Timeline = { { Frame = 0, Pos = { 0.5, 0.5 } }, { Frame = 30, Pos = { 0.6, 0.5 } } } } }\n");
    Write("infos/video_overlay.lua",
          "VideoOverlay = {"
          " { Name = 'memo', Type = 'video', UIPanel = 'vo', Text = 'caption[HELLO]', DisableSkip = true },"
          " { Name = 'free', Type = 'video', EmbedItem = 'ghost', EmbedLayer = 7 } }");
    Write("cutscenes/free.lua",
          "VideoSettings = { NativeWidth = 800, NativeHeight = 600, Looping = false, CanSkip = true }\n"
          "VideoObjects = { { Type = 'sprite', Name = 'sky', ID = 0, Pos = { 0.5, 0.5 }, Vis = 'sprite',"
          " Timeline = { { Frame = 0, Pos = { 0.5, 0.5 } }, { Frame = 30, Pos = { 0.6, 0.5 } } } } }\n");
    Write("ui/vo.ui",
          "Panel = { Name = 'vo', Pos = { 0, 0 }, Size = { 1, 1 }, Children = {"
          " { Name = 'panel_top', Pos = { 0, 0 }, Size = { 1, 0.1 }, Children = {"
          "   { Name = 'caption', Pos = { 0, 0 }, Size = { 1, 0.1 } } } } } }");
  }
  void TearDown() override {
    if (ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("vo"))
      ui::UIManager::Instance().RemovePanel(panel, true);
    RoomTest::TearDown();
  }
};

TEST_F(VideoOverlayTest, APanelWithOnlyItsTopSlidesThatInAndOutAndTheOverlayFinishesOnceItStopped) {
  hom::HOMVideoOverlay overlay;
  ASSERT_TRUE(overlay.SetVideo("memo", ""));
  EXPECT_EQ(overlay.GetKind(), "video");
  ASSERT_NE(overlay.GetEntry(), nullptr);
  overlay.Open("", "");
  ASSERT_EQ(overlay.GetPanels().size(), 1u) << "only the top exists";
  ui::UIWidget* top = overlay.GetPanels()[0]->widget;
  ASSERT_NE(top, nullptr);
  ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("vo");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->FindChild("caption")->GetDisplayedText(), u"HELLO");
  const float home = overlay.GetPanels()[0]->inPos.y;
  EXPECT_FLOAT_EQ(top->GetRelativePos().y, home - 1.0f) << "it starts off the screen above";
  // Half a second in, a quarter and three quarters of the way.
  for (int i = 0; i < 5; ++i) overlay.Tick(0.025f);
  const float quarter = top->GetRelativePos().y;
  for (int i = 0; i < 10; ++i) overlay.Tick(0.025f);
  const float threeQuarters = top->GetRelativePos().y;
  EXPECT_GT(quarter, home - 1.0f);
  EXPECT_LT(quarter, threeQuarters);
  EXPECT_LT(threeQuarters, home);
  for (int i = 0; i < 6; ++i) overlay.Tick(0.025f);
  EXPECT_FLOAT_EQ(top->GetRelativePos().y, home);
  EXPECT_FALSE(overlay.closeRequested) << "the video plays on";
  overlay.Close("");
  EXPECT_TRUE(overlay.closeRequested);
  EXPECT_FALSE(overlay.finished) << "the panel slides out first";
  overlay.Tick(0.1f);
  EXPECT_LT(top->GetRelativePos().y, home);
  EXPECT_FALSE(overlay.finished);
  for (int i = 0; i < 20 && !overlay.finished; ++i) overlay.Tick(0.05f);
  EXPECT_TRUE(overlay.finished);
}

TEST_F(VideoOverlayTest, WithSkippingForbiddenAClickIsTakenButSkipsNothing) {
  for (const char* name : {"memo", "free"}) {
    SCOPED_TRACE(name);
    hom::HOMVideoOverlay overlay;
    ASSERT_TRUE(overlay.SetVideo(name, ""));
    ASSERT_NE(overlay.GetEntry(), nullptr);
    EXPECT_TRUE(overlay.OnSceneClick({0.5f, 0.5f}, false));
    EXPECT_TRUE(overlay.OnPointerClick(0, {0.5f, 0.5f}, false));
    EXPECT_EQ(overlay.GetEntry()->skipRequested, std::string(name) == "free");
  }
  hom::HOMVideoOverlay none;
  EXPECT_FALSE(none.SetVideo("", "video"));
  EXPECT_EQ(hom::CreateVideoOverlay("nothing_by_that_name", "video", nullptr), nullptr);
}

TEST_F(VideoOverlayTest, AnEmbedItemWithoutALayerEmbedsAtTheRecordsLayerAndAMissingOneIsLogged) {
  Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }");
  Write("rooms/hall.lua", "Layers = {}");
  room_test::TestRoom hall;
  ASSERT_TRUE(hall.Load("hall"));
  room_test::TestItem* ghost = AddItem(hall, "ghost", -9998);
  for (const int32_t layer : {-9998, 40}) {
    SCOPED_TRACE(layer);
    ghost->Layer = layer;
    hom::HOMVideoOverlay overlay;
    ASSERT_TRUE(overlay.SetVideo("free", ""));
    overlay.Setup(&hall);
    ASSERT_NE(overlay.GetHelper(), nullptr);
    EXPECT_EQ(overlay.GetHelper()->Layer, layer == 40 ? 39 : 7);
    EXPECT_EQ(overlay.GetHelper()->GetName(), "_free_render_helper");
  }
  room_test::TestRoom empty;
  ASSERT_TRUE(empty.Load("hall"));
  testing_util::LogCapture log;
  hom::HOMVideoOverlay overlay;
  ASSERT_TRUE(overlay.SetVideo("free", ""));
  overlay.Setup(&empty);
  EXPECT_TRUE(log.Contains("Could not find item 'ghost' in room!!"));
  ASSERT_NE(overlay.GetHelper(), nullptr);
  EXPECT_EQ(overlay.GetHelper()->Layer, 7);
}

}  // namespace video_overlay_test
