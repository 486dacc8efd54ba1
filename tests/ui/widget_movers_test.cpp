// The movers queued on a widget: one after the other, instant ones after
// their one frame of delay, hides that never call back, cancelled moves that
// jump to their end silently, particle movers that wait for their particles
// and never block input, and zooms that leave their widget shown or hidden.

#include "ui/ui_mover.h"
#include "widget_kinds_fixture.h"

namespace widget_movers_test {

using ui::UIWidget;
using ui_test::WidgetKindTest;

// One widget on a panel that covers the whole screen from the origin, so the widget's relative and
// absolute positions are the same numbers.
class MoversTest : public WidgetKindTest {
 protected:
  void SetUp() override {
    WidgetKindTest::SetUp();
    WritePng("img/w.png", 16, 16, 0xFFFFFFFFu);
    panel_ = Add(nullptr, "P", {0.0f, 0.0f}, {1.0f, 1.0f});
    w_ = Add(panel_, "W", {0.1f, 0.1f}, {0.2f, 0.1f});
    w_->SetStateImage(0, "img/w.png");
    w_->SetEventHandler(UIWidget::kEventMoversDone, [this] { ++moversDone_; });
  }
  // Ticks the widget itself, not the manager. The small amount taken off the end absorbs the
  // rounding of the summed steps: Run(0.3f) gives three ticks of 0.1, never a fourth.
  void Run(float seconds, float step = 0.1f) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += step) w_->Tick(step);
  }
  // The top byte of the packed colour, 0 to 255.
  uint32_t Alpha() const { return w_->GetColor() >> 24; }

  ui_test::ParticleServices particles_;
  UIWidget* panel_ = nullptr;
  UIWidget* w_ = nullptr;
  int moversDone_ = 0;
};

TEST_F(MoversTest, QueuedMoversRunOneAfterTheOther) {
  scripts_.lines.clear();
  w_->AddMove(0.0f, 1.0f, {0.0f, 0.0f}, {0.5f, 0.0f}, "MoveEnded()");
  w_->AddXFade(0.0f, 0.5f, {1.0f, 0.0f});
  EXPECT_TRUE(w_->IsInputBlocked());
  // Still inside the one second the move lasts, so x must lie strictly between start and end.
  Run(0.6f);
  EXPECT_GT(w_->GetRelativePos().x, 0.1f);
  EXPECT_LT(w_->GetRelativePos().x, 0.5f);
  EXPECT_EQ(Alpha(), 255u) << "the fade waits for the move";
  // 1.2 s in all: enough for the delay frame and the full second of the move.
  Run(0.6f);
  EXPECT_FLOAT_EQ(w_->GetRelativePos().x, 0.5f);
  // 1.5 s in all falls inside the half-second fade, so the alpha must be partway, neither 255 nor
  // 0.
  Run(0.3f);
  EXPECT_EQ(scripts_.lines, std::vector<std::string>{"MoveEnded()"});
  EXPECT_LT(Alpha(), 255u);
  EXPECT_GT(Alpha(), 0u);
  Run(0.6f);
  EXPECT_EQ(Alpha(), 0u);
  EXPECT_EQ(w_->GetMoverCount(), 0u);
  EXPECT_EQ(moversDone_, 1) << "once, when the queue ran empty";
  EXPECT_FALSE(w_->IsInputBlocked());
}

TEST_F(MoversTest, AMoveWithoutDurationJumpsAfterItsDelay) {
  w_->AddMove(0.0f, 0.0f, {0.0f, 0.0f}, {0.4f, 0.3f});
  w_->Tick(0.1f);
  EXPECT_FLOAT_EQ(w_->GetRelativePos().x, 0.1f) << "a delay of 0 still costs one update";
  w_->Tick(0.1f);
  EXPECT_FLOAT_EQ(w_->GetRelativePos().x, 0.4f);
  EXPECT_FLOAT_EQ(w_->GetRelativePos().y, 0.3f);
}

TEST_F(MoversTest, AHideTakesTwoUpdatesAndNeverCallsBack) {
  ui::UIMover* hide = w_->AddHide();
  ASSERT_NE(hide, nullptr);
  int called = 0;
  hide->endCallback = [&](ui::UIMover*) { ++called; };
  // The first update is used up by the delay; the second one hides.
  w_->Tick(0.1f);
  EXPECT_TRUE(w_->IsVisible());
  w_->Tick(0.1f);
  EXPECT_FALSE(w_->IsVisible());
  Run(0.3f);
  EXPECT_EQ(called, 0);
  EXPECT_EQ(w_->GetMoverCount(), 0u);
}

TEST_F(MoversTest, ACancelledMoveEndsWhereItWasGoingWithoutItsScript) {
  w_->AddMove(0.0f, 1.0f, {0.0f, 0.0f}, {0.5f, 0.5f}, "MoveEnded()");
  Run(0.3f);
  w_->CancelMovers();
  // The end position is only checked after one more update, so the test leaves open whether the
  // cancel or that update makes the jump.
  w_->Tick(0.1f);
  EXPECT_FLOAT_EQ(w_->GetRelativePos().x, 0.5f);
  EXPECT_FLOAT_EQ(w_->GetRelativePos().y, 0.5f);
  // Further updates give a late script call the chance to show up.
  Run(0.3f);
  EXPECT_TRUE(scripts_.lines.empty());
  EXPECT_EQ(w_->GetMoverCount(), 0u);
}

TEST_F(MoversTest, AParticleMoverWaitsForItsParticlesWithoutBlockingInput) {
  // Longer than the 0.5 s of the mover itself, so what holds the queue after that time is the
  // living particles.
  particles_.life = 2.0f;
  w_->AddPart("fx/sparkle.p2d", 0.0f, 0.5f);
  w_->AddMove(0.0f, 0.0f, {0.0f, 0.0f}, {0.6f, 0.6f});
  EXPECT_TRUE(w_->IsInputBlocked()) << "the move behind it blocks";
  Run(0.3f);
  ASSERT_EQ(particles_.log.spawned.size(), 8u) << "the group filled once";
  // Round the widget's edge: within 5 pixels of its rectangle.
  for (const math::Vec2& p : particles_.log.spawned) {
    // Half a pixel more than the five allowed, for rounding. The widget spans 0.1 to 0.3 across
    // and 0.1 to 0.2 down; dividing by the screen size turns pixels into those units.
    EXPECT_GE(p.x, 0.1f - 5.5f / kW);
    EXPECT_LE(p.x, 0.3f + 5.5f / kW);
    EXPECT_GE(p.y, 0.1f - 5.5f / kH);
    EXPECT_LE(p.y, 0.2f + 5.5f / kH);
  }
  Run(1.0f);
  EXPECT_FLOAT_EQ(w_->GetRelativePos().x, 0.1f) << "the particles still live: the move waits";
  // 2.5 s in all, past the 2 s life of the particles.
  Run(1.2f);
  EXPECT_FLOAT_EQ(w_->GetRelativePos().x, 0.6f);
  EXPECT_EQ(particles_.log.released, 1) << "the system goes back";
}

TEST_F(MoversTest, ZoomsLeaveTheirWidgetShownOrHidden) {
  // A group of 8 gives 8 / 4 = 2 particles a side, which the count of line spawns below relies on.
  particles_.capacities = {8};
  // Shorter than one tick of 0.1, so the particles do not hold the mover back for long.
  particles_.life = 0.05f;
  w_->AddPartZoom(0.0f, 0.3f, true, "fx/sparkle.p2d");
  EXPECT_FALSE(w_->IsActive()) << "disabled while it zooms";
  Run(1.0f);
  EXPECT_EQ(w_->GetMoverCount(), 0u);
  EXPECT_TRUE(w_->IsActive());
  EXPECT_TRUE(w_->IsVisible());
  EXPECT_EQ(particles_.log.lineSpawns.size(), 2u * 4u) << "a quarter of the group on each side";
  Device().ClearRecord();
  w_->Render(false);
  EXPECT_FALSE(Draws().empty()) << "drawn again";

  // The third argument picks the end state: true above left the widget shown, false here leaves it
  // hidden.
  w_->AddPartZoom(0.0f, 0.3f, false, "fx/sparkle.p2d");
  Run(1.0f);
  EXPECT_EQ(w_->GetMoverCount(), 0u);
  EXPECT_FALSE(w_->IsVisible());
}

}  // namespace widget_movers_test
