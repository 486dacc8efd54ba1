// The sprite draw queue: its fixed capacity, runs of one texture drawn in
// one call when sorted, and where offset and scale put plain, textured and
// turned entries; a graph's rise and drop, a poly-line's segments and the
// calendar's weeks.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/ui_sprite.h"
#include "ui/widgets/ui_calendar.h"
#include "ui/widgets/ui_graph.h"
#include "ui/widgets/ui_objedge_queue.h"
#include "ui/widgets/ui_polyline.h"
#include "ui_core_fixture.h"

namespace sprite_queue_test {

using ui::UIObjEdgeQueue;
using ui::UISprite;
namespace pg = platform::gfx;

// Both images are written before each test, so sprites made by Sprite() can use two different
// textures, which the sorting test relies on.
class SpriteQueueTest : public ui_test::UICoreTest {
 protected:
  void SetUp() override {
    UICoreTest::SetUp();
    WritePng("img/a.png", 8, 8, 0xFFFF0000u);
    WritePng("img/b.png", 8, 8, 0xFF00FF00u);
  }
  std::unique_ptr<UISprite> Sprite(const std::string& image, math::Vec2 pos, math::Vec2 size) {
    auto s = std::make_unique<UISprite>();
    s->Load(image, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    s->pos = pos;
    s->size = size;
    return s;
  }
  // The draws since the last clear, flushed.
  const std::vector<pg::RecordedDraw>& Flush(UIObjEdgeQueue& q, math::Vec2 offset, float scale, bool sort) {
    // Clearing first makes the returned draws those of this flush alone.
    Device().ClearRecord();
    q.Flush(offset, scale, sort);
    // The reference is to the device's own record, which the next clear changes. A test that
    // flushes again while it still needs the draws has to copy them.
    return Device().Draws();
  }
};

TEST_F(SpriteQueueTest, AFullQueueRefusesUntilFlushed) {
  auto s = Sprite("img/a.png", {0.1f, 0.1f}, {0.01f, 0.01f});
  auto q = std::make_unique<UIObjEdgeQueue>();
  EXPECT_TRUE(q->AddAt(nullptr, {0.0f, 0.0f})) << "a null sprite queues nothing but answers true";
  EXPECT_EQ(q->GetCount(), 0);
  // The null sprite above took no slot, so exactly kCapacity adds must succeed here and the one
  // after the loop is the first refused.
  for (int i = 0; i < UIObjEdgeQueue::kCapacity; ++i) ASSERT_TRUE(q->AddAt(s.get(), {0.0f, 0.0f})) << i;
  EXPECT_FALSE(q->AddAt(s.get(), {0.0f, 0.0f}));
  q->Flush({0.0f, 0.0f}, 1.0f, false);
  EXPECT_EQ(q->GetCount(), 0);
  EXPECT_TRUE(q->AddAt(s.get(), {0.0f, 0.0f}));
}

TEST_F(SpriteQueueTest, SortingDrawsEachTextureInOneCall) {
  auto a = Sprite("img/a.png", {0.0f, 0.0f}, {0.1f, 0.1f});
  auto b1 = Sprite("img/b.png", {0.2f, 0.0f}, {0.1f, 0.1f});
  auto b2 = Sprite("img/b.png", {0.4f, 0.0f}, {0.1f, 0.1f});
  UIObjEdgeQueue q;
  // In the order b, a, b no two neighbours share a texture, so the unsorted flush needs three
  // draws. Sorting brings the two b entries together and leaves two.
  for (UISprite* s : {b1.get(), a.get(), b2.get()}) q.AddAt(s, s->pos);
  EXPECT_EQ(Flush(q, {0.0f, 0.0f}, 1.0f, false).size(), 3u);
  // The first flush emptied the queue, so the same entries are added again.
  for (UISprite* s : {b1.get(), a.get(), b2.get()}) q.AddAt(s, s->pos);
  const auto& draws = Flush(q, {0.0f, 0.0f}, 1.0f, true);
  ASSERT_EQ(draws.size(), 2u);
  // Three quads of six vertices make 18, split 12 and 6. The sum holds whichever texture is drawn
  // first.
  EXPECT_EQ(draws[0].vertexCount + draws[1].vertexCount, 18u);
  EXPECT_NE(draws[0].state.texture[0], draws[1].state.texture[0]);
}

TEST_F(SpriteQueueTest, OffsetAndScalePlaceTheEntries) {
  auto s = Sprite("img/a.png", {0.3f, 0.2f}, {0.1f, 0.05f});
  UIObjEdgeQueue q;
  q.AddAt(s.get(), {0.3f, 0.2f});
  // Plain auto copies the draws, and the variable is assigned again after the later flush.
  auto draws = Flush(q, {0.1f, 0.0f}, 2.0f, false);
  ASSERT_EQ(draws.size(), 1u);
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (uint32_t i = 0; i < draws[0].vertexCount; ++i) {
    const pg::RecordedVertex v = draws[0].Vertex(i);
    minX = std::min(minX, v.x);
    minY = std::min(minY, v.y);
    maxX = std::max(maxX, v.x);
    maxY = std::max(maxY, v.y);
  }
  // (0.3 - 0.1) x 2 = 0.4 across, 0.2 x 2 = 0.4 down, on 800 x 600 (half a pixel back).
  EXPECT_NEAR(minX, 0.4f * 800.0f - 0.5f, 1.0f);
  EXPECT_NEAR(minY, 0.4f * 600.0f - 0.5f, 1.0f);
  // The sprite's 0.1 x 0.05 doubles to 0.2 x 0.1, which is 160 x 60 pixels. The half-pixel shift
  // cancels out in a difference.
  EXPECT_NEAR(maxX - minX, 0.2f * 800.0f, 1.0f) << "twice the size";
  EXPECT_NEAR(maxY - minY, 0.1f * 600.0f, 1.0f);
  // A small angle draws unturned; 30 degrees turns the quad.
  q.Add(s.get(), 0.05f);
  // The queue was emptied by the flush before, so entry 0 is the one just added.
  EXPECT_FALSE(q.GetEntry(0).rotated);
  q.Flush({0.0f, 0.0f}, 1.0f, false);
  q.Add(s.get(), 30.0f);
  EXPECT_TRUE(q.GetEntry(0).rotated);
  draws = Flush(q, {0.0f, 0.0f}, 1.0f, false);
  ASSERT_EQ(draws.size(), 1u);
  const pg::RecordedVertex v0 = draws[0].Vertex(0), v1 = draws[0].Vertex(1);
  // An upright edge has the same x or the same y at both ends, so a difference of more than a
  // pixel in both shows the turn.
  EXPECT_TRUE(std::fabs(v0.x - v1.x) > 1.0f && std::fabs(v0.y - v1.y) > 1.0f) << "a turned edge";
}

TEST_F(SpriteQueueTest, TheGraphRisesAndDropsWithItsEvents) {
  ui::UIGraph g(nullptr, "G");
  g.Setup("G", {0.1f, 0.1f}, {0.5f, 0.4f});
  g.SetNodes({0.0f, 10.0f, 5.0f});
  int risen = 0, dropped = 0;
  g.SetEventHandler(ui::UIWidget::kEventGraphRisen, std::function<void()>([&] { ++risen; }));
  g.SetEventHandler(ui::UIWidget::kEventGraphDropped, std::function<void()>([&] { ++dropped; }));
  // The area and heights are worked out by direct calls, so the first check sees the graph before
  // any tick.
  g.UpdateArea();
  g.UpdateHeights();
  ASSERT_EQ(g.GetHeights().size(), 3u);
  EXPECT_NEAR(g.GetHeights()[1], g.GetHeights()[0], 1e-6f) << "flat before the rise";
  g.Rise();
  // The loop stops at the event or after 100 ticks of 0.05. If the event never comes, the count
  // below fails and the test does not hang.
  for (int i = 0; i < 100 && risen == 0; ++i) g.Tick(0.05f);
  EXPECT_EQ(risen, 1);
  EXPECT_FLOAT_EQ(g.GetProgress(), 1.0f);
  // Heights grow downwards like screen y, so the value 10 has the smallest, then 5, then 0.
  EXPECT_LT(g.GetHeights()[1], g.GetHeights()[2]) << "the highest value stands highest";
  EXPECT_LT(g.GetHeights()[2], g.GetHeights()[0]);
  g.Drop();
  for (int i = 0; i < 100 && dropped == 0; ++i) g.Tick(0.05f);
  EXPECT_EQ(dropped, 1);
  EXPECT_FLOAT_EQ(g.GetProgress(), 0.0f);
}

}  // namespace sprite_queue_test

namespace shape_widgets_test {

namespace pg = platform::gfx;

class ShapeWidgetsTest : public ui_test::UICoreTest {
 protected:
  void TearDown() override {
    // The time source is static, so one left set would carry over into later tests.
    ui::UICalendar::SetTimeSource(nullptr);
    UICoreTest::TearDown();
  }
};

TEST_F(ShapeWidgetsTest, APolyLineSkipsDiagonalsAndNeedsTwoPoints) {
  WritePng("img/seg.png", 4, 4, 0xFFFFFFFFu);
  ui::UIPolyLine line(nullptr, "L");
  line.Setup("L", {0.1f, 0.1f}, {0.5f, 0.5f});
  line.SetPoints({{0.0f, 0.0f}});
  EXPECT_FALSE(line.Render(false)) << "a single point draws nothing";
  ui::UIWidget* panel = LoadPanelText("ui/line.ui", "Panel = { Name = 'P', Children = { { Type = 'polyline', "
                                                    "Name = 'L', SegmentImage = 'img/seg.png', "
                                                    "Points = {{0, 0}, {0.2, 0}, {0.3, 0.1}, {0.3, 0.3}} } } }");
  ASSERT_NE(panel, nullptr);
  // The cast is unchecked and relies on Type = 'polyline' in the text above making a UIPolyLine.
  auto* loaded = static_cast<ui::UIPolyLine*>(panel->FindChild("L"));
  ASSERT_NE(loaded, nullptr);
  Device().ClearRecord();
  EXPECT_TRUE(loaded->Render(false));
  // Four points give three segments: level from (0, 0) to (0.2, 0), diagonal to (0.3, 0.1), then
  // upright to (0.3, 0.3).
  EXPECT_EQ(Device().Draws().size(), 2u) << "the diagonal between them is skipped";
}

// The moment is 22:13:20 UTC, so clocks far enough ahead already show the 15th. The test compares
// with Today() and names no date.
int64_t FixedNow() { return 1700000000; }  // a Tuesday, 14 November 2023

TEST_F(ShapeWidgetsTest, TheCalendarEndsWithTheCurrentWeek) {
  ui::UICalendar::SetTimeSource(&FixedNow);
  ui::UICalendar c(nullptr, "C");
  const int32_t today = ui::UICalendar::Today();
  EXPECT_EQ(c.GetWeeksCount(), 4);
  // Four weeks of seven days are numbered 0 to 27, so 27 is the last cell.
  const int32_t last = c.DayAt(27);
  EXPECT_GE(last, today);
  EXPECT_LT(last - today, 7) << "the last row holds today";
  // Cells seven apart share a weekday, so their day numbers leave the same remainder.
  EXPECT_EQ(c.DayAt(0) % 7, c.DayAt(7) % 7);
  // Today cancels out on both sides, which leaves DayAt(21) - DayAt(0) == 21.
  EXPECT_EQ(today - c.DayAt(0), 21 + (today - c.DayAt(21))) << "the first row three weeks earlier";
}

}  // namespace shape_widgets_test
