// Widget drawing and the tick on the recording device: the image of each
// state, the state cross-fade, mirroring, tiling, the render offset and
// scale, hidden and dragged widgets, the render cache and the mover queue.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "gfx/image_cache.h"
#include "ui/ui_mover.h"
#include "ui_core_fixture.h"

namespace widget_draw_test {

using ui::UIWidget;
using ui_test::UICoreTest;

// A mover that counts its steps and its end.
class StepMover : public ui::UIMover {
 public:
  // The start delay is zero and the duration comes from the test. The log is borrowed and has to
  // outlive the mover, since even the destructor writes to it.
  StepMover(UIWidget* w, float duration, std::vector<std::string>* log, std::string name)
      : UIMover(w, 0.0f, duration, true), log_(log), name_(std::move(name)) {}
  // Logging the deletion lets a test tell the end of a mover from its removal from the queue,
  // which comes later.
  ~StepMover() override { log_->push_back(name_ + " deleted"); }
  void Apply(float) override { log_->push_back(name_ + " apply"); }
  // Logs first and then lets the base class do its part of the ending.
  void OnEnd() override {
    log_->push_back(name_ + " end");
    UIMover::OnEnd();
  }
  bool blocks = true;
  bool BlocksInput() override { return blocks; }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

class WidgetDrawTest : public UICoreTest {
 protected:
  // One file and colour for each state. The tests compare texture numbers, so each state needs an
  // image of its own to be told apart.
  void SetUp() override {
    UICoreTest::SetUp();
    WritePng("img/off.png", 8, 8, 0xFF0000FFu);
    WritePng("img/over.png", 8, 8, 0xFF00FF00u);
    WritePng("img/click.png", 8, 8, 0xFFFF0000u);
    WritePng("img/dis.png", 8, 8, 0xFF808080u);
    WritePng("img/tile.png", 16, 16, 0xFFFFFFFFu);
  }
  // The texture of each draw recorded since the last clear.
  std::vector<uint32_t> Textures() {
    std::vector<uint32_t> out;
    for (const auto& d : Draws()) out.push_back(d.state.texture[0]);
    return out;
  }
  // Gives the texture of the first draw, or 0 when nothing was drawn. It clears the device's
  // record, so draws still to be checked must be read before calling it.
  uint32_t DrawnTexture(UIWidget* w) {
    Device().ClearRecord();
    w->Render(false);
    return Draws().empty() ? 0 : Draws().front().state.texture[0];
  }
};

TEST_F(WidgetDrawTest, EachStateDrawsItsImage) {
  UIWidget* w = Add(nullptr, "w", {0.1f, 0.1f}, {0.2f, 0.2f});
  w->SetStateImage(0, "img/off.png");
  w->SetStateImage(1, "img/over.png");
  w->SetStateImage(2, "img/click.png");
  w->SetImageSlot(UIWidget::kSlotDisabled, "img/dis.png");
  const uint32_t off = DrawnTexture(w);
  w->ChangeState(1);
  const uint32_t over = DrawnTexture(w);
  w->ChangeState(2);
  const uint32_t click = DrawnTexture(w);
  w->SetActive(false);
  const uint32_t disabled = DrawnTexture(w);
  // Four different textures in the set mean that no two states share an image.
  EXPECT_EQ(std::set<uint32_t>({off, over, click, disabled}).size(), 4u);
  // An empty name empties the slot. The widget is still in state 2 here, yet it shows the image of
  // state 0 and not the click image.
  w->SetImageSlot(UIWidget::kSlotDisabled, "");
  EXPECT_EQ(DrawnTexture(w), off) << "without a disabled image the normal one shows";
  w->SetActive(true);
  w->ChangeState(0);
  // Highlighting changes the image but not the state, which was set back to 0 just before.
  w->SetHighlighted(true);
  EXPECT_EQ(DrawnTexture(w), over) << "highlighted shows the over image";
  // The quad covers the widget, half a pixel before the pixel grid.
  Device().ClearRecord();
  w->Render(false);
  const auto vs = VerticesOf(Draws()[0]);
  float left = 1e9f, right = 0.0f;
  for (const auto& v : vs) {
    left = std::min(left, v.x);
    right = std::max(right, v.x);
  }
  // The widget spans 0.1 to 0.3 of 800 pixels, that is 80 to 240, and both edges are shifted by
  // the same half pixel.
  EXPECT_FLOAT_EQ(left, 80.0f - 0.5f);
  EXPECT_FLOAT_EQ(right, 240.0f - 0.5f);
  EXPECT_EQ(vs[0].color, 0xFFFFFFFFu);
}

TEST_F(WidgetDrawTest, TheStateCrossFadeTurnsBackFromWhereItWas) {
  UIWidget* w = Add(nullptr, "w", {0.1f, 0.1f}, {0.2f, 0.2f});
  w->SetStateImage(0, "img/off.png");
  w->SetStateImage(1, "img/over.png");
  w->SetStateImage(2, "img/click.png");
  w->SetColorPacked(0xFF102030u);
  w->SetStateFadeTime(0.2f);
  w->ChangeState(1);
  EXPECT_FLOAT_EQ(w->GetStateFade().remaining, 0.2f);
  w->Tick(0.05f);
  w->ChangeState(0);
  // After 0.05 of the 0.2 seconds a quarter of the fade is done and 0.15 is left. Turning back
  // swaps the two parts, so 0.05 remains and the picture doesn't jump.
  EXPECT_FLOAT_EQ(w->GetStateFade().remaining, 0.05f) << "the over image fades out from where it was";
  Device().ClearRecord();
  w->Render(false);
  ASSERT_EQ(Draws().size(), 2u) << "the new state, then the old one over it";
  const auto fade = VerticesOf(Draws()[1]);
  // Progress is 1 - 0.05 / 0.2 = 0.75, which leaves the old image an alpha of 0.25; 0.25 x 255 =
  // 63.75 is cut to 63.
  EXPECT_EQ(fade[0].color >> 24, 63u) << "alpha 1 - progress = 0.25";
  EXPECT_EQ(fade[0].color & 0xFFFFFFu, 0x102030u) << "in the widget's colour";
  // Into the click state it cuts at once.
  w->ChangeState(2);
  // A negative remaining time means that no fade is running, which also covers the fade that was
  // under way.
  EXPECT_LT(w->GetStateFade().remaining, 0.0f);
  Device().ClearRecord();
  w->Render(false);
  EXPECT_EQ(Draws().size(), 1u);
  // Without a fade time, no fade.
  w->SetStateFadeTime(0.0f);
  w->ChangeState(0);
  EXPECT_LT(w->GetStateFade().remaining, 0.0f);
}

TEST_F(WidgetDrawTest, MirroredAndTiledImages) {
  // Two frames side by side in one image, at 10 frames a second.
  ui::SpriteSet::Instance().AddSprite("pair", "img/off.png", 2, 10, false, false, 0, 0, false, 0, false, false, 0,
                                      0);
  // The negative width asks for mirroring; the quad still covers 80 to 240 pixels, as the search
  // for the left edge below relies on.
  UIWidget* m = Add(nullptr, "m", {0.1f, 0.1f}, {-0.2f, 0.2f});
  m->SetStateImage(0, "pair");
  // Renders the widget and gives u at its left edge. Vertices left of pixel 100 can only be the
  // left corners at 80; -1 comes back if there are none.
  auto leftU = [&]() {
    Device().ClearRecord();
    m->Render(false);
    float u = -1.0f;
    for (const auto& v : VerticesOf(Draws()[0]))
      if (v.x < 100.0f) u = v.u;
    return u;
  };
  // Frame 0 covers u from 0 to 0.5, so mirrored its right side, 0.5, stands at the left.
  EXPECT_FLOAT_EQ(leftU(), 0.5f) << "the left edge shows the right of frame 0";
  // The next frame's corners come unflipped; the draw flips them again.
  m->Tick(0.15f);
  // 0.16 seconds in all lies within the second frame, which shows from 0.1 to 0.2. That frame
  // covers u from 0.5 to 1.
  m->Tick(0.01f);
  EXPECT_FLOAT_EQ(leftU(), 1.0f) << "the right of frame 1";

  UIWidget* t = Add(nullptr, "t", {0.0f, 0.0f}, {40.0f / 800.0f, 20.0f / 600.0f});
  t->SetStateImage(0, "img/tile.png");
  t->SetTiled(true);
  Device().ClearRecord();
  t->Render(false);
  ASSERT_EQ(Draws().size(), 1u);
  // 40 / 16 and 20 / 16 are rounded up to 3 columns and 2 rows, with six vertices a tile and all
  // tiles in one draw.
  EXPECT_EQ(Draws()[0].vertexCount, 3u * 2u * 6u) << "16-pixel tiles over 40 x 20 pixels";
}

TEST_F(WidgetDrawTest, OffsetScaleHiddenAndDraggedWidgets) {
  UIWidget* p = Add(nullptr, "p", {0.0f, 0.0f}, {1.0f, 1.0f});
  UIWidget* c = Add(p, "c", {0.2f, 0.1f}, {0.1f, 0.1f});
  c->SetStateImage(0, "img/off.png");
  Device().ClearRecord();
  p->RenderAt({0.1f, 0.0f}, 2.0f, false);
  ASSERT_EQ(Draws().size(), 1u);
  float left = 1e9f;
  for (const auto& v : VerticesOf(Draws()[0])) left = std::min(left, v.x);
  // The offset is taken off before scaling: (0.2 - 0.1) x 2 x 800 = 160. Scaling first would give
  // 240.
  EXPECT_FLOAT_EQ(left, (0.2f - 0.1f) * 2.0f * 800.0f - 0.5f) << "(point - offset) x scale";

  c->SetVisible(false);
  Device().ClearRecord();
  p->Render(false);
  EXPECT_TRUE(Draws().empty());
  p->Render(true);
  EXPECT_EQ(Draws().size(), 1u) << "a forced render draws hidden children";
  c->SetVisible(true);

  // The manager: panels bottom up, then the dragged widget once, last.
  UIWidget* q = Add(nullptr, "q", {0.0f, 0.0f}, {0.1f, 0.1f});
  q->SetStateImage(0, "img/over.png");
  // Taken before dragWidget is set, as this call clears the record and draws the widget on its
  // own.
  const uint32_t dragged = DrawnTexture(c);
  UI().dragWidget = c;
  Device().ClearRecord();
  UI().Render({0.0f, 0.0f}, 1.0f);
  const std::vector<uint32_t> textures = Textures();
  // Panel p has no image, so the two draws are that of q and that of the dragged c, which is left
  // out when its own panel is drawn.
  ASSERT_EQ(textures.size(), 2u);
  EXPECT_EQ(textures.back(), dragged) << "the dragged widget comes last, once";
  EXPECT_EQ(UI().panelsDrawn, 2);
  // Counts p, q and c, so a widget without an image counts as well, and c counts once.
  EXPECT_EQ(UI().widgetsDrawn, 3);
  // Cleared so that the next check depends on uiEnabled alone.
  UI().dragWidget = nullptr;
  UI().uiEnabled = false;
  Device().ClearRecord();
  UI().Render({0.0f, 0.0f}, 1.0f);
  EXPECT_TRUE(Draws().empty());
}

TEST_F(WidgetDrawTest, TheRenderCacheShowsAPartOfTheWidget) {
  UIWidget* w = Add(nullptr, "w", {0.1f, 0.1f}, {0.3f, 0.2f});
  w->SetStateImage(0, "img/off.png");
  w->SetCacheEnabled(true);
  w->SetRenderCache({0.5f, 0.0f}, {1.0f, 1.0f});
  // The tick makes the cache; the size is that of the widget, 240 x 120 pixels, with each side
  // rounded up to a power of two.
  w->Tick(0.01f);
  ImageCache* cache = w->GetCacheImage();
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->width, 256u) << "240 pixels, up to a power of two";
  EXPECT_EQ(cache->height, 128u);
  Device().ClearRecord();
  EXPECT_TRUE(w->Render(false));
  ASSERT_EQ(Draws().size(), 1u) << "one quad from the cache";
  float uMin = 1.0f, uMax = 0.0f, xMin = 1e9f;
  for (const auto& v : VerticesOf(Draws()[0])) {
    uMin = std::min(uMin, v.u);
    uMax = std::max(uMax, v.u);
    xMin = std::min(xMin, v.x);
  }
  // The widget fills 240 of the cache's 256 columns, so its right half runs from u = 0.46875 to
  // 0.9375. Going up to 1 would show the unused columns.
  EXPECT_NEAR(uMin, 0.5f * 240.0f / 256.0f, 1e-5f);
  EXPECT_NEAR(uMax, 240.0f / 256.0f, 1e-5f);
  EXPECT_FLOAT_EQ(xMin, (0.1f + 0.15f) * 800.0f - 0.5f) << "only the right half shows";
  // The widget spans 0.1 to 0.4 and its visible half starts at 0.25. Hits follow what is shown:
  // 0.15 misses, 0.3 hits.
  EXPECT_FALSE(w->ContainsPoint({0.15f, 0.15f})) << "the hidden half is not hit";
  EXPECT_TRUE(w->ContainsPoint({0.3f, 0.15f}));
  w->SetSize({0.3f, 0.2f});
  EXPECT_EQ(w->GetCacheImage(), cache) << "the same size keeps the cache";

  // A cache rectangle without width draws and hits nothing.
  w->SetRenderCache({0.5f, 0.0f}, {0.5f, 1.0f});
  EXPECT_FALSE(w->IsCacheRectValid());
  EXPECT_FALSE(w->Render(false));
  EXPECT_FALSE(w->ContainsPoint({0.25f, 0.15f}));
  // Caching off gives the cache back at the next tick.
  w->SetCacheEnabled(false);
  w->Tick(0.01f);
  EXPECT_EQ(w->GetCacheImage(), nullptr);
}

// The head of the queue alone is ticked. A mover that ends stays at the head until the next tick
// deletes it, so each one takes a tick more than its delay and steps.
TEST_F(WidgetDrawTest, MoversRunOneAfterAnother) {
  UIWidget* w = Add(nullptr, "w", {0.0f, 0.0f}, {0.2f, 0.2f});
  std::vector<std::string> log;
  int done = 0;
  // Fires once, when the last mover is deleted and not when it ends.
  w->SetEventHandler(UIWidget::kEventMoversDone, [&]() { ++done; });
  w->AddMover(new StepMover(w, 0.1f, &log, "a"));
  w->AddMover(new StepMover(w, 0.1f, &log, "b"));
  EXPECT_TRUE(w->ChildrenUnclipped());
  EXPECT_TRUE(w->IsInputBlocked());
  EXPECT_TRUE(w->IsAnimating());
  w->Tick(0.05f);  // a: its zero delay
  w->Tick(0.05f);  // a: apply
  // 0.05 + 0.06 passes the duration of 0.1, so this tick does both the last step and the end.
  w->Tick(0.06f);  // a: apply, runs out, ends
  EXPECT_EQ(log, (std::vector<std::string>{"a apply", "a apply", "a end"}));
  w->Tick(0.05f);  // a deleted; b waits out its delay
  EXPECT_EQ(log.back(), "a deleted");
  // Mover b is the one left; it wrote nothing to the log in this tick.
  EXPECT_EQ(w->GetMoverCount(), 1u);
  w->Tick(0.05f);
  w->Tick(0.06f);
  EXPECT_EQ(log.back(), "b end");
  EXPECT_EQ(done, 0);
  w->Tick(0.01f);
  EXPECT_EQ(log.back(), "b deleted");
  EXPECT_EQ(done, 1) << "the queue emptied in this tick";
  w->Tick(0.01f);
  EXPECT_EQ(done, 1) << "an empty queue fires nothing";
  EXPECT_FALSE(w->IsInputBlocked());
  EXPECT_FALSE(w->IsAnimating());
}

TEST_F(WidgetDrawTest, TheHeadMoverDecidesWhatTheWidgetDraws) {
  UIWidget* w = Add(nullptr, "w", {0.0f, 0.0f}, {0.4f, 0.2f});
  w->SetStateImage(0, "img/off.png");
  w->SetFont("SmallFont");
  w->SetText("ab");
  UIWidget* c = Add(w, "c", {0.0f, 0.0f}, {0.1f, 0.1f});
  c->SetStateImage(0, "img/over.png");
  const uint32_t child = DrawnTexture(c);
  // The widget's own image is drawn before its text and children, so the first draw is the image
  // even with all of them present.
  const uint32_t own = DrawnTexture(w);
  ASSERT_NE(own, child);
  std::vector<std::string> log;
  // The widget owns the mover after AddMover. The test keeps the pointer to switch the flags,
  // which holds until DeleteMovers.
  auto* m = new StepMover(w, 1.0f, &log, "m");
  m->drawImages = false;
  w->AddMover(m);
  // The font's counter isn't part of the device's record, so it has to be reset separately.
  font_->draws = 0;
  Device().ClearRecord();
  w->Render(false);
  EXPECT_EQ(font_->draws, 1) << "the text still draws";
  const std::vector<uint32_t> drawn = Textures();
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), own), 0) << "but no image of its own";
  EXPECT_EQ(drawn.back(), child) << "and the children";
  m->drawImages = true;
  m->drawTextAndChildren = false;
  font_->draws = 0;
  Device().ClearRecord();
  w->Render(false);
  EXPECT_EQ(Draws().size(), 1u) << "only the widget's own image";
  EXPECT_EQ(font_->draws, 0);
  w->CancelMovers();
  // Cancelling marks the mover but leaves it in the queue, so it can still be read here.
  EXPECT_TRUE(m->cancelled);
  // Deletes the mover while the log still exists; the destructor writes its last line to it.
  w->DeleteMovers();
  EXPECT_EQ(log.back(), "m deleted");
}

}  // namespace widget_draw_test
