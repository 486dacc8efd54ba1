// The links item on the recording renderer: ids run on across every links
// item, a polyline of n points draws n - 1 segments in its colour times the
// item's, an update with too few points keeps the old ones, the alternative
// style takes the main one's width only when both are there, and a link
// whose style could not be made is skipped. The graph item draws its grids
// only while shown and active.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/data_root.h"
#include "gfx/gfx_fixture.h"
#include "hom/data/design_table.h"
#include "hom/play/item/hom_item_graph.h"
#include "hom/play/item/hom_item_links.h"
#include "tools/png_file.h"
#include "ui/ui_sprite.h"

namespace {

// A style that writes down the segments it is asked to draw.
class RecordingLine : public vfx::VFXTexturedLine {
 public:
  void Render(const math::Vec2&, float) override { drawn.push_back({GetFrom(), GetTo(), colour}); }
  struct Segment {
    math::Vec2 from, to;
    uint32_t colour;
  };
  std::vector<Segment> drawn;
};

class LinksItemTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    Open(800, 600);
    ui::UISprite::SkipImageLoading = false;
    // 16 x 32 and 8 x 32: styles of two widths.
    ASSERT_TRUE(tools::WritePng("rope.png", std::vector<uint32_t>(16 * 32, 0xFFFFFFFFu), 16, 32));
    ASSERT_TRUE(tools::WritePng("wire.png", std::vector<uint32_t>(8 * 32, 0xFFFFFFFFu), 8, 32));
  }
  void TearDown() override {
    items_.clear();
    RendererTest::TearDown();
  }
  hom::HOMItemLinks& Links(const std::string& image) {
    items_.push_back(std::make_unique<hom::HOMItemLinks>(nullptr));
    auto& links = static_cast<hom::HOMItemLinks&>(*items_.back());
    links.SetImage(image);
    return links;
  }
  // The first vertex's colour of each draw since the last clear.
  std::vector<uint32_t> DrawnColours() {
    std::vector<uint32_t> out;
    for (const platform::gfx::RecordedDraw& d : Device().Draws())
      if (d.vertexCount > 0) out.push_back(d.Vertex(0).color);
    return out;
  }

  gfx_test::WorkingFolder folder_;
  std::vector<std::unique_ptr<hom::HOMItem>> items_;
};

TEST_F(LinksItemTest, IdsRunOnAcrossItemsAndEachSegmentDrawsInTheLinksColour) {
  hom::HOMItemLinks& a = Links("rope.png");
  hom::HOMItemLinks& b = Links("rope.png");
  ASSERT_NE(a.mainStyle, nullptr);
  EXPECT_EQ(a.GetTypeName(), "links");
  EXPECT_EQ(a.GetKindId(), a.mainStyle);
  EXPECT_FLOAT_EQ(a.lineWidth, a.mainStyle->width);
  const std::vector<math::Vec2> three = {{0.1f, 0.1f}, {0.5f, 0.1f}, {0.5f, 0.6f}};
  const int32_t first = a.AddLink(three, 7, 0x80FF0000u, false);
  const int32_t second = b.AddLink({{0.2f, 0.2f}, {0.7f, 0.2f}}, 0, 0xFFFFFFFFu, false);
  EXPECT_GT(first, 0);
  EXPECT_EQ(second, first + 1) << "one counter for every links item";
  EXPECT_EQ(a.AddLink({{0.2f, 0.2f}}, 0, 0xFFFFFFFFu, false), 0) << "one point is no link";
  EXPECT_EQ(a.linkOrder.size(), 1u);
  EXPECT_EQ(a.FindLink(first)->tag, 7);
  EXPECT_FALSE(a.HitTest({0.3f, 0.1f}));

  // Every piece of both segments in the link's colour times the item's.
  a.Alpha = 0.5f;
  Device().ClearRecord();
  a.Draw({0.9f, 0.9f}, {0.0f, 0.0f}, 1.0f);
  std::vector<uint32_t> colours = DrawnColours();
  ASSERT_FALSE(colours.empty());
  for (uint32_t c : colours) {
    EXPECT_NEAR(static_cast<int>(c >> 24), 64, 1) << std::hex << c;
    EXPECT_EQ(c & 0x00FFFFFFu, 0x00FF0000u) << std::hex << c;
  }
  // Three points, two segments, from point to point.
  RecordingLine line;
  a.links[first]->style = &line;
  a.Draw({}, {}, 1.0f);
  ASSERT_EQ(line.drawn.size(), 2u);
  EXPECT_EQ(line.drawn[0].from, three[0]);
  EXPECT_EQ(line.drawn[0].to, three[1]);
  EXPECT_EQ(line.drawn[1].from, three[1]);
  EXPECT_EQ(line.drawn[1].to, three[2]);

  // Too few points keep the old polyline; the colour changes anyway.
  a.UpdateLink(first, {{0.0f, 0.0f}}, 0xFF00FF00u, false);
  EXPECT_EQ(a.FindLink(first)->points, three);
  a.Alpha = 1.0f;
  line.drawn.clear();
  a.Draw({}, {}, 1.0f);
  ASSERT_EQ(line.drawn.size(), 2u);
  EXPECT_EQ(line.drawn[0].colour, 0xFF00FF00u);
  a.UpdateLink(first, {{0.1f, 0.1f}, {0.4f, 0.4f}}, 0xFF00FF00u, false);
  a.UpdateLink(9999, three, 0xFFFFFFFFu, true);
  line.drawn.clear();
  a.Draw({}, {}, 1.0f);
  EXPECT_EQ(line.drawn.size(), 1u);
  a.links[first]->style = nullptr;

  // Hidden links and removed ones are not drawn.
  const int32_t third = a.AddLink(three, 0, 0xFFFFFFFFu, false);
  a.RemoveLink(first);
  a.RemoveLink(first);
  EXPECT_EQ(a.FindLink(first), nullptr);
  a.links[third]->visible = false;
  Device().ClearRecord();
  a.Draw({}, {}, 1.0f);
  EXPECT_TRUE(DrawnColours().empty());
  a.ClearLinks();
  EXPECT_TRUE(a.linkOrder.empty());
  EXPECT_TRUE(a.links.empty());
}

TEST_F(LinksItemTest, TheAlternativeStyleTakesTheMainWidthOnlyWhenBothExist) {
  hom::HOMItemLinks& late = Links("");
  late.SetAltImage("wire.png");
  ASSERT_NE(late.altStyle, nullptr);
  const float wireWidth = late.altStyle->width;
  late.SetImage("rope.png");
  EXPECT_FLOAT_EQ(late.altStyle->width, wireWidth) << "set before the main style: its own width";
  EXPECT_GT(late.mainStyle->width, wireWidth);

  hom::HOMItemLinks& both = Links("rope.png");
  EXPECT_EQ(both.GetLineStyle("ROPE.PNG"), both.mainStyle) << "styles are kept by name without case";
  both.SetAltImage("wire.png");
  EXPECT_FLOAT_EQ(both.altStyle->width, both.mainStyle->width);
  both.AddLink({{0.1f, 0.1f}, {0.5f, 0.5f}}, 0, 0xFFFFFFFFu, true);
  Device().ClearRecord();
  both.Draw({}, {}, 1.0f);
  EXPECT_FALSE(DrawnColours().empty());
  both.SetLineWidth(0.02f);
  EXPECT_FLOAT_EQ(both.mainStyle->width, 0.02f);
  EXPECT_FLOAT_EQ(both.altStyle->width, 0.02f);

  hom::HOMItemLinks& broken = Links("nothing.png");
  EXPECT_EQ(broken.mainStyle, nullptr);
  broken.AddLink({{0.1f, 0.1f}, {0.5f, 0.5f}}, 0, 0xFFFFFFFFu, true);
  Device().ClearRecord();
  broken.Draw({}, {}, 1.0f);
  broken.Tick(0.1f);
  EXPECT_TRUE(DrawnColours().empty()) << "no style, no line";
}

TEST_F(LinksItemTest, AGraphDrawsItsGridsOnlyWhileShownAndActive) {
  hom::HOMItemGraphFX graph(nullptr);
  vfx::VFXPartGrid* grid = graph.grids.AddGrid();
  grid->lines.push_back({{0.2f, 0.5f}, {0.6f, 0.5f}});
  grid->RecomputeLengths();
  grid->SetHeadImage("wire.png");
  ASSERT_TRUE(grid->head.HasImage());
  struct Case {
    bool active, visible;
    bool draws;
  };
  for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    graph.Active = c.active;
    graph.Visible = c.visible;
    Device().ClearRecord();
    graph.Draw({}, {}, 1.0f);
    EXPECT_EQ(!Device().Draws().empty(), c.draws) << c.active << c.visible;
  }
}

}  // namespace
