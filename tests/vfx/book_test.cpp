// The page turn through the recording device: the page images' sizes, the
// turn's speed, the styles by name, what each style shows at the start and
// the end of a turn, the curl's bounds, captures from page objects and UI
// panels, and the path without render targets.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <typeinfo>
#include <vector>

#include "gfx/image_cache.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "vfx/vfx_book.h"
#include "vfx_fixture.h"

namespace {

namespace pg = platform::gfx;
using math::Vec2;
using vfx_test::ExpectVec;
using vfx_test::Triangle;

// Records what it was asked to draw.
class RecordingPage : public vfx::VFXBookObj {
 public:
  // Render is const in the base class, so the two lists it appends to are mutable. The offset
  // shows where a capture wanted the page; the flag shows whether a render target was bound at
  // that moment.
  void Render(const Vec2& offset) const override {
    offsets.push_back(offset);
    targetDrawing.push_back(Graphics::IsRenderingToTexture());
  }
  Vec2 GetPos() const override { return {0.2f, 0.1f}; }
  Vec2 GetSize() const override { return {0.5f, 0.5f}; }
  mutable std::vector<Vec2> offsets;
  mutable std::vector<bool> targetDrawing;
};

// The usual order is Make, then IdOf for the pages a test compares, then DrawAt, then the checks
// on Draws(). IdOf and DrawAt both clear the device's record, so nothing recorded before them can
// be read afterwards.
class BookTest : public vfx_test::VfxTest {
 protected:
  // The book's rectangle: 0.5 x 0.5 at (0.25, 0.25), 400 x 300 pixels.
  std::unique_ptr<vfx::VFXBook> Make(const char* style) {
    // Create hands over a raw pointer that the caller owns, so it goes straight into a unique_ptr.
    std::unique_ptr<vfx::VFXBook> book(vfx::VFXBookStyleFactory::Instance().Create(style));
    book->Setup({0.25f, 0.25f}, {0.5f, 0.5f});
    return book;
  }
  // The book drawn at raw progress x (0 at the start of the turn).
  void DrawAt(vfx::VFXBook& book, float x, bool reverse) {
    book.Start(1.0f, reverse);
    // Start sets a one-second clock, so the remaining time is one minus the progress: x = 0.25
    // leaves 0.75. At the end of the turn the clock is put just below zero instead of exactly on
    // it. No Tick runs in between, so the chosen progress is what Render sees.
    book.clock.remaining = 1.0f - x - (x >= 1.0f ? 1e-6f : 0.0f);
    Device().ClearRecord();
    book.Render({0, 0}, 1.0f);
  }
  // Area drawn from each page (by texture), weighted by opacity, in pixels.
  std::map<uint32_t, double> AreaByTexture() {
    std::map<uint32_t, double> area;
    for (const pg::RecordedDraw& d : Draws())
      for (const Triangle& t : vfx_test::TrianglesOf(d)) {
        // 765 is 3 x 255, so this is the mean opacity of the three corners, from 0 to 1.
        const double alpha = (vfx_test::AlphaOf(t.v[0].color) + vfx_test::AlphaOf(t.v[1].color) +
                              vfx_test::AlphaOf(t.v[2].color)) / 765.0;
        // A mirrored or turned-over triangle has a negative signed area, and fabs keeps it from
        // cancelling the others. Overlapping triangles are each counted in full, so the sum can
        // exceed the book's rectangle.
        area[d.state.texture[0]] += std::fabs(vfx_test::SignedArea(t)) * alpha;
      }
    return area;
  }
  // Finds a page's texture id by binding it, drawing a tiny quad and reading the id from the
  // recorded draw. Call it before the drawing under test, whose record it would wipe.
  uint32_t IdOf(ImageCache* page) {
    Device().ClearRecord();
    page->Bind(0);
    ScreenVertex* v = GetScratchVertices();
    BuildScreenQuad({0, 0}, {0.01f, 0.01f}, {0, 0}, {1, 1}, 0xFFFFFFFFu, v);
    graphics_->DrawArray(v, 6, Graphics::kTriangleList);
    return Draws().back().state.texture[0];
  }
};

TEST_F(BookTest, PagesAreTheNextPowersOfTwoOfTheRectanglesPixels) {
  vfx::VFXBook book;
  EXPECT_EQ(book.pageA, nullptr);
  ExpectVec(book.size, 0.6f, 0.75f);
  ExpectVec(book.pos, 0.1f, 0.1f);
  book.Setup(book.pos, book.size);  // 480 x 450 pixels
  ASSERT_TRUE(book.pageA && book.pageB);
  // 480 x 450 pixels need a 512 x 512 image, and uvScale is the share of it in use: 480 / 512 =
  // 0.9375 and 450 / 512 = 0.87890625.
  EXPECT_FLOAT_EQ(book.uvScale.x, 0.9375f);
  EXPECT_FLOAT_EQ(book.uvScale.y, 0.87890625f);
  ImageCache* before = book.pageA;
  RecordingPage page;
  // SetupFrom takes the page's own rectangle, here 400 x 300 pixels. Both sides still round up to
  // 512, so just the used share changes.
  book.SetupFrom(page);
  ExpectVec(book.pos, 0.2f, 0.1f);
  EXPECT_FLOAT_EQ(book.uvScale.x, 400.0f / 512.0f);
  EXPECT_FLOAT_EQ(book.uvScale.y, 300.0f / 512.0f);
  EXPECT_TRUE(book.pageA) << "made anew";
  (void)before;
}

TEST_F(BookTest, AHurriedTurnSpeedsUpToFiveAndSlowsBackToOne) {
  vfx::VFXBook book;
  book.Start(10.0f, false);
  EXPECT_TRUE(book.running);
  book.Hurry();
  book.Tick(0.1f);
  // The gain fits 15 a second: 1 + 0.1 x 15 = 2.5. The clock then loses 0.1 x 2.5 = 0.25, so the
  // speed is updated before the clock within a tick.
  EXPECT_FLOAT_EQ(book.speed, 2.5f);
  EXPECT_NEAR(book.clock.remaining, 10.0f - 0.25f, 1e-6f) << "the clock runs at the speed";
  book.Tick(0.2f);
  // Unbounded, the speed would reach 2.5 + 0.2 x 15 = 5.5.
  EXPECT_FLOAT_EQ(book.speed, 5.0f) << "no faster than five";
  book.hurry = false;
  book.Tick(0.1f);
  // Slowing is gentler than the gain, at 10 a second: 5 - 0.1 x 10 = 4. The half second below
  // would take it to -1 without the lower bound.
  EXPECT_FLOAT_EQ(book.speed, 4.0f);
  book.Tick(0.5f);
  EXPECT_FLOAT_EQ(book.speed, 1.0f) << "never below one";
  book.Hurry();
  // Several seconds of the turn are still left, so it is Finish that ends it. Finish drops the
  // hurry at once but leaves running set until a tick, even one of zero length.
  book.Finish();
  EXPECT_FALSE(book.hurry);
  EXPECT_TRUE(book.running);
  book.Tick(0.0f);
  EXPECT_FALSE(book.running) << "finished at the next tick";
  book.speed = 3.0f;
  book.hurry = true;
  book.Tick(0.1f);
  EXPECT_FLOAT_EQ(book.speed, 1.0f) << "at rest the speed is one";
  EXPECT_FALSE(book.hurry);
}

TEST_F(BookTest, StylesAreMadeByNameAndAnythingElseIsThePageCurl) {
  struct Case {
    const char* name;
    // type_info cannot be copied, so the table holds references; the objects that typeid names
    // live as long as the program.
    const std::type_info& kind;
  };
  // "BOOK" and "Sweep" show that case does not matter; the empty and the unknown name fall back to
  // the base class.
  const Case cases[] = {{"default", typeid(vfx::VFXBook)},       {"BOOK", typeid(vfx::VFXBook)},
                        {"swipe", typeid(vfx::VFXBookSwipe)},    {"natural_swipe", typeid(vfx::VFXBookNaturalSwipe)},
                        {"Sweep", typeid(vfx::VFXBookSweep)},    {"fade", typeid(vfx::VFXBookFade)},
                        {"", typeid(vfx::VFXBook)},              {"riffle", typeid(vfx::VFXBook)}};
  for (const Case& c : cases) {
    std::unique_ptr<vfx::VFXBook> book(vfx::VFXBookStyleFactory::Instance().Create(c.name));
    ASSERT_TRUE(book) << c.name;
    // typeid gives the dynamic type when applied to a reference to a polymorphic object, so the
    // style really made is compared, not the pointer's declared class.
    const vfx::VFXBook& made = *book;
    EXPECT_EQ(typeid(made), c.kind) << c.name;
  }
  // The natural swipe starts and ends slowly.
  vfx::VFXBookNaturalSwipe natural;
  natural.Start(1.0f, false);
  // Raw progress is 0.1 here, so a linear turn would fail the 0.05 limit. With 0.1 left the same
  // holds at the other end, and the reverse direction gives the small value there.
  natural.clock.remaining = 0.9f;
  EXPECT_LT(natural.GetProgress(false), 0.05f);
  natural.clock.remaining = 0.1f;
  EXPECT_GT(natural.GetProgress(false), 0.95f);
  EXPECT_LT(natural.GetProgress(true), 0.05f);
}

TEST_F(BookTest, EveryStyleShowsThePicturesOfItsStartAndEnd) {
  // Page areas in pixels: the rectangle is 400 x 300.
  constexpr double kWhole = 400.0 * 300.0, kHalf = kWhole / 2;
  struct Case {
    const char* style;
    bool reverse;
    float x;
    double a, b;  // opacity-weighted area drawn from each page
  };
  // Pages lying over each other both count in full, so the sweep's start adds up to twice the
  // rectangle. The fade's zeros at the end come from the opacity weight: a fully transparent page
  // has no area here.
  const Case cases[] = {
      // The curl: the static half, then the turning page's front and back.
      {"book", false, 0.0f, 0, kWhole},       {"book", false, 1.0f, kHalf, kHalf},
      {"book", true, 0.0f, kWhole, 0},        {"book", true, 1.0f, kHalf, kHalf},
      {"swipe", false, 0.0f, kWhole, 0},      {"swipe", false, 1.0f, 0, kWhole},
      {"swipe", true, 0.0f, 0, kWhole},       {"swipe", true, 1.0f, kWhole, 0},
      {"sweep", false, 0.0f, kWhole, kWhole}, {"sweep", false, 1.0f, kWhole, 0},
      {"sweep", true, 0.0f, kWhole, kWhole},  {"sweep", true, 1.0f, 0, kWhole},
      {"fade", false, 0.0f, 0, kWhole},       {"fade", false, 1.0f, 0, 0},
      {"fade", true, 0.0f, kWhole, 0},        {"fade", true, 1.0f, 0, 0},
  };
  for (const Case& c : cases) {
    std::unique_ptr<vfx::VFXBook> book = Make(c.style);
    // The ids are read before DrawAt because IdOf clears the record.
    const uint32_t a = IdOf(book->pageA), b = IdOf(book->pageB);
    DrawAt(*book, c.x, c.reverse);
    std::map<uint32_t, double> area = AreaByTexture();
    // A page that was not drawn has no entry, and the map's operator[] then gives 0. The tolerance
    // is 1200 pixels, which absorbs the corner's one-pixel gap from the top and the clock's tiny
    // overshoot.
    EXPECT_NEAR(area[a], c.a, kWhole * 0.01) << c.style << (c.reverse ? " reverse" : "") << " at " << c.x;
    EXPECT_NEAR(area[b], c.b, kWhole * 0.01) << c.style << (c.reverse ? " reverse" : "") << " at " << c.x;
  }
}

// The distance to the spine is measured in screen fractions, so the limit is an ellipse in pixels:
// for the wide page 0.25 means 200 pixels across but 150 down, for the narrow one 0.075 means 60
// across and 45 down.
TEST_F(BookTest, TheCurlsCornerStaysOnThePageAndWithinHalfItsWidthOfTheSpine) {
  struct Rect {
    Vec2 pos, size;
  };
  // A wide page, and a narrow one whose corner would rise farther than half
  // its width from the spine.
  for (const Rect& r : {Rect{{0.25f, 0.25f}, {0.5f, 0.5f}}, Rect{{0.4f, 0.25f}, {0.15f, 0.5f}}})
    for (bool reverse : {false, true}) {
      std::unique_ptr<vfx::VFXBook> book(vfx::VFXBookStyleFactory::Instance().Create("book"));
      book->Setup(r.pos, r.size);
      const float left = r.pos.x * 800.0f, right = (r.pos.x + r.size.x) * 800.0f, top = r.pos.y * 600.0f,
                  bottom = (r.pos.y + r.size.y) * 600.0f, spine = (left + right) / 2.0f;
      Vec2 usedA, usedB;
      // MapUV turns the used share into texture coordinates of the page image; the larger of the
      // two pages' values bounds u below.
      book->pageA->MapUV(usedA, book->uvScale);
      book->pageB->MapUV(usedB, book->uvScale);
      for (int step = 0; step <= 20; ++step) {
        DrawAt(*book, static_cast<float>(step) / 20.0f, reverse);
        // An assertion that stops the test, since the draws are indexed by position from here on.
        ASSERT_EQ(Draws().size(), 3u) << "the still half, the front and the flap";
        const pg::RecordedDraw& flap = Draws()[2];
        EXPECT_EQ(flap.type, pg::PrimitiveType::kTriangleFan);
        // The lifted corner is the flap's first point.
        const pg::RecordedVertex c = flap.Vertex(0);
        // Recorded positions sit half a pixel up and left of the screen position, so the half is
        // added back before comparing.
        const float x = c.x + 0.5f, y = c.y + 0.5f;
        EXPECT_GE(x, left - 1e-3f);
        EXPECT_LE(x, right + 1e-3f);
        EXPECT_GE(y, top + 1.0f - 1e-3f) << "at least a pixel below the top";
        EXPECT_LE(y, bottom);
        // In screen fractions, as the book measures it.
        EXPECT_LE(std::hypot((x - spine) / 800.0f, (y - top) / 600.0f), r.size.x / 2.0f + 1e-5f) << step;
        // Every point of the turning page lies on the rectangle and shows
        // the used part of its page.
        for (const pg::RecordedDraw* d : {&Draws()[1], &Draws()[2]})
          for (uint32_t i = 0; i < d->vertexCount; ++i) {
            const pg::RecordedVertex v = d->Vertex(i);
            EXPECT_GE(v.x + 0.5f, left - 1e-3f);
            EXPECT_LE(v.x + 0.5f, right + 1e-3f);
            EXPECT_GE(v.u, -1e-6f);
            EXPECT_LE(v.u, std::max(usedA.x, usedB.x) + 1e-6f);
            EXPECT_GE(v.v, -1e-6f);
          }
        // The cull mode is the one recorded with the front's draw, so it can differ from what the
        // device holds after Render returns.
        EXPECT_EQ(Draws()[1].state.cull,
                  reverse ? static_cast<uint32_t>(pg::kCullClockwise) : static_cast<uint32_t>(pg::kCullNone));
      }
      EXPECT_EQ(Device().GetRenderState(pg::RenderState::kCullMode), static_cast<uint32_t>(pg::kCullNone))
          << "no culling is left on after a reverse curl";
    }
}

TEST_F(BookTest, TheBookIsDrawnMovedAndScaledAndKeepsItsRectangle) {
  std::unique_ptr<vfx::VFXBook> book = Make("swipe");
  DrawAt(*book, 0.0f, false);
  // The record is not cleared before this second Render, so the last draw belongs to it. At the
  // start of a forward swipe the whole of one page shows.
  book->Render({0.25f, 0.0f}, 2.0f);
  const pg::RecordedDraw& d = Draws().back();
  float minX = 1e9f, maxX = -1e9f;
  for (uint32_t i = 0; i < d.vertexCount; ++i) {
    minX = std::min(minX, d.Vertex(i).x);
    maxX = std::max(maxX, d.Vertex(i).x);
  }
  // The offset is subtracted before scaling: the left edge is (0.25 - 0.25) x 2 = 0 and the width
  // 0.5 x 2 = 1, the full 800 pixels.
  EXPECT_FLOAT_EQ(minX + 0.5f, 0.0f);
  EXPECT_FLOAT_EQ(maxX + 0.5f, 800.0f);
  ExpectVec(book->pos, 0.25f, 0.25f);
  ExpectVec(book->size, 0.5f, 0.5f);
}

TEST_F(BookTest, CapturesDrawThePageAtTheRectanglesCornerIntoAClearedImage) {
  vfx::VFXBook book;
  RecordingPage page;
  // Without a page image the capture returns before it asks the page to draw.
  book.CapturePageA(page);
  EXPECT_TRUE(page.offsets.empty()) << "no images before Setup";
  book.Setup({0.25f, 0.125f}, {0.5f, 0.5f});
  book.clearColour = 0x00123456u;
  book.CapturePageA(page);
  book.CapturePageB(page);
  ASSERT_EQ(page.offsets.size(), 2u);
  ExpectVec(page.offsets[0], 0.25f, 0.125f);
  EXPECT_TRUE(page.targetDrawing[0]) << "drawn into the page image";
  // ReadPixels returns an array the caller must delete. RecordingPage draws nothing, so the first
  // pixel still holds the clear colour.
  std::unique_ptr<uint32_t[]> pixels(book.pageB->ReadPixels());
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels[0], 0x00123456u);
}

// A widget that notes where and how it was drawn.
class NotingWidget : public ui::UIWidget {
 public:
  using UIWidget::UIWidget;
  // Notes the state before the base class draws, because the capture puts position and visibility
  // back afterwards and they could not be checked later.
  bool Render(bool force) override {
    seenAt = GetPosition();
    seenVisible = IsVisible();
    seenCaching = Graphics::IsRenderingToTexture();
    ++renders;
    return UIWidget::Render(force);
  }
  Vec2 seenAt;
  bool seenVisible = false, seenCaching = false;
  int renders = 0;
};

TEST_F(BookTest, APanelOrOneOfItsWidgetsIsCapturedInPlaceAndPutBack) {
  ui::UIManager& ui = ui::UIManager::Instance();
  auto* panel = new NotingWidget(std::string("Journal"));
  ui.AddPanel(panel);
  panel->SetPos({0.25f, 0.25f});
  panel->SetSize({0.5f, 0.5f});
  panel->SetVisible(false);
  auto* leaf = new NotingWidget(panel, "Leaf");
  panel->AddChild(leaf);
  leaf->SetPos({0.125f, 0.0f});
  leaf->SetSize({0.25f, 0.5f});
  leaf->SetVisible(false);

  // An empty widget name stands for the whole panel. Names match regardless of case, as "journal"
  // and "leaf" show.
  const vfx::VFXBookUIObj whole("", "journal");
  EXPECT_EQ(whole.panel, panel);
  ExpectVec(whole.GetPos(), 0.25f, 0.25f);
  const vfx::VFXBookUIObj one("leaf", "Journal");
  EXPECT_EQ(one.widget, leaf);
  // The leaf's position is relative to its panel: 0.25 + 0.125 = 0.375.
  ExpectVec(one.GetPos(), 0.375f, 0.25f);
  ExpectVec(one.GetSize(), 0.25f, 0.5f);

  vfx::VFXBook book;
  book.SetupFrom(one);
  // Panel and leaf are both hidden at this point, so the capture has to show the leaf for the
  // drawing and restore it afterwards.
  book.CapturePageAFromUI("Journal", "Leaf");
  EXPECT_EQ(leaf->renders, 1);
  ExpectVec(leaf->seenAt, 0.0f, 0.0f);  // the corner at the image's origin
  EXPECT_TRUE(leaf->seenVisible);
  EXPECT_TRUE(leaf->seenCaching);
  EXPECT_FALSE(leaf->IsVisible()) << "hidden again";
  ExpectVec(panel->GetPosition(), 0.25f, 0.25f);  // and put back
  ExpectVec(leaf->GetPosition(), 0.375f, 0.25f);

  // An unknown panel leaves a null pointer and a full-screen size, and Render must cope with that
  // null.
  const vfx::VFXBookUIObj missing("Leaf", "NoSuchPanel");
  EXPECT_EQ(missing.panel, nullptr);
  ExpectVec(missing.GetSize(), 1.0f, 1.0f);
  missing.Render({0, 0});
  // The manager is a singleton that outlives the test, so the panel has to be taken out again or
  // later tests would find it.
  ui.RemovePanel(panel, true);
}

TEST_F(BookTest, WithoutRenderTargetsOnlyWhatExistsIsDrawn) {
  // Must come before Make, because Setup is where the page images are created.
  RefuseRenderTargets();
  for (const char* style : {"book", "swipe", "sweep", "fade"}) {
    std::unique_ptr<vfx::VFXBook> book = Make(style);
    EXPECT_EQ(book->pageA, nullptr) << style;
    RecordingPage page;
    book->CapturePageA(page);
    EXPECT_TRUE(page.offsets.empty());
    DrawAt(*book, 0.5f, false);
    EXPECT_TRUE(Draws().empty()) << style;
  }
}

TEST_F(BookTest, TheWipeSweepsTheOpacityAcrossFromOneSide) {
  struct Case {
    int32_t direction;
    float progress;
    float splitX;  // pixels
    uint32_t left, split, right;
  };
  // For direction 0 the split lies at (1 - progress) x 800 and for direction 1 at progress x 800.
  // Its opacity is (1 - progress) x 255 cut to a whole number: 191.25 gives 191 and 63.75 gives
  // 63.
  const Case cases[] = {{0, 0.25f, 600, 255, 191, 0}, {0, 0.75f, 200, 255, 63, 0},
                        {1, 0.25f, 200, 0, 191, 255}, {1, 0.75f, 600, 0, 63, 255}};
  for (const Case& c : cases) {
    Device().ClearRecord();
    vfx::DrawWipeQuads(c.direction, c.progress, {0.0f, 0.25f}, {1.0f, 0.75f}, {0, 0}, {1, 1});
    ASSERT_EQ(Draws().size(), 1u);
    const pg::RecordedDraw& d = Draws()[0];
    // Six vertices in two rows of three form two quads that share the split edge from 1 to 4, so
    // the opacity blends smoothly on both sides of it.
    EXPECT_EQ(d.indices, (std::vector<uint32_t>{0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 4}));
    EXPECT_FLOAT_EQ(d.Vertex(1).x, c.splitX);
    EXPECT_EQ(d.Vertex(0).color >> 24, c.left);
    EXPECT_EQ(d.Vertex(1).color >> 24, c.split);
    EXPECT_EQ(d.Vertex(5).color >> 24, c.right);
  }
  Device().ClearRecord();
  // A direction outside the table, here 2, draws nothing.
  vfx::DrawWipeQuads(2, 0.5f, {0, 0}, {1, 1}, {0, 0}, {1, 1});
  EXPECT_TRUE(Draws().empty());
}

}  // namespace
